/*
 * Runs a keyboard loop over one field on the screen, with the cells themselves holding the edited
 * text. A fresh start works out the field's place from the video mode, draws the text and records
 * everything in EditorState; a resumed edit takes place, width and saved cursor shape from there.
 * The loop then moves the cursor or changes cells until a key yields an exit code. Only after that
 * are the cells copied into the caller's string, the field repainted in the exit colour and the
 * cursor shape put back.
 */
#include "screen/line_editor.h"

#include <string_view>

#include "common/letter_case.h"
#include "pc/scan_codes.h"
#include "screen/cells.h"
#include "screen/monitor.h"

namespace screen {
namespace {

// Judges a single key, not the number as a whole, so a sequence such as 1-2e passes.
bool IsNumberCharacter(std::uint8_t c) {
  return (c >= '0' && c <= '9') || std::string_view("-+.Ee").find(static_cast<char>(c)) != std::string_view::npos;
}

// One edit in progress: the cursor column (0-based) and the field's cells.
struct Field {
  Video& video;
  EditorState& state;
  int column;

  // c is a 0-based screen column, not an index into the field; fieldOffset belongs to firstColumn.
  std::uint16_t OffsetOf(int c) const {
    return static_cast<std::uint16_t>(state.fieldOffset + (c - state.firstColumn) * 2);
  }
  std::uint8_t CharAt(int c) { return ReadChar(video, state.pageSegment, OffsetOf(c)); }
  // Changes only the attributes, the second byte of each cell, so the text being edited survives
  // the repaint.
  void PaintAll(int colour) {
    for (int c = state.firstColumn; c <= state.lastColumn; ++c)
      WriteChar(video, state.pageSegment, static_cast<std::uint16_t>(OffsetOf(c) + 1),
                static_cast<std::uint8_t>(colour));
  }
  void DrawText(const std::string& text) {
    for (std::size_t i = 0; i < text.size() && i < state.width; ++i) {
      std::uint8_t c = static_cast<std::uint8_t>(text[i]);
      if (state.upperCase) c = common::UpperLetter(c);
      WriteCell(video, state.pageSegment, OffsetOf(state.firstColumn + static_cast<int>(i)),
                CellValue(c, state.editColour));
    }
  }
  // Deletes the character at the cursor: the rest moves left, a blank enters
  // the last cell.
  void DeleteAtCursor() {
    // In the last column the count is 0 and nothing moves; the blank below then replaces the
    // character itself.
    CopyCells(video, state.pageSegment, OffsetOf(column + 1), OffsetOf(column), state.lastColumn - column);
    WriteChar(video, state.pageSegment, state.lastCellOffset, ' ');
  }
  int LastNonBlank() {  // 0-based column, or -1 for an all-blank field
    for (int c = state.lastColumn; c >= state.firstColumn; --c)
      if (CharAt(c) != ' ') return c;
    return -1;
  }
};

// Insert mode gets the tall cursor and overtype the flat one. A fresh start reads the mode back
// from the cursor's height, so these shapes must stay on the matching sides of its limit of 4.
void SetEditShape(Video& video, const EditorState& state) {
  bool mono = video.monitorType == monitor::mda || video.monitorType == monitor::hercules;
  if (state.insertMode)
    video.pc.SetCursorShape(mono ? 6 : 3, mono ? 13 : 7);
  else
    video.pc.SetCursorShape(mono ? 12 : 6, mono ? 13 : 7);
}

void RestoreShape(Video& video, const EditorState& state) {
  video.pc.SetCursorShape(static_cast<std::uint8_t>(state.savedShape >> 8),
                          static_cast<std::uint8_t>(state.savedShape));
}

}  // namespace

void EditLine(Video& video, EditorState& state, std::string& text, std::int16_t& shownLength,
              std::int16_t& code, std::int16_t numericOnly, std::int16_t upperCase,
              std::int16_t exitColour, std::int16_t editColour, std::int16_t row, std::int16_t column) {
  Field field{video, state, 0};
  // A nonzero width shows that an earlier call has set up a field; without one, codes 1 and 2 fall
  // back to a fresh start.
  bool resume = (code == 1 || code == 2) && state.width != 0;
  if (resume) {
    field.column = state.lastCursorColumn;
    if (code == 2) {
      int wanted = (column & 0xFF) - 1;
      // A wanted column outside the field is moved to its nearer end.
      field.column = wanted < state.firstColumn ? state.firstColumn
                     : wanted > state.lastColumn ? state.lastColumn
                                                 : wanted;
    }
    field.PaintAll(editColour);
  } else {
    if (video.videoSegment == 0) DetectMonitor(video);
    pc::VideoMode mode = video.pc.GetVideoMode();
    state.bytesPerRow = static_cast<std::uint8_t>(2 * mode.columns);
    state.page = mode.page;
    pc::CursorState cursor = video.pc.GetCursor(mode.page);
    state.savedShape = static_cast<std::uint16_t>(cursor.startLine << 8 | cursor.endLine);
    state.insertMode = static_cast<std::int8_t>(cursor.endLine - cursor.startLine) >= 4 ? 1 : 0;
    state.firstColumn = state.lastColumn = static_cast<std::uint8_t>((column & 0xFF) - 1);
    int row0 = (row & 0xFF) - 1;
    state.lastCursorRow = static_cast<std::uint8_t>(row0);
    state.fieldOffset = static_cast<std::uint16_t>(row0 * state.bytesPerRow + state.firstColumn * 2);
    int pageBytes = video.pc.BiosDataWord(pc::bda::pageLength);
    // Segments count in units of 16 bytes, so a page length of 4096 puts page 1 at 0x100 above the
    // video segment.
    state.pageSegment = static_cast<std::uint16_t>(video.videoSegment + state.page * (pageBytes / 16));
    state.upperCase = (upperCase & 0xFF) == 1;
    state.editColour = static_cast<std::uint8_t>(editColour);
    // An empty text leaves no cell to edit: the call returns without reading a key and leaves code
    // and shownLength as they were.
    if (text.empty()) {
      RestoreShape(video, state);
      return;
    }
    state.width = static_cast<std::uint16_t>(text.size());
    state.lastColumn = static_cast<std::uint8_t>(state.firstColumn + state.width - 1);
    state.lastCellOffset = field.OffsetOf(state.lastColumn);
    field.DrawText(text);
    field.column = state.firstColumn;
  }
  SetEditShape(video, state);

  int exit = 0;
  for (;;) {
    video.pc.SetCursorPosition(state.page, state.lastCursorRow, static_cast<std::uint8_t>(field.column));
    pc::BiosKey key = video.pc.WaitKey();
    // Character 0 marks an extended key, told apart by its scan code. In this switch, continue
    // goes on to the next key, while break leads to the second break after the switch and ends the
    // edit.
    if (key.character == 0) {
      switch (key.scan) {
        case pc::scan::left:
          if (field.column == state.firstColumn) { exit = -pc::scan::left; break; }
          --field.column;
          continue;
        case pc::scan::right:
          if (field.column == state.lastColumn) { exit = -pc::scan::right; break; }
          ++field.column;
          continue;
        case pc::scan::home:
          field.column = state.firstColumn;
          continue;
        case pc::scan::end: {
          int last = field.LastNonBlank();
          // The cursor goes just after the text if there is room: in columns 10 to 19, text ending
          // at 14 gives 15, text ending at 19 gives 19, and a blank field gives 10.
          field.column = last < 0 ? state.firstColumn : last == state.lastColumn ? last : last + 1;
          continue;
        }
        case pc::scan::insert:
          state.insertMode ^= 1;
          SetEditShape(video, state);
          continue;
        case pc::scan::del:
          field.DeleteAtCursor();
          continue;
        case pc::AltScanCodeOf('C'):  // clear the field
          FillCells(video, state.pageSegment, state.fieldOffset, CellValue(' ', state.editColour), state.width);
          field.column = state.firstColumn;
          continue;
        case pc::AltScanCodeOf('R'):  // the caller's text again
          // text is not written before the loop ends, so it still holds what the caller passed in.
          // The cursor stays where it is.
          field.DrawText(text);
          continue;
        default:
          exit = -key.scan;
          break;
      }
      break;
    }
    std::uint8_t c = key.character;
    if (c == pc::character::backspace) {
      // In the first column nothing is deleted and the key becomes the exit code.
      if (field.column == state.firstColumn) { exit = c; break; }
      --field.column;
      field.DeleteAtCursor();
      continue;
    }
    if (c < 32) { exit = c; break; }
    // Rejected characters are dropped without ending the edit; control characters have already
    // left the loop above.
    if ((numericOnly & 0xFF) == 1 && !IsNumberCharacter(c)) continue;
    // Opens a gap at the cursor by moving the rest right; the character in the last cell is lost.
    // In the last column the count is 0 and the key simply overwrites.
    if (state.insertMode)
      CopyCells(video, state.pageSegment, field.OffsetOf(field.column), field.OffsetOf(field.column + 1),
                state.lastColumn - field.column);
    if (state.upperCase) c = common::UpperLetter(c);
    WriteChar(video, state.pageSegment, field.OffsetOf(field.column), c);
    // The character is already in its cell when it ends the edit, and the cursor column stays on
    // the last cell for a later resume.
    if (field.column == state.lastColumn) { exit = c; break; }
    ++field.column;
  }

  state.lastCursorColumn = static_cast<std::uint8_t>(field.column);
  code = static_cast<std::int16_t>(exit);
  // The length runs up to the last nonblank: first column 10 and last nonblank 14 give 5. A blank
  // field yields -1 + 1 - 10 = -10, which the next line raises to 0.
  shownLength = static_cast<std::int16_t>(field.LastNonBlank() + 1 - state.firstColumn);
  if (shownLength < 0) shownLength = 0;
  // The string keeps its size, so trailing blanks are copied too. The cast to char drops the
  // attribute byte.
  for (int c = state.firstColumn; c <= state.lastColumn; ++c)
    if (static_cast<std::size_t>(c - state.firstColumn) < text.size())
      text[c - state.firstColumn] = static_cast<char>(ReadCell(video, state.pageSegment, field.OffsetOf(c)));
  field.PaintAll(exitColour);
  RestoreShape(video, state);
}

}  // namespace screen
