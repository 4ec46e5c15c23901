/*
 * Carries out one run from the parsed options to the exit code. It merges options and DOS switches
 * into one Viewer, answers the requests that need no help window, and hands the rest to the
 * search, web site, print or screen run. Those leave their trouble in the Viewer's failure fields,
 * which are printed here at the end.
 */
#include "common/switch_value.h"
#include "files/file_lookup.h"
#include "files/utf8_text.h"
#include "input/input.h"
#include "pc/shown_text.h"
#include "screen/monitor.h"
#include "viewer/check_help_set.h"
#include "viewer/command_text.h"
#include "viewer/outside_screen.h"
#include "viewer/version.h"
#include "viewer/viewer.h"

namespace viewer {

int RunViewer(pc::Machine& pc) { return RunViewerWith(pc, Options{}); }

int UsageError(pc::Machine& pc, const std::string& error) {
  pc.WriteStandardError("quilo: " + error + "\nTry 'quilo --help'.\n");
  return usageExit;
}

int RunViewerWith(pc::Machine& pc, const Options& options) {
  // Tested before --help, so a wrong command line gets the error even when help was asked for too.
  if (!options.usageError.empty()) return UsageError(pc, options.usageError);
  if (options.help) {
    pc.WriteStandardOutput(UsageText());
    return 0;
  }
  Viewer v(pc);
  v.fileState.encoding = options.encoding;
  v.calibration = input::CalibrateDelay(v.video);
  v.monitorType = screen::DetectMonitor(v.video);
  // The flags join the typed switches here, so the tests below treat --mono and /M alike.
  v.typed = TypedForm(pc.CommandTail()) + SwitchesOf(options);
  v.colour = screen::IsColourMonitor(v.monitorType) && !common::HasSwitch(v.typed, 'M');
  v.settings = v.colour ? common::colourSet : common::monochromeSet;
  v.settings.singleFile = 0;
  v.packed = PackedForm(v.typed);
  v.lookup = files::LookupOf(v.packed);
  ApplyOptions(options, v.lookup);
  HandToDos(options, v.lookup);
  v.dirOption = options.dir;
  v.menuOption = options.menu;
  if (!v.lookup.topic.empty() && !options.file.empty()) v.topicOption = options.file;
  if (!v.lookup.filePath.empty())
    v.fileTitle = files::CodePageText(TitleOfPath(options.fileArgument.empty() ? options.file : options.fileArgument));
  // The check leaves before the cursor is saved and hidden, so it has nothing to put back.
  if (options.check)
    return CheckHelpSet(v, options.all, options.format == "json" ? ReportForm::json : ReportForm::text);

  if (common::HasSwitch(v.packed, 'V')) {
    PrintVersion(pc);
    return 0;
  }
  v.savedCursor = screen::SaveCursor(v.video);
  screen::HideCursor(v.video);
  if (v.lookup.singleFile) v.settings.singleFile = -1;
  if (!common::HasSwitch(v.packed, 'R')) v.records = ReadSettingsRecords();
  if (common::HasSwitch(v.packed, 'C')) {
    PrintConfiguration(pc, v.records, v.settings);
    screen::ShowCursor(v.video);
    return 0;
  }
  // ReadOptions lets at most one of these through, so the order of the tests settles no conflict.
  int code = !options.search.empty() ? SearchHelpSet(v, options.search)
             : !options.html.empty() ? PublishHelpSet(v, options.html)
             : options.print         ? PrintHelpSet(v, options.item)
                                     : ShowHelpSet(v);
  if (!v.failure.empty()) {
    // The failure's words quote what they name safely already; shown once
    // more, so that no byte that slipped past them reaches the terminal.
    std::string file = v.failedFile.empty() ? "" : pc::ShownName(v.failedFile) + ": ";
    pc.WriteStandardError("quilo: " + file + pc::ShownText(v.failure, pc::Spelling::host) + "\n");
  }
  return code;
}

}  // namespace viewer
