# tamion_add_test(NAME SOURCES file... LIBS lib... [LABELS label...])
# One Qt Test executable per call, registered with CTest and run offscreen.
function(tamion_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS;FIXTURES" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} Qt6::Test)
  # Foreign lists are read by the helper program, wherever a test opens one.
  add_dependencies(${name} tamion-list-reader)
  target_compile_definitions(${name} PRIVATE
    TAMION_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAMION_SHARED_DIR="${PROJECT_SOURCE_DIR}/../shared")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    # A crash fails fast instead of hanging in Qt Test's stack dumper; nothing runs forever.
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTEST_DISABLE_STACK_DUMP=1"
    TIMEOUT 600
    LABELS "${T_LABELS}")
  if(T_FIXTURES)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "${T_FIXTURES}")
  endif()
endfunction()
