target_sources(skin_editor_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form6.cpp ${CMAKE_CURRENT_LIST_DIR}/form6_editing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form6_colours.cpp ${CMAKE_CURRENT_LIST_DIR}/form6_groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_text.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_controls.cpp)
corvane_add_test(restyler_tools_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/tools_lists_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/tools_window_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/editing_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/colours_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/group_operations_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/whole_editor_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/tools_fixture.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  LIBS skin_editor_lib platform_ui_testing testing_support Qt6::Test)
# The Tools window beside the preview on a real X display; run under Xvfb only.
add_executable(restyler_tools_screenshots ${CMAKE_CURRENT_LIST_DIR}/tests/tools_screenshots.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/screenshot_run.cpp)
target_link_libraries(restyler_tools_screenshots PRIVATE skin_editor_lib platform_ui_testing_support testing_support
  Qt6::Test)
# The player loading what the group operations did, once it is saved.
if(TARGET player_lib)
  corvane_add_test(restyler_tools_player_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/player_sees_groups_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
            ${CMAKE_SOURCE_DIR}/player/tests/player_fixture.cpp
            ${CMAKE_SOURCE_DIR}/player/tests/test_main_player.cpp
    LIBS skin_editor_lib player_lib platform_ui_testing platform_ui_testing_support testing_support)
endif()
if(TARGET player_lib)
  # The same on a real X display, with pictures of both; run under Xvfb only.
  add_executable(restyler_player_groups_shot ${CMAKE_CURRENT_LIST_DIR}/tests/player_groups_shot.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp ${CMAKE_SOURCE_DIR}/player/tests/player_fixture.cpp)
  target_link_libraries(restyler_player_groups_shot PRIVATE skin_editor_lib player_lib platform_ui_testing_support
    testing_support)
endif()
