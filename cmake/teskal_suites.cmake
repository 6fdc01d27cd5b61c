# Run after a test executable is linked (cmake -P): lists its tests and writes
# CTEST_FILE with one ctest entry per suite, each running the executable on
# that suite alone (--gtest_filter=Suite.*), so a suite's fixture set-up (its
# migrated database) is made once for all its cases. The suites with more
# cases start first (COST), until ctest has timed a run of its own.
# -D EXE=<test executable> -D CTEST_FILE=<out> -D LABEL=<executable's name> -D TIMEOUT=<s>
execute_process(COMMAND "${EXE}" --gtest_list_tests
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc TIMEOUT 60)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests falló (${rc}):\n${out}${err}")
endif()
string(REPLACE ";" "\\;" out "${out}")
string(REPLACE "\n" ";" lines "${out}")
set(script "")
set(suite "")
set(count 0)
macro(flush_suite)
  if(suite AND count GREATER 0)
    string(APPEND script
      "add_test([==[${suite}]==] [==[${EXE}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${suite}]==] PROPERTIES LABELS [==[${LABEL}]==] "
      "TIMEOUT ${TIMEOUT} COST ${count})\n")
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
