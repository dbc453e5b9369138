#!/usr/bin/env bash
# Start, the frame, a cursor move, End: the pane is back at the shell.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1 Formel:>Text<"
[ "$(row 1)" = "≡≡<    1    ><    2    ><    3    ><    4    ><    5    ><    6    ><    7    >?" ] || fail "ruler"
row 25 | grep -qF " Laden Abspeichern Drucken Calkulieren Breite Umschalten Neu Ende  F6 F7 F9 F8" || fail "menu bar"
row 24 | grep -qF "[∙A∙]" || fail "sheet marker"
[ "$(row 2 | cut -c1-2)" = " 1" ] || fail "row numbers"
keys Down
wait_for "Zei: 2 Spa: 1"
keys C-b
wait_for "[∙B∙]"
keys M-e
wait_for "EXIT 0"
# The terminal is as it was: no trace of the program on the shell's screen.
screen | grep -qF "Zei:" && fail "program screen left behind"
echo "frame: ok"
