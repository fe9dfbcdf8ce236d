# The main window's playback and the now-playing screen.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_playback.cpp)
endif()
