#!/usr/bin/env bash
# Builds the plug-ins and runs each one through qnhost on generated test signals.
# The plug-ins land in build/plugins, the processed audio in build/demo, and the same
# plug-ins as 32-bit Windows DLLs in build/windows/plugins.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQN_BUILD_TESTS=OFF >/dev/null
cmake --build build

scripts/demo.sh build

cmake -S . -B build/windows -G Ninja --toolchain cmake/toolchain-i686-w64-mingw32.cmake \
  -DCMAKE_BUILD_TYPE=Release -DQN_BUILD_TESTS=OFF -DQN_BUILD_TOOLS=OFF >/dev/null
cmake --build build/windows
echo "Windows DLLs: $(ls build/windows/plugins/QN_*.dll | xargs -n1 basename | tr '\n' ' ')"
