#!/usr/bin/env bash
# The mouse as a terminal reports it (SGR reports): a click on "Neu" is
# Alt+N, "(N)ein" answers the question, the scroll bar moves the window,
# the middle button switches menus, "≡≡" ends.
source "$(dirname "$0")/lib.sh" "$@"

# click BUTTON COLUMN ROW: a press and its release; 0 left, 1 middle, 2 right.
click() { keys -l $'\e'"[<$1;$2;$3M"$'\e'"[<$1;$2;$3m"; }

start_with_text 25
click 0 58 25
wait_for "Möchten Sie die Tabelle"
click 0 45 13
for i in $(seq 1 100); do
  screen | grep -qF "Hallo" || break
  sleep 0.05
done
screen | grep -qF "Hallo" && fail "New after (N)ein"
screen | grep -qF "abspeichern?" && fail "the question box stayed"
click 0 80 22
wait_for "Zei:75 Spa: 1"
[ "$(row 2 | cut -c1-2)" = "75" ] || fail "the scroll bar's last row shows row 75 first"
click 0 26 6
wait_for "Zei:79 Spa: 3"
# Pointing in a formula: a click on a cell chooses it, a click on the row
# numbers (background 0) takes it; the scroll bar only moves the window.
keys "(1,1)+"
wait_for "Formel: (1,1)+"
press F2
click 0 15 6
wait_for "Zei:79 Spa: 2"
row 25 | grep -qF "(1,1)+_" || fail "a click on a cell appended it at once: $(row 25)"
click 0 1 6
wait_for "Formel: (1,1)+(79,2)_"
keys "+"
press F2
click 0 80 3
wait_for "Zei:22 Spa: 2"
row 25 | grep -qF "(1,1)+(79,2)+_" || fail "a click on the scroll bar took a cell: $(row 25)"
press Enter Enter
wait_for "Formel:(1,1)+(79,2)+(22,2)"
click 1 40 10
wait_for " Wert Text Formel"
click 0 1 1
wait_for "abspeichern?"
press n
wait_for "EXIT 0"
echo "mouse: ok"
