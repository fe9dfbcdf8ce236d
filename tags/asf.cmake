# The ASF (WMA) header reader, its byte conversions and the InfoTag facade.
add_library(tags_asf STATIC
  ${CMAKE_CURRENT_LIST_DIR}/conversions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asf_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asf_records.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asf_header_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asf_object_parsers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asf_extension_parsers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asf_stream_parsers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asf_header_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/asf_ext_content_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_tag.cpp
)
target_include_directories(tags_asf PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tags_asf PUBLIC platform_files platform_runtime)

corvane_add_test(tags_asf_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/asf_conversions_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/asf_reader_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/asf_parsers_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/asf_ffmpeg_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/info_tag_test.cpp
  LIBS tags_asf testing_support)

corvane_add_test(tags_asf_writer_test
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/asf_writer_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/asf_writer_ffmpeg_test.cpp
  LIBS tags_asf testing_support)

# The mutation test runs over the reader's own sources built with the
# address and undefined-behaviour sanitizers, so that an overflow or a bad
# access fails it even under gcc.
get_target_property(tags_asf_sources tags_asf SOURCES)
corvane_add_test(tags_asf_sanitized_test
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/asf_mutation_test.cpp ${tags_asf_sources}
  LIBS platform_files platform_runtime testing_support)
target_include_directories(tags_asf_sanitized_test PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_options(tags_asf_sanitized_test PRIVATE
  -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
target_link_options(tags_asf_sanitized_test PRIVATE -fsanitize=address,undefined)

# The fuzz targets, each run for a bounded time: the header reader, and the
# writers (read a damaged file, write, read again).
corvane_add_fuzzer(asf_header_fuzz DIR asf_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/asf_header_fuzz.cpp LIBS tags_asf)
corvane_add_fuzz_test(asf_header_fuzz TIMEOUT 300
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/asf_fuzz_run.sh ${CORVANE_FUZZ_OUT}/asf_fuzz 20)
corvane_add_fuzzer(id3_writer_fuzz DIR writer_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/id3_writer_fuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/tests/id3_fixtures.cpp
  LIBS tags_id3)
corvane_add_fuzzer(asf_writer_fuzz DIR writer_fuzz
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/asf_writer_fuzz.cpp LIBS tags_asf)
foreach(t id3 asf)
  corvane_add_fuzz_test(${t}_writer_fuzz TIMEOUT 120
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/writer_fuzz_run.sh ${CORVANE_FUZZ_OUT}/writer_fuzz ${t} 15)
endforeach()
