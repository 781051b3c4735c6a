# Grid export: the workbooks are read back by Debian's python3 with python3-xlrd.
find_program(VELMOR_DEBIAN_PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT VELMOR_DEBIAN_PYTHON3)
  find_program(VELMOR_DEBIAN_PYTHON3 NAMES python3 REQUIRED)
endif()
velmor_test(core_grid_export_test SOURCES grid_export_test.cpp xls_workbook_test.cpp xls_reader.cpp)
target_compile_definitions(core_grid_export_test PRIVATE
  VELMOR_PYTHON3="${VELMOR_DEBIAN_PYTHON3}"
  VELMOR_XLS_READER="${CMAKE_CURRENT_LIST_DIR}/xls_reader.py")
