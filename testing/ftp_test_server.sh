#!/bin/sh
# The local FTP servers of the FTP listing tests, run as a ctest fixture, so
# that a Windows test under Wine reaches them as a native one does.
#   start DIR: makes a tree in DIR/tree and serves it on 127.0.0.1 twice with
#              Debian's pyftpdlib (/usr/bin/python3: another python3 on PATH
#              may lack the module), each on a port the system picks:
#                1. anonymous, with MLSD;
#                2. user "velmora", password "p@ss:w/rd", without MLSD and
#                   MLST, so that clients list with LIST;
#              then writes their URLs, one a line, to DIR/urls.
#   stop DIR:  ends both servers and removes DIR.
# Neither server outlives an hour, even when a run is cut short.
set -u
dir=${2:?usage: $0 start|stop DIR}
python=/usr/bin/python3

stop() {
  for server in mlsd list; do
    [ -s "$dir/$server.pid" ] || continue
    pid=$(cat "$dir/$server.pid")
    # Only our server: the pid may be stale after an interrupted run.
    if tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | grep -q pyftpdlib; then
      kill "$pid"
      # Gone, or ended and waiting for init to reap it.
      while kill -0 "$pid" 2>/dev/null && [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ]; do
        sleep 0.1
      done
    fi
  done
  rm -rf "$dir"
}

make_tree() {
  tree=$dir/tree
  mkdir -p "$tree/folder" "$tree/empty" "$tree/Ördner" &&
    printf 'hello\n' >"$tree/readme.txt" &&
    touch -d '2024-03-05 06:07:08 UTC' "$tree/readme.txt" &&
    printf 'abc' >"$tree/name with blanks.txt" &&
    printf 'xy' >"$tree/Ünïcødé.txt" &&
    printf 'in' >"$tree/folder/inner.txt" &&
    printf 'z' >"$tree/Ördner/日本語.txt" &&
    # 5 GiB and one byte, sparse: a size that needs more than 32 bits.
    truncate -s 5368709121 "$tree/big.bin"
}

# serve NAME ARGS...: starts a server, waits until it listens, prints its port.
serve() {
  server=$1
  shift
  timeout 3600 "$python" "$@" -i 127.0.0.1 -p 0 -d "$dir/tree" \
    </dev/null >"$dir/$server.log" 2>&1 &
  echo $! >"$dir/$server.pid"
  i=0
  # pyftpdlib logs its address once the socket listens.
  until port=$(sed -n 's/.*>>> starting FTP server on 127\.0\.0\.1:\([0-9]*\).*/\1/p' "$dir/$server.log") &&
    [ -n "$port" ]; do
    i=$((i + 1))
    if [ "$i" -gt 100 ] || ! kill -0 "$(cat "$dir/$server.pid")" 2>/dev/null; then
      echo "error: the $server FTP server did not start" >&2
      cat "$dir/$server.log" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "$port"
}

start() {
  stop
  mkdir -p "$dir" && make_tree || return 1
  mlsd=$(serve mlsd -m pyftpdlib) || return 1
  list=$(serve list -c 'from pyftpdlib.handlers import FTPHandler
for command in ("MLSD", "MLST"):
    del FTPHandler.proto_cmds[command]
from pyftpdlib.__main__ import main
main()' -u velmora -P 'p@ss:w/rd') || return 1
  printf 'ftp://127.0.0.1:%s/\nftp://velmora:p%%40ss%%3Aw%%2Frd@127.0.0.1:%s/\n' "$mlsd" "$list" >"$dir/urls.new" &&
    mv "$dir/urls.new" "$dir/urls" || return 1
  echo "FTP servers up: $(tr '\n' ' ' <"$dir/urls")"
}

case "${1:-}" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
