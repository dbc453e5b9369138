#include "platform/shared_files.h"

DosDir shared_file_dir(Machine& machine, std::string_view name) {
  if (machine.dir().exists(name)) return machine.dir();
  for (const std::filesystem::path& dir : machine.shared_dirs()) {
    DosDir shared(dir);
    if (shared.exists(name)) return shared;
  }
  return machine.dir();
}
