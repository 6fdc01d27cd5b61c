#pragma once
// For the tests of a save whose commit's answer is lost.
#include <functional>

namespace teskal::data {

// The next commit on this thread (Transaction::commit) is made on the
// server, then `meanwhile` runs (a test kills the server there), then its
// connection closes as one lost before the answer came.
void loseNextCommitAnswer(std::function<void()> meanwhile = {});

// The next commit on this thread runs `meanwhile` just before its COMMIT is
// sent (a test kills the server there): the COMMIT then goes out on a
// connection that is gone.
void beforeNextCommit(std::function<void()> meanwhile);

}  // namespace teskal::data
