/*
 * Looks an error code up in a fixed table of words, and turns a DOS name into host form by
 * dropping a C: prefix before pc::HostPathOf converts the rest.
 */
#include "files/file_messages.h"

#include "pc/dos/host_names.h"

#include <string>

#include "files/error_slot.h"

namespace files {

namespace {

struct ErrorWords {
  std::uint16_t errorCode;
  const char* text;
};

constexpr ErrorWords errorWords[] = {
    {code::outOfMemory, "not enough memory"},
    {code::outOfStringSpace, "not enough memory"},
    {code::pastEndOfFile, "the file is empty, or shorter than its length"},
    {code::badFileName, "the name is empty or longer than the host takes"},
    {code::lockViolation, "the file is in use"},
    {code::sharingViolation, "the file is in use"},
    {code::arrayTooSmall, "too many lines"},
    {code::fileNotFound, "no such file"},
    {code::pathNotFound, "no such folder"},
    {code::invalidDrive, "no such drive"},
    {code::tooManyOpenFiles, "too many open files"},
    {code::accessDenied, "access denied"},
    {code::driveNotReady, "the drive is not ready"},
    {code::deviceFault, "the drive cannot read it"},
};

}  // namespace

std::string ErrorText(std::uint16_t errorCode) {
  for (const ErrorWords& words : errorWords)
    if (words.errorCode == errorCode) return words.text;
  // A code with no row still yields a message, with its number in decimal.
  return "error " + std::to_string(errorCode);
}

std::string HostForm(std::string_view dosName) {
  // The size test comes first, so a shorter name is never indexed. Setting bit 32 turns 'C' (67)
  // into 'c' (99); another drive's prefix stays in.
  if (dosName.size() >= 2 && (dosName[0] | 32) == 'c' && dosName[1] == ':') dosName.remove_prefix(2);
  return pc::HostPathOf(dosName);
}

}  // namespace files
