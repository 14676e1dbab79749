#!/usr/bin/env bash
# Runs every libFuzzer target of a DGLPLOT_FUZZ build for a bounded time.
#   fuzz/run_fuzzers.sh BUILD_DIR [SECONDS_PER_TARGET] [TARGET...]
# New inputs go to BUILD_DIR/fuzz/work/<target>; the seed corpus in
# fuzz/corpus/<target> is read but never changed. A crash, hang, leak or
# sanitizer report stops the run with the failing input saved in
# BUILD_DIR/fuzz/artifacts/<target>/. The last lines of each run go to
# BUILD_DIR/fuzz/<target>.log; a summary line per target is printed.
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: run_fuzzers.sh BUILD_DIR [SECONDS] [TARGET...]}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(formula_fuzzer named_formula_fuzzer str_to_real_fuzzer
           parameter_file_fuzzer system_file_fuzzer plot_file_fuzzer
           computation_fuzzer solve_fuzzer system_fuzzer)
fi

declare -A options=(
  [formula_fuzzer]="-dict=fuzz/formula.dict -max_len=600"
  [named_formula_fuzzer]="-dict=fuzz/named_formula.dict -max_len=600"
  [str_to_real_fuzzer]="-max_len=128"
  [parameter_file_fuzzer]="-dict=fuzz/formula.dict -max_len=2048"
  [system_file_fuzzer]="-dict=fuzz/system_file.dict -max_len=4096"
  [plot_file_fuzzer]="-max_len=65536"
  [computation_fuzzer]="-dict=fuzz/formula.dict -max_len=512"
  [solve_fuzzer]="-dict=fuzz/formula.dict -max_len=273"
  [system_fuzzer]="-dict=fuzz/formula.dict -max_len=600"
)

status=0
for target in "${targets[@]}"; do
  binary=$build/fuzz/$target
  work=$build/fuzz/work/$target
  artifacts=$build/fuzz/artifacts/$target/
  log=$build/fuzz/$target.log
  mkdir -p "$work" "$artifacts"
  # -timeout: one input may take at most this long (a hang otherwise);
  # the worst computations take a few seconds without sanitizers.
  # shellcheck disable=SC2086
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ASAN_OPTIONS=detect_leaks=1 \
    "$binary" ${options[$target]} -max_total_time="$seconds" -timeout=60 \
      -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$work" "fuzz/corpus/$target" \
      >"$log" 2>&1
  result=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$')
  if [ $result -eq 0 ]; then
    echo "$target: clean, ${runs:-?} executions in ${seconds} s"
  else
    echo "$target: FAILED (exit $result), see $log and $artifacts"
    tail -n 40 "$log"
    status=1
  fi
done
exit $status
