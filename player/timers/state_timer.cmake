# The main window's state timer, random play, the song facts and the hidden
# list window.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/form1_state_timer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/random_play.cpp
    ${CMAKE_CURRENT_LIST_DIR}/song_facts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form5.cpp)
  target_link_libraries(player_lib PUBLIC records controls_extra)
endif()
if(TARGET platform_ui AND TARGET platform_ui_testing_support)
  corvane_add_test(player_state_timer_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/state_timer_tick_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/state_timer_random_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
            ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support)
endif()
