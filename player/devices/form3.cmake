# The second-monitor window: placing it on the chosen monitor, its panels,
# and the monitor chooser of the options screen.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form3.cpp)
  if(TARGET controls_extra)
    target_link_libraries(player_lib PUBLIC controls_extra)
  endif()
  if(TARGET platform_ui_testing_support)
    corvane_add_test(player_form3_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/form3_test.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
  endif()
endif()

# The second monitor on an X server of the test's own, with one monitor and
# with two, videos on the real video sink (skipped without a display to
# start from).
pkg_check_modules(SECOND_MONITOR_X REQUIRED IMPORTED_TARGET x11 xrandr)
find_package(Qt6 REQUIRED COMPONENTS Test)
if(TARGET platform_ui_testing_support)
  add_executable(player_second_monitor_x_tests ${CMAKE_CURRENT_LIST_DIR}/tests/second_monitor_x_test.cpp
    ${PROJECT_SOURCE_DIR}/player/playback/tests/playback_media.cpp ${PLAYER_TEST_SUPPORT}/player_fixture.cpp)
  target_link_libraries(player_second_monitor_x_tests PRIVATE player_lib platform_ui_testing_support testing_support
    PkgConfig::SECOND_MONITOR_X GTest::gtest Qt6::Test)
  target_compile_definitions(player_second_monitor_x_tests PRIVATE
    PLAYBACK_MEDIA_DIR="${CMAKE_BINARY_DIR}/playback-media")
  foreach(n 1 2)
    add_test(NAME player_second_monitor_x_${n} COMMAND player_second_monitor_x_tests --monitors ${n})
    set_tests_properties(player_second_monitor_x_${n} PROPERTIES ENVIRONMENT "${CORVANE_TEST_ENV}" TIMEOUT 300)
  endforeach()
endif()
