// The DOS file operations: results, failure values and error-slot codes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "pc/scripted_machine.h"
#include "tests/files/faulty_machine.h"

namespace files {
namespace {

// The tests drive the DOS file operations over a scripted machine and check both the returned
// value and the code left in the error slot. The fixture writes one ten-byte help file before each
// test, so sizes, reads and wildcard matches have known answers. A handle from Open feeds the
// reads, the length query and the close, while name-based calls such as FileSize and MatchingFiles
// need no open file. ErrorCode has to be read straight after the call it belongs to, because the
// next operation may replace it. Later tests put faults behind a search and tell files from
// folders by name.
class DosFileOperations : public ::testing::Test {
 protected:
  void SetUp() override { m.WriteHostFile("\\HELP\\FileOpen.hlp", "0123456789"); }
  std::int16_t Open(const std::string& name) {
    // The handle starts at -1, the value the failure tests expect. That a failed open itself
    // writes -1 is shown elsewhere, from a different starting value.
    std::int16_t handle = -1;
    OpenFile(state, name, handle);
    return handle;
  }
  pc::ScriptedMachine m;
  // The state is built from the machine, and members are built in the order they are declared, so
  // m has to stay above it.
  FileState state{m};
};

// A DOS path of exactly `length` characters naming \<directory>\F.
std::string PathOfLength(std::size_t length) { return "\\" + std::string(length - 3, 'D') + "\\F"; }

TEST_F(DosFileOperations, OpenFindsTheFileInAnyLetterCase) {
  // The file was written as FileOpen.hlp. Handles 0 to 4 are the standard ones, so the first
  // handle a program can get is 5.
  std::int16_t handle = Open("C:\\HELP\\FILEOPEN.HLP");
  EXPECT_GE(handle, 5);
  EXPECT_EQ(ErrorCode(state), code::none);
  CloseFile(state, handle);
  EXPECT_EQ(ErrorCode(state), code::none);
}

// A DOS path of `depth` directories of 200 characters each, naming F in the
// deepest.
std::string DeepPath(int depth, char letter = 'D') {
  // Each directory adds 201 characters with its backslash and the final \F adds two: depth 3 gives
  // 3 * 201 + 2 = 605. The letter lets a test name a path of the same shape that was not written.
  std::string path;
  for (int i = 0; i < depth; ++i) path += "\\" + std::string(200, letter);
  return path + "\\F";
}

TEST_F(DosFileOperations, OpenAndFileSizeTakeAnyNameTheHostTakes) {
  // The lengths run across 64 and 80 characters and on to 605, so a fixed path buffer of the usual
  // DOS size would show up here as a refused name.
  for (std::string name : {PathOfLength(64), PathOfLength(65), PathOfLength(80), DeepPath(3)}) {
    SCOPED_TRACE(name.size());
    m.WriteHostFile(name, "x");
    std::int16_t handle = Open(name);
    EXPECT_GE(handle, 5);
    EXPECT_EQ(ErrorCode(state), code::none);
    CloseFile(state, handle);
    EXPECT_EQ(FileSize(state, name), 1);
  }
}

TEST_F(DosFileOperations, OpenAndFileSizeRefuseEmptyNamesAndNamesTooLongForTheHost) {
  // A single component of 256 bytes is one more than the host takes; the 255-letter name at the
  // end of the test is the other side of that limit.
  std::string longComponent = "\\" + std::string(256, 'N');
  // 128 code page 437 letters are 256 bytes in the host's UTF-8.
  std::string longInUtf8 = "\\" + std::string(128, '\x82');
  std::string longPath = DeepPath(21);  // over 4095 characters
  // Empty and overlong names share one code. FileExists has no failure value of its own and just
  // answers 0 for them.
  for (const std::string& name : {std::string(), longComponent, longInUtf8, longPath}) {
    SCOPED_TRACE(name.size());
    EXPECT_EQ(Open(name), -1);
    EXPECT_EQ(ErrorCode(state), code::badFileName);
    EXPECT_EQ(FileSize(state, name), -1);
    EXPECT_EQ(ErrorCode(state), code::badFileName);
    EXPECT_EQ(FileExists(state, name), 0);
  }
  // At 255 letters the name passes the check and the search really runs, which the different code
  // proves.
  EXPECT_EQ(Open("\\" + std::string(255, 'N')), -1);
  EXPECT_EQ(ErrorCode(state), code::fileNotFound);  // taken, and not there
}

TEST_F(DosFileOperations, OpenFailuresAreNumberedByTheDosTable) {
  EXPECT_EQ(Open("\\HELP\\NONE.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), code::fileNotFound);
  // A missing directory is told apart from a missing file in a directory that exists.
  EXPECT_EQ(Open("\\NODIR\\NONE.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), code::pathNotFound);
  EXPECT_EQ(Open("D:\\HELP\\FILEOPEN.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), code::invalidDrive);
  EXPECT_EQ(Open("\\HELP"), -1);  // a directory is no file
  EXPECT_EQ(ErrorCode(state), code::accessDenied);
  EXPECT_EQ(Open("\\HELP\\FILE*.HLP"), -1);  // DOS opens no wildcard name
  EXPECT_EQ(ErrorCode(state), code::fileNotFound);
  // The failed opens above took no handles, so 15 opens use up 5 to 19 and the next one finds the
  // table of 20 full. The handles stay open on purpose until the machine goes away.
  for (int i = 5; i < 20; ++i) ASSERT_GE(Open("\\HELP\\FILEOPEN.HLP"), 5);
  EXPECT_EQ(Open("\\HELP\\FILEOPEN.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), code::tooManyOpenFiles);
}

TEST_F(DosFileOperations, FileLengthLeavesTheFilePointerWhereItWas) {
  std::int16_t handle = Open("\\HELP\\FILEOPEN.HLP");
  std::uint8_t bytes[3] = {};
  // The pointer now stands at 3. Finding the length means moving it to the end, so it has to be
  // put back: the next read must give "34", not "01" or an empty read.
  ReadBlock(state, handle, bytes, 3);
  EXPECT_EQ(FileLength(state, handle), 10);
  EXPECT_EQ(ErrorCode(state), code::none);
  ReadBlock(state, handle, bytes, 2);
  EXPECT_EQ(std::string(bytes, bytes + 2), "34");
}

TEST_F(DosFileOperations, FileLengthOfABadHandleFails) {
  // Handle 12 is in range but not open, and -1 is what a failed open hands back; both must end in
  // the same code.
  EXPECT_EQ(FileLength(state, 12), -1);
  EXPECT_EQ(ErrorCode(state), code::badHandle);
  EXPECT_EQ(FileLength(state, -1), -1);
  EXPECT_EQ(ErrorCode(state), code::badHandle);
}

TEST_F(DosFileOperations, ReadBlockReadsOnceAndTellsShortAndEmptyReads) {
  std::int16_t handle = Open("\\HELP\\FILEOPEN.HLP");
  std::uint8_t bytes[16] = {};
  ReadBlock(state, handle, bytes, 4);
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(std::string(bytes, bytes + 4), "0123");
  // A request for no bytes gets its own code, even though the file has more to give. It must not
  // move the pointer, which the next read confirms by starting at "4".
  ReadBlock(state, handle, bytes, 0);
  EXPECT_EQ(ErrorCode(state), code::nothingToRead);
  // Four of the ten bytes are gone, so a request for 16 delivers six. The bytes that did arrive
  // are still stored, although the slot reports a short read.
  ReadBlock(state, handle, bytes, 16);  // six bytes are left
  EXPECT_EQ(ErrorCode(state), code::pastEndOfFile);
  EXPECT_EQ(std::string(bytes, bytes + 6), "456789");
  ReadBlock(state, 12, bytes, 1);
  EXPECT_EQ(ErrorCode(state), code::badHandle);
}

TEST_F(DosFileOperations, TheStandardHandlesAreNeverClosed) {
  for (std::int16_t handle = 0; handle <= 4; ++handle) {
    // A failure waits for the next DOS call: no close reaches DOS.
    m.FailNextFileCall(pc::dosError::fileNotFound);
    CloseFile(state, handle);
    EXPECT_EQ(ErrorCode(state), code::badHandle) << "handle " << handle;
    // The file is there and has ten bytes, so -1 can come only from the failure set up above. Had
    // the close reached DOS, it would have used that failure up and this call would return 10.
    EXPECT_EQ(FileSize(state, "\\HELP\\FILEOPEN.HLP"), -1);
    EXPECT_EQ(ErrorCode(state), code::fileNotFound);
  }
  CloseFile(state, 12);
  EXPECT_EQ(ErrorCode(state), code::badHandle);
  CloseFile(state, -1);
  EXPECT_EQ(ErrorCode(state), code::badHandle);
}

TEST_F(DosFileOperations, FileSizeIsTheSizeOfTheFirstMatch) {
  m.WriteHostFile("\\HELP\\FileSave.hlp", "abc");
  EXPECT_EQ(FileSize(state, "\\help\\fileopen.HLP"), 10);
  EXPECT_EQ(FileSize(state, "\\HELP\\FILE*.HLP"), 10);  // FileOpen comes before FileSave
  EXPECT_EQ(FileSize(state, "\\HELP\\FILES???.HLP"), 3);
  EXPECT_EQ(FileSize(state, "\\HELP\\NONE.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), code::fileNotFound);
  // A wildcard that matches nothing ends in the DOS error for no more files, not file not found;
  // both give the same code.
  EXPECT_EQ(FileSize(state, "\\HELP\\*.TXT"), -1);
  EXPECT_EQ(ErrorCode(state), code::fileNotFound);  // no more files
  m.WriteHostFile("\\HELP\\EMPTY.HLP", "");
  // Zero is a good size. Only -1 means failure, so a caller must not test for a size above zero to
  // see whether the call worked.
  EXPECT_EQ(FileSize(state, "\\HELP\\EMPTY.HLP"), 0);
  EXPECT_EQ(ErrorCode(state), code::none);
}

TEST_F(DosFileOperations, FileExistsTakesNamesBeyondDosBuffer) {
  m.WriteHostFile(PathOfLength(79), "x");
  m.WriteHostFile(PathOfLength(80), "x");
  m.WriteHostFile(DeepPath(2), "x");
  // The result is a DOS-style truth value: -1 for yes and 0 for no. Here -1 is success, the
  // opposite of FileSize.
  EXPECT_EQ(FileExists(state, PathOfLength(79)), -1);
  EXPECT_EQ(FileExists(state, PathOfLength(80)), -1);
  EXPECT_EQ(FileExists(state, DeepPath(2)), -1);
  // Same length and depth as the path written above but with other letters, so a comparison that
  // stopped early would wrongly say yes.
  EXPECT_EQ(FileExists(state, DeepPath(2, 'E')), 0);
  // The last component becomes F and 3000 more letters, far too long for the host; the answer is a
  // plain no.
  EXPECT_EQ(FileExists(state, PathOfLength(200) + std::string(3000, 'X')), 0);
  EXPECT_EQ(FileExists(state, "\\HELP\\F?LE*.HLP"), -1);
  EXPECT_EQ(FileExists(state, "\\HELP"), 0);  // directories never match
  EXPECT_EQ(FileExists(state, ""), 0);
}

TEST_F(DosFileOperations, MatchingFilesNamesEveryFileThePatternMatchesInOrder) {
  m.WriteHostFile("\\HELP\\FileSave.hlp", "abc");
  // Writing X creates the folder FILEDIR.HLP. Its name fits the pattern and would sort before
  // FileOpen.hlp, so a folder let through would be seen at once.
  m.WriteHostFile("\\HELP\\FILEDIR.HLP\\X", "x");  // a folder is no file
  using Names = std::vector<std::string>;
  // Names come back without their directory and in the letter case they were written in, whatever
  // the case of the pattern.
  EXPECT_EQ(MatchingFiles(state, "\\HELP\\FILE*.HLP"), (Names{"FileOpen.hlp", "FileSave.hlp"}));
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(MatchingFiles(state, "\\help\\fileopen.hlp"), Names{"FileOpen.hlp"});
  EXPECT_EQ(ErrorCode(state), code::none);
}

TEST_F(DosFileOperations, MatchingFilesEndsWithoutACodeWhenNothingMatches) {
  // A leftover code is planted first, so that a clean slot afterwards shows the search cleared it.
  SetErrorCode(state, code::deviceFault);
  EXPECT_TRUE(MatchingFiles(state, "\\HELP\\*.TXT").empty());
  // Finding nothing is a normal end here, unlike in FileSize, which reports file not found for the
  // same pattern. A missing directory and an empty name remain errors.
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_TRUE(MatchingFiles(state, "\\HELP\\NONE.HLP").empty());
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_TRUE(MatchingFiles(state, "\\NODIR\\*.HLP").empty());
  EXPECT_EQ(ErrorCode(state), code::pathNotFound);
  EXPECT_TRUE(MatchingFiles(state, "").empty());
  EXPECT_EQ(ErrorCode(state), code::badFileName);
}

// A failure of find-first, or of find-next after the first name, ends the
// search with the failure's code and none of the names.
struct MatchFailureCase {
  const char* what;
  test::Service service;
  // Selects the way the fault is raised: true goes through the critical error handler, false makes
  // the service return a DOS error.
  bool critical;
  std::uint16_t number;  // the DOS error or the critical error number
  std::uint16_t extended;
  std::uint16_t code;
  // GoogleTest finds this friend through the argument's type and prints the case's description
  // instead of its raw bytes.
  friend void PrintTo(const MatchFailureCase& c, std::ostream* out) { *out << c.what; }
};

class MatchingFilesFailure : public ::testing::TestWithParam<MatchFailureCase> {};

TEST_P(MatchingFilesFailure, LeavesTheCodeAndNoNames) {
  const MatchFailureCase& c = GetParam();
  test::FaultyMachine m;
  FileState state(m);
  // The sentinel stands for whatever handler was installed before. It counts its calls, so the
  // test can tell that it was left alone and put back.
  test::SentinelHandler before;
  m.SetCriticalErrorVector(before.Vector());
  // Three matches make sure that find-next is called after a first name was found. That name must
  // be dropped too, since a partial list would look like a complete one.
  for (const char* name : {"\\H\\A.HLP", "\\H\\B.HLP", "\\H\\C.HLP"}) m.WriteHostFile(name, "x");
  if (c.critical)
    m.CriticalErrorOnService(c.service, static_cast<std::uint8_t>(c.number), c.extended);
  else
    m.FailService(c.service, c.number, c.extended);
  EXPECT_EQ(MatchingFiles(state, "\\H\\*.HLP"), std::vector<std::string>{});
  EXPECT_EQ(ErrorCode(state), c.code);
  EXPECT_EQ(before.calls, 0);  // our handler answered the critical error
  EXPECT_EQ(m.GetCriticalErrorVector().owner, &before);
}

// Both services are covered, each by a plain DOS error and by a critical error. In the sharing
// case the critical error is only a general failure, and the extended error behind it decides the
// code.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatchingFilesFailure,
    ::testing::Values(
        MatchFailureCase{"find-next: access denied", test::Service::findNext, false,
                         pc::dosError::accessDenied, 0, code::accessDenied},
        MatchFailureCase{"find-next: invalid drive", test::Service::findNext, false,
                         pc::dosError::invalidDrive, 0, code::invalidDrive},
        MatchFailureCase{"find-next: drive not ready", test::Service::findNext, true,
                         pc::criticalError::driveNotReady, 0, code::driveNotReady},
        MatchFailureCase{"find-next: read fault", test::Service::findNext, true,
                         pc::criticalError::readFault, 0, code::deviceFault},
        MatchFailureCase{"find-next: a sharing violation behind a critical error",
                         test::Service::findNext, true, pc::criticalError::generalFailure,
                         pc::dosError::sharingViolation, code::sharingViolation},
        MatchFailureCase{"find-first: access denied", test::Service::find, false,
                         pc::dosError::accessDenied, 0, code::accessDenied},
        MatchFailureCase{"find-first: drive not ready", test::Service::find, true,
                         pc::criticalError::driveNotReady, 0, code::driveNotReady}));

TEST_F(DosFileOperations, ProgramPathComesFromDos3On) {
  m.SetProgramPath("C:\\UTIL\\QUILO.COM");
  EXPECT_EQ(ProgramPath(state), "C:\\UTIL\\QUILO.COM");
  m.SetDos({3, 0});
  EXPECT_EQ(ProgramPath(state), "C:\\UTIL\\QUILO.COM");
  // DOS 2 does not supply the program's path, so the answer is an empty string and callers have to
  // allow for that.
  m.SetDos({2, 11});
  EXPECT_EQ(ProgramPath(state), "");
}

TEST_F(DosFileOperations, CurrentDriveIsALetter) { EXPECT_EQ(CurrentDrive(state), 'C'); }

TEST_F(DosFileOperations, CurrentDirectoryBeginsWithABackslash) {
  EXPECT_EQ(CurrentDirectory(state, ""), "\\");
  m.SetCurrentDirectory("\\HELP\\SUB");
  // Only the first character of the argument counts, in either case; an empty argument means the
  // current drive, and text after the letter is ignored.
  EXPECT_EQ(CurrentDirectory(state, ""), "\\HELP\\SUB");
  EXPECT_EQ(CurrentDirectory(state, "c"), "\\HELP\\SUB");
  EXPECT_EQ(CurrentDirectory(state, "C:\\ANYTHING"), "\\HELP\\SUB");
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(CurrentDirectory(state, "d"), "");
  EXPECT_EQ(ErrorCode(state), code::invalidDrive);
  // A character that is no letter ends like a drive that does not exist: an empty string and the
  // invalid drive code.
  EXPECT_EQ(CurrentDirectory(state, "1"), "");
  EXPECT_EQ(ErrorCode(state), code::invalidDrive);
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
  // Writing the file also creates EMPTY and SUB, which gives the dotted names below a nested
  // folder to resolve.
  m.WriteHostFile("\\EMPTY\\SUB\\x", "");
  std::filesystem::create_directory(m.HostPathOf("\\VOID"));  // a folder that holds nothing
  // Names without a leading backslash, such as FILE.HLP and "..", are looked up from here.
  m.SetCurrentDirectory("\\HELP");
  FileState state(m);
  struct Case {
    const char* name;
    EntryKind kind;
  };
  // A trailing dot does not make a folder by itself: what stands before it must be one. So \VOID\.
  // is a folder even with nothing in it, while \NONE\. and FILE.HLP\. are nothing.
  for (const Case& c :
       {Case{"FILE.HLP", EntryKind::file}, Case{"file.hlp", EntryKind::file}, Case{"\\HELP", EntryKind::folder},
        Case{"\\HELP\\", EntryKind::folder}, Case{".", EntryKind::folder}, Case{"./", EntryKind::folder},
        Case{"..", EntryKind::folder}, Case{"\\EMPTY\\SUB\\..", EntryKind::folder},
        Case{"\\EMPTY\\.", EntryKind::folder}, Case{"\\VOID\\.", EntryKind::folder}, Case{"\\NONE\\.", EntryKind::none},
        Case{"NONE", EntryKind::none}, Case{"FILE.HLP\\.", EntryKind::none}, Case{"", EntryKind::none}})
    EXPECT_EQ(KindOfEntry(state, c.name), c.kind) << c.name;
}

}  // namespace
}  // namespace files
