# The ASF header reader on a 5 MB WMA file: time and bytes read.
add_executable(bench_asf ${CMAKE_CURRENT_LIST_DIR}/asf_bench.cpp)
target_link_libraries(bench_asf PRIVATE tags_asf testing_support benchmark::benchmark benchmark::benchmark_main)
