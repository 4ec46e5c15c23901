#include "viewer/check_report.h"

#include <algorithm>

#include "pc/dos/host_names.h"

namespace viewer {
namespace {

// Lines for the shell and the editors that read them end as Linux lines do.
constexpr const char* lineEnd = "\n";

std::string Location(const Finding& finding) {
  std::string location = finding.file;
  if (finding.line > 0) location += ":" + std::to_string(finding.line);
  if (finding.column > 0) location += ":" + std::to_string(finding.column);
  return location;
}

}  // namespace

void Report(CheckReport& report, Severity severity, const std::string& file, int line,
            const std::string& message, int column) {
  report.findings.push_back(Finding{file, line, column, severity, message});
}

int ErrorCount(const CheckReport& report) {
  return static_cast<int>(std::count_if(report.findings.begin(), report.findings.end(),
                                        [](const Finding& f) { return f.severity == Severity::error; }));
}

std::string FindingLines(const CheckReport& report) {
  std::vector<std::string> files;
  for (const Finding& finding : report.findings)
    if (std::find(files.begin(), files.end(), finding.file) == files.end()) files.push_back(finding.file);
  std::vector<Finding> ordered = report.findings;
  std::stable_sort(ordered.begin(), ordered.end(), [&](const Finding& a, const Finding& b) {
    auto fileA = std::find(files.begin(), files.end(), a.file);
    auto fileB = std::find(files.begin(), files.end(), b.file);
    if (fileA != fileB) return fileA < fileB;
    return a.line < b.line;
  });
  std::string text;
  for (const Finding& finding : ordered)
    text += Location(finding) + (finding.severity == Severity::error ? ": error: " : ": warning: ") +
            finding.message + lineEnd;
  return text;
}

void PrintReport(pc::Machine& pc, const CheckReport& report, const std::string& parameterFile) {
  std::string text = FindingLines(report);
  int errors = ErrorCount(report);
  int warnings = static_cast<int>(report.findings.size()) - errors;
  text += Counted(errors, "error") + " and " + Counted(warnings, "warning");
  if (!parameterFile.empty())
    text += " in " + parameterFile + " and " + Counted(report.helpFiles, "help file");
  text += lineEnd;
  pc.WriteStandardOutput(text);
}

std::string Counted(int count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string Quoted(const std::string& text) { return "\"" + pc::HostSpelling(text) + "\""; }

}  // namespace viewer
