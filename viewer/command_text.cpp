/*
 * Two plain string steps, the second meant for the first's result.
 */
#include "viewer/command_text.h"

#include <utility>

#include "common/letter_case.h"

namespace viewer {

std::string TypedForm(std::string_view commandTail) {
  std::size_t start = commandTail.find_first_not_of(" \t");
  // A tail of blanks alone becomes empty here, as substr(npos) would throw.
  std::string typed(start == std::string_view::npos ? std::string_view() : commandTail.substr(start));
  return common::UpperCased(std::move(typed));
}

std::string PackedForm(std::string_view typedForm) {
  std::string packed;
  bool quoted = false;
  for (char c : typedForm) {
    // Quotes stay in the result: /T "A B" C becomes /T"A B"C.
    if (c == '"') quoted = !quoted;
    if (c == ' ' && !quoted) continue;
    packed += c;
  }
  return packed;
}

}  // namespace viewer
