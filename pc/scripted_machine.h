// The machine for tests: deterministic, with a virtual clock, a script of
// input events, a configurable adapter, screen height, DOS version, mouse
// driver and memory budget, DOS errors and critical errors injectable for
// the next file call, and its drive C: in a real temporary directory.
//
// Script events are taken in one at a time, each after the program has made
// a number of input polls since the one before (so that every change is seen
// by the program's polls before the next arrives), or at once when the
// program waits for a key. A program that keeps polling after the last event
// has been taken in is stopped with `ScriptExhausted`; one that ends with
// events of its script left is reported (`StepsLeft`), since the checks in
// those events never ran.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/virtual_pc.h"

namespace pc {

// A program polled past the end of its script (a test failure).
struct ScriptExhausted : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A run that ended with events of its script not taken in: how many, the
// first of them described, and where the test called `Run`.
struct StepsLeft {
  std::size_t count = 0;
  std::string firstStep;  // "step 7 of 9: key 0Dh (scan 1Ch)"
  const char* file = "";
  int line = 0;
};

// What a run that ends with steps left does. The test support makes it a
// test failure; with none set it throws `ScriptUnfinished`. Gives back the
// report it replaces.
using StepsLeftReport = std::function<void(const StepsLeft&)>;
StepsLeftReport SetStepsLeftReport(StepsLeftReport report);

// A run ended with steps of its script left, and no report was set.
struct ScriptUnfinished : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What a run's standard output is: the console (a terminal), a file or a
// pipe, or a handle that is closed.
enum class StandardOutput { console, file, closed };

struct ScriptedOptions {
  int monitorType = 7;  // VGA with an analog colour display
  int rows = 25;
  DosVersion dos{6, 22};
  bool mouseDriver = true;
  std::string commandTail;
  std::string programPath = "C:\\QUILO\\QUILO.COM";
  std::uint32_t largestFreeBlock = 400000;
  std::uint32_t freeStringSpace = 60000;
  StandardOutput standardOutput = StandardOutput::console;
  bool terminal = true;      // a terminal to take over for the screen and keyboard
  int settlePolls = 64;      // polls between two events
  int gracePolls = 100000;   // polls allowed after the last event
};

// What the tests count.
struct MachineCounters {
  std::uint64_t videoWrites = 0;  // bytes, a run counting each of its bytes
  std::uint64_t videoReads = 0;
  std::uint64_t biosQueries = 0;  // BIOS data reads, display combination, EGA information
  std::map<std::uint16_t, std::uint64_t> portReads;
};

class ScriptedMachine : public VirtualPc {
 public:
  explicit ScriptedMachine(ScriptedOptions options = {});
  ~ScriptedMachine() override;
  ScriptedMachine(const ScriptedMachine&) = delete;
  ScriptedMachine& operator=(const ScriptedMachine&) = delete;

  // --- The script ---
  ScriptedMachine& Key(std::uint8_t character, std::uint8_t scanCode);
  ScriptedMachine& Type(std::string_view text);     // one key per character
  ScriptedMachine& Extended(std::uint8_t scanCode);  // character 0 and the scan code
  ScriptedMachine& TypeAhead(std::string_view text);  // all keys arrive at once
  ScriptedMachine& TypeAhead(std::initializer_list<BiosKey> keys);  // extended keys too
  ScriptedMachine& AltDown();
  ScriptedMachine& AltUp();
  ScriptedMachine& AltTap();                        // Alt down, then up, no key between
  ScriptedMachine& AltKey(char letterOrDigit);      // Alt down, Alt+key, Alt up
  // Alt down and Alt+key, for a key that ends the run: Alt goes up after it.
  ScriptedMachine& AltKeyLast(char letterOrDigit);
  ScriptedMachine& MouseTo(int row, int column);    // the pointer to a text cell
  ScriptedMachine& MousePixels(int x, int y);
  ScriptedMachine& ButtonDown(int button = 0);      // 0 left, 1 right, 2 middle
  ScriptedMachine& ButtonUp(int button = 0);
  ScriptedMachine& Click(int row, int column, int button = 0);
  ScriptedMachine& Wait(std::uint32_t milliseconds);
  ScriptedMachine& Then(std::function<void(ScriptedMachine&)> step);
  ScriptedMachine& Halt();  // ends the run here on purpose

  struct Result {
    int exitCode = -1;
    bool halted = false;
  };
  // Runs a program from its command tail to its exit code. An exit through
  // the machine's Exit service and a return both give the code. A run that
  // ends, or halts, with steps of its script left reports them.
  Result Run(const std::function<int(Machine&)>& program, const char* file = __builtin_FILE(),
             int line = __builtin_LINE());
  // This machine's runs may end with steps left: for scripts of random
  // events, which may end the program anywhere, and closing events that
  // allow for more windows than may be open.
  void AllowStepsLeft() { stepsMayBeLeft_ = true; }

  // --- Configuration during a test ---
  void SetCommandTail(std::string tail) { options_.commandTail = std::move(tail); }
  void SetProgramPath(std::string path) { options_.programPath = std::move(path); }
  void SetStandardOutput(StandardOutput output) { options_.standardOutput = output; }
  void SetTerminal(bool present) { options_.terminal = present; }
  void SetCurrentDirectory(const std::string& dosDirectory);  // "\\HELP" or "HELP"
  void SetMemoryBudget(std::uint32_t largestBlock, std::uint32_t stringSpace) {
    SetMemory(largestBlock, stringSpace);
  }
  void SetDos(DosVersion version) { SetDosVersion(version); }
  // What of the keyboard reaches the program, as a terminal would tell it;
  // a step of the script may change it, as a terminal's late answer does.
  void SetKeysReached(KeyboardReach reach) { keysReached_ = reach; }
  KeyboardReach KeysReached() override { return keysReached_; }
  void ShowPage(std::uint8_t page) { SetActivePage(page); }
  // The next call of a file service (any of FileServices) fails with this
  // DOS error; `extended` is the extended error behind it (0: the error
  // itself), such as a sharing violation behind an access denied.
  void FailNextFileCall(std::uint16_t dosErrorNumber, std::uint16_t extended = 0);
  // The next call of a file service meets a critical error (extended error
  // 0: DOS's own for that error number).
  void CriticalErrorOnNextFileCall(std::uint8_t errorNumber, std::uint16_t extended = 0);
  // The n-th call from now (1 the next) of those that change the disk (a
  // write, a commit, creating or committing a replacement; making, removing
  // or renaming a folder or a file) fails as the
  // host fails it with the errno `hostError`, or ends the run there as a
  // kill would (`Run` gives halted).
  void FailFileWrite(int nth, int hostError);
  void HaltAtFileWrite(int nth);
  int FileWrites() const { return fileWrites_; }  // disk-changing calls so far
  bool EndingHeld() const { return endingHeld_; }

  // --- Files on drive C: ---
  const std::string& RootDirectory() const { return disk_.root; }
  std::string HostPathOf(const std::string& dosPath) const;  // C:\A\B or \A\B
  void WriteHostFile(const std::string& dosPath, std::string_view bytes);
  std::string ReadHostFile(const std::string& dosPath) const;

  // --- Inspection ---
  const std::string& Output() const { return output_; }
  const std::string& ErrorOutput() const { return errorOutput_; }
  const MachineCounters& Counters() const { return counters_; }
  void ResetCounters() { counters_ = MachineCounters{}; }
  std::uint64_t Now() const { return nowMicros_; }  // virtual time
  std::size_t EventsLeft() const { return script_.size(); }
  // Beeps so far: a key typed into a full keyboard buffer gives one.
  int Beeps() const { return beeps_; }
  // Writes a cell of the active page directly (a screen as the user left it).
  void PokeCell(int row, int column, std::uint8_t character, std::uint8_t attribute);

  // --- Machine services this machine answers itself ---
  std::string CommandTail() override;
  std::string EnvironmentProgramPath() override;
  void WriteStandardOutput(std::string_view bytes) override;
  void WriteStandardError(std::string_view bytes) override;
  [[noreturn]] void Exit(std::uint8_t code) override;
  void Sleep(std::uint32_t microseconds) override;
  std::uint16_t DeviceInformation(std::uint16_t handle, std::uint16_t& information) override;
  std::string TerminalUnavailable() override;
  void Beep() override { ++beeps_; }

  std::uint8_t ReadVideo(std::uint16_t segment, std::uint16_t offset) override;
  void WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) override;
  void WriteVideoRun(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes, int count,
                     int step) override;
  void ReadVideoRun(std::uint16_t segment, std::uint16_t offset, std::uint8_t* bytes, int count) override;
  std::uint8_t BiosDataByte(std::uint16_t offset) override;
  std::uint16_t BiosDataWord(std::uint16_t offset) override;
  std::uint8_t InPort(std::uint16_t port) override;
  EgaInformation GetEgaInformation() override;
  DisplayCombination ReadDisplayCombination() override;

  std::uint16_t OpenFile(const std::string& name, OpenAccess access,
                         std::uint16_t& handle) override;
  std::uint16_t CloseFile(std::uint16_t handle) override;
  std::uint16_t ReadFile(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count,
                         std::uint16_t& done) override;
  std::uint16_t WriteFile(std::uint16_t handle, const std::uint8_t* buffer, std::uint16_t count,
                          std::uint16_t& done) override;
  std::uint16_t SeekFile(std::uint16_t handle, SeekOrigin origin, std::int32_t offset,
                         std::uint32_t& position) override;
  std::uint16_t FindFirst(const std::string& name, std::uint8_t attributes,
                          FindData& found) override;
  std::uint16_t FindNext(FindData& found) override;
  std::uint16_t MakeDirectory(const std::string& name) override;
  std::uint16_t RemoveDirectory(const std::string& name) override;
  std::uint16_t CreateFile(const std::string& name, std::uint16_t& handle) override;
  std::uint16_t DeleteFile(const std::string& name) override;
  std::uint16_t RenameFile(const std::string& name, const std::string& newName) override;
  std::uint16_t CurrentDirectory(std::uint8_t drive, std::string& directory) override;
  std::uint16_t CommitFile(std::uint16_t handle) override;
  std::uint16_t CreateReplacement(const std::string& name, std::uint16_t& handle) override;
  std::uint16_t CommitReplacement(std::uint16_t handle) override;
  // Tests keep their signals: the hold is only noted.
  void HoldOffEnding(bool hold) override { endingHeld_ = hold; }

 protected:
  void InputPoll() override;
  void WaitForInput() override;
  std::uint32_t Ticks() override;

 private:
  struct Event {
    enum class Kind { key, altDown, altUp, mouseMove, buttonDown, buttonUp, wait, step, halt };
    explicit Event(Kind what) : kind(what) {}
    Kind kind;
    BiosKey key{};
    int x = 0;
    int y = 0;
    std::uint32_t milliseconds = 0;
    std::function<void(ScriptedMachine&)> step;
    bool withNext = false;  // arrives together with the event after it
    std::size_t number = 0;  // its place in the script, from 1
  };
  struct Halted {};

  ScriptedMachine& Add(Event event);
  void TakeNextEvent();
  std::string Describe(const Event& event) const;
  void ReportStepsLeft(const char* file, int line) const;
  // The result of this file call when a failure was injected for it.
  std::optional<std::uint16_t> InjectedFailure();
  // The same for a disk-changing call, with the write faults counted.
  std::optional<std::uint16_t> InjectedWriteFault();

  ScriptedOptions options_;
  std::deque<Event> script_;
  std::size_t eventsAdded_ = 0;
  bool stepsMayBeLeft_ = false;
  KeyboardReach keysReached_;
  int pollsSinceEvent_ = 0;
  bool scriptStarted_ = false;
  std::uint64_t nowMicros_ = 0;
  std::string output_;
  std::string errorOutput_;
  int beeps_ = 0;
  MachineCounters counters_;
  std::uint16_t injectedDosError_ = 0;
  std::uint16_t injectedDosExtended_ = 0;
  bool injectedCritical_ = false;
  std::uint8_t injectedCriticalNumber_ = 0;
  std::uint16_t injectedExtended_ = 0;
  int fileWrites_ = 0;
  int faultAtWrite_ = 0;     // 0: none
  int faultHostError_ = 0;   // 0: halt
  bool endingHeld_ = false;
};

}  // namespace pc
