/*
 * Compares the two normal forms of a command text with exact expected strings, from literal inputs
 * alone.
 */
#include "viewer/command_text.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

TEST(CommandText, TheTypedFormSkipsLeadingBlanksAndUpperCasesLetters) {
  // The blank between the switches stays, and byte E9h passes through unchanged.
  EXPECT_EQ(TypedForm(" \t /v /fmenu \xE9"), "/V /FMENU \xE9");
  EXPECT_EQ(TypedForm(""), "");
  EXPECT_EQ(TypedForm("   "), "");
}

TEST(CommandText, ThePackedFormDropsBlanksOutsideQuotes) {
  EXPECT_EQ(PackedForm("/ V"), "/V");
  // The tab before X survives, unlike the spaces outside the quotes.
  EXPECT_EQ(PackedForm("/D \"MY DIR\" /E\tX"), "/D\"MY DIR\"/E\tX");
  EXPECT_EQ(PackedForm("\"A B"), "\"A B");  // an open quote keeps the rest
}

}  // namespace
}  // namespace viewer
