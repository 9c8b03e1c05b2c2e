# The benchmark's smoke test: generates the small database into a scratch
# folder and runs every operation once over it. It checks that both tools
# work and that the generated data keeps the program's invariants; the
# times it prints are not judged.
#
#   cmake -DGENERATE=<bench_generate> -DRUN=<bench_run> -DFOLDER=<scratch folder> -P bench_smoke.cmake

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
execute_process(COMMAND "${GENERATE}" small "${FOLDER}" RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
  message(FATAL_ERROR "bench_generate small failed (${generated})")
endif()
execute_process(COMMAND "${RUN}" "${FOLDER}/bench_small.gdb" --runs 1 RESULT_VARIABLE ran)
file(REMOVE_RECURSE "${FOLDER}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "bench_run failed (${ran})")
endif()
