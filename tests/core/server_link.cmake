# The peer that answers a link from a script, compiled once for the logic and the window tests.
add_library(velmor_test_scripted_peer STATIC scripted_peer.cpp)
target_link_libraries(velmor_test_scripted_peer PUBLIC velmor_test_support)
target_precompile_headers(velmor_test_scripted_peer REUSE_FROM velmor_core_test_headers)
velmor_test(core_server_link_test SOURCES server_link_test.cpp LIBS velmor_test_scripted_peer)
velmor_test(core_shell_test GUI SOURCES shell_test.cpp)
target_compile_definitions(core_shell_test PRIVATE VELMOR_STORE_PATH="$<TARGET_FILE:Velmor_Store>")
add_dependencies(core_shell_test Velmor_Store)
velmor_test(core_log_test SOURCES log_test.cpp)
# Replies that are not their call's own, behind a faulty relay in front of the demo server.
velmor_test(core_late_reply_demo_test SOURCES late_reply_demo_test.cpp LIBS velmor_test_master)
