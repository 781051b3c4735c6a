# The map's control pages: their form bodies, and the web stand-in's echo of them.
velmor_test(core_map_pages_test SOURCES map_pages_test.cpp LIBS velmor_test_web_standin)
