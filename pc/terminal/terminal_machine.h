// The live machine: the virtual PC on the user's terminal. It takes the
// terminal over at the first screen output or input poll, so that a run that
// ends before drawing leaves the terminal untouched and needs none.
//
// Video memory is presented when the program polls for input or pauses:
// only what changed since the last presentation, in one write. Terminal
// input becomes BIOS keystrokes, the Alt flag and the mouse driver's state,
// one change at a time, each seen by several of the program's polls before
// the next, as the PC's keyboard and mouse would give them. When polls keep
// finding nothing and nothing is due, the machine blocks on the terminal
// until input or a signal, so that a program idling in its polling loop
// costs no processor time and wakes nothing.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "pc/terminal/terminal_answers.h"
#include "pc/terminal/terminal_input.h"
#include "pc/terminal/terminal_kinds.h"
#include "pc/terminal/terminal_render.h"
#include "pc/terminal/terminal_session.h"
#include "pc/virtual_pc.h"

namespace pc {

class TerminalMachine : public VirtualPc {
 public:
  TerminalMachine(int argc, char** argv);
  ~TerminalMachine() override;
  TerminalMachine(const TerminalMachine&) = delete;
  TerminalMachine& operator=(const TerminalMachine&) = delete;

  std::string CommandTail() override;
  std::string EnvironmentProgramPath() override;
  void WriteStandardOutput(std::string_view bytes) override;
  void WriteStandardError(std::string_view bytes) override;
  [[noreturn]] void Exit(std::uint8_t code) override;
  // The host's standard handles as they are: a terminal is the console, a
  // file or a pipe a file on C:.
  std::uint16_t DeviceInformation(std::uint16_t handle, std::uint16_t& information) override;
  std::string TerminalUnavailable() override;
  void Sleep(std::uint32_t microseconds) override;
  void WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) override;
  void WriteVideoRun(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes, int count,
                     int step) override;
  KeyboardReach KeysReached() override;
  void Beep() override;
  // The keyboard BIOS's waiting read is a text field's (the line editor's):
  // what comes meanwhile is taken as typed. The console read is the menus'.
  BiosKey WaitKey() override;
  std::optional<std::uint8_t> DirectConsoleInput() override;

 protected:
  void InputPoll() override;
  void WaitForInput() override;
  std::uint32_t Ticks() override;

 private:
  // One change of the keyboard or the mouse, waiting to be shown to the
  // program's polls.
  struct InputStep {
    enum class Kind : std::uint8_t { key, emulatedAlt, realAlt, mouse };
    Kind kind = Kind::key;
    BiosKey key{};
    bool held = false;  // emulatedAlt, realAlt
    int side = 0;       // realAlt: 0 left, 1 right
    int column = 1;     // mouse
    int row = 1;
    int buttons = 0;
    bool motionOnly = false;  // mouse: the buttons as they were
  };
  enum class Terminal : std::uint8_t { untouched, live, absent };

  void TakeOver();
  void HandleSignals();
  void EndWithoutTerminal();
  bool ReadInput();
  // Routes one event: input to the queue of steps, an answer to what is
  // known of the terminal.
  void Accept(const TerminalEvent& event);
  void QueueKey(const TerminalEvent& event);
  void QueueAltTap();
  void QueueRealAlt(int side, bool held);
  void QueueMouse(const TerminalEvent& event);
  void ActOnAnswer(const AnswerChanges& changes);
  // Acts on what the terminal's kind, as known now, does differently.
  void UseQuirks(const TerminalQuirks& quirks);
  void ReleaseRealAlt();
  void UseDirectColour();
  void UpdateShapeUndo();
  // Writes to standard output or error at once, or holds it while the
  // terminal is taken over and the descriptor is that terminal.
  void WriteHeld(int descriptor, std::string& held, std::string_view bytes);
  bool ApplyNextStep();
  void UpdateAlt();
  bool Present();  // true when something changed on the terminal
  // Copies the rows of video memory that changed into the image, and says
  // which they were (index 0 for row 1).
  std::vector<bool> UpdateImage();
  void Idle(bool foundSomething);
  // Blocks as TerminalSession::Wait does, which looks at the terminal: the
  // run of busy polls starts again. True when the terminal has input.
  bool WaitForTerminal(int milliseconds);
  int MillisecondsToEscapeTimeout() const;
  // Blinking in software: whether blinking cells show now, and how long
  // until they change; -1 while no blinking cell is on the screen (or the
  // terminal blinks them itself), so that nothing wakes the program.
  bool BlinkOn() const;
  int MillisecondsToBlink() const;
  // The nearer of two waits, either of which may be -1 for none.
  static int Sooner(int a, int b);

  std::string programName_;  // for the one line of a run with no terminal
  std::string commandTail_;
  std::uint64_t startNanos_;
  Terminal terminal_ = Terminal::untouched;
  TerminalSession session_;
  TerminalView view_;
  bool linuxConsole_ = false;

  InputDecoder decoder_;
  std::vector<TerminalEvent> events_;
  std::uint64_t lastInputNanos_ = 0;
  std::deque<InputStep> steps_;
  int pollsSinceStep_ = 0;
  int emptyPolls_ = 0;
  int busyPolls_ = 0;  // since the terminal was last read or waited on
  TerminalAnswers answers_;
  TerminalSigns signs_;  // the environment's and the answers'
  TerminalQuirks quirks_;
  bool readingText_ = false;   // the program's last key read was a text field's
  bool shapeChanged_ = false;  // the machine has set the cursor's shape
  std::string shapeUndo_;
  bool mouseReported_ = false;
  std::string heldOutput_;  // standard output for the terminal, once given back
  std::string heldErrors_;  // standard error likewise

  // The Alt flag is held while any of these is.
  bool emulatedAlt_ = false;  // for a key that came with ESC before it, and for F10 and F12
  bool realAlt_[2] = {false, false};
  bool consoleAlt_ = false;
  bool queuedRealAlt_[2] = {false, false};  // the real Alt keys once the queued steps are in
  int queuedButtons_ = 0;                   // the mouse buttons once the queued steps are in

  // Video memory's cells as the last presentation took them.
  ScreenImage image_;
  // What the last presentation showed besides the cells; every row is
  // drawn again when the terminal's screen or its way of showing changed.
  bool screenChanged_ = true;
  CursorState shownCursor_{};
  MousePointer shownPointer_{};
  bool blinkingShown_ = false;  // blinking in software, a blinking cell is on the screen
  bool shownBlinkOn_ = true;
};

}  // namespace pc
