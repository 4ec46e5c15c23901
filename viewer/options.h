// quilo's GNU options and its file argument, beside the DOS switches. The
// options are read first and set what their switches set; their paths go to
// the file look-up as they are, never through the 127 characters of the DOS
// command tail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/file_lookup.h"
#include "pc/dos/dos_disk.h"

namespace viewer {

struct Options {
  bool help = false;
  bool version = false;    // /V
  bool mono = false;       // /M
  bool noShadow = false;   // /O
  bool noRecords = false;  // /R
  bool config = false;     // /C
  bool check = false;      // the help set checked instead of shown
  bool all = false;        // with check: also the help files that no item names
  std::string format;      // with check: "text" (also when not given) or "json"
  bool print = false;      // the help set printed on standard output
  std::string item;        // with print: the one topic, "Heading/Item"
  std::string search;      // the pattern that the help set is searched for; "" when not given
  std::string html;        // the folder that the help set is published in as a web site
  std::string menu;        // /P: a parameter file's path; "" when not given
  std::string file;        // /F: a topic, or a help file's path when it holds "/"
  std::string dir;         // /D
  std::string ext;         // /E
  std::string encoding;    // what the parameter file and help files are in; "" when not given
  std::string fileArgument;           // the bare PATH; "" when none
  std::vector<std::string> dosWords;  // the words left for the DOS command tail
  std::string usageError;             // one line naming a usage error; "" when none
};

// Reads the words after the program's name. `host` is the disk over which a
// word that holds "/" is looked up, to tell a path from switches
// (pc::NamesHostPath).
Options ReadOptions(const std::vector<std::string>& arguments, const pc::DosDisk& host);

// The switches that the flag options stand for ("/M/O" for --mono
// --no-shadow), added to the command text so that every test of a switch
// sees them.
std::string SwitchesOf(const Options& options);

// Puts what the options name into the look-up, over what the switches gave.
void ApplyOptions(const Options& options, files::Lookup& lookup);

// The paths that the options put into the look-up, which are the host's,
// handed to DOS whole (pc::HostPathName), so that they are opened as the
// host spells them whatever their characters; a menu named without its
// extension is found in any letter case, as DOS finds a name.
void HandToDos(const Options& options, files::Lookup& lookup);

// The title of a help file named by its path: its name, without its folder.
std::string TitleOfPath(std::string_view path);

// The text of --help, on standard output.
std::string UsageText();

}  // namespace viewer
