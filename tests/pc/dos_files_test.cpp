/*
 * Checks how the machine answers DOS file calls, from find-first and open down to error numbers,
 * against real files on the host. The DosFiles and DosNames tests write host files through a
 * ScriptedMachine, call it with names in DOS form, and compare the error, the spelling found or
 * the bytes read. The machine keeps the current directory, the open handles, the extended error
 * and any failure armed for the next file call, so the steps within a test depend on their order.
 * Later tests call ResolveDosName and DosFormOf directly, which turn DOS names into host paths and
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/dos/dos_disk.h"
#include "pc/dos/host_names.h"
#include "pc/scripted_machine.h"

namespace pc {
namespace {

struct PatternCase {
  const char* pattern;
  const char* name;
  bool matches;
  // GoogleTest finds this friend by argument-dependent lookup and prints the pair in place of the
  // struct's raw bytes.
  friend void PrintTo(const PatternCase& c, std::ostream* out) {
    *out << c.pattern << " ~ " << c.name;
  }
};

class DosPatterns : public ::testing::TestWithParam<PatternCase> {};

TEST_P(DosPatterns, MatchAsFindFirstDoes) {
  EXPECT_EQ(MatchesDosPattern(GetParam().pattern, GetParam().name), GetParam().matches)
      << GetParam().pattern << " against " << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, DosPatterns,
    ::testing::Values(PatternCase{"EDITCOPY.HLP", "EditCopy.hlp", true}, PatternCase{"*.HLP", "FileOpen.HLP", true},
                      PatternCase{"*.HLP", "FileOpen.TXT", false}, PatternCase{"*.*", "README", true},
                      PatternCase{"*", "README", true}, PatternCase{"*", "README.TXT", false},
                      PatternCase{"F?LE.HLP", "FILE.HLP", true}, PatternCase{"FILE????.HLP", "FILE.HLP", true},
                      PatternCase{"FI?.HLP", "FILE.HLP", false},
                      PatternCase{"GO*N.HLP", "GORUN.HLP", true},  // after "*" nothing counts
                      PatternCase{"A.B", "A.BC", false}, PatternCase{"TOOLS.V2", "tools.v2", true},
                      // Code page 437's accented letters fold with their capitals.
                      PatternCase{"\x8E\x99\x9A\x90\x8F\x92\x80\xA5.HLP", "\x84\x94\x81\x82\x86\x91\x87\xA4.hlp", true},
                      PatternCase{"?\x99*.HLP", "d\x94s.hlp", true},
                      PatternCase{"\x8A.HLP", "\x90.HLP", false},  // e grave has no capital here
                      PatternCase{"\xE1.HLP", "SS.HLP", false}));

class DosFiles : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so no handle, current directory or armed error
  // passes from one test to the next.
  ScriptedMachine m;
};

TEST_F(DosFiles, NamesMatchHostFilesWithoutRegardToCase) {
  // The path is written with backslashes, and the folders on the way are made as needed.
  m.WriteHostFile("\\Help\\EditCopy.hlp", "text");
  FindData found;
  // 0x27 leaves out the directory bit 10h, so this search is for files; 0x37, used further down,
  // is the same mask with that bit added.
  EXPECT_EQ(m.FindFirst("C:\\HELP\\EDITCOPY.HLP", 0x27, found), 0);
  EXPECT_EQ(found.size, 4u);
  EXPECT_EQ(found.name, "EditCopy.hlp");
  EXPECT_EQ(m.FindFirst("c:/help/editcopy.HLP", 0x27, found), 0);
  // ".." goes back from HELP to the root and "." stays there, so the second HELP is looked up from
  // the root again.
  EXPECT_EQ(m.FindFirst("\\HELP\\..\\.\\HELP\\EDITCOPY.HLP", 0x27, found), 0);
}

TEST_F(DosFiles, ExactCaseWinsOverAnotherSpelling) {
  // Both spellings must exist side by side, which takes a host file system that tells case apart.
  // The contents differ in length, 5 and 6 bytes, so the size shows which file was found.
  m.WriteHostFile("\\a.txt", "lower");
  m.WriteHostFile("\\A.TXT", "UPPER!");
  FindData found;
  ASSERT_EQ(m.FindFirst("\\A.TXT", 0x27, found), 0);
  EXPECT_EQ(found.size, 6u);
  ASSERT_EQ(m.FindFirst("\\a.txt", 0x27, found), 0);
  EXPECT_EQ(found.size, 5u);
}

TEST_F(DosFiles, RelativeNamesStartAtTheCurrentDirectory) {
  m.WriteHostFile("\\WORK\\MYMENU.PRM", "x");
  m.SetCurrentDirectory("\\work");
  std::string directory;
  // Drive 0 is DOS's number for the default drive. The directory comes back without its leading
  // backslash, in the case it was set with.
  EXPECT_EQ(m.CurrentDirectory(0, directory), 0);
  EXPECT_EQ(directory, "work");
  FindData found;
  EXPECT_EQ(m.FindFirst("MYMENU.PRM", 0x27, found), 0);
  // A drive letter with no backslash after it still means a name relative to the current
  // directory.
  EXPECT_EQ(m.FindFirst("C:mymenu.prm", 0x27, found), 0);
  EXPECT_EQ(m.FindFirst("..\\WORK\\MYMENU.PRM", 0x27, found), 0);
  EXPECT_EQ(m.FindFirst("..\\..\\..\\WORK\\MYMENU.PRM", 0x27, found), 0);  // ".." stops at the root
}

TEST_F(DosFiles, WildcardsTakeTheFirstMatchingFileAndNeverADirectory) {
  m.WriteHostFile("\\H\\B.HLP", "bb");
  m.WriteHostFile("\\H\\C.HLP", "ccc");
  m.WriteHostFile("\\H\\A.HLP\\INSIDE", "");  // a directory named like a help file
  FindData found;
  // The pattern fits A, B and C, but A.HLP is a directory and the mask does not ask for those,
  // which leaves B.HLP as the first.
  ASSERT_EQ(m.FindFirst("\\H\\?.HLP", 0x27, found), 0);
  EXPECT_EQ(found.name, "B.HLP");
  // The two failures differ: a plain name that finds nothing gives fileNotFound, a pattern that
  // matches nothing gives noMoreFiles.
  EXPECT_EQ(m.FindFirst("\\H\\A.HLP", 0x27, found), dosError::fileNotFound);
  EXPECT_EQ(m.FindFirst("\\H\\*.TXT", 0x27, found), dosError::noMoreFiles);
}

// A name that ends at a directory finds it where the search asks for
// directories (attribute 10h), as DOS finds "." and ".."; a search for
// files finds no such name.
TEST_F(DosFiles, ANameThatEndsAtADirectoryFindsIt) {
  m.WriteHostFile("\\H\\SUB\\A.HLP", "a");
  m.SetCurrentDirectory("\\H\\SUB");
  struct Case {
    const char* name;
    const char* found;
  };
  // The name found is the last component as the search gave it, without a trailing separator:
  // "..\SUB\." gives "." and not SUB, while "\H\" gives H. The root has no component to give and
  // comes back as a backslash.
  for (Case c : {Case{".", "."}, Case{"..", ".."}, Case{".\\", "."}, Case{"../", ".."}, Case{"\\", "\\"},
                 Case{"C:\\", "\\"}, Case{"\\H\\", "H"}, Case{"..\\SUB\\.", "."}}) {
    FindData found;
    EXPECT_EQ(m.FindFirst(c.name, 0x37, found), 0) << c.name;
    EXPECT_EQ(found.attributes, fileAttribute::directory) << c.name;
    EXPECT_EQ(found.name, c.found) << c.name;
    EXPECT_EQ(m.FindFirst(c.name, 0x27, found), dosError::fileNotFound) << c.name;
  }
}

// An entry that is there but that the host will not follow is no missing
// file: find-first denies access to it and gives the host's reason. A link
// to nothing is no file.
TEST_F(DosFiles, ALoopOfSymbolicLinksIsDeniedWithTheHostsReason) {
  m.WriteHostFile("\\H\\A.HLP", "a");
  // create_symlink takes the target first and the link second. A relative target is followed from
  // the link's own folder, so LOOP and LOOP2 point at each other.
  std::filesystem::create_symlink("LOOP2", m.HostPathOf("\\H\\LOOP"));
  std::filesystem::create_symlink("LOOP", m.HostPathOf("\\H\\LOOP2"));
  std::filesystem::create_symlink("NONE", m.HostPathOf("\\H\\DANGLING"));
  FindData found;
  EXPECT_EQ(m.FindFirst("\\H\\LOOP", 0x37, found), dosError::accessDenied);
  // The wording is the C library's message for ELOOP, so this line depends on the host's library
  // and on its messages being in English.
  EXPECT_EQ(m.ErrorText(), "Too many levels of symbolic links");
  EXPECT_EQ(m.FindFirst("\\H\\DANGLING", 0x37, found), dosError::fileNotFound);
  // A search by pattern passes over both.
  ASSERT_EQ(m.FindFirst("\\H\\*.*", 0x37, found), 0);
  EXPECT_EQ(found.name, "A.HLP");
  EXPECT_EQ(m.FindNext(found), dosError::noMoreFiles);
}

TEST_F(DosFiles, FindNextGoesOnWithTheFilesTheSamePatternMatches) {
  m.WriteHostFile("\\H\\B.HLP", "bb");
  m.WriteHostFile("\\H\\c.hlp", "ccc");
  m.WriteHostFile("\\H\\D.TXT", "");
  m.WriteHostFile("\\H\\A.HLP\\INSIDE", "");  // a directory named like a help file
  FindData found;
  std::vector<std::string> names;
  // FindData carries the search from one call to the next, so the same object has to go into
  // FindNext. D.TXT fails the pattern and A.HLP is a directory, which leaves two names.
  for (std::uint16_t error = m.FindFirst("\\H\\*.HLP", 0x27, found); error == 0; error = m.FindNext(found))
    names.push_back(found.name + " " + std::to_string(found.size));
  EXPECT_EQ(names, (std::vector<std::string>{"B.HLP 2", "c.hlp 3"}));
  // Asking again after the search has run out gives the same error and does not start it afresh.
  EXPECT_EQ(m.FindNext(found), dosError::noMoreFiles);
  // A name without wildcards finds its one file, and find-next nothing more.
  ASSERT_EQ(m.FindFirst("\\H\\B.HLP", 0x27, found), 0);
  EXPECT_EQ(m.FindNext(found), dosError::noMoreFiles);
}

// The names a person at the shell knows: below the current directory
// relative to it, elsewhere the host path, as the host spells it.
TEST_F(DosFiles, ShellNamesAreHostPathsRelativeToTheCurrentDirectory) {
  m.WriteHostFile("\\Work\\Help\\EditCopy.hlp", "");
  m.WriteHostFile("\\Other\\MENU.PRM", "");
  m.SetCurrentDirectory("\\WORK");
  // Letter case is corrected from the host's own entries, and the backslashes become slashes.
  EXPECT_EQ(m.ShellName("HELP\\EDITCOPY.HLP"), "Help/EditCopy.hlp");
  EXPECT_EQ(m.ShellName("C:\\WORK\\HELP\\"), "Help");
  EXPECT_EQ(m.ShellName("\\WORK\\"), ".");
  // The folder exists and gets the host's spelling; the missing last part stays as typed. When the
  // folder itself is missing, as with NODIR below, the whole DOS name comes back unchanged.
  EXPECT_EQ(m.ShellName("HELP\\MISSING.HLP"), "Help/MISSING.HLP");
  EXPECT_EQ(m.ShellName("\\OTHER\\menu.prm"), m.RootDirectory() + "/Other/MENU.PRM");
  EXPECT_EQ(m.ShellName("\\NODIR\\X.HLP"), "\\NODIR\\X.HLP");
}

TEST_F(DosFiles, ErrorsAreDosErrorNumbers) {
  FindData found;
  std::uint16_t handle = 0;
  EXPECT_EQ(m.FindFirst("\\NONE.HLP", 0x27, found), dosError::fileNotFound);
  EXPECT_EQ(m.FindFirst("\\NODIR\\NONE.HLP", 0x27, found), dosError::pathNotFound);
  EXPECT_EQ(m.FindFirst("D:\\NONE.HLP", 0x27, found), dosError::invalidDrive);
  EXPECT_EQ(m.OpenFile("\\NONE.HLP", OpenAccess::read, handle), dosError::fileNotFound);
  // A failed open overwrites the handle with 0xFFFF, so the variable does not keep its earlier
  // value.
  EXPECT_EQ(handle, 0xFFFF);
  m.WriteHostFile("\\DIR\\X", "");
  EXPECT_EQ(m.OpenFile("\\DIR", OpenAccess::read, handle), dosError::accessDenied);
  std::uint16_t done = 0;
  std::uint8_t byte = 0;
  // Neither open above succeeded, so 12 is a number within the handle range that belongs to no
  // open file.
  EXPECT_EQ(m.ReadFile(12, &byte, 1, done), dosError::invalidHandle);
  EXPECT_EQ(m.CloseFile(12), dosError::invalidHandle);
}

TEST_F(DosFiles, OpenReadSeekWriteClose) {
  m.WriteHostFile("\\F.BIN", "0123456789");
  std::uint16_t handle = 0;
  ASSERT_EQ(m.OpenFile("\\F.BIN", OpenAccess::readWrite, handle), 0);
  // DOS keeps handles 0 to 4 for the standard devices, so the first file opened gets 5 or higher.
  EXPECT_GE(handle, 5);
  std::uint32_t position = 0;
  // A seek of 0 from the end reports the file's length, here 10.
  EXPECT_EQ(m.SeekFile(handle, SeekOrigin::end, 0, position), 0);
  EXPECT_EQ(position, 10u);
  EXPECT_EQ(m.SeekFile(handle, SeekOrigin::start, 3, position), 0);
  std::uint8_t bytes[4] = {};
  std::uint16_t done = 0;
  EXPECT_EQ(m.ReadFile(handle, bytes, 4, done), 0);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(std::string(bytes, bytes + 4), "3456");
  const std::uint8_t patch[2] = {'A', 'B'};
  // The read of four bytes from 3 left the position at 7; without this seek the patch would land
  // on bytes 7 and 8.
  EXPECT_EQ(m.SeekFile(handle, SeekOrigin::start, 0, position), 0);
  EXPECT_EQ(m.WriteFile(handle, patch, 2, done), 0);
  // The file is closed before the host side is read, so the check does not depend on when written
  // bytes reach the disk.
  EXPECT_EQ(m.CloseFile(handle), 0);
  EXPECT_EQ(m.ReadHostFile("\\F.BIN"), "AB23456789");
}

TEST_F(DosFiles, HandlesRunOutAtTwenty) {
  m.WriteHostFile("\\F", "x");
  std::uint16_t handle = 0;
  // The same variable takes every handle and none is closed: 5 to 19 are fifteen opens, which fill
  // the table of twenty together with the five devices.
  for (int i = 5; i < 20; ++i) ASSERT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), 0);
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), dosError::tooManyOpenFiles);
}

// A critical error handler that counts its calls and keeps the error number it was given.
struct Handler {
  int calls = 0;
  std::uint8_t number = 0xFF;
  // The vector holds a plain function and an owner pointer, so the handler is static and gets its
  // object back by casting the owner.
  static std::uint8_t Record(void* owner, std::uint8_t errorNumber) {
    auto* self = static_cast<Handler*>(owner);
    ++self->calls;
    self->number = errorNumber;
    return criticalAction::ignore;
  }
};

TEST_F(DosFiles, CriticalErrorsGoThroughTheInstalledHandler) {
  m.WriteHostFile("\\F", "x");
  Handler handler;
  // The vector points at a local object, which has to live for as long as a file call may still
  // reach the handler.
  m.SetCriticalErrorVector({&Handler::Record, &handler});
  m.CriticalErrorOnNextFileCall(criticalError::driveNotReady);
  std::uint16_t handle = 0;
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), 0);  // ignored: nothing done
  EXPECT_EQ(handler.calls, 1);
  EXPECT_EQ(handler.number, criticalError::driveNotReady);
  // No extended error was named when the failure was armed, so it follows from the critical error.
  // DOS numbers these from 19 up: drive not ready is critical error 2, and 19 + 2 = 21.
  EXPECT_EQ(m.ExtendedError(), 21);
  // With no handler installed the call fails with failOnInt24, and the extended error is the one
  // named when the failure was armed, not one derived from writeProtected.
  m.SetCriticalErrorVector({});
  m.CriticalErrorOnNextFileCall(criticalError::writeProtected, dosError::sharingViolation);
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), dosError::failOnInt24);
  EXPECT_EQ(m.ExtendedError(), dosError::sharingViolation);
}

TEST_F(DosFiles, TheHandlerSeesTheExtendedErrorOfItsCriticalError) {
  // A handler that asks the machine for the extended error while the file call is still under way,
  // which shows that the number is set before the handler runs.
  struct Asking {
    Machine* pc = nullptr;
    std::uint16_t seen = 0;
    static std::uint8_t Ask(void* owner, std::uint8_t) {
      auto* self = static_cast<Asking*>(owner);
      self->seen = self->pc->ExtendedError();
      return criticalAction::ignore;
    }
  } asking{&m};
  m.WriteHostFile("\\F", "x");
  m.SetCriticalErrorVector({&Asking::Ask, &asking});
  m.CriticalErrorOnNextFileCall(criticalError::generalFailure, dosError::lockViolation);
  FindData found;
  // The result is left unchecked because the point is what the handler saw during the call.
  m.FindFirst("\\F", 0x27, found);
  EXPECT_EQ(asking.seen, dosError::lockViolation);
}

TEST_F(DosFiles, AnInjectedDosErrorCarriesItsExtendedError) {
  m.WriteHostFile("\\F", "x");
  std::uint16_t handle = 0;
  m.FailNextFileCall(dosError::accessDenied, dosError::sharingViolation);
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), dosError::accessDenied);
  EXPECT_EQ(m.ExtendedError(), dosError::sharingViolation);
  // With one argument the extended error is the returned error itself. The file exists, so
  // fileNotFound can come from nothing but the injection.
  m.FailNextFileCall(dosError::fileNotFound);
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), dosError::fileNotFound);
  EXPECT_EQ(m.ExtendedError(), dosError::fileNotFound);
}

TEST_F(DosFiles, ANameEndsAtItsFirstZeroByte) {
  using namespace std::string_literals;
  // The names below need the s suffix: a plain literal would be cut at its zero byte on conversion
  // to a string, and the machine would not see the bytes after it.
  m.WriteHostFile("\\HELP\\A", "abc");
  FindData found;
  EXPECT_EQ(m.FindFirst("\\HELP\\A\0XYZ.HLP"s, 0x27, found), 0);
  EXPECT_EQ(found.size, 3u);
  std::uint16_t handle = 0;
  EXPECT_EQ(m.OpenFile("\\HELP\\A\0"s, OpenAccess::read, handle), 0);
  EXPECT_EQ(m.FindFirst("\0\\HELP\\A"s, 0x27, found), dosError::fileNotFound);
}

TEST_F(DosFiles, InjectedDosErrorsFailOnlyTheNextCall) {
  m.WriteHostFile("\\F", "x");
  m.FailNextFileCall(dosError::accessDenied);
  std::uint16_t handle = 0;
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), dosError::accessDenied);
  // The same call now succeeds, since the armed error was used up by the one before.
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), 0);
}

// Names beyond ASCII: code page 437 on the DOS side, UTF-8 on the host.
class DosNames : public DosFiles {
 protected:
  DosNames() {
    // The literals are split after \x9C because a hex escape takes in every hex digit that
    // follows, and the "be" of the name would count as two more.
    m.WriteHostFile("\\Hilfe\\\xC3\x9C" "bersicht\\caf\xC3\xA9.hlp", "UTF-8 name");
    m.WriteHostFile("\\Hilfe\\\xC3\x9C" "bersicht\\\xE6\x97\xA5.hlp", "no DOS spelling");
    // E9 on its own is not valid UTF-8, so this host name cannot be converted to code page 437.
    m.WriteHostFile("\\Hilfe\\\xC3\x9C" "bersicht\\cafe\xE9.hlp", "Latin-1 name");
    m.WriteHostFile("\\Hilfe\\\xC3\x9C" "bersicht\\a\x01.hlp", "a control character");
  }
  // The DOS name of the first file the name matches, or the DOS error.
  std::string Found(const std::string& name) {
    FindData found;
    std::uint16_t error = m.FindFirst(name, 0x27, found);
    // Name and error share one string so that a single comparison covers both outcomes: "error 18"
    // is noMoreFiles, from a pattern, and "error 2" is fileNotFound, from a plain name.
    return error != 0 ? "error " + std::to_string(error) : found.name;
  }
};

TEST_F(DosNames, CodePage437NamesFindTheirUtf8Files) {
  const std::string folder = "\\HILFE\\\x9A" "bersicht\\";  // \x9A is U with diaeresis
  EXPECT_EQ(Found(folder + "CAF\x82.HLP"), "caf\x82.hlp");  // \x82 is e acute
  EXPECT_EQ(Found("\\hilfe\\\x9A" "BERSICHT\\caf\x82.Hlp"), "caf\x82.hlp");
  EXPECT_EQ(Found(folder + "CAF?.HLP"), "caf\x82.hlp");
  // Four files lie in the folder, but three have no DOS spelling, so the widest pattern still
  // finds just this one.
  EXPECT_EQ(Found(folder + "*.HLP"), "caf\x82.hlp");
  EXPECT_EQ(Found(folder + "?.HLP"), "error 18");     // the one-character name is not there for DOS
  EXPECT_EQ(Found(folder + "CAFE?.HLP"), "error 18");  // nor is the Latin-1 one
  EXPECT_EQ(Found(folder + "A?.HLP"), "error 18");     // nor a name with a control character
  // Letter case folds the code page's accented letters too, as DOS does in
  // file names: \x81 is u with diaeresis, \x90 E acute.
  EXPECT_EQ(Found("\\HILFE\\\x81"
                  "bersicht\\CAF\x90.HLP"),
            "caf\x82.hlp");
  EXPECT_EQ(Found("\\HILFE\\\x81"
                  "BERSICHT\\CA?\x90.HLP"),
            "caf\x82.hlp");
  std::uint16_t handle = 0;
  ASSERT_EQ(m.OpenFile(folder + "caf\x82.hlp", OpenAccess::read, handle), 0);
  std::uint8_t bytes[10] = {};
  std::uint16_t done = 0;
  ASSERT_EQ(m.ReadFile(handle, bytes, 10, done), 0);
  // The content shows that the open reached the UTF-8 file and not the Latin-1 one with a similar
  // name.
  EXPECT_EQ(std::string(bytes, bytes + done), "UTF-8 name");
  EXPECT_EQ(m.CloseFile(handle), 0);
}

TEST_F(DosNames, NoDosNameReachesAHostNameItCannotSpell) {
  const std::string folder = "\\HILFE\\\x9A" "bersicht\\";
  // The Latin-1 byte E9 is theta in code page 437: its UTF-8 is another name.
  EXPECT_EQ(Found(folder + "CAFE\xE9.HLP"), "error 2");
  EXPECT_EQ(Found(folder + "A\x01.HLP"), "error 2");
  // These bytes are taken as three code page 437 characters and not as the one UTF-8 character
  // they would form on the host, so they name a different file.
  EXPECT_EQ(Found(folder + "\xE6\x97\xA5.HLP"), "error 2");
  std::uint16_t handle = 0;
  EXPECT_EQ(m.OpenFile(folder + "A\x01.HLP", OpenAccess::read, handle), dosError::fileNotFound);
}

TEST_F(DosNames, TheCurrentDirectoryComesInCodePage437) {
  m.SetCurrentDirectory("\\Hilfe\\\x9A" "bersicht");
  EXPECT_EQ(Found("CAF\x82.HLP"), "caf\x82.hlp");
  std::string directory;
  EXPECT_EQ(m.CurrentDirectory(0, directory), 0);
  EXPECT_EQ(directory, "Hilfe\\\x9A" "bersicht");
}

TEST(DosForm, HostPathsBelowTheRootGetDriveC) {
  DosDisk disk;
  disk.root = "/";
  EXPECT_EQ(DosFormOf(disk, "/usr/local/bin/quilo"), "C:\\usr\\local\\bin\\quilo");
  disk.root = "/tmp/drive";
  EXPECT_EQ(DosFormOf(disk, "/tmp/drive/QUILO/QUILO.COM"), "C:\\QUILO\\QUILO.COM");
  // The root itself becomes the drive's root directory, with its backslash.
  EXPECT_EQ(DosFormOf(disk, "/tmp/drive"), "C:\\");
  // The root's text is a prefix of this path, but the match has to end at a separator; an empty
  // result means that the path has no DOS form.
  EXPECT_EQ(DosFormOf(disk, "/tmp/drivex/A"), "");
  EXPECT_EQ(DosFormOf(disk, "/tmp/drive/Hilfe/\xC3\x9C" "bersicht"), "C:\\Hilfe\\\x9A" "bersicht");
  EXPECT_EQ(DosFormOf(disk, "/tmp/drive/\xE6\x97\xA5/QUILO"), "");  // no DOS spelling
  EXPECT_EQ(DosFormOf(disk, "/tmp/drive/caf\xE9/QUILO"), "");         // no UTF-8
}

// The host's current directory, when the disk follows it: relative names
// start there even when DOS cannot spell it; DOS's current directory then
// fails.
TEST(DosForm, TheHostsCurrentDirectoryServesRelativeNamesEvenWithoutADosSpelling) {
  ScriptedMachine m;
  m.WriteHostFile("\\\xE6\x97\xA5\\MENU.PRM", "x");
  m.WriteHostFile("\\caf\xC3\xA9\\MENU.PRM", "y");
  // The current directory belongs to the whole process, so it is saved here and put back at the
  // end. The checks between are EXPECT and not ASSERT, because an ASSERT that failed would return
  // before the restore.
  std::string before = std::filesystem::current_path();
  DosDisk disk;
  disk.root = m.RootDirectory();
  disk.followHostDirectory = true;
  std::filesystem::current_path(m.HostPathOf("\\\xE6\x97\xA5"));
  HostName unspellable = ResolveDosName(disk, "menu.prm");
  EXPECT_EQ(unspellable.error, 0);
  EXPECT_EQ(unspellable.path, m.HostPathOf("\\\xE6\x97\xA5\\MENU.PRM"));
  // The relative name climbs out of the folder DOS cannot spell and goes down into one it can:
  // \x82 is e acute, and CAF matches caf.
  EXPECT_EQ(ResolveDosName(disk, "..\\CAF\x82\\MENU.PRM").error, 0);
  // No name comes back here, while the relative lookups above work from the host's own path.
  EXPECT_FALSE(DosCurrentDirectory(disk));
  std::filesystem::current_path(m.HostPathOf("\\caf\xC3\xA9"));
  EXPECT_EQ(DosCurrentDirectory(disk), "caf\x82");
  std::filesystem::current_path(before);
}

// A host path handed over whole is opened as the host spells it, whatever
// its characters, and DOS components may follow it; its messages and its
// screen form give it back.
TEST(HostPaths, AreOpenedAsTheHostSpellsThem) {
  ScriptedMachine m;
  m.SetCurrentDirectory("\\WORK");
  m.WriteHostFile("\\WORK\\\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\\other", "");
  // The file's name contains a backslash, which WriteHostFile would take as a separator, so the
  // stream opens the host path directly. The write before it is there to create the folder.
  std::ofstream(m.HostPathOf("\\WORK\\\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB") + "/a\\b.txt") << "relative";  // Файл/a\b.txt
  m.WriteHostFile("\\\xE6\x97\xA5\\Help.HLP", "absolute");
  m.WriteHostFile("\\WORK\\notes.TXT", "exact");
  std::string cyrillic = "\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB";
  struct Case {
    std::string name;
    std::uint16_t error;
    // An empty path means that only the error is checked.
    std::string path;  // below the root
  };
  const Case cases[] = {
      {HostPathName(cyrillic + "/a\\b.txt"), 0, "/WORK/" + cyrillic + "/a\\b.txt"},
      {HostPathName("/\xE6\x97\xA5/Help.HLP"), 0, "/\xE6\x97\xA5/Help.HLP"},
      {HostPathName("/\xE6\x97\xA5") + "\\HELP.HLP", 0, "/\xE6\x97\xA5/Help.HLP"},  // a DOS name below it
      {HostPathName("/\xE6\x97\xA5/") + "HELP.HLP", 0, "/\xE6\x97\xA5/Help.HLP"},   // its "/" at the end
      {HostPathName("notes.TXT"), 0, "/WORK/notes.TXT"},
      {HostPathName("notes.txt"), dosError::fileNotFound, "/WORK/notes.txt"},  // exact in case
      {HostPathName("/nothere/x"), dosError::pathNotFound, "/nothere/x"},
      {HostPathName("notes.TXT/"), dosError::pathNotFound, ""},  // a file as a folder
      {HostPathName("/\xE6\x97\xA5") + "\\..\\WORK\\NOTES.TXT", 0, "/\xE6\x97\xA5/../WORK/notes.TXT"},
  };
  for (const Case& c : cases) {
    // A path is given for failed lookups too: notes.txt and /nothere/x come back with the path
    // that was looked for.
    HostName host = ResolveDosName(m.Disk(), c.name);
    EXPECT_EQ(host.error, c.error) << HostPathOf(c.name);
    if (!c.path.empty()) {
      EXPECT_EQ(host.path, m.RootDirectory() + c.path) << HostPathOf(c.name);
    }
  }
  std::uint16_t handle = 0;
  ASSERT_EQ(m.OpenFile(cases[0].name, OpenAccess::read, handle), 0);
  EXPECT_EQ(m.CloseFile(handle), 0);
  FindData found;
  EXPECT_EQ(m.FindFirst(HostPathName("/\xE6\x97\xA5/Help.HLP"), 0x27, found), 0);
  EXPECT_EQ(found.size, 8u);
  EXPECT_EQ(HostPathOf(HostPathName("/my notes/\xF0\x9F\x98\x80.txt")), "/my notes/\xF0\x9F\x98\x80.txt");
  EXPECT_EQ(HostPathOf(HostPathName("/a b") + "\\X.HLP"), "/a b/X.HLP");
  // The screen form is code page 437: e acute becomes \x82, and the Cyrillic letter, which the
  // code page lacks, becomes "?".
  EXPECT_EQ(ScreenFormOf(HostPathName("/a/\xC3\xA9t\xC3\xA9 \xD0\xB6.txt")), "/a/\x82t\x82 ?.txt");
  EXPECT_EQ(ScreenFormOf("C:\\" + LiteralName("WHY?.HLP")), "C:\\WHY?.HLP");
  // The literals are split so that the digit stays a character of its own; joined, \x014 would be
  // the single byte 14h. None of these three strings came from HostPathName, and none is taken for
  // a carried path.
  EXPECT_FALSE(
      CarriedHostPath("\x01"
                      "4"));
  EXPECT_FALSE(
      CarriedHostPath("\x01"
                      "4G"));
  EXPECT_FALSE(CarriedHostPath("NOTES"));
  EXPECT_EQ(CarriedHostPath(HostPathName("a\\b")), "a\\b");
  // A component begun with the host's spelling: the start as it stands,
  // the DOS text after it in any letter case.
  m.WriteHostFile("\\\xE6\x97\xA5\\\xE4\xB8\xBB.hlp", "part");
  // One name mixes three forms: a folder as the host spells it, the start of a file name as the
  // host spells it, and a DOS ending that matches .hlp despite its capitals.
  std::string part = HostPathName("/\xE6\x97\xA5") + "\\" + HostNamePart("\xE4\xB8\xBB") + ".HLP";
  EXPECT_EQ(ResolveDosName(m.Disk(), part).path, m.RootDirectory() + "/\xE6\x97\xA5/\xE4\xB8\xBB.hlp");
  // Two of the character's three bytes are not enough: the file's name goes on with BB, where the
  // DOS text has ".HLP".
  EXPECT_EQ(ResolveDosName(m.Disk(), HostPathName("/\xE6\x97\xA5") + "\\" + HostNamePart("\xE4\xB8") + ".HLP").error,
            dosError::fileNotFound);
  // HostPathOf is given no disk, so the ending keeps its capitals, whereas the resolved path above
  // has the file's own .hlp.
  EXPECT_EQ(HostPathOf(part), "/\xE6\x97\xA5/\xE4\xB8\xBB.HLP");
  // Each character without a code page spelling shows as one "?", not one for each of its three
  // bytes. The DOS separator stays a backslash.
  EXPECT_EQ(ScreenFormOf(part), "/?\\?.HLP");
  // 255 bytes is the usual limit for one file name on Linux, so these two lengths stand on either
  // side of it.
  EXPECT_TRUE(HostTakesName(HostPathName(std::string(255, 'n'))));
  EXPECT_FALSE(HostTakesName(HostPathName(std::string(256, 'n'))));
}

// A literal name takes "?" and "*" as its characters, in any letter case;
// the same name as a wildcard finds the first file it matches.
TEST(LiteralNames, TakeWildcardCharactersAsCharacters) {
  ScriptedMachine m;
  m.WriteHostFile("\\HELP\\GAMEWHYA.HLP", "matched");
  m.WriteHostFile("\\HELP\\gamewhy?.hlp", "literal");
  FindData found;
  ASSERT_EQ(m.FindFirst("\\HELP\\GameWhy?.HLP", 0x27, found), 0);
  // Both files fit the wildcard and both hold seven bytes, so it is the name that tells which one
  // was found.
  EXPECT_EQ(found.name, "GAMEWHYA.HLP");
  ASSERT_EQ(m.FindFirst("\\HELP\\" + LiteralName("GameWhy?.HLP"), 0x27, found), 0);
  EXPECT_EQ(found.name, "gamewhy?.hlp");
  EXPECT_EQ(found.size, 7u);
  std::uint16_t handle = 0;
  // Open does not search by pattern: the "?" finds neither the file it would match nor the one
  // that has it in its name.
  EXPECT_EQ(m.OpenFile("\\HELP\\GameWhy?.HLP", OpenAccess::read, handle), dosError::fileNotFound);
  ASSERT_EQ(m.OpenFile("\\HELP\\" + LiteralName("GameWhy?.HLP"), OpenAccess::read, handle), 0);
  EXPECT_EQ(m.CloseFile(handle), 0);
  // As a literal, "*" has to stand in the file's name itself, and neither name has one.
  EXPECT_EQ(m.FindFirst("\\HELP\\" + LiteralName("GameWh*.HLP"), 0x27, found), dosError::fileNotFound);
  // A name without wildcard characters passes through unchanged, so callers can apply LiteralName
  // without checking first.
  EXPECT_EQ(LiteralName("PLAIN.HLP"), "PLAIN.HLP");
  EXPECT_EQ(HostPathOf("\\HELP\\" + LiteralName("A?.HLP")), "/HELP/A?.HLP");
}

}  // namespace
}  // namespace pc
