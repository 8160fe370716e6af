#!/usr/bin/env bash
# Measures the game in a real window, side by side with a bare window (tools/bare_window.c:
# SDL2 + OpenGL 3.3 core, clears and swaps at 60 Hz) in the same run, so the figures can be
# read as ratios on a shared, noisy machine. Per run, the bare window and then the game:
#   - start-up: from launch to the window mapped and to the first presented frame;
#   - CPU of the whole process (all its threads, the software rasteriser's included), in %
#     of one core, at rest on the main menu, the level select, level 1 paused on its
#     tutorial card, level 1 playing, and level 1 paused on the pause menu;
#   - memory: the largest resident set (VmRSS, sampled every 0.1 s) while the main menu, and
#     while level 1, is shown, and the process's peak so far (VmHWM) at each;
#   - the frames that open level 1 and restart it from the pause menu (how long they took
#     from input to swap, and the frame after), with the textures they uploaded;
#   - draw calls per frame while level 1 plays.
# The game is driven with real input (xdotool), as tests/e2e do, and reports its frame
# times through CRUMBLEWAY_FRAME_LOG (see src/platform/FrameLog.h), which only this script
# sets. Prints the medians over the runs.
#
# usage: tools/measure_window.sh [-n RUNS] [-g GAME] [-B OLDER_GAME] [-o OUTDIR]
#   GAME defaults to build/release/crumbleway (cmake --preset release && cmake --build
#   --preset release); with -B, an older build (with its own asset folder) is measured too,
#   in the same runs, for a before-and-after table. Uses $DISPLAY when set, else starts Xvfb
#   on a free display :110-:119.
#   Needs Xvfb, xdotool, a C compiler and the SDL2 / libepoxy development files.
set -euo pipefail
cd "$(dirname "$0")/.."
RUNS=5
GAME=build/release/crumbleway
BEFORE=""
OUT=build/measure
while getopts "n:g:B:o:" opt; do
  case $opt in
    n) RUNS=$OPTARG ;;
    g) GAME=$OPTARG ;;
    B) BEFORE=$OPTARG ;;
    o) OUT=$OPTARG ;;
    *) sed -n '2,26p' "$0"; exit 2 ;;
  esac
done
[ -x "$GAME" ] || { echo "no game at $GAME (build the release preset first)" >&2; exit 1; }
[ -z "$BEFORE" ] || [ -x "$BEFORE" ] || { echo "no game at $BEFORE" >&2; exit 1; }
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
BARE="$OUT/bare_window"
cc -O2 -Wall tools/bare_window.c $(pkg-config --cflags --libs sdl2 epoxy) -o "$BARE"

XVFB_PID=""
APP_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
}
trap cleanup EXIT
source tools/virtual_display.sh
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display 110 119
  [ -n "$XVFB_PID" ] || { echo "no free display in :110-:119" >&2; exit 1; }
fi

RESULTS="$OUT/results.txt"
: >"$RESULTS"
: >"$OUT/play_windows.txt"
# One figure of one run: "name value".
record() { echo "$1 $2" >>"$RESULTS"; }

now_us() { echo $(($(date +%s%N) / 1000)); }
ticks() { awk '{print $14 + $15}' "/proc/$APP_PID/stat"; }
peak_kb() { awk '/^VmHWM:/ {print $2}' "/proc/$APP_PID/status"; }
rss_kb() { awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status"; }
RSS_MAX_KB=0 # the largest VmRSS seen by cpu() since it was last set to 0
# CPU of the whole process over $2 seconds, in % of one core, recorded as $1.
cpu() {
  local t0 w0 t1 w1 end r
  t0=$(ticks)
  w0=$(now_us)
  end=$((w0 + ${2%.*} * 1000000))
  while [ "$(now_us)" -lt "$end" ]; do
    r=$(rss_kb)
    [ "$r" -gt "$RSS_MAX_KB" ] && RSS_MAX_KB=$r
    sleep 0.1
  done
  t1=$(ticks)
  w1=$(now_us)
  record "$1" "$(awk -v t="$((t1 - t0))" -v w="$((w1 - w0))" -v hz="$(getconf CLK_TCK)" \
    'BEGIN {printf "%.1f", 100 * t / hz / (w / 1e6)}')"
}
window_of() {
  local id=""
  for _ in $(seq 1 300); do
    id=$(xdotool search --onlyvisible --pid "$APP_PID" --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  echo "no window '$1'" >&2
  return 1
}
click_at() {
  xdotool mousemove --window "$1" "$2" "$3"
  sleep 0.2
  xdotool click --window "$1" 1
}
stop_app() {
  kill -TERM "$APP_PID" 2>/dev/null || true
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
}
# Start-up figures from a frame log, against the launch time $2: "mapped firstFrame" in ms.
startup() {
  awk -v t0="$2" '$1 == "mapped" {m = $2} $1 == "frame" && $2 == 0 {f = $3 + $4 * 1000}
    END {printf "%.1f %.1f\n", (m - t0) / 1000, (f - t0) / 1000}' "$1"
}

# One game run ($1: its name in the results, "game" or "before"; $2: the executable; $3:
# the run), from its main menu into level 1 and a restart.
measure_game() {
  local name=$1 game=$2 run=$3 log="$OUT/$1_$3.log" t0 win mapped first play_from play_to
  t0=$(now_us)
  CRUMBLEWAY_FRAME_LOG="$log" "$game" >"$OUT/${name}_$run.out" 2>&1 &
  APP_PID=$!
  win=$(window_of '^Crumbleway$')
  sleep 6 # well past the start-up
  read -r mapped first <<<"$(startup "$log" "$t0")"
  record "$name.mapped" "$mapped"
  record "$name.first_frame" "$first"
  RSS_MAX_KB=0
  cpu "$name.cpu.menu" 5
  record "$name.rss_mb.menu" "$((RSS_MAX_KB / 1024))"
  record "$name.peak_mb.menu" "$(($(peak_kb) / 1024))"
  click_at "$win" 733 525 # LEVELS (acts on touch-down)
  sleep 2                 # the level's warm-up runs in the first second
  cpu "$name.cpu.level_select" 5
  click_at "$win" 440 200 # level 1 (acts on the release)
  sleep 3                 # the tutorial card shows after 0.1 s of play
  RSS_MAX_KB=0
  cpu "$name.cpu.tutorial_card" 5
  xdotool key --window "$win" Escape # leaves the tutorial: the level runs
  sleep 0.5
  play_from=$(now_us)
  cpu "$name.cpu.playing" 3
  play_to=$(now_us)
  xdotool key --window "$win" Escape # the pause menu
  sleep 1
  cpu "$name.cpu.paused" 5
  record "$name.rss_mb.level" "$((RSS_MAX_KB / 1024))"
  record "$name.peak_mb.level" "$(($(peak_kb) / 1024))"
  click_at "$win" 740 286 # restart
  sleep 2
  stop_app
  echo "$name $run $play_from $play_to" >>"$OUT/play_windows.txt"
}

for run in $(seq 1 "$RUNS"); do
  echo "run $run of $RUNS" >&2

  # The bare window.
  log="$OUT/bare_$run.log"
  t0=$(now_us)
  "$BARE" "$log" &
  APP_PID=$!
  window_of '^Bare window$' >/dev/null
  sleep 3
  read -r mapped first <<<"$(startup "$log" "$t0")"
  record bare.mapped "$mapped"
  record bare.first_frame "$first"
  RSS_MAX_KB=0
  cpu bare.cpu 5
  record bare.rss_mb "$((RSS_MAX_KB / 1024))"
  record bare.peak_mb "$(($(peak_kb) / 1024))"
  stop_app

  [ -n "$BEFORE" ] && measure_game before "$BEFORE" "$run"
  measure_game game "$GAME" "$run"
done

# Medians over the runs, and each game's ratio to the bare window where there is one.
python3 - "$RESULTS" "$RUNS" "$OUT" <<'PY'
import statistics
import sys
from collections import defaultdict

values = defaultdict(list)
for line in open(sys.argv[1]):
    key, value = line.split()
    values[key].append(float(value))

# From each game's frame log: the frame in which level 1 was built (the current screen
# became world::PlayScreen) and the one after it, the same for the restart (a new
# PlayScreen), and the frames while level 1 played.
out = sys.argv[3]
for line in open(f"{out}/play_windows.txt"):
    name, run, start, end = line.split()
    start, end = int(start), int(end)
    frames = []
    for row in open(f"{out}/{name}_{run}.log"):
        f = row.split()
        if f[0] == "frame":
            frames.append(dict(start=int(f[2]), ms=float(f[3]), draws=int(f[4]),
                               uploads=int(f[5]), bytes=int(f[6]), screen=f[8], name=f[9]))
    opened = restarted = False
    for i in range(1, len(frames)):
        now, before = frames[i], frames[i - 1]
        after = frames[i + 1] if i + 1 < len(frames) else None
        kind = None
        if now["name"] == "world::PlayScreen" and before["name"] != now["name"] and not opened:
            kind, opened = "open", True
        elif (now["name"] == "world::PlayScreen" and before["name"] == now["name"]
              and now["screen"] != before["screen"] and not restarted):
            kind, restarted = "restart", True
        if kind:
            values[f"{name}.{kind}_ms"].append(now["ms"])
            values[f"{name}.{kind}_uploads"].append(now["uploads"])
            values[f"{name}.{kind}_upload_mb"].append(now["bytes"] / 1048576)
            if after:
                values[f"{name}.{kind}_next_ms"].append(after["ms"])
    play = [f for f in frames if f["name"] == "world::PlayScreen" and start <= f["start"] <= end]
    if play:
        draws = sorted(f["draws"] for f in play)
        ms = sorted(f["ms"] for f in play)
        values[f"{name}.play_draws_median"].append(statistics.median(draws))
        values[f"{name}.play_draws_max"].append(draws[-1])
        values[f"{name}.play_frame_ms_median"].append(statistics.median(ms))
        values[f"{name}.play_frame_ms_p95"].append(ms[int(len(ms) * 0.95)])

med = {k: statistics.median(v) for k, v in values.items()}
games = [g for g in ("before", "game") if f"{g}.cpu.menu" in med]
heads = {"before": "before", "game": "this build"}

def cell(key, bare=None):
    if key not in med:
        return "-"
    text = f"{med[key]:.1f} [{min(values[key]):g}-{max(values[key]):g}]"
    if bare and bare in med and med[bare] > 0:
        text += f" {med[key] / med[bare]:.2f}x"
    return text

rows = [
    ("window mapped, ms", "mapped", "bare.mapped", None),
    ("first picture, ms", "first_frame", "bare.first_frame", None),
    ("CPU %, main menu", "cpu.menu", "bare.cpu", "bare.cpu"),
    ("CPU %, level select", "cpu.level_select", "bare.cpu", "bare.cpu"),
    ("CPU %, level 1 tutorial card", "cpu.tutorial_card", "bare.cpu", "bare.cpu"),
    ("CPU %, level 1 pause menu", "cpu.paused", "bare.cpu", "bare.cpu"),
    ("CPU %, level 1 playing", "cpu.playing", "bare.cpu", "bare.cpu"),
    ("largest RSS MB, main menu", "rss_mb.menu", "bare.rss_mb", "bare.rss_mb"),
    ("largest RSS MB, level 1", "rss_mb.level", "bare.rss_mb", "bare.rss_mb"),
    ("VmHWM MB at the main menu", "peak_mb.menu", "bare.peak_mb", "bare.peak_mb"),
    ("VmHWM MB in level 1", "peak_mb.level", "bare.peak_mb", "bare.peak_mb"),
    ("frame that opens level 1, ms", "open_ms", None, None),
    ("  the frame after it, ms", "open_next_ms", None, None),
    ("  textures it uploads", "open_uploads", None, None),
    ("  MB it uploads", "open_upload_mb", None, None),
    ("frame of a restart, ms", "restart_ms", None, None),
    ("  the frame after it, ms", "restart_next_ms", None, None),
    ("  textures it uploads", "restart_uploads", None, None),
    ("level-1 frame while playing, ms", "play_frame_ms_median", None, None),
    ("  95th percentile, ms", "play_frame_ms_p95", None, None),
    ("draws per level-1 frame, median", "play_draws_median", None, None),
    ("  most", "play_draws_max", None, None),
]
print(f"medians of {sys.argv[2]} runs [range], ratio to the bare window")
print("| figure | bare window | " + " | ".join(heads[g] for g in games) + " |")
print("|---|---|" + "---|" * len(games))
for label, key, bare, ratio in rows:
    print(f"| {label} | {cell(bare) if bare else '-'} | " +
          " | ".join(cell(f"{g}.{key}", ratio) for g in games) + " |")
PY
