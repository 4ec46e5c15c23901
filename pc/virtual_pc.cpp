#include "pc/virtual_pc.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace pc {
namespace {

constexpr std::uint16_t firstFileHandle = 5;
constexpr std::uint16_t handleLimit = 20;
constexpr std::uint16_t mouseDriverSegment = 0xC800;
constexpr std::uint16_t biosSegment = 0xF000;
// The delay loop's passes per tick on this machine: a round figure that
// makes one Pause unit a 44th of a tick, about 1.25 ms.
constexpr std::uint32_t passesPerTick = 44000;

std::uint16_t PageBytesFor(int rows, int columns) {
  int bytes = rows * columns * 2;
  return static_cast<std::uint16_t>((bytes + 255) / 256 * 256);
}

}  // namespace

VirtualPc::VirtualPc(const AdapterProfile& adapter, int rows, bool mouseDriver)
    : adapter_(adapter),
      rows_(adapter.canShowRowsBeyond25 ? rows : 25),
      videoSegment_(VideoSegmentOf(adapter)),
      pageBytes_(PageBytesFor(rows_, columns_)),
      videoMemory_(adapter.memoryBytes),
      mouseInstalled_(mouseDriver) {
  for (std::size_t i = 0; i < videoMemory_.size(); i += 2) {
    videoMemory_[i] = ' ';
    videoMemory_[i + 1] = 0x07;
  }
  handles_.fill(-1);
  SetWord(bda::crtPort, static_cast<std::uint16_t>(0x300 | adapter.crtPortLow));
  SetWord(bda::pageLength, pageBytes_);
  SetWord(bda::bufferHead, bda::bufferStart);
  SetWord(bda::bufferTail, bda::bufferStart);
  // Only an EGA-class BIOS keeps the row count.
  if (adapter.canShowRowsBeyond25) bda_[bda::rowsLessOne] = static_cast<std::uint8_t>(rows_ - 1);
  if (adapter.videoMode == 7) {
    cursorStart_ = 11;
    cursorEnd_ = 12;
  }
}

VirtualPc::~VirtualPc() {
  for (int& fd : handles_)
    if (fd >= 0) ::close(fd);
}

// --- Video BIOS ---

VideoMode VirtualPc::GetVideoMode() {
  return {adapter_.videoMode, static_cast<std::uint8_t>(columns_), activePage_};
}

void VirtualPc::SetCursorShape(std::uint8_t startLine, std::uint8_t endLine) {
  cursorStart_ = startLine;
  cursorEnd_ = endLine;
}

void VirtualPc::SetCursorPosition(std::uint8_t page, std::uint8_t row, std::uint8_t column) {
  if (page >= cursorRow_.size()) return;
  cursorRow_[page] = row;
  cursorColumn_[page] = column;
}

CursorState VirtualPc::GetCursorOf(std::uint8_t page) const {
  if (page >= cursorRow_.size()) page = 0;
  return {cursorRow_[page], cursorColumn_[page], cursorStart_, cursorEnd_};
}

CursorState VirtualPc::GetCursor(std::uint8_t page) { return GetCursorOf(page); }

void VirtualPc::ScrollUp(std::uint8_t lines, std::uint8_t attribute, std::uint8_t top,
                         std::uint8_t left, std::uint8_t bottom, std::uint8_t right) {
  int lastRow = std::min<int>(bottom, rows_ - 1);
  int lastColumn = std::min<int>(right, columns_ - 1);
  if (top > lastRow || left > lastColumn) return;
  int height = lastRow - top + 1;
  int shift = (lines == 0 || lines >= height) ? height : lines;
  std::uint16_t base = static_cast<std::uint16_t>(activePage_ * pageBytes_);
  auto offset = [&](int row, int column) {
    return static_cast<std::uint16_t>(base + (row * columns_ + column) * 2);
  };
  for (int row = top; row <= lastRow; ++row) {
    for (int column = left; column <= lastColumn; ++column) {
      std::uint8_t character = ' ';
      std::uint8_t attr = attribute;
      if (row + shift <= lastRow) {
        character = ReadVideo(videoSegment_, offset(row + shift, column));
        attr = ReadVideo(videoSegment_, static_cast<std::uint16_t>(offset(row + shift, column) + 1));
      }
      WriteVideo(videoSegment_, offset(row, column), character);
      WriteVideo(videoSegment_, static_cast<std::uint16_t>(offset(row, column) + 1), attr);
    }
  }
}

EgaInformation VirtualPc::GetEgaInformation() { return adapter_.ega; }

DisplayCombination VirtualPc::ReadDisplayCombination() { return adapter_.combination; }

// --- Memory and ports ---

std::uint32_t VirtualPc::VideoIndex(std::uint16_t segment, std::uint16_t offset,
                                    bool& inside) const {
  std::uint32_t linear = static_cast<std::uint32_t>(segment) * 16 + offset;
  std::uint32_t base = static_cast<std::uint32_t>(videoSegment_) * 16;
  inside = linear >= base && linear - base < videoMemory_.size();
  return inside ? linear - base : 0;
}

std::uint8_t VirtualPc::ReadVideo(std::uint16_t segment, std::uint16_t offset) {
  bool inside = false;
  std::uint32_t index = VideoIndex(segment, offset, inside);
  return inside ? videoMemory_[index] : 0xFF;
}

void VirtualPc::WriteVideo(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  bool inside = false;
  std::uint32_t index = VideoIndex(segment, offset, inside);
  if (inside) videoMemory_[index] = value;
}

std::uint8_t VirtualPc::CellCharacter(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return 0;
  std::size_t index = activePage_ * pageBytes_ + ((row - 1) * columns_ + column - 1) * 2;
  return index < videoMemory_.size() ? videoMemory_[index] : 0;
}

std::uint8_t VirtualPc::CellAttribute(int row, int column) const {
  if (row < 1 || row > rows_ || column < 1 || column > columns_) return 0;
  std::size_t index = activePage_ * pageBytes_ + ((row - 1) * columns_ + column - 1) * 2 + 1;
  return index < videoMemory_.size() ? videoMemory_[index] : 0;
}

std::uint16_t VirtualPc::Word(std::uint16_t offset) const {
  return static_cast<std::uint16_t>(bda_[offset & 0xFF] | (bda_[(offset + 1) & 0xFF] << 8));
}

void VirtualPc::SetWord(std::uint16_t offset, std::uint16_t value) {
  bda_[offset & 0xFF] = static_cast<std::uint8_t>(value);
  bda_[(offset + 1) & 0xFF] = static_cast<std::uint8_t>(value >> 8);
}

std::uint8_t VirtualPc::BiosDataByte(std::uint16_t offset) {
  if (offset >= bda::tickCount && offset < bda::tickCount + 4)
    return static_cast<std::uint8_t>(Ticks() >> (8 * (offset - bda::tickCount)));
  if (offset == bda::keyboardFlags) InputPoll();
  return bda_[offset & 0xFF];
}

std::uint16_t VirtualPc::BiosDataWord(std::uint16_t offset) {
  if (offset == bda::tickCount) return static_cast<std::uint16_t>(Ticks());
  if (offset == bda::tickCount + 2) return static_cast<std::uint16_t>(Ticks() >> 16);
  if (offset == bda::bufferHead || offset == bda::bufferTail || offset == bda::keyboardFlags)
    InputPoll();
  return Word(offset);
}

std::uint16_t VirtualPc::InterruptVectorSegment(std::uint8_t interrupt) {
  if (interrupt == 0x33) return mouseInstalled_ ? mouseDriverSegment : 0;
  return biosSegment;
}

std::uint8_t VirtualPc::InPort(std::uint16_t port) {
  if (port == 0x3BA) {
    // Bit 7 is the vertical retrace, which only the Hercules card reports.
    if (adapter_.retraceToggles) retraceState_ ^= 0x80;
    return static_cast<std::uint8_t>(retraceState_ & 0x80);
  }
  if (port == 0x3DA) {
    // Bit 0 alternates, as the horizontal retrace does many times a frame.
    retraceState_ ^= 0x01;
    return static_cast<std::uint8_t>(retraceState_ & 0x01);
  }
  return 0xFF;
}

// --- Keyboard ---

int VirtualPc::KeysInBuffer() const {
  int difference = Word(bda::bufferTail) - Word(bda::bufferHead);
  if (difference < 0) difference += bda::bufferEnd - bda::bufferStart;
  return difference / 2;
}

bool VirtualPc::PushKey(BiosKey key) {
  std::uint16_t tail = Word(bda::bufferTail);
  std::uint16_t next = static_cast<std::uint16_t>(tail + 2);
  if (next >= bda::bufferEnd) next = bda::bufferStart;
  if (next == Word(bda::bufferHead)) return false;
  bda_[tail] = key.character;
  bda_[tail + 1] = key.scan;
  SetWord(bda::bufferTail, next);
  return true;
}

std::optional<BiosKey> VirtualPc::PopKey() {
  std::uint16_t head = Word(bda::bufferHead);
  if (head == Word(bda::bufferTail)) return std::nullopt;
  BiosKey key{bda_[head], bda_[head + 1]};
  std::uint16_t next = static_cast<std::uint16_t>(head + 2);
  if (next >= bda::bufferEnd) next = bda::bufferStart;
  SetWord(bda::bufferHead, next);
  return key;
}

void VirtualPc::SetAltHeld(bool held) {
  if (held)
    bda_[bda::keyboardFlags] |= altFlag;
  else
    bda_[bda::keyboardFlags] &= static_cast<std::uint8_t>(~altFlag);
}

BiosKey VirtualPc::WaitKey() {
  for (;;) {
    InputPoll();
    if (std::optional<BiosKey> key = PopKey()) return *key;
    WaitForInput();
  }
}

std::optional<BiosKey> VirtualPc::PeekKey() {
  InputPoll();
  std::uint16_t head = Word(bda::bufferHead);
  if (head == Word(bda::bufferTail)) return std::nullopt;
  return BiosKey{bda_[head], bda_[head + 1]};
}

std::optional<std::uint8_t> VirtualPc::DirectConsoleInput() {
  if (pendingScan_) {
    std::uint8_t scan = *pendingScan_;
    pendingScan_.reset();
    return scan;
  }
  InputPoll();
  std::optional<BiosKey> key = PopKey();
  if (!key) return std::nullopt;
  if (key->character == 0) pendingScan_ = key->scan;
  return key->character;
}

// --- Mouse driver ---

std::uint16_t VirtualPc::MouseResetDriver() {
  if (!mouseInstalled_) return 0;
  hideCount_ = 1;
  pointer_ = MousePointer{};
  buttons_ = 0;
  pressCount_.fill(0);
  minX_ = 0;
  maxX_ = static_cast<std::uint16_t>(columns_ * 8 - 1);
  minY_ = 0;
  maxY_ = static_cast<std::uint16_t>(rows_ * 8 - 1);
  pointer_.x = static_cast<std::uint16_t>(columns_ / 2 * 8);
  pointer_.y = static_cast<std::uint16_t>(rows_ / 2 * 8);
  return 0xFFFF;
}

void VirtualPc::MouseShowPointer() {
  if (!mouseInstalled_) return;
  if (hideCount_ > 0) --hideCount_;
  pointer_.visible = hideCount_ == 0;
}

void VirtualPc::MouseHidePointer() {
  if (!mouseInstalled_) return;
  ++hideCount_;
  pointer_.visible = false;
}

MouseStatus VirtualPc::MouseGetStatus() {
  if (!mouseInstalled_) return {};
  InputPoll();
  return {buttons_, pointer_.x, pointer_.y};
}

void VirtualPc::MouseSetPosition(std::uint16_t x, std::uint16_t y) {
  if (!mouseInstalled_) return;
  MoveMouse(x, y);
}

MousePressReport VirtualPc::MouseGetPresses(std::uint16_t button) {
  if (!mouseInstalled_) return {};
  InputPoll();
  if (button > 2) return {buttons_, 0, 0, 0};
  MousePressReport report{buttons_, pressCount_[button], pressX_[button], pressY_[button]};
  pressCount_[button] = 0;
  return report;
}

void VirtualPc::MouseHorizontalRange(std::uint16_t minimum, std::uint16_t maximum) {
  if (!mouseInstalled_) return;
  minX_ = std::min(minimum, maximum);
  maxX_ = std::max(minimum, maximum);
  MoveMouse(pointer_.x, pointer_.y);
}

void VirtualPc::MouseVerticalRange(std::uint16_t minimum, std::uint16_t maximum) {
  if (!mouseInstalled_) return;
  minY_ = std::min(minimum, maximum);
  maxY_ = std::max(minimum, maximum);
  MoveMouse(pointer_.x, pointer_.y);
}

void VirtualPc::MouseSetTextPointer(std::uint16_t type, std::uint16_t screenMask,
                                    std::uint16_t pointerMask) {
  if (!mouseInstalled_ || type != 0) return;
  pointer_.screenMask = screenMask;
  pointer_.pointerMask = pointerMask;
}

void VirtualPc::MoveMouse(int x, int y) {
  pointer_.x = static_cast<std::uint16_t>(std::clamp<int>(x, minX_, maxX_));
  pointer_.y = static_cast<std::uint16_t>(std::clamp<int>(y, minY_, maxY_));
}

void VirtualPc::SetMouseButton(int button, bool down) {
  if (button < 0 || button > 2) return;
  std::uint16_t bit = static_cast<std::uint16_t>(1 << button);
  bool wasDown = (buttons_ & bit) != 0;
  if (down && !wasDown) {
    ++pressCount_[button];
    pressX_[button] = pointer_.x;
    pressY_[button] = pointer_.y;
  }
  buttons_ = static_cast<std::uint16_t>(down ? (buttons_ | bit) : (buttons_ & ~bit));
}

// --- DOS ---

DosVersion VirtualPc::GetDosVersion() { return dosVersion_; }

std::uint16_t VirtualPc::Fail(std::uint16_t error) { return RaiseDosError(error, 0); }

std::uint16_t VirtualPc::RaiseDosError(std::uint16_t error, std::uint16_t extended) {
  extendedError_ = extended != 0 ? extended : error;
  return error;
}

std::uint16_t VirtualPc::RaiseCriticalError(std::uint8_t errorNumber, std::uint16_t extended) {
  // DOS sets the extended error before it calls INT 24h, so that a handler
  // can ask for it (59h is one of the calls allowed inside the handler).
  extendedError_ = extended != 0 ? extended : static_cast<std::uint16_t>(19 + errorNumber);
  CriticalErrorVector vector = criticalVector_;
  std::uint8_t action = criticalAction::fail;
  if (vector.handler != nullptr) action = vector.handler(vector.owner, errorNumber);
  if (action == criticalAction::ignore) return 0;
  return dosError::failOnInt24;
}

std::uint16_t VirtualPc::HostFailure(int error, bool writing) {
  switch (error) {
    case ENOENT:
      return Fail(dosError::fileNotFound);
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return Fail(dosError::pathNotFound);
    case EMFILE:
    case ENFILE:
      return Fail(dosError::tooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR:
      return Fail(dosError::accessDenied);
    case ETXTBSY:
    case EBUSY:
      // A file in use: access denied, with a sharing violation behind it.
      return RaiseDosError(dosError::accessDenied, dosError::sharingViolation);
    case EAGAIN:
      return RaiseDosError(dosError::accessDenied, dosError::lockViolation);
    case EBADF:
      return Fail(dosError::invalidHandle);
    case ENOMEM:
      return Fail(dosError::insufficientMemory);
    case EINVAL:
      return Fail(dosError::invalidFunction);
    case EROFS:
      return RaiseCriticalError(criticalError::writeProtected, 0);
    case ENXIO:
    case ENODEV:
      return RaiseCriticalError(criticalError::unknownUnit, 0);
#ifdef ENOMEDIUM
    case ENOMEDIUM:
      return RaiseCriticalError(criticalError::driveNotReady, 0);
#endif
#ifdef EMEDIUMTYPE
    case EMEDIUMTYPE:
      return RaiseCriticalError(criticalError::unknownMedia, 0);
#endif
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return RaiseCriticalError(criticalError::writeFault, 0);
    case EIO:
      return RaiseCriticalError(writing ? criticalError::writeFault : criticalError::readFault, 0);
    default:
      return RaiseCriticalError(criticalError::generalFailure, 0);
  }
}

std::uint16_t VirtualPc::OpenFile(const std::string& name, OpenAccess access,
                                  std::uint16_t& handle) {
  handle = 0xFFFF;
  HostName host = ResolveDosName(disk_, name);
  if (host.error != 0) return Fail(host.error);
  if (host.wildcard) return Fail(dosError::fileNotFound);
  std::uint16_t slot = firstFileHandle;
  while (slot < handleLimit && handles_[slot] >= 0) ++slot;
  if (slot >= handleLimit) return Fail(dosError::tooManyOpenFiles);
  int flags = access == OpenAccess::read ? O_RDONLY
              : access == OpenAccess::write ? O_WRONLY
                                            : O_RDWR;
  int fd = ::open(host.path.c_str(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return HostFailure(errno, access != OpenAccess::read);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    // Directories, devices and pipes are no files to DOS's file services.
    ::close(fd);
    return Fail(dosError::accessDenied);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  handles_[slot] = fd;
  handle = slot;
  return 0;
}

std::uint16_t VirtualPc::CloseFile(std::uint16_t handle) {
  if (handle < firstFileHandle) return 0;
  if (handle >= handleLimit || handles_[handle] < 0) return Fail(dosError::invalidHandle);
  int fd = handles_[handle];
  handles_[handle] = -1;
  if (::close(fd) != 0 && errno == EIO) return HostFailure(EIO, true);
  return 0;
}

std::uint16_t VirtualPc::ReadFile(std::uint16_t handle, std::uint8_t* buffer,
                                  std::uint16_t count, std::uint16_t& done) {
  done = 0;
  if (handle < firstFileHandle || handle >= handleLimit || handles_[handle] < 0)
    return Fail(dosError::invalidHandle);
  while (done < count) {
    ssize_t got = ::read(handles_[handle], buffer + done, count - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return HostFailure(errno, false);
    }
    if (got == 0) break;
    done = static_cast<std::uint16_t>(done + got);
  }
  return 0;
}

std::uint16_t VirtualPc::WriteFile(std::uint16_t handle, const std::uint8_t* buffer,
                                   std::uint16_t count, std::uint16_t& done) {
  done = 0;
  if (handle < firstFileHandle || handle >= handleLimit || handles_[handle] < 0)
    return Fail(dosError::invalidHandle);
  while (done < count) {
    ssize_t put = ::write(handles_[handle], buffer + done, count - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return HostFailure(errno, true);
    }
    done = static_cast<std::uint16_t>(done + put);
  }
  return 0;
}

std::uint16_t VirtualPc::SeekFile(std::uint16_t handle, SeekOrigin origin, std::int32_t offset,
                                  std::uint32_t& position) {
  position = 0;
  if (handle < firstFileHandle || handle >= handleLimit || handles_[handle] < 0)
    return Fail(dosError::invalidHandle);
  int whence = origin == SeekOrigin::start ? SEEK_SET : origin == SeekOrigin::current ? SEEK_CUR
                                                                                      : SEEK_END;
  off_t result = ::lseek(handles_[handle], offset, whence);
  if (result < 0) return HostFailure(errno, false);
  position = static_cast<std::uint32_t>(std::min<off_t>(result, 0xFFFFFFFF));
  return 0;
}

std::uint16_t VirtualPc::FindFirst(const std::string& name, std::uint8_t attributes,
                                   FindData& found) {
  found = FindData{};
  HostName host = ResolveDosName(disk_, name);
  if (host.error != 0) return Fail(host.error);
  auto take = [&](const std::string& path, const std::string& entry) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    bool hiddenFile = !entry.empty() && entry[0] == '.';
    if (hiddenFile && (attributes & fileAttribute::hidden) == 0) return false;
    found.attributes = fileAttribute::archive;
    if ((info.st_mode & S_IWUSR) == 0) found.attributes |= fileAttribute::readOnly;
    if (hiddenFile) found.attributes |= fileAttribute::hidden;
    found.size = static_cast<std::uint32_t>(std::min<off_t>(info.st_size, 0xFFFFFFFF));
    found.name = entry;
    return true;
  };
  if (!host.wildcard) {
    std::string entry = host.path.substr(host.path.rfind('/') + 1);
    return take(host.path, entry) ? 0 : Fail(dosError::fileNotFound);
  }
  std::vector<std::string> names;
  if (DIR* dir = ::opendir(host.directory.c_str())) {
    while (dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
  }
  std::sort(names.begin(), names.end());
  for (const std::string& entry : names) {
    if (entry == "." || entry == "..") continue;
    if (MatchesDosPattern(host.pattern, entry) && take(host.directory + "/" + entry, entry))
      return 0;
  }
  return Fail(dosError::noMoreFiles);
}

std::uint8_t VirtualPc::CurrentDrive() { return 2; }

std::uint16_t VirtualPc::CurrentDirectory(std::uint8_t drive, std::string& directory) {
  directory.clear();
  if (drive != 0 && drive != 3) return Fail(dosError::invalidDrive);
  directory = DosCurrentDirectory(disk_);
  return 0;
}

std::uint16_t VirtualPc::ExtendedError() { return extendedError_; }

CriticalErrorVector VirtualPc::GetCriticalErrorVector() { return criticalVector_; }

void VirtualPc::SetCriticalErrorVector(CriticalErrorVector vector) { criticalVector_ = vector; }

std::uint32_t VirtualPc::LargestFreeBlock() { return largestBlock_; }

std::uint32_t VirtualPc::FreeStringSpace() { return stringSpace_; }

std::uint32_t VirtualPc::CountingPassesPerTick() { return passesPerTick; }

}  // namespace pc
