target_sources(skin_editor_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form1_handlers.cpp ${CMAKE_CURRENT_LIST_DIR}/element_kinds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_groups.cpp ${CMAKE_CURRENT_LIST_DIR}/button_handlers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_drag.cpp ${CMAKE_CURRENT_LIST_DIR}/element_groups.cpp
  ${CMAKE_CURRENT_LIST_DIR}/element_handlers.cpp)
find_package(Qt6 REQUIRED COMPONENTS Test)
corvane_add_test(restyler_preview_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/preview_layout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/element_kinds_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/button_groups_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/button_selection_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/button_picture_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/button_drag_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/element_table_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/element_behaviour_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  LIBS skin_editor_lib platform_ui_testing testing_support Qt6::Test)
# The preview and the File Controls window drawn on a real X display, one
# picture a screen panel (CORVANE_SCREENSHOT_DIR); run under Xvfb only.
add_executable(restyler_screenshots ${CMAKE_CURRENT_LIST_DIR}/tests/screenshots.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp)
target_link_libraries(restyler_screenshots PRIVATE skin_editor_lib platform_ui_testing_support testing_support)
# A button selected, given a picture and dragged, drawn on a real X display.
add_executable(restyler_button_screenshots ${CMAKE_CURRENT_LIST_DIR}/tests/button_screenshots.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/screenshot_run.cpp)
target_link_libraries(restyler_button_screenshots PRIVATE skin_editor_lib platform_ui_testing_support testing_support
  Qt6::Test)
# Panels, covers and labels selected and dragged, drawn on a real X display.
add_executable(restyler_element_screenshots ${CMAKE_CURRENT_LIST_DIR}/tests/element_screenshots.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/screenshot_run.cpp)
target_link_libraries(restyler_element_screenshots PRIVATE skin_editor_lib platform_ui_testing_support testing_support
  Qt6::Test)
