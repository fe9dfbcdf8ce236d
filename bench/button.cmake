add_executable(bench_button ${CMAKE_CURRENT_LIST_DIR}/button_bench.cpp)
target_link_libraries(bench_button PRIVATE controls_button platform_ui_testing_support
  benchmark::benchmark benchmark::benchmark_main)
