# The radar server's test cases that time against the wall clock (they get the second attempt
# that tests/support/run_tests.sh gives the label). Read by ctest after the cases are listed.
set_tests_properties(ServerFirstLines.SlowFirstLinesOfOneAddressKeepNoOtherAddressWaiting
                     PROPERTIES LABELS wall-clock)
