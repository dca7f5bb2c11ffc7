#!/usr/bin/env bash
# Builds the fuzz targets (preset fuzz, clang's libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them on the seed corpus in fuzz/corpus.
#
#   scripts/fuzz.sh                 a short run of each target with a fixed seed (./test.sh)
#   scripts/fuzz.sh SECONDS [NAME]  each target (or the one named: script, command_line,
#                                   stored_settings) for SECONDS, all at once at low priority
#
# New inputs of long runs go to build/fuzz/corpus/NAME (the seeds in the repository are only read); a
# finding stops its run, lands in build/fuzz/findings/ and fails the script. Replay one with
# build/fuzz/fuzz/fuzz_NAME FILE (HORDE_FUZZ_VERBOSE=1 shows the store's log for settings).
set -euo pipefail
cd "$(dirname "$0")/.."

TARGETS=(script command_line stored_settings)
# Runs of the short check: each about 10 to 20 seconds on one core of a small machine.
declare -A CHECK_RUNS=([script]=400000 [command_line]=40000 [stored_settings]=1500)
CHECK_SEED=1
CHECK_CAP_SECONDS=90  # a slow machine stops here rather than stretch the test run
INPUT_TIMEOUT_SECONDS=10  # one input running this long is a hang, reported as a finding

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${HORDE_JOBS:-4}" >/dev/null
mkdir -p build/fuzz/findings

run_target() {  # NAME, the folder for new inputs, then libFuzzer's options
  local name=$1 found=$2
  shift 2
  local dict=()
  [ -f "fuzz/$name.dict" ] && dict=("-dict=fuzz/$name.dict")
  mkdir -p "$found"
  "build/fuzz/fuzz/fuzz_$name" "$found" "fuzz/corpus/$name" "${dict[@]}" \
    -close_fd_mask=3 -timeout="$INPUT_TIMEOUT_SECONDS" \
    -artifact_prefix="build/fuzz/findings/$name-" "$@"
}

# The last line of libFuzzer's output: "Done N runs in S second(s)".
figures() {
  grep -E '^Done [0-9]+ runs' "$1" | tail -1 || echo "no figures (see $1)"
}

if [ $# -eq 0 ]; then
  for name in "${TARGETS[@]}"; do
    log="build/fuzz/$name-check.log"
    # From the seeds alone, so that the same seed gives the same run everywhere.
    rm -rf "build/fuzz/check-corpus/$name"
    if ! run_target "$name" "build/fuzz/check-corpus/$name" -seed="$CHECK_SEED" -runs="${CHECK_RUNS[$name]}" \
      -max_total_time="$CHECK_CAP_SECONDS" >"$log" 2>&1; then
      tail -40 "$log" >&2
      echo "fuzz_$name: a finding (build/fuzz/findings/)" >&2
      exit 1
    fi
    echo "fuzz_$name: $(figures "$log")"
  done
  exit 0
fi

seconds=$1
shift
[ $# -gt 0 ] && TARGETS=("$@")
pids=()
for name in "${TARGETS[@]}"; do
  (
    renice -n 10 -p "$BASHPID" >/dev/null
    run_target "$name" "build/fuzz/corpus/$name" -max_total_time="$seconds" -print_final_stats=1 \
      >"build/fuzz/$name.log" 2>&1
  ) &
  pids+=($!)
done
failed=0
for i in "${!TARGETS[@]}"; do
  name=${TARGETS[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$name: $(figures "build/fuzz/$name.log")"
  else
    echo "fuzz_$name: a finding, see build/fuzz/$name.log and build/fuzz/findings/" >&2
    failed=1
  fi
done
exit $failed
