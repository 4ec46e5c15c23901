// Finding the viewer's files before anything is drawn, and the messages of
// the files that cannot be used: which file, as the shell names it, and
// what is wrong with it.
#pragma once

#include <string>

#include "files/dos_files.h"
#include "files/parameter_file.h"
#include "viewer/viewer.h"

namespace viewer {

// The exit code of a file that is missing, no file, or too large.
inline constexpr int missingFile = 2;

// What is wrong with a folder, a pipe or a device where a file is wanted;
// for an entry the host will not reach, the reason KindOfEntry gave.
std::string NotAFile(files::EntryKind kind, const std::string& reason = {});

// True when --dir is not given or names a folder; else false, with the
// failure.
bool DirectoryNamed(Viewer& viewer);

// The help file to show alone: named by its path, or the topic in the help
// directory. False, with the failure, when it cannot be read.
bool LocateSingleFile(Viewer& viewer, std::string& helpFile);

// The parameter file: the one named, else the program's own name with PRM
// beside the program, else the installed help set's, whose help files are
// then looked for in its folder first. False, with the failure, when none
// can be read.
bool LocateMenu(Viewer& viewer, const std::string& programPath);

// The program's folder, then the help file to show alone or the parameter
// file, as the run names them: false, with the failure, when the file
// cannot be read (exit code 2).
bool LocateFiles(Viewer& viewer, std::string& helpFile);

// Reads the parameter file found into the menu, which applies its settings,
// and checks the bar's width: 0, or the exit code of a menu the viewer
// refuses, with the failure.
int ReadMenu(Viewer& viewer, files::ParameterReport& report);

// The run's failure: the file it names, as the shell names it, and what is
// wrong with it.
void Fail(Viewer& viewer, const std::string& file, const std::string& fault);

// A parameter file that cannot be used: what is wrong, and the line at
// fault with its number when there is one.
void FailParameterFile(Viewer& viewer, const std::string& fault, const files::NumberedLine& line);

// A help file that exists but cannot be loaded, with the error slot's
// reason.
void FailUnreadable(Viewer& viewer, const std::string& path);

}  // namespace viewer
