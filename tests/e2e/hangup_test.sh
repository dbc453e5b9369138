#!/usr/bin/env bash
# A hang-up with unsaved changes writes a rescue file per modified sheet,
# restores the terminal, says where the file went, and the next start names
# the rescue files. A second hang-up never overwrites the first one's file.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration

# hang_up TEXT: types TEXT into the sheet and hangs the program up.
hang_up() {
  keys "$1" Enter
  wait_for "Formel:>Text<"
  kill -HUP "$(program_pid)"
  wait_for "EXIT 129"
}

start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1"
hang_up "Wichtig"
[ -f "$WORK/ZWRETT_A.CAL" ] || fail "no rescue file for sheet A"
[ ! -e "$WORK/ZWRETT_B.CAL" ] || fail "a rescue file for the unmodified sheet B"
grep -q '"Wichtig    "' "$WORK/ZWRETT_A.CAL" || fail "rescue file without the typed text"
wait_for "zellwerk: Tabelle A gerettet in $WORK/ZWRETT_A.CAL"
stop_program

start_program 25
pass_banner
wait_for "Nach einem Abbruch gerettet: ZWRETT_A.CAL"
keys x
wait_for "Zei: 1 Spa: 1"
hang_up "Zweiter"
grep -q '"Wichtig    "' "$WORK/ZWRETT_A.CAL" || fail "the first rescue file was overwritten"
grep -q '"Zweiter    "' "$WORK/ZWRETTA2.CAL" || fail "no second rescue file"
wait_for "zellwerk: Tabelle A gerettet in $WORK/ZWRETTA2.CAL"
stop_program

start_program 25
pass_banner
wait_for "Nach einem Abbruch gerettet: ZWRETT_A.CAL ZWRETTA2.CAL"
keys x
wait_for "Zei: 1 Spa: 1"
keys M-e
wait_for "EXIT 0"
echo "hang-up: ok"
