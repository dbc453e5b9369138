#!/usr/bin/env bash
# A loaded column narrower than its decimals + 3 (5 wide, 8 decimals, the
# last one, ending at screen column 79): a number typed into it shows the
# decimals that fit and is saved with its value; the width editor's decimals
# label stays inside the column and leaves the scroll bar alone.
source "$(dirname "$0")/lib.sh" "$@"

with_configuration
printf '11,2\r\n11,2\r\n11,2\r\n11,2\r\n11,2\r\n11,2\r\n6,2\r\n5,8\r\n"Datenfelder"\r\n"Formelfelder"\r\n"Ende"\r\n' >"$WORK/SCHMAL.CAL"
start_program 25 SCHMAL
wait_for "Zei: 1 Spa: 1"
press End
wait_for "Zei: 1 Spa: 8"
keys 3 Enter
wait_for "Formel:>Wert<"
[ "$(cols 2 75 79)" = " 3.00" ] || fail "the number shows as '$(cols 2 75 79)', not ' 3.00'"

scroll_bar=$(cols 2 80 80)
press M-b
wait_for "(Return) = Ende"
keys C-Right C-Right C-Right C-Right C-Right C-Right C-Right Space
wait_for "zum Spaltenbreite"
[ "$(cols 2 75 80)" = " #.##$scroll_bar" ] || fail "the decimals label reads '$(cols 2 75 80)'"
press Escape
wait_for "Zei: 1 Spa: 8"
[ "$(cols 2 80 80)" = "$scroll_bar" ] || fail "the scroll bar reads '$(cols 2 80 80)' after the width editor"

press F2
wait_until "the quick save" grep -qF '1,8," 3.00"' "$WORK/SCHMAL.CAL"
grep -qF '5,8' "$WORK/SCHMAL.CAL" || fail "the column's 8 decimals were not saved"
press M-e
wait_for "EXIT 0"
echo "narrow column: ok"
