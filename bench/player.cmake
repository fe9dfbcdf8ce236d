# A full player start-up over a generated program folder.
if(TARGET platform_ui_testing_support)
  add_executable(bench_player ${CMAKE_CURRENT_LIST_DIR}/player_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_player PRIVATE player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
