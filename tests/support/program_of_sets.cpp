// A test program is made of its folder's test sets (object libraries, see tests/CMakeLists.txt)
// and its main (test_main_core.cpp or test_main_gui.cpp); this file only gives it, and the
// target that precompiles a folder's test headers, a source.
