#pragma once
// The database client library, started once for the whole program.

namespace teskal::data {

// Starts the client library once, from whichever thread comes first; every
// opening of a connection calls it.
void startClientLibrary();

}  // namespace teskal::data
