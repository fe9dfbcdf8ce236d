# The main window's the poll timer and the key map.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE ${CMAKE_CURRENT_LIST_DIR}/form1_keys.cpp)
endif()
