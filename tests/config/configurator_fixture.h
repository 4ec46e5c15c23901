// A configurator on the scripted machine, started as quiloset starts: the
// colour set, the screen cleared black on light grey and the background
// snapshot taken, so that each test opens one dialog, editor or preview on
// the screen the user would see.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "config/configurator.h"
#include "config/start_up.h"
#include "pc/scripted_machine.h"
#include "tests/support/screen_picture.h"

namespace config {

// A run of n equal characters, for the rows of a screen picture.
inline std::string Repeat(int n, char c) { return std::string(static_cast<std::size_t>(n), c); }

class ConfiguratorTest : public ::testing::Test {
 protected:
  ConfiguratorTest() { StartConfigurator(c); }

  // Runs a part of the configurator over the keys scripted so far.
  pc::ScriptedMachine::Result RunPart(const std::function<void()>& part) {
    return m.Run([&](pc::Machine&) {
      part();
      return 0;
    });
  }

  pc::ScriptedMachine m;
  Configurator c{m};
  // The colour set's attributes and the configurator's own: menu m, bar f,
  // hot letter k, bar hot letter h, inactive i, frame f, text t, highlight h.
  support::Legend legend{{112, '.'}, {63, 'm'}, {31, 'f'}, {23, 't'}, {30, 'h'}, {8, 's'}, {7, '-'},
                         {62, 'k'}, {56, 'i'}};
};

}  // namespace config
