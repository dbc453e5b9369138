/*
 * Binds the libzip functions at run time on the first call and hands later callers the same table,
 * or null with the reason.
 */
#include "platform/libzip/libzip_library.h"

#include "platform/host_library.h"

namespace {

HostLibrary<LibZip> load() {
  HostLibrary<LibZip> lib("libzip.so.4", "libzip.so", "libzip is not installed (Debian package libzip4)");
  // Returns before any binding, since dlsym on a null handle would search the global scope;
  // problem keeps the dlopen reason.
  if (!lib.handle) return lib;
  auto& f = lib.functions;
  // Stops at the first name not found and leaves ok false, so loaded_once never hands out a partly
  // filled table.
  lib.ok = lib.bind("zip_source_buffer_create", f.source_buffer_create) && lib.bind("zip_source_free", f.source_free) &&
           lib.bind("zip_open_from_source", f.open_from_source) && lib.bind("zip_discard", f.discard) &&
           lib.bind("zip_name_locate", f.name_locate) && lib.bind("zip_fopen_index", f.fopen_index) &&
           lib.bind("zip_fread", f.fread) && lib.bind("zip_fclose", f.fclose) && lib.bind("zip_strerror", f.strerror) &&
           lib.bind("zip_file_strerror", f.file_strerror) && lib.bind("zip_error_init", f.error_init) &&
           lib.bind("zip_error_fini", f.error_fini) && lib.bind("zip_error_strerror", f.error_strerror);
  if (!lib.ok) lib.problem = "the installed libzip lacks a function this program needs";
  return lib;
}

}  // namespace

const LibZip* libzip(std::string& problem) { return loaded_once<LibZip>(load, problem); }
