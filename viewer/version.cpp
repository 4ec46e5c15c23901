/*
 * Writes both version lines, each ended by CR LF, in one call.
 */
#include "viewer/version.h"

#include <string>

namespace viewer {

void PrintVersion(pc::Machine& pc) {
  pc.WriteStandardOutput(std::string(versionLine) + "\r\n" + authorLine + "\r\n");
}

}  // namespace viewer
