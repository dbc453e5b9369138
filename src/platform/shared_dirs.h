#pragma once
// The places of the files the program shares between directories
// (ZELLWERK.CFG, ZELLWERK.DOC) on a Unix machine.
#include <filesystem>
#include <optional>
#include <vector>

// The program's folder in a base directory: $XDG_..._HOME/zellwerk, else
// $HOME/below_home/zellwerk; nothing when neither is an absolute path (the
// base directory rule: a relative or empty value counts as unset).
std::optional<std::filesystem::path> base_dir(const char* xdg_home, const char* home, const char* below_home);

// $XDG_CONFIG_HOME/zellwerk (~/.config/zellwerk without it), then the
// installed share/zellwerk beside the running program's bin directory.
std::vector<std::filesystem::path> user_shared_dirs();

// The same from the values given: the environment's two variables (null when
// unset) and the directory the program runs from.
std::vector<std::filesystem::path> shared_dirs_for(const char* xdg_config_home, const char* home,
                                                   const std::filesystem::path& program_dir);
