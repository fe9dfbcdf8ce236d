# The player's start-up as the owner meets it, the whole process from exec
# to its album screen mapped, beside a whole bare Qt process and with a big
# history beside none.
pkg_check_modules(X11_PROCESS IMPORTED_TARGET x11)
if(X11_PROCESS_FOUND AND TARGET corvane)
  add_executable(bench_bare_qt_peer ${CMAKE_CURRENT_LIST_DIR}/bare_qt_peer_main.cpp)
  target_link_libraries(bench_bare_qt_peer PRIVATE Qt6::Widgets)
  add_executable(bench_start_up_process ${CMAKE_CURRENT_LIST_DIR}/start_up_process_bench.cpp)
  target_link_libraries(bench_start_up_process PRIVATE player_lib records testing_support PkgConfig::X11_PROCESS
    benchmark::benchmark)
  target_compile_definitions(bench_start_up_process PRIVATE CORVANE_BUILD_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(bench_start_up_process corvane bench_bare_qt_peer)
endif()
