#include "config/settings_records.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "common/letter_case.h"
#include "common/record_layout.h"
#include "common/switch_value.h"

namespace config {
namespace {

using common::configuredMark;
using common::longestSetting;
using common::recordFiller;
using common::settingCount;
using common::settingLetters;

// The search keys, the records' markers in their order. They are put
// together here, where only quiloset has them: the viewer's program file
// must hold each marker exactly once, in its own record.
constexpr std::array<common::Marker, settingCount> markers = [] {
  std::array<common::Marker, settingCount> keys{};
  for (std::size_t r = 0; r < settingCount; ++r) keys[r] = common::MarkerOf(settingLetters[r]);
  return keys;
}();
constexpr std::uint32_t markerLength = common::markerLength;
constexpr std::uint32_t recordBytes = common::bodyLength;  // record characters 4 to 19
constexpr std::uint32_t searchBytes = 4096;
constexpr std::uint32_t copyBytes = 32768;
// The longest file whose every byte a seek from the start reaches: its last
// lies at the largest signed 32-bit offset.
constexpr std::uint32_t longestFile = 2147483648u;
// A page of the file: the kernel puts a write that lies within one in
// whole (a larger page holds whole pages of 4096 bytes).
constexpr std::int64_t pageBytes = 4096;

std::string_view KeyOf(const common::Marker& marker) { return {marker.data(), marker.size()}; }

// The file offsets (from 0) of record character 4 of each record, in the
// records' order; -1 for a record not found.
using RecordPlaces = std::array<std::int64_t, settingCount>;

// A record's 16 characters, or what is to be written over them, for each
// record in their order.
using RecordBodies = std::array<std::string, settingCount>;

// The records found: where each lies, and its 16 characters as the file
// holds them.
struct FoundRecords {
  RecordPlaces places;
  RecordBodies bodies;
};

// The viewer's file, open for reading, and its length.
struct ViewerFile {
  pc::Machine& pc;
  std::uint16_t handle = 0;
  std::uint32_t length = 0;

  // Reads up to count bytes at the offset; fewer only where the file ends.
  bool Read(std::uint32_t offset, std::uint32_t count, std::string& bytes, std::string& failure) {
    bytes.assign(count, '\0');
    std::uint32_t ignored = 0;
    std::uint16_t done = 0;
    if (pc.SeekFile(handle, pc::SeekOrigin::start, static_cast<std::int32_t>(offset), ignored) != 0 ||
        pc.ReadFile(handle, reinterpret_cast<std::uint8_t*>(bytes.data()), static_cast<std::uint16_t>(count),
                    done) != 0) {
      failure = pc.ErrorText();
      return false;
    }
    bytes.resize(done);
    return true;
  }
};

// Opens the viewer's file for reading. A file longer than DOS's file
// positions reach (a seek from the start takes a signed 32-bit offset) is
// refused before anything is read or written: a save could not copy it
// whole.
bool Open(pc::Machine& pc, const std::string& fileName, ViewerFile& file, std::string& failure) {
  if (pc.OpenFile(fileName, pc::OpenAccess::read, file.handle) != 0) {
    failure = pc.ErrorText();
    return false;
  }
  if (pc.SeekFile(file.handle, pc::SeekOrigin::end, 0, file.length) != 0) {
    failure = pc.ErrorText();
    pc.CloseFile(file.handle);
    return false;
  }
  if (file.length > longestFile) {
    // The length DOS gives stops at the largest 32-bit number.
    std::string size = file.length == UINT32_MAX ? "4 GiB or more" : std::to_string(file.length) + " bytes";
    failure = "File too large: " + size + ", more than " + std::to_string(longestFile);
    pc.CloseFile(file.handle);
    return false;
  }
  return true;
}

bool IsSettingCharacter(char c) { return (c >= '0' && c <= '9') || c == ';' || c == '-' || c == ' '; }

// Whether the 16 characters after a marker are what the writer's rules
// write there: the filler, or "*", a setting of 1 to 15 characters, and,
// when it is shorter than 15, "*" and the start of the filler.
bool IsRecordBody(std::string_view body) {
  if (body.size() != recordBytes) return false;
  if (body == recordFiller) return true;
  if (body[0] != configuredMark) return false;
  std::size_t end = 1;
  while (end < recordBytes && IsSettingCharacter(body[end])) ++end;
  std::size_t setting = end - 1;
  if (setting == 0) return false;
  if (setting == longestSetting) return true;
  return body[end] == configuredMark && body.substr(end + 1) == recordFiller.substr(0, recordBytes - end - 1);
}

bool AllFound(const RecordPlaces& places) {
  return std::all_of(places.begin(), places.end(), [](std::int64_t at) { return at >= 0; });
}

// Finds the first record of each marker, in one pass over the file in
// pieces of 4096 bytes, each read with the 18 bytes after it so that a
// record across a border is seen whole. The search ignores letter case;
// the bodies kept are the file's own bytes.
bool FindRecords(ViewerFile& file, FoundRecords& found, std::string& failure) {
  found.places.fill(-1);
  std::string bytes;
  for (std::uint32_t offset = 0; offset < file.length && !AllFound(found.places); offset += searchBytes) {
    std::uint32_t count = std::min(searchBytes + markerLength + recordBytes - 1, file.length - offset);
    if (!file.Read(offset, count, bytes, failure)) return false;
    std::string upper = common::UpperCased(bytes);
    for (std::size_t r = 0; r < markers.size(); ++r) {
      if (found.places[r] >= 0) continue;
      std::string_view key = KeyOf(markers[r]);
      for (std::size_t at = upper.find(key); at < searchBytes; at = upper.find(key, at + 1)) {
        if (!IsRecordBody(std::string_view(upper).substr(at + markerLength, recordBytes))) continue;
        found.places[r] = offset + static_cast<std::int64_t>(at + markerLength);
        found.bodies[r] = bytes.substr(at + markerLength, recordBytes);
        break;
      }
    }
  }
  return true;
}

// Opens the viewer's file and finds its records; when it cannot be
// read or lacks one, the file is closed again and failure says why.
bool OpenRecords(pc::Machine& pc, const std::string& fileName, ViewerFile& file, FoundRecords& found,
                 std::string& failure) {
  if (!Open(pc, fileName, file, failure)) return false;
  bool usable = FindRecords(file, found, failure);
  if (usable && !AllFound(found.places)) {
    failure = notAViewer;
    usable = false;
  }
  if (!usable) pc.CloseFile(file.handle);
  return usable;
}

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

// The new file: the old one's bytes with the records' new characters (an
// empty one keeps its record), a piece at a time.
bool CopyWithRecords(ViewerFile& file, std::uint16_t out, const RecordPlaces& places, const RecordBodies& stored,
                     std::string& failure) {
  std::string bytes;
  for (std::uint32_t offset = 0; offset < file.length; offset += copyBytes) {
    if (!file.Read(offset, std::min(copyBytes, file.length - offset), bytes, failure)) return false;
    for (std::size_t r = 0; r < places.size(); ++r)
      for (std::uint32_t k = 0; k < stored[r].size(); ++k) {
        std::int64_t at = places[r] + k - offset;
        if (at >= 0 && at < static_cast<std::int64_t>(bytes.size())) bytes[static_cast<std::size_t>(at)] = stored[r][k];
      }
    std::uint16_t done = 0;
    if (file.pc.WriteFile(out, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                          static_cast<std::uint16_t>(bytes.size()), done) != 0) {
      failure = file.pc.ErrorText();
      return false;
    }
  }
  return true;
}

// One write of a save in place: bytes at a file offset.
struct PlacedBytes {
  std::int64_t offset;
  std::string bytes;
};

// The writes of a save in place, so that a stop at any point leaves what
// the viewer reads as the old settings or the new, as far as the file
// system allows. Records that lie within one page of the file, as the
// viewer's build places them, go in one write of the bytes from the first
// to the last with the new characters in, which a kill does not split.
// Elsewhere each record has a write of its own, in the order that the
// viewer's reading makes safe: it takes the records for settings only
// while the first record (S) holds the configured mark, so settings go
// into the others before the first has the mark, and a restore takes the
// mark away first. A save of settings over other settings, in records
// pages apart, has no such order.
bool InPlaceWrites(ViewerFile& file, const RecordPlaces& places, const RecordBodies& stored,
                   std::vector<PlacedBytes>& writes, std::string& failure) {
  std::int64_t first = *std::min_element(places.begin(), places.end());
  std::int64_t end = *std::max_element(places.begin(), places.end()) + recordBytes;
  if (first / pageBytes == (end - 1) / pageBytes) {
    std::string bytes;
    if (!file.Read(static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end - first), bytes, failure))
      return false;
    for (std::size_t r = 0; r < places.size(); ++r)
      bytes.replace(static_cast<std::size_t>(places[r] - first), stored[r].size(), stored[r]);
    writes.push_back({first, bytes});
    return true;
  }
  bool settingsIn = !stored[0].empty() && stored[0][0] == configuredMark;
  for (std::size_t k = 0; k < settingCount; ++k) {
    std::size_t r = settingsIn ? (k + 1) % settingCount : k;  // the first record last, or first
    if (!stored[r].empty()) writes.push_back({places[r], stored[r]});
  }
  return true;
}

// Where the folder takes no new file but the file may be written: the
// records' characters written over the old ones.
bool WriteInPlace(ViewerFile& file, const std::string& fileName, const RecordPlaces& places, const RecordBodies& stored,
                  std::string& failure) {
  pc::Machine& pc = file.pc;
  std::vector<PlacedBytes> writes;
  if (!InPlaceWrites(file, places, stored, writes, failure)) return false;
  std::uint16_t handle = 0;
  if (pc.OpenFile(fileName, pc::OpenAccess::readWrite, handle) != 0) {
    failure = pc.ErrorText();
    return false;
  }
  bool written = true;
  for (std::size_t w = 0; w < writes.size() && written; ++w) {
    std::uint32_t ignored = 0;
    std::uint16_t done = 0;
    const std::string& bytes = writes[w].bytes;
    written = pc.SeekFile(handle, pc::SeekOrigin::start, static_cast<std::int32_t>(writes[w].offset), ignored) == 0 &&
              pc.WriteFile(handle, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                           static_cast<std::uint16_t>(bytes.size()), done) == 0;
  }
  written = written && pc.CommitFile(handle) == 0;
  if (!written) failure = pc.ErrorText();
  if (pc.CloseFile(handle) != 0 && written) {
    failure = pc.ErrorText();
    written = false;
  }
  return written;
}

// A save: the new file beside the old one takes its place, so that the file
// is never a mix of old and new records; the signals that would end the
// program wait until it is done.
bool WriteRecords(ViewerFile& file, const std::string& fileName, const RecordPlaces& places, const RecordBodies& stored,
                  std::string& failure) {
  pc::Machine& pc = file.pc;
  pc.HoldOffEnding(true);
  std::uint16_t out = 0;
  std::uint16_t error = pc.CreateReplacement(fileName, out);
  bool written = false;
  if (error == pc::dosError::cannotMakeEntry) {
    written = WriteInPlace(file, fileName, places, stored, failure);
  } else if (error != 0) {
    failure = pc.ErrorText();
  } else if (!CopyWithRecords(file, out, places, stored, failure)) {
    pc.AbandonReplacement(out);
  } else if (pc.CommitReplacement(out) != 0) {
    failure = pc.ErrorText();
  } else {
    written = true;
  }
  pc.HoldOffEnding(false);
  return written;
}

}  // namespace

bool IsViewerFile(pc::Machine& pc, const std::string& fileName, std::string& failure) {
  ViewerFile file{pc};
  FoundRecords found;
  if (!OpenRecords(pc, fileName, file, found, failure)) return false;
  pc.CloseFile(file.handle);
  return true;
}

void AccessRecords(pc::Machine& pc, const std::string& fileName, const std::string& settingsString,
                   RecordValues& recordValues, std::int16_t& mode, std::string& failure) {
  failure.clear();
  ViewerFile file{pc};
  FoundRecords found;
  if (!OpenRecords(pc, fileName, file, found, failure)) {
    mode = accessMode::nothingUsable;
    return;
  }
  bool usable = true;
  RecordBodies stored;
  for (std::size_t r = 0; usable && r < found.places.size(); ++r) {
    if (mode == accessMode::read) {
      // Reading stops at a record that is not configured.
      const std::string& body = found.bodies[r];
      usable = body[0] == configuredMark;
      if (usable) recordValues[r] = settingLetters[r].letter + body.substr(1, body.find(configuredMark, 1) - 1);
    } else if (mode == accessMode::save) {
      // A setting too long for its record leaves that record as it is.
      std::string setting = Stripped(common::SwitchValue(settingsString, settingLetters[r].letter));
      if (setting.size() <= longestSetting) stored[r] = StoredForm(setting);
    } else if (mode == accessMode::restoreDefault) {
      stored[r] = recordFiller;
    }
  }
  if (usable && (mode == accessMode::save || mode == accessMode::restoreDefault))
    usable = WriteRecords(file, fileName, found.places, stored, failure);
  pc.CloseFile(file.handle);
  if (!usable) mode = accessMode::nothingUsable;
}

}  // namespace config
