# Master-data tables, the start-up download and the map-data updater.
add_library(velmor_test_master STATIC demo_session.cpp fake_master_server.cpp)
target_link_libraries(velmor_test_master PUBLIC velmor_test_support velmor_demo_server_lib)

velmor_test(core_master_data_test SOURCES master_data_test.cpp LIBS velmor_test_master)
velmor_test(core_goods_changes_test SOURCES goods_changes_test.cpp LIBS velmor_test_master)
velmor_test(core_master_download_test SOURCES master_download_test.cpp LIBS velmor_test_master)
velmor_test(core_download_demo_test SOURCES download_demo_test.cpp LIBS velmor_test_master)
velmor_test(core_initialization_test GUI SOURCES initialization_test.cpp LIBS velmor_test_master)

# Every case that starts the updater waits for its process by name: one at a time.
velmor_test(core_map_updater_test SOURCES map_updater_test.cpp LIBS velmor_test_master velmor_demo_map_lib
            LOCK map_updater)
add_dependencies(core_map_updater_test velmor-demo-map-updater)
target_compile_definitions(core_map_updater_test PRIVATE
  VELMOR_MAP_UPDATER_PATH="$<TARGET_FILE:velmor-demo-map-updater>")
velmor_test(core_session_test GUI SOURCES session_test.cpp LIBS velmor_test_master)
