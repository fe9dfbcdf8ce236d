# The options screen behind the PIN pad, the calendar day files and the
# skin list.
target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/calendar_days.cpp)
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_options.cpp)
  if(TARGET platform_ui_testing_support)
    corvane_add_test(player_options_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/pin_pad_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/option_reactions_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/calendar_skin_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/typed_values_test.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
  endif()
endif()

# Real mouse clicks on the shown window (skipped without X).
find_package(Qt6 REQUIRED COMPONENTS Test)
if(TARGET platform_ui_testing_support)
  corvane_add_test(player_options_x_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/options_x_run_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
            ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support Qt6::Test
    PROPERTIES RUN_SERIAL TRUE)
endif()

# A cabinet moved to a smaller screen: the real window on an 800 x 600 X
# server of the test's own, with openbox and without a window manager.
pkg_check_modules(OPTIONS_X REQUIRED IMPORTED_TARGET x11)
if(TARGET platform_ui_testing_support)
  # Its own main starts the X server.
  corvane_add_test(player_start_up_skin_x_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/start_up_skin_x_test.cpp ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
    LIBS player_lib platform_ui_testing_support testing_support PkgConfig::OPTIONS_X)
  target_compile_definitions(player_start_up_skin_x_tests PRIVATE MAKE_DEFAULT_SKIN="$<TARGET_FILE:make_default_skin>")
  add_dependencies(player_start_up_skin_x_tests make_default_skin)
endif()
