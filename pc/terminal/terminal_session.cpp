#include "pc/terminal/terminal_session.h"

#include <fcntl.h>
#include <linux/keyboard.h>
#include <linux/tiocl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "pc/terminal/monotonic_clock.h"
#include "pc/terminal/sequences.h"
#include "pc/terminal/terminal_input.h"

namespace pc {
namespace {

// Signals whose default action ends the process: the terminal is put back
// first, then the signal goes on with its default action. The fatal ones
// are raised by a fault as well as sent; the others are only sent.
constexpr std::array<int, 7> faultSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::array<int, 12> endingSignals = {
    SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGXCPU, SIGXFSZ, SIGPWR,
};

// CAN ends any escape sequence the terminal is in the middle of reading,
// should a signal cut one of ours short.
constexpr char cancel = 0x18;
// How long giving back waits for the terminal's answers to arrive.
constexpr int drainMilliseconds = 300;
// How often a program given back and running in the background looks
// whether it is in the foreground again.
constexpr int backgroundMilliseconds = 50;
// A terminal that has not answered a query within this time never will.
constexpr std::uint64_t answerNanos = 1000000000ULL;

// What the signal handlers may touch: plain data, set up while they are
// held off.
struct SignalShared {
  volatile sig_atomic_t active = 0;   // taken over and not given back
  volatile sig_atomic_t stopped = 0;  // given back for a stop, to be set up again
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t continued = 0;
  int fd = -1;
  int wake = -1;
  termios original{};
  termios raw{};
  char undo[TerminalSession::undoCapacity]{};
  std::size_t undoLength = 0;
  std::array<struct sigaction, 65> previous{};
  std::array<bool, 65> installed{};
};
SignalShared shared;

}  // namespace

bool WriteAll(int descriptor, std::string_view bytes, Patience patience) {
  while (!bytes.empty()) {
    // Stopped, the terminal is the shell's: the rest would land on its
    // screen, and the resume draws everything anyway.
    if (patience == Patience::untilStopped && shared.stopped) return true;
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out{descriptor, POLLOUT, 0};
      int ready = ::poll(&out, 1, 1000);
      if (ready < 0 && errno != EINTR) return false;
      if (ready == 0 && patience == Patience::oneSecond) return false;
    } else if (written < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

namespace {

void Wake() {
  if (shared.wake >= 0) {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(shared.wake, &byte, 1);
  }
}

// Holds off SIGTTOU for a scope, so that giving the terminal back goes
// through even when the process is no longer in the foreground: the shell
// takes the terminal back as soon as another process of the job stops,
// which may be before this one has put the modes back. Unblocked, the
// change would stop the process inside its signal handler, and that stop
// would take the continue that fg sends, leaving the program stopped while
// it holds the terminal. Safe in a signal handler.
struct BackgroundChangeAllowed {
  BackgroundChangeAllowed() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTTOU);
    ::sigprocmask(SIG_BLOCK, &held, &before);
  }
  ~BackgroundChangeAllowed() { ::sigprocmask(SIG_SETMASK, &before, nullptr); }
  BackgroundChangeAllowed(const BackgroundChangeAllowed&) = delete;
  BackgroundChangeAllowed& operator=(const BackgroundChangeAllowed&) = delete;
  sigset_t before{};
};

// One write of the prepared undo bytes and the terminal's modes put back.
void UndoFromSignal() {
  if (!shared.active) return;
  shared.active = 0;
  BackgroundChangeAllowed allowed;
  WriteAll(shared.fd, {shared.undo, shared.undoLength}, Patience::oneSecond);
  ::tcsetattr(shared.fd, TCSAFLUSH, &shared.original);
}

void SetDisposition(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(signal, &action, nullptr);
}

void OnEndingSignal(int signal) {
  int saved = errno;
  UndoFromSignal();
  // The signal goes on: pending until this handler returns, then acted on
  // by default (a fault that repeats does the same).
  SetDisposition(signal, SIG_DFL);
  ::raise(signal);
  errno = saved;
}

void OnStop(int) {
  int saved = errno;
  if (shared.active) {
    UndoFromSignal();
    shared.stopped = 1;
  }
  SetDisposition(SIGTSTP, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  ::raise(SIGTSTP);
  // Continued, or never stopped (a process group with no shell above it
  // to continue it is not stopped): either way the machine sets the
  // terminal up again at its next poll.
  SetDisposition(SIGTSTP, OnStop);
  shared.continued = 1;
  Wake();
  errno = saved;
}

void OnContinue(int) {
  int saved = errno;
  shared.continued = 1;
  Wake();
  errno = saved;
}

void OnResize(int) {
  int saved = errno;
  shared.resized = 1;
  Wake();
  errno = saved;
}

// Handles a signal unless the process was started with it ignored (as
// nohup does with SIGHUP), which it stays; a fault is handled in any case,
// since ignoring it does not stop it ending the process.
void Install(int signal, void (*handler)(int), bool evenIfIgnored = false) {
  struct sigaction previous {};
  ::sigaction(signal, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN && !evenIfIgnored) return;
  shared.previous[static_cast<std::size_t>(signal)] = previous;
  shared.installed[static_cast<std::size_t>(signal)] = true;
  SetDisposition(signal, handler);
}

void UninstallAll() {
  for (std::size_t signal = 0; signal < shared.installed.size(); ++signal) {
    if (!shared.installed[signal]) continue;
    ::sigaction(static_cast<int>(signal), &shared.previous[signal], nullptr);
    shared.installed[signal] = false;
  }
}

// Holds off, for a scope, the signals that the code changing the terminal's
// state cannot raise itself, so that a handler never sees it half changed.
struct HeldSignals {
  HeldSignals() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : endingSignals) sigaddset(&held, signal);
    for (int signal : {SIGTSTP, SIGCONT, SIGWINCH}) sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &before);
  }
  ~HeldSignals() { ::sigprocmask(SIG_SETMASK, &before, nullptr); }
  HeldSignals(const HeldSignals&) = delete;
  HeldSignals& operator=(const HeldSignals&) = delete;
  sigset_t before{};
};

// Every undo, in the order it is sent: CAN first, then the cursor's shape,
// then the steps, the last pushed first.
std::string UndoOf(std::string_view shapeUndo, std::string_view leave) {
  return std::string(1, cancel) + std::string(shapeUndo) + std::string(leave);
}

termios RawModeOf(termios mode) {
  mode.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
  mode.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  mode.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  mode.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  mode.c_cflag |= CS8;
  mode.c_cc[VMIN] = 1;
  mode.c_cc[VTIME] = 0;
  return mode;
}

}  // namespace

TerminalSession::~TerminalSession() { GiveBack(); }

namespace {

constexpr const char* terminalPath = "/dev/tty";

// The process's terminal, opened for the session, or -1 with errno set.
int OpenTerminal() { return ::open(terminalPath, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK); }

}  // namespace

std::string TerminalSession::Unavailable() {
  int fd = OpenTerminal();
  termios modes{};
  int error = fd < 0 ? errno : ::tcgetattr(fd, &modes) != 0 ? errno : 0;
  if (fd >= 0) ::close(fd);
  return error == 0 ? std::string() : std::string(terminalPath) + ": " + std::strerror(error);
}

bool TerminalSession::TakeOver() {
  if (fd_ >= 0) return true;
  int fd = OpenTerminal();
  if (fd < 0) return false;
  termios original{};
  int wake[2];
  if (::tcgetattr(fd, &original) != 0 || ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  wakeRead_ = wake[0];
  wakeWrite_ = wake[1];
  lost_ = false;
  inputSeen_ = false;
  holding_ = false;
  held_.clear();
  enter_.clear();
  leave_.clear();
  shapeUndo_.clear();
  answersOwed_ = 0;
  HeldSignals held;
  shared.fd = fd;
  shared.wake = wakeWrite_;
  shared.original = original;
  shared.raw = RawModeOf(original);
  shared.undo[0] = cancel;
  shared.undoLength = 1;
  shared.stopped = 0;
  shared.resized = 0;
  shared.continued = 0;
  for (int signal : faultSignals) Install(signal, OnEndingSignal, true);
  for (int signal : endingSignals) Install(signal, OnEndingSignal);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  Install(SIGWINCH, OnResize);
  // Keys typed before the program drew stay to be read, as the PC's
  // keyboard buffer keeps them.
  ::tcsetattr(fd, TCSADRAIN, &shared.raw);
  shared.active = 1;
  return true;
}

bool TerminalSession::Push(std::string_view enter, std::string_view leave) {
  if (fd_ < 0) return false;
  // The undo first: a signal between the two finds it ready.
  std::string undo = std::string(leave) + leave_;
  if (!PrepareUndo(shapeUndo_, undo)) return false;
  leave_ = undo;
  enter_ += enter;
  Write(enter);
  return true;
}

void TerminalSession::Withdraw(std::string_view enter, std::string_view now) {
  if (fd_ < 0) return;
  if (std::size_t at = enter_.find(enter); at != std::string::npos) enter_.erase(at, enter.size());
  Write(now);
}

bool TerminalSession::SetShapeUndo(std::string_view leave) {
  if (fd_ < 0 || !PrepareUndo(leave, leave_)) return false;
  shapeUndo_ = leave;
  return true;
}

std::string TerminalSession::Undo() const { return UndoOf(shapeUndo_, leave_); }

bool TerminalSession::PrepareUndo(std::string_view shapeUndo, std::string_view leave) {
  std::string undo = UndoOf(shapeUndo, leave);
  if (undo.size() > undoCapacity) return false;
  HeldSignals held;
  std::memcpy(shared.undo, undo.data(), undo.size());
  shared.undoLength = undo.size();
  return true;
}

void TerminalSession::Query(std::string_view questions) {
  if (fd_ < 0) return;
  Write(questions);
  Write(sequence::askDeviceAttributes);
  ++answersOwed_;
  queriedAt_ = MonotonicNanos();
}

void TerminalSession::AnswerArrived() {
  if (answersOwed_ > 0) --answersOwed_;
}

void TerminalSession::Write(std::string_view bytes) {
  if (holding_) {
    held_ += bytes;
    return;
  }
  // Stopped: the terminal is the shell's until the machine sets it up again.
  if (fd_ < 0 || lost_ || bytes.empty()) return;
  if (!WriteAll(fd_, bytes, Patience::untilStopped)) lost_ = true;
}

void TerminalSession::SendHeld() {
  if (!holding_) return;
  holding_ = false;
  std::string held;
  held.swap(held_);
  Write(held);
}

std::string TerminalSession::Read() {
  std::string got;
  inputSeen_ = false;
  // Given back for a stop, the terminal's input is the shell's.
  if (fd_ < 0 || lost_ || shared.stopped) return got;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n > 0) {
      got.append(buffer, static_cast<std::size_t>(n));
      // A read that got less than it asked for took all there was: asking
      // again would find nothing.
      if (static_cast<std::size_t>(n) < sizeof buffer) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    bool nothingYet = n < 0 && errno == EAGAIN;
    if (!nothingYet && !shared.stopped) lost_ = true;
    break;
  }
  return got;
}

bool TerminalSession::Wait(int milliseconds) {
  if (fd_ < 0) {
    if (milliseconds < 0) milliseconds = 1000;
    timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    ::nanosleep(&pause, nullptr);
    return false;
  }
  // Nothing is waited for with questions not yet sent.
  SendHeld();
  std::array<pollfd, 2> watched = {{{fd_, POLLIN, 0}, {wakeRead_, POLLIN, 0}}};
  // While the terminal is lost or given back there is nothing to read from
  // it; given back, a short wait lets the next poll see a return to the
  // foreground.
  nfds_t count = lost_ || shared.stopped ? 1 : 2;
  if (shared.stopped && (milliseconds < 0 || milliseconds > backgroundMilliseconds))
    milliseconds = backgroundMilliseconds;
  pollfd* first = count == 2 ? &watched[0] : &watched[1];
  if (::poll(first, count, milliseconds) > 0) {
    if (watched[1].revents & POLLIN) {
      char drop[64];
      while (::read(wakeRead_, drop, sizeof drop) > 0) {
      }
    }
    if (count == 2 && (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL))) lost_ = true;
    if (count == 2 && (watched[0].revents & POLLIN)) inputSeen_ = true;
  }
  return inputSeen_;
}

TerminalSize TerminalSession::Size() const {
  winsize size{};
  if (fd_ < 0 || ::ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return {};
  return {size.ws_row, size.ws_col};
}

std::optional<bool> TerminalSession::ConsoleAltHeld() const {
  if (fd_ < 0) return std::nullopt;
  char request = TIOCL_GETSHIFTSTATE;
  if (::ioctl(fd_, TIOCLINUX, &request) != 0) return std::nullopt;
  return (request & (1 << KG_ALT)) != 0;
}

bool TerminalSession::TakeResized() {
  if (!shared.resized) return false;
  shared.resized = 0;
  return true;
}

bool TerminalSession::TakeContinued() {
  // Given back and running in the background (the shell's bg), the
  // program is brought to the foreground by fg without a signal: it looks
  // at every poll.
  if (!shared.continued && !shared.stopped) return false;
  if (fd_ < 0 || ::tcgetpgrp(fd_) != ::getpgrp()) {
    shared.continued = 0;
    return false;
  }
  shared.continued = 0;
  HeldSignals held;
  // Raw mode again in any case: the shell may have set its own while the
  // process stood stopped.
  ::tcsetattr(fd_, TCSADRAIN, &shared.raw);
  if (shared.stopped) {
    shared.stopped = 0;
    shared.active = 1;
    // Still held, the set-up has not gone out yet: it goes with what is held.
    if (!holding_) WriteAll(fd_, enter_, Patience::oneSecond);
  }
  return true;
}

void TerminalSession::Drain() {
  InputDecoder decoder;
  std::vector<TerminalEvent> events;
  std::uint64_t deadline = MonotonicNanos() + drainMilliseconds * nanosPerMillisecond;
  char buffer[1024];
  for (;;) {
    std::uint64_t now = MonotonicNanos();
    if (now >= deadline) return;
    // With every answer in, a short quiet moment lets the last mouse
    // reports in flight arrive too.
    int wait = answersOwed_ > 0 ? MillisecondsUntil(deadline) : 15;
    pollfd in{fd_, POLLIN, 0};
    int ready = ::poll(&in, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      if (answersOwed_ > 0) continue;  // until the deadline
      return;
    }
    ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n <= 0) {
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return;
    }
    DecodeInput(decoder, {buffer, static_cast<std::size_t>(n)}, events);
    for (const TerminalEvent& event : events)
      if (event.kind == TerminalEvent::Kind::deviceAttributes) AnswerArrived();
    events.clear();
  }
}

void TerminalSession::GiveBack() {
  if (fd_ < 0) return;
  // The set-up goes out before its undo, as it was written.
  SendHeld();
  {
    HeldSignals held;
    if (shared.active) {
      shared.active = 0;
      std::string undo = Undo();
      // Ask once more: the answer comes after everything the terminal sent
      // before, so waiting for it drains those too. A terminal that never
      // answered is not asked.
      bool answers = answersOwed_ == 0 || MonotonicNanos() - queriedAt_ < answerNanos;
      if (answers) {
        undo += sequence::askDeviceAttributes;
        ++answersOwed_;
      } else {
        answersOwed_ = 0;
      }
      BackgroundChangeAllowed allowed;
      if (!lost_) {
        WriteAll(fd_, undo, Patience::oneSecond);
        Drain();
      }
      ::tcsetattr(fd_, TCSAFLUSH, &shared.original);
    }
    shared.stopped = 0;
    shared.fd = -1;
    shared.wake = -1;
    UninstallAll();
  }
  ::close(fd_);
  ::close(wakeRead_);
  ::close(wakeWrite_);
  fd_ = wakeRead_ = wakeWrite_ = -1;
}

}  // namespace pc
