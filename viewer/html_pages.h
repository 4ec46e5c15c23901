// The pages of a help set's web site, drawn as the viewer draws its screen:
// index.html, the menu bar and every heading's pull-down with its items as
// links, and one page per topic, the help window showing the whole text in
// the colours, frame type and width of the settings in force. Each page is
// made of the cells that the viewer's own drawing code leaves on a screen
// no terminal shows.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "menu/menu_state.h"
#include "pc/offscreen_pc.h"
#include "screen/video.h"
#include "viewer/help_text.h"

namespace viewer {

// The screen the pages are drawn on.
struct Drawing {
  explicit Drawing(pc::Machine& host);
  pc::OffscreenPc screen;
  screen::Video video;
};

// A topic of the site: its text, and the name of its page.
struct SiteTopic {
  const TopicText* text = nullptr;
  std::string page;
};

// The name of the page of the site's `number`th topic (from 1): the number
// and a slug of letters and digits from its texts, "03-files-help-files.html".
// Never the texts as they are: no item can name a file outside the site.
std::string TopicPageName(std::size_t number, const common::MenuModel& menu, const Topic& topic);

inline constexpr const char* indexPage = "index.html";

std::string IndexPage(Drawing& drawing, Viewer& viewer, const std::vector<SiteTopic>& topics);

std::string TopicPage(Drawing& drawing, Viewer& viewer, const std::vector<SiteTopic>& topics, std::size_t index);

}  // namespace viewer
