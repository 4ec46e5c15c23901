// Naming and finding the parameter file and the help files.
#include <gtest/gtest.h>

#include <string>

#include "files/dos_files.h"
#include "files/error_slot.h"
#include "files/fastload.h"
#include "files/file_lookup.h"
#include "pc/dos/host_names.h"
#include "pc/scripted_machine.h"

namespace files {
namespace {

// Serves two suites: the path that goes in and the string expected back.
struct PathCase {
  const char* path;
  const char* result;
  friend void PrintTo(const PathCase& c, std::ostream* out) { *out << c.path; }
};

class DirectoryParts : public ::testing::TestWithParam<PathCase> {};

// The separator stays in the result, so a file name can be appended directly. A backslash wins
// over a colon; only without one is the path cut after its first colon, as "A:B:C" gives "A:".
// With neither, the result is empty.
TEST_P(DirectoryParts, EndAtTheLastBackslashOrTheFirstColon) {
  EXPECT_EQ(DirectoryPart(GetParam().path), GetParam().result) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(Cases, DirectoryParts,
                         ::testing::Values(PathCase{"C:\\UTIL\\QUILO.COM", "C:\\UTIL\\"},
                                           PathCase{"C:\\QUILO.COM", "C:\\"},
                                           PathCase{"C:\\", "C:\\"},
                                           PathCase{"C:QUILO.COM", "C:"},
                                           PathCase{"A:B:C", "A:"},
                                           PathCase{"QUILO.COM", ""},
                                           PathCase{"", ""}));

class DefaultParameterFileNames : public ::testing::TestWithParam<PathCase> {};

TEST_P(DefaultParameterFileNames, TakeTheExtensionPrm) {
  EXPECT_EQ(DefaultParameterFileName(GetParam().path), GetParam().result) << GetParam().path;
}

// Up to three characters after the last dot are overwritten in place, and the name does not grow:
// "C" becomes "P", "EXEC" becomes "PRMC", and a bare dot stays bare. Without a dot in the file
// name ".PRM" is appended. A dot in a directory name does not count, nor does one that begins the
// file name. An empty path stays empty, so an unknown program path gives no default name.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultParameterFileNames,
    ::testing::Values(PathCase{"C:\\UTIL\\QUILO.COM", "C:\\UTIL\\QUILO.PRM"},
                      PathCase{"C:\\TOOLS.V2\\QUILO.COM", "C:\\TOOLS.V2\\QUILO.PRM"},
                      PathCase{"C:\\USR\\LOCAL\\BIN\\QUILO", "C:\\USR\\LOCAL\\BIN\\QUILO.PRM"},
                      PathCase{"C:\\TOOLS.V2\\QUILO", "C:\\TOOLS.V2\\QUILO.PRM"},
                      PathCase{"C:QUILO", "C:QUILO.PRM"},
                      PathCase{"C:\\UTIL\\QUILO.C", "C:\\UTIL\\QUILO.P"},
                      PathCase{"C:\\UTIL\\QUILO.", "C:\\UTIL\\QUILO."},
                      PathCase{"C:\\UTIL\\QUILO.EXEC", "C:\\UTIL\\QUILO.PRMC"},
                      PathCase{"C:\\UTIL\\QUILO.V2.BIN", "C:\\UTIL\\QUILO.V2.PRM"},
                      PathCase{"C:\\UTIL\\.QUILO", "C:\\UTIL\\.QUILO.PRM"},
                      PathCase{"", ""}));

class ProgramPaths : public ::testing::Test {
 protected:
  pc::ScriptedMachine m;
  FileState state{m};
};

TEST_F(ProgramPaths, AreUpperCasedWithADrive) {
  m.SetProgramPath("c:\\util\\quilo.com");
  EXPECT_EQ(FullProgramPath(state), "C:\\UTIL\\QUILO.COM");
  // A path without a drive gets one in front, here C:.
  m.SetProgramPath("\\util\\quilo");
  EXPECT_EQ(FullProgramPath(state), "C:\\UTIL\\QUILO");
  m.SetProgramPath("c:\\h\xE9lp\\quilo");  // only a-z change
  EXPECT_EQ(FullProgramPath(state), "C:\\H\xE9LP\\QUILO");
  // DOS 2.11 does not give a program its own path, so the path is empty and the default name made
  // from it is empty too.
  m.SetDos({2, 11});
  EXPECT_EQ(FullProgramPath(state), "");
  EXPECT_EQ(DefaultParameterFileName(FullProgramPath(state)), "");
}

// The name after /P ends at the next switch and gets ".PRM". The directory of /D is for help files
// and is not put in front of it. An empty /P counts as absent, and with no default either the
// result is an empty name.
TEST(LocateParameterFile, PTakesThePlaceOfTheDefault) {
  EXPECT_EQ(LocateParameterFile(LookupOf("/PMYMENU"), "C:\\UTIL\\QUILO.PRM"), "MYMENU.PRM");
  EXPECT_EQ(LocateParameterFile(LookupOf("/PMY/DC:\\HELP"), "C:\\UTIL\\QUILO.PRM"), "MY.PRM");
  EXPECT_EQ(LocateParameterFile(LookupOf("/P/DC:\\HELP"), "C:\\UTIL\\QUILO.PRM"), "C:\\UTIL\\QUILO.PRM");
  EXPECT_EQ(LocateParameterFile(LookupOf("/R"), "C:\\UTIL\\QUILO.PRM"), "C:\\UTIL\\QUILO.PRM");
  EXPECT_EQ(LocateParameterFile(LookupOf(""), ""), "");
}

// Both parts are cut at four characters and never padded, so "Go" and "Run" give the five letters
// "GoRun". Blanks, "?" and "*" pass through unchanged.
TEST(HelpFileName, IsFourCharactersOfTheHeadingAndFourOfTheItem) {
  EXPECT_EQ(HelpFileName("Edit", "Copy"), "EditCopy");
  EXPECT_EQ(HelpFileName("File", "Open a file"), "FileOpen");
  EXPECT_EQ(HelpFileName("Go", "Run"), "GoRun");
  EXPECT_EQ(HelpFileName("Abc", "De"), "AbcDe");
  EXPECT_EQ(HelpFileName("Heading", ""), "Head");
  EXPECT_EQ(HelpFileName("A B", "C?D*"), "A BC?D*");
}

// The program lives in C:\PROG, the user works in C:\WORK.
class HelpLookup : public ::testing::Test {
 protected:
  void SetUp() override { m.SetCurrentDirectory("\\WORK"); }
  // The switches come in one packed string, such as "/E/DC:\\H". The program's directory is passed
  // with its closing backslash, the form DirectoryPart returns.
  std::string Locate(const std::string& name, std::string_view packed = "") {
    return LocateHelpFile(state, name, LookupOf(packed), "C:\\PROG\\");
  }
  pc::ScriptedMachine m;
  FileState state{m};
};

// The path keeps the letter case of the name asked for. The contents differ in length, 4 bytes
// against 5, so the size shows which of the two files was found.
TEST_F(HelpLookup, TheCurrentDirectoryComesFirst) {
  m.WriteHostFile("\\WORK\\EDITCOPY.HLP", "here");
  m.WriteHostFile("\\PROG\\EDITCOPY.HLP", "there");
  std::string path = Locate("EditCopy");
  EXPECT_EQ(path, "\\WORK\\EditCopy.HLP");
  EXPECT_EQ(FileSize(state, path), 4);  // found as EDITCOPY.HLP
}

TEST_F(HelpLookup, ThenTheProgramsDirectory) {
  m.WriteHostFile("\\PROG\\EDITCOPY.HLP", "there");
  EXPECT_EQ(Locate("EditCopy"), "C:\\PROG\\EditCopy.HLP");
  // The last place is not searched: its path comes back whether or not the file is there, and the
  // failure shows only when the caller opens it.
  EXPECT_EQ(Locate("Missing"), "C:\\PROG\\Missing.HLP");  // the caller finds nothing there
}

// The root's name already ends in a backslash, so no second one may be added; other directories
// need one between them and the name.
TEST_F(HelpLookup, FromTheRootTheFirstTryIsInTheRoot) {
  m.SetCurrentDirectory("\\");
  m.WriteHostFile("\\EDITCOPY.HLP", "root");
  EXPECT_EQ(Locate("EditCopy"), "\\EditCopy.HLP");
  EXPECT_EQ(Locate("GoRun"), "C:\\PROG\\GoRun.HLP");
}

TEST_F(HelpLookup, ACurrentDirectoryDosCannotNameLeavesTheNameRelative) {
  m.WriteHostFile("\\WORK\\EDITCOPY.HLP", "here");
  m.WriteHostFile("\\EDITCOPY.HLP", "root");
  // The fault hits the query for the current directory, the first file call of the lookup. The
  // name must then stay without a leading backslash, which would point it at the root.
  m.FailNextFileCall(pc::dosError::pathNotFound);
  std::string path = Locate("EditCopy");
  EXPECT_EQ(path, "EditCopy.HLP");
  EXPECT_EQ(FileSize(state, path), 4);  // the current directory's, not the root's
  // A fault covers one call, so it is armed again for the second lookup.
  m.FailNextFileCall(pc::dosError::pathNotFound);
  EXPECT_EQ(SingleFilePath(state, LookupOf("/FTOPIC")), "TOPIC.HLP");
}

// The path is built without looking for the file: C:\HELP holds nothing here. A backslash is added
// even where /D already ends in one, which gives the doubled one below.
TEST_F(HelpLookup, DIsTheOnlyTry) {
  m.WriteHostFile("\\WORK\\EDITCOPY.HLP", "here");
  m.WriteHostFile("\\PROG\\EDITCOPY.HLP", "there");
  EXPECT_EQ(Locate("EditCopy", "/DC:\\HELP"), "C:\\HELP\\EditCopy.HLP");
  EXPECT_EQ(Locate("EditCopy", "/DC:\\HELP\\"), "C:\\HELP\\\\EditCopy.HLP");
  EXPECT_EQ(Locate("EditCopy", "/D/E"), "\\WORK\\EditCopy.HLP");  // an empty /D is absent
}

// An empty /E falls back to HLP. The file exists only as TXT, so that lookup ends at the unchecked
// path in the program's directory.
TEST_F(HelpLookup, EChangesTheExtension) {
  m.WriteHostFile("\\PROG\\EDITCOPY.TXT", "text");
  EXPECT_EQ(Locate("EditCopy", "/ETXT"), "C:\\PROG\\EditCopy.TXT");
  EXPECT_EQ(Locate("EditCopy", "/E"), "C:\\PROG\\EditCopy.HLP");
  EXPECT_EQ(Locate("EditCopy", "/E/DC:\\H"), "C:\\H\\EditCopy.HLP");
}

// With an empty program directory the second try is the bare name, which DOS looks up in the
// current directory.
TEST_F(HelpLookup, BeforeDos3TheSecondTryIsTheCurrentDirectoryAgain) {
  m.SetDos({2, 11});
  m.SetProgramPath("C:\\PROG\\QUILO.COM");
  std::string programDirectory = DirectoryPart(FullProgramPath(state));
  EXPECT_EQ(programDirectory, "");
  m.WriteHostFile("\\WORK\\GORUN.HLP", "x");
  EXPECT_EQ(LocateHelpFile(state, "GoRun", LookupOf(""), programDirectory), "\\WORK\\GoRun.HLP");
  EXPECT_EQ(LocateHelpFile(state, "None", LookupOf(""), programDirectory), "None.HLP");
}

// Menu texts go into names as they stand: DOS's own rules decide what they
// find, and nothing else reads them.
// A "?" or "*" of a menu text is a character of the help file's name: the
// file of that very name is found and read, and a file that the name
// would match as a wildcard is not.
TEST_F(HelpLookup, WildcardsInMenuTextsAreCharactersOfTheName) {
  m.WriteHostFile("\\WORK\\EDITCOPY.HLP", "0123456789");
  std::string path = Locate(HelpFileName("Ed?t", "C*"));
  EXPECT_EQ(path, "C:\\PROG\\" + pc::LiteralName("Ed?tC*.HLP")) << "found nowhere: the last folder's";
  EXPECT_EQ(FileExists(state, "\\WORK\\" + pc::LiteralName("Ed?tC*.HLP")), 0);
  m.WriteHostFile("\\WORK\\ed?tc*.hlp", "literal");
  path = Locate(HelpFileName("Ed?t", "C*"));
  EXPECT_EQ(path, "\\WORK\\" + pc::LiteralName("Ed?tC*.HLP"));
  // FileExists answers -1 for yes and 0 for no.
  EXPECT_EQ(FileExists(state, path), -1);
  EXPECT_EQ(FileSize(state, path), 7);
  EXPECT_EQ(LoadTextFile(state, path), 1);
  EXPECT_EQ(ErrorCode(state), 0);
}

TEST_F(HelpLookup, DotsAndBlanksAreDosNames) {
  m.WriteHostFile("\\PRIV.HLP", "up one");
  m.WriteHostFile("\\WORK\\A BC.HLP", "blank");
  // The first four characters of the heading are "..\P", so the name is "..\PRIV" and leads from
  // \WORK up to the root. The sizes, 6 and 5 bytes, show that the right files were found.
  EXPECT_EQ(FileSize(state, Locate(HelpFileName("..\\P", "RIV"))), 6);
  EXPECT_EQ(FileSize(state, Locate(HelpFileName("A B", "C"))), 5);
}

TEST_F(HelpLookup, AVeryLongDirectoryFindsItsFiles) {
  // The directory has 3 + 70 + 1 + 200 = 274 characters and the whole path 287, so a length kept
  // in one byte would not hold it.
  std::string directory = "C:\\" + std::string(70, 'L') + "\\" + std::string(200, 'M');
  m.WriteHostFile(directory + "\\EDITCOPY.HLP", "x");
  std::string path = Locate("EditCopy", "/D" + directory);
  EXPECT_EQ(path, directory + "\\EditCopy.HLP");
  EXPECT_EQ(FileExists(state, path), -1);
  EXPECT_EQ(FileSize(state, path), 1);
  EXPECT_EQ(ErrorCode(state), code::none);
}

// The path in the current directory comes back although the file is only in the program's
// directory. An empty /F is not replaced by a default: the name is then just the extension.
TEST_F(HelpLookup, SingleFileModeHasNoSecondTry) {
  m.WriteHostFile("\\PROG\\TOPIC.HLP", "x");
  EXPECT_EQ(SingleFilePath(state, LookupOf("/FTOPIC")), "\\WORK\\TOPIC.HLP");
  EXPECT_EQ(SingleFilePath(state, LookupOf("/FTOPIC/DC:\\H/ETXT")), "C:\\H\\TOPIC.TXT");
  EXPECT_EQ(SingleFilePath(state, LookupOf("/F")), "\\WORK\\.HLP");
}

}  // namespace
}  // namespace files
