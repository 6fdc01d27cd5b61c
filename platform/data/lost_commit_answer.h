#pragma once
// For the tests of a save whose commit's answer is lost: the next commit on
// this thread (Transaction::commit) is made on the server, then its
// connection closes and commit() throws as a connection lost before the
// answer came.
namespace teskal::data {

void loseNextCommitAnswer();

}  // namespace teskal::data
