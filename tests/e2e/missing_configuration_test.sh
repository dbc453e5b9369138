#!/usr/bin/env bash
# Without ZELLWERK.CFG the message box is shown, a key ends the program.
source "$(dirname "$0")/lib.sh" "$@"
start_program 25
wait_for "Die Datei ZELLWERK.CFG fehlt. Das Programm kann nicht gestartet werden"
screen | grep -qF "Zei:" && fail "frame drawn without configuration"
keys x
wait_for "EXIT 1"
echo "missing configuration: ok"
