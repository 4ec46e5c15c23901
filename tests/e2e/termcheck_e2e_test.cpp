// End to end on a real terminal emulator (tmux): termcheck, the terminal
// check, run from a shell; keys and mouse reports sent to the pane; what
// the input layer gave read off the screen; the terminal as it was after
// every way the program can end.
#include <signal.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "tests/e2e/tmux_session.h"

namespace e2e {
namespace {

const std::string termcheck = TERMCHECK_PATH;

// One line of termcheck's log: "   16  key    0 33      Alt+F".
struct Entry {
  int sequence = 0;
  std::string kind;
  std::string what;  // with runs of blanks made one
};

// A log line: the sequence number, the kind and what came, or nothing for
// any other text.
std::optional<Entry> EntryOf(const std::string& text) {
  std::istringstream words(text);
  Entry entry;
  if (!(words >> entry.sequence >> entry.kind)) return std::nullopt;
  if (entry.kind != "key" && entry.kind != "alt" && entry.kind != "mouse" && entry.kind != "press") return std::nullopt;
  for (std::string word; words >> word;) entry.what += (entry.what.empty() ? "" : " ") + word;
  if (entry.what.empty()) return std::nullopt;
  return entry;
}

std::vector<Entry> LogOf(const std::vector<std::string>& screen) {
  const std::string border = "\u2551";
  std::vector<Entry> log;
  for (std::size_t row = 6; row < 17 && row < screen.size(); ++row) {
    // The row between the frame's two borders.
    std::size_t first = screen[row].find(border);
    std::size_t last = screen[row].rfind(border);
    if (first == std::string::npos || last <= first) continue;
    std::string inside = screen[row].substr(first + border.size(), last - first - border.size());
    if (std::optional<Entry> entry = EntryOf(inside)) log.push_back(*entry);
  }
  return log;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Termcheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    session = std::make_unique<TmuxSession>();
  }

  void Start(const std::string& switches = "") {
    session->Command("echo before the check");
    session->Command("stty -g > modes-before; " + termcheck + " " + switches + "; echo \"status $?\"; stty -g > modes-after");
    ASSERT_TRUE(session->WaitForText("Quilo terminal check"));
  }

  int LastSequence() {
    std::vector<Entry> log = LogOf(session->Screen());
    return log.empty() ? 0 : log.back().sequence;
  }

  // The entries that come after `after` once the log stays still a moment.
  std::vector<Entry> EntriesAfter(int after, std::size_t atLeast) {
    std::vector<Entry> fresh;
    auto collect = [&](const std::vector<std::string>& screen) {
      fresh.clear();
      for (const Entry& entry : LogOf(screen))
        if (entry.sequence > after) fresh.push_back(entry);
      return fresh.size() >= atLeast;
    };
    session->WaitFor(collect, 3000);
    std::size_t seen = fresh.size();
    session->WaitFor([&](const std::vector<std::string>& screen) { return collect(screen) && fresh.size() > seen; }, 150);
    return fresh;
  }

  // The pane as a shell left it: the main screen with what was there
  // before, the cursor shown, no mouse reporting, and the same modes.
  void ExpectTerminalAsBefore() {
    EXPECT_EQ(session->Format("#{alternate_on}"), "0");
    EXPECT_EQ(session->Format("#{cursor_flag}"), "1");
    EXPECT_EQ(session->Format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}"), "0000");
    EXPECT_EQ(session->Format("#{wrap_flag}"), "1");
    EXPECT_TRUE(session->WaitForText("before the check", 100));
    EXPECT_FALSE(session->WaitForText("Quilo terminal check", 0));
    ASSERT_TRUE(session->WaitFor([&](const auto&) { return !ReadFile(session->Directory() + "/modes-after").empty(); }));
    EXPECT_EQ(ReadFile(session->Directory() + "/modes-after"), ReadFile(session->Directory() + "/modes-before"));
  }

  std::unique_ptr<TmuxSession> session;
};

TEST_F(Termcheck, KeysArriveAsTheirKeyStrings) {
  Start();
  struct Key {
    const char* name;  // as tmux names it
    const char* keyString;
  };
  const std::vector<Key> table = {
      {"Up", "0 72 Up"},          {"Down", "0 80 Down"},       {"Left", "0 75 Left"},
      {"Right", "0 77 Right"},    {"Home", "0 71 Home"},       {"End", "0 79 End"},
      {"PPage", "0 73 PgUp"},     {"NPage", "0 81 PgDn"},      {"IC", "0 82 Ins"},
      {"DC", "0 83 Del"},         {"F1", "0 59 F1"},           {"F2", "0 60 F2"},
      {"F3", "0 61 F3"},          {"F4", "0 62 F4"},           {"F5", "0 63 F5"},
      {"F6", "0 64 F6"},          {"F7", "0 65 F7"},           {"F8", "0 66 F8"},
      {"F9", "0 67 F9"},          {"F11", "0 133 F11"},        {"C-Home", "0 119 Ctrl+Home"},
      {"C-End", "0 117 Ctrl+End"}, {"Escape", "27 Esc"},       {"Enter", "13 Enter"},
      {"BSpace", "8 Backspace"},  {"Tab", "9 Tab"},            {"C-z", "26 Ctrl+Z"},
      {"C-n", "14 Ctrl+N"},       {"C-c", "3 Ctrl+C"},         {"C-s", "19 Ctrl+S"},
      {"a", "97 a"},              {"Z", "90 Z"},
  };
  for (const Key& key : table) {
    int last = LastSequence();
    session->Keys({key.name});
    std::vector<Entry> fresh = EntriesAfter(last, 1);
    ASSERT_EQ(fresh.size(), 1u) << key.name;
    EXPECT_EQ(fresh[0].kind, "key") << key.name;
    EXPECT_EQ(fresh[0].what, key.keyString) << key.name;
  }
}

TEST_F(Termcheck, AltWithALetterOrDigitComesBetweenAltDownAndUp) {
  Start();
  const std::vector<std::pair<const char*, const char*>> table = {
      {"M-f", "0 33 Alt+F"}, {"M-h", "0 35 Alt+H"}, {"M-c", "0 46 Alt+C"},
      {"M-r", "0 19 Alt+R"}, {"M-1", "0 120 Alt+1"}, {"M-0", "0 129 Alt+0"},
  };
  for (const auto& [name, keyString] : table) {
    int last = LastSequence();
    session->Keys({name});
    std::vector<Entry> fresh = EntriesAfter(last, 3);
    ASSERT_EQ(fresh.size(), 3u) << name;
    EXPECT_EQ(fresh[0].kind + " " + fresh[0].what, "alt down") << name;
    EXPECT_EQ(fresh[1].kind + " " + fresh[1].what, std::string("key ") + keyString) << name;
    EXPECT_EQ(fresh[2].kind + " " + fresh[2].what, "alt up") << name;
  }
}

TEST_F(Termcheck, F10AndF12AreALoneTapOfAlt) {
  Start();
  for (const char* name : {"F10", "F12"}) {
    int last = LastSequence();
    session->Keys({name});
    std::vector<Entry> fresh = EntriesAfter(last, 2);
    ASSERT_EQ(fresh.size(), 2u) << name << ": Alt down and up, and no key";
    EXPECT_EQ(fresh[0].kind + " " + fresh[0].what, "alt down") << name;
    EXPECT_EQ(fresh[1].kind + " " + fresh[1].what, "alt up") << name;
  }
}

TEST_F(Termcheck, AMouseClickArrivesAtItsCell) {
  Start();
  int last = LastSequence();
  // Press and release of the left button at column 11, row 6 (SGR reports),
  // the release once the press is logged, as a hand lets go: sent at once,
  // a busy machine can read both in one poll, which sees the button up.
  session->Bytes("\x1b[<0;11;6M");
  EntriesAfter(last, 2);
  session->Bytes("\x1b[<0;11;6m");
  std::vector<Entry> fresh = EntriesAfter(last, 3);
  std::vector<std::string> seen;
  for (const Entry& entry : fresh) seen.push_back(entry.kind + " " + entry.what);
  EXPECT_EQ(seen, (std::vector<std::string>{"mouse left down x 80 y 40 row 6 column 11",
                                            "press left 1 at x 80 y 40 row 6 column 11",
                                            "mouse left up x 80 y 40 row 6 column 11"}));
  // The right button, elsewhere.
  last = LastSequence();
  session->Bytes("\x1b[<2;80;25M");
  session->Bytes("\x1b[<2;80;25m");
  fresh = EntriesAfter(last, 3);
  ASSERT_GE(fresh.size(), 1u);
  EXPECT_EQ(fresh[0].kind + " " + fresh[0].what, "mouse right down x 632 y 192 row 25 column 80");
}

TEST_F(Termcheck, EveryByteShowsAsItsGlyph) {
  Start();
  std::vector<std::string> screen = session->Screen();
  ASSERT_GE(screen.size(), 23u);
  EXPECT_NE(screen[19].find("\u263A\u263B\u2665\u2666\u2663\u2660\u2022\u25D8\u25CB\u25D9\u2642\u2640\u266A\u266B"),
            std::string::npos)
      << screen[19];
  EXPECT_NE(screen[20].find("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~\u2302"), std::string::npos)
      << screen[20];
  EXPECT_NE(screen[21].find("\u00C7\u00FC\u00E9\u00E2\u00E4\u00E0\u00E5\u00E7"), std::string::npos) << screen[21];
  EXPECT_NE(screen[22].find("\u2514\u2534\u252C\u251C\u2500\u253C"), std::string::npos) << screen[22];
  EXPECT_NE(screen[1].find("\u2554\u2550\u2550"), std::string::npos) << "the double frame";
}

TEST_F(Termcheck, TheTerminalIsAsBeforeAfterTheEnd) {
  Start("/X:3");
  session->Keys({"C-x", "C-x"});
  ASSERT_TRUE(session->WaitForText("status 3"));
  ExpectTerminalAsBefore();
}

TEST_F(Termcheck, TheTerminalIsAsBeforeAfterASignal) {
  for (int signal : {SIGTERM, SIGSEGV}) {
    SCOPED_TRACE(strsignal(signal));
    session = std::make_unique<TmuxSession>();
    session->Command("echo before the check");
    session->Command("stty -g > modes-before; sh -c 'echo $$ > pid; exec " + termcheck +
                     "'; echo \"status $?\"; stty -g > modes-after");
    ASSERT_TRUE(session->WaitForText("Quilo terminal check"));
    int pid = std::stoi(ReadFile(session->Directory() + "/pid"));
    ::kill(pid, signal);
    ASSERT_TRUE(session->WaitForText("status " + std::to_string(128 + signal)));
    ExpectTerminalAsBefore();
  }
}

TEST_F(Termcheck, ARunThatDrawsNothingLeavesTheTerminalAlone) {
  session->Command("echo before the check");
  session->Command("stty -g > modes-before; " + termcheck + " /V; echo \"status $?\"; stty -g > modes-after");
  ASSERT_TRUE(session->WaitForText("status 0"));
  EXPECT_TRUE(session->WaitForText("termcheck: the terminal check of Quilo", 0));
  ExpectTerminalAsBefore();
}

}  // namespace
}  // namespace e2e
