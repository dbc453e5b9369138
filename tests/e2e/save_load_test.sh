#!/usr/bin/env bash
# Type a few cells, save them as TEST, end, start with the name: the cells are back.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1"
keys "Umsatz" Enter Right "1234,5" Enter Right "(1,2)*#2#" Enter
wait_for "Formel:(1,2)*#2#"
keys M-a
wait_for "Abspeichern:"
keys "test" Enter
wait_for "(A) = als ASCII-Datei"
keys Enter
wait_for " Laden Abspeichern"
keys M-e
wait_for "EXIT 0"
[ -f "$WORK/TEST.CAL" ] || fail "TEST.CAL not written"
stop_program
start_program 25 test
wait_for "Formel:>Text<"
[ "$(row 2 | cut -c1-35)" = " 1Umsatz         1234.50    2469.00" ] || fail "cells after loading"
keys Right
wait_for "Formel:>Wert<"
keys M-e
wait_for "EXIT 0"
echo "save and load: ok"
