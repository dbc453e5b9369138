"""import of workbooks made elsewhere: one written by openpyxl (formulas
without results), and the same converted by LibreOffice to xlsx and ods
(LibreOffice's results stored). After recalc every cell shows LibreOffice's
value to the decimals its column shows; each formula that comes in as its
value is named with its reason. Arguments: the tool, the source directory."""
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile

import openpyxl
from openpyxl.styles import Border, Side

import libreoffice

tool, src = sys.argv[1], sys.argv[2]
work = tempfile.mkdtemp(prefix='zellwerk-import-test.')
failures = []

# Column D's formulas, and the reason each one that the formula language
# cannot hold comes in as its value (None: it comes in as a formula).
FORMULAS = [
    ('SUM(D2:D5)', None),
    ('D6*1.19000000000000000005', None),
    ('IF(D6>100,D6-100,0)', None),
    ('SQRT(B2)', None),
    ('ROUND(D6/3,2)', None),
    ('PRODUCT(B2:B5)', None),
    ('B2+C2*2', None),
    ('B2-C2*C3', None),
    ('-B2^2', None),
    ('IF(B2<=B3,C2)', None),
    ('AVERAGE(B2:B5)', 'the function AVERAGE'),
    ('(B2+B3)*(B4+B5)', 'no order of its terms'),
    ('B2+B150', 'B150 lies beyond the sheet'),
    ('ROUND(D6/7,1)', 'ROUND to 1 decimals'),
    ('IF(AND(B2>1,B3>1),1,0)', 'not one comparison'),
    ('SUM(B2:C5)', 'not one piece of a row or column'),
]
FIRST = 6  # the row of the first formula
TEXT_RESULT = FIRST + len(FORMULAS)  # a formula whose result is a text


def fail(message):
    failures.append(message)
    print('FAIL: ' + message, file=sys.stderr)


def run_tool(*args):
    return subprocess.run([tool, *args], capture_output=True, cwd=work)


def source_workbook(path):
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = 'Preise'
    for c, title in enumerate(['Posten', 'Menge', 'Preis', 'Summe', 'Notiz'], 1):
        sheet.cell(1, c, title)
    rows = [('Brötchen', 4, 1.19, 'frisch'), ('Käse', 2, 3.5, 'Gouda 5 €'), ('Öl', 1, 7.25, 'Zoll "x"'),
            ('Äpfel', 6, 0.4, '')]
    for r, (name, count, price, note) in enumerate(rows, 2):
        sheet.cell(r, 1, name)
        sheet.cell(r, 2, count).number_format = '0'
        sheet.cell(r, 3, price).number_format = '0.00'
        sheet.cell(r, 4, '=B%d*C%d' % (r, r)).number_format = '0.00'
        if note:
            sheet.cell(r, 5, note)
    sheet.cell(2, 3).border = Border(left=Side(style='thin'))
    sheet.cell(3, 3).border = Border(left=Side(style='double'))
    for k, (formula, _) in enumerate(FORMULAS):
        sheet.cell(FIRST + k, 4, '=' + formula).number_format = '0.000' if k == 5 else '0.00'
    sheet.cell(TEXT_RESULT, 4, '=B2&"x"')
    sheet.cell(120, 1, 'weit unten')
    # w characters and the default font's padding, as the export writes them.
    for letter, width in zip('ABCDE', (14, 8, 10, 12, 16)):
        sheet.column_dimensions[letter].width = width + 0.7109375
    book.save(path)


def shown(cal):
    """The cells as the program shows them after its recalculation."""
    result = run_tool('export', cal, '--csv', '--recalc')
    if result.returncode != 0:
        fail('export --csv of %s: %s' % (cal, result.stderr.decode()))
    return list(csv.reader(io.StringIO(result.stdout.decode('utf-8'))))


def cal_columns(cal):
    lines = open(os.path.join(work, cal), 'rb').read().decode('cp437').split('\r\n')
    return [tuple(int(x) for x in line.split(',')) for line in lines[:lines.index('"Datenfelder"')]]


def check_import(label, book, values, cached):
    """book imported; values: LibreOffice's, per (row, column)."""
    cal = label.upper() + '.CAL'
    result = run_tool('import', book, '-o', cal)
    err = result.stderr.decode()
    if result.returncode != 1 or 'cell A120 lies beyond row 99: left out' not in err:
        fail('%s: the cell beyond row 99 is not named with status 1: %d %s' % (label, result.returncode, err))
    as_value = set()
    for k, (formula, reason) in enumerate(FORMULAS):
        cell = 'cell %d,4 (D%d)' % (FIRST + k, FIRST + k)
        said = re.search(re.escape(cell) + r': the formula =(.*) comes in as its value: (.*)', err)
        if reason is None and said:
            fail('%s: =%s comes in as its value: %s' % (label, formula, said.group(2)))
        if reason is not None:
            as_value.add((FIRST + k, 4))
            if not said or reason not in said.group(2):
                fail('%s: no warning that =%s comes in as its value because of %r: %s' % (label, formula, reason, err))
    # Without its stored result the formula that gives a text is one more
    # that comes in as its (missing) value.
    text_result = 'cell %d,4 (D%d): the formula =B2&"x" ' % (TEXT_RESULT, TEXT_RESULT) + (
        'gives a text' if cached else 'comes in as its value: texts joined with &')
    if text_result not in err:
        fail('%s: the text result is not named: %s' % (label, err))
    if not cached:
        as_value.add((TEXT_RESULT, 4))
    for change in ('€ (U+20AC) stored as "EUR"', '" (U+0022) stored as "\'"'):
        if change not in err:
            fail('%s: no warning %s' % (label, change))
    if 'column 4 (D): its cells show 2, 3 decimals; the column takes 2' not in err:
        fail('%s: the column with two kinds of decimals is not said: %s' % (label, err))
    counted = re.search(r'(\d+) of (\d+) formulas came in as formulas', err)
    columns = cal_columns(cal)
    if [w for w, _ in columns] != [14, 8, 10, 12, 16]:
        fail('%s: widths %s' % (label, columns))
    ours = shown(cal)
    for (r, c), theirs in values.items():
        if not cached and (r, c) in as_value:
            continue  # without a stored result there is no value to come in
        mine = ours[r - 1][c - 1] if r <= len(ours) and c <= len(ours[r - 1]) else ''
        if isinstance(theirs, (int, float)) and not isinstance(theirs, bool):
            decimals = columns[c - 1][1]
            try:
                same = abs(float(mine) - theirs) <= 0.5 * 10 ** -decimals + 1e-9
            except ValueError:
                same = False
            if not same:
                fail('%s: cell %d,%d shows %r, LibreOffice %r' % (label, r, c, mine, theirs))
        elif isinstance(theirs, str) and theirs.rstrip() != mine.rstrip() and '€' not in theirs and '"' not in theirs:
            fail('%s: cell %d,%d shows %r, LibreOffice %r' % (label, r, c, mine, theirs))
    return (int(counted.group(1)), int(counted.group(2))) if counted else (0, 0)


def main():
    source = os.path.join(work, 'quelle.xlsx')
    source_workbook(source)
    out = os.path.join(work, 'lo')
    for target in ('xlsx:Calc MS Excel 2007 XML', 'ods'):
        problem = libreoffice.convert(work, [source], target, out, 'profile-' + target[:3])
        if problem:
            fail('soffice: ' + problem)
    theirs = openpyxl.load_workbook(os.path.join(out, 'quelle.xlsx'), data_only=True).active
    values = {(cell.row, cell.column): cell.value for row in theirs.iter_rows(max_row=99) for cell in row
              if cell.value is not None}
    if values.get((FIRST, 4)) is None:
        fail('LibreOffice stored no results')
        return
    translated = total = 0
    for label, book, cached in (('lo-xlsx', os.path.join(out, 'quelle.xlsx'), True),
                                ('lo-ods', os.path.join(out, 'quelle.ods'), True), ('openpyxl', source, False)):
        n, m = check_import(label, book, values, cached)
        translated, total = translated + n, total + m
    print('formulas translated: %d of %d' % (translated, total))


try:
    main()
finally:
    shutil.rmtree(work, ignore_errors=True)
if failures:
    sys.exit(1)
print('import: workbooks of LibreOffice and openpyxl show LibreOffice\'s values')
