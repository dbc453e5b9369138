#!/usr/bin/env bash
# The built zellwerk-tool as a shell runs it: what goes to standard output
# and standard error, the exit statuses, and what `cmake --install` puts in
# place. Arguments: the tool, the source directory, the build directory.
set -uo pipefail
tool=$1
src=$2
build=$3
here=$src/tests/tool
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# expect STATUS EXPECTED_STDOUT_FILE|- STDERR_PATTERN|- -- ARGS...
expect() {
  local status=$1 out=$2 err=$3
  shift 4
  "$tool" "$@" >"$work/out" 2>"$work/err"
  local got=$?
  [ "$got" -eq "$status" ] || fail "$*: exit status $got, not $status"
  if [ "$out" != - ]; then
    cmp -s "$work/out" "$out" || fail "$*: standard output differs from $out"
  fi
  if [ "$err" = - ]; then
    [ -s "$work/err" ] && fail "$*: unexpected standard error: $(cat "$work/err")"
  else
    grep -q -- "$err" "$work/err" || fail "$*: standard error lacks '$err': $(cat "$work/err")"
  fi
}

expect 0 "$here/expected/golden.show" - -- show "$src/tests/fixtures/GOLDEN.CAL"
expect 0 "$here/expected/kasse.txt" - -- export "$here/KASSE.CAL" --txt
expect 0 "$here/expected/kasse.prn" - -- print "$here/KASSE.CAL" --config "$src/share/ZELLWERK.CFG"
expect 1 /dev/null "WIDE.CAL:3: columns 1 to 3" -- check "$here/bad/WIDE.CAL"
expect 1 /dev/null "FEHLER.CAL:10: cell 5,1" -- recalc "$here/FEHLER.CAL" -o "$work/X.CAL"
[ -e "$work/X.CAL" ] && fail "recalc wrote a file after FEHLER"
expect 2 /dev/null "unknown command" -- zeigen
expect 2 /dev/null "usage: zellwerk-tool" --
for command in show recalc export import preview print check; do
  expect 0 - - -- "$command" --help
  head -c 21 "$work/out" | grep -q "^usage: zellwerk-tool" || fail "$command --help"
done

# Import, then export: the CSV comes back.
expect 0 /dev/null - -- import "$here/preise.csv" -o preise.cal
expect 0 "$here/preise.csv" - -- export PREISE.CAL --csv

# The install: both binaries and both manual pages.
prefix=$work/prefix
if cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  for f in bin/zellwerk bin/zellwerk-tool share/man/man1/zellwerk.1 share/man/man1/zellwerk-tool.1; do
    [ -e "$prefix/$f" ] || fail "cmake --install did not install $f"
  done
  "$prefix/bin/zellwerk-tool" check "$src/tests/fixtures/GOLDEN.CAL" >/dev/null || fail "the installed tool does not run"
  if command -v groff >/dev/null; then
    for page in zellwerk.1 zellwerk-tool.1; do
      warnings=$(groff -man -Tutf8 -ww -z "$prefix/share/man/man1/$page" 2>&1)
      [ -z "$warnings" ] || fail "$page: $warnings"
    done
  fi
else
  fail "cmake --install: $(cat "$work/install.log")"
fi

[ "$failures" -eq 0 ] && echo "zellwerk-tool: all checks passed"
exit $((failures > 0))
