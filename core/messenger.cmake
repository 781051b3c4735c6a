# The messenger link, the notice login and the web window with its embedded browser.

# Found from this folder, the browser's targets must be global for velmor_client (made at
# the top) and whatever links it to see them.
set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS WebEngineWidgets)
set(CMAKE_FIND_PACKAGE_TARGETS_GLOBAL OFF)

target_sources(velmor_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/messenger.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_login.cpp
)
target_sources(velmor_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/web_window.cpp
)
target_link_libraries(velmor_client PUBLIC Qt6::WebEngineWidgets)
