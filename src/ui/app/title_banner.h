#pragma once
// The start picture: ZELLWERK in block letters, a caption, and the legend of
// the function keys as the configuration sets them. Waits for any key.
#include <array>
#include <string_view>

#include "ui/state/state.h"

// The eight rows of the block letters, in UTF-8 ("█" and blanks), each at
// most 63 columns wide; drawn from row 2, column 9.
const std::array<std::string_view, 8>& banner_letters();

void title_banner(State& s);
