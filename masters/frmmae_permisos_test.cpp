// The add, edit and delete rights of an ordinary user, asked at every category
// choice: a refusal disables, and nothing enables again while the form is open.
#include <gtest/gtest.h>

#include "masters/frmmae_fixture.h"

namespace teskal::masters::testing {
namespace {

struct Estado {
  bool adicionar, editar, borrar;
  bool operator==(const Estado&) const = default;
};

Estado estado(const FRMMAE& f) {
  const bool a = f.pictureButton("AMCButton6").enabled();
  const bool e = f.pictureButton("AMCButton7").enabled();
  const bool b = f.pictureButton("AMCButton8").enabled();
  EXPECT_EQ(f.menu("MNU-NUEVO").enabled(), a);
  EXPECT_EQ(f.menu("MNU-ABRIR").enabled(), e);
  EXPECT_EQ(f.menu("MNU-BORRAR").enabled(), b);
  return {a, e, b};
}

TEST_F(FrmmaeTest, ARightRefusedInOneCategoryStaysRefusedInTheNext) {
  datos();
  usuario("luis", "U");
  for (const char* o : {"11", "14", "1E"}) permiso(o, "");
  permiso("11", "2");  // accounts: edit only
  for (const char* a : {"1", "2", "3"}) permiso("1E", a);
  permiso("14", "3");  // branches: delete only
  auto f = abrir();

  hl::click(*f, "AMCButton1");
  EXPECT_EQ(estado(*f), (Estado{false, true, false}));
  EXPECT_FALSE(f->pictureButton("CMD-PUCLEG").enabled());
  hl::click(*f, "AMCButton17");  // products: every right granted
  EXPECT_EQ(estado(*f), (Estado{false, true, false}));
  hl::click(*f, "AMCButton4");
  EXPECT_EQ(estado(*f), (Estado{false, false, false}));
  hl::click(*f, "AMCButton1");
  EXPECT_FALSE(f->pictureButton("CMD-PUCLEG").enabled());
  // Not an administrator: the chart starts on the box's 2008; the year is typed.
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 1);
  hl::type(*f, "TXT-ANO", std::to_string(anoActual()));
  hl::focus(*f, "TXT-ANO");
  hl::press(*f, forms::vk::kReturn);

  // Refused edit: no road opens a record, and no refused delete asks.
  hl::clickCell(*f, "TAB-MAE", 1, 0);
  hl::dblClickCell(*f, "TAB-MAE", 1, 0);
  hl::type(*f, "TXT-CODAB", "BOG");
  hl::click(*f, "CMD-CODAB");
  EXPECT_EQ(h.count("FRMMAESUC"), 0);
  hl::click(*f, "AMCButton1");
  hl::clickCell(*f, "TAB-MAE", 1, 0);
  hl::focus(*f, "TAB-MAE");
  hl::keyUp(*f, forms::vk::kDelete);
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 5);
}

TEST_F(FrmmaeTest, AnAdministratorKeepsEveryCommandInEveryCategory) {
  datos();
  root().execute("UPDATE usuarios SET tipo = 'U'");  // asking would refuse
  auto f = abrir();
  for (const Categoria& c : categorias()) {
    if (!f->pictureButton(c.boton).visible()) continue;
    hl::click(*f, c.boton);
    EXPECT_EQ(estado(*f), (Estado{true, true, true})) << c.codigo;
  }
}

// Only an ordinary user is asked: a user of another kind (a cashier's "C")
// keeps every command, also in the special categories, with no right granted.
TEST_F(FrmmaeTest, AUserOfAnotherKindIsAskedNothing) {
  datos();
  usuario("marta", "C");
  auto f = abrir();
  for (const char* boton : {"AMCButton4", "AMCButton18", "AMCButton25", "AMCButton30"}) {
    if (!f->pictureButton(boton).visible() || !f->pictureButton(boton).enabled()) continue;
    hl::click(*f, boton);
    EXPECT_EQ(estado(*f), (Estado{true, true, true})) << boton;
  }
}

TEST_F(FrmmaeTest, AFailedQuestionRefuses) {
  datos();
  usuario("luis", "U");
  for (const char* a : {"", "1", "2", "3"}) permiso("14", a);
  auto f = abrir();
  hl::click(*f, "AMCButton4");
  EXPECT_EQ(estado(*f), (Estado{true, true, true}));
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=x;UID=x;PWD=x;";
  hl::click(*f, "AMCButton4");
  EXPECT_EQ(estado(*f), (Estado{false, false, false}));
}

}  // namespace
}  // namespace teskal::masters::testing
