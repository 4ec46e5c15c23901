// Single-file mode (/F): one help file in the help window, with no menu,
// until Escape. A first line with exactly two "/" may carry the window's
// colours and frame type (switch B) and its corner and width (switch S),
// which the settings records override when they are configured; a first
// line beginning with "[" is the window's title and is not shown as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/setting_letters.h"
#include "common/settings.h"
#include "files/file_state.h"
#include "helpwin/help_state.h"
#include "menu/menu_state.h"
#include "screen/video.h"

namespace helpwin {

// A single file's lines (1 to n, element 0 unused) made what the window
// shows: the settings of its first line, or of the records when they are
// configured, applied and checked, and a first line that is the window's
// title taken out. The title, the file's own or else `fileTitle`, and
// whether the first line was taken out as it. The changes to the settings
// last for the rest of the run.
struct SingleFileText {
  std::string title;
  bool titleLine = false;
};
SingleFileText PrepareSingleFile(std::vector<std::string>& lines, const std::string& fileTitle, bool configured,
                                 const common::SettingTexts& recordTexts, common::Settings& settings,
                                 std::string_view typedCommand);

// Shows the file and returns 0 once Escape closes the window. recordTexts
// are the settings records' texts, in the order of the setting letters;
// they count only when configured. The viewer has made sure that the file
// exists and holds at most 16000 bytes. When the file cannot be loaded it
// shows the text cursor, hides the mouse pointer and returns exit code 1,
// for the viewer to end with; nothing has been drawn then. The title is the
// file's own, from a first line that begins with "[", else `fileTitle`. The
// changes to the settings last for the rest of the run.
int ShowSingleFile(screen::Video& video, files::FileState& fileState, HelpState& state, menu::MenuState& menuState,
                   const std::string& fileName, const std::string& fileTitle, bool configured,
                   const common::SettingTexts& recordTexts, common::Settings& settings, std::string_view typedCommand);

}  // namespace helpwin
