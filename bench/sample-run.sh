# Shared by the whole-process timings (bench/launch, bench/purchase,
# bench/reply-cost); sourced with $build (the build folder) set, and with
# $store_root set where the replies come from a folder other than the sample
# store's. It starts the sample store on a free port ($url, its log in
# $store_log), keeps a home with the stored member ($work/member-home) and
# times runs of hlbb; the store stops and the scratch folder $work goes on
# exit.

store_bin="$build/samples/server/hlbb-sample-store"
hlbb_bin="$build/src/hlbb"
for bin in "$store_bin" "$hlbb_bin"; do
  [ -x "$bin" ] || { echo "$(basename "$0"): $bin is not built" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "$(basename "$0"): /usr/bin/time is needed for the peak memory" >&2; exit 2; }

# A sanitizer build reports the font library's one-time caches at exit; they are not ours.
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$repo/tests/lsan.supp:print_suppressions=0}"

work="$(mktemp -d)"
store_log="$work/store.log"
"$store_bin" --port 0 ${store_root:+--root "$store_root"} >"$work/ready" 2>"$store_log" &
store_pid=$!
cleanup() {
  kill "$store_pid" 2>/dev/null || true
  wait "$store_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

url=""
for _ in $(seq 1 100); do
  url="$(sed -n 's/^listening on //p' "$work/ready")"
  [ -n "$url" ] && break
  kill -0 "$store_pid" 2>/dev/null || { echo "$(basename "$0"): the store did not start" >&2; cat "$store_log" >&2; exit 1; }
  sleep 0.05
done
[ -n "$url" ] || { echo "$(basename "$0"): the store did not answer in time" >&2; exit 1; }

# The sample merchant's settings, so payments can be made, and the stored
# member ("userid" "1024", guide passed), written by a run of its own.
"$repo/scripts/sample-settings" "$work/settings.json"
printf 'default userid "1024"\ndefault isFirstLoad true\nquit\n' >"$work/member.txt"
"$hlbb_bin" --config "$work/settings.json" --server "$url" --home "$work/member-home" \
  --script "$work/member.txt" >/dev/null

# timed SCRIPT: runs hlbb on SCRIPT from a fresh copy of the member's home,
# its output in $work/out, and prints "WALL CPU RSS": wall and CPU time (user
# and system, hlbb's own) in seconds, peak memory in KiB.
timed() {
  rm -rf "$work/run-home"
  cp -r "$work/member-home" "$work/run-home"
  local start end cpu
  start=$(date +%s.%N)
  # `times` prints the shell's own times, then those of its children: hlbb.
  cpu=$( { /usr/bin/time -f '%M' -o "$work/rss" \
             "$hlbb_bin" --config "$work/settings.json" --server "$url" --home "$work/run-home" --script "$1" \
             >"$work/out" 2>"$work/err" || true; times; } | tail -1)
  end=$(date +%s.%N)
  awk -v a="$start" -v b="$end" -v cpu="$cpu" -v rss="$(tail -1 "$work/rss")" 'BEGIN {
    n = split(cpu, t, /[ms]+/); s = 0
    for (i = 1; i + 1 <= n; i += 2) s += t[i] * 60 + t[i + 1]
    printf "%.6f %.6f %d\n", b - a, s, rss }'
}

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f", s * 1000 }'; }
