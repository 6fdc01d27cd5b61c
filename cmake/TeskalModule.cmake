# Sources of a folder that are not tests.
function(teskal_sources out)
  set(_all)
  foreach(dir ${ARGN})
    file(GLOB _s CONFIGURE_DEPENDS ${dir}/*.cpp)
    list(FILTER _s EXCLUDE REGEX "_test\\.cpp$")
    list(APPEND _all ${_s})
  endforeach()
  set(${out} ${_all} PARENT_SCOPE)
endfunction()

# teskal_module(<NAME> [SOURCES <file>...] [FOLDERS <folder>...] [LIBS <target>...]
#               [TEST_LIBS <target>...] [OPENS <target>...] [PICTURES <folder>]
#               [SCREENSHOTS] [SCREENSHOT_LIBS <target>...])
# A module library libNAME.so, loaded by name ("NAME.DLL") and registered by
# its one entry point TESKAL_LIBRARY_ENTRY(), the only symbol it exports.
# Made of the folder's sources (every .cpp but the tests unless SOURCES names
# them), linked to common, platform and LIBS. FOLDERS: subfolders (one per
# document family) whose sources and tests belong to the same library and
# test program as the folder's own. The folder's *_test.cpp make
# <folder>_test: it links the same code (target NAME_code), so tests drive the
# forms by class, and the library is built first, so they can load it by name.
# OPENS: the libraries and programs the module opens by name at run time;
# they are built before its tests run. Every library whose forms its code opens
# by name must be here: the boundary check (tools/check_boundaries.sh, run by
# the build) refuses any other.
# PICTURES: a folder of pictures the forms show, copied into bin/pictures.
# SCREENSHOTS: the folder's screenshots/*_test.cpp make <folder>_screenshots_test,
# drawn by the Qt renderer; linked to NAME_code unless SCREENSHOT_LIBS names
# what to link instead (a test that loads the library by name only).
function(teskal_module name)
  cmake_parse_arguments(M "SCREENSHOTS" "PICTURES" "SOURCES;FOLDERS;LIBS;TEST_LIBS;OPENS;SCREENSHOT_LIBS"
                        ${ARGN})
  if(M_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "teskal_module(${name}): argumentos desconocidos ${M_UNPARSED_ARGUMENTS}")
  endif()
  set(_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(f ${M_FOLDERS})
    list(APPEND _dirs ${CMAKE_CURRENT_SOURCE_DIR}/${f})
  endforeach()
  if(NOT M_SOURCES)
    teskal_sources(M_SOURCES ${_dirs})
  endif()
  add_library(${name}_code OBJECT ${M_SOURCES})
  set_target_properties(${name}_code PROPERTIES CXX_VISIBILITY_PRESET hidden
                                                VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${name}_code PUBLIC common ${M_LIBS})
  add_library(${name} MODULE)
  target_link_libraries(${name} PRIVATE ${name}_code)
  if(M_PICTURES)
    add_custom_target(${name}_pictures ALL
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_CURRENT_SOURCE_DIR}/${M_PICTURES}
              ${CMAKE_BINARY_DIR}/bin/pictures)
    add_dependencies(${name} ${name}_pictures)
  endif()
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME folder)
  teskal_tests(NAME ${folder}_test DIR ${_dirs} LIBS ${name}_code ${M_TEST_LIBS})
  set(_tests ${folder}_test)
  if(M_SCREENSHOTS AND TARGET platform_qt)
    if(NOT M_SCREENSHOT_LIBS)
      set(M_SCREENSHOT_LIBS ${name}_code)
    endif()
    teskal_tests(NAME ${folder}_screenshots_test DIR ${CMAKE_CURRENT_SOURCE_DIR}/screenshots
                 LIBS ${M_SCREENSHOT_LIBS} platform_qt Qt6::Test)
    list(APPEND _tests ${folder}_screenshots_test)
  endif()
  foreach(t ${_tests})
    if(TARGET ${t})
      add_dependencies(${t} ${name} ${M_OPENS})
    endif()
  endforeach()
endfunction()
