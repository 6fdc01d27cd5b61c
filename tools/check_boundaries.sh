#!/bin/bash
# The libraries' boundaries, checked on the sources (docs/layers.md):
# - a library includes only platform/, common/, its own folder and the
#   contract headers other libraries publish (headers under a `contract/`
#   folder of theirs), and a program's forms (erp/, pos/) the report core
#   reporting/; common/ includes only platform/; platform/ includes only itself
#   (a platform test that drives a module library by name may set the session
#   records of common/). Tests may include tests/support. An include is the
#   file it names however written: "../x.h" from the including file's folder,
#   <x.h> and "x.h" from the tree when the tree holds it.
# - each classes/<name> and each lookups/<name> with a CMakeLists.txt is a
#   library of its own.
# - a module (a folder whose CMakeLists.txt calls teskal_module) opens by name
#   (callForm, openForm, open, call) only its own forms and those of the
#   libraries its OPENS declares.
# - the books (the movctb_ and movinv_ tables: vouchers, inventory documents,
#   their side tables, the electronic records) are written only by the
#   kernels: no C++ file of the program outside common/'s kernels and no
#   routine of db/routines outside their list INSERTs, UPDATEs, DELETEs or
#   REPLACEs them (tools/escrituras_libros.pl finds the statements). The
#   writers still left are in tools/escritores_libros.txt, each with the
#   named operation that will take its statements; a file listed that no
#   longer writes the books is taken off, so the list only shrinks.
# - a form's name (the text its class gives Form) is defined by one library;
#   a form two libraries register is defined once in common/ and registered
#   by each. The names that stand for a different form in each library are
#   in tools/formas_por_biblioteca.txt, each with why.
# - in the document modules sales/ and stock/ each sub-folder is a family of
#   documents (sales/factura, stock/entradas...) and one place is shared: the
#   sales/documento folder, the files at stock/'s root (and a module's
#   contract/). The shared place includes no family, nor a family another;
#   the module's entry (the file of TESKAL_LIBRARY_ENTRY, which registers
#   every family's forms), the screenshots and the tests and their fixtures
#   (which drive the forms of the whole module, as a person goes from one
#   document to the next) may include any.
# Prints each place that crosses a boundary and fails.
#
#   tools/check_boundaries.sh [source folder]
set -u
herramientas=$(cd "$(dirname "$0")" && pwd)
cd "${1:-$(dirname "$0")/..}" || exit 2

# The library of a path, in `lib`: its top folder, classes/<name>, or
# lookups/<name> when that folder is a library of its own.
library_of() {
  local resto=${1#*/}
  lib=${1%%/*}
  [[ $resto == */* ]] || return 0
  local sub=${resto%%/*}
  if [[ $lib == classes ]] || [[ $lib == lookups && -e lookups/$sub/CMakeLists.txt ]]; then
    lib=$lib/$sub
  fi
}

# `1` with its "." and ".." steps taken, in `normal`; fails when it leaves the tree.
normalizar() {
  local -a partes=()
  local p trozos IFS=/
  read -ra trozos <<<"$1"
  for p in "${trozos[@]}"; do
    case $p in
      '' | .) ;;
      ..)
        ((${#partes[@]})) || return 1
        unset 'partes[-1]'
        ;;
      *) partes+=("$p") ;;
    esac
  done
  normal="${partes[*]}"
}

fallos=0

# The family of a path of sales/ or stock/, in `familia`: the sub-folder's
# name, "" for the shared place, "*" for what may include any family.
familia_de() {
  local modulo=${1%%/*} resto=${1#*/}
  familia=""
  if [[ $resto == */* ]]; then
    familia=${resto%%/*}
    case $familia in
      contract) familia="" ;;
      screenshots | testdata) familia="*" ;;
    esac
    [[ $modulo == sales && $familia == documento ]] && familia=""
  elif grep -q 'TESKAL_LIBRARY_ENTRY' "$1" 2>/dev/null; then
    familia="*"
  fi
  case $1 in
    *_test.cpp | *_fixture.h | *_prueba.h) familia="*" ;;
  esac
}

# Includes.
while IFS= read -r linea; do
  archivo=${linea%%:*}
  resto=${linea#*:}
  numero=${resto%%:*}
  texto=${resto#*:}
  if [[ $texto =~ include[[:space:]]*\"([^\"]+)\" ]]; then
    nombre=${BASH_REMATCH[1]}
    carpeta=${archivo%/*}
    if [[ -f $carpeta/$nombre ]]; then
      normalizar "$carpeta/$nombre" || continue
    elif [[ -f $nombre ]]; then
      normalizar "$nombre" || continue
    else
      continue  # a system or generated header
    fi
  elif [[ $texto =~ include[[:space:]]*\<([^\>]+)\> ]]; then
    nombre=${BASH_REMATCH[1]}
    [[ $nombre == */* && -f $nombre ]] || continue  # a system header
    normalizar "$nombre" || continue
  else
    continue
  fi
  incluido=$normal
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
      [[ $archivo == *_test.cpp && $incluido == common/session/session_records.h ]] && permitido=1
      ;;
    common) [[ $destino == platform || $destino == common ]] && permitido=1 ;;
    *)
      [[ $destino == platform || $destino == common || $destino == "$propia" ]] && permitido=1
      [[ $incluido == */contract/* ]] && permitido=1
      [[ $destino == reporting && ($propia == erp || $propia == pos) ]] && permitido=1
      ;;
  esac
  [[ $incluido == tests/support/* ]] && permitido=1
  if ((permitido)) && [[ ($propia == sales || $propia == stock) && $destino == "$propia" ]]; then
    familia_de "$archivo"
    desde=$familia
    familia_de "$incluido"
    if [[ $desde != "*" && -n $familia && $familia != "*" && $familia != "$desde" ]]; then
      if [[ -z $desde ]]; then
        echo "$archivo:$numero: la parte compartida de $propia no puede incluir la familia $propia/$familia ($incluido): lleve lo compartido a la parte compartida o abra la forma por su nombre"
      else
        echo "$archivo:$numero: la familia $propia/$desde no puede incluir la familia $propia/$familia ($incluido): lleve lo compartido a la parte compartida o abra la forma por su nombre"
      fi
      fallos=1
    fi
  fi
  if ((!permitido)); then
    echo "$archivo:$numero: $propia no puede incluir $incluido"
    fallos=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' --exclude-dir=build --exclude-dir=.git \
           -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]' . | sed 's|^\./||')

# Forms opened by name. A module's name and OPENS come from its teskal_module
# call; its sources are the files of its library, tests and screenshots aside.
for lista in */CMakeLists.txt */*/CMakeLists.txt; do
  [[ -f $lista ]] && grep -q 'teskal_module(' "$lista" || continue
  carpeta=${lista%/CMakeLists.txt}
  llamada=$(sed 's/#.*//' "$lista" | tr '\n' ' ')
  llamada=${llamada#*teskal_module(}
  llamada=${llamada%%)*}
  read -ra palabras <<<"$llamada"
  modulo=${palabras[0]^^}
  declaradas=" "
  en_opens=0
  for p in "${palabras[@]:1}"; do
    case $p in
      OPENS) en_opens=1 ;;
      SOURCES | FOLDERS | LIBS | TEST_LIBS | PICTURES | SCREENSHOTS | SCREENSHOT_LIBS) en_opens=0 ;;
      *) ((en_opens)) && declaradas+="${p^^} " ;;
    esac
  done
  fuentes=()
  while IFS= read -r f; do
    library_of "$f"
    [[ $lib == "$carpeta" ]] && fuentes+=("$f")
  done < <(find "$carpeta" -type d \( -name screenshots -o -name build \) -prune -o -type f \
             \( -name '*.cpp' -o -name '*.h' \) ! -name '*_test.cpp' ! -name '*_fixture.h' -print)
  ((${#fuentes[@]})) || continue
  # Each line that opens a form, joined with the next (a call may wrap).
  while IFS= read -r linea; do
    archivo=${linea%%:*}
    resto=${linea#*:}
    numero=${resto%%:*}
    texto=${resto#*:}
    [[ $texto =~ (callForm|openForm|open|call)\([^\"\)]*\"([^\"]+)\"[[:space:]]*,[[:space:]]*\"([A-Za-z0-9_]+)\.[dD][lL][lL]\" ]] ||
      continue
    forma=${BASH_REMATCH[2]}
    destino=${BASH_REMATCH[3]^^}
    [[ $destino == "$modulo" || $declaradas == *" $destino "* ]] && continue
    echo "$archivo:$numero: $modulo abre $forma de $destino sin declararla: añada $destino a OPENS en $lista"
    fallos=1
  done < <(awk 'pendiente { print previa " " $0; pendiente = 0 }
               /(callForm|openForm|[^A-Za-z_]open|[^A-Za-z_]call)\(/ { previa = FILENAME ":" FNR ":" $0; pendiente = 1 }
               ENDFILE { if (pendiente) print previa; pendiente = 0 }' "${fuentes[@]}")
done
# The books. The kernels and their named operations (sp_kernel_*), the
# electronic records' pipeline, the triggers that keep the months' totals,
# stamps and audit, and those totals' rebuild.
nucleos=" common/comprobante/comprobante_contable.cpp common/comprobante/anular_comprobante.cpp common/documento/documento_inventario.cpp \
db/routines/sp_fe_registro.sql db/routines/sp_fe_genxmlnom.sql db/routines/sp_fe_estado.sql db/routines/sp_fe_recibido.sql \
db/routines/sp_rehacer_totmes.sql db/routines/sp_rehacer_salmes.sql "
escritores=tools/escritores_libros.txt
declare -A listados=() escriben=()
if [[ -f $escritores ]]; then
  while IFS=$'\t' read -r archivo operacion; do
    [[ -z $archivo || $archivo == '#'* ]] && continue
    listados[$archivo]=1
    if [[ -z ${operacion// /} ]]; then
      echo "$escritores: $archivo no dice qué operación del núcleo tomará sus escrituras"
      fallos=1
    fi
  done <"$escritores"
fi
while IFS= read -r linea; do
  archivo=${linea%%:*}
  escriben[$archivo]=1
  [[ $nucleos == *" $archivo "* || $archivo == db/routines/sp_crear_trigger* ||
    $archivo == db/routines/sp_kernel_* ]] && continue
  [[ -n ${listados[$archivo]:-} ]] && continue
  echo "$linea: escribe los libros fuera de sus núcleos: grabe por grabarDocumento o grabarComprobante, o por una operación del núcleo"
  fallos=1
done < <(
  { find . \( -path ./build -o -path ./.git -o -path ./tests -o -path ./bench -o -path ./tools \
            -o -path ./db \) -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) \
            ! -name '*_test.cpp' ! -name '*_fixture.h' ! -name '*_prueba.h' \
            ! -path '*/screenshots/*' -print | sed 's|^\./||' | sort |
      xargs -r "$herramientas/escrituras_libros.pl" cpp
    find db/routines -name '*.sql' 2>/dev/null | sort | xargs -r "$herramientas/escrituras_libros.pl" sql
  })
for archivo in "${!listados[@]}"; do
  [[ -n ${escriben[$archivo]:-} ]] && continue
  echo "$escritores: $archivo ya no escribe los libros: quítelo de la lista"
  fallos=1
done
# Form names: each defined by one library, unless listed as one form per library.
propias=tools/formas_por_biblioteca.txt
declare -A por_biblioteca=() definida=()
if [[ -f $propias ]]; then
  while IFS=$'\t' read -r forma porque; do
    [[ -z $forma || $forma == '#'* ]] && continue
    por_biblioteca[$forma]=1
    if [[ -z ${porque// /} ]]; then
      echo "$propias: $forma no dice por qué cada biblioteca tiene la suya"
      fallos=1
    fi
  done <"$propias"
fi
while IFS= read -r linea; do
  archivo=${linea%%:*}
  resto=${linea#*:}
  numero=${resto%%:*}
  texto=${resto#*:}
  [[ $texto =~ (^|[^A-Za-z0-9_])Form\(\"([A-Za-z0-9_]+)\"\) ]] || continue
  forma=${BASH_REMATCH[2]^^}
  library_of "$archivo"
  case $lib in
    tests | tools | bench | build | samples) continue ;;
  esac
  [[ -n ${por_biblioteca[$forma]:-} ]] && continue
  if [[ -z ${definida[$forma]:-} ]]; then
    definida[$forma]="$lib $archivo:$numero"
  elif [[ ${definida[$forma]%% *} != "$lib" ]]; then
    echo "$archivo:$numero: la forma $forma ya la define ${definida[$forma]}: defínala una vez en common/ y regístrela en cada biblioteca, o anótela en $propias con el porqué"
    fallos=1
  fi
done < <(grep -rn --include='*.h' --include='*.cpp' --exclude-dir=build --exclude-dir=.git \
           --exclude-dir=screenshots --exclude='*_test.cpp' --exclude='*_fixture.h' \
           -E '(^|[^A-Za-z0-9_])Form\("[A-Za-z0-9_]+"\)' . | sed 's|^\./||' | sort)
exit $fallos
