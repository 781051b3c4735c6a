# Grid export: the Excel 97 workbook writer and the split HTML export (no widgets).
target_sources(velmor_logic PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/compound_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/grid_export.cpp
  ${CMAKE_CURRENT_LIST_DIR}/xls_workbook.cpp
)
