/*
 * Checks how argument lists become file names, a place and an error. A table runs many command
 * lines through the viewer's parser, then single calls check the four numbers, the exact messages
 * and the PDF form.
 */
#include "platform/report/invocation.h"

#include <gtest/gtest.h>

namespace teskal::report {
namespace {

TEST(Invocation, TheCommandLinesTheSystemStartsTheProgramWith) {
  // The path's 42 characters and 214 blanks make a 256-character argument.
  const std::string path256 = "/var/tmp/teskal-0/temp/teskalkwx/R0001.KWD" + std::string(214, ' ');
  struct Case {
    std::vector<std::string> args;
    std::string file;
    // Only whether a place came out; its numbers are checked after the loop.
    bool placed;
  };
  const std::vector<Case> cases = {
      {{}, "", false},
      {{path256}, "/var/tmp/teskal-0/temp/teskalkwx/R0001.KWD", false},
      {{"/tmp/mis informes/R 1.KWD  "}, "/tmp/mis informes/R 1.KWD", false},
      {{"KWX " + path256}, "/var/tmp/teskal-0/temp/teskalkwx/R0001.KWD", false},
      {{"KWX.exe /tmp/a.KWD /ORUX:1000,1000,14000,10000"}, "/tmp/a.KWD", true},
      {{"/tmp/a.KWD", "/ORUX:1000,1000,14000,10000"}, "/tmp/a.KWD", true},
      {{"KWX.exe", "/tmp/a.KWD", " /ORUX:1000,1000,14000,10000"}, "/tmp/a.KWD", true},
      {{"/orux:0,0,9000,6000"}, "", true},
      // The browsers' reprints name the place /ORX:.
      {{"KWX.exe /tmp/a.KWD /ORX:1000,1000,14000,10000"}, "/tmp/a.KWD", true},
      {{"/tmp/a.KWD", "/ORX:1000,1000,14000,10000"}, "/tmp/a.KWD", true},
      {{"/tmp/mis", "informes/R.KWD"}, "/tmp/mis informes/R.KWD", false},
      {{"   "}, "", false},
  };
  for (const Case& c : cases) {
    KwxInvocation k = parseKwxArguments(c.args);
    // The first case has no arguments, so args[0] may be read only after the empty check.
    EXPECT_EQ(k.dataFile, c.file) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_EQ(k.place.has_value(), c.placed) << (c.args.empty() ? "" : c.args[0]);
    EXPECT_TRUE(k.error.empty());
  }
  // Left and top differ, so swapping them would fail.
  KwxInvocation k = parseKwxArguments({"/tmp/a.KWD", "/ORUX:1000,1200,14000,10000"});
  // Stops the test here when there is no place, before it is dereferenced below.
  ASSERT_TRUE(k.place);
  EXPECT_EQ(k.place->left, 1000);
  EXPECT_EQ(k.place->top, 1200);
  EXPECT_EQ(k.place->width, 14000);
  EXPECT_EQ(k.place->height, 10000);
  // Parsing gives up at the second field, which has no comma after it; the path is still kept and
  // the message quotes the switch as written.
  KwxInvocation bad = parseKwxArguments({"/tmp/a.KWD", "/ORUX:1,2"});
  EXPECT_EQ(bad.dataFile, "/tmp/a.KWD");
  EXPECT_FALSE(bad.place);
  EXPECT_EQ(bad.error, "La posición «/ORUX:1,2» no es válida; se usa la de la última vez.");
}

TEST(Invocation, PdfTakesExactlyTwoFiles) {
  PdfInvocation p = parsePdfArguments({"/tmp/n.KWD   ", "/tmp/n.pdf"});
  EXPECT_EQ(p.dataFile, "/tmp/n.KWD");
  EXPECT_EQ(p.pdfFile, "/tmp/n.pdf");
  EXPECT_TRUE(p.error.empty());
  EXPECT_EQ(parsePdfArguments({"/tmp/n.KWD"}).error,
            "Uso: KWX2PDF <archivo de datos del informe> <archivo PDF>");
  // One file too many is refused just like one too few.
  EXPECT_FALSE(parsePdfArguments({"a", "b", "c"}).error.empty());
}

}  // namespace
}  // namespace teskal::report
