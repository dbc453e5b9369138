#pragma once
// Where rescue files go when the working directory cannot take them: the
// user's state directory ($XDG_STATE_HOME/zellwerk, by default
// ~/.local/state/zellwerk), then a directory of the user's own in $TMPDIR
// (by default /tmp). Relative or empty settings count as unset.
#include <sys/types.h>

#include <filesystem>
#include <vector>

std::vector<std::filesystem::path> rescue_dirs(const char* xdg_state_home, const char* home, const char* tmpdir,
                                               uid_t user);

// Where that fails too (both taken by another user, say): a fresh directory
// beginning zellwerk-UID- in $TMPDIR (by default /tmp), else in /var/tmp.
std::vector<std::filesystem::path> fresh_rescue_prefixes(const char* tmpdir, uid_t user);
