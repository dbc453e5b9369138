#pragma once
// Worksheet names: one to eight characters from a small set, always upper
// case, so that NAME.CAL means the same file on every disk.
#include <string>

// Converts the name to upper case in place and returns the 1-based position
// of its first character outside "ÄÖÜABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890_-",
// or the length + 1 when all are inside. A name longer than eight characters
// fails at position 9.
int name_check(std::string& name);

// True for a name that is not empty and passes the check (it is upper case
// afterwards).
bool valid_name(std::string& name);

// Why a name fails the check, for a message: the first thing wrong with it.
enum class NameFault { none, empty, point, character, too_long };
NameFault name_fault(std::string name);
