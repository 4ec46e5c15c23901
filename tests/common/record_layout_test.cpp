#include "common/record_layout.h"

#include <gtest/gtest.h>

#include <string_view>

namespace common {
namespace {

// The records as built are what every quilo and every quiloset have in
// common, so this is the one place that spells them out, byte for byte: a
// quiloset must find the records of a quilo built before it, and a quilo
// built now must be found by an older quiloset.
TEST(RecordLayout, TheRecordsAsBuiltKeepTheirBytes) {
  struct Case {
    char letter;
    std::string_view built;
  };
  for (Case c :
       {Case{'S', "A@BAXAYBXBYCXCYDXDY"}, Case{'B', "C@DAXAYBXBYCXCYDXDY"}, Case{'T', "E@FAXAYBXBYCXCYDXDY"}}) {
    const SettingLetter* setting = FindSettingLetter(c.letter);
    ASSERT_NE(setting, nullptr) << c.letter;
    Record record = BuiltRecord(*setting);
    EXPECT_EQ(std::string_view(record.data(), record.size()), c.built) << c.letter;
    Marker marker = MarkerOf(*setting);
    EXPECT_EQ(std::string_view(marker.data(), marker.size()), c.built.substr(0, markerLength)) << c.letter;
  }
}

}  // namespace
}  // namespace common
