#pragma once
// The temporary files of the write routine: their names, how one is made,
// and how those that a killed writer left behind are found and removed.
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Temporary files carry this prefix and the target's name: a save killed
// half-way leaves one behind, which is never listed or read as a worksheet
// and which the next save of that name removes.
inline constexpr std::string_view kTempPrefix = ".zellwerk-";
bool is_temp_name(std::string_view name);

// The part of a target's name its temporary names carry: long names are cut
// so that the temporary name stays within NAME_MAX.
std::string temp_key(std::string_view name);
// The temporary name for a target name and a suffix of six characters.
std::string temp_name(std::string_view name, std::string_view suffix);
std::string random_suffix();

// The temporary files in a directory, by the temp_key of their targets.
using TempFiles = std::map<std::string, std::vector<std::string>, std::less<>>;
TempFiles temp_files_in(int dir_fd);

// Removes those of the named temporary files that no writer holds any more:
// every writer holds a lock on its own until it is renamed.
void remove_stale_temp_files(int dir_fd, const std::vector<std::string>& names);
