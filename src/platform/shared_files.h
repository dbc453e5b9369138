#pragma once
// ZELLWERK.CFG and ZELLWERK.DOC: the current directory's own, as on DOS,
// else the first the shared places hold. Worksheets always stay in the
// current directory.
#include <filesystem>
#include <string_view>
#include <vector>

#include "platform/machine.h"

// The directory to read the file from: the current one when it has the file
// or no other place has it.
DosDir shared_file_dir(const DosDir& current, const std::vector<std::filesystem::path>& places,
                       std::string_view name);
DosDir shared_file_dir(Machine& machine, std::string_view name);
