// The DOS disk's services for a save: replacing a file whole, committing a
// file to the disk, the host's words for a failure, and holding off the
// signals that end the program.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "pc/scripted_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

class FileReplace : public ::testing::Test {
 protected:
  FileReplace() { m.WriteHostFile("C:\\DATA\\FILE", "old bytes"); }
  std::string Folder() const { return m.HostPathOf("C:\\DATA"); }
  std::uint16_t Write(std::uint16_t handle, const std::string& bytes) {
    std::uint16_t done = 0;
    return m.WriteFile(handle, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                       static_cast<std::uint16_t>(bytes.size()), done);
  }
  ScriptedMachine m;
};

TEST_F(FileReplace, TheNewFileTakesTheOldOnesPlaceOnlyWhenCommitted) {
  std::uint16_t handle = 0;
  ASSERT_EQ(m.CreateReplacement("\\data\\file", handle), 0);
  // The new file has no name yet where the file system makes unnamed
  // files, else a hidden one after the old file's.
  for (const std::string& name : Entries(Folder()))
    EXPECT_TRUE(name == "FILE" || name.starts_with(".FILE.")) << name;
  ASSERT_EQ(Write(handle, "new bytes"), 0);
  EXPECT_EQ(m.ReadHostFile("C:\\DATA\\FILE"), "old bytes");
  ASSERT_EQ(m.CommitReplacement(handle), 0);
  EXPECT_EQ(m.ReadHostFile("C:\\DATA\\FILE"), "new bytes");
  EXPECT_EQ(Entries(Folder()), std::set<std::string>{"FILE"});
  EXPECT_NE(m.CloseFile(handle), 0) << "the commit closed the handle";
}

TEST_F(FileReplace, AnAbandonedReplacementLeavesNothing) {
  std::uint16_t handle = 0;
  ASSERT_EQ(m.CreateReplacement("C:\\DATA\\FILE", handle), 0);
  ASSERT_EQ(Write(handle, "half"), 0);
  m.AbandonReplacement(handle);
  EXPECT_EQ(m.ReadHostFile("C:\\DATA\\FILE"), "old bytes");
  EXPECT_EQ(Entries(Folder()), std::set<std::string>{"FILE"});
}

TEST_F(FileReplace, FailuresComeWithTheHostsWords) {
  std::uint16_t handle = 0;
  EXPECT_EQ(m.CreateReplacement("C:\\DATA\\NONE", handle), dosError::fileNotFound);
  EXPECT_EQ(m.ErrorText(), "No such file or directory");
  // A folder is no file to open.
  EXPECT_EQ(m.OpenFile("C:\\DATA", OpenAccess::read, handle), dosError::accessDenied);
  EXPECT_EQ(m.ErrorText(), "Permission denied");
  // A failure that no host call gave is told in the host's words too.
  m.FailNextFileCall(dosError::accessDenied, dosError::sharingViolation);
  EXPECT_EQ(m.OpenFile("C:\\DATA\\FILE", OpenAccess::readWrite, handle), dosError::accessDenied);
  EXPECT_EQ(m.ErrorText(), "Text file busy");
  ASSERT_EQ(::mkfifo(m.HostPathOf("C:\\DATA\\PIPE").c_str(), 0644), 0);
  EXPECT_EQ(m.CreateReplacement("C:\\DATA\\PIPE", handle), dosError::accessDenied);
  EXPECT_EQ(Entries(Folder()), (std::set<std::string>{"FILE", "PIPE"}));
}

TEST_F(FileReplace, ACommitPutsAFileWrittenInPlaceOnTheDisk) {
  std::uint16_t handle = 0;
  ASSERT_EQ(m.OpenFile("C:\\DATA\\FILE", OpenAccess::readWrite, handle), 0);
  ASSERT_EQ(Write(handle, "NEW"), 0);
  EXPECT_EQ(m.CommitFile(handle), 0);
  EXPECT_EQ(m.CloseFile(handle), 0);
  EXPECT_EQ(m.ReadHostFile("C:\\DATA\\FILE"), "NEW bytes");
  EXPECT_EQ(m.CommitFile(handle), dosError::invalidHandle);
}

// A PID that no process has now: a child's, once it has ended.
pid_t EndedProcess() {
  pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// What a save killed between naming its new file and renaming it leaves
// beside the file, and what else lies there: only the first kind goes,
// when the next replacement starts or when asked.
class Leftovers : public FileReplace, public ::testing::WithParamInterface<bool> {
 protected:
  // The name with "DEAD" for an ended process's PID and "SELF" for this
  // one's.
  std::string Named(std::string name) const {
    for (auto [word, pid] : {std::pair{"DEAD", dead}, std::pair{"SELF", ::getpid()}})
      if (std::size_t at = name.find(word); at != std::string::npos) name.replace(at, 4, std::to_string(pid));
    return name;
  }
  // Makes an entry of the folder: f a file, h a file locked, d a folder,
  // l a symbolic link.
  void Make(const std::string& name, char kind) {
    std::string path = Folder() + "/" + name;
    if (kind == 'd') fs::create_directory(path);
    if (kind == 'l') fs::create_symlink("FILE", path);
    if (kind == 'f' || kind == 'h') m.WriteHostFile("C:\\DATA\\" + name, "cut short");
    // Locked, as a save that runs in another PID namespace holds its own.
    if (kind == 'h') {
      held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ::flock(held, LOCK_EX);
    }
  }
  ~Leftovers() override {
    if (held >= 0) ::close(held);
  }
  pid_t dead = EndedProcess();
  int held = -1;
};

TEST_P(Leftovers, OnlyTheNewFilesOfKilledSavesGo) {
  struct Entry {
    const char* name;
    char kind;
    bool goes;
  };
  const Entry table[] = {
      {".FILE.DEAD-0", 'f', true},   {".FILE.DEAD-12", 'f', true},
      {".FILE.SELF-0", 'f', false},   // a save of this process's, still running
      {".FILE.DEAD-1", 'h', false},   // a save this process cannot see, running
      {".OTHER.DEAD-0", 'f', false},  // another file's
      {"FILE.DEAD-0", 'f', false},   {".FILE.DEAD", 'f', false},
      {".FILE.DEAD-0x", 'f', false}, {".FILE.DEAD-1-2", 'f', false},
      {".FILE.-0", 'f', false},      {".FILE.DEAD-3", 'd', false},
      {".FILE.DEAD-4", 'l', false},
  };
  std::set<std::string> staying{"FILE"};
  for (const Entry& entry : table) {
    Make(Named(entry.name), entry.kind);
    if (!entry.goes) staying.insert(Named(entry.name));
  }
  if (GetParam()) {
    std::uint16_t handle = 0;
    ASSERT_EQ(m.CreateReplacement("C:\\DATA\\FILE", handle), 0);
    m.AbandonReplacement(handle);
  } else {
    m.RemoveLeftoverReplacements("C:\\DATA\\FILE");
  }
  EXPECT_EQ(Entries(Folder()), staying);
  EXPECT_EQ(m.ReadHostFile("C:\\DATA\\FILE"), "old bytes");
}

INSTANTIATE_TEST_SUITE_P(When, Leftovers, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "TheNextSaveStarts" : "Asked"; });

volatile sig_atomic_t terminated = 0;
void OnTerminate(int) { terminated = 1; }

// The live machine's hold (the scripted one only notes it): a TERM that
// comes while held waits, and is acted on when the hold is let go.
TEST(HoldOffEnding, ATerminationWaitsForTheEndOfTheHold) {
  ScriptedMachine m;
  struct sigaction action {}, previous {};
  action.sa_handler = OnTerminate;
  sigemptyset(&action.sa_mask);
  ASSERT_EQ(::sigaction(SIGTERM, &action, &previous), 0);
  terminated = 0;
  m.VirtualPc::HoldOffEnding(true);
  ::raise(SIGTERM);
  bool waited = terminated == 0;
  sigset_t pending;
  sigpending(&pending);
  bool wasPending = sigismember(&pending, SIGTERM) == 1;
  m.VirtualPc::HoldOffEnding(false);
  bool actedOn = terminated == 1;
  sigset_t mask;
  ::sigprocmask(SIG_BLOCK, nullptr, &mask);
  ::sigaction(SIGTERM, &previous, nullptr);
  EXPECT_TRUE(waited);
  EXPECT_TRUE(wasPending);
  EXPECT_TRUE(actedOn);
  for (int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) EXPECT_EQ(sigismember(&mask, signal), 0) << signal;
}

}  // namespace
}  // namespace pc
