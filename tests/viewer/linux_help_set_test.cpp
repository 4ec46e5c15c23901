// A help set as a Linux editor writes it: LF line ends, UTF-8, in a folder
// with a long name beyond ASCII, used from the menu.
#include <gtest/gtest.h>

#include <string>

#include "pc/scan_codes.h"
#include "pc/scripted_machine.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

class LinuxHelpSet : public ::testing::Test {
 protected:
  // The folder's name in the host's UTF-8 and as DOS spells it in code page
  // 437: "Hilfe/Übersicht-xxx..." of 200 characters.
  const std::string tail = "-" + std::string(200 - 17, 'x');
  const std::string hostFolder = "\\Hilfe\\\xC3\x9C" "bersicht" + tail;
  const std::string dosFolder = "C:\\Hilfe\\\x9A" "bersicht" + tail;

  void SetUp() override {
    ASSERT_EQ(dosFolder.size() - 2, 200u);
    m.SetProgramPath(dosFolder + "\\QUILO");
    m.SetCurrentDirectory("\\");
    m.WriteHostFile(hostFolder + "\\quilo.prm",
                    "\xEF\xBB\xBFMenü für die Hilfe\n"
                    "<Über;Hilfe zu allem;1>\n"
                    "[Café;Café au lait;0]\n"
                    "[Groß;Zu groß;0]\n"
                    "<Ende;Beenden;0>\n");
    std::string help;
    for (int k = 1; k <= 40; ++k)
      help += k == 30 ? "Noch ein Café ─│ ½ 20°\n" : "Zeile " + std::to_string(k) + "\r\n";
    m.WriteHostFile(hostFolder + "\\\xC3\x9C" "bercaf\xC3\xA9.hlp", help);
    // 16002 bytes as stored, 8001 characters decoded: over the limit.
    std::string large;
    for (int k = 0; k < 8001; ++k) large += "\xC3\xA9";
    m.WriteHostFile(hostFolder + "\\\xC3\x9C" "bergro\xC3\x9F.hlp", large);
  }

  // Alt+E chooses the last heading, which ends the viewer while Alt is
  // still down: the script ends there.
  void Leave() { m.AltDown().Key(0, pc::AltScanCodeOf('E')); }

  std::string Row(int row, int column, int width) const {
    std::string text;
    for (int c = column; c < column + width; ++c) text += static_cast<char>(m.CellCharacter(row, c));
    return text;
  }

  pc::ScriptedMachine m;
};

TEST_F(LinuxHelpSet, OpensFromTheMenuDecodedAndSearchesTheDecodedText) {
  m.Then([&](pc::ScriptedMachine&) { EXPECT_EQ(Row(1, 4, 4), "\x9A" "ber"); });
  m.AltKey('B').Then([&](pc::ScriptedMachine&) { EXPECT_NE(Row(3, 1, 80).find("Caf\x82"), std::string::npos); });
  m.Type("c").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(Row(6, 7, 7), "Zeile 1");
    EXPECT_EQ(Row(23, 7, 14), "[Caf\x82 au lait]");
  });
  // Typed as the terminal gives it: code page 437.
  m.Type("\x1a").Type("caf\x82\r").Then([&](pc::ScriptedMachine&) {
    EXPECT_EQ(Row(6, 7, 8), "Zeile 24");  // the last view of the text, which holds the match
    EXPECT_EQ(Row(12, 7, 22), "Noch ein Caf\x82 \xC4\xB3 \xAB 20\xF8");
  });
  m.Type("\x1b");
  Leave();
  EXPECT_EQ(m.Run(RunViewer).exitCode, 0);
  EXPECT_EQ(m.EventsLeft(), 0u);
}

TEST_F(LinuxHelpSet, TheSizeLimitHoldsForTheFileAsStored) {
  m.AltKey('B').Type("g").Then([&](pc::ScriptedMachine&) {
    EXPECT_NE(m.CellCharacter(5, 5), 0xDA) << "no window";
    EXPECT_NE(Row(2, 1, 80).find("To activate Help Menu"), std::string::npos);
  });
  Leave();
  EXPECT_EQ(m.Run(RunViewer).exitCode, 0);
  EXPECT_EQ(m.EventsLeft(), 0u);
}

}  // namespace
}  // namespace viewer
