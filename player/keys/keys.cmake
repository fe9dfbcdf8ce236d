# The main window's poll timer and key map.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/form1_keys.cpp
    ${CMAKE_CURRENT_LIST_DIR}/key_map.cpp
    ${CMAKE_CURRENT_LIST_DIR}/keys_request.cpp)
  if(TARGET platform_system_devices)
    target_link_libraries(player_lib PUBLIC platform_system_devices)
  endif()
endif()
find_package(Qt6 REQUIRED COMPONENTS Test)
if(TARGET platform_ui AND TARGET platform_ui_testing_support)
  corvane_add_test(player_keys_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/keys_map_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/keys_poll_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/keys_intake_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
            ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support Qt6::Test)
endif()

# The real window on an X server of the test's own, with openbox and
# without a window manager (skipped without a display to start from).
pkg_check_modules(KEYS_X REQUIRED IMPORTED_TARGET x11 xtst)
if(TARGET platform_ui_testing_support)
  add_executable(player_keys_x_tests ${CMAKE_CURRENT_LIST_DIR}/tests/keys_x_focus_test.cpp
    ${PLAYER_TEST_SUPPORT}/player_fixture.cpp)
  target_link_libraries(player_keys_x_tests PRIVATE player_lib platform_ui_testing_support testing_support
    PkgConfig::KEYS_X GTest::gtest)
  gtest_discover_tests(player_keys_x_tests DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${CORVANE_TEST_ENV}" TIMEOUT 300)
endif()
