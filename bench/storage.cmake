# Opening an athlete's measurement list and building its rows, database read included.
add_executable(bench_storage ${CMAKE_CURRENT_LIST_DIR}/bench_storage.cpp)
target_link_libraries(bench_storage PRIVATE wirbelo_storage benchmark::benchmark)
target_include_directories(bench_storage PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
