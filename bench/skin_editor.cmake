add_executable(bench_skin_editor ${CMAKE_CURRENT_LIST_DIR}/skin_editor_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
target_link_libraries(bench_skin_editor PRIVATE skin_editor_lib platform_ui_testing_support testing_support
  benchmark::benchmark)
