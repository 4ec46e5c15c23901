#include "pc/terminal/terminal_input.h"

#include <algorithm>
#include <array>

#include "pc/code_page_437.h"
#include "pc/scan_codes.h"
#include "pc/terminal/key_sequences.h"
#include "pc/utf8.h"

namespace pc {
namespace {

constexpr char escape = 0x1B;
// A control sequence that runs on longer than this without its final byte
// is line noise, not a key.
constexpr std::size_t longestSequence = 64;
// A device control string that holds more bytes than this between its
// ESC P and the ESC that ends it is no answer to a question of ours.
constexpr std::size_t longestString = 256;

// The modifier parameter of xterm and the kitty protocol: 1 plus a bit set.
Modifiers ModifiersOf(int parameter) {
  int bits = parameter > 0 ? parameter - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

// The kitty protocol's event types; plain xterm reports only presses.
constexpr int pressEvent = 1;
constexpr int releaseEvent = 3;

// Key codes of the kitty protocol above Unicode's characters.
namespace kitty {
constexpr int leftAlt = 57443;
constexpr int rightAlt = 57449;
constexpr int firstPrivate = 57344;
}  // namespace kitty

void Emit(std::vector<TerminalEvent>& events, BiosKey key, bool alt) {
  TerminalEvent event;
  event.key = key;
  event.alt = alt;
  events.push_back(event);
}

void EmitKind(std::vector<TerminalEvent>& events, TerminalEvent::Kind kind) {
  TerminalEvent event;
  event.kind = kind;
  events.push_back(event);
}

void EmitSpecial(std::vector<TerminalEvent>& events, Special key, Modifiers mods, bool altPrefix) {
  bool alt = mods.alt || altPrefix;
  // F10 stands for a lone tap of Alt, and so does F12 for terminals that
  // keep F10 for their own menu.
  if ((key == Special::f10 || key == Special::f12) && !alt && !mods.ctrl && !mods.shift) {
    EmitKind(events, TerminalEvent::Kind::altTap);
    return;
  }
  mods.alt = alt;
  Emit(events, {0, SpecialScanCode(key, mods)}, alt);
}

// The keystroke of a byte typed without Alt: Ctrl+letters 1 to 26,
// Backspace as the terminal's DEL, Ctrl+Space as the PC's Ctrl+2.
BiosKey KeyOfByte(std::uint8_t c) {
  switch (c) {
    case 0x00: return {0, ScanCodeOf('2')};
    case 0x08:
    case 0x7F: return {8, scan::backspace};
    case 0x1C: return {0x1C, ScanCodeOf('\\')};  // Ctrl+backslash
    case 0x1D: return {0x1D, ScanCodeOf(']')};
    case 0x1E: return {0x1E, ScanCodeOf('6')};
    case 0x1F: return {0x1F, ScanCodeOf('-')};
    default: return {c, ScanCodeOf(c)};
  }
}

// The keystroke of a key typed with Alt: character 0 and the key's scan
// code, with the PC's own codes for the digits, "-", "=", Tab and Esc.
BiosKey AltKeyOf(std::uint8_t c) {
  switch (c) {
    case 0x08:
    case 0x7F: return {0, scan::backspace};
    case '\r': return {0, scan::enter};
    case '\t': return {0, scan::altTab};
    case 0x1B: return {0, scan::escape};
    case ' ': return {' ', scan::space};
    case '-': return {0, scan::altMinus};
    case '=': return {0, scan::altEquals};
    default: break;
  }
  if (std::uint8_t code = AltScanCodeOf(c)) return {0, code};
  if (std::uint8_t code = ScanCodeOf(c)) return {0, code};
  return KeyOfByte(c);
}

// Ctrl with an ASCII key, for the kitty protocol, which names the key.
BiosKey CtrlKeyOf(std::uint8_t c) {
  if (c >= 'A' && c <= 'Z') c = static_cast<std::uint8_t>(c + 32);
  if (c >= 'a' && c <= 'z') return KeyOfByte(static_cast<std::uint8_t>(c - 96));
  switch (c) {
    case '[': return {0x1B, ScanCodeOf('[')};
    case '\\': return KeyOfByte(0x1C);
    case ']': return KeyOfByte(0x1D);
    case '6': return KeyOfByte(0x1E);
    case '-': return KeyOfByte(0x1F);
    case '2':
    case '@':
    case ' ': return {0, ScanCodeOf('2')};
    case '\r': return {'\n', scan::enter};
    case 0x7F: return {0x7F, scan::backspace};
    default: return KeyOfByte(c);
  }
}

// The shifted form of an ASCII key on a US keyboard, for a kitty report
// that names the key but brings no text.
std::uint8_t ShiftedOf(std::uint8_t c) {
  std::size_t at = unshiftedLayout.find(static_cast<char>(c));
  return at == std::string_view::npos ? c : static_cast<std::uint8_t>(shiftedLayout[at]);
}

void EmitByte(std::vector<TerminalEvent>& events, std::uint8_t c, bool alt) {
  Emit(events, alt ? AltKeyOf(c) : KeyOfByte(c), alt);
}

// A character above ASCII becomes its code page 437 byte, or nothing.
void EmitCodePoint(std::vector<TerminalEvent>& events, char32_t codePoint, bool alt) {
  if (codePoint < 0x80) {
    EmitByte(events, static_cast<std::uint8_t>(codePoint), alt);
    return;
  }
  if (std::optional<std::uint8_t> c = Cp437Of(codePoint)) Emit(events, {*c, 0}, alt);
}

// A character the terminal typed: with an eighth-bit Alt, the lower-case
// letters and the digits with that bit set are Alt with the letter or
// digit.
void EmitTyped(std::vector<TerminalEvent>& events, const InputDecoder& decoder, char32_t codePoint, bool alt) {
  bool altLetter = codePoint >= 0xE1 && codePoint <= 0xFA;
  bool altDigit = codePoint >= 0xB0 && codePoint <= 0xB9;
  if (decoder.eightBitAlt && (altLetter || altDigit)) {
    EmitByte(events, static_cast<std::uint8_t>(codePoint - 0x80), true);
    return;
  }
  EmitCodePoint(events, codePoint, alt);
}

// --- Parameters of a control sequence: fields split by ";", each of
// sub-fields split by ":"; an empty one is -1. ---
using Fields = std::vector<std::vector<int>>;

Fields ParseFields(std::string_view text) {
  Fields fields(1, std::vector<int>(1, -1));
  for (char c : text) {
    if (c == ';') {
      fields.emplace_back(1, -1);
    } else if (c == ':') {
      fields.back().push_back(-1);
    } else if (c >= '0' && c <= '9') {
      int& value = fields.back().back();
      if (value < 0) value = 0;
      if (value < 10000000) value = value * 10 + (c - '0');
    }
  }
  return fields;
}

int FieldValue(const Fields& fields, std::size_t field, std::size_t sub, int absent) {
  if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] < 0) return absent;
  return fields[field][sub];
}

// A key of the key sequences' table with the modifiers its sequence
// carries in its parameters; a key that types a character types it.
void EmitSequenceKey(std::vector<TerminalEvent>& events, const SequenceKey& key, Modifiers sent, bool altPrefix) {
  if (key.typed != 0) {
    EmitByte(events, static_cast<std::uint8_t>(key.typed), sent.alt || altPrefix);
    return;
  }
  EmitSpecial(events, key.key, Combined(key.mods, sent), altPrefix);
}

// One key of the kitty protocol, CSI code[:shifted[:base]] ; modifiers[:event] ;
// text u, or of xterm's CSI 27 ; modifiers ; character ~ which says the same.
struct KittyKey {
  int code = -1;
  int shiftedCode = -1;
  int modifiers = 1;
  int event = pressEvent;
  std::vector<int> text;  // the characters the key typed, when the terminal says
};

void EmitKittyKey(std::vector<TerminalEvent>& events, const KittyKey& report, bool altPrefix) {
  int code = report.code;
  if (code == kitty::leftAlt || code == kitty::rightAlt) {
    TerminalEvent alt;
    alt.kind = report.event == releaseEvent ? TerminalEvent::Kind::altRelease
                                            : TerminalEvent::Kind::altPress;
    alt.side = code == kitty::rightAlt ? 1 : 0;
    events.push_back(alt);
    return;
  }
  if (report.event == releaseEvent || code < 0) return;
  Modifiers mods = ModifiersOf(report.modifiers);
  bool alt = mods.alt || altPrefix;
  if (std::optional<SequenceKey> keypad = KeyOfSequence(Introducer::csi, 'u', code)) {
    if (keypad->typed == 0) {
      EmitSpecial(events, keypad->key, Combined(keypad->mods, mods), altPrefix);
      return;
    }
    code = keypad->typed;
  } else if (code >= kitty::firstPrivate) {
    return;  // modifier keys alone, locks, media keys, F13 and beyond
  }
  auto c = static_cast<std::uint8_t>(code);
  bool ascii = code < 0x80;
  if (ascii && alt) {
    Emit(events, AltKeyOf(c), true);
  } else if (ascii && mods.ctrl) {
    Emit(events, CtrlKeyOf(c), false);
  } else if (!report.text.empty() && report.text.front() > 0) {
    // What the key typed, as the keyboard's layout made it.
    for (int character : report.text)
      if (character > 0) EmitCodePoint(events, static_cast<char32_t>(character), alt);
  } else if (ascii && c == '\t' && mods.shift) {
    Emit(events, {0, scan::tab}, false);
  } else if (mods.shift && report.shiftedCode > 0) {
    EmitCodePoint(events, static_cast<char32_t>(report.shiftedCode), alt);
  } else if (ascii) {
    EmitByte(events, mods.shift ? ShiftedOf(c) : c, false);
  } else {
    EmitCodePoint(events, static_cast<char32_t>(code), alt);
  }
}

// Cells are 1-based; a report of 0 or less (a damaged one, or X10's bytes
// below 33) is taken as the first cell.
void EmitMouse(std::vector<TerminalEvent>& events, InputDecoder& decoder, int column, int row) {
  TerminalEvent event;
  event.kind = TerminalEvent::Kind::mouse;
  event.column = std::max(column, 1);
  event.row = std::max(row, 1);
  event.buttons = decoder.mouseButtons;
  events.push_back(event);
}

// The driver's bit of a button as the reports number them (0 left, 1 middle, 2 right).
int ButtonBit(int reported) {
  constexpr std::array<int, 4> bits = {1, 4, 2, 0};
  return bits[static_cast<std::size_t>(reported & 3)];
}

// Bit 6 of a report's button marks the wheel: one notch is one Up or Down key.
bool EmitWheel(std::vector<TerminalEvent>& events, int button) {
  if ((button & 64) == 0) return false;
  if ((button & 3) == 0) Emit(events, {0, scan::up}, false);
  if ((button & 3) == 1) Emit(events, {0, scan::down}, false);
  return true;
}

// SGR mouse report: CSI < button ; column ; row M (press, motion) or m (release).
void EmitSgrMouse(std::vector<TerminalEvent>& events, InputDecoder& decoder, const Fields& fields,
                  char final) {
  int button = FieldValue(fields, 0, 0, 0);
  if (button & 64) {
    if (final == 'M') EmitWheel(events, button);
    return;
  }
  if (button & 128) return;  // buttons 8 to 11 have no place on the PC's mouse
  int bit = ButtonBit(button);
  if (final == 'm')
    decoder.mouseButtons &= ~bit;
  else if ((button & 32) == 0)
    decoder.mouseButtons |= bit;
  EmitMouse(events, decoder, FieldValue(fields, 1, 0, 1), FieldValue(fields, 2, 0, 1));
}

// X10 mouse report: CSI M and three bytes, each 32 more than its value. A
// release does not say which button went up.
void EmitX10Mouse(std::vector<TerminalEvent>& events, InputDecoder& decoder, std::string_view report) {
  int button = static_cast<std::uint8_t>(report[0]) - 32;
  int column = static_cast<std::uint8_t>(report[1]) - 32;
  int row = static_cast<std::uint8_t>(report[2]) - 32;
  if (EmitWheel(events, button)) return;
  if ((button & 3) == 3)
    decoder.mouseButtons = 0;
  else if ((button & 32) == 0)
    decoder.mouseButtons |= ButtonBit(button);
  EmitMouse(events, decoder, column, row);
}

void DispatchCsi(std::vector<TerminalEvent>& events, InputDecoder& decoder, char privateMark,
                 std::string_view parameters, char final, bool altPrefix) {
  Fields fields = ParseFields(parameters);
  if (privateMark == '<') {
    if (final == 'M' || final == 'm') EmitSgrMouse(events, decoder, fields, final);
    return;
  }
  if (privateMark == '?') {
    if (final == 'u') {
      TerminalEvent reply;
      reply.kind = TerminalEvent::Kind::keyboardFlags;
      reply.keyboardFlags = FieldValue(fields, 0, 0, 0);
      events.push_back(reply);
    } else if (final == 'c') {
      EmitKind(events, TerminalEvent::Kind::deviceAttributes);
    }
    return;
  }
  if (privateMark == '>') {
    if (final == 'c') {
      TerminalEvent reply;
      reply.kind = TerminalEvent::Kind::secondaryAttributes;
      reply.identity = FieldValue(fields, 0, 0, 0);
      events.push_back(reply);
    }
    return;
  }
  if (privateMark != 0) return;
  if (final == 'u') {
    KittyKey report;
    report.code = FieldValue(fields, 0, 0, -1);
    report.shiftedCode = FieldValue(fields, 0, 1, -1);
    report.modifiers = FieldValue(fields, 1, 0, 1);
    report.event = FieldValue(fields, 1, 1, pressEvent);
    if (fields.size() > 2) report.text = fields[2];
    EmitKittyKey(events, report, altPrefix);
    return;
  }
  int number = FieldValue(fields, 0, 0, noNumber);
  if (final == '~' && number == 27 && fields.size() >= 3) {
    KittyKey report;
    report.code = FieldValue(fields, 2, 0, -1);
    report.modifiers = FieldValue(fields, 1, 0, 1);
    if (report.code > 0) report.text.push_back(report.code);
    EmitKittyKey(events, report, altPrefix);
    return;
  }
  if (final == 'O') {
    if (parameters.empty()) EmitKind(events, TerminalEvent::Kind::focusOut);
    return;
  }
  if (FieldValue(fields, 1, 1, pressEvent) == releaseEvent) return;
  if (std::optional<SequenceKey> key = KeyOfSequence(Introducer::csi, final, number))
    EmitSequenceKey(events, *key, ModifiersOf(FieldValue(fields, 1, 0, 1)), altPrefix);
}

// The result of parsing at the front of the input: bytes used, 0 while
// the sequence there is still incomplete.
using Used = std::size_t;

// ESC [ ... : `in` starts at the ESC.
Used ParseCsi(std::string_view in, bool expiring, bool altPrefix, InputDecoder& decoder,
              std::vector<TerminalEvent>& events) {
  std::size_t n = in.size();
  std::size_t i = 2;
  if (i == n) {
    if (!expiring) return 0;
    EmitByte(events, '[', true);
    return 2;
  }
  char privateMark = 0;
  if (in[i] == '<' || in[i] == '=' || in[i] == '>' || in[i] == '?') privateMark = in[i++];
  std::size_t parametersStart = i;
  while (i < n && i < longestSequence && in[i] >= 0x30 && in[i] <= 0x3F) ++i;
  std::size_t parametersEnd = i;
  bool hasParameters = parametersEnd > parametersStart;
  // rxvt ends Shift+key with "$", which is an intermediate byte elsewhere.
  while (i < n && i < longestSequence && in[i] >= 0x20 && in[i] <= 0x2F &&
         !(in[i] == '$' && privateMark == 0 && hasParameters))
    ++i;
  if (i >= longestSequence) {
    decoder.discarding = true;  // line noise: dropped to its end
    return i;
  }
  if (i == n) return expiring ? n : 0;
  char final = in[i];
  if (final != '$' && (final < 0x40 || final > 0x7E)) return i;  // broken off: drop what came
  bool bare = !hasParameters && privateMark == 0 && i == parametersEnd;
  if (bare && final == 'M') {
    if (n < i + 4) return expiring ? n : 0;
    EmitX10Mouse(events, decoder, in.substr(i + 1, 3));
    return i + 4;
  }
  if (bare && final == '[') {
    // The Linux console's ESC [ [ and a letter.
    if (n < i + 2) return expiring ? n : 0;
    if (std::optional<SequenceKey> key = KeyOfSequence(Introducer::csiBracket, in[i + 1], noNumber))
      EmitSequenceKey(events, *key, {}, altPrefix);
    return i + 2;
  }
  // Intermediates: nothing a key sends.
  if (i > parametersEnd && final != '$') return i + 1;
  DispatchCsi(events, decoder, privateMark, in.substr(parametersStart, parametersEnd - parametersStart),
              final, altPrefix);
  return i + 1;
}

// ESC O ...: the application cursor and keypad keys, F1 to F4.
Used ParseSs3(std::string_view in, bool expiring, bool altPrefix, InputDecoder& decoder,
              std::vector<TerminalEvent>& events) {
  std::size_t n = in.size();
  std::size_t i = 2;
  if (i == n) {
    if (!expiring) return 0;
    EmitByte(events, 'O', true);
    return 2;
  }
  // Some terminals put the modifier parameter before the final byte.
  std::size_t digitsStart = i;
  while (i < n && i < longestSequence && ((in[i] >= '0' && in[i] <= '9') || in[i] == ';')) ++i;
  if (i >= longestSequence) {
    decoder.discarding = true;
    return i;
  }
  if (i == n) return expiring ? n : 0;
  std::string_view digits = in.substr(digitsStart, i - digitsStart);
  std::size_t lastSeparator = digits.rfind(';');
  int modifier = FieldValue(ParseFields(digits.substr(lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1)), 0, 0, 1);
  if (std::optional<SequenceKey> key = KeyOfSequence(Introducer::ss3, in[i], noNumber))
    EmitSequenceKey(events, *key, ModifiersOf(modifier), altPrefix);
  return i + 1;
}

// A device control string, ESC P ... ESC \\: `in` starts at the ESC. The
// answers to XTVERSION (ESC P > | text) and DECRQSS (ESC P 1 $ r setting,
// ESC P 0 $ r for a request the terminal does not know) become events;
// any other string is dropped.
Used ParseDeviceString(std::string_view in, bool expiring, InputDecoder& decoder,
                       std::vector<TerminalEvent>& events) {
  std::size_t end = in.find(escape, 2);
  // The string's bytes so far: up to its ESC, or all that has come. The
  // one test of its length, so that a string is kept or dropped alike
  // whether it comes in one read or a byte at a time.
  std::size_t length = (end == std::string_view::npos ? in.size() : end) - 2;
  bool tooLong = length > longestString;
  bool unended = end == std::string_view::npos || end + 1 == in.size();
  if (unended && !tooLong && !expiring) return 0;
  if (tooLong || unended) {
    // Too long to be an answer, or cut off: the rest is dropped as it
    // comes, up to the string's end or the ESC that breaks it off.
    decoder.inString = true;
    return end == std::string_view::npos ? in.size() : end;
  }
  // An ESC that starts something else breaks the string off.
  if (in[end + 1] != '\\') return end;
  std::string_view body = in.substr(2, length);
  TerminalEvent reply;
  if (body.starts_with(">|")) {
    reply.kind = TerminalEvent::Kind::terminalVersion;
    reply.text = body.substr(2);
    events.push_back(reply);
  } else if (body.size() >= 3 && (body[0] == '0' || body[0] == '1') && body.substr(1, 2) == "$r") {
    reply.kind = TerminalEvent::Kind::settingReport;
    reply.settingValid = body[0] == '1';
    reply.text = body.substr(3);
    events.push_back(reply);
  }
  return end + 2;
}

// ESC P starts a device control string when an answer's first byte follows
// (a digit, ">" or "|"); otherwise it is Alt with P.
bool StartsDeviceString(std::string_view in) {
  char c = in[2];
  return (c >= '0' && c <= '9') || c == '>' || c == '|';
}

// A UTF-8 character; `in` starts at its lead byte. Its continuation bytes
// so far tell a character still arriving (wait) from a broken one (drop
// what came); a whole one that is no character (overlong, a surrogate, past
// U+10FFFF) is dropped too.
Used ParseUtf8(std::string_view in, bool expiring, bool alt, const InputDecoder& decoder,
               std::vector<TerminalEvent>& events) {
  std::size_t length = Utf8Length(static_cast<std::uint8_t>(in[0]));
  if (length == 0) return 1;  // not a lead byte: dropped
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= in.size()) return expiring ? in.size() : 0;
    if ((static_cast<std::uint8_t>(in[i]) & 0xC0) != 0x80) return i;  // broken off: dropped
  }
  std::size_t at = 0;
  if (std::optional<char32_t> codePoint = NextUtf8Character(in, at)) EmitTyped(events, decoder, *codePoint, alt);
  return length;
}

Used ParseEscape(std::string_view in, bool expiring, InputDecoder& decoder,
                 std::vector<TerminalEvent>& events) {
  if (in.size() == 1) {
    if (!expiring) return 0;
    EmitByte(events, escape, false);
    return 1;
  }
  char next = in[1];
  if (next == '[') return ParseCsi(in, expiring, false, decoder, events);
  if (next == 'O') return ParseSs3(in, expiring, false, decoder, events);
  if (next == 'P' && in.size() == 2 && !expiring) return 0;
  if (next == 'P' && in.size() > 2 && StartsDeviceString(in)) return ParseDeviceString(in, expiring, decoder, events);
  if (next == escape) {
    // ESC and a key's sequence: that key with Alt (rxvt). Otherwise the
    // first ESC is an Esc key of its own.
    if (in.size() == 2 && !expiring) return 0;
    if (in.size() > 2 && (in[2] == '[' || in[2] == 'O')) {
      std::string_view rest = in.substr(1);
      Used used = rest[1] == '[' ? ParseCsi(rest, expiring, true, decoder, events)
                                 : ParseSs3(rest, expiring, true, decoder, events);
      return used == 0 ? 0 : used + 1;
    }
    EmitByte(events, escape, false);
    return 1;
  }
  if (static_cast<std::uint8_t>(next) >= 0x80) {
    Used used = ParseUtf8(in.substr(1), expiring, true, decoder, events);
    return used == 0 ? 0 : used + 1;
  }
  EmitByte(events, static_cast<std::uint8_t>(next), true);
  return 2;
}

void Decode(InputDecoder& decoder, bool expiring, std::vector<TerminalEvent>& events) {
  std::string_view in = decoder.pending;
  std::size_t at = 0;
  while (at < in.size()) {
    std::string_view rest = in.substr(at);
    auto first = static_cast<std::uint8_t>(rest[0]);
    if (decoder.inString) {
      // Up to the string's end, or an ESC that starts something else.
      if (first != 0x1B) {
        ++at;
        continue;
      }
      if (rest.size() == 1 && !expiring) break;
      decoder.inString = false;
      if (rest.size() > 1 && rest[1] == '\\') {
        at += 2;
        continue;
      }
    }
    if (decoder.discarding) {
      // Parameter and intermediate bytes go on the noise; a final byte ends
      // it and goes with it; anything else ends it and is read as it is.
      if (first >= 0x20 && first <= 0x3F) {
        ++at;
        continue;
      }
      decoder.discarding = false;
      if (first >= 0x40 && first <= 0x7E) {
        ++at;
        continue;
      }
    }
    Used used = first == 0x1B   ? ParseEscape(rest, expiring, decoder, events)
                : first >= 0x80 ? ParseUtf8(rest, expiring, false, decoder, events)
                                : (EmitByte(events, first, false), 1);
    if (used == 0) break;
    at += used;
  }
  decoder.pending.erase(0, at);
}

}  // namespace

void DecodeInput(InputDecoder& decoder, std::string_view bytes, std::vector<TerminalEvent>& events) {
  decoder.pending.append(bytes);
  Decode(decoder, false, events);
}

void ExpireInput(InputDecoder& decoder, std::vector<TerminalEvent>& events) {
  Decode(decoder, true, events);
  decoder.pending.clear();
}

}  // namespace pc
