# From Play_track3 to the first audio buffer at the sink, for a local MP3.
if(TARGET platform_ui_testing_support AND TARGET player_lib)
  add_executable(bench_playback ${CMAKE_CURRENT_LIST_DIR}/playback_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_playback PRIVATE player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
