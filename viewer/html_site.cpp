// quilo --html=DIR: the pages of the help set, written into DIR.
#include "pc/dos/host_names.h"
#include "pc/shown_text.h"
#include "viewer/help_text.h"
#include "viewer/html_pages.h"
#include "viewer/options.h"
#include "viewer/outside_screen.h"
#include "viewer/site_files.h"

namespace viewer {

int PublishHelpSet(Viewer& v, const std::string& directory) {
  if (v.lookup.singleFile)
    return UsageError(v.pc, "--html publishes a menu: PATH.prm or --menu=PATH, not a single help file");
  HelpText text;
  if (int code = ReadHelpText(v, text); code != 0) return code;
  std::vector<SiteTopic> topics;
  std::vector<const TopicText*> all;
  for (const TopicText& topic : text.topics) {
    all.push_back(&topic);
    if (topic.shown) topics.push_back({&topic, TopicPageName(topics.size() + 1, v.menu, topic.topic)});
  }
  Drawing drawing(v.pc);
  std::vector<SiteFile> site;
  for (std::size_t k = 0; k < topics.size(); ++k) site.push_back({topics[k].page, TopicPage(drawing, v, topics, k)});
  site.push_back({indexPage, IndexPage(drawing, v, topics)});
  bool unreadable = ReportPassedOver(v, text, all);
  // The folder by its name without the separators at its end, as a folder
  // to be made is named.
  std::string folder = directory;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  int code = WriteSite(v, pc::HostPathName(folder), directory, site);
  return code != 0 ? code : unreadable ? 1 : 0;
}

}  // namespace viewer
