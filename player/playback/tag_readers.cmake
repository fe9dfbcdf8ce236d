# The player's tag readers over the hidden window's tag boxes.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/tag_readers.cpp)
  target_link_libraries(player_lib PUBLIC records)
  if(TARGET tags)
    target_link_libraries(player_lib PUBLIC tags)
  endif()
  if(TARGET platform_ui_testing_support)
    corvane_add_test(player_tag_readers_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/tag_readers_test.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
  endif()
endif()
