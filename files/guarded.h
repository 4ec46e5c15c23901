// The frame of a guarded DOS operation. While it lives, our critical-error
// handler is the INT 24h vector, so that a drive fault never brings up
// DOS's Abort, Retry, Fail prompt: the handler records the error in the
// error slot and answers ignore, and the operation then takes its failure
// exit. The previous vector goes back on every way out.
#pragma once

#include <cstdint>

#include "files/file_state.h"
#include "pc/machine.h"

namespace files {

struct GuardedCall {
  // Sets the error slot to 0, installs the handler, notes the DOS version.
  explicit GuardedCall(FileState& state);
  ~GuardedCall();
  GuardedCall(const GuardedCall&) = delete;
  GuardedCall& operator=(const GuardedCall&) = delete;

  // Judges one DOS call by its result: true when the operation must take
  // its failure exit, because the critical-error handler ran during the
  // call (its code is in the slot already) or DOS reported an error (then
  // recorded by the DOS error table).
  bool Failed(std::uint16_t dosError);

  FileState& state;
  pc::CriticalErrorVector previous;
  bool dos3 = false;             // DOS 3 or later: the extended error can be asked
  bool criticalErrorRan = false;  // the handler ran during the last call
};

}  // namespace files
