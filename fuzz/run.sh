#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each one for SECONDS on a copy
# of its corpus (new inputs stay in the copy, the repository's corpus does
# not grow). Every input of the corpus runs first, so every crash found
# before is checked again. Exits non-zero when any target crashes.
#
#   fuzz/run.sh SECONDS [BUILD_DIR]
#
# BUILD_DIR defaults to build-fuzz in the source tree. FUZZ_JOBS targets run
# at the same time (default: as many as there are processors, at most 8);
# FUZZ_TARGETS may name a subset ("fuzz_evaluate fuzz_key_decoder").
# Crashing inputs are kept in BUILD_DIR/fuzz-artifacts/. The dictionaries in
# fuzz/dict/ give libFuzzer the words of each input language.
set -euo pipefail

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage: $0 SECONDS [BUILD_DIR]" >&2
  exit 2
fi
seconds=$1
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${2:-"$source_dir/build-fuzz"}
mkdir -p "$build_dir"
build_dir=$(cd "$build_dir" && pwd)

all_targets=(fuzz_worksheet_file fuzz_configuration fuzz_help_file fuzz_formula_check fuzz_formula_translate
             fuzz_evaluate fuzz_recalculate fuzz_reference_adjust fuzz_key_decoder fuzz_text_encoding
             fuzz_workbook_read)
read -r -a targets <<< "${FUZZ_TARGETS:-${all_targets[*]}}"
jobs=${FUZZ_JOBS:-$(nproc 2>/dev/null || echo 1)}
[ "$jobs" -gt 8 ] && jobs=8
[ "$jobs" -lt 1 ] && jobs=1

CC=clang CXX=clang++ cmake -S "$source_dir" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZELLWERK_FUZZ=ON -DZELLWERK_TESTS=OFF -DZELLWERK_BENCH=OFF > "$build_dir/fuzz-configure.log" ||
  { cat "$build_dir/fuzz-configure.log" >&2; exit 1; }
cmake --build "$build_dir" --target fuzz_targets

work=$(mktemp -d "${TMPDIR:-/tmp}/zellwerk-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
artifacts="$build_dir/fuzz-artifacts"
mkdir -p "$artifacts"

# One target: its corpus copied, then libFuzzer for the given time. The exit
# status of libFuzzer goes to a file, so that the targets can run side by side.
run_target() {
  local target=$1
  local dir="$work/$target"
  mkdir -p "$dir"
  cp -R "$source_dir/fuzz/corpus/$target" "$dir/corpus"
  local dict
  case $target in
    fuzz_formula_check | fuzz_formula_translate | fuzz_evaluate | fuzz_recalculate | fuzz_reference_adjust)
      dict=formula ;;
    *) dict=${target#fuzz_} ;;
  esac
  local options=(-max_total_time="$seconds" -print_final_stats=1 -timeout=25 -rss_limit_mb=2048
                 -artifact_prefix="$artifacts/$target-")
  [ -f "$source_dir/fuzz/dict/$dict.dict" ] && options+=(-dict="$source_dir/fuzz/dict/$dict.dict")
  local status=0
  (cd "$dir" && timeout --kill-after=10 $((seconds + 300)) "$build_dir/fuzz/$target" "${options[@]}" corpus \
     > "$dir/log" 2>&1) || status=$?
  echo "$status" > "$dir/status"
}

running=0
for target in "${targets[@]}"; do
  if [ ! -d "$source_dir/fuzz/corpus/$target" ]; then
    echo "$target: no corpus in fuzz/corpus/$target" >&2
    exit 2
  fi
  run_target "$target" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

failed=0
for target in "${targets[@]}"; do
  dir="$work/$target"
  status=$(cat "$dir/status" 2>/dev/null || echo 1)
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
  if [ "$status" = 0 ]; then
    echo "$target: ${executions:-0} executions, no crash"
  else
    failed=1
    echo "$target: CRASH (exit status $status) after ${executions:-?} executions"
    grep -E 'check failed|runtime error|ERROR: |Test unit written to|SUMMARY' "$dir/log" | head -n 20 | sed 's/^/  /'
    echo "  full log follows:"
    tail -n 60 "$dir/log" | sed 's/^/  | /'
  fi
done
exit "$failed"
