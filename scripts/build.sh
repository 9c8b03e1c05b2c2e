#!/usr/bin/env bash
# Configures and builds into ./build (Ninja). The program folder is build/program.
# NORELSA_JOBS limits the parallel compile jobs (default: all cores); ccache is
# used when installed. NORELSA_BUILD_DIR names another build folder; further
# arguments are CMake options, and "--target T..." builds only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${NORELSA_BUILD_DIR:-build}"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # The precompiled headers are cached too: ccache needs to be told to trust them.
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
fi
options=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --target) shift; while [ $# -gt 0 ] && [[ "$1" != -* ]]; do targets+=(--target "$1"); shift; done ;;
    *) options+=("$1"); shift ;;
  esac
done
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" "${launcher[@]}" "${options[@]}" >/dev/null
cmake --build "$build" -j "${NORELSA_JOBS:-$(nproc)}" "${targets[@]}"
