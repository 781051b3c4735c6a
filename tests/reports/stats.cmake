# Statistics: the figures and layouts, the window against the demo server.
velmor_test(reports_stat_figures_test SOURCES stat_figures_test.cpp)
velmor_test(reports_stat_period_test SOURCES stat_period_test.cpp)
velmor_test(reports_stat_window_test GUI SOURCES stat_window_test.cpp
  LIBS velmor_test_master velmor_demo_server_lib velmor_test_xls_reader)
