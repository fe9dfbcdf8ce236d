# The second-monitor window: placing it on the chosen monitor, its panels,
# and the monitor chooser of the options screen.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form3.cpp)
  if(TARGET controls_extra)
    target_link_libraries(player_lib PUBLIC controls_extra)
  endif()
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/tests/form3_test.cpp AND TARGET platform_ui_testing_support)
    corvane_add_test(player_form3_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/form3_test.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
  endif()
endif()
