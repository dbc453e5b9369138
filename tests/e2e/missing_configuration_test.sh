#!/usr/bin/env bash
# Without ZELLWERK.CFG the message box is shown, a key ends the program, and
# the message stays on the shell's screen.
source "$(dirname "$0")/lib.sh" "$@"
start_program 25
wait_for "Die Datei ZELLWERK.CFG fehlt. Das Programm kann nicht gestartet werden"
screen | grep -qF "Zei:" && fail "frame drawn without configuration"
keys x
wait_for "EXIT 1"
# The alternate screen is gone; standard error keeps the message.
wait_for "zellwerk: Die Datei ZELLWERK.CFG fehlt. Das Programm kann nicht gestartet werden"
echo "missing configuration: ok"
