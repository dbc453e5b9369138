#pragma once
// The members of a zip archive held in memory. Each is inflated only up to
// a limit: the sizes an archive states are not trusted, so a zip bomb stops
// at the limit instead of filling the memory.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct zip;
struct LibZip;

class ZipMembers {
 public:
  // Nothing, with the reason, for bytes that are no zip archive.
  static std::unique_ptr<ZipMembers> open(std::string_view bytes, std::string& error);
  ~ZipMembers();
  ZipMembers(const ZipMembers&) = delete;
  ZipMembers& operator=(const ZipMembers&) = delete;

  bool has(const std::string& name) const;
  // The member whole; nothing, with the reason, when it is missing, broken
  // or larger than limit once inflated, or when all members read so far
  // inflate to more than four times the limit.
  std::optional<std::string> read(const std::string& name, size_t limit, std::string& error) const;

 private:
  ZipMembers(const LibZip& z, zip* archive) : z_(z), archive_(archive) {}
  const LibZip& z_;
  zip* archive_;
  mutable size_t inflated_ = 0;
};
