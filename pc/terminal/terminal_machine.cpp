#include "pc/terminal/terminal_machine.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

namespace pc {
namespace {

// Polls a queued change must stay visible before the next is applied.
constexpr int settlePolls = 16;
// Polls that find nothing before the machine starts blocking.
constexpr int idlePolls = 64;
// How long one idle poll blocks at most. Input ends the wait at once; on
// the Linux console the Alt key sends nothing and is read at each poll, so
// the wait is shorter there.
constexpr int idleMilliseconds = 50;
constexpr int consoleIdleMilliseconds = 20;
// How long a lone ESC waits for the rest of a sequence.
constexpr std::uint64_t escapeNanos = 25000000ULL;
// The keyboard protocol's flags: disambiguate (1), report event types (2),
// report all keys as escape codes (8, which brings the Alt key's own
// presses and releases) and report the text a key types (16, so that
// shifted keys are right on any keyboard layout).
constexpr std::string_view pushKeyboardFlags = "\x1b[>27u";
constexpr std::string_view popKeyboardFlags = "\x1b[<u";

std::uint64_t MonotonicNanos() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ULL +
         static_cast<std::uint64_t>(now.tv_nsec);
}

// DOS passes at most 127 characters after the program's name.
std::string JoinArguments(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail.substr(0, 127);
}

ColourMode ColoursOfTerminal() {
  const char* colourTerm = std::getenv("COLORTERM");
  if (colourTerm == nullptr) return ColourMode::ansi16;
  std::string value = colourTerm;
  return value == "truecolor" || value == "24bit" ? ColourMode::direct : ColourMode::ansi16;
}

// Erasing fills the background colour set in nearly every terminal; GNU
// screen does not (it sets TERM to screen, as tmux does by default, but
// tmux says so in TMUX), nor do the terminals of before colour.
bool EraseFillsBackground() {
  const char* term = std::getenv("TERM");
  if (term == nullptr) return false;
  std::string name = term;
  if (name.starts_with("screen")) return std::getenv("TMUX") != nullptr;
  for (const char* old : {"", "dumb", "ansi", "vt52", "vt100", "vt102", "vt220", "vt320"})
    if (name == old) return false;
  return true;
}

bool SamePointer(const MousePointer& a, const MousePointer& b) {
  return a.visible == b.visible && a.x == b.x && a.y == b.y && a.screenMask == b.screenMask &&
         a.pointerMask == b.pointerMask;
}

bool SameCursor(const CursorState& a, const CursorState& b) {
  return a.row == b.row && a.column == b.column && a.startLine == b.startLine && a.endLine == b.endLine;
}

void WriteAll(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

TerminalMachine::TerminalMachine(int argc, char** argv)
    : VirtualPc(ProfileFor(7), 25, true),
      commandTail_(JoinArguments(argc, argv)),
      startNanos_(MonotonicNanos()) {
  disk_.root = "/";
  disk_.followHostDirectory = true;
}

TerminalMachine::~TerminalMachine() = default;

std::string TerminalMachine::CommandTail() { return commandTail_; }

std::string TerminalMachine::EnvironmentProgramPath() {
  std::vector<char> buffer(4096);
  ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  return DosFormOf(disk_, std::string(buffer.data(), static_cast<std::size_t>(length)));
}

void TerminalMachine::WriteStandardOutput(std::string_view bytes) { WriteAll(STDOUT_FILENO, bytes); }

void TerminalMachine::WriteStandardError(std::string_view bytes) { heldErrors_.append(bytes); }

void TerminalMachine::Exit(std::uint8_t code) {
  session_.GiveBack();
  WriteAll(STDERR_FILENO, heldErrors_);
  std::exit(code);
}

void TerminalMachine::Sleep(std::uint32_t microseconds) {
  Present();
  timespec wait{static_cast<time_t>(microseconds / 1000000),
                static_cast<long>(microseconds % 1000000) * 1000};
  while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

void TerminalMachine::WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  VirtualPc::WriteVideo(segment, offset, value);
  screenChanged_ = true;
  TakeOver();
}

std::uint32_t TerminalMachine::Ticks() {
  // 18.2065 ticks a second, as the PC's timer counts them.
  std::uint64_t elapsed = MonotonicNanos() - startNanos_;
  return static_cast<std::uint32_t>(elapsed / 54925494ULL);
}

// --- Taking the terminal over ---

void TerminalMachine::TakeOver() {
  if (terminal_ != Terminal::untouched) return;
  if (!session_.TakeOver()) {
    terminal_ = Terminal::absent;
    return;
  }
  terminal_ = Terminal::live;
  linuxConsole_ = session_.ConsoleAltHeld().has_value();
  // The console has no alternate screen: it is cleared on the way out.
  session_.Push("\x1b[?1049h", linuxConsole_ ? "\x1b[?1049l\x1b[0m\x1b[H\x1b[2J" : "\x1b[?1049l");
  session_.Push("\x1b[?7l", "\x1b[?7h");
  // Colours, scroll margins and the cursor's look, as the terminal's own.
  session_.Push("", linuxConsole_ ? "\x1b[0m\x1b[r\x1b[?25h\x1b[?0c" : "\x1b[0m\x1b[r\x1b[?25h\x1b[0 q");
  session_.Push("\x1b[?1003h\x1b[?1006h", "\x1b[?1006l\x1b[?1003l");
  // The answer comes when it comes; the first frame does not wait for it.
  session_.Query();
  TerminalSize size = session_.Size();
  ResetView(view_, size.rows, size.columns);
  view_.colours = ColoursOfTerminal();
  view_.consoleCursor = linuxConsole_;
  view_.eraseFillsBackground = EraseFillsBackground();
  screenChanged_ = true;
}

void TerminalMachine::HandleSignals() {
  if (session_.TakeContinued()) {
    TerminalSize size = session_.Size();
    ResetView(view_, size.rows, size.columns);
    screenChanged_ = true;
    // An Alt key let go while the shell had the terminal went unseen.
    ReleaseRealAlt();
  }
  if (session_.TakeResized()) {
    TerminalSize size = session_.Size();
    ResetView(view_, size.rows, size.columns);
    screenChanged_ = true;
  }
  if (session_.Lost()) {
    // Nobody is left to read the screen or type: the run ends as a
    // hangup would end it.
    Exit(129);
  }
}

// A program that waits for input with no terminal to take it from would
// wait for ever: nobody can see its screen or type, so the run ends as a
// hangup would end it.
void TerminalMachine::EndWithoutTerminal() {
  if (terminal_ == Terminal::absent) Exit(129);
}

// --- Input ---

bool TerminalMachine::ReadInput() {
  std::string bytes = session_.Read();
  std::uint64_t now = MonotonicNanos();
  if (!bytes.empty()) {
    lastInputNanos_ = now;
    DecodeInput(decoder_, bytes, events_);
  } else if (InputPending(decoder_) && now - lastInputNanos_ >= escapeNanos) {
    ExpireInput(decoder_, events_);
  }
  for (const TerminalEvent& event : events_) Accept(event);
  bool found = !bytes.empty() || !events_.empty();
  events_.clear();
  return found;
}

void TerminalMachine::Accept(const TerminalEvent& event) {
  InputStep step;
  switch (event.kind) {
    case TerminalEvent::Kind::key: {
      step.key = event.key;
      // A key typed with Alt while no Alt key is known to be held (an
      // ESC-prefixed key) brings Alt down before it and up after it.
      bool altKnown = queuedRealAlt_[0] || queuedRealAlt_[1] || consoleAlt_;
      bool wrap = event.alt && !altKnown;
      InputStep altDown;
      altDown.kind = InputStep::Kind::emulatedAlt;
      altDown.held = true;
      if (wrap) steps_.push_back(altDown);
      steps_.push_back(step);
      if (wrap) {
        altDown.held = false;
        steps_.push_back(altDown);
      }
      return;
    }
    case TerminalEvent::Kind::altTap:
      step.kind = InputStep::Kind::emulatedAlt;
      step.held = true;
      steps_.push_back(step);
      step.held = false;
      steps_.push_back(step);
      return;
    case TerminalEvent::Kind::altPress:
    case TerminalEvent::Kind::altRelease:
      step.kind = InputStep::Kind::realAlt;
      step.held = event.kind == TerminalEvent::Kind::altPress;
      step.side = event.side;
      queuedRealAlt_[event.side] = step.held;
      steps_.push_back(step);
      return;
    case TerminalEvent::Kind::mouse:
      step.kind = InputStep::Kind::mouse;
      step.column = event.column;
      step.row = event.row;
      step.buttons = event.buttons;
      step.motionOnly = event.buttons == queuedButtons_;
      queuedButtons_ = event.buttons;
      // Motion replaces motion still waiting: only where the pointer is
      // now matters. A press or release keeps its own place.
      if (step.motionOnly && !steps_.empty() && steps_.back().kind == InputStep::Kind::mouse &&
          steps_.back().motionOnly) {
        steps_.back() = step;
        return;
      }
      steps_.push_back(step);
      return;
    case TerminalEvent::Kind::focusOut:
      // The Alt key is let go in another window (Alt+Tab) without a word
      // to this one.
      ReleaseRealAlt();
      return;
    case TerminalEvent::Kind::keyboardFlags:
      keyboardFlagsAnswered_ = true;
      return;
    case TerminalEvent::Kind::deviceAttributes:
      session_.AnswerArrived();
      // Answered before the device attributes: the terminal speaks the
      // keyboard protocol, and the Alt key can be read for real. Focus
      // reports tell when it may have been let go unseen.
      if (keyboardFlagsAnswered_ && !keyboardProtocol_) {
        session_.Push(pushKeyboardFlags, popKeyboardFlags);
        session_.Push("\x1b[?1004h", "\x1b[?1004l");
        keyboardProtocol_ = true;
      }
      return;
  }
}

void TerminalMachine::ReleaseRealAlt() {
  for (int side = 0; side < 2; ++side) {
    if (!queuedRealAlt_[side]) continue;
    InputStep release;
    release.kind = InputStep::Kind::realAlt;
    release.side = side;
    steps_.push_back(release);
    queuedRealAlt_[side] = false;
  }
}

bool TerminalMachine::ApplyNextStep() {
  if (pollsSinceStep_ < settlePolls) ++pollsSinceStep_;
  if (steps_.empty() || pollsSinceStep_ < settlePolls) return false;
  const InputStep& step = steps_.front();
  switch (step.kind) {
    case InputStep::Kind::key:
      // A full keyboard buffer keeps the key waiting here rather than
      // losing it.
      if (!PushKey(step.key)) return false;
      break;
    case InputStep::Kind::emulatedAlt:
      emulatedAlt_ = step.held;
      break;
    case InputStep::Kind::realAlt:
      realAlt_[step.side] = step.held;
      break;
    case InputStep::Kind::mouse:
      MoveMouse(8 * (step.column - 1), 8 * (step.row - 1));
      for (int button = 0; button < 3; ++button) SetMouseButton(button, (step.buttons >> button) & 1);
      break;
  }
  steps_.pop_front();
  pollsSinceStep_ = 0;
  UpdateAlt();
  return true;
}

void TerminalMachine::UpdateAlt() {
  SetAltHeld(emulatedAlt_ || realAlt_[0] || realAlt_[1] || consoleAlt_);
}

int TerminalMachine::MillisecondsToEscapeTimeout() const {
  std::uint64_t now = MonotonicNanos();
  std::uint64_t due = lastInputNanos_ + escapeNanos;
  return due > now ? static_cast<int>((due - now) / 1000000ULL) + 1 : 0;
}

// --- Presentation ---

bool TerminalMachine::Present() {
  if (terminal_ != Terminal::live) return false;
  HandleSignals();
  CursorState cursor = Cursor();
  const MousePointer& pointer = Pointer();
  if (!screenChanged_ && SameCursor(cursor, shownCursor_) && SamePointer(pointer, shownPointer_) &&
      ActivePage() == shownPage_)
    return false;
  ScreenImage image;
  image.rows = Rows();
  image.columns = Columns();
  image.cells.resize(static_cast<std::size_t>(image.rows * image.columns));
  for (int row = 1; row <= image.rows; ++row)
    for (int column = 1; column <= image.columns; ++column)
      image.At(row, column) = {CellCharacter(row, column), CellAttribute(row, column)};
  if (pointer.visible) {
    int row = pointer.y / 8 + 1;
    int column = pointer.x / 8 + 1;
    if (row <= image.rows && column <= image.columns)
      image.At(row, column) = PointerCell(image.At(row, column), pointer.screenMask, pointer.pointerMask);
  }
  image.cursor = CursorLookOf(cursor, image.rows, image.columns);
  std::string frame = RenderFrame(view_, image);
  session_.Write(frame);
  screenChanged_ = false;
  shownCursor_ = cursor;
  shownPointer_ = pointer;
  shownPage_ = ActivePage();
  // Memory written again with what it held is nothing new: a loop that
  // redraws the same screen still idles.
  return !frame.empty();
}

// --- Polling ---

void TerminalMachine::InputPoll() {
  TakeOver();
  EndWithoutTerminal();
  if (terminal_ != Terminal::live) {
    Idle(false);
    return;
  }
  HandleSignals();
  bool found = ReadInput();
  found = ApplyNextStep() || found;
  if (linuxConsole_) {
    bool held = session_.ConsoleAltHeld().value_or(false);
    found = found || held != consoleAlt_;
    consoleAlt_ = held;
    UpdateAlt();
  }
  found = Present() || found;
  Idle(found);
}

void TerminalMachine::Idle(bool foundSomething) {
  if (foundSomething || !steps_.empty()) {
    emptyPolls_ = 0;
    return;
  }
  if (emptyPolls_ < idlePolls) {
    ++emptyPolls_;
    return;
  }
  int wait = linuxConsole_ ? consoleIdleMilliseconds : idleMilliseconds;
  if (InputPending(decoder_)) wait = std::min(wait, MillisecondsToEscapeTimeout());
  session_.Wait(wait);
}

void TerminalMachine::WaitForInput() {
  TakeOver();
  EndWithoutTerminal();
  Present();
  if (!steps_.empty()) return;
  // A key is what is waited for: block until something arrives, or until
  // a lone ESC has waited long enough to be the Esc key.
  session_.Wait(InputPending(decoder_) ? MillisecondsToEscapeTimeout() : -1);
}

}  // namespace pc
