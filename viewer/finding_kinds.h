// Every kind of finding of a help set check, with the name that its JSON
// lines give it and whether it is an error (what ends the viewer) or a
// warning (what the viewer passes over). The names are stable: scripts
// and the tests go by them, never by a message's words, which may be
// reworded. A new finding is a kind here, its row in the table below, and
// one Report call where the check finds it.
#pragma once

#include <cstddef>
#include <string_view>

namespace viewer {

enum class Severity { error, warning };

enum class FindingKind {
  // The files the check starts from.
  notFound,                 // no parameter file, or no folder of --dir
  parameterFileTooLarge,    // more than the viewer reads
  parameterFileUnreadable,  // exists, but does not load
  notText,                  // neither UTF-8 nor code page 437 text
  looksLatin1,              // not UTF-8, and reads as Latin-1 text
  // The parameter file's lines.
  badLineEnd,         // a heading or item line that does not end with its closing character
  tooFewFields,       // a heading or item line of fewer than three fields
  noHeading,          // no heading line at all
  tooManyHeadings,    // more than ten heading lines
  menuBarTooWide,     // the bar wider than the screen holds
  itemBeforeHeading,  // an item line that no heading holds
  tooManyItems,       // an eleventh item line under one heading
  emptyItemText,      // an item without a text, which ends its pull-down
  hotLetterOutside,   // a hot letter's place outside its text
  sameHeadingLetter,  // two headings with one hot letter
  sameItemLetter,     // two items of one pull-down with one hot letter
  switchLineFields,   // a switch line without its four fields
  // The topics and their help files.
  titleTooLong,        // a window title longer than the window shows
  inactiveHelpFile,    // an inactive item with a help file
  sameHelpFile,        // two topics that show one help file
  wildcardInName,      // a "?" or "*" in a help file's name, which DOS would take for a wildcard
  missingHelpFile,     // no help file for a topic
  helpFileNotAFile,    // a folder or a pipe where the help file is looked for
  helpFileTooLarge,    // more than the viewer shows
  helpFileUnreadable,  // exists, but does not load
  lineTooWide,         // a help file's line wider than the window
  pageTooLong,         // a page of a page-mode file longer than the window
  pageTooShort,        // a page of a page-mode file shorter than the window, which shows the next one's mark
  unnamedHelpFile,     // a help file that no item names (--all); the last kind, by which the table is counted
};

struct FindingKindRow {
  FindingKind kind;
  std::string_view name;
  Severity severity;
};

// One row for each kind, in the order of the enum.
inline constexpr FindingKindRow findingKinds[] = {
    {FindingKind::notFound, "not-found", Severity::error},
    {FindingKind::parameterFileTooLarge, "parameter-file-too-large", Severity::error},
    {FindingKind::parameterFileUnreadable, "parameter-file-unreadable", Severity::error},
    {FindingKind::notText, "not-text", Severity::warning},
    {FindingKind::looksLatin1, "looks-latin-1", Severity::warning},
    {FindingKind::badLineEnd, "bad-line-end", Severity::error},
    {FindingKind::tooFewFields, "too-few-fields", Severity::error},
    {FindingKind::noHeading, "no-heading", Severity::error},
    {FindingKind::tooManyHeadings, "too-many-headings", Severity::error},
    {FindingKind::menuBarTooWide, "menu-bar-too-wide", Severity::error},
    {FindingKind::itemBeforeHeading, "item-before-heading", Severity::warning},
    {FindingKind::tooManyItems, "too-many-items", Severity::warning},
    {FindingKind::emptyItemText, "empty-item-text", Severity::warning},
    {FindingKind::hotLetterOutside, "hot-letter-outside", Severity::warning},
    {FindingKind::sameHeadingLetter, "same-heading-letter", Severity::warning},
    {FindingKind::sameItemLetter, "same-item-letter", Severity::warning},
    {FindingKind::switchLineFields, "switch-line-fields", Severity::warning},
    {FindingKind::titleTooLong, "title-too-long", Severity::warning},
    {FindingKind::inactiveHelpFile, "inactive-help-file", Severity::warning},
    {FindingKind::sameHelpFile, "same-help-file", Severity::warning},
    {FindingKind::wildcardInName, "wildcard-in-name", Severity::warning},
    {FindingKind::missingHelpFile, "missing-help-file", Severity::warning},
    {FindingKind::helpFileNotAFile, "help-file-not-a-file", Severity::warning},
    {FindingKind::helpFileTooLarge, "help-file-too-large", Severity::warning},
    {FindingKind::helpFileUnreadable, "help-file-unreadable", Severity::error},
    {FindingKind::lineTooWide, "line-too-wide", Severity::warning},
    {FindingKind::pageTooLong, "page-too-long", Severity::warning},
    {FindingKind::pageTooShort, "page-too-short", Severity::warning},
    {FindingKind::unnamedHelpFile, "unnamed-help-file", Severity::warning},
};

constexpr bool RowsFollowTheKinds() {
  for (std::size_t k = 0; k < std::size(findingKinds); ++k)
    if (static_cast<std::size_t>(findingKinds[k].kind) != k) return false;
  return static_cast<std::size_t>(FindingKind::unnamedHelpFile) + 1 == std::size(findingKinds);
}
static_assert(RowsFollowTheKinds(), "findingKinds holds one row for each FindingKind, in its order");

constexpr const FindingKindRow& RowOf(FindingKind kind) { return findingKinds[static_cast<std::size_t>(kind)]; }

}  // namespace viewer
