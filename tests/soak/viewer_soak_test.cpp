// quilo on its demo help set, driven by 100 000 random events over the
// scripted machine: keys, Alt held, tapped and with letters, the mouse moved,
// pressed, clicked and dragged on the bar, the pull-downs and the window's
// labels and marks. Every run must end by itself with exit code 0, leave
// the screen, the cursor and the mouse pointer as it found them, and touch
// no video memory outside the screen. Every few hundred events the run is
// brought back to the idle bar (buttons and Alt let go, Esc until no window
// or pull-down is left): the bar and the status line are then on rows 1 and
// 2, everything below is the screen as the run found it, the text cursor is
// hidden and the mouse pointer shows.
//
// Each event is made when the one before has been taken in, so that the
// events can keep clear of the exit: a run ends after its share of events
// with the closing events, or now and then on purpose with Alt+Q in
// whatever state the events before left. The events come from a seeded
// generator, so a failure is reproducible; QUILO_SOAK_SEED runs another seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "pc/scan_codes.h"
#include "tests/support/process.h"
#include "tests/support/viewer_run.h"
#include "viewer/viewer.h"

namespace {

constexpr int totalEvents = 100000;
constexpr int eventsPerRun = 10000;
constexpr int quitOnPurposeOneIn = 5000;  // events
constexpr std::uint32_t defaultSeed = 20260515;

// The demo's bar: its headings up to column 50, Quit's range columns 44 to
// 49; the default help window: text rows 6 to 22, the frame's right column
// 76, the labels on row 23.
constexpr int barLast = 50;
constexpr int quitFirst = 44;
constexpr int quitLast = 49;
constexpr int windowTop = 6;
constexpr int windowBottom = 22;
constexpr int frameRight = 76;
constexpr int labelRow = 23;

// Of the colour set.
constexpr std::uint8_t menuColour = 63;
constexpr std::uint8_t barColour = 31;

const std::string barText = "   Viewer  Files  Search  Configure  About  Quit";
const std::string statusText =
    "   To activate Help Menu press [Alt] key then select a topic, or click mouse";

std::uint32_t Seed() {
  const char* text = std::getenv("QUILO_SOAK_SEED");
  return text != nullptr ? static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10)) : defaultSeed;
}

// Rows 1 and 2 as the idle bar shows them, then the rest as the run found it.
std::vector<std::uint8_t> IdleScreen(const support::ScreenState& found) {
  std::vector<std::uint8_t> cells = found.cells;
  for (int row = 1; row <= 2; ++row) {
    std::string text = row == 1 ? barText : statusText;
    text.resize(80, ' ');
    for (int column = 1; column <= 80; ++column) {
      std::size_t at = static_cast<std::size_t>(((row - 1) * 80 + column - 1) * 2);
      cells[at] = static_cast<std::uint8_t>(text[column - 1]);
      cells[at + 1] = menuColour;
    }
  }
  return cells;
}

// The first cells where two screens differ: (row,column) character/attribute.
std::string DifferencesOf(const std::vector<std::uint8_t>& expected, const std::vector<std::uint8_t>& actual) {
  std::ostringstream out;
  int shown = 0;
  for (std::size_t at = 0; at + 1 < expected.size() && shown < 12; at += 2) {
    if (expected[at] == actual[at] && expected[at + 1] == actual[at + 1]) continue;
    out << " (" << at / 160 + 1 << "," << at % 160 / 2 + 1 << ") " << int{expected[at]} << "/"
        << int{expected[at + 1]} << " is " << int{actual[at]} << "/" << int{actual[at + 1]};
    ++shown;
  }
  return out.str();
}

bool OnQuit(int row, int column) { return row == 1 && column >= quitFirst && column <= quitLast; }

class ViewerSoak : public ::testing::Test {
 protected:
  int Below(std::size_t n) { return static_cast<int>(random() % n); }

  // Where the mouse goes: the bar, the pull-downs' rows, the window's labels
  // and marks, or anywhere; never Quit's range on the bar.
  std::pair<int, int> AnyPlace() {
    std::pair<int, int> place;
    switch (Below(5)) {
      case 0: place = {1, 1 + Below(barLast)}; break;
      case 1: place = {2 + Below(9), 1 + Below(barLast)}; break;
      case 2: place = {labelRow, frameRight - 21 + Below(22)}; break;
      case 3: place = {Below(2) == 0 ? windowTop : windowBottom, frameRight}; break;
      default: place = {1 + Below(25), 1 + Below(80)}; break;
    }
    if (OnQuit(place.first, place.second)) place.second = quitFirst - 1;
    return place;
  }

  // One random event, or a few that belong together (Alt with a letter, a
  // click, a drag), made for the screen as it is now; gives the number of
  // script events added. Some events would end the run: anything but Left
  // and Right while Quit is highlighted (in bar mode, or in the pull-down
  // moved there, which even Esc ends, since the loop ends whenever the
  // heading it gets back is the last), q, and a button pressed on Quit. The
  // highlight goes on with Left or Right instead, and the pointer is moved
  // off Quit first. Keys that pile up in the buffer while a pull-down waits
  // for the right button to go up would be read later in another state:
  // the right button goes up instead.
  int AddRandomEvent(pc::ScriptedMachine& m) {
    int before = static_cast<int>(m.EventsLeft());
    bool quitLit = m.CellAttribute(1, quitFirst + 2) == barColour;
    int pointerRow = m.Pointer().y / 8 + 1;
    int pointerColumn = m.Pointer().x / 8 + 1;
    if (m.KeysInBuffer() > 1) {
      m.ButtonUp(1);
      return static_cast<int>(m.EventsLeft()) - before;
    }
    if (quitLit) {
      m.Extended(Below(2) == 0 ? pc::scan::left : pc::scan::right);
      return static_cast<int>(m.EventsLeft()) - before;
    }
    int kind = Below(100);
    if (kind < 28) {
      static constexpr std::uint8_t moves[] = {pc::scan::up,       pc::scan::down,    pc::scan::left,
                                               pc::scan::right,    pc::scan::pageUp,  pc::scan::pageDown,
                                               pc::scan::home,     pc::scan::end,     pc::scan::ctrlHome,
                                               pc::scan::ctrlEnd,  pc::scan::enter};
      std::uint8_t scan = moves[Below(std::size(moves))];
      if (scan == pc::scan::enter)
        m.Key(pc::character::enter, scan);
      else
        m.Extended(scan);
    } else if (kind < 32) {
      m.Key(pc::character::escape, pc::scan::escape);
    } else if (kind < 34) {
      m.Key(pc::character::ctrlZ, pc::ScanCodeOf(pc::character::ctrlZ));
    } else if (kind < 37) {
      m.Key(pc::character::ctrlN, pc::ScanCodeOf(pc::character::ctrlN));
    } else if (kind < 47) {
      static const std::string hot = "VFSCAKMEPHWTvfscakmephwt";  // the demo's, but Quit's
      m.Type(std::string(1, hot[Below(hot.size())]));
    } else if (kind < 52) {
      auto character = static_cast<std::uint8_t>(Below(8) == 0 ? 128 + Below(128) : 32 + Below(95));
      if (character == 'q' || character == 'Q') character = '?';
      m.Key(character, pc::ScanCodeOf(character));
    } else if (kind < 56) {
      m.AltDown();
    } else if (kind < 60) {
      m.AltUp();
    } else if (kind < 63) {
      m.AltTap();
    } else if (kind < 69) {
      static const std::string letters = "VFSCAVFSCAKMEPHW19";  // mostly the headings'
      m.AltKey(letters[Below(letters.size())]);
    } else if (kind < 79) {
      auto [row, column] = AnyPlace();
      m.MouseTo(row, column);
    } else if (kind < 87) {
      if (OnQuit(pointerRow, pointerColumn)) m.MouseTo(1, quitFirst - 1);
      int button = Below(20) == 0 ? 2 : Below(6) == 0 ? 1 : 0;
      if (Below(2) == 0)
        m.ButtonDown(button);
      else
        m.ButtonUp(button);
    } else if (kind < 95) {
      auto [row, column] = AnyPlace();
      m.Click(row, column, Below(8) == 0 ? 1 : 0);
    } else {
      // A drag: pressed on a heading, along the bar and down into the items.
      m.MouseTo(1, 3 + Below(quitFirst - 3)).ButtonDown(0);
      for (int steps = 1 + Below(3); steps > 0; --steps) m.MouseTo(1 + Below(10), 3 + Below(quitFirst - 3));
      m.ButtonUp(0);
    }
    return static_cast<int>(m.EventsLeft()) - before;
  }

  // Adds what comes next once the events before have been taken in: a
  // random event, settling and an idle checkpoint, Alt+Q, or the closing
  // events.
  void Next(pc::ScriptedMachine& m) {
    runEvents += pending;
    pending = 0;
    if (runEvents >= runBudget) {
      support::AddClosingSequence(m, false, windowsDown);
    } else if (untilCheckpoint-- == 0) {
      support::AddSettling(m, [this](pc::ScriptedMachine& sm) { Checkpoint(sm); });
    } else if (Below(quitOnPurposeOneIn) == 0) {
      // In a pull-down or the search box Alt+Q is a letter: the run goes on.
      quitting = true;
      m.AltKey('Q').Then([this](pc::ScriptedMachine& sm) {
        quitting = false;
        Next(sm);
      });
    } else {
      pending = AddRandomEvent(m);
      m.Then([this](pc::ScriptedMachine& sm) { Next(sm); });
    }
  }

  void Checkpoint(pc::ScriptedMachine& m) {
    ++checkpoints;
    untilCheckpoint = 100 + Below(300);
    auto& guarded = static_cast<support::GuardedMachine&>(m);
    support::ScreenState now = support::TakeScreenState(m);
    std::string fault;
    if (guarded.strayAccesses != 0)
      fault += " video memory outside the screen touched, first at " + std::to_string(guarded.firstStray) + ";";
    if (now.cells != idle) fault += " the screen differs:" + DifferencesOf(idle, now.cells) + ";";
    if ((now.cursor.startLine & 0x20) == 0) fault += " the text cursor shows;";
    if (!now.pointerShown) fault += " the mouse pointer is hidden;";
    if (!fault.empty()) {
      ADD_FAILURE() << "seed " << seed << ", run " << runs << ", after " << delivered + runEvents
                    << " events, at the idle bar:" << fault;
      m.Halt();
      return;
    }
    Next(m);
  }

  // One run of the viewer on the demo set; false when it failed.
  bool Run() {
    ++runs;
    pc::ScriptedOptions options;
    // Each run its own pace: from about one pass of the loop between two
    // events to a few.
    options.settlePolls = 3 + Below(8);
    options.gracePolls = 20000;
    support::GuardedMachine m(options);
    // Alt+Q sent on purpose may end the run before the closing events, and
    // these allow for more windows than may be open.
    m.AllowStepsLeft();
    m.SetCurrentDirectory("\\DEMO");
    for (const auto& entry : std::filesystem::directory_iterator(QUILO_DEMO_DIRECTORY))
      m.WriteHostFile("\\DEMO\\" + entry.path().filename().string(), support::ReadWholeFile(entry.path().string()));
    m.SetCommandTail("/PQUILO");
    support::FillScreen(m, static_cast<std::uint8_t>(random()));
    m.SetCursorPosition(0, static_cast<std::uint8_t>(Below(25)), static_cast<std::uint8_t>(Below(80)));
    m.SetCursorShape(static_cast<std::uint8_t>(Below(8)), static_cast<std::uint8_t>(7 + Below(7)));
    support::ScreenState found = support::TakeScreenState(m);
    idle = IdleScreen(found);

    runBudget = std::min(eventsPerRun, totalEvents - delivered);
    runEvents = 0;
    pending = 0;
    untilCheckpoint = 100 + Below(300);
    windowsDown = false;
    quitting = false;
    Next(m);
    pc::ScriptedMachine::Result result;
    try {
      result = m.Run(viewer::RunViewer);
    } catch (const pc::ScriptExhausted& exhausted) {
      ADD_FAILURE() << "seed " << seed << ", run " << runs << ", after " << delivered + runEvents
                    << " events: " << exhausted.what();
      return false;
    }
    delivered += runEvents;
    if (result.halted) return false;  // a checkpoint failed

    support::ScreenState after = support::TakeScreenState(m);
    std::ostringstream where;
    where << "seed " << seed << ", run " << runs << ", after " << delivered << " events";
    EXPECT_EQ(result.exitCode, 0) << where.str();
    EXPECT_EQ(m.strayAccesses, 0u) << where.str() << ", first at " << m.firstStray;
    EXPECT_TRUE(after.cells == found.cells) << where.str() << ":" << DifferencesOf(found.cells, after.cells);
    EXPECT_EQ(after.cursor.row, found.cursor.row) << where.str();
    EXPECT_EQ(after.cursor.column, found.cursor.column) << where.str();
    EXPECT_EQ(after.cursor.startLine, found.cursor.startLine) << where.str();
    EXPECT_EQ(after.cursor.endLine, found.cursor.endLine) << where.str();
    EXPECT_FALSE(after.pointerShown) << where.str();
    if (windowsDown) ++closed;
    if (quitting) ++quitsOnPurpose;
    return !HasFailure();
  }

  std::uint32_t seed = Seed();
  std::mt19937 random{seed};
  int delivered = 0;  // random events the runs took in
  int runs = 0;
  int closed = 0;     // runs ended by the closing events
  int quitsOnPurpose = 0;
  int checkpoints = 0;
  // The run going on.
  int runBudget = 0;
  int runEvents = 0;  // random events it took in
  int pending = 0;    // added, not yet known to be taken in
  int untilCheckpoint = 0;
  bool windowsDown = false;
  bool quitting = false;  // Alt+Q sent on purpose, the run may end with it
  std::vector<std::uint8_t> idle;
};

TEST_F(ViewerSoak, AHundredThousandRandomEventsOnTheDemoSet) {
  while (delivered < totalEvents && Run()) {
  }
  EXPECT_GE(delivered, totalEvents);
  std::printf("soak: seed %u, %d events in %d runs (%d ended by the closing events, %d by Alt+Q on purpose, "
              "%d by the events themselves), %d idle checkpoints\n",
              seed, delivered, runs, closed, quitsOnPurpose, runs - closed - quitsOnPurpose, checkpoints);
}

}  // namespace
