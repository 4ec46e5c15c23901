// The help set outside the full screen: printed on standard output (as
// man prints a page where there is no terminal), searched across every
// topic (as grep reports), and published as a web site. Each reads the
// help set as the viewer does (viewer/help_text.h).
#pragma once

#include <string>

#include "viewer/viewer.h"

namespace viewer {

// Where a run that would take the full screen shows the help set: on the
// terminal when standard output is one (or closed) and a terminal can be
// had; else printed, as PrintHelpSet prints it; with neither, it fails
// with "no terminal" and the exit code of a file that is missing.
int ShowHelpSet(Viewer& viewer);

// The whole help set in menu order, each topic with a help file as a line
// "Heading > Item: Title", a blank line, the text as the window shows it
// and a blank line; the one help file alone as its text. With `item`
// ("Heading/Item", letter case ignored, a unique beginning of each
// enough) the one topic it names. The files that the viewer passes over
// are named on standard error as the check names them. Exit code 0, 1
// when a help file cannot be read, 2 when the topic named has no help
// file to show, 64 when `item` names no topic or more than one; the
// viewer's own for a help set it refuses.
int PrintHelpSet(Viewer& viewer, const std::string& item);

// Every line of the help files that the menu reaches (or of the one help
// file) that the pattern matches by the window's search rule, one line
// each on standard output, "FILE:LINE: Heading > Item: the line", in menu
// order, each file searched once. Exit code 0 when a line matched, 1 when
// none did, 2 on trouble: a help set the viewer refuses, a help file that
// cannot be read. `pattern` is in the shell's UTF-8; one that code page
// 437 cannot spell, or that is blanks alone, is a usage error (64).
int SearchHelpSet(Viewer& viewer, const std::string& pattern);

// The menu published as a static web site in the folder `directory` (a
// host path, made when it is not there): index.html, the menu bar and
// every pull-down, and a page for each topic with a help file, drawn as
// the viewer draws its screen (viewer/html_pages.h) and put into the
// folder without ever leaving it half written (viewer/site_files.h). The
// links are relative, nothing is fetched from elsewhere and nothing runs:
// the site works from the file system and from any static server. The
// files that the viewer passes over are named on standard error as the
// check names them, and their items left unlinked. Exit code 0, 1 when a
// help file cannot be read or the site cannot be written, 2 when there is
// no folder to write in; the viewer's own for a help set it refuses.
int PublishHelpSet(Viewer& viewer, const std::string& directory);

}  // namespace viewer
