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
if(TARGET platform_ui AND TARGET platform_ui_testing_support AND EXISTS ${CMAKE_CURRENT_LIST_DIR}/tests/keys_poll_test.cpp)
  corvane_add_test(player_keys_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/keys_map_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/keys_poll_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/keys_intake_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
            ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support)
endif()
