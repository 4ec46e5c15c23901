#include "viewer/settings_records.h"

#include <string_view>

#include "common/setting_letters.h"

namespace viewer {
namespace {

// The records as built: a marker, then the filler in characters 4 to 19.
// They are writable data read through volatile accesses, so that the
// compiler keeps one copy of each in the program file and every start reads
// the bytes the file holds, as patched by the configurator. The three lie
// together within 64 bytes on a boundary of 64 (the file's offsets keep the
// alignment of the addresses), so never across two pages of the file: a
// save written in place then rewrites them all in one write.
struct alignas(64) Records {
  volatile char s[20];
  volatile char b[20];
  volatile char t[20];
};
Records records = {"A@BAXAYBXBYCXCYDXDY", "C@DAXAYBXBYCXCYDXDY", "E@FAXAYBXBYCXCYDXDY"};

constexpr int recordLength = 19;
constexpr char configuredMark = '*';

std::string Copy(const volatile char* record) {
  std::string bytes;
  for (int i = 0; i < recordLength; ++i) bytes += record[i];
  return bytes;
}

// Characters 5 to 19 up to the first "*" from character 9 on (a "*" among
// characters 5 to 8 belongs to the text).
std::string SettingOf(std::string_view record) {
  std::string text;
  for (std::size_t i = 4; i < record.size() && i < recordLength; ++i) {
    char c = record[i];
    if (c == configuredMark && i >= 8) break;
    text += c;
  }
  return text;
}

std::string Trimmed(const std::string& text) {
  auto blank = [](char c) { return c == ' ' || c == '\0'; };
  std::size_t first = 0, last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

void PrintLine(pc::Machine& pc, std::string_view label, const std::string& text) {
  std::string line(label);
  line += text;
  line += "\r\n";
  pc.WriteStandardOutput(line);
}

std::string SwitchLabel(char letter) { return std::string("Args Switch ") + letter + ":  "; }

}  // namespace

RecordSettings ReadSettingsRecords() { return DecodeRecords(Copy(records.s), Copy(records.b), Copy(records.t)); }

RecordSettings DecodeRecords(std::string_view s, std::string_view b, std::string_view t) {
  RecordSettings records;
  if (s.size() < 4 || s[3] != configuredMark) return records;
  records.configured = true;
  records.sText = SettingOf(s);
  records.bText = SettingOf(b);
  records.tText = SettingOf(t);
  records.switchList = {"S" + Trimmed(records.sText), "B" + Trimmed(records.bText),
                        "T" + Trimmed(records.tText)};
  return records;
}

void PrintConfiguration(pc::Machine& pc, const RecordSettings& records,
                        const common::Settings& s) {
  if (records.configured) {
    PrintLine(pc, "User configuration", "");
    PrintLine(pc, SwitchLabel('B'), records.bText);
    PrintLine(pc, SwitchLabel('S'), records.sText);
    PrintLine(pc, SwitchLabel('T'), records.tText);
    return;
  }
  PrintLine(pc, "Default configuration", "");
  for (const common::SettingLetter& setting : common::settingLetters)
    PrintLine(pc, SwitchLabel(setting.letter), common::SettingFields(setting.letter, s));
}

}  // namespace viewer
