// The settings block: everything the user can change about the viewer's
// look, fifteen signed 16-bit words in this order, and its two built-in sets.
#pragma once

#include <cstdint>

namespace common {

struct Settings {
  std::int16_t menuColour;       // menu bar, hint row, status line, pull-downs ("Menus Color")
  std::int16_t barColour;        // the highlight bar ("HighLite Bar")
  std::int16_t hotColour;        // hot letters ("MainM H Letter")
  std::int16_t barHotColour;     // a hot letter on the highlight bar ("PulDn H Letter")
  std::int16_t inactiveColour;   // inactive items: dark grey on the menu background
  std::int16_t frameType;        // the help window's frame
  std::int16_t frameColour;      // its frame and title ("Frame & Title")
  std::int16_t textColour;       // its text ("Text in Window")
  std::int16_t highlightColour;  // its scroll marks and label words ("HighLite Color")
  std::int16_t windowTop;        // first text row; the frame is on the row above
  std::int16_t windowLeft;       // the frame's left column
  std::int16_t windowBottom;     // lowest row the bottom frame row may reach
  std::int16_t windowWidth;      // text columns; the right frame is at left + width + 3
  std::int16_t shadowFlag;       // -1: the help window casts a shadow
  std::int16_t singleFile;       // -1 in single-file mode
};

inline constexpr Settings colourSet{
    .menuColour = 63, .barColour = 31, .hotColour = 62, .barHotColour = 30, .inactiveColour = 56,
    .frameType = 1, .frameColour = 31, .textColour = 23, .highlightColour = 30,
    .windowTop = 6, .windowLeft = 5, .windowBottom = 23, .windowWidth = 68,
    .shadowFlag = -1, .singleFile = 0};
inline constexpr Settings monochromeSet{
    .menuColour = 112, .barColour = 7, .hotColour = 127, .barHotColour = 15, .inactiveColour = 120,
    .frameType = 1, .frameColour = 112, .textColour = 112, .highlightColour = 127,
    .windowTop = 6, .windowLeft = 5, .windowBottom = 23, .windowWidth = 68,
    .shadowFlag = 0, .singleFile = 0};

}  // namespace common
