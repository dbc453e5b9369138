#!/usr/bin/env bash
# The terminal hears each beep of one step, up to three: Alt+C over three
# cells that overflow rings three bells; a flood of them rings once.
source "$(dirname "$0")/lib.sh" "$@"

# next_frame_piped: the piped bytes hold the "2" of "Spa: 2" after the last bell.
next_frame_piped() {
  local bytes
  bytes=$(<"$WORK/out.bytes")
  [[ ${bytes##*$'\a'} == *2* ]]
}

# bells_during KEY...: the BEL bytes the program writes while the keys are
# handled, up to the frame that shows an overflow mark.
bells_during() {
  : >"$WORK/out.bytes"
  tmux -L "$SOCK" pipe-pane -t zw -o "cat >>'$WORK/out.bytes'"
  press "$@"
  wait_for "≈"
  # A later frame in the file means every byte of the earlier ones is there.
  press Right
  wait_until "the next frame piped" next_frame_piped
  tmux -L "$SOCK" pipe-pane -t zw
  tr -cd '\a' <"$WORK/out.bytes" | wc -c
}

with_configuration
start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1"
# Three formulas whose results need more digits than an 11-wide cell has.
for r in 1 2 3; do
  keys "#99999#*#99999#" Enter
  wait_for "Zei: $r Spa: 1 Formel:#99999#"
  keys Down
  wait_for "Zei: $((r + 1)) Spa: 1"
done
keys Up Up Up
wait_for "Zei: 1 Spa: 1"
[ "$(bells_during M-c)" -eq 3 ] || fail "three overflowing cells rang $(tr -cd '\a' <"$WORK/out.bytes" | wc -c) bells, not 3"
row 2 | grep -qF "≈" || fail "the cells show no overflow"
echo "bells: ok"
