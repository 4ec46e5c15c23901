/*
 * Turns rows of screen cells into an HTML page. A row comes from ReadRow or is written with
 * WriteText, and RowHtml makes it into spans and links while noting every attribute it meets in
 * `used`. PageHtml writes the style rules from that set, so all rows must have gone through
 * RowHtml with the same set before it is called. Columns count from 1, the cells of a row from 0.
 */
#include "viewer/html_cells.h"

#include <algorithm>
#include <cstdio>

#include "pc/code_page_437.h"
#include "pc/pc_colours.h"

namespace viewer {
namespace {

constexpr std::uint8_t screenColour = 0x07;  // what the screen shows where nothing is drawn

std::string ClassOf(std::uint8_t attribute) {
  char name[8];
  // The letter in front keeps the class selector valid, since CSS allows none that starts with a
  // bare digit: 0x1F gives c1F.
  std::snprintf(name, sizeof name, "c%02X", static_cast<unsigned>(attribute));
  return name;
}

std::string CssColour(int colour) {
  const pc::Rgb& rgb = pc::pcColours[static_cast<std::size_t>(colour)];
  // Exactly "#RRGGBB" and its closing zero, for parts of at most 255.
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", rgb.red, rgb.green, rgb.blue);
  return text;
}

// Where the row's last cell is that shows anything: a character other than
// a blank, another colour, or a link.
std::size_t ShownLength(const CellRow& row, const std::vector<CellLink>& links) {
  std::size_t length = row.size();
  while (length > 0 && row[length - 1].character == ' ' && row[length - 1].attribute == screenColour) --length;
  for (const CellLink& link : links) length = std::max(length, static_cast<std::size_t>(link.last));
  // A link may stretch the row past its text but not past its cells: with 80 cells and text up to
  // column 10, a link ending at 12 gives 12, one ending at 90 gives 80.
  return std::min(length, row.size());
}

// Both ends belong to the link; where links overlap, the first in the list wins.
const CellLink* LinkAt(const std::vector<CellLink>& links, int column) {
  for (const CellLink& link : links)
    if (column >= link.first && column <= link.last) return &link;
  return nullptr;
}

}  // namespace

CellRow ReadRow(const pc::VirtualPc& screen, int row) {
  CellRow cells(static_cast<std::size_t>(screen.Columns()));
  for (int column = 1; column <= screen.Columns(); ++column)
    cells[static_cast<std::size_t>(column - 1)] = {screen.CellCharacter(row, column),
                                                   screen.CellAttribute(row, column)};
  return cells;
}

void WriteText(CellRow& row, int column, std::string_view text, std::uint8_t attribute) {
  std::size_t end = static_cast<std::size_t>(column - 1) + text.size();
  // Five characters at column 78 need 82 cells, so a row of 80 grows. The column must be at least
  // 1.
  if (row.size() < end) row.resize(end);
  for (std::size_t k = 0; k < text.size(); ++k)
    row[static_cast<std::size_t>(column - 1) + k] = {static_cast<std::uint8_t>(text[k]), attribute};
}

// Going byte by byte is enough, as no byte of a longer UTF-8 character equals one of these five.
std::string Escaped(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string RowHtml(const CellRow& row, const std::vector<CellLink>& links, std::set<std::uint8_t>& used) {
  std::string html;
  std::size_t length = ShownLength(row, links);
  const CellLink* open = nullptr;
  for (std::size_t k = 0; k < length;) {
    int column = static_cast<int>(k) + 1;
    const CellLink* link = LinkAt(links, column);
    // Links are compared by address, so one link stays open across several colour runs.
    if (link != open) {
      if (open != nullptr) html += "</a>";
      if (link != nullptr) {
        html += "<a href=\"" + Escaped(link->href) + "\"";
        if (link->accessKey != 0) html += " accesskey=\"" + Escaped(std::string(1, link->accessKey)) + "\"";
        html += ">";
      }
      open = link;
    }
    // A run of one attribute, within one link or none.
    std::uint8_t attribute = row[k].attribute;
    std::string text;
    std::size_t end = k;
    // The cell at k meets all three conditions, so each run takes at least one cell and the outer
    // loop moves on.
    while (end < length && row[end].attribute == attribute && LinkAt(links, static_cast<int>(end) + 1) == link)
      text += pc::GlyphOf(row[end++].character);
    used.insert(attribute);
    html += "<span class=\"" + ClassOf(attribute) + "\">" + Escaped(text) + "</span>";
    k = end;
  }
  // Closes a link that reaches the last cell shown.
  if (open != nullptr) html += "</a>";
  // A blank row without links is just this line end, which keeps its place inside a pre element.
  return html + "\n";
}

std::string StyleSheet(const std::set<std::uint8_t>& used) {
  std::string css =
      "body{background:#000;margin:0;padding:1em}"
      "pre{margin:0;font-family:\"DejaVu Sans Mono\",\"Liberation Mono\",\"Courier New\",monospace;"
      "font-size:16px;line-height:1.15;color:" +
      CssColour(pc::ForegroundOf(screenColour)) +
      "}"
      "a{color:inherit;text-decoration:none}"
      "a:hover span,a:focus span{text-decoration:underline}"
      "@keyframes blink{50%{color:transparent}}";
  for (std::uint8_t attribute : used) {
    css += "." + ClassOf(attribute) + "{color:" + CssColour(pc::ForegroundOf(attribute)) +
           ";background:" + CssColour(pc::BackgroundOf(attribute));
    // With step-end the text keeps its colour for the first half of the cycle, about 0.535 s, and
    // is transparent for the second.
    if (pc::Blinks(attribute)) css += ";animation:blink 1.07s step-end infinite";
    css += "}";
  }
  return css;
}

// The title is escaped here, but the body goes in as it is and must already be HTML.
std::string PageHtml(std::string_view title, const std::set<std::uint8_t>& used, std::string_view body) {
  return "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<meta name=\"viewport\" "
         "content=\"width=device-width\">\n<title>" +
         Escaped(title) + "</title>\n<style>" + StyleSheet(used) + "</style>\n</head>\n<body>\n" + std::string(body) +
         "</body>\n</html>\n";
}

}  // namespace viewer
