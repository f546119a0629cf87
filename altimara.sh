#!/usr/bin/env bash
# The two commands that set up a fresh machine:
#   ./altimara.sh run    install what is missing, build the release into build/release, start the program
#   ./altimara.sh test   install what is missing, build the sanitizer test build into build/test, run all tests
set -euo pipefail
cd "$(dirname "$0")"

usage() {
  echo "usage: $0 run [program arguments] | test [ctest arguments]" >&2
  exit 2
}

[ $# -ge 1 ] || usage
command=$1
shift

./scripts/setup

case "$command" in
  run)
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DALTIMARA_TESTS=OFF -DALTIMARA_BENCH=OFF
    cmake --build build/release
    args=("$@")
    if [ ${#args[@]} -eq 0 ] && [ -f build/release/demo/Demo.alp ]; then
      args=(build/release/demo/Demo.alp)
    fi
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
      echo "No display found: starting Altimara on a virtual X server (xvfb-run)." >&2
      exec xvfb-run -a build/release/bin/altimara "${args[@]}"
    fi
    exec build/release/bin/altimara "${args[@]}"
    ;;
  test)
    # clang gives the sanitizers and libFuzzer in one build.
    export CC=clang CXX=clang++
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DALTIMARA_SANITIZE=ON -DALTIMARA_FUZZ=ON -DALTIMARA_TESTS=ON
    cmake --build build/test
    export QT_QPA_PLATFORM=offscreen
    ctest --test-dir build/test --output-on-failure -j2 "$@"
    ;;
  *)
    usage
    ;;
esac
