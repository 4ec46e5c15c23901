#include "files/guarded.h"

#include "files/error_slot.h"

namespace files {
namespace {

// Runs inside DOS while a call is in progress: records the error, notes
// that it ran, and answers ignore so that DOS shows no prompt.
std::uint8_t CriticalErrorHandler(void* owner, std::uint8_t errorNumber) {
  auto& call = *static_cast<GuardedCall*>(owner);
  std::uint16_t errorCode = CriticalErrorCode(errorNumber);
  if (call.dos3) errorCode = RefinedBySharing(call.state.pc.ExtendedError(), errorCode);
  SetErrorCode(call.state, errorCode);
  call.criticalErrorRan = true;
  return pc::criticalAction::ignore;
}

}  // namespace

GuardedCall::GuardedCall(FileState& fileState) : state(fileState) {
  SetErrorCode(state, code::none);
  previous = state.pc.GetCriticalErrorVector();
  state.pc.SetCriticalErrorVector({&CriticalErrorHandler, this});
  dos3 = state.pc.GetDosVersion().major >= 3;
}

GuardedCall::~GuardedCall() { state.pc.SetCriticalErrorVector(previous); }

bool GuardedCall::Failed(std::uint16_t dosError) {
  if (criticalErrorRan) return true;
  if (dosError == 0) return false;
  SetErrorCode(state, DosErrorCode(dosError));
  return true;
}

}  // namespace files
