velmor_test(core_region_data_test GUI SOURCES region_data_test.cpp)
