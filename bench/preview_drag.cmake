add_executable(bench_preview_drag ${CMAKE_CURRENT_LIST_DIR}/preview_drag_bench.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
target_link_libraries(bench_preview_drag PRIVATE skin_editor_lib platform_ui_testing_support testing_support
  benchmark::benchmark)
