// The findings of a help set check and how they are printed: one line per
// finding, in the form compilers use, so that editors can jump to them,
// then a summary line.
#pragma once

#include <string>
#include <vector>

#include "pc/machine.h"

namespace viewer {

enum class Severity { error, warning };

struct Finding {
  std::string file;  // as the person at the shell knows it
  int line = 0;      // from 1; 0 for a file that could not be found
  int column = 0;    // from 1; 0 when the whole line is meant
  Severity severity = Severity::warning;
  std::string message;
};

struct CheckReport {
  std::vector<Finding> findings;
  int helpFiles = 0;  // the help files read
};

void Report(CheckReport& report, Severity severity, const std::string& file, int line,
            const std::string& message, int column = 0);

int ErrorCount(const CheckReport& report);

// "FILE:LINE:COLUMN: error: MESSAGE" for each finding, each file's in the
// order of its lines and the files in the order they were first named.
std::string FindingLines(const CheckReport& report);

// The finding lines on standard output, then the summary line naming the
// parameter file (none when it was not found).
void PrintReport(pc::Machine& pc, const CheckReport& report, const std::string& parameterFile);

// "1 line", "2 lines".
std::string Counted(int count, const char* thing);

// A text of the help set, code page 437, between double quotes in the
// shell's UTF-8.
std::string Quoted(const std::string& text);

}  // namespace viewer
