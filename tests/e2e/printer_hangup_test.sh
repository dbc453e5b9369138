#!/usr/bin/env bash
# A printer command that never ends: the program goes on after a few
# seconds, collects the command's end later (no zombie), and a hang-up while
# it waits for the command still rescues the sheet and ends the program.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
PROGRAM_ENV="ZELLWERK_LPT1='|sleep 1000'"
start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1"
press "Posten" Enter
wait_for " 1Posten "
program=$(program_pid)

print() {
  press M-d
  wait_for "Pause zum Papier wechseln nach Zeile"
  press Enter
  wait_for "Ist der Drucker bereit ?"
  press j
}

# The first print: the program waits for the command, then goes on without it.
print
for i in $(seq 1 200); do
  screen | grep -qF "Ist der Drucker bereit" || break
  sleep 0.05
done
wait_for " Laden Abspeichern"
command=$(pgrep -P "$program" | head -n 1)
[ -n "$command" ] || fail "the printer command is not running any more"
press Down "weiter" Enter
wait_for " 2weiter "  # keys are read again
kill "$command"
for i in $(seq 1 100); do
  [ -z "$(ps -o pid= --ppid "$program")" ] && break
  sleep 0.05
done
[ -z "$(ps -o pid= --ppid "$program")" ] || fail "the ended command was not collected: $(ps -o pid,stat,comm --ppid "$program")"

# The second print: a hang-up while the program waits for the command.
print
for i in $(seq 1 200); do
  [ -n "$(pgrep -P "$program")" ] && break
  sleep 0.05
done
[ -n "$(pgrep -P "$program")" ] || fail "the printer command did not start"
screen | grep -qF "Ist der Drucker bereit" || fail "not waiting for the printer"
kill -HUP "$program"
wait_for "EXIT 129"
[ -f "$WORK/ZWRETT_A.CAL" ] || fail "no rescue file"
grep -q '"weiter     "' "$WORK/ZWRETT_A.CAL" || fail "rescue file without the typed text"
echo "printer command that never ends: ok"
