#include "pc/virtual_pc.h"

#include <cerrno>
#include <cstring>

namespace pc {

std::uint16_t VirtualPc::Fail(std::uint16_t error) { return RaiseDosError(error, 0); }

std::uint16_t VirtualPc::RaiseDosError(std::uint16_t error, std::uint16_t extended) {
  hostError_ = pendingHostError_;
  pendingHostError_ = 0;
  extendedError_ = extended != 0 ? extended : error;
  return error;
}

std::uint16_t VirtualPc::RaiseCriticalError(std::uint8_t errorNumber, std::uint16_t extended) {
  // DOS sets the extended error before it calls INT 24h, so that a handler
  // can ask for it (59h is one of the calls allowed inside the handler).
  extendedError_ = extended != 0 ? extended : static_cast<std::uint16_t>(19 + errorNumber);
  hostError_ = pendingHostError_;
  pendingHostError_ = 0;
  CriticalErrorVector vector = criticalVector_;
  std::uint8_t action = criticalAction::fail;
  if (vector.handler != nullptr) action = vector.handler(vector.owner, errorNumber);
  if (action == criticalAction::ignore) return 0;
  return dosError::failOnInt24;
}

std::uint16_t VirtualPc::HostFailure(int error, bool writing) {
  // The error raised below keeps the host's own cause for ErrorText.
  pendingHostError_ = error;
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
    // DOS's answer to a folder made where an entry is, or removed while
    // it holds any.
    case EEXIST:
    case ENOTEMPTY: return Fail(dosError::accessDenied);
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

std::uint16_t VirtualPc::ExtendedError() { return extendedError_; }

std::string VirtualPc::ErrorText() {
  if (hostError_ != 0) return std::strerror(hostError_);
  // A failure that no host call gave: the host's words for its kind.
  struct Words {
    std::uint16_t extended;
    int error;
  };
  static constexpr Words words[] = {
      {dosError::fileNotFound, ENOENT},     {dosError::pathNotFound, ENOENT},
      {dosError::tooManyOpenFiles, EMFILE}, {dosError::accessDenied, EACCES},
      {dosError::invalidHandle, EBADF},     {dosError::insufficientMemory, ENOMEM},
      {dosError::sharingViolation, ETXTBSY}, {dosError::lockViolation, EAGAIN},
      {19 + criticalError::writeProtected, EROFS}};
  for (const Words& w : words)
    if (w.extended == extendedError_) return std::strerror(w.error);
  return std::strerror(EIO);
}

CriticalErrorVector VirtualPc::GetCriticalErrorVector() { return criticalVector_; }

void VirtualPc::SetCriticalErrorVector(CriticalErrorVector vector) { criticalVector_ = vector; }

}  // namespace pc
