// The error slot's two tables and the guarded-operation frame, shown
// through real guarded operations over the scripted machine.
#include <gtest/gtest.h>

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "pc/scripted_machine.h"
#include "tests/files/faulty_machine.h"

namespace files {
namespace {

// Faults are planted in a scripted machine, one file operation is run, and the code it leaves in
// the error slot is compared with the expected one. Plain DOS errors and critical errors have a
// table each, and both are walked number by number. Further cases show when the extended error
// replaces the table's code, which depends on the DOS version and, for plain errors, on the
// operation. The last fixture watches the critical error vector around each call. This helper
// builds machine options for a chosen DOS version.
pc::ScriptedOptions UnderDos(pc::DosVersion dos) {
  pc::ScriptedOptions options;
  options.dos = dos;
  return options;
}

// One row of the table: the error DOS returns and the number expected in the slot.
struct DosErrorCase {
  std::uint16_t dosError;
  std::uint16_t code;
  friend void PrintTo(const DosErrorCase& c, std::ostream* out) {
    *out << "DOS error " << c.dosError << " -> " << c.code;
  }
};

class DosErrorTable : public ::testing::TestWithParam<DosErrorCase> {};

// The file exists, so the planted error is the only reason for the call to fail. ErrorPending
// gives -1 as its yes, whichever code was recorded.
TEST_P(DosErrorTable, AFailedCallRecordsTheCodeOfItsDosError) {
  pc::ScriptedMachine m;
  FileState state(m);
  m.WriteHostFile("\\F.HLP", "x");
  m.FailNextFileCall(GetParam().dosError);
  EXPECT_EQ(FileSize(state, "\\F.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), GetParam().code) << "DOS error " << GetParam().dosError;
  EXPECT_EQ(ErrorPending(state), -1);
}

// The codes as numbers, entry by entry of the table: most have no name, and
// names would mislead here, where one code stands for several DOS errors
// (62 for a short read and for a data error, 85 for a lock violation and
// for a read fault).
INSTANTIATE_TEST_SUITE_P(
    EveryNumber, DosErrorTable,
    ::testing::Values(
        DosErrorCase{1, 127}, DosErrorCase{2, 53}, DosErrorCase{3, 76}, DosErrorCase{4, 78},
        DosErrorCase{5, 75}, DosErrorCase{6, 52}, DosErrorCase{7, 127}, DosErrorCase{8, 127},
        DosErrorCase{9, 127}, DosErrorCase{10, 127}, DosErrorCase{11, 127},
        DosErrorCase{12, 127}, DosErrorCase{13, 127}, DosErrorCase{14, 127},
        DosErrorCase{15, 77}, DosErrorCase{16, 75}, DosErrorCase{17, 74}, DosErrorCase{18, 53},
        DosErrorCase{19, 64}, DosErrorCase{20, 58}, DosErrorCase{21, 61}, DosErrorCase{22, 67},
        DosErrorCase{23, 62}, DosErrorCase{24, 80}, DosErrorCase{25, 81}, DosErrorCase{26, 82},
        DosErrorCase{27, 83}, DosErrorCase{28, 84}, DosErrorCase{29, 73}, DosErrorCase{30, 85},
        DosErrorCase{31, 86}, DosErrorCase{32, 87}, DosErrorCase{33, 127},
        DosErrorCase{34, 127}, DosErrorCase{83, 127}, DosErrorCase{0xFFFF, 127}));

struct CriticalCase {
  std::uint8_t number;
  std::uint16_t code;
  // The number is a byte, which a stream would print as a character, so it is widened to int
  // first.
  friend void PrintTo(const CriticalCase& c, std::ostream* out) {
    *out << "critical error " << int(c.number) << " -> " << c.code;
  }
};

class CriticalErrorTable : public ::testing::TestWithParam<CriticalCase> {};

// Under DOS 2 the extended error cannot be asked, so the table alone counts.
TEST_P(CriticalErrorTable, ACriticalErrorRecordsTheCodeOfItsNumber) {
  // DOS 2.11 keeps the second step out of the way. Under a later version number 13 would come out
  // as a sharing violation and not as the 127 listed for it below.
  pc::ScriptedMachine m(UnderDos({2, 11}));
  FileState state(m);
  m.WriteHostFile("\\F.HLP", "x");
  m.CriticalErrorOnNextFileCall(GetParam().number);
  EXPECT_EQ(FileSize(state, "\\F.HLP"), -1);
  EXPECT_EQ(ErrorCode(state), GetParam().code) << "critical error " << int(GetParam().number);
}

// The codes as numbers, entry by entry, as for the DOS error table.
INSTANTIATE_TEST_SUITE_P(
    EveryNumber, CriticalErrorTable,
    ::testing::Values(CriticalCase{0, 70}, CriticalCase{1, 68}, CriticalCase{2, 71},
                      CriticalCase{3, 57}, CriticalCase{4, 57}, CriticalCase{5, 57},
                      CriticalCase{6, 57}, CriticalCase{7, 72}, CriticalCase{8, 57},
                      CriticalCase{9, 27}, CriticalCase{10, 25}, CriticalCase{11, 57},
                      CriticalCase{12, 57}, CriticalCase{13, 127}, CriticalCase{14, 127},
                      CriticalCase{255, 127}));

// Here the DOS version and the extended error vary along with the critical error number, as all
// three decide the code.
struct RefinementCase {
  const char* what;
  pc::DosVersion dos;
  std::uint8_t number;
  std::uint16_t extended;  // 0: DOS's own for the number (19 + number)
  std::uint16_t code;
  friend void PrintTo(const RefinementCase& c, std::ostream* out) { *out << c.what; }
};

class CriticalRefinement : public ::testing::TestWithParam<RefinementCase> {};

// After a critical error the extended error is consulted from DOS 3 on, and only a sharing or lock
// violation found there overrides the table's code.
TEST_P(CriticalRefinement, SharingAndLockViolationsAreToldByTheExtendedError) {
  const RefinementCase& c = GetParam();
  pc::ScriptedMachine m(UnderDos(c.dos));
  FileState state(m);
  m.WriteHostFile("\\F.HLP", "x");
  m.CriticalErrorOnNextFileCall(c.number, c.extended);
  FileSize(state, "\\F.HLP");
  EXPECT_EQ(ErrorCode(state), c.code) << c.what;
}

// The first and third cases plant the same pair of errors and differ only in the DOS version. For
// number 13 the planted extended error is 0, so DOS's own applies: 19 + 13 = 32, the sharing
// violation. Number 14 gives 33, the lock violation, in the same way. Extended error 21 is just
// drive not ready again and changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, CriticalRefinement,
    ::testing::Values(
        RefinementCase{"sharing under DOS 6", {6, 22}, pc::criticalError::writeProtected,
                       pc::dosError::sharingViolation, code::sharingViolation},
        RefinementCase{"lock under DOS 3", {3, 0}, pc::criticalError::generalFailure,
                       pc::dosError::lockViolation, code::lockViolation},
        RefinementCase{"sharing under DOS 2 is not asked", {2, 11},
                       pc::criticalError::writeProtected, pc::dosError::sharingViolation,
                       code::writeProtected},
        RefinementCase{"another extended error keeps the code", {6, 22},
                       pc::criticalError::driveNotReady, 21, code::driveNotReady},
        RefinementCase{"number 13 has the sharing violation behind it", {6, 22}, 13, 0,
                       code::sharingViolation},
        RefinementCase{"number 14 has the lock violation behind it", {5, 0}, 14, 0,
                       code::lockViolation}));

// Like the critical cases, but the first number is an error that DOS returns from the call itself.
struct OpenCase {
  const char* what;
  pc::DosVersion dos;
  std::uint16_t dosError;
  std::uint16_t extended;
  std::uint16_t code;
  friend void PrintTo(const OpenCase& c, std::ostream* out) { *out << c.what; }
};

class OpenRefinement : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenRefinement, AnAccessDeniedOnOpeningIsRefinedUnderDos3) {
  const OpenCase& c = GetParam();
  pc::ScriptedMachine m(UnderDos(c.dos));
  FileState state(m);
  m.WriteHostFile("\\F.HLP", "x");
  m.FailNextFileCall(c.dosError, c.extended);
  // Starting from 7 rather than -1 shows that a failed open overwrites the caller's variable, so
  // no stale handle is left to be used.
  std::int16_t handle = 7;
  OpenFile(state, "\\F.HLP", handle);
  EXPECT_EQ(handle, -1);
  EXPECT_EQ(ErrorCode(state), c.code) << c.what;
}

// Three things must hold for the code to change: DOS 3 or later, an access denied from the open,
// and a sharing or lock violation behind it. The last two cases each break one of them and keep
// the table's code.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenRefinement,
    ::testing::Values(
        OpenCase{"plain access denied", {6, 22}, pc::dosError::accessDenied, 0,
                 code::accessDenied},
        OpenCase{"sharing violation", {6, 22}, pc::dosError::accessDenied,
                 pc::dosError::sharingViolation, code::sharingViolation},
        OpenCase{"lock violation", {3, 30}, pc::dosError::accessDenied,
                 pc::dosError::lockViolation, code::lockViolation},
        OpenCase{"DOS 2 knows no extended error", {2, 11}, pc::dosError::accessDenied,
                 pc::dosError::sharingViolation, code::accessDenied},
        OpenCase{"only an access denied is refined", {6, 22}, pc::dosError::fileNotFound,
                 pc::dosError::sharingViolation, code::fileNotFound}));

// The same pair of errors that gives a sharing violation on opening stays a plain access denied in
// FileSize. The parameterised tests run under the prefix Cases, so this plain test can carry the
// same suite name.
TEST(OpenRefinement, OnlyOpeningRefinesADosError) {
  pc::ScriptedMachine m;
  FileState state(m);
  m.WriteHostFile("\\F.HLP", "x");
  m.FailNextFileCall(pc::dosError::accessDenied, pc::dosError::sharingViolation);
  FileSize(state, "\\F.HLP");
  EXPECT_EQ(ErrorCode(state), code::accessDenied);
}

// The frame around every guarded operation: our handler during the call,
// the previous vector back afterwards, whichever way the operation ended.
class GuardedFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    m.WriteHostFile("\\F.HLP", "0123456789");
    // A known vector goes in before each test, so that the restored one can be told from an empty
    // one.
    m.SetCriticalErrorVector(before.Vector());
  }
  // Handler and owner are compared separately, because putting back one without the other would
  // send a later critical error to the wrong object.
  void ExpectPreviousVectorBack() {
    pc::CriticalErrorVector now = m.GetCriticalErrorVector();
    EXPECT_EQ(now.handler, before.Vector().handler);
    EXPECT_EQ(now.owner, before.Vector().owner);
  }
  pc::ScriptedMachine m;
  FileState state{m};
  test::SentinelHandler before;
};

TEST_F(GuardedFrame, EveryOperationPutsThePreviousVectorBack) {
  std::int16_t handle = -1;
  OpenFile(state, "\\F.HLP", handle);
  ExpectPreviousVectorBack();
  EXPECT_EQ(FileLength(state, handle), 10);
  ExpectPreviousVectorBack();
  std::uint8_t bytes[4];
  ReadBlock(state, handle, bytes, 4);
  ExpectPreviousVectorBack();
  CloseFile(state, handle);
  ExpectPreviousVectorBack();
  EXPECT_EQ(FileSize(state, "\\F.HLP"), 10);
  ExpectPreviousVectorBack();
  EXPECT_EQ(CurrentDirectory(state, ""), "\\");
  ExpectPreviousVectorBack();
  // Each operation starts with a clean slot, so this speaks for the last call only; the results
  // checked along the way cover some of the others.
  EXPECT_EQ(ErrorCode(state), code::none);
  // The failure exits and the early refusals too.
  OpenFile(state, "", handle);
  // An empty name is refused as a bad file name, and even that way out must leave the vector as it
  // was.
  ExpectPreviousVectorBack();
  m.FailNextFileCall(pc::dosError::fileNotFound);
  FileSize(state, "\\F.HLP");
  ExpectPreviousVectorBack();
  m.CriticalErrorOnNextFileCall(pc::criticalError::driveNotReady);
  CurrentDirectory(state, "");
  ExpectPreviousVectorBack();
  // A read of no bytes and the close of a standard handle end early too. Handle 5 need not be open
  // for the first, since only the vector is checked.
  ReadBlock(state, 5, bytes, 0);
  ExpectPreviousVectorBack();
  CloseFile(state, 2);
  ExpectPreviousVectorBack();
  EXPECT_EQ(before.calls, 0);
}

TEST_F(GuardedFrame, ACriticalErrorReachesOurHandlerAndEndsTheOperation) {
  std::int16_t handle = 9;
  // Opening is tested first because its result goes out through a reference: the starting 9 must
  // be replaced by -1.
  m.CriticalErrorOnNextFileCall(pc::criticalError::driveNotReady);
  OpenFile(state, "\\F.HLP", handle);
  EXPECT_EQ(before.calls, 0);  // no prompt: the previous handler never ran
  EXPECT_EQ(handle, -1);       // the failure result, though DOS returned no error
  EXPECT_EQ(ErrorCode(state), code::driveNotReady);
  // A second critical error, in another operation, shows that the handler is installed anew for
  // each call. The failure result is an empty string here.
  m.CriticalErrorOnNextFileCall(pc::criticalError::readFault);
  EXPECT_EQ(CurrentDirectory(state, ""), "");
  EXPECT_EQ(ErrorCode(state), code::deviceFault);
}

TEST_F(GuardedFrame, EachGuardedOperationClearsTheSlotWhenItStarts) {
  // 99 stands in for a code left by earlier work. A good call must not leave it there, or the
  // caller would report an old failure as its own.
  SetErrorCode(state, 99);
  EXPECT_EQ(FileSize(state, "\\F.HLP"), 10);
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(ErrorPending(state), 0);
}

// FileExists neither clears nor sets the slot, so a caller can use it between a failure and the
// report of that failure. The price is that a critical error goes to the handler that was there
// before, and a file that exists is then answered with 0.
TEST_F(GuardedFrame, FileExistsRunsWithoutTheGuard) {
  SetErrorCode(state, 99);
  EXPECT_EQ(FileExists(state, "\\F.HLP"), -1);
  EXPECT_EQ(FileExists(state, "\\NONE.HLP"), 0);
  m.CriticalErrorOnNextFileCall(pc::criticalError::driveNotReady);
  EXPECT_EQ(FileExists(state, "\\F.HLP"), 0);
  EXPECT_EQ(before.calls, 1);  // the handler installed before answered it
  EXPECT_EQ(ErrorCode(state), 99);
}

}  // namespace
}  // namespace files
