# Settlement: the grid rows, dates and withdrawal checks; the windows against the demo server.
velmor_test(reports_settlement_figures_test SOURCES settlement_figures_test.cpp)
velmor_test(reports_settlement_rules_test SOURCES settlement_rules_test.cpp)
