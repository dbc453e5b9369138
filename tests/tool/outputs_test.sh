#!/usr/bin/env bash
# zellwerk-tool's files at the edges of the file system: -o to a FIFO, to a
# device, to standard output by a link; a worksheet that is a link or has a
# mode of its own; a link planted at a temporary name; a file far larger
# than any worksheet. Devices and links are made here, never in /dev.
# Arguments: the tool, the source directory.
set -uo pipefail
tool=$1
src=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
nodes=0  # devices, FIFOs and links written to
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
kasse=$src/tests/tool/KASSE.CAL
"$tool" export "$kasse" --csv >expected.csv

# A FIFO gets the bytes and stays a FIFO.
mkfifo fifo
# The shell holds the FIFO open for reading too, so that the write finds a
# reader however late a loaded machine starts cat, and lets go once cat
# holds it; cat then sees the end.
exec 3<>fifo
cat fifo >from-fifo 3>&- &
reader=$!
"$tool" export "$kasse" --csv -o fifo || fail "-o FIFO failed"
for _ in $(seq 1 3000); do  # the bytes wait in the FIFO until cat holds it too
  ls -l "/proc/$reader/fd" 2>/dev/null | grep -qF "$work/fifo" && break
  sleep 0.01
done
exec 3>&-
wait "$reader"
cmp -s from-fifo expected.csv || fail "the FIFO's reader did not get the export"
[ -p fifo ] || fail "the FIFO was replaced"
nodes=$((nodes + 1))

# Standard output by a link, as /dev/stdout is one.
ln -s /proc/self/fd/1 stdout
"$tool" export "$kasse" --csv -o stdout | cat >from-stdout
cmp -s from-stdout expected.csv || fail "-o to the link of standard output wrote nothing there"
[ -L stdout ] || fail "the link to standard output was replaced"
nodes=$((nodes + 1))

# Devices: the full one refuses, neither is replaced.
if mknod full c 1 7 2>/dev/null && mknod null c 1 3 2>/dev/null; then
  "$tool" export "$kasse" --csv -o full 2>err && fail "-o to a full device reported success"
  "$tool" export "$kasse" --csv -o null || fail "-o to the null device failed"
  [ -c full ] && [ -c null ] || fail "a device was replaced by a file"
  nodes=$((nodes + 2))
else
  echo "no device nodes can be made here: devices skipped"
fi

# A worksheet behind a link, with a mode of its own: recalculated through
# the link, the mode kept, the link kept.
mkdir ablage
cp "$kasse" ablage/KASSE.CAL
chmod 600 ablage/KASSE.CAL
ln -s ablage/KASSE.CAL KASSE.CAL
"$tool" recalc KASSE.CAL || fail "recalc through a link failed"
[ -L KASSE.CAL ] || fail "the link to the worksheet was replaced"
[ "$(stat -c %a ablage/KASSE.CAL)" = 600 ] || fail "the mode became $(stat -c %a ablage/KASSE.CAL)"
nodes=$((nodes + 1))

# A link planted where a save used to put its temporary file.
echo geheim >victim
ln -s "$work/victim" ablage/.KASSE.CAL.zwtmp
"$tool" recalc ablage/KASSE.CAL || fail "recalc with a planted link failed"
[ "$(cat victim)" = geheim ] || fail "the planted link's victim was overwritten"
[ -f ablage/KASSE.CAL ] && [ ! -L ablage/KASSE.CAL ] || fail "the worksheet became a link"
[ -z "$(find ablage -name '.zellwerk-*')" ] || fail "a temporary file was left behind"

# Three sparse gigabytes: refused before reading, in little memory.
printf '11,2\r\n' >riesig.cal
truncate -s 3G riesig.cal
# A sanitizer build cannot start under a memory limit: it then goes without.
limit=262144
(ulimit -v "$limit"; "$tool" --help) >/dev/null 2>&1 || limit=unlimited
(ulimit -v "$limit"; "$tool" check riesig.cal) 2>err
status=$?
[ "$status" -eq 1 ] || fail "check of a 3 GB file: exit status $status"
grep -q "larger than any worksheet file can be" err || fail "check of a 3 GB file: $(cat err)"

# The largest file read, nearly all blank lines, in 64 MB: 16 times its size.
head=$'11,2\r\n"Datenfelder"\r\n'
tail=$'1,1,"x"\r\n"Formelfelder"\r\n"Ende"\r\n'
{ printf '%s' "$head"; head -c $((4 * 1024 * 1024 - ${#head} - ${#tail})) /dev/zero | tr '\0' '\n'; printf '%s' "$tail"; } >leer.cal
[ "$(stat -c %s leer.cal)" -eq $((4 * 1024 * 1024)) ] || fail "leer.cal is $(stat -c %s leer.cal) bytes"
[ "$limit" = unlimited ] || limit=65536
(ulimit -v "$limit"; "$tool" check leer.cal) >/dev/null 2>err || fail "check of 4 MB of blank lines in 64 MB: $(cat err)"

echo "non-regular targets written in place: $nodes, replaced by a file: $(find . -maxdepth 1 -type f \( -name fifo -o -name full -o -name null -o -name stdout \) | wc -l)"
[ "$failures" -eq 0 ] || exit 1
echo "tool outputs: ok"
