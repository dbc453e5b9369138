# Helpers for driving the built binary in tmux at 80 x 25.
# Usage: source lib.sh BINARY SHARE_DIR
set -euo pipefail
BIN=$1
SHARE=$2
SOCK="zwe2e-$$-$RANDOM"
WORK=$(mktemp -d)
export LANG=C.UTF-8 LC_ALL=C.UTF-8

cleanup() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux -L "$SOCK" capture-pane -p -t zw 2>/dev/null >&2 || true
  exit 1
}

# start_program ROWS [ARGUMENTS...]: the program in a pane of 80 x ROWS in
# the work directory; afterwards the pane shows its exit status.
start_program() {
  local rows=$1
  shift
  tmux -L "$SOCK" -f /dev/null new-session -d -s zw -x 80 -y "$rows" -c "$WORK" \
    "$BIN $*; echo \"EXIT \$?\"; exec sleep 600"
}

screen() { tmux -L "$SOCK" capture-pane -p -t zw; }
row() { screen | sed -n "${1}p"; }
keys() { tmux -L "$SOCK" send-keys -t zw "$@"; }

# wait_for TEXT: until the screen shows the text (5 seconds at most).
wait_for() {
  local i
  for i in $(seq 1 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "timed out waiting for: $1"
}

with_configuration() { cp "$SHARE/ZELLWERK.CFG" "$SHARE/ZELLWERK.DOC" "$WORK/"; }

# cols ROW FROM TO: the characters of screen columns FROM to TO (bash counts
# characters, not bytes, under the UTF-8 locale set above).
cols() {
  local line
  line=$(row "$1")
  printf '%s' "${line:$(($2 - 1)):$(($3 - $2 + 1))}"
}

# stop_program: ends the pane's tmux server so that the next start is fresh.
stop_program() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  while tmux -L "$SOCK" has-session 2>/dev/null; do sleep 0.05; done
  sleep 0.2
}

# pass_banner: the title banner that a start without a name shows, ended by a key.
pass_banner() {
  wait_for "Drücken Sie eine Taste"
  keys Space
}
