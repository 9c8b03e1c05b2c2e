#!/usr/bin/env bash
# Starts a private MariaDB server on loopback for the tests of the work-order
# copy to MySQL: its own data folder, socket and port in a temporary folder, so
# it neither needs nor disturbs a system service. Sourced by test.sh:
# mysqlserver_prepare (optional, makes the data folder in the background while
# the build runs), mysqlserver_start, mysqlserver_stop.

source "$(dirname "${BASH_SOURCE[0]}")/scratchserver.sh"

# A small server: the tests write a few rows, and the scratch data need no syncing.
MY_OPTIONS=(--no-defaults --innodb-buffer-pool-size=16M --innodb-log-file-size=4M --innodb-flush-log-at-trx-commit=0
  --innodb-doublewrite=0 --skip-log-bin)

# Makes the server's data folder in the background (mariadb-install-db takes a
# few seconds); mysqlserver_start waits for it.
mysqlserver_prepare() {
  MY_ROOT=$(mktemp -d /tmp/norelsa-mysqlserver.XXXXXX)
  mkdir "$MY_ROOT/data"
  mariadb-install-db "${MY_OPTIONS[@]}" --user="$(id -un)" --datadir="$MY_ROOT/data" \
    --auth-root-authentication-method=normal --skip-test-db >"$MY_ROOT/install.log" 2>&1 &
  MY_PREPARING=$!
}

# The port is read when the server starts, so NORELSA_MYSQL_PORT may be set
# after this file has been sourced.
mysqlserver_start() {
  [ -n "${MY_PREPARING:-}" ] || mysqlserver_prepare
  if ! wait "$MY_PREPARING"; then
    cat "$MY_ROOT/install.log" >&2
    return 1
  fi
  MY_PREPARING=
  MY_PORT=${NORELSA_MYSQL_PORT:-3307}
  mariadbd "${MY_OPTIONS[@]}" --user="$(id -un)" --datadir="$MY_ROOT/data" --socket="$MY_ROOT/mysql.sock" \
    --pid-file="$MY_ROOT/mysql.pid" --port="$MY_PORT" --bind-address=127.0.0.1 --skip-name-resolve \
    --log-error="$MY_ROOT/server.log" >>"$MY_ROOT/server.log" 2>&1 &
  MY_PID=$!
  for _ in $(seq 1 150); do
    if mariadb-admin --no-defaults --socket="$MY_ROOT/mysql.sock" -uroot ping >/dev/null 2>&1; then break; fi
    sleep 0.2
  done
  local password=${NORELSA_TEST_PASSWORD:-plintoval}
  # The tests' own user, reached over TCP as the program reaches its server; it
  # makes and drops databases of its own (named norelsa…), one per test.
  mariadb --no-defaults --socket="$MY_ROOT/mysql.sock" -uroot <<SQL
create user 'norelsa'@'127.0.0.1' identified by '$password';
grant all on \`norelsa%\`.* to 'norelsa'@'127.0.0.1';
SQL
  export NORELSA_TEST_MYSQL="127.0.0.1:$MY_PORT"
  export NORELSA_TEST_PASSWORD="$password"
  echo "MariaDB server on $NORELSA_TEST_MYSQL (pid $MY_PID)"
}

# Never fails and never hangs (see scratchserver.sh).
mysqlserver_stop() {
  if [ -n "${MY_PREPARING:-}" ]; then wait "$MY_PREPARING" 2>/dev/null || true; fi
  scratch_server_stop "${MY_PID:-}" "${MY_ROOT:-}"
}
