# The skinned button: model, shapes, drawing, caption and picture,
# painters and behaviour, one source per concern.
set(_button_dir ${CMAKE_CURRENT_LIST_DIR}/button)
add_library(controls_button STATIC
  ${_button_dir}/button.h
  ${_button_dir}/button_colors.cpp
  ${_button_dir}/button_model.cpp
  ${_button_dir}/button_shapes.cpp
  ${_button_dir}/button_drawing.cpp
  ${_button_dir}/button_caption.cpp
  ${_button_dir}/button_painters.cpp
  ${_button_dir}/button_behaviour.cpp
)
target_include_directories(controls_button PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(controls_button PUBLIC platform_runtime platform_files platform_ui Qt6::Widgets)

corvane_add_test(button_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/tests/button_colors_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/button_shapes_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/button_model_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/button_drawing_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/tests/button_behaviour_test.cpp
  LIBS controls_button platform_ui_testing)

# It reads the pixels back from the screen: alone, so no other test's
# window lies over it.
corvane_add_test(button_screenshot_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/button_screenshot_test_main.cpp
  LIBS controls_button platform_ui_testing_support
  PROPERTIES RUN_SERIAL TRUE)
# An empty DISPLAY names no display: the program lists and skips its test
# as without one, rather than asking Qt for an X connection that fails.
add_test(NAME button_screenshot_tests_empty_display
  COMMAND ${CMAKE_COMMAND} -E env --unset=QT_QPA_PLATFORM DISPLAY= $<TARGET_FILE:button_screenshot_tests>)

# The hover polls on the X display, with the pointer moved by the server:
# alone, so no other test's window or pointer move comes between.
find_package(X11 REQUIRED)
if(NOT TARGET X11::Xtst)
  message(FATAL_ERROR "libXtst (libxtst-dev) is needed for the hover tests on X")
endif()
corvane_add_test(hover_on_x_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/hover_on_x_test.cpp
  LIBS controls_button controls_extra platform_ui_testing_support testing_support X11::X11 X11::Xtst xcb
  PROPERTIES RUN_SERIAL TRUE)
