# Run by the build (cmake -P) before LIBRARY is compiled: every header of the
# tree that FILES include must belong to one of the ALLOWED folders (the
# library's own and those of its dependencies). KNOWN lists the folders of all
# the tree's libraries; headers from elsewhere (the standard library, system
# packages) are not this check's business. Writes STAMP when all is well.
cmake_policy(VERSION 3.25)
set(faults "")
foreach(file IN LISTS FILES)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]*/[^\">]*[\">]")
  foreach(include IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)/[^/\">]*[\">].*" "\\1" folder "${include}")
    if(folder IN_LIST KNOWN AND NOT folder IN_LIST ALLOWED)
      list(APPEND faults "  ${file}: ${include}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n" faults)
  list(JOIN ALLOWED ", " allowed)
  message(FATAL_ERROR "${LIBRARY} includes headers of libraries it does not depend on:\n${faults}\n"
    "It may include only from: ${allowed}. Add the library to DEPENDS in its CMakeLists.txt if the "
    "dependency is intended; a computation kernel must not reach the database or the files.")
endif()
file(TOUCH ${STAMP})
