/*
 * Picks the directory for a file: the current one first, then the places in order; a result does
 * not prove the file exists there.
 */
#include "platform/shared_files.h"

DosDir shared_file_dir(const DosDir& current, const std::vector<std::filesystem::path>& places,
                       std::string_view name) {
  if (current.exists(name)) return current;
  for (const std::filesystem::path& dir : places) {
    DosDir shared(dir);
    if (shared.exists(name)) return shared;
  }
  return current;
}

DosDir shared_file_dir(Machine& machine, std::string_view name) {
  return shared_file_dir(machine.dir(), machine.shared_dirs(), name);
}
