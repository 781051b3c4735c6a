# The main window's message poll, server clock, code lists, order history, logout and close.
target_sources(velmor_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/code_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/server_session.cpp
)
target_sources(velmor_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/message_poll.cpp
  ${CMAKE_CURRENT_LIST_DIR}/order_history.cpp
)
