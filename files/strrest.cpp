#include "files/strrest.h"

#include "files/error_slot.h"

namespace files {
namespace {

constexpr char carriageReturn = '\r';
constexpr char endOfFile = '\x1A';  // Ctrl-Z

// One line of the data by the text rule: where it begins and ends, and where
// the next one begins (two bytes after its CR, so past the end of the data
// when the CR is the last byte or the one before it).
struct Line {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
};

Line LineAt(std::string_view data, std::size_t start) {
  std::size_t cr = data.find(carriageReturn, start);
  if (cr == std::string_view::npos) return {start, data.size(), data.size()};
  return {start, cr, cr + 2};
}

// The data of a text buffer by the text rule.
std::string_view TextData(std::string_view buffer) {
  std::size_t size = buffer.find_last_not_of('\0');
  std::string_view data = size == std::string_view::npos ? buffer.substr(0, 0)
                                                         : buffer.substr(0, size + 1);
  if (!data.empty() && data.back() == endOfFile) data.remove_suffix(1);
  return data;
}

int CountDataLines(std::string_view data) {
  int count = 0;
  for (std::size_t start = 0; start < data.size(); start = LineAt(data, start).next) ++count;
  return count;
}

}  // namespace

int CountLines(std::string_view buffer) { return CountDataLines(TextData(buffer)); }

void SplitLines(FileState& state, std::vector<std::string>& lines, std::size_t lowerBound,
                std::string_view buffer) {
  SetErrorCode(state, code::none);
  // Two passes: the lines are counted first, so that an array too small is
  // left as it was; then one sweep over the buffer makes each line's string
  // once, at its final length, so string memory is never churned by strings
  // that grow.
  std::string_view data = TextData(buffer);
  auto count = static_cast<std::size_t>(CountDataLines(data));
  std::size_t room = lines.size() > lowerBound ? lines.size() - lowerBound : 0;
  if (count > room) {
    SetErrorCode(state, code::arrayTooSmall);
    return;
  }
  std::size_t element = lowerBound;
  for (std::size_t start = 0; start < data.size();) {
    Line line = LineAt(data, start);
    lines[element++].assign(data.data() + line.begin, line.end - line.begin);
    start = line.next;
  }
}

}  // namespace files
