# Text, date, number and telephone routines; the program's calls into the utility library.
velmor_test(core_text_routines_test SOURCES text_routines_test.cpp codepage_test.cpp machine_routines_test.cpp)
velmor_test(core_util_library_test SOURCES util_library_test.cpp)
add_dependencies(core_util_library_test utilbox)
target_compile_definitions(core_util_library_test PRIVATE
  UTILBOX_PATH="$<TARGET_FILE:utilbox>"
  OTHER_LIBRARY_PATH="$<TARGET_FILE:Qt6::Core>")
target_link_libraries(core_util_library_test PRIVATE ${CMAKE_DL_LIBS})
velmor_test(core_text_widgets_test GUI SOURCES check_required_test.cpp vcl_color_qt_test.cpp text_guards_test.cpp)
