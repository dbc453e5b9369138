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
  wait_for "Zeilen:  34  -  99"
  press Escape
  wait_until "the screen as it was before the preview" screen_is "$before"
  discard_and_end
}

in_both_terminals journey
