#include "config/settings_records.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/letter_case.h"
#include "common/switch_value.h"

namespace config {
namespace {

// The search keys. They live only here, in the configurator: the viewer's
// program file must hold each marker exactly once, in its own record.
constexpr std::array<std::string_view, 3> markers = {"A@B", "C@D", "E@F"};
constexpr std::array<char, 3> recordLetters = {'S', 'B', 'T'};
constexpr std::uint32_t markerLength = 3;
constexpr std::uint32_t chunkBytes = 4096;
constexpr std::size_t recordBytes = 16;   // record characters 4 to 19
constexpr std::size_t longestSetting = 15;
constexpr char configuredMark = '*';

// The open viewer file and its length; positions are 1-based.
struct ViewerFile {
  pc::Machine& pc;
  std::uint16_t handle;
  std::uint32_t length;

  std::string Read(std::uint32_t position, std::uint32_t count) {
    std::string bytes(count, '\0');
    std::uint32_t ignored = 0;
    std::uint16_t done = 0;
    if (pc.SeekFile(handle, pc::SeekOrigin::start, static_cast<std::int32_t>(position - 1), ignored) != 0)
      return {};
    pc.ReadFile(handle, reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::uint16_t>(count),
                done);
    bytes.resize(done);
    return bytes;
  }

  // Writes the record characters, cut where the file ends, so that a record
  // at the very end of a file never makes it longer. (A DOS write of no
  // bytes would cut the file at the position instead.)
  void Write(std::uint32_t position, const std::string& bytes) {
    if (position > length) return;
    std::uint32_t room = length - position + 1;
    auto count = static_cast<std::uint16_t>(std::min<std::size_t>(bytes.size(), room));
    std::uint32_t ignored = 0;
    std::uint16_t done = 0;
    if (pc.SeekFile(handle, pc::SeekOrigin::start, static_cast<std::int32_t>(position - 1), ignored) != 0)
      return;
    pc.WriteFile(handle, reinterpret_cast<const std::uint8_t*>(bytes.data()), count, done);
  }
};

std::string Stripped(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The 16 record characters that store a setting: "*", the setting, "*" when
// it is shorter than 15 characters, then the start of the filler.
std::string StoredForm(const std::string& setting) {
  std::string out = configuredMark + setting;
  if (setting.size() < longestSetting) out += configuredMark;
  out += recordFiller.substr(0, recordBytes - out.size());
  return out;
}

// The file position of record character 4 after the first occurrence of the
// marker, or 0 when the file holds none. The file is searched in chunks of
// 4096 bytes that overlap by the marker's length, so that a marker across a
// chunk border is found.
std::uint32_t FindRecord(ViewerFile& file, std::string_view marker) {
  std::uint32_t chunk = std::min(chunkBytes, file.length);
  std::uint32_t position = 1;
  for (;;) {
    std::uint32_t n = std::min(chunk, file.length - position + 1);
    std::string bytes = common::UpperCased(file.Read(position, n));
    std::size_t at = bytes.find(marker);
    if (at != std::string::npos) return position + static_cast<std::uint32_t>(at) + markerLength;
    if (n != chunk || chunk != chunkBytes) return 0;
    position = position + n - markerLength;
  }
}

}  // namespace

void AccessRecords(pc::Machine& pc, const std::string& fileName, const std::string& settingsString,
                   RecordValues& recordValues, std::int16_t& mode) {
  std::array<std::string, 3> values;
  if (mode == accessMode::save)
    for (std::size_t r = 0; r < values.size(); ++r)
      values[r] = Stripped(common::SwitchValue(settingsString, recordLetters[r]));

  // A file that cannot be opened for reading and writing counts as empty.
  std::uint16_t handle = 0;
  std::uint32_t length = 0;
  bool opened = pc.OpenFile(fileName, pc::OpenAccess::readWrite, handle) == 0;
  if (opened && pc.SeekFile(handle, pc::SeekOrigin::end, 0, length) != 0) length = 0;
  if (length < markerLength) {
    if (opened) pc.CloseFile(handle);
    mode = accessMode::nothingUsable;
    return;
  }

  ViewerFile file{pc, handle, length};
  bool notConfigured = false;
  for (std::size_t r = 0; r < markers.size() && !notConfigured; ++r) {
    std::uint32_t found = FindRecord(file, markers[r]);
    if (found == 0) continue;
    if (mode == accessMode::read) {
      std::string record = file.Read(found, recordBytes);
      if (record.empty() || record[0] != configuredMark) {
        notConfigured = true;
        continue;
      }
      std::size_t end = record.find(configuredMark, 1);
      recordValues[r] = recordLetters[r] + record.substr(1, end == std::string::npos ? end : end - 1);
    } else if (mode == accessMode::save) {
      if (values[r].size() <= longestSetting) file.Write(found, StoredForm(values[r]));
    } else if (mode == accessMode::restoreDefault) {
      file.Write(found, std::string(recordFiller));
    }
  }
  pc.CloseFile(handle);
  if (notConfigured) mode = accessMode::nothingUsable;
}

}  // namespace config
