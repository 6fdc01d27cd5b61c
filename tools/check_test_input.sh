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

# A control's state a person changes by typing, clicking or choosing, and the
# states the form itself decides (enabled, visible, read-only, its rows).
setters='setText|setTextMatrix|setValue|setListIndex|setSelected|setRowSelected|setDate|setYear|setMonth|setDay|setChecked|setCurrent|setRow|setCol|setRowCol|setSelection|setTopRow|setFocus|setEnabled|setVisible|setReadOnly|setEditable|setColEditable|setTabEnabled|setTabVisible|setRows|removeRow|clearCells|setEditText'

exempt="^platform/"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
tests=()
others=()
for f in "${sources[@]}"; do
  if [[ "$f" == *_test.cpp || "$f" == tests/* ]]; then
    tests+=("$f")
  else
    others+=("$f")
  fi
done

# Headers a test includes and no program source does.
mapfile -t included < <(grep -ohE '^#include "[^"]+\.h"' "${tests[@]}" | sed -E 's/^#include "(.*)"$/\1/' | sort -u)
mapfile -t used < <(grep -ohE '^#include "[^"]+\.h"' "${others[@]}" | sed -E 's/^#include "(.*)"$/\1/' | sort -u)
declare -A program=()
for h in "${used[@]}"; do program[$h]=1; done
for h in "${included[@]}"; do
  [[ -z "${program[$h]:-}" && -f "$h" && "$h" != tests/* ]] && tests+=("$h")
done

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
