#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the embedded
# database NORVIK.GDB of its program folder (offered for creation on first start).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/deps.sh"
"$here/build.sh"
exec "$here/../build/program/norelsa" "$@"
