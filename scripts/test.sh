#!/usr/bin/env bash
# Installs what is missing, builds, starts a Firebird server on loopback for the
# client/server tests and a MariaDB server for the work-order copy to MySQL, and
# runs every test.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/deps.sh"
# The MariaDB server's data folder is made while the build runs.
source "$here/mysqlserver.sh"
mysqlserver_prepare
trap mysqlserver_stop EXIT
# The build's and the tests' times apart, for the figures of docs/build.md.
TIMEFORMAT="build: %lR wall, %lU user, %lS system"
time "$here/build.sh"
source "$here/fbserver.sh"
fbserver_start
trap 'fbserver_stop; mysqlserver_stop' EXIT
mysqlserver_start
cd "$here/../build"
TIMEFORMAT="tests: %lR wall, %lU user, %lS system"
time QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
