# Test executables: one per folder, made of the folder's *_test.cpp files.
#
# ctest runs one process per suite (cmake/teskal_suites.cmake writes the
# entries once the executable is linked), so a suite's fixture is set up once
# for all its cases. Test sources are compiled without optimisation (the code
# under test keeps the build's own flags) and share precompiled headers: the
# test framework and the standard library (Qt's would cost more to precompile
# per folder, its test macros naming the folder, than they save).

set(TESKAL_TEST_PCH <gtest/gtest.h> <gmock/gmock.h> <algorithm> <chrono> <filesystem> <fstream>
    <functional> <map> <memory> <optional> <set> <sstream> <string> <thread> <vector>)
set(TESKAL_TEST_TIMEOUT 900)
# The test executables whose every case signs in as the demo's first
# administrator: its database account "admin" belongs to the whole server, so
# a case holds it from its login on (SessionTest::lockAdmin), once its demo is
# built. Under ./teskal test ctest runs at most two of their suites per test
# server at a time, one building while the other holds the account, and tells
# each which server is free (the resource cuenta_admin); the slots meanwhile go
# to other suites instead of waiting on the lock. Their cases are long: they
# start first.
set(TESKAL_TESTS_ADMIN day_test)

# Unity builds of the tests: a folder's test sources compiled sixteen to a
# unit. A test source at -O0 spends most of its compile on the headers and the
# framework's templates, so a unit costs little more than its largest source
# (about 2.3 times less compile for the tests at eight to a unit, a fifth less
# again at sixteen). Sources are still compiled with
# their own flags and warnings; what a unit's files must not share is a name in
# an anonymous namespace or a static one: give helpers names of their own, or
# name the file (or its folder) in TESKAL_UNITY_SKIP, relative to the source
# tree, and it is compiled alone. The sources of a unit are included files to
# GCC, so its -Wsubobject-linkage (meant for headers) would fire on every
# fixture in an anonymous namespace; the units go without it. Only the ci and
# asan presets use units: in dev an edit recompiles one source.
option(TESKAL_UNITY_TESTS "Compile the test sources in unity batches" OFF)
set(TESKAL_UNITY_SKIP
    # The invoice's tests share their customer's code (kCliente) and the note's save tests copy
    # their stand-in programs (kProgramaFalso).
    sales/factura/frmfactura_fe_test.cpp sales/factura/frmfactura_grabar_test.cpp
    sales/factura/frmfactura_lineas_test.cpp sales/factura/frmfactura_recorrido_test.cpp
    # The entries' missing-data message (kFaltan) and the lots' key (kClave).
    stock/entradas/frmentrada_grabar_test.cpp stock/entradas/frmentrada_test.cpp
    stock/lotes_series/frmslotes_test.cpp stock/lotes_series/maquinas_zelquor_test.cpp
    # The two consignment forms' tests both call their form C and share its year (kAno).
    stock/consignacion/frmconsigna2_test.cpp
    # The pictures' walks share their helpers (guardar, entrar, Respuestas, AlAbrirse).
    stock/screenshots erp/screenshots/remision_recorrido_screenshots_test.cpp)

# What every test source is compiled with (and the shared header with it);
# ccache needs -fpch-preprocess to hash a source that uses a precompiled header.
# In the sanitizers' build the tests' own code keeps the address checks and
# leaves out the undefined-behaviour ones, which nearly double its compile
# time: the program's libraries, where those faults would be, keep both.
function(teskal_test_flags target)
  target_compile_options(${target} PRIVATE -O0 $<$<BOOL:${CCACHE}>:-fpch-preprocess>
                         $<$<BOOL:${TESKAL_SANITIZE}>:-fno-sanitize=undefined>)
endfunction()

# The precompiled headers the test executables reuse, made with their flags
# (an executable's -fPIE, the tests' optimisation; Qt adds -fPIC to those that
# link it, so they reuse a second one made with it; only the macros that Qt
# defines alike in every folder, since a macro defined otherwise voids it).
function(teskal_test_pch name)
  add_library(${name} OBJECT ${CMAKE_SOURCE_DIR}/tests/support/pch_anchor.cpp)
  target_link_libraries(${name} PRIVATE GTest::gmock GTest::gtest ${ARGN})
  set_target_properties(${name} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
  target_compile_options(${name} PRIVATE -fPIE)
  teskal_test_flags(${name})
  target_precompile_headers(${name} PRIVATE ${TESKAL_TEST_PCH})
endfunction()
teskal_test_pch(test_pch)
teskal_test_pch(test_pch_qt Qt6::Core)

# teskal_tests(NAME <exe> DIR <folders...> LIBS <libs...>)
# The *_test.cpp of every folder (a folder may be a pattern: reports/*).
function(teskal_tests)
  cmake_parse_arguments(T "" "NAME" "DIR;LIBS" ${ARGN})
  list(TRANSFORM T_DIR APPEND /*_test.cpp)
  file(GLOB _tests CONFIGURE_DEPENDS ${T_DIR})
  if(NOT _tests)
    return()
  endif()
  add_executable(${T_NAME} ${_tests})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} testsupport GTest::gmock)
  teskal_test_flags(${T_NAME})
  if(TESKAL_UNITY_TESTS)
    set_target_properties(${T_NAME} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
    target_compile_options(${T_NAME} PRIVATE -Wno-subobject-linkage)
    foreach(f ${_tests})
      file(RELATIVE_PATH _rel ${CMAKE_SOURCE_DIR} ${f})
      cmake_path(GET _rel PARENT_PATH _folder)
      if(_rel IN_LIST TESKAL_UNITY_SKIP OR _folder IN_LIST TESKAL_UNITY_SKIP)
        set_source_files_properties(${f} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endif()
  if(Qt6::Test IN_LIST T_LIBS)
    target_precompile_headers(${T_NAME} REUSE_FROM test_pch_qt)
  else()
    target_precompile_headers(${T_NAME} REUSE_FROM test_pch)
  endif()

  set(_suites ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_suites.cmake)
  set(_admin OFF)
  if(T_NAME IN_LIST TESKAL_TESTS_ADMIN)
    set(_admin ON)
  endif()
  add_custom_command(TARGET ${T_NAME} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D EXE=$<TARGET_FILE:${T_NAME}> -D CTEST_FILE=${_suites}
            -D LABEL=${T_NAME} -D TIMEOUT=${TESKAL_TEST_TIMEOUT} -D ADMIN=${_admin}
            -P ${TESKAL_CMAKE_DIR}/teskal_suites.cmake
    BYPRODUCTS ${_suites} VERBATIM)
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_include.cmake)
  file(WRITE ${_include} "if(EXISTS [==[${_suites}]==])\n  include([==[${_suites}]==])\n"
                         "else()\n  add_test(${T_NAME}_SIN_CONSTRUIR ${T_NAME}_SIN_CONSTRUIR)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()
