# The branch editor and the address search dialog: their rules without a window, then both
# windows offscreen, alone and against the demo server with the demo map files.
velmor_test(admin_branch_record_test SOURCES branch_record_test.cpp address_pick_test.cpp)
velmor_test(admin_branch_editor_test GUI SOURCES branch_editor_test.cpp LIBS velmor_test_master velmor_demo_map_lib)
