#!/usr/bin/env bash
# The run's summary of failed cases (tools/test_summary.awk) on a log ctest
# itself writes, of entries that print as gtest does: a passed entry is never
# named, however its output reads (a program a case started wrote into its
# "[       OK ]" line and after it), and a failed one names its failed cases,
# the case its process died in, or itself.
set -euo pipefail
awk_file="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FALLA: $*" >&2; exit 1; }

entry() { cat >"$work/$1.sh"; echo "add_test(NAME $1 COMMAND sh $work/$1.sh)" >>"$work/CMakeLists.txt"; }
printf 'cmake_minimum_required(VERSION 3.20)\nproject(resumen NONE)\nenable_testing()\n' \
  >"$work/CMakeLists.txt"

# Passed: a line that looks like ctest's own verdict, and the stand-in's
# words ran into the last case's end and went on after it.
entry Pasa <<'SH'
echo '[==========] Running 2 tests from 1 test suite.'
echo '[ RUN      ] Pasa.Uno'
echo 'Test Failed.'
echo '[       OK ] Pasa.Uno (1 ms)'
echo '[ RUN      ] Pasa.Dos'
printf '/tmp/x/kwx: 3: '
echo '[       OK ] Pasa.Dos (10 ms)'
echo 'cannot create /tmp/x/llamada.txt.tmp: Directory nonexistent'
echo '[==========] 2 tests from 1 test suite ran. (11 ms total)'
echo '[  PASSED  ] 2 tests.'
SH
# A failed case among passed ones.
entry Falla <<'SH'
echo '[==========] Running 2 tests from 1 test suite.'
echo '[ RUN      ] Falla.Bien'
echo '[       OK ] Falla.Bien (0 ms)'
echo '[ RUN      ] Falla.Mal'
echo '[  FAILED  ] Falla.Mal (0 ms)'
echo '[==========] 2 tests from 1 test suite ran. (0 ms total)'
echo '[  PASSED  ] 1 test.'
echo '[  FAILED  ] 1 test, listed below:'
echo '[  FAILED  ] Falla.Mal'
exit 1
SH
# Died in its second case, the first one's end written behind other words.
entry Cae <<'SH'
echo '[==========] Running 3 tests from 1 test suite.'
echo '[ RUN      ] Cae.Primero'
printf 'kwx: 3: '
echo '[       OK ] Cae.Primero (3 ms)'
echo '[ RUN      ] Cae.Segundo'
kill -SEGV $$
SH
# Every case passed, then the process failed (a leak report).
entry Fuga <<'SH'
echo '[==========] Running 1 test from 1 test suite.'
echo '[ RUN      ] Fuga.Caso'
echo '[       OK ] Fuga.Caso (0 ms)'
echo '[==========] 1 test from 1 test suite ran. (0 ms total)'
echo '[  PASSED  ] 1 test.'
echo 'ERROR: LeakSanitizer: detected memory leaks'
exit 23
SH
# Its cases passed or skipped, its suite's set-up failed.
entry Prepara <<'SH'
echo '[==========] Running 1 test from 1 test suite.'
echo '[ RUN      ] Prepara.Caso'
echo '[  SKIPPED ] Prepara.Caso (0 ms)'
echo '[==========] 1 test from 1 test suite ran. (0 ms total)'
echo '[  PASSED  ] 0 tests.'
echo '[  FAILED  ] Prepara: SetUpTestSuite or TearDownTestSuite'
exit 1
SH
# Not a gtest program.
entry Guion <<'SH'
echo 'FALLA: no arrancó'
exit 1
SH

cmake -S "$work" -B "$work/b" >/dev/null
ctest --test-dir "$work/b" >/dev/null 2>&1 || true
log="$work/b/Testing/Temporary/LastTest.log"
[[ -f "$log" ]] || fail "ctest no escribió su registro"
expected="falló (al terminar el proceso): Fuga
falló (terminó el proceso): Cae.Segundo
falló: Falla.Mal
falló: Guion
falló: Prepara (SetUpTestSuite o TearDownTestSuite)"
# Whichever awk the machine's driver finds.
for a in awk gawk mawk; do
  command -v "$a" >/dev/null || continue
  got="$("$a" -f "$awk_file" "$log" | LC_ALL=C sort -u)"
  [[ "$got" == "$expected" ]] || fail "resumen ($a):
$got
esperado:
$expected"
done
