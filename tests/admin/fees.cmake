# The editors' fee dialogs: over a fixture link, then against the demo server with the
# start-up download and order reception's fee procedure reading what they saved.
velmor_test(admin_fee_tables_test GUI SOURCES fee_tables_test.cpp)
velmor_test(admin_fee_tables_demo_test GUI SOURCES fee_tables_demo_test.cpp LIBS velmor_test_master)
