# The pure helpers both windows share, without a database or a toolkit. CTest names: core.*.
include(GoogleTest)
add_executable(core_logic_tests
  ${CMAKE_CURRENT_LIST_DIR}/app_groups_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/call_sign_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/display_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frequency_entry_test.cpp)
target_link_libraries(core_logic_tests PRIVATE halyard_core_logic GTest::gtest_main)
halyard_discover_tests(core_logic_tests TEST_PREFIX "core.")
