// Finding the viewer's files: the parameter file, normally the program's
// own name with the extension PRM next to the program (or /P), and the help
// files, named after the chosen heading and item, looked for in the current
// directory and then in the program's (or in /D), with the extension HLP
// (or /E). The switch values come from the packed command text.
#pragma once

#include <string>
#include <string_view>

#include "files/file_state.h"

namespace files {

// The largest parameter or help file that the viewer loads.
inline constexpr std::int32_t maxTextFileSize = 16000;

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

// The /P value followed by ".PRM" when /P has a value, else the default name.
std::string LocateParameterFile(std::string_view packedCommand, const std::string& defaultName);

// The first four characters of the heading's text followed by the first
// four of the item's, fewer where a text is shorter, used as they stand.
std::string HelpFileName(const std::string& headingText, const std::string& itemText);

// With /D: its value and "\". Without: the current directory of the current
// drive, followed by "\" unless it ends with one.
std::string HelpDirectory(FileState& state, std::string_view packedCommand);

// "." and the /E value, or ".HLP" when /E has none.
std::string HelpExtension(std::string_view packedCommand);

// The help directory, the name and the help extension; when /D has no value
// and no file matches that, the program directory, the name and the
// extension instead.
std::string LocateHelpFile(FileState& state, const std::string& helpName,
                           std::string_view packedCommand, const std::string& programDirectory);

// Single-file mode (/F): the help directory, the /F value and the help
// extension, with no second try.
std::string SingleFilePath(FileState& state, std::string_view packedCommand);

}  // namespace files
