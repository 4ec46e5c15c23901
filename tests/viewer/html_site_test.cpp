// quilo --html=DIR on the scripted machine: the pages it writes, their
// names and links, the text escaped, and a folder that is never left half
// written: a failure at any one change to the disk leaves it as it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "pc/scripted_machine.h"
#include "tests/support/process.h"
#include "viewer/viewer.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;

// The site's files and their bytes.
using Files = std::map<std::string, std::string>;

class HtmlSite : public ::testing::Test {
 protected:
  void SetUp() override {
    m.SetCurrentDirectory("\\SET");
    m.WriteHostFile("\\SET\\MENU.PRM",
                    "/T78;31;75;30\r\n/B47;46;44;2\r\n"
                    "<File;Working with files;0>\r\n"
                    "[Open;Opening a file;0]\r\n"
                    "[-;;0]\r\n"
                    "[Print;Not here;-1]\r\n"
                    "[Gone;A file that is not there;0]\r\n"
                    "[Paged;Pages;0]\r\n"
                    "[Big;Too large;0]\r\n"
                    "<Edit;Changing the text;0>\r\n"
                    "[A ../b;Up and away;0]\r\n"
                    "[Help? me;Wild;0]\r\n"
                    "[\xC3\x9C"
                    "ber alles;Beyond ASCII;0]\r\n"
                    "[../..;Gone up;0]\r\n"
                    "<About;About it;0>\r\n"
                    "<Quit;Leave;0>\r\n");
    m.WriteHostFile("\\SET\\FILEOPEN.HLP", "To open <script>alert(1)</script> & \"quote\" 'it'\r\n");
    std::string paged = "<\r\n";
    for (int page = 1; page <= 3; ++page) {
      for (int k = 1; k <= 5; ++k) paged += "page " + std::to_string(page) + " line " + std::to_string(k) + "\r\n";
      paged += "<\r\n";
    }
    for (int k = 0; k < 20; ++k) paged += "\r\n";  // a text longer than the window
    m.WriteHostFile("\\SET\\FILEPAGE.HLP", paged + "the end\r\n");
    // Help files that items of odd texts name: their pages are named by
    // the site, never by the texts.
    m.WriteHostFile("\\SET\\EditA ...HLP", "Up the folders\r\n");
    m.WriteHostFile("\\SET\\EDITHELP.HLP", "A wildcard after the name\r\n");
    m.WriteHostFile(
        "\\SET\\Edit\xC3\x9C"
        "ber.HLP",
        "Beyond ASCII\r\n");
    m.WriteHostFile("\\SET\\ABOU.HLP", "About\r\n");
    m.WriteHostFile("\\SET\\FILEBIG.HLP", std::string(16001, 'x'));
  }

  int Publish(pc::ScriptedMachine& machine, const std::string& dir = "site") {
    Options options = ReadOptions({"--html=" + dir, "MENU.PRM"}, machine.Disk());
    return machine.Run([&](pc::Machine& pc) { return RunViewerWith(pc, options); }).exitCode;
  }

  Files Folder(const std::string& dosFolder) const {
    Files files;
    std::string host = m.HostPathOf(dosFolder);
    if (!fs::exists(host)) return files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(host))
      files[fs::relative(entry.path(), host).string()] =
          entry.is_regular_file() ? support::ReadWholeFile(entry.path().string()) : std::string("(folder)");
    return files;
  }

  pc::ScriptedMachine m;
};

std::vector<std::string> Hrefs(const std::string& page) {
  std::vector<std::string> hrefs;
  const std::string opening = "href=\"";
  for (std::size_t at = page.find(opening); at != std::string::npos; at = page.find(opening, at + 1)) {
    std::size_t start = at + opening.size();
    hrefs.push_back(page.substr(start, page.find('"', start) - start));
  }
  return hrefs;
}

// Whether the text at `at` opens or closes one of the page's own elements.
bool OwnTagAt(const std::string& page, std::size_t at) {
  std::size_t name = at + (page.compare(at, 2, "</") == 0 ? 2 : 1);
  for (const char* tag : {"!DOCTYPE", "html", "head", "meta", "title", "style", "body", "pre", "span", "a"}) {
    std::size_t end = name + std::string(tag).size();
    if (page.compare(name, end - name, tag) == 0 && end < page.size() && (page[end] == ' ' || page[end] == '>'))
      return true;
  }
  return false;
}

TEST_F(HtmlSite, WritesTheIndexAndAPageForEachTopicWithAHelpFile) {
  Files before = Folder("\\SET");
  EXPECT_EQ(Publish(m), 0);
  Files after = Folder("\\SET");
  for (const auto& [name, bytes] : after) {
    if (name.starts_with("site")) continue;
    EXPECT_EQ(before.count(name), 1u) << name << " written outside the site";
  }
  EXPECT_EQ(after.size(), before.size() + 8) << "the folder and its seven pages, nothing else";
  Files site = Folder("\\SET\\site");
  std::set<std::string> names;
  for (const auto& [name, bytes] : site) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"index.html", "01-file-open.html", "02-file-paged.html", "03-edit-a-b.html",
                                          "04-edit-help-me.html", "05-edit-ber-alles.html", "06-about.html"}));
  EXPECT_EQ(m.ErrorOutput(),
            "MENU.PRM:7: warning: no help file FileGone.HLP for item \"Gone\": looked in . and C:\\QUILO\\\n"
            "MENU.PRM:14: warning: no help file Edit../..HLP for item \"../..\": looked in . and C:\\QUILO\\\n"
            "FILEBIG.HLP:1: warning: the help file is 16001 bytes; the viewer passes over a file of more than "
            "16000\n");
  EXPECT_EQ(Folder("\\SET\\site")["index.html"].find("FILEBIG"), std::string::npos);
  EXPECT_EQ(Folder("\\SET\\site")["index.html"].find("file-big"), std::string::npos) << "Big is not linked";
  EXPECT_EQ(m.Output(), "");
}

TEST_F(HtmlSite, EveryLinkOfEveryPageLeadsToAFileOrAnAnchorOfTheSite) {
  ASSERT_EQ(Publish(m), 0);
  Files site = Folder("\\SET\\site");
  int links = 0;
  for (const auto& [name, page] : site) {
    for (const std::string& href : Hrefs(page)) {
      ++links;
      std::string file = href.substr(0, href.find('#'));
      std::string anchor = href.find('#') == std::string::npos ? "" : href.substr(href.find('#') + 1);
      const std::string& target = file.empty() ? page : site[file];
      EXPECT_TRUE(file.empty() || site.count(file) == 1) << name << ": " << href;
      if (!anchor.empty()) {
        EXPECT_NE(target.find("id=\"" + anchor + "\""), std::string::npos) << name << ": " << href;
      }
      EXPECT_EQ(href.find(':'), std::string::npos) << name << ": " << href << " is not relative";
      EXPECT_EQ(href.find('/'), std::string::npos) << name << ": " << href << " leaves the folder";
    }
  }
  EXPECT_GT(links, 30);
  // The index leads to every page, and each page back to it.
  for (const auto& [name, page] : site)
    if (name != "index.html") {
      EXPECT_NE(site["index.html"].find("href=\"" + name + "\""), std::string::npos) << name;
      EXPECT_NE(page.find("href=\"index.html\""), std::string::npos) << name;
    }
}

TEST_F(HtmlSite, TheHelpTextAndTheMenuAreTextNeverMarkup) {
  ASSERT_EQ(Publish(m), 0);
  Files site = Folder("\\SET\\site");
  const std::string& page = site["01-file-open.html"];
  EXPECT_NE(page.find("To open &lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;quote&quot; &#39;it&#39;"),
            std::string::npos);
  // Every "<" of a page opens one of the page's own elements, and no byte
  // of the control range but the line ends is left.
  for (const auto& [name, bytes] : site) {
    EXPECT_EQ(bytes.find("<script"), std::string::npos) << name;
    for (std::size_t at = bytes.find('<'); at != std::string::npos; at = bytes.find('<', at + 1))
      EXPECT_TRUE(OwnTagAt(bytes, at)) << name << ": " << bytes.substr(at, 20);
    for (char c : bytes) EXPECT_FALSE(static_cast<unsigned char>(c) < 32 && c != '\n') << name << ": byte " << int(c);
  }
  EXPECT_NE(site["index.html"].find(" ../b"), std::string::npos) << "the item's text shown as it is";
  EXPECT_NE(site["index.html"].find("\xC3\x9C</span><span class=\"c4E\">ber alles"), std::string::npos)
      << "in UTF-8, its hot letter coloured";
}

TEST_F(HtmlSite, TheColoursAreTheSettingsInForce) {
  ASSERT_EQ(Publish(m), 0);
  Files site = Folder("\\SET\\site");
  // /T78: the menu colour 4Eh, yellow on red; /B47;46: text 2Fh, white on
  // green, frame 2Eh, yellow on green; frame type 2, double lines.
  EXPECT_NE(site["index.html"].find(".c4E{color:#FFFF55;background:#AA0000}"), std::string::npos);
  EXPECT_NE(site["index.html"].find(".c4B{color:#55FFFF;background:#AA0000}"), std::string::npos) << "hot letters";
  const std::string& page = site["01-file-open.html"];
  EXPECT_NE(page.find(".c2F{color:#FFFFFF;background:#00AA00}"), std::string::npos);
  EXPECT_NE(page.find("<span class=\"c2E\">\xE2\x95\x94\xE2\x95\x90"), std::string::npos) << "a double frame";
  EXPECT_NE(page.find("[Opening a file]"), std::string::npos) << "the title in the frame";
}

TEST_F(HtmlSite, APagedFileIsOneWindowAPageWithAnAnchorEach) {
  ASSERT_EQ(Publish(m), 0);
  const std::string page = Folder("\\SET\\site")["02-file-paged.html"];
  for (const char* anchor : {"page-1", "page-2", "page-3", "page-4"})
    EXPECT_NE(page.find(std::string("<pre id=\"") + anchor + "\">"), std::string::npos) << anchor;
  EXPECT_EQ(page.find("page-5"), std::string::npos);
  EXPECT_NE(page.find("href=\"#page-2\""), std::string::npos) << "PgDn of page 1";
}

TEST_F(HtmlSite, APublishOverAnEarlierSiteKeepsWhatElseTheFolderHolds) {
  m.WriteHostFile("\\SET\\site\\notes.txt", "mine");
  m.WriteHostFile("\\SET\\site\\index.html", "an old index");
  ASSERT_EQ(Publish(m), 0);
  Files site = Folder("\\SET\\site");
  EXPECT_EQ(site["notes.txt"], "mine");
  EXPECT_NE(site["index.html"], "an old index");
  EXPECT_EQ(site.size(), 8u) << "seven pages and the notes, no folder left of the writing";
}

// The folder named as the shell names folders: the current one, and one
// with a "/" after it.
TEST_F(HtmlSite, TheFolderMayBeTheCurrentOneOrNamedWithASlashAfterIt) {
  EXPECT_EQ(Publish(m, "."), 0) << m.ErrorOutput();
  EXPECT_EQ(Folder("\\SET").count("index.html"), 1u);
  EXPECT_EQ(Publish(m, "out/"), 0) << m.ErrorOutput();
  EXPECT_EQ(Folder("\\SET\\out").size(), 7u);
}

struct RefusedFolder {
  const char* what;
  std::function<void(pc::ScriptedMachine&)> prepare;
  std::string dir;
  int exitCode;
  std::string errors;
};

void PrintTo(const RefusedFolder& c, std::ostream* out) { *out << c.what; }

class Refused : public HtmlSite, public ::testing::WithParamInterface<RefusedFolder> {};

TEST_P(Refused, WritesNothingAndSaysWhy) {
  const RefusedFolder& c = GetParam();
  c.prepare(m);
  Files before = Folder("\\SET");
  EXPECT_EQ(Publish(m, c.dir), c.exitCode) << c.what;
  EXPECT_EQ(Folder("\\SET"), before) << c.what;
  std::string errors = m.ErrorOutput();
  EXPECT_EQ(errors.substr(errors.rfind("quilo:")), c.errors) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Folders, Refused,
    ::testing::Values(RefusedFolder{"a file", [](pc::ScriptedMachine& m) { m.WriteHostFile("\\SET\\site", "a file"); },
                                    "site", 2, "quilo: site: is not a folder\n"},
                      RefusedFolder{"in a folder that is not there", [](pc::ScriptedMachine&) {}, "none/site", 2,
                                    "quilo: none/site: cannot be made: No such file or directory\n"},
                      RefusedFolder{"a page's name a folder there",
                                    [](pc::ScriptedMachine& m) { m.WriteHostFile("\\SET\\site\\index.html\\x", ""); },
                                    "site", 2, "quilo: site/index.html: is a folder, not a file\n"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Every change that writing the site makes to the disk fails in turn, as
// a full disk, a folder it may not write in and a read-only disk fail it:
// each time the run says so and ends with 1, and the folder is as it was,
// made anew or holding an earlier site.
TEST_F(HtmlSite, AFailureAtAnyChangeToTheDiskLeavesTheFolderAsItWas) {
  struct Fault {
    int error;
    const char* words;
  };
  for (bool earlier : {false, true}) {
    // A machine over the test's files, the earlier site in place or none.
    auto machineOf = [&](std::unique_ptr<pc::ScriptedMachine>& machine) {
      machine = std::make_unique<pc::ScriptedMachine>();
      machine->SetCurrentDirectory("\\SET");
      for (const auto& [name, bytes] : Folder("\\SET")) machine->WriteHostFile("\\SET\\" + name, bytes);
      if (earlier) machine->WriteHostFile("\\SET\\site\\index.html", "an earlier site");
    };
    std::unique_ptr<pc::ScriptedMachine> clean;
    machineOf(clean);
    int before = clean->FileWrites();
    ASSERT_EQ(Publish(*clean), 0);
    int changes = clean->FileWrites() - before;
    ASSERT_GT(changes, 10);
    for (const Fault& fault : {Fault{ENOSPC, "No space left on device"}, Fault{EACCES, "Permission denied"},
                               Fault{EROFS, "Read-only file system"}}) {
      for (int n = 1; n <= changes; ++n) {
        std::unique_ptr<pc::ScriptedMachine> machine;
        machineOf(machine);
        auto folder = [&] {
          Files files;
          std::string host = machine->HostPathOf("\\SET");
          for (const fs::directory_entry& entry : fs::recursive_directory_iterator(host))
            files[fs::relative(entry.path(), host).string()] =
                entry.is_regular_file() ? support::ReadWholeFile(entry.path().string()) : "(folder)";
          return files;
        };
        Files was = folder();
        machine->FailFileWrite(n, fault.error);
        int code = Publish(*machine);
        std::string what = std::string(fault.words) + " at change " + std::to_string(n) + " of " +
                           std::to_string(changes) + (earlier ? " over an earlier site" : "");
        const std::string& errors = machine->ErrorOutput();
        if (n == changes) {
          // The last is the removal of the emptied folder the files were
          // written in, once the site is in place.
          EXPECT_EQ(code, 0) << what << ": " << errors;
          EXPECT_NE(errors.find("site/.quilo-site-1: an empty folder left behind: " + std::string(fault.words)),
                    std::string::npos)
              << what << ": " << errors;
          continue;
        }
        EXPECT_EQ(code, 1) << what;
        EXPECT_NE(errors.find(fault.words), std::string::npos) << what << ": " << errors;
        if (errors.find("could not be put in place whole") == std::string::npos) {
          EXPECT_NE(errors.find("quilo: site: cannot be "), std::string::npos) << what << ": " << errors;
          EXPECT_EQ(folder(), was) << what;
          continue;
        }
        // A rename refused while the files go into place, one by one: each
        // is the earlier one or the new one whole, and nothing else is left.
        for (const auto& [name, bytes] : folder()) {
          EXPECT_EQ(name.find(".quilo-site"), std::string::npos) << what << ": " << name << " left of the writing";
          if (!name.starts_with("site/")) continue;
          bool old = was.count(name) == 1 && was[name] == bytes;
          bool fresh = clean->ReadHostFile("\\SET\\site\\" + name.substr(5)) == bytes;
          EXPECT_TRUE(old || fresh) << what << ": " << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace viewer
