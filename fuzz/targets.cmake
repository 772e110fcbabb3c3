# libFuzzer targets over the server's input handling (clang only). Each also runs in CTest for
# a bounded number of inputs, so the regular check exercises it without running for ever.
set(HALYARD_FUZZ_RUNS 100000 CACHE STRING "Inputs each fuzz target tries under CTest")

# The server library is instrumented too, so the fuzzer sees coverage inside it; whatever
# links it (Capstan too) then needs the sanitizer runtimes.
target_compile_options(halyard_server PRIVATE -fsanitize=fuzzer-no-link,address)
target_link_options(halyard_server INTERFACE -fsanitize=fuzzer-no-link,address)

function(halyard_fuzz_target name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE halyard_server)
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address)
  add_test(NAME fuzz.${name}
           COMMAND ${name} -runs=${HALYARD_FUZZ_RUNS} -max_len=4096 -seed=1)
  set_tests_properties(fuzz.${name} PROPERTIES TIMEOUT 300)
endfunction()

halyard_fuzz_target(json_reader_fuzz ${CMAKE_CURRENT_LIST_DIR}/json_reader_fuzz.cpp)
halyard_fuzz_target(message_framer_fuzz ${CMAKE_CURRENT_LIST_DIR}/message_framer_fuzz.cpp)
