#include "pc/terminal/terminal_render.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "pc/code_page_437.h"
#include "tests/pc/terminal_model.h"

namespace pc {
namespace {

using termtest::TerminalModel;

// A renderer and a model terminal fed with everything it sends.
struct Presentation {
  explicit Presentation(int rows = 25, int columns = 80, ColourMode colours = ColourMode::direct)
      : model(rows, columns, colours) {
    ResetView(view, rows, columns);
    view.colours = colours;
  }

  std::string Show(const ScreenImage& image) {
    std::string bytes = RenderFrame(view, image);
    model.Feed(bytes);
    return bytes;
  }

  ::testing::AssertionResult ShowsAll(const ScreenImage& image) {
    int rows = std::min(model.rows, image.rows);
    int columns = std::min(model.columns, image.columns);
    std::string mismatch = model.Mismatch(image, rows, columns);
    if (!model.faults.empty()) return ::testing::AssertionFailure() << "terminal fault: " << model.faults.front();
    if (!mismatch.empty()) return ::testing::AssertionFailure() << mismatch;
    return ::testing::AssertionSuccess();
  }

  TerminalView view;
  TerminalModel model;
};

void Print(ScreenImage& image, int row, int column, std::string_view text, std::uint8_t attribute) {
  for (char c : text) image.At(row, column++) = {static_cast<std::uint8_t>(c), attribute};
}

void Fill(ScreenImage& image, std::uint8_t character, std::uint8_t attribute) {
  for (ScreenCell& cell : image.cells) cell = {character, attribute};
}

// Whether the bytes set the scrolling margins to given rows: ESC [ top ; bottom r.
bool SetsMargins(const std::string& bytes) {
  constexpr std::string_view digits = "0123456789";
  for (std::size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
    std::size_t top = at + 2;
    std::size_t semicolon = bytes.find_first_not_of(digits, top);
    if (semicolon == top || semicolon == std::string::npos || bytes[semicolon] != ';') continue;
    std::size_t r = bytes.find_first_not_of(digits, semicolon + 1);
    if (r != semicolon + 1 && r != std::string::npos && bytes[r] == 'r') return true;
  }
  return false;
}

// A help window as the viewer shows one: the menu bar on row 1, a double
// frame from row 3 to row 21 around 17 rows of text, a status line.
constexpr int windowTop = 4;
constexpr int windowBottom = 20;

std::string HelpLine(int line) {
  std::string text = "Line " + std::to_string(line) + " of the help text, with words to read: ";
  while (text.size() < 76) text += static_cast<char>('a' + (line + text.size()) % 26);
  return text;
}

ScreenImage HelpWindow(int firstLine, int left = 1, int right = 80) {
  ScreenImage image;
  Fill(image, 0xB0, 0x17);
  Print(image, 1, 1, std::string(80, ' '), 0x70);
  Print(image, 1, 3, "File  Edit  Search  Help", 0x70);
  int width = right - left - 1;
  Print(image, 3, left, "\xC9" + std::string(static_cast<std::size_t>(width), '\xCD') + "\xBB", 0x1F);
  for (int row = windowTop; row <= windowBottom; ++row) {
    std::string text = HelpLine(firstLine + row - windowTop);
    text.resize(static_cast<std::size_t>(width), ' ');
    Print(image, row, left, "\xBA", 0x1F);
    Print(image, row, left + 1, text, 0x1E);
    Print(image, row, right, "\xBA", 0x1F);
  }
  Print(image, 21, left, "\xC8" + std::string(static_cast<std::size_t>(width), '\xCD') + "\xBC", 0x1F);
  Print(image, 25, 1, "F1 Help  Esc Leave" + std::string(62, ' '), 0x30);
  return image;
}

TEST(TerminalRender, EveryByteShowsAsItsGlyphWithNoControlByteSent) {
  ScreenImage image;
  for (int value = 0; value < 256; ++value)
    image.At(value / 64 + 1, value % 64 + 1) = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value)};
  for (ColourMode colours : {ColourMode::direct, ColourMode::ansi16}) {
    Presentation screen(25, 80, colours);
    std::string bytes = screen.Show(image);
    EXPECT_TRUE(screen.ShowsAll(image));
    // Beyond the model: outside escape sequences, no byte below 32 and no DEL.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      auto b = static_cast<std::uint8_t>(bytes[i]);
      if (b == 0x1B) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "at byte " << i;
        i += 2;
        while (i < bytes.size() && !(bytes[i] >= 0x40 && bytes[i] <= 0x7E)) ++i;
        continue;
      }
      ASSERT_TRUE(b >= 0x20 && b != 0x7F) << "raw byte " << int(b) << " at " << i;
    }
  }
}

TEST(TerminalRender, TheGlyphsAreTheCodePagesAndTypedOnesComeBack) {
  std::set<std::string_view> seen;
  for (int value = 1; value < 256; ++value) {
    std::string_view glyph = GlyphOf(static_cast<std::uint8_t>(value));
    EXPECT_TRUE(seen.insert(glyph).second) << "byte " << value << " shares its glyph";
    if (value >= 128) {
      // Decode the UTF-8 and look it up again.
      auto lead = static_cast<std::uint8_t>(glyph[0]);
      char32_t c = lead & (0x7F >> glyph.size());
      for (std::size_t i = 1; i < glyph.size(); ++i) c = (c << 6) | (glyph[i] & 0x3F);
      EXPECT_EQ(Cp437Of(c), value) << "byte " << value;
    }
  }
  EXPECT_EQ(GlyphOf(0), " ");
  EXPECT_EQ(GlyphOf(1), "\xE2\x98\xBA");    // the smiley
  EXPECT_EQ(GlyphOf(13), "\xE2\x99\xAA");   // a note, not a carriage return
  EXPECT_EQ(GlyphOf(27), "\xE2\x86\x90");   // an arrow, not an escape
  EXPECT_EQ(GlyphOf(127), "\xE2\x8C\x82");  // the house
  EXPECT_EQ(GlyphOf(130), "\xC3\xA9");      // e acute
  EXPECT_EQ(GlyphOf(205), "\xE2\x95\x90");  // double horizontal line
  EXPECT_FALSE(Cp437Of(U'\u20AC'));         // the euro sign has no byte
}

TEST(TerminalRender, AttributesBecomeColoursInTheRightOrder) {
  struct Colours {
    std::uint8_t attribute;
    std::string direct;
    std::string ansi;
  };
  const std::vector<Colours> table = {
      {0x07, "\x1b[38;2;170;170;170;48;2;0;0;0m", "\x1b[37;40m"},
      {0x1E, "\x1b[38;2;255;255;85;48;2;0;0;170m", "\x1b[93;44m"},
      {0x4F, "\x1b[38;2;255;255;255;48;2;170;0;0m", "\x1b[97;41m"},
      {0x21, "\x1b[38;2;0;0;170;48;2;0;170;0m", "\x1b[34;42m"},
      {0x36, "\x1b[38;2;170;85;0;48;2;0;170;170m", "\x1b[33;46m"},
      {0x8C, "\x1b[38;2;255;85;85;48;2;0;0;0;5m", "\x1b[91;40;5m"},
      {0x78, "\x1b[38;2;85;85;85;48;2;170;170;170m", "\x1b[90;47m"},
  };
  for (const Colours& c : table) {
    ScreenImage image;
    Fill(image, 'X', c.attribute);
    for (ColourMode mode : {ColourMode::direct, ColourMode::ansi16}) {
      TerminalView view;
      ResetView(view, 25, 80);
      view.colours = mode;
      std::string bytes = RenderFrame(view, image);
      const std::string& want = mode == ColourMode::direct ? c.direct : c.ansi;
      // The colours from the terminal's own after the clear, the terminal's
      // own again at the end.
      EXPECT_TRUE(bytes.starts_with("\x1b[0m\x1b[r\x1b[2J\x1b[?25l" + want + "X"))
          << "attribute " << int(c.attribute) << (mode == ColourMode::direct ? " direct" : " ansi") << ": " << bytes;
      EXPECT_TRUE(bytes.ends_with("X\x1b[0m")) << bytes;
    }
  }
}

TEST(TerminalRender, OnlyWhatChangedIsSent) {
  Presentation screen;
  ScreenImage image = HelpWindow(1);
  std::string first = screen.Show(image);
  EXPECT_TRUE(screen.ShowsAll(image));
  EXPECT_EQ(screen.Show(image), "") << "nothing changed, nothing sent";

  // Every frame leaves the terminal in its own colours: the next sets both.
  image.At(10, 30).character = '#';
  EXPECT_EQ(screen.Show(image), "\x1b[10;30H\x1b[38;2;255;255;85;48;2;0;0;170m#\x1b[0m");
  EXPECT_TRUE(screen.ShowsAll(image));

  // Within a frame, only the colour that changes; no cursor move to the next cell.
  image.At(10, 31).attribute = 0x1C;
  image.At(10, 32).attribute = 0x1C;
  image.At(10, 33).attribute = 0x1A;
  EXPECT_EQ(screen.Show(image), "\x1b[38;2;255;85;85;48;2;0;0;170m" + std::string(GlyphOf(image.At(10, 31).character)) +
                                    std::string(GlyphOf(image.At(10, 32).character)) + "\x1b[38;2;85;255;85m" +
                                    std::string(GlyphOf(image.At(10, 33).character)) + "\x1b[0m");

  // A status line rewritten: one row's worth, a small part of the whole.
  Print(image, 25, 1, "Searching for: words" + std::string(60, ' '), 0x30);
  std::string row = screen.Show(image);
  EXPECT_TRUE(screen.ShowsAll(image));
  EXPECT_LT(row.size() * 10, first.size()) << row.size() << " bytes for a row, " << first.size() << " for all";
}

TEST(TerminalRender, ShortGapsAreWrittenOverAndLongOnesSkipped) {
  Presentation screen;
  ScreenImage image;
  screen.Show(image);
  image.At(5, 10).character = 'a';
  image.At(5, 12).character = 'b';  // one unchanged blank between
  image.At(5, 40).character = 'c';  // far along the same row
  image.At(7, 2).character = 'd';   // another row
  EXPECT_EQ(screen.Show(image), "\x1b[5;10H\x1b[38;2;170;170;170;48;2;0;0;0ma b\x1b[27Cc\x1b[7;2Hd\x1b[0m");
  EXPECT_TRUE(screen.ShowsAll(image));
}

TEST(TerminalRender, AWindowScrolledByALineIsScrolledByTheTerminal) {
  struct Step {
    const char* what;
    int firstLine;
    std::string region;
  };
  const std::vector<Step> steps = {
      {"one line down", 2,
       "\x1b[4;20r\x1b[20H\x1b"
       "D"},
      {"three lines down: the margins stay", 5,
       "\x1b[20H\x1b"
       "D\x1b"
       "D\x1b"
       "D"},
      {"one line up", 4, "\x1b[4H\x1bM"},
      {"four lines up", 0, "\x1b[4H\x1b[4L"},
      {"five lines down", 5, "\x1b[4H\x1b[5M"},
  };
  for (auto [left, right] : {std::pair{1, 80}, std::pair{6, 70}}) {
    Presentation screen;
    ScreenImage image = HelpWindow(1, left, right);
    screen.Show(image);
    for (const Step& step : steps) {
      image = HelpWindow(step.firstLine, left, right);
      std::string bytes = screen.Show(image);
      EXPECT_TRUE(bytes.starts_with(step.region)) << step.what << ", window from column " << left << ": " << bytes;
      EXPECT_TRUE(screen.ShowsAll(image)) << step.what;
    }
  }
}

TEST(TerminalRender, OneLineDownCostsAboutOneLine) {
  Presentation screen;
  screen.Show(HelpWindow(1));
  std::string step = screen.Show(HelpWindow(2));
  // The margins, the cursor to the bottom margin, one index, the new line's
  // 80 cells and their three colour changes: a tenth of drawing the 17 rows.
  EXPECT_LT(step.size(), 200u) << step;
  EXPECT_TRUE(SetsMargins(step)) << step;
}

TEST(TerminalRender, RowsThatChangeInPlaceAreNotScrolled) {
  Presentation screen;
  ScreenImage image = HelpWindow(1);
  screen.Show(image);
  for (int row = windowTop; row <= windowBottom; ++row) image.At(row, 5).character = '*';
  std::string bytes = screen.Show(image);
  EXPECT_FALSE(SetsMargins(bytes)) << bytes;
  EXPECT_TRUE(screen.ShowsAll(image));
}

std::string RowText(const TerminalModel& model, int row) {
  std::string text;
  for (int column = 1; column <= model.columns; ++column) text += model.At(row, column).glyph;
  return text;
}

// A terminal smaller than the screen says so in one line in its middle and
// shows nothing of the screen, until it is large enough; 80 x 24 shows rows
// 1 to 24, so that the common default size and tmux with its status line
// work.
TEST(TerminalRender, ATooSmallTerminalSaysWhatItNeeds) {
  struct Size {
    int rows, columns;
    std::string line;  // the middle row, or empty where the screen shows
  };
  const std::string needs = "Quilo needs a terminal of 80 x 25; this one is ";
  const std::vector<Size> table = {
      {24, 79, std::string(12, ' ') + needs + "79 x 24" + std::string(13, ' ')},
      {23, 80, std::string(13, ' ') + needs + "80 x 23" + std::string(13, ' ')},
      {20, 60, std::string(3, ' ') + needs + "60 x 20" + std::string(3, ' ')},
      {5, 30, needs.substr(0, 30)},
      {24, 80, ""},
      {25, 80, ""},
      {30, 120, ""},
  };
  for (const Size& size : table) {
    SCOPED_TRACE(std::to_string(size.columns) + " x " + std::to_string(size.rows));
    Presentation screen(size.rows, size.columns);
    ScreenImage image = HelpWindow(1);
    image.cursor = {true, 10, 10, false};
    screen.Show(image);
    EXPECT_TRUE(screen.model.faults.empty()) << screen.model.faults.front();
    if (size.line.empty()) {
      EXPECT_TRUE(screen.ShowsAll(image));
      EXPECT_TRUE(screen.model.cursorVisible);
      continue;
    }
    for (int row = 1; row <= size.rows; ++row) {
      std::string want =
          row == (size.rows + 1) / 2 ? size.line : std::string(static_cast<std::size_t>(size.columns), ' ');
      EXPECT_EQ(RowText(screen.model, row), want) << "row " << row;
    }
    EXPECT_EQ(screen.model.At((size.rows + 1) / 2, 1).background, -1) << "in the terminal's own colours";
    EXPECT_FALSE(screen.model.cursorVisible);
    // Nothing more while the size stays, whatever the screen does.
    image = HelpWindow(5);
    EXPECT_EQ(screen.Show(image), "");
  }
}

TEST(TerminalRender, MadeLargeEnoughTheScreenComesBackWhole) {
  Presentation screen(30, 100);
  ResetView(screen.view, 12, 60);
  ScreenImage image = HelpWindow(1);
  screen.Show(image);
  EXPECT_NE(RowText(screen.model, 6).find("this one is 60 x 12"), std::string::npos);
  // Still too small, another size: the line says it.
  ResizeView(screen.view, 20, 70);
  screen.Show(image);
  EXPECT_NE(RowText(screen.model, 10).find("this one is 70 x 20"), std::string::npos);
  EXPECT_EQ(RowText(screen.model, 6).find("60 x 12"), std::string::npos) << "the old line is gone";
  ResizeView(screen.view, 30, 100);
  std::string bytes = screen.Show(image);
  EXPECT_TRUE(bytes.starts_with("\x1b[0m\x1b[r\x1b[2J")) << "the line goes with a clear";
  EXPECT_TRUE(screen.ShowsAll(image));
  EXPECT_EQ(RowText(screen.model, 10).find("needs"), std::string::npos);
  EXPECT_TRUE(screen.model.faults.empty()) << screen.model.faults.front();
}

TEST(TerminalRender, AResetViewClearsAndAResizedOneRedraws) {
  Presentation screen(25, 100);
  ScreenImage image = HelpWindow(1);
  std::string first = screen.Show(image);
  EXPECT_TRUE(first.starts_with("\x1b[0m\x1b[r\x1b[2J"));
  // The columns right of the image keep the terminal's own colours.
  EXPECT_EQ(screen.model.At(5, 90).background, -1);
  ResetView(screen.view, 30, 100);
  screen.model = TerminalModel(30, 100, ColourMode::direct);
  std::string again = screen.Show(image);
  EXPECT_TRUE(again.starts_with("\x1b[0m\x1b[r\x1b[2J"));
  EXPECT_TRUE(screen.ShowsAll(image));
  // A resized view is drawn whole and not cleared; what lies outside the
  // image is erased in the terminal's own colours (kitty leaves reflowed
  // pieces of lines there, st fills new cells with the colour set), and
  // nothing inside changes on the way.
  termtest::ModelCell piece;
  piece.glyph = "#";
  piece.background = 1;
  for (int row = 1; row <= 30; ++row)
    for (int column = 81; column <= 100; ++column) screen.model.At(row, column) = piece;
  for (int column = 1; column <= 100; ++column) screen.model.At(28, column) = piece;
  ResizeView(screen.view, 30, 100);
  std::string resized = screen.Show(image);
  EXPECT_TRUE(resized.starts_with("\x1b[r\x1b[0m")) << resized;
  EXPECT_EQ(resized.find("\x1b[2J"), std::string::npos);
  EXPECT_TRUE(screen.ShowsAll(image));
  for (int row = 1; row <= 30; ++row) {
    for (int column = 1; column <= 100; ++column) {
      if (row <= 25 && column <= 80) continue;
      const termtest::ModelCell& cell = screen.model.At(row, column);
      ASSERT_TRUE(cell.glyph == " " && cell.background == -1) << "row " << row << " column " << column;
    }
  }
  EXPECT_TRUE(screen.model.faults.empty()) << screen.model.faults.front();
}

// In a terminal larger than the PC's screen, the cells right of column 80
// and below row 25 keep what the terminal shows there, through random
// frames, every scroll of a window, erased runs and a repaint in new
// colours: scrolls go in the default colours, so the blank columns they
// move stay blank in those colours.
TEST(TerminalRender, NothingOutsideThePcScreenChanges) {
  for (bool erase : {false, true}) {
    SCOPED_TRACE(erase ? "erasing fills the background" : "blanks written");
    Presentation screen(30, 100);
    screen.view.eraseFillsBackground = erase;
    std::mt19937 random(erase ? 7 : 11);
    ScreenImage image = HelpWindow(1);
    screen.Show(image);
    termtest::ModelCell mark;
    mark.glyph = "*";
    mark.background = 4;
    for (int row = 26; row <= 30; ++row)
      for (int column = 1; column <= 100; ++column) screen.model.At(row, column) = mark;
    const TerminalModel before = screen.model;
    auto outsideKept = [&]() -> ::testing::AssertionResult {
      for (int row = 1; row <= 30; ++row) {
        for (int column = 1; column <= 100; ++column) {
          if (row <= 25 && column <= 80) continue;
          const termtest::ModelCell& now = screen.model.At(row, column);
          const termtest::ModelCell& was = before.At(row, column);
          if (now.glyph != was.glyph || now.background != was.background || now.foreground != was.foreground)
            return ::testing::AssertionFailure() << "row " << row << " column " << column << " changed";
        }
      }
      return ::testing::AssertionSuccess();
    };
    int firstLine = 1;
    for (int frame = 0; frame < 300; ++frame) {
      int left = 1 + static_cast<int>(random() % 8);
      int right = 80 - static_cast<int>(random() % 8);
      switch (random() % 4) {
        case 0: firstLine += 1 + static_cast<int>(random() % 6); break;
        case 1: firstLine = std::max(0, firstLine - 1 - static_cast<int>(random() % 6)); break;
        case 2:
          image = HelpWindow(firstLine, left, right);
          for (int n = 0; n < 40; ++n)
            image.At(1 + static_cast<int>(random() % 25), 1 + static_cast<int>(random() % 80)) = {
                static_cast<std::uint8_t>(random() % 3 == 0 ? ' ' : random() % 256), static_cast<std::uint8_t>(random() % 128)};
          break;
        default:
          // A repaint, as after the colours changed: drawn whole, nothing cleared.
          RedrawView(screen.view);
          break;
      }
      if (random() % 4 != 2) image = HelpWindow(firstLine, left, right);
      std::string bytes = screen.Show(image);
      ASSERT_EQ(bytes.find("\x1b[2J"), std::string::npos) << "frame " << frame;
      ASSERT_TRUE(screen.ShowsAll(image)) << "frame " << frame;
      ASSERT_TRUE(outsideKept()) << "frame " << frame << ": " << bytes;
    }
  }
}

TEST(TerminalRender, TheCursorShowsWithItsShapeAndPlace) {
  Presentation screen;
  ScreenImage image;
  image.cursor = {true, 3, 7, false};
  std::string bytes = screen.Show(image);
  EXPECT_TRUE(bytes.ends_with("\x1b[3 q\x1b[3;7H\x1b[?25h")) << bytes;
  image.cursor.block = true;
  EXPECT_EQ(screen.Show(image), "\x1b[1 q");
  image.cursor.column = 8;
  EXPECT_EQ(screen.Show(image), "\x1b[C");
  // Hidden while cells are drawn, shown again at its place after.
  image.At(10, 10).character = 'x';
  EXPECT_EQ(screen.Show(image), "\x1b[?25l\x1b[10;10H\x1b[38;2;170;170;170;48;2;0;0;0mx\x1b[0m\x1b[3;8H\x1b[?25h");
  image.cursor.visible = false;
  EXPECT_EQ(screen.Show(image), "\x1b[?25l");
  EXPECT_EQ(screen.Show(image), "");
}

TEST(TerminalRender, CursorShapesFromTheBiosCursor) {
  struct Shape {
    std::uint8_t start, end;
    bool visible, block;
  };
  const std::vector<Shape> table = {
      {6, 7, true, false},    // the colour screen's underline
      {12, 13, true, false},  // the monochrome screen's underline
      {3, 7, true, true},     // the line editor's insert cursor
      {6, 13, true, true},
      {0, 7, true, true},
      {0x26, 7, false, false},  // bit 5: hidden
      {0x20, 0, false, true},
  };
  for (const Shape& s : table) {
    CursorLook look = CursorLookOf({4, 9, s.start, s.end}, 25, 80);
    EXPECT_EQ(look.visible, s.visible) << int(s.start) << "-" << int(s.end);
    if (s.visible) {
      EXPECT_EQ(look.block, s.block) << int(s.start) << "-" << int(s.end);
    }
    EXPECT_EQ(look.row, 5);
    EXPECT_EQ(look.column, 10);
  }
  EXPECT_TRUE(CursorLookOf({24, 79, 6, 7}, 25, 80).visible);
  EXPECT_FALSE(CursorLookOf({25, 0, 6, 7}, 25, 80).visible);
  EXPECT_FALSE(CursorLookOf({0, 80, 6, 7}, 25, 80).visible);
}

TEST(TerminalRender, TheMousePointerUsesTheDriversMasks) {
  // The viewer's pointer (foreground inverted, on red) and the driver's default (all inverted).
  EXPECT_EQ(PointerCell({'A', 0x1E}, 0x07FF, 0x4700), (ScreenCell{'A', 0x41}));
  EXPECT_EQ(PointerCell({'A', 0x1E}, 0x77FF, 0x7700), (ScreenCell{'A', 0x61}));
  EXPECT_EQ(PointerCell({'A', 0x9E}, 0x77FF, 0x7700), (ScreenCell{'A', 0x61}));  // blink cleared
  EXPECT_EQ(PointerCell({'A', 0x1E}, 0x0000, 0x0FDB), (ScreenCell{0xDB, 0x0F}));  // a block of its own
}

TEST(TerminalRender, LongRunsOfBlanksAreErasedWhereErasingKeepsTheColour) {
  ScreenImage image;
  Fill(image, ' ', 0x1E);
  Print(image, 3, 1, "short", 0x1E);
  for (bool erase : {false, true}) {
    Presentation screen;
    screen.view.eraseFillsBackground = erase;
    ScreenImage before;
    Fill(before, 'x', 0x1E);
    screen.Show(before);
    std::string bytes = screen.Show(image);
    EXPECT_TRUE(screen.ShowsAll(image)) << erase;
    EXPECT_EQ(bytes.find("\x1b[75X") != std::string::npos, erase) << bytes;
    if (erase) {
      EXPECT_LT(bytes.size(), 400u);
    } else {
      EXPECT_GT(bytes.size(), 2000u);
    }
  }
}

TEST(TerminalRender, ABlanksForegroundCostsNothing) {
  Presentation screen;
  ScreenImage image = HelpWindow(1);
  screen.Show(image);
  // Blanks that change their foreground or blink, not their background.
  for (int column = 20; column <= 80; ++column)
    image.At(25, column) = {' ', static_cast<std::uint8_t>(0x30 | column % 16)};
  image.At(25, 60) = {0, 0xB0};
  EXPECT_EQ(screen.Show(image), "");
  EXPECT_TRUE(screen.ShowsAll(image));
  // A blank on another background takes the pen of the glyph after it.
  image.At(10, 20) = {' ', 0x4E};
  image.At(10, 21) = {'x', 0x4F};
  EXPECT_EQ(screen.Show(image), "\x1b[10;20H\x1b[38;2;255;255;255;48;2;170;0;0m x\x1b[0m");
  EXPECT_TRUE(screen.ShowsAll(image));
}

// Where erasing fills the background and the terminal is as wide as the
// screen, the clear and the lines a scroll brings in come as the blanks the
// rows have in runs; elsewhere, in the terminal's own colours.
TEST(TerminalRender, ErasedLinesComeInTheBackgroundOfTheRowsBlanks) {
  struct Case {
    const char* what;
    int columns;
    bool erase;
    std::string clear;
  };
  const std::vector<Case> cases = {
      {"80 columns, erase fills", 80, true, "\x1b[0m\x1b[r\x1b[48;2;0;0;0m\x1b[2J"},
      {"81 columns, erase fills", 81, true, "\x1b[0m\x1b[r\x1b[2J"},
      {"80 columns, erase does not fill", 80, false, "\x1b[0m\x1b[r\x1b[2J"},
  };
  for (const Case& c : cases) {
    Presentation screen(25, c.columns);
    screen.view.eraseFillsBackground = c.erase;
    // A window with margins of four blanks on the desktop's black.
    ScreenImage image = HelpWindow(1, 5, 76);
    for (ScreenCell& cell : image.cells)
      if (cell.character == 0xB0) cell = {' ', 0x07};
    std::string first = screen.Show(image);
    EXPECT_TRUE(first.starts_with(c.clear)) << c.what << ": " << first;
    EXPECT_TRUE(screen.ShowsAll(image)) << c.what;
    image = HelpWindow(2, 5, 76);
    for (ScreenCell& cell : image.cells)
      if (cell.character == 0xB0) cell = {' ', 0x07};
    std::string down = screen.Show(image);
    EXPECT_TRUE(SetsMargins(down)) << c.what << ": " << down;
    EXPECT_EQ(down.starts_with("\x1b[48;2;0;0;0m"), c.erase && c.columns == 80) << c.what << ": " << down;
    EXPECT_TRUE(screen.ShowsAll(image)) << c.what;
  }
}

TEST(TerminalRender, OnlyTheRowsMarkedChangedAreCompared) {
  Presentation screen;
  ScreenImage image = HelpWindow(1);
  screen.Show(image);
  image.At(5, 10).character = '#';
  image.At(12, 10).character = '#';
  std::vector<bool> changed(25, false);
  changed[4] = true;
  std::string bytes = RenderFrame(screen.view, image, changed);
  EXPECT_EQ(bytes, "\x1b[5;10H\x1b[38;2;255;255;85;48;2;0;0;170m#\x1b[0m") << "row 12 is not looked at";
  screen.model.Feed(bytes);

  // A row that did not change but lies inside the block that scrolls is
  // drawn again where what moved into it differs.
  ScreenImage moving;
  for (int row = 4; row <= 20; ++row) Print(moving, row, 1, HelpLine(row), 0x1E);
  Print(moving, 13, 1, HelpLine(12), 0x1E);
  moving.At(13, 70).character = '*';
  Presentation scrolled;
  scrolled.Show(moving);
  ScreenImage next = moving;
  for (int row = 4; row <= 19; ++row)
    if (row != 12) Print(next, row, 1, HelpLine(row == 12 ? 12 : row + 1), 0x1E);
  Print(next, 20, 1, HelpLine(40), 0x1E);
  std::vector<bool> marks(25, false);
  for (int row = 4; row <= 20; ++row) marks[static_cast<std::size_t>(row - 1)] = row != 12;
  std::string step = RenderFrame(scrolled.view, next, marks);
  scrolled.model.Feed(step);
  EXPECT_TRUE(SetsMargins(step)) << step;
  EXPECT_TRUE(scrolled.ShowsAll(next));

  // Reset, the view draws every row whatever the marks say.
  RedrawView(screen.view);
  screen.model.Feed(RenderFrame(screen.view, image, std::vector<bool>(25, false)));
  EXPECT_TRUE(screen.ShowsAll(image));
}

// Random edits, scrolls and blanks: whatever the frames, the terminal ends
// up showing each of them exactly.
TEST(TerminalRender, AnySeriesOfFramesEndsOnTheScreen) {
  struct Case {
    ColourMode colours;
    bool erase;
    int columns;
  };
  for (Case c : {Case{ColourMode::direct, true, 80}, Case{ColourMode::ansi16, true, 80},
                 Case{ColourMode::ansi16, false, 80}, Case{ColourMode::direct, true, 83}}) {
    std::mt19937 random(20240611);
    Presentation screen(25, c.columns, c.colours);
    screen.view.eraseFillsBackground = c.erase;
    ScreenImage image = HelpWindow(1);
    ScreenImage before;
    for (int frame = 0; frame < 400; ++frame) {
      switch (random() % 7) {
        case 0:
          for (int n = static_cast<int>(random() % 20); n > 0; --n)
            image.At(static_cast<int>(random() % 25) + 1, static_cast<int>(random() % 80) + 1) = {
                static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
          break;
        case 1:
          image = HelpWindow(static_cast<int>(random() % 30) + 1, static_cast<int>(random() % 5) + 1,
                             80 - static_cast<int>(random() % 5));
          break;
        case 2: {
          int top = static_cast<int>(random() % 20) + 1;
          int bottom = std::min(25, top + static_cast<int>(random() % 8) + 2);
          for (int row = top; row < bottom; ++row)
            for (int column = 1; column <= 80; ++column) image.At(row, column) = image.At(row + 1, column);
          break;
        }
        case 3: {
          // Blanks in one attribute along part of a row.
          int row = static_cast<int>(random() % 25) + 1;
          int from = static_cast<int>(random() % 80) + 1;
          int to = std::min(80, from + static_cast<int>(random() % 40));
          auto attribute = static_cast<std::uint8_t>(random());
          for (int column = from; column <= to; ++column) image.At(row, column) = {' ', attribute};
          break;
        }
        case 4:
          // Blanks take new foregrounds (and blanks of byte 0 come in).
          for (ScreenCell& cell : image.cells)
            if ((cell.character == ' ' || cell.character == 0) && random() % 3 == 0)
              cell = {static_cast<std::uint8_t>(random() % 2 == 0 ? ' ' : 0),
                      static_cast<std::uint8_t>((cell.attribute & 0x70) | (random() & 0x8F))};
          break;
        case 5: {
          // A window of lines moved by a few rows either way, as the help
          // window scrolls: what the row hashes must find.
          int first = static_cast<int>(random() % 30) + 1;
          image = HelpWindow(first);
          screen.Show(image);
          before = image;
          image = HelpWindow(std::max(1, first + static_cast<int>(random() % 9) - 4));
          break;
        }
        default:
          image.cursor = {random() % 2 == 0, static_cast<int>(random() % 25) + 1,
                          static_cast<int>(random() % 80) + 1, random() % 2 == 0};
          break;
      }
      // The rows changed since the last frame, as video memory marks them.
      std::vector<bool> changed(25);
      for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
          changed[static_cast<std::size_t>(row - 1)] =
              changed[static_cast<std::size_t>(row - 1)] || !(before.At(row, column) == image.At(row, column));
      screen.model.Feed(RenderFrame(screen.view, image, changed));
      before = image;
      ASSERT_TRUE(screen.ShowsAll(image)) << "frame " << frame << ", " << c.columns << " columns";
      ASSERT_EQ(screen.model.cursorVisible, image.cursor.visible) << "frame " << frame;
      if (image.cursor.visible) {
        ASSERT_EQ(screen.model.cursorRow, image.cursor.row) << "frame " << frame;
        ASSERT_EQ(screen.model.cursorColumn, image.cursor.column) << "frame " << frame;
      }
    }
  }
}

}  // namespace
}  // namespace pc
