# Album page turns over an index of 10,000 albums with covers.
if(TARGET platform_ui_testing_support)
  add_executable(bench_browsing ${CMAKE_CURRENT_LIST_DIR}/browsing_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_browsing PRIVATE player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
