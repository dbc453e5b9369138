#pragma once
// Which display adapter and monitor the BIOS reports, and the colour set
// that follows from them.
#include <string>

#include "engine/config/settings.h"
#include "platform/bios.h"

// "-HGA/MDA", "-CGA", "EGA", "VGA/MCGA", "unbekannt" or empty.
std::string adapter_check(const BiosFacts& bios);
// Its first letter decides the colour set: "F" keeps the configured colours.
std::string monitor_check(const BiosFacts& bios);

// 'F' keeps the configured colours; any other letter installs the monochrome set.
void choose_colour_set(ColourRoles& colours, char letter);
ColourRoles monochrome_set();
