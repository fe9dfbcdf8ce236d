# The now-playing card's JPEG encoder beside libjpeg-turbo (linked here only),
# and the whole card from the panel to both files.
find_package(JPEG REQUIRED)
if(TARGET platform_ui_testing_support AND TARGET player_lib)
  add_executable(bench_card ${CMAKE_CURRENT_LIST_DIR}/card_bench.cpp
    ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_card PRIVATE player_lib platform_ui_testing_support testing_support
    JPEG::JPEG benchmark::benchmark)
endif()
