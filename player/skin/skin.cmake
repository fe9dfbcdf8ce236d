# The main window's skin loader, the cover layout and the main layout.
if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/form1_skin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_loader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_loader_main_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cover_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_binding.cpp)
  target_link_libraries(player_lib PUBLIC skin_records skin_bindings controls_extra)
  if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/tests/skin_loader_test.cpp AND TARGET platform_ui_testing_support)
    corvane_add_test(player_skin_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/skin_loader_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/skin_cover_layout_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/skin_binding_test.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
  endif()
endif()
