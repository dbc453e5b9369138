#!/usr/bin/env bash
# What other programs hand zellwerk-tool: CSV in the encodings German desks
# write, input without end, umlauts in file names; and its version.
# Arguments: the tool, the source directory.
set -uo pipefail
tool=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Each line valid UTF-8 (iconv refuses anything else).
valid_utf8() { iconv -f UTF-8 -t UTF-8 "$1" >/dev/null 2>&1; }

# The report's Windows export: nothing dropped, a note, UTF-8 warnings.
printf 'x\r\nab\x80cd\r\nef\xe4gh\r\n' >w.csv
"$tool" import w.csv -o W 2>err || fail "import w.csv: status $?: $(cat err)"
valid_utf8 err || fail "import w.csv: standard error is no UTF-8"
grep -q "note: not UTF-8: read as Windows-1252" err || fail "import w.csv: no note: $(cat err)"
[ "$("$tool" export W --csv)" = "$(printf 'x\r\nabEURcd\r\nef\xc3\xa4gh\r')" ] || fail "import w.csv: $("$tool" export W --csv)"
"$tool" import w.csv -o U --encoding utf-8 2>err
[ $? -eq 1 ] || fail "import --encoding utf-8 of Windows bytes: not status 1"
grep -q "w.csv:2: field 1: byte 0x80" err || fail "import --encoding utf-8: $(cat err)"

# A German CSV in each encoding keeps its umlauts.
expected=$(printf 'Gr\xc3\xb6\xc3\x9fe,K\xc3\xbcche\r\n\xc3\x84pfel,Stra\xc3\x9fe\r')
printf 'Gr\xc3\xb6\xc3\x9fe,K\xc3\xbcche\r\n\xc3\x84pfel,Stra\xc3\x9fe\r\n' >utf8.csv
printf 'Gr\xf6\xdfe,K\xfcche\r\n\xc4pfel,Stra\xdfe\r\n' >windows.csv
printf 'Gr\x94\xe1e,K\x81che\r\n\x8epfel,Stra\xe1e\r\n' >dos.csv
for csv in utf8 windows dos; do
  "$tool" import $csv.csv -o T 2>err || fail "import $csv.csv: $(cat err)"
  valid_utf8 err || fail "import $csv.csv: standard error is no UTF-8"
  [ "$("$tool" export T --csv)" = "$expected" ] || fail "import $csv.csv: $("$tool" export T --csv)"
done

# Reading stops where a sheet ends, however much follows: an endless pipe,
# an endless line, an endless quoted field, a file of 500 MB. A guard ends a
# reader that would not stop.
yes a,b,c | timeout 60 "$tool" import - -o Y 2>err
statuses=("${PIPESTATUS[@]}")
[ "${statuses[1]}" -eq 1 ] || fail "yes | import: status ${statuses[1]}"
grep -q "^-:100: a 100th row" err || fail "yes | import: $(cat err)"
yes , | tr -d '\n' | timeout 60 "$tool" import - -o Y 2>err
grep -q "a line longer than" err || fail "endless line: $(head -c 300 err)"
{ printf 'a,"'; yes x | tr -d '\n'; } | timeout 60 "$tool" import - -o Y 2>err
grep -q "field 2: longer than any cell can be" err || fail "endless quoted field: $(head -c 300 err)"
# A worksheet on endless standard input is refused as too large, in bounded
# memory, like a file of that size. (ldd read whole: grep -q would end the
# pipe early, and pipefail would take ldd's broken pipe for "not found".)
libraries=$(ldd "$tool" 2>/dev/null || true)
if [[ $libraries == *libasan* ]]; then limit=unlimited; else limit=200000; fi
(ulimit -v "$limit" && yes 1,1,"x" | timeout 60 "$tool" show - >/dev/null) 2>err
grep -q "larger than any worksheet" err || fail "yes | show -: $(head -c 300 err)"
seq 200 >big.csv
truncate -s 500M big.csv
# Without the sanitizers' shadow memory the reader must do with 100 MB.
if [[ $libraries == *libasan* ]]; then limit=unlimited; else limit=100000; fi
(ulimit -v "$limit" && timeout 60 "$tool" import big.csv -o Y) 2>err
[ $? -eq 1 ] || fail "500 MB: not status 1: $(cat err)"
grep -q "big.csv:100: a 100th row" err || fail "500 MB: $(cat err)"
[ -e Y.CAL ] && fail "a refused import wrote Y.CAL"

# A FIFO and a process substitution are read as standard input is.
"$tool" import <(printf 'a,1\r\n') -o P 2>err || fail "import <(...): $(cat err)"
mkfifo fifo.csv
# The writer comes a moment later; the guard ends a writer nobody reads.
timeout 60 sh -c "sleep 0.2; printf 'b,2\r\n' >fifo.csv" &
timeout 60 "$tool" import fifo.csv -o Q 2>err || fail "import of a FIFO: $(cat err)"
wait
[ -e P.CAL ] && [ -e Q.CAL ] || fail "FIFO imports wrote $(ls)"

# File names in UTF-8; the old code page 437 spelling still found by both.
printf '1\r\n' >k.csv
"$tool" import k.csv -o Küche2 2>err || fail "import -o Küche2: $(cat err)"
[ -e KÜCHE2.CAL ] || fail "import -o Küche2 wrote $(ls)"
for name in Küche2 KÜCHE2.CAL küche2.cal; do
  "$tool" show "$name" >/dev/null 2>err || fail "show $name: $(cat err)"
done
cp KÜCHE2.CAL "$(printf 'K\x9aCHE3.CAL')"
for name in Küche3 KÜCHE3.CAL "$(printf 'K\x9aCHE3.CAL')"; do
  "$tool" recalc "$name" 2>err || fail "recalc $name: $(cat err)"
done
[ -e KÜCHE3.CAL ] && fail "recalc of the code page 437 file made a second one"
# Messages naming such a file stay UTF-8: the name as the program meant it.
echo kaputt >"$(printf 'K\x9aCHE4.CAL')"
"$tool" check ./K*4.CAL 2>err
valid_utf8 err || fail "check of a code page 437 name: standard error is no UTF-8"
grep -q "KÜCHE4.CAL" err || fail "check of a code page 437 name: $(cat err)"

# The version, and -o with several files.
[ "$("$tool" --version)" = "zellwerk-tool $(sed -n 's/^project(zellwerk VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")" ] ||
  fail "--version: $("$tool" --version)"
"$tool" export KÜCHE2.CAL KÜCHE2.CAL --csv -o out.csv 2>err
[ $? -eq 2 ] || fail "export two files --csv -o: not status 2"
grep -q -- "-o takes several files only with export --xlsx" err || fail "export two files -o: $(cat err)"

[ "$failures" -eq 0 ] && echo "all text and name checks passed"
exit $((failures > 0))
