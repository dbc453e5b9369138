#!/usr/bin/env bash
# The terminal type decides what is sent: a terminal that cannot place the
# cursor gets a message and status 2; the Linux console only sequences it
# knows; a C locale only ASCII.
source "$(dirname "$0")/lib.sh" "$@"

for term in dumb no-such-terminal; do
  with_configuration
  PROGRAM_ENV="TERM=$term" start_program 25
  wait_for "EXIT 2"
  screen | grep -qF "TERM=$term kann den Cursor nicht setzen" || fail "no message for TERM=$term"
  stop_program
done

# record ENV: the bytes the program writes from start to Alt+E, in $WORK/out.
record() {
  find "$WORK" -mindepth 1 -delete
  with_configuration
  # The program starts once the recording runs.
  PROGRAM_ENV="until [ -e recording ]; do sleep 0.01; done; $1" start_program 25
  tmux -L "$SOCK" pipe-pane -t zw -o "cat > $WORK/out"
  touch "$WORK/recording"
  wait_for "cken Sie eine Taste"  # an umlaut or its stand-in
  keys Space
  wait_for "Zei: 1 Spa: 1"
  press M-e
  wait_for "EXIT 0"
  stop_program
}

record "TERM=linux"
for sequence in '\[?1049h' '\[>1u' ' q' '\[?1036' '\[?1006h'; do
  grep -qaF -- "$(printf '\033')${sequence#\\}" "$WORK/out" && fail "the Linux console got ESC$sequence"
done
grep -qaF "$(printf '\033[?25l')" "$WORK/out" || fail "the recording holds the program's output"

record "LANG=C LC_ALL=C"
LC_ALL=C grep -qaP '[\x80-\xFF]' "$WORK/out" && fail "bytes beyond ASCII in the C locale"
grep -qaF "Zei: 1 Spa: 1" "$WORK/out" || fail "the recording holds the sheet"
echo "terminal types: ok"
