# The trend of an athlete with many measurements, beside the list it comes from.
add_executable(bench_trend ${CMAKE_CURRENT_LIST_DIR}/bench_trend.cpp)
target_link_libraries(bench_trend PRIVATE wirbelo_presentation benchmark::benchmark)
target_include_directories(bench_trend PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
