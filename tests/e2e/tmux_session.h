// A tmux session for the end-to-end tests: a real terminal emulator with a
// shell in its one pane, 80 x 25, on a server of the test's own. Keys go in
// with send-keys, the screen comes out with capture-pane, and the pane's
// modes (alternate screen, cursor, mouse reporting) with display-message.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace e2e {

bool TmuxInstalled();

class TmuxSession {
 public:
  TmuxSession(int rows = 25, int columns = 80);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Runs tmux with these arguments on this session's server; gives its output.
  std::string Tmux(const std::vector<std::string>& arguments) const;
  // Types a shell command line and Enter.
  void Command(const std::string& line) const;
  // Keys by tmux's names (Up, F1, C-Home, M-f, Escape, ...).
  void Keys(const std::vector<std::string>& names) const;
  // Bytes as they are, given in hexadecimal to send-keys -H.
  void Bytes(const std::string& bytes) const;

  std::vector<std::string> Screen() const;  // the pane's rows as text
  // The pane's value of a tmux format such as #{alternate_on}.
  std::string Format(const std::string& format) const;
  // Polls the screen until the condition holds; false when the time ran out.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& condition,
               int milliseconds = 5000) const;
  bool WaitForText(const std::string& text, int milliseconds = 5000) const;

  const std::string& Directory() const { return directory_; }

 private:
  std::string socket_;
  std::string directory_;
};

}  // namespace e2e
