// Loading a text file whole: the count, the held buffer, the two memory
// reserves, the stale count, and every failure of the DOS calls in a load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/error_slot.h"
#include "files/fastload.h"
#include "tests/files/faulty_machine.h"

namespace files {
namespace {

using test::FaultyMachine;
using test::Service;

// The state is built from the machine, and C++ initializes members in the order of their
// declaration, so m has to stand before state.
class Fastload : public ::testing::Test {
 protected:
  FaultyMachine m;
  FileState state{m};
};

// Three CR LF pairs give three lines, the middle one empty; the 1Ah after the last pair adds no
// fourth. The file is stored under an upper-case name and asked for in mixed case, so the load
// must find it whatever the case.
TEST_F(Fastload, LoadCountsTheLinesAndTakeLinesHandsThemOver) {
  m.WriteHostFile("\\HELP\\EDITCOPY.HLP", "Copying\r\n\r\nSelect a block.\r\n\x1A");
  int count = LoadTextFile(state, "\\help\\EditCopy.HLP");
  EXPECT_EQ(ErrorCode(state), code::none);
  ASSERT_EQ(count, 3);
  // One element more than the count: the third argument of TakeLines is the index of the first
  // element to fill, so with 1 the element 0 has to stay empty.
  std::vector<std::string> lines(count + 1);
  TakeLines(state, lines, 1);
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(lines, (std::vector<std::string>{"", "Copying", "", "Select a block."}));
  EXPECT_TRUE(state.textBuffer.empty());  // released once taken
}

TEST_F(Fastload, HelpFilesHaveTheirTabsExpandedAndTheParameterFileNot) {
  // Tab stops are 8 columns apart. "Name:" takes 5 columns, so its tab becomes 3 blanks; "<File;"
  // takes 6, so its tab becomes 2. Expansion is the default, and a caller that needs the raw tabs
  // passes Tabs::kept.
  m.WriteHostFile("\\TABS.TXT", "Name:\tQuilo\r\n<File;\tx;0>\r\n");
  std::vector<std::string> help(3), parameters(2);
  ASSERT_EQ(LoadTextFile(state, "\\TABS.TXT"), 2);
  TakeLines(state, help, 1);
  EXPECT_EQ(help, (std::vector<std::string>{"", "Name:   Quilo", "<File;  x;0>"}));
  ASSERT_EQ(LoadTextFile(state, "\\TABS.TXT", Tabs::kept), 2);
  TakeLines(state, parameters, 0);
  EXPECT_EQ(parameters, (std::vector<std::string>{"Name:\tQuilo", "<File;\tx;0>"}));
}

// The buffer is held in 16-bit words, so 3 bytes take 4. The count of real bytes has to be kept
// apart from the buffer size, or the fourth byte would end up in the text.
TEST_F(Fastload, AnOddSizeLeavesNoPadInTheLastLine) {
  m.WriteHostFile("\\ODD.HLP", "ABC");
  ASSERT_EQ(LoadTextFile(state, "\\ODD.HLP"), 1);
  EXPECT_EQ(state.textBuffer.size(), 4u);  // two words
  std::vector<std::string> lines(1);
  TakeLines(state, lines, 0);
  EXPECT_EQ(lines[0], "ABC");
}

// The last line has no line end and still counts, hence 2. After the first call the buffer is
// gone; the second call must leave the caller's strings alone and report no error.
TEST_F(Fastload, TakingLinesTwiceFindsNoBufferTheSecondTime) {
  m.WriteHostFile("\\A.HLP", "a\r\nb");
  ASSERT_EQ(LoadTextFile(state, "\\A.HLP"), 2);
  std::vector<std::string> lines(2);
  TakeLines(state, lines, 0);
  std::vector<std::string> again = {"x", "y"};
  TakeLines(state, again, 0);
  EXPECT_EQ(ErrorCode(state), code::none);
  EXPECT_EQ(again, (std::vector<std::string>{"x", "y"}));
}

TEST_F(Fastload, AnEmptyFileGivesCode62) {
  m.WriteHostFile("\\EMPTY.HLP", "");
  LoadTextFile(state, "\\EMPTY.HLP");
  EXPECT_EQ(ErrorCode(state), code::pastEndOfFile);
}

// A load that fails before it counts returns the count of the load before it, here 3. The number
// alone therefore never shows a failure: a caller has to look at ErrorCode first.
TEST_F(Fastload, AFailedOpenReturnsTheStaleCount) {
  m.WriteHostFile("\\THREE.HLP", "1\r\n2\r\n3");
  ASSERT_EQ(LoadTextFile(state, "\\THREE.HLP"), 3);
  EXPECT_EQ(LoadTextFile(state, "\\MISSING.HLP"), 3);
  EXPECT_EQ(ErrorCode(state), code::fileNotFound);
  EXPECT_EQ(LoadTextFile(state, ""), 3);
  EXPECT_EQ(ErrorCode(state), code::badFileName);
}

TEST_F(Fastload, TheFileIsOpenedForReadingOnly) {
  m.WriteHostFile("\\RO.HLP", "read-only help\r\n");
  std::filesystem::permissions(m.HostPathOf("\\RO.HLP"), std::filesystem::perms::owner_read |
                                                              std::filesystem::perms::group_read |
                                                              std::filesystem::perms::others_read);
  EXPECT_EQ(LoadTextFile(state, "\\RO.HLP"), 1);
  EXPECT_EQ(ErrorCode(state), code::none);
  // The recorded list proves two things at once: there was a single open, and it asked for read
  // access. This holds even under a host account that may write to read-only files.
  EXPECT_EQ(m.opened, std::vector<pc::OpenAccess>{pc::OpenAccess::read});
}

struct ReserveCase {
  const char* what;
  std::size_t size;
  // This and stringSpace go to SetMemoryBudget as the two amounts of memory that the machine
  // reports, both in bytes.
  std::uint32_t largestBlock;
  std::uint32_t stringSpace;
  std::uint16_t code;
  friend void PrintTo(const ReserveCase& c, std::ostream* out) { *out << c.what; }
};

class MemoryReserves : public ::testing::TestWithParam<ReserveCase> {};

TEST_P(MemoryReserves, LeaveRoomForTheRestOfTheProgram) {
  const ReserveCase& c = GetParam();
  pc::ScriptedMachine m;
  FileState state(m);
  // The text has no line end, so a good load counts one line whatever its size.
  m.WriteHostFile("\\F.HLP", std::string(c.size, 'x'));
  m.SetMemoryBudget(c.largestBlock, c.stringSpace);
  int count = LoadTextFile(state, "\\F.HLP");
  EXPECT_EQ(ErrorCode(state), c.code) << c.what;
  if (c.code == code::none) {
    EXPECT_EQ(count, 1);
  }
}

// Both tests keep 1280 bytes free. String memory needs the size plus 1280: 100 + 1280 = 1380
// passes and 1379 fails. The block needs the size rounded up to whole words plus 1280: 5 becomes
// 6, so 1286 passes and 1285 fails. The upper limit is 65535 - 1280 = 64255 bytes; one byte more
// makes the sum 65536, which no longer fits 16 bits, and fails despite the ample budget.
INSTANTIATE_TEST_SUITE_P(
    Cases, MemoryReserves,
    ::testing::Values(
        ReserveCase{"string memory just enough", 100, 400000, 1380, code::none},
        ReserveCase{"string memory one byte short", 100, 400000, 1379, code::outOfStringSpace},
        ReserveCase{"an empty file still needs the reserve", 0, 400000, 1279,
                    code::outOfStringSpace},
        ReserveCase{"an empty file with the reserve", 0, 400000, 1280, code::pastEndOfFile},
        ReserveCase{"largest block just enough (odd size, rounded up)", 5, 1286, 60000,
                    code::none},
        ReserveCase{"largest block one byte short", 5, 1285, 60000, code::outOfMemory},
        ReserveCase{"string memory is tested first", 100, 0, 0, code::outOfStringSpace},
        ReserveCase{"the largest file one read and one segment take", 65535 - 1280, 1000000,
                    1000000, code::none},
        ReserveCase{"one byte more", 65535 - 1280 + 1, 1000000, 1000000,
                    code::outOfStringSpace}));

struct FaultCase {
  const char* what;
  Service service;
  // True arms a critical error, false an ordinary DOS error code returned by the call.
  bool critical;
  std::uint16_t number;  // the DOS error or the critical error number
  std::uint16_t code;
  int count;  // what the load returns: 2 is the stale count, 3 the new one
  friend void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }
};

class LoadFaults : public ::testing::TestWithParam<FaultCase> {};

// The files have different line counts, so the result tells how far the second load came: 2 means
// it ended before counting, 3 that it had counted. A failed close comes after the count, hence the
// 3 in those cases.
TEST_P(LoadFaults, LeaveTheirCodeInTheSlot) {
  const FaultCase& c = GetParam();
  FaultyMachine m;
  FileState state(m);
  m.WriteHostFile("\\TWO.HLP", "1\r\n2");
  m.WriteHostFile("\\THREE.HLP", "1\r\n2\r\n3");
  ASSERT_EQ(LoadTextFile(state, "\\TWO.HLP"), 2);
  // The fault is armed only after the good load, since it fires once, on the next call of its
  // service, and the first load would use it up.
  if (c.critical)
    m.CriticalErrorOnService(c.service, static_cast<std::uint8_t>(c.number));
  else
    m.FailService(c.service, c.number);
  EXPECT_EQ(LoadTextFile(state, "\\THREE.HLP"), c.count) << c.what;
  EXPECT_EQ(ErrorCode(state), c.code) << c.what;
  // The load must leave no critical-error handler of its own behind, on the failing paths too.
  EXPECT_EQ(m.GetCriticalErrorVector().handler, nullptr) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFaults,
    ::testing::Values(
        FaultCase{"open: file not found", Service::open, false, pc::dosError::fileNotFound,
                  code::fileNotFound, 2},
        FaultCase{"open: access denied", Service::open, false, pc::dosError::accessDenied,
                  code::accessDenied, 2},
        FaultCase{"open: drive not ready", Service::open, true, pc::criticalError::driveNotReady,
                  code::driveNotReady, 2},
        // The length is then -1, which the load takes for an empty file.
        FaultCase{"length: invalid handle", Service::seek, false, pc::dosError::invalidHandle,
                  code::pastEndOfFile, 2},
        FaultCase{"read: read fault", Service::read, true, pc::criticalError::readFault,
                  code::deviceFault, 2},
        FaultCase{"read: access denied", Service::read, false, pc::dosError::accessDenied,
                  code::accessDenied, 2},
        // A failed close keeps its own code over the load's.
        FaultCase{"close: invalid handle", Service::close, false, pc::dosError::invalidHandle,
                  code::badHandle, 3},
        FaultCase{"close: write fault", Service::close, true, pc::criticalError::writeFault,
                  code::writeFault, 3}));

// The empty file sets its code first and the close comes later, so the close's code replaces it in
// the slot.
TEST_F(Fastload, AFailedCloseWinsOverAnEmptyFile) {
  m.WriteHostFile("\\EMPTY.HLP", "");
  m.FailService(Service::close, pc::dosError::invalidHandle);
  LoadTextFile(state, "\\EMPTY.HLP");
  EXPECT_EQ(ErrorCode(state), code::badHandle);
}

TEST_F(Fastload, AFailedReadHoldsNoBuffer) {
  m.WriteHostFile("\\A.HLP", "a\r\nb");
  m.CriticalErrorOnService(Service::read, pc::criticalError::readFault);
  LoadTextFile(state, "\\A.HLP");
  EXPECT_EQ(ErrorCode(state), code::deviceFault);
  EXPECT_TRUE(state.textBuffer.empty());
}

// Three ways out of a load are run in turn: an empty file, too little string memory, and success.
// That makes 120 opens, so a path that kept its handle would soon run the machine out of them.
TEST_F(Fastload, EveryHandleOpenedIsClosed) {
  m.WriteHostFile("\\EMPTY.HLP", "");
  m.WriteHostFile("\\A.HLP", "a");
  // Far more loads, failed and good, than DOS has handles.
  for (int i = 0; i < 40; ++i) {
    LoadTextFile(state, "\\EMPTY.HLP");
    ASSERT_EQ(ErrorCode(state), code::pastEndOfFile);
    // 100 bytes of string memory is below the 1281 that a one-byte file needs.
    m.SetMemoryBudget(400000, 100);
    LoadTextFile(state, "\\A.HLP");
    ASSERT_EQ(ErrorCode(state), code::outOfStringSpace);
    // The larger budget also serves the next round: with 100 bytes the empty file would fail for
    // memory before it could give its own code.
    m.SetMemoryBudget(400000, 60000);
    LoadTextFile(state, "\\A.HLP");
    ASSERT_EQ(ErrorCode(state), code::none);
  }
}

}  // namespace
}  // namespace files
