#pragma once
// ZELLWERK.CFG: free text, a line beginning "ANFANG:", value lines that are
// known by their position, a line beginning "ENDE:".
#include <string>
#include <vector>

#include "engine/config/settings.h"
#include "platform/dos_dir.h"

struct Configuration {
  bool found = false;
  Settings settings;
  ColourRoles colours;
  // One message per rejected value line, in the order of the lines.
  std::vector<std::string> rejected;
};

Configuration read_configuration(const DosDir& dir);
// The same, from the lines of the file (for a file that is present), in
// CP437 or in UTF-8.
Configuration parse_configuration(std::vector<std::string> lines);

// The messages the program shows for the configuration (CP437).
std::string missing_configuration_message();
