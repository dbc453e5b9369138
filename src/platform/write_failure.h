#pragma once
// Why a write failed, in the words of the messages on standard error.
#include <string>

// A few English words for errno after a failed write or open: "no such
// directory", "read-only file system", "no space left", "permission
// denied", "file too large", "no reader" …
std::string write_failure_cause(int error);
