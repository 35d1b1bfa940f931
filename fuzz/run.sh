#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for SECONDS (default 20) each, side by side, each from
# its own seeds in a fresh corpus folder. Fails when any target reports a crash, a hang, a
# leak, a single allocation over 256 MB or a sanitizer finding; its log and the input that
# did it are left in OUT.
# Usage: fuzz/run.sh [SECONDS|--fixed] [OUT]
# --fixed runs each target a fixed number of inputs from seed 1 instead of for a time, so
# the same build explores the same inputs on any machine: what CI uses.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
out=${2:-build/fuzz/findings}
targets=(picture sound archive screen_record progress_record config_record user_map)
# Inputs per target with --fixed: about ten seconds each on a build machine.
declare -A fixed_runs=([picture]=4000 [sound]=2500 [archive]=2000 [screen_record]=30
  [progress_record]=60 [config_record]=150 [user_map]=150)
rm -rf "$out" && mkdir -p "$out"
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$out/corpus_$t"
  if [ "$seconds" = "--fixed" ]; then limit="-runs=${fixed_runs[$t]}"; else limit="-max_total_time=$seconds"; fi
  build/fuzz/fuzz/fuzz_$t "$out/corpus_$t" -seed=1 "$limit" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=256 -artifact_prefix="$out/${t}_" -print_final_stats=1 >"$out/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "fuzz_${targets[$i]}: FINDING (see $out/${targets[$i]}.log)"
    tail -n 30 "$out/${targets[$i]}.log"
    failed=1
  else
    echo "fuzz_${targets[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$out/${targets[$i]}.log" | grep -o '[0-9]*$') runs, nothing found"
  fi
done
exit $failed
