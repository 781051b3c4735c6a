# The program starts without the browser engine: neither it nor anything it needs at start
# names the engine's libraries; only the browser module, loaded when a page opens, does.
# PROGRAM and MODULE are the built files; included while configuring, it does nothing.
if(NOT DEFINED PROGRAM)
  return()
endif()

function(needed_of file out)
  execute_process(COMMAND readelf -d ${file} OUTPUT_VARIABLE dyn RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${file}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[[^]]*\\]" needed "${dyn}")
  set(${out} "${needed}" PARENT_SCOPE)
endfunction()

needed_of(${PROGRAM} program_needs)
needed_of(${MODULE} module_needs)
if(NOT program_needs MATCHES "libQt6Widgets")
  message(FATAL_ERROR "no libraries read from ${PROGRAM}: ${program_needs}")
endif()
if(program_needs MATCHES "WebEngine")
  message(FATAL_ERROR "the program links the browser engine: ${program_needs}")
endif()
if(NOT module_needs MATCHES "libQt6WebEngineWidgets")
  message(FATAL_ERROR "the browser module does not link the engine: ${module_needs}")
endif()
