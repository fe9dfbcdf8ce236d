# The tag readers over 10,000 generated MP3 files, beside a TagLib-based
# reader of the same files (TagLib is a benchmark-only peer).
if(TARGET tags_id3)
  add_executable(bench_tags ${CMAKE_CURRENT_LIST_DIR}/tags_bench.cpp ${PROJECT_SOURCE_DIR}/tags/tests/id3_fixtures.cpp)
  target_link_libraries(bench_tags PRIVATE tags_id3 benchmark::benchmark benchmark::benchmark_main)
  pkg_check_modules(ID3_BENCH_TAGLIB IMPORTED_TARGET taglib)
  if(ID3_BENCH_TAGLIB_FOUND)
    target_link_libraries(bench_tags PRIVATE PkgConfig::ID3_BENCH_TAGLIB)
    target_compile_definitions(bench_tags PRIVATE ID3_BENCH_HAVE_TAGLIB)
  endif()
endif()
