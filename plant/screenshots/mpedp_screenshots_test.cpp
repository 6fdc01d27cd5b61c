// The raw-material transformation as a person sees it on the demo company:
// both soaps made from the bulk raw materials' lots, the costs spread by
// weight and both totals equal. Drawn by the Qt renderer offscreen and saved
// as pictures under build/<preset>/screenshots.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <memory>
#include <string>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "plant/frmmpedp.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/demo_database.h"
#include "tests/support/demo_day.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using teskal::testing::guardar;
using teskal::testing::migrarDemo;
using teskal::testing::mostrar;
namespace hl = forms::headless;

class TransformacionScreens : public teskal::testing::DatabaseTest {
  teskal::testing::DemoDayScope diaDemo_;
};

void elegir(forms::Form& f, const char* lista, const std::string& inicio) {
  const auto& c = f.combo(lista);
  for (int i = 0; i < c.listCount(); ++i)
    if (c.list(i).rfind(inicio, 0) == 0) return hl::chooseIndex(f, lista, i);
  ADD_FAILURE() << lista << " sin " << inicio;
}

TEST_F(TransformacionScreens, BothSoapsFromTheBulkLots) {
  unsetenv("TeskalERP");
  migrarDemo(db().name());

  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().elegida = "S";
  linkageEmpresa().codigo = 1;
  linkageEmpresa().nombre = "COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.";
  linkageUsuario().clear();
  linkageUsuario().usuario = "admin";
  linkageUsuario().tipo = "A";

  qt::application();
  qt::QtBackend backend;
  auto f = mostrar<plant::FRMMPEDP>("PLANTDESK");
  ASSERT_TRUE(f->isOpen());
  elegir(*f, "cbocoms", "SP");
  elegir(*f, "cbobode", "0022");
  elegir(*f, "cbobods", "0020");
  elegir(*f, "cbogrupomp", "MATERIAS PRIMAS DE ASEO");
  auto& mp = f->grid("TABMP");
  ASSERT_EQ(mp.rows(), 4);
  hl::editCell(*f, "TABMP", 1, 4, "20");
  hl::editCell(*f, "TABMP", 3, 4, "2");
  // The two soaps as the product search brings them (the search, another
  // form, is not drawn here).
  auto& tab = f->grid("TABMOV");
  struct Producto {
    const char *codigo, *nombre, *peso;
  };
  const Producto productos[] = {{"FB-001", "JABÓN LÍQUIDO DE MANOS X 500 ML", "0.52"},
                                {"FB-002", "DESINFECTANTE LAVANDA X 1 L", "1.05"}};
  for (const Producto& p : productos) {
    const int r = tab.rows();
    hl::setup::rows(tab, r + 1);
    hl::setup::cell(tab, r, 0, p.codigo);
    hl::setup::cell(tab, r, 1, p.nombre);
    hl::setup::cell(tab, r, 2, Decimal::fromString(p.peso));
    hl::setup::cell(tab, r, 6, "141005");
    hl::setup::cell(tab, r, 7, "UNIDAD");
    hl::setup::cell(tab, r, 8, Decimal(365));
    hl::setup::cell(tab, r, 9, "PF");
    tab.setCellBackColor(r, 3, f->control("codcol").backColor());
  }
  hl::editCell(*f, "TABMOV", 1, 3, "100");
  hl::editCell(*f, "TABMOV", 2, 3, "40");
  EXPECT_EQ(tab.value(2, 5), Decimal::fromString("125106.39"));
  EXPECT_EQ(f->text("txtTotPF").value(), f->text("txtTotMP").value());
  guardar(*f, backend, "produccion_transformacion");
  f->close();
}

}  // namespace
