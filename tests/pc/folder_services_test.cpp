// The DOS disk's services that make a folder of files: folders made and
// removed, files made, deleted and renamed into another's place, and the
// device information of the standard handles.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "pc/scripted_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Changes a DOS folder through the machine's calls and judges each result from the host's side, by
// listing the folder and reading its files back. Tests first lay out host files, then make the DOS
// call, then compare names, contents and the error text. Google Test builds a new fixture for each
// test, so folders, handles and armed faults do not carry over.
class FolderServices : public ::testing::Test {
 protected:
  // Lists the direct children as the host spells them, dot names such as ".NEW" included. The set
  // makes the comparison independent of directory order.
  std::set<std::string> Entries(const std::string& dosFolder) const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m.HostPathOf(dosFolder)))
      names.insert(entry.path().filename().string());
    return names;
  }
  // Returns only the DOS error and drops the count written, so tests check the contents through
  // the host file. The length goes through 16 bits, which limits one call to 65535 bytes.
  std::uint16_t Write(std::uint16_t handle, const std::string& bytes) {
    std::uint16_t done = 0;
    return m.WriteFile(handle, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                       static_cast<std::uint16_t>(bytes.size()), done);
  }
  ScriptedMachine m;
};

TEST_F(FolderServices, AFolderOfNewFilesIsMadeFilledAndTakenDownAgain) {
  m.WriteHostFile("\\Site\\keep.txt", "mine");
  ASSERT_EQ(m.MakeDirectory("C:\\SITE\\NEW"), 0);
  // The host folder is "Site" and the call said "SITE": existing names are matched without regard
  // to case, while a new entry keeps the case it was given, here "NEW".
  EXPECT_EQ(Entries("\\Site"), (std::set<std::string>{"keep.txt", "NEW"}));
  std::uint16_t handle = 0;
  ASSERT_EQ(m.CreateFile("\\site\\new\\index.html", handle), 0);
  ASSERT_EQ(Write(handle, "<p>page</p>"), 0);
  ASSERT_EQ(m.CloseFile(handle), 0);
  EXPECT_EQ(m.ReadHostFile("\\Site\\NEW\\index.html"), "<p>page</p>");
  // A file made again is cut to nothing.
  ASSERT_EQ(m.CreateFile("\\SITE\\NEW\\INDEX.HTML", handle), 0);
  ASSERT_EQ(m.CloseFile(handle), 0);
  // Reading by the lower-case name shows that the second create, spelled INDEX.HTML, reached the
  // same host file.
  EXPECT_EQ(m.ReadHostFile("\\Site\\NEW\\index.html"), "");
  EXPECT_EQ(m.RemoveDirectory("\\SITE\\NEW"), dosError::accessDenied) << "it holds a file";
  // The order matters: the folder can be removed only once its last file is gone.
  ASSERT_EQ(m.DeleteFile("\\SITE\\NEW\\INDEX.HTML"), 0);
  ASSERT_EQ(m.RemoveDirectory("\\SITE\\NEW"), 0);
  EXPECT_EQ(Entries("\\Site"), std::set<std::string>{"keep.txt"});
}

TEST_F(FolderServices, ARenameTakesTheOtherFilesPlaceInOneStep) {
  m.WriteHostFile("\\SITE\\index.html", "old");
  m.WriteHostFile("\\SITE\\.NEW\\index.html", "new");
  m.WriteHostFile("\\SITE\\.NEW\\01-page.html", "page");
  // The two renames cover both situations: index.html already exists at the target and is
  // replaced, while 01-page.html has no file in its way.
  ASSERT_EQ(m.RenameFile("\\SITE\\.NEW\\INDEX.HTML", "\\SITE\\INDEX.HTML"), 0);
  ASSERT_EQ(m.RenameFile("\\SITE\\.NEW\\01-page.html", "\\SITE\\01-page.html"), 0);
  EXPECT_EQ(m.ReadHostFile("\\SITE\\index.html"), "new");
  EXPECT_EQ(m.ReadHostFile("\\SITE\\01-page.html"), "page");
  EXPECT_EQ(Entries("\\SITE"), (std::set<std::string>{".NEW", "index.html", "01-page.html"}));
  // The files were moved and not copied, and the source folder itself stays behind, empty.
  EXPECT_TRUE(Entries("\\SITE\\.NEW").empty());
}

// One call that must fail, with the DOS error and host text expected of it. The call is a plain
// function pointer, so the lambdas in the table cannot capture anything and get the machine as
// their argument.
struct RefusedCase {
  const char* what;
  std::uint16_t (*call)(ScriptedMachine&);
  std::uint16_t error;
  const char* words;  // the host's, for the message
};

// Google Test finds this overload by argument-dependent lookup and prints the description for a
// failing case instead of the struct's raw bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.what; }

class Refused : public FolderServices, public ::testing::WithParamInterface<RefusedCase> {};

// Lays out the same three entries for each case, makes the case's call, then checks that the
// refusal changed neither the list of names nor the contents of FILE.
TEST_P(Refused, FailsWithTheDosErrorAndTheHostsWords) {
  m.WriteHostFile("\\SITE\\FILE", "a file");
  // INSIDE keeps FOLDER from being empty, which the case that removes it depends on.
  m.WriteHostFile("\\SITE\\FOLDER\\INSIDE", "");
  // A pipe exists under its name but is no regular file, so creating over it must be refused.
  ASSERT_EQ(::mkfifo(m.HostPathOf("\\SITE\\PIPE").c_str(), 0644), 0);
  std::set<std::string> before = Entries("\\SITE");
  EXPECT_EQ(GetParam().call(m), GetParam().error);
  EXPECT_EQ(m.ErrorText(), GetParam().words);
  EXPECT_EQ(Entries("\\SITE"), before);
  EXPECT_EQ(m.ReadHostFile("\\SITE\\FILE"), "a file");
}

// Creates a file and checks the handle on failure. The handle starts at 0, so finding 0xFFFF after
// a refusal proves that the call stored it; after a success the handle is compared with itself and
// passes.
std::uint16_t NoHandle(ScriptedMachine& m, const char* name) {
  std::uint16_t handle = 0;
  std::uint16_t error = m.CreateFile(name, handle);
  EXPECT_EQ(handle, error == 0 ? handle : 0xFFFF);
  return error;
}

// Test names may not hold spaces, so cases are named by position, case0 onward, and the readable
// text comes from PrintTo. A parent that is really a file, and a name with a wildcard, are both
// expected to read as a path that was not found.
INSTANTIATE_TEST_SUITE_P(
    Names, Refused,
    ::testing::Values(
        RefusedCase{"a folder where a file is", [](ScriptedMachine& m) { return m.MakeDirectory("\\SITE\\FILE"); },
                    dosError::accessDenied, "File exists"},
        RefusedCase{"a folder in a folder that is not there",
                    [](ScriptedMachine& m) { return m.MakeDirectory("\\SITE\\NONE\\NEW"); }, dosError::pathNotFound,
                    "No such file or directory"},
        RefusedCase{"a folder inside a file", [](ScriptedMachine& m) { return m.MakeDirectory("\\SITE\\FILE\\NEW"); },
                    dosError::pathNotFound, "No such file or directory"},
        RefusedCase{"a file made where a folder is", [](ScriptedMachine& m) { return NoHandle(m, "\\SITE\\FOLDER"); },
                    dosError::accessDenied, "Is a directory"},
        RefusedCase{"a file made where a pipe is", [](ScriptedMachine& m) { return NoHandle(m, "\\SITE\\PIPE"); },
                    dosError::accessDenied, "Permission denied"},
        RefusedCase{"a file made with a wildcard", [](ScriptedMachine& m) { return NoHandle(m, "\\SITE\\*.HTML"); },
                    dosError::pathNotFound, "No such file or directory"},
        RefusedCase{"a folder deleted as a file", [](ScriptedMachine& m) { return m.DeleteFile("\\SITE\\FOLDER"); },
                    dosError::accessDenied, "Is a directory"},
        RefusedCase{"a file that is not there deleted", [](ScriptedMachine& m) { return m.DeleteFile("\\SITE\\NONE"); },
                    dosError::fileNotFound, "No such file or directory"},
        RefusedCase{"a folder that holds a file removed",
                    [](ScriptedMachine& m) { return m.RemoveDirectory("\\SITE\\FOLDER"); }, dosError::accessDenied,
                    "Directory not empty"},
        RefusedCase{"a file renamed over a folder",
                    [](ScriptedMachine& m) { return m.RenameFile("\\SITE\\FILE", "\\SITE\\FOLDER"); },
                    dosError::accessDenied, "Is a directory"},
        RefusedCase{"a file that is not there renamed",
                    [](ScriptedMachine& m) { return m.RenameFile("\\SITE\\NONE", "\\SITE\\OTHER"); },
                    dosError::fileNotFound, "No such file or directory"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A full disk and a folder that takes no new entry come through the
// critical-error path and as access denied, in the host's words, when the
// test machine fails the call as the host would.
TEST_F(FolderServices, DiskFaultsFailTheChangeItWasAbout) {
  ASSERT_EQ(m.MakeDirectory("\\SITE"), 0);
  // The 1 picks the very next change to the disk. ENOSPC must come back as failOnInt24, whereas
  // EACCES below comes back as plain access denied.
  m.FailFileWrite(1, ENOSPC);
  EXPECT_EQ(m.MakeDirectory("\\SITE\\NEW"), dosError::failOnInt24);
  EXPECT_EQ(m.ErrorText(), "No space left on device");
  m.FailFileWrite(1, EACCES);
  std::uint16_t handle = 0;
  EXPECT_EQ(m.CreateFile("\\SITE\\INDEX.HTML", handle), dosError::accessDenied);
  EXPECT_EQ(m.ErrorText(), "Permission denied");
  EXPECT_TRUE(Entries("\\SITE").empty());
  // Taken as a baseline because the counter belongs to the machine and earlier calls in this test
  // may have moved it.
  int before = m.FileWrites();
  ASSERT_EQ(m.CreateFile("\\SITE\\INDEX.HTML", handle), 0);
  ASSERT_EQ(Write(handle, "x"), 0);
  ASSERT_EQ(m.CloseFile(handle), 0);
  ASSERT_EQ(m.RenameFile("\\SITE\\INDEX.HTML", "\\SITE\\A.HTML"), 0);
  ASSERT_EQ(m.DeleteFile("\\SITE\\A.HTML"), 0);
  ASSERT_EQ(m.RemoveDirectory("\\SITE"), 0);
  // Closing the file adds nothing to the count, so six calls give five changes.
  EXPECT_EQ(m.FileWrites() - before, 5) << "a create, a write, a rename, a delete and a removal change the disk";
}

// Standard output is the console, a file or a pipe, or closed; the other
// standard handles stay devices.
TEST(DeviceInformation, TellsTheConsoleFromAFileAndAClosedHandle) {
  struct Case {
    StandardOutput output;
    std::uint16_t error;
    std::uint16_t information;
  };
  // The file case differs from the console in its information word, and the closed case in its
  // error as well.
  for (const Case& c : {Case{StandardOutput::console, 0, 0x83}, Case{StandardOutput::file, 0, 0x02},
                        Case{StandardOutput::closed, dosError::invalidHandle, 0}}) {
    ScriptedMachine m;
    m.SetStandardOutput(c.output);
    // Starts at a value no case expects, so the 0 wanted for a closed handle must have been stored
    // by the failing call.
    std::uint16_t information = 0xFFFF;
    EXPECT_EQ(m.DeviceInformation(1, information), c.error);
    EXPECT_EQ(information, c.information);
    EXPECT_EQ(m.DeviceInformation(0, information), 0);
    EXPECT_EQ(information, 0x83) << "standard input stays the console";
  }
  ScriptedMachine m;
  std::uint16_t information = 0;
  EXPECT_EQ(m.DeviceInformation(4, information), 0);
  EXPECT_EQ(information, deviceInformation::device) << "PRN is a device, not the console";
  // Nothing has been opened on this machine yet, so 7 is not a handle in use.
  EXPECT_EQ(m.DeviceInformation(7, information), dosError::invalidHandle);
  m.WriteHostFile("\\F", "");
  std::uint16_t handle = 0;
  ASSERT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), 0);
  EXPECT_EQ(m.DeviceInformation(handle, information), 0);
  EXPECT_EQ(information, deviceInformation::driveC);
  EXPECT_EQ(m.TerminalUnavailable(), "");
  m.SetTerminal(false);
  // The reason is given as the terminal's path followed by the host's error text.
  EXPECT_EQ(m.TerminalUnavailable(), "/dev/tty: No such device or address");
}

}  // namespace
}  // namespace pc
