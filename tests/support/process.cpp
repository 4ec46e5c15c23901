/*
 * Starts a program with its output on two pipes, gathers both until they close or the time limit
 * passes, then reaps it; beside that stand helpers for the files and directories such runs need.
 * The order in a run matters: the parent closes its write ends right after the spawn, because a
 * read end reports end of file only when no write end is left open.
 */
#include "tests/support/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

// POSIX leaves this declaration to the program. Handed to posix_spawn, it gives the child the
// test's own environment.
extern char** environ;

namespace support {
namespace {

constexpr std::chrono::seconds runLimit{20};

}  // namespace

ProcessResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& directory) {
  int pipeFds[2];
  int errorFds[2];
  if (::pipe(pipeFds) != 0 || ::pipe(errorFds) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errorFds[1], 2);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  posix_spawn_file_actions_addclose(&actions, errorFds[0]);
  if (!directory.empty()) posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  // No controlling terminal either: the program must not need one.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  // The pointers lead into `program` and `arguments`, which outlive the spawn; the list must end
  // with a null pointer.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  int failed = ::posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(pipeFds[1]);
  ::close(errorFds[1]);
  ProcessResult result;
  if (failed != 0) {
    ::close(pipeFds[0]);
    ::close(errorFds[0]);
    // No child was started, so there is none to wait for, and exitCode stays -1.
    return result;
  }
  // A program that does not end within the limit is killed, so that a run
  // waiting for a terminal that is not there fails the test instead of
  // holding the whole suite.
  auto deadline = std::chrono::steady_clock::now() + runLimit;
  char buffer[4096];
  // Both streams are polled together: reading one to its end first could leave the child blocked
  // on a full pipe for the other.
  pollfd ready[2] = {{pipeFds[0], POLLIN, 0}, {errorFds[0], POLLIN, 0}};
  std::string* into[2] = {&result.output, &result.errors};
  while (ready[0].fd >= 0 || ready[1].fd >= 0) {
    // Worked out anew for each wait, so the limit covers the whole run and not each silence. It is
    // tested before the poll, which would take a negative timeout as no limit.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0 || ::poll(ready, 2, static_cast<int>(left.count())) == 0) {
      ::kill(child, SIGKILL);
      break;
    }
    for (int k = 0; k < 2; ++k) {
      // Any event counts, not POLLIN alone: a closed far end may report just POLLHUP, and the read
      // then returns 0.
      if (ready[k].fd < 0 || ready[k].revents == 0) continue;
      ssize_t got = ::read(ready[k].fd, buffer, sizeof buffer);
      if (got <= 0) {
        ::close(ready[k].fd);
        // poll skips a negative descriptor, and the outer loop ends when both are negative.
        ready[k].fd = -1;
      } else {
        into[k]->append(buffer, static_cast<std::size_t>(got));
      }
    }
  }
  for (const pollfd& end : ready)
    if (end.fd >= 0) ::close(end.fd);
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal, such as the SIGKILL above, keeps -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes, bool executable) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the mode changes, so that the bytes are written out and a caller can run the
  // file at once; Linux refuses to execute a file still open for writing.
  out.close();
  if (executable) ::chmod(path.c_str(), 0755);
}

TemporaryDirectory::TemporaryDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quilo-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a writable buffer with its own
  // terminating null.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp");
  path = name.data();
}

TemporaryDirectory::~TemporaryDirectory() {
  // Given an error code, remove_all reports a failure there instead of throwing a filesystem error
  // out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace support
