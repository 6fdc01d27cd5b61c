#pragma once
// The one spelling of a library's name, used by the loader and by the form
// registry alike, so that "SalesDesk.DLL", "salesdesk" and "libSALESDESK.so"
// name one library everywhere:
//   - only the last path piece counts ("C:\\Teskal\\SalesDesk.DLL");
//   - blanks around it are dropped, letters upper-cased (ASCII);
//   - every trailing ".DLL", ".SO", ".OCX", ".EXE" is dropped, any case;
//   - a "lib" prefix is dropped when the name ended in ".so" (our own file
//     names; "LIBROS.DLL" keeps it);
//   - what is left must be letters, digits, "_", "-" and inner dots
//     ("A.B.DLL" is the library "A.B", file libA.B.so; never "A").
// Empty when no usable name is left. Applying it twice changes nothing.
// Object ids ("PRINTKIT.CLSIMPDOC") are no library names: their library is
// the part before the first dot, and only that part comes here.
#include <string>
#include <string_view>

namespace teskal::objects {

std::string normaliseLibraryName(std::string_view name);

}  // namespace teskal::objects
