#!/bin/sh
# tools/balance plays level 2 twice in this process and writes one JSON line per match with the
# fields the plots read, and a summary that reports its speed.
set -eu
# The tool is Python from the distribution; a machine without it skips this (not a failure).
[ -x /usr/bin/python3 ] || { echo "no /usr/bin/python3: skipped"; exit 77; }
tool=$1
game=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$tool" --no-dask --no-plots --levels 2-2 --seeds 2 --skills expert --upgrades none --binary "$game" --out "$out" > "$out/log"
test "$(wc -l < "$out/matches.jsonl")" -eq 2 || { cat "$out/log" "$out/matches.jsonl"; exit 1; }
for field in '"level": 2' '"skill": "expert"' '"policy": "none"' '"upgrade": 0' '"won": ' '"shots": ' '"damageTaken": ' '"coins": '; do
  grep -q "$field" "$out/matches.jsonl" || { echo "no $field in"; cat "$out/matches.jsonl"; exit 1; }
done
grep -q '"seed": 1' "$out/matches.jsonl" && grep -q '"seed": 2' "$out/matches.jsonl"
grep -q 'matches/s' "$out/summary.txt"
