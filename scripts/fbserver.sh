#!/usr/bin/env bash
# Starts a private Firebird server on loopback for the client/server tests:
# its own root folder, security database and port, so it neither needs nor
# disturbs a system service. Sourced by test.sh: fbserver_start / fbserver_stop.

source "$(dirname "${BASH_SOURCE[0]}")/scratchserver.sh"

FB_HOME=/usr/lib/x86_64-linux-gnu/firebird/3.0

# The port is read when the server starts, so NORELSA_FB_PORT may be set
# after this file has been sourced.
fbserver_start() {
  FB_PORT=${NORELSA_FB_PORT:-3051}
  FB_ROOT=$(mktemp -d /tmp/norelsa-fbserver.XXXXXX)
  for f in firebird.msg lib plugins plugins.conf UDF databases.conf fbtrace.conf; do
    ln -s "$FB_HOME/$f" "$FB_ROOT/$f"
  done
  # The character sets: real files, since the module is found next to its .conf.
  mkdir "$FB_ROOT/intl"
  cp -L "$FB_HOME/intl/fbintl.conf" "$FB_HOME/intl/libfbintl.so" "$FB_ROOT/intl/"
  cat > "$FB_ROOT/firebird.conf" <<CONF
RemoteServicePort = $FB_PORT
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $FB_ROOT/security3.fdb
AuthServer = Srp, Legacy_Auth
UserManager = Srp
WireCrypt = Enabled
ServerMode = Super
UdfAccess = None
CONF
  cp /var/lib/firebird/3.0/system/security3.fdb "$FB_ROOT/security3.fdb"
  # Its own lock folder, for the server and every test after it: the shared
  # default (/tmp/firebird) is locked while any Firebird program on the machine
  # starts its engine, and one stuck there held a whole test run up.
  export FIREBIRD_LOCK="$FB_ROOT/lock"
  mkdir -p "$FIREBIRD_LOCK"
  local password=${NORELSA_TEST_PASSWORD:-plintoval}
  echo "create or alter user SYSDBA password '$password' using plugin Srp; commit;" |
    FIREBIRD="$FB_ROOT" isql-fb -q -user SYSDBA "$FB_ROOT/security3.fdb" >/dev/null
  FIREBIRD="$FB_ROOT" /usr/sbin/firebird >"$FB_ROOT/server.log" 2>&1 &
  FB_PID=$!
  for _ in $(seq 1 50); do
    if (exec 3<>/dev/tcp/127.0.0.1/$FB_PORT) 2>/dev/null; then break; fi
    sleep 0.2
  done
  export NORELSA_TEST_SERVER="127.0.0.1/$FB_PORT"
  export NORELSA_TEST_PASSWORD="$password"
  echo "Firebird server on $NORELSA_TEST_SERVER (pid $FB_PID)"
}

# Never fails and never hangs (see scratchserver.sh).
fbserver_stop() {
  scratch_server_stop "${FB_PID:-}" "${FB_ROOT:-}"
  unset FIREBIRD_LOCK
  return 0
}
