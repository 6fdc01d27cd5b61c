// The workshop's entry form: the user in its status line, the bar's colours
// and the forms its buttons open beside it.
#include <gtest/gtest.h>

#include "workshop/taller_fixture.h"

namespace teskal::workshop::testing {
namespace {

struct Usuario {
  const char* nombre;
  const char* id;
  const char* estado;
};

TEST_F(TallerTest, TheEntryFormNamesTheUserAndOpensItsFormsBesideIt) {
  const std::string cincuenta(50, 'N');
  const Usuario casos[] = {
      {"María  Fernanda Gómez", "mgomez", "Usuario : María  Fernanda Gómez - (mgomez)"},
      {"", "mgomez", "Usuario :  - (mgomez)"},
      {"Ana", "", "Usuario : Ana - ()"},
  };
  for (const Usuario& u : casos) {
    SCOPED_TRACE(u.estado);
    linkageUsuario().nombre = u.nombre;
    linkageUsuario().usuario = u.id;
    auto r = h.open("MNUTALLER", "REPAIRDESK.DLL");
    ASSERT_TRUE(r) << r.message;
    EXPECT_EQ(r.form->statusBar("StatusBar1").simpleText(), u.estado);
    r.form->close();
  }
  linkageUsuario().nombre = cincuenta;
  linkageUsuario().usuario = usuario_;
  auto f = h.open("MNUTALLER", "REPAIRDESK.DLL").form;
  EXPECT_EQ(f->caption(), "TeskalERP - Administración de Servicio Técnico");
  EXPECT_EQ(f->statusBar("StatusBar1").simpleText(),
            "Usuario : " + cincuenta + " - (" + usuario_ + ")");
  // The template button stands beside the bar and does nothing when clicked.
  const std::size_t abiertas = h.shown.size();
  hl::click(*f, "BtnColor");
  EXPECT_EQ(h.shown.size(), abiertas);
  // The bar follows the template button, at every click.
  f->button("BtnColor").setBackColor(0x123456);
  hl::click(*f, "BTN-MAE");
  for (const char* b : {"BTN-MAE", "BTN-ENT", "BTN-COM", "BTN-CON", "BTN-REP"})
    EXPECT_EQ(f->button(b).backColor(), 0x123456) << b;
  ASSERT_NE(h.form("FRMMAE"), nullptr);
  EXPECT_TRUE(h.form("FRMMAE")->isOpen());
  EXPECT_FALSE(h.shown.back().modal);
  hl::click(*f, "BTN-REP");
  EXPECT_TRUE(h.form("FrmReportes")->isOpen());
  EXPECT_TRUE(h.messages.empty());
  hl::click(*f, "BTN-ENT");
  EXPECT_TRUE(h.form("FRMMOV")->isOpen());
  EXPECT_FALSE(h.shown.back().modal);
  EXPECT_TRUE(h.messages.empty());
  // The comments and delivery, and the query of orders, beside it too.
  for (const auto& [b, forma] : {std::pair{"BTN-COM", "FRMCOMEN"}, {"BTN-CON", "FRMCONSMOV"}}) {
    hl::click(*f, b);
    ASSERT_NE(h.form(forma), nullptr) << b;
    EXPECT_TRUE(h.form(forma)->isOpen()) << b;
    EXPECT_FALSE(h.shown.back().modal) << b;
    EXPECT_TRUE(h.messages.empty()) << b;
  }
  EXPECT_TRUE(f->isOpen());
}

}  // namespace
}  // namespace teskal::workshop::testing
