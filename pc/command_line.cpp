#include "pc/command_line.h"

#include <sys/stat.h>

#include <cerrno>

#include "common/letter_case.h"
#include "pc/shown_text.h"

namespace pc {
namespace {

bool IsLetterOf(std::string_view letters, char c) {
  return c != 0 && letters.find(common::UpperLetter(c)) != std::string_view::npos;
}

// The path names an entry of the host, or names one that is no folder as
// if it were one ("notes.txt/"): a path, named wrongly.
bool HostHasEntry(const DosDisk& host, const std::string& path) {
  struct stat info {};
  return ::lstat(HostPlace(host, path).c_str(), &info) == 0 || errno == ENOTDIR;
}

bool HostHasFolder(const DosDisk& host, const std::string& path) {
  struct stat info {};
  return ::stat(HostPlace(host, path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool NamesHostPath(const DosDisk& host, const std::string& word) {
  if (word.find('/') == std::string::npos || HostHasEntry(host, word)) return true;
  // The first component, with the "/" that makes the word absolute; a word
  // of one component alone ("/V") is looked up once.
  std::size_t end = word.find('/', word.find_first_not_of('/'));
  return end != std::string::npos && end > 0 && HostHasFolder(host, word.substr(0, end));
}

namespace {

// Whether the DOS words so far leave a value to come after a blank: the
// last one ends in a switch letter that takes a value, or a double quote
// is open.
bool ValueToCome(const std::vector<std::string>& dosWords, std::string_view valueLetters) {
  if (dosWords.empty()) return false;
  std::size_t quotes = 0;
  for (const std::string& word : dosWords)
    for (char c : word) quotes += c == '"' ? 1 : 0;
  if (quotes % 2 == 1) return true;
  const std::string& last = dosWords.back();
  return last.size() >= 2 && last[last.size() - 2] == '/' && IsLetterOf(valueLetters, last.back());
}

// A long option by its name, or by the start of one name alone, as GNU
// programs take them ("--vers" for "--version"). `ambiguous` lists the
// names a start fits when it fits more than one.
const OptionForm* FindLong(std::span<const OptionForm> table, std::string_view name, std::size_t& index,
                           std::string& ambiguous) {
  for (index = 0; index < table.size(); ++index)
    if (table[index].longName == name) return &table[index];
  const OptionForm* found = nullptr;
  std::size_t fits = 0;
  for (std::size_t i = 0; i < table.size() && !name.empty(); ++i) {
    if (!table[i].longName.starts_with(name)) continue;
    ambiguous += std::string(fits++ == 0 ? "" : ", ") + "--" + std::string(table[i].longName);
    found = &table[i];
    index = i;
  }
  if (fits == 1) ambiguous.clear();
  return fits == 1 ? found : nullptr;
}

const OptionForm* FindShort(std::span<const OptionForm> table, char name, std::size_t& index) {
  for (index = 0; index < table.size(); ++index)
    if (table[index].shortName != 0 && table[index].shortName == name) return &table[index];
  return nullptr;
}

// The option that begins at arguments[i], with its value (i moves past a
// value given as the next word), or the usage error it makes.
void ReadOption(std::span<const OptionForm> table, const std::vector<std::string>& arguments, std::size_t& i,
                CommandLine& line) {
  const std::string& word = arguments[i];
  // The option, its name as the message shows it, and its value when
  // it came in the same word.
  std::size_t index = 0;
  const OptionForm* form = nullptr;
  std::string shownName;
  std::string ambiguous;
  std::string value;
  bool valueInWord = false;
  if (word[1] == '-') {
    std::size_t equals = word.find('=');
    std::string_view name = std::string_view(word).substr(2, equals == std::string::npos ? equals : equals - 2);
    form = FindLong(table, name, index, ambiguous);
    shownName = "--" + std::string(name);
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
      valueInWord = true;
    }
  } else {
    form = FindShort(table, word[1], index);
    shownName = word.substr(0, 2);
    if (word.size() > 2) {
      value = word.substr(2);
      valueInWord = true;
    }
  }
  if (form == nullptr) {
    line.error = ambiguous.empty() ? "unknown option " + Quoted(word[1] == '-' ? shownName : word)
                                   : "option " + Quoted(shownName) + " is ambiguous: " + ambiguous;
    return;
  }
  if (word[1] == '-') shownName = "--" + std::string(form->longName);
  if (!form->takesValue && valueInWord) {
    line.error = "option " + Quoted(shownName) + " takes no value";
    return;
  }
  if (form->takesValue && !valueInWord) {
    if (i + 1 >= arguments.size()) {
      line.error = "option " + Quoted(shownName) + " needs a value";
      return;
    }
    value = arguments[++i];
  }
  if (form->takesValue && value.empty()) {
    line.error = "option " + Quoted(shownName) + " needs a value, and it is empty";
    return;
  }
  line.options.push_back({index, value});
}

}  // namespace

CommandLine ReadCommandLine(std::span<const OptionForm> table, std::string_view valueLetters,
                            const std::vector<std::string>& arguments, const DosDisk& host) {
  CommandLine line;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size() && line.error.empty(); ++i) {
    const std::string& word = arguments[i];
    if (optionsEnded) {
      line.files.push_back(word);
      continue;
    }
    if (word == "--") {
      optionsEnded = true;
      continue;
    }
    if (word.size() >= 2 && word[0] == '-') {
      ReadOption(table, arguments, i, line);
      continue;
    }
    bool dosText = ValueToCome(line.dosWords, valueLetters) || !NamesHostPath(host, word);
    (dosText ? line.dosWords : line.files).push_back(word);
  }
  if (!line.error.empty()) return line;
  if (line.files.size() >= 2)
    line.error = "two files named: " + ShownName(line.files[0]) + " and " + ShownName(line.files[1]);
  else if (!line.files.empty() && line.files[0].empty())
    line.error = "an empty file name";
  return line;
}

}  // namespace pc
