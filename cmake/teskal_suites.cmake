# Run after a test executable is linked (cmake -P): lists its tests and writes
# CTEST_FILE with one ctest entry per suite, each running the executable on
# that suite alone (--gtest_filter=Suite.*), so a suite's fixture set-up (its
# migrated database) is made once for all its cases. The suites with more
# cases start first (COST), until ctest has timed a run of its own. Each entry
# carries its place among the executable's suites (TESKAL_TEST_ORDINAL, offset
# by a hash of the executable's name), which deals an executable's suites out
# to the test servers in turn (tests/support/test_database.cpp). With ADMIN on
# (TESKAL_TESTS_ADMIN in cmake/TeskalTests.cmake) each suite takes one slot of
# the resource cuenta_admin, two slots per server, and costs ten times its cases.
# -D EXE=<test executable> -D CTEST_FILE=<out> -D LABEL=<executable's name> -D TIMEOUT=<s>
# -D ADMIN=<ON|OFF>
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests falló (${rc}):\n${out}${err}")
endif()
string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
string(SHA1 offset "${LABEL}")
string(SUBSTRING "${offset}" 0 6 offset)
math(EXPR ordinal "0x${offset}")
set(script "")
set(suite "")
set(count 0)
set(admin "")
if(ADMIN)
  set(admin " RESOURCE_GROUPS cuenta_admin:1")
endif()
macro(flush_suite)
  if(suite AND count GREATER 0)
    if(ADMIN)
      math(EXPR count "${count} * 10")
    endif()
    string(APPEND script
      "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES LABELS [==[${LABEL}]==] "
      "TIMEOUT ${TIMEOUT} COST ${count} ENVIRONMENT TESKAL_TEST_ORDINAL=${ordinal}${admin})\n")
    math(EXPR ordinal "${ordinal} + 1")
  endif()
endmacro()
foreach(line IN LISTS lines)
  if(line MATCHES "^  ")
    math(EXPR count "${count} + 1")
  elseif(line MATCHES "^([^ #]+)\\.( *#.*)?$")
    flush_suite()
    set(suite "${CMAKE_MATCH_1}")
    set(count 0)
  endif()
endforeach()
flush_suite()
file(WRITE "${CTEST_FILE}" "${script}")
