/*
 * Plays a test's script of input into a `VirtualPc` and runs a program against it in virtual time.
 * The builder methods queue events; the program's own polling then drives them, as `InputPoll` or
 * `WaitForInput` calls `TakeNextEvent`, which changes the keyboard, mouse or clock or runs a step
 * of the test. `Run` turns the exceptions that stand for an exit or a halt into a result, then
 * looks for events left over. The overridden services count a call or ask for an injected failure
 * first, and hand over to `VirtualPc` for the real work. File failures must be armed before the
 * call they are meant for, and each is spent once.
 */
#include "pc/scripted_machine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "pc/scan_codes.h"

namespace pc {
namespace {

// The end of a run through the machine's Exit service: the scripted machine
// unwinds to the test instead of leaving the process.
struct Ended {
  std::uint8_t code;
};

constexpr std::uint64_t pollMicros = 10;  // virtual time one input poll takes

// One report serves every machine in the process. Held as a function's static, it is built on
// first use, so a static initialiser elsewhere can set it whatever the order of initialisation.
StepsLeftReport& InstalledStepsLeftReport() {
  static StepsLeftReport report;
  return report;
}

// Two digits, the closing zero and one byte to spare: 13 gives "0Dh".
std::string Hex(std::uint8_t value) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", value);
  return std::string(text) + "h";
}

constexpr const char* buttonNames[] = {"left", "right", "middle"};

// A number outside the table still gives a text, such as "button 5", so describing an odd event
// cannot read past the names.
std::string ButtonName(int button) {
  return button >= 0 && button < 3 ? buttonNames[button] : "button " + std::to_string(button);
}

// `mkdtemp` writes the chosen name over the X's in place, so it needs a writable, zero-terminated
// copy of the pattern. Each machine gets a directory of its own, and tests running side by side do
// not share a drive.
std::string MakeRoot() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quilo-drive-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (::mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("cannot make the test drive");
  return buffer.data();
}

}  // namespace

// The base is built from `options` before the move into `options_`; the body reads only
// `options_`, as the parameter has been moved from by then.
ScriptedMachine::ScriptedMachine(ScriptedOptions options)
    : VirtualPc(ProfileFor(options.monitorType), options.rows, options.mouseDriver),
      options_(std::move(options)) {
  disk_.root = MakeRoot();
  SetDosVersion(options_.dos);
  SetMemory(options_.largestFreeBlock, options_.freeStringSpace);
}

// The error code form of `remove_all` reports a failed removal without throwing, which a
// destructor must not do.
ScriptedMachine::~ScriptedMachine() {
  std::error_code ignored;
  std::filesystem::remove_all(disk_.root, ignored);
}

// --- The script ---

StepsLeftReport SetStepsLeftReport(StepsLeftReport report) {
  // The caller can keep the old report and put it back later. An empty report restores the
  // throwing of `ScriptUnfinished`.
  return std::exchange(InstalledStepsLeftReport(), std::move(report));
}

// Numbers run on from 1 over the machine's whole life and are not reduced as events are taken in,
// so "step 7 of 9" counts every event added up to the time of the report.
ScriptedMachine& ScriptedMachine::Add(Event event) {
  event.number = ++eventsAdded_;
  script_.push_back(std::move(event));
  return *this;
}

ScriptedMachine& ScriptedMachine::Key(std::uint8_t character, std::uint8_t scanCode) {
  Event event(Event::Kind::key);
  event.key = {character, scanCode};
  return Add(std::move(event));
}

ScriptedMachine& ScriptedMachine::Type(std::string_view text) {
  for (char c : text) {
    auto character = static_cast<std::uint8_t>(c);
    // A character that no key types gets scan code 0 but is still sent. A capital gets its
    // letter's key ('A' and 'a' both give 30), with no Shift event added.
    Key(character, ScanCodeOf(character));
  }
  return *this;
}

ScriptedMachine& ScriptedMachine::Extended(std::uint8_t scanCode) { return Key(0, scanCode); }

// Marks every new key but the last with `withNext`. For "abc", a and b are marked, so one
// `TakeNextEvent` takes in all three and stops after c; marking c as well would pull in whatever
// event the test adds next. Empty text marks nothing, and events queued earlier keep their timing.
ScriptedMachine& ScriptedMachine::TypeAhead(std::string_view text) {
  std::size_t first = script_.size();
  Type(text);
  for (std::size_t i = first; i + 1 < script_.size(); ++i) script_[i].withNext = true;
  return *this;
}

ScriptedMachine& ScriptedMachine::TypeAhead(std::initializer_list<BiosKey> keys) {
  std::size_t first = script_.size();
  for (BiosKey key : keys) Key(key.character, key.scan);
  for (std::size_t i = first; i + 1 < script_.size(); ++i) script_[i].withNext = true;
  return *this;
}

ScriptedMachine& ScriptedMachine::AltDown() { return Add(Event(Event::Kind::altDown)); }
ScriptedMachine& ScriptedMachine::AltUp() { return Add(Event(Event::Kind::altUp)); }
ScriptedMachine& ScriptedMachine::AltTap() { return AltDown().AltUp(); }

// Three separate events: the program gets its polls between Alt going down, the key and Alt going
// up.
ScriptedMachine& ScriptedMachine::AltKey(char letterOrDigit) { return AltKeyLast(letterOrDigit).AltUp(); }

// Sends character 0 with the extended code, as for Alt+F: 0 and 33. If the key ends the run, a
// trailing Alt up would never be taken in and would be reported as a step left.
ScriptedMachine& ScriptedMachine::AltKeyLast(char letterOrDigit) {
  return AltDown().Key(0, AltScanCodeOf(static_cast<std::uint8_t>(letterOrDigit)));
}

// Cells count from 1 and are 8 by 8 mouse units: row 3, column 5 becomes x 32, y 16. `Describe`
// does the reverse.
ScriptedMachine& ScriptedMachine::MouseTo(int row, int column) {
  return MousePixels(8 * (column - 1), 8 * (row - 1));
}

ScriptedMachine& ScriptedMachine::MousePixels(int x, int y) {
  Event event(Event::Kind::mouseMove);
  event.x = x;
  event.y = y;
  return Add(std::move(event));
}

ScriptedMachine& ScriptedMachine::ButtonDown(int button) {
  Event event(Event::Kind::buttonDown);
  // Button events carry the button's number in `x`.
  event.x = button;
  return Add(std::move(event));
}

ScriptedMachine& ScriptedMachine::ButtonUp(int button) {
  Event event(Event::Kind::buttonUp);
  event.x = button;
  return Add(std::move(event));
}

ScriptedMachine& ScriptedMachine::Click(int row, int column, int button) {
  return MouseTo(row, column).ButtonDown(button).ButtonUp(button);
}

ScriptedMachine& ScriptedMachine::Wait(std::uint32_t milliseconds) {
  Event event(Event::Kind::wait);
  event.milliseconds = milliseconds;
  return Add(std::move(event));
}

// The step runs inside the program's own poll or wait, so it sees the machine as the program has
// left it at that moment. An exception from a failed check passes up through the program.
ScriptedMachine& ScriptedMachine::Then(std::function<void(ScriptedMachine&)> step) {
  Event event(Event::Kind::step);
  event.step = std::move(step);
  return Add(std::move(event));
}

ScriptedMachine& ScriptedMachine::Halt() { return Add(Event(Event::Kind::halt)); }

void ScriptedMachine::TakeNextEvent() {
  for (;;) {
    // The event is moved out and removed before it acts, so a step may add events to the script,
    // and `EventsLeft` no longer counts the step that is running. Events added from a step go to
    // the end, after all that are already queued.
    Event event = std::move(script_.front());
    script_.pop_front();
    // Starts the count afresh, both for the settling polls before the next event and for the grace
    // polls after the last.
    pollsSinceEvent_ = 0;
    switch (event.kind) {
      case Event::Kind::key: KeyStroke(event.key); break;
      case Event::Kind::altDown:
        SetAltHeld(true);
        break;
      case Event::Kind::altUp:
        SetAltHeld(false);
        break;
      case Event::Kind::mouseMove:
        MoveMouse(event.x, event.y);
        break;
      case Event::Kind::buttonDown:
        SetMouseButton(event.x, true);
        break;
      case Event::Kind::buttonUp:
        SetMouseButton(event.x, false);
        break;
      case Event::Kind::wait:
        // Widened before multiplying: in 32 bits the product would wrap from 4,294,968 ms, a
        // little over 71 minutes.
        nowMicros_ += static_cast<std::uint64_t>(event.milliseconds) * 1000;
        break;
      case Event::Kind::step:
        event.step(*this);
        break;
      case Event::Kind::halt:
        // Leaves at once, so events queued after the halt stay in the script and `Run` reports
        // them unless steps may be left.
        throw Halted{};
    }
    // The check for an empty script guards the `front` at the top of the loop.
    if (!event.withNext || script_.empty()) return;
  }
}

// Each poll moves the clock, so a program that polls until a time has passed does get there. With
// the default 64 settling polls, an event comes in on the 64th poll after the last one, 640
// virtual microseconds later.
void ScriptedMachine::InputPoll() {
  nowMicros_ += pollMicros;
  ++pollsSinceEvent_;
  if (!script_.empty()) {
    if (pollsSinceEvent_ >= options_.settlePolls) TakeNextEvent();
    return;
  }
  // The grace lets a program finish work that polls as it goes; past it, the run would otherwise
  // loop for ever on input that cannot come.
  if (pollsSinceEvent_ > options_.gracePolls)
    throw ScriptExhausted("the program kept polling after the last event of its script");
}

// A program that waits has nothing more to do until input arrives, so the settling polls are
// skipped and the clock stands still. The event taken in need not be a key: a mouse move or a step
// also returns from here.
void ScriptedMachine::WaitForInput() {
  if (script_.empty())
    throw ScriptExhausted("the program waits for a key after the last event of its script");
  TakeNextEvent();
}

std::uint32_t ScriptedMachine::Ticks() {
  // 18.2 ticks a second, in whole numbers: 1,000,000 microseconds give 18, and 10,000,000 give
  // 182. The tick comes from the virtual clock alone, so runs repeat exactly.
  return static_cast<std::uint32_t>(nowMicros_ * 182 / 10000000);
}

std::string ScriptedMachine::Describe(const Event& event) const {
  std::string where = "step " + std::to_string(event.number) + " of " + std::to_string(eventsAdded_) + ": ";
  switch (event.kind) {
    case Event::Kind::key: {
      std::string key = "key ";
      // Only printable ASCII is shown as itself; a control character or an extended key has just
      // its hex codes.
      if (event.key.character >= 32 && event.key.character < 127)
        key += std::string("'") + static_cast<char>(event.key.character) + "' ";
      return where + key + Hex(event.key.character) + " (scan " + Hex(event.key.scan) + ")";
    }
    case Event::Kind::altDown:
      return where + "Alt down";
    case Event::Kind::altUp:
      return where + "Alt up";
    case Event::Kind::mouseMove:
      return where + "mouse to row " + std::to_string(event.y / 8 + 1) + ", column " +
             std::to_string(event.x / 8 + 1) + " (" + std::to_string(event.x) + ", " +
             std::to_string(event.y) + ")";
    case Event::Kind::buttonDown:
      return where + ButtonName(event.x) + " button down";
    case Event::Kind::buttonUp:
      return where + ButtonName(event.x) + " button up";
    case Event::Kind::wait:
      return where + "wait " + std::to_string(event.milliseconds) + " ms";
    case Event::Kind::step:
      return where + "a step of the test";
    case Event::Kind::halt:
      return where + "halt";
  }
  return where;
}

// Needs a script that is not empty, since it describes the first event; `Run` checks this. A
// report that returns lets `Run` give its result as usual.
void ScriptedMachine::ReportStepsLeft(const char* file, int line) const {
  StepsLeft left{script_.size(), Describe(script_.front()), file, line};
  if (const StepsLeftReport& report = InstalledStepsLeftReport()) {
    report(left);
    return;
  }
  throw ScriptUnfinished("the run ended with " + std::to_string(left.count) +
                         " steps of its script left, the first " + left.firstStep);
}

// Only an exit and a halt are caught here. `ScriptExhausted` and a failed check in a step go on to
// the test, and skip the report of steps left, which would hide the first cause. After a halt the
// exit code stays -1.
ScriptedMachine::Result ScriptedMachine::Run(const std::function<int(Machine&)>& program,
                                             const char* file, int line) {
  Result result;
  try {
    result.exitCode = program(*this);
  } catch (const Ended& ended) {
    result.exitCode = ended.code;
  } catch (const Halted&) {
    result.halted = true;
  }
  if (!script_.empty() && !stepsMayBeLeft_) ReportStepsLeft(file, line);
  return result;
}

// --- Services ---

std::string ScriptedMachine::CommandTail() { return options_.commandTail.substr(0, 127); }

std::string ScriptedMachine::EnvironmentProgramPath() { return options_.programPath; }

void ScriptedMachine::WriteStandardOutput(std::string_view bytes) { output_.append(bytes); }

void ScriptedMachine::WriteStandardError(std::string_view bytes) { errorOutput_.append(bytes); }

// `Ended` is not a `std::exception`, so a program's handler for those does not stop it on its way
// to `Run`. Destructors in the program run during the unwinding.
void ScriptedMachine::Exit(std::uint8_t code) { throw Ended{code}; }

// Takes no real time and is no poll: the clock moves but no event comes in.
void ScriptedMachine::Sleep(std::uint32_t microseconds) { nowMicros_ += microseconds; }

std::uint16_t ScriptedMachine::DeviceInformation(std::uint16_t handle, std::uint16_t& information) {
  if (std::optional<std::uint16_t> injected = InjectedFailure()) {
    information = 0;
    return *injected;
  }
  // Handle 1 is standard output, the only one whose kind the options decide.
  if (handle != 1) return VirtualPc::DeviceInformation(handle, information);
  information = 0;
  switch (options_.standardOutput) {
    case StandardOutput::console: return VirtualPc::DeviceInformation(handle, information);
    case StandardOutput::file: information = deviceInformation::driveC; return 0;
    case StandardOutput::closed: break;
  }
  return RaiseDosError(dosError::invalidHandle, 0);
}

// With the terminal option off, gives the reason in the form of a host's message for a missing
// device.
std::string ScriptedMachine::TerminalUnavailable() {
  return options_.terminal ? std::string() : "/dev/tty: No such device or address";
}

std::uint8_t ScriptedMachine::ReadVideo(std::uint16_t segment, std::uint16_t offset) {
  ++counters_.videoReads;
  return VirtualPc::ReadVideo(segment, offset);
}

void ScriptedMachine::WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  ++counters_.videoWrites;
  VirtualPc::WriteVideo(segment, offset, value);
}

void ScriptedMachine::WriteVideoRun(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes, int count,
                                    int step) {
  // A negative count adds nothing; cast to an unsigned type it would become a huge number.
  counters_.videoWrites += static_cast<std::uint64_t>(std::max(count, 0));
  VirtualPc::WriteVideoRun(segment, offset, bytes, count, step);
}

void ScriptedMachine::ReadVideoRun(std::uint16_t segment, std::uint16_t offset, std::uint8_t* bytes, int count) {
  counters_.videoReads += static_cast<std::uint64_t>(std::max(count, 0));
  VirtualPc::ReadVideoRun(segment, offset, bytes, count);
}

std::uint8_t ScriptedMachine::BiosDataByte(std::uint16_t offset) {
  ++counters_.biosQueries;
  return VirtualPc::BiosDataByte(offset);
}

std::uint16_t ScriptedMachine::BiosDataWord(std::uint16_t offset) {
  ++counters_.biosQueries;
  return VirtualPc::BiosDataWord(offset);
}

std::uint8_t ScriptedMachine::InPort(std::uint16_t port) {
  // The map makes a zero entry on a port's first read, so ports never read are absent from it.
  ++counters_.portReads[port];
  return VirtualPc::InPort(port);
}

EgaInformation ScriptedMachine::GetEgaInformation() {
  ++counters_.biosQueries;
  return VirtualPc::GetEgaInformation();
}

DisplayCombination ScriptedMachine::ReadDisplayCombination() {
  ++counters_.biosQueries;
  return VirtualPc::ReadDisplayCombination();
}

// Calls the base's `WriteVideo` by name, so a test that sets up a screen leaves the write counter
// alone. On page 0 with 80 columns, row 2, column 3 is offset (80 + 2) * 2 = 164 for the character
// and 165 for the attribute.
void ScriptedMachine::PokeCell(int row, int column, std::uint8_t character,
                               std::uint8_t attribute) {
  std::uint16_t offset =
      static_cast<std::uint16_t>(ActivePage() * PageBytes() + ((row - 1) * Columns() + column - 1) * 2);
  VirtualPc::WriteVideo(VideoSegment(), offset, character);
  VirtualPc::WriteVideo(VideoSegment(), static_cast<std::uint16_t>(offset + 1), attribute);
}

// --- Files ---

void ScriptedMachine::SetCurrentDirectory(const std::string& dosDirectory) {
  std::string directory = dosDirectory;
  if (directory.size() >= 2 && directory[1] == ':') directory = directory.substr(2);
  while (!directory.empty() && (directory.front() == '\\' || directory.front() == '/'))
    directory.erase(directory.begin());
  while (!directory.empty() && (directory.back() == '\\' || directory.back() == '/'))
    directory.pop_back();
  // Kept without drive or outer separators: "C:\HELP\" is stored as "HELP", and the root as an
  // empty string.
  disk_.currentDirectory = directory;
  // The folder is made only when the lookup finds no such path, so a test may name one it has not
  // created. The leading backslash makes the lookup start at the root and not at the directory
  // just set.
  if (ResolveDosName(disk_, "\\" + directory + "\\").error == dosError::pathNotFound)
    std::filesystem::create_directories(HostPathOf("\\" + directory));
}

// Maps the text alone: the drive letter is dropped, either slash separates, and doubled or
// trailing separators vanish. "C:\A\B" and "A\B" both give A/B under the root, whatever the
// current directory, and the case of letters is kept as written.
std::string ScriptedMachine::HostPathOf(const std::string& dosPath) const {
  std::string path = dosPath;
  if (path.size() >= 2 && path[1] == ':') path = path.substr(2);
  std::string host = disk_.root;
  std::string part;
  auto flush = [&] {
    if (!part.empty()) host += "/" + part;
    part.clear();
  };
  for (char c : path) {
    if (c == '\\' || c == '/')
      flush();
    else
      part += c;
  }
  // The last part has no separator after it to add it.
  flush();
  return host;
}

// Writes straight to the host, past the file services: it neither counts as a disk-changing call
// nor uses up an injected failure. Missing parent folders are made first.
void ScriptedMachine::WriteHostFile(const std::string& dosPath, std::string_view bytes) {
  std::filesystem::path host = HostPathOf(dosPath);
  std::filesystem::create_directories(host.parent_path());
  std::ofstream out(host, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + host.string());
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ScriptedMachine::ReadHostFile(const std::string& dosPath) const {
  std::ifstream in(HostPathOf(dosPath), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Error number 0 arms nothing, since 0 marks that no failure is waiting. A second call before the
// failure is met replaces the first.
void ScriptedMachine::FailNextFileCall(std::uint16_t dosErrorNumber, std::uint16_t extended) {
  injectedDosError_ = dosErrorNumber;
  injectedDosExtended_ = extended;
}

void ScriptedMachine::CriticalErrorOnNextFileCall(std::uint8_t errorNumber,
                                                  std::uint16_t extended) {
  // A flag of its own arms the error, so error number 0 can be injected too.
  injectedCritical_ = true;
  injectedCriticalNumber_ = errorNumber;
  injectedExtended_ = extended;
}

std::optional<std::uint16_t> ScriptedMachine::InjectedFailure() {
  // With both kinds armed, the critical error comes first and the DOS error waits for the
  // following file call.
  if (injectedCritical_) {
    // An ignored critical error leaves the call "done" with nothing done.
    injectedCritical_ = false;
    return RaiseCriticalError(injectedCriticalNumber_, injectedExtended_);
  }
  if (injectedDosError_ != 0) {
    std::uint16_t error = injectedDosError_;
    // Disarmed before it is raised, so one injection fails one call.
    injectedDosError_ = 0;
    return RaiseDosError(error, injectedDosExtended_);
  }
  return std::nullopt;
}

// With 3 disk-changing calls made, `nth` 1 sets the fault at 4, the number the next such call will
// get. There is one slot: a later call here or to `HaltAtFileWrite` replaces it.
void ScriptedMachine::FailFileWrite(int nth, int hostError) {
  faultAtWrite_ = fileWrites_ + nth;
  faultHostError_ = hostError;
}

void ScriptedMachine::HaltAtFileWrite(int nth) {
  faultAtWrite_ = fileWrites_ + nth;
  // Host error 0 is what tells `InjectedWriteFault` to halt, not fail.
  faultHostError_ = 0;
}

std::optional<std::uint16_t> ScriptedMachine::InjectedWriteFault() {
  // A call failed this way returns before the count, so it does not bring the n-th write any
  // nearer.
  if (std::optional<std::uint16_t> injected = InjectedFailure()) return injected;
  ++fileWrites_;
  // The count is at least 1 here, so a fault set at 0 never matches.
  if (fileWrites_ != faultAtWrite_) return std::nullopt;
  faultAtWrite_ = 0;
  // Thrown before the base does the work: the disk holds all earlier changes and nothing of this
  // one. For a create, a write and a commit, halting at the third leaves the first two done.
  if (faultHostError_ == 0) throw Halted{};
  return HostFailure(faultHostError_, true);
}

// An injected failure never reaches the base, so no file is opened. The handle is set all the
// same, so the caller is not left with a stale one; the other services clear their results for the
// same reason.
std::uint16_t ScriptedMachine::OpenFile(const std::string& name, OpenAccess access,
                                        std::uint16_t& handle) {
  if (std::optional<std::uint16_t> injected = InjectedFailure()) {
    handle = 0xFFFF;
    return *injected;
  }
  return VirtualPc::OpenFile(name, access, handle);
}

std::uint16_t ScriptedMachine::CloseFile(std::uint16_t handle) {
  if (std::optional<std::uint16_t> injected = InjectedFailure()) {
    VirtualPc::CloseFile(handle);  // the host file goes all the same
    return *injected;
  }
  return VirtualPc::CloseFile(handle);
}

std::uint16_t ScriptedMachine::ReadFile(std::uint16_t handle, std::uint8_t* buffer,
                                        std::uint16_t count, std::uint16_t& done) {
  if (std::optional<std::uint16_t> injected = InjectedFailure()) {
    done = 0;
    return *injected;
  }
  return VirtualPc::ReadFile(handle, buffer, count, done);
}

// Asks `InjectedWriteFault`, as the other disk-changing services do, where reads, seeks, opens,
// closes and searches ask `InjectedFailure` and are not counted.
std::uint16_t ScriptedMachine::WriteFile(std::uint16_t handle, const std::uint8_t* buffer,
                                         std::uint16_t count, std::uint16_t& done) {
  if (std::optional<std::uint16_t> injected = InjectedWriteFault()) {
    done = 0;
    return *injected;
  }
  return VirtualPc::WriteFile(handle, buffer, count, done);
}

std::uint16_t ScriptedMachine::SeekFile(std::uint16_t handle, SeekOrigin origin,
                                        std::int32_t offset, std::uint32_t& position) {
  if (std::optional<std::uint16_t> injected = InjectedFailure()) {
    position = 0;
    return *injected;
  }
  return VirtualPc::SeekFile(handle, origin, offset, position);
}

std::uint16_t ScriptedMachine::FindFirst(const std::string& name, std::uint8_t attributes,
                                         FindData& found) {
  if (std::optional<std::uint16_t> injected = InjectedFailure()) {
    found = FindData{};
    return *injected;
  }
  return VirtualPc::FindFirst(name, attributes, found);
}

std::uint16_t ScriptedMachine::FindNext(FindData& found) {
  // A failed find-next leaves the search where it was: the program may ask
  // for the next file again.
  if (std::optional<std::uint16_t> injected = InjectedFailure()) return *injected;
  return VirtualPc::FindNext(found);
}

std::uint16_t ScriptedMachine::MakeDirectory(const std::string& name) {
  if (std::optional<std::uint16_t> injected = InjectedWriteFault()) return *injected;
  return VirtualPc::MakeDirectory(name);
}

std::uint16_t ScriptedMachine::RemoveDirectory(const std::string& name) {
  if (std::optional<std::uint16_t> injected = InjectedWriteFault()) return *injected;
  return VirtualPc::RemoveDirectory(name);
}

std::uint16_t ScriptedMachine::CreateFile(const std::string& name, std::uint16_t& handle) {
  if (std::optional<std::uint16_t> injected = InjectedWriteFault()) {
    handle = 0xFFFF;
    return *injected;
  }
  return VirtualPc::CreateFile(name, handle);
}

std::uint16_t ScriptedMachine::DeleteFile(const std::string& name) {
  if (std::optional<std::uint16_t> injected = InjectedWriteFault()) return *injected;
  return VirtualPc::DeleteFile(name);
}

std::uint16_t ScriptedMachine::RenameFile(const std::string& name, const std::string& newName) {
  if (std::optional<std::uint16_t> injected = InjectedWriteFault()) return *injected;
  return VirtualPc::RenameFile(name, newName);
}

std::uint16_t ScriptedMachine::CurrentDirectory(std::uint8_t drive, std::string& directory) {
  if (std::optional<std::uint16_t> injected = InjectedFailure()) {
    directory.clear();
    return *injected;
  }
  return VirtualPc::CurrentDirectory(drive, directory);
}

// A commit counts apart from the write before it, so a test can place a fault between the two.
std::uint16_t ScriptedMachine::CommitFile(std::uint16_t handle) {
  if (std::optional<std::uint16_t> injected = InjectedWriteFault()) return *injected;
  return VirtualPc::CommitFile(handle);
}

std::uint16_t ScriptedMachine::CreateReplacement(const std::string& name, std::uint16_t& handle) {
  if (std::optional<std::uint16_t> injected = InjectedWriteFault()) {
    handle = 0xFFFF;
    return *injected;
  }
  return VirtualPc::CreateReplacement(name, handle);
}

// An injected failure discards the replacement through the base, so its handle is not left open. A
// halt throws before that line is reached, so the replacement is not abandoned here, as when a
// program is killed in the middle.
std::uint16_t ScriptedMachine::CommitReplacement(std::uint16_t handle) {
  if (std::optional<std::uint16_t> injected = InjectedWriteFault()) {
    VirtualPc::AbandonReplacement(handle);  // a failed commit leaves the old file
    return *injected;
  }
  return VirtualPc::CommitReplacement(handle);
}

}  // namespace pc
