// A library of its own that binds a record, loaded by the records test to show
// that a record bound in two libraries is one object.
#include "platform/records/testing/probe_record.h"

extern "C" void* probeRecord() {
  return &teskal::records::bind<teskal::records::testing::PROBE_T>("PROBE-COMPARTIDO");
}
