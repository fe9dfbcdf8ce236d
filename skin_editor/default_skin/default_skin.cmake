# The shipped skin's generator: run by scripts/make-demo from the build
# folder, never installed with the programs.
add_executable(make_default_skin ${CMAKE_CURRENT_LIST_DIR}/make_default_skin.cpp)
target_link_libraries(make_default_skin PRIVATE skin_editor_lib platform_ui_testing_support)
if(TARGET player_lib)
  corvane_add_test(default_skin_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/default_skin_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
            ${CMAKE_SOURCE_DIR}/player/tests/player_fixture.cpp
            ${CMAKE_SOURCE_DIR}/player/tests/test_main_player.cpp
    LIBS skin_editor_lib player_lib platform_ui_testing platform_ui_testing_support testing_support)
  target_compile_definitions(default_skin_tests PRIVATE MAKE_DEFAULT_SKIN="$<TARGET_FILE:make_default_skin>")
  add_dependencies(default_skin_tests make_default_skin)
endif()
