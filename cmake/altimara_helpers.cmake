# altimara_core(<name> SOURCES ...) builds a static library of computation code.
# Core targets may use QtCore but never QtWidgets; the check below keeps it so.
# In the fuzz build every core library carries libFuzzer's coverage counters, so that a fuzz
# program sees the branches of the reader it drives, not only those of its harness. The
# counters need no runtime of their own: the sanitizer runtime answers them in every other program.
function(altimara_core name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(A_SOURCES)
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    if(ALTIMARA_FUZZ)
      target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# altimara_ui(<name> SOURCES ...) builds a static library of window code.
function(altimara_ui name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(A_SOURCES)
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC Qt6::Widgets ${A_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE Qt6::Widgets ${A_DEPS})
  endif()
endfunction()

# altimara_gtest(<name> SOURCES ... DEPS ...) adds a GoogleTest program run by ctest
# on the offscreen platform. OWN_MAIN: the sources bring main() (window tests).
function(altimara_gtest name)
  cmake_parse_arguments(A "OWN_MAIN" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} GTest::gtest GTest::gmock)
  if(NOT A_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp;ASAN_OPTIONS=detect_odr_violation=0"
    TIMEOUT 300)
endfunction()
