// The splash, the about form, the placeholders and their registration.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/menu/frmacercade.h"
#include "erp/menu/frmactualizar.h"
#include "erp/menu/frmbv.h"
#include "erp/menu/placeholder_forms.h"
#include "platform/forms/headless/headless.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

class SessionFormsTest : public ::testing::Test {
 protected:
  // The forms take their version label from this shared record, so it is set before one opens.
  void SetUp() override { linkageVer().version = "Ver: DB-12 (45)"; }
  hl::Headless h;
};

TEST_F(SessionFormsTest, SplashShowsTheVersionAndClosesOnItsTimer) {
  auto f = h.open<FRMBV>();
  EXPECT_EQ(f->label("TxtVer").caption(), "Ver: DB-12 (45)");
  auto& reloj = f->timer("CmTimer1");
  EXPECT_EQ(reloj.interval(), 10000);
  EXPECT_TRUE(reloj.enabled());
  EXPECT_TRUE(f->isOpen());
  // Fires the timer directly; nothing here waits for the interval to pass.
  hl::tick(*f, "CmTimer1");
  EXPECT_FALSE(f->isOpen());
}

// Of the connection text only the SERVER and DATABASE parts appear, keyword included. The loop
// goes through every control, so a label added later that shows the user or the password fails the
// test too.
TEST_F(SessionFormsTest, AboutShowsServerAndDatabaseNeverTheAccount) {
  conexionAdo().texto =
      "DRIVER={MariaDB ODBC 3.1 Driver};SERVER=db.teskal.co;PORT=3306;DATABASE=teskal;"
      "UID=ana;PWD=s3creta;OPTION=3;default command timeout=900000;";
  auto f = h.open<FRMACERCADE>();
  EXPECT_EQ(f->caption(), "Acerca de TeskalERP");
  EXPECT_EQ(f->label("TxtVer").caption(), "Ver: DB-12 (45)");
  EXPECT_EQ(f->label("TxtServidor").caption(), "SERVER=db.teskal.co");
  EXPECT_EQ(f->label("Txtbase").caption(), "DATABASE=teskal");
  for (const auto& c : f->controls()) {
    EXPECT_EQ(c->caption().find("s3creta"), std::string::npos) << c->name();
    EXPECT_EQ(c->caption().find("ana"), std::string::npos) << c->name();
  }
}

TEST_F(SessionFormsTest, AboutCutsALongServerAndFollowsASwitchedConnection) {
  const std::string largo(100, 'x');
  conexionAdo().texto = "DRIVER=d;SERVER=" + largo + ";DATABASE=otra;UID=u;PWD=p;";
  auto f = h.open<FRMACERCADE>();
  // "SERVER=" and 100 letters make 107 characters; the first 90 are kept, that is the keyword and
  // 83 letters.
  EXPECT_EQ(f->label("TxtServidor").caption(), ("SERVER=" + largo).substr(0, 90));
  hl::closeBox(*f);

  // After the switch to a company's own server the about form shows that one.
  conexionAdo().texto =
      "DRIVER=d;SERVER=remoto.co;PORT=3307;DATABASE=empresa9;UID=r;PWD=q;OPTION=3";
  auto g = h.open<FRMACERCADE>();
  EXPECT_EQ(g->label("TxtServidor").caption(), "SERVER=remoto.co");
  EXPECT_EQ(g->label("Txtbase").caption(), "DATABASE=empresa9");
}

TEST_F(SessionFormsTest, PlaceholdersHaveNothingToDo) {
  auto vacio = h.open<CfForm1>();
  EXPECT_EQ(vacio->caption(), "CfForm1");
  EXPECT_TRUE(vacio->controls().empty());
  auto construccion = h.open<FRMCONSTRUC>();
  EXPECT_EQ(construccion->caption(), "Módulo en Construcción");
  EXPECT_EQ(construccion->pictureButton("CMD-MOVFAC").toolTip(), "Ventas");
  hl::click(*construccion, "CMD-MOVFAC");
  EXPECT_TRUE(construccion->isOpen());
}

TEST_F(SessionFormsTest, PicturesOfTheFormsAreShippedBesideTheProgram) {
  std::vector<std::shared_ptr<forms::Form>> formas = {
      h.open<FRMBV>(), h.open<FRMACERCADE>(), h.open<FRMACTUALIZAR>(), h.open<FRMCONSTRUC>()};
  int dibujos = 0;
  for (const auto& f : formas) {
    for (const auto& c : f->controls()) {
      // Other kinds of control give null here and are passed over.
      if (auto* b = dynamic_cast<forms::PictureButton*>(c.get())) {
        EXPECT_TRUE(std::filesystem::is_regular_file(b->normalPicture()))
            << f->name() << " " << b->name() << ": " << b->normalPicture();
        ++dibujos;
      }
    }
  }
  // Without the exact count the loop would pass even if no form had a picture; adding or removing
  // a picture button on these forms means changing it.
  EXPECT_EQ(dibujos, 5);
}

TEST_F(SessionFormsTest, FormsAreCalledByNameFromTheProgram) {
  // A call by name finds a form only through its registration; opening by class, as the tests
  // above do, does without it.
  erp::registerErpForms();
  for (const char* nombre :
       {"FRMEMP", "FRMACTUALIZAR", "FRMBV", "FRMACERCADE", "CfForm1", "FRMCONSTRUC"})
    EXPECT_TRUE(forms::isRegistered(erp::kLibrary, nombre)) << nombre;
  // Queued before the call, since it has to run while the splash is open: its tick closes the
  // form, and no script left pending at the end shows that it ran.
  h.script("FRMBV", [](forms::Form& f) { hl::tick(f, "CmTimer1"); });
  auto r = h.call("FRMBV", erp::kLibrary);
  ASSERT_TRUE(r) << r.message;
  EXPECT_FALSE(r.form->isOpen());
  EXPECT_EQ(h.pendingScripts(), 0);
}

}  // namespace
