#!/usr/bin/env bash
# A wrong switch shows the usage text and ends with status 2, leaving the
# text on the normal screen; --help and --version answer without a terminal.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
for switch in /X -F; do
  start_program 25 "$switch"
  wait_for "Aufruf von ZELLWERK mit:"
  wait_for "-----  Taste drücken  -----"
  keys x
  wait_for "EXIT 2"
  # The alternate screen is gone; the shell's screen keeps the usage.
  screen | grep -qF "  ZELLWERK [/F|M] [Dateiname]" || fail "$switch: usage text not left on the screen"
  if screen | grep -qF "Taste drücken"; then fail "$switch: the key prompt was left on the screen"; fi
  stop_program
done

cd "$WORK"
for option in --help -h; do
  out=$("$BIN" "$option" </dev/null 2>"$WORK/err") || fail "$option: exit status $?"
  [ "${out%%$'\n'*}" = "Aufruf von ZELLWERK mit:" ] || fail "$option: $out"
  [[ $out == *"ZELLWERK --version"* ]] || fail "$option does not name --version"
  if [ -s "$WORK/err" ]; then fail "$option wrote to standard error: $(cat "$WORK/err")"; fi
done
[ "$("$BIN" --version </dev/null)" = "ZELLWERK 1.1.0" ] || fail "--version: $("$BIN" --version </dev/null)"
status=0
"$BIN" </dev/null >/dev/null 2>"$WORK/err" || status=$?
[ "$status" -eq 2 ] || fail "without a terminal: exit status $status, not 2"
grep -qF "ZELLWERK läuft nur in einem Terminal" "$WORK/err" || fail "without a terminal: $(cat "$WORK/err")"
echo "command line: ok"
