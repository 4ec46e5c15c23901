// Whole runs of the viewer over the scripted machine: a fuzzed parameter
// file and help files, fuzzed switches, a fuzzed screen to start on and a
// fuzzed script of keys, Alt and mouse events, then the events that end any
// run. Every run must end by itself with one of the viewer's exit codes,
// touch no video memory outside the screen's cells, and leave the screen,
// the cursor and the mouse pointer as it found them.
//
// The input is sections separated by a line of three "~" (LF ~~~ LF):
//   0  five bytes: the machine, the switches, the screen's pattern, the
//      cursor and the pace of the events; the rest of the section is added
//      to the command tail
//   1  the script, a few bytes per event (ReadEvents)
//   2  the parameter file
//   3… help files, one for each topic of the menu in turn (the topics of
//      the last ones have none); with /F the first is the one shown
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "common/menu_model.h"
#include "common/settings.h"
#include "common/switch_value.h"
#include "files/file_lookup.h"
#include "files/file_state.h"
#include "files/parameter_file.h"
#include "pc/scan_codes.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/viewer_run.h"
#include "viewer/command_text.h"
#include "viewer/viewer.h"

namespace {

constexpr std::string_view separator = "\n~~~\n";
constexpr std::size_t maxEvents = 400;

std::vector<std::string_view> Sections(std::string_view data) {
  std::vector<std::string_view> sections;
  for (;;) {
    std::size_t end = data.find(separator);
    sections.push_back(data.substr(0, end));
    if (end == std::string_view::npos) return sections;
    data.remove_prefix(end + separator.size());
  }
}

std::uint8_t ByteAt(std::string_view bytes, std::size_t index) {
  return index < bytes.size() ? static_cast<std::uint8_t>(bytes[index]) : 0;
}

// The keys of the viewer's tables, by number.
struct KeyOfTable {
  std::uint8_t character;
  std::uint8_t scan;
};
constexpr KeyOfTable tableKeys[] = {
    {0, pc::scan::up},       {0, pc::scan::down},    {0, pc::scan::left},    {0, pc::scan::right},
    {0, pc::scan::pageUp},   {0, pc::scan::pageDown}, {0, pc::scan::home},   {0, pc::scan::end},
    {0, pc::scan::ctrlHome}, {0, pc::scan::ctrlEnd}, {13, pc::scan::enter}, {27, pc::scan::escape},
    {26, 44},                {14, 49},               {0, pc::scan::del},     {0, pc::scan::insert},
    {8, pc::scan::backspace}, {9, pc::scan::tab},    {0, pc::scan::f1},      {0, 46 /* Alt+C */},
};

// One event from the first byte, its values from the bytes after it.
void ReadEvents(std::string_view script, support::GuardedMachine& m) {
  std::size_t at = 0;
  for (std::size_t events = 0; at < script.size() && events < maxEvents; ++events) {
    std::uint8_t op = ByteAt(script, at);
    std::uint8_t a = ByteAt(script, at + 1);
    std::uint8_t b = ByteAt(script, at + 2);
    switch (op % 16) {
      case 0: case 1: case 2: case 3:
        m.Key(tableKeys[a % std::size(tableKeys)].character, tableKeys[a % std::size(tableKeys)].scan);
        at += 2;
        break;
      case 4: case 5:
        m.Key(a, pc::ScanCodeOf(a));  // a character: hot letters, search texts
        at += 2;
        break;
      case 6:
        m.Key(a, b);
        at += 3;
        break;
      case 7:
        m.AltKey(static_cast<char>(a));
        at += 2;
        break;
      case 8:
        m.AltDown();
        at += 1;
        break;
      case 9:
        m.AltUp();
        at += 1;
        break;
      case 10:
        m.AltTap();
        at += 1;
        break;
      case 11:
        m.MouseTo(a % m.Rows() + 1, b % 80 + 1);
        at += 3;
        break;
      case 12:
        m.MousePixels(a * 3, b * 2);
        at += 3;
        break;
      case 13:
        m.ButtonDown(a % 3);
        at += 2;
        break;
      case 14:
        m.ButtonUp(a % 3);
        at += 2;
        break;
      default:
        m.Click(a % m.Rows() + 1, b % 80 + 1, (op >> 4) % 3);
        at += 3;
        break;
    }
  }
}

// Names the host can hold as they stand: no path separator, wildcard, dot
// or control character.
bool PlainName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    auto byte = static_cast<std::uint8_t>(c);
    if (byte <= ' ' || byte >= 0x7F || std::string_view("\\/:*?.\"<>|").find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

// The help file names of the menu's topics, in menu order: each active item
// of every heading but the last, or the heading's own name when it has none.
std::vector<std::string> TopicNames(support::GuardedMachine& m, const std::string& parameterFile) {
  files::FileState state(m);
  common::MenuModel menu;
  common::CreateMenuTables(menu, 2);
  std::vector<std::string> switches;
  common::Settings settings = common::colourSet;
  std::vector<std::string> names;
  if (files::ReadParameterFile(state, menu, switches, false, parameterFile, settings, "") != 0)
    return names;
  for (int heading = 0; heading < menu.LastHeading(); ++heading) {
    const auto& texts = menu.MenuText[heading];
    if (texts[1].empty()) names.push_back(files::HelpFileName(texts[0], ""));
    for (int item = 1; item <= common::itemsPerHeading && !texts[item].empty(); ++item)
      if (texts[item] != "-" && !common::IsInactive(menu.MenuInfo[heading][item]))
        names.push_back(files::HelpFileName(texts[0], texts[item]));
  }
  return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string_view> sections =
      Sections(std::string_view(reinterpret_cast<const char*>(data), size));
  std::string_view head = sections[0];
  std::uint8_t machineByte = ByteAt(head, 0);
  std::uint8_t switchByte = ByteAt(head, 1);
  std::uint8_t screenByte = ByteAt(head, 2);
  std::uint8_t cursorByte = ByteAt(head, 3);
  std::uint8_t paceByte = ByteAt(head, 4);

  pc::ScriptedOptions options;
  options.monitorType = (machineByte & 0x0F) % 11 + 1;
  constexpr int rowChoices[] = {25, 25, 43, 50};
  options.rows = rowChoices[(machineByte >> 4) & 3];
  options.mouseDriver = (machineByte & 0x40) == 0;
  options.dos = (machineByte & 0x80) != 0 ? pc::DosVersion{10, 0} : pc::DosVersion{6, 22};
  options.settlePolls = 3 + paceByte % 8;  // from about one pass of the main loop to a few
  options.gracePolls = 20000;
  support::GuardedMachine m(options);
  m.SetCurrentDirectory("\\WORK");

  // The switches, then whatever else the input adds to the command tail.
  std::string tail;
  if (switchByte & 0x01) tail += "/M ";
  if (switchByte & 0x02) tail += "/O ";
  if (switchByte & 0x04) tail += "/R ";
  if (switchByte & 0x08) tail += "/FTOPIC ";
  if (switchByte & 0x10) tail += "/DC:\\HELP ";
  if (switchByte & 0x20) tail += "/ETXT ";
  if (switchByte & 0x40) tail += "/PMENU ";
  if (head.size() > 5) tail += head.substr(5);
  m.SetCommandTail(tail);
  std::string packed = viewer::PackedForm(viewer::TypedForm(m.CommandTail()));
  bool singleFile = common::HasSwitch(packed, 'F');
  std::string helpDirectory = (switchByte & 0x10) != 0 ? "\\HELP\\" : "\\WORK\\";
  std::string extension = (switchByte & 0x20) != 0 ? ".TXT" : ".HLP";

  std::string parameterFile = (switchByte & 0x40) != 0 ? "C:\\WORK\\MENU.PRM" : "C:\\QUILO\\QUILO.PRM";
  if (sections.size() > 2) m.WriteHostFile(parameterFile, sections[2]);
  std::vector<std::string> topics;
  if (singleFile)
    topics.push_back(common::SwitchValue(packed, 'F'));
  else if (sections.size() > 2)
    topics = TopicNames(m, parameterFile);
  for (std::size_t k = 0; k < topics.size() && k + 3 < sections.size(); ++k)
    if (PlainName(topics[k])) m.WriteHostFile(helpDirectory + topics[k] + extension, sections[k + 3]);

  support::FillScreen(m, screenByte);
  m.SetCursorPosition(0, static_cast<std::uint8_t>(cursorByte % 25), static_cast<std::uint8_t>(cursorByte % 80));
  m.SetCursorShape(static_cast<std::uint8_t>(cursorByte & 0x2F), static_cast<std::uint8_t>(cursorByte % 14));
  support::ScreenState before = support::TakeScreenState(m);

  if (sections.size() > 1) ReadEvents(sections[1], m);
  bool windowsDown = false;
  support::AddClosingSequence(m, singleFile, windowsDown);
  // The fuzzed events may end the run anywhere.
  m.AllowStepsLeft();

  pc::ScriptedMachine::Result result;
  try {
    result = m.Run(viewer::RunViewer);
  } catch (const pc::ScriptExhausted&) {
    FUZZ_CHECK(!"the run did not end: the viewer could not be quit");
  }
  FUZZ_CHECK(!result.halted);
  FUZZ_CHECK(result.exitCode >= 0 && result.exitCode <= 4);
  if (m.strayAccesses != 0) std::fprintf(stderr, "first access outside the screen at %05X\n", m.firstStray);
  FUZZ_CHECK(m.strayAccesses == 0);

  support::ScreenState after = support::TakeScreenState(m);
  FUZZ_CHECK(!after.pointerShown);
  // Only rows 1 to 25 are saved and put back at the end: a help window that
  // reaches below them stays there when the run ends with it on the screen,
  // the last heading chosen or a topic that cannot be loaded. The closing
  // events take every window down before they choose the last heading.
  bool windowMayStay = !singleFile && (result.exitCode == 1 || (result.exitCode == 0 && !windowsDown));
  std::size_t compared = windowMayStay ? std::size_t{25} * 80 * 2 : before.cells.size();
  FUZZ_CHECK(std::equal(before.cells.begin(), before.cells.begin() + compared, after.cells.begin()));
  FUZZ_CHECK(after.cursor.row == before.cursor.row && after.cursor.column == before.cursor.column);
  FUZZ_CHECK(after.cursor.endLine == before.cursor.endLine);
  // The configuration report, and a single file that cannot be loaded, end
  // with the cursor shown.
  bool endsShown = !common::HasSwitch(packed, 'V') &&
                   (common::HasSwitch(packed, 'C') || (result.exitCode == 1 && singleFile));
  FUZZ_CHECK(after.cursor.startLine == (endsShown ? before.cursor.startLine & 0x1F : before.cursor.startLine));
  return 0;
}
