# The demo server and the stand-ins answer the program as outside endpoints would: none of
# their files may include a feature folder of the client or its shell (the README's picture
# taker in demo/main_shot/, which runs the real program, aside), and the demo server takes
# nothing of the client's but the wire's schema and the link (core/wire/, core/link/), so it
# runs rules of its own and a fault in the client's shows end to end.
# Run by ctest with -DROOT=<source folder>.
file(GLOB_RECURSE demo_files ${ROOT}/demo/*.h ${ROOT}/demo/*.cpp)
set(offenders "")
set(checked 0)
foreach(f IN LISTS demo_files)
  file(RELATIVE_PATH rel ${ROOT} ${f})
  if(rel MATCHES "^demo/main_shot/")
    continue()
  endif()
  math(EXPR checked "${checked} + 1")
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(orders|admin|customers|goods|riders|reports|devices|padlib|app)/")
  if(lines)
    list(APPEND offenders "${rel}: ${lines}")
  endif()
  if(rel MATCHES "^demo/server/")
    file(STRINGS ${f} quoted REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS quoted)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(NOT header MATCHES "^(demo/|core/wire/|core/link/)" AND NOT lines MATCHES "\"${header}\"")
        list(APPEND offenders "${rel}: a client header outside core/wire/ and core/link/: ${header}")
      endif()
    endforeach()
  endif()
endforeach()
if(offenders)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "demo files include the client's code:\n${text}")
endif()
message(STATUS "${checked} demo files include nothing from the client's feature folders; the demo server only the wire and the link")
