# The region data loader.
target_sources(velmor_logic PRIVATE region_data.cpp)
target_sources(velmor_client PRIVATE tfrm_progress.cpp tfrm_progress.ui)
