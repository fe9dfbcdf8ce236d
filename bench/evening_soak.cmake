# A bar's evening in the player: random play and a patron's round of
# coins, a video with FULLSCREEN, karaoke, the queue and a search every few
# minutes; processor time, memory, descriptors, threads and X resources a
# minute.
pkg_check_modules(EVENING_X IMPORTED_TARGET xres x11 xtst)
if(EVENING_X_FOUND AND TARGET platform_ui_testing_support AND TARGET corvane AND TARGET Setlister
   AND TARGET demo_art)
  add_executable(bench_evening_soak ${CMAKE_CURRENT_LIST_DIR}/evening_soak_bench.cpp)
  target_link_libraries(bench_evening_soak PRIVATE player_lib platform_ui_testing_support testing_support
    PkgConfig::EVENING_X benchmark::benchmark)
  target_compile_definitions(bench_evening_soak PRIVATE
    CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CORVANE_BUILD_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(bench_evening_soak corvane Setlister demo_art)
endif()
