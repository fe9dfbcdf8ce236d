# The quick-jump scan of one album click over indexes of 100 and 10,000 albums.
if(TARGET platform_ui)
  add_executable(bench_quick_jump ${CMAKE_CURRENT_LIST_DIR}/quick_jump_bench.cpp)
  target_link_libraries(bench_quick_jump PRIVATE player_lib testing_support benchmark::benchmark
    benchmark::benchmark_main)
endif()
