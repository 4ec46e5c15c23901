// A save replaces the viewer's file whole: what a failure or a stop at any
// of its writes leaves, and what becomes of the file's mode, owner, links
// and folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "config/configurator.h"
#include "config/options.h"
#include "config/settings_records.h"
#include "pc/scripted_machine.h"
#include "tests/support/record_text.h"
#include "viewer/settings_records.h"

namespace config {
namespace {

namespace fs = std::filesystem;

const std::string viewerName = "C:\\QUILO\\QUILO";
const std::string colourString = "/S6;5;23;68/B23;31;30;1/T63;31;62;30";
const std::string blueString = "/S6;5;23;68/B113;112;30;177/T23;49;30;63";

// Program bytes with the three records as built: the S record early, the B
// record across the border of two pieces of the copy (32768 bytes), the T
// record near the end, so that a save takes several writes.
std::string ViewerBytes() {
  std::string bytes(70000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  bytes.replace(100, 19, support::BuiltRecordOf('S'));
  bytes.replace(32760, 19, support::BuiltRecordOf('B'));
  bytes.replace(69000, 19, support::BuiltRecordOf('T'));
  return bytes;
}

std::string Saved(std::string bytes, const std::string& s, const std::string& b, const std::string& t) {
  bytes.replace(103, 16, s);
  bytes.replace(32763, 16, b);
  bytes.replace(69003, 16, t);
  return bytes;
}

const std::string before = ViewerBytes();
const std::string afterColourSet = Saved(before, "*6;5;23;68*AXAYB", "*23;31;30;1*AXAY", "*63;31;62;30*AXA");

// Makes a file or folder that its user cannot change: as root (whom modes
// do not stop) with the immutable flag, else by its mode. Undone when the
// guard goes.
struct Unchangeable {
  explicit Unchangeable(std::string path) : path(std::move(path)) {
    if (::geteuid() == 0)
      made = std::system(("chattr +i '" + this->path + "' 2>/dev/null").c_str()) == 0;
    else
      made = ::chmod(this->path.c_str(), fs::is_directory(this->path) ? 0555 : 0444) == 0;
  }
  ~Unchangeable() {
    if (made && ::geteuid() == 0) std::system(("chattr -i '" + path + "'").c_str());
    if (made && ::geteuid() != 0) ::chmod(path.c_str(), 0755);
  }
  std::string path;
  bool made = false;
};

class SaveWhole : public ::testing::Test {
 protected:
  SaveWhole() { m->WriteHostFile(viewerName, before); }

  std::int16_t Access(std::int16_t mode, const std::string& settingsString = colourString,
                      const std::string& name = viewerName) {
    AccessRecords(*m, name, settingsString, values, mode, failure);
    return mode;
  }
  std::string Host(const std::string& name = viewerName) const { return m->HostPathOf(name); }
  std::string Now() const { return m->ReadHostFile(viewerName); }
  std::set<std::string> Folder() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(Host()).parent_path()))
      names.insert(entry.path().filename().string());
    return names;
  }
  ino_t Inode() const {
    struct stat info {};
    ::lstat(Host().c_str(), &info);
    return info.st_ino;
  }

  std::unique_ptr<pc::ScriptedMachine> m = std::make_unique<pc::ScriptedMachine>();
  RecordValues values;
  std::string failure;
};

TEST_F(SaveWhole, ANewFileTakesTheOldOnesPlaceAndNothingIsLeftBeside) {
  ino_t old = Inode();
  ASSERT_EQ(Access(accessMode::save), accessMode::save) << failure;
  EXPECT_EQ(failure, "");
  EXPECT_EQ(Now(), afterColourSet);
  EXPECT_NE(Inode(), old);
  EXPECT_EQ(Folder(), std::set<std::string>{"QUILO"});
  EXPECT_FALSE(m->EndingHeld());
  ASSERT_EQ(Access(accessMode::restoreDefault), accessMode::restoreDefault) << failure;
  EXPECT_EQ(Now(), before);
}

// Each disk-changing call of a save in turn fails as the host fails it:
// the save says why, the old file stays, and its folder holds nothing new.
class FailureAtEachWrite : public SaveWhole, public ::testing::WithParamInterface<int> {};

TEST_P(FailureAtEachWrite, LeavesTheOldFileAndSaysWhy) {
  int error = GetParam();
  int failed = 0;
  for (int nth = 1;; ++nth) {
    m->FailFileWrite(nth, error);
    int writesBefore = m->FileWrites();
    std::int16_t mode = Access(accessMode::save);
    if (m->FileWrites() - writesBefore < nth) {
      EXPECT_EQ(mode, accessMode::save) << "the save that met no failure";
      break;
    }
    ++failed;
    EXPECT_EQ(mode, accessMode::nothingUsable) << "write " << nth;
    EXPECT_EQ(failure, std::strerror(error)) << "write " << nth;
    EXPECT_EQ(Now(), before) << "write " << nth;
    EXPECT_EQ(Folder(), std::set<std::string>{"QUILO"}) << "write " << nth;
    EXPECT_FALSE(m->EndingHeld()) << "write " << nth;
  }
  // Making the new file, three pieces of the copy, the commit.
  EXPECT_EQ(failed, 5);
  EXPECT_EQ(Now(), afterColourSet);
}

INSTANTIATE_TEST_SUITE_P(HostErrors, FailureAtEachWrite, ::testing::Values(ENOSPC, EROFS, ETXTBSY, EACCES, EIO),
                         [](const auto& info) { return "errno" + std::to_string(info.param); });

// A stop at any write of a save, as a kill would stop it, leaves the old
// file or the new one, and the ending signals held until then.
TEST_F(SaveWhole, AStopAtEachWriteLeavesTheOldFileOrTheNew) {
  int stops = 0;
  for (int nth = 1;; ++nth) {
    m = std::make_unique<pc::ScriptedMachine>();
    m->WriteHostFile(viewerName, before);
    m->HaltAtFileWrite(nth);
    pc::ScriptedMachine::Result run = m->Run([&](pc::Machine&) { return Access(accessMode::save); });
    if (!run.halted) {
      EXPECT_EQ(run.exitCode, accessMode::save);
      EXPECT_EQ(Now(), afterColourSet);
      break;
    }
    ++stops;
    EXPECT_TRUE(Now() == before || Now() == afterColourSet) << "a mix after a stop at write " << nth;
    EXPECT_TRUE(m->EndingHeld()) << "write " << nth;
  }
  EXPECT_EQ(stops, 5);
}

// A save killed after its new file got its name and before the rename
// leaves that file beside the old one; the next save removes it.
TEST_F(SaveWhole, TheNewFileOfAKilledSaveIsRemovedByTheNextSave) {
  pid_t killed = ::fork();
  if (killed == 0) {
    std::ofstream(Host("C:\\QUILO\\.QUILO." + std::to_string(::getpid()) + "-0")) << before;
    ::raise(SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  std::string left = ".QUILO." + std::to_string(killed) + "-0";
  ASSERT_EQ(Folder(), (std::set<std::string>{left, "QUILO"}));
  ASSERT_EQ(Access(accessMode::save), accessMode::save) << failure;
  EXPECT_EQ(Now(), afterColourSet);
  EXPECT_EQ(Folder(), std::set<std::string>{"QUILO"});
}

TEST_F(SaveWhole, TheModeAndTheOwnerAreKept) {
  bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(Host().c_str(), 1234, 4321), 0);
  }
  ASSERT_EQ(::chmod(Host().c_str(), 04751), 0);  // after the owner, whose change clears the set-user bit
  ASSERT_EQ(Access(accessMode::save), accessMode::save) << failure;
  struct stat info {};
  ASSERT_EQ(::stat(Host().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 04751u);
  if (root) {
    EXPECT_EQ(info.st_uid, 1234u);
    EXPECT_EQ(info.st_gid, 4321u);
  }
  EXPECT_EQ(Now(), afterColourSet);
}

TEST_F(SaveWhole, ALinkStaysALinkAndTheFileItNamesIsSaved) {
  fs::create_symlink("QUILO", Host("C:\\QUILO\\LINK"));
  ASSERT_EQ(Access(accessMode::save, colourString, "C:\\QUILO\\LINK"), accessMode::save) << failure;
  EXPECT_TRUE(fs::is_symlink(Host("C:\\QUILO\\LINK")));
  EXPECT_EQ(Now(), afterColourSet);
  EXPECT_EQ(Folder(), (std::set<std::string>{"LINK", "QUILO"}));
}

// The man page says so: the other name keeps the file as it was.
TEST_F(SaveWhole, AHardLinkIsBroken) {
  fs::create_hard_link(Host(), Host("C:\\QUILO\\OTHER"));
  ASSERT_EQ(Access(accessMode::save), accessMode::save) << failure;
  EXPECT_EQ(Now(), afterColourSet);
  EXPECT_EQ(m->ReadHostFile("C:\\QUILO\\OTHER"), before);
}

TEST_F(SaveWhole, AFolderThatTakesNoNewFileHasTheRecordsWrittenInPlace) {
  ino_t old = Inode();
  Unchangeable folder(fs::path(Host()).parent_path().string());
  if (!folder.made) GTEST_SKIP() << "the folder cannot be made unchangeable here";
  ASSERT_EQ(Access(accessMode::save), accessMode::save) << failure;
  EXPECT_EQ(Now(), afterColourSet);
  EXPECT_EQ(Inode(), old);
  EXPECT_FALSE(m->EndingHeld());
}

// Records within one page of the file, in another order than the build's:
// T, B and S, as built.
std::string OnePageBytes() {
  std::string bytes(9000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 11 % 251);
  bytes.replace(5000, 19, support::BuiltRecordOf('T'));
  bytes.replace(5030, 19, support::BuiltRecordOf('B'));
  bytes.replace(5060, 19, support::BuiltRecordOf('S'));
  return bytes;
}

std::string OnePageSaved(std::string bytes, const std::string& s, const std::string& b, const std::string& t) {
  bytes.replace(5063, 16, s);
  bytes.replace(5033, 16, b);
  bytes.replace(5003, 16, t);
  return bytes;
}

// What the viewer reads from a copy of its program file at its start.
std::string ViewerReads(const std::string& bytes) {
  std::array<std::string, common::settingCount> records;
  viewer::RecordBytes read;
  for (std::size_t r = 0; r < common::settingCount; ++r) {
    records[r] = bytes.substr(bytes.find(support::MarkerOf(common::settingLetters[r].letter)), common::recordLength);
    read[r] = records[r];
  }
  viewer::RecordSettings settings = viewer::DecodeRecords(read);
  std::string said = settings.configured ? "configured" : "as built";
  for (const std::string& setting : settings.switchList) said += " /" + setting;
  return said;
}

struct InPlaceCase {
  const char* name;
  std::string before;
  std::int16_t mode;
  std::string settingsString;
  std::string after;
  bool onePage;  // a stop leaves the old bytes or the new ones, not only what the viewer reads
  friend void PrintTo(const InPlaceCase& c, std::ostream* out) { *out << c.name; }
};

const std::string onePageBuilt = OnePageBytes();
const std::string onePageColours =
    OnePageSaved(onePageBuilt, "*6;5;23;68*AXAYB", "*23;31;30;1*AXAY", "*63;31;62;30*AXA");
const std::string onePageBlue = OnePageSaved(onePageBuilt, "*6;5;23;68*AXAYB", "*113;112;30;177*", "*23;49;30;63*AXA");

class InPlaceStops : public SaveWhole, public ::testing::WithParamInterface<InPlaceCase> {};

// Where the folder takes no new file, a stop at any write of a save in
// place, as a kill would stop it, leaves what the viewer reads as the old
// settings or the new ones, never a mix.
TEST_P(InPlaceStops, LeaveTheOldSettingsOrTheNew) {
  const InPlaceCase& c = GetParam();
  int stops = 0;
  for (int nth = 1;; ++nth) {
    m = std::make_unique<pc::ScriptedMachine>();
    m->WriteHostFile(viewerName, c.before);
    ino_t old = Inode();
    Unchangeable folder(fs::path(Host()).parent_path().string());
    if (!folder.made) GTEST_SKIP() << "the folder cannot be made unchangeable here";
    m->HaltAtFileWrite(nth);
    pc::ScriptedMachine::Result run = m->Run([&](pc::Machine&) { return Access(c.mode, c.settingsString); });
    EXPECT_EQ(Inode(), old) << "written in place";
    if (!run.halted) {
      EXPECT_EQ(run.exitCode, c.mode) << failure;
      EXPECT_EQ(Now(), c.after);
      break;
    }
    ++stops;
    std::string reads = ViewerReads(Now());
    EXPECT_TRUE(reads == ViewerReads(c.before) || reads == ViewerReads(c.after))
        << "a stop at write " << nth << " leaves " << reads;
    if (c.onePage) {
      EXPECT_TRUE(Now() == c.before || Now() == c.after) << "a mix after a stop at write " << nth;
    }
  }
  // Before the new file that the folder refuses, and at each write and the commit.
  EXPECT_GE(stops, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, InPlaceStops,
    ::testing::Values(
        InPlaceCase{"OnePageBuiltToColours", onePageBuilt, accessMode::save, colourString, onePageColours, true},
        InPlaceCase{"OnePageColoursToBlue", onePageColours, accessMode::save, blueString, onePageBlue, true},
        InPlaceCase{"OnePageRestored", onePageBlue, accessMode::restoreDefault, "", onePageBuilt, true},
        InPlaceCase{"PagesApartBuiltToColours", before, accessMode::save, colourString, afterColourSet, false},
        InPlaceCase{"PagesApartRestored", afterColourSet, accessMode::restoreDefault, "", before, false}),
    [](const ::testing::TestParamInfo<InPlaceCase>& info) { return std::string(info.param.name); });

// A file that cannot be written (immutable, read-only for its user): its
// settings are read all the same, and a save says why it failed.
TEST_F(SaveWhole, AFileThatCannotBeWrittenIsReadButNotSaved) {
  m->WriteHostFile(viewerName, Saved(before, "*6;10;23;60*AXAY", "*113;112;30;177*", "*23;49;30;63*AXA"));
  std::string stored = Now();
  Unchangeable file(Host());
  if (!file.made) GTEST_SKIP() << "the file cannot be made unchangeable here";
  ASSERT_EQ(Access(accessMode::read), accessMode::read) << failure;
  EXPECT_EQ(values, (RecordValues{"S6;10;23;60", "B113;112;30;177", "T23;49;30;63"}));
  EXPECT_EQ(Access(accessMode::save), accessMode::nothingUsable);
  EXPECT_EQ(failure, ::geteuid() == 0 ? "Operation not permitted" : "Permission denied");
  EXPECT_EQ(Now(), stored);
  EXPECT_EQ(Folder(), std::set<std::string>{"QUILO"});
}

// Neither is a file to DOS's file services, and neither makes the open wait.
TEST_F(SaveWhole, AFifoAndAFolderAreRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(Host("C:\\QUILO\\PIPE").c_str(), 0644), 0);
  fs::create_directory(Host("C:\\QUILO\\SUB"));
  for (const char* name : {"C:\\QUILO\\PIPE", "C:\\QUILO\\SUB"}) {
    EXPECT_FALSE(IsViewerFile(*m, name, failure)) << name;
    EXPECT_EQ(Access(accessMode::read, "", name), accessMode::nothingUsable) << name;
    EXPECT_EQ(Access(accessMode::save, colourString, name), accessMode::nothingUsable) << name;
  }
  EXPECT_EQ(m->FileWrites(), 0);
}

// A file longer than DOS's 32-bit file positions reach from the start is
// refused at once, its size and the limit named, before anything is
// written (sparse files, the records at their start).
TEST_F(SaveWhole, AFileTooLargeForTheFilePositionsIsRefusedBeforeAnythingIsWritten) {
  struct Case {
    std::uint64_t size;
    std::string failure;  // empty: taken
  };
  const Case table[] = {
      {2147483648u, ""},
      {2147483649u, "File too large: 2147483649 bytes, more than 2147483648"},
      {3221225472u, "File too large: 3221225472 bytes, more than 2147483648"},
      {5368709120u, "File too large: 4 GiB or more, more than 2147483648"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::to_string(c.size) + " bytes");
    m->WriteHostFile(viewerName, before);
    ASSERT_EQ(::truncate(Host().c_str(), static_cast<off_t>(c.size)), 0);
    EXPECT_EQ(IsViewerFile(*m, viewerName, failure), c.failure.empty());
    EXPECT_EQ(failure, c.failure);
    if (c.failure.empty()) continue;
    EXPECT_EQ(Access(accessMode::save), accessMode::nothingUsable);
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(m->FileWrites(), 0);
    EXPECT_EQ(fs::file_size(Host()), c.size);
    EXPECT_EQ(Folder(), std::set<std::string>{"QUILO"});
  }
  // Named on quiloset's command line, before the screen is taken.
  Options options;
  options.viewerFile = "/QUILO/QUILO";  // as the host names it
  EXPECT_EQ(m->Run([&](pc::Machine& pc) { return RunConfiguratorWith(pc, options); }).exitCode, 2);
  EXPECT_EQ(m->ErrorOutput(), "quiloset: /QUILO/QUILO: File too large: 4 GiB or more, more than 2147483648\n");
}

// A file of 100 MB: the records a little before its end, the rest zeros.
TEST_F(SaveWhole, AHundredMegabyteFileIsSavedWithOnlyItsRecordsChanged) {
  constexpr std::size_t size = 100u << 20;
  {
    std::ofstream out(Host(), std::ios::binary | std::ios::trunc);
    out.seekp(size - 100);
    out << support::BuiltRecords();
    out.seekp(size - 1);
    out.put('\0');
  }
  ASSERT_EQ(Access(accessMode::save, blueString), accessMode::save) << failure;
  std::ifstream in(Host(), std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(bytes.size(), size);
  EXPECT_EQ(bytes.substr(size - 100, 57),
            support::RecordsWith({"*6;5;23;68*AXAYB", "*113;112;30;177*", "*23;49;30;63*AXA"}));
  EXPECT_EQ(bytes.find_first_not_of('\0'), size - 100);
  EXPECT_EQ(bytes.find_first_not_of('\0', size - 43), std::string::npos);
}

}  // namespace
}  // namespace config
