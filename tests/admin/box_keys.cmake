# The digit, distance and amount boxes of the administration windows against the demo server.
velmor_test(admin_box_keys_test GUI SOURCES box_keys_test.cpp LIBS velmor_test_master)
