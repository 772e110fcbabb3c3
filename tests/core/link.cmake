# Radio link and radio-state cache: parsing rules, the link against a scripted peer, and the
# link through the real Capstan to the simulated radio.
include(GoogleTest)
add_executable(core_link_tests
  ${CMAKE_CURRENT_SOURCE_DIR}/radio_state_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/radio_link_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/scripted_peer.cpp)
target_link_libraries(core_link_tests PRIVATE halyard_core GTest::gtest_main)
gtest_discover_tests(core_link_tests TEST_PREFIX core.link. DISCOVERY_TIMEOUT 60)

if(TARGET Capstan AND TARGET halyard_simradio)
  # Runs the real server; the benchmark uses it too.
  add_library(core_link_capstan_runner STATIC ${CMAKE_CURRENT_SOURCE_DIR}/capstan_runner.cpp)
  target_include_directories(core_link_capstan_runner PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_definitions(core_link_capstan_runner PRIVATE CAPSTAN_BINARY="$<TARGET_FILE:Capstan>")
  target_link_libraries(core_link_capstan_runner PUBLIC halyard_platform)
  add_dependencies(core_link_capstan_runner Capstan)

  add_executable(core_link_e2e_tests ${CMAKE_CURRENT_SOURCE_DIR}/radio_link_e2e_test.cpp)
  target_link_libraries(core_link_e2e_tests
    PRIVATE halyard_core core_link_capstan_runner halyard_simradio GTest::gtest_main)
  gtest_discover_tests(core_link_e2e_tests TEST_PREFIX core.link. DISCOVERY_TIMEOUT 60)
endif()
