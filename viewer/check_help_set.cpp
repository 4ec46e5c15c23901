#include "viewer/check_help_set.h"

#include "common/switch_value.h"
#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/fastload.h"
#include "files/file_lookup.h"
#include "files/file_messages.h"
#include "files/parameter_file.h"
#include "files/strrest.h"
#include "files/utf8_text.h"
#include "viewer/check_steps.h"
#include "viewer/locate_files.h"
#include "viewer/settings_records.h"

namespace viewer {

LoadedText LoadForCheck(files::FileState& state, const std::string& name, std::size_t lowerBound, files::Tabs tabs) {
  LoadedText text;
  int count = files::LoadTextFile(state, name, tabs);
  if (files::ErrorPending(state)) {
    text.code = files::ErrorCode(state);
    return text;
  }
  text.loaded = true;
  text.storedBytes = state.storedBytes;
  text.lines.assign(static_cast<std::size_t>(count) + lowerBound, std::string());
  files::TakeLines(state, text.lines, lowerBound);
  return text;
}

namespace {

std::string HexByte(unsigned char byte) {
  static const char digits[] = "0123456789ABCDEF";
  return {digits[byte >> 4], digits[byte & 15], 'h'};
}

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A letter of Latin-1 beyond ASCII: 192 to 255 but the signs of times and
// division. In code page 437 these are box drawing, Greek and mathematics,
// which a word's letters hardly ever stand on both sides of.
bool IsLatin1Letter(unsigned char c) { return c >= 0xC0 && c != 0xD7 && c != 0xF7; }

void CheckControlBytes(CheckState& check, const std::string& file, const LoadedText& text, std::size_t lowerBound) {
  for (std::size_t k = lowerBound; k < text.lines.size(); ++k) {
    const std::string& line = text.lines[k];
    for (std::size_t c = 0; c < line.size(); ++c) {
      auto byte = static_cast<unsigned char>(line[c]);
      if (!files::IsStrayControl(byte)) continue;
      Report(check.report, FindingKind::notText, file, static_cast<int>(k - lowerBound) + 1,
             "neither UTF-8 nor code page 437 text: control byte " + HexByte(byte), static_cast<int>(c) + 1);
      return;
    }
  }
}

// Latin-1 text shows its accented letters as code page 437's other glyphs
// ("cafΘ"); it gives itself away by a lone such byte between ASCII letters.
void CheckLatin1(CheckState& check, const std::string& file, const LoadedText& text, std::size_t lowerBound) {
  for (std::size_t k = lowerBound; k < text.lines.size(); ++k) {
    const std::string& line = text.lines[k];
    for (std::size_t c = 1; c + 1 < line.size(); ++c) {
      auto byte = static_cast<unsigned char>(line[c]);
      if (!IsLatin1Letter(byte) || !IsAsciiLetter(line[c - 1]) || !IsAsciiLetter(line[c + 1])) continue;
      Report(check.report, FindingKind::looksLatin1, file, static_cast<int>(k - lowerBound) + 1,
             "not UTF-8, and reads as Latin-1 text (byte " + HexByte(byte) +
                 " between letters): --encoding=latin1 shows it as written",
             static_cast<int>(c) + 1);
      return;
    }
  }
}

}  // namespace

void CheckEncoding(CheckState& check, const std::string& file, const LoadedText& text, std::size_t lowerBound) {
  if (!text.storedBytes) return;
  CheckControlBytes(check, file, text, lowerBound);
  CheckLatin1(check, file, text, lowerBound);
}

namespace {

int Finish(CheckState& check, ReportForm form) {
  PrintReport(check.pc, check.report, form);
  return ErrorCount(check.report) == 0 ? 0 : 1;
}

}  // namespace

int CheckHelpSet(Viewer& v, bool all, ReportForm form) {
  CheckState check(v);
  files::FileState& state = v.fileState;
  std::string programPath = files::FullProgramPath(state);
  v.programDirectory = files::DirectoryPart(programPath);
  // The viewer refuses a parameter file that is too large before it reads
  // it; the check goes on to read it as far as the loader takes it.
  bool found = DirectoryNamed(v) && (LocateMenu(v, programPath) || files::FileExists(state, v.parameterFile));
  if (!found) {
    // A failure that names no file is the program's own, as a compiler's is.
    Report(check.report, FindingKind::notFound, v.failedFile.empty() ? "quilo" : v.failedFile, 0, v.failure);
    return Finish(check, form);  // no parameter file read, none to sum up
  }
  const std::string& name = v.parameterFile;
  check.report.parameterFile = v.pc.ShellName(name);
  const std::string& file = check.report.parameterFile;
  std::int32_t size = files::FileSize(state, name);
  if (size > files::maxTextFileSize)
    Report(check.report, FindingKind::parameterFileTooLarge, file, 1,
           "the parameter file is " + std::to_string(size) + " bytes, more than the " +
               std::to_string(files::maxTextFileSize) + " that the viewer reads");
  LoadedText text = LoadForCheck(state, name, 0, files::Tabs::kept);
  if (!text.loaded) {
    Report(check.report, FindingKind::parameterFileUnreadable, file, 1,
           "the parameter file cannot be read: " + files::ErrorText(text.code));
    return Finish(check, form);
  }
  CheckEncoding(check, file, text, 0);

  // The menu and the settings as the viewer's reader makes them, from the
  // lines of the right shape.
  std::vector<files::ParameterLine> judged = files::JudgeParameterLines(text.lines);
  common::MenuModel menu;
  files::FillMenuTables(judged, menu);
  check.settings = common::HasSwitch(v.typed, 'M') ? common::monochromeSet : common::colourSet;
  RecordSettings records;
  if (!common::HasSwitch(v.packed, 'R')) records = ReadSettingsRecords();
  files::TakeSwitches(judged, records.switchList, records.configured, check.settings, v.typed);

  CheckMenuLines(check, judged, menu);
  CheckTopics(check, judged, menu);
  if (all) CheckUnnamedFiles(check);
  return Finish(check, form);
}

}  // namespace viewer
