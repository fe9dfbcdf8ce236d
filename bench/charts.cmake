if(TARGET player_charts_files)
  add_executable(bench_charts ${CMAKE_CURRENT_LIST_DIR}/charts_bench.cpp)
  target_link_libraries(bench_charts PRIVATE player_charts_files records benchmark::benchmark benchmark::benchmark_main)
endif()
