#!/usr/bin/env bash
# Starts or stops the installed Firebird server on loopback for the storage
# tests (no systemd needed). SYSDBA's password must be the one the program
# uses by default; it is read from the package's password file.
#
#   firebird-server.sh start|stop|status
set -uo pipefail

pidfile=${WIRBELO_FB_PIDFILE:-/tmp/wirbelo-firebird-server.pid}
port=3050
lockdir=${WIRBELO_FB_LOCKDIR:-/tmp/wirbelo-firebird-server-lock}
expected_password=pinecrest

answers() {
  (exec 3<>/dev/tcp/localhost/$port) 2>/dev/null
}

ensure_password() {
  # The package install normally preseeds the password; set it when it differs.
  local current=""
  if [[ -r /etc/firebird/3.0/SYSDBA.password ]]; then
    current=$(sed -n 's/^ISC_PASSWORD="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' /etc/firebird/3.0/SYSDBA.password)
  fi
  if [[ "$current" != "$expected_password" && $(id -u) -eq 0 ]]; then
    echo "alter user SYSDBA password '$expected_password';" |
      isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb >/dev/null 2>&1 ||
      echo "firebird-server: could not set the SYSDBA password" >&2
  fi
}

start() {
  if answers; then
    echo "firebird-server: already answering on localhost:$port"
    return 0
  fi
  if [[ ! -x /usr/sbin/fbguard ]]; then
    echo "firebird-server: /usr/sbin/fbguard not installed; server tests will skip" >&2
    return 0
  fi
  if [[ $(id -u) -ne 0 ]]; then
    echo "firebird-server: starting the server needs root; server tests will skip" >&2
    return 0
  fi
  ensure_password
  # A lock folder of the test server's own: embedded programs share the
  # default one, and one of them stuck at start-up would block the server.
  install -d -o firebird -g firebird -m 0770 "$lockdir"
  FIREBIRD_LOCK="$lockdir" start-stop-daemon --start --chuid firebird --background --make-pidfile --pidfile "$pidfile" \
    --exec /usr/sbin/fbguard -- -forever
  # Usually within a second; a loaded machine gets half a minute.
  for _ in $(seq 1 300); do
    answers && { echo "firebird-server: answering on localhost:$port"; return 0; }
    sleep 0.1
  done
  echo "firebird-server: the server did not answer on localhost:$port" >&2
  return 1
}

stop() {
  [[ -f "$pidfile" ]] || return 0
  local pid
  pid=$(cat "$pidfile")
  if [[ -n "$pid" ]] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -f "$pidfile"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  status) answers && echo "answering" || { echo "not answering"; exit 1; } ;;
  *) echo "usage: $0 start|stop|status" >&2; exit 2 ;;
esac
