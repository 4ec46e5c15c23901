#include "helpwin/single_file.h"

#include <algorithm>

#include "common/letter_case.h"
#include "common/setting_strings.h"
#include "common/switch_value.h"
#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/fastload.h"
#include "files/file_lookup.h"
#include "helpwin/help_window.h"
#include "screen/cursor.h"
#include "screen/pointer.h"

namespace helpwin {
namespace {

constexpr int loadFailure = 1;

// The help window's settings (those of the letters that set the help
// window alone), from the configured records or else from a first line
// with exactly two "/", and the same checks as the parameter file's switch
// lines get, but for the inactive colour. Without either source the checks
// change nothing, and /M and /O still take the shadow away.
void ApplyWindowSwitches(const std::string& firstLine, bool configured, const common::SettingTexts& recordTexts,
                         common::Settings& settings, std::string_view typedCommand) {
  bool fromFirstLine = !configured && std::count(firstLine.begin(), firstLine.end(), '/') == 2;
  std::string upper = common::UpperCased(firstLine);
  bool mono = common::HasSwitch(typedCommand, 'M');
  for (std::size_t r = 0; r < common::settingCount; ++r) {
    const common::SettingLetter& setting = common::settingLetters[r];
    if (!setting.helpWindow) continue;
    std::string text = fromFirstLine ? common::SwitchValue(upper, setting.letter) : recordTexts[r];
    common::ApplySetting(setting, text, settings, mono);
  }
  common::CorrectWindowAndFrame(settings);
  if (mono || common::HasSwitch(typedCommand, 'O')) settings.shadowFlag = 0;
}

// A first line beginning with "[" is the title, up to its first "]" or its
// end, and leaves the text: the lines after it move up by one. Without one
// the title is the file's name, when it was named by its path.
SingleFileText TakeTitle(std::vector<std::string>& lines, const std::string& fileTitle) {
  if (lines.size() < 2 || lines[1].empty() || lines[1][0] != '[') return {fileTitle, false};
  std::string title = lines[1].substr(1, lines[1].find(']', 1) - 1);
  lines.erase(lines.begin() + 1);
  lines.emplace_back();
  return {title, true};
}

}  // namespace

SingleFileText PrepareSingleFile(std::vector<std::string>& lines, const std::string& fileTitle, bool configured,
                                 const common::SettingTexts& recordTexts, common::Settings& settings,
                                 std::string_view typedCommand) {
  // A file of nothing but NUL bytes loads with no line at all; its first
  // line is then an empty one.
  const std::string firstLine = lines.size() >= 2 ? lines[1] : std::string();
  ApplyWindowSwitches(firstLine, configured, recordTexts, settings, typedCommand);
  return TakeTitle(lines, fileTitle);
}

int ShowSingleFile(screen::Video& video, files::FileState& fileState, HelpState& state, menu::MenuState& menuState,
                   const std::string& fileName, const std::string& fileTitle, bool configured,
                   const common::SettingTexts& recordTexts, common::Settings& settings, std::string_view typedCommand) {
  int count = files::LoadTextFile(fileState, fileName);
  if (files::ErrorPending(fileState)) {
    screen::ShowCursor(video);
    screen::MouseHide(video);
    return loadFailure;
  }
  std::vector<std::string> lines(static_cast<std::size_t>(count) + 1);
  files::TakeLines(fileState, lines, 1);
  std::string title = PrepareSingleFile(lines, fileTitle, configured, recordTexts, settings, typedCommand).title;

  // With singleFile set the window returns only on Escape, having closed.
  std::int16_t windowState = 0;
  input::KeyString key;
  HelpWindow(video, state, menuState, title, lines, settings.windowWidth, settings.windowBottom, key,
             windowMode::open, windowState, settings);
  return 0;
}

}  // namespace helpwin
