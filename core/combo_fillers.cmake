target_sources(velmor_client PRIVATE combo_fillers.cpp)
