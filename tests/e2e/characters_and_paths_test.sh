#!/usr/bin/env bash
# What a German desk hands the program: a typed euro sign, umlauts under
# LANG=C, umlaut file names old and new, worksheet paths and a name the
# rule refuses.
source "$(dirname "$0")/lib.sh" "$@"
with_configuration
sheet() { printf '11,0\r\n"Datenfelder"\r\n1,1,"%-11s"\r\n"Formelfelder"\r\n"Ende"\r\n' "$1"; }

# A euro sign typed into a cell arrives as the tool's stand-in.
start_program 25
pass_banner
wait_for "Zei: 1 Spa: 1"
press "ab€cd" Enter
wait_for "Formel:>Text<"
[ "$(row 2 | cut -c1-9)" = " 1abEURcd" ] || fail "ab€cd typed: $(row 2)"
discard_and_end
stop_program

# LANG=C: the terminal still sends UTF-8, the umlaut arrives; the file is
# named in UTF-8.
PROGRAM_ENV="LANG=C LC_ALL=C" start_program 25
wait_for "Sie eine Taste"  # the screen in ASCII: "Drucken"
press Space
wait_for "Zei: 1 Spa: 1"
press "Küche" Enter
wait_for "Formel:>Text<"
press M-a
wait_for "Abspeichern:"
press "küche" Enter
wait_for "(A) = als ASCII-Datei"
press Enter
wait_until "KÜCHE.CAL" test -f "$WORK/KÜCHE.CAL"
grep -q "$(printf '"K\x81che')" "$WORK/KÜCHE.CAL" || fail "Küche typed under LANG=C: $(od -c "$WORK/KÜCHE.CAL" | sed -n 5,6p)"
press M-e
wait_for "EXIT 0"
stop_program

# A file saved earlier under the code page 437 byte: listed, loaded, written
# back to itself, deleted.
old=$(printf 'B\x9aRO.CAL')
sheet ALT >"$WORK/$old"
start_program 25
pass_banner
press M-l
wait_for "Laden:"
wait_for "BÜRO"
press "büro" Enter
wait_for " 1ALT"
press "neu" Enter
wait_for " 1neu"
press F2
wait_until "the old file written back" grep -q '"neu' "$WORK/$old"
[ -e "$WORK/BÜRO.CAL" ] && fail "the save made a second file"
press F6
wait_for "Welche Datei soll gelöscht werden"
press "büro" Enter
wait_for "noch eine Datei löschen"
[ -e "$WORK/$old" ] && fail "the old file was not deleted"
press n
press M-e
wait_for "EXIT 0"
stop_program

# A path opens its own file, also beside one of the same name here, and
# makes its directory the working one: the save goes there.
mkdir -p "$WORK/sub"
cp "$WORK/ZELLWERK.CFG" "$WORK/sub/"
sheet SUB >"$WORK/sub/HAUSHALT.CAL"
sheet TOP >"$WORK/HAUSHALT.CAL"
start_program 25 sub/HAUSHALT.CAL
wait_for " 1SUB"
press "x" Enter
wait_for " 1x "
press F2
wait_until "the save in sub" grep -q '"x' "$WORK/sub/HAUSHALT.CAL"
grep -q TOP "$WORK/HAUSHALT.CAL" || fail "the file of the same name here was changed"
press M-e
wait_for "EXIT 0"
stop_program
start_program 25 "$WORK/sub/HAUSHALT.CAL" /M
wait_for " 1x"
press M-e
wait_for "EXIT 0"
stop_program
mkdir -p "$WORK/Meine Tabellen"
cp "$WORK/ZELLWERK.CFG" "$WORK/Meine Tabellen/"
sheet BLANK >"$WORK/Meine Tabellen/KASSE.CAL"
start_program 25 "'$WORK/Meine Tabellen/kasse.cal'"
wait_for " 1BLANK"
press M-e
wait_for "EXIT 0"
stop_program

# A name the rule refuses says why, on the screen and after the end.
sheet BNK >"$WORK/bank.cal"
start_program 25 bank.cal
wait_for "BANK.CAL: Tabellen ohne Punkt und Erweiterung angeben"
press Space
press M-e
wait_for "EXIT 0"
screen | grep -qF "zellwerk: BANK.CAL: Tabellen ohne Punkt und Erweiterung angeben" || fail "no reason left in the shell"
stop_program
echo "characters and paths: ok"
