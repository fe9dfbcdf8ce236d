# The main window's skin loader, the cover layout and the main layout.

# The per-file readers of the screens' skins ("<file>_ini.cpp"), over the
# skin records' control interfaces only: no window, so the fuzz targets and
# the tests run them over fakes.
file(GLOB PLAYER_SKIN_READER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_ini.cpp)
add_library(player_skin_readers STATIC ${CMAKE_CURRENT_LIST_DIR}/skin_reading.cpp ${PLAYER_SKIN_READER_SOURCES})
target_link_libraries(player_skin_readers PUBLIC skin_records)
target_include_directories(player_skin_readers PUBLIC ${PROJECT_SOURCE_DIR})

if(TARGET platform_ui)
  target_sources(player_lib PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/form1_skin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_loader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_loader_main_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cover_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_binding.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skin_pictures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/form1_skin_readers.cpp)
  target_link_libraries(player_lib PUBLIC skin_records skin_bindings controls_extra player_skin_readers)
  if(TARGET platform_ui_testing_support)
    corvane_add_test(player_skin_tests
      SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/skin_loader_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/skin_cover_layout_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/skin_binding_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/skin_screen_readers_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/skin_screen_shots_test.cpp
              ${CMAKE_CURRENT_LIST_DIR}/tests/skin_window_screens_test.cpp
              ${PLAYER_TEST_SUPPORT}/player_fixture.cpp
              ${PLAYER_TEST_SUPPORT}/test_main_player.cpp
      LIBS player_lib platform_ui_testing_support testing_support)
  endif()
endif()

# The readers over fake controls: no window, no display.
corvane_add_test(player_skin_readers_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/tests/skin_readers_test.cpp
          ${CMAKE_CURRENT_LIST_DIR}/tests/skin_readers_screens_test.cpp
  LIBS player_skin_readers testing_support)

# libFuzzer targets of the reader families, one a family, each run for a
# few seconds over seeds the tests' own writers write.
set(_skin_fuzz_out ${CORVANE_FUZZ_OUT}/skin_readers_fuzz)
corvane_add_fuzzer(skin_fuzz_seeds SEEDS DIR skin_readers_fuzz RUN ${_skin_fuzz_out}
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/skin_fuzz_seeds.cpp LIBS skin_records)
foreach(family bars styles nav search now_playing tracklist operator play search_screens letters charts decades queue genres)
  corvane_add_fuzzer(skin_fuzz_${family} DIR skin_readers_fuzz
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/fuzz/skin_readers_fuzz.cpp LIBS player_skin_readers
    DEFINITIONS SKIN_FUZZ_FAMILY="${family}")
  corvane_add_fuzz_test(skin_readers_fuzz_${family} TIMEOUT 120
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/fuzz/skin_fuzz_run.sh ${_skin_fuzz_out} ${family} 5)
endforeach()
