# The failed cases of a ctest log (LastTest.log), one line each, as
# ./teskal test prints them after a run:
#   falló: Suite.Case                       a case gtest reports failed
#   falló: Suite (SetUpTestSuite o TearDownTestSuite)
#                                           the suite's own set-up or tear-down
#   falló (terminó el proceso): Suite.Case  the case running when the entry's
#                                           process ended before gtest's summary
#   falló (al terminar el proceso): Entry   an entry that failed after all its
#                                           cases passed (a leak report)
#   falló: Entry                            an entry that is no gtest program
# Only the entries ctest itself failed are read: its verdict comes after the
# entry's output ("Test Passed." or "Test Failed."), which nothing the entry
# runs can write. Within the output gtest's lines are read wherever they
# stand in a line: a program a case started writes into the same output, and
# its words may run into one of them ("…/kwx: 3: [       OK ] Suite.Case").

function reset() {
  inside = 0; gtest = 0; summary = 0; run = ""; nfailed = 0
}

# The case a gtest line of the form "[ TAG ] Suite.Case…" names, or "".
function named(line, tag,    rest) {
  if (!match(line, "\\[ *" tag " *\\] [^ ,]+\\.[^ ,]+")) return ""
  rest = substr(line, RSTART, RLENGTH)
  return substr(rest, index(rest, "] ") + 2)
}

BEGIN { reset() }

/^[0-9]+\/[0-9]+ Testing: / {
  reset()
  entry = substr($0, index($0, ": ") + 2)
  next
}

!inside && /^Output:$/ { inside = 1; next }
inside && $0 == "<end of output>" { inside = 0; next }

inside {
  if (index($0, "[==========] ")) gtest = 1
  if ($0 ~ /\[==========\] [0-9]+ tests? from [0-9]+ test suites? ran\./) summary = 1
  if ((c = named($0, "RUN")) != "") { run = c; gtest = 1 }
  if ((c = named($0, "(OK|SKIPPED)")) != "" && c == run) run = ""
  if ((c = named($0, "FAILED")) != "") {
    if (c == run) run = ""
    failed[++nfailed] = c
  }
  if (match($0, /\[  FAILED  \] [^ ,]+: SetUpTestSuite or TearDownTestSuite/)) {
    c = substr($0, RSTART + 13, RLENGTH - 13)
    failed[++nfailed] = substr(c, 1, index(c, ":") - 1) " (SetUpTestSuite o TearDownTestSuite)"
  }
  next
}

/^Test (Failed|Not Run)/ {
  if (!gtest) { print "falló: " entry; next }
  for (i = 1; i <= nfailed; i++) print "falló: " failed[i]
  if (!summary) print "falló (terminó el proceso): " (run != "" ? run : entry)
  else if (nfailed == 0) print "falló (al terminar el proceso): " entry
}
