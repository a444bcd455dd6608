# Cross-checks with the standard protocol-buffers library, for tests and benchmarks only: the
# .proto files below a module folder are compiled with protoc into <module>_protos, which that
# module's bench support (and so the tests and benchmarks of every module above it) links; the
# save benchmarks time the library against the codec. Generated headers are included by the
# .proto file's path, e.g. "save/records/proto/player_model.pb.h".
function(tt_add_proto_test_sources)
  if(NOT TT_TESTS AND NOT TT_BENCHMARKS)
    return()
  endif()
  foreach(m IN LISTS TT_ALL_MODULES)
    file(GLOB_RECURSE protos CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${m}/*.proto)
    if(NOT protos)
      continue()
    endif()
    find_package(Protobuf REQUIRED)
    set(gen_dir ${CMAKE_BINARY_DIR}/proto_gen)
    set(gen_sources "")
    foreach(proto IN LISTS protos)
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${proto})
      string(REGEX REPLACE "\\.proto$" "" stem ${rel})
      add_custom_command(
        OUTPUT ${gen_dir}/${stem}.pb.cc ${gen_dir}/${stem}.pb.h
        COMMAND ${CMAKE_COMMAND} -E make_directory ${gen_dir}
        COMMAND ${Protobuf_PROTOC_EXECUTABLE} --proto_path=${PROJECT_SOURCE_DIR} --cpp_out=${gen_dir} ${rel}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        DEPENDS ${protos}
        COMMENT "protoc ${rel}"
        VERBATIM)
      list(APPEND gen_sources ${gen_dir}/${stem}.pb.cc)
    endforeach()
    set_source_files_properties(${gen_sources} PROPERTIES COMPILE_OPTIONS "-w")
    add_library(${m}_protos STATIC ${gen_sources})
    target_include_directories(${m}_protos PUBLIC ${gen_dir})
    target_link_libraries(${m}_protos PUBLIC protobuf::libprotobuf)
    # A twin may import the twins of the modules below it.
    tt_module_closure(${m} closure)
    foreach(d IN LISTS closure)
      if(NOT d STREQUAL m AND TARGET ${d}_protos)
        target_link_libraries(${m}_protos PUBLIC ${d}_protos)
      endif()
    endforeach()
    tt_link_bench_support(${m} ${m}_protos)
  endforeach()
endfunction()
