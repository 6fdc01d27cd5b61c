#!/usr/bin/env bash
# tools/today_suites.sh [--regex]: the test suites whose sources read today's
# date or the clock (the server's CURDATE(), NOW() and kin, the forms'
# Date::today(), the machine's clock), in a test file or in a header of the
# tests that it includes, directly or through another such header: one name a
# line, or with --regex one ctest regex that matches their entries (a
# parameterized suite's entry carries its prefix, "Prefix/Suite"). A suite
# that only pins a day of its own (forms::fixToday, data::fixServerDay, the
# demo's day) and then dates from fixed dates is not listed: it does not
# depend on the clock. CI runs these suites again early in a year (.ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."
reads='CURDATE|CURRENT_DATE|CURRENT_TIMESTAMP|NOW\(\)|SYSDATE|UTC_TIMESTAMP|UNIX_TIMESTAMP\(\)'
reads+='|Date::today|hoyLegal|currentDate|system_clock::now|time\(nullptr\)|localtime'

mapfile -t sources < <(git ls-files '*_test.cpp' '*.h' | grep -E '_test\.cpp$|test|fixture')
# The headers that read the clock, then those that include one of them, until
# no more come.
mapfile -t found < <(printf '%s\n' "${sources[@]}" | grep '\.h$' | xargs grep -lE "$reads" || true)
declare -A seen=()
while ((${#found[@]})); do
  for h in "${found[@]}"; do seen[$h]=1; done
  includes="$(printf '"%s"\n' "${found[@]}")"
  mapfile -t found < <(printf '%s\n' "${sources[@]}" | grep '\.h$' |
    xargs grep -lF "$includes" | while read -r h; do [[ -v seen[$h] ]] || echo "$h"; done)
done
mapfile -t tests < <(printf '%s\n' "${sources[@]}" | grep '_test\.cpp$')
suites="$({
  printf '%s\n' "${tests[@]}" | xargs grep -lE "$reads" || true
  if ((${#seen[@]})); then
    printf '%s\n' "${tests[@]}" | xargs grep -lF "$(printf '"%s"\n' "${!seen[@]}")" || true
  fi
} | sort -u | xargs -r grep -ohE '^(TEST|TEST_F|TEST_P|TYPED_TEST)\( *[A-Za-z0-9_]+' |
  sed -E 's/.*\( *//' | sort -u)"
if [[ "${1:-}" == --regex ]]; then
  echo "^([^/]*/)?($(paste -sd'|' <<<"$suites"))\$"
else
  echo "$suites"
fi
