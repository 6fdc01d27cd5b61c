#include "platform/objects/library.h"

#include <gtest/gtest.h>

namespace teskal::objects {
namespace {

TEST(LibraryName, NormalisesAsCallersWriteIt) {
  struct Case {
    const char* written;
    const char* base;
  } cases[] = {
      {"SALESDESK.DLL", "SALESDESK"},
      {"SEEKFORM.dll", "SEEKFORM"},
      {"salesdesk", "SALESDESK"},
      {"C:\\Teskal\\PartyForm.DLL", "PARTYFORM"},
      {"/opt/teskal/libSTOCKDESK.so", "STOCKDESK"},
      {"  USERDESK.DLL  ", "USERDESK"},
      {"LIBRO.DLL", "LIBRO"},  // "LIB" is a prefix only of ".so" file names
      {"", ""},
      {"..", ""},
      {"SALES DESK.DLL", ""},
      {"../../lib/libfoo.so", "FOO"},  // only the base name counts, never the folder
  };
  for (const auto& c : cases) EXPECT_EQ(normaliseLibraryName(c.written), c.base) << c.written;
}

TEST(LibraryLoad, MissingLibraryFailsWithReason) {
  EXPECT_FALSE(loadLibrary("NOEXISTEDESK.DLL"));
  EXPECT_EQ(lastLibraryError(), "No se encontró la librería NOEXISTEDESK (libNOEXISTEDESK.so)");
  EXPECT_FALSE(isLibraryLoaded("NOEXISTEDESK"));
  EXPECT_FALSE(loadLibrary("a/b c"));
  EXPECT_EQ(lastLibraryError(), "El nombre de librería \"a/b c\" no es válido");
}

TEST(LibraryLoad, LinkedLibraryMarkedLoadedNeedsNoFile) {
  EXPECT_FALSE(isLibraryLoaded("ENLAZADA.DLL"));
  markLibraryLoaded("enlazada");
  EXPECT_TRUE(isLibraryLoaded("Enlazada.dll"));
  EXPECT_TRUE(loadLibrary("ENLAZADA.DLL"));
}

}  // namespace
}  // namespace teskal::objects
