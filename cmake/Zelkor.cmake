# Helpers shared by every folder of the tree.

# Adds every immediate sub-folder of DIR that has a CMakeLists.txt, so a new
# library, test or tool folder needs no edit of the top-level file.
function(zelkor_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# zelkor_add_library(NAME SOURCES ... [DEPENDS ...])
# One static library per folder; its headers are included as <NAME/Header.h>.
function(zelkor_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/..)
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
endfunction()

# zelkor_add_test(NAME SOURCES ... [DEPENDS ...])
# One GoogleTest executable, registered with CTest. Tests learn the program
# folder and the shared fixtures folder through compile definitions.
function(zelkor_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZELKOR_PROG_DIR="${ZELKOR_PROG_DIR}"
    ZELKOR_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    ZELKOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# zelkor_add_benchmark(NAME SOURCES ... [DEPENDS ...])
function(zelkor_add_benchmark name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} benchmark::benchmark benchmark::benchmark_main)
  set_property(GLOBAL APPEND PROPERTY ZELKOR_BENCHMARKS ${name})
endfunction()

# zelkor_add_widget_test(NAME SOURCES ... [DEPENDS ...])
# A test of Qt widgets: run without a display, with the test's build folder
# known for its screenshots (tests/support/QtWidgets.h).
function(zelkor_add_widget_test name)
  zelkor_add_test(${name} ${ARGN})
  target_compile_definitions(${name} PRIVATE ZELKOR_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
