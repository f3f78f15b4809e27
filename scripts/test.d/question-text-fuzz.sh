#!/usr/bin/env bash
# Builds the plain-text question parser with clang's libFuzzer and AddressSanitizer
# against the system's Qt and runs it for a short while on the fixture files. A fault
# fails the test run; the input that caused it is kept as a fixture in
# autotests/data/transfer/ (fuzz-*.bin, commit it with the fix), where the transfer
# tests run every fixture through the same checks. QUESTION_FUZZ_SECONDS sets the run
# time (default 30), QUESTION_FUZZ_MAX_LEN the longest input in bytes (default 65536).
set -euo pipefail
cd "$(dirname "$0")/../.."
if ! command -v clang++ >/dev/null; then
  echo "question-text-fuzz: clang++ is not installed (scripts/install-deps.sh test installs it); skipped"
  exit 0
fi
out=build/fuzz-question-text
mkdir -p "$out/corpus" "$out/artifacts"
bin="$out/question_text_fuzz"
srcs=(fuzz/question_text_fuzz.cpp src/transfer/MekTextRTF.cpp src/transfer/QuestionTextRules.cpp
      src/platform/text/*.cpp src/platform/notify/Notifier.cpp)
if [ ! -x "$bin" ] || [ -n "$(find "${srcs[@]}" fuzz/question_text_checks.h src/platform/text src/transfer \
                                  -newer "$bin" 2>/dev/null | head -1)" ]; then
  echo "question-text-fuzz: building"
  # shellcheck disable=SC2046
  clang++ -std=c++17 -O1 -g -fPIC -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
    -Isrc -Ifuzz $(pkg-config --cflags Qt6Core) "${srcs[@]}" $(pkg-config --libs Qt6Core) -o "$bin"
fi
cp autotests/data/transfer/*.txt autotests/data/transfer/*.bin "$out/corpus/" 2>/dev/null || true
rm -f "$out/artifacts/"*
export ASAN_OPTIONS=detect_leaks=0
echo "question-text-fuzz: running for ${QUESTION_FUZZ_SECONDS:-30} s"
set +e
"$bin" "$out/corpus" -dict=fuzz/question_text.dict -max_total_time="${QUESTION_FUZZ_SECONDS:-30}" \
  -max_len="${QUESTION_FUZZ_MAX_LEN:-65536}" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/artifacts/" -print_final_stats=1 > "$out/run.log" 2>&1
status=$?
set -e
tail -15 "$out/run.log"
for found in "$out/artifacts/"*; do
  [ -e "$found" ] || continue
  kept="autotests/data/transfer/fuzz-$(sha1sum "$found" | cut -c1-12).bin"
  cp "$found" "$kept"
  echo "question-text-fuzz: kept the failing input as $kept"
done
exit "$status"
