#!/usr/bin/env bash
# Installs what is missing, builds, starts a Firebird server on loopback for the
# client/server tests, and runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/deps.sh"
"$here/build.sh"
source "$here/fbserver.sh"
fbserver_start
trap fbserver_stop EXIT
cd "$here/../build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
