#include "platform/libzip/libzip_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

template <typename Function>
bool bind(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

struct Loaded {
  LibZip functions{};
  bool ok = false;
  std::string problem;
};

Loaded load() {
  Loaded out;
  // The soname of the Debian package, then whatever the development link names.
  void* library = ::dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
  if (!library) library = ::dlopen("libzip.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* why = ::dlerror();
    out.problem = std::string("libzip is not installed (Debian package libzip4)") + (why ? std::string(": ") + why : "");
    return out;
  }
  LibZip& f = out.functions;
  out.ok = bind(library, "zip_source_buffer_create", f.source_buffer_create) &&
           bind(library, "zip_source_free", f.source_free) &&
           bind(library, "zip_open_from_source", f.open_from_source) && bind(library, "zip_discard", f.discard) &&
           bind(library, "zip_name_locate", f.name_locate) && bind(library, "zip_fopen_index", f.fopen_index) &&
           bind(library, "zip_fread", f.fread) && bind(library, "zip_fclose", f.fclose) &&
           bind(library, "zip_strerror", f.strerror) && bind(library, "zip_file_strerror", f.file_strerror) &&
           bind(library, "zip_error_init", f.error_init) && bind(library, "zip_error_fini", f.error_fini) &&
           bind(library, "zip_error_strerror", f.error_strerror);
  if (!out.ok) out.problem = "the installed libzip lacks a function this program needs";
  return out;
}

}  // namespace

const LibZip* libzip(std::string& problem) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = load(); });
  problem = loaded.problem;
  return loaded.ok ? &loaded.functions : nullptr;
}
