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
# A number beyond any double in a field far longer than its column is named,
# with or without the blank of position 1 before it.
huge=1$(printf '%0400d' 0)
printf '11,2\r\n"Datenfelder"\r\n1,1," %s"\r\n2,1,"%s"\r\n"Formelfelder"\r\n1,1,">Wert<"\r\n2,1,">Wert<"\r\n"Ende"\r\n' \
  "$huge" "$huge" >"$work/RIESIG.CAL"
expect 1 /dev/null "RIESIG.CAL:4: cell 2,1: the number does not fit its column" -- check "$work/RIESIG.CAL"
grep -q "RIESIG.CAL:3: cell 1,1: the number does not fit" "$work/err" || fail "check RIESIG.CAL: $(cat "$work/err")"

# A configuration larger than any can be is refused unread, named or found.
mkdir "$work/gross"
{ cat "$src/share/ZELLWERK.CFG"; head -c 1048576 /dev/zero; } >"$work/gross/ZELLWERK.CFG"
expect 1 /dev/null "cannot read '$work/gross/ZELLWERK.CFG': larger than any configuration file can be (1 MB at most)" \
  -- print "$here/KASSE.CAL" --config "$work/gross/ZELLWERK.CFG"
(cd "$work/gross" && expect 1 /dev/null "cannot read 'ZELLWERK.CFG': larger than any configuration" -- print "$here/KASSE.CAL")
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

# A filter: "-" is standard input and standard output; NAME is NAME.CAL.
cp "$here/DOWN.CAL" "$here/KASSE.CAL" "$here/FEHLER.CAL" "$work/"
"$tool" recalc - <DOWN.CAL | "$tool" show - >"$work/out" 2>"$work/err" || fail "recalc - | show -: $(cat "$work/err")"
[ "$(head -c 22 "$work/out")" = "       0.00         -2" ] || fail "recalc - | show -: $(cat "$work/out")"
"$tool" import - -o - <"$here/preise.csv" | "$tool" export - --csv | cmp -s - "$here/preise.csv" || fail "import - -o - | export -"
expect 0 "$here/expected/kasse.show" - -- show KASSE
# Data problems are 1, a wrong command line 2.
seq 100 >"$work/rows.csv"
expect 1 /dev/null "a 100th row" -- import "$work/rows.csv" -o T
expect 2 /dev/null "unknown option" -- show KASSE --bunt
# A full disk on standard output is no success.
"$tool" show KASSE >/dev/full 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "show >/dev/full: exit status $status, not 1"
grep -q "cannot write to standard output" "$work/err" || fail "show >/dev/full: $(cat "$work/err")"

# The preview's PNG holds the legend beside the page, as the screen shows it:
# the top bar of the "Z" of "Z E L L W E R K" (text row 2, column 55) and
# of the "E" of "Esc" (row 23, column 74), in 8 x 14 cells, in the title colour.
if command -v python3 >/dev/null; then
  expect 0 /dev/null - -- preview KASSE.CAL -o "$work/kasse.png" --config "$src/share/ZELLWERK.CFG"
  python3 - "$work/kasse.png" <<'PY' || fail "the preview's PNG lacks its legend"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height = struct.unpack(">II", body[:8])
    if kind == b"IDAT":
        idat += body
    pos += 12 + length
raw, rows, stride = zlib.decompress(idat), [], width * 3
previous = bytearray(stride)
for y in range(height):
    kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        left = line[i - 3] if i >= 3 else 0
        up, corner = previous[i], previous[i - 3] if i >= 3 else 0
        p = left + up - corner
        guess = min((abs(p - left), left), (abs(p - up), up), (abs(p - corner), corner))[1]
        line[i] = (line[i] + [0, left, up, (left + up) // 2, guess][kind]) & 255
    rows.append(line)
    previous = line
pixel = lambda x, y: tuple(rows[y][x * 3:x * 3 + 3])
for col, row in ((55, 2), (74, 23)):
    x, y = (col - 1) * 8, (row - 1) * 14
    background, title = pixel(x, y), pixel(x + 1, y + 2)
    assert title != background
    assert all(pixel(x + i, y + 1) == background for i in range(8))
    assert all(pixel(x + i, y + 2) == title for i in range(1, 7))
    assert pixel(x, y + 2) == background and pixel(x + 7, y + 2) == background
PY
fi

# Several files in one call: each as if alone, the worst status at the end.
expect 1 /dev/null "FEHLER.CAL:10: cell 5,1" -- recalc ./*.CAL
"$tool" show DOWN.CAL | head -c 22 | grep -q "0.00         -2" || fail "recalc *.CAL left DOWN.CAL as it was"
cmp -s KASSE.CAL "$here/KASSE.CAL" || fail "recalc *.CAL changed KASSE.CAL"
cmp -s FEHLER.CAL "$here/FEHLER.CAL" || fail "recalc *.CAL wrote FEHLER.CAL"

# The install: both binaries, both manual pages, the licence and changelog.
prefix=$work/prefix
if cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  for f in bin/zellwerk bin/zellwerk-tool share/man/man1/zellwerk.1.gz share/man/man1/zellwerk-tool.1.gz \
    share/zellwerk/ZELLWERK.CFG share/zellwerk/ZELLWERK.DOC share/doc/zellwerk/copyright share/doc/zellwerk/changelog.gz; do
    [ -e "$prefix/$f" ] || fail "cmake --install did not install $f"
  done
  "$prefix/bin/zellwerk-tool" check "$src/tests/fixtures/GOLDEN.CAL" >/dev/null || fail "the installed tool does not run"
  if command -v groff >/dev/null; then
    for page in zellwerk.1.gz zellwerk-tool.1.gz; do
      warnings=$(gzip -dc "$prefix/share/man/man1/$page" | groff -man -Tutf8 -ww -z 2>&1)
      [ -z "$warnings" ] || fail "$page: $warnings"
    done
  fi
else
  fail "cmake --install: $(cat "$work/install.log")"
fi

# The Debian package: its files and the Depends its binaries need.
if command -v dpkg-shlibdeps >/dev/null && [ -f "$build/CPackConfig.cmake" ]; then
  if cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1; then
    deb=$(ls "$work"/package/zellwerk_*.deb)
    dpkg-deb -c "$deb" >"$work/contents"
    for f in usr/bin/zellwerk usr/bin/zellwerk-tool usr/share/man/man1/zellwerk.1.gz usr/share/man/man1/zellwerk-tool.1.gz \
      usr/share/zellwerk/ZELLWERK.CFG usr/share/zellwerk/ZELLWERK.DOC usr/share/doc/zellwerk/copyright \
      usr/share/doc/zellwerk/changelog.gz; do
      grep -q " \./$f\$" "$work/contents" || fail "the package lacks $f"
    done
    depends=$(dpkg-deb -f "$deb" Depends)
    for lib in libc6 libpng16-16 libtinfo6; do
      [[ $depends == *"$lib "* ]] || fail "the package's Depends lack $lib: $depends"
    done
    [ "$(dpkg-deb -f "$deb" Recommends)" = "libxlsxwriter4, libzip4" ] || fail "the package does not recommend libxlsxwriter4 and libzip4"
    [ "$(dpkg-deb -f "$deb" Version)" = "$(gzip -dc "$prefix/share/doc/zellwerk/changelog.gz" | sed -n '1s/.*(\(.*\)).*/\1/p')" ] ||
      fail "the changelog's newest entry is not the package's version"
    # What an archive's check says; CI has lintian, a bare machine skips it.
    if command -v lintian >/dev/null; then
      lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(grep -v '^running with root' "$work/lintian.log")"
    else
      echo "lintian not installed: the archive check skipped"
    fi
  else
    fail "cpack -G DEB: $(tail -5 "$work/cpack.log")"
  fi
fi

[ "$failures" -eq 0 ] && echo "zellwerk-tool: all checks passed"
exit $((failures > 0))
