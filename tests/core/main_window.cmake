velmor_test(core_main_window_test GUI SOURCES main_window_test.cpp LIBS velmor_demo_server_lib)
# Its case with two areas in use runs an updater, whose wait sees every process of its name.
velmor_test(core_startup_logic_test SOURCES startup_logic_test.cpp LOCK map_updater)
velmor_test(core_main_window_session_test GUI SOURCES main_window_session_test.cpp)
velmor_test(core_main_window_link_test GUI SOURCES main_window_link_test.cpp)
velmor_test(core_program_look_test GUI SOURCES program_look_test.cpp)
velmor_test(core_main_window_export_test GUI SOURCES main_window_export_test.cpp)
