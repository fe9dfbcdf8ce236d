# An hour of unattended random play by the player as a process: memory,
# file descriptors, threads and X resources sampled once a minute.
pkg_check_modules(XRES IMPORTED_TARGET xres x11)
if(XRES_FOUND AND TARGET corvane AND TARGET Setlister AND TARGET demo_art)
  add_executable(bench_soak ${CMAKE_CURRENT_LIST_DIR}/soak_bench.cpp)
  target_link_libraries(bench_soak PRIVATE player_lib testing_support PkgConfig::XRES benchmark::benchmark)
  target_compile_definitions(bench_soak PRIVATE
    CORVANE_SOURCE_DIR="${PROJECT_SOURCE_DIR}" CORVANE_BUILD_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(bench_soak corvane Setlister demo_art)
endif()
