#pragma once
// The terminal's terminfo entry through libtinfo. Only the program links
// this; everything else takes the entry as plain data.
#include "platform/posix/terminal_capabilities.h"

// The entry of term (null or empty: none); found is false when this machine
// has no entry for it.
TerminfoEntry read_terminfo(const char* term);
