# Loading a complete skin (all its files and pictures) into the player's window.
if(TARGET platform_ui_testing_support AND TARGET skin_records)
  add_executable(bench_skin_loader ${CMAKE_CURRENT_LIST_DIR}/skin_loader_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_skin_loader PRIVATE player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
