#pragma once
// What the structure operations have to say after their one engine call:
// every error mark the reference adjustment wrote is told with a message box
// naming the cell, in the order of the scan.
#include "engine/formula/reference_adjust.h"
#include "ui/state/state.h"

void tell_adjust_marks(State& s, const AdjustMarks& marks);
// After sorting: "Ich passe die Formeln der neuen Lage an  ...", a warning
// for each range term that could not follow, and a recalculation when the
// sheet holds range terms (a stop at an error mark is not passed on).
void tell_sorted_references(State& s, const SortAdjustment& adjustment);
