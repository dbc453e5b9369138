#!/usr/bin/env bash
# Texts, numbers and formulas in both sheets, recalculated, saved, ended; a
# start with the name shows the same sheet again.
source "$(dirname "$0")/lib.sh" "$@"

journey() {
  start_program 25
  pass_banner
  wait_for "Zei: 1 Spa: 1"
  press "Miete" Enter Right "850" Enter Down "(1,2)*#12#" Enter Down "[(2,2)]>[#10000#]#1#;#0#" Enter
  wait_for "Formel:[(2,2)]>[#10000#]#1#;#0#"
  press C-b
  wait_for "[∙B∙]"
  press "Sheet B" Enter Down "2,5" Enter
  wait_for "Formel:>Wert<"
  press C-a
  wait_for "[∙A∙]"
  press M-c
  wait_for "10200.00"
  [ "$(cols 4 14 24)" = "       1.00" ] || fail "conditional result"
  press M-a
  wait_for "Abspeichern:"
  press "miete" Enter
  wait_for "(A) = als ASCII-Datei"
  press Enter
  wait_for " Laden Abspeichern"
  local before
  before=$(screen | sed -n '1,23p')
  press M-e
  wait_for "abspeichern?"
  wait_for "[∙B∙]"
  press n
  wait_for "EXIT 0"
  stop_program
  start_program 25 miete
  wait_for "Formel:>Text<"
  [ "$(screen | sed -n '1,23p')" = "$before" ] || fail "the loaded sheet differs from the saved one"
  press M-e
  wait_for "EXIT 0"
}

in_both_terminals journey
