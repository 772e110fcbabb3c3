# ConfigStore against real SQLite files, UserSettings against real settings files, each in a
# temporary folder, and the reading of stored texts. CTest names: core.store.*,
# core.settings.* and core.storedText.*.
if(TARGET halyard_core)
  include(GoogleTest)
  add_executable(core_store_tests
    ${CMAKE_CURRENT_LIST_DIR}/config_store_schema_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_store_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/config_store_threads_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/stored_text_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/user_settings_test.cpp)
  target_link_libraries(core_store_tests PRIVATE halyard_core halyard_test_support GTest::gtest_main)
  halyard_without_gcc_restrict_warning(${CMAKE_CURRENT_LIST_DIR}/config_store_schema_test.cpp)
  halyard_discover_tests(core_store_tests TEST_PREFIX "core." DISCOVERY_TIMEOUT 60
                         PROPERTIES TIMEOUT 300)
endif()
