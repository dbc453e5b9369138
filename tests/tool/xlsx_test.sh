#!/usr/bin/env bash
# export --xlsx checked by LibreOffice Calc as the real client; skipped
# (status 77) where LibreOffice or python3 is not installed.
# Arguments: the tool, the source directory.
if ! command -v soffice >/dev/null || ! command -v python3 >/dev/null; then
  echo "LibreOffice (soffice) or python3 not installed: skipped"
  exit 77
fi
exec python3 "$(dirname "$0")/xlsx_test.py" "$@"
