#!/usr/bin/env bash
# The web page's tests, run from the terminal build's CTest.
#   web_test.sh site SOURCE_DIR             builds the site with the preset 'web'
#   web_test.sh journeys SOURCE_DIR BINARY  the page against the terminal build
#   web_test.sh numbers SOURCE_DIR VECTORS  the page's number conversions
#                                           against the native ones
# A tool that is missing skips the test (exit 77) and says which; the
# configuration with ZELLWERK_WEB_TESTS=ON (as in CI) insists on them instead.
set -euo pipefail
MODE=$1
SOURCE=$2

need() {
  local tool=$1 package=$2
  command -v "$tool" >/dev/null 2>&1 && return 0
  echo "SKIPPED: the web tests need $tool (on Debian: apt-get install $package)"
  exit 77
}

need emcc emscripten
need node nodejs
need npm npm
cd "$SOURCE"
case $MODE in
  site)
    # What README says, on the source tree's build-web/.
    cmake --preset web >/dev/null
    cmake --build --preset web
    ;;
  journeys)
    need chromium chromium
    need tmux tmux
    [ -f node_modules/playwright-core/package.json ] || npm ci --no-audit --no-fund
    export ZELLWERK_BIN=$3 ZELLWERK_SITE=$SOURCE/build-web/site ZELLWERK_SHARE=$SOURCE/share
    [ -f "$ZELLWERK_SITE/zellwerk.wasm" ] || { echo "FAIL: no site in $ZELLWERK_SITE" >&2; exit 1; }
    node --test --test-concurrency=1 tests/web/journeys.test.mjs
    ;;
  numbers)
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    "$3" >"$work/native.txt"
    node build-web/number_vectors.js >"$work/page.txt"
    if ! cmp "$work/native.txt" "$work/page.txt"; then
      diff "$work/native.txt" "$work/page.txt" | head -20 >&2
      echo "FAIL: the page's number conversions differ from the native ones" >&2
      exit 1
    fi
    echo "the same $(wc -l <"$work/native.txt") lines of number conversions in both builds"
    ;;
  *)
    echo "unknown mode $MODE" >&2
    exit 2
    ;;
esac
