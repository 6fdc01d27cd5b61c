#pragma once
// Libraries of forms and classes, loaded by the name the callers write
// ("SALESDESK.DLL", "SEEKFORM.dll", "salesdesk"): the name resolves to our
// shared library libSALESDESK.so, searched in the program's folder, then in the
// folder of libplatform.so, then in the folders of TESKAL_LIBRARY_PATH
// (separated by ':'). A library is opened once and its entry point
// teskal_library_register() runs once, registering its forms and objects.
//
//   TESKAL_LIBRARY_ENTRY() {
//     teskal::objects::registerClass<CLSIMPDOC>("PRINTKIT.CLSIMPDOC");
//   }
//
//   if (!teskal::objects::loadLibrary("SALESDESK.DLL"))
//     show(teskal::objects::lastLibraryError());
#include <string>
#include <string_view>

#include "platform/objects/library_name.h"

namespace teskal::objects {

// Loads the library once; true when it is loaded (now or before, or linked
// into the program and marked). False on failure, never a crash; the Spanish
// reason is then in lastLibraryError().
bool loadLibrary(std::string_view name);

bool isLibraryLoaded(std::string_view name);

// A library linked into the program registers its forms and objects itself
// (at static initialisation or from main) and is marked loaded here, so that
// asking for it by name does not look for a file.
void markLibraryLoaded(std::string_view name);

// The reason of the last failed loadLibrary() of this thread.
std::string lastLibraryError();

}  // namespace teskal::objects

#define TESKAL_LIBRARY_ENTRY()                                                      \
  extern "C" __attribute__((visibility("default"))) void teskal_library_register(); \
  extern "C" __attribute__((visibility("default"))) void teskal_library_register()
