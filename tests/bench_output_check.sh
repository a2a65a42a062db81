#!/usr/bin/env bash
# velmora-bench shows its rows in the format asked for, as any Google
# Benchmark program does: --benchmark_format=json on standard output and
# --benchmark_out=FILE are JSON that node reads, and the summary of presses
# against their floors goes to standard error.
# Usage: bench_output_check.sh PATH/velmora-bench NODE
set -euo pipefail
bench=$1
node=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
rows='^BM_Press/flat/default/threads:1/|^BM_Floor/(clear|flat/default)/'

# Prints the names of the rows in a JSON file, or fails.
names() {
  "$node" -e 'const rows = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).benchmarks;
              console.log(rows.map((row) => row.name).join("\n"));' "$1"
}

if ! "$bench" --threads=1 --benchmark_filter="$rows" --benchmark_min_time=0.01 --benchmark_format=json \
    >"$scratch/out.json" 2>"$scratch/err.txt"; then
  echo "velmora-bench --benchmark_format=json failed:"; cat "$scratch/err.txt"; status=1
elif ! names "$scratch/out.json" >"$scratch/names.txt"; then
  echo "--benchmark_format=json printed no JSON:"; head -c 600 "$scratch/out.json"; status=1
elif [ "$(sort "$scratch/names.txt" | tr '\n' ' ')" != "BM_Floor/clear/real_time BM_Floor/flat/default/real_time BM_Press/flat/default/threads:1/process_time/real_time " ]; then
  echo "the JSON holds the rows:"; cat "$scratch/names.txt"; status=1
fi
if ! grep -q '^BM_Press/flat/default/threads:1 .*x$' "$scratch/err.txt"; then
  echo "no summary line for the flat press on standard error:"; cat "$scratch/err.txt"; status=1
fi

if ! "$bench" --threads=1 --benchmark_filter='^BM_Floor/clear/' --benchmark_min_time=0.01 \
    --benchmark_out="$scratch/file.json" --benchmark_out_format=json >"$scratch/console.txt" 2>&1; then
  echo "velmora-bench --benchmark_out failed:"; cat "$scratch/console.txt"; status=1
elif ! names "$scratch/file.json" | grep -qx 'BM_Floor/clear/real_time'; then
  echo "--benchmark_out wrote no JSON with the row:"; head -c 600 "$scratch/file.json"; status=1
elif ! grep -q '^BM_Floor/clear/real_time ' "$scratch/console.txt"; then
  echo "the console table is missing beside --benchmark_out:"; cat "$scratch/console.txt"; status=1
fi
exit "$status"
