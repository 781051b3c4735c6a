# Master-data tables, the start-up download and the map-data updater.
target_sources(velmor_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/daily_log.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_updater.cpp
  ${CMAKE_CURRENT_LIST_DIR}/master_data.cpp
  ${CMAKE_CURRENT_LIST_DIR}/master_download.cpp
)
target_sources(velmor_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/tfrm_initialization.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tfrm_initialization.ui
)
