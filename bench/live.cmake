# A 60-minute live measurement through the frame reader, the decoder and the
# live views of the main window (offscreen), fed from a recorded byte stream.
add_executable(bench_live ${CMAKE_CURRENT_LIST_DIR}/bench_live.cpp)
target_link_libraries(bench_live PRIVATE wirbelo_app_ui benchmark::benchmark)
target_include_directories(bench_live PRIVATE ${CMAKE_SOURCE_DIR}/tests/app)
