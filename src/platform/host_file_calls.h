#pragma once
// The file calls that Linux and the browser page make differently; each
// host's folder has its own.
#include <sys/types.h>

// Renames a file within a directory unless the new name exists in any form
// (a dangling link too); then it fails with EEXIST and nothing changes.
bool rename_without_replacing(int dir_fd, const char* from, const char* to);

// Reserves size bytes for the open file without changing its size, so that
// later writes up to it cannot find the disk full. True as well where the
// file system reserves nothing; false, with errno, when there is no room.
bool reserve_space(int fd, off_t size);
