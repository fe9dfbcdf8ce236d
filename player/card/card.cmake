# The now-playing card with its JPEG encoder and DIB image.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/jpeg_encoder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dib_image.cpp
    ${CMAKE_CURRENT_LIST_DIR}/now_playing_card.cpp)
  # The pixel loops: vectorised, and lrint as one instruction (no errno).
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/jpeg_encoder.cpp PROPERTIES
    COMPILE_OPTIONS "-O3;-fno-math-errno")

  set(_card_tests ${CMAKE_CURRENT_LIST_DIR}/tests)
  if(TARGET platform_ui_testing_support)
    # Checked against libjpeg-turbo's djpeg and cjpeg.
    corvane_add_test(player_card_jpeg_tests
      SOURCES ${_card_tests}/jpeg_encoder_test.cpp
              ${_card_tests}/jpeg_tools.cpp
              ${_card_tests}/dib_image_test.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
  endif()
  if(TARGET platform_ui_testing_support)
    corvane_add_test(player_card_tests
      SOURCES ${_card_tests}/card_test.cpp
              ${_card_tests}/jpeg_tools.cpp
              ${PROJECT_SOURCE_DIR}/player/playback/tests/playback_media.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
    target_compile_definitions(player_card_tests PRIVATE PLAYBACK_MEDIA_DIR="${CMAKE_BINARY_DIR}/playback-media")
  endif()
endif()
