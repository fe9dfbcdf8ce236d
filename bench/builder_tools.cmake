# The builder's list tools over generated indexes: the comparison of two
# lists of 10,000 albums and the CSV dump of 100,000 rows.
add_executable(bench_builder_tools ${CMAKE_CURRENT_LIST_DIR}/builder_tools_bench.cpp)
target_link_libraries(bench_builder_tools PRIVATE builder_core testing_support
  benchmark::benchmark benchmark::benchmark_main)
