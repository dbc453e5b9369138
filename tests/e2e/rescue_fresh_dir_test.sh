#!/usr/bin/env bash
# Where the working directory takes no file and both rescue directories
# were made beforehand by another user (refused: that user could have
# planted links in them), the rescue goes to a fresh directory of the
# user's own in $TMPDIR, and standard error names it.
source "$(dirname "$0")/lib.sh" "$@"
taken=("$XDG_STATE_HOME/zellwerk" "$TMPDIR/zellwerk-$(id -u)")
mkdir -p "${taken[@]}"
# Given to another user where that is allowed, else open to everyone:
# refused either way.
chown nobody "${taken[@]}" 2>/dev/null || chmod 777 "${taken[@]}"
start_in_doomed_dir
kill -TERM "$(program_pid)"
wait_for "EXIT 143"
line=$(cat "$WORK/said")
case $line in
  "zellwerk: Tabelle A gerettet in $TMPDIR/zellwerk-$(id -u)-"??????"/ZWRETT_A.CAL") ;;
  *) fail "said: $line" ;;
esac
rescue=${line#zellwerk: Tabelle A gerettet in }
grep -q '"Gerettet   "' "$rescue" || fail "no rescue file in the fresh directory"
[ "$(stat -c '%a %u' "$(dirname "$rescue")")" = "700 $(id -u)" ] || fail "the fresh directory is not the user's alone"
for dir in "${taken[@]}"; do
  [ -z "$(ls -A "$dir")" ] || fail "something written into $dir"
done
echo "rescue in a fresh directory: ok"
