# Statistics: the figures and layouts, the window against the demo server.
velmor_test(reports_stat_figures_test SOURCES stat_figures_test.cpp)
velmor_test(reports_stat_period_test SOURCES stat_period_test.cpp)
