target_sources(skin_editor_lib PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/skin_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/loaded_skin.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_player_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nav_tab_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/style_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/now_playing_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tracklist_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_layouts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/skin_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cover_layout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen_background.cpp
  ${CMAKE_CURRENT_LIST_DIR}/genre_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_choice_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/queue_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/play_options_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pin_screen_ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/decades_choosers_ini.cpp)
corvane_add_test(restyler_files_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/skin_files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/button_record_drawing_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/element_files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/element_files_cases_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/cover_layout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/skin_ini_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/main_ini_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/screen_files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/screen_files_layout_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/chooser_files_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/chooser_files_cases_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/screen_files_cases_test.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
  LIBS skin_editor_lib platform_ui_testing testing_support)
# The player's skin loader over files these writers wrote.
if(TARGET player_lib)
  corvane_add_test(restyler_player_agreement_tests
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/player_agreement_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/screen_player_agreement_test.cpp
            ${CMAKE_CURRENT_LIST_DIR}/tests/whole_skin_test.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/tests/editor_fixture.cpp
            ${CMAKE_SOURCE_DIR}/player/tests/player_fixture.cpp
            ${CMAKE_SOURCE_DIR}/player/tests/test_main_player.cpp
    LIBS skin_editor_lib player_lib platform_ui_testing platform_ui_testing_support testing_support)
endif()
# The screen files' readers under libFuzzer, run for a few seconds over
# seeds the writers print. The screen layouts' one source stands in for
# the editor's whole library, which needs a window.
foreach(t screen_files_fuzz screen_files_fuzz_seeds)
  set(_seeds)
  if(t MATCHES "seeds")
    set(_seeds SEEDS)
  endif()
  corvane_add_fuzzer(${t} ${_seeds} DIR screen_files_fuzz
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/${t}.cpp ${CMAKE_CURRENT_LIST_DIR}/screen_layouts.cpp
    LIBS skin_records INCLUDES ${PROJECT_SOURCE_DIR}/skin_editor)
endforeach()
corvane_add_fuzz_test(restyler_screen_files_fuzz TIMEOUT 300
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/screen_files_fuzz_run.sh ${CORVANE_FUZZ_OUT}/screen_files_fuzz 10)
