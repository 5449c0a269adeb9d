# Run by the build (cmake -P) before LIBRARY is compiled: every header of the
# tree that FILES include must belong to one of the ALLOWED folders (the
# library's own and those of its dependencies). KNOWN lists the folders of all
# the tree's libraries; headers from elsewhere (the standard library, system
# packages) are not this check's business. It also refuses the conversions
# between numbers and texts that follow the process locale outside the
# runtime's conversion module, vb (CONVENTIONS.md, "Numbers in texts").
# Writes STAMP when all is well.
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

if(NOT LIBRARY STREQUAL "vb")
  set(conversions "")
  foreach(file IN LISTS FILES)
    file(STRINGS ${file} lines
      REGEX "(strto[fd]|atof|std::sto(f|d|ld)|(printf|scanf)[ \t]*\\(.*%[-+ #0-9.*lL]*[fFeEgG])")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      list(APPEND conversions "  ${file}: ${line}")
    endforeach()
  endforeach()
  if(conversions)
    list(JOIN conversions "\n" conversions)
    message(FATAL_ERROR "${LIBRARY} converts numbers and texts in a way that follows the process locale:\n"
      "${conversions}\nUse vb::ParseNumber, vb::ReadNumber, vb::PrintNumber, vb::Val, vb::Str or vb::FormatNumber "
      "(vb/Convert.h, vb/NumberFormat.h): a desktop with a decimal comma must read and write the same texts.")
  endif()
endif()
file(TOUCH ${STAMP})
