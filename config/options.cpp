/*
 * One table drives both halves of this code: ReadOptions sets the flags its rows point to, and
 * UsageText lists the same rows, so a new row is parsed and documented together. Errors are only
 * recorded in the result; the caller prints them and chooses the exit status.
 */
#include "config/options.h"

#include "pc/command_line.h"

namespace config {
namespace {

struct OptionEntry {
  pc::OptionForm form;
  bool Options::*flag;
  const char* help;
};

constexpr OptionEntry optionTable[] = {
    {{"help", 'h', false}, &Options::help, "show this text and end"},
    {{"version", 0, false}, &Options::version, "print the version lines and end"},
};

// No switch of quiloset takes a value.
constexpr std::string_view valueLetters = "";

}  // namespace

Options ReadOptions(const std::vector<std::string>& arguments, const pc::DosDisk& host) {
  pc::CommandLine line = pc::ReadCommandLine(pc::FormsOf(optionTable), valueLetters, arguments, host);
  Options options;
  options.usageError = line.error;
  options.dosWords = line.dosWords;
  // given.form is a row index into optionTable: 0 sets help, 1 sets version. Repeating an option
  // changes nothing.
  for (const pc::GivenOption& given : line.options) options.*optionTable[given.form].flag = true;
  // After a usage error viewerFile stays empty.
  if (options.usageError.empty() && !line.files.empty()) options.viewerFile = line.files[0];
  return options;
}

std::string UsageText() {
  std::string text =
      "Usage: quiloset [OPTION]... [PROGRAM]\n"
      "       quiloset [/M]\n"
      "Sets the colours, the frame and the window of the quilo help viewer, and\n"
      "writes them into the viewer's program file PROGRAM (asked for when not given).\n"
      "\n";
  for (const OptionEntry& entry : optionTable) {
    std::string left = entry.form.shortName != 0 ? std::string("  -") + entry.form.shortName + ", " : "      ";
    left += "--" + std::string(entry.form.longName);
    // Pads to column 22, in line with the /M row: "  -h, --help" is 12 characters and gains 10
    // spaces. A long name of 14 characters would leave no gap, and a longer one would be cut.
    left.resize(22, ' ');
    text += left + entry.help + "\n";
  }
  text +=
      "  /M                  monochrome: print how to set a monochrome viewer and end\n"
      "\n"
      "Exit status: 0, also when the settings were not saved; 1 when it ends after\n"
      "a save or restore that could not write PROGRAM; 2 when PROGRAM is missing,\n"
      "no file, unreadable or not a Quilo program; 64 when the command line is wrong.\n";
  return text;
}

}  // namespace config
