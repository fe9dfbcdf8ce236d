# The tag writers: an ID3v2.3 tag of 10 frames written to 1,000 MP3 files of
# 4 MB, rewritten whole and written into the old tag's space; and an ASF
# header saved with a changed tag.
if(TARGET tags_id3 AND TARGET tags_asf)
  add_executable(bench_tag_writers ${CMAKE_CURRENT_LIST_DIR}/tag_writers_bench.cpp
    ${PROJECT_SOURCE_DIR}/tags/tests/id3_fixtures.cpp)
  target_link_libraries(bench_tag_writers PRIVATE tags_id3 tags_asf benchmark::benchmark benchmark::benchmark_main)
endif()
