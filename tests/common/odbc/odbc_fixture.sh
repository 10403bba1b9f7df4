#!/usr/bin/env bash
# A throwaway PostgreSQL 15 on 127.0.0.1 and a free port, a small SQLite file, and a private odbc.ini naming
# both, for the ODBC link tests.
#   odbc_fixture.sh start STATE_FILE   (stops and removes a stale server named in STATE_FILE first)
#   odbc_fixture.sh stop STATE_FILE
# STATE_FILE receives ODBCINI=..., ODBCSYSINI=..., PGPORT=... and FOLDER=... for the tests. The drivers are
# registered in a private odbcinst.ini as well, without the system's communication log.
set -euo pipefail
action=$1
state=$2
bin=/usr/lib/postgresql/15/bin

as_server() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

stop_recorded() {
  [ -f "$state" ] || return 0
  local folder
  folder=$(sed -n 's/^FOLDER=//p' "$state")
  if [ -n "$folder" ] && [ -d "$folder" ]; then
    if [ -f "$folder/data/postmaster.pid" ]; then
      as_server "$bin/pg_ctl" -D "$folder/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$folder"
  fi
  rm -f "$state"
}

case "$action" in
stop)
  stop_recorded
  ;;
start)
  stop_recorded
  folder=$(mktemp -d /tmp/tamion-odbc.XXXXXX)
  chmod 755 "$folder"
  port=$(/usr/bin/python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  printf 'FOLDER=%s\n' "$folder" >"$state"
  mkdir "$folder/data"
  [ "$(id -u)" = 0 ] && chown postgres "$folder" "$folder/data"
  as_server "$bin/initdb" -D "$folder/data" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log"
  # The role "tamion" must give a password; everyone else is trusted on loopback.
  cat >"$folder/data/pg_hba.conf" <<HBA
host all tamion 127.0.0.1/32 scram-sha-256
host all all 127.0.0.1/32 trust
HBA
  as_server "$bin/pg_ctl" -D "$folder/data" -w -l "$folder/data/server.log" \
    -o "-c listen_addresses=127.0.0.1 -p $port -k $folder/data" start >/dev/null
  printf 'PGPORT=%s\nODBCINI=%s\nODBCSYSINI=%s\n' "$port" "$folder/odbc.ini" "$folder" >>"$state"

  psql() { as_server "$bin/psql" -X -q -v ON_ERROR_STOP=1 -h 127.0.0.1 -p "$port" -U postgres "$@"; }
  psql -d postgres -c "CREATE DATABASE tamion ENCODING 'UTF8' TEMPLATE template0"
  psql -d postgres -c "CREATE ROLE tamion LOGIN PASSWORD 'odbc-test-pw'"
  psql -d tamion <<'SQL'
CREATE TABLE "주소록" (
  "번호" integer PRIMARY KEY,
  "이름" varchar(40),
  "주소" varchar(200),
  "우편번호" varchar(7),
  "나이" integer,
  "회원" boolean
);
INSERT INTO "주소록" VALUES
  (1, '김철수', '서울특별시 종로구 세종대로 209', '110-760', 41, true),
  (2, '이영희', '부산광역시 해운대구 우동 1411', '612-020', 35, false),
  (3, '박민수', '대구광역시 중구 동인동1가 2', '700-421', 52, true),
  (4, '최지은', '인천광역시 남동구 구월동 1138', '405-750', 28, true),
  (5, '강다현', '광주광역시 서구 치평동 1200', '502-702', 63, false);
CREATE TABLE "편집용" ("번호" integer PRIMARY KEY, "이름" varchar(40));
INSERT INTO "편집용" VALUES (1, '가나다'), (2, '라마바');
CREATE TABLE memo_nokey ("제목" varchar(40), "내용" varchar(200));
INSERT INTO memo_nokey VALUES ('첫째', '기본 키가 없는 표'), ('둘째', '읽기만 합니다');
GRANT SELECT ON "주소록" TO tamion;
SQL
  /usr/bin/python3 - "$folder/lite.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute('CREATE TABLE people (id INTEGER PRIMARY KEY, name VARCHAR(40), city VARCHAR(40))')
db.executemany('INSERT INTO people VALUES (?, ?, ?)',
               [(1, '홍길동', '서울'), (2, '성춘향', '남원'), (3, '이몽룡', '한양')])
db.commit()
PY
  cat >"$folder/odbcinst.ini" <<INI
[PostgreSQL Unicode]
Description=PostgreSQL ODBC driver (Unicode version)
Driver=psqlodbcw.so
CommLog=0
Debug=0

[SQLite3]
Description=SQLite3 ODBC Driver
Driver=libsqlite3odbc.so
INI
  cat >"$folder/odbc.ini" <<INI
[TamionPG]
Description=Tamion test server
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=tamion
Username=postgres

[TamionPGAuth]
Description=Tamion test server, a role with a password
Driver=PostgreSQL Unicode
Servername=127.0.0.1
Port=$port
Database=tamion
Username=tamion

[TamionLite]
Description=Tamion test SQLite file
Driver=SQLite3
Database=$folder/lite.db
INI
  ;;
*)
  echo "usage: $0 start|stop STATE_FILE" >&2
  exit 2
  ;;
esac
