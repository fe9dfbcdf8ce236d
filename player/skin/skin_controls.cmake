# The player's skinned controls: the skinned button, and the slider over
# the picture slider.
if(TARGET platform_ui AND TARGET controls_extra)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/skin_controls.cpp)
  target_link_libraries(player_lib PUBLIC controls_extra)
endif()
