#!/usr/bin/env bash
# import of workbooks that LibreOffice and openpyxl made; skipped (status 77)
# where LibreOffice or a python3 with openpyxl is not installed.
# Arguments: the tool, the source directory.
if ! command -v soffice >/dev/null; then
  echo "LibreOffice (soffice) not installed: skipped"
  exit 77
fi
for python in python3 /usr/bin/python3; do
  if command -v "$python" >/dev/null && "$python" -c 'import openpyxl' 2>/dev/null; then
    exec "$python" "$(dirname "$0")/workbook_import_test.py" "$@"
  fi
done
echo "no python3 with openpyxl (Debian python3-openpyxl): skipped"
exit 77
