# The organisation window: its cell texts, and the window against the demo server.
velmor_test(admin_org_cells_test SOURCES org_cells_test.cpp)
velmor_test(admin_org_window_test GUI SOURCES org_window_test.cpp ../core/xls_reader.cpp LIBS velmor_test_master)
target_compile_definitions(admin_org_window_test PRIVATE
  VELMOR_PYTHON3="${VELMOR_DEBIAN_PYTHON3}"
  VELMOR_XLS_READER="${CMAKE_SOURCE_DIR}/tests/core/xls_reader.py")
