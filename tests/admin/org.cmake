# The organisation window: its cell texts, and the window against the demo server.
velmor_test(admin_org_cells_test SOURCES org_cells_test.cpp)
velmor_test(admin_org_window_test GUI SOURCES org_window_test.cpp LIBS velmor_test_master velmor_test_xls_reader)
