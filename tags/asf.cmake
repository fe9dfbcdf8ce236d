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

# The fuzz targets, built with clang with the build and each run for a
# bounded time (skipped where clang's fuzzer runtime is missing): the
# header reader, and the writers (read a damaged file, write, read again).
corvane_fuzz_build(asf_header_fuzz_build
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/asf_fuzz_run.sh build ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/asf_fuzz
  SOURCE_DIRS tags platform/files platform/runtime)
add_test(NAME asf_header_fuzz
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/asf_fuzz_run.sh run ${CMAKE_BINARY_DIR}/asf_fuzz 20)
set_tests_properties(asf_header_fuzz PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
corvane_fuzz_build(tag_writers_fuzz_build
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/writer_fuzz_run.sh build ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/writer_fuzz
  SOURCE_DIRS tags platform/files platform/runtime)
foreach(t id3 asf)
  add_test(NAME ${t}_writer_fuzz
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/writer_fuzz_run.sh run ${CMAKE_BINARY_DIR}/writer_fuzz ${t} 15)
  set_tests_properties(${t}_writer_fuzz PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
