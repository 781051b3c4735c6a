# The INI file class and the INI routines that work by path.
target_sources(velmor_logic PRIVATE
  ini_file.cpp
  ini_routines.cpp
  integer_text.cpp
)
