/*
 * Cycles the colour chooser through the colours of one list, writing each choice straight into the
 * settings and redrawing what shows it. The mode carried from one round to the next tells the
 * chooser whether its saved cells and copy still match the screen. Escape from the chooser or from
 * the frame type selector ends the cycle.
 */
#include "config/colour_editing.h"

#include <string_view>
#include <vector>

#include "common/setting_strings.h"
#include "config/colour_chooser.h"
#include "config/frame_type.h"
#include "config/help_preview.h"
#include "config/menu_preview.h"

namespace config {
namespace {

// A member pointer lets one loop edit any colour word in place.
struct ColourItem {
  std::string_view name;
  std::int16_t common::Settings::*word;
};

std::vector<ColourItem> ItemsOf(ColourList list) {
  using S = common::Settings;
  switch (list) {
    case ColourList::menus:
      return {{"Menus Color", &S::menuColour}};
    case ColourList::bar:
      return {{"HighLite Bar", &S::barColour}, {"MainM H Letter", &S::hotColour}};
    case ColourList::window:
      break;
  }
  return {{"Text in Window", &S::textColour}, {"Frame & Title", &S::frameColour},
          {"HighLite Color", &S::highlightColour}};
}

// What shows a changed colour of the list.
void Refresh(Configurator& c, ColourList list) {
  switch (list) {
    case ColourList::menus:
      // The inactive colour shares the menu background, so it has to be derived anew before the
      // bar is drawn.
      common::DeriveInactiveColour(c.settings);
      DrawSampleBar(c);
      ShowSelectHint(c);
      return;
    case ColourList::bar:
      DrawActiveSampleBar(c);
      ShowSelectHint(c);
      return;
    case ColourList::window:
      // The window is removed and drawn again so that it appears in the new colours.
      PreviewHelpWindow(c, previewMode::remove);
      PreviewHelpWindow(c, previewMode::draw);
      return;
  }
}

void Leave(Configurator& c, ColourList list) {
  if (list == ColourList::bar)
    DrawActiveSampleBar(c);
  else
    DrawSampleBar(c);
}

}  // namespace

void EditColours(Configurator& c, ColourList list) {
  std::vector<ColourItem> items = ItemsOf(list);
  ShowSelectHint(c);
  int mode = chooserMode::draw;
  // The index wraps: a list of one colour offers the same one again, and the window list returns
  // to its first colour after the frame type.
  for (std::size_t next = 0;; next = (next + 1) % items.size()) {
    std::int16_t& colour = c.settings.*items[next].word;
    std::int16_t old = colour;
    input::KeyString key;
    ChooseColour(c, colour, items[next].name, mode, key);
    if (key != input::enterKey) {
      // Escape leaves the chooser's cells marked as saved; this second call clears that mark. The
      // mode is passed by reference, so it needs a variable.
      mode = chooserMode::remove;
      ChooseColour(c, colour, items[next].name, mode, key);
      Leave(c, list);
      return;
    }
    if (colour != old) {
      Refresh(c, list);
      // The refresh has changed the screen, so the chooser must save the cells under it again; its
      // old ones would bring back the former colours.
      mode = chooserMode::draw;
    } else {
      // Nothing on the screen changed, so the kept copy and the saved cells still hold.
      mode = chooserMode::fromCopy;
    }
    if (list != ColourList::window || next + 1 < items.size()) continue;

    // After the window's three colours, its frame type.
    int chosen = SelectFrameType(c, c.settings.frameType, "Select Frame Type");
    if (chosen == frameTypeEscaped) {
      // The selector has put back the screen under it already.
      Leave(c, list);
      return;
    }
    // An unchanged frame type keeps the mode: after a colour change the
    // chooser must still save the refreshed screen under it anew.
    if (chosen != c.settings.frameType) {
      // The word is set before the preview is redrawn, and the changed screen again calls for a
      // full drawing of the chooser.
      c.settings.frameType = static_cast<std::int16_t>(chosen);
      PreviewHelpWindow(c, previewMode::remove);
      PreviewHelpWindow(c, previewMode::draw);
      mode = chooserMode::draw;
    }
  }
}

}  // namespace config
