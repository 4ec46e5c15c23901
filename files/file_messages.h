// What the viewer's messages say about its files: the error slot's code in
// words, and a DOS name in the form the user types at the shell.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

// Why a file could not be read, from the error slot's code: "the file is
// empty", "access denied", "not enough memory", ...
std::string ErrorText(std::uint16_t errorCode);

// A DOS name as the shell names the same file: without the drive C:, with
// "/" between its components ("C:\HOME\ME\" gives "/HOME/ME/").
std::string HostForm(std::string_view dosName);

}  // namespace files
