// The live machine on a pseudo-terminal: taking the terminal over and
// giving it back on every way out, the keyboard protocol's negotiation,
// keys, the Alt key and the mouse as the program's polls see them.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "pc/terminal/terminal_session.h"
#include "tests/pc/pty_terminal.h"

namespace termtest {
namespace {

const std::string probe = TERMINAL_PROBE;

// The mark the probe draws: "A" yellow on blue at the top-left.
bool MarkShown(const PtyProgram& program) { return program.model.Shows(1, 1, {'A', 0x1E}); }

// Everything the probe changed is put back: the main screen, the cursor
// shown, no mouse reporting, autowrap, the keyboard protocol's flags popped,
// and the modes the terminal had.
void ExpectGivenBack(PtyProgram& program, const char* how) {
  SCOPED_TRACE(how);
  TerminalModel& model = program.model;
  EXPECT_FALSE(model.privateModes[1049]) << "alternate screen left";
  EXPECT_TRUE(model.cursorVisible);
  EXPECT_FALSE(model.privateModes[1003]) << "mouse reporting off";
  EXPECT_FALSE(model.privateModes[1006]);
  EXPECT_FALSE(model.privateModes[1004]) << "focus reports off";
  EXPECT_TRUE(model.privateModes[7]) << "autowrap on";
  EXPECT_TRUE(model.keyboardStack.empty());
  EXPECT_TRUE(model.savedModes.contains(1036)) << "Alt as ESC saved";
  EXPECT_FALSE(model.privateModes[1036]) << "Alt as ESC put back";
  EXPECT_FALSE(model.privateModes[1]) << "cursor keys in normal mode";
  EXPECT_FALSE(model.keypadApplication) << "keypad numeric";
  EXPECT_TRUE(model.faults.empty()) << model.faults.front();
  EXPECT_TRUE(SameModes(program.Modes(), program.ModesBefore())) << "terminal modes restored";
}

TEST(TerminalMachine, ARunThatNeverDrawsLeavesTheTerminalUntouched) {
  PtyProgram program(probe, {"print"});
  int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // The line and nothing else (the terminal, cooking its output, turns LF into CR LF).
  EXPECT_EQ(program.output, "printed\r\r\n");
  EXPECT_TRUE(SameModes(program.Modes(), program.ModesBefore()));
}

// Runs the probe in the mode off any terminal: with standard input and
// standard error on /dev/null or on the pipe it prints into, and in a
// session of its own when `noTerminal` (so that /dev/tty cannot be
// opened). What it printed, and the status it ended with.
struct PipedRun {
  std::string printed;
  int status = 0;
};

PipedRun RunPiped(const char* mode, bool noTerminal, bool inputFromPipe, bool errorsToPipe) {
  int out[2];
  if (::pipe(out) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    if (noTerminal) ::setsid();
    int none = ::open("/dev/null", O_RDWR);
    ::dup2(inputFromPipe ? out[1] : none, 0);
    ::dup2(out[1], 1);
    ::dup2(errorsToPipe ? out[1] : none, 2);
    ::closefrom(3);
    ::execl(probe.c_str(), probe.c_str(), mode, nullptr);
    ::_exit(127);
  }
  ::close(out[1]);
  PipedRun run;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) run.printed.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  ::waitpid(child, &run.status, 0);
  return run;
}

// With no terminal, a run that only prints works; a run that draws and
// then waits for input ends at its first poll with its reason and the
// status of a missing file, since no key can ever come. The standard
// handles are files (a pipe here) and no terminal can be had.
TEST(TerminalMachine, RunsWithNoTerminalAtAll) {
  struct Case {
    const char* mode;
    int status;
    const char* printed;
  };
  for (const Case& c : {Case{"print", 2, "printed\r\n"},
                        Case{"headless", 2, "terminal_probe: no terminal: /dev/tty: No such device or address\n"},
                        Case{"devices", 0, "0 2 1 2 2 2 /dev/tty: No such device or address\n"}}) {
    bool devices = std::string(c.mode) == "devices";
    PipedRun run = RunPiped(c.mode, true, devices, true);
    ASSERT_TRUE(WIFEXITED(run.status)) << c.mode;
    EXPECT_EQ(WEXITSTATUS(run.status), c.status) << c.mode;
    EXPECT_EQ(run.printed, c.printed) << c.mode;
  }
}

// On a terminal the standard handles are the console and the terminal can
// be had; /dev/null is the NUL device.
TEST(TerminalMachine, TellsATerminalFromTheNulDevice) {
  PtyProgram program(probe, {"devices"});
  ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
  EXPECT_EQ(program.output, "0 83 1 83 2 83 terminal\r\n");
  PipedRun run = RunPiped("devices", false, false, false);
  EXPECT_EQ(run.printed.substr(0, 14), "0 84 1 2 2 84 ") << run.printed;
}

TEST(TerminalMachine, TakesOverAtTheFirstOutputAndDrawsBeforeAnyAnswer) {
  PtyOptions options;
  options.answersAttributes = false;
  PtyProgram program(probe, {"poll"}, options);
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  EXPECT_TRUE(program.model.Shows(25, 80, {'B', 0x4F}));
  EXPECT_TRUE(program.model.privateModes[1049]);
  EXPECT_TRUE(program.model.privateModes[1003]);
  EXPECT_TRUE(program.model.privateModes[1006]);
  EXPECT_TRUE(program.model.privateModes[1036]) << "xterm sends Alt as ESC";
  EXPECT_TRUE(program.model.privateModes[1]) << "keypad transmit mode: cursor keys";
  EXPECT_TRUE(program.model.keypadApplication) << "keypad transmit mode: the keypad";
  EXPECT_FALSE(program.model.privateModes[7]);
  EXPECT_EQ(program.model.keyboardQueries, 1);
  EXPECT_EQ(program.model.attributeQueries, 1);
  // Raw mode: no echo, no signals from the keyboard, no flow control.
  termios modes = program.Modes();
  EXPECT_EQ(modes.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
  EXPECT_EQ(modes.c_iflag & (IXON | ICRNL), 0u);
  program.Type("q");
  int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectGivenBack(program, "normal end");
}

TEST(TerminalMachine, EveryExitCodeGivesTheTerminalBack) {
  for (int code : {0, 1, 2, 3, 4, 255}) {
    PtyProgram program(probe, {"poll", std::to_string(code)});
    ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
    program.Type("q");
    int status = program.WaitForEnd();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), code);
    ExpectGivenBack(program, ("exit code " + std::to_string(code)).c_str());
  }
}

TEST(TerminalMachine, SignalsThatEndTheRunGiveTheTerminalBackFirst) {
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGABRT, SIGUSR1}) {
    PtyProgram program(probe, {"poll"});
    ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
    program.Signal(signal);
    int status = program.WaitForEnd();
    ASSERT_TRUE(WIFSIGNALED(status)) << strsignal(signal);
    EXPECT_EQ(WTERMSIG(status), signal) << "the signal went on";
    ExpectGivenBack(program, strsignal(signal));
  }
}

// The signal handlers send the undo from a buffer of fixed size: a step
// whose undo would not fit is refused before it changes anything, so a
// signal still gives back every step that was taken.
TEST(TerminalMachine, AStepWhoseUndoWouldNotFitIsNotTaken) {
  PtyProgram program(probe, {"undo"});
  ASSERT_TRUE(program.WaitUntil([&] { return !program.reports.empty(); }));
  int refused = -1;
  ASSERT_EQ(std::sscanf(program.reports.front().c_str(), "refused %d", &refused), 1) << program.reports.front();
  // Each undo is 48 bytes ("\x1b[?2000l" and ten "\x1b[0m"): as many fit
  // as the buffer holds after the CAN that comes first.
  EXPECT_EQ(refused, static_cast<int>((pc::TerminalSession::undoCapacity - 1) / 48));
  for (int step = 0; step < refused; ++step) EXPECT_TRUE(program.model.privateModes[2000 + step]) << step;
  EXPECT_FALSE(program.model.privateModes.contains(2000 + refused)) << "the refused step sent nothing";
  program.Signal(SIGTERM);
  int status = program.WaitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status));
  for (int step = 0; step < refused; ++step) EXPECT_FALSE(program.model.privateModes[2000 + step]) << step;
  EXPECT_TRUE(program.model.faults.empty()) << program.model.faults.front();
  EXPECT_TRUE(SameModes(program.Modes(), program.ModesBefore())) << "terminal modes restored";
}

TEST(TerminalMachine, AFaultGivesTheTerminalBack) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("!");
  int status = program.WaitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  ExpectGivenBack(program, "segmentation fault");
}

TEST(TerminalMachine, SuspendGivesTheTerminalBackAndResumeTakesItAgain) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Signal(SIGTSTP);
  ASSERT_TRUE(program.WaitForStop());
  ExpectGivenBack(program, "stopped");
  program.model.At(1, 1) = ModelCell{};
  program.Signal(SIGCONT);
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); })) << "drawn again";
  EXPECT_TRUE(program.model.privateModes[1049]);
  EXPECT_TRUE(program.model.privateModes[1003]);
  EXPECT_EQ(program.Modes().c_lflag & (ECHO | ICANON), 0u) << "raw again";
  program.Type("\x1b[A");
  EXPECT_TRUE(program.WaitForReport("key 0 72 alt 0")) << "keys still come";
  program.Type("q");
  ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
  ExpectGivenBack(program, "end after the resume");
}

TEST(TerminalMachine, ContinuedInTheBackgroundItLeavesTheTerminalToTheShell) {
  PtyProgram program(probe, {"poll"}, {});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Signal(SIGTSTP);
  ASSERT_TRUE(program.WaitForStop());
  std::size_t givenBack = program.output.size();
  program.Background();
  program.WaitUntil([] { return false; }, 300);
  EXPECT_EQ(program.output.substr(givenBack), "") << "nothing written over the shell";
  EXPECT_TRUE(SameModes(program.Modes(), program.ModesBefore())) << "the shell's modes kept";
  // The shell's fg of a running job sends no signal: the program sees it is
  // in the foreground again by itself.
  program.Foreground();
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program) && program.model.privateModes[1049]; }));
  program.Type("\x1b[A");
  EXPECT_TRUE(program.WaitForReport("key 0 72 alt 0"));
  program.Type("q");
  ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
  ExpectGivenBack(program, "end");
}

TEST(TerminalMachine, AStopThatCannotStopKeepsTheTerminal) {
  // Leading its own session, the program has no shell to continue it: the
  // stop signal does not stop it, and the terminal is taken again at once.
  PtyOptions options;
  options.underShell = false;
  PtyProgram program(probe, {"poll"}, options);
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.model.At(1, 1) = ModelCell{};
  program.Signal(SIGTSTP);
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); })) << "drawn again";
  EXPECT_TRUE(program.model.privateModes[1049]);
  EXPECT_EQ(program.Modes().c_lflag & (ECHO | ICANON), 0u) << "raw again";
  program.Type("\x1b[B");
  EXPECT_TRUE(program.WaitForReport("key 0 80 alt 0"));
  program.Type("q");
  ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
  ExpectGivenBack(program, "end");
}

TEST(TerminalMachine, ARunEndsWhenItsTerminalGoesAway) {
  // A hangup ends the run by its signal; a program started with SIGHUP
  // ignored ends when it finds the terminal gone, as a hangup would end it.
  for (bool ignored : {false, true}) {
    PtyOptions options;
    options.ignoreHangup = ignored;
    PtyProgram program(probe, {"poll"}, options);
    ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
    program.HangUp();
    int status = program.WaitForEnd();
    if (ignored) {
      ASSERT_TRUE(WIFEXITED(status)) << status;
      EXPECT_EQ(WEXITSTATUS(status), 129);
    } else {
      ASSERT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(WTERMSIG(status), SIGHUP);
    }
  }
}

std::string RowText(const TerminalModel& model, int row) {
  std::string text;
  for (int column = 1; column <= model.columns; ++column) text += model.At(row, column).glyph;
  return text;
}

// A resize draws the screen again and erases what lies outside it (here
// as a terminal that fills its new cells with the colour set); a terminal
// too small says so until it is large enough again.
TEST(TerminalMachine, AResizeRepaintsEverything) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  EXPECT_FALSE(program.model.Shows(25, 80, {' ', 0x07}));
  program.Resize(30, 100);
  ModelCell filled;
  filled.background = 1;
  for (int row = 1; row <= 30; ++row)
    for (int column = row <= 25 ? 81 : 1; column <= 100; ++column) program.model.At(row, column) = filled;
  ASSERT_TRUE(program.WaitUntil([&] {
    return MarkShown(program) && program.model.Shows(25, 80, {'B', 0x4F}) && program.model.At(30, 100).background < 0;
  }));
  EXPECT_TRUE(program.model.Shows(2, 2, {' ', 0x07}));
  for (int row = 1; row <= 30; ++row)
    for (int column = row <= 25 ? 81 : 1; column <= 100; ++column)
      ASSERT_EQ(program.model.At(row, column).background, -1) << "row " << row << " column " << column;
  program.Resize(10, 60);
  const std::string says = "Quilo needs a terminal of 80 x 25; this one is 60 x 10";
  ASSERT_TRUE(program.WaitUntil([&] { return RowText(program.model, 5).find(says) != std::string::npos; }));
  EXPECT_FALSE(MarkShown(program));
  program.Resize(24, 80);
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); })) << "80 x 24 shows rows 1 to 24";
  EXPECT_EQ(RowText(program.model, 5).find("needs"), std::string::npos);
  EXPECT_TRUE(program.model.faults.empty()) << program.model.faults.front();
  program.Type("q");
  ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
  ExpectGivenBack(program, "after resizes");
}

// Where the terminal shows blinking text steadily (kitty, by the variable
// it sets), a blinking cell blinks in software, as the PC shows it: the
// character in its colours, then in the background colour; no blink is
// asked of the terminal. Elsewhere the terminal blinks it.
TEST(TerminalMachine, BlinkingInSoftwareWhereTheTerminalDoesNotBlink) {
  for (bool steady : {true, false}) {
    SCOPED_TRACE(steady ? "kitty" : "xterm");
    PtyOptions options;
    if (steady) options.environment = {"KITTY_WINDOW_ID=1"};
    PtyProgram program(probe, {"poll"}, options);
    ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
    program.Type("b");
    ASSERT_TRUE(program.WaitForReport("key 98 alt 0"));
    if (!steady) {
      EXPECT_TRUE(program.WaitUntil([&] { return program.model.Shows(2, 2, {'Z', 0x9E}); }));
      program.Type("q");
      program.WaitForEnd();
      continue;
    }
    bool on = false;
    bool off = false;
    program.WaitUntil(
        [&] {
          const ModelCell& cell = program.model.At(2, 2);
          EXPECT_FALSE(cell.blink);
          on = on || (cell.glyph == "Z" && cell.foreground == 14 && cell.background == 1);
          off = off || (cell.glyph == "Z" && cell.foreground == 1 && cell.background == 1);
          return on && off;
        },
        2000);
    EXPECT_TRUE(on && off) << "seen " << (on ? "on" : "") << (off ? "off" : "");
    // With the blink gone, nothing more is sent.
    program.Type("n");
    ASSERT_TRUE(program.WaitUntil([&] { return program.model.Shows(2, 2, {'Z', 0x1E}); }));
    program.WaitUntil([] { return false; }, 100);
    std::size_t quiet = program.output.size();
    program.WaitUntil([] { return false; }, 700);
    EXPECT_EQ(program.output.size(), quiet) << "nothing drawn without a blinking cell";
    program.Type("q");
    ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
    ExpectGivenBack(program, "after blinking");
  }
}

// GNU screen holds a lone Esc back while mouse reports are on: under it
// (its variable, or its answer after the first frame) there are none, and
// Esc is the Esc key.
TEST(TerminalMachine, UnderGnuScreenNoMouseReports) {
  struct Case {
    const char* what;
    std::vector<std::string> environment;
    int identity;
  };
  for (const Case& c : {Case{"STY set", {"STY=1234.x", "TERM=screen"}, -1}, Case{"its answer", {"TERM=screen"}, 83}}) {
    SCOPED_TRACE(c.what);
    PtyOptions options;
    options.environment = c.environment;
    options.identity = c.identity;
    PtyProgram program(probe, {"poll"}, options);
    ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program) && program.model.attributeQueries > 0; }));
    program.Type("\x1b[A");
    ASSERT_TRUE(program.WaitForReport("key 0 72 alt 0"));
    EXPECT_FALSE(program.model.privateModes[1003]) << "no mouse reports";
    EXPECT_FALSE(program.model.privateModes[1006]);
    program.Type("\x1b");
    EXPECT_TRUE(program.WaitForReport("key 27 alt 0", 1000));
    program.Type("q");
    ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
    ExpectGivenBack(program, c.what);
  }
}

// Under tmux, Alt with a letter may come as the letter with its eighth bit
// set: read by the menus (the console read) it is Alt with the letter, read
// by a text field (the keyboard BIOS's waiting read) the character typed.
TEST(TerminalMachine, UnderTmuxEightBitAltIsAltOutsideTextFields) {
  PtyOptions options;
  options.environment = {"TMUX=/tmp/tmux-0/default,1,0", "TERM=tmux-256color"};
  PtyProgram program(probe, {"poll"}, options);
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("\xc3\xb1");
  ASSERT_TRUE(program.WaitForReport("alt 0"));
  EXPECT_EQ(program.reports, (std::vector<std::string>{"alt 1", "key 0 16 alt 1", "alt 0"}));
  program.reports.clear();
  program.Type("w");
  ASSERT_TRUE(program.WaitForReport("key 119 alt 0"));
  program.WaitUntil([] { return false; }, 50);
  program.Type("\xc3\xb1");
  EXPECT_TRUE(program.WaitForReport("waited 164 0")) << "n with a tilde, typed";
  program.Type("q");
  ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
  ExpectGivenBack(program, "under tmux");
}

TEST(TerminalMachine, TwentyFourBitColourWhenTheTerminalSaysSo) {
  PtyOptions options;
  options.environment = {"COLORTERM=truecolor"};
  PtyProgram program(probe, {"poll"}, options);
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  EXPECT_NE(program.output.find("38;2;255;255;85"), std::string::npos);
  program.Type("q");
  program.WaitForEnd();
}

TEST(TerminalMachine, KeysArriveAsBiosKeys) {
  struct Key {
    std::string typed;
    std::vector<std::string> seen;
  };
  const std::vector<Key> table = {
      {"\x1b[A", {"key 0 72 alt 0"}},
      {"\x1bOB", {"key 0 80 alt 0"}},
      {"\x1b[1;5H", {"key 0 119 alt 0"}},
      {"\x1b[1;5F", {"key 0 117 alt 0"}},
      {"\x1b[[A", {"key 0 59 alt 0"}},
      {"\x03", {"key 3 alt 0"}},
      {"\x1a", {"key 26 alt 0"}},
      {"\x13\x11", {"key 19 alt 0", "key 17 alt 0"}},
      {"\xc3\xa9", {"key 130 alt 0"}},
      // ESC-prefixed Alt: Alt goes down, the key comes while it is held, Alt goes up.
      {"\x1b" "f", {"alt 1", "key 0 33 alt 1", "alt 0"}},
      {"\x1b" "1", {"alt 1", "key 0 120 alt 1", "alt 0"}},
      // F10 and F12: a lone tap of Alt, no key.
      {"\x1b[21~", {"alt 1", "alt 0"}},
      {"\x1b[24~", {"alt 1", "alt 0"}},
      // The wheel: one Up or Down key a notch.
      {"\x1b[<65;5;5M", {"key 0 80 alt 0"}},
  };
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  for (const Key& key : table) {
    program.reports.clear();
    program.Type(key.typed);
    program.WaitUntil([&] { return program.reports.size() >= key.seen.size(); }, 2000);
    program.WaitUntil([] { return false; }, 30);  // nothing more comes
    EXPECT_EQ(program.reports, key.seen) << "typed " << key.typed.substr(1);
  }
  program.Type("q");
  program.WaitForEnd();
}

TEST(TerminalMachine, ALoneEscIsTheEscKeyAfterAMoment) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("\x1b");
  EXPECT_TRUE(program.WaitForReport("key 27 alt 0", 1000));
  program.reports.clear();
  // Typed within the moment, ESC and a letter are Alt and the letter.
  program.Type("\x1bx");
  EXPECT_TRUE(program.WaitForReport("key 0 45 alt 1", 1000));
  EXPECT_EQ(std::count(program.reports.begin(), program.reports.end(), "key 27 alt 0"), 0);
  program.Type("q");
  program.WaitForEnd();
}

TEST(TerminalMachine, TheKeyboardProtocolIsPushedWhenTheTerminalSpeaksIt) {
  PtyOptions options;
  options.speaksKeyboardProtocol = true;
  PtyProgram program(probe, {"poll"}, options);
  ASSERT_TRUE(program.WaitUntil([&] { return program.model.keyboardStack.size() == 1 && MarkShown(program); }));
  EXPECT_EQ(program.model.keyboardStack.front(), 27);
  // The real Alt key drives the Alt flag; a key typed with it comes alone.
  program.reports.clear();
  program.Type("\x1b[57443;3u");
  ASSERT_TRUE(program.WaitForReport("alt 1"));
  program.Type("\x1b[102;3u\x1b[102;3:3u");
  ASSERT_TRUE(program.WaitForReport("key 0 33 alt 1"));
  program.Type("\x1b[57443;1:3u");
  ASSERT_TRUE(program.WaitForReport("alt 0"));
  EXPECT_EQ(program.reports, (std::vector<std::string>{"alt 1", "key 0 33 alt 1", "alt 0"}));
  // F10 is a tap of Alt here too.
  program.reports.clear();
  program.Type("\x1b[21~\x1b[21;1:3~");
  ASSERT_TRUE(program.WaitForReport("alt 0"));
  EXPECT_EQ(program.reports, (std::vector<std::string>{"alt 1", "alt 0"}));
  // Alt held when the window loses the focus (Alt+Tab): its release goes
  // to the other window, and the focus report lets it go here.
  EXPECT_TRUE(program.model.privateModes[1004]);
  program.reports.clear();
  program.Type("\x1b[57443;3u");
  ASSERT_TRUE(program.WaitForReport("alt 1"));
  program.Type("\x1b[O");
  EXPECT_TRUE(program.WaitForReport("alt 0"));
  program.Type("\x1b[113u");
  int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  // Popped before the alternate screen is left.
  std::size_t pop = program.output.rfind("\x1b[<u");
  std::size_t leave = program.output.rfind("\x1b[?1049l");
  ASSERT_NE(pop, std::string::npos);
  EXPECT_LT(pop, leave);
  ExpectGivenBack(program, "after the keyboard protocol");
}

TEST(TerminalMachine, WithoutTheProtocolNothingIsPushed) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("\x1b[A");
  ASSERT_TRUE(program.WaitForReport("key 0 72 alt 0"));
  EXPECT_TRUE(program.model.keyboardStack.empty());
  EXPECT_EQ(program.output.find("\x1b[>27u"), std::string::npos) << "no flags pushed";
  program.Type("q");
  program.WaitForEnd();
}

TEST(TerminalMachine, MouseReportsMoveThePointerAndCountPresses) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("\x1b[<35;41;13M");
  EXPECT_TRUE(program.WaitForReport("mouse 320 96 0"));
  program.reports.clear();
  program.Type("\x1b[<0;11;6M\x1b[<0;11;6m");
  ASSERT_TRUE(program.WaitForReport("mouse 80 40 0"));
  auto held = std::find(program.reports.begin(), program.reports.end(), "mouse 80 40 1");
  auto released = std::find(program.reports.begin(), program.reports.end(), "mouse 80 40 0");
  EXPECT_LT(held, released) << "the press is seen while the button is held";
  EXPECT_NE(std::find(program.reports.begin(), program.reports.end(), "presses 1 80 40"), program.reports.end());
  // The pointer shows with the driver's default masks: the cell inverted.
  program.Type("p");
  ASSERT_TRUE(program.WaitUntil([&] { return program.model.Shows(6, 11, {' ', 0x70}); }));
  program.Type("\x1b[<35;1;1M");
  ASSERT_TRUE(program.WaitUntil([&] { return program.model.Shows(1, 1, {'A', 0x61}); }));
  EXPECT_TRUE(program.model.Shows(6, 11, {' ', 0x07})) << "the cell it left is as it was";
  program.Type("q");
  program.WaitForEnd();
}

TEST(TerminalMachine, WaitingForAKeyAndPausingShowTheScreen) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("w");
  ASSERT_TRUE(program.WaitForReport("key 119 alt 0"));
  program.Type("\x1b[B");
  EXPECT_TRUE(program.WaitForReport("waited 0 80"));
  program.Type("w");
  ASSERT_TRUE(program.WaitForReport("key 119 alt 0"));
  program.Type("\x1b");
  EXPECT_TRUE(program.WaitForReport("waited 27 1", 1000)) << "a lone ESC ends the wait too";
  program.Type("s");
  EXPECT_TRUE(program.WaitForReport("slept"));
  program.Type("q");
  program.WaitForEnd();
}

TEST(TerminalMachine, NothingLeaksIntoTheShellAfterTheEnd) {
  // A terminal that answers late, and mouse reports still coming in.
  PtyOptions options;
  options.answerDelayMilliseconds = 80;
  PtyProgram program(probe, {"poll"}, options);
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("q\x1b[<35;10;10M\x1b[<35;11;10M");
  int status = program.WaitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(program.Unread(), "");
  ExpectGivenBack(program, "late answers");
}

// A terminal that had Alt as ESC on already has it on again after the run:
// the mode is put back as it was, not turned off.
TEST(TerminalMachine, ModesArePutBackAsTheTerminalHadThem) {
  PtyProgram program(probe, {"poll"});
  program.model.privateModes[1036] = true;
  program.model.privateModes[25] = false;
  program.model.cursorVisible = false;
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("q");
  ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
  EXPECT_TRUE(program.model.privateModes[1036]);
  EXPECT_FALSE(program.model.cursorVisible) << "the cursor hidden as it was";
  EXPECT_TRUE(program.model.privateModes[7]);
  EXPECT_FALSE(program.model.privateModes[1003]);
}

// Whether the bytes hold a DECSCUSR, CSI digits SP q.
bool SetsCursorShape(const std::string& bytes) {
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t end = bytes.find_first_not_of("0123456789", at + 2);
    if (end != std::string::npos && bytes.compare(end, 2, " q") == 0) return true;
  }
  return false;
}

// The cursor's shape the terminal had is put back on every way out; with
// no answer, the default once the machine has changed it; and nothing
// about the shape when the run never showed the cursor.
TEST(TerminalMachine, TheCursorShapeIsGivenBack) {
  struct Case {
    const char* what;
    const char* mode;
    std::string answer;
    int shapeAfter;  // DECSCUSR's parameter; -1 when none may be sent
  };
  const std::vector<Case> table = {
      {"answered", "poll", "4 q", 4},
      {"not answered", "poll", "", 0},
      {"a damaged answer", "poll", "4x q", 0},
      {"cursor never shown", "nocursor", "4 q", -1},
      {"cursor never shown, no answer", "nocursor", "", -1},
  };
  for (const Case& c : table) {
    for (const char* how : {"end", "signal", "suspend"}) {
      SCOPED_TRACE(std::string(c.what) + ", " + how);
      PtyOptions options;
      options.cursorShape = c.answer;
      PtyProgram program(probe, {c.mode}, options);
      program.model.cursorStyle = 9;  // as the user left it, a value of no meaning
      ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program) && program.model.attributeQueries > 0; }));
      // The answers are in before the end.
      program.Type("\x1b[A");
      ASSERT_TRUE(program.WaitForReport("key 0 72 alt 0"));
      std::string how_(how);
      if (how_ == "end") {
        program.Type("q");
        ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
      } else if (how_ == "signal") {
        program.Signal(SIGTERM);
        ASSERT_TRUE(WIFSIGNALED(program.WaitForEnd()));
      } else {
        program.Signal(SIGTSTP);
        ASSERT_TRUE(program.WaitForStop());
      }
      EXPECT_EQ(program.model.cursorStyle, c.shapeAfter < 0 ? 9 : c.shapeAfter);
      if (c.shapeAfter < 0) {
        EXPECT_FALSE(SetsCursorShape(program.output)) << "no shape sent";
      }
      ExpectGivenBack(program, how);
      if (how_ == "suspend") {
        program.Signal(SIGCONT);
        ASSERT_TRUE(program.WaitUntil([&] { return program.model.privateModes[1049]; }));
        program.Type("q");
        ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
        EXPECT_EQ(program.model.cursorStyle, c.shapeAfter < 0 ? 9 : c.shapeAfter) << "after the resume";
      }
    }
  }
}

// Without COLORTERM, the terminal's answers choose 24-bit colour: xterm's
// version from patch 331 on, or a 24-bit SGR given back as it was set. The
// first frame does not wait; it is drawn once more when the answer comes.
// Anything else, a damaged answer or none, keeps the ANSI colours.
TEST(TerminalMachine, TwentyFourBitColourChosenByTheAnswers) {
  struct Case {
    const char* what;
    std::string version;
    std::string colourSetting;
    std::string otherAnswer;
    int halvesGap;  // milliseconds between the two halves of every answer; 0 whole
    bool direct;
  };
  const std::vector<Case> table = {
      {"xterm 388", "XTerm(388)", "", "", 0, true},
      {"xterm 388, answers cut in two reads", "XTerm(388)", "", "", 5, true},
      {"xterm 388, answers broken off for longer than a key's sequence", "XTerm(388)", "", "", 60, false},
      {"xterm 331", "XTerm(331)", "", "", 0, true},
      {"xterm 330", "XTerm(330)", "", "", 0, false},
      {"another terminal's version", "kitty(0.26.5)", "", "", 0, false},
      {"a version like xterm's", "XTermish(400)", "", "", 0, false},
      {"a damaged version", "XTerm(3x8)", "", "", 0, false},
      {"the SGR given back, with colons", "", "0;48:2::1:2:3m", "", 0, true},
      {"the SGR given back, with semicolons", "kitty(0.26.5)", "48;2;1;2;3m", "", 0, true},
      {"the SGR given back with a colour space", "", "0;48:2:0:1:2:3m", "", 0, true},
      {"the SGR given back as the nearest of 256", "", "0;48;5;16m", "", 0, false},
      {"the SGR given back with another colour", "", "0;48;2;1;2;4m", "", 0, false},
      {"a malformed setting", "", "48;2;1;2;3", "", 0, false},
      {"a very long answer", "", "", "\x1bP>|XTerm(388)" + std::string(3000, '9') + "\x1b\\", 0, false},
      {"an answer that never ends", "", "", "\x1bP1$r48;2;1;2;3m", 0, false},
      {"no answers", "", "", "", 0, false},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.what);
    PtyOptions options;
    options.version = c.version;
    options.colourSetting = c.colourSetting;
    options.otherAnswer = c.otherAnswer;
    options.answerHalvesGapMilliseconds = c.halvesGap;
    options.answerDelayMilliseconds = 60;
    PtyProgram program(probe, {"poll"}, options);
    ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
    EXPECT_NE(program.output.find("93;44m"), std::string::npos) << "drawn at once, in ANSI colours";
    EXPECT_EQ(program.output.find("48;2;0;0;170"), std::string::npos);
    // After the answers: the mark in the PC's exact colours or still in ANSI.
    program.WaitUntil([&] { return program.output.find("48;2;0;0;170") != std::string::npos; }, 400);
    EXPECT_EQ(program.output.find("38;2;255;255;85;48;2;0;0;170m") != std::string::npos, c.direct);
    EXPECT_TRUE(MarkShown(program));
    program.Type("\x1b[A");
    EXPECT_TRUE(program.WaitForReport("key 0 72 alt 0")) << "keys come after any answer";
    program.Type("q");
    ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
    ExpectGivenBack(program, c.what);
  }
}

// The driver's pointer starts at the top-left cell; it is drawn only from
// the first mouse report on, where the mouse is.
TEST(TerminalMachine, ThePointerIsHiddenUntilTheFirstMouseReport) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("p");
  ASSERT_TRUE(program.WaitForReport("key 112 alt 0"));
  program.Type("\x1b[A");
  ASSERT_TRUE(program.WaitForReport("key 0 72 alt 0"));
  program.WaitUntil([] { return false; }, 100);
  EXPECT_TRUE(MarkShown(program)) << "no pointer on the top-left cell";
  program.Type("\x1b[<35;11;6M");
  ASSERT_TRUE(program.WaitForReport("mouse 80 40 0"));
  ASSERT_TRUE(program.WaitUntil([&] { return program.model.Shows(6, 11, {' ', 0x70}); })) << "the pointer shows";
  EXPECT_TRUE(MarkShown(program));
  program.Type("q");
  program.WaitForEnd();
}

// Keys typed while the program reads only the mouse (a pull-down awaiting
// the right button's release) fill the keyboard buffer: those beyond its 15
// places are dropped with a beep, and the release typed after them still
// reaches the program, which then reads the 15 kept.
TEST(TerminalMachine, KeysBeyondAFullBufferBeepAndTheReleaseAfterThemArrives) {
  struct Case {
    int typed;
    int beeps;
  };
  for (Case c : {Case{15, 0}, Case{16, 1}, Case{20, 5}}) {
    SCOPED_TRACE(std::to_string(c.typed) + " keys");
    PtyProgram program(probe, {"poll"});
    ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
    program.Type("\x1b[<2;5;5M");
    ASSERT_TRUE(program.WaitForReport("mouse 32 32 2"));
    program.Type("m");
    ASSERT_TRUE(program.WaitForReport("key 109 alt 0"));
    program.reports.clear();
    program.Type(std::string(static_cast<std::size_t>(c.typed), 'x'));
    program.WaitUntil([] { return false; }, 100);
    program.Type("\x1b[<2;5;5m");
    ASSERT_TRUE(program.WaitForReport("released"));
    program.WaitUntil(
        [&] { return std::count(program.reports.begin(), program.reports.end(), "key 120 alt 0") >= 15; });
    program.WaitUntil([] { return false; }, 50);  // nothing more comes
    EXPECT_EQ(std::count(program.reports.begin(), program.reports.end(), "key 120 alt 0"), 15);
    EXPECT_EQ(program.model.bells, c.beeps);
    program.Type("q");
    program.WaitForEnd();
  }
}

// A paste longer than the keyboard buffer, to a program that reads its
// keys, arrives whole and in order, with no beep.
TEST(TerminalMachine, APasteLongerThanTheBufferArrivesWhole) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  // None of the probe's keys that act.
  std::string pasted = "0123456789 abcdefghijklnuvxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  program.Type(pasted);
  program.WaitUntil([&] { return program.reports.size() >= pasted.size(); });
  std::vector<std::string> expected;
  for (char c : pasted) expected.push_back("key " + std::to_string(c) + " alt 0");
  EXPECT_EQ(program.reports, expected);
  EXPECT_EQ(program.model.bells, 0);
  program.Type("q");
  program.WaitForEnd();
}

// Built with AddressSanitizer (GCC says so in a macro, clang as a feature).
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(UNDER_ADDRESS_SANITIZER)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif

// The read or write calls the program has made so far, as the kernel
// counts them: `which` is "syscr:" or "syscw:".
long IoCalls(pid_t pid, const std::string& which) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string name;
  long count = -1;
  while (io >> name >> count)
    if (name == which) return count;
  return -1;
}
long ReadCalls(pid_t pid) { return IoCalls(pid, "syscr:"); }

// Whether the program is asleep, blocked in its wait for the terminal.
bool Asleep(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  std::size_t name = line.rfind(')');
  return name != std::string::npos && line.compare(name, 3, ") S") == 0;
}

// The set-up, the questions and the first frame reach the terminal in
// one write; a terminal that answers nothing gives the probe no cause to
// write more.
TEST(TerminalMachine, TheSetUpAndTheFirstFrameGoInOneWrite) {
  if (addressSanitizer) GTEST_SKIP() << "AddressSanitizer probes memory with write calls of its own";
  PtyOptions options;
  options.answersAttributes = false;
  PtyProgram program(probe, {"poll"}, options);
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  EXPECT_TRUE(program.model.privateModes[1049]);
  EXPECT_EQ(program.model.attributeQueries, 1);
  EXPECT_EQ(IoCalls(program.pid, "syscw:"), 1);
  program.Type("q");
  program.WaitForEnd();
}

// A key costs one read of the terminal: it is read once the wait has seen
// it, up to a read that gets less than it asked for, and the polls that
// follow until the program waits again read nothing.
TEST(TerminalMachine, EachKeyIsReadOnce) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.WaitUntil([] { return false; }, 50);  // the answers to the questions are in
  ASSERT_TRUE(program.WaitUntil([&] { return Asleep(program.pid); }));
  long before = ReadCalls(program.pid);
  ASSERT_GE(before, 0);
  struct Key {
    const char* typed;
    const char* seen;
  };
  const Key keys[] = {{"x", "key 120 alt 0"}, {"\x1b[B", "key 0 80 alt 0"}, {"\x1b[6~", "key 0 81 alt 0"}};
  const int presses = 21;
  for (int press = 0; press < presses; ++press) {
    const Key& key = keys[press % 3];
    program.reports.clear();
    program.Type(key.typed);
    ASSERT_TRUE(program.WaitForReport(key.seen)) << key.seen;
    ASSERT_TRUE(program.WaitUntil([&] { return Asleep(program.pid); }));
  }
  EXPECT_EQ(ReadCalls(program.pid) - before, presses);
  program.Type("q");
  program.WaitForEnd();
}

// A program that keeps busy, drawing something new at every pass, finds
// something at every poll and never waits: the terminal is read all the
// same, and its keys reach it.
TEST(TerminalMachine, AProgramThatNeverWaitsGetsItsKeys) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("+");
  ASSERT_TRUE(program.WaitForReport("key 43 alt 0"));
  for (const char* typed : {"x", "\x1b[B", "y"}) {
    program.reports.clear();
    program.Type(typed);
    program.WaitUntil([&] { return !program.reports.empty(); }, 2000);
    EXPECT_EQ(program.reports, std::vector<std::string>{typed[0] == 'x'   ? "key 120 alt 0"
                                                        : typed[0] == 'y' ? "key 121 alt 0"
                                                                          : "key 0 80 alt 0"});
  }
  EXPECT_FALSE(Asleep(program.pid)) << "it keeps drawing";
  program.Type("q");
  program.WaitForEnd();
}

// Keys typed while the program pauses keep their own times: an Esc and a
// key 100 ms later are the Esc key and that key, not Alt with it.
TEST(TerminalMachine, EscThenAKeyDuringAPauseStayTwoKeys) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("s");
  ASSERT_TRUE(program.WaitForReport("key 115 alt 0"));
  program.WaitUntil([] { return false; }, 30);
  program.Type("\x1b");
  program.WaitUntil([] { return false; }, 100);
  program.Type("x");
  ASSERT_TRUE(program.WaitForReport("slept"));
  ASSERT_TRUE(program.WaitForReport("key 120 alt 0"));
  auto slept = std::find(program.reports.begin(), program.reports.end(), "slept");
  EXPECT_EQ(std::vector<std::string>(slept + 1, program.reports.end()),
            (std::vector<std::string>{"key 27 alt 0", "key 120 alt 0"}));
  program.Type("q");
  program.WaitForEnd();
}

// Standard output written while the program has the terminal appears on
// the main screen after it is given back, in order.
TEST(TerminalMachine, StandardOutputComesAfterTheTerminalIsGivenBack) {
  PtyProgram program(probe, {"poll"});
  ASSERT_TRUE(program.WaitUntil([&] { return MarkShown(program); }));
  program.Type("o");
  ASSERT_TRUE(program.WaitForReport("key 111 alt 0"));
  program.Type("o");
  ASSERT_TRUE(program.WaitForReport("key 111 alt 0"));
  program.WaitUntil([] { return false; }, 50);
  EXPECT_EQ(program.output.find("output 1"), std::string::npos) << "not on the alternate screen";
  program.Type("q");
  ASSERT_TRUE(WIFEXITED(program.WaitForEnd()));
  std::size_t leave = program.output.rfind("\x1b[?1049l");
  // The terminal, cooking its output again, turns LF into CR LF.
  std::size_t first = program.output.find("output 1\r\r\n");
  std::size_t second = program.output.find("output 2\r\r\n");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(leave, first);
  EXPECT_LT(first, second);
  // The lines' own line ends, on the main screen, are no fault of the machine's.
  std::erase_if(program.model.faults, [](const std::string& fault) {
    return fault == "raw control byte 10" || fault == "raw control byte 13";
  });
  ExpectGivenBack(program, "output held");
}

std::string DosPath(std::string path) {
  std::replace(path.begin(), path.end(), '/', '\\');
  return path;
}

// The viewer's status line names the key that opens the menu on this
// terminal: F10 where the terminal reports no lone Alt, F12 where it keeps
// F10 for its own menu, Alt where it speaks the keyboard protocol, the row
// drawn again when that answer comes after the first frame.
TEST(TerminalMachine, TheStatusLineNamesTheKeyThatOpensTheMenu) {
  auto statusText = [](const TerminalModel& model) {
    std::string text;
    for (int column = 4; column <= 76; ++column) text += model.At(2, column).glyph;
    return text;
  };
  const std::string withF10 = "To activate Help Menu press [F10] key then select a topic, or click mouse";
  const std::string withAlt = "To activate Help Menu press [Alt] key then select a topic, or click mouse";
  const std::string withF12 = "To activate Help Menu press [F12] key then select a topic, or click mouse";
  struct Case {
    const char* what;
    bool protocol;
    int delay;
    std::vector<std::string> environment;
    int identity;
    const std::string& before;  // the line before the answers
    const std::string& after;
  };
  for (const Case& c : {Case{"no keyboard protocol", false, 0, {}, -1, withF10, withF10},
                        Case{"the protocol, answered late", true, 150, {}, -1, withF10, withAlt},
                        Case{"the protocol, answered at once", true, 0, {}, -1, withAlt, withAlt},
                        Case{"GNOME Terminal, by its variable", false, 150, {"VTE_VERSION=7006"}, 65, withF12, withF12},
                        Case{"a VTE terminal by its answer alone", false, 150, {}, 65, withF10, withF12}}) {
    SCOPED_TRACE(c.what);
    PtyOptions options;
    options.speaksKeyboardProtocol = c.protocol;
    options.answerDelayMilliseconds = c.delay;
    options.environment = c.environment;
    options.identity = c.identity;
    PtyProgram program(QUILO_BINARY, {"/PC:" + DosPath(DEMO_DIRECTORY) + "\\QUILO"}, options);
    ASSERT_TRUE(program.WaitUntil([&] {
      std::string text = statusText(program.model);
      return text == withF10 || text == withAlt || text == withF12;
    })) << statusText(program.model);
    if (c.delay > 0) {
      EXPECT_EQ(statusText(program.model), c.before) << "drawn before the answer";
    }
    program.WaitUntil([&] { return statusText(program.model) == c.after && program.model.attributeQueries > 0; }, 600);
    program.WaitUntil([] { return false; }, c.delay + 100);
    EXPECT_EQ(statusText(program.model), c.after);
    // The name in the line's own colours.
    const ModelCell& name = program.model.At(2, 32);
    const ModelCell& line = program.model.At(2, 4);
    EXPECT_EQ(name.foreground, line.foreground);
    EXPECT_EQ(name.background, line.background);
    program.Signal(SIGTERM);
    program.WaitForEnd();
    EXPECT_TRUE(program.model.faults.empty()) << program.model.faults.front();
  }
}

}  // namespace
}  // namespace termtest
