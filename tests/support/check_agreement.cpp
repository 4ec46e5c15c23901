/*
 * Puts the bytes of one parameter file on a scripted machine as MENU.PRM and runs the viewer over
 * it, either as an ordinary start or as a check. The ordinary start yields an exit code; the
 * check's JSON lines are mapped back to the code that their findings stand for, so that a test can
 * compare the two. Each run builds its own machine, so no state passes from one to the next.
 */
#include "tests/support/check_agreement.h"

#include <optional>
#include <sstream>

#include "pc/scripted_machine.h"
#include "viewer/finding_kinds.h"
#include "viewer/viewer.h"

namespace support {
namespace {

using viewer::FindingKind;

// The kind of a finding's JSON line, by the stable name that the line
// gives it; none for the summary.
std::optional<FindingKind> KindOf(const std::string& line) {
  // A quote inside a JSON string is escaped, so this sequence matches a real member and not quoted
  // text.
  const std::string key = "\"kind\":\"";
  std::size_t at = line.find(key);
  if (at == std::string::npos) return std::nullopt;
  at += key.size();
  std::string name = line.substr(at, line.find('"', at) - at);
  for (const viewer::FindingKindRow& row : viewer::findingKinds)
    if (row.name == name) return row.kind;
  return std::nullopt;
}

}  // namespace

int ViewerCodeOf(const std::string& bytes) {
  pc::ScriptedOptions options;
  options.gracePolls = 1;
  options.commandTail = "/PMENU";
  pc::ScriptedMachine m(options);
  m.WriteHostFile("\\MENU.PRM", bytes);
  try {
    return m.Run(viewer::RunViewer).exitCode;
  } catch (const pc::ScriptExhausted&) {
    return menuReached;
  }
}

std::string CheckOutputOf(const std::string& bytes, const std::string& format) {
  pc::ScriptedMachine m;
  m.WriteHostFile("\\MENU.PRM", bytes);
  viewer::Options options;
  options.check = true;
  options.format = format;
  options.fileArgument = "MENU.PRM";
  m.Run([&](pc::Machine& pc) { return viewer::RunViewerWith(pc, options); });
  return m.Output();
}

CheckCodes CheckCodesOf(const std::string& bytes) {
  pc::ScriptedMachine m;
  m.WriteHostFile("\\MENU.PRM", bytes);
  viewer::Options options;
  options.check = true;
  options.format = "json";
  options.fileArgument = "MENU.PRM";
  CheckCodes codes;
  codes.status = m.Run([&](pc::Machine& pc) { return viewer::RunViewerWith(pc, options); }).exitCode;
  codes.output = m.Output();
  bool size = false, unreadable = false, headings = false, malformed = false, width = false;
  std::istringstream output(codes.output);
  for (std::string line; std::getline(output, line);) {
    std::optional<FindingKind> kind = KindOf(line);
    // The summary has no kind, and findings on other files have no bearing on this file's exit
    // code.
    if (!kind || line.rfind("{\"file\":\"MENU.PRM\",", 0) != 0) continue;
    size = size || kind == FindingKind::parameterFileTooLarge;
    unreadable = unreadable || kind == FindingKind::parameterFileUnreadable;
    headings = headings || kind == FindingKind::noHeading || kind == FindingKind::tooManyHeadings;
    malformed = malformed || kind == FindingKind::badLineEnd || kind == FindingKind::tooFewFields;
    width = width || kind == FindingKind::menuBarTooWide;
  }
  // The first true flag wins, in the viewer's order of tests and not that of the numbers. Too many
  // headings together with a line of too few fields gives 3, not 4; a bar too wide counts only
  // when no line is malformed.
  codes.viewerCode = size ? 2 : unreadable ? 1 : headings ? 3 : malformed ? 4 : width ? 3 : menuReached;
  return codes;
}

}  // namespace support
