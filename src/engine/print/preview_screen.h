#pragma once
// The print preview's graphics screen: the legend on the right and the page
// with one of its two row ranges.
#include <optional>
#include <string>

#include "engine/config/settings.h"
#include "engine/print/preview_page.h"
#include "platform/canvas.h"

struct PreviewRows {
  int first;
  int last;
  friend bool operator==(const PreviewRows&, const PreviewRows&) = default;
};
inline constexpr PreviewRows kPreviewFirstPage{1, 66};
inline constexpr PreviewRows kPreviewSecondPage{34, 99};

// The graphics mode the adapter (as the adapter check names it) has, and the
// colour the page is drawn in; nothing when no mode can be set.
std::optional<int> set_preview_mode(Canvas& canvas, const std::string& adapter);

// The legend: titles, the file name ("noch kein Name" without one), the keys.
void draw_preview_legend(Canvas& canvas, const ColourRoles& colours, const std::string& sheet_name);

// The row range in the legend and those rows on the page.
void draw_preview_rows(Canvas& canvas, const ColourRoles& colours, const PreviewBlocks& blocks, const CellSet& set,
                       PreviewRows rows, int colour);
