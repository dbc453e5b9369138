#!/usr/bin/env bash
# The calculator from the number field hands its result into the cell.
source "$(dirname "$0")/lib.sh" "$@"

journey() {
  start_program 25
  pass_banner
  wait_for "Zei: 1 Spa: 1"
  press "6" Enter
  wait_for "6.00"
  press "1" F9
  wait_for "(Esc)/(F9) = Ende"
  press "*7" Enter
  wait_for "= 42"
  press F9
  wait_for "   Wert: "
  press Enter
  wait_for "Formel:>Wert<"
  [ "$(cols 2 3 13)" = "      42.00" ] || fail "the calculator's result in the cell"
  discard_and_end
}

in_both_terminals journey
