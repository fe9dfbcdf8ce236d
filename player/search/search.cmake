# The search keyboard, its live album matches and the song search.
add_library(player_search_scan STATIC ${CMAKE_CURRENT_LIST_DIR}/search_scan.cpp)
target_include_directories(player_search_scan PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(player_search_scan PUBLIC platform records)
target_link_libraries(player_lib PUBLIC player_search_scan)
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_search.cpp)
endif()

find_package(Qt6 REQUIRED COMPONENTS Test)
if(TARGET platform_ui_testing_support)
  corvane_add_test(player_search_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/search_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support Qt6::Test)
endif()
