#pragma once
// ZELLWERK.CFG: free text, a line beginning "ANFANG:", value lines that are
// known by their position, a line beginning "ENDE:".
#include <string>
#include <vector>

#include "engine/config/settings.h"
#include "platform/dos_dir.h"

// Far above any real configuration (a few kilobytes): a larger file is
// refused unread, so that a stray one cannot hold up the start.
inline constexpr size_t kMaxConfigurationBytes = 1024 * 1024;

struct Configuration {
  bool found = false;
  bool too_large = false;  // found, larger than kMaxConfigurationBytes, not read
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
std::string too_large_configuration_message();
