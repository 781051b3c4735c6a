# The main window: start-up sequence, frame, side panels and branch selector.
target_sources(velmor_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/branch_selector.cpp
  ${CMAKE_CURRENT_LIST_DIR}/recent_calls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/startup_settings.cpp
)
target_sources(velmor_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/main_panels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tfrm_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/velmor_application.cpp
)
