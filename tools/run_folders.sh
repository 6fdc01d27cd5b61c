#!/usr/bin/env bash
# The settings TeskalERP and TeskalPOS start from, written one way for
# ./teskal run and ./teskal pos (which source this file) and for the day
# tests that take the programs' own path (tests/day/dia_programa_test.cpp,
# which run it as a program):
#
#   RUN/teskal.conf         installation settings: the demo's initial passwords
#                           (CLAVE-ADMIN-INICIAL while there is no user yet, and
#                           CLAVE-CAJERO-INICIAL while there is no cashier: the
#                           first login replaces each and takes it out), mode 0600
#   RUN/dblink.teskal       the connection settings, naming the login account
#   POS/TeskalCONEX001POS   the register's record file, naming the login account
#
# The login account ($LOGIN_ACCOUNT) may only ask the login procedures
# (db/routines/sp_ingreso.sql) and reads no table; its password is kept only
# in the files written, which keep it from one start to the next and are
# written again only when what they hold changes. As a program:
#
#   run_folders.sh erp|pos SOCKET DATABASE PORT RUN POS
#
# with TESKAL_BIN the programs' folder, TESKAL_LOGIN_ACCOUNT, when given,
# the login account's name, and RUN_SERVERS, when given, the servers named
# (a cluster's nodes). SQL goes through SOCKET as the system user.

ME="${ME:-$(id -un)}"
LOGIN_ACCOUNT="${TESKAL_LOGIN_ACCOUNT:-TeskalIngreso}"
ORIGIN_ACCOUNT="${TESKAL_ORIGIN_ACCOUNT:-TeskalOrigen}"
CASHIER=cajero
# The servers the programs connect to, as SERVER lists them: one address
# (PORT the given one), or a cluster's nodes, each with its port, in the
# order they are tried.
RUN_SERVERS="${RUN_SERVERS:-127.0.0.1}"

# A random text of N characters hard to confuse when read or typed.
random_text() {
  local n="$1" alphabet=ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789 out="" b
  while ((${#out} < n)); do
    # Bytes of 228 (4 x 57) and above are dropped, so every character is equally likely.
    for b in $(od -An -tu1 -N64 /dev/urandom); do
      ((b < 228)) && out+="${alphabet:b%57:1}"
    done
  done
  printf '%s' "${out:0:n}"
}

# folder_sql SOCKET DATABASE [mariadb options...]: SQL as the system user.
folder_sql() {
  local sock="$1" db="$2"; shift 2
  mariadb --no-defaults --socket="$sock" -u"$ME" "$@" "$db"
}

# login_account SOCKET DATABASE PASSWORD: the login account with this password,
# given its rights on DATABASE by SP_CUENTA_INGRESO.
login_account() {
  local sock="$1" db="$2" pwd="$3"
  printf "CREATE USER IF NOT EXISTS '%s'@'%%' IDENTIFIED VIA ed25519 USING PASSWORD('%s');
ALTER USER '%s'@'%%' IDENTIFIED VIA ed25519 USING PASSWORD('%s');
CALL SP_CUENTA_INGRESO('%s');\n" \
    "$LOGIN_ACCOUNT" "$pwd" "$LOGIN_ACCOUNT" "$pwd" "$LOGIN_ACCOUNT" | folder_sql "$sock" "$db"
}

# initial_password CONF SETTING WHO: a password made once for the setting,
# kept in CONF (readable by its owner only) and shown at that first time.
initial_password() {
  local conf="$1" setting="$2" who="$3" clave
  if [[ -f "$conf" ]] && grep -q "^$setting=" "$conf"; then
    say "demo: $who, contraseña inicial en $conf"
    return 0
  fi
  clave="$(random_text 12)"
  (umask 077 && printf '%s=%s\n' "$setting" "$clave" >>"$conf")
  say "demo: $who, contraseña inicial $clave (guardada en $conf)"
}

# The installation setting of CONF.
setting_of() { sed -n "s/^$2=//p" "$1" | tail -1; }

# demo_passwords SOCKET DATABASE RUN: the first administrator's password (the
# login makes the administrator with it) and the register's cashier's.
demo_passwords() {
  local sock="$1" db="$2" conf="$3/teskal.conf"
  # Earlier runs wrote the same password everywhere; it goes while unused.
  if [[ -f "$conf" ]] && grep -qx 'CLAVE-ADMIN-INICIAL=admin' "$conf"; then
    if [[ "$(folder_sql "$sock" "$db" -N -e 'SELECT COUNT(*) FROM usuarios')" == 0 ]]; then
      sed -i '/^CLAVE-ADMIN-INICIAL=admin$/d' "$conf"
    else
      say "aviso: el usuario admin se creó con la contraseña \"admin\"; cámbiela en el programa"
    fi
  fi
  [[ ! -f "$conf" ]] || chmod 600 "$conf"
  # The administrator's is made only while there is none: the first login
  # has it replaced and takes it out of the file.
  if [[ "$(folder_sql "$sock" "$db" -N -e 'SELECT COUNT(*) FROM usuarios')" == 0 ]]; then
    initial_password "$conf" CLAVE-ADMIN-INICIAL "usuario admin"
  fi
  # The cashier's likewise only while it is not made: its first login in
  # TeskalPOS has it replaced and takes it out of the file.
  if [[ "$(folder_sql "$sock" "$db" -N -e "SELECT COUNT(*) FROM usuarios WHERE id = '$CASHIER'")" == 0 ]]; then
    initial_password "$conf" CLAVE-CAJERO-INICIAL "cajero de TeskalPOS $CASHIER"
  fi
}

# login_folder SOCKET DATABASE PORT RUN: the login account, with the password
# RUN/dblink.teskal already gives it for this server and database (a new one
# when it gives none), and the file, written only when it changed; prints the
# password for the register's file.
login_folder() {
  local sock="$1" db="$2" port="$3" run="$4" clave_bd
  local destino=(--file "$run/dblink.teskal" --server "$RUN_SERVERS" --port "$port" --database "$db"
    --user "$LOGIN_ACCOUNT")
  clave_bd="$("$BIN/teskal-dblink-write" "${destino[@]}" --password 2>/dev/null || true)"
  [[ -n "$clave_bd" ]] || clave_bd="$(random_text 16)"
  login_account "$sock" "$db" "$clave_bd"
  TESKAL_DB_PASSWORD="$clave_bd" "$BIN/teskal-dblink-write" "${destino[@]}"
  printf '%s' "$clave_bd"
}

# origin_folder SOCKET DATABASE PORT RUN: the demo travel agency's own sales
# system (company 11), which the program reaches through ODBC: the database
# DATABASE_origen (db/demo/origen), its account with a password of its own and
# the company's av_conex row holding that password sealed under the
# installation's key (RUN/teskal.conf), all made once, while the company has
# no row; later starts only follow the server's port. Nothing when the demo
# was not written (no company 11 of that kind).
origin_folder() {
  local sock="$1" db="$2" port="$3" run="$4" origen="${2}_origen" clave sellada
  [[ "$(folder_sql "$sock" "$db" -N -e \
    "SELECT COUNT(*) FROM empresas WHERE cod = 11 AND tipo = 'zaraveva'")" == 1 ]] || return 0
  if [[ "$(folder_sql "$sock" "$db" -N -e 'SELECT COUNT(*) FROM av_conex WHERE empresa = 11')" != 0 ]]; then
    folder_sql "$sock" "$db" -e "UPDATE av_conex SET av_puerto = '$port' WHERE empresa = 11
      AND av_user = '$ORIGIN_ACCOUNT' AND av_db = '$origen' AND av_puerto <> '$port'"
    return 0
  fi
  folder_sql "$sock" "$db" -e "CREATE DATABASE IF NOT EXISTS \`$origen\`"
  folder_sql "$sock" "$origen" <"$ROOT/db/demo/origen/agencia.sql"
  clave="$(random_text 16)"
  printf "CREATE USER IF NOT EXISTS '%s'@'%%' IDENTIFIED BY '%s';
ALTER USER '%s'@'%%' IDENTIFIED BY '%s';
GRANT EXECUTE ON \`%s\`.* TO '%s'@'%%';
GRANT INSERT ON \`%s\`.ThirdParties TO '%s'@'%%';\n" \
    "$ORIGIN_ACCOUNT" "$clave" "$ORIGIN_ACCOUNT" "$clave" "$origen" "$ORIGIN_ACCOUNT" \
    "$origen" "$ORIGIN_ACCOUNT" | folder_sql "$sock" "$db"
  sellada="$(TESKAL_SECRETO="$clave" TESKAL_CONFIG_DIR="$run" "$BIN/teskal-sellar")"
  folder_sql "$sock" "$db" -e "INSERT INTO av_conex (empresa, av_driver, av_servidor, av_puerto,
    av_db, av_user, av_pwd) VALUES (11, '{MariaDB Unicode}', '127.0.0.1', '$port', '$origen',
    '$ORIGIN_ACCOUNT', '$sellada')"
}

# seal_pins SOCKET DATABASE RUN: the electronic documents' secrets of
# fe_config (the software PINs, the certificate's and the mail account's
# passwords) stored as they stand (the demo's, written as SQL, which cannot
# seal; one saved before the settings sealed it) sealed under the
# installation's key (RUN/teskal.conf), as the settings form stores them. A
# secret already sealed stays as it is.
seal_pins() {
  local sock="$1" db="$2" run="$3" columna empresa pin sellado
  for columna in fe_sw_pin fe_cert_pwdpri fe_cert_pwdpub fe_mail_pwd; do
    while IFS=$'\t' read -r empresa pin; do
      [[ "$empresa" =~ ^[0-9]+$ ]] || continue
      sellado="$(TESKAL_SECRETO="$pin" TESKAL_CONFIG_DIR="$run" "$BIN/teskal-sellar")"
      folder_sql "$sock" "$db" -e "UPDATE fe_config SET $columna = '$sellado'
        WHERE empresa = $empresa AND $columna NOT LIKE 'sb1:%'"
    done < <(folder_sql "$sock" "$db" -N --raw -e "SELECT empresa, $columna FROM fe_config
      WHERE $columna <> '' AND $columna NOT LIKE 'sb1:%'")
  done
}

# demo_certificates SOCKET DATABASE RUN: the demo's signing certificates,
# which the tree keeps readable by all (db/demo/*.p12), copied into
# RUN/certificados readable by their owner only, and the companies' settings
# pointed at the copies. A certificate kept elsewhere is left as it is.
demo_certificates() {
  local sock="$1" db="$2" run="$3" empresa ruta destino
  (umask 077 && mkdir -p "$run/certificados")
  while IFS=$'\t' read -r empresa ruta; do
    [[ "$empresa" =~ ^[0-9]+$ && "$ruta" == "$ROOT/db/demo/"*.p12 && -f "$ruta" ]] || continue
    destino="$run/certificados/$(basename "$ruta")"
    (umask 077 && cp "$ruta" "$destino")
    chmod 600 "$destino"
    folder_sql "$sock" "$db" -e "UPDATE fe_config SET fe_cert_ruta = '${destino//\'/\'\'}'
      WHERE empresa = $empresa"
  done < <(folder_sql "$sock" "$db" -N --raw -e "SELECT empresa, fe_cert_ruta FROM fe_config")
}

# conf_setting RUN NAME VALUE: the installation setting NAME=VALUE in
# RUN/teskal.conf, replacing an older value of it.
conf_setting() {
  local conf="$1/teskal.conf" linea="$2=$3"
  if [[ -f "$conf" ]] && grep -qxF "$linea" "$conf"; then return 0; fi
  [[ ! -f "$conf" ]] || sed -i "/^$2=/d" "$conf"
  (umask 077 && printf '%s\n' "$linea" >>"$conf")
}

# demo_settings RUN: the service station's provider client, the stand-in
# PUMPLINK on the demo's canned answers (db/demo/eds).
demo_settings() {
  conf_setting "$1" PROGRAMA-PUMPLINK "$BIN/PUMPLINK --respuestas $ROOT/db/demo/eds"
}

# run_folder SOCKET DATABASE PORT RUN: RUN's settings for TeskalERP.
run_folder() {
  local sock="$1" db="$2" port="$3" run="$4"
  mkdir -p "$run"
  chmod 700 "$run"
  demo_passwords "$sock" "$db" "$run"
  demo_settings "$run"
  login_folder "$sock" "$db" "$port" "$run" >/dev/null
  origin_folder "$sock" "$db" "$port" "$run"
  seal_pins "$sock" "$db" "$run"
  demo_certificates "$sock" "$db" "$run"
}

# pos_field VALUE WIDTH: a field of the point of sale's record file: the value,
# ";|" and blanks to the width.
pos_field() { printf '%-*s' "$2" "$1;|"; }

# pos_folder SOCKET DATABASE PORT RUN POS: the demo's cashier, an ordinary
# user who may enter the demo company, work at its registers (the point of
# sale's right "P") and reprint its sales (made by the
# installation once there is an administrator, whom the first login makes
# while there is no user, with its initial password of RUN/teskal.conf), and
# POS's record file for the register CAJA01 (a keyed file
# of one 421-byte record "1"), readable by its owner only. Fails, telling why,
# while there is no user yet.
pos_folder() {
  local sock="$1" db="$2" port="$3" run="$4" dir="$5" clave_bd
  if [[ "$(folder_sql "$sock" "$db" -N -e 'SELECT COUNT(*) FROM usuarios')" == 0 ]]; then
    say "no hay usuarios: ingrese primero con ./teskal run, que crea el administrador"
    return 1
  fi
  mkdir -p "$run"
  chmod 700 "$run"
  demo_passwords "$sock" "$db" "$run"
  # Made once; later starts leave it as it is, its password changed or not.
  if [[ "$(folder_sql "$sock" "$db" -N -e "SELECT COUNT(*) FROM usuarios WHERE id = '$CASHIER'")" == 0 ]]; then
    TESKAL_CLAVE_USUARIO="$(setting_of "$run/teskal.conf" CLAVE-CAJERO-INICIAL)" \
      "$BIN/teskal-usuario" --socket "$sock" --user "$ME" --database "$db" --id "$CASHIER" \
      --nombre "CAJERO CAJA PRINCIPAL" --suc BOGOT --empresa 1 --permiso emp,,, --permiso op,P,, --permiso op,cp,1,POS
  fi
  clave_bd="$(login_folder "$sock" "$db" "$port" "$run")"
  mkdir -p "$dir"
  chmod 700 "$dir"
  # Written again only when it changed.
  (umask 077 &&
    { printf 'TESKALKF%08d%08d%08d ' 421 0 1
      printf '1'
      pos_field '{MariaDB ODBC 3.1 Driver}' 100
      pos_field "$RUN_SERVERS" 90
      pos_field "$port" 10
      pos_field "$db" 100
      pos_field "$LOGIN_ACCOUNT" 50
      pos_field "$clave_bd" 50
      pos_field CAJA01 20
    } >"$dir/TeskalCONEX001POS.new" &&
    if cmp -s "$dir/TeskalCONEX001POS.new" "$dir/TeskalCONEX001POS"; then
      rm -f "$dir/TeskalCONEX001POS.new"
    else
      mv -f "$dir/TeskalCONEX001POS.new" "$dir/TeskalCONEX001POS"
    fi)
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  set -euo pipefail
  ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  BIN="${TESKAL_BIN:?falta TESKAL_BIN, la carpeta de los programas}"
  say() { printf 'teskal: %s\n' "$*" >&2; }
  case "${1:-}" in
    erp) run_folder "$2" "$3" "$4" "$5" ;;
    pos) pos_folder "$2" "$3" "$4" "$5" "$6" ;;
    *) echo "uso: run_folders.sh erp|pos SOCKET BASE PUERTO RUN POS" >&2; exit 2 ;;
  esac
fi
