// The DOS file operations: results, failure values and error-slot codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "pc/scripted_machine.h"

namespace files {
namespace {

class DosFileOperations : public ::testing::Test {
 protected:
  void SetUp() override { m.WriteHostFile("\\HELP\\FileOpen.hlp", "0123456789"); }
  std::int16_t Open(const std::string& name) {
    std::int16_t handle = -1;
    OpenFile(state, name, handle);
    return handle;
  }
  pc::ScriptedMachine m;
  FileState state{m};
};

// A DOS path of exactly `length` characters naming \<directory>\F.
std::string PathOfLength(std::size_t length) { return "\\" + std::string(length - 3, 'D') + "\\F"; }

TEST_F(DosFileOperations, OpenFindsTheFileInAnyLetterCase) {
  std::int16_t handle = Open("C:\\HELP\\FILEOPEN.HLP");
  EXPECT_GE(handle, 5);
  EXPECT_EQ(ErrorCode(state), 0);
  CloseFile(state, handle);
  EXPECT_EQ(ErrorCode(state), 0);
}

// A DOS path of `depth` directories of 200 characters each, naming F in the
// deepest.
std::string DeepPath(int depth, char letter = 'D') {
  std::string path;
  for (int i = 0; i < depth; ++i) path += "\\" + std::string(200, letter);
  return path + "\\F";
}

TEST_F(DosFileOperations, OpenAndFileSizeTakeAnyNameTheHostTakes) {
  for (std::string name : {PathOfLength(64), PathOfLength(65), PathOfLength(80), DeepPath(3)}) {
    SCOPED_TRACE(name.size());
    m.WriteHostFile(name, "x");
    std::int16_t handle = Open(name);
    EXPECT_GE(handle, 5);
    EXPECT_EQ(ErrorCode(state), 0);
    CloseFile(state, handle);
    EXPECT_EQ(FileSize(state, name), 1);
  }
}

TEST_F(DosFileOperations, OpenAndFileSizeRefuseEmptyNamesAndNamesTooLongForTheHost) {
  std::string longComponent = "\\" + std::string(256, 'N');
  // 128 code page 437 letters are 256 bytes in the host's UTF-8.
  std::string longInUtf8 = "\\" + std::string(128, '\x82');
  std::string longPath = DeepPath(21);  // over 4095 characters
  for (const std::string& name : {std::string(), longComponent, longInUtf8, longPath}) {
    SCOPED_TRACE(name.size());
    EXPECT_EQ(Open(name), -1);
    EXPECT_EQ(ErrorCode(state), 64);
    EXPECT_EQ(FileSize(state, name), -1);
    EXPECT_EQ(ErrorCode(state), 64);
    EXPECT_EQ(FileExists(state, name), 0);
  }
  EXPECT_EQ(Open("\\" + std::string(255, 'N')), -1);
  EXPECT_EQ(ErrorCode(state), 53);  // taken, and not there
}

TEST_F(DosFileOperations, OpenFailuresAreNumberedByTheDosTable) {
  EXPECT_EQ(Open("\\HELP\\NONE.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), 53);
  EXPECT_EQ(Open("\\NODIR\\NONE.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), 76);
  EXPECT_EQ(Open("D:\\HELP\\FILEOPEN.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), 77);
  EXPECT_EQ(Open("\\HELP"), -1);  // a directory is no file
  EXPECT_EQ(ErrorCode(state), 75);
  EXPECT_EQ(Open("\\HELP\\FILE*.HLP"), -1);  // DOS opens no wildcard name
  EXPECT_EQ(ErrorCode(state), 53);
  for (int i = 5; i < 20; ++i) ASSERT_GE(Open("\\HELP\\FILEOPEN.HLP"), 5);
  EXPECT_EQ(Open("\\HELP\\FILEOPEN.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), 78);
}

TEST_F(DosFileOperations, FileLengthLeavesTheFilePointerWhereItWas) {
  std::int16_t handle = Open("\\HELP\\FILEOPEN.HLP");
  std::uint8_t bytes[3] = {};
  ReadBlock(state, handle, bytes, 3);
  EXPECT_EQ(FileLength(state, handle), 10);
  EXPECT_EQ(ErrorCode(state), 0);
  ReadBlock(state, handle, bytes, 2);
  EXPECT_EQ(std::string(bytes, bytes + 2), "34");
}

TEST_F(DosFileOperations, FileLengthOfABadHandleFails) {
  EXPECT_EQ(FileLength(state, 12), -1);
  EXPECT_EQ(ErrorCode(state), 52);
  EXPECT_EQ(FileLength(state, -1), -1);
  EXPECT_EQ(ErrorCode(state), 52);
}

TEST_F(DosFileOperations, ReadBlockReadsOnceAndTellsShortAndEmptyReads) {
  std::int16_t handle = Open("\\HELP\\FILEOPEN.HLP");
  std::uint8_t bytes[16] = {};
  ReadBlock(state, handle, bytes, 4);
  EXPECT_EQ(ErrorCode(state), 0);
  EXPECT_EQ(std::string(bytes, bytes + 4), "0123");
  ReadBlock(state, handle, bytes, 0);
  EXPECT_EQ(ErrorCode(state), 83);
  ReadBlock(state, handle, bytes, 16);  // six bytes are left
  EXPECT_EQ(ErrorCode(state), 62);
  EXPECT_EQ(std::string(bytes, bytes + 6), "456789");
  ReadBlock(state, 12, bytes, 1);
  EXPECT_EQ(ErrorCode(state), 52);
}

TEST_F(DosFileOperations, TheStandardHandlesAreNeverClosed) {
  for (std::int16_t handle = 0; handle <= 4; ++handle) {
    // A failure waits for the next DOS call: no close reaches DOS.
    m.FailNextFileCall(pc::dosError::fileNotFound);
    CloseFile(state, handle);
    EXPECT_EQ(ErrorCode(state), 52) << "handle " << handle;
    EXPECT_EQ(FileSize(state, "\\HELP\\FILEOPEN.HLP"), -1);
    EXPECT_EQ(ErrorCode(state), 53);
  }
  CloseFile(state, 12);
  EXPECT_EQ(ErrorCode(state), 52);
  CloseFile(state, -1);
  EXPECT_EQ(ErrorCode(state), 52);
}

TEST_F(DosFileOperations, FileSizeIsTheSizeOfTheFirstMatch) {
  m.WriteHostFile("\\HELP\\FileSave.hlp", "abc");
  EXPECT_EQ(FileSize(state, "\\help\\fileopen.HLP"), 10);
  EXPECT_EQ(FileSize(state, "\\HELP\\FILE*.HLP"), 10);  // FileOpen comes before FileSave
  EXPECT_EQ(FileSize(state, "\\HELP\\FILES???.HLP"), 3);
  EXPECT_EQ(FileSize(state, "\\HELP\\NONE.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), 53);
  EXPECT_EQ(FileSize(state, "\\HELP\\*.TXT"), -1);
  EXPECT_EQ(ErrorCode(state), 53);  // no more files
  m.WriteHostFile("\\HELP\\EMPTY.HLP", "");
  EXPECT_EQ(FileSize(state, "\\HELP\\EMPTY.HLP"), 0);
  EXPECT_EQ(ErrorCode(state), 0);
}

TEST_F(DosFileOperations, FileExistsTakesNamesBeyondDosBuffer) {
  m.WriteHostFile(PathOfLength(79), "x");
  m.WriteHostFile(PathOfLength(80), "x");
  m.WriteHostFile(DeepPath(2), "x");
  EXPECT_EQ(FileExists(state, PathOfLength(79)), -1);
  EXPECT_EQ(FileExists(state, PathOfLength(80)), -1);
  EXPECT_EQ(FileExists(state, DeepPath(2)), -1);
  EXPECT_EQ(FileExists(state, DeepPath(2, 'E')), 0);
  EXPECT_EQ(FileExists(state, PathOfLength(200) + std::string(3000, 'X')), 0);
  EXPECT_EQ(FileExists(state, "\\HELP\\F?LE*.HLP"), -1);
  EXPECT_EQ(FileExists(state, "\\HELP"), 0);  // directories never match
  EXPECT_EQ(FileExists(state, ""), 0);
}

TEST_F(DosFileOperations, ProgramPathComesFromDos3On) {
  m.SetProgramPath("C:\\UTIL\\QUILO.COM");
  EXPECT_EQ(ProgramPath(state), "C:\\UTIL\\QUILO.COM");
  m.SetDos({3, 0});
  EXPECT_EQ(ProgramPath(state), "C:\\UTIL\\QUILO.COM");
  m.SetDos({2, 11});
  EXPECT_EQ(ProgramPath(state), "");
}

TEST_F(DosFileOperations, CurrentDriveIsALetter) { EXPECT_EQ(CurrentDrive(state), 'C'); }

TEST_F(DosFileOperations, CurrentDirectoryBeginsWithABackslash) {
  EXPECT_EQ(CurrentDirectory(state, ""), "\\");
  m.SetCurrentDirectory("\\HELP\\SUB");
  EXPECT_EQ(CurrentDirectory(state, ""), "\\HELP\\SUB");
  EXPECT_EQ(CurrentDirectory(state, "c"), "\\HELP\\SUB");
  EXPECT_EQ(CurrentDirectory(state, "C:\\ANYTHING"), "\\HELP\\SUB");
  EXPECT_EQ(ErrorCode(state), 0);
  EXPECT_EQ(CurrentDirectory(state, "d"), "");
  EXPECT_EQ(ErrorCode(state), 77);
  EXPECT_EQ(CurrentDirectory(state, "1"), "");
  EXPECT_EQ(ErrorCode(state), 77);
}

}  // namespace
}  // namespace files

namespace files {
namespace {

// What a name stands for, for the messages: "." and "..", which name a
// folder by their text alone, among the rest.
TEST(KindOfEntry, TellsFilesFoldersAndTheFoldersThatDotsName) {
  pc::ScriptedMachine m;
  m.WriteHostFile("\\HELP\\FILE.HLP", "x");
  m.WriteHostFile("\\EMPTY\\SUB\\x", "");
  std::filesystem::create_directory(m.HostPathOf("\\VOID"));  // a folder that holds nothing
  m.SetCurrentDirectory("\\HELP");
  FileState state(m);
  struct Case {
    const char* name;
    EntryKind kind;
  };
  for (const Case& c : {Case{"FILE.HLP", EntryKind::file}, Case{"file.hlp", EntryKind::file},
                        Case{"\\HELP", EntryKind::folder}, Case{"\\HELP\\", EntryKind::folder},
                        Case{".", EntryKind::folder}, Case{"./", EntryKind::folder}, Case{"..", EntryKind::folder},
                        Case{"\\EMPTY\\SUB\\..", EntryKind::folder}, Case{"\\EMPTY\\.", EntryKind::folder},
                        Case{"\\VOID\\.", EntryKind::folder},
                        Case{"\\NONE\\.", EntryKind::none}, Case{"NONE", EntryKind::none},
                        Case{"FILE.HLP\\.", EntryKind::none}, Case{"", EntryKind::none}})
    EXPECT_EQ(KindOfEntry(state, c.name), c.kind) << c.name;
}

}  // namespace
}  // namespace files
