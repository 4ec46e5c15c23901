/*
 * Shows what the input layer delivers, by polling it and drawing the differences. RunTermcheck
 * picks the mode from the command tail: it prints a line, hands over to RunTextWindow for a file,
 * or draws the frame and repeats Watch until Ctrl+X comes twice in a row. Watch compares new
 * readings with those kept in State, draws where they differ, and passes events to Log, which
 * redraws the log rows. The text window has a loop of its own and shares just the small text
 * helpers and KeyName.
 */
#include "tests/termcheck/termcheck.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <vector>

#include "common/switch_value.h"
#include "input/keys.h"
#include "pc/scan_codes.h"
#include "screen/cursor.h"
#include "screen/monitor.h"
#include "screen/print.h"
#include "screen/rectangles.h"

namespace termcheck {
namespace {

// The legend in termcheck_test.cpp maps these five attributes to letters, so a colour changed here
// must change there too.
constexpr int titleColour = 0x70;
constexpr int frameColour = 0x1F;
constexpr int textColour = 0x17;
constexpr int heldColour = 0x1E;
constexpr int statusColour = 0x30;

// Rows count from 1. The log fills rows 7 to 17, between the rules that DrawFrame puts on 6 and
// 18; the glyphs fill 20 to 23, above the box's bottom edge on 24.
constexpr int logTop = 7;
constexpr int logRows = 11;
constexpr int glyphTop = 20;

// Cuts as well as pads: a longer text loses its end, which keeps a line inside its field, and the
// blanks wipe what a longer text left there.
std::string Padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// Right-aligned, so that columns of numbers line up; a number wider than the field is kept whole
// and pushes the rest along.
std::string Number(int value, std::size_t width) {
  std::string text = std::to_string(value);
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// Decimal values with a blank between, "0 59" for F1. The cast keeps bytes above 127 from printing
// as negative numbers where char is signed.
std::string Bytes(const input::KeyString& key) {
  std::string text;
  for (char c : key) {
    if (!text.empty()) text += ' ';
    text += std::to_string(static_cast<std::uint8_t>(c));
  }
  return text;
}

// The screen's moving parts, so that only what changed is drawn again.
struct State {
  // Number of the newest log entry; it goes on counting when old entries drop out of the log.
  int sequence = 0;
  std::deque<std::string> log;
  bool alt = false;
  // No reading yet. Negative buttons also tell Watch that there is no earlier state to compare the
  // buttons with.
  input::MouseReading mouse{-1, -1, -1};
  // Differs from a count of 0, so the first pass draws the field even with an empty buffer.
  int waiting = -1;
  bool leaving = false;  // Ctrl+X was the last key
  bool leave = false;    // and came again
};

// Draws the full height of the log, with blank rows where there is no entry yet, since one new
// entry can move the others up.
void DrawLog(screen::Video& video, const State& state) {
  for (int i = 0; i < logRows; ++i) {
    std::string line = i < static_cast<int>(state.log.size()) ? state.log[static_cast<std::size_t>(i)] : "";
    screen::PrintAt(video, Padded(line, 78), logTop + i, 2, textColour);
  }
}

// The oldest entry stands on top; the twelfth drops the first. The number, two blanks and the
// padded kind take 14 characters, so the details start in the same column.
void Log(screen::Video& video, State& state, const std::string& kind, const std::string& what) {
  state.log.push_back(Number(++state.sequence, 5) + "  " + Padded(kind, 7) + what);
  if (state.log.size() > static_cast<std::size_t>(logRows)) state.log.pop_front();
  DrawLog(video, state);
}

void DrawFrame(screen::Video& video) {
  screen::ClearScreen(video, textColour);
  // The padding puts the hint at column 59, where Watch writes over it.
  screen::PrintAt(video, Padded(" Quilo terminal check", 58) + "Ctrl+X twice: leave  ", 1, 1, titleColour);
  screen::DrawBox(video, 2, 1, 24, 80, 2, frameColour);
  std::string rule(78, '\xC4');
  screen::PrintAt(video, rule, 6, 2, frameColour);
  screen::PrintAt(video, rule, 18, 2, frameColour);
  screen::PrintAt(video, " Code page 437, every byte as its glyph:", 19, 2, textColour);
  for (int row = 0; row < 4; ++row) {
    std::string glyphs;
    // Row 2, for example, holds bytes 128 to 191, and its label reads 128.
    for (int i = 0; i < 64; ++i) glyphs += static_cast<char>(row * 64 + i);
    screen::PrintAt(video, Number(row * 64, 4) + "  ", glyphTop + row, 2, textColour);
    screen::PrintAt(video, glyphs, glyphTop + row, 8, heldColour);
  }
  // As long as the text for a held key, so either one covers the other completely.
  screen::PrintAt(video, " Alt key: up   ", 3, 2, textColour);
  screen::PrintAt(video, Padded(" Last key: none yet", 80), 25, 1, statusColour);
}

// Buttons are bits and may be down together: 3 gives "left right ".
std::string ButtonNames(int buttons) {
  std::string names;
  if (buttons & 1) names += "left ";
  if (buttons & 2) names += "right ";
  if (buttons & 4) names += "middle ";
  return names.empty() ? "none" : names;
}

// A text cell is 8 by 8 in mouse coordinates, which count from 0 while rows and columns count from
// 1: x 80, y 40 is row 6, column 11.
std::string Place(int x, int y) {
  return "x " + std::to_string(x) + " y " + std::to_string(y) + " row " + std::to_string(y / 8 + 1) +
         " column " + std::to_string(x / 8 + 1);
}

// Index k belongs to bit k of the button state and to button number k + 1 in the press counts.
constexpr std::array<const char*, 3> buttonNames = {"left", "right", "middle"};

// One pass of the loop. The order of the blocks is the order of entries within a pass: Alt, key,
// button changes, presses. With Alt looked at first, Alt+F logs "alt down" before its key.
void Watch(screen::Video& video, State& state) {
  bool alt = input::AltKeyDown(video);
  if (alt != state.alt) {
    state.alt = alt;
    Log(video, state, "alt", alt ? "down" : "up");
    screen::PrintAt(video, alt ? " Alt key: HELD " : " Alt key: up   ", 3, 2, alt ? heldColour : textColour);
  }

  // Takes one key at most; an empty KeyString means that none came, and the pass goes on to the
  // mouse.
  input::KeyString key = input::ReadKey(video);
  if (!key.empty()) {
    std::string name = KeyName(key);
    Log(video, state, "key", Padded(Bytes(key), 10) + name);
    screen::PrintAt(video,
                    Padded(" Last key: bytes " + Bytes(key) + "   KeyCode " + std::to_string(input::KeyCode(key)) +
                               "   " + name,
                           80),
                    25, 1, statusColour);
    bool isCtrlX = key == std::string(1, static_cast<char>(pc::character::ctrlX));
    // Must be worked out before leaving is overwritten. The first Ctrl+X gives leave false and
    // leaving true; a second one straight after gives leave true. Another key in between clears
    // leaving, and the count starts again.
    state.leave = state.leaving && isCtrlX;
    state.leaving = isCtrlX && !state.leave;
    // Both hints are 21 characters long, so neither leaves a rest of the other.
    screen::PrintAt(video, state.leaving ? "Ctrl+X again to leave" : "Ctrl+X twice: leave  ", 1, 59,
                    titleColour);
  }

  // The press counts are taken before the button state: a press that
  // arrives between the two readings then shows as the button down in this
  // pass and its count in the next, so the log always has the button going
  // down before its press.
  std::array<input::PressReading, 3> presses;
  for (int button = 1; button <= 3; ++button)
    presses[static_cast<std::size_t>(button - 1)] = input::MousePresses(video, button);
  input::MouseReading mouse = input::MouseRead(video);
  // Movement alone redraws row 4 without a log entry, or it would soon push everything else out of
  // the log.
  if (mouse.x != state.mouse.x || mouse.y != state.mouse.y || mouse.buttons != state.mouse.buttons) {
    for (int button = 0; button < 3; ++button) {
      int bit = 1 << button;
      // Compares one bit at a time: from 1 to 3 logs just "right down". The last condition skips
      // the first reading, because -1 has all bits set and would log a release for each button
      // that is up.
      if ((mouse.buttons & bit) != (state.mouse.buttons & bit) && state.mouse.buttons >= 0)
        Log(video, state, "mouse",
            std::string(buttonNames[static_cast<std::size_t>(button)]) + ((mouse.buttons & bit) ? " down " : " up ") +
                Place(mouse.x, mouse.y));
    }
    // Stored after the loop, which still needs the old buttons.
    state.mouse = mouse;
    screen::PrintAt(video, Padded(" Mouse: " + Place(mouse.x, mouse.y) + "  buttons " + ButtonNames(mouse.buttons), 78),
                    4, 2, textColour);
  }
  for (int button = 1; button <= 3; ++button) {
    const input::PressReading& reading = presses[static_cast<std::size_t>(button - 1)];
    // A press and release that both fall between two passes leave the button state unchanged and
    // show up here alone.
    if (reading.count > 0)
      Log(video, state, "press",
          std::string(buttonNames[static_cast<std::size_t>(button - 1)]) + " " + std::to_string(reading.count) +
              " at " + Place(reading.x, reading.y));
  }

  // Counted after ReadKey, so the key taken in this pass is no longer among them.
  int waiting = input::KeysWaiting(video);
  if (waiting != state.waiting) {
    state.waiting = waiting;
    screen::PrintAt(video, " Keys waiting: " + Number(waiting, 2), 3, 62, textColour);
  }
}

// --- The text window (/S): a file in a framed window of 17 rows, as the
// help window shows one, scrolled with the arrows and page keys, so that
// scrolling can be watched and measured on a terminal. ---

constexpr int windowTop = 4;
// Text rows 4 to 20, with the box's edges on 3 and 21. It is also the distance that a page key
// moves.
constexpr int windowRows = 17;

// A file that cannot be opened gives no lines, just as an empty one does, and the window then
// shows no text.
std::vector<std::string> ReadLines(pc::Machine& machine, const std::string& name) {
  std::vector<std::string> lines;
  std::uint16_t handle = 0;
  if (machine.OpenFile(name, pc::OpenAccess::read, handle) != 0) return lines;
  std::string text;
  std::uint8_t buffer[4096];
  std::uint16_t done = 0;
  // Stops at an error or at the end of the file, where the read succeeds with 0 bytes; text read
  // before an error is kept.
  while (machine.ReadFile(handle, buffer, sizeof buffer, done) == 0 && done > 0)
    text.append(reinterpret_cast<const char*>(buffer), done);
  machine.CloseFile(handle);
  std::string line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // Keeps a last line that has no newline. A file that ends in a newline gets no extra empty line.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

int RunTextWindow(screen::Video& video, const std::string& name, int exitCode) {
  std::vector<std::string> lines = ReadLines(video.pc, name);
  int last = std::max(0, static_cast<int>(lines.size()) - windowRows);
  screen::HideCursor(video);
  screen::ClearScreen(video, textColour);
  screen::PrintAt(video, Padded(" Quilo terminal check: " + name, 58) + "Ctrl+X twice: leave  ", 1, 1, titleColour);
  screen::DrawBox(video, windowTop - 1, 1, windowTop + windowRows, 80, 2, frameColour);
  int top = 0;
  bool leaving = false;
  std::string lastKey = "none yet";
  // Drawn again whole after every key, as the help window does; the
  // terminal is sent only what changed.
  auto draw = [&] {
    screen::MoveCursor(video, windowTop, 2);
    screen::PrintLines(video, lines, top, windowRows, 1, 78, heldColour, -1);
    screen::PrintAt(video,
                    Padded(" Line " + std::to_string(top + 1) + " of " + std::to_string(lines.size()) +
                               "   Last key: " + lastKey,
                           80),
                    25, 1, statusColour);
  };
  draw();
  for (;;) {
    input::KeyString key = input::ReadKey(video);
    if (key.empty()) continue;
    bool isCtrlX = key == std::string(1, static_cast<char>(pc::character::ctrlX));
    if (leaving && isCtrlX) return exitCode;
    // Another key in between clears this, so the two Ctrl+X must follow each other.
    leaving = isCtrlX;
    int code = input::KeyCode(key);
    int move = code == input::ExtendedCode(pc::scan::up)         ? -1
               : code == input::ExtendedCode(pc::scan::down)     ? 1
               : code == input::ExtendedCode(pc::scan::pageUp)   ? -windowRows
               : code == input::ExtendedCode(pc::scan::pageDown) ? windowRows
                                                                : 0;
    // A page down from 18 asks for 35 and stops at 23 in a file of 40 lines. Other keys move by 0,
    // but the window is still drawn for the new key name.
    top = std::clamp(top + move, 0, last);
    lastKey = KeyName(key);
    draw();
  }
}

}  // namespace

// Takes one byte as a character and two as an extended key, whose second byte is the scan code;
// the first is not looked at. Other lengths give an empty name.
std::string KeyName(const input::KeyString& key) {
  if (key.size() == 1) {
    auto c = static_cast<std::uint8_t>(key[0]);
    switch (c) {
      case pc::character::backspace: return "Backspace";
      case pc::character::tab: return "Tab";
      case pc::character::enter: return "Enter";
      case pc::character::escape: return "Esc";
      case ' ': return "Space";
      default: break;
    }
    // Byte 14 gives 'A' + 13, which is Ctrl+N.
    if (c < pc::character::escape) return std::string("Ctrl+") + static_cast<char>('A' + c - 1);
    return std::string(1, static_cast<char>(c));
  }
  if (key.size() != 2) return "";
  int scan = static_cast<std::uint8_t>(key[1]);
  switch (scan) {
    case pc::scan::tab: return "Shift+Tab";
    case pc::scan::home: return "Home";
    case pc::scan::up: return "Up";
    case pc::scan::pageUp: return "PgUp";
    case pc::scan::left: return "Left";
    case pc::scan::right: return "Right";
    case pc::scan::end: return "End";
    case pc::scan::down: return "Down";
    case pc::scan::pageDown: return "PgDn";
    case pc::scan::insert: return "Ins";
    case pc::scan::del: return "Del";
    case pc::scan::ctrlEnd: return "Ctrl+End";
    case pc::scan::ctrlHome: return "Ctrl+Home";
    case pc::scan::f11: return "F11";
    case pc::scan::f12: return "F12";
    default: break;
  }
  // Codes within each group of ten follow one another, so the distance from the first gives the
  // number: 68 - 59 + 1 is F10. F11 and F12 lie outside the group and are named in the switch.
  if (scan >= pc::scan::f1 && scan <= pc::scan::f10) return "F" + std::to_string(scan - pc::scan::f1 + 1);
  if (scan >= pc::scan::shiftF1 && scan <= pc::scan::shiftF10)
    return "Shift+F" + std::to_string(scan - pc::scan::shiftF1 + 1);
  if (scan >= pc::scan::ctrlF1 && scan <= pc::scan::ctrlF10)
    return "Ctrl+F" + std::to_string(scan - pc::scan::ctrlF1 + 1);
  if (scan >= pc::scan::altF1 && scan <= pc::scan::altF10) return "Alt+F" + std::to_string(scan - pc::scan::altF1 + 1);
  // The letter range also spans codes that belong to no letter; those fail the check below and end
  // as a plain scan code.
  if ((scan >= 16 && scan <= 50) || (scan >= pc::scan::alt1 && scan <= pc::scan::alt1 + 9)) {
    int letter = input::LetterOfAltCode(scan);
    if (letter > ' ') return std::string("Alt+") + static_cast<char>(letter);
  }
  return "scan code " + std::to_string(scan);
}

int RunTermcheck(pc::Machine& machine) {
  screen::Video video(machine);
  screen::DetectMonitor(video);
  std::string tail = machine.CommandTail();
  // Answered before anything is drawn, and it wins over the other switches.
  if (common::HasSwitch(tail, 'V')) {
    machine.WriteStandardOutput("termcheck: the terminal check of Quilo\r\n");
    return 0;
  }
  int exitCode = 0;
  // The first character of the value is the colon: "/X:4" leaves "4". Text that is no number gives
  // 0.
  if (common::HasSwitch(tail, 'X')) exitCode = std::atoi(common::SwitchValue(tail, 'X').substr(1).c_str());
  // The file name runs to the next blank: it may hold "/" itself.
  std::size_t file = tail.find("/S:");
  if (file != std::string::npos) {
    // "/S:A.TXT /X:3" gives "A.TXT"; with no blank after the name, find returns npos and the rest
    // of the tail is taken.
    std::string name = tail.substr(file + 3);
    return RunTextWindow(video, name.substr(0, name.find(' ')), exitCode);
  }

  // Saved before it is hidden, so that leaving brings back the cursor the user had.
  screen::SavedCursor cursor = screen::SaveCursor(video);
  screen::HideCursor(video);
  DrawFrame(video);
  // A result of 0 means no mouse, and the pointer is then left alone; Watch works either way.
  if (input::MouseReset(video) != 0) {
    input::MouseTextPointer(video, -2, 4);
    input::MouseShow(video);
  }
  State state;
  DrawLog(video, state);
  while (!state.leave) Watch(video, state);
  input::MouseHide(video);
  screen::RestoreCursor(video, cursor);
  return exitCode;
}

}  // namespace termcheck
