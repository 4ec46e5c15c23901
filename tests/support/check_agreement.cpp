#include "tests/support/check_agreement.h"

#include <sstream>

#include "pc/scripted_machine.h"
#include "viewer/viewer.h"

namespace support {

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

CheckCodes CheckCodesOf(const std::string& bytes) {
  pc::ScriptedMachine m;
  m.WriteHostFile("\\MENU.PRM", bytes);
  viewer::Options options;
  options.check = true;
  options.fileArgument = "MENU.PRM";
  CheckCodes codes;
  codes.status = m.Run([&](pc::Machine& pc) { return viewer::RunViewerWith(pc, options); }).exitCode;
  codes.output = m.Output();
  bool size = false, unreadable = false, headings = false, malformed = false, width = false;
  std::istringstream output(codes.output);
  for (std::string line; std::getline(output, line);) {
    if (line.rfind("MENU.PRM:", 0) != 0 || line.find(": error: ") == std::string::npos) continue;
    auto says = [&](const char* words) { return line.find(words) != std::string::npos; };
    size = size || says("bytes, more than");
    unreadable = unreadable || says("cannot be read");
    headings = headings || says("no heading line") || says("heading lines: the menu holds");
    malformed = malformed || says("does not end with") || says("it needs three");
    width = width || says("menu bar is");
  }
  codes.viewerCode = size ? 2 : unreadable ? 1 : headings ? 3 : malformed ? 4 : width ? 3 : menuReached;
  return codes;
}

}  // namespace support
