/*
 * Turns the words of the command line into an Options value, refuses combinations that make no
 * sense, and carries the result into the file look-up. One table drives both the parsing and the
 * option list of the usage text, so the two agree. ReadOptions comes first and reports trouble
 * through usageError. ApplyOptions then writes the host's paths over what the DOS switches put
 * into the look-up, and HandToDos rewrites those paths as DOS names. HandToDos has to come after
 * ApplyOptions, since it converts most of the values where ApplyOptions left them.
 */
#include "viewer/options.h"

#include <cstddef>
#include <optional>

#include "pc/command_line.h"
#include "pc/dos/host_names.h"
#include "pc/shown_text.h"
#include "pc/text_encodings.h"

namespace viewer {
namespace {

// One option: its spelling, the flag or the value it sets, and its line in
// the usage text. Adding an option is adding its entry here.
struct OptionEntry {
  // The parser reports an option by its position in the table, so an entry is found again by index
  // and not by its spelling.
  pc::OptionForm form;
  // In each entry exactly one of flag and value is set and the other is null; ReadOptions tells
  // the two kinds apart by that null.
  bool Options::*flag;
  std::string Options::*value;
  const char* valueName;
  // A newline in this text starts a continuation line, which UsageText indents to the help column.
  const char* help;
};

constexpr OptionEntry optionTable[] = {
    {{"help", 'h', false}, &Options::help, nullptr, "", "show this text and end"},
    {{"version", 0, false}, &Options::version, nullptr, "", "print the version lines and end (/V)"},
    {{"menu", 'm', true},
     nullptr,
     &Options::menu,
     "PATH",
     "the menu of the parameter file PATH (/P); \".prm\" is added\nto a name without an extension"},
    {{"file", 'f', true},
     nullptr,
     &Options::file,
     "TOPIC",
     "show the help file TOPIC alone, as /F does; a TOPIC\nholding \"/\" is the file's path"},
    {{"dir", 'd', true}, nullptr, &Options::dir, "DIR", "look for the help files in DIR only (/D)"},
    {{"ext", 'e', true}, nullptr, &Options::ext, "EXT", "help files end in .EXT instead of .HLP (/E)"},
    {{"encoding", 0, true},
     nullptr,
     &Options::encoding,
     "NAME",
     "the parameter file and help files are in the encoding\nNAME (latin1, cp1252, utf-8, cp437, ...); without it,\n"
     "UTF-8 text is read as UTF-8, any other as code page 437"},
    {{"mono", 0, false}, &Options::mono, nullptr, "", "monochrome colours, no shadow (/M)"},
    {{"no-shadow", 0, false}, &Options::noShadow, nullptr, "", "the help window casts no shadow (/O)"},
    {{"no-records", 0, false}, &Options::noRecords, nullptr, "", "ignore the settings stored in the program file (/R)"},
    {{"config", 0, false}, &Options::config, nullptr, "", "print the configuration and end (/C)"},
    {{"check", 0, false},
     &Options::check,
     nullptr,
     "",
     "print every problem of the help set, each as a FILE:LINE:\nline, and end"},
    {{"all", 0, false}, &Options::all, nullptr, "", "with --check: also the help files that no item names"},
    {{"format", 0, true},
     nullptr,
     &Options::format,
     "FORM",
     "with --check: each problem as text (FILE:LINE: lines, the\ndefault) or as json, one object a line"},
    {{"print", 0, false},
     &Options::print,
     nullptr,
     "",
     "write the help set on standard output as its windows\nshow it, and end; done unasked where standard output\n"
     "is no terminal"},
    {{"item", 0, true},
     nullptr,
     &Options::item,
     "NAME",
     "with --print: the topic NAME alone, \"Heading/Item\";\nletter case is ignored, the start of each is enough"},
    {{"search", 0, true},
     nullptr,
     &Options::search,
     "TEXT",
     "print each line of the help files that holds TEXT (?\nmatches any character, letter case is ignored), as\n"
     "FILE:LINE: lines, and end"},
    {{"html", 0, true},
     nullptr,
     &Options::html,
     "DIR",
     "write the help set as a web site into the folder DIR,\nand end"},
};

// The switch that each flag option stands for.
struct FlagSwitch {
  bool Options::*flag;
  const char* text;
};
// These are the options whose switch is a letter alone. Options with a value are missing here
// because ApplyOptions puts their values straight into the look-up.
constexpr FlagSwitch flagSwitches[] = {{&Options::version, "/V"},  {&Options::mono, "/M"},
                                       {&Options::noShadow, "/O"}, {&Options::noRecords, "/R"},
                                       {&Options::config, "/C"}};

// The viewer's switch letters whose value may follow a blank.
constexpr std::string_view valueLetters = "FDEP";

// Setting bit 32 turns an ASCII capital into its small letter ('P' is 80, 80 | 32 is 112, 'p'), so
// ".PRM" and ".Prm" match as well. The size test keeps substr from starting before the text.
bool EndsInPrm(std::string_view path) {
  if (path.size() < 4) return false;
  std::string_view end = path.substr(path.size() - 4);
  return end[0] == '.' && (end[1] | 32) == 'p' && (end[2] | 32) == 'r' && (end[3] | 32) == 'm';
}

// Gives 5 for "docs/tools.prm" and 0 for a path without a slash. For a path that ends in a slash
// it gives the path's length, so the name after it is empty.
std::size_t NameStart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// A folder of the command line as DOS takes it, followed by "\\" for the
// names below it.
std::string DosFolder(const std::string& folder) {
  // Callers pass a folder only when it is not empty, since back() needs a character to look at.
  std::string name = pc::HostPathName(folder);
  return name.back() == '\\' ? name : name + "\\";
}

// The menu that --menu names, as DOS takes it: a name with an extension is
// the host's path as it stands; a name without one gets ".prm" and is found
// in any letter case in its folder, as DOS finds the names the viewer
// makes, where code page 437 can spell it.
std::string TakeMenu(const std::string& menu) {
  std::size_t start = NameStart(menu);
  std::string_view name = std::string_view(menu).substr(start);
  // The search starts at the second character, so the dot of ".tools" is no extension and the name
  // still gets ".prm". Only the part after the last slash is searched, so the dot in "v1.2/tools"
  // does not count either. ApplyOptions makes the same test and has to stay in step with this one.
  if (name.find('.', 1) != std::string_view::npos) return pc::HostPathName(menu);
  std::optional<std::string> dosName = pc::DosSpelling(std::string(name) + ".prm");
  if (!dosName) return pc::HostPathName(menu + ".prm");
  // Folder and name are converted apart: the folder keeps the host's spelling, while the name goes
  // in by its DOS spelling.
  return (start == 0 ? "" : DosFolder(menu.substr(0, start))) + pc::LiteralName(*dosName);
}

}  // namespace

// The checks run in a fixed order and the first that fails sets usageError and returns, so one
// error is reported however many there are. The fields filled before that keep their values, and
// the caller has to look at usageError before it uses them.
Options ReadOptions(const std::vector<std::string>& arguments, const pc::DosDisk& host) {
  pc::CommandLine line = pc::ReadCommandLine(pc::FormsOf(optionTable), valueLetters, arguments, host);

  Options options;
  options.usageError = line.error;
  options.dosWords = line.dosWords;
  // Options are applied in the order given, so a value given twice keeps the last one, while a
  // flag given twice is simply set again.
  for (const pc::GivenOption& given : line.options) {
    const OptionEntry& entry = optionTable[given.form];
    if (entry.flag != nullptr) options.*entry.flag = true;
    if (entry.value != nullptr) options.*entry.value = given.value;
  }
  if (!options.usageError.empty()) return options;
  // This walks the options as given instead of testing options.encoding, so a wrong name is
  // refused even when a later --encoding has replaced it.
  for (const pc::GivenOption& given : line.options)
    if (optionTable[given.form].value == &Options::encoding && !pc::EncodingKnown(given.value)) {
      options.usageError =
          "--encoding is one that iconv knows and that stores ASCII as ASCII, not " + pc::Quoted(given.value);
      return options;
    }
  if (options.all && !options.check) {
    options.usageError = "--all goes with --check";
    return options;
  }
  if (!options.format.empty() && !options.check) {
    options.usageError = "--format goes with --check";
    return options;
  }
  if (!options.format.empty() && options.format != "text" && options.format != "json") {
    options.usageError = "--format is text or json, not " + pc::Quoted(options.format);
    return options;
  }
  // --search and --html count by their value, so an empty one counts as not given. --check with
  // --print makes 2 and is refused.
  int outsideRuns = (options.check ? 1 : 0) + (options.print ? 1 : 0) + (options.search.empty() ? 0 : 1) +
                    (options.html.empty() ? 0 : 1);
  if (outsideRuns > 1) {
    options.usageError = "--check, --print, --search and --html go one at a time";
    return options;
  }
  if (!options.item.empty() && !options.print) {
    options.usageError = "--item goes with --print";
    return options;
  }
  // A bare path that does not end in .prm is a help file, which makes the run a single-file one
  // just as --file does.
  bool helpFileArgument = !line.files.empty() && !EndsInPrm(line.files[0]);
  bool singleFile = !options.file.empty() || helpFileArgument;
  if (options.check && singleFile) {
    options.usageError = "--check checks a menu: PATH.prm or --menu=PATH, not a single help file";
    return options;
  }
  if (!options.html.empty() && singleFile) {
    options.usageError = "--html publishes a menu: PATH.prm or --menu=PATH, not a single help file";
    return options;
  }

  // At most one file: the bare argument may not stand beside a menu (for a
  // parameter file) or a help file (for any other) named by an option.
  if (line.files.empty()) return options;
  options.fileArgument = line.files[0];
  // The clash is only between two files of the same kind. "--file=open tools.prm" passes, because
  // the argument is a parameter file and options.menu is empty; the topic and the menu file are
  // then both put into the look-up.
  const std::string& other = EndsInPrm(options.fileArgument) ? options.menu : options.file;
  if (!other.empty())
    options.usageError = "two files named: " + pc::ShownName(other) + " and " + pc::ShownName(options.fileArgument);
  return options;
}

// The order is that of flagSwitches, not of the command line: --mono --version gives "/V/M". With
// no such flag set the text is empty.
std::string SwitchesOf(const Options& options) {
  std::string text;
  for (const FlagSwitch& flagSwitch : flagSwitches)
    if (options.*flagSwitch.flag) text += flagSwitch.text;
  return text;
}

// An empty option means "not given" and leaves what the switches set. The bare path is applied
// last; ReadOptions has already refused one that would compete with an option for the same file.
void ApplyOptions(const Options& options, files::Lookup& lookup) {
  if (!options.menu.empty()) {
    std::string_view name = std::string_view(options.menu).substr(NameStart(options.menu));
    bool hasExtension = name.find('.', 1) != std::string_view::npos;
    lookup.parameterFile = options.menu + (hasExtension ? "" : ".prm");
    // The folder keeps its trailing slash: "docs/tools" gives the file "docs/tools.prm" and the
    // folder "docs/". A menu named without a folder leaves this empty.
    lookup.menuFolder = options.menu.substr(0, NameStart(options.menu));
  }
  if (!options.dir.empty()) lookup.directory = options.dir;
  if (!options.ext.empty()) lookup.extension = options.ext;
  if (!options.file.empty()) {
    lookup.singleFile = true;
    if (options.file.find('/') != std::string::npos) {
      lookup.filePath = options.file;
    } else {
      lookup.topic = options.file;
      // A path left in the look-up would stand beside the topic, so it is cleared when --file
      // names a topic.
      lookup.filePath.clear();
    }
  }
  const std::string& path = options.fileArgument;
  if (path.empty()) return;
  if (EndsInPrm(path)) {
    lookup.parameterFile = path;
    lookup.menuFolder = path.substr(0, NameStart(path));
  } else {
    lookup.singleFile = true;
    lookup.filePath = path;
  }
}

// The parameter file and the folder are converted only when an option or the bare path gave them;
// those that came from /P or /D stay as they are.
void HandToDos(const Options& options, files::Lookup& lookup) {
  // The menu is converted from the option itself, not from the look-up, because TakeMenu has to
  // see whether the user typed an extension.
  if (!options.menu.empty())
    lookup.parameterFile = TakeMenu(options.menu);
  else if (!options.fileArgument.empty() && EndsInPrm(options.fileArgument))
    lookup.parameterFile = pc::HostPathName(lookup.parameterFile);
  if (!options.dir.empty()) lookup.directory = pc::HostPathName(lookup.directory);
  if (!lookup.filePath.empty()) lookup.filePath = pc::HostPathName(lookup.filePath);
  // A topic is a DOS name, as /F's value is, which the help extension
  // follows: spelt in code page 437 where it can be, else as the host
  // spells it, and taken literally, as the host's shell gave it.
  if (!options.file.empty() && !lookup.topic.empty())
    lookup.topic = pc::LiteralName(pc::DosSpelling(lookup.topic).value_or(pc::HostNamePart(lookup.topic)));
  // Tested for empty first, as DosFolder requires. Afterwards the folder ends in a backslash,
  // ready for a name to be appended.
  if (!lookup.menuFolder.empty()) lookup.menuFolder = DosFolder(lookup.menuFolder);
}

std::string TitleOfPath(std::string_view path) { return std::string(path.substr(NameStart(path))); }

std::string UsageText() {
  std::string text =
      "Usage: quilo [OPTION]... [PATH]\n"
      "       quilo [/V] [/C] [/M] [/O] [/R] [/Fname] [/Ddir] [/Eext] [/Pname]\n"
      "Menu-driven help viewer for the PC text screen, drawn on the terminal.\n"
      "\n"
      "PATH ending in .prm (in any case) is a parameter file: quilo shows its menu\n"
      "and looks for its help files in its folder first. Any other PATH is a help\n"
      "file, shown alone as /F shows one, titled with its name.\n"
      "\n"
      "Options (a value follows after \"=\" or a blank):\n";
  // An option without a short letter gets four blanks in place of "-x, ", so that the long names
  // line up.
  for (const OptionEntry& entry : optionTable) {
    std::string left = "  ";
    left += entry.form.shortName != 0 ? std::string("-") + entry.form.shortName + ", " : "    ";
    left += "--";
    left += entry.form.longName;
    if (entry.form.takesValue) left += std::string("=") + entry.valueName;
    // Help starts at column 22 with at least one blank before it: "  -m, --menu=PATH" has 17
    // characters and is padded to 22, "      --encoding=NAME" has 21 and gets a single blank. The
    // indent of continuation lines below uses the same 22, so both have to change together.
    left.resize(std::max<std::size_t>(left.size() + 1, 22), ' ');
    for (const char* c = entry.help; *c != 0; ++c) left += *c == '\n' ? "\n" + std::string(22, ' ') : std::string(1, *c);
    text += left + "\n";
  }
  text +=
      "\n"
      "DOS switches, a slash and a letter in either case, work as well; a value\n"
      "follows its letter and runs to the next slash:\n"
      "  /V  version   /C  configuration   /M  monochrome   /O  no shadow\n"
      "  /R  no settings records   /Fname  one help file   /Ddirectory  their folder\n"
      "  /Eextension  their extension   /Pname  the parameter file name.PRM\n"
      "\n"
      "Outside the full screen, on standard output:\n"
      "  quilo --print menu.prm > manual.txt      every topic, as its window shows it\n"
      "  quilo --print --item=file/open menu.prm  the topic File > Open alone\n"
      "  quilo --search='pg?n' menu.prm           the lines that hold it, as grep does\n"
      "  quilo --html=site menu.prm               a web site of the help set in site/\n"
      "Where standard output is no terminal, or there is no terminal at all, a run\n"
      "that would show the menu or a help file prints it as --print does.\n"
      "\n"
      "Where files are looked for:\n"
      "  the parameter file: the one named, else QUILO.PRM beside the program,\n"
      "    else ../share/quilo/QUILO.PRM from the program's folder (the installed\n"
      "    help set, whose help files are looked for there first);\n"
      "  a help file: in the --dir (/D) folder alone, else in the menu's own folder\n"
      "    (a menu named as PATH, or the installed set), the current folder and the\n"
      "    program's folder, in that order.\n"
      "\n"
      "Exit status:\n"
      "  0  normal end\n"
      "  1  a parameter or help file exists but cannot be read\n"
      "  2  a file is missing, not a file, or larger than 16000 bytes\n"
      "  3  the menu has no heading, more than 10, or is wider than 78 columns\n"
      "  4  a heading or item line of the parameter file is malformed\n"
      " 64  the command line is wrong\n"
      "With --check: 0 when the help set has no error (warnings alone give 0), 1 when\n"
      "it has one. With --search: 0 when a line matched, 1 when none did, 2 on\n"
      "trouble. With --html: 1 also when the site cannot be written (the folder is\n"
      "then as it was), 2 when the folder is no folder.\n"
      "Every failure prints one line on standard error, starting \"quilo: \".\n";
  return text;
}

}  // namespace viewer
