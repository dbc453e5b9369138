#pragma once
// Renames a file within a directory unless the new name exists in any form
// (a dangling link too); then it fails with EEXIST and nothing changes.
// Each host has its own way to do this atomically.
bool rename_without_replacing(int dir_fd, const char* from, const char* to);
