# teskal_bench(<name> LIBS <target>... [OPENS <target>...] [SOURCES <file>...])
# A Google Benchmark program made of <name>.cpp (or SOURCES), linked to LIBS;
# OPENS are the libraries and programs it opens by name, built before it.
# TESKAL_SOURCE_DIR gives it the source tree (migrations, templates). Its main
# runs the benchmarks through bench/bench_main.h, so every run prints the
# medians of its repetitions.
function(teskal_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS;OPENS" ${ARGN})
  if(B_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "teskal_bench(${name}): argumentos desconocidos ${B_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT B_SOURCES)
    set(B_SOURCES ${name}.cpp)
  endif()
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_compile_definitions(${name} PRIVATE TESKAL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(B_OPENS)
    add_dependencies(${name} ${B_OPENS})
  endif()
  # The precompiled headers they share (cmake/TeskalLibraryPch.cmake).
  set_property(GLOBAL APPEND PROPERTY TESKAL_BENCHES ${name})
endfunction()
