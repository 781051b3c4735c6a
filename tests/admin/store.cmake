# The store editor: its record without a window, then the window offscreen against the demo
# server, the web stand-in that serves store pictures and the photo-upload stand-in.
velmor_test(admin_store_record_test SOURCES store_record_test.cpp)
velmor_test(admin_store_editor_test GUI SOURCES store_editor_test.cpp LIBS velmor_test_master velmor_test_pictures)
target_compile_definitions(admin_store_editor_test PRIVATE
  VELMOR_WEB_STANDIN_PATH="$<TARGET_FILE:velmor-demo-web-server>"
  VELMOR_PHOTO_STANDIN_PATH="$<TARGET_FILE:velmor-demo-photo-upload>")
add_dependencies(admin_store_editor_test velmor-demo-web-server velmor-demo-photo-upload)
velmor_test(admin_store_server_test SOURCES store_server_test.cpp LIBS velmor_demo_server_lib velmor_demo_test_wire)
