#!/usr/bin/env bash
# Builds and runs the game, the tests or the benchmarks.
#   ./run.sh game [game options]   build and run the game (headless)
#   ./run.sh test                  check the module layers and the format, build and run every test
#                                  (sanitizers on, fuzz targets bounded), and build the game and
#                                  benchmarks
#   ./run.sh bench [filter]        build and run the benchmarks (a regular expression of their
#                                  names; one that matches none fails and lists them)
# TT_JOBS=N limits the build's parallel jobs (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

install_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done < scripts/debian-packages.txt
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [[ $(id -u) -ne 0 ]] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
  fi
}

jobs=${TT_JOBS:-$(nproc)}
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "TT_JOBS must be a whole number of jobs above 0, not '$jobs'" >&2
  exit 2
fi

build() {
  local preset=$1
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" --parallel "$jobs"
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export TT_ASSETS_DIR="$root/assets"

cmd=${1:-}
shift || true
case "$cmd" in
  game)
    install_packages
    build game
    exec "$root/build/game/app/main/tabletennis" "$@"
    ;;
  test)
    install_packages
    "$root/scripts/check-layers"
    "$root/scripts/check-seams"
    "$root/scripts/check-format"
    build test
    ctest --preset test -j "$jobs"
    # The benchmarks are built too (their Release build holds the game and the tools program), so
    # neither the game nor the benchmarks can rot.
    build bench
    build fuzz
    fuzz_seconds=${TT_FUZZ_SECONDS:-20}
    # The targets run side by side, at most 8 at once (each may use up to 2 GB), and report in order.
    fuzz_jobs=$((jobs < 8 ? jobs : 8))
    fuzz_names=()
    for target in "$root"/build/fuzz/*/*/*_fuzz "$root"/build/fuzz/*/*_fuzz "$root"/build/fuzz/*_fuzz; do
      [[ -f "$target" && -x "$target" ]] || continue
      name=$(basename "$target")
      corpus="$root/build/fuzz/corpus/$name"
      mkdir -p "$corpus"
      seeds="$root/assets/fuzz/$name"
      rm -f "$root/build/fuzz/$name.status"
      while (($(jobs -rp | wc -l) >= fuzz_jobs)); do wait -n || true; done
      echo "Fuzzing $name for ${fuzz_seconds}s"
      (
        status=0
        "$target" -max_total_time="$fuzz_seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
          "$corpus" $([[ -d "$seeds" ]] && echo "$seeds") 2>"$root/build/fuzz/$name.log" || status=$?
        echo "$status" >"$root/build/fuzz/$name.status"
      ) &
      fuzz_names+=("$name")
    done
    wait
    for name in "${fuzz_names[@]}"; do
      if [[ "$(cat "$root/build/fuzz/$name.status" 2>/dev/null)" != 0 ]]; then
        tail -50 "$root/build/fuzz/$name.log"
        echo "Fuzz target $name failed"
        exit 1
      fi
      echo "$name: $(grep -E "stat::number_of_executed_units" "$root/build/fuzz/$name.log" || true)"
    done
    ;;
  bench)
    install_packages
    build bench
    programs=()
    for b in "$root"/build/bench/*_bench "$root"/build/bench/*/*_bench; do
      [[ -f "$b" && -x "$b" ]] && programs+=("$b")
    done
    if [[ -n "${1:-}" ]]; then
      # Only the programs that hold a benchmark of that name run; none is an error.
      matching=()
      for b in "${programs[@]}"; do
        [[ -n "$("$b" --benchmark_list_tests --benchmark_filter="$1" 2>/dev/null)" ]] && matching+=("$b")
      done
      if ((${#matching[@]} == 0)); then
        echo "No benchmark matches '$1'. The benchmarks:" >&2
        for b in "${programs[@]}"; do "$b" --benchmark_list_tests 2>/dev/null | sed 's/^/  /' >&2; done
        exit 2
      fi
      programs=("${matching[@]}")
    fi
    for b in "${programs[@]}"; do
      "$b" ${1:+--benchmark_filter="$1"}
    done
    ;;
  *)
    sed -n '2,9p' "$0"
    exit 2
    ;;
esac
