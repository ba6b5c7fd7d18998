#!/usr/bin/env bash
# Builds the plug-ins and runs each one through qnhost on generated test signals.
# The plug-ins land in build/plugins, the processed audio in build/demo.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQN_BUILD_TESTS=OFF >/dev/null
cmake --build build

scripts/demo.sh build
