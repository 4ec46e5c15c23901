// Finding the viewer's files: the parameter file, normally the program's
// own name with the extension PRM next to the program (or /P), and the help
// files, named after the chosen heading and item, looked for in the current
// directory and then in the program's (or in /D), with the extension HLP
// (or /E). The switch values come from the packed command text, or from
// the options that set them in their place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "files/file_state.h"

namespace files {

// The largest parameter or help file that the viewer loads.
inline constexpr std::int32_t maxTextFileSize = 16000;

// What names the viewer's files.
struct Lookup {
  std::string parameterFile;  // /P's value and ".PRM", or a path; empty: the default
  std::string directory;      // /D: the only folder of the help files; empty for none
  std::string extension;      // /E, without the "."; empty for HLP
  bool singleFile = false;    // /F
  std::string topic;          // /F's value: a help file's name without extension
  std::string filePath;       // the single file named by its path, in place of the topic
  // Where the help files of a menu named by its path are looked for first
  // (with "\" or "/" at its end); empty for none.
  std::string menuFolder;
};

// The values of /P, /D, /E and /F in the packed command text. /P, /D and
// /E with an empty value count as absent.
Lookup LookupOf(std::string_view packedCommand);

// Everything up to and including the path's last "\"; when it holds none,
// up to and including its first ":"; otherwise empty.
std::string DirectoryPart(const std::string& path);

// The program path as the look-up uses it: ProgramPath upper-cased (a-z
// only), with the current drive's letter and ":" in front when it is not
// empty and names no drive. Empty before DOS 3.
std::string FullProgramPath(FileState& state);

// The program path with the extension of its file name replaced by PRM: the
// characters after the file name's "." are overwritten by P, R and M as far
// as the name has characters there. A file name without an extension (the
// programs here have none) gets ".PRM". Empty for an empty program path.
std::string DefaultParameterFileName(const std::string& programPath);

// The parameter file named (/P), else the default name.
std::string LocateParameterFile(const Lookup& lookup, const std::string& defaultName);

// The folder of an installed help set: "share\quilo\" in the folder above
// the program's.
std::string InstalledHelpFolder(const std::string& programDirectory);

// The first four characters of the heading's text followed by the first
// four of the item's, fewer where a text is shorter, used as they stand.
std::string HelpFileName(const std::string& headingText, const std::string& itemText);

// With /D: its value and "\". Without: the current directory of the current
// drive, followed by "\" unless it ends with one.
std::string HelpDirectory(FileState& state, const Lookup& lookup);

// "." and the /E value, or ".HLP" when /E has none.
std::string HelpExtension(const Lookup& lookup);

// The folders a help file is looked for in, in order: the /D directory
// alone; else the menu's own folder when it has one, the current directory
// and the program directory.
std::vector<std::string> HelpFolders(FileState& state, const Lookup& lookup,
                                     const std::string& programDirectory);

// The first of the help folders in which a file is named so, with the help
// extension, the name taken literally (pc::LiteralName); the last folder's
// when none is.
std::string LocateHelpFile(FileState& state, const std::string& helpName, const Lookup& lookup,
                           const std::string& programDirectory);

// Single-file mode (/F): the file named by its path, or the help directory,
// the /F value and the help extension, with no second try.
std::string SingleFilePath(FileState& state, const Lookup& lookup);

}  // namespace files
