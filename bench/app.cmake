# Switching the athlete in the real main window (offscreen), end to end.
add_executable(bench_athleteswitch ${CMAKE_CURRENT_LIST_DIR}/bench_athleteswitch.cpp)
target_link_libraries(bench_athleteswitch PRIVATE wirbelo_app_ui Qt6::Sql benchmark::benchmark)
target_include_directories(bench_athleteswitch PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
