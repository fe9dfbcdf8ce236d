# The main window's the album page, the library tabs, the track list and the quick-jump covers.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_browsing.cpp)
endif()
