velmor_test(core_tool_window_test GUI SOURCES tool_window_test.cpp)
