#!/usr/bin/env bash
# A throw-away PostgreSQL server for the database tests.
#
#   scripts/pg-test-server.sh start STATE_DIR   start a server, write its URI to STATE_DIR/uri
#   scripts/pg-test-server.sh stop STATE_DIR    stop it and remove its data
#   scripts/pg-test-server.sh kill STATE_DIR    end it at once, as a crash would (every session
#                                               is cut off), and remove its data
#
# The server lives in a new temporary folder, listens on 127.0.0.1 only, on a free port, and lets
# the test user "brnx6" in without a password (trust, loopback only). PostgreSQL refuses to run as
# root, so under root the server runs as the "postgres" user on a folder that user owns.
#
# When no server can be started, `start` writes the reason to STATE_DIR/unavailable and succeeds,
# so that the tests skip their PostgreSQL half with that reason; with CI=true it fails instead.
set -euo pipefail

usage() {
  echo "usage: $0 start|stop|kill STATE_DIR" >&2
  exit 2
}
[ $# -eq 2 ] || usage
command=$1
state=$2
mkdir -p "$state"
state=$(cd "$state" && pwd)

# The server's programs: on PATH, or where Debian installs them (the newest version).
pg_bin() {
  if command -v initdb >/dev/null 2>&1 && command -v pg_ctl >/dev/null 2>&1; then
    dirname "$(readlink -f "$(command -v initdb)")"
    return
  fi
  local d
  d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1 || true)
  [ -n "$d" ] && [ -x "$d/initdb" ] && echo "$d"
}

# Runs a command as the server's owner: this user, or "postgres" when this is root.
as_owner() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

stop_server() {
  [ -f "$state/datadir" ] || return 0
  local data bin
  data=$(cat "$state/datadir")
  bin=$(pg_bin || true)
  if [ -n "$bin" ] && [ -f "$data/db/postmaster.pid" ]; then
    as_owner "$bin/pg_ctl" -D "$data/db" -m "${1:-fast}" -w stop >/dev/null 2>&1 || true
  fi
  case "$data" in
    */brnx6-pg.*) rm -rf "$data" ;;
  esac
  rm -f "$state/datadir" "$state/uri"
}

unavailable() {
  echo "pg-test-server: no PostgreSQL server for the tests: $1" >&2
  echo "$1" >"$state/unavailable"
  stop_server
  if [ "${CI:-}" = "true" ]; then
    exit 1
  fi
  exit 0
}

port_in_use() {
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

start_server() {
  stop_server
  rm -f "$state/unavailable"

  local bin data port log tries
  bin=$(pg_bin) || unavailable "initdb and pg_ctl not found (install the postgresql package)"
  if [ "$(id -u)" -eq 0 ] && ! id postgres >/dev/null 2>&1; then
    unavailable "running as root and there is no postgres user to run the server"
  fi

  # Under root the folder is made in /tmp, which the postgres user can always reach.
  local tmp=${TMPDIR:-/tmp}
  [ "$(id -u)" -eq 0 ] && tmp=/tmp
  data=$(mktemp -d "$tmp/brnx6-pg.XXXXXX") || unavailable "cannot make a folder in $tmp"
  echo "$data" >"$state/datadir"
  chmod 700 "$data"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$data" || unavailable "cannot hand $data to the postgres user"
  fi
  log="$data/server.log"

  if ! as_owner "$bin/initdb" -D "$data/db" -U brnx6 --auth=trust --encoding=UTF8 --locale=C \
    >"$data/initdb.log" 2>&1; then
    unavailable "initdb failed: $(tail -n 3 "$data/initdb.log" | tr '\n' ' ')"
  fi

  # A port derived from the state folder, so that parallel builds rarely meet; then the next
  # free one, trying again when another process takes it first.
  port=$((20000 + $(echo "$state" | cksum | cut -d' ' -f1) % 20000))
  for tries in 1 2 3 4 5 6 7 8; do
    while port_in_use "$port"; do port=$((port + 1)); done
    if as_owner "$bin/pg_ctl" -D "$data/db" -l "$log" -w -t 60 \
      -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$data -c fsync=off" \
      start >/dev/null 2>&1; then
      break
    fi
    if [ "$tries" -eq 8 ]; then
      unavailable "the server did not start: $(tail -n 3 "$log" 2>/dev/null | tr '\n' ' ')"
    fi
    port=$((port + 1))
  done

  if ! "$bin/createdb" -h 127.0.0.1 -p "$port" -U brnx6 brnx6 >"$data/createdb.log" 2>&1; then
    unavailable "createdb failed: $(tr '\n' ' ' <"$data/createdb.log")"
  fi
  echo "postgresql://brnx6@127.0.0.1:$port/brnx6" >"$state/uri"
  echo "pg-test-server: $(cat "$state/uri")"
}

case "$command" in
  start) start_server ;;
  stop) stop_server ;;
  kill) stop_server immediate ;;
  *) usage ;;
esac
