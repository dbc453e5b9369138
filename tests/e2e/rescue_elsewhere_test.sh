#!/usr/bin/env bash
# Where the working directory takes no file (here: it has been deleted,
# which stops root too), the rescue goes to the state directory, the
# program says so on standard error, and the next start names the file.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
start_in_doomed_dir
kill -TERM "$(program_pid)"
wait_for "EXIT 143"
rescue="$XDG_STATE_HOME/zellwerk/ZWRETT_A.CAL"
grep -q '"Gerettet   "' "$rescue" || fail "no rescue file in the state directory"
grep -qxF "zellwerk: Tabelle A gerettet in $rescue" "$WORK/said" || fail "said: $(cat "$WORK/said")"
stop_program

start_program 25
pass_banner
wait_for "/state/zellwerk: ZWRETT_A.CAL"
keys x
wait_for "Zei: 1 Spa: 1"
keys M-e
wait_for "EXIT 0"
echo "rescue elsewhere: ok"
