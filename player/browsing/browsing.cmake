# The main window's album page, library tabs, track list and quick-jump covers.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/form1_browsing.cpp
    ${CMAKE_CURRENT_LIST_DIR}/browsing_pages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_paging.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_artists.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_genres.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_navigation.cpp)
  target_link_libraries(player_lib PUBLIC records)
  if(TARGET controls_extra)
    target_link_libraries(player_lib PUBLIC controls_extra)
  endif()
endif()

if(TARGET platform_ui_testing_support)
  set(_browsing_tests ${CMAKE_CURRENT_LIST_DIR}/tests)
  corvane_add_test(player_browsing_pages_tests
    SOURCES ${_browsing_tests}/browsing_pages_test.cpp
    LIBS player_lib testing_support)
  corvane_add_test(player_browsing_tests
    SOURCES ${_browsing_tests}/browsing_album_page_test.cpp ${_browsing_tests}/browsing_track_list_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support)
endif()

find_package(Qt6 REQUIRED COMPONENTS Test)
if(TARGET platform_ui_testing_support)
  corvane_add_test(player_browsing_two_tests
    SOURCES ${_browsing_tests}/browsing_paging_test.cpp ${_browsing_tests}/browsing_navigation_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support Qt6::Test)
endif()

# Browsing a library that the real Setlister built (skipped without X).
if(TARGET platform_ui_testing_support)
  corvane_add_test(player_browsing_end_to_end_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/browsing_end_to_end_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
            ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support
    PROPERTIES RUN_SERIAL TRUE)
  target_compile_definitions(player_browsing_end_to_end_tests PRIVATE SETLISTER_EXE="$<TARGET_FILE:Setlister>")
  add_dependencies(player_browsing_end_to_end_tests Setlister)
endif()

# Mouse only under X: the demo folder and a Setlister library (skipped without X).
if(TARGET platform_ui_testing_support)
  corvane_add_test(player_browsing_mouse_run_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/browsing_mouse_run_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
            ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support Qt6::Test
    PROPERTIES RUN_SERIAL TRUE)
  target_compile_definitions(player_browsing_mouse_run_tests PRIVATE SETLISTER_EXE="$<TARGET_FILE:Setlister>"
    MAKE_DEMO="${PROJECT_SOURCE_DIR}/scripts/make-demo" BUILD_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(player_browsing_mouse_run_tests Setlister demo_art)
endif()
