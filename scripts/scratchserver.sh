#!/usr/bin/env bash
# Stops a test server whose data are scratch, sourced by fbserver.sh and
# mysqlserver.sh. Never fails and never hangs: a server still busy after ten
# seconds is killed, since every database it served is a scratch copy; the
# run's result stays that of its tests. Its root folder is removed.
scratch_server_stop() {
  local pid=$1 root=$2
  if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.2
    done
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  if [ -n "$root" ]; then rm -rf "$root"; fi
  return 0
}
