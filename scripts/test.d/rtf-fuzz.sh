#!/usr/bin/env bash
# Builds the RTF reader with clang's libFuzzer and AddressSanitizer against the
# system's Qt and runs it for a short while on the seed documents. A fault fails the
# test run; the input that caused it is left in build/fuzz/artifacts (add it to
# autotests/data/rtf/ once fixed). RTF_FUZZ_SECONDS sets the run time (default 60;
# 0 skips the step).
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${RTF_FUZZ_SECONDS:-60}
[[ $seconds =~ ^[0-9]+$ ]] || { echo "rtf-fuzz: RTF_FUZZ_SECONDS is not a number of seconds: $seconds" >&2; exit 2; }
if [ "$seconds" -eq 0 ]; then
  echo "rtf-fuzz: RTF_FUZZ_SECONDS=0; skipped"
  exit 0
fi
if ! command -v clang++ >/dev/null; then
  echo "rtf-fuzz: clang++ is not installed (scripts/install-deps.sh test installs it); skipped"
  exit 0
fi
out=build/fuzz
mkdir -p "$out/corpus" "$out/artifacts"
bin="$out/rtf_reader_fuzz"
# The reader and writer share the GBK code table of platform/text.
srcs=(fuzz/rtf_reader_fuzz.cpp src/platform/rtf/*.cpp src/platform/text/GbkCodes.cpp)
if [ ! -x "$bin" ] || [ -n "$(find "${srcs[@]}" src/platform/rtf -newer "$bin" 2>/dev/null | head -1)" ]; then
  echo "rtf-fuzz: building"
  # shellcheck disable=SC2046
  clang++ -std=c++17 -O1 -g -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc $(pkg-config --cflags Qt6Gui) "${srcs[@]}" $(pkg-config --libs Qt6Gui) -o "$bin"
fi
cp autotests/data/rtf/* "$out/corpus/" 2>/dev/null || true
export QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
echo "rtf-fuzz: running for $seconds s"
"$bin" "$out/corpus" -dict=fuzz/rtf.dict -max_total_time="$seconds" -max_len=65536 \
  -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$out/artifacts/" -print_final_stats=1 2>&1 | tail -15
exit "${PIPESTATUS[0]}"
