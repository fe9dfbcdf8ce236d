# The play counts rebuilt from the user history at start-up.
if(TARGET platform_ui_testing_support)
  add_executable(bench_history ${CMAKE_CURRENT_LIST_DIR}/history_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_history PRIVATE player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
