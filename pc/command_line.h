// The host's command line, where the Linux outside meets the DOS inside: the
// words a program is started with are GNU options, file arguments, or the
// DOS switches of its command tail.
//
// - "--name", "--name=value", "--name value", "-x", "-xvalue", "-x value"
//   are options of the program's table, and a long name may be cut short
//   as long as it fits one option alone ("--vers"); "--" ends the options,
//   and every word after it is a file argument.
// - A word is a host path when it names an entry of the host, when its
//   first component names a folder of the host, spelt exactly, whatever
//   the rest ("/etc/foo.txt", "docs/x.txt" with "docs" there), or when it
//   holds no "/" ("notes.txt"). Every other word is DOS switch text, which
//   the program reads by DOS's rules: "/V", "/Fnotes", "/PMY/DC:\HELP",
//   "/?", "X/C".
// - A word after a DOS word that ends in a switch letter which takes a
//   value ("/F notes"), or inside a double quote that a DOS word opened, is
//   DOS text too; any other word is a file argument.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/dos_disk.h"

namespace pc {

struct OptionForm {
  std::string_view longName;  // without the "--"
  char shortName = 0;         // 0 for none
  bool takesValue = false;
};

struct GivenOption {
  std::size_t form = 0;  // index into the table
  std::string value;
};

struct CommandLine {
  std::vector<GivenOption> options;   // in the order given
  std::vector<std::string> files;     // file arguments, in order
  std::vector<std::string> dosWords;  // the words of the DOS command tail
  std::string error;                  // a usage error, one line; empty when none
};

// Whether a word of the command line is a host path rather than DOS switch
// text, looked up on `host`: a word of one component ("/V") with a single
// lstat of its own spelling.
bool NamesHostPath(const DosDisk& host, const std::string& word);

// `valueLetters` are the program's DOS switch letters (upper case) whose
// value may follow after a blank; `arguments` are the words after the
// program's name; `host` is the disk over which a word's name is looked
// up. Two file arguments, or an empty one, are a usage error.
CommandLine ReadCommandLine(std::span<const OptionForm> table, std::string_view valueLetters,
                            const std::vector<std::string>& arguments, const DosDisk& host);

// The options of a program's table, whose entries hold theirs as `form`.
template <typename Entry, std::size_t count>
std::array<OptionForm, count> FormsOf(const Entry (&table)[count]) {
  std::array<OptionForm, count> forms{};
  for (std::size_t i = 0; i < count; ++i) forms[i] = table[i].form;
  return forms;
}

}  // namespace pc
