# Only the order window's own folder touches its controls and regions: the board, the
# hand-over and the program shell go through its operations (orders/reception/order_window.h).
# A file outside orders/reception/ that names the window (TfrmJON01, the OrderWin slots) and
# reaches one of its widgets (by the names of tfrm_jon01.ui and of its regions' own forms,
# order_*.ui) or regions fails.
# Run by ctest with -DROOT=<source folder>.
cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/reach_lines.cmake)
file(READ ${ROOT}/orders/reception/tfrm_jon01.ui form)
file(GLOB region_forms ${ROOT}/orders/reception/order_*.ui)
foreach(region_form IN LISTS region_forms)
  file(READ ${region_form} region_text)
  string(APPEND form "${region_text}")
endforeach()
string(REGEX MATCHALL "<widget class=\"[^\"]*\" name=\"[A-Za-z0-9_]+\"" widgets "${form}")
set(members customer kind address fees goods save edit record tmr_area tmFormClose)
foreach(w IN LISTS widgets)
  string(REGEX REPLACE ".*name=\"([A-Za-z0-9_]+)\"" "\\1" name "${w}")
  list(APPEND members ${name})
endforeach()
list(REMOVE_DUPLICATES members)
list(LENGTH members member_count)
if(member_count LESS 100)
  message(FATAL_ERROR "only ${member_count} members read from tfrm_jon01.ui and its regions' forms")
endif()

list(JOIN members "|" alternatives)

file(GLOB_RECURSE sources
  ${ROOT}/app/*.h ${ROOT}/app/*.cpp ${ROOT}/core/*.h ${ROOT}/core/*.cpp
  ${ROOT}/orders/*.h ${ROOT}/orders/*.cpp ${ROOT}/riders/*.h ${ROOT}/riders/*.cpp
  ${ROOT}/devices/*.h ${ROOT}/devices/*.cpp ${ROOT}/admin/*.h ${ROOT}/admin/*.cpp
  ${ROOT}/customers/*.h ${ROOT}/customers/*.cpp ${ROOT}/goods/*.h ${ROOT}/goods/*.cpp
  ${ROOT}/reports/*.h ${ROOT}/reports/*.cpp)
list(FILTER sources EXCLUDE REGEX "/orders/reception/")

set(offenders "")
set(looked 0)
foreach(f IN LISTS sources)
  file(READ ${f} text)
  if(NOT text MATCHES "TfrmJON01|OrderWin")
    continue()
  endif()
  math(EXPR looked "${looked} + 1")
  append_reaching_lines(${f} "${text}" "${alternatives}" offenders)
endforeach()
if(offenders)
  list(LENGTH offenders offender_count)
  list(JOIN offenders "\n" text)
  message(FATAL_ERROR "${offender_count} lines reach the order window's controls from outside orders/reception/:\n${text}")
endif()
message(STATUS "${looked} files outside orders/reception/ name the order window and reach none of its ${member_count} members")
