# The history, Top 20 and decades screens and the historic chart files.
add_library(player_charts_files STATIC ${CMAKE_CURRENT_LIST_DIR}/chart_files.cpp)
target_include_directories(player_charts_files PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(player_charts_files PUBLIC platform records)
target_link_libraries(player_lib PUBLIC player_charts_files)
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/form1_charts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_history.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_top20.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_decades.cpp)
endif()

corvane_add_test(player_chart_files_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/chart_files_test.cpp
  LIBS player_charts_files testing_support)
target_compile_definitions(player_chart_files_tests PRIVATE
  SHIPPED_CHARTS="${PROJECT_SOURCE_DIR}/scripts/demo-charts")
find_package(Qt6 REQUIRED COMPONENTS Test)
if(TARGET platform_ui_testing_support)
  corvane_add_test(player_charts_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/charts_screens_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support Qt6::Test)
  target_compile_definitions(player_charts_tests PRIVATE
    SHIPPED_CHARTS="${PROJECT_SOURCE_DIR}/scripts/demo-charts")
endif()

# The real player on the demo folder (skipped without X).
if(TARGET platform_ui_testing_support)
  corvane_add_test(player_charts_demo_run_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/charts_demo_run_test.cpp
            ${PLAYER_TEST_SUPPORT}/player_fixture.cpp ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
    LIBS player_lib platform_ui_testing_support testing_support Qt6::Test
    PROPERTIES RUN_SERIAL TRUE)
  target_compile_definitions(player_charts_demo_run_tests PRIVATE SETLISTER_EXE="$<TARGET_FILE:Setlister>"
    MAKE_DEMO="${PROJECT_SOURCE_DIR}/scripts/make-demo" BUILD_DIR="${CMAKE_BINARY_DIR}")
  add_dependencies(player_charts_demo_run_tests Setlister demo_art)
endif()
