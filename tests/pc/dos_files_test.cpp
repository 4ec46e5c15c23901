#include <gtest/gtest.h>

#include <string>

#include "pc/dos/dos_disk.h"
#include "pc/scripted_machine.h"

namespace pc {
namespace {

struct PatternCase {
  const char* pattern;
  const char* name;
  bool matches;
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
    ::testing::Values(PatternCase{"EDITCOPY.HLP", "EditCopy.hlp", true},
                      PatternCase{"*.HLP", "FileOpen.HLP", true},
                      PatternCase{"*.HLP", "FileOpen.TXT", false},
                      PatternCase{"*.*", "README", true},
                      PatternCase{"*", "README", true},
                      PatternCase{"*", "README.TXT", false},
                      PatternCase{"F?LE.HLP", "FILE.HLP", true},
                      PatternCase{"FILE????.HLP", "FILE.HLP", true},
                      PatternCase{"FI?.HLP", "FILE.HLP", false},
                      PatternCase{"GO*N.HLP", "GORUN.HLP", true},  // after "*" nothing counts
                      PatternCase{"A.B", "A.BC", false},
                      PatternCase{"TOOLS.V2", "tools.v2", true}));

class DosFiles : public ::testing::Test {
 protected:
  ScriptedMachine m;
};

TEST_F(DosFiles, NamesMatchHostFilesWithoutRegardToCase) {
  m.WriteHostFile("\\Help\\EditCopy.hlp", "text");
  FindData found;
  EXPECT_EQ(m.FindFirst("C:\\HELP\\EDITCOPY.HLP", 0x27, found), 0);
  EXPECT_EQ(found.size, 4u);
  EXPECT_EQ(found.name, "EditCopy.hlp");
  EXPECT_EQ(m.FindFirst("c:/help/editcopy.HLP", 0x27, found), 0);
  EXPECT_EQ(m.FindFirst("\\HELP\\..\\.\\HELP\\EDITCOPY.HLP", 0x27, found), 0);
}

TEST_F(DosFiles, ExactCaseWinsOverAnotherSpelling) {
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
  EXPECT_EQ(m.CurrentDirectory(0, directory), 0);
  EXPECT_EQ(directory, "work");
  FindData found;
  EXPECT_EQ(m.FindFirst("MYMENU.PRM", 0x27, found), 0);
  EXPECT_EQ(m.FindFirst("C:mymenu.prm", 0x27, found), 0);
  EXPECT_EQ(m.FindFirst("..\\WORK\\MYMENU.PRM", 0x27, found), 0);
  EXPECT_EQ(m.FindFirst("..\\..\\..\\WORK\\MYMENU.PRM", 0x27, found), 0);  // ".." stops at the root
}

TEST_F(DosFiles, WildcardsTakeTheFirstMatchingFileAndNeverADirectory) {
  m.WriteHostFile("\\H\\B.HLP", "bb");
  m.WriteHostFile("\\H\\C.HLP", "ccc");
  m.WriteHostFile("\\H\\A.HLP\\INSIDE", "");  // a directory named like a help file
  FindData found;
  ASSERT_EQ(m.FindFirst("\\H\\?.HLP", 0x27, found), 0);
  EXPECT_EQ(found.name, "B.HLP");
  EXPECT_EQ(m.FindFirst("\\H\\A.HLP", 0x27, found), dosError::fileNotFound);
  EXPECT_EQ(m.FindFirst("\\H\\*.TXT", 0x27, found), dosError::noMoreFiles);
}

TEST_F(DosFiles, ErrorsAreDosErrorNumbers) {
  FindData found;
  std::uint16_t handle = 0;
  EXPECT_EQ(m.FindFirst("\\NONE.HLP", 0x27, found), dosError::fileNotFound);
  EXPECT_EQ(m.FindFirst("\\NODIR\\NONE.HLP", 0x27, found), dosError::pathNotFound);
  EXPECT_EQ(m.FindFirst("D:\\NONE.HLP", 0x27, found), dosError::invalidDrive);
  EXPECT_EQ(m.OpenFile("\\NONE.HLP", OpenAccess::read, handle), dosError::fileNotFound);
  EXPECT_EQ(handle, 0xFFFF);
  m.WriteHostFile("\\DIR\\X", "");
  EXPECT_EQ(m.OpenFile("\\DIR", OpenAccess::read, handle), dosError::accessDenied);
  std::uint16_t done = 0;
  std::uint8_t byte = 0;
  EXPECT_EQ(m.ReadFile(12, &byte, 1, done), dosError::invalidHandle);
  EXPECT_EQ(m.CloseFile(12), dosError::invalidHandle);
}

TEST_F(DosFiles, OpenReadSeekWriteClose) {
  m.WriteHostFile("\\F.BIN", "0123456789");
  std::uint16_t handle = 0;
  ASSERT_EQ(m.OpenFile("\\F.BIN", OpenAccess::readWrite, handle), 0);
  EXPECT_GE(handle, 5);
  std::uint32_t position = 0;
  EXPECT_EQ(m.SeekFile(handle, SeekOrigin::end, 0, position), 0);
  EXPECT_EQ(position, 10u);
  EXPECT_EQ(m.SeekFile(handle, SeekOrigin::start, 3, position), 0);
  std::uint8_t bytes[4] = {};
  std::uint16_t done = 0;
  EXPECT_EQ(m.ReadFile(handle, bytes, 4, done), 0);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(std::string(bytes, bytes + 4), "3456");
  const std::uint8_t patch[2] = {'A', 'B'};
  EXPECT_EQ(m.SeekFile(handle, SeekOrigin::start, 0, position), 0);
  EXPECT_EQ(m.WriteFile(handle, patch, 2, done), 0);
  EXPECT_EQ(m.CloseFile(handle), 0);
  EXPECT_EQ(m.ReadHostFile("\\F.BIN"), "AB23456789");
}

TEST_F(DosFiles, HandlesRunOutAtTwenty) {
  m.WriteHostFile("\\F", "x");
  std::uint16_t handle = 0;
  for (int i = 5; i < 20; ++i) ASSERT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), 0);
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), dosError::tooManyOpenFiles);
}

struct Handler {
  int calls = 0;
  std::uint8_t number = 0xFF;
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
  m.SetCriticalErrorVector({&Handler::Record, &handler});
  m.CriticalErrorOnNextFileCall(criticalError::driveNotReady);
  std::uint16_t handle = 0;
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), 0);  // ignored: nothing done
  EXPECT_EQ(handler.calls, 1);
  EXPECT_EQ(handler.number, criticalError::driveNotReady);
  EXPECT_EQ(m.ExtendedError(), 21);
  m.SetCriticalErrorVector({});
  m.CriticalErrorOnNextFileCall(criticalError::writeProtected, dosError::sharingViolation);
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), dosError::failOnInt24);
  EXPECT_EQ(m.ExtendedError(), dosError::sharingViolation);
}

TEST_F(DosFiles, TheHandlerSeesTheExtendedErrorOfItsCriticalError) {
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
  m.FindFirst("\\F", 0x27, found);
  EXPECT_EQ(asking.seen, dosError::lockViolation);
}

TEST_F(DosFiles, AnInjectedDosErrorCarriesItsExtendedError) {
  m.WriteHostFile("\\F", "x");
  std::uint16_t handle = 0;
  m.FailNextFileCall(dosError::accessDenied, dosError::sharingViolation);
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), dosError::accessDenied);
  EXPECT_EQ(m.ExtendedError(), dosError::sharingViolation);
  m.FailNextFileCall(dosError::fileNotFound);
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), dosError::fileNotFound);
  EXPECT_EQ(m.ExtendedError(), dosError::fileNotFound);
}

TEST_F(DosFiles, ANameEndsAtItsFirstZeroByte) {
  using namespace std::string_literals;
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
  EXPECT_EQ(m.OpenFile("\\F", OpenAccess::read, handle), 0);
}

TEST(DosForm, HostPathsBelowTheRootGetDriveC) {
  DosDisk disk;
  disk.root = "/";
  EXPECT_EQ(DosFormOf(disk, "/usr/local/bin/quilo"), "C:\\usr\\local\\bin\\quilo");
  disk.root = "/tmp/drive";
  EXPECT_EQ(DosFormOf(disk, "/tmp/drive/QUILO/QUILO.COM"), "C:\\QUILO\\QUILO.COM");
  EXPECT_EQ(DosFormOf(disk, "/tmp/drive"), "C:\\");
  EXPECT_EQ(DosFormOf(disk, "/tmp/drivex/A"), "");
}

}  // namespace
}  // namespace pc
