#!/usr/bin/env bash
# Window sizes: 80 x 24 works from start to end with one row scrolled away;
# below that a notice, where Alt+E ends and rescues the changed sheet; a
# larger window shows the screen centred, and clicks land on their cells.
source "$(dirname "$0")/lib.sh" "$@"

# 80 x 24: the ruler is the row left out, the menu bar stays in the last row.
start_with_text 24
[ "$(cols 1 1 2)" = " 1" ] || fail "the first pane row shows sheet row 1"
row 24 | grep -qF "Neu" || fail "the menu bar in the last row"
row 1 | grep -qF "Hallo" || fail "the text in sheet row 1"
keys Right "Welt"
wait_for "Text: Welt"
row 24 | grep -qF "Text: Welt" || fail "the entry line in the last row"
keys Enter
wait_for "Zei: 1 Spa: 2"
# A click on pane row 5, column 26 is screen row 6: sheet row 5, column 3.
keys -l $'\e''[<0;26;5M'$'\e''[<0;26;5m'
wait_for "Zei: 5 Spa: 3"
# Screens that work on row 1 show rows 1 to 24: the width editor's live
# ruler and label, the help page's title; the sheet's rows again after.
press M-b
wait_for "(Return) = Ende"
[ "$(cols 1 1 2)" = "≡≡" ] || fail "the width editor leaves out its ruler"
row 2 | grep -qF " 11 " || fail "the width editor's label in the second pane row"
press Right
wait_until "the ruler follows the widening" sh -c "tmux -L $SOCK capture-pane -p -t zw | head -1 | grep -qF '<     1    >'"
press Escape
wait_for "Zei: 5 Spa: 3"
[ "$(cols 1 1 2)" = " 1" ] || fail "after the width editor the first pane row is sheet row 1 again"
press F4
wait_for "H A U P T M E N Ü"
row 1 | grep -qF "H A U P T M E N Ü" || fail "the help page's title is not in the first pane row"
press Escape
wait_until "the sheet back after the help" sh -c "[ \"\$(tmux -L $SOCK capture-pane -p -t zw | head -1 | cut -c1-2)\" = ' 1' ]"
discard_and_end
stop_program

# The usage text of a wrong switch begins on row 1.
find "$WORK" -mindepth 1 -delete
with_configuration
start_program 24 /X
wait_for "Taste drücken"
[ "$(row 1)" = "Aufruf von ZELLWERK mit:" ] || fail "the usage text's first line is left out"
keys Space
wait_for "EXIT 2"
stop_program

# Shrunk below 80 x 24 with a changed sheet: the notice, then Alt+E.
find "$WORK" -mindepth 1 -delete
start_with_text 25
tmux -L "$SOCK" resize-window -t zw -x 60 -y 20
wait_for "Alt+E beendet"
screen | grep -qF "Zei:" && fail "sheet drawn in a window that is too small"
keys M-e
wait_for "EXIT 0"
screen | tr -d "\n" | grep -qF "gerettet in $WORK/ZWRETT_A.CAL" || fail "the rescue file named on standard error"
[ -f "$WORK/ZWRETT_A.CAL" ] || fail "no rescue file written"
stop_program

# 120 x 40: 20 columns and 7 rows of margin; a click on sheet row 5,
# column 3 lands there.
find "$WORK" -mindepth 1 -delete
with_configuration
PANE_COLS=120 start_program 40
pass_banner
wait_for "Zei: 1 Spa: 1"
[ "$(cols 8 21 22)" = "≡≡" ] || fail "the screen's top left corner at row 8, column 21"
[ -z "$(row 7 | tr -d ' ')" ] || fail "the margin above is blank"
keys -l $'\e''[<0;46;13M'$'\e''[<0;46;13m'
wait_for "Zei: 5 Spa: 3"
press M-e
wait_for "EXIT 0"
echo "window sizes: ok"
