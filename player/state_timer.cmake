# The main window's the state timer, random play and the song facts.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_state_timer.cpp)
endif()
