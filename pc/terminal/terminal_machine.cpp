#include "pc/terminal/terminal_machine.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/utsname.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "pc/terminal/monotonic_clock.h"
#include "pc/terminal/sequences.h"

namespace pc {
namespace {

// Polls a queued change must stay visible before the next is applied.
constexpr int settlePolls = 16;
// Polls that find nothing before the machine starts blocking.
constexpr int idlePolls = 64;
// Busy polls (that find something, or have changes queued) with no wait
// between them, after which the terminal is read all the same: a program
// that keeps busy never waits, and its keys must reach it.
constexpr int busyPolls = 64;
// On the Linux console the Alt key sends nothing and is read at each poll:
// an idle poll blocks this long at most there. Elsewhere it blocks until
// input, a signal or a deadline.
constexpr int consoleIdleMilliseconds = 20;
// How long a lone ESC waits for the rest of a sequence.
constexpr std::uint64_t escapeNanos = 25000000ULL;
// Blinking in software goes at the PC's rate, about 1.9 times a second:
// this long on, this long off.
constexpr std::uint64_t blinkHalfNanos = 263000000ULL;

// DOS passes at most 127 characters after the program's name.
std::string JoinArguments(int argc, char** argv) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  return tail.substr(0, 127);
}

// The name the program was started by, without its folder.
std::string ProgramNameOf(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return "quilo";
  std::string name = argv[0];
  return name.substr(name.rfind('/') + 1);
}

ColourMode ColoursOfEnvironment() {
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

const char* Environment(const char* name) { return std::getenv(name); }

// Whether the Linux console this runs on puts its own screen back when the
// alternate screen is left.
bool ConsoleKeepsItsScreen() {
  utsname system{};
  return ::uname(&system) == 0 && ConsoleRestoresScreen(system.release);
}

bool SamePointer(const MousePointer& a, const MousePointer& b) {
  return a.visible == b.visible && a.x == b.x && a.y == b.y && a.screenMask == b.screenMask &&
         a.pointerMask == b.pointerMask;
}

bool SameCursor(const CursorState& a, const CursorState& b) {
  return a.row == b.row && a.column == b.column && a.startLine == b.startLine && a.endLine == b.endLine;
}

}  // namespace

TerminalMachine::TerminalMachine(int argc, char** argv)
    : VirtualPc(ProfileFor(7), 25, true),
      programName_(ProgramNameOf(argc, argv)),
      commandTail_(JoinArguments(argc, argv)),
      startNanos_(MonotonicNanos()) {
  disk_ = HostDisk();
}

TerminalMachine::~TerminalMachine() = default;

std::string TerminalMachine::CommandTail() { return commandTail_; }

std::string TerminalMachine::EnvironmentProgramPath() {
  std::vector<char> buffer(4096);
  ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  return DosFormOf(disk_, std::string(buffer.data(), static_cast<std::size_t>(length)));
}

void TerminalMachine::WriteStandardOutput(std::string_view bytes) { WriteHeld(STDOUT_FILENO, heldOutput_, bytes); }

void TerminalMachine::WriteStandardError(std::string_view bytes) { WriteHeld(STDERR_FILENO, heldErrors_, bytes); }

void TerminalMachine::WriteHeld(int descriptor, std::string& held, std::string_view bytes) {
  // Written to the terminal now, it would land on the alternate screen and
  // go with it: it waits for the terminal to be given back.
  if (terminal_ == Terminal::live && ::isatty(descriptor)) {
    held += bytes;
    return;
  }
  // Output that cannot be written has nobody left to be told.
  WriteAll(descriptor, bytes, Patience::always);
}

void TerminalMachine::Exit(std::uint8_t code) {
  session_.GiveBack();
  WriteAll(STDOUT_FILENO, heldOutput_, Patience::always);
  WriteAll(STDERR_FILENO, heldErrors_, Patience::always);
  std::exit(code);
}

std::uint16_t TerminalMachine::DeviceInformation(std::uint16_t handle, std::uint16_t& information) {
  if (handle > STDERR_FILENO) return VirtualPc::DeviceInformation(handle, information);
  information = 0;
  struct stat status {};
  if (::fstat(handle, &status) != 0) return RaiseDosError(dosError::invalidHandle, 0);
  if (!S_ISCHR(status.st_mode)) {
    information = deviceInformation::driveC;
    return 0;
  }
  information = deviceInformation::device;
  if (::isatty(handle))
    information |= deviceInformation::consoleInput | deviceInformation::consoleOutput;
  else if (status.st_rdev == ::makedev(1, 3))  // /dev/null
    information |= deviceInformation::nulDevice;
  return 0;
}

std::string TerminalMachine::TerminalUnavailable() {
  return terminal_ == Terminal::live ? std::string() : TerminalSession::Unavailable();
}

void TerminalMachine::Sleep(std::uint32_t microseconds) {
  if (terminal_ != Terminal::live) {
    timespec wait{static_cast<time_t>(microseconds / 1000000), static_cast<long>(microseconds % 1000000) * 1000};
    while (::nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
    return;
  }
  Present();
  // The terminal is read while the program waits, so that every key keeps
  // the time it came at: an Esc and a key typed a moment later stay two
  // keys.
  std::uint64_t due = MonotonicNanos() + std::uint64_t{microseconds} * 1000ULL;
  while (int left = MillisecondsUntil(due)) {
    int wait = Sooner(left, MillisecondsToBlink());
    WaitForTerminal(InputPending(decoder_) ? std::min(wait, MillisecondsToEscapeTimeout()) : wait);
    ReadInput();
    Present();
  }
}

// Video memory marks the rows it changes; the first write takes the
// terminal over.
void TerminalMachine::WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  VirtualPc::WriteVideo(segment, offset, value);
  if (terminal_ == Terminal::untouched) TakeOver();
}

void TerminalMachine::WriteVideoRun(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes, int count,
                                    int step) {
  VirtualPc::WriteVideoRun(segment, offset, bytes, count, step);
  if (terminal_ == Terminal::untouched) TakeOver();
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
  // Sent with the first frame.
  session_.HoldWrites();
  linuxConsole_ = session_.ConsoleAltHeld().has_value();
  signs_ = SignsOfEnvironment(Environment);
  quirks_ = QuirksOf(signs_);
  // The console knows no saving of modes, nor the device control strings
  // of the questions, which it would print. Before it had an alternate
  // screen, the program's screen is cleared on the way out.
  bool console = linuxConsole_;
  std::string leaveScreen(sequence::alternateScreenOff);
  if (console && !ConsoleKeepsItsScreen()) leaveScreen += sequence::clearScreen;
  session_.Push(sequence::alternateScreenOn, leaveScreen);
  session_.Push(console ? sequence::autowrapOff : sequence::autowrapSaveOff,
                console ? sequence::autowrapOn : sequence::autowrapOnRestore);
  session_.Push(console ? "" : sequence::cursorSave,
                std::string(sequence::plainDrawing) +
                    std::string(console ? sequence::cursorShow : sequence::cursorShowRestore));
  session_.Push(console ? sequence::keypadOn : sequence::keypadSaveOn,
                console ? sequence::keypadOff : sequence::keypadOffRestore);
  if (!quirks_.holdsEscWithMouse)
    session_.Push(console ? sequence::mouseOn : sequence::mouseSaveOn,
                  console ? sequence::mouseOff : sequence::mouseOffRestore);
  if (!console) session_.Push(sequence::metaEscapeSaveOn, sequence::metaEscapeRestore);
  // The answers come when they come; the first frame does not wait for them.
  session_.Query(console ? ""
                         : std::string(sequence::askKeyboardFlags) + std::string(sequence::askVersion) +
                               std::string(sequence::askCursorShape) + std::string(sequence::askDirectColour) +
                               std::string(sequence::askSecondaryAttributes));
  TerminalSize size = session_.Size();
  ResetView(view_, size.rows, size.columns);
  view_.colours = quirks_.directColour ? ColourMode::direct : ColoursOfEnvironment();
  view_.consoleCursor = linuxConsole_;
  view_.eraseFillsBackground = EraseFillsBackground();
  screenChanged_ = true;
}

void TerminalMachine::HandleSignals() {
  bool continued = session_.TakeContinued();
  // An Alt key let go while the shell had the terminal went unseen.
  if (continued) ReleaseRealAlt();
  if (session_.TakeResized() || continued) {
    // Set up again, the terminal shows a new screen; resized, it keeps
    // what lies outside the PC's.
    TerminalSize size = session_.Size();
    if (continued)
      ResetView(view_, size.rows, size.columns);
    else
      ResizeView(view_, size.rows, size.columns);
    screenChanged_ = true;
  }
  if (session_.Lost()) {
    // Nobody is left to read the screen or type: the run ends as a
    // hangup would end it.
    Exit(129);
  }
}

// A program that waits for input with no terminal to take it from would
// wait for ever: nobody can see its screen or type, so the run ends with
// the reason on standard error and the status of a file that is missing.
void TerminalMachine::EndWithoutTerminal() {
  if (terminal_ != Terminal::absent) return;
  std::string why = TerminalSession::Unavailable();
  WriteStandardError(programName_ + ": no terminal: " + (why.empty() ? "/dev/tty cannot be set up" : why) + "\n");
  Exit(2);
}

// --- Input ---

bool TerminalMachine::ReadInput() {
  // The terminal is read when a wait has seen input there, or after a run
  // of busy polls: a read that could only find nothing is not made.
  std::string bytes;
  if (session_.InputSeen() || busyPolls_ >= busyPolls) {
    busyPolls_ = 0;
    bytes = session_.Read();
  }
  std::uint64_t now = MonotonicNanos();
  if (!bytes.empty()) {
    lastInputNanos_ = now;
    decoder_.eightBitAlt = quirks_.eightBitAlt && !readingText_;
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
  switch (event.kind) {
    case TerminalEvent::Kind::key: QueueKey(event); return;
    case TerminalEvent::Kind::altTap: QueueAltTap(); return;
    case TerminalEvent::Kind::altPress:
    case TerminalEvent::Kind::altRelease: QueueRealAlt(event.side, event.kind == TerminalEvent::Kind::altPress); return;
    case TerminalEvent::Kind::mouse: QueueMouse(event); return;
    case TerminalEvent::Kind::focusOut:
      // The Alt key is let go in another window (Alt+Tab) without a word
      // to this one.
      ReleaseRealAlt();
      return;
    case TerminalEvent::Kind::keyboardFlags:
    case TerminalEvent::Kind::terminalVersion:
    case TerminalEvent::Kind::settingReport:
    case TerminalEvent::Kind::secondaryAttributes:
    case TerminalEvent::Kind::deviceAttributes: ActOnAnswer(TakeAnswer(answers_, event)); return;
  }
}

void TerminalMachine::QueueKey(const TerminalEvent& event) {
  InputStep step;
  step.key = event.key;
  // A key typed with Alt while no Alt key is known to be held (an
  // ESC-prefixed key) brings Alt down before it and up after it.
  bool altKnown = queuedRealAlt_[0] || queuedRealAlt_[1] || consoleAlt_;
  bool wrap = event.alt && !altKnown;
  // A plain key with nothing queued before it goes into the BIOS buffer at
  // once, as the PC's keyboard puts it there: keys typed together are all
  // in the buffer together, so that a dialog that drops the keys typed
  // before it appeared drops them all.
  if (!wrap && steps_.empty() && PushKey(step.key)) {
    pollsSinceStep_ = 0;
    return;
  }
  InputStep altDown;
  altDown.kind = InputStep::Kind::emulatedAlt;
  altDown.held = true;
  if (wrap) steps_.push_back(altDown);
  steps_.push_back(step);
  if (wrap) {
    altDown.held = false;
    steps_.push_back(altDown);
  }
}

void TerminalMachine::QueueAltTap() {
  InputStep step;
  step.kind = InputStep::Kind::emulatedAlt;
  step.held = true;
  steps_.push_back(step);
  step.held = false;
  steps_.push_back(step);
}

void TerminalMachine::QueueRealAlt(int side, bool held) {
  InputStep step;
  step.kind = InputStep::Kind::realAlt;
  step.held = held;
  step.side = side;
  queuedRealAlt_[side] = held;
  steps_.push_back(step);
}

void TerminalMachine::QueueMouse(const TerminalEvent& event) {
  InputStep step;
  step.kind = InputStep::Kind::mouse;
  step.column = event.column;
  step.row = event.row;
  step.buttons = event.buttons;
  step.motionOnly = event.buttons == queuedButtons_;
  queuedButtons_ = event.buttons;
  // Motion replaces motion still waiting: only where the pointer is now
  // matters. A press or release keeps its own place.
  if (step.motionOnly && !steps_.empty() && steps_.back().kind == InputStep::Kind::mouse && steps_.back().motionOnly) {
    steps_.back() = step;
    return;
  }
  steps_.push_back(step);
}

void TerminalMachine::ActOnAnswer(const AnswerChanges& changes) {
  if (changes.lastAnswer) session_.AnswerArrived();
  // The Alt key can be read for real; focus reports tell when it may have
  // been let go unseen.
  if (changes.keyboardProtocol) {
    session_.Push(sequence::keyboardFlagsPush, sequence::keyboardFlagsPop);
    session_.Push(sequence::focusSaveOn, sequence::focusOffRestore);
  }
  if (changes.directColour) UseDirectColour();
  if (changes.shape) UpdateShapeUndo();
  if (changes.kind) {
    signs_.version = answers_.version;
    signs_.identity = answers_.identity;
    UseQuirks(QuirksOf(signs_));
  }
}

void TerminalMachine::UseQuirks(const TerminalQuirks& quirks) {
  TerminalQuirks before = quirks_;
  quirks_ = quirks;
  if (quirks.directColour && !before.directColour) UseDirectColour();
  // A lone Esc is worth more than the mouse.
  if (quirks.holdsEscWithMouse && !before.holdsEscWithMouse && !linuxConsole_)
    session_.Withdraw(sequence::mouseSaveOn, sequence::mouseOff);
  if (quirks.steadyBlink != before.steadyBlink) screenChanged_ = true;
}

// The terminal draws 24-bit colour: the screen is drawn again in the PC's
// exact colours.
void TerminalMachine::UseDirectColour() {
  if (view_.colours == ColourMode::direct) return;
  view_.colours = ColourMode::direct;
  RedrawView(view_);
  screenChanged_ = true;
}

// What gives the cursor's shape back: nothing while the machine has not
// changed it; then the shape the terminal said it had, or its default.
void TerminalMachine::UpdateShapeUndo() {
  if (!shapeChanged_) return;
  std::string undo = linuxConsole_            ? std::string(sequence::consoleCursorDefault)
                     : answers_.shape.empty() ? std::string(sequence::cursorShapeDefault)
                                              : answers_.shape;
  if (undo == shapeUndo_) return;
  shapeUndo_ = undo;
  session_.SetShapeUndo(undo);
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
      // Keys typed faster than the program reads them (a paste) wait here
      // for room. One that still finds the buffer full when its turn comes
      // is dropped with a beep, as the PC drops it: the program is not
      // reading keys (a pull-down awaiting a button's release), and what
      // came after the key must reach it all the same.
      KeyStroke(step.key);
      break;
    case InputStep::Kind::emulatedAlt:
      emulatedAlt_ = step.held;
      break;
    case InputStep::Kind::realAlt:
      realAlt_[step.side] = step.held;
      break;
    case InputStep::Kind::mouse:
      mouseReported_ = true;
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
  return MillisecondsUntil(lastInputNanos_ + escapeNanos);
}

bool TerminalMachine::BlinkOn() const { return (MonotonicNanos() - startNanos_) / blinkHalfNanos % 2 == 0; }

int TerminalMachine::MillisecondsToBlink() const {
  if (!blinkingShown_) return -1;
  std::uint64_t now = MonotonicNanos();
  return MillisecondsUntil(now + blinkHalfNanos - (now - startNanos_) % blinkHalfNanos);
}

int TerminalMachine::Sooner(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// --- Presentation ---

bool TerminalMachine::Present() {
  if (terminal_ != Terminal::live) return false;
  HandleSignals();
  CursorState cursor = Cursor();
  // Until the first mouse report the terminal's own pointer is the only
  // one: the driver's stands where the program put it, not where the mouse is.
  MousePointer pointer = Pointer();
  pointer.visible = pointer.visible && mouseReported_;
  bool blinkOn = BlinkOn();
  bool phaseChanged = blinkingShown_ && blinkOn != shownBlinkOn_;
  bool pointerMoved = !SamePointer(pointer, shownPointer_);
  if (!screenChanged_ && !AnyRowChanged() && SameCursor(cursor, shownCursor_) && !pointerMoved && !phaseChanged)
    return false;
  std::vector<bool> changed = UpdateImage();
  image_.cursor = CursorLookOf(cursor, image_.rows, image_.columns);
  blinkingShown_ = quirks_.steadyBlink && HasBlinkingCell(image_);
  if (screenChanged_ || phaseChanged) changed.assign(changed.size(), true);
  // The frame is drawn from a copy where the blink shows in software or
  // the pointer stands on a cell, so that the image keeps video memory's
  // cells.
  const ScreenImage* frameImage = &image_;
  ScreenImage drawn;
  auto pointerRow = [&](const MousePointer& at) { return at.y / 8 + 1; };
  bool pointerOn = pointer.visible && pointerRow(pointer) <= image_.rows && pointer.x / 8 + 1 <= image_.columns;
  if (blinkingShown_ || pointerOn) {
    drawn = image_;
    if (blinkingShown_) ShowBlinkPhase(drawn, blinkOn);
    if (pointerOn) {
      ScreenCell& cell = drawn.At(pointerRow(pointer), pointer.x / 8 + 1);
      cell = PointerCell(cell, pointer.screenMask, pointer.pointerMask);
    }
    frameImage = &drawn;
  }
  for (const MousePointer& at : {shownPointer_, pointer}) {
    auto row = static_cast<std::size_t>(pointerRow(at) - 1);
    if (at.visible && row < changed.size()) changed[row] = true;
  }
  shownBlinkOn_ = blinkOn;
  std::string frame = RenderFrame(view_, *frameImage, changed);
  session_.Write(frame);
  session_.SendHeld();
  if (view_.cursorShape >= 0 && !shapeChanged_) {
    shapeChanged_ = true;
    UpdateShapeUndo();
  }
  screenChanged_ = false;
  shownCursor_ = cursor;
  shownPointer_ = pointer;
  // Memory written again with what it held is nothing new: a loop that
  // redraws the same screen still idles.
  return !frame.empty();
}

std::vector<bool> TerminalMachine::UpdateImage() {
  std::vector<bool> changed = ChangedRows();
  if (image_.rows != Rows() || image_.columns != Columns()) {
    image_.rows = Rows();
    image_.columns = Columns();
    image_.cells.assign(static_cast<std::size_t>(image_.rows * image_.columns), ScreenCell{});
    changed.assign(static_cast<std::size_t>(image_.rows), true);
  }
  for (int row = 1; row <= image_.rows; ++row) {
    if (!changed[static_cast<std::size_t>(row - 1)]) continue;
    const std::uint8_t* bytes = ActivePageRow(row);
    ScreenCell* cells = &image_.At(row, 1);
    for (int column = 0; column < image_.columns; ++column) cells[column] = {bytes[2 * column], bytes[2 * column + 1]};
  }
  ForgetChangedRows();
  return changed;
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
    ++busyPolls_;
    return;
  }
  if (emptyPolls_ < idlePolls) {
    ++emptyPolls_;
    return;
  }
  // Nothing is due but a lone ESC's timeout: the wait ends with input, a
  // signal, or that timeout.
  int wait = Sooner(linuxConsole_ ? consoleIdleMilliseconds : -1, MillisecondsToBlink());
  if (InputPending(decoder_)) wait = Sooner(wait, MillisecondsToEscapeTimeout());
  // What the wait brings is read at once and counts as found, so that the
  // program's next look finds the key already in the BIOS buffer.
  if (WaitForTerminal(wait) && ReadInput()) emptyPolls_ = 0;
}

bool TerminalMachine::WaitForTerminal(int milliseconds) {
  busyPolls_ = 0;
  return session_.Wait(milliseconds);
}

KeyboardReach TerminalMachine::KeysReached() {
  return {answers_.keyboardProtocol || linuxConsole_, !quirks_.takesF10, !quirks_.takesF1};
}

BiosKey TerminalMachine::WaitKey() {
  readingText_ = true;
  return VirtualPc::WaitKey();
}

std::optional<std::uint8_t> TerminalMachine::DirectConsoleInput() {
  readingText_ = false;
  return VirtualPc::DirectConsoleInput();
}

void TerminalMachine::Beep() {
  if (terminal_ == Terminal::live) session_.Write(sequence::bell);
}

void TerminalMachine::WaitForInput() {
  TakeOver();
  EndWithoutTerminal();
  Present();
  if (!steps_.empty()) return;
  // A key is what is waited for: block until something arrives, until a
  // lone ESC has waited long enough to be the Esc key, or until blinking
  // cells change.
  WaitForTerminal(Sooner(InputPending(decoder_) ? MillisecondsToEscapeTimeout() : -1, MillisecondsToBlink()));
}

}  // namespace pc
