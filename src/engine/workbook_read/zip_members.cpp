/*
 * Opens a zip archive over bytes in memory through libzip's functions, and inflates single members
 * into strings. The bytes are not copied, so they must outlive the object that open returns. Reads
 * share one running total of inflated bytes, which bounds the archive as a whole besides each
 * member.
 */
#include "engine/workbook_read/zip_members.h"

#include "platform/number_text.h"
#include "platform/libzip/libzip_library.h"

namespace {

// The text belongs to the error, so it is copied before error_fini releases it.
std::string libzip_text(const LibZip& z, zip_error_t& error) {
  std::string text = z.error_strerror(&error);
  z.error_fini(&error);
  return text;
}

}  // namespace

std::unique_ptr<ZipMembers> ZipMembers::open(std::string_view bytes, std::string& error) {
  const LibZip* library = libzip(error);
  if (!library) return nullptr;
  const LibZip& z = *library;
  zip_error_t problem;
  z.error_init(&problem);
  zip_source_t* source = z.source_buffer_create(bytes.data(), bytes.size(), 0, &problem);
  if (!source) {
    error = "not a zip archive: " + libzip_text(z, problem);
    return nullptr;
  }
  zip_t* archive = z.open_from_source(source, ZIP_RDONLY, &problem);
  if (!archive) {
    // Only a successful open hands the source over to the archive; after a failed one it must be
    // freed here.
    z.source_free(source);
    error = "not a zip archive: " + libzip_text(z, problem);
    return nullptr;
  }
  z.error_fini(&problem);
  return std::unique_ptr<ZipMembers>(new ZipMembers(z, archive));
}

// Discarding closes the archive without writing anything back.
ZipMembers::~ZipMembers() { z_.discard(archive_); }

bool ZipMembers::has(const std::string& name) const { return z_.name_locate(archive_, name.c_str(), 0) >= 0; }

std::optional<std::string> ZipMembers::read(const std::string& name, size_t limit, std::string& error) const {
  zip_int64_t index = z_.name_locate(archive_, name.c_str(), 0);
  if (index < 0) {
    error = name + " is missing from the archive";
    return std::nullopt;
  }
  zip_file_t* file = z_.fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
  if (!file) {
    error = name + ": " + z_.strerror(archive_);
    return std::nullopt;
  }
  std::string out;
  std::string problem;
  char chunk[64 * 1024];
  for (;;) {
    zip_int64_t n = z_.fread(file, chunk, sizeof chunk);
    if (n < 0) {
      problem = name + ": " + z_.file_strerror(file);
      break;
    }
    if (n == 0) break;
    // Counts over all reads, repeated ones too. With a limit of 32 MB the total may reach 128 MB.
    inflated_ += static_cast<size_t>(n);
    if (inflated_ > 4 * limit) {
      problem = "the archive inflates to more than " + decimal_text(static_cast<double>(4 * limit / (1024 * 1024))) +
                " MB";
      break;
    }
    // Tested before appending, so the string never grows past the limit.
    if (out.size() + static_cast<size_t>(n) > limit) {
      problem = name + " is larger than " + decimal_text(static_cast<double>(limit / (1024 * 1024))) +
                " MB once inflated";
      break;
    }
    out.append(chunk, static_cast<size_t>(n));
  }
  // Every way out of the loop passes here, so the file is closed once. Its error text was copied
  // into problem beforehand.
  z_.fclose(file);
  if (!problem.empty()) {
    error = problem;
    return std::nullopt;
  }
  return out;
}
