#pragma once
// The two sheets of a run as plain data: the current one in the working
// set, the other parked, with what belongs to each (flags, names, frozen
// rows). Engine functions work on this; the interactive program keeps its
// window, cursor and input around it.
#include <array>
#include <string>

#include "engine/sheet/worksheet.h"

struct SheetFlags {
  bool modified = false;    // changes that are not saved
  bool calculated = false;  // the formula results shown are up to date
  friend bool operator==(const SheetFlags&, const SheetFlags&) = default;
};

struct SheetNames {
  std::string name;       // the current name, as the save dialogue proposes it
  std::string file_name;  // the file the sheet was last saved to or loaded from
  friend bool operator==(const SheetNames&, const SheetNames&) = default;
};

struct Workbook {
  CellSet working;
  CellSet parked;

  int current_sheet = 0;  // the sheet in the working set: 0 for A, 1 for B

  // Indexed by sheet.
  std::array<SheetFlags, 2> flags{};
  SheetNames names;  // of the current sheet
  std::array<SheetNames, 2> parked_names{};
  std::array<int, 2> frozen_rows{};  // rows at the top of the window that stay on screen

  int sheet_index() const { return current_sheet; }
  char letter() const { return current_sheet == 0 ? 'A' : 'B'; }
  int frozen() const { return frozen_rows[static_cast<size_t>(current_sheet)]; }
  SheetFlags& current_flags() { return flags[static_cast<size_t>(current_sheet)]; }
};

// Every cell empty in seven columns of width 11; decimals are kept.
void clear_sheet(CellSet& set);

// Program start: both sheets empty with 2 decimals in every column, sheet A
// current, nothing frozen, all flags 0, no names.
void initial_workbook(Workbook& book);

void unfreeze(Workbook& book);

// The other sheet becomes the current one: the cells and column layouts of
// the used columns of both, the names and the frozen rows change places.
void swap_sheets(Workbook& book);
