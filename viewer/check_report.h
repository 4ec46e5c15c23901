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
  // A finding that follows from another in the same file, such as a heading
  // that is a topic of its own because its first item line is malformed,
  // is listed just after its cause: the cause's line and column (line 0
  // when there is none).
  int causeLine = 0;
  int causeColumn = 0;
};

struct CheckReport {
  std::vector<Finding> findings;
  // The parameter file, whose findings come first ("" when none was read);
  // the help files' come after, in the order that the menu names them.
  std::string parameterFile;
  int helpFiles = 0;  // the help files read
};

// How PrintReport prints: FILE:LINE:COLUMN: lines, or JSON objects.
enum class ReportForm { text, json };

void Report(CheckReport& report, FindingKind kind, const std::string& file, int line, const std::string& message,
            int column = 0);

// A finding caused by the one at `causeLine` and `causeColumn` of the same
// file.
void ReportConsequence(CheckReport& report, FindingKind kind, const std::string& file, int line,
                       const std::string& message, int causeLine, int causeColumn);

int ErrorCount(const CheckReport& report);

// One finding as its line shows it, without the line end: in the text
// form "FILE:LINE:COLUMN: error: MESSAGE", or the JSON object with `file`,
// `line`, `column` (0 for none), `severity`, `kind` and `message`. Nothing
// in either but printable text, whatever bytes the file's name and the
// message hold.
std::string FindingLine(const Finding& finding, ReportForm form);

// Each finding's line with its line end, sorted by file (the parameter
// file first, then the help files in the order first named), line and
// column, a consequence just after its cause.
std::string FindingLines(const CheckReport& report, ReportForm form);

// The finding lines on standard output, then the summary: in the text form "E errors and W
// warnings in FILE and N help files" (without "in ..." when no parameter
// file was read), in JSON the object with `errors`, `warnings`,
// `parameterFile` (null for none) and `helpFiles`.
void PrintReport(pc::Machine& pc, const CheckReport& report, ReportForm form);

// "1 line", "2 lines".
std::string Counted(int count, const char* thing);

// A text of the help set, code page 437, between double quotes, shown
// safely (pc::ShownText).
std::string Quoted(const std::string& text);

}  // namespace viewer
