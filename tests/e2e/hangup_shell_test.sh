#!/usr/bin/env bash
# Closing the terminal of an interactive shell that runs the program: the
# shell passes its hang-up on and the kernel sends its own, and the terminal
# is gone. Both modified sheets are rescued, every time.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
TRIES=${TRIES:-20}
rescued=0
for try in $(seq 1 "$TRIES"); do
  rm -f "$WORK"/ZWRETT*.CAL
  tmux -L "$SOCK" -f /dev/null new-session -d -s zw -x 80 -y 25 -c "$WORK" \
    "env HISTFILE=/dev/null PS1='$ ' bash --norc -i"
  wait_for '$'
  keys "$BIN" Enter
  pass_banner
  wait_for "Zei: 1 Spa: 1"
  keys "a$try" Enter
  wait_for " 1a$try "
  keys C-b
  wait_for "[∙B∙]"
  keys "b$try" Enter
  wait_for " 1b$try "
  tmux -L "$SOCK" kill-session -t zw
  for i in $(seq 1 100); do
    [ -f "$WORK/ZWRETT_A.CAL" ] && [ -f "$WORK/ZWRETT_B.CAL" ] && break
    sleep 0.05
  done
  if grep -q "\"a$try " "$WORK/ZWRETT_A.CAL" 2>/dev/null && grep -q "\"b$try " "$WORK/ZWRETT_B.CAL" 2>/dev/null; then
    rescued=$((rescued + 1))
  else
    echo "try $try: not rescued: $(ls "$WORK")" >&2
  fi
  stop_program
done
echo "closed terminals: $TRIES, both sheets rescued: $rescued"
[ "$rescued" -eq "$TRIES" ] || fail "sheets lost"
echo "hang-up from an interactive shell: ok"
