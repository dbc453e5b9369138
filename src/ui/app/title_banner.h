#pragma once
// The start picture: ZELLWERK in block letters, a caption, and the legend of
// the function keys as the configuration sets them. Waits for any key.
#include "ui/state/state.h"

void title_banner(State& s);
