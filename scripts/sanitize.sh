#!/usr/bin/env bash
# Builds the platform, posting and invoice tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into ./build-asan and runs them; any sanitizer
# report fails the run. NORELSA_JOBS limits the jobs; extra arguments go to ctest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/deps.sh"
tests=(tst_platform tst_data tst_columnwidths tst_accounts tst_moneybooks tst_stock tst_invoicing tst_invoiceposting
  tst_invoicevoucher)
# The libraries none of the other tests links, which tst_columnwidths links for
# their column lists: linked from ./build, as the program ships (built there
# first, nothing to do after scripts/test.sh), not compiled under the sanitizers
# (cmake/prebuilt.cmake). Every library the other eight tests link is compiled
# under them.
prebuilt=(norelsa_admin norelsa_contractbook norelsa_orders norelsa_personnel norelsa_production
  norelsa_realestate_travel norelsa_translation norelsa_transport)
TIMEFORMAT="sanitizer build: %lR wall, %lU user, %lS system"
root="$(cd "$here/.." && pwd)"
time {
  # A configured ./build is only brought up to date (after scripts/test.sh: nothing to do).
  if [ -f "$root/build/build.ninja" ]; then
    cmake --build "$root/build" -j "${NORELSA_JOBS:-$(nproc)}" --target "${prebuilt[@]}"
  else
    "$here/build.sh" --target "${prebuilt[@]}"
  fi
  # Each test a program of its own, named after it: a folder's shared test program
  # would link, and so build under the sanitizers, every library its tests use.
  NORELSA_BUILD_DIR=build-asan BUILD_TYPE=Debug "$here/build.sh" -DNORELSA_SANITIZE=ON -DNORELSA_TEST_PROGRAMS=each \
    -DNORELSA_PREBUILT_DIR="$root/build" -DNORELSA_PREBUILT_LIBRARIES="$(IFS=';'; echo "${prebuilt[*]}")" \
    --target "${tests[@]}"
}
source "$here/fbserver.sh"
fbserver_start
trap fbserver_stop EXIT
cd "$here/../build-asan"
# Qt and the Firebird client keep some memory to the end of the process on
# purpose; leaks are not reported, every other error is.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
TIMEFORMAT="sanitizer tests: %lR wall, %lU user, %lS system"
time QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "${NORELSA_JOBS:-$(nproc)}" -R "$pattern" "$@"
