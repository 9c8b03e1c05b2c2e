# The benchmark's smoke test: generates the small database into a scratch
# folder and runs every operation once over it. It checks that both tools
# work and that the generated data keeps the program's invariants; the
# times it prints are not judged. The cash vouchers are set to another
# count than the size's, and the description must show them and their
# account rows, and the contracts.
#
#   cmake -DGENERATE=<bench_generate> -DRUN=<bench_run> -DFOLDER=<scratch folder> -P bench_smoke.cmake

file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
# Seed 7: the customer of the thousand-line invoice, whose cheque the runs save, has a title longer
# than a cheque's debtor column.
execute_process(COMMAND "${GENERATE}" small "${FOLDER}" --seed 7 --cash-rows 700 RESULT_VARIABLE generated)
if(NOT generated EQUAL 0)
  message(FATAL_ERROR "bench_generate small failed (${generated})")
endif()
# The small size has 500 cash vouchers and 12,000 account rows, and 2,000 contracts.
file(STRINGS "${FOLDER}/bench_small.ini" counts REGEX "^(KASA|CARI_HAREKET|SOZLESME)=")
list(FIND counts "KASA=700" cash)
list(FIND counts "CARI_HAREKET=12200" ledger)
list(FIND counts "SOZLESME=2000" contracts)
if(cash EQUAL -1 OR ledger EQUAL -1 OR contracts EQUAL -1)
  file(REMOVE_RECURSE "${FOLDER}")
  message(FATAL_ERROR "--cash-rows 700: the description holds ${counts}")
endif()
# The contracts go in once: adding them to a database that holds them is refused, and the file is left as it was.
file(SIZE "${FOLDER}/bench_small.gdb" sizeBefore)
execute_process(COMMAND "${GENERATE}" --add-contracts small "${FOLDER}" RESULT_VARIABLE added ERROR_VARIABLE addedErr)
file(SIZE "${FOLDER}/bench_small.gdb" sizeAfter)
string(FIND "${addedErr}" "holds 2000 generated contracts already" refused)
if(added EQUAL 0 OR refused EQUAL -1 OR NOT sizeBefore EQUAL sizeAfter)
  file(REMOVE_RECURSE "${FOLDER}")
  message(FATAL_ERROR "bench_generate --add-contracts on a database with its contracts (${added}) gave:\n${addedErr}")
endif()
# --list names the operations with their timing and goals and measures nothing.
execute_process(COMMAND "${RUN}" "${FOLDER}/bench_small.gdb" --list RESULT_VARIABLE listed OUTPUT_VARIABLE operations)
string(FIND "${operations}" "program_start\tcold\t" coldOnly)
string(FIND "${operations}" "ledger_window_open\twarm+cold\t≤ 1.5× Qt floor, large < 300 ms\t" warmAndCold)
if(NOT listed EQUAL 0 OR coldOnly EQUAL -1 OR warmAndCold EQUAL -1 OR operations MATCHES "BENCH op=|check cached")
  file(REMOVE_RECURSE "${FOLDER}")
  message(FATAL_ERROR "bench_run --list (${listed}) gave:\n${operations}")
endif()
# A write measured cold: each side once in a new process that builds only the invoice operations, times
# the save and gives what it wrote; the two sides' rows must be the same, as in the warm runs. The program
# start is measured only cold, by the runner itself.
execute_process(COMMAND "${RUN}" "${FOLDER}/bench_small.gdb" --only invoice_save_50,program_start --cold-only
                        --cold-runs 1
                RESULT_VARIABLE coldRan OUTPUT_VARIABLE coldOut ERROR_VARIABLE coldErr)
string(REGEX MATCH "BENCH op=invoice_save_50 size=small ours_ms=-1\\.000 [^\n]* cold_ours_ms=[0-9.]+ cold_bare_ms=[0-9.]+ "
       coldLine "${coldOut}")
string(FIND "${coldErr}" "invoice_save_50 cold: ours" coldTimed)
string(FIND "${coldErr}" "results compared" coldCompared)
string(FIND "${coldOut}" "BENCH op=program_start size=small" started)
if(NOT coldRan EQUAL 0 OR coldLine STREQUAL "" OR coldTimed EQUAL -1 OR coldCompared EQUAL -1 OR started EQUAL -1)
  file(REMOVE_RECURSE "${FOLDER}")
  message(FATAL_ERROR "bench_run --cold-only (${coldRan}) gave:\n${coldOut}\n${coldErr}")
endif()
# Every operation warm once; a cold pass over all of them would take longer than the suite allows.
execute_process(COMMAND "${RUN}" "${FOLDER}/bench_small.gdb" --runs 1 --cold-runs 0 RESULT_VARIABLE ran)
file(REMOVE_RECURSE "${FOLDER}")
if(NOT ran EQUAL 0)
  message(FATAL_ERROR "bench_run failed (${ran})")
endif()
