// The files of a web site put into their folder so that the folder never
// holds a site half written: they are written into a new folder of their
// own inside it, each to the disk, and only then renamed into place, each
// in one step over a file of the same name, the index last. A failure
// while they are written takes the new folder (and the site's folder, when
// the run made it) down again, so that the folder is as it was.
#pragma once

#include <string>
#include <vector>

#include "viewer/viewer.h"

namespace viewer {

struct SiteFile {
  std::string name;  // made by the site, never by a help set's texts
  std::string bytes;
};

// Puts the files into `folder` (a DOS name; `hostFolder` is how the shell
// names it), made when it is not there. 0; else the failure, and 2 when there is
// no folder to write in (it is a file, or the folder above it is missing)
// or a site's name is a folder there, 1 when the disk refuses the writes.
int WriteSite(Viewer& viewer, const std::string& folder, const std::string& hostFolder,
              const std::vector<SiteFile>& files);

}  // namespace viewer
