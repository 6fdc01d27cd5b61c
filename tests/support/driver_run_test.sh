#!/usr/bin/env bash
# What `./teskal run` does before the program opens, with stand-ins for the
# system's programs: a missing package is installed while another program
# holds the package database (the driver waits and says so), and only what
# the program needs is built; `./teskal test` builds everything. Then the
# build's own "programa" target: the programs and their libraries, no test.
set -euo pipefail
teskal="$1"
build="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FALLA: $*" >&2; exit 1; }
export TESKAL_VAR="$work/var" TESKAL_APT_TIMEOUT=4
# The driver runs here as a person starts it, not as the test run around this
# script did: under a moved clock the driver skips its build (already made),
# and the inner "test" would run the whole suite, this script included.
unset TESKAL_TEST_FAKED TESKAL_TEST_CLOCK

fake="$work/bin"
mkdir -p "$fake"
# Every package installed but zip.
cat >"$fake/dpkg-query" <<'SH'
#!/bin/sh
for a; do p="$a"; done
[ "$p" = zip ] && exit 1
printf 'install ok installed'
SH
# Run as root, as the installer is.
cat >"$fake/id" <<'SH'
#!/bin/sh
[ "$1" = -u ] && { echo 0; exit 0; }
exec /usr/bin/id "$@"
SH
# The first call finds the lock taken, as while an update runs.
cat >"$fake/apt-get" <<SH
#!/bin/sh
echo "\$*" >>"$work/apt.log"
if [ ! -e "$work/apt.libre" ]; then
  touch "$work/apt.libre"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt)" >&2
  exit 100
fi
SH
# The build stops the driver: nothing after it runs.
cat >"$fake/cmake" <<SH
#!/bin/sh
echo "\$*" >>"$work/cmake.log"
case " \$* " in *" --build "*) exit 3 ;; esac
SH
chmod +x "$fake"/*

if PATH="$fake:$PATH" "$teskal" run 2>"$work/run.err"; then fail "run siguió tras la construcción fallida"; fi
grep -q "se espera a que termine" "$work/run.err" || fail "no dijo que espera el bloqueo: $(cat "$work/run.err")"
[[ "$(grep -c '^-o DPkg::Lock::Timeout=4 update' "$work/apt.log")" == 2 ]] ||
  fail "update no se reintentó con la espera de apt-get: $(cat "$work/apt.log")"
grep -q '^-o DPkg::Lock::Timeout=4 install .* zip$' "$work/apt.log" ||
  fail "no instaló zip: $(cat "$work/apt.log")"
grep -q -- "--build .* --target programa$" "$work/cmake.log" ||
  fail "run no construye solo el programa: $(cat "$work/cmake.log")"

: >"$work/cmake.log"
if PATH="$fake:$PATH" "$teskal" test 2>/dev/null; then fail "test siguió tras la construcción fallida"; fi
grep -q -- "--build" "$work/cmake.log" && ! grep -q -- "--target" "$work/cmake.log" ||
  fail "test no construye todo: $(cat "$work/cmake.log")"

# A lock that stays is given up on, and said.
rm -f "$work/apt.log"
cat >"$fake/apt-get" <<'SH'
#!/bin/sh
echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt)" >&2
exit 100
SH
if PATH="$fake:$PATH" TESKAL_APT_TIMEOUT=2 "$teskal" run 2>"$work/run.err"; then fail "run siguió sin paquetes"; fi
grep -q "siguió bloqueada" "$work/run.err" || fail "no dijo que se rindió: $(cat "$work/run.err")"

# Its targets, and every file they are made of.
# awk reads to the end: leaving early would end ninja by SIGPIPE, a failure
# under pipefail that says nothing.
targets="$(ninja -C "$build" -t query programa | awk '/^  outputs:/ {done = 1} !done && /^    / {print $1}')"
for p in bin/TeskalERP bin/TeskalPOS bin/DBLINK bin/teskal-migrate bin/libSALESDESK.so \
  bin/libMASTERDESK.so bin/XSIGNER bin/TAXWIRE KWX/kwx KWX/KWX2PDF; do
  grep -qx "$p" <<<"$targets" || fail "programa no construye $p"
done
if grep -E '_test$|/libCONDODESK\.so$|/make-' <<<"$targets" ||
  ninja -C "$build" -t inputs programa | grep -E '_test\.cpp$|/testing/'; then
  fail "programa construye pruebas"
fi
echo "ok"
