#include "viewer/check_report.h"

#include <algorithm>
#include <tuple>

#include "pc/shown_text.h"

namespace viewer {
namespace {

// Lines for the shell and the editors that read them end as Linux lines do.
constexpr const char* lineEnd = "\n";

// The messages quote what they show of a file safely already; they are
// shown once more, so that no byte that slipped past reaches the output.
// A message of printable text comes out as it is.
std::string Safe(const std::string& text) { return pc::ShownText(text, pc::Spelling::host); }

// A JSON string of printable text: only the quote and the backslash need
// escapes. Control bytes, which Safe never lets through, are escaped too,
// so that the string is JSON whatever it is given.
std::string JsonString(const std::string& text) {
  static const char hex[] = "0123456789abcdef";
  std::string json = "\"";
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (byte < 32 || byte == 127) {
      json += "\\u00";
      json += hex[byte >> 4];
      json += hex[byte & 15];
    } else {
      json += c;
    }
  }
  return json + "\"";
}

std::string Location(const Finding& finding) {
  std::string location = pc::ShownName(finding.file);
  if (finding.line > 0) location += ":" + std::to_string(finding.line);
  if (finding.column > 0) location += ":" + std::to_string(finding.column);
  return location;
}

Severity SeverityOf(const Finding& finding) { return RowOf(finding.kind).severity; }

// Where a finding stands in its file: at its own line and column, or just
// after its cause.
std::tuple<int, int, bool> PlaceOf(const Finding& finding) {
  if (finding.causeLine > 0) return {finding.causeLine, finding.causeColumn, true};
  return {finding.line, finding.column, false};
}

std::vector<Finding> Ordered(const CheckReport& report) {
  std::vector<std::string> files;
  if (!report.parameterFile.empty()) files.push_back(report.parameterFile);
  for (const Finding& finding : report.findings)
    if (std::find(files.begin(), files.end(), finding.file) == files.end()) files.push_back(finding.file);
  std::vector<Finding> ordered = report.findings;
  std::stable_sort(ordered.begin(), ordered.end(), [&](const Finding& a, const Finding& b) {
    auto fileA = std::find(files.begin(), files.end(), a.file);
    auto fileB = std::find(files.begin(), files.end(), b.file);
    if (fileA != fileB) return fileA < fileB;
    return PlaceOf(a) < PlaceOf(b);
  });
  return ordered;
}

std::string Summary(const CheckReport& report, ReportForm form) {
  int errors = ErrorCount(report);
  int warnings = static_cast<int>(report.findings.size()) - errors;
  if (form == ReportForm::json) {
    std::string file = report.parameterFile.empty() ? "null" : JsonString(Safe(report.parameterFile));
    return "{\"errors\":" + std::to_string(errors) + ",\"warnings\":" + std::to_string(warnings) +
           ",\"parameterFile\":" + file + ",\"helpFiles\":" + std::to_string(report.helpFiles) + "}";
  }
  std::string text = Counted(errors, "error") + " and " + Counted(warnings, "warning");
  if (!report.parameterFile.empty())
    text += " in " + pc::ShownName(report.parameterFile) + " and " + Counted(report.helpFiles, "help file");
  return text;
}

}  // namespace

void Report(CheckReport& report, FindingKind kind, const std::string& file, int line, const std::string& message,
            int column) {
  report.findings.push_back(Finding{kind, file, line, column, message});
}

void ReportConsequence(CheckReport& report, FindingKind kind, const std::string& file, int line,
                       const std::string& message, int causeLine, int causeColumn) {
  report.findings.push_back(Finding{kind, file, line, 0, message, causeLine, causeColumn});
}

int ErrorCount(const CheckReport& report) {
  return static_cast<int>(std::count_if(report.findings.begin(), report.findings.end(),
                                        [](const Finding& f) { return SeverityOf(f) == Severity::error; }));
}

std::string FindingLine(const Finding& finding, ReportForm form) {
  bool error = SeverityOf(finding) == Severity::error;
  if (form == ReportForm::text)
    return Location(finding) + (error ? ": error: " : ": warning: ") + Safe(finding.message);
  return "{\"file\":" + JsonString(Safe(finding.file)) + ",\"line\":" + std::to_string(finding.line) +
         ",\"column\":" + std::to_string(finding.column) + ",\"severity\":" + (error ? "\"error\"" : "\"warning\"") +
         ",\"kind\":" + JsonString(std::string(RowOf(finding.kind).name)) +
         ",\"message\":" + JsonString(Safe(finding.message)) + "}";
}

std::string FindingLines(const CheckReport& report, ReportForm form) {
  std::string text;
  for (const Finding& finding : Ordered(report)) text += FindingLine(finding, form) + lineEnd;
  return text;
}

void PrintReport(pc::Machine& pc, const CheckReport& report, ReportForm form) {
  pc.WriteStandardOutput(FindingLines(report, form) + Summary(report, form) + lineEnd);
}

std::string Counted(int count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string Quoted(const std::string& text) { return pc::Quoted(text, pc::Spelling::codePage437, '"'); }

}  // namespace viewer
