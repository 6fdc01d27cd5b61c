// The print-format picker on a program folder of templates, opened by name as
// the inventory desk opens it.
#include "lookups/layoutpick/frmlayoutpickto.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/connection_test_support.h"

namespace teskal::layoutpick {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

// Builds a temporary program folder with templates of both kinds and some names that must stay out
// of the lists, and points the shared records at it. Those records outlive a test, so they are
// cleared before and after each one.
class LayoutpickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    programa_ = carpeta_.ruta / "teskal";
    // Its name fits the barcode pattern, which proves that only files are offered. The same call
    // creates REPORTES on the way.
    fs::create_directories(programa_ / "REPORTES" / "MAEBAR-VIEJO.KWX");  // a folder
    // The last three must never be listed: COMFAC.KWX fits neither pattern, MAEBAR01.TXT has
    // another extension, and XMAEBAR9.KWX has a letter before the prefix.
    for (const char* n : {"MAEBAR02.KWX", "maebar01.kwx", "MAEBAR.KWX", "PRODETIQ1.KWX",
                          "PRODETIQ2.kwx", "COMFAC.KWX", "MAEBAR01.TXT", "XMAEBAR9.KWX"})
      std::ofstream(programa_ / "REPORTES" / n) << "page size=letter\n";
    linkageFormatos().clear();
    linkagePathTeskal().ruta = programa_.string();
  }
  void TearDown() override {
    linkageFormatos().clear();
    linkagePathTeskal().clear();
  }
  std::shared_ptr<Form> abrir(const char* tipo) {
    linkageFormatos().tipo = tipo;
    // Blanked before each opening, so a name found afterwards can only come from a pick in this
    // one.
    linkageFormatos().formato = "";
    auto r = h.open("FRMLAYOUTPICKTO", "LAYOUTPICK.dll");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static std::vector<std::string> ofrecidas(const Form& f) { return f.combo("cbo-plant").items(); }

  teskal::testing::CarpetaTemporal carpeta_;
  fs::path programa_;
  headless::Headless h;
};

TEST_F(LayoutpickTest, OffersTheTemplatesOfTheKindWhateverTheirCase) {
  const struct {
    const char* tipo;
    std::vector<std::string> plantillas;
  } casos[] = {
      {"BARRAS", {"MAEBAR.KWX", "maebar01.kwx", "MAEBAR02.KWX"}},
      {"PRODUC", {"PRODETIQ1.KWX", "PRODETIQ2.kwx"}},
      {"barras", {}},
      {"FACTURA", {}},
      {"", {}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    auto f = abrir(c.tipo);
    ASSERT_TRUE(f && f->isOpen());
    EXPECT_EQ(f->caption(), "Selección de Formatos");
    EXPECT_EQ(ofrecidas(*f), c.plantillas);
    hl::closeBox(*f);
    EXPECT_TRUE(linkageFormatos().formato.isBlank()) << "closed without a pick";
  }
}

// The second pick overwrites the first, and the kind held in the same record must come through
// unchanged.
TEST_F(LayoutpickTest, TheLastPickGoesBack) {
  auto f = abrir("BARRAS");
  hl::choose(*f, "cbo-plant", "MAEBAR02.KWX");
  hl::choose(*f, "cbo-plant", "maebar01.kwx");
  hl::closeBox(*f);
  EXPECT_EQ(linkageFormatos().formato.trimmed(), "maebar01.kwx");
  EXPECT_EQ(linkageFormatos().tipo.trimmed(), "BARRAS");
}

// One trailing separator of the program folder is dropped, blanks too; the
// folder named in any case is found; no folder at all lists nothing.
TEST_F(LayoutpickTest, TheTemplateFolderHangsFromTheProgramFolder) {
  const fs::path esperada = programa_ / "REPORTES";
  EXPECT_EQ(carpetaPlantillas(programa_.string()), esperada);
  // Here the three blanks are cut first and the slash after them; in the other order the slash
  // would not be the last character.
  EXPECT_EQ(carpetaPlantillas(programa_.string() + "/   "), esperada);
  EXPECT_EQ(carpetaPlantillas(programa_.string() + "\\"), esperada);
  // After the rename the result must carry the name as it stands on disk, not the upper-case name
  // returned when no folder matches.
  fs::rename(esperada, programa_ / "Reportes");
  EXPECT_EQ(carpetaPlantillas(programa_.string()), programa_ / "Reportes");
  linkagePathTeskal().ruta = programa_.string() + "/";
  auto f = abrir("PRODUC");
  EXPECT_EQ(ofrecidas(*f).size(), 2u);
  hl::closeBox(*f);
  // A missing program folder is no error to the user: the form still opens, with an empty list and
  // no message.
  linkagePathTeskal().ruta = (carpeta_.ruta / "no-existe").string();
  auto g = abrir("BARRAS");
  EXPECT_TRUE(ofrecidas(*g).empty());
  EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace teskal::layoutpick
