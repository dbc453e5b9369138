#pragma once
// libzip, loaded when the first workbook is read. It brings libcrypto, bzip2
// and zlib with it, whose loading every other command of the tool would
// otherwise pay for at each start.
#include <zip.h>

#include <string>

struct LibZip {
  decltype(&::zip_source_buffer_create) source_buffer_create;
  decltype(&::zip_source_free) source_free;
  decltype(&::zip_open_from_source) open_from_source;
  decltype(&::zip_discard) discard;
  decltype(&::zip_name_locate) name_locate;
  decltype(&::zip_fopen_index) fopen_index;
  decltype(&::zip_fread) fread;
  decltype(&::zip_fclose) fclose;
  decltype(&::zip_strerror) strerror;
  decltype(&::zip_file_strerror) file_strerror;
  decltype(&::zip_error_init) error_init;
  decltype(&::zip_error_fini) error_fini;
  decltype(&::zip_error_strerror) error_strerror;
};

// The library's functions; nothing, with the reason in `problem`, when it
// is not installed.
const LibZip* libzip(std::string& problem);
