/*
 * Drives a tmux server of its own by starting the tmux program once for every action and reading
 * what it prints. The constructor makes a socket name and a scratch directory, starts a shell
 * there and waits for its prompt; the destructor undoes both. Nothing is pushed to the caller, so
 * the waiting methods capture the screen again and again.
 */
#include "tests/e2e/tmux_session.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace e2e {
namespace {

std::string RunProgram(const std::vector<std::string>& argv) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  std::fflush(nullptr);
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(out[1]);
  // The parent's write end is closed by now, or the reading would never meet the end of the file.
  // Reading comes before waitpid because a child with more output than the pipe holds would
  // otherwise never finish.
  std::string output;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<std::size_t>(n));
  ::close(out[0]);
  ::waitpid(child, nullptr, 0);
  return output;
}

void SleepMilliseconds(int milliseconds) {
  timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  ::nanosleep(&pause, nullptr);
}

}  // namespace

bool TmuxInstalled() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxSession::TmuxSession(int rows, int columns) {
  // Tells sessions of one process apart. A test that assigns a new session to its pointer has two
  // alive for a moment, and with a shared socket the old one's kill-server would end the new one.
  static std::atomic<int> count{0};
  socket_ = "quilo-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
  std::string pattern = (std::filesystem::temp_directory_path() / "quilo-e2e-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("mkdtemp");
  directory_ = name.data();
  // A plain shell with a fixed prompt, in a pane of the given size, with
  // the terminal's colour claims left out so that each test says its own.
  Tmux({"-f", "/dev/null", "new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-s",
        "e2e", "-c", directory_, "env -u COLORTERM PS1='$ ' sh"});
  WaitForText("$");
}

TmuxSession::~TmuxSession() {
  // The server goes first, since its shell works in the directory. The error code keeps remove_all
  // from throwing out of the destructor.
  Tmux({"kill-server"});
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::string TmuxSession::Tmux(const std::vector<std::string>& arguments) const {
  std::vector<std::string> argv = {"tmux", "-L", socket_};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunProgram(argv);
}

void TmuxSession::Command(const std::string& line) const {
  // -l types the text letter by letter, even where it spells a key's name; so Enter needs a call
  // without it.
  Tmux({"send-keys", "-t", "e2e", "-l", line});
  Tmux({"send-keys", "-t", "e2e", "Enter"});
}

void TmuxSession::Keys(const std::vector<std::string>& names) const {
  std::vector<std::string> arguments = {"send-keys", "-t", "e2e"};
  arguments.insert(arguments.end(), names.begin(), names.end());
  Tmux(arguments);
}

void TmuxSession::Bytes(const std::string& bytes) const {
  std::vector<std::string> arguments = {"send-keys", "-t", "e2e", "-H"};
  char hex[3];
  for (char c : bytes) {
    // Without the cast a signed char 82 hex would print as ffffff82 and be cut to "ff".
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(c));
    arguments.emplace_back(hex);
  }
  Tmux(arguments);
}

std::vector<std::string> TmuxSession::Screen() const {
  std::string text = Tmux({"capture-pane", "-p", "-t", "e2e"});
  std::vector<std::string> rows;
  std::size_t start = 0;
  // Blank rows are kept, so that rows[5] is row 6 of the pane.
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    rows.push_back(text.substr(start, end - start));
  return rows;
}

std::string TmuxSession::Format(const std::string& format) const {
  std::string value = Tmux({"display-message", "-p", "-t", "e2e", format});
  while (!value.empty() && value.back() == '\n') value.pop_back();
  return value;
}

bool TmuxSession::WaitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
                          int milliseconds) const {
  // The condition is tried before the time, so 0 milliseconds still gives one look. Only the
  // pauses are counted: 150 allows looks at 0, 20 and so on to 160.
  for (int waited = 0;; waited += 20) {
    if (condition(Screen())) return true;
    if (waited >= milliseconds) return false;
    SleepMilliseconds(20);
  }
}

bool TmuxSession::WaitForText(const std::string& text, int milliseconds) const {
  return WaitFor(
      [&](const std::vector<std::string>& rows) {
        for (const std::string& row : rows)
          if (row.find(text) != std::string::npos) return true;
        return false;
      },
      milliseconds);
}

}  // namespace e2e
