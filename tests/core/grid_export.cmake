# Grid export: the workbooks are read back by Debian's python3 with python3-xlrd.
find_program(VELMOR_DEBIAN_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VELMOR_DEBIAN_PYTHON3)
  find_program(VELMOR_DEBIAN_PYTHON3 NAMES python3 REQUIRED)
endif()
# The reader of written workbooks, compiled once for the test programs of every folder.
add_library(velmor_test_xls_reader STATIC xls_reader.cpp)
target_link_libraries(velmor_test_xls_reader PUBLIC velmor_test_support)
target_compile_definitions(velmor_test_xls_reader PRIVATE
  VELMOR_PYTHON3="${VELMOR_DEBIAN_PYTHON3}"
  VELMOR_XLS_READER="${CMAKE_CURRENT_LIST_DIR}/xls_reader.py")
target_precompile_headers(velmor_test_xls_reader REUSE_FROM velmor_core_test_headers)
velmor_test(core_grid_export_test SOURCES grid_export_test.cpp xls_workbook_test.cpp LIBS velmor_test_xls_reader)
