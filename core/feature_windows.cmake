# The window classes the main window reaches by name or Tag, the Tag every window
# carries, and the lists and INI copies the core shares with the feature windows.
target_sources(velmor_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/branch_selection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object_tag.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shared_settings.cpp
)
target_sources(velmor_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/feature_windows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tfrm_web.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tfrm_web.ui
)
