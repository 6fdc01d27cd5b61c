#!/usr/bin/env bash
# The driver's private server, driven as a developer does: started in its own
# session, found stopped when killed outright and started again, reachable by
# nobody but its owner; a folder of the earlier scheme is converted in place.
set -euo pipefail
teskal="$1"
export TESKAL_VAR TESKAL_DB_PORT
TESKAL_VAR="$(mktemp -d)"
db="$TESKAL_VAR/db"
me="$(id -un)"
trap '"$teskal" db stop >/dev/null 2>&1 || true; rm -rf "$TESKAL_VAR"' EXIT
fail() { echo "FALLA: $*" >&2; exit 1; }
status() { "$teskal" db status 2>/dev/null; }
# Fields of /proc/PID/stat after the name: state, parent, group, session.
proc() { local s; s="$(<"/proc/$1/stat")"; s="${s##*) }"; echo "$s"; }
refused() { ! mariadb --no-defaults "$@" -e 'SELECT 1' >/dev/null 2>&1; }

# A random port below the outgoing connections' range; another server may hold
# it, so a few are tried.
for tries in 1 2 3 4 5; do
  TESKAL_DB_PORT=$((20000 + RANDOM % 12000))
  "$teskal" db start 2>/dev/null && break
  grep -q "Address already in use" "$db/error.log" && ((tries < 5)) || fail "no arrancó"
  : >"$db/error.log"
done
[[ "$(status)" == "activo (puerto $TESKAL_DB_PORT)" ]] || fail "no arrancó: $(status)"
pid="$(<"$db/mariadbd.pid")"
read -r _ _ _ session _ <<<"$(proc "$pid")"
[[ "$session" == "$pid" ]] || fail "el servidor no tiene su propia sesión"
[[ "$(stat -c %a "$db")" == 700 ]] || fail "la carpeta del socket no es solo del dueño"
refused -h127.0.0.1 -P"$TESKAL_DB_PORT" -uroot || fail "root entra por TCP sin contraseña"
refused -h127.0.0.1 -P"$TESKAL_DB_PORT" -u"$me" || fail "$me entra por TCP sin contraseña"
[[ "$me" == root ]] || refused --socket="$db/mysql.sock" -uroot || fail "$me entra como root"

# Killed outright: its pid file stays behind (and, without a parent that
# waits for it, the process may stay a zombie).
kill -9 "$pid"
for _ in $(seq 50); do [[ -d /proc/$pid && "$(proc "$pid")" != Z* ]] || break; sleep 0.1; done
[[ "$(status)" == detenido ]] || fail "muerto, el estado es: $(status)"
[[ ! -e "$db/mariadbd.pid" ]] || fail "quedó el archivo del pid"
"$teskal" db start 2>/dev/null
[[ "$(status)" == "activo (puerto $TESKAL_DB_PORT)" ]] || fail "no volvió: $(status)"
[[ "$(<"$db/mariadbd.pid")" != "$pid" ]] || fail "no se arrancó otro servidor"
"$teskal" db stop
[[ "$(status)" == detenido ]] || fail "no se detuvo"

# The earlier scheme: root without a password on every loopback address.
rm -rf "$db"
mkdir -p "$db/data"
mariadb-install-db --no-defaults --datadir="$db/data" --user="$me" \
  --auth-root-authentication-method=normal --skip-test-db --lower-case-table-names=1 >/dev/null
chmod 755 "$db"
"$teskal" db start 2>/dev/null
[[ "$(status)" == "activo (puerto $TESKAL_DB_PORT)" ]] || fail "la carpeta anterior no arrancó"
[[ "$(stat -c %a "$db")" == 700 ]] || fail "la carpeta anterior sigue abierta"
refused -h127.0.0.1 -P"$TESKAL_DB_PORT" -uroot || fail "tras convertir, root entra por TCP"
[[ "$me" == root ]] || refused --socket="$db/mysql.sock" -uroot || fail "tras convertir, $me entra como root"
! refused --socket="$db/mysql.sock" -u"$me" || fail "$me no entra por el socket"
