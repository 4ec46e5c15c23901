// The state of the virtual PC that both machines share: text video memory
// with its pages, the cursor, the BIOS data area with the keyboard buffer
// and the Alt flag, the ports, the mouse driver, and DOS with its file
// handles over a host directory tree and the critical-error vector.
//
// A machine derives from it and supplies what comes from its host: input
// (fed in through the protected operations at every input poll), the clock,
// standard output, the command tail and the end of the run.
//
// Its services are kept by kind: video_services.cpp, keyboard_services.cpp
// (with the BIOS data area), mouse_services.cpp, and DOS in dos/.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/adapter.h"
#include "pc/dos/dos_disk.h"
#include "pc/machine.h"

namespace pc {

// The mouse driver's text pointer and position, as presentation needs them.
struct MousePointer {
  bool visible = false;
  std::uint16_t x = 0;
  std::uint16_t y = 0;
  std::uint16_t screenMask = 0x77FF;
  std::uint16_t pointerMask = 0x7700;
};

class VirtualPc : public Machine {
 public:
  VirtualPc(const AdapterProfile& adapter, int rows, bool mouseDriver);
  ~VirtualPc() override;

  VideoMode GetVideoMode() override;
  void SetCursorShape(std::uint8_t startLine, std::uint8_t endLine) override;
  void SetCursorPosition(std::uint8_t page, std::uint8_t row, std::uint8_t column) override;
  CursorState GetCursor(std::uint8_t page) override;
  void ScrollUp(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top, std::uint8_t left,
                std::uint8_t bottom, std::uint8_t right) override;
  EgaInformation GetEgaInformation() override;
  DisplayCombination ReadDisplayCombination() override;

  std::uint8_t ReadVideo(std::uint16_t segment, std::uint16_t offset) override;
  void WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) override;
  void WriteVideoRun(std::uint16_t segment, std::uint16_t offset, const std::uint8_t* bytes, int count,
                     int step) override;
  void ReadVideoRun(std::uint16_t segment, std::uint16_t offset, std::uint8_t* bytes, int count) override;
  std::uint8_t BiosDataByte(std::uint16_t offset) override;
  std::uint16_t BiosDataWord(std::uint16_t offset) override;
  std::uint16_t InterruptVectorSegment(std::uint8_t interrupt) override;
  std::uint8_t InPort(std::uint16_t port) override;

  BiosKey WaitKey() override;
  std::optional<BiosKey> PeekKey() override;
  KeyboardReach KeysReached() override { return {}; }

  std::uint16_t MouseResetDriver() override;
  void MouseShowPointer() override;
  void MouseHidePointer() override;
  MouseStatus MouseGetStatus() override;
  void MouseSetPosition(std::uint16_t x, std::uint16_t y) override;
  MousePressReport MouseGetPresses(std::uint16_t button) override;
  void MouseHorizontalRange(std::uint16_t minimum, std::uint16_t maximum) override;
  void MouseVerticalRange(std::uint16_t minimum, std::uint16_t maximum) override;
  void MouseSetTextPointer(std::uint16_t type, std::uint16_t screenMask,
                           std::uint16_t pointerMask) override;

  DosVersion GetDosVersion() override;
  std::optional<std::uint8_t> DirectConsoleInput() override;

  std::uint16_t OpenFile(const std::string& name, OpenAccess access,
                         std::uint16_t& handle) override;
  std::uint16_t CloseFile(std::uint16_t handle) override;
  // Handles 0 to 2 are the console here; the machines whose standard
  // handles are the host's say what those are.
  std::uint16_t DeviceInformation(std::uint16_t handle, std::uint16_t& information) override;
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
  std::uint8_t CurrentDrive() override;
  std::uint16_t CurrentDirectory(std::uint8_t drive, std::string& directory) override;
  std::uint16_t ExtendedError() override;
  std::string ErrorText() override;
  std::uint16_t CommitFile(std::uint16_t handle) override;
  std::uint16_t CreateReplacement(const std::string& name, std::uint16_t& handle) override;
  std::uint16_t CommitReplacement(std::uint16_t handle) override;
  void AbandonReplacement(std::uint16_t handle) override;
  std::string AttributesNotKept() override;
  void RemoveLeftoverReplacements(const std::string& name) override;
  void HoldOffEnding(bool hold) override;
  std::string ShellName(const std::string& dosName) override;
  CriticalErrorVector GetCriticalErrorVector() override;
  void SetCriticalErrorVector(CriticalErrorVector vector) override;

  std::uint32_t LargestFreeBlock() override;
  std::uint32_t FreeStringSpace() override;
  std::uint32_t CountingPassesPerTick() override;

  // --- What presentation and tests see ---
  int Rows() const { return rows_; }
  int Columns() const { return columns_; }
  std::uint8_t ActivePage() const { return activePage_; }
  std::uint16_t PageBytes() const { return pageBytes_; }
  std::uint16_t VideoSegment() const { return videoSegment_; }
  // Character and attribute of a cell of the active page (1-based).
  std::uint8_t CellCharacter(int row, int column) const;
  std::uint8_t CellAttribute(int row, int column) const;
  // A row of the active page (1-based) as video memory holds it: Columns()
  // pairs of character and attribute.
  const std::uint8_t* ActivePageRow(int row) const;
  // The rows of the active page (index 0 for row 1) in which a byte has
  // changed since the last ForgetChangedRows; every row after a change of
  // page. Memory written again with what it held changes nothing.
  const std::vector<bool>& ChangedRows() const { return changedRows_; }
  bool AnyRowChanged() const { return anyRowChanged_; }
  void ForgetChangedRows();
  CursorState Cursor() const { return GetCursorOf(activePage_); }
  const MousePointer& Pointer() const { return pointer_; }
  bool AltHeld() const { return (bda_[bda::keyboardFlags] & altFlag) != 0; }
  int KeysInBuffer() const;
  bool MouseDriverInstalled() const { return mouseInstalled_; }
  const DosDisk& Disk() const { return disk_; }

 protected:
  // Called at every input poll (console input, key test, the Alt flag and
  // buffer pointers, mouse readings) so that the machine can take in what
  // has arrived from its host and, for the live machine, present the screen.
  virtual void InputPoll() = 0;
  // Called when the keyboard BIOS waits for a key and none is buffered.
  virtual void WaitForInput() = 0;
  // Timer ticks since the machine started.
  virtual std::uint32_t Ticks() = 0;

  // Feeding input in, from the machine's host.
  bool PushKey(BiosKey key);  // false when the buffer is full (15 keys)
  // A key as the PC's keyboard gives it: into the BIOS buffer, or, when all
  // 15 places are taken, dropped with a beep, so that nothing typed after
  // it waits for room.
  void KeyStroke(BiosKey key);
  // The PC's speaker: one short beep.
  virtual void Beep() = 0;
  void SetAltHeld(bool held);
  void MoveMouse(int x, int y);  // clamped to the driver's limits
  void SetMouseButton(int button, bool down);  // 0 left, 1 right, 2 middle

  // Raises a DOS error or a critical error from the host's errno for the
  // current call (reading says whether a read or a write failed).
  std::uint16_t HostFailure(int error, bool writing);
  // Runs the critical-error path: DOS calls the INT 24h vector. Gives 0 when
  // the handler answered ignore, else the DOS error of the failed call.
  std::uint16_t RaiseCriticalError(std::uint8_t errorNumber, std::uint16_t extended);
  // Fails the current call with a DOS error; the extended error (59h) tells
  // the cause behind it, the error itself when `extended` is 0.
  std::uint16_t RaiseDosError(std::uint16_t error, std::uint16_t extended);

  void SetDosVersion(DosVersion version) { dosVersion_ = version; }
  void SetMemory(std::uint32_t largestBlock, std::uint32_t stringSpace) {
    largestBlock_ = largestBlock;
    stringSpace_ = stringSpace;
  }
  void SetActivePage(std::uint8_t page);

  DosDisk disk_;

 private:
  CursorState GetCursorOf(std::uint8_t page) const;
  std::uint32_t VideoIndex(std::uint16_t segment, std::uint16_t offset, bool& inside) const;
  // Marks the row of the active page that holds the byte of video memory.
  void MarkChanged(std::uint32_t index);
  void MarkAllChanged();
  std::uint16_t Word(std::uint16_t offset) const;
  void SetWord(std::uint16_t offset, std::uint16_t value);
  std::optional<BiosKey> PopKey();
  std::uint16_t Fail(std::uint16_t error);
  // The host descriptor of an open DOS file handle; -1 for a handle that is
  // not open or is no file's (the standard devices, 0 to 4).
  int HostDescriptor(std::uint16_t handle) const;
  // The lowest file handle not open; none when all are.
  std::optional<std::uint16_t> FreeHandle() const;
  // A host descriptor just opened becomes the file handle `slot`, when it
  // is a regular file's; any other is closed with access denied.
  std::uint16_t TakeFileHandle(int fd, std::uint16_t slot, std::uint16_t& handle);
  // Whether the handle is one that CreateReplacement gave, neither committed
  // nor abandoned yet.
  bool Replacing(std::uint16_t handle) const;

  // DOS's file handles: 0 to 4 are its standard devices, the files a
  // program opens are 5 up to the limit.
  static constexpr std::uint16_t firstFileHandle = 5;
  static constexpr std::uint16_t handleLimit = 20;

  const AdapterProfile& adapter_;
  int rows_;
  int columns_ = 80;
  std::uint16_t videoSegment_;
  std::uint16_t pageBytes_;
  std::uint8_t activePage_ = 0;
  std::vector<std::uint8_t> videoMemory_;
  std::vector<bool> changedRows_;
  bool anyRowChanged_ = true;
  std::array<std::uint8_t, 256> bda_{};
  std::array<std::uint8_t, 8> cursorRow_{};
  std::array<std::uint8_t, 8> cursorColumn_{};
  std::uint8_t cursorStart_ = 6;
  std::uint8_t cursorEnd_ = 7;
  std::uint8_t retraceState_ = 0;
  std::optional<std::uint8_t> pendingScan_;

  bool mouseInstalled_;
  int hideCount_ = 1;  // the pointer shows at 0
  MousePointer pointer_;
  std::uint16_t buttons_ = 0;
  std::array<std::uint16_t, 3> pressCount_{};
  std::array<std::uint16_t, 3> pressX_{};
  std::array<std::uint16_t, 3> pressY_{};
  std::uint16_t minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 199;

  DosVersion dosVersion_;
  std::array<int, handleLimit> handles_{};  // host descriptors of the file handles, -1 free
  // For a handle that CreateReplacement gave: the new file's path (empty
  // while it has no name), and the path of the file it is to replace;
  // both empty for other handles.
  std::array<std::string, handleLimit> replacing_{};
  std::array<std::string, handleLimit> replaced_{};
  std::string attributesNotKept_;  // of the last replacement
  std::uint16_t extendedError_ = 0;
  int hostError_ = 0;  // errno behind the last failure, 0 when it was no host's
  int pendingHostError_ = 0;  // errno of the host failure being raised
  bool endingHeld_ = false;
  unsigned blockedBeforeHold_ = 0;  // which of the ending signals were blocked already
  CriticalErrorVector criticalVector_;
  std::uint32_t largestBlock_ = 400000;
  std::uint32_t stringSpace_ = 60000;
};

}  // namespace pc
