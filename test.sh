#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs the tests,
# then builds the plug-ins as 32-bit Windows DLLs and runs their entry tests under wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQN_SANITIZE=ON -DQN_WERROR=ON \
  -DQN_BUILD_BENCH=ON >/dev/null
cmake --build build-test
cmake -S . -B build-windows -G Ninja --toolchain cmake/toolchain-i686-w64-mingw32.cmake \
  -DCMAKE_BUILD_TYPE=Release -DQN_WERROR=ON -DQN_BUILD_TOOLS=OFF \
  -DQN_LINUX_BUILD="$PWD/build-test" >/dev/null
cmake --build build-windows

(
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  cd build-test
  ctest --output-on-failure -j "$(nproc)"
)
cd build-windows
ctest --output-on-failure -j "$(nproc)"
