#pragma once
// The words that a click answers, as one list per prompt line, per word the
// line editor shows beside its field and per block of the formula hint line:
// whoever shows them draws them from the list and the mouse layer makes its
// click areas from it, so that each column is written once.
#include <span>
#include <string_view>

#include "engine/formula/formula_scanner.h"
#include "platform/key.h"

struct PromptWord {
  int row;
  int column;             // where the word starts
  std::string_view text;  // UTF-8 source text
  Key key;                // what a click on it gives
  bool choice = true;     // a choice in the highlight colours, its first letter in the key
                          // colours; otherwise in the bar colours
  int clicked = 0;        // the columns a click answers from `column`; 0 for the whole text
  bool while_shown = false;  // a click counts only while the word's second character stands
                             // on the screen: prompts that share a row answer only their own words
};

// Columns a UTF-8 source text takes on the screen: one per character.
constexpr int screen_length(std::string_view utf8) {
  int n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// The row-and-column menu's bar on row 25: the two words that choose rows or
// a column, then the six operations; the code is two key letters.
inline constexpr PromptWord kRowColumnWords[] = {
    {25, 2, "Zeile", Key::character('Z')},      {25, 8, "Spalte", Key::character('S')},
    {25, 17, "einfügen", Key::character('e')},  {25, 26, "löschen", Key::character('l')},
    {25, 34, "kopieren", Key::character('k')},  {25, 43, "tauschen", Key::character('t')},
    {25, 52, "sortieren", Key::character('s')}, {25, 62, "fixieren", Key::character('f')},
};

// The Return hint of the row-and-column code field, once two letters are
// typed.
inline constexpr PromptWord kReturnHintWords[] = {{25, 75, "(◄─┘)", keys::kEnter, false, 0, true}};

// The sort order after "Sortierordnung:" on row 25, and the way out above it.
inline constexpr PromptWord kSortOrderWords[] = {
    {25, 57, "Zahlen", Key::character('Z')},
    {25, 65, "Text", Key::character('T')},
    {25, 71, "Datum", Key::character('D')},
    {24, 55, "(Esc) = Abbruch", keys::kEsc, false},
};

// "Fixierung setzen oder aufheben" and the way out above it.
inline constexpr PromptWord kFreezeWords[] = {
    {24, 65, "(Esc) = Abbruch", keys::kEsc, false, 5},
    {25, 30, "setzen", Key::character('S')},
    {25, 42, "aufheben", Key::character('A')},
};

// The line-drawing question on row 25: "(e)infachen", "(d)oppelten" and the
// "(Esc)" of "(Esc) = Ende".
inline constexpr PromptWord kLineDrawingWords[] = {
    {25, 23, "(e)infachen", Key::character('e'), false},
    {25, 40, "(d)oppelten", Key::character('d'), false},
    {25, 68, "(Esc) = Ende", keys::kEsc, false, 5},
};

// "(J)a oder (N)ein" in the box of the save question.
inline constexpr PromptWord kSaveAnswerWords[] = {
    {13, 33, "(J)a", Key::character('J'), false},
    {13, 43, "(N)ein", Key::character('N'), false},
};

// "(Return) = im ZELLWERK-Format    (A) = als ASCII-Datei" after the name.
inline constexpr PromptWord kSaveFormatWords[] = {
    {25, 20, "(Return) = im ZELLWERK-Format", keys::kEnter, false, 8},
    {25, 53, "(A) = als ASCII-Datei", Key::character('A'), false, 3},
};

// "(j)a oder (n)ein" after the question whether to overwrite the file.
inline constexpr PromptWord kOverwriteWords[] = {
    {25, 60, "(j)a oder", Key::character('j'), false, 4},
    {25, 70, "(n)ein", Key::character('n'), false},
};

// "(J)a oder (N)ein" after "Ist der Drucker bereit ?".
inline constexpr PromptWord kPrinterReadyWords[] = {
    {25, 31, "(J)a oder", Key::character('j'), false, 4},
    {25, 41, "(N)ein", Key::character('n'), false},
};

// File deletion: the name typed at column 50 with "(Esc)=Abbruch" beside it,
// then the same row asks "(j) oder (n) ?"; each answers only while shown, so
// that a click on the name field types no "j".
inline constexpr int kDeleteNameColumn = 50;
inline constexpr int kDeleteNameLength = 8;
inline constexpr PromptWord kDeleteNameWords[] = {
    {25, 66, "(Esc)=Abbruch", keys::kEsc, false, 5, true},
};
inline constexpr PromptWord kDeleteAnotherWords[] = {
    {25, 50, "(j) oder", Key::character('j'), false, 3, true},
    {25, 59, "(n) ?", Key::character('n'), false, 3, true},
};

// The hint line of a formula field on row 24, in the bar colours: blocks of
// words, each drawn as one line with the blanks between its words. A block
// counts for the mouse while the character inside the brackets of its mark
// word stands on the screen; the comparisons, which the field may show in
// part ("(=)" alone), count each only while shown.
struct HintWords {
  std::span<const PromptWord> words;
  size_t mark;  // the word whose inner character shows the block
};

inline constexpr PromptWord kRootHint[] = {{24, 67, "(√)", Key::character(static_cast<uint8_t>(kRootSign)), false}};
inline constexpr PromptWord kPointHint[] = {{24, 71, "(F2)", Key::extended(scan::kF1 + 1), false}};
inline constexpr PromptWord kOperatorHint[] = {
    {24, 29, "(◄─┘)", keys::kEnter, false},       {24, 35, "(+)", Key::character('+'), false},
    {24, 39, "(-)", Key::character('-'), false}, {24, 43, "(*)", Key::character('*'), false},
    {24, 47, "(/)", Key::character('/'), false}, {24, 51, "(^)", Key::character('^'), false},
};
inline constexpr PromptWord kComparisonHint[] = {
    {24, 55, "(<)", Key::character('<'), false, 0, true},
    {24, 59, "(>)", Key::character('>'), false, 0, true},
    {24, 63, "(=)", Key::character('='), false, 0, true},
};

// In the order the mouse checks them: the last block shown decides.
inline constexpr HintWords kFormulaHints[] = {
    {kRootHint, 0},
    {kPointHint, 0},
    {kOperatorHint, 1},
    {kComparisonHint, 2},
};
