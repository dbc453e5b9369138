#!/usr/bin/env bash
# Typing into cells: a text, a number, a formula and its recalculation, and a
# paste that must not run past its field.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1"
keys "Hallo Welt" Enter
wait_for "Formel:>Text<"
keys Down "12,347" Enter
wait_for "Formel:>Wert<"
[ "$(row 3 | cut -c1-13)" = " 2      12.35" ] || fail "number as its column shows it"
[ "$(row 2 | cut -c1-13)" = " 1Hallo Welt " ] || fail "text"
keys Down "(1,1)+(2,1)*#2#" Enter
wait_for "Formel:(1,1)+(2,1)*#2#"
[ "$(row 4 | cut -c1-13)" = " 3 .........." ] || fail "dots before the recalculation"
keys M-c
wait_for "      24.70"
# A paste into the text field of the last column: the field holds what fits.
keys End Down
keys -l "ÄÖÜ€-$(printf 'x%.0s' $(seq 1 150))"
# The euro sign, which code page 437 lacks, arrives as the tool's stand-in.
wait_for "Text: ÄÖÜEUR-xxxx"
[ "$(row 25 | cut -c1-6)" = "Text: " ] || fail "text field"
row 25 | grep -qF "€" && fail "a character CP437 lacks reached the field"
keys Enter
wait_for "Zei: 4 Spa: 7"
[ "$(cols 5 69 79)" = "ÄÖÜEUR-xxxx" ] || fail "pasted text cut to its cell"
[ "$(row 5 | cut -c1-68)" = " 4$(printf ' %.0s' $(seq 1 66))" ] || fail "paste spilled into other cells"
keys M-n
wait_for "Möchten Sie die Tabelle"
keys n
wait_for "Formel:>Text<"
keys M-e
wait_for "EXIT 0"
echo "entry: ok"
