# The player's media header classes over the tag library.
add_library(player_infotag STATIC ${CMAKE_CURRENT_LIST_DIR}/infotag.cpp)
target_include_directories(player_infotag PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(player_infotag PUBLIC tags)
target_link_libraries(player_lib PUBLIC player_infotag)

corvane_add_test(infotag_test SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/infotag_test.cpp
  ${PROJECT_SOURCE_DIR}/tags/tests/id3_fixtures.cpp
  LIBS player_infotag testing_support)
