# Pictures: the JPEG size, the download from the image stand-in, the upload to the
# photo-upload stand-in, the web stand-in's pages, and the shared control routines.
add_library(velmor_test_pictures STATIC picture_files.cpp)
target_link_libraries(velmor_test_pictures PUBLIC velmor_test_support Qt6::Gui)

velmor_test(core_pictures_test
  SOURCES jpeg_size_test.cpp download_photo_test.cpp photo_upload_test.cpp web_settings_test.cpp
          web_standin_test.cpp
  LIBS velmor_test_pictures velmor_demo_test_wire)
target_compile_definitions(core_pictures_test PRIVATE
  VELMOR_WEB_STANDIN_PATH="$<TARGET_FILE:velmor-demo-web-server>"
  VELMOR_PHOTO_STANDIN_PATH="$<TARGET_FILE:velmor-demo-photo-upload>"
  VELMOR_PHOTO_HOST="${VELMOR_PHOTO_HOST}")
add_dependencies(core_pictures_test velmor-demo-web-server velmor-demo-photo-upload)

velmor_test(core_widget_routines_test GUI SOURCES widget_routines_test.cpp LIBS velmor_test_pictures)
