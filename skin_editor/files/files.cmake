target_sources(skin_editor_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/skin_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/standin_layouts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cover_layout.cpp)
corvane_add_test(restyler_files_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/skin_files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/cover_layout_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  LIBS skin_editor_lib platform_ui_testing testing_support)
