# The media wrapper, a library of its own so that the tag editor links it too.
if(TARGET platform_media)
  add_library(player_media_wrapper STATIC ${CMAKE_CURRENT_LIST_DIR}/media_wrapper/active_movie_control.cpp)
  target_include_directories(player_media_wrapper PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(player_media_wrapper PUBLIC platform_media)
  target_link_libraries(player_lib PUBLIC player_media_wrapper)
  corvane_add_test(media_wrapper_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/media_wrapper_test.cpp
    LIBS player_media_wrapper testing_support)
endif()
