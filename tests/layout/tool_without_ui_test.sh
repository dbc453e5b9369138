#!/usr/bin/env bash
# zellwerk-tool holds no function of the interactive program: the tool
# links the engine, never the dialogues.
# Usage: tool_without_ui_test.sh ZELLWERK_TOOL LIBZELLWERK_UI
set -euo pipefail
functions() { nm --defined-only -C "$1" | awk '$2 == "T" { $1 = ""; $2 = ""; print substr($0, 3) }' | sort -u; }
ui=$(functions "$2")
[ -n "$ui" ] || { echo "FAIL: no functions found in $2" >&2; exit 1; }
shared=$(comm -12 <(echo "$ui") <(functions "$1"))
if [ -n "$shared" ]; then
  echo "FAIL: zellwerk-tool holds functions of the interactive program:" >&2
  echo "$shared" >&2
  exit 1
fi
echo "ok: $(echo "$ui" | wc -l) functions of the interactive program, none in zellwerk-tool"
