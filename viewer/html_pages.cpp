#include "viewer/html_pages.h"

#include <algorithm>
#include <set>

#include "common/letter_case.h"
#include "helpwin/page_mode.h"
#include "helpwin/window_layout.h"
#include "menu/bar_layout.h"
#include "menu/hot_letter.h"
#include "menu/menu_bar.h"
#include "menu/pull_down_box.h"
#include "menu/status_line.h"
#include "pc/code_page_437.h"
#include "screen/attributes.h"
#include "screen/cursor.h"
#include "screen/monitor.h"
#include "screen/rectangles.h"
#include "viewer/html_cells.h"

namespace viewer {
namespace {

constexpr int screenRowsDrawn = 25;
constexpr std::size_t longestSlug = 40;
// One empty row between two blocks of rows (a blank, since a newline right
// after <pre> is no line).
constexpr const char* blankRow = "<pre> </pre>\n";

// A page's rows and the attributes they use.
struct PageBody {
  std::string html;
  std::set<std::uint8_t> used;
  void Block(const std::vector<CellRow>& rows, const std::vector<std::vector<CellLink>>& links,
             const std::string& id = "") {
    html += id.empty() ? "<pre>" : "<pre id=\"" + id + "\">";
    for (std::size_t r = 0; r < rows.size(); ++r)
      html += RowHtml(rows[r], r < links.size() ? links[r] : std::vector<CellLink>{}, used);
    html += "</pre>\n";
  }
};

void ClearScreen(Drawing& d) { screen::ClearRect(d.video, 1, 1, screenRowsDrawn, menu::screenColumns, 0x07); }

std::string HeadingAnchor(int heading) { return "heading-" + std::to_string(heading + 1); }

std::string PageAnchor(std::size_t page) { return "page-" + std::to_string(page + 1); }

// The page a topic of the menu has on the site; "" for none.
std::string PageOf(const std::vector<SiteTopic>& topics, int heading, int item) {
  for (const SiteTopic& topic : topics)
    if (topic.text->topic.heading == heading && topic.text->topic.item == item) return topic.page;
  return {};
}

// Where a heading of the bar leads: its pull-down on the index page, or
// for a heading without items the page of its topic; "" for nowhere.
std::string HeadingTarget(const common::MenuModel& menu, const std::vector<SiteTopic>& topics, int heading,
                          const std::string& index) {
  if (heading == menu.LastHeading()) return {};
  if (menu.MenuText[heading][1].empty()) return PageOf(topics, heading, 0);
  return index + "#" + HeadingAnchor(heading);
}

// A heading's hot letter as a browser's access key: ASCII letters and digits.
char AccessKey(const common::MenuModel& menu, int heading) {
  int letter = menu::HotLetter(menu.MenuText[heading][0], menu.MenuInfo[heading][0]);
  bool plain = (letter >= 'A' && letter <= 'Z') || (letter >= '0' && letter <= '9');
  return plain ? static_cast<char>(letter >= 'A' ? letter - 'A' + 'a' : letter) : 0;
}

// Links over the headings of the bar.
std::vector<CellLink> BarLinks(const common::MenuModel& menu, const std::vector<SiteTopic>& topics,
                               const std::string& index, bool accessKeys) {
  std::vector<CellLink> links;
  for (int h = 0; h <= menu.LastHeading(); ++h) {
    std::string target = HeadingTarget(menu, topics, h, index);
    menu::HeadingRange range = menu::RangeOf(menu, h);
    int first = std::max(range.first, 1), last = std::min(range.last, menu::screenColumns);
    if (target.empty() || first > last) continue;
    links.push_back({first, last, target, accessKeys ? AccessKey(menu, h) : char(0)});
  }
  return links;
}

// The heading's pull-down as it opens: the bar in bar mode with the heading
// highlighted, its hint under it, and then its box of items.
void HeadingBlock(Drawing& d, Viewer& v, const std::vector<SiteTopic>& topics, int heading, PageBody& body) {
  const common::MenuModel& menu = v.menu;
  menu::MenuState state;
  ClearScreen(d);
  menu::DrawMenuBar(d.video, state, menu, v.settings);
  menu::PaintHotLetters(d.video, menu, v.settings);
  menu::HighlightHeading(d.video, state, menu, heading, v.settings);
  std::vector<CellRow> rows = {ReadRow(d.screen, 1), ReadRow(d.screen, 2)};
  std::vector<std::vector<CellLink>> links(2);
  std::string target = HeadingTarget(menu, topics, heading, "");
  menu::HeadingRange range = menu::RangeOf(menu, heading);
  if (!target.empty())
    links[0].push_back({std::max(range.first, 1), std::min(range.last, menu::screenColumns), target});
  menu::PullDownBox box = menu::LayOutPullDown(menu, heading);
  if (box.width > 0) {
    ClearScreen(d);
    menu::DrawPullDown(d.video, box, menu, heading, v.settings);
    for (int row = 2; row <= box.FrameBottom(); ++row) {
      rows.push_back(ReadRow(d.screen, row));
      links.emplace_back();
      int item = row - 2;
      std::string page = item >= 1 && item <= box.itemCount ? PageOf(topics, heading, item) : "";
      if (!page.empty()) links.back().push_back({box.left, box.right, page});
    }
  }
  body.Block(rows, links, HeadingAnchor(heading));
}

// The window drawn as the help window draws it, with one text row: its
// top and bottom frame rows, the bottom with the title and the label line
// (with PgUp and PgDn when `scrollable`), its words lit as the window
// lights them: Esc, and PgUp and PgDn where there is a page before or
// after this one to turn to; and the text row left on the screen for the
// lines to be printed into.
struct WindowRows {
  helpwin::WindowLayout layout;
  int width = 0;
  CellRow top, bottom;
  std::vector<CellLink> labelLinks;
};

WindowRows DrawWindowRows(Drawing& d, const common::Settings& settings, const std::string& title, bool scrollable,
                          std::size_t page, std::size_t pages) {
  ClearScreen(d);
  common::Settings laid = settings;
  laid.windowTop = 2;
  laid.windowBottom = static_cast<std::int16_t>(scrollable ? 3 : screenRowsDrawn);
  WindowRows rows;
  rows.layout = helpwin::LayOutWindow(laid, screenRowsDrawn, scrollable ? 2 : 1);
  rows.width = laid.windowWidth;
  const helpwin::WindowLayout& layout = rows.layout;
  helpwin::DrawWindowFrame(d.video, layout, laid);
  helpwin::DrawTitle(d.video, layout, laid, title);
  helpwin::PrintLabelLine(d.video, layout, laid);
  auto light = [&](helpwin::LabelWord word, const std::string& href) {
    helpwin::PaintLabelWord(d.video, layout, word, laid.highlightColour);
    int first = std::max({helpwin::LabelWordFirst(layout, word), layout.frameLeft, 1});
    int last = std::min({helpwin::LabelWordLast(layout, word), layout.frameRight, menu::screenColumns});
    if (first <= last) rows.labelLinks.push_back({first, last, href});
  };
  light(helpwin::LabelWord::esc, indexPage);
  if (scrollable && page + 1 < pages) light(helpwin::LabelWord::pgDn, "#" + PageAnchor(page + 1));
  if (scrollable && page > 0) light(helpwin::LabelWord::pgUp, "#" + PageAnchor(page - 1));
  rows.top = ReadRow(d.screen, 1);
  rows.bottom = ReadRow(d.screen, 3);
  return rows;
}

// A page of the text in a window of its own, the frame drawn just before:
// every line, and a line wider than the window on as many rows as the
// window shows it on when scrolled sideways, each row as the window prints
// it.
void WindowBlock(Drawing& d, const WindowRows& frame, const helpwin::ShownPage& page, const std::string& id,
                 PageBody& body) {
  std::vector<CellRow> rows = {frame.top};
  for (std::size_t k = 0; k < page.lines.size(); ++k) {
    int length = static_cast<int>(page.lines[k].size());
    for (int column = 1; column == 1 || column <= length; column += frame.width) {
      screen::MoveCursor(d.video, 2, frame.layout.frameLeft + 2);
      screen::PrintLines(d.video, page.lines, static_cast<int>(k), 1, column, frame.width, screen::keepAttribute, -1);
      rows.push_back(ReadRow(d.screen, 2));
    }
  }
  rows.push_back(frame.bottom);
  std::vector<std::vector<CellLink>> links(rows.size());
  links.back() = frame.labelLinks;
  body.Block(rows, links, id);
}

// The topic's name in code page 437, as the menu's texts give it.
std::string MenuName(const common::MenuModel& menu, const Topic& topic) {
  std::string name = menu.MenuText[topic.heading][0];
  if (topic.item != 0) name += " > " + menu.MenuText[topic.heading][topic.item];
  return name;
}

// Row 2 of a topic's page: the way back to the menu and on to the topics
// before and after, in the menu colour.
CellRow NavigationRow(const common::MenuModel& menu, const std::vector<SiteTopic>& topics, std::size_t index,
                      std::uint8_t colour, std::vector<CellLink>& links) {
  CellRow row(static_cast<std::size_t>(menu::screenColumns), Cell{' ', colour});
  int column = 4;
  auto add = [&](const std::string& text, const std::string& href) {
    WriteText(row, column, text, colour);
    links.push_back({column, column + static_cast<int>(text.size()) - 1, href});
    column += static_cast<int>(text.size()) + 3;
  };
  add("Menu", indexPage);
  if (index > 0) add("Previous: " + MenuName(menu, topics[index - 1].text->topic), topics[index - 1].page);
  if (index + 1 < topics.size()) add("Next: " + MenuName(menu, topics[index + 1].text->topic), topics[index + 1].page);
  return row;
}

}  // namespace

Drawing::Drawing(pc::Machine& host) : screen(host), video(screen) { screen::DetectMonitor(video); }

std::string TopicPageName(std::size_t number, const common::MenuModel& menu, const Topic& topic) {
  std::string texts = menu.MenuText[topic.heading][0];
  if (topic.item != 0) texts += " " + menu.MenuText[topic.heading][topic.item];
  std::string slug;
  for (char c : texts) {
    char upper = common::UpperLetter(c);
    bool letter = upper >= 'A' && upper <= 'Z';
    if (letter || (c >= '0' && c <= '9')) {
      if (slug.size() >= longestSlug) break;
      slug += letter ? static_cast<char>(upper - 'A' + 'a') : c;
    } else if (!slug.empty() && slug.back() != '-') {
      slug += '-';
    }
  }
  while (!slug.empty() && slug.back() == '-') slug.pop_back();
  std::string numbered = std::to_string(number);
  if (numbered.size() < 2) numbered.insert(0, "0");
  return numbered + (slug.empty() ? "" : "-" + slug) + ".html";
}

std::string IndexPage(Drawing& d, Viewer& v, const std::vector<SiteTopic>& topics) {
  const common::MenuModel& menu = v.menu;
  PageBody body;
  menu::MenuState state;
  ClearScreen(d);
  menu::DrawMenuBar(d.video, state, menu, v.settings);
  menu::PaintHotLetters(d.video, menu, v.settings);
  menu::ShowStatusLine(d.video, v.settings);
  body.Block({ReadRow(d.screen, 1), ReadRow(d.screen, 2)}, {BarLinks(menu, topics, "", true)});
  for (int h = 0; h < menu.LastHeading(); ++h) {
    body.html += blankRow;
    HeadingBlock(d, v, topics, h, body);
  }
  std::string title = pc::GlyphsOf(menu.MenuText[0][0]);
  for (int h = 1; h <= menu.LastHeading(); ++h) title += " " + pc::GlyphsOf(menu.MenuText[h][0]);
  return PageHtml(title, body.used, body.html);
}

std::string TopicPage(Drawing& d, Viewer& v, const std::vector<SiteTopic>& topics, std::size_t index) {
  const common::MenuModel& menu = v.menu;
  const TopicText& topic = *topics[index].text;
  PageBody body;
  menu::MenuState state;
  ClearScreen(d);
  menu::DrawMenuBar(d.video, state, menu, v.settings);
  std::vector<CellLink> navigation;
  CellRow row2 = NavigationRow(menu, topics, index, static_cast<std::uint8_t>(v.settings.menuColour), navigation);
  std::vector<CellRow> rows = {ReadRow(d.screen, 1), row2};
  // The rows above the window's frame.
  for (int row = 3; row < v.settings.windowTop - 1; ++row) rows.emplace_back();
  body.Block(rows, {BarLinks(menu, topics, indexPage, true), navigation});
  std::vector<helpwin::ShownPage> pages = helpwin::ShownPages(topic.lines, v.settings, ScreenRows(v));
  for (std::size_t p = 0; p < pages.size(); ++p) {
    if (p > 0) body.html += blankRow;
    WindowRows frame = DrawWindowRows(d, v.settings, topic.title, pages.size() > 1, p, pages.size());
    WindowBlock(d, frame, pages[p], pages.size() > 1 ? PageAnchor(p) : "", body);
  }
  std::string title = topic.name + (topic.title.empty() ? "" : ": " + pc::GlyphsOf(topic.title));
  return PageHtml(title, body.used, body.html);
}

}  // namespace viewer
