// Encodings through the C library: the look-alikes that glibc's
// transliteration gives for what code page 437 lacks, the same whatever the
// user's locale; the names an --encoding may take; and text converted from
// them, a "?" for each byte that is no character.
#include "pc/text_encodings.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

// glibc 2.36 leaks the list of folders it makes of LOCPATH, which the
// en_US.UTF-8 case sets where it has to make the locale; a sanitizer build
// would report that leak of the C library's as this program's.
extern "C" const char* __lsan_default_suppressions() { return "leak:__argz_add_sep\n"; }

namespace pc {
namespace {

struct LookAlikeRow {
  char32_t character;
  const char* shown;
};

constexpr LookAlikeRow lookAlikes[] = {{U'\u201C', "\""},  {U'\u201D', "\""},   {U'\u2018', "'"},   {U'\u2019', "'"},
                                       {U'\u2013', "-"},   {U'\u2014', "--"},   {U'\u2026', "..."}, {U'\u00A9', "(C)"},
                                       {U'\u00AE', "(R)"}, {U'\u2122', "(TM)"}, {U'\u20AC', "EUR"}, {U'\u0142', "l"},
                                       {U'\uFB01', "fi"},  {U'\u2009', " "},    {U'\u2022', "o"},   {U'\u0416', "?"},
                                       {U'\u4E2D', "?"},   {U'\U0001F600', "?"}};

// Sets the whole locale of the test, making en_US.UTF-8 with localedef
// where it is not installed; false when it cannot be had.
bool UseLocale(const std::string& name) {
  if (std::setlocale(LC_ALL, name.c_str()) != nullptr) return true;
  if (name != "en_US.UTF-8") return false;
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "quilo-test-locales";
  std::filesystem::create_directories(folder);
  std::string make = "localedef -i en_US -f UTF-8 '" + (folder / name).string() + "' > /dev/null 2>&1";
  if (std::system(make.c_str()) != 0) return false;
  setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_ALL, name.c_str()) != nullptr;
}

class LookAlikes : public ::testing::TestWithParam<const char*> {
 protected:
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_P(LookAlikes, AreGlibcsTransliterationWhateverTheLocale) {
  if (!UseLocale(GetParam()))
    GTEST_SKIP() << "the locale " << GetParam() << " is not installed, and localedef cannot make it here";
  for (const LookAlikeRow& row : lookAlikes)
    EXPECT_EQ(LookAlike(row.character), row.shown) << "U+" << std::hex << static_cast<unsigned>(row.character);
}

INSTANTIATE_TEST_SUITE_P(Locales, LookAlikes, ::testing::Values("C", "C.UTF-8", "en_US.UTF-8"), [](const auto& info) {
  std::string name = info.param;
  for (char& c : name)
    if (c == '.' || c == '-') c = '_';
  return name;
});

TEST(Encodings, ThoseThatKeepAsciiAreKnownAndNoOther) {
  for (const char* name : {"latin1", "ISO-8859-15", "cp1252", "utf-8", "UTF8", "cp437", "IBM850", "KOI8-R"})
    EXPECT_TRUE(EncodingKnown(name)) << name;
  // UTF-16 and EBCDIC store ASCII otherwise, so no line could be found.
  for (const char* name : {"", "nonsense", "latin-99", "UTF-16", "UTF-32", "EBCDIC-US"})
    EXPECT_FALSE(EncodingKnown(name)) << name;
}

struct ConversionRow {
  const char* encoding;
  std::string bytes;
  std::string utf8;
};

TEST(Encodings, ConvertToUtf8WithAQuestionMarkForEachByteThatIsNoCharacter) {
  const ConversionRow rows[] = {
      {"latin1",
       "caf\xE9 na\xEFve \xDC"
       "bung",
       "caf\xC3\xA9 na\xC3\xAFve \xC3\x9C"
       "bung"},
      {"cp1252", "\x93q\x94 \x80 \x96", "\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x82\xAC \xE2\x80\x93"},
      {"cp1252",
       "a\x81"
       "b",
       "a?b"},  // 81h is no character of code page 1252
      {"cp437", "\x82\xC4\xB3", "\xC3\xA9\xE2\x94\x80\xE2\x94\x82"},
      {"KOI8-R", "\xEB\xC9", "\xD0\x9A\xD0\xB8"},
      {"utf-8",
       "a\xFF"
       "b\xC3",
       "a?b?"},  // a stray byte, and a character cut off at the end
      {"latin1", "", ""},
  };
  for (const ConversionRow& row : rows)
    EXPECT_EQ(Utf8FromEncoding(row.bytes, row.encoding), row.utf8) << row.encoding << ": " << row.bytes;
}

}  // namespace
}  // namespace pc
