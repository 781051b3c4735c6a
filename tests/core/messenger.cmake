# The messenger link against the messenger stand-in, the notice login against the web
# stand-in, and the web window's embedded browser.
add_library(velmor_test_web_standin STATIC web_standin_process.cpp)
target_link_libraries(velmor_test_web_standin PUBLIC velmor_test_support)
target_compile_definitions(velmor_test_web_standin PRIVATE
  VELMOR_WEB_STANDIN_PATH="$<TARGET_FILE:velmor-demo-web-server>")
add_dependencies(velmor_test_web_standin velmor-demo-web-server)

velmor_test(core_messenger_test SOURCES messenger_test.cpp web_login_test.cpp LIBS velmor_test_web_standin)
target_compile_definitions(core_messenger_test PRIVATE
  VELMOR_MESSENGER_STANDIN_PATH="$<TARGET_FILE:velmor-demo-messenger>")
add_dependencies(core_messenger_test velmor-demo-messenger)

velmor_test(core_web_window_test GUI SOURCES web_window_test.cpp LIBS velmor_test_web_standin Qt6::WebEngineWidgets)

# The main window and the notice page under a window manager, rung by the caller-ID stand-in.
velmor_test(core_notice_window_wm_test WM SOURCES notice_window_wm_test.cpp
            LIBS velmor_test_web_standin velmor_cid_server_lib)

# The program itself on a display without OpenGL, its notice page opened by the start.
velmor_test(core_notice_without_opengl_wm_test WM SOURCES notice_without_opengl_wm_test.cpp
            LIBS velmor_test_web_standin)
target_compile_definitions(core_notice_without_opengl_wm_test PRIVATE
  VELMOR_LOGGED_IN_CLIENT_PATH="$<TARGET_FILE:velmor_logged_in_client>")
add_dependencies(core_notice_without_opengl_wm_test velmor_logged_in_client)
