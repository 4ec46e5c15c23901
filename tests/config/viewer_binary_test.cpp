// The configurator's records written into copies of the quilo built here,
// which are then run as a user runs them.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "config/settings_records.h"
#include "pc/scripted_machine.h"
#include "tests/support/process.h"
#include "tests/support/record_text.h"

extern char** environ;

namespace config {
namespace {

const std::string quilo = QUILO_BINARY;
const std::string version =
    "Quilo.com 2.1 7-04-92\r\nHelp viewer for the PC text screen, by the Quilo project\r\n";
const std::string defaultReport =
    "Default configuration\r\nArgs Switch B:  23;31;30;1\r\nArgs Switch S:  6;5;23;68\r\n"
    "Args Switch T:  63;31;62;30\r\n";

// Whether two program files differ only in the 16 record characters after
// each marker of the records as built in the first.
::testing::AssertionResult OnlyRecordsDiffer(const std::string& before, const std::string& after) {
  if (before.size() != after.size())
    return ::testing::AssertionFailure() << "the length changed from " << before.size() << " to " << after.size();
  std::vector<std::size_t> records;
  // The first file must hold the records as built, because their places are found by searching for
  // them there. With a 3-character marker at 100 the body starts at 103, and the 16 bytes from 103
  // to 118 may differ.
  for (const common::SettingLetter& setting : common::settingLetters)
    records.push_back(before.find(support::BuiltRecordOf(setting.letter)) + common::markerLength);
  for (std::size_t i = 0; i < before.size(); ++i) {
    bool inRecord = false;
    for (std::size_t at : records) inRecord = inRecord || (i >= at && i < at + common::bodyLength);
    if (!inRecord && before[i] != after[i]) return ::testing::AssertionFailure() << "byte " << i << " changed";
  }
  return ::testing::AssertionSuccess();
}

// The tests work on copies, and the quilo built here is only read. Place writes bytes to the host
// file behind a DOS name and returns the host path, from which a process is started and
// ReadWholeFile reads, while Access reaches the same file through its DOS name.
class ViewerCopies : public ::testing::Test {
 protected:
  ViewerCopies() : built(support::ReadWholeFile(quilo)) {}

  std::string Place(const std::string& dosName, const std::string& bytes) {
    std::string host = m.HostPathOf(dosName);
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    support::WriteWholeFile(host, bytes, true);
    return host;
  }
  // AccessRecords reports through its mode argument, which stays as given on success and becomes
  // nothingUsable on failure. Taking it by value lets a caller compare the result with the mode it
  // asked for.
  std::int16_t Access(const std::string& dosName, std::int16_t mode, const std::string& settings = "") {
    AccessRecords(m, dosName, settings, values, mode, failure);
    return mode;
  }

  pc::ScriptedMachine m;
  std::string built;
  RecordValues values;
  std::string failure;
};

TEST_F(ViewerCopies, ASavedCopyReportsTheUserConfigurationAndRestoredItReportsTheDefault) {
  ASSERT_GT(built.size(), 1000u);
  std::string saved = Place("C:\\BIN\\QUILO", built);
  // All three settings differ from the defaults, so the report below cannot come from the built-in
  // values. "113;112;127;219" has 15 characters, the longest that fits the 16-character body after
  // its opening mark.
  ASSERT_EQ(Access("C:\\BIN\\QUILO", accessMode::save, "/S6;10;23;60/B113;112;127;219/T23;49;30;63"),
            accessMode::save);
  EXPECT_TRUE(OnlyRecordsDiffer(built, support::ReadWholeFile(saved)));
  support::ProcessResult run = support::RunProgram(saved, {"/C"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output,
            "User configuration\r\nArgs Switch B:  113;112;127;219\r\nArgs Switch S:  6;10;23;60\r\n"
            "Args Switch T:  23;49;30;63\r\n");
  EXPECT_EQ(Access("C:\\BIN\\QUILO", accessMode::read), accessMode::read);
  EXPECT_EQ(values, (RecordValues{"S6;10;23;60", "B113;112;127;219", "T23;49;30;63"}));

  // The restored copy starts from the saved bytes, not the built ones, so equality with the built
  // file proves that restoring undid the save. The saved copy stays configured for the version
  // check at the end.
  std::string restored = Place("C:\\BIN\\RESTORED", support::ReadWholeFile(saved));
  ASSERT_EQ(Access("C:\\BIN\\RESTORED", accessMode::restoreDefault), accessMode::restoreDefault);
  EXPECT_EQ(support::ReadWholeFile(restored), built) << "restoring did not give the built file back";
  run = support::RunProgram(restored, {"/C"});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, defaultReport);
  EXPECT_EQ(Access("C:\\BIN\\RESTORED", accessMode::read), accessMode::nothingUsable);

  for (const std::string& copy : {saved, restored}) {
    run = support::RunProgram(copy, {"/V"});
    EXPECT_EQ(run.exitCode, 0) << copy;
    EXPECT_EQ(run.output, version) << copy;
  }
}

// A program file in use as a running program's text cannot be opened for
// writing (ETXTBSY); a save replaces it whole, and the running program
// keeps the copy it runs from.
TEST_F(ViewerCopies, ASaveIntoARunningProgramReplacesItsFile) {
  const std::string sleeper = std::filesystem::exists("/bin/sleep") ? "/bin/sleep" : "/usr/bin/sleep";
  if (!std::filesystem::exists(sleeper)) GTEST_SKIP() << "no sleep program to run";
  // A program with the records as built after its code.
  std::string program = support::ReadWholeFile(sleeper) + support::BuiltRecords(" ");
  // Linux loads a program by its headers, so the records appended after its end do not keep the
  // copy from running.
  std::string host = Place("C:\\BIN\\BUSY", program);
  std::vector<char*> argv = {const_cast<char*>(host.c_str()), const_cast<char*>("30"), nullptr};
  pid_t child = 0;
  ASSERT_EQ(::posix_spawn(&child, host.c_str(), nullptr, nullptr, argv.data(), environ), 0);
  // The file is busy once the child has become the program.
  std::string exe = "/proc/" + std::to_string(child) + "/exe";
  // At most 500 tries with 2 ms between them, about a second. The error_code form keeps a link
  // that cannot be read yet from throwing; the assertion after the loop decides.
  for (int tries = 0; tries < 500; ++tries) {
    std::error_code error;
    if (std::filesystem::read_symlink(exe, error) == host) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(std::filesystem::read_symlink(exe), host);

  // Results are gathered first and judged after the child has been stopped and reaped, so that no
  // check stands between the save and the end of the child.
  std::int16_t saveResult = Access("C:\\BIN\\BUSY", accessMode::save, "/S6;5;23;68/B23;31;30;1/T63;31;62;30");
  std::string saveFailure = failure;
  std::string saved = support::ReadWholeFile(host);
  // With WNOHANG, 0 means the child has not ended. This has to be asked before the signal is sent,
  // or it would no longer tell whether the save ended the program.
  bool stillRunning = ::waitpid(child, nullptr, WNOHANG) == 0;
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);

  EXPECT_EQ(saveResult, accessMode::save) << saveFailure;
  EXPECT_TRUE(stillRunning) << "the running program ended";
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "it ended otherwise than by the signal";
  EXPECT_EQ(saved.size(), program.size());
  const std::string records = support::RecordsWith({"*6;5;23;68*AXAYB", "*23;31;30;1*AXAY", "*63;31;62;30*AXA"}, " ");
  // The configured records are as long as the built ones and end the file as they did, so this is
  // where the sleep program's own bytes stop.
  std::size_t code = program.size() - records.size();
  EXPECT_EQ(saved.substr(code), records);
  EXPECT_EQ(saved.substr(0, code), program.substr(0, code));
}

// quiloset's own program file holds its search keys, but no record after
// them: it is no viewer, and nothing is written into it.
TEST_F(ViewerCopies, QuilosetsOwnProgramFileIsRefused) {
  std::string own = support::ReadWholeFile(QUILOSET_BINARY);
  ASSERT_GT(own.size(), 1000u);
  std::string host = Place("C:\\BIN\\QUILOSET", own);
  EXPECT_FALSE(IsViewerFile(m, "C:\\BIN\\QUILOSET", failure));
  EXPECT_EQ(failure, notAViewer);
  for (std::int16_t mode : {accessMode::save, accessMode::restoreDefault})
    EXPECT_EQ(Access("C:\\BIN\\QUILOSET", mode, "/S6;5;23;68/B23;31;30;1/T63;31;62;30"), accessMode::nothingUsable);
  EXPECT_EQ(support::ReadWholeFile(host), own);
  // Equal contents alone would miss a rewrite with the same bytes; the count of writes does not.
  EXPECT_EQ(m.FileWrites(), 0);
}

}  // namespace
}  // namespace config
