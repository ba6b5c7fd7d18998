#!/usr/bin/env bash
# Builds everything with the address and undefined-behaviour sanitizers and runs the tests,
# runs the tests whose code meets several threads again under the thread sanitizer, then
# builds the plug-ins as 32-bit Windows DLLs and runs their entry tests under wine.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQN_SANITIZE=ON -DQN_WERROR=ON \
  -DQN_BUILD_BENCH=ON >/dev/null
cmake --build build-test
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQN_TSAN=ON -DQN_WERROR=ON \
  -DQN_BUILD_TOOLS=OFF >/dev/null
cmake --build build-tsan --target qn_thread_tests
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
(
  export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
  # The thread sanitizer cannot map its shadow memory on some kernels' widest address
  # randomisation; without randomisation it always can.
  norandom=()
  if setarch "$(uname -m)" -R true 2>/dev/null; then
    norandom=(setarch "$(uname -m)" -R)
  fi
  cd build-tsan
  "${norandom[@]}" ctest -L threads --output-on-failure -j "$(nproc)"
)
cd build-windows
ctest --output-on-failure -j "$(nproc)"
