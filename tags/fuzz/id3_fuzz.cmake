# libFuzzer targets of the tag readers, each run for a short, bounded time
# over seeds the tests' own fixtures write.
set(_fuzz_dir ${CMAKE_CURRENT_LIST_DIR})
set(_fuzz_out ${CORVANE_FUZZ_OUT}/id3_fuzz)
corvane_add_fuzzer(id3_fuzz_seeds SEEDS DIR id3_fuzz RUN ${_fuzz_out}
  SOURCES ${_fuzz_dir}/id3_fuzz_seeds.cpp ${PROJECT_SOURCE_DIR}/tags/tests/id3_fixtures.cpp)
foreach(t module mpeg v1_reader v2_reader m4a wma_text infotag)
  set(_lib tags_id3)
  if(t STREQUAL "infotag")
    set(_lib player_infotag)
  endif()
  corvane_add_fuzzer(id3_fuzz_${t} DIR id3_fuzz SOURCES ${_fuzz_dir}/id3_fuzz_${t}.cpp LIBS ${_lib})
  corvane_add_fuzz_test(id3_fuzz_${t} TIMEOUT 120
    COMMAND bash ${_fuzz_dir}/id3_fuzz_run.sh ${_fuzz_out} ${t} 6 ${_fuzz_dir}/id3.dict)
endforeach()
