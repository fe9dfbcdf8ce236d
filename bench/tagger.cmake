# The tag editor: "Populate ALL From Filename" over a folder of 1,000 WAV
# files, lengths measured, every side file written.
if(TARGET tagger_lib AND TARGET platform_ui_testing_support)
  add_executable(bench_tagger ${CMAKE_CURRENT_LIST_DIR}/tagger_bench.cpp ${CMAKE_CURRENT_LIST_DIR}/window_bench_main.cpp)
  target_link_libraries(bench_tagger PRIVATE tagger_lib platform_ui_testing_support testing_support
    benchmark::benchmark)
endif()
