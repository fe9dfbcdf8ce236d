# Damaged skins into the whole player and the whole editor, each case in a
# child process under a time and memory limit (a tool, not a timing); the
# short runs below keep both targets working in CI.
add_executable(bench_skin_damage_run ${CMAKE_CURRENT_LIST_DIR}/skin_damage_run.cpp)
target_link_libraries(bench_skin_damage_run PRIVATE player_lib coin_lib skin_editor_lib platform_ui_testing_support)
target_include_directories(bench_skin_damage_run PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(bench_skin_damage_run make_default_skin)
if(TARGET Setlister)
  target_compile_definitions(bench_skin_damage_run PRIVATE SETLISTER_EXE="$<TARGET_FILE:Setlister>")
  add_dependencies(bench_skin_damage_run Setlister)
endif()
foreach(program player editor)
  add_test(NAME skin_damage_${program}_short
    COMMAND bash ${PROJECT_SOURCE_DIR}/player/skin/fuzz/whole_program_run.sh ${CORVANE_BIN_DIR}
            ${CMAKE_BINARY_DIR}/skin_damage_${program} ${program} 20)
  set_tests_properties(skin_damage_${program}_short PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endforeach()
# Every file the programs keep in their folder, damaged by the kinds whose
# name holds "number", into the start of the program that reads it.
add_test(NAME skin_damage_folder_files_short
  COMMAND bash ${PROJECT_SOURCE_DIR}/player/skin/fuzz/whole_program_run.sh ${CORVANE_BIN_DIR}
          ${CMAKE_BINARY_DIR}/skin_damage_files files number)
set_tests_properties(skin_damage_folder_files_short PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
