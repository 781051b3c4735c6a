# Text, date, number and telephone routines, and the program's side of the utility library.
target_sources(velmor_logic PRIVATE
  date_text.cpp
  distance.cpp
  machine_routines.cpp
  network_adapters.cpp
  phone_text.cpp
  text_routines.cpp
  util_library.cpp
  utilbox_text.cpp
  vcl_color.cpp
)
target_sources(velmor_client PRIVATE
  check_required.cpp
  vcl_color_qt.cpp
)
