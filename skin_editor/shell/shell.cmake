target_sources(skin_editor_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/startup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_paths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/colour_chooser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form4.cpp
  ${CMAKE_CURRENT_LIST_DIR}/form5.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/caption_fit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_places.cpp)
corvane_add_test(restyler_shell_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/startup_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/file_controls_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/colour_chooser_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/texture_viewer_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/caption_fit_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  LIBS skin_editor_lib platform_ui_testing testing_support)
# The Texture Viewer over a generated skin, drawn on a real X display
# (CORVANE_SCREENSHOT_DIR); run under Xvfb only.
add_executable(restyler_texture_viewer_shot ${CMAKE_CURRENT_LIST_DIR}/tests/texture_viewer_shot.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/screenshot_run.cpp)
target_link_libraries(restyler_texture_viewer_shot PRIVATE skin_editor_lib platform_ui_testing_support testing_support)
# The editor's own windows over a loaded skin, one picture each, on a real
# X display (CORVANE_SCREENSHOT_DIR); run under Xvfb only.
add_executable(restyler_windows_shot ${CMAKE_CURRENT_LIST_DIR}/tests/windows_shot.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/tests/screenshot_run.cpp)
target_link_libraries(restyler_windows_shot PRIVATE skin_editor_lib platform_ui_testing_support testing_support)

# Save Skin killed at random points, in a program of its own.
add_executable(restyler_save_loop ${CMAKE_CURRENT_LIST_DIR}/tests/save_loop_main.cpp)
target_link_libraries(restyler_save_loop PRIVATE skin_editor_lib platform_ui_testing_support)
corvane_add_test(restyler_save_kill_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/save_kill_test.cpp
  LIBS testing_support)
target_compile_definitions(restyler_save_kill_tests PRIVATE SAVE_LOOP_EXE="$<TARGET_FILE:restyler_save_loop>")
add_dependencies(restyler_save_kill_tests restyler_save_loop)

# The editor's windows on an X server of the test's own, with openbox and
# without a window manager (skipped without a display to start from).
pkg_check_modules(EDITOR_X REQUIRED IMPORTED_TARGET x11 xtst)
# Its own main starts the X server.
corvane_add_test(restyler_windows_x_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/windows_on_x_test.cpp ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  LIBS skin_editor_lib platform_ui_testing_support testing_support PkgConfig::EDITOR_X)
target_compile_definitions(restyler_windows_x_tests PRIVATE MAKE_DEFAULT_SKIN="$<TARGET_FILE:make_default_skin>")
add_dependencies(restyler_windows_x_tests make_default_skin)
