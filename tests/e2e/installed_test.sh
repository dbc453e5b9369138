#!/usr/bin/env bash
# What `cmake --install` puts in place starts in an empty directory: the
# installed ZELLWERK.CFG and ZELLWERK.DOC serve, the user's own
# configuration directory comes before them, the current directory first.
source "$(dirname "$0")/lib.sh" "$@"
build=$(dirname "$BIN")
prefix=$(mktemp -d)
trap 'cleanup; rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install"
BIN=$prefix/bin/zellwerk

# The installed files: the frame, and F4 opens the help text.
start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1"
press F4
wait_for "H A U P T M E N Ü"
press Escape
wait_for "Zei: 1 Spa: 1"
press M-e
wait_for "EXIT 0"
stop_program

# The user's own file comes first: its help key line F11 is rejected.
mkdir -p "$XDG_CONFIG_HOME/zellwerk"
awk 'after_start && !changed { sub(/^F[0-9]+/, "F11"); changed = 1 } /^ANFANG:/ { after_start = 1 } { print }' \
  "$SHARE/ZELLWERK.CFG" >"$XDG_CONFIG_HOME/zellwerk/ZELLWERK.CFG"
start_program 25
wait_for "Fehler in der Konfigurations-Datei in Zeile 1"
keys x
pass_banner
press M-e
wait_for "EXIT 0"
stop_program

# And the current directory's before both.
with_configuration
start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1"
if screen | grep -qF "Fehler in der Konfigurations-Datei"; then fail "the user's file was read, not the current one"; fi
press M-e
wait_for "EXIT 0"
echo "installed: ok"
