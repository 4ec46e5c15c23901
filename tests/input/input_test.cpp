/*
 * Drives the keyboard, pause and mouse routines against a scripted machine. Where input is needed,
 * a test queues keys or mouse events first and then reads them in a program passed to Run; a
 * program that loops without an exit is ended by a queued Halt. The mouse routines have no effect
 * until MouseReset has found a driver, so the tests that move or show the pointer reset it first.
 */
#include "input/input.h"

#include <gtest/gtest.h>

#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"

namespace input {
namespace {

TEST(ReadKey, GivesNothingAtOnceThenOneOrTwoBytes) {
  pc::ScriptedMachine m;
  screen::Video video(m);
  m.Extended(pc::scan::f1).Type("x");
  std::vector<KeyString> keys;
  m.Run([&](pc::Machine&) {
    EXPECT_EQ(ReadKey(video), "");
    while (keys.size() < 2)
      if (KeyString key = ReadKey(video); !key.empty()) keys.push_back(key);
    return 0;
  });
  // The length is given because the leading zero byte would otherwise end the string.
  EXPECT_EQ(keys[0], std::string("\0\x3B", 2));
  EXPECT_EQ(keys[1], "x");
  // An extended key gives its scan code negated, 3Bh becoming -59, while a plain byte above 7Fh
  // such as E9h stays positive.
  EXPECT_EQ(KeyCode(keys[0]), -59);
  EXPECT_EQ(KeyCode(keys[1]), 'x');
  EXPECT_EQ(KeyCode(""), 0);
  EXPECT_EQ(KeyCode("\xE9"), 0xE9);
}

// The keys as the programs name them are the keys as ReadKey gives them.
TEST(Keys, NamedKeysAreTheBytesReadKeyGives) {
  pc::ScriptedMachine m;
  screen::Video video(m);
  m.Type("\r\x1B\x0E\x1A").Extended(pc::scan::up).Extended(pc::scan::ctrlHome);
  std::vector<KeyString> keys;
  m.Run([&](pc::Machine&) {
    while (keys.size() < 6)
      if (KeyString key = ReadKey(video); !key.empty()) keys.push_back(key);
    return 0;
  });
  EXPECT_EQ(keys, (std::vector<KeyString>{enterKey, escapeKey, ctrlNKey, ctrlZKey, Extended(pc::scan::up),
                                          Extended(pc::scan::ctrlHome)}));
  EXPECT_EQ(KeyCode(keys[4]), ExtendedCode(pc::scan::up));
  EXPECT_EQ(KeyCode(keys[4]), -72);
  EXPECT_EQ(ScanOf(keys[5]), 119);
  EXPECT_EQ(ScanOf(enterKey), 0);
  EXPECT_EQ(ScanOf(""), 0);
}

TEST(KeysWaiting, CountsAcrossTheBufferWrap) {
  std::vector<int> counts;
  pc::ScriptedMachine wrapped;
  screen::Video wrappedVideo(wrapped);
  wrapped.TypeAhead("abcdefghijklmn");  // 14 keys fill 001Eh..0039h
  wrapped.Run([&](pc::Machine& pc) {
    for (int i = 0; i < 12; ++i) pc.WaitKey();  // head at 0036h
    return 0;
  });
  // Two keys are left, at 0036h and 0038h. The four new ones go to 003Ah, 003Ch, 001Eh and 0020h,
  // since the buffer ends at 003Dh.
  wrapped.TypeAhead("pqrs");  // tail wraps to 0022h
  wrapped.Halt();
  wrapped.Run([&](pc::Machine& pc) {
    for (;;) {
      counts.push_back(KeysWaiting(wrappedVideo));
      pc.PeekKey();
    }
    return 0;
  });
  EXPECT_LT(wrapped.BiosDataWord(pc::bda::bufferTail), wrapped.BiosDataWord(pc::bda::bufferHead));
  // Tail 22h minus head 36h is -14h; adding the buffer's 20h bytes gives 0Ch, which is six keys of
  // two bytes.
  EXPECT_EQ(counts.back(), 6);
}

TEST(Pause, ZeroReturnsAtOnceAndOneThousandIsAboutASecond) {
  pc::ScriptedMachine m;
  screen::Video video(m);
  std::uint32_t calibration = CalibrateDelay(video);
  std::uint64_t start = m.Now();
  Pause(video, 0, calibration);
  Pause(video, 0, 0xFFFFFFFF);
  EXPECT_EQ(m.Now(), start);
  Pause(video, 1000, calibration);
  EXPECT_GT(m.Now() - start, 1000000u);
  EXPECT_LT(m.Now() - start, 1400000u);
  start = m.Now();
  Pause(video, 1000, 44u * 70000);  // a very fast machine does not overflow
  EXPECT_GT(m.Now() - start, 1000000u);
  EXPECT_LT(m.Now() - start, 1400000u);
}

TEST(AltLetterMap, WorksBothWays) {
  // A letter's place, counted from 1, is its scan code: Q is 16th, A 30th and M 50th. The digits
  // fill places 1 to 10 but stand for codes 120 to 129.
  EXPECT_EQ(AltLetterMap, "1234567890     QWERTYUIOP    ASDFGHJKL     ZXCVBNM");
  EXPECT_EQ(pc::AltScanCodeOf('Q'), 16);
  EXPECT_EQ(pc::AltScanCodeOf('a'), 30);
  EXPECT_EQ(pc::AltScanCodeOf('M'), 50);
  EXPECT_EQ(pc::AltScanCodeOf('1'), 120);
  EXPECT_EQ(pc::AltScanCodeOf('0'), 129);
  EXPECT_EQ(pc::AltScanCodeOf('-'), 0);
  // A blank must not match the gaps in the map.
  EXPECT_EQ(pc::AltScanCodeOf(' '), 0);
  EXPECT_EQ(LetterOfAltCode(33), 'F');
  EXPECT_EQ(LetterOfAltCode(120), '1');
  EXPECT_EQ(LetterOfAltCode(129), '0');
  EXPECT_EQ(LetterOfAltCode(51), -1);
  for (char c : std::string("QWERTYUIOPASDFGHJKLZXCVBNM1234567890"))
    EXPECT_EQ(LetterOfAltCode(pc::AltScanCodeOf(static_cast<std::uint8_t>(c))), c) << c;
}

TEST(Mouse, AVectorWithSegmentZeroMeansNoMouse) {
  pc::ScriptedOptions options;
  options.mouseDriver = false;
  pc::ScriptedMachine m(options);
  screen::Video video(m);
  EXPECT_EQ(MouseReset(video), 0);
  EXPECT_FALSE(video.mousePresent);
  PressReading press = MousePresses(video, 1);
  MouseReading read = MouseRead(video);
  EXPECT_EQ(press.status | press.count | press.x | press.y, 0);
  EXPECT_EQ(read.x | read.y | read.buttons, 0);
}

TEST(Mouse, ReadingsComeInPixels) {
  pc::ScriptedMachine m;
  screen::Video video(m);
  MouseReading reading;
  PressReading press;
  m.MouseTo(3, 11).ButtonDown(0).Then([&](pc::ScriptedMachine&) {
    reading = MouseRead(video);
    // Button 1 here is the left button, which the script calls 0.
    press = MousePresses(video, 1);
  });
  m.Halt();
  m.Run([&](pc::Machine& pc) {
    EXPECT_EQ(MouseReset(video), -1);
    for (;;) pc.PeekKey();
    return 0;
  });
  // Eight pixels a cell, counted from 0: column 11 gives 80 and row 3 gives 16.
  EXPECT_EQ(reading.x, 80);
  EXPECT_EQ(reading.y, 16);
  EXPECT_EQ(reading.buttons, 1);
  EXPECT_EQ(press.count, 1);
  EXPECT_EQ(press.status, 1);
}

struct LimitCase {
  int rows;
  pc::DosVersion dos;
  int monitorType;
  int maximumY;
  friend void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.rows << " rows, DOS " << int(c.dos.major) << ", type " << c.monitorType;
  }
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(Limits, ConfineThePointerInPixels) {
  pc::ScriptedOptions options;
  options.rows = GetParam().rows;
  options.dos = GetParam().dos;
  options.monitorType = GetParam().monitorType;
  pc::ScriptedMachine m(options);
  screen::Video video(m);
  MouseReset(video);
  MouseLimits(video, 1, 1, GetParam().rows, 80);
  // A move far outside stops at the upper limits; the later move to 0, 0 stops at the lower ones
  // of the second call.
  MouseMoveTo(video, 5000, 5000);
  pc::MouseStatus far = m.MouseGetStatus();
  EXPECT_EQ(far.x, 632);
  EXPECT_EQ(far.y, GetParam().maximumY);
  MouseLimits(video, 3, 10, 4, 20);
  MouseMoveTo(video, 0, 0);
  pc::MouseStatus near = m.MouseGetStatus();
  EXPECT_EQ(near.x, 72);
  EXPECT_EQ(near.y, 2 * (GetParam().maximumY == 343 ? 7 : 8));
}

// The greatest y is the last row, counted from 0, times the cell height: 24 * 8 = 192, 49 * 8 =
// 392, 42 * 8 = 336. The case of 50 rows under DOS 10 has 7 pixels a row, so 49 * 7 = 343.
INSTANTIATE_TEST_SUITE_P(Screens, Limits,
                         ::testing::Values(LimitCase{25, {6, 22}, 7, 192},
                                           LimitCase{50, {10, 0}, 7, 343},
                                           LimitCase{50, {6, 22}, 7, 392},
                                           LimitCase{43, {10, 0}, 7, 336}));

TEST(Mouse, TextPointerMasks) {
  // The driver ANDs a cell with the screen mask and then XORs it with the pointer mask. Here -2
  // inverts a colour, -1 leaves it and a number sets it: attribute 17h becomes 07h under the first
  // mask and 40h, black on red, after the second.
  EXPECT_EQ(TextPointerMasks(-2, 4).screenMask, 0x07FF);
  EXPECT_EQ(TextPointerMasks(-2, 4).pointerMask, 0x4700);
  EXPECT_EQ(TextPointerMasks(-1, -1).screenMask, 0xFFFF);
  EXPECT_EQ(TextPointerMasks(-1, -1).pointerMask, 0x0000);
  EXPECT_EQ(TextPointerMasks(14, -2).screenMask, 0x70FF);
  EXPECT_EQ(TextPointerMasks(14, -2).pointerMask, 0x7E00);
  // The background has three bits, so 9 becomes 1.
  EXPECT_EQ(TextPointerMasks(0, 9).pointerMask, 0x1000);
  pc::ScriptedMachine m;
  screen::Video video(m);
  MouseReset(video);
  MouseTextPointer(video, -2, 4);
  EXPECT_EQ(m.Pointer().screenMask, 0x07FF);
  EXPECT_EQ(m.Pointer().pointerMask, 0x4700);
}

TEST(Mouse, ShowAndHideAreCountedAndSilentWithoutADriver) {
  pc::ScriptedMachine m;
  screen::Video video(m);
  MouseShow(video);  // no reset yet: nothing happens
  EXPECT_FALSE(m.Pointer().visible);
  MouseReset(video);
  MouseShow(video);
  EXPECT_TRUE(m.Pointer().visible);
  MouseHide(video);
  MouseHide(video);
  // One show cannot make up for two hides, so the pointer stays hidden until the next one.
  MouseShow(video);
  EXPECT_FALSE(m.Pointer().visible);
  MouseShow(video);
  EXPECT_TRUE(m.Pointer().visible);
}

}  // namespace
}  // namespace input
