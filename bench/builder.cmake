# The library builder end to end: Setlister /NEW over generated libraries,
# beside a bare TagLib scan of the same files.
add_executable(bench_builder ${CMAKE_CURRENT_LIST_DIR}/builder_bench.cpp)
target_link_libraries(bench_builder PRIVATE builder_fixtures records testing_support
  benchmark::benchmark benchmark::benchmark_main)
target_compile_definitions(bench_builder PRIVATE SETLISTER_EXE="$<TARGET_FILE:Setlister>")
add_dependencies(bench_builder Setlister)
pkg_check_modules(TAGLIB IMPORTED_TARGET taglib)
if(TAGLIB_FOUND)
  target_link_libraries(bench_builder PRIVATE PkgConfig::TAGLIB)
  target_compile_definitions(bench_builder PRIVATE BENCH_HAVE_TAGLIB)
endif()
