// The user's terminal, taken over for the run and given back on every way
// out. Taking it over opens /dev/tty (standard input and output may be
// redirected), puts it in raw mode and then sets it up step by step; each
// step pushes the bytes that undo it, and giving back sends them in reverse
// order and puts the terminal's modes back. The same undoing runs from the
// signal handlers: SIGTERM, SIGHUP, SIGINT and the other signals that end a
// process, the fatal ones (SIGSEGV and the like: one write of the prepared
// bytes and tcsetattr, then the signal goes on), and SIGTSTP, after which
// SIGCONT asks for the set-up again. SIGWINCH is noted for a repaint.
//
// One session at a time: the signal handlers reach it through the one
// record they may touch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

struct TerminalSize {
  int rows = 25;
  int columns = 80;
};

// How WriteAll waits while a descriptor opened without blocking (the
// terminal) cannot take more.
enum class Patience : std::uint8_t {
  always,        // as long as it takes, as a blocking write would
  untilStopped,  // as long as it takes, unless a stop signal gives the terminal back meanwhile
  oneSecond,     // a second without progress at most: in a signal handler, and giving back
};

// Writes all of the bytes, through interruptions by signals. False when
// the descriptor failed, or a busy one outlasted the patience. Safe in a
// signal handler: it calls write and poll only.
bool WriteAll(int descriptor, std::string_view bytes, Patience patience);

class TerminalSession {
 public:
  TerminalSession() = default;
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Opens the terminal and puts it in raw mode (no echo; Ctrl+C, Ctrl+Z,
  // Ctrl+S and Ctrl+Q come in as bytes). False when the process has no
  // terminal, and then nothing has changed.
  bool TakeOver();
  bool Active() const { return fd_ >= 0; }
  // Why the process has no terminal to take over: the host's words for
  // what opening /dev/tty or reading its modes met; empty when it has one.
  // Keeps nothing open.
  static std::string Unavailable();

  // What the signal handlers can send to give the terminal back: every
  // undo together, the shape's among them.
  static constexpr std::size_t undoCapacity = 512;

  // Sends `enter` and keeps `leave` to send when the terminal is given
  // back, before the steps pushed earlier. A step whose undo would not fit
  // beside the others is not taken: false, and nothing is sent, so that
  // the terminal is never in a state that a signal could not undo.
  bool Push(std::string_view enter, std::string_view leave);
  // A step found not to be wanted after all: `now` is sent, and a resume
  // no longer sends `enter`. Its undo stays, which is harmless.
  void Withdraw(std::string_view enter, std::string_view now);
  // Bytes to send first when the terminal is given back, in place of any
  // set before: what puts the cursor's shape back. False, and the undo as
  // it was, when they would not fit.
  bool SetShapeUndo(std::string_view leave);
  // Sends the questions, then the device-attributes query, which the
  // terminal answers in any case, after the others; that answer is owed
  // until AnswerArrived, and giving back waits for what is owed so that no
  // late answer reaches the shell.
  void Query(std::string_view questions);
  void AnswerArrived();

  // Writes all of the bytes, waiting while the terminal is busy.
  void Write(std::string_view bytes);
  // From HoldWrites to SendHeld, what is written (the steps pushed, the
  // questions, a frame) is kept and then sent in one write, so that the
  // take-over's set-up, its questions and the first frame reach the
  // terminal together. A wait and giving back send what is held first.
  void HoldWrites() { holding_ = fd_ >= 0; }
  void SendHeld();
  // What has arrived, without waiting: reads until a read gets less than
  // it asked for, so that a key costs one read.
  std::string Read();
  // Blocks until input arrives, a signal is noted, or the time is up
  // (-1: no time limit). True when the terminal has input to read.
  bool Wait(int milliseconds);
  // Whether the last wait saw input that no read has taken since.
  bool InputSeen() const { return inputSeen_; }

  TerminalSize Size() const;
  // On the Linux virtual console: whether an Alt key is held, from the
  // console's shift state. Nothing elsewhere.
  std::optional<bool> ConsoleAltHeld() const;

  // SIGWINCH since the last call.
  bool TakeResized();
  // SIGCONT since the last call, or back in the foreground after one in
  // the background. When the terminal had been given back for a stop
  // (SIGTSTP), it has been set up again, raw mode and every pushed step,
  // and the screen must be drawn whole. In the background the terminal
  // stays the shell's.
  bool TakeContinued();
  // The terminal went away (hangup, read or write error).
  bool Lost() const { return lost_; }

  // Sends the undo steps, reads and drops what the terminal still sends
  // (answers, mouse reports), and restores its modes. Idempotent.
  void GiveBack();

 private:
  void Drain();
  std::string Undo() const;  // every undo, in the order it is sent
  // Hands the signal handlers the undo of `shapeUndo` and `leave`: false,
  // and nothing changed, when it does not fit.
  bool PrepareUndo(std::string_view shapeUndo, std::string_view leave);
  int fd_ = -1;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  bool lost_ = false;
  bool inputSeen_ = false;
  bool holding_ = false;
  std::string held_;   // written while holding
  std::string enter_;  // every pushed step's set-up, in order, for a resume
  std::string leave_;  // every pushed step's undo, last pushed first
  std::string shapeUndo_;
  int answersOwed_ = 0;
  std::uint64_t queriedAt_ = 0;  // monotonic nanoseconds of the last Query
};

}  // namespace pc
