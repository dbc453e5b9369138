#!/usr/bin/env bash
# A full sheet saved into a FIFO whose reader holds it open and never
# reads: the save fails as on a full disk within a few seconds (the menu
# again, the sheet still changed, the FIFO still a FIFO), and Esc ends the
# wait sooner. Prints the longest time the program did not answer.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
# 25 columns of width 3, every cell a formula: over 100 KB, more than a
# pipe holds.
{
  for _ in $(seq 25); do printf '3,0\r\n'; done
  printf '"Datenfelder"\r\n'
  for r in $(seq 99); do for c in $(seq 25); do printf '%d,%d," 21"\r\n' "$r" "$c"; done; done
  printf '"Formelfelder"\r\n'
  for r in $(seq 99); do for c in $(seq 25); do printf '%d,%d,"#1#+#2#+#3#+#4#+#5#+#6#"\r\n' "$r" "$c"; done; done
  printf '"Ende"\r\n'
} >"$WORK/VOLL.CAL"
[ "$(stat -c %s "$WORK/VOLL.CAL")" -gt 65536 ] || fail "the sheet is too small to fill a pipe"
mkfifo "$WORK/FF.CAL"
sleep 600 <"$WORK/FF.CAL" &
never_reads=$!
trap 'kill "$never_reads" 2>/dev/null; cleanup' EXIT

start_program 25 voll
wait_for "Zei: 1 Spa: 1"
keys "7" Enter
wait_for "Formel:>Wert<"

# save_into_ff [KEY]: the save as FF, KEY pressed once the save has begun;
# the seconds until the menu is back.
save_into_ff() {
  keys M-a
  wait_for "Abspeichern:"
  keys "ff" Enter
  wait_for "(A) = als ASCII-Datei"
  local start=$(date +%s.%N)
  keys Enter
  [ -n "${1:-}" ] && { wait_for "Ich speichere"; keys "$1"; }
  local i
  for i in $(seq 600); do
    screen | grep -qF " Laden Abspeichern" && break
    sleep 0.05
  done
  screen | grep -qF " Laden Abspeichern" || fail "the save into the FIFO did not end"
  echo "$(date +%s.%N) - $start" | bc
}
stalled=$(save_into_ff)
cancelled=$(save_into_ff Escape)
[ -p "$WORK/FF.CAL" ] || fail "the FIFO was replaced"
[ "$(echo "$stalled < 15" | bc)" = 1 ] || fail "the stalled save took $stalled s"
[ "$(echo "$cancelled < $stalled" | bc)" = 1 ] || fail "Esc did not end the wait sooner ($cancelled s against $stalled s)"
# Still changed: New asks whether to save it.
keys M-n
wait_for "abspeichern?"
keys n
wait_for "Zei: 1 Spa: 1"
keys M-e
wait_for "EXIT 0"
echo "save into a FIFO that is never read: failed after $stalled s, after Esc in $cancelled s: ok"
