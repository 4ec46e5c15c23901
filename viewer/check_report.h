// The findings of a help set check and how they are printed: one line per
// finding, in the form compilers use so that editors can jump to them, or
// as one JSON object a line for editors and scripts; then a summary.
#pragma once

#include <string>
#include <vector>

#include "pc/machine.h"
#include "viewer/finding_kinds.h"

namespace viewer {

struct Finding {
  FindingKind kind = FindingKind::notFound;
  std::string file;  // the host's name, as the person at the shell knows it
  int line = 0;      // from 1; 0 for a file that could not be found
  int column = 0;    // from 1; 0 when the whole line is meant
  std::string message;
};

struct CheckReport {
  std::vector<Finding> findings;
  std::string parameterFile;  // "" when none was read
  int helpFiles = 0;  // the help files read
};

// How PrintReport prints: FILE:LINE:COLUMN: lines, or JSON objects.
enum class ReportForm { text, json };

void Report(CheckReport& report, FindingKind kind, const std::string& file, int line,
            const std::string& message, int column = 0);

int ErrorCount(const CheckReport& report);

// One finding as its line shows it, without the line end: in the text
// form "FILE:LINE:COLUMN: error: MESSAGE", or the JSON object with `file`,
// `line`, `column` (0 for none), `severity`, `kind` and `message`. Nothing
// in either but printable text, whatever bytes the file's name and the
// message hold.
std::string FindingLine(const Finding& finding, ReportForm form);

// Each finding's line, each file's in the order of its lines and the files
// in the order they were first named; then the summary: in the text form
// "E errors and W warnings in FILE and N help files" (without "in ..."
// when no parameter file was read), in JSON the object with `errors`,
// `warnings`, `parameterFile` (null for none) and `helpFiles`.
void PrintReport(pc::Machine& pc, const CheckReport& report, ReportForm form);

// "1 line", "2 lines".
std::string Counted(int count, const char* thing);

// A text of the help set, code page 437, between double quotes, shown
// safely (pc::ShownText).
std::string Quoted(const std::string& text);

}  // namespace viewer
