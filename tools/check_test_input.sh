#!/usr/bin/env bash
# Fails on a test source that writes a form control's state directly: a test
# gives a form its input through the headless driver (type, editCell, choose,
# click...), which refuses what the window refuses, so a form a person cannot
# use cannot pass. State no person types (what the form reads from the
# database, a fixture's starting screen) goes through
# platform/forms/headless/setup.h, the one way past the driver.
#
# Test sources: the *_test.cpp files, tests/, and the headers only they
# include. The platform's own tests (the form toolkit, its Qt renderer) test the
# model's setters themselves and are left out.
#
#   tools/check_test_input.sh [ROOT]    prints each offending line, fails when any
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# A control's state a person changes by typing, clicking or choosing, the
# states the form itself decides (enabled, visible, read-only, its rows and
# lists), and a grid's edit run past the driver's refusals.
setters='setText|setTextMatrix|setValue|setListIndex|setSelected|setRowSelected|setDate|setYear|setMonth|setDay|setChecked|setCurrent|setRow|setCol|setRowCol|setSelection|setTopRow|setFocus|setEnabled|setVisible|setReadOnly|setEditable|setColEditable|setTabEnabled|setTabVisible|setRows|removeRow|clearCells|setEditText|select|addItem|setColComboList|edit|beginEdit|commitEdit'

exempt="^platform/"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
# Test sources: the test files, and every header no program source reaches,
# through the headers it includes in turn (a fixture included by a fixture
# is a test's too).
mapfile -t tests < <(
  for f in "${sources[@]}"; do
    grep -oHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+\.h"' "$f" /dev/null || true
  done | sed -E 's/^([^:]+):.*"([^"]+)"$/\1 \2/' |
    awk -v files="$(printf '%s\n' "${sources[@]}")" '
      BEGIN { n = split(files, all, "\n"); for (i = 1; i <= n; i++) if (all[i] != "") known[all[i]] = 1 }
      { inc[$1] = inc[$1] " " $2 }
      END {
        for (f in known) {
          test = f ~ /_test\.cpp$/ || f ~ /^tests\//
          if (f ~ /\.cpp$/ && !test) { reached[f] = 1; queue[++q] = f }
          if (test) print f
        }
        for (i = 1; i <= q; i++) {
          m = split(inc[queue[i]], hs, " ")
          for (j = 1; j <= m; j++)
            if (hs[j] in known && !(hs[j] in reached)) { reached[hs[j]] = 1; queue[++q] = hs[j] }
        }
        for (f in known) if (f ~ /\.h$/ && !(f in reached) && f !~ /^tests\//) print f
      }' | sort)

found=0
for f in "${tests[@]}"; do
  [[ "$f" =~ $exempt ]] && continue
  # Comments are left out: a line's code before any //.
  if out="$(sed -E 's#//.*$##' "$f" | grep -nE "(\.|->)($setters)\(")"; then
    while IFS= read -r line; do
      printf '%s:%s\n' "$f" "$line"
    done <<<"$out"
    found=$((found + $(wc -l <<<"$out")))
  fi
done
if ((found > 0)); then
  echo "check_test_input: $found escrituras directas del estado de un control en pruebas; escriba con el conductor (platform/forms/headless/headless.h) o, si nadie lo teclea, con platform/forms/headless/setup.h" >&2
  exit 1
fi
echo "check_test_input: ninguna prueba escribe el estado de un control sin pasar por la ventana"
