// A test program is made of its folder's test sets and units (object libraries, see
// tests/CMakeLists.txt) and its main (test_main_core.cpp or test_main_gui.cpp); this file only
// gives the target that precompiles the test headers of a kind a source.
