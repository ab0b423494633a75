#!/bin/sh
# Measures every speed and memory figure of the game in one run and prints one JSON object: each figure
# with its median over the rounds, every round's value, the goal and whether it is met. The rounds
# interleave the measurements (one of each per round), so a machine that gets busier part-way through
# hits them all alike; the load average is given with the figures.
#
#     tools/bench.sh [ROUNDS]        (default 3; BENCH_DISPLAY=:N picks the virtual display, default :97)
#
# Windowed figures run the real game under Xvfb (started here when no display is free); the others are
# the Google Benchmark programs in bench/. Needs a release build's tools: it builds the release preset.
set -eu
cd "$(dirname "$0")/.."
rounds=${1:-3}
display=${BENCH_DISPLAY:-:97}
out=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$out"' EXIT INT TERM
xvfb=""

cmake --preset release >/dev/null
cmake --build --preset release >/dev/null
bin=build/release

if ! xdpyinfo -display "$display" >/dev/null 2>&1; then
    Xvfb "$display" -screen 0 1280x720x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
fi

round=1
while [ "$round" -le "$rounds" ]; do
    r="$out/round$round"
    mkdir -p "$r"
    # A windowed run of level 1, the hero standing: 600 frames at 60 a second.
    "$bin/bench/window_probe" --display "$display" -- "$bin/app/emberblade" --scene 3 --frames 600 \
        --prefs "$out/prefs.json" >"$r/window.json" 2>/dev/null
    "$bin/bench/bench_frame" --benchmark_format=json \
        --benchmark_filter='BM_FullLevelRatio|BM_Level1SteadyAllocations' >"$r/frame.json" 2>/dev/null
    "$bin/bench/bench_physics" --benchmark_format=json --benchmark_filter=BM_LevelStepRatio \
        >"$r/physics.json" 2>/dev/null
    "$bin/bench/bench_draw" --benchmark_format=json --benchmark_filter=BM_DrawWindowOverLogical \
        >"$r/draw.json" 2>/dev/null
    round=$((round + 1))
done

python3 - "$out" "$rounds" <<'PY'
import json, os, statistics, sys

out, rounds = sys.argv[1], int(sys.argv[2])

def bench(doc, name, counter):
    for b in doc["benchmarks"]:
        if b["name"].startswith(name):
            return b[counter]
    raise SystemExit(f"no {name} in the benchmark output")

values = {}
def add(key, value):
    values.setdefault(key, []).append(value)

for i in range(1, rounds + 1):
    d = os.path.join(out, f"round{i}")
    load = lambda f: json.load(open(os.path.join(d, f)))
    w = load("window.json")
    add("peak_memory_windowed_mb", w["peak_rss_mb"])
    add("first_pixels_ms", w["first_pixels_ms"])
    add("window_maps", w["maps"])
    add("idle_cpu_percent", w["cpu_percent"])
    f = load("frame.json")
    add("headless_frame_level1_us", bench(f, "BM_FullLevelRatio", "level1_us"))
    add("headless_frame_full_level_us", bench(f, "BM_FullLevelRatio", "full_us"))
    add("full_level_over_level1", bench(f, "BM_FullLevelRatio", "ratio"))
    add("allocations_per_steady_frame", bench(f, "BM_Level1SteadyAllocations/running:0", "allocs_per_frame"))
    p = load("physics.json")
    add("physics_layer_over_raw_box2d", bench(p, "BM_LevelStepRatio", "ratio"))
    g = load("draw.json")
    add("draw_window_over_logical", bench(g, "BM_DrawWindowOverLogical", "ratio"))

goals = {
    "peak_memory_windowed_mb": 35,
    "first_pixels_ms": 40,
    "window_maps": 1,
    "physics_layer_over_raw_box2d": 1.05,
    "headless_frame_level1_us": 3,
    "full_level_over_level1": 3,
    "draw_window_over_logical": 1.5,
    "idle_cpu_percent": 3,
    "allocations_per_steady_frame": 0,
}
report = {"rounds": rounds, "load_average": list(os.getloadavg()), "figures": {}}
for key, seen in values.items():
    median = statistics.median(seen)
    entry = {"median": round(median, 3), "rounds": [round(v, 3) for v in seen]}
    if key in goals:
        entry["goal"] = goals[key]
        entry["of_goal"] = round(median / goals[key], 3) if goals[key] else None
        entry["met"] = median <= goals[key]
    report["figures"][key] = entry
print(json.dumps(report, indent=1))
PY
