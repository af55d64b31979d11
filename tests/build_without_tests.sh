#!/bin/sh
# -DBUILD_TESTING=OFF configures the three programs with GoogleTest and Google Benchmark
# out of reach, and the build it makes holds the programs and none of the tests, the
# benchmarks or the fuzzers.
# Usage: build_without_tests.sh SOURCE_FOLDER CMAKE
set -eu
source=$1 cmake=$2
work=$(mktemp -d /tmp/parvane-no-tests-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAILED: $*" >&2
    exit 1
}
"$cmake" -S "$source" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log"
    fail "the build without tests does not configure without GoogleTest and Google Benchmark"
}
ninja -C "$work" -t targets all >"$work/targets"
for program in parvane parvane-export parvane-demo-world; do
    grep -Eq "^(.*/)?$program: " "$work/targets" || fail "no target makes $program"
done
# The targets of the tests, the benchmarks and the fuzzers; the support library's also by its objects.
test_targets='parvane_tests|export_tests|demo_world_tests|parvane_bench|export_bench|parvane_bare_sdl|[a-z_]+_fuzzer|parvane_test_support'
if grep -Eq "(^|/)($test_targets|parvane_test_support[^:]*): " "$work/targets"; then
    fail "the build without tests still makes: $(grep -Eo "($test_targets)" "$work/targets" | sort -u | tr '\n' ' ')"
fi
[ ! -f "$work/CTestTestfile.cmake" ] || fail "the build without tests registers tests"
echo "the build without tests configures the three programs and nothing of the tests"
