// The inventory query as a person sees it: the lot-controlled product of the
// small stock with its prices, balances and lots; its stock card; the lot and
// serial edits of a card row. Drawn by the Qt renderer offscreen and saved
// under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/forms/headless/headless.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "stockview/frmkardex.h"
#include "stockview/frmmodlot.h"
#include "stockview/frmmodser.h"
#include "stockview/frmstockview.h"
#include "stockview/stockview_fixture.h"
#include "tests/support/screenshot_window.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

namespace hl = forms::headless;

using teskal::testing::guardar;
using teskal::testing::mostrar;

constexpr const char* kBiblioteca = "STOCKVIEW";

class StockViewScreens : public teskal::testing::DatabaseTest {};

TEST_F(StockViewScreens, QueryCardAndEdits) {
  data::Connection c(connectionText());
  stockview::cargar(c);
  forms::fixToday({2024, 6, 14});
  conexionAdo().clear();
  conexionAdo().texto = connectionText();
  linkageEmpresa().clear();
  linkageEmpresa().codigo = 1;
  linkageUsuario().clear();
  linkageUsuario().tipo = "A";

  qt::application();
  qt::QtBackend backend;
  auto f = mostrar<stockview::FRMSTOCKVIEW>(kBiblioteca);
  ASSERT_TRUE(f->isOpen());
  hl::type(*f, "TxtId", "L-001");
  f->MOSTRAR_PRODUCTO();
  hl::clickCell(*f, "VsfSaldo", 1, f->grid("VsfSaldo").col());
  f->MOSTRAR_LOTES();
  ASSERT_EQ(f->grid("VsfOtros").rows(), 4);
  guardar(*f, backend, "consulta_productos_lotes");
  f->close();

  lkKardex().bodega = 1;
  lkKardex().producto = "L-001";
  lkKardex().nombre = "PINTURA";
  lkKardex().ano = 2024;
  auto k = mostrar<stockview::FrmKardex>(kBiblioteca);
  ASSERT_EQ(k->grid("VSFlexkd").rows(), 7);
  guardar(*k, backend, "tarjeta_kardex");
  k->close();

  lkConsultaLote().ano = 2024;
  lkConsultaLote().id = 1;
  auto l = mostrar<stockview::FrmModLot>(kBiblioteca);
  ASSERT_EQ(l->text("TXTLOTE").text(), "A");
  guardar(*l, backend, "modifica_lote");
  l->close();
  lkConsultaSerie().ano = 2024;
  lkConsultaSerie().id = 1;
  auto s = mostrar<stockview::FrmModSer>(kBiblioteca);
  ASSERT_EQ(s->text("TXTSERIE").text(), "S1");
  guardar(*s, backend, "modifica_serie");
  s->close();
  forms::fixToday({});
}

}  // namespace
