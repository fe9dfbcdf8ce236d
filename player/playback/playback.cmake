# The main window's playback, the now-playing screen, and the play history
# with its play counts.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/form1_playback.cpp
    ${CMAKE_CURRENT_LIST_DIR}/playback_rules.cpp
    ${CMAKE_CURRENT_LIST_DIR}/play_history.cpp)
  if(TARGET platform_ui_testing_support)
    corvane_add_test(player_play_history_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/play_history_test.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
  endif()

  set(_playback_tests ${CMAKE_CURRENT_LIST_DIR}/tests)
  if(TARGET platform_ui_testing_support)
    # With the scripted media wrapper.
    corvane_add_test(player_playback_tests
      SOURCES ${_playback_tests}/playback_now_playing_test.cpp
              ${_playback_tests}/playback_media.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
    # With the real media wrapper over a fake audio sink.
    corvane_add_test(player_playback_media_tests
      SOURCES ${_playback_tests}/playback_real_media_test.cpp
              ${_playback_tests}/playback_media.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
    # The demo's karaoke pair is made by its own script and CD+G writer.
    set(_playback_media_defs PLAYBACK_MEDIA_DIR="${CMAKE_BINARY_DIR}/playback-media"
      DEMO_KARAOKE="${PROJECT_SOURCE_DIR}/scripts/demo-karaoke" DEMO_ART="$<TARGET_FILE:demo_art>")
    foreach(t player_playback_tests player_playback_media_tests)
      target_compile_definitions(${t} PRIVATE ${_playback_media_defs})
      add_dependencies(${t} demo_art)
    endforeach()

    # A video drawn on the X display: read back from the screen, so alone.
    find_package(X11 REQUIRED)
    corvane_add_test(player_playback_video_tests
      SOURCES ${_playback_tests}/playback_video_screen_test.cpp
              ${_playback_tests}/playback_media.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
      LIBS player_lib platform_ui_testing_support testing_support X11::X11
      PROPERTIES RUN_SERIAL TRUE)
    target_compile_definitions(player_playback_video_tests PRIVATE ${_playback_media_defs})
    add_dependencies(player_playback_video_tests demo_art)
  endif()
endif()
