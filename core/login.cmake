# Login, menu rights, the distributor login list and the shared grid model.
target_sources(velmor_logic PRIVATE
  grid_model.cpp
  grid_model_export.cpp
  login.cpp
  menu_rights.cpp
)
target_sources(velmor_client PRIVATE
  grid_view.cpp
  tfrm_login.cpp
  tfrm_login.ui
  tfrm_one.cpp
  tfrm_one.ui
)
