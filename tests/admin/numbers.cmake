# Representative and 050 numbers and the deliverable neighbourhoods: their rules without a
# window, the dialogs over a replaced link, and the dialogs against the demo server.
velmor_test(admin_numbers_logic_test SOURCES numbers_logic_test.cpp)
velmor_test(admin_numbers_window_test GUI SOURCES numbers_window_test.cpp)
velmor_test(admin_numbers_server_test GUI SOURCES numbers_server_test.cpp LIBS velmor_test_master)
