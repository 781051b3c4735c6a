# Settlement: the grid rows, dates and withdrawal checks; the windows against the demo server.
velmor_test(reports_settlement_figures_test SOURCES settlement_figures_test.cpp)
velmor_test(reports_settlement_rules_test SOURCES settlement_rules_test.cpp)
velmor_test(reports_settlement_window_test GUI SOURCES settlement_window_test.cpp LIBS velmor_test_master)
velmor_test(reports_settlement_demo_test GUI SOURCES settlement_demo_test.cpp LIBS velmor_test_master velmor_demo_server_lib)
