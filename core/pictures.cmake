# Pictures (download, size, upload), the web and image server's address, and the small
# routines windows share for their controls.

# Where the client looks for the web and image server and the photo-upload server unless
# VELMOR_WEB and VELMOR_PHOTO (host:port) override them.
set(VELMOR_WEB_HOST "127.0.0.1:8080" CACHE STRING "host[:port] of the web and image server")
set(VELMOR_PHOTO_HOST "127.0.0.1" CACHE STRING "host of the photo-upload server (port 2002)")
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/web_settings.cpp TARGET_DIRECTORY velmor_logic
  PROPERTIES COMPILE_DEFINITIONS "VELMOR_WEB_HOST=\"${VELMOR_WEB_HOST}\";VELMOR_PHOTO_HOST=\"${VELMOR_PHOTO_HOST}\"")

target_sources(velmor_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/http_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/jpeg_size.cpp
  ${CMAKE_CURRENT_LIST_DIR}/photo_upload_message.cpp
  ${CMAKE_CURRENT_LIST_DIR}/photo_uploader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/web_settings.cpp
)

target_sources(velmor_client PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/widget_routines.cpp
)
