# Radio link and radio-state cache: parsing rules, the link against a scripted peer, and the
# link through the real Capstan to the simulated radio.
include(GoogleTest)
add_executable(core_link_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/radio_state_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/radio_link_test.cpp)
target_link_libraries(core_link_tests PRIVATE halyard_core halyard_test_support GTest::gtest_main)
halyard_discover_tests(core_link_tests TEST_PREFIX core.link. DISCOVERY_TIMEOUT 60)

# The real Capstan and the simulated radio: Linux only.
if(WIN32)
  return()
endif()

if(TARGET Capstan AND TARGET halyard_simradio)
  add_executable(core_link_e2e_tests ${CMAKE_CURRENT_SOURCE_DIR}/radio_link_e2e_test.cpp)
  target_link_libraries(core_link_e2e_tests
    PRIVATE halyard_core halyard_capstan_harness halyard_simradio GTest::gtest_main)
  gtest_discover_tests(core_link_e2e_tests TEST_PREFIX core.link. DISCOVERY_TIMEOUT 60)
endif()
