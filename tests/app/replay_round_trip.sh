#!/bin/sh
# A seeded autoplay run from the boot is recorded, replayed headless, and must end on the same
# result line and the same last frame; a replay against changed data must refuse to play.
set -eu
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$game" --headless --autoplay --frames 2400 --seed 11 --data-dir "$work/rec" --record "$work/run.replay" \
  --screenshot "$work/rec.png" > "$work/rec.out"
"$game" --replay "$work/run.replay" --screenshot "$work/play.png" > "$work/play.out"
grep '^Result:' "$work/rec.out" > "$work/rec.result"
grep '^Result:' "$work/play.out" > "$work/play.result"
grep -q 'kills' "$work/rec.result" || { echo "the recorded run has no result line"; cat "$work/rec.out"; exit 1; }
diff "$work/rec.result" "$work/play.result"
grep '^Last frame hash:' "$work/rec.out" > "$work/rec.hash"
grep '^Last frame hash:' "$work/play.out" > "$work/play.hash"
diff "$work/rec.hash" "$work/play.hash"
# The same file with one data checksum changed: refused, with the file named.
sed 's/^\(data data\/levels \)[0-9a-f]*/\10000000000000000/' "$work/run.replay" > "$work/changed.replay"
if "$game" --replay "$work/changed.replay" > "$work/changed.out" 2>&1; then
  echo "a replay against changed data played"; exit 1
fi
grep -q 'data changed since the run was recorded (data/levels)' "$work/changed.out" || { cat "$work/changed.out"; exit 1; }
echo "replay matches: $(cat "$work/play.result")"
