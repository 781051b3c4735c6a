velmor_test(core_menu_rights_test SOURCES menu_rights_test.cpp)
velmor_test(core_login_test GUI SOURCES login_test.cpp scripted_peer.cpp LIBS velmor_demo_server_lib)
velmor_test(core_grid_model_test SOURCES grid_model_test.cpp)
