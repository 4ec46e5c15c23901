// A save replaces the viewer's file with a new one: the new file carries
// the old one's ACL, user attributes and file capabilities, and where one
// of them cannot be set (a capability, for a user who is not root) it is
// left out, named, and nothing gives anybody more than before. The
// attributes are set and read with the tools a user would use: setfacl and
// getfacl, setfattr and getfattr, setcap and getcap.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "config/configurator.h"
#include "config/options.h"
#include "config/settings_records.h"
#include "pc/scripted_machine.h"
#include "tests/support/process.h"
#include "tests/support/record_text.h"

namespace config {
namespace {

namespace fs = std::filesystem;

const std::string viewerName = "C:\\QUILO\\QUILO";
const std::string viewerBytes = "program " + support::BuiltRecordOf('S') + " " + support::BuiltRecordOf('B') + " " +
                                support::BuiltRecordOf('T') + " end";
const std::string savedBytes = "program " + support::RecordOf('S', "*6;5;23;68*AXAYB") + " " +
                               support::RecordOf('B', "*23;31;30;1*AXAY") + " " +
                               support::RecordOf('T', "*63;31;62;30*AXA") + " end";
const std::string colourString = "/S6;5;23;68/B23;31;30;1/T63;31;62;30";

// The tool's full path, looked for where Debian puts the acl, attr and
// libcap2-bin tools; empty when it is not installed.
std::string Tool(const std::string& name) {
  for (const char* folder : {"/usr/bin", "/usr/sbin", "/bin", "/sbin"}) {
    std::string path = std::string(folder) + "/" + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  return {};
}

// Runs a tool; its standard output, or nothing when it failed.
bool RunTool(const std::string& name, const std::vector<std::string>& arguments, std::string* output = nullptr) {
  support::ProcessResult result = support::RunProgram(Tool(name), arguments);
  if (output != nullptr) *output = result.output;
  return result.exitCode == 0;
}

// What the tools say of a file: its ACL, its user attributes and its
// capabilities, without the file's name.
struct Attributes {
  std::string acl;
  std::string userAttributes;
  std::string capabilities;
  bool operator==(const Attributes&) const = default;
};

void PrintTo(const Attributes& a, std::ostream* out) {
  *out << "ACL {" << a.acl << "} attributes {" << a.userAttributes << "} capabilities {" << a.capabilities << "}";
}

Attributes AttributesOf(const std::string& path) {
  Attributes a;
  RunTool("getfacl", {"--omit-header", "--numeric", path}, &a.acl);
  RunTool("getfattr", {"--absolute-names", "--dump", "--match=^user\\.", path}, &a.userAttributes);
  RunTool("getcap", {path}, &a.capabilities);
  std::size_t named = a.userAttributes.find('\n');  // "# file: PATH"
  a.userAttributes = named == std::string::npos ? "" : a.userAttributes.substr(named + 1);
  std::size_t blank = a.capabilities.find(' ');  // "PATH cap_...=ep"
  a.capabilities = blank == std::string::npos ? "" : a.capabilities.substr(blank + 1);
  return a;
}

class SaveAttributes : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"setfacl", "getfacl", "setfattr", "getfattr", "setcap", "getcap"})
      if (Tool(tool).empty()) GTEST_SKIP() << tool << " is not installed (Debian packages acl, attr, libcap2-bin)";
    m.WriteHostFile(viewerName, viewerBytes);
    ASSERT_EQ(::chmod(Host().c_str(), 0755), 0);
    // The file: a user named in the ACL with more than the owning
    // group, the mask showing as the group's bits of the mode.
    if (!RunTool("setfacl", {"--modify", "user:1:rwx,group::r-x,other::r-x", Host()}))
      GTEST_SKIP() << "the file system of " << Host() << " keeps no ACL";
    if (!RunTool("setfattr", {"--name=user.note", "--value=kept with the file", Host()}))
      GTEST_SKIP() << "the file system of " << Host() << " keeps no user attributes";
  }

  // A capability, which only root may set.
  bool SetCapability() { return ::geteuid() == 0 && RunTool("setcap", {"cap_net_bind_service=ep", Host()}); }

  std::string Host() const { return m.HostPathOf(viewerName); }
  struct stat Info() const {
    struct stat info {};
    ::stat(Host().c_str(), &info);
    return info;
  }
  std::int16_t Save() {
    std::int16_t mode = accessMode::save;
    RecordValues values;
    AccessRecords(m, viewerName, colourString, values, mode, failure);
    return mode;
  }

  pc::ScriptedMachine m;
  std::string failure;
};

TEST_F(SaveAttributes, TheAclTheUserAttributesAndTheCapabilitiesAreKept) {
  bool capability = SetCapability();
  Attributes before = AttributesOf(Host());
  ASSERT_NE(before.acl.find("user:1:rwx"), std::string::npos) << before.acl;
  EXPECT_EQ(before.userAttributes, "user.note=\"kept with the file\"\n\n");
  EXPECT_EQ(before.capabilities, capability ? "cap_net_bind_service=ep\n" : "");
  struct stat old = Info();

  ASSERT_EQ(Save(), accessMode::save) << failure;
  EXPECT_EQ(m.ReadHostFile(viewerName), savedBytes);
  EXPECT_NE(Info().st_ino, old.st_ino) << "replaced, not written in place";
  EXPECT_EQ(AttributesOf(Host()), before);
  EXPECT_EQ(Info().st_mode, old.st_mode);
  EXPECT_EQ(m.AttributesNotKept(), "");
}

// A new file takes its folder's default ACL: one that the old file did not
// have goes again, so that the user the folder names gets no more than
// the old file gave.
TEST_F(SaveAttributes, AFolderDefaultAclIsNotTakenOnWhereTheFileHadNone) {
  ASSERT_TRUE(RunTool("setfacl", {"--remove-all", Host()}));
  ASSERT_EQ(::chmod(Host().c_str(), 0750), 0);
  std::string folder = fs::path(Host()).parent_path().string();
  ASSERT_TRUE(RunTool("setfacl", {"--default", "--modify", "user:1:rwx", folder}));
  Attributes before = AttributesOf(Host());
  ASSERT_EQ(before.acl.find("user:1"), std::string::npos) << before.acl;

  ASSERT_EQ(Save(), accessMode::save) << failure;
  EXPECT_EQ(m.ReadHostFile(viewerName), savedBytes);
  EXPECT_EQ(AttributesOf(Host()), before);
  EXPECT_EQ(Info().st_mode & 07777, 0750u);
}

// The non-root case: a user who owns the file but may not set capabilities
// (here nobody, the save run in a child process that has become that user).
// The ACL and the user attribute are kept, the capability is left out and
// named with the host's reason, and the mode's bits are the old ones.
class SaveAsNobody : public SaveAttributes {
 protected:
  void SetUp() override {
    SaveAttributes::SetUp();
    if (IsSkipped()) return;
    if (::geteuid() != 0) GTEST_SKIP() << "setting a capability on another user's file needs root";
    nobody = ::getpwnam("nobody");
    if (nobody == nullptr) GTEST_SKIP() << "there is no user nobody";
    fs::path folder = fs::path(Host()).parent_path();
    ASSERT_EQ(::chmod(m.RootDirectory().c_str(), 0755), 0);
    ASSERT_EQ(::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_EQ(::chown(Host().c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_TRUE(SetCapability());  // after the owner, whose change clears it
    before = AttributesOf(Host());
    ASSERT_EQ(before.capabilities, "cap_net_bind_service=ep\n");
    old = Info();
  }

  // What `run` gives, run in a child process as nobody.
  std::string AsNobody(const std::function<std::string()>& run) {
    int report[2];
    EXPECT_EQ(::pipe(report), 0);
    pid_t child = ::fork();
    if (child == 0) {
      ::close(report[0]);
      if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0) ::_exit(2);
      std::string said = run();
      [[maybe_unused]] ssize_t written = ::write(report[1], said.data(), said.size());
      ::_exit(0);
    }
    ::close(report[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
      said.append(buffer, static_cast<std::size_t>(got));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child could not become nobody";
    return said;
  }

  // The file saved by nobody: new, its ACL and user attribute kept, its
  // capability gone, its mode and owner the old ones.
  void ExpectSavedWithoutTheCapability() {
    EXPECT_EQ(m.ReadHostFile(viewerName), savedBytes);
    EXPECT_NE(Info().st_ino, old.st_ino) << "replaced, not written in place";
    Attributes after = AttributesOf(Host());
    EXPECT_EQ(after.acl, before.acl);
    EXPECT_EQ(after.userAttributes, before.userAttributes);
    EXPECT_EQ(after.capabilities, "");
    EXPECT_EQ(Info().st_mode, old.st_mode);
    EXPECT_EQ(Info().st_uid, nobody->pw_uid);
  }

  passwd* nobody = nullptr;
  Attributes before;
  struct stat old {};
};

TEST_F(SaveAsNobody, TheCapabilityIsLeftOutAndNamed) {
  std::string said = AsNobody([&] {
    std::string mode = std::to_string(Save());
    return mode + "\n" + failure + "\n" + m.AttributesNotKept();
  });
  EXPECT_EQ(said, std::to_string(accessMode::save) + "\n\nsecurity.capability (Operation not permitted)");
  ExpectSavedWithoutTheCapability();
}

// quiloset saved by nobody from its exit dialog says so on standard error,
// which the shell shows once the screen is given back.
TEST_F(SaveAsNobody, QuilosetSaysWhatItCouldNotKeep) {
  Options options;
  options.viewerFile = "/QUILO/QUILO";  // as the host names it
  m.Type("\x1b").Type("S");
  std::string said = AsNobody([&] {
    int exitCode = m.Run([&](pc::Machine& pc) { return RunConfiguratorWith(pc, options); }).exitCode;
    return std::to_string(exitCode) + "\n" + m.ErrorOutput();
  });
  // The file as the shell names it from the current folder, the drive's root.
  EXPECT_EQ(said,
            "0\nquiloset: QUILO/QUILO: these of its extended attributes could not be kept: security.capability "
            "(Operation not permitted)\n");
  ExpectSavedWithoutTheCapability();
}

}  // namespace
}  // namespace config
