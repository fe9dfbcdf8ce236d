# The main window's prices, the play queue, the play options screen and the queue screen.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/form1_requests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/paid_requests.cpp
    ${CMAKE_CURRENT_LIST_DIR}/requests_files.cpp)
  corvane_add_test(player_requests_files_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/requests_files_test.cpp
    LIBS player_lib testing_support)
  corvane_add_test(player_paid_requests_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/paid_requests_test.cpp
    LIBS player_lib)
  if(TARGET platform_ui_testing_support)
    corvane_add_test(player_requests_window_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/requests_window_test.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
  endif()
endif()
