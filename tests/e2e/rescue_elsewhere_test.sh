#!/usr/bin/env bash
# Where the working directory takes no file (here: it has been deleted,
# which stops root too), the rescue goes to the state directory, the
# program says so on standard error, and the next start names the file.
source "$(dirname "$0")/lib.sh" "$@"
mkdir "$WORK/weg"
cp "$SHARE/ZELLWERK.CFG" "$SHARE/ZELLWERK.DOC" "$WORK/weg/"
with_configuration
tmux -L "$SOCK" -f /dev/null new-session -d -s zw -x 80 -y 25 -c "$WORK/weg" \
  "$BIN; echo \"EXIT \$?\"; exec sleep 600"
pass_banner
wait_for "Zei: 1 Spa: 1"
keys "Gerettet" Enter
wait_for "Formel:>Text<"
rm -rf "$WORK/weg"
shell=$(tmux -L "$SOCK" list-panes -t zw -F '#{pane_pid}')
program=$(pgrep -P "$shell" | head -n 1)
[ -n "$program" ] || fail "program not found"
kill -TERM "$program"
wait_for "EXIT 143"
rescue="$XDG_STATE_HOME/zellwerk/ZWRETT_A.CAL"
grep -q '"Gerettet   "' "$rescue" || fail "no rescue file in the state directory"
wait_for "zellwerk: Tabelle A gerettet in $rescue"
stop_program

start_program 25
pass_banner
wait_for "/state/zellwerk: ZWRETT_A.CAL"
keys x
wait_for "Zei: 1 Spa: 1"
keys M-e
wait_for "EXIT 0"
echo "rescue elsewhere: ok"
