/*
 * Keeps one process-wide end flag, which waiting loops such as write_all() poll.
 */
#include "platform/end_request.h"

#include <csignal>

namespace {

// volatile sig_atomic_t is the type a signal handler may store to portably.
volatile std::sig_atomic_t g_end_requested = 0;

}  // namespace

void set_end_requested(bool requested) { g_end_requested = requested ? 1 : 0; }

bool end_requested() { return g_end_requested != 0; }
