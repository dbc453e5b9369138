#pragma once
// The program has been told to end (hang-up, termination, the terminal
// gone). Set from a signal handler; every wait of the program (a printer, a
// pipe, a full device) gives up once it is set, so that the rescue starts.
// Writes that need no waiting go on: the rescue itself writes files.

// Async-signal-safe.
void set_end_requested(bool requested);
bool end_requested();
