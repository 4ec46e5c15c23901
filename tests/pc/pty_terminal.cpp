#include "tests/pc/pty_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace termtest {
namespace {

long long NowMilliseconds() {
  // The monotonic clock keeps a change of the wall clock from stretching or cutting short a
  // deadline.
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// A fresh terminal's modes: cooked, echoing, with signals from the keyboard.
termios CookedModes() {
  termios modes{};
  modes.c_iflag = ICRNL | IXON | IUTF8;
  modes.c_oflag = OPOST | ONLCR;
  modes.c_cflag = CS8 | CREAD | B38400;
  modes.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
  modes.c_cc[VINTR] = 3;
  modes.c_cc[VQUIT] = 28;
  modes.c_cc[VERASE] = 127;
  modes.c_cc[VKILL] = 21;
  modes.c_cc[VEOF] = 4;
  modes.c_cc[VSTART] = 17;
  modes.c_cc[VSTOP] = 19;
  modes.c_cc[VSUSP] = 26;
  modes.c_cc[VMIN] = 1;
  return modes;
}

// The stand-in for a shell with job control: it leads the terminal's
// session and runs the program as the foreground job in a process group of
// its own, so that a stop signal stops the program as under a real shell.
// It ends as the job ends: with its exit code, or by the same signal.
// Without the shell the program leads the session itself, and nothing
// above it could continue it after a stop.
//
// On its control pipe it takes "b", the shell's bg after a stop (the
// terminal to the shell, the job continued in the background), and "f",
// its fg of a job running in the background (the terminal to the job, no
// signal).
[[noreturn]] void RunAsShell(int slave, int reportWrite, int jobWrite, int control, const std::string& path,
                             std::vector<std::string> argv, std::vector<std::string> environment,
                             bool underShell, bool ignoreHangup) {
  ::setsid();
  // An ignored signal stays ignored across fork and execve, so the program inherits this.
  if (ignoreHangup) ::signal(SIGHUP, SIG_IGN);
  ::ioctl(slave, TIOCSCTTY, 0);
  ::signal(SIGTTOU, SIG_IGN);
  // Without the shell no second process is made: job is 0, and this process itself takes the
  // branch that becomes the program.
  pid_t job = underShell ? ::fork() : 0;
  if (job == 0) {
    // Both the job and the shell set the job's group, so it exists before either hands it the
    // terminal, whichever runs first. SIGTTOU is still ignored at that point, since tcsetpgrp from
    // a background group would otherwise stop the caller.
    if (underShell) ::setpgid(0, 0);
    ::tcsetpgrp(slave, ::getpid());
    ::signal(SIGTTOU, SIG_DFL);
    // With a shell, the parent branch writes the process id instead.
    if (!underShell) {
      pid_t self = ::getpid();
      [[maybe_unused]] ssize_t told = ::write(jobWrite, &self, sizeof self);
    }
    ::dup2(slave, 0);
    ::dup2(slave, 1);
    ::dup2(slave, 2);
    ::dup2(reportWrite, 3);
    ::closefrom(4);
    std::vector<char*> args;
    for (std::string& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<char*> env;
    for (std::string& e : environment) env.push_back(e.data());
    env.push_back(nullptr);
    ::execve(path.c_str(), args.data(), env.data());
    ::_exit(127);
  }
  ::setpgid(job, job);
  ::tcsetpgrp(slave, job);
  [[maybe_unused]] ssize_t told = ::write(jobWrite, &job, sizeof job);
  ::dup2(slave, 3);
  ::dup2(control, 4);
  ::closefrom(5);
  int status = 0;
  // The dup2 calls above have put the terminal on descriptor 3 and the control pipe on 4.
  pollfd commands{4, POLLIN, 0};
  for (;;) {
    // WNOHANG keeps the loop free to take commands. Without WUNTRACED a stop is not returned, so a
    // stopped job just keeps the loop going.
    pid_t ended = ::waitpid(job, &status, WNOHANG);
    if (ended == job) break;
    if (ended < 0 && errno != EINTR) ::_exit(127);
    if (::poll(&commands, 1, 10) <= 0) continue;
    char command = 0;
    if (::read(4, &command, 1) != 1) {
      // poll skips a negative descriptor and becomes a plain 10 ms pause. A closed pipe left in
      // place would wake it at once each time, and the loop would spin.
      commands.fd = -1;  // the test has closed it
      continue;
    }
    // The terminal is taken away before SIGCONT, so the job already stands in the background when
    // it wakes.
    if (command == 'b') {
      ::tcsetpgrp(3, ::getpgrp());
      ::kill(job, SIGCONT);
    } else if (command == 'f') {
      ::tcsetpgrp(3, job);
    }
  }
  if (WIFEXITED(status)) ::_exit(WEXITSTATUS(status));
  // The shell now dies of the job's signal, so that its own wait status shows the same one. That
  // needs the default action and an unblocked signal. The exit code after it, such as 128 + 15 =
  // 143, serves if the signal does not end the process.
  int signal = WTERMSIG(status);
  ::signal(signal, SIG_DFL);
  sigset_t all;
  sigfillset(&all);
  ::sigprocmask(SIG_UNBLOCK, &all, nullptr);
  ::kill(::getpid(), signal);
  ::_exit(128 + signal);
}

}  // namespace

bool SameModes(const termios& a, const termios& b) {
  // The line discipline and the separate speed fields are left out of the comparison.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
         std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

// The model is declared before options_ and so initialised first: it reads the size before the
// options are moved away.
PtyProgram::PtyProgram(const std::string& path, const std::vector<std::string>& arguments, PtyOptions options)
    : model(options.rows, options.columns, pc::ColourMode::ansi16), options_(std::move(options)) {
  termios modes = CookedModes();
  winsize size{};
  size.ws_row = static_cast<unsigned short>(options_.rows);
  size.ws_col = static_cast<unsigned short>(options_.columns);
  // This process keeps the slave side open too. Modes and Unread work through it, and reading the
  // master does not fail merely because the program has closed its side.
  if (::openpty(&master_, &slave_, nullptr, &modes, &size) != 0) throw std::runtime_error("openpty");
  ::tcgetattr(slave_, &before_);
  int report[2];
  if (::pipe(report) != 0) throw std::runtime_error("pipe");
  std::vector<std::string> argv = {path};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    std::string entry = *variable;
    // The COLORTERM of whoever runs the tests is dropped, so that only the options decide it, for
    // the program and for the model alike.
    if (!entry.starts_with("COLORTERM=")) environment.push_back(entry);
  }
  environment.insert(environment.end(), options_.environment.begin(), options_.environment.end());
  for (const std::string& entry : options_.environment)
    if (entry.starts_with("COLORTERM=")) model.colours = pc::ColourMode::direct;
  int jobPipe[2];
  int control[2];
  if (::pipe(jobPipe) != 0 || ::pipe(control) != 0) throw std::runtime_error("pipe");
  std::fflush(nullptr);
  leader_ = ::fork();
  if (leader_ < 0) throw std::runtime_error("fork");
  if (leader_ == 0)
    RunAsShell(slave_, report[1], jobPipe[1], control[0], path, argv, environment, options_.underShell,
               options_.ignoreHangup);
  ::close(jobPipe[1]);
  ::close(control[0]);
  // The write end of the job pipe had to be closed here before the read below: if the child ends
  // without telling an id, the read then returns 0 and pid becomes -1, where it would otherwise
  // block.
  control_ = control[1];
  // The shell tells the job's process id.
  if (::read(jobPipe[0], &pid, sizeof pid) != sizeof pid) pid = -1;
  ::close(jobPipe[0]);
  ::close(report[1]);
  // Both descriptors become non-blocking because Pump reads each until nothing is left, and the
  // last read would hang.
  reportRead_ = report[0];
  ::fcntl(master_, F_SETFL, O_NONBLOCK);
  ::fcntl(reportRead_, F_SETFL, O_NONBLOCK);
}

PtyProgram::~PtyProgram() {
  // Once ended_ is set the child has been reaped and its id may belong to another process, so no
  // signal is sent.
  if (!ended_) {
    // The check matters: kill with -1 would signal every process it may reach.
    if (pid > 0) ::kill(pid, SIGKILL);
    ::kill(leader_, SIGKILL);
    ::waitpid(leader_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
  ::close(slave_);
  ::close(reportRead_);
  ::close(control_);
}

void PtyProgram::Type(std::string_view bytes) {
  while (master_ >= 0 && !bytes.empty()) {
    ssize_t n = ::write(master_, bytes.data(), bytes.size());
    // A short write goes on with the rest, and a full terminal buffer is tried again at once. Any
    // other error drops what is left.
    if (n > 0) bytes.remove_prefix(static_cast<std::size_t>(n));
    else if (errno != EAGAIN && errno != EINTR) return;
  }
}

void PtyProgram::Answer() {
  // Answers in the order asked, as a terminal gives them.
  auto answer = [&](std::string bytes) {
    long long due = NowMilliseconds() + options_.answerDelayMilliseconds;
    if (options_.answerHalvesGapMilliseconds == 0 || bytes.size() < 2) {
      pending_.push_back({due, bytes});
      return;
    }
    // With a delay of 50 and a gap of 20, a 5-byte answer becomes 2 bytes due at 50 ms and 3 bytes
    // due at 70 ms.
    std::size_t half = bytes.size() / 2;
    pending_.push_back({due, bytes.substr(0, half)});
    pending_.push_back({due + options_.answerHalvesGapMilliseconds, bytes.substr(half)});
  };
  auto deviceString = [](const std::string& body) { return "\x1bP" + body + "\x1b\\"; };
  // The index moves past a question even when the options leave it unanswered, so each is looked
  // at once.
  for (; questionsAnswered_ < model.questions.size(); ++questionsAnswered_) {
    const std::string& question = model.questions[questionsAnswered_];
    if (question == "keyboard" && options_.speaksKeyboardProtocol) answer("\x1b[?0u");
    if (question == "version" && !options_.version.empty()) answer(deviceString(">|" + options_.version));
    // Two spaces, because the setting's own name is a space followed by q.
    if (question == "setting  q" && !options_.cursorShape.empty()) answer(deviceString("1$r" + options_.cursorShape));
    if (question == "setting m" && !options_.colourSetting.empty()) answer(deviceString("1$r" + options_.colourSetting));
    if (question == "secondary attributes" && options_.identity >= 0)
      answer("\x1b[>" + std::to_string(options_.identity) + ";7006;1c");
    if (question == "attributes") {
      if (!options_.otherAnswer.empty()) answer(options_.otherAnswer);
      if (options_.answersAttributes) answer("\x1b[?62;22c");
    }
  }
  long long now = NowMilliseconds();
  // Only the front is checked. An answer due earlier still waits behind a later half ahead of it,
  // so answers never mix.
  while (!pending_.empty() && pending_.front().dueMilliseconds <= now) {
    Type(pending_.front().bytes);
    pending_.erase(pending_.begin());
  }
}

void PtyProgram::Pump(int milliseconds) {
  // After HangUp master_ is -1, which poll skips.
  std::array<pollfd, 2> watched = {{{master_, POLLIN, 0}, {reportRead_, POLLIN, 0}}};
  ::poll(watched.data(), watched.size(), milliseconds);
  char buffer[8192];
  ssize_t n;
  while (master_ >= 0 && (n = ::read(master_, buffer, sizeof buffer)) > 0) {
    output.append(buffer, static_cast<std::size_t>(n));
    model.Feed({buffer, static_cast<std::size_t>(n)});
  }
  while ((n = ::read(reportRead_, buffer, sizeof buffer)) > 0) reportPartial_.append(buffer, static_cast<std::size_t>(n));
  // Only whole lines become reports: "ready\nsi" adds "ready" and keeps "si" for the next read.
  for (std::size_t end; (end = reportPartial_.find('\n')) != std::string::npos;) {
    reports.push_back(reportPartial_.substr(0, end));
    reportPartial_.erase(0, end + 1);
  }
  Answer();
  if (!ended_) {
    int status = 0;
    // A child can be reaped once, so its status is kept here for WaitForEnd.
    if (::waitpid(leader_, &status, WNOHANG) == leader_) {
      ended_ = true;
      status_ = status;
    }
  }
}

bool PtyProgram::WaitUntil(const std::function<bool()>& condition, int milliseconds) {
  long long deadline = NowMilliseconds() + milliseconds;
  for (;;) {
    // The condition is tested before the time, so it is tried at least once, and again after the
    // last Pump.
    if (condition()) return true;
    long long left = deadline - NowMilliseconds();
    if (left <= 0) return false;
    // Short turns of at most 10 ms, since a due answer, the child's end or a stop does not wake
    // poll by itself.
    Pump(static_cast<int>(std::min<long long>(left, 10)));
  }
}

bool PtyProgram::WaitForReport(const std::string& line, int milliseconds) {
  return WaitUntil([&] { return std::find(reports.begin(), reports.end(), line) != reports.end(); }, milliseconds);
}

bool PtyProgram::WaitForOutput(std::string_view text, int milliseconds) {
  return WaitUntil([&] { return output.find(text) != std::string::npos; }, milliseconds);
}

int PtyProgram::WaitForEnd(int milliseconds) {
  if (!WaitUntil([&] { return ended_; }, milliseconds)) return -1;
  // Pump reads first and checks for the end afterwards, so bytes written in between are fetched by
  // one more turn.
  Pump(0);
  return status_;
}

bool PtyProgram::WaitForStop(int milliseconds) {
  // The job's state as the kernel shows it: T when stopped.
  auto stopped = [&] {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The line reads like "1234 (name) T ...". The name may itself hold spaces and brackets, so
    // the last bracket is sought, and the state stands two characters after it.
    std::size_t end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'T';
  };
  bool stoppedInTime = WaitUntil(stopped, milliseconds);
  Pump(20);  // what it wrote before it stopped
  return stoppedInTime;
}

void PtyProgram::Signal(int signal) { ::kill(pid, signal); }

void PtyProgram::Background() {
  [[maybe_unused]] ssize_t sent = ::write(control_, "b", 1);
}

void PtyProgram::Foreground() {
  [[maybe_unused]] ssize_t sent = ::write(control_, "f", 1);
}

void PtyProgram::HangUp() {
  ::close(master_);
  // Type, Pump and the destructor all take -1 as no master.
  master_ = -1;
}

void PtyProgram::Resize(int rows, int columns) {
  // A terminal of the new size that keeps the modes, the queries seen and
  // the cells that still fit, as xterm keeps them.
  TerminalModel resized(rows, columns, model.colours);
  // Cells count from 1. Going from 25 by 80 to 30 by 40 copies rows 1 to 25 and columns 1 to 40.
  for (int row = 1; row <= std::min(rows, model.rows); ++row)
    for (int column = 1; column <= std::min(columns, model.columns); ++column)
      resized.At(row, column) = model.At(row, column);
  resized.privateModes = model.privateModes;
  resized.keyboardStack = model.keyboardStack;
  resized.keyboardQueries = model.keyboardQueries;
  resized.attributeQueries = model.attributeQueries;
  // questionsAnswered_ indexes this list, so losing it would make Answer pass over later
  // questions.
  resized.questions = model.questions;
  resized.savedModes = model.savedModes;
  resized.keypadApplication = model.keypadApplication;
  resized.cursorVisible = model.cursorVisible;
  model = resized;
  // The kernel sends SIGWINCH to the foreground group when the size differs from the old one.
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ::ioctl(master_, TIOCSWINSZ, &size);
}

termios PtyProgram::Modes() const {
  termios modes{};
  ::tcgetattr(slave_, &modes);
  return modes;
}

std::string PtyProgram::Unread() {
  // Raw for a moment, so that an unfinished line can be read too.
  termios modes = Modes();
  termios raw = modes;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  // With both at 0 a read returns at once, even with nothing there. TCSANOW is needed below, as a
  // flushing change would throw away the very bytes sought. They are consumed, so a second call
  // gives only newer ones.
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(slave_, TCSANOW, &raw);
  std::string unread;
  char buffer[256];
  ssize_t n;
  while ((n = ::read(slave_, buffer, sizeof buffer)) > 0) unread.append(buffer, static_cast<std::size_t>(n));
  ::tcsetattr(slave_, TCSANOW, &modes);
  return unread;
}

}  // namespace termtest
