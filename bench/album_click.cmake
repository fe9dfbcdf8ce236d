# The whole album click over indexes of 100, 10,000 and 30,000 albums, beside a bare peer.
if(TARGET platform_ui_testing_support)
  add_executable(bench_album_click ${CMAKE_CURRENT_LIST_DIR}/album_click_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_album_click PRIVATE player_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
