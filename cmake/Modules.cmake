# One static library per module folder, built from every .cpp below it. A module links only the
# modules it declares (and what they declare in turn); modules are declared lowest first, so a
# module can only depend on one declared before it.
#
# Files ending in _test.cpp form the module's test executable, _bench.cpp its benchmark
# executable and _fuzz.cpp one fuzz target each. A _solo_test.cpp file is a test executable of
# its own (for tests that replace global hooks such as operator new). Files under a testing/
# folder form the module's test support library <module>_testing, over the test support of the
# modules it depends on; the tests link it.
#
# The benchmarks link <module>_benchsupport instead, so that the bench build compiles none of the
# tests and their GoogleTest helpers: the testing/ sources listed as BENCH_SUPPORT in the
# module's tt_module(), over the bench support of the modules below, and what
# tt_link_bench_support() adds (the .proto cross-checks, the back-end stand-in). The test support
# links the bench support, so a build with both compiles each source once.
#
# FOLDERS, where given, orders the module's subfolders lowest first: scripts/check-layers refuses a
# production file that includes a file of a subfolder after its own (no folder cycle inside it).
#
# A module that owns something to register at start-up (records, scenes, default implementations
# of seams) has <module>/Module.h declaring `void Register<Module>Module();`. app/main calls them
# in module order; every test, benchmark and fuzz executable makes its engine world
# (engine::World::Create) and calls those of the modules it links, in the same order, before main.

set(TT_ALL_MODULES "" CACHE INTERNAL "")

function(tt_capitalize text out)
  string(SUBSTRING ${text} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${text} 1 -1 rest)
  set(${out} "${first}${rest}" PARENT_SCOPE)
endfunction()

# The module and every module it depends on, lowest first.
function(tt_module_closure name out)
  get_property(deps GLOBAL PROPERTY TT_DEPS_${name})
  set(result "")
  foreach(d IN LISTS deps)
    tt_module_closure(${d} sub)
    list(APPEND result ${sub})
  endforeach()
  list(APPEND result ${name})
  list(REMOVE_DUPLICATES result)
  # Keep the declaration order.
  set(ordered "")
  foreach(m IN LISTS TT_ALL_MODULES)
    if(m IN_LIST result)
      list(APPEND ordered ${m})
    endif()
  endforeach()
  set(${out} "${ordered}" PARENT_SCOPE)
endfunction()

# Writes the registration source of an executable that links module `name`.
function(tt_registration_source name out)
  tt_module_closure(${name} closure)
  set(includes "")
  set(calls "")
  foreach(m IN LISTS closure)
    if(EXISTS ${PROJECT_SOURCE_DIR}/${m}/Module.h)
      tt_capitalize(${m} cap)
      string(APPEND includes "#include \"${m}/Module.h\"\n")
      string(APPEND calls "    Register${cap}Module();\n")
    endif()
  endforeach()
  set(file ${CMAKE_BINARY_DIR}/registration/${name}_registration.cpp)
  set(content "// Generated: makes the program's engine world and registers the linked modules in it at\n// start-up, lowest first.\n#include \"engine/World.h\"\n${includes}\nnamespace {\n[[maybe_unused]] const bool registered = [] {\n    engine::World::Create();\n${calls}    return true;\n}();\n}  // namespace\n")
  if(EXISTS ${file})
    file(READ ${file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${file} "${content}")
  endif()
  set(${out} ${file} PARENT_SCOPE)
endfunction()

function(tt_module name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;BENCH_SUPPORT;FOLDERS" ${ARGN})
  foreach(d IN LISTS ARG_DEPENDS)
    if(NOT d IN_LIST TT_ALL_MODULES)
      message(FATAL_ERROR "Module ${name} depends on ${d}, which is not declared before it")
    endif()
  endforeach()
  set(dir ${PROJECT_SOURCE_DIR}/${name})
  file(GLOB_RECURSE all_sources CONFIGURE_DEPENDS ${dir}/*.cpp)
  # A subfolder with a CMakeLists.txt of its own builds its own targets.
  file(GLOB_RECURSE own_lists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(list_file IN LISTS own_lists)
    get_filename_component(own_dir ${list_file} DIRECTORY)
    set(kept "")
    foreach(src IN LISTS all_sources)
      string(FIND "${src}" "${own_dir}/" at)
      if(NOT at EQUAL 0)
        list(APPEND kept ${src})
      endif()
    endforeach()
    set(all_sources ${kept})
  endforeach()
  set(lib_sources "")
  set(test_sources "")
  set(bench_sources "")
  set(fuzz_sources "")
  set(support_sources "")
  set(solo_sources "")
  foreach(src IN LISTS all_sources)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
    if(src MATCHES "_solo_test\\.cpp$")
      list(APPEND solo_sources ${src})
    elseif(src MATCHES "_test\\.cpp$")
      list(APPEND test_sources ${src})
    elseif(src MATCHES "_bench\\.cpp$")
      list(APPEND bench_sources ${src})
    elseif(src MATCHES "_fuzz\\.cpp$")
      list(APPEND fuzz_sources ${src})
    elseif(rel MATCHES "/testing/")
      list(APPEND support_sources ${src})
    else()
      list(APPEND lib_sources ${src})
    endif()
  endforeach()
  set(bench_support_sources "")
  foreach(f IN LISTS ARG_BENCH_SUPPORT)
    if(NOT ${dir}/${f} IN_LIST support_sources)
      message(FATAL_ERROR "Module ${name}: BENCH_SUPPORT ${f} is not a .cpp file under a testing/ folder of ${name}")
    endif()
    list(REMOVE_ITEM support_sources ${dir}/${f})
    list(APPEND bench_support_sources ${dir}/${f})
  endforeach()
  if(NOT lib_sources)
    set(lib_sources ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${lib_sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC nlohmann_json::nlohmann_json Threads::Threads ${ARG_DEPENDS})
  set(all ${TT_ALL_MODULES})
  list(APPEND all ${name})
  set(TT_ALL_MODULES "${all}" CACHE INTERNAL "")
  set_property(GLOBAL PROPERTY TT_DEPS_${name} "${ARG_DEPENDS}")
  set_property(GLOBAL PROPERTY TT_TESTS_${name} "${test_sources}")
  set_property(GLOBAL PROPERTY TT_BENCH_${name} "${bench_sources}")
  set_property(GLOBAL PROPERTY TT_SOLO_${name} "${solo_sources}")
  set_property(GLOBAL PROPERTY TT_FUZZ_${name} "${fuzz_sources}")

  # Bench support: the BENCH_SUPPORT files over the bench support of the modules below it.
  if(TT_TESTS OR TT_BENCHMARKS)
    set(dep_bench_support "")
    foreach(d IN LISTS ARG_DEPENDS)
      list(APPEND dep_bench_support ${d}_benchsupport)
    endforeach()
    tt_support_library(${name}_benchsupport "${bench_support_sources}" ${name} ${dep_bench_support})
  endif()
  # Test support: the module's other testing/ files over its bench support and the test support
  # of the modules below it.
  if(TT_TESTS)
    set(dep_support "")
    foreach(d IN LISTS ARG_DEPENDS)
      list(APPEND dep_support ${d}_testing)
    endforeach()
    tt_support_library(${name}_testing "${support_sources}" ${name}_benchsupport ${dep_support}
                       GTest::gtest GTest::gmock)
  endif()
endfunction()

# A support library of `sources` (an interface library when there are none) over `ARGN`.
function(tt_support_library target sources)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_link_libraries(${target} PUBLIC ${ARGN})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${ARGN})
  endif()
endfunction()

# Links `lib` into the bench support of module `name`, and so into its tests and benchmarks and
# those of the modules above it.
function(tt_link_bench_support name lib)
  get_target_property(kind ${name}_benchsupport TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name}_benchsupport INTERFACE ${lib})
  else()
    target_link_libraries(${name}_benchsupport PUBLIC ${lib})
  endif()
endfunction()

# An executable of module `name`: links the module (and so what it depends on) and registers the
# modules it links before main.
function(tt_module_executable target name)
  tt_registration_source(${name} registration)
  target_sources(${target} PRIVATE ${registration})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE ${name})
endfunction()

# Gives a test, benchmark or fuzz program a data folder of its own (made at start, removed at exit)
# and the discard port as its back end, so it never touches the player's saves or the shipped
# server.
function(tt_isolated_program target)
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/test_data_dir.cpp)
endfunction()

function(tt_test_executable target name)
  tt_module_executable(${target} ${name})
  tt_isolated_program(${target})
  # Each test in a data folder of its own too, so a run of the whole program in one process
  # starts every test from no saves, as ctest's one process per test does.
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/test_case_data_dir.cpp)
  target_link_libraries(${target} PRIVATE ${name}_testing GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "TT_ASSETS_DIR=${PROJECT_SOURCE_DIR}/assets;TT_DATA_DIR=${CMAKE_BINARY_DIR}/test-data")
endfunction()

function(tt_finish_modules)
  foreach(m IN LISTS TT_ALL_MODULES)
    get_property(tests GLOBAL PROPERTY TT_TESTS_${m})
    if(TT_TESTS AND tests)
      add_executable(${m}_tests ${tests})
      tt_test_executable(${m}_tests ${m})
    endif()
    get_property(solos GLOBAL PROPERTY TT_SOLO_${m})
    if(TT_TESTS)
      foreach(t IN LISTS solos)
        get_filename_component(tname ${t} NAME_WE)
        add_executable(${tname} ${t})
        tt_test_executable(${tname} ${m})
      endforeach()
    endif()
    get_property(benches GLOBAL PROPERTY TT_BENCH_${m})
    if(TT_BENCHMARKS AND benches)
      add_executable(${m}_bench ${benches})
      tt_module_executable(${m}_bench ${m})
      tt_isolated_program(${m}_bench)
      target_link_libraries(${m}_bench PRIVATE ${m}_benchsupport benchmark::benchmark benchmark::benchmark_main)
    endif()
    get_property(fuzzers GLOBAL PROPERTY TT_FUZZ_${m})
    if(TT_FUZZ)
      foreach(f IN LISTS fuzzers)
        get_filename_component(fname ${f} NAME_WE)
        add_executable(${fname} ${f})
        tt_module_executable(${fname} ${m})
        tt_isolated_program(${fname})
        target_compile_options(${fname} PRIVATE -fsanitize=fuzzer)
        target_link_options(${fname} PRIVATE -fsanitize=fuzzer)
        set_property(GLOBAL APPEND PROPERTY TT_FUZZ_TARGETS ${fname})
      endforeach()
    endif()
  endforeach()
  if(TT_BENCHMARKS)
    add_custom_target(benchmarks)
    foreach(m IN LISTS TT_ALL_MODULES)
      if(TARGET ${m}_bench)
        add_dependencies(benchmarks ${m}_bench)
      endif()
    endforeach()
  endif()
  if(TT_FUZZ)
    get_property(all_fuzz GLOBAL PROPERTY TT_FUZZ_TARGETS)
    add_custom_target(fuzzers)
    if(all_fuzz)
      add_dependencies(fuzzers ${all_fuzz})
    endif()
  endif()
endfunction()
