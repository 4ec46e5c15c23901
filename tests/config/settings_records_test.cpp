#include "config/settings_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/switch_value.h"
#include "config/apply_settings.h"
#include "pc/scripted_machine.h"
#include "tests/support/record_text.h"

namespace config {
namespace {

using support::LowerAt;
using support::MarkerOf;
using support::RecordOf;

const std::string builtS = support::BuiltRecordOf('S');
const std::string builtB = support::BuiltRecordOf('B');
const std::string builtT = support::BuiltRecordOf('T');
const std::string colourString = "/S6;5;23;68/B23;31;30;1/T63;31;62;30";

// Program bytes in which no marker can occur: each byte is 7 more than the
// one before (modulo 251), and a marker's first two bytes differ by -1.
std::string ProgramBytes(std::size_t size) {
  std::string bytes(size, '\0');
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 % 251);
  return bytes;
}

struct Placed {
  std::size_t at;  // 0-based offset of the marker
  std::string record;
};

std::string ViewerFileWith(std::size_t size, const std::vector<Placed>& records) {
  std::string bytes = ProgramBytes(size);
  for (const Placed& p : records) bytes.replace(p.at, p.record.size(), p.record);
  return bytes.substr(0, size);
}

class AccessRecordsTest : public ::testing::Test {
 protected:
  std::int16_t Access(std::int16_t mode, const std::string& settingsString = colourString) {
    AccessRecords(m, "C:\\QUILO\\QUILO", settingsString, values, mode, failure);
    return mode;
  }
  void Store(const std::string& bytes) {
    m.WriteHostFile("C:\\QUILO\\QUILO", bytes);
    before = bytes;
  }
  std::string Now() const { return m.ReadHostFile("C:\\QUILO\\QUILO"); }

  // The file keeps its length and every byte outside the 16 record
  // characters after each of the given markers.
  void ExpectOnlyRecordsChanged(const std::vector<std::size_t>& markersAt) const {
    std::string after = Now();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      bool inRecord = false;
      for (std::size_t at : markersAt) inRecord = inRecord || (i >= at + 3 && i < at + 19);
      if (!inRecord) {
        ASSERT_EQ(after[i], before[i]) << "byte " << i << " changed";
      }
    }
  }

  pc::ScriptedMachine m;
  RecordValues values;
  std::string failure;
  std::string before;
};

TEST_F(AccessRecordsTest, SavingTheColourSetWritesExactlyTheStoredForms) {
  Store(ViewerFileWith(12000, {{100, builtS}, {5000, builtB}, {11000, builtT}}));
  EXPECT_EQ(BuildSettingsString(common::colourSet), colourString);
  EXPECT_EQ(Access(accessMode::save), accessMode::save);
  std::string after = Now();
  EXPECT_EQ(after.substr(100, 19), RecordOf('S', "*6;5;23;68*AXAYB"));
  EXPECT_EQ(after.substr(5000, 19), RecordOf('B', "*23;31;30;1*AXAY"));
  EXPECT_EQ(after.substr(11000, 19), RecordOf('T', "*63;31;62;30*AXA"));
  ExpectOnlyRecordsChanged({100, 5000, 11000});
}

TEST_F(AccessRecordsTest, AFifteenCharacterSettingHasNoClosingMarkAndNoFiller) {
  Store(ViewerFileWith(300, {{10, builtS}, {40, builtB}, {70, builtT}}));
  Access(accessMode::save, "/S6;5;23;68/B113;112;127;219/T23;49;30;63");
  EXPECT_EQ(Now().substr(40, 19), RecordOf('B', "*113;112;127;219"));
  ExpectOnlyRecordsChanged({10, 40, 70});
  EXPECT_EQ(Access(accessMode::read), accessMode::read);
  EXPECT_EQ(values[1], "B113;112;127;219");
}

TEST_F(AccessRecordsTest, SettingsAreStrippedOfBlanksBeforeTheyAreStored) {
  Store(ViewerFileWith(300, {{10, builtS}, {40, builtB}, {70, builtT}}));
  Access(accessMode::save, "/S 6;5;23;68  /B23;31;30;1/T63;31;62;30");
  EXPECT_EQ(Now().substr(10, 19), RecordOf('S', "*6;5;23;68*AXAYB"));
}

TEST_F(AccessRecordsTest, RestoreDefaultPutsTheRecordsBackAsBuilt) {
  Store(ViewerFileWith(300, {{10, RecordOf('S', "*6;5;23;68*AXAYB")},
                             {40, RecordOf('B', "*113;112;127;219")},
                             {70, RecordOf('T', "*63;31;62;30*AXA")}}));
  EXPECT_EQ(Access(accessMode::restoreDefault), accessMode::restoreDefault);
  std::string after = Now();
  EXPECT_EQ(after.substr(10, 19), builtS);
  EXPECT_EQ(after.substr(40, 19), builtB);
  EXPECT_EQ(after.substr(70, 19), builtT);
  ExpectOnlyRecordsChanged({10, 40, 70});
}

TEST_F(AccessRecordsTest, ReadingConfiguredRecordsGivesTheSettings) {
  Store(ViewerFileWith(9000, {{8000, RecordOf('T', "*23;49;30;63*AXA")},
                              {20, RecordOf('S', "*6;5;23;68*AXAYB")},
                              {4500, RecordOf('B', "*113;112;127;219")}}));
  EXPECT_EQ(Access(accessMode::read), accessMode::read);
  EXPECT_EQ(values, (RecordValues{"S6;5;23;68", "B113;112;127;219", "T23;49;30;63"}));
  ExpectOnlyRecordsChanged({});
}

TEST_F(AccessRecordsTest, ReadingStopsAtARecordThatIsNotConfigured) {
  Store(
      ViewerFileWith(300,
                     {{10, RecordOf('S', "*6;5;23;68*AXAYB")}, {40, builtB}, {70, RecordOf('T', "*63;31;62;30*AXA")}}));
  EXPECT_EQ(Access(accessMode::read), accessMode::nothingUsable);
  EXPECT_EQ(values, (RecordValues{"S6;5;23;68", "", ""}));
}

// Files that do not hold all three records as the writer's rules write
// them: none is a viewer, and none is read or written.
struct NotAViewer {
  const char* name;
  std::string bytes;
};
void PrintTo(const NotAViewer& file, std::ostream* out) { *out << file.name; }

class NotViewerFiles : public AccessRecordsTest, public ::testing::WithParamInterface<NotAViewer> {};

TEST_P(NotViewerFiles, AreNeitherReadNorWritten) {
  Store(GetParam().bytes);
  for (std::int16_t mode : {accessMode::read, accessMode::save, accessMode::restoreDefault}) {
    EXPECT_EQ(Access(mode), accessMode::nothingUsable) << "mode " << mode;
    EXPECT_EQ(failure, notAViewer) << "mode " << mode;
  }
  EXPECT_EQ(values, RecordValues{});
  EXPECT_EQ(Now(), before);
  EXPECT_EQ(m.FileWrites(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotViewerFiles,
    ::testing::Values(
        NotAViewer{"empty", ""}, NotAViewer{"oneByte", "A"},
        NotAViewer{"shorterThanAMarker", MarkerOf('S').substr(0, 2)}, NotAViewer{"aMarkerAlone", MarkerOf('S')},
        NotAViewer{"noMarkers", ProgramBytes(10000)}, NotAViewer{"mailAddresses", support::MarkersInMailAddresses()},
        NotAViewer{"theTRecordMissing", ViewerFileWith(300, {{10, builtS}, {40, builtB}})},
        // The T record cut off by the end of the file.
        NotAViewer{"aRecordCutOff", ViewerFileWith(4106, {{10, builtS}, {40, builtB}}) + builtT.substr(0, 10)},
        // Markers followed by bodies no writer writes: no closing mark, a
        // filler that does not follow it, letters in the setting, an empty
        // setting, the filler one place late.
        NotAViewer{"badBodies", RecordOf('S', "*6;5;23;68AXAYBX ") + RecordOf('B', "*23;31;30;1*XXXX ") +
                                    RecordOf('T', "*ab;31;62;30*AXA ") + RecordOf('S', "**AXAYBXBYCXCYDX ") +
                                    RecordOf('B', "XAXAYBXBYCXCYDX")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AccessRecordsTest, OnlyTheFirstOccurrenceOfAMarkerCounts) {
  // The second S record lies in a later chunk, the second T in the same one.
  Store(ViewerFileWith(10000, {{30, builtS},
                               {60, builtB},
                               {90, builtT},
                               {120, RecordOf('T', "*1;2;3;4*AXAYBXB")},
                               {7000, RecordOf('S', "*1;2;3;4*AXAYBXB")}}));
  Access(accessMode::save);
  EXPECT_EQ(Now().substr(120, 19), RecordOf('T', "*1;2;3;4*AXAYBXB"));
  EXPECT_EQ(Now().substr(7000, 19), RecordOf('S', "*1;2;3;4*AXAYBXB"));
  ExpectOnlyRecordsChanged({30, 60, 90});
  EXPECT_EQ(Access(accessMode::read), accessMode::read);
  EXPECT_EQ(values[0], "S6;5;23;68");
  EXPECT_EQ(values[2], "T63;31;62;30");
}

TEST_F(AccessRecordsTest, MarkersAreFoundInEitherLetterCase) {
  Store(ViewerFileWith(300, {{10, LowerAt(builtS, {0, 2})}, {40, LowerAt(builtB, {0})}, {70, LowerAt(builtT, {2})}}));
  Access(accessMode::save);
  std::string after = Now();
  EXPECT_EQ(after.substr(10, 19), LowerAt(RecordOf('S', "*6;5;23;68*AXAYB"), {0, 2}));
  EXPECT_EQ(after.substr(40, 19), LowerAt(RecordOf('B', "*23;31;30;1*AXAY"), {0}));
  EXPECT_EQ(after.substr(70, 19), LowerAt(RecordOf('T', "*63;31;62;30*AXA"), {2}));
  ExpectOnlyRecordsChanged({10, 40, 70});
}

// A record is the first occurrence of its marker that a writer's record
// follows: a marker in text before it, or one cut off by a chunk's end and
// followed by something else, is passed over.
TEST_F(AccessRecordsTest, MarkersWithoutARecordAfterThemArePassedOver) {
  const std::string mail = "mail to " + LowerAt(MarkerOf('S'), {0, 2}) + ".example";
  Store(ViewerFileWith(9000,
                       {{20, mail}, {4090, RecordOf('B', "*1;2")}, {4100, builtS}, {6000, builtB}, {8000, builtT}}));
  ASSERT_EQ(Access(accessMode::save), accessMode::save) << failure;
  EXPECT_EQ(Now().substr(20, 19), mail);
  EXPECT_EQ(Now().substr(4090, 7), RecordOf('B', "*1;2"));
  ExpectOnlyRecordsChanged({4100, 6000, 8000});
  EXPECT_EQ(Now().substr(6000, 19), RecordOf('B', "*23;31;30;1*AXAY"));
}

// A record at every place around the borders of the 4096-byte pieces of
// the search, and of the 32768-byte pieces of the copy that a save writes.
class ChunkBorders : public AccessRecordsTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(ChunkBorders, AMarkerAcrossABorderIsFound) {
  std::size_t at = GetParam();
  Store(ViewerFileWith(40000, {{at, RecordOf('S', "*6;5;23;68*AXAYB")},
                               {12000, RecordOf('B', "*23;31;30;1*AXAY")},
                               {12500, RecordOf('T', "*63;31;62;30*AXA")}}));
  ASSERT_EQ(Access(accessMode::read), accessMode::read);
  EXPECT_EQ(values[0], "S6;5;23;68");
  Access(accessMode::restoreDefault);
  EXPECT_EQ(Now().substr(at, 19), builtS);
  ExpectOnlyRecordsChanged({at, 12000, 12500});
}

INSTANTIATE_TEST_SUITE_P(Offsets, ChunkBorders,
                         ::testing::Values(0u, 4077u, 4078u, 4092u, 4093u, 4094u, 4095u, 4096u, 8185u,
                                           8186u, 8187u, 8188u, 8189u, 32749u, 32750u, 32765u, 32767u, 32768u,
                                           39981u));

TEST_F(AccessRecordsTest, AMissingFileGivesModeThree) {
  RecordValues none;
  std::int16_t mode = accessMode::read;
  AccessRecords(m, "C:\\NOWHERE\\QUILO", colourString, none, mode, failure);
  EXPECT_EQ(mode, accessMode::nothingUsable);
  EXPECT_EQ(failure, "No such file or directory");
}

TEST_F(AccessRecordsTest, ASettingLongerThanFifteenCharactersIsRefusedForItsRecordOnly) {
  // A B record edited outside the configurator, "-9999;-9999;12", whose
  // missing fourth field the configurator reads as 0.
  Store(ViewerFileWith(300, {{10, builtS}, {40, RecordOf('B', "*-9999;-9999;12*")}, {70, builtT}}));
  ASSERT_EQ(Access(accessMode::read), accessMode::nothingUsable);  // S as built
  common::Settings settings = common::colourSet;
  ApplySettings({"S6;5;23;68", "B-9999;-9999;12", "T63;31;62;30"}, settings);
  std::string settingsString = BuildSettingsString(settings);
  EXPECT_EQ(common::SwitchValue(settingsString, 'B'), "-9999;-9999;12;0");
  EXPECT_EQ(Access(accessMode::save, settingsString), accessMode::save);
  std::string after = Now();
  EXPECT_EQ(after.substr(10, 19), RecordOf('S', "*6;5;23;68*AXAYB"));
  EXPECT_EQ(after.substr(40, 19), RecordOf('B', "*-9999;-9999;12*"));
  EXPECT_EQ(after.substr(70, 19), RecordOf('T', "*63;31;62;30*AXA"));
  ExpectOnlyRecordsChanged({10, 70});
}

TEST_F(AccessRecordsTest, RecordsEditedElsewhereAreReadAsTheyStand) {
  // Five fields; blanks, a negative and a six-digit number with no closing
  // mark; a setting of one character.
  Store(ViewerFileWith(400, {{10, RecordOf('S', "*6;5;23;68;1;2*A")},
                             {100, RecordOf('B', "*23  ;-31;999999")},
                             {200, RecordOf('T', "*7*AXAYBXBYCXCYD")}}));
  ASSERT_EQ(Access(accessMode::read), accessMode::read);
  EXPECT_EQ(values, (RecordValues{"S6;5;23;68;1;2", "B23  ;-31;999999", "T7"}));
  common::Settings settings = common::colourSet;
  ApplySettings(values, settings);
  EXPECT_EQ(BuildSettingsString(settings), "/S6;5;23;68/B23;-31;16959;0/T7;0;0;0");
  EXPECT_EQ(settings.inactiveColour, 8);
}

TEST_F(AccessRecordsTest, WhatASaveWritesReadsBackAsTheSameSettings) {
  Store(ViewerFileWith(5000, {{4090, builtS}, {100, builtB}, {2000, builtT}}));
  common::Settings edited = common::colourSet;
  edited.windowTop = 4;
  edited.windowLeft = 1;
  edited.windowBottom = 25;
  edited.windowWidth = 76;
  edited.frameType = 219;
  edited.menuColour = 71;
  edited.barHotColour = 14;
  Access(accessMode::save, BuildSettingsString(edited));
  ASSERT_EQ(Access(accessMode::read), accessMode::read);
  common::Settings read = common::colourSet;
  ApplySettings(values, read);
  EXPECT_EQ(BuildSettingsString(read), BuildSettingsString(edited));
  EXPECT_EQ(read.inactiveColour, 72);
}

}  // namespace
}  // namespace config
