#!/usr/bin/env bash
# The print preview opened and closed: the screen is exactly as before.
source "$(dirname "$0")/lib.sh" "$@"

journey() {
  start_program 25
  pass_banner
  wait_for "Zei: 1 Spa: 1"
  press "Vorschau" Enter Down "123" Enter
  wait_for "Formel:>Wert<"
  local before
  before=$(screen)
  press F7
  wait_for "noch kein Name"
  press PageDown
  sleep 0.3
  press Escape
  wait_for " Laden Abspeichern"
  sleep 0.2
  [ "$(screen)" = "$before" ] || fail "the screen after the preview differs"
  discard_and_end
}

in_both_terminals journey
