# The lines of a source text that reach a member by one of the names in alternatives
# ("->name" or ".name", not a call), comment lines left out, appended to the list out as
# "file:line: text". Included by the reach checks.
function(append_reaching_lines file text alternatives out)
  set(reach "(->|\\.)(${alternatives})([^A-Za-z0-9_(]|$)")
  # One list element per line: the semicolons of the code must not split it.
  string(REPLACE ";" "," text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(found ${${out}})
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(line MATCHES "${reach}" AND NOT line MATCHES "^[ \t]*//")
      string(STRIP "${line}" line)
      list(APPEND found "${file}:${number}: ${line}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()
