"""export --xlsx opened in LibreOffice Calc, which recalculates every formula
on load: its values must be the program's, before and after an input cell
of the workbook is changed. Arguments: the tool, the source directory."""
import csv
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

import libreoffice

tool, src = sys.argv[1], sys.argv[2]
fixtures = os.path.join(src, 'tests', 'tool', 'xlsx')
# One worksheet each, in this order; together they use every element of
# the formula language.
SHEETS = ['LINKS', 'BEREICH', 'WENN', 'SPAETER', 'ZUGROSS', 'NULL']
# Cells whose formulas read a formula cell calculated after them: the
# program needs more passes for what the spreadsheet computes at once.
READ_LATER = {'SPAETER': [('1,1', 'cell 2,1, which is'), ('4,1', 'cell 5,1, which is'),
                          ('7,1', 'cells 8,1 9,1 10,1 and 1 more, which are')]}
# Results that do not fit their cells or are no number: the formulas stay,
# the warning says what the spreadsheet shows, and so does LibreOffice.
UNFIT = {'ZUGROSS': {'2,1': ('does not fit its cell \\(it shows ≈\\)', '1000'), '3,1': ('is no number', '#DIV/0!')},
         'NULL': {'11,4': ('is no number', '#DIV/0!')}}
# Cells that read such a result: the spreadsheet computes with the whole
# result, the program with the digits the cell shows.
READS_UNFIT = {'ZUGROSS': ['5,2']}
# Inputs changed inside the workbook, and the same change in the file: typed
# numbers, and a text that a number replaces; an income put back where a
# division by zero was.
CHANGES = {'LINKS': {(1, 1): 5, (5, 1): 2.5, (7, 1): 3}, 'WENN': {(2, 1): 7}, 'NULL': {(9, 4): 1200}}

work = tempfile.mkdtemp(prefix='zellwerk-xlsx-test.')
failures = []


def fail(message):
    failures.append(message)
    print('FAIL: ' + message, file=sys.stderr)


def run_tool(*args):
    return subprocess.run([tool, *args], capture_output=True, cwd=work)


def column_name(c):
    return chr(ord('A') + c - 1)


def read_cal(path):
    """Column lines (width, decimals), display and formula records."""
    lines = open(path, 'rb').read().decode('cp437').split('\r\n')
    data = lines.index('"Datenfelder"')
    formulas = lines.index('"Formelfelder"')
    columns = [tuple(int(x) for x in line.split(',')) for line in lines[:data]]

    def records(part):
        out = {}
        for line in part:
            r, c, text = line.split(',', 2)
            out[(int(r), int(c))] = text[1:-1]
        return out
    return columns, records(lines[data + 1:formulas]), records(lines[formulas + 1:lines.index('"Ende"')])


def soffice(inputs, target, outdir, profile):
    problem = libreoffice.convert(work, inputs, target, outdir, profile)
    if problem:
        fail('soffice: ' + problem)


def csv_filter(as_shown):
    # Comma, double quote, UTF-8, from line 1, …, cells as shown or as
    # stored, no formulas, blanks kept, every sheet into its own file.
    return ('csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,%s,false,false,-1'
            % ('true' if as_shown else 'false'))


def rows_of(text):
    return [row for row in csv.reader(io.StringIO(text))]


def cell_of(rows, r, c):
    return rows[r - 1][c - 1] if r <= len(rows) and c <= len(rows[r - 1]) else ''


def as_number(text):
    try:
        return float(text)
    except ValueError:
        return None


def compare(label, ours, theirs, numbers_only, skip=()):
    """Cell by cell: numbers by value, texts as they read."""
    for r in range(1, max(len(ours), len(theirs)) + 1):
        width = max(len(ours[r - 1]) if r <= len(ours) else 0, len(theirs[r - 1]) if r <= len(theirs) else 0)
        for c in range(1, width + 1):
            if '%d,%d' % (r, c) in skip:
                continue
            a, b = cell_of(ours, r, c), cell_of(theirs, r, c)
            x, y = as_number(a), as_number(b)
            same = (x is not None and y is not None and abs(x - y) <= 1e-9 * max(1, abs(x))) if numbers_only and \
                x is not None else a == b
            if not same:
                fail('%s: cell %d,%d: the program shows %r, LibreOffice %r' % (label, r, c, a, b))


def program_csv(cal, passes):
    """What the program shows after its recalculation, as export --csv."""
    if passes > 1:
        again = os.path.join(work, 'passes-' + os.path.basename(cal))
        result = run_tool('recalc', cal, '--passes', str(passes), '-o', again)
        if result.returncode != 0:
            fail('recalc --passes: ' + result.stderr.decode())
        cal = again
    result = run_tool('export', cal, '--csv', '--recalc')
    if result.returncode != 0:
        fail('export --csv: ' + result.stderr.decode())
    return rows_of(result.stdout.decode('utf-8'))


def changed_cal(name):
    """The fixture with the changed inputs typed in as numbers."""
    lines = open(os.path.join(fixtures, name + '.CAL'), 'rb').read().decode('cp437').split('\r\n')
    formulas = lines.index('"Formelfelder"')
    for (r, c), value in CHANGES.get(name, {}).items():
        prefix = '%d,%d,' % (r, c)
        lines = [(prefix + ('">Wert<"' if i > formulas else '" %s"' % value)) if line.startswith(prefix) else line
                 for i, line in enumerate(lines)]
    path = os.path.join(work, 'changed', name + '.CAL')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'wb').write('\r\n'.join(lines).encode('cp437'))
    return path


def changed_workbook(book, target):
    """The same change made inside the workbook's sheet XML: a number in
    the column's number format for each input cell, every stored formula
    result left as it was."""
    with zipfile.ZipFile(book) as zin, zipfile.ZipFile(target, 'w', zipfile.ZIP_DEFLATED) as zout:
        for item in zin.infolist():
            data = zin.read(item.filename)
            m = re.fullmatch(r'xl/worksheets/sheet(\d+)\.xml', item.filename)
            # The hidden sheets after the worksheets carry the formula entries.
            if m and int(m.group(1)) <= len(SHEETS):
                name = SHEETS[int(m.group(1)) - 1]
                xml = data.decode('utf-8')
                for (r, c), value in CHANGES.get(name, {}).items():
                    ref = '%s%d' % (column_name(c), r)
                    style = re.search(r'<col min="%d" max="%d"[^>]* style="(\d+)"' % (c, c), xml).group(1)
                    xml, n = re.subn(r'<c r="%s"[^>]*?(/>|>.*?</c>)' % ref, '<c r="%s" s="%s"><v>%s</v></c>' %
                                     (ref, style, value), xml)
                    if n != 1:
                        fail('%s: no cell %s to change in the workbook' % (name, ref))
                data = xml.encode('utf-8')
            zout.writestr(item, data)


def sheet_xml(book, index):
    with zipfile.ZipFile(book) as z:
        return z.read('xl/worksheets/sheet%d.xml' % index).decode('utf-8')


def main():
    cals = [os.path.join(fixtures, s + '.CAL') for s in SHEETS]
    book = os.path.join(work, 'buch.xlsx')
    result = run_tool('export', *cals, '--xlsx', '--recalc', '-o', book)
    if result.returncode != 0:
        fail('export --xlsx: status %d: %s' % (result.returncode, result.stderr.decode()))
        return
    err = result.stderr.decode()
    for name, pairs in READ_LATER.items():
        for cell, later in pairs:
            if not re.search(r'%s\.CAL:\d+: warning: cell %s reads %s calculated after it' %
                             (name, cell, later), err):
                fail('%s: standard error does not list cell %s reading cell %s: %s' % (name, cell, later, err))
    for name, cells in UNFIT.items():
        for cell, (why, shows) in cells.items():
            if not re.search(r'%s\.CAL:\d+: warning: cell %s: the result %s: the formula is kept, '
                             r'and a spreadsheet shows %s' % (name, cell, why, re.escape(shows)), err):
                fail('%s: standard error does not say that cell %s keeps its formula and shows %s: %s' %
                     (name, cell, shows, err))

    # Every formula a formula, every column as wide as in the sheet, every
    # number column with its decimal places.
    for index, name in enumerate(SHEETS, 1):
        columns, _, formulas = read_cal(os.path.join(fixtures, name + '.CAL'))
        xml = sheet_xml(book, index)
        for (r, c), entry in formulas.items():
            ref = '%s%d' % (column_name(c), r)
            is_formula = re.search(r'<c r="%s"[^>]*><f>' % ref, xml) is not None
            should = not entry.startswith('>')
            if is_formula != should:
                fail('%s: cell %s is %sa formula in the workbook' % (name, ref, '' if is_formula else 'not '))
        widths = {int(m.group(1)): float(m.group(2))
                  for m in re.finditer(r'<col min="(\d+)" max="\1" width="([\d.]+)"', xml)}
        for c, (width, _) in enumerate(columns, 1):
            if int(widths.get(c, 0)) != width:
                fail('%s: column %d is %s wide in the workbook, not %d' % (name, c, widths.get(c), width))

    changed = os.path.join(work, 'changed.xlsx')
    changed_workbook(book, changed)
    raw, shown, resaved = (os.path.join(work, d) for d in ('raw', 'shown', 'resaved'))
    soffice([book, changed], csv_filter(False), raw, 'profile-raw')
    soffice([book, changed], csv_filter(True), shown, 'profile-shown')
    soffice([book], 'xlsx:Calc MS Excel 2007 XML', resaved, 'profile-resaved')

    for name in SHEETS:
        passes = 3 if name in READ_LATER else 1
        ours = program_csv(os.path.join(fixtures, name + '.CAL'), passes)
        ours_changed = program_csv(changed_cal(name), passes)
        unfit = list(UNFIT.get(name, {})) + READS_UNFIT.get(name, [])
        for state, expected, book_name in (('as exported', ours, 'buch'), ('after the change', ours_changed, 'changed')):
            label = '%s %s' % (name, state)
            for folder, numbers in ((raw, True), (shown, False)):
                path = os.path.join(folder, '%s-%s.csv' % (book_name, name))
                if not os.path.exists(path):
                    fail('%s: LibreOffice wrote no %s' % (label, path))
                    continue
                theirs = rows_of(open(path, encoding='utf-8').read())
                # A cell that does not fit shows "≈" and its last digits, the
                # workbook its whole result; once the inputs changed, the
                # division by zero is gone.
                changed_away = state != 'as exported' and name in CHANGES
                compare(label + (' (values)' if numbers else ' (as shown)'), expected, theirs, numbers,
                        skip=() if changed_away else unfit)
                if state == 'as exported' and numbers:
                    for cell, (_, shows) in UNFIT.get(name, {}).items():
                        r, c = (int(x) for x in cell.split(','))
                        got = cell_of(theirs, r, c)
                        if got != shows and as_number(got) != as_number(shows):
                            fail('%s: LibreOffice shows %r in cell %s, not %s' % (label, got, cell, shows))
        if name in CHANGES and ours == ours_changed:
            fail('%s: the change of its inputs changes none of its results' % name)

    # LibreOffice read the widths: what it writes back is the same.
    with zipfile.ZipFile(os.path.join(resaved, 'buch.xlsx')) as z:
        xml = z.read('xl/worksheets/sheet1.xml').decode('utf-8')
    spans = [(int(m.group(2)), int(m.group(1)), float(m.group(3)))
             for m in re.finditer(r'<col [^>]*max="(\d+)" min="(\d+)"[^>]*width="([\d.]+)"', xml)]
    columns, _, _ = read_cal(os.path.join(fixtures, 'LINKS.CAL'))
    for c, (width, _) in enumerate(columns, 1):
        got = [w for lo, hi, w in spans if lo <= c <= hi]
        if not got or abs(got[0] - width) > 1:
            fail('LINKS: LibreOffice reads column %d as %s wide, not %d' % (c, got, width))

    # A formula with the error mark: an error value, its text in a comment.
    fehler = os.path.join(work, 'fehler.xlsx')
    result = run_tool('export', os.path.join(src, 'tests', 'tool', 'FEHLER.CAL'), '--xlsx', '-o', fehler)
    if result.returncode != 0 or 'cell 5,1: the formula entry holds FEHLER' not in result.stderr.decode():
        fail('export --xlsx of FEHLER.CAL: status %d: %s' % (result.returncode, result.stderr.decode()))
    with zipfile.ZipFile(fehler) as z:
        comments = [z.read(n).decode('utf-8') for n in z.namelist() if 'comments' in n]
    if not any('(FEHLER)+#1#' in c for c in comments):
        fail('FEHLER: no comment holds the formula (FEHLER)+#1#')
    soffice([fehler], csv_filter(False), os.path.join(work, 'fehler'), 'profile-fehler')
    theirs = rows_of(open(os.path.join(work, 'fehler', 'fehler-FEHLER.csv'), encoding='utf-8').read())
    if cell_of(theirs, 5, 1) != '#REF!' or as_number(cell_of(theirs, 2, 1)) != 2.0:
        fail('FEHLER: LibreOffice shows %r in cell A5 and %r in A2' % (cell_of(theirs, 5, 1), cell_of(theirs, 2, 1)))


try:
    main()
finally:
    shutil.rmtree(work, ignore_errors=True)
if failures:
    sys.exit(1)
print('export --xlsx: LibreOffice computes what the program computes')
