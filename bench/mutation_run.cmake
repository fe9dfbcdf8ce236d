# Damaged start-up files by the thousand, read by each program's own
# readers; prints its summary table (a tool, not a test or a timing).
add_executable(bench_mutation_run ${CMAKE_CURRENT_LIST_DIR}/mutation_run.cpp)
target_link_libraries(bench_mutation_run PRIVATE player_lib coin_lib tagger_lib builder_fixtures testing_support)
target_compile_definitions(bench_mutation_run PRIVATE SETLISTER_EXE="$<TARGET_FILE:Setlister>")
add_dependencies(bench_mutation_run Setlister)
