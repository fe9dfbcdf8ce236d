# The main window's the skin loader, the cover layout and the main layout.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_skin.cpp)
endif()
