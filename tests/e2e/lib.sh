# Helpers for driving the built binary in tmux at 80 x 25.
# Usage: source lib.sh BINARY SHARE_DIR
set -euo pipefail
BIN=$1
SHARE=$2
SOCK="zwe2e-$$-$RANDOM"
WORK=$(mktemp -d)
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# Rescue files that the working directory cannot take stay in the test's
# own directory, never in the user's.
export XDG_STATE_HOME="$WORK/state" TMPDIR="$WORK/tmp"
mkdir -p "$TMPDIR"
# No ZELLWERK.CFG of the user's takes part.
export XDG_CONFIG_HOME=$WORK/.config

cleanup() {
  # A program that was cut off writes its rescue files first: the pane's
  # processes are waited for before the directory goes.
  local pane pids="" alive
  pane=$(tmux -L "$SOCK" list-panes -t zw -F '#{pane_pid}' 2>/dev/null | head -n 1 || true)
  if [ -n "$pane" ]; then pids="$pane $(pgrep -P "$pane" | tr '\n' ' ' || true)"; fi
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  for _ in $(seq 1 200); do
    alive=0
    for pid in $pids; do
      if kill -0 "$pid" 2>/dev/null; then alive=1; fi
    done
    if [ "$alive" = 0 ]; then break; fi
    sleep 0.05
  done
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux -L "$SOCK" capture-pane -p -t zw >&2 2>/dev/null || true
  exit 1
}

# start_program ROWS [ARGUMENTS...]: the program in a pane of PANE_COLS
# (80) x ROWS in the work directory; afterwards the pane shows its exit status.
# TERMINAL names the terminal type the pane claims (tmux's own by default).
TERMINAL=${TERMINAL:-}
PANE_COLS=${PANE_COLS:-80}
start_program() {
  local rows=$1
  shift
  local term_setting=()
  [ -n "$TERMINAL" ] && term_setting=(set -g default-terminal "$TERMINAL" \;)
  tmux -L "$SOCK" -f /dev/null start-server \; "${term_setting[@]}" \
    new-session -d -s zw -x "$PANE_COLS" -y "$rows" -c "$WORK" \
    "$PROGRAM_ENV $BIN $*; echo \"EXIT \$?\"; exec sleep 600"
}
# PROGRAM_ENV: variable settings the program starts with, e.g. a printer port.
PROGRAM_ENV=${PROGRAM_ENV:-}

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

# wait_until DESCRIPTION COMMAND...: until the command succeeds (5 seconds at
# most), for what the screen or a file shows once the program is done.
wait_until() {
  local what=$1 i
  shift
  for i in $(seq 1 100); do
    "$@" && return 0
    sleep 0.05
  done
  fail "timed out waiting for $what"
}
screen_is() { [ "$(screen)" = "$1" ]; }

with_configuration() { cp "$SHARE/ZELLWERK.CFG" "$SHARE/ZELLWERK.DOC" "$WORK/"; }

# cols ROW FROM TO: the characters of screen columns FROM to TO (bash counts
# characters, not bytes, under the UTF-8 locale set above).
cols() {
  local line
  line=$(row "$1")
  printf '%s' "${line:$(($2 - 1)):$(($3 - $2 + 1))}"
}

# stop_program: ends the pane's tmux server so that the next start is fresh.
# The next start gets a server of its own: a client that reaches the old
# one while it is still going away fails with "server exited unexpectedly".
stop_program() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  while tmux -L "$SOCK" has-session 2>/dev/null; do sleep 0.05; done
  SOCK="zwe2e-$$-$RANDOM"
}

# start_in_doomed_dir: the program started in a directory of its own with
# the shipped configuration, a text typed into its first cell, and then the
# directory deleted, so that it takes no file any more (root included).
start_in_doomed_dir() {
  mkdir "$WORK/weg"
  cp "$SHARE/ZELLWERK.CFG" "$SHARE/ZELLWERK.DOC" "$WORK/weg/"
  tmux -L "$SOCK" -f /dev/null new-session -d -s zw -x 80 -y 25 -c "$WORK/weg" \
    "$BIN 2>$WORK/said; echo \"EXIT \$?\"; exec sleep 600"
  pass_banner
  wait_for "Zei: 1 Spa: 1"
  keys "Gerettet" Enter
  wait_for "Formel:>Text<"
  rm -rf "$WORK/weg"
}

# program_pid: the program running in the pane.
program_pid() {
  local shell program
  shell=$(tmux -L "$SOCK" list-panes -t zw -F '#{pane_pid}')
  program=$(pgrep -P "$shell" | head -n 1)
  [ -n "$program" ] || fail "program not found"
  echo "$program"
}

# pass_banner: the title banner that a start without a name shows, ended by a key.
pass_banner() {
  wait_for "Drücken Sie eine Taste"
  keys Space
}

# start_with_text ROWS: the program started in a pane of ROWS rows with the
# shipped configuration, "Hallo" typed into the first cell.
start_with_text() {
  with_configuration
  start_program "$1"
  pass_banner
  wait_for "Zei: 1 Spa: 1"
  keys "Hallo" Enter
  wait_for "Formel:>Text<"
}

# discard_and_end: New with its save question answered N, so that the sheet
# is given up and the cursor is home, then End: the program exits with 0.
discard_and_end() {
  press M-n
  wait_for "abspeichern?"
  press n
  wait_for "Zei: 1 Spa: 1"
  press M-e
  wait_for "EXIT 0"
}

# press KEY...: keys by name, sent as tmux sends them (KEYS=tmux) or as the
# bytes the Linux console sends (KEYS=linux). Names: Enter Escape Up Down Left
# Right Home End PageUp PageDown F1..F10 M-x (Alt) C-x (Ctrl) Space; anything
# else is typed as it stands.
KEYS=${KEYS:-tmux}
linux_bytes() {
  case $1 in
    Enter) printf '\r' ;;
    Escape) printf '\033' ;;
    Space) printf ' ' ;;
    Up) printf '\033[A' ;;
    Down) printf '\033[B' ;;
    Right) printf '\033[C' ;;
    Left) printf '\033[D' ;;
    Home) printf '\033[1~' ;;
    End) printf '\033[4~' ;;
    PageUp) printf '\033[5~' ;;
    PageDown) printf '\033[6~' ;;
    F1) printf '\033[[A' ;; F2) printf '\033[[B' ;; F3) printf '\033[[C' ;;
    F4) printf '\033[[D' ;; F5) printf '\033[[E' ;; F6) printf '\033[17~' ;;
    F7) printf '\033[18~' ;; F8) printf '\033[19~' ;; F9) printf '\033[20~' ;;
    F10) printf '\033[21~' ;;
    M-?) printf '\033%s' "${1#M-}" ;;
    C-?) printf "\\$(printf '%03o' $(( $(printf '%d' "'${1#C-}") & 31 )))" ;;
    *) printf '%s' "$1" ;;
  esac
}
press() {
  local key
  for key in "$@"; do
    if [ "$KEYS" = linux ]; then
      tmux -L "$SOCK" send-keys -t zw -l "$(linux_bytes "$key")"
    else
      case $key in
        Enter|Escape|Space|Up|Down|Left|Right|Home|End|PageUp|PageDown|F[0-9]|F10|M-?|C-?)
          tmux -L "$SOCK" send-keys -t zw "$key" ;;
        *) tmux -L "$SOCK" send-keys -t zw -l "$key" ;;
      esac
    fi
    # A lone Esc needs its pause before the next byte.
    [ "$key" = Escape ] && sleep 0.1
  done
  return 0
}

# in_both_terminals JOURNEY: runs the journey function once in a pane that
# claims xterm-256color, with tmux's key forms, and once as a Linux console
# with its raw key bytes, each in a fresh work directory.
in_both_terminals() {
  local mode
  for mode in "xterm-256color tmux" "linux linux"; do
    TERMINAL=${mode% *}
    KEYS=${mode#* }
    find "$WORK" -mindepth 1 -delete
    mkdir -p "$TMPDIR"
    with_configuration
    "$1"
    stop_program
    echo "$1 ($TERMINAL, keys as $KEYS): ok"
  done
}
