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

# zelkor_add_library(NAME [INCLUDE_ROOT DIR] SOURCES ... [DEPENDS ...])
# One static library per folder; its headers are included as <NAME/Header.h>,
# relative to INCLUDE_ROOT (the parent folder by default). A library in a
# sub-folder of another library's folder passes the root of the tree, so its
# headers are included as <Parent/sub/Header.h>.
#
# The library's own files (its sources and the headers of its folder) may
# include headers of the tree only from its own folder and from the libraries
# it names in DEPENDS: naming a library is what allows its headers. The build
# checks this before it compiles the library (zelkor_check_includes below).
function(zelkor_add_library name)
  cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "SOURCES;DEPENDS" ${ARGN})
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT ${CMAKE_CURRENT_SOURCE_DIR}/..)
  endif()
  cmake_path(ABSOLUTE_PATH ARG_INCLUDE_ROOT NORMALIZE)
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${ARG_INCLUDE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})

  cmake_path(RELATIVE_PATH CMAKE_CURRENT_SOURCE_DIR BASE_DIRECTORY ${ARG_INCLUDE_ROOT} OUTPUT_VARIABLE prefix)
  string(REGEX REPLACE "/$" "" prefix "${prefix}")
  # The library's headers: those of its folder and of every feature sub-folder
  # that holds one of its sources.
  set(header_dirs ${CMAKE_CURRENT_SOURCE_DIR})
  set(own_files "")
  foreach(source ${ARG_SOURCES})
    cmake_path(ABSOLUTE_PATH source NORMALIZE)
    if(source MATCHES "^${CMAKE_CURRENT_SOURCE_DIR}/")
      list(APPEND own_files ${source})
      cmake_path(GET source PARENT_PATH source_dir)
      list(APPEND header_dirs ${source_dir})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)
  foreach(dir ${header_dirs})
    file(GLOB headers ${dir}/*.h)
    list(APPEND own_files ${headers})
  endforeach()
  set_target_properties(${name} PROPERTIES
    ZELKOR_INCLUDE_PREFIX "${prefix}" ZELKOR_DEPENDS "${ARG_DEPENDS}" ZELKOR_OWN_FILES "${own_files}")
  set_property(GLOBAL APPEND PROPERTY ZELKOR_LIBRARIES ${name})
endfunction()

# zelkor_add_test(NAME SOURCES ... [DEPENDS ...])
# One GoogleTest executable, registered with CTest. Tests learn the program
# folder and the source tree through compile definitions.
function(zelkor_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} GTest::gtest GTest::gmock zelkor_test_main)
  target_compile_definitions(${name} PRIVATE
    ZELKOR_PROG_DIR="${ZELKOR_PROG_DIR}"
    ZELKOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  add_test(NAME ${name} COMMAND ${name})
endfunction()

# A decimal-comma locale for the tests: numbers in the texts the program
# stores and exchanges must not depend on the user's locale, so the test
# programs that write and read them run a second time under de_DE.UTF-8.
# It is compiled at configure time into the build folder, which LOCPATH names
# for those runs: nothing system-wide changes. Without localedef or the
# locale's sources (the Debian package "locales", which scripts/install-deps
# installs) the configure goes on, without those runs.
set(ZELKOR_COMMA_LOCALE de_DE.UTF-8)
set(ZELKOR_LOCALE_DIR ${CMAKE_BINARY_DIR}/locale)
find_program(ZELKOR_LOCALEDEF localedef)
if(ZELKOR_LOCALEDEF AND NOT EXISTS ${ZELKOR_LOCALE_DIR}/${ZELKOR_COMMA_LOCALE}/LC_NUMERIC)
  # localedef warns (and exits non-zero) over details of the sources that do
  # not matter here: the compiled files are what tell whether it worked.
  file(MAKE_DIRECTORY ${ZELKOR_LOCALE_DIR})
  execute_process(COMMAND ${ZELKOR_LOCALEDEF} -i de_DE -f UTF-8 ${ZELKOR_LOCALE_DIR}/${ZELKOR_COMMA_LOCALE}
    OUTPUT_QUIET ERROR_QUIET)
endif()
if(NOT EXISTS ${ZELKOR_LOCALE_DIR}/${ZELKOR_COMMA_LOCALE}/LC_NUMERIC)
  message(WARNING "The locale ${ZELKOR_COMMA_LOCALE} could not be compiled (localedef and the package \"locales\" "
    "are needed): the tests do not run a second time under it.")
endif()

# zelkor_add_comma_locale_test(NAME [ARGS ...])
# Runs the test program NAME, already registered in this folder, a second time
# under the decimal-comma locale, as NAME_de_DE (with ARGS, e.g. a filter).
# The program checks that the locale took effect (tests/support/TestLocale.h);
# the two runs take turns, as they share the files a program writes.
function(zelkor_add_comma_locale_test name)
  if(NOT EXISTS ${ZELKOR_LOCALE_DIR}/${ZELKOR_COMMA_LOCALE}/LC_NUMERIC)
    return()
  endif()
  add_test(NAME ${name}_de_DE COMMAND ${name} ${ARGN})
  get_test_property(${name} ENVIRONMENT environment)
  if(NOT environment)
    set(environment "")
  endif()
  list(APPEND environment LANG=${ZELKOR_COMMA_LOCALE} LC_ALL=${ZELKOR_COMMA_LOCALE} LOCPATH=${ZELKOR_LOCALE_DIR}
       ZELKOR_TEST_DECIMAL_POINT=,)
  set_tests_properties(${name}_de_DE PROPERTIES ENVIRONMENT "${environment}")
  set_property(TEST ${name} ${name}_de_DE APPEND PROPERTY RESOURCE_LOCK ${name})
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

# zelkor_add_x_server_test(NAME [ARGS ...])
# The widget test NAME run once more (with ARGS, such as a --gtest_filter) on
# an X server of its own with a window manager, 1600 x 1000, as an engineer's
# desktop shows the program (tests/support/with-x-server starts and stops
# them): layouts that only a real server and window manager give are checked
# there. Xvfb and openbox come with scripts/install-deps.
function(zelkor_add_x_server_test name)
  add_test(NAME ${name}_xserver COMMAND ${CMAKE_SOURCE_DIR}/tests/support/with-x-server $<TARGET_FILE:${name}> ${ARGN})
endfunction()

# --- Checks run once every folder is configured ---------------------------------

# Gives each library a step that fails its build when one of its files
# includes a header of a library of the tree it does not name in DEPENDS
# (a computation kernel that includes "dao/Database.h" without depending on
# dao does not build).
function(zelkor_check_includes)
  get_property(libraries GLOBAL PROPERTY ZELKOR_LIBRARIES)
  set(known "")
  foreach(library ${libraries})
    get_target_property(prefix ${library} ZELKOR_INCLUDE_PREFIX)
    list(APPEND known ${prefix})
  endforeach()
  foreach(library ${libraries})
    get_target_property(allowed ${library} ZELKOR_INCLUDE_PREFIX)
    get_target_property(depends ${library} ZELKOR_DEPENDS)
    get_target_property(files ${library} ZELKOR_OWN_FILES)
    foreach(dependency ${depends})
      if(TARGET ${dependency})
        get_target_property(prefix ${dependency} ZELKOR_INCLUDE_PREFIX)
        if(prefix)
          list(APPEND allowed ${prefix})
        endif()
      endif()
    endforeach()
    set(stamp ${CMAKE_BINARY_DIR}/include-checks/${library}.stamp)
    add_custom_command(OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} "-DLIBRARY=${library}" "-DKNOWN=${known}" "-DALLOWED=${allowed}"
              "-DFILES=${files}" "-DSTAMP=${stamp}" -P ${ZELKOR_CMAKE_DIR}/CheckIncludes.cmake
      DEPENDS ${files} ${ZELKOR_CMAKE_DIR}/CheckIncludes.cmake
      COMMENT "Checking what ${library} includes"
      VERBATIM)
    add_custom_target(${library}_includes DEPENDS ${stamp})
    add_dependencies(${library} ${library}_includes)
  endforeach()
endfunction()

# Calculation and data libraries never use Qt. A target may link Qt, directly
# or through another target, only when it is named here:
#   - a target whose name ends in "UI" (the forms of a library, in its ui/
#     folder, e.g. VTMDesignLoadObj11UI);
#   - a target defined in one of these folders or below them.
# A new form library is named ...UI; a new platform layer or program that
# must use Qt is added to this list, with the reason beside it.
set(ZELKOR_QT_FOLDERS
  src/platform/controls   # the toolkit's controls
  src/platform/Vrbex11    # the report viewer
  src/platform/Plotvane11 # the graph provider
  src/platform/KVL21      # the project data server: its settings store is QtCore's
  src/platform/help       # the help viewer
  src/platform/os         # the operating system layer (files, processes, clipboard)
  src/platform/mapi       # the mail program started as a process of the toolkit's
  src/QRD41               # the desktop program and its model and application libraries
  src/Pravix/app          # the configuration repair utility's window and executable
  src/VTMSpread10         # the spreadsheet control
  tests                   # test executables
  bench)                  # benchmark executables

function(zelkor_link_closure target out)
  set(seen "")
  set(pending ${target})
  while(pending)
    list(POP_FRONT pending current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    if(NOT TARGET ${current})
      continue()
    endif()
    get_target_property(imported ${current} IMPORTED)
    if(imported)
      continue()
    endif()
    get_target_property(links ${current} LINK_LIBRARIES)
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    foreach(link ${links} ${interface})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
      if(link AND NOT link MATCHES "NOTFOUND$")
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

function(zelkor_targets_below dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    zelkor_targets_below(${child} below)
    list(APPEND targets ${below})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(zelkor_qt_allowed target out)
  set(${out} TRUE PARENT_SCOPE)
  if(target MATCHES "UI$")
    return()
  endif()
  get_target_property(dir ${target} SOURCE_DIR)
  cmake_path(RELATIVE_PATH dir BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
  foreach(folder ${ZELKOR_QT_FOLDERS})
    if(dir STREQUAL folder OR dir MATCHES "^${folder}/")
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(zelkor_check_qt)
  zelkor_targets_below(${CMAKE_SOURCE_DIR} targets)
  set(offenders "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    zelkor_link_closure(${target} closure)
    list(FILTER closure INCLUDE REGEX "^Qt[0-9]*::")
    if(closure)
      zelkor_qt_allowed(${target} allowed)
      if(NOT allowed)
        get_target_property(dir ${target} SOURCE_DIR)
        cmake_path(RELATIVE_PATH dir BASE_DIRECTORY ${CMAKE_SOURCE_DIR})
        list(GET closure 0 qt)
        list(APPEND offenders "  ${target} (${dir}) links ${qt}")
      endif()
    endif()
  endforeach()
  if(offenders)
    list(JOIN offenders "\n" offenders)
    message(FATAL_ERROR "These targets link Qt but are not allowed to:\n${offenders}\n"
      "Calculation and data libraries never use Qt. Put forms in the library's ui/ folder as a target "
      "named <Library>UI, or, for a platform layer or program that must use Qt, add its folder to "
      "ZELKOR_QT_FOLDERS in cmake/Zelkor.cmake with the reason beside it.")
  endif()
endfunction()

# Runs the checks at the end of the top-level configure, when every target exists.
function(zelkor_check_build)
  zelkor_check_includes()
  zelkor_check_qt()
endfunction()
set(ZELKOR_CMAKE_DIR ${CMAKE_CURRENT_LIST_DIR})
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL zelkor_check_build)
