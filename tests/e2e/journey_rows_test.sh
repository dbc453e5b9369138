#!/usr/bin/env bash
# Rows inserted, sorted and deleted: after a recalculation every formula
# still computes from the cells it named.
source "$(dirname "$0")/lib.sh" "$@"

journey() {
  start_program 25
  pass_banner
  wait_for "Zei: 1 Spa: 1"
  local v r=1
  for v in 5 3 9 1; do
    press "$v" Enter Right "($r,1)*#2#" Enter Left Down
    r=$((r + 1))
  done
  press "(1,1+4,1)" Enter
  wait_for "Formel:(1,1+4,1)"
  press Up Up Up Up F8 F5 ZE Enter
  wait_for "Zeile(n) einfügen"
  press 1 Enter
  wait_for "Formel:>Text<"
  press F5 ZS Enter
  wait_for "Tabelle nach Spalte  1  sortieren:"
  press 2 Enter 5 Enter
  wait_for "Sortierordnung:"
  press Z
  wait_for "wurde nicht angepaßt"
  press Enter
  wait_for "Wert Text Formel"
  press F5 ZL Enter
  wait_for "Zeile(n) löschen"
  press 1 Enter
  wait_for "Wert Text Formel"
  press F8 M-c
  wait_for " Laden Abspeichern"
  wait_for " 5      18.00"
  local expected=(" 1       1.00       2.00" " 2       3.00       6.00" " 3       5.00      10.00"
                  " 4       9.00      18.00" " 5      18.00")
  for r in 1 2 3 4 5; do
    [ "$(cols $((r + 1)) 1 79 | sed 's/ *$//')" = "${expected[r - 1]}" ] || fail "row $r after the moves"
  done
  discard_and_end
}

in_both_terminals journey
