// What the viewer survives, the check survives: parameter and help files
// that are FIFOs, folders, the endless /dev/zero, binary bytes, lines of
// 10,000 characters and files far over the limits. It never blocks, and it
// reads no more of a file than the loader's memory limits allow.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>

#include "pc/scripted_machine.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

constexpr std::uint32_t stringSpace = 60000;  // the scripted machine's free string space

// Counts what the check asks DOS to read.
class CountingMachine : public pc::ScriptedMachine {
 public:
  std::uint16_t ReadFile(std::uint16_t handle, std::uint8_t* buffer, std::uint16_t count,
                         std::uint16_t& done) override {
    largestRead = std::max<std::uint32_t>(largestRead, count);
    return ScriptedMachine::ReadFile(handle, buffer, count, done);
  }
  std::uint32_t largestRead = 0;
};

enum class Kind { fifo, folder, endless, binary, longLine, huge };

void Make(CountingMachine& m, const std::string& dosPath, Kind kind, const std::string& longLine) {
  std::string host = m.HostPathOf(dosPath);
  switch (kind) {
    case Kind::fifo: ASSERT_EQ(::mkfifo(host.c_str(), 0644), 0); break;
    case Kind::folder: std::filesystem::create_directory(host); break;
    case Kind::endless: std::filesystem::create_symlink("/dev/zero", host); break;
    case Kind::binary: {
      std::mt19937 random(7);
      std::string bytes(3000, '\0');
      for (char& c : bytes) c = static_cast<char>(random());
      m.WriteHostFile(dosPath, bytes);
      break;
    }
    case Kind::longLine: m.WriteHostFile(dosPath, longLine + "\r\n"); break;
    case Kind::huge: m.WriteHostFile(dosPath, std::string(1000000, 'x')); break;
  }
}

struct BadFile {
  const char* name;
  Kind kind;
  bool helpFile;           // the help file of the one item, else the parameter file
  int exitCode;
  const char* firstLine;   // what the check says first
};

class CheckBadInput : public ::testing::TestWithParam<BadFile> {};

const std::string menu = "<File;Files;0>\r\n[Open;Opening;0]\r\n<Quit;Leave;0>\r\n";

TEST_P(CheckBadInput, EndsWithItsFindingsAndTheSummary) {
  const BadFile& bad = GetParam();
  CountingMachine m;
  m.SetCurrentDirectory("\\WORK");
  std::string heading = "<" + std::string(10000, 'H') + ";hint;0>";
  if (bad.helpFile) {
    m.WriteHostFile("\\WORK\\MENU.PRM", menu);
    Make(m, "\\WORK\\FILEOPEN.HLP", bad.kind, std::string(10000, 'w'));
  } else {
    Make(m, "\\WORK\\MENU.PRM", bad.kind, heading);
  }
  Options options;
  options.check = true;
  options.fileArgument = "MENU.PRM";
  EXPECT_EQ(m.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode, bad.exitCode);
  const std::string& output = m.Output();
  EXPECT_EQ(output.substr(0, output.find('\n')), bad.firstLine);
  // The summary: of the files read, or of none when the parameter file is
  // no file to read.
  std::string summary = output.substr(output.rfind('\n', output.size() - 2) + 1);
  bool unread = !bad.helpFile && (bad.kind == Kind::fifo || bad.kind == Kind::folder || bad.kind == Kind::endless);
  if (unread)
    EXPECT_EQ(summary, "1 error and 0 warnings\n");
  else
    EXPECT_NE(summary.find(" in MENU.PRM and "), std::string::npos) << output;
  EXPECT_LE(m.largestRead, stringSpace);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckBadInput,
    ::testing::Values(
        BadFile{"ParameterFifo", Kind::fifo, false, 1, "MENU.PRM: error: is not a regular file"},
        BadFile{"ParameterFolder", Kind::folder, false, 1, "MENU.PRM: error: is a folder, not a file"},
        BadFile{"ParameterDevZero", Kind::endless, false, 1, "MENU.PRM: error: is not a regular file"},
        BadFile{"ParameterBinary", Kind::binary, false, 1,
                "MENU.PRM:1: error: no heading line: the menu needs at least one <text;hint;hot>"},
        BadFile{"ParameterLongLine", Kind::longLine, false, 1,
                "MENU.PRM:1: error: the menu bar is 10006 columns wide, more than 78"},
        BadFile{"ParameterHuge", Kind::huge, false, 1,
                "MENU.PRM:1: error: the parameter file is 1000000 bytes, more than the 16000 that the "
                "viewer reads"},
        BadFile{"HelpFifo", Kind::fifo, true, 0,
                "MENU.PRM:2: warning: the help file of item \"Open\", FILEOPEN.HLP, is not a regular file"},
        BadFile{"HelpFolder", Kind::folder, true, 0,
                "MENU.PRM:2: warning: the help file of item \"Open\", FILEOPEN.HLP, is a folder, not a file"},
        BadFile{"HelpDevZero", Kind::endless, true, 0,
                "MENU.PRM:2: warning: the help file of item \"Open\", FILEOPEN.HLP, is not a regular file"},
        BadFile{"HelpBinary", Kind::binary, true, 0,
                "FILEOPEN.HLP:1:3: warning: neither UTF-8 nor code page 437 text: control byte 19h"},
        BadFile{"HelpLongLine", Kind::longLine, true, 0,
                "FILEOPEN.HLP:1: warning: line is 10000 characters, wider than the window's 68 columns: it "
                "can only be read sideways"},
        BadFile{"HelpHuge", Kind::huge, true, 0,
                "FILEOPEN.HLP:1: warning: the help file is 1000000 bytes; the viewer passes over a file of "
                "more than 16000"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewer
