// The virtual PC: the services that the programs ask of DOS (INT 21h), the
// video BIOS (INT 10h), the keyboard BIOS (INT 16h), the mouse driver
// (INT 33h), the BIOS data area, the CRT status ports, the timer tick and the
// critical-error vector. Everything above pc/ reaches the host only through
// this interface, one operation per service, with the registers of each call
// turned into plain arguments and results.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pc {

// Paragraph addresses of text video memory.
inline constexpr std::uint16_t monoSegment = 0xB000;
inline constexpr std::uint16_t colourSegment = 0xB800;

// Offsets into the BIOS data area (segment 0040h) that the programs read.
namespace bda {
inline constexpr std::uint16_t keyboardFlags = 0x17;  // bit 3 (8): an Alt key is held
inline constexpr std::uint16_t bufferHead = 0x1A;     // word: next key to read
inline constexpr std::uint16_t bufferTail = 0x1C;     // word: next free slot
inline constexpr std::uint16_t bufferStart = 0x1E;    // the 32-byte ring, 001Eh..003Dh
inline constexpr std::uint16_t bufferEnd = 0x3E;
inline constexpr std::uint16_t pageLength = 0x4C;     // word: bytes per display page
inline constexpr std::uint16_t crtPort = 0x63;        // word: CRT controller port, B4h low byte = mono
inline constexpr std::uint16_t tickCount = 0x6C;      // dword: timer ticks, 18.2 per second
inline constexpr std::uint16_t rowsLessOne = 0x84;    // byte: screen rows - 1 (EGA-class BIOS)
}  // namespace bda

inline constexpr std::uint8_t altFlag = 0x08;

// INT 10h function 0Fh.
struct VideoMode {
  std::uint8_t mode = 3;
  std::uint8_t columns = 80;
  std::uint8_t page = 0;
};

// INT 10h function 03h: 0-based position of one page's cursor and the shape.
struct CursorState {
  std::uint8_t row = 0;
  std::uint8_t column = 0;
  std::uint8_t startLine = 6;
  std::uint8_t endLine = 7;
};

// INT 10h AH=12h BL=10h as the registers come back. BL still 10h means that
// no EGA-class BIOS answered.
struct EgaInformation {
  std::uint8_t bh = 0;   // 0 colour mode, 1 monochrome mode
  std::uint8_t bl = 0x10;  // memory size code, or 10h unchanged
  std::uint8_t ch = 0;   // feature bits
  std::uint8_t cl = 0;   // switch settings
};

// INT 10h AX=1A00h: AL comes back 1Ah when the function is supported (0 when
// not); BL is the active display's code, BH the alternate display's.
struct DisplayCombination {
  std::uint8_t al = 0;
  std::uint8_t bl = 0;
  std::uint8_t bh = 0;
};

// A BIOS keystroke: the character code and the scan code.
struct BiosKey {
  std::uint8_t character = 0;
  std::uint8_t scan = 0;
};

struct DosVersion {
  std::uint8_t major = 6;
  std::uint8_t minor = 22;
};

// INT 33h function 3.
// What of the keyboard reaches the program. A terminal that reports Alt
// only with another key leaves `loneAlt` false, and F10 stands for a tap of
// Alt, or F12 where the terminal keeps F10 for its own menu; some keep F1
// for their help.
struct KeyboardReach {
  bool loneAlt = true;  // the keyboard flags follow the Alt key pressed on its own
  bool f10 = true;
  bool f1 = true;
  bool operator==(const KeyboardReach&) const = default;
};

struct MouseStatus {
  std::uint16_t buttons = 0;  // bit 0 left, bit 1 right, bit 2 middle
  std::uint16_t x = 0;
  std::uint16_t y = 0;
};

// INT 33h function 5.
struct MousePressReport {
  std::uint16_t status = 0;  // buttons held now
  std::uint16_t count = 0;   // presses of the button since the last report for it
  std::uint16_t x = 0;       // position of the last such press
  std::uint16_t y = 0;
};

// DOS error numbers (carry set, AX) that the host's failures map to.
namespace dosError {
inline constexpr std::uint16_t invalidFunction = 1;
inline constexpr std::uint16_t fileNotFound = 2;
inline constexpr std::uint16_t pathNotFound = 3;
inline constexpr std::uint16_t tooManyOpenFiles = 4;
inline constexpr std::uint16_t accessDenied = 5;
inline constexpr std::uint16_t invalidHandle = 6;
inline constexpr std::uint16_t insufficientMemory = 8;
inline constexpr std::uint16_t invalidAccess = 12;
inline constexpr std::uint16_t invalidDrive = 15;
inline constexpr std::uint16_t noMoreFiles = 18;
inline constexpr std::uint16_t sharingViolation = 32;
inline constexpr std::uint16_t lockViolation = 33;
inline constexpr std::uint16_t cannotMakeEntry = 82;
inline constexpr std::uint16_t failOnInt24 = 83;
}  // namespace dosError

// Critical-error numbers (low byte of DI) that INT 24h is called with.
namespace criticalError {
inline constexpr std::uint8_t writeProtected = 0;
inline constexpr std::uint8_t unknownUnit = 1;
inline constexpr std::uint8_t driveNotReady = 2;
inline constexpr std::uint8_t dataError = 4;
inline constexpr std::uint8_t unknownMedia = 7;
inline constexpr std::uint8_t writeFault = 0x0A;
inline constexpr std::uint8_t readFault = 0x0B;
inline constexpr std::uint8_t generalFailure = 0x0C;
}  // namespace criticalError

// Answers of a critical-error handler (AL).
namespace criticalAction {
inline constexpr std::uint8_t ignore = 0;
inline constexpr std::uint8_t retry = 1;
inline constexpr std::uint8_t abort = 2;
inline constexpr std::uint8_t fail = 3;
}  // namespace criticalAction

// The INT 24h vector: DOS calls `handler` with `owner` and the error number
// while a call is in progress and takes its answer. An empty vector stands
// for DOS's own handler, which on this machine fails the call (there is no
// Abort, Retry, Fail prompt to show).
struct CriticalErrorVector {
  std::uint8_t (*handler)(void* owner, std::uint8_t errorNumber) = nullptr;
  void* owner = nullptr;
};

enum class OpenAccess : std::uint8_t { read = 0, write = 1, readWrite = 2 };
enum class SeekOrigin : std::uint8_t { start = 0, current = 1, end = 2 };

// Attribute bits of find-first.
namespace fileAttribute {
inline constexpr std::uint8_t readOnly = 0x01;
inline constexpr std::uint8_t hidden = 0x02;
inline constexpr std::uint8_t system = 0x04;
inline constexpr std::uint8_t directory = 0x10;
inline constexpr std::uint8_t archive = 0x20;
inline constexpr std::uint8_t device = 0x40;
}  // namespace fileAttribute

// Bits of the device information word (4400h).
namespace deviceInformation {
inline constexpr std::uint16_t consoleInput = 0x01;
inline constexpr std::uint16_t consoleOutput = 0x02;
inline constexpr std::uint16_t nulDevice = 0x04;
inline constexpr std::uint16_t device = 0x80;
inline constexpr std::uint16_t driveC = 2;  // a file's, in bits 0 to 5
}  // namespace deviceInformation

// The disk transfer area that find-first fills.
struct FindData {
  std::uint8_t attributes = 0;
  std::uint32_t size = 0;
  std::string name;  // 8.3-style name as found on the host
  // DOS's own part of the transfer area, which find-next goes on from: the
  // host directory and pattern of a wildcard search (empty when no search
  // goes on), the attributes it allows, the directory's entries in host
  // name order as find-first read them, and the next of them to look at.
  std::string searchDirectory;
  std::string searchPattern;
  std::uint8_t searchAttributes = 0;
  std::vector<std::string> searchEntries;
  std::size_t searchNext = 0;
};

// The DOS file services (INT 21h) that can fail: each returns 0 or the DOS
// error number (carry set). They make an interface of their own, which
// Machine extends, so that the services a failure can be injected into are
// one list that the compiler holds every machine to.
class FileServices {
 public:
  virtual ~FileServices() = default;

  virtual std::uint16_t OpenFile(const std::string& name, OpenAccess access,
                                 std::uint16_t& handle) = 0;                      // 3Dh
  virtual std::uint16_t CloseFile(std::uint16_t handle) = 0;                       // 3Eh
  virtual std::uint16_t ReadFile(std::uint16_t handle, std::uint8_t* buffer,
                                 std::uint16_t count, std::uint16_t& done) = 0;   // 3Fh
  virtual std::uint16_t WriteFile(std::uint16_t handle, const std::uint8_t* buffer,
                                  std::uint16_t count, std::uint16_t& done) = 0;  // 40h
  virtual std::uint16_t SeekFile(std::uint16_t handle, SeekOrigin origin, std::int32_t offset,
                                 std::uint32_t& position) = 0;                    // 42h
  virtual std::uint16_t FindFirst(const std::string& name, std::uint8_t attributes,
                                  FindData& found) = 0;                           // 4Eh
  // The next file that the search of `found` matches, in the same order.
  virtual std::uint16_t FindNext(FindData& found) = 0;                            // 4Fh
  // 39h and 3Ah: a folder made, and an empty one removed.
  virtual std::uint16_t MakeDirectory(const std::string& name) = 0;
  virtual std::uint16_t RemoveDirectory(const std::string& name) = 0;
  // 3Ch: a file made empty (a new one, or one that was there cut to
  // nothing) and opened for writing.
  virtual std::uint16_t CreateFile(const std::string& name, std::uint16_t& handle) = 0;
  virtual std::uint16_t DeleteFile(const std::string& name) = 0;  // 41h
  // 56h, with the host's rename: a file already of the new name is
  // replaced in the same step, where DOS would refuse, so that a file put
  // in another's place is never missing between the two.
  virtual std::uint16_t RenameFile(const std::string& name, const std::string& newName) = 0;
  // 4400h: what a handle stands for. A device has bit 7 set, and then bit 0
  // for the console's input, bit 1 for its output (a terminal, on this
  // machine) and bit 2 for the NUL device; a file has the number of its
  // drive in bits 0 to 5 (2 for C:), as has a pipe here. 0, or error 6 for
  // a handle that is not open.
  virtual std::uint16_t DeviceInformation(std::uint16_t handle, std::uint16_t& information) = 0;
  // 47h: drive 0 is the current drive, 1 is A:. The directory comes back
  // without drive and leading "\", empty for the root.
  virtual std::uint16_t CurrentDirectory(std::uint8_t drive, std::string& directory) = 0;
  virtual std::uint16_t CommitFile(std::uint16_t handle) = 0;  // 68h: to the disk

  // Replacing a file whole, so that a save never leaves a mix of old and new
  // bytes and works on a program that is running. CreateReplacement opens,
  // for writing, a new file in the folder of the file that `name` names (a
  // symbolic link followed), with that file's mode and owner; error 82
  // (cannot make a directory entry) says that the folder takes no new file
  // or that the owner or the ACL could not be kept, where the file itself
  // may still be written in place. CommitReplacement puts the new file's
  // bytes, owner, extended attributes and mode on the disk and then, in one
  // step, in the old file's place; on a failure the old file stays.
  // Machine::AbandonReplacement removes the new file. Both close the handle.
  virtual std::uint16_t CreateReplacement(const std::string& name, std::uint16_t& handle) = 0;
  virtual std::uint16_t CommitReplacement(std::uint16_t handle) = 0;
};

class Machine : public FileServices {
 public:
  ~Machine() override = default;

  // --- Video BIOS (INT 10h) ---
  virtual VideoMode GetVideoMode() = 0;                        // 0Fh
  virtual void SetCursorShape(std::uint8_t startLine, std::uint8_t endLine) = 0;  // 01h
  virtual void SetCursorPosition(std::uint8_t page, std::uint8_t row,
                                 std::uint8_t column) = 0;      // 02h, 0-based
  virtual CursorState GetCursor(std::uint8_t page) = 0;         // 03h
  // 06h: scroll the window up by `lines` (0 blanks it) and fill with `attribute`.
  virtual void ScrollUp(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                        std::uint8_t left, std::uint8_t bottom, std::uint8_t right) = 0;
  virtual EgaInformation GetEgaInformation() = 0;               // 12h, BL=10h
  virtual DisplayCombination ReadDisplayCombination() = 0;      // 1A00h

  // --- Memory and ports ---
  // Video memory by segment and offset. Every access is bounds-checked: one
  // outside the adapter's memory reads FFh and writes nothing.
  virtual std::uint8_t ReadVideo(std::uint16_t segment, std::uint16_t offset) = 0;
  virtual void WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) = 0;
  // `count` bytes, one every `step` bytes from the offset on (2: the
  // characters or the attributes of a row of cells alone), as that many
  // writes would put them; and `count` bytes read from the offset on, as
  // that many reads would give them: a row of cells in one call.
  virtual void WriteVideoRun(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes, int count,
                             int step) = 0;
  virtual void ReadVideoRun(std::uint16_t segment, std::uint16_t offset, std::uint8_t* bytes, int count) = 0;
  virtual std::uint8_t BiosDataByte(std::uint16_t offset) = 0;
  virtual std::uint16_t BiosDataWord(std::uint16_t offset) = 0;
  // Segment word of an interrupt vector in the table at 0000:0000.
  virtual std::uint16_t InterruptVectorSegment(std::uint8_t interrupt) = 0;
  virtual std::uint8_t InPort(std::uint16_t port) = 0;

  // --- Keyboard BIOS (INT 16h) ---
  virtual BiosKey WaitKey() = 0;                      // 00h: waits
  virtual std::optional<BiosKey> PeekKey() = 0;       // 01h: leaves the key in the buffer
  // What of the keyboard reaches the program: everything on the PC; on a
  // terminal, as far as it is known, which may change when the terminal
  // has said what it is.
  virtual KeyboardReach KeysReached() = 0;

  // --- Mouse driver (INT 33h); the vector's segment tells whether one is installed ---
  virtual std::uint16_t MouseResetDriver() = 0;       // 0: FFFFh installed
  virtual void MouseShowPointer() = 0;                // 1
  virtual void MouseHidePointer() = 0;                // 2
  virtual MouseStatus MouseGetStatus() = 0;           // 3
  virtual void MouseSetPosition(std::uint16_t x, std::uint16_t y) = 0;  // 4
  virtual MousePressReport MouseGetPresses(std::uint16_t button) = 0;  // 5, 0 left
  virtual void MouseHorizontalRange(std::uint16_t minimum, std::uint16_t maximum) = 0;  // 7
  virtual void MouseVerticalRange(std::uint16_t minimum, std::uint16_t maximum) = 0;    // 8
  virtual void MouseSetTextPointer(std::uint16_t type, std::uint16_t screenMask,
                                   std::uint16_t pointerMask) = 0;  // 0Ah

  // --- DOS (INT 21h) ---
  virtual DosVersion GetDosVersion() = 0;             // 30h
  // 06h with DL=FFh: a character when one is waiting. An extended key gives
  // 0 first and its scan code at the next call.
  virtual std::optional<std::uint8_t> DirectConsoleInput() = 0;
  virtual std::string CommandTail() = 0;              // PSP 80h, at most 127 characters
  // The program's full path that DOS 3 and later keep after the environment.
  virtual std::string EnvironmentProgramPath() = 0;
  virtual void WriteStandardOutput(std::string_view bytes) = 0;  // 40h, handle 1
  // 40h, handle 2. The live machine holds what comes while the program has
  // the terminal and writes it once the terminal is given back.
  virtual void WriteStandardError(std::string_view bytes) = 0;
  [[noreturn]] virtual void Exit(std::uint8_t code) = 0;         // 4Ch
  // Whether a terminal can be taken over for the screen and the keyboard,
  // whatever the standard handles are: the live machine's is /dev/tty,
  // which a run under cron or `ssh host command` lacks. Empty when it can;
  // else the host's words for why not.
  virtual std::string TerminalUnavailable() = 0;

  // File services that cannot fail; those that can are FileServices'.
  virtual std::uint8_t CurrentDrive() = 0;            // 19h: 0 is A:
  virtual std::uint16_t ExtendedError() = 0;          // 59h: AX of the last error
  // The host's words for the cause of the last failed call ("Permission
  // denied", "Text file busy"), for a message that names it.
  virtual std::string ErrorText() = 0;
  // Removes the new file of a replacement (FileServices::CreateReplacement)
  // and closes its handle.
  virtual void AbandonReplacement(std::uint16_t handle) = 0;
  // The old file's extended attributes that the last replacement could not
  // give the new file, each with the host's words for why, for a message:
  // "security.capability (Operation not permitted)"; empty when it kept
  // them all. The ACL is always kept: a file whose new copy could not have
  // it is to be written in place (error 82).
  virtual std::string AttributesNotKept() = 0;
  // Removes the new files that replacements of the file that `name` names
  // left beside it, named, when they were killed before they were done:
  // only those whose process no longer runs. A replacement does this
  // first too.
  virtual void RemoveLeftoverReplacements(const std::string& name) = 0;
  // While held, the signals that end the program (TERM, HUP, INT, QUIT)
  // wait, so that the few calls of a save run whole; they are acted on when
  // let go.
  virtual void HoldOffEnding(bool hold) = 0;
  // The name that a person at the shell knows a DOS name by: its host path,
  // relative to the host's current directory when it lies below it ("."
  // for that directory itself); the DOS name as given when its directory
  // does not exist. For messages only: it opens nothing.
  virtual std::string ShellName(const std::string& dosName) = 0;
  virtual CriticalErrorVector GetCriticalErrorVector() = 0;   // 35h with AL=24h
  virtual void SetCriticalErrorVector(CriticalErrorVector vector) = 0;  // 25h with AL=24h

  // Memory that is left for a loaded text: the largest free block (48h with
  // BX=FFFFh, in bytes) and the free string space.
  virtual std::uint32_t LargestFreeBlock() = 0;
  virtual std::uint32_t FreeStringSpace() = 0;

  // --- Time ---
  // Passes of the delay counting loop that fit in one timer tick: this
  // machine knows its own speed, so calibrating costs no tick of waiting.
  virtual std::uint32_t CountingPassesPerTick() = 0;
  // A calibrated wait: the machine sleeps instead of spinning.
  virtual void Sleep(std::uint32_t microseconds) = 0;
};

}  // namespace pc
