/*
 * Runs the viewer with switches that make it print something and end, and compares the text and
 * the exit code. RunQuilo builds a fresh machine for each command tail, checks that screen and
 * cursor are untouched, and hands the outcome to two parameterised tests, one for /V and one for
 * /C. No keys are queued, so the run has to end by itself.
 */
#include <gtest/gtest.h>

#include "pc/scripted_machine.h"
#include "tests/support/screen_picture.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

struct Outcome {
  int exitCode;
  std::string output;
};

Outcome RunQuilo(const std::string& tail, int monitorType = 7) {
  pc::ScriptedOptions options;
  options.commandTail = tail;
  options.monitorType = monitorType;
  pc::ScriptedMachine m(options);
  // A character and colour that stand out, so that clearing or redrawing the screen would show in
  // the snapshot.
  m.PokeCell(12, 40, 'Q', 0x1F);
  m.SetCursorPosition(0, 3, 7);
  m.SetCursorShape(6, 7);
  support::Cells before = support::Snapshot(m);
  int code = m.Run(RunViewer).exitCode;
  EXPECT_EQ(support::Snapshot(m), before) << "the screen changed";
  EXPECT_EQ(m.Cursor().row, 3);
  EXPECT_EQ(m.Cursor().column, 7);
  EXPECT_EQ(m.Cursor().startLine, 6) << "the cursor is left hidden";
  return {code, m.Output()};
}

const std::string version =
    "Quilo.com 2.1 7-04-92\r\nHelp viewer for the PC text screen, by the Quilo project\r\n";
const std::string colourReport =
    "Default configuration\r\nArgs Switch B:  23;31;30;1\r\nArgs Switch S:  6;5;23;68\r\n"
    "Args Switch T:  63;31;62;30\r\n";
const std::string monochromeReport =
    "Default configuration\r\nArgs Switch B:  112;112;127;1\r\nArgs Switch S:  6;5;23;68\r\n"
    "Args Switch T:  112;7;127;15\r\n";

class VersionSwitch : public ::testing::TestWithParam<std::string> {};

TEST_P(VersionSwitch, PrintsTheTwoLinesAndEnds) {
  Outcome run = RunQuilo(GetParam());
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, version);
}

// The switch counts in either case, after a blank and as the start of a longer word, and it wins
// over /C and /F whether it comes before or after them.
INSTANTIATE_TEST_SUITE_P(Tails, VersionSwitch,
                         ::testing::Values("/V", "/v", "/ V", "/VERBOSE", "/C /V", "/F X /V /C"));

struct ReportCase {
  std::string tail;
  int monitorType;
  std::string report;
  friend void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.tail << " on type " << c.monitorType;
  }
};

class ConfigurationReport : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ConfigurationReport, ShowsTheSetInForce) {
  Outcome run = RunQuilo(GetParam().tail, GetParam().monitorType);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, GetParam().report);
}

// Monitor types 1, 2 and 10 give the monochrome set unasked, 6 and 7 the colour set, and /M forces
// monochrome on both 7 and 3. A blank after the slash, harmless in "/ V", makes "/ M" go
// unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Tails, ConfigurationReport,
    ::testing::Values(ReportCase{"/C", 7, colourReport}, ReportCase{"/CX", 7, colourReport},
                      ReportCase{"/c /r", 7, colourReport}, ReportCase{"/C /F X", 7, colourReport},
                      ReportCase{"/C /M", 7, monochromeReport}, ReportCase{"/C /m", 3, monochromeReport},
                      ReportCase{"/C", 1, monochromeReport}, ReportCase{"/C", 2, monochromeReport},
                      ReportCase{"/C", 10, monochromeReport}, ReportCase{"/C", 6, colourReport},
                      ReportCase{"/C / M", 7, colourReport}));  // /M is looked for as typed

}  // namespace
}  // namespace viewer
