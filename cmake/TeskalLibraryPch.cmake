# Precompiled headers for the libraries' sources: the standard library and the
# platform headers nearly every form includes. A library source spends most of
# its compile parsing these (some 80,000 lines each), so they are parsed once
# per build and reused by every library.
#
# A precompiled header only serves compiles with its own code generation flags,
# so there are two: one with the modules' hidden visibility (teskal_module) and
# one with the default (shared libraries such as platform and common). Both are
# made without any macro of a target's own (a macro defined when the header was
# made must be defined alike where it is used); Qt's macros and a library's
# *_EXPORTS are defined after it and do not touch it. The benchmarks get a
# third, with Google Benchmark's and the client library's headers too: each is
# a program of one source built with the release flags, which spent a third of
# its compile on those headers. Qt makes most of them position-independent code
# (-fPIC), as a library's; the few that do not link it are built so too, to
# share the header (no benchmark runs from a build that uses it). The other
# programs keep none: they are few, and Qt gives some of them other flags.
#
# Only where TESKAL_LIBRARY_PCH is on (both presets of .ci/run). GCC 12 loses
# the system-header mark of the standard library's lines when they come from a
# precompiled header, so an optimised build that inlines std::string's move
# reports libstdc++'s false -Warray-bounds, -Wstringop-overflow,
# -Wstringop-overread and -Wrestrict (one fault, named by whichever check sees
# it first) as if they were ours; the libraries that use the header are built
# without those four. Out-of-bounds accesses are still caught where they happen, by the
# sanitizer build's tests.
#
# teskal_library_pch() runs once every folder has added its targets.

set(TESKAL_LIBRARY_PCH_HEADERS
    <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional> <set> <span>
    <sstream> <stdexcept> <string> <string_view> <tuple> <unordered_map> <utility> <variant>
    <vector>
    [["platform/records/records.h"]] [["platform/records/decimal.h"]]
    [["platform/data/connection.h"]] [["platform/data/recordset.h"]]
    [["platform/forms/form.h"]] [["platform/forms/controls.h"]] [["platform/forms/grid.h"]]
    [["platform/forms/tree_view.h"]])
set(TESKAL_BENCH_PCH_HEADERS
    ${TESKAL_LIBRARY_PCH_HEADERS} <benchmark/benchmark.h> <mysql.h> <cstdio> <cstdlib>
    <filesystem> <fstream> [["platform/data/schema.h"]]
    [["platform/forms/headless/headless.h"]] [["common/session/session_records.h"]])

# _teskal_library_pch_anchor(<name> <headers> [<property> <value>]...)
function(_teskal_library_pch_anchor name headers)
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/cmake/library_pch_anchor.cpp)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE PkgConfig::MARIADB)
  target_compile_options(${name} PRIVATE $<$<BOOL:${CCACHE}>:-fpch-preprocess>)
  target_precompile_headers(${name} PRIVATE ${${headers}})
  if(ARGN)
    set_target_properties(${name} PROPERTIES ${ARGN})
  endif()
endfunction()

function(_teskal_targets_of dir out)
  get_property(_targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(_subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${_subdirs})
    _teskal_targets_of(${sub} _more)
    list(APPEND _targets ${_more})
  endforeach()
  set(${out} ${_targets} PARENT_SCOPE)
endfunction()

# The project's library targets, the precompiled headers' own anchors left out.
function(_teskal_libraries out)
  _teskal_targets_of(${CMAKE_SOURCE_DIR} _targets)
  set(_libraries)
  foreach(t ${_targets})
    get_target_property(_type ${t} TYPE)
    if(_type MATCHES "^(SHARED|MODULE|STATIC|OBJECT)_LIBRARY$" AND NOT t MATCHES "^(library_pch|test_pch|bench_pch)")
      list(APPEND _libraries ${t})
    endif()
  endforeach()
  set(${out} ${_libraries} PARENT_SCOPE)
endfunction()

option(TESKAL_LIBRARY_PCH "Precompile the standard and platform headers for the libraries" OFF)

function(teskal_library_pch)
  if(NOT TESKAL_LIBRARY_PCH)
    return()
  endif()
  _teskal_library_pch_anchor(library_pch TESKAL_LIBRARY_PCH_HEADERS)
  _teskal_library_pch_anchor(library_pch_hidden TESKAL_LIBRARY_PCH_HEADERS
                             CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  get_property(_benches GLOBAL PROPERTY TESKAL_BENCHES)
  if(_benches)
    _teskal_library_pch_anchor(bench_pch TESKAL_BENCH_PCH_HEADERS)
    target_link_libraries(bench_pch PRIVATE benchmark::benchmark)
    foreach(t ${_benches})
      target_precompile_headers(${t} REUSE_FROM bench_pch)
      target_compile_options(${t} PRIVATE -fPIC $<$<BOOL:${CCACHE}>:-fpch-preprocess>
                                       -Wno-array-bounds -Wno-stringop-overflow
                                       -Wno-stringop-overread -Wno-restrict)
    endforeach()
  endif()
  _teskal_libraries(_targets)
  foreach(t ${_targets})
    get_target_property(_own ${t} PRECOMPILE_HEADERS)
    get_target_property(_reused ${t} PRECOMPILE_HEADERS_REUSE_FROM)
    get_target_property(_sources ${t} SOURCES)
    if(_own OR _reused OR NOT _sources MATCHES "\\.cpp")
      continue()
    endif()
    get_target_property(_visibility ${t} CXX_VISIBILITY_PRESET)
    if(_visibility STREQUAL "hidden")
      target_precompile_headers(${t} REUSE_FROM library_pch_hidden)
    else()
      target_precompile_headers(${t} REUSE_FROM library_pch)
    endif()
    target_compile_options(${t} PRIVATE $<$<BOOL:${CCACHE}>:-fpch-preprocess>
                                     -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread
                                     -Wno-restrict)
  endforeach()
endfunction()
