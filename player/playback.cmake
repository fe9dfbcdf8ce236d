# The main window's playback and the now-playing screen.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/form1_playback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/playback_rules.cpp)
  if(TARGET platform_ui_testing_support AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/tests/playback_now_playing_test.cpp)
    corvane_add_test(player_playback_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/playback_now_playing_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/playback_media.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/player_fixture.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
    target_compile_definitions(player_playback_tests PRIVATE PLAYBACK_MEDIA_DIR="${CMAKE_BINARY_DIR}/playback-media")
  endif()
endif()
