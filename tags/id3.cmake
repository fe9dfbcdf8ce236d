# ID3 tags, MPEG stream information, M4A item texts and the WMA header text
# scan. No Qt: the command-line builder links these too.
add_library(tags_id3 STATIC
  ${CMAKE_CURRENT_LIST_DIR}/id3_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/id3_module.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mpeg_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/id3v1_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/id3v2_reader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/id3v2_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/m4a_items.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wma_text_scan.cpp)
target_include_directories(tags_id3 PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(tags_id3 PUBLIC platform_files)

set(_id3_tests ${CMAKE_CURRENT_LIST_DIR}/tests)
foreach(t id3_module mpeg_info id3v1_reader id3v2_reader m4a_items wma_text_scan id3_real_files)
  corvane_add_test(${t}_test SOURCES ${_id3_tests}/${t}_test.cpp ${_id3_tests}/id3_fixtures.cpp
    LIBS tags_id3 testing_support)
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/fuzz/id3_fuzz.cmake)

corvane_add_test(id3v2_writer_test
  SOURCES ${_id3_tests}/id3v2_writer_test.cpp ${_id3_tests}/id3v2_writer_tools_test.cpp ${_id3_tests}/id3_fixtures.cpp
  LIBS tags_id3 testing_support)
