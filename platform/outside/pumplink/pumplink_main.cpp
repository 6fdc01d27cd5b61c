// PUMPLINK: the station provider's client stand-in (pumplink.h).
#include <cstdio>
#include <string>
#include <vector>

#include "platform/outside/pumplink/pumplink.h"

// Passes on the arguments without the program's name; the result of ejecutar becomes the exit
// code, with its reason on standard error.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const int r = teskal::pumplink::ejecutar(args, error);
  if (r != 0) std::fprintf(stderr, "PUMPLINK: %s\n", error.c_str());
  return r;
}
