/*
 * Checks that the many spellings of a library's name meet in one, first on the normaliser alone
 * and then through the loader. The loader tests mark a library under one spelling and ask for it
 * under others, or ask for one that cannot be found and read the reason. Each of them uses library
 * names of its own, so a mark made in one cannot satisfy another.
 */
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
      {"salesdesk.dll", "SALESDESK"},
      {"SalesDesk.DLL", "SALESDESK"},
      {"SALESDESK", "SALESDESK"},
      {"SEEKFORM.dll", "SEEKFORM"},
      {"C:\\Teskal\\PartyForm.DLL", "PARTYFORM"},
      {"/opt/teskal/libSTOCKDESK.so", "STOCKDESK"},
      {"  USERDESK.DLL  ", "USERDESK"},
      {"C:\\Teskal\\ USERDESK.DLL", "USERDESK"},
      {"CALENDAR.OCX", "CALENDAR"},
      {"TESKALERP.EXE", "TESKALERP"},
      {"LIBRO.DLL", "LIBRO"},  // "LIB" is a prefix only of ".so" file names
      {"libLIBRO.so", "LIBRO"},
      {"A.B.DLL", "A.B"},  // one library "A.B" everywhere, never "A"
      {"a.b", "A.B"},
      {"libA.B.so", "A.B"},
      {"X.DLL.DLL", "X"},        // every such ending, so a second pass changes nothing
      {"PRINTKIT", "PRINTKIT"},  // the library part of "PRINTKIT.CLSIMPDOC"
      {"", ""},
      {"   ", ""},
      {".DLL", ""},
      {"..", ""},
      {"A..B.DLL", ""},
      {"A.", ""},
      {".A", ""},
      {"SALES DESK.DLL", ""},
      {"AÑO.DLL", ""},
      {"../../lib/libfoo.so", "FOO"},  // only the base name counts, never the folder
  };
  for (const auto& c : cases) {
    EXPECT_EQ(normaliseLibraryName(c.written), c.base) << c.written;
    // The expected result goes in again as input, since a name may be normalised more than once on
    // its way.
    EXPECT_EQ(normaliseLibraryName(c.base), c.base) << c.written;
  }
}

TEST(LibraryName, TheLoaderKnowsALibraryByEverySpelling) {
  markLibraryLoaded("Marcada.B.DLL");
  EXPECT_TRUE(isLibraryLoaded("MARCADA.B"));
  EXPECT_TRUE(isLibraryLoaded("libMARCADA.B.so"));
  // Only the ".DLL" ending goes, so "MARCADA.B" was marked and "MARCADA" is a different library.
  EXPECT_FALSE(isLibraryLoaded("MARCADA"));
  EXPECT_TRUE(loadLibrary("marcada.b.dll"));
}

TEST(LibraryLoad, MissingLibraryFailsWithReason) {
  EXPECT_FALSE(loadLibrary("NOEXISTEDESK.DLL"));
  EXPECT_EQ(lastLibraryError(), "No se encontró la librería NOEXISTEDESK (libNOEXISTEDESK.so)");
  EXPECT_FALSE(isLibraryLoaded("NOEXISTEDESK"));
  // The folder part "a/" is cut first; the "b c" left is refused for its blank, while the message
  // quotes the text as written.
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
