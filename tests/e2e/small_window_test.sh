#!/usr/bin/env bash
# A window of 80 x 24 shows the notice; grown to 25 rows it shows the sheet.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
start_program 24
wait_for "80 × 25"
screen | grep -qF "Zei:" && fail "sheet drawn in a window that is too small"
tmux -L "$SOCK" resize-window -t zw -x 80 -y 25
pass_banner
wait_for "Zei: 1 Spa: 1"
keys M-e
wait_for "EXIT 0"
echo "small window: ok"
