#!/usr/bin/env bash
# Runs every gtest program of a build folder whole, in one process each, in shuffled order, so
# that a test leaning on another's leftovers fails. CTest runs each case alone and cannot see that.
#   tools/run-shuffled.sh BUILD_DIR [SEED]    (the same seed replays the same order)
set -uo pipefail
build=${1:?usage: tools/run-shuffled.sh BUILD_DIR [SEED]}
seed=${2:-$((RANDOM % 99999 + 1))}
if ! [[ "$seed" =~ ^[0-9]+$ ]] || ((seed < 1 || seed > 99999)); then
  echo "The seed must be a whole number from 1 to 99999, not '$seed'." >&2
  exit 2
fi
build=$(cd "$build" 2>/dev/null && pwd) || { echo "No build folder '$1'." >&2; exit 2; }

mapfile -t programs < <(find "$build" -path '*/CMakeFiles' -prune -o -type f -perm -u+x -name 'test_*' -print | sort)
if ((${#programs[@]} == 0)); then
  echo "No test programs under $build: build it first." >&2
  exit 2
fi

# The environment CTest gives the tests.
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy ASAN_OPTIONS=detect_leaks=0

echo "Shuffled run of ${#programs[@]} test programs, seed $seed (replay: $0 $1 $seed)"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
failed=()
for p in "${programs[@]}"; do
  name=${p#"$build"/}
  start=$SECONDS
  (cd "$(dirname "$p")" && timeout 900 "$p" --gtest_shuffle --gtest_random_seed="$seed" --gtest_color=no) >"$log" 2>&1
  rc=$?
  if ((rc == 0)); then
    echo "  passed  $name ($((SECONDS - start)) s)"
  else
    echo "  FAILED  $name (exit $rc, $((SECONDS - start)) s)"
    cat "$log"
    failed+=("$name")
  fi
done

if ((${#failed[@]})); then
  echo "Shuffled with seed $seed, failed: ${failed[*]}"
  exit 1
fi
echo "Shuffled with seed $seed: all ${#programs[@]} programs passed."
