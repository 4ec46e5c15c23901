/*
 * Checks how a command line is cut into pieces at its slashes and searched for a switch letter.
 */
#include "common/switch_value.h"

#include <gtest/gtest.h>

namespace common {
namespace {

TEST(SwitchValue, TakesThePieceAfterTheLetter) {
  EXPECT_EQ(SwitchValue("/PMY/DC:\\HELP", 'P'), "MY");
  EXPECT_EQ(SwitchValue("/PMY/DC:\\HELP", 'D'), "C:\\HELP");
  EXPECT_EQ(SwitchValue("/PMY/DC:\\HELP", 'E'), "");
}

TEST(SwitchValue, TheTextBeforeTheFirstSlashIsAPieceToo) {
  EXPECT_EQ(SwitchValue("FOO/BAR", 'F'), "OO");
  EXPECT_EQ(SwitchValue("FOO/BAR", 'B'), "AR");
}

TEST(SwitchValue, FirstPieceWinsAndNothingIsTrimmed) {
  EXPECT_EQ(SwitchValue("/D A /DB", 'D'), " A ");
  // The first piece with the letter wins even when nothing follows it, so an empty result does not
  // tell a bare switch from a missing one.
  EXPECT_EQ(SwitchValue("/E/EX", 'E'), "");
  EXPECT_EQ(SwitchValue("", 'E'), "");
  EXPECT_EQ(SwitchValue("/", 'E'), "");
  EXPECT_EQ(SwitchValue("/e", 'E'), "");  // the letter's case counts
}

TEST(HasSwitch, LooksForSlashAndLetterAnywhere) {
  EXPECT_TRUE(HasSwitch("/VX", 'V'));
  EXPECT_TRUE(HasSwitch("/FMENU", 'F'));
  EXPECT_TRUE(HasSwitch("A/M", 'M'));
  // The letter has to follow the slash directly.
  EXPECT_FALSE(HasSwitch("/ M", 'M'));
  EXPECT_FALSE(HasSwitch("M/", 'M'));
}

}  // namespace
}  // namespace common
