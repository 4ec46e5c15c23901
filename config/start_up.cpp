/*
 * Takes over the screen for the configurator and gives it back at the end; the cursor shape that
 * the start keeps in the Configurator is what the ending restores, so the start must run first.
 */
#include "config/start_up.h"

#include <string>

#include "common/letter_case.h"
#include "common/switch_value.h"
#include "screen/monitor.h"
#include "screen/print.h"

namespace config {
namespace {

constexpr int backgroundColour = 112;  // black on light grey
constexpr int plainColour = 7;         // light grey on black

bool AsksForMonochrome(const std::string& commandTail) {
  // Upper-cased first, so that /m counts as /M.
  return common::HasSwitch(common::UpperCased(commandTail), 'M');
}

}  // namespace

bool StartConfigurator(Configurator& c) {
  c.colour = screen::IsColourMonitor(screen::DetectMonitor(c.video)) && !AsksForMonochrome(c.pc.CommandTail());
  c.settings = c.colour ? common::colourSet : common::monochromeSet;
  // Read before the cursor is hidden, while the shape is still the one found at start-up.
  c.startShape = screen::ReadCursorShape(c.video);
  screen::HideCursor(c.video);
  screen::ClearScreen(c.video, c.colour ? backgroundColour : plainColour);
  if (!c.colour) {
    c.pc.WriteStandardOutput(
        "Forced Monochrome with switch /M or Monochrome video adapter detected.\r\n"
        "Set size and frame type (switches /S, /B) in parameter file please.\r\n"
        "Colors are set for monochrome (attributes: 7, 15, 112)\r\n");
    // On false RunConfiguratorWith returns without calling EndConfigurator, so the cursor must
    // come back here.
    screen::ShowCursor(c.video);
    return false;
  }
  // Taken after the clearing, so restoring it wipes dialogs back to an empty grey screen.
  c.background = screen::SaveArea(c.video, 1, 1, 25, 80);
  return true;
}

void EndConfigurator(Configurator& c) {
  screen::ClearScreen(c.video, plainColour);
  screen::MoveCursor(c.video, {.row = 1, .column = 1, .visible = 1, .startLine = c.startShape.startLine,
                               .endLine = c.startShape.endLine});
}

}  // namespace config
