#!/usr/bin/env bash
# A wrong switch shows the usage text and ends with a non-zero status.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
start_program 25 /X
wait_for "Aufruf von ZELLWERK mit:"
wait_for "-----  Taste drücken  -----"
keys x
wait_for "EXIT 2"
echo "command line: ok"
