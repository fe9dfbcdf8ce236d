add_executable(bench_media ${CMAKE_CURRENT_LIST_DIR}/media_bench.cpp)
target_link_libraries(bench_media PRIVATE platform_media benchmark::benchmark benchmark::benchmark_main)
# The karaoke benchmarks' graphics are written by our own CD+G writer.
target_compile_definitions(bench_media PRIVATE DEMO_ART="$<TARGET_FILE:demo_art>")
add_dependencies(bench_media demo_art)
