# The list-window kit: its search over the demo server's fixture list, its grid and export.
velmor_test(core_list_kit_test SOURCES list_search_test.cpp list_grid_model_test.cpp LIBS velmor_test_master)
velmor_test(core_list_window_test GUI SOURCES list_window_test.cpp LIBS velmor_test_xls_reader)
velmor_test(core_list_form_pane_test GUI SOURCES list_form_pane_test.cpp)
