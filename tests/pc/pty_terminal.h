// A program run on a pseudo-terminal whose other end the test plays: what
// the program writes goes into a TerminalModel, the test types, answers
// the program's queries as a terminal would (device attributes, and the
// keyboard protocol's flags when it is to speak it), resizes the terminal
// and sends signals. The program reports what it sees on descriptor 3.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/pc/terminal_model.h"

namespace termtest {

struct PtyOptions {
  int rows = 25;
  int columns = 80;
  bool answersAttributes = true;   // answers CSI c
  bool speaksKeyboardProtocol = false;  // answers CSI ? u first
  int answerDelayMilliseconds = 0;
  // The answers to XTVERSION (the name and version, "XTerm(388)") and to
  // DECRQSS for the cursor's shape ("2 q") and for SGR ("0;48:2::1:2:3m");
  // empty: not answered. `otherAnswer` is typed as it is before the device
  // attributes; with a gap, every answer comes in two reads that far apart.
  std::string version;
  std::string cursorShape;
  std::string colourSetting;
  std::string otherAnswer;
  int identity = -1;  // the first number of the secondary device attributes; -1: not answered
  int answerHalvesGapMilliseconds = 0;
  std::vector<std::string> environment;  // NAME=value added for the program
  bool underShell = true;  // run as a job under a stand-in shell with job control
  bool ignoreHangup = false;  // started with SIGHUP ignored, as nohup starts a program
};

class PtyProgram {
 public:
  PtyProgram(const std::string& path, const std::vector<std::string>& arguments, PtyOptions options = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  void Type(std::string_view bytes);
  // Reads what the program writes and reports until the condition holds or
  // the time is up; gives the condition's last value.
  bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 5000);
  bool WaitForReport(const std::string& line, int milliseconds = 5000);
  bool WaitForOutput(std::string_view text, int milliseconds = 5000);
  // Reads on until the program has ended; gives the wait status.
  int WaitForEnd(int milliseconds = 5000);
  // Until the program stands stopped (SIGTSTP): true when it does.
  bool WaitForStop(int milliseconds = 5000);
  void Signal(int signal);
  // The terminal goes away, as when its window is closed.
  void HangUp();
  // The stand-in shell's bg (after a stop) and fg (of the job running in
  // the background).
  void Background();
  void Foreground();
  // A new size for the terminal (and the model), which signals the program.
  void Resize(int rows, int columns);

  // The terminal's modes now, and as they were before the program ran.
  termios Modes() const;
  const termios& ModesBefore() const { return before_; }
  // Bytes typed to the terminal that nobody has read, as a shell after the
  // program would read them.
  std::string Unread();

  pid_t pid = -1;  // the program's; it runs as a job under a stand-in shell
  std::string output;
  std::vector<std::string> reports;
  TerminalModel model;

 private:
  void Pump(int milliseconds);
  void Answer();
  PtyOptions options_;
  pid_t leader_ = -1;
  int master_ = -1;
  int slave_ = -1;
  int reportRead_ = -1;
  int control_ = -1;
  std::string reportPartial_;
  termios before_{};
  std::size_t questionsAnswered_ = 0;
  struct Pending {
    long long dueMilliseconds;
    std::string bytes;
  };
  std::vector<Pending> pending_;
  bool ended_ = false;
  int status_ = 0;
};

bool SameModes(const termios& a, const termios& b);

}  // namespace termtest
