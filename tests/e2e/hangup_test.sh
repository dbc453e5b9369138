#!/usr/bin/env bash
# A hang-up with unsaved changes writes a rescue file per modified sheet,
# restores the terminal, and the next start names the rescue files.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1"
keys "Wichtig" Enter
wait_for "Formel:>Text<"
shell=$(tmux -L "$SOCK" list-panes -t zw -F '#{pane_pid}')
program=$(pgrep -P "$shell" | head -n 1)
[ -n "$program" ] || fail "program not found"
kill -HUP "$program"
wait_for "EXIT 129"
[ -f "$WORK/ZWRETT_A.CAL" ] || fail "no rescue file for sheet A"
[ ! -e "$WORK/ZWRETT_B.CAL" ] || fail "a rescue file for the unmodified sheet B"
grep -q '"Wichtig    "' "$WORK/ZWRETT_A.CAL" || fail "rescue file without the typed text"
stop_program
start_program 25
pass_banner
wait_for "Nach einem Abbruch gerettet: ZWRETT_A.CAL"
keys x
wait_for "Zei: 1 Spa: 1"
keys M-e
wait_for "EXIT 0"
echo "hang-up: ok"
