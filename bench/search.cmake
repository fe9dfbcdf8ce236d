if(TARGET player_search_scan)
  add_executable(bench_search ${CMAKE_CURRENT_LIST_DIR}/search_bench.cpp)
  target_link_libraries(bench_search PRIVATE player_search_scan records benchmark::benchmark benchmark::benchmark_main)
endif()
