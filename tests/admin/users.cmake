# Users: the level rules and rights texts, the demo server's checks, the windows.
velmor_test(admin_user_rules_test SOURCES user_rules_test.cpp)
velmor_test(admin_user_server_test SOURCES user_server_test.cpp LIBS velmor_demo_server_lib velmor_demo_test_wire)
velmor_test(admin_users_window_test GUI SOURCES users_window_test.cpp LIBS velmor_test_master
            velmor_test_text_fit velmor_test_xls_reader)
