#include "pc/offscreen_pc.h"

#include <cstdlib>

#include "pc/adapter.h"
#include "pc/scan_codes.h"

namespace pc {
namespace {

constexpr int vgaColour = 7;

}  // namespace

OffscreenPc::OffscreenPc(Machine& host) : VirtualPc(ProfileFor(vgaColour), 25, false), host_(host) {}

std::string OffscreenPc::CommandTail() { return host_.CommandTail(); }

std::string OffscreenPc::EnvironmentProgramPath() { return host_.EnvironmentProgramPath(); }

void OffscreenPc::WriteStandardOutput(std::string_view bytes) { host_.WriteStandardOutput(bytes); }

void OffscreenPc::WriteStandardError(std::string_view bytes) { host_.WriteStandardError(bytes); }

void OffscreenPc::Exit(std::uint8_t code) {
  host_.Exit(code);
  std::abort();  // not reached: the host's Exit ends the run, but the call through it is not known not to return
}

std::string OffscreenPc::TerminalUnavailable() { return "no terminal shows this screen"; }

void OffscreenPc::Sleep(std::uint32_t) {}

void OffscreenPc::WaitForInput() { PushKey(BiosKey{character::escape, scan::escape}); }

}  // namespace pc
