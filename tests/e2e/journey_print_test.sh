#!/usr/bin/env bash
# Printing to a file port gives exactly the expected bytes.
source "$(dirname "$0")/lib.sh" "$@"
EXPECTED="$(cd "$(dirname "$0")" && pwd)/expected/print_journey.prn"

journey() {
  PROGRAM_ENV="ZELLWERK_LPT1=$WORK/out.prn"
  start_program 25
  pass_banner
  wait_for "Zei: 1 Spa: 1"
  press "Posten" Enter Right "12,5" Enter M-d
  wait_for "Pause zum Papier wechseln nach Zeile"
  press Enter
  wait_for "Ist der Drucker bereit ?"
  press j
  wait_for " Laden Abspeichern"
  wait_until "the printer output" cmp -s "$WORK/out.prn" "$EXPECTED"
  discard_and_end
}

in_both_terminals journey
