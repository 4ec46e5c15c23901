#include "viewer/settings_records.h"

#include <algorithm>
#include <string_view>

#include "common/record_layout.h"
#include "common/setting_letters.h"

namespace viewer {
namespace {

using common::configuredMark;
using common::markerLength;
using common::recordLength;
using common::settingCount;
using common::settingLetters;

// The records, in the table's order, as built: a marker, then the filler in
// characters 4 to 19. The compiler puts them together from the table (no
// marker is spelt whole anywhere in quilo) into writable data, which is read
// through volatile accesses, so that the program file holds one copy of
// each and every start reads the bytes the file holds, as patched by the
// configurator. The three lie within 64 bytes on a boundary of 64 (the
// file's offsets keep the alignment of the addresses), so never across two
// pages of the file: a save written in place rewrites them in one write.
struct alignas(64) StoredRecords {
  char bytes[settingCount][recordLength];
};

constexpr StoredRecords BuiltRecords() {
  StoredRecords records{};
  for (std::size_t r = 0; r < settingCount; ++r) {
    common::Record record = common::BuiltRecord(settingLetters[r]);
    std::copy(record.begin(), record.end(), records.bytes[r]);
  }
  return records;
}

constinit volatile StoredRecords storedRecords = BuiltRecords();

std::string Copy(const volatile char* record) {
  std::string bytes;
  for (std::size_t i = 0; i < recordLength; ++i) bytes += record[i];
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

RecordSettings ReadSettingsRecords() {
  common::SettingTexts copies;
  RecordBytes records;
  for (std::size_t r = 0; r < settingCount; ++r) {
    copies[r] = Copy(storedRecords.bytes[r]);
    records[r] = copies[r];
  }
  return DecodeRecords(records);
}

// Only the first record's mark says whether the records are configured.
RecordSettings DecodeRecords(const RecordBytes& bytes) {
  RecordSettings records;
  if (bytes[0].size() <= markerLength || bytes[0][markerLength] != configuredMark) return records;
  records.configured = true;
  for (std::size_t r = 0; r < settingCount; ++r) {
    records.texts[r] = SettingOf(bytes[r]);
    records.switchList.push_back(settingLetters[r].letter + Trimmed(records.texts[r]));
  }
  return records;
}

void PrintConfiguration(pc::Machine& pc, const RecordSettings& records,
                        const common::Settings& s) {
  PrintLine(pc, records.configured ? "User configuration" : "Default configuration", "");
  for (std::size_t r : common::reportOrder) {
    char letter = settingLetters[r].letter;
    PrintLine(pc, SwitchLabel(letter), records.configured ? records.texts[r] : common::SettingFields(letter, s));
  }
}

}  // namespace viewer
