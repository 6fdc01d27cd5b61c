#!/bin/bash
# The libraries' boundaries, checked on the sources: a library includes only
# platform/, common/, its own folder and the contract headers other libraries
# publish (headers under a `contract/` folder of theirs), and a program's forms
# (erp/, pos/) the report core reporting/; common/ includes only
# platform/; platform/ includes only itself (a platform test that drives a
# module library by name may set the session records of common/). Tests may
# include tests/support. Prints each include that crosses a boundary and
# fails.
#
#   tools/check_boundaries.sh [source folder]
set -u
cd "${1:-$(dirname "$0")/..}" || exit 2

# The library of a path, in `lib`: its top folder, or classes/<name>.
library_of() {
  local resto=${1#*/}
  lib=${1%%/*}
  [[ $lib == classes && $resto == */* ]] && lib=classes/${resto%%/*}
}

fallos=0
while IFS= read -r linea; do
  archivo=${linea%%:*}
  resto=${linea#*:}
  numero=${resto%%:*}
  incluido=${resto#*\"}
  incluido=${incluido%%\"*}
  [[ $incluido == */* && -e $incluido ]] || continue  # a system or generated header
  library_of "$archivo"
  propia=$lib
  case $propia in
    tests | tools | bench | build | db | docs) continue ;;
  esac
  library_of "$incluido"
  destino=$lib
  permitido=0
  case $propia in
    platform)
      [[ $destino == platform ]] && permitido=1
      [[ $archivo == *_test.cpp && $incluido == common/session_records.h ]] && permitido=1
      ;;
    common) [[ $destino == platform || $destino == common ]] && permitido=1 ;;
    *)
      [[ $destino == platform || $destino == common || $destino == "$propia" ]] && permitido=1
      [[ $incluido == */contract/* ]] && permitido=1
      [[ $destino == reporting && ($propia == erp || $propia == pos) ]] && permitido=1
      ;;
  esac
  [[ $incluido == tests/support/* ]] && permitido=1
  if ((!permitido)); then
    echo "$archivo:$numero: $propia no puede incluir $incluido"
    fallos=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' --exclude-dir=build --exclude-dir=.git \
           -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . | sed 's|^\./||')
exit $fallos
