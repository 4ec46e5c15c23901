// Terminal input of any bytes, in reads of any size: the decoder gives the
// same events however the bytes are cut into reads, keeps no more than one
// unfinished sequence, and reports mouse cells on the screen's grid.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "pc/terminal/terminal_input.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool Same(const pc::TerminalEvent& a, const pc::TerminalEvent& b) {
  return a.kind == b.kind && a.key.character == b.key.character && a.key.scan == b.key.scan && a.alt == b.alt &&
         a.side == b.side && a.column == b.column && a.row == b.row && a.buttons == b.buttons &&
         a.keyboardFlags == b.keyboardFlags && a.settingValid == b.settingValid && a.identity == b.identity;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets how the rest is cut into reads, and its top bit
  // whether characters with the eighth bit set are read as Alt.
  std::size_t step = 1 + (data[0] & 0x7F) % 7;
  bool eightBitAlt = (data[0] & 0x80) != 0;
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  pc::InputDecoder whole;
  whole.eightBitAlt = eightBitAlt;
  std::vector<pc::TerminalEvent> once;
  pc::DecodeInput(whole, bytes, once);
  pc::ExpireInput(whole, once);
  FUZZ_CHECK(!pc::InputPending(whole));

  pc::InputDecoder pieces;
  pieces.eightBitAlt = eightBitAlt;
  std::vector<pc::TerminalEvent> cut;
  for (std::size_t at = 0; at < bytes.size(); at += step) {
    pc::DecodeInput(pieces, bytes.substr(at, step), cut);
    FUZZ_CHECK(pieces.pending.size() <= bytes.size());
  }
  pc::ExpireInput(pieces, cut);

  FUZZ_CHECK(once.size() == cut.size());
  for (std::size_t i = 0; i < once.size(); ++i) FUZZ_CHECK(Same(once[i], cut[i]));
  for (const pc::TerminalEvent& event : once) {
    if (event.kind == pc::TerminalEvent::Kind::mouse) {
      FUZZ_CHECK(event.column >= 1 && event.row >= 1);
      FUZZ_CHECK((event.buttons & ~7) == 0);
    }
    if (event.kind == pc::TerminalEvent::Kind::key)
      FUZZ_CHECK(event.key.character != 0 || event.key.scan != 0 || !event.alt);
  }
  return 0;
}
