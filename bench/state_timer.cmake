# The state timer left alone with random play on: ticks driven over a
# generated library, with memory and open files watched.
if(TARGET platform_ui_testing_support)
  add_executable(bench_state_timer ${CMAKE_CURRENT_LIST_DIR}/state_timer_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_state_timer PRIVATE player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
