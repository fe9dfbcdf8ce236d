# The side devices: the LED sign on a serial port, the sound mixer's
# recording sources and the outside visualisation program.
pkg_check_modules(CORVANE_PLAYER_X11 REQUIRED IMPORTED_TARGET x11)
target_sources(player_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/led_sign.cpp
  ${CMAKE_CURRENT_LIST_DIR}/mixer_helpers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/visualiser.cpp)
target_link_libraries(player_lib PRIVATE PkgConfig::CORVANE_PLAYER_X11)
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_devices.cpp)
  if(TARGET platform_ui_testing_support)
    corvane_add_test(player_devices_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/led_sign_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/side_devices_test.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support PkgConfig::CORVANE_PLAYER_X11)
  endif()
endif()
