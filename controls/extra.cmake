# The slider, the animated GIF control and the window helpers.
set(_extra_dir ${CMAKE_CURRENT_LIST_DIR})
find_package(Qt6 REQUIRED COMPONENTS Network)
add_library(controls_extra STATIC
  ${_extra_dir}/gif/gif_decoder.cpp
  ${_extra_dir}/gif/gif_compose.cpp
  ${_extra_dir}/gif/gif_encoder.cpp
  ${_extra_dir}/gif/ani_gif.cpp
  ${_extra_dir}/gif/remote_read.cpp
  ${_extra_dir}/slider/slider.cpp
  ${_extra_dir}/window/twips.cpp
  ${_extra_dir}/window/reveal.cpp
  ${_extra_dir}/window/system_helpers.cpp
  ${_extra_dir}/window/style.cpp
)
target_include_directories(controls_extra PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(controls_extra PUBLIC controls_button platform_system platform_ui platform_files Qt6::Widgets Qt6::Network)

corvane_add_test(gif_tests
  SOURCES
    ${_extra_dir}/tests/gif_decoder_test.cpp
  LIBS controls_extra testing_support)

find_package(Qt6 REQUIRED COMPONENTS Test)
corvane_add_test(gif_control_tests
  SOURCES ${_extra_dir}/tests/gif_control_test_main.cpp ${_extra_dir}/tests/gif_remote_test.cpp
  LIBS controls_extra Qt6::Test testing_support)
# The same program on the X display (skips itself without one).
add_test(NAME gif_control_on_x COMMAND gif_control_tests --gtest_filter=ControlOnScreen.*)
set_tests_properties(gif_control_on_x PROPERTIES
  ENVIRONMENT "EXTRA_GIF_ON_X=1" RESOURCE_LOCK x11_keyboard TIMEOUT 60)

corvane_add_test(extra_window_tests
  SOURCES ${_extra_dir}/tests/extra_window_test.cpp ${_extra_dir}/tests/extra_test_main.cpp
  LIBS controls_extra)

corvane_add_test(slider_tests
  SOURCES ${_extra_dir}/tests/slider_test.cpp ${_extra_dir}/tests/extra_test_main.cpp
  LIBS controls_extra)

# The window style class's requests on the X display (skips itself without one).
pkg_check_modules(CONTROLS_STYLE_X REQUIRED IMPORTED_TARGET x11)
add_executable(style_x_tests ${_extra_dir}/tests/style_x_test.cpp)
target_link_libraries(style_x_tests PRIVATE controls_extra PkgConfig::CONTROLS_STYLE_X GTest::gtest)
add_test(NAME style_x_tests COMMAND style_x_tests)
set_tests_properties(style_x_tests PROPERTIES RESOURCE_LOCK x11_keyboard TIMEOUT 60)
