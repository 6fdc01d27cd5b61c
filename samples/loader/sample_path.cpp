// A library found only through TESKAL_LIBRARY_PATH.
#include "platform/objects/library.h"

namespace {
int registrations = 0;
}

extern "C" __attribute__((visibility("default"))) int sample_path_registrations() {
  return registrations;
}

TESKAL_LIBRARY_ENTRY() { ++registrations; }
