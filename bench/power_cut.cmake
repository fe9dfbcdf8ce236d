# What a power cut asks of the money files: the files a coin writes, with
# their folder flushed after each rename, and a play's history entry
# flushed as it is appended.
if(TARGET platform_ui_testing_support)
  add_executable(bench_power_cut ${CMAKE_CURRENT_LIST_DIR}/power_cut_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_power_cut PRIVATE coin_lib player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
