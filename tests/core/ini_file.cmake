velmor_test(core_ini_file_test SOURCES ini_file_test.cpp)
