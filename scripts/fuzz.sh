#!/usr/bin/env bash
# Builds the libFuzzer targets and runs one of them, or all side by side, over its seed corpus and then
# for SECONDS on new inputs. Usage: scripts/fuzz.sh TARGET|all SECONDS
# Targets: story records preferences script_line scene. New inputs are kept in build/fuzz/corpus/TARGET,
# a failing input in build/fuzz/artifacts/TARGET/, the run's output in build/fuzz/logs/TARGET.log.
set -euo pipefail
cd "$(dirname "$0")/.."
targets=(story records preferences script_line scene)
if [ $# -ne 2 ] || ! [[ "$2" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh TARGET|all SECONDS   (targets: ${targets[*]})" >&2
  exit 2
fi
if [ "$1" = all ]; then
  chosen=("${targets[@]}")
else
  found=0
  for t in "${targets[@]}"; do [ "$t" = "$1" ] && found=1; done
  if [ $found -eq 0 ]; then
    echo "no such fuzz target: $1 (targets: ${targets[*]})" >&2
    exit 2
  fi
  chosen=("$1")
fi
seconds=$2

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-6}" --target fuzz_all

run_one() {
  local name=$1
  local work=build/fuzz/corpus/$name artifacts=build/fuzz/artifacts/$name/ log=build/fuzz/logs/$name.log
  mkdir -p "$work" "$artifacts" build/fuzz/logs
  local args=(-max_total_time="$seconds" -timeout=25 -print_final_stats=1 -artifact_prefix="$artifacts")
  [ -f "fuzz/dict/$name.dict" ] && args+=(-dict="fuzz/dict/$name.dict")
  [ "$name" = scene ] && args+=(-max_len=1201)
  "build/fuzz/fuzz/fuzz_$name" "${args[@]}" "$work" "fuzz/corpus/$name" >"$log" 2>&1
}

summary() {
  local name=$1 log=build/fuzz/logs/$1.log
  local runs cov
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1 || echo 'cov: ?')
  echo "fuzz $name: $runs executions, $cov, corpus $(ls "build/fuzz/corpus/$name" | wc -l) new + $(ls "fuzz/corpus/$name" | wc -l) seeds"
}

pids=()
for t in "${chosen[@]}"; do
  run_one "$t" &
  pids+=($!)
done
failed=0
for i in "${!chosen[@]}"; do
  t=${chosen[$i]}
  if wait "${pids[$i]}"; then
    summary "$t"
  else
    failed=1
    echo "fuzz $t FAILED; see build/fuzz/logs/$t.log and build/fuzz/artifacts/$t/" >&2
    tail -n 30 "build/fuzz/logs/$t.log" >&2
  fi
done
exit $failed
