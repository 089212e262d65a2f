# Replay and evaluation speed per mode, row texts included; the Wirbelo list
# of an athlete (its blob maker comes with the storage library).
add_executable(bench_evaluation ${CMAKE_CURRENT_LIST_DIR}/bench_evaluation.cpp)
target_link_libraries(bench_evaluation PRIVATE wirbelo_evaluation wirbelo_storage benchmark::benchmark)
target_include_directories(bench_evaluation PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
