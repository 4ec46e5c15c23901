// The topics of a menu, in menu order, as the Help Menu offers them: the
// items of every heading's pull-down, up to the first item without a text
// and but for the separators, and each heading that has no items, which
// its help file stands for. The last heading ends the viewer: it has no
// topic, nor do items under it, nor the items of a heading line of the
// wrong shape, whose topics have no name.
#pragma once

#include <string>
#include <vector>

#include "common/menu_model.h"
#include "files/parameter_lines.h"

namespace viewer {

// A heading is a topic of its own when its first item line gives the
// pull-down no item (it is malformed, or has no text): what is found of
// it then follows from that line, whose place is the cause.
struct Topic {
  int heading = 0;
  int item = 0;       // 0 for a heading without items
  int line = 0;       // the parameter file's line that gives it
  int causeLine = 0;  // 0 for none
  int causeColumn = 0;
};

// Inactive items are among them: their help files cannot be shown, which
// the caller tells by their MenuInfo.
std::vector<Topic> MenuTopics(const std::vector<files::ParameterLine>& judged, const common::MenuModel& menu);

bool IsInactive(const common::MenuModel& menu, const Topic& topic);

// The help file's name that the viewer makes for the topic: the first four
// characters of the heading's text and of the item's.
std::string TopicFileName(const common::MenuModel& menu, const Topic& topic);

// "Heading > Item", or the heading alone for a heading without items, as
// the screen shows the texts, in UTF-8.
std::string TopicName(const common::MenuModel& menu, const Topic& topic);

// The title of the topic's help window: the item's title; none for a
// heading without items.
const std::string& TopicTitle(const common::MenuModel& menu, const Topic& topic);

}  // namespace viewer
