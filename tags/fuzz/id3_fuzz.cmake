# libFuzzer targets of the tag readers, built by clang with the build and run
# for a short, bounded time each as tests; absent when there is no clang.
find_program(ID3_FUZZ_CLANGXX NAMES clang++ clang++-14)
if(ID3_FUZZ_CLANGXX)
  set(_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
  set(_fuzz_out ${CMAKE_BINARY_DIR}/id3_fuzz)
  corvane_fuzz_build(id3_fuzz_build
    COMMAND bash ${_fuzz_dir}/id3_fuzz_run.sh build ${PROJECT_SOURCE_DIR} ${_fuzz_out} ${ID3_FUZZ_CLANGXX}
    SOURCE_DIRS tags platform/files platform/runtime player/playback)
  foreach(t module mpeg v1_reader v2_reader m4a wma_text infotag)
    add_test(NAME id3_fuzz_${t}
      COMMAND bash ${_fuzz_dir}/id3_fuzz_run.sh run ${_fuzz_out} ${t} 6 ${_fuzz_dir}/id3.dict)
    set_tests_properties(id3_fuzz_${t} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
  endforeach()
endif()
