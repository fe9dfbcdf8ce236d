# The player's start-up and its album page turn, each beside a bare Qt peer.
if(TARGET platform_ui_testing_support)
  add_executable(bench_start_up_peer ${CMAKE_CURRENT_LIST_DIR}/start_up_peer_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_start_up_peer PRIVATE player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
  add_executable(bench_page_turn ${CMAKE_CURRENT_LIST_DIR}/page_turn_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_page_turn PRIVATE player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
