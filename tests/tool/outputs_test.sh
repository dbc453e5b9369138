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

# A FIFO gets the bytes and stays a FIFO, whichever end opens first: the
# tool waits for a reader that comes late, as sort -o does, and Ctrl+C ends
# that wait. Nothing here waits on a timeout: a FIFO end still waiting after
# a failure is given its partner (a read-write open never blocks), and the
# waits for a state of the tool poll with a generous bound.
set -m  # background jobs take Ctrl+C as a shell's jobs do
release() {
  exec 3<>"$1"
  exec 3>&-
}
# Until the process waits in the open of a FIFO, or has ended.
until_waiting_for_partner() {
  for _ in $(seq 600); do
    [ -e "/proc/$1" ] || return
    grep -q wait_for_partner "/proc/$1/wchan" 2>/dev/null && return
    sleep 0.05
  done
}
mkfifo fifo
cat fifo >from-fifo &
reader=$!
"$tool" export "$kasse" --csv -o fifo || fail "-o FIFO with its reader there failed"
release fifo
wait "$reader"
cmp -s from-fifo expected.csv || fail "the FIFO's reader did not get the export"

"$tool" export "$kasse" --csv -o fifo 2>err &
writer=$!
until_waiting_for_partner "$writer"
cat fifo >from-fifo &
reader=$!
wait "$writer" || fail "-o FIFO whose reader came late: $(cat err)"
release fifo
wait "$reader"
cmp -s from-fifo expected.csv || fail "the FIFO's late reader did not get the export"

"$tool" export "$kasse" --csv -o fifo 2>/dev/null &
writer=$!
until_waiting_for_partner "$writer"
kill -INT "$writer"
for _ in $(seq 600); do [ -e "/proc/$writer" ] && [ "$(cut -d' ' -f3 "/proc/$writer/stat")" != Z ] || break; sleep 0.05; done
if [ -e "/proc/$writer" ] && [ "$(cut -d' ' -f3 "/proc/$writer/stat")" != Z ]; then
  fail "Ctrl+C did not end the wait for the FIFO's reader"
  kill -KILL "$writer"
fi
wait "$writer"
status=$?
[ "$status" -eq 130 ] || fail "Ctrl+C in the wait for the FIFO's reader: exit status $status"
release fifo
[ -p fifo ] || fail "the FIFO was replaced"
set +m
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

# Every failed write names its cause, and a file too large for the limit
# of the file size is refused before the old file is touched.
refused_with() {  # the words expected, then the tool's arguments
  local want=$1
  shift
  "$tool" "$@" 2>err && fail "$* reported success"
  grep -q "$want" err || fail "$*: '$(cat err)' does not say '$want'"
}
mkdir ordner
refused_with "no such directory" export "$kasse" --csv -o nirgends/x.csv
refused_with "is a directory" export "$kasse" --csv -o ordner
[ -c full ] && refused_with "no space left" export "$kasse" --csv -o full
printf alt >klein.csv
# The limit holds for every file the tool writes: its messages go by a pipe.
past_limit() { (trap '' XFSZ; ulimit -f 0; "$@") 2>&1; }
said=$(past_limit "$tool" export "$kasse" --csv -o klein.csv) && fail "a write past the file size limit reported success"
[[ $said == *"file too large"* ]] || fail "a write past the file size limit: $said"
[ "$(cat klein.csv)" = alt ] || fail "a write past the file size limit changed the old file"

# A FIFO, a process substitution or /dev/fd/N is read as standard input is,
# within the same limit.
"$tool" show "$kasse" >want-show
"$tool" show <(cat "$kasse") >got-show 2>err || fail "show of a process substitution: $(cat err)"
cmp -s want-show got-show || fail "show of a process substitution differs"
exec 4<"$kasse"
"$tool" show /dev/fd/4 >got-show 2>err || fail "show of /dev/fd/4: $(cat err)"
exec 4<&-
cmp -s want-show got-show || fail "show of /dev/fd/4 differs"
"$tool" check <(head -c 5M /dev/zero) 2>err && fail "check of 5 MB from a pipe reported success"
grep -q "larger than any worksheet file can be" err || fail "check of 5 MB from a pipe: $(cat err)"

# A directory of another owner holding files of the user: the temporary
# file cannot be made there, so the files are written in place, grown or
# shrunk, their owner and inode kept; past the file size limit the old
# contents stay. Only root can make such a directory here.
if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null; then
  as_other() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
  chmod 755 "$work"
  # The other user reads the sheet from here: the source tree may lie in a
  # directory only its owner can enter.
  cp "$kasse" QUELLE.CAL
  chmod 644 QUELLE.CAL
  mkdir fremd
  printf alt >fremd/KLEIN.CSV
  head -c 100000 /dev/zero | tr '\0' x >fremd/GROSS.CSV
  cp "$kasse" fremd/KASSE.CAL
  chown 65534:65534 fremd/KLEIN.CSV fremd/GROSS.CSV fremd/KASSE.CAL
  chmod 755 fremd
  inode=$(stat -c %i fremd/KLEIN.CSV)
  for f in KLEIN GROSS; do
    as_other "$tool" export QUELLE.CAL --csv -o fremd/$f.CSV 2>err || fail "in place into $f.CSV: $(cat err)"
    cmp -s fremd/$f.CSV expected.csv || fail "$f.CSV written in place does not hold the export"
  done
  [ "$(stat -c %i fremd/KLEIN.CSV)" = "$inode" ] && [ "$(stat -c %u fremd/KLEIN.CSV)" = 65534 ] ||
    fail "the file written in place changed its inode or owner"
  as_other "$tool" recalc fremd/KASSE.CAL 2>err || fail "recalc in place: $(cat err)"
  printf alt >fremd/KLEIN.CSV
  past_limit as_other "$tool" export QUELLE.CAL --csv -o fremd/KLEIN.CSV >/dev/null &&
    fail "a write in place past the file size limit reported success"
  [ "$(cat fremd/KLEIN.CSV)" = alt ] || fail "a write in place past the file size limit changed the old file"
  as_other "$tool" export QUELLE.CAL --csv -o fremd/NEU.CSV 2>err && fail "a new file in another's directory reported success"
  grep -q "permission denied" err || fail "a new file in another's directory: $(cat err)"
  [ -z "$(find fremd -name '.zellwerk-*')" ] || fail "a temporary file was left in another's directory"
else
  echo "not root: the write in place into another's directory skipped"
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
