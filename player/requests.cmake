# The main window's prices, the play queue, the play options screen and the queue screen.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_requests.cpp)
endif()
