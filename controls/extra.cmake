# The slider, the animated GIF control and the window helpers.
set(_extra_dir ${CMAKE_CURRENT_LIST_DIR})
add_library(controls_extra STATIC
  ${_extra_dir}/gif/gif_decoder.cpp
  ${_extra_dir}/gif/gif_compose.cpp
  ${_extra_dir}/gif/gif_encoder.cpp
)
target_include_directories(controls_extra PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(controls_extra PUBLIC Qt6::Widgets)

if(EXISTS ${_extra_dir}/tests/gif_decoder_test.cpp)
  corvane_add_test(gif_tests
    SOURCES
      ${_extra_dir}/tests/gif_decoder_test.cpp
    LIBS controls_extra testing_support)
endif()
