#include "files/strrest.h"

#include "files/error_slot.h"
#include "files/utf8_text.h"

namespace files {
namespace {

constexpr char carriageReturn = '\r';
constexpr char lineFeed = '\n';
constexpr char endOfFile = '\x1A';  // Ctrl-Z

// One line of the data by the text rule: where it begins and ends, and where
// the next one begins (two bytes after its CR, so past the end of the data
// when the CR is the last byte or the one before it; one byte after its LF).
struct Line {
  std::size_t begin;
  std::size_t end;
  std::size_t next;
};

Line LineAt(std::string_view data, std::size_t start) {
  // The byte skipped after a CR may itself be a CR: an LF right after it
  // follows a CR, so it ends no line and stays in this one, as on DOS.
  std::size_t from = start;
  if (start > 0 && start < data.size() && data[start] == lineFeed && data[start - 1] == carriageReturn)
    ++from;
  // A plain loop: find_first_of asks memchr of the two line-end bytes for
  // every byte of the data, which was most of a help file's loading.
  std::size_t end = from;
  while (end < data.size() && data[end] != carriageReturn && data[end] != lineFeed) ++end;
  if (end == data.size()) return {start, data.size(), data.size()};
  return {start, end, end + (data[end] == carriageReturn ? 2 : 1)};
}

// The data of a text buffer by the text rule, and whether it is UTF-8 text,
// whose lines are decoded and whose byte-order mark is no part of it.
struct TextData {
  std::string_view data;
  bool utf8;
};

TextData DataOf(std::string_view buffer) {
  std::size_t size = buffer.find_last_not_of('\0');
  std::string_view data = size == std::string_view::npos ? buffer.substr(0, 0)
                                                         : buffer.substr(0, size + 1);
  if (!data.empty() && data.back() == endOfFile) data.remove_suffix(1);
  bool utf8 = IsUtf8Text(data);
  if (utf8 && data.starts_with(byteOrderMark)) data.remove_prefix(byteOrderMark.size());
  return {data, utf8};
}

int CountDataLines(std::string_view data) {
  int count = 0;
  for (std::size_t start = 0; start < data.size(); start = LineAt(data, start).next) ++count;
  return count;
}

}  // namespace

int CountLines(std::string_view buffer) { return CountDataLines(DataOf(buffer).data); }

void SplitLines(FileState& state, std::vector<std::string>& lines, std::size_t lowerBound,
                std::string_view buffer) {
  SetErrorCode(state, code::none);
  // Two passes: the lines are counted first, so that an array too small is
  // left as it was; then one sweep over the buffer makes each line's string
  // once, at its final length, so string memory is never churned by strings
  // that grow.
  TextData text = DataOf(buffer);
  std::string_view data = text.data;
  auto count = static_cast<std::size_t>(CountDataLines(data));
  std::size_t room = lines.size() > lowerBound ? lines.size() - lowerBound : 0;
  if (count > room) {
    SetErrorCode(state, code::arrayTooSmall);
    return;
  }
  std::size_t element = lowerBound;
  for (std::size_t start = 0; start < data.size();) {
    Line line = LineAt(data, start);
    std::string_view bytes = data.substr(line.begin, line.end - line.begin);
    if (text.utf8)
      lines[element++] = DecodeUtf8Text(bytes);
    else
      lines[element++].assign(bytes);
    start = line.next;
  }
}

}  // namespace files
