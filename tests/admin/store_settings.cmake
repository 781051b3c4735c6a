# Store settings over many stores: the bulk changes' texts without a window, the settings copy,
# one-setting and bulk-settings windows over a scripted link, then against the demo server.
velmor_test(admin_bulk_texts_test SOURCES bulk_texts_test.cpp)
velmor_test(admin_store_settings_window_test GUI SOURCES store_settings_window_test.cpp)
velmor_test(admin_store_settings_demo_test GUI SOURCES store_settings_demo_test.cpp LIBS velmor_test_master)
