// Parameter files of any bytes: a menu model or one of the reader's exit
// codes, never anything else.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/setting_strings.h"
#include "files/file_state.h"
#include "files/parameter_file.h"
#include "pc/scripted_machine.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static pc::ScriptedMachine machine;
  std::string bytes(reinterpret_cast<const char*>(data), size);
  // The first byte chooses configured records and the monochrome switch.
  bool configured = size > 0 && (data[0] & 1);
  std::string typed = size > 0 && (data[0] & 2) ? "/M /O" : "";
  machine.WriteHostFile("\\MENU.PRM", bytes);

  files::FileState state(machine);
  common::MenuModel menu;
  common::CreateMenuTables(menu, 2);
  std::vector<std::string> switches = {"S7;3;20;60", "B1;2;3;4", "T5;6;7;8"};
  common::Settings settings = common::colourSet;
  int result = files::ReadParameterFile(state, menu, switches, configured, "C:\\MENU.PRM",
                                        settings, typed);
  FUZZ_CHECK(result == 0 || result == 1 || result == 3 || result == 4);
  if (size == 0) FUZZ_CHECK(result == 1);
  if (result != 0) return 0;

  int headings = menu.LastHeading() + 1;
  FUZZ_CHECK(headings >= 1 && headings <= 10);
  FUZZ_CHECK(menu.HeadingHint.size() == menu.MenuText.size());
  FUZZ_CHECK(menu.ItemTitle.size() == menu.MenuText.size());
  FUZZ_CHECK(menu.MenuInfo.size() == menu.MenuText.size());
  for (int h = 0; h < headings; ++h) {
    FUZZ_CHECK((menu.MenuInfo[h][0] & 0xFF) == 0);
    for (int i = 1; i <= common::itemsPerHeading; ++i) {
      std::int16_t info = menu.MenuInfo[h][i];
      FUZZ_CHECK(info == 1 || (info & 0xFF) == 0);
    }
  }
  if (configured) {
    // The records' strings win over the file's switch lines; /M keeps the colours.
    FUZZ_CHECK(settings.windowTop == 7 && settings.windowWidth == 60);
    if (typed.empty()) FUZZ_CHECK(settings.textColour == 1 && settings.frameType == 4);
    else FUZZ_CHECK(settings.textColour == 23 && settings.shadowFlag == 0);
  }
  FUZZ_CHECK(settings.windowTop >= 4 && settings.windowLeft >= 1);
  FUZZ_CHECK(common::IsAcceptedFrameType(settings.frameType));
  return 0;
}
