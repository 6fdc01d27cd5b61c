// The delivery note capture as a person sees it: a customer and its zone,
// a product typed and a kit of two components brought in, drawn by the Qt
// renderer offscreen and saved under build/<preset>/screenshots.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/registry.h"
#include "platform/qt/application.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/screenshot.h"
#include "sales/remision/frmremision.h"
#include "sales/screenshots/captura_screens.h"
#include "tests/support/screenshot_test.h"
#include "tests/support/sin_mensajes.h"
#include "tests/support/test_database.h"

using namespace teskal;

namespace {

using sales::testing::entrar;

using teskal::testing::expectPicture;
using teskal::testing::shot;

// Captures one delivery note in the real FRMREMISION, from its header to a typed product and a
// kit, and checks the grid and totals before saving the picture. The test seeds products, a stock
// entry and the kit's components, and registers a scripted kit picker under "FRMKITSEL". When the
// kit's code is entered, the picker returns its number through linkageTrasladoKit, and the note
// brings in the components stored under it. Seeds, session and registration all have to be in
// place before the form is shown.
class RemisionScreens : public teskal::testing::DatabaseTest {};

// Message boxes answered here: the capture below expects none.
using teskal::testing::SinMensajes;

// The kit picker as the clerk leaves it: kit number K-0007 chosen.
class KitElegido : public forms::Form {
 public:
  // Answers as soon as it opens and closes itself, so the note is never left waiting. The number
  // has to match the numkit of the movinv_kit rows, or there would be no components to bring in.
  KitElegido() : Form("FRMKITSEL") {
    on(forms::Event::Opened, [this] {
      linkageTrasladoKit().numero = "K-0007";
      close();
    });
  }
};

TEST_F(RemisionScreens, ANoteWithAKitAndItsTotals) {
  qt::application();
  data::Connection root(connectionText());
  root.execute("CALL sp_crear_tablas_anio(2024)");
  for (const char* t :
       {"tmp_cabeza", "mae_comprobantes", "mae_terceros", "mae_zonas", "mae_productos", "mae_iva",
        "mae_bodegas", "movinv_kit", "movinv_det_2024", "movinv_cab_2024"})
    root.execute(std::string("DELETE FROM ") + t);
  // Two voucher types with different marks: RM has com_rem at 1 for the note itself, EI has
  // com_inv at 1 and is the type of the stock entry seeded below.
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_inv, com_controla) "
      "VALUES (1, 'RM', 'REMISIÓN A CLIENTES', 1, 0, 0), (1, 'EI', 'ENTRADAS', 0, 1, 0)");
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_ZON, TER_VENDEDOR, TER_LPRECIO) VALUES "
      "(900321457, 'DISTRIBUIDORA EL PORVENIR S.A.S.', 'Z1', 79845123, 1), "
      "(79845123, 'CARLOS ANDRÉS MEJÍA', '', 0, 1)");
  root.execute(
      "INSERT INTO mae_zonas (empresa, cod, nombre, sucursal, centro, vendedor) VALUES "
      "(1, 'Z1', 'CENTRO', '01', 'C01', 79845123)");
  root.execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '19', 19)");
  root.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
      "(1, 1, 'BODEGA PRINCIPAL', 1, 1)");
  // The two real products have a price and the 19 percent rate; the kit is of type 'KT' with no
  // price, no rate and art_controlex at 0.
  root.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_controlex, art_iva, "
      "art_pre_vta1, art_costo, art_tipoprod) VALUES "
      "(1, 'PAP-001', 'PAPEL BOND CARTA RESMA X 500', 1, '19', 12500, 9000, 'PT'), "
      "(1, 'TIN-045', 'TINTA NEGRA IMPRESORA 664', 1, '19', 48000, 30000, 'PT'), "
      "(1, 'KIT-OFI', 'KIT DE OFICINA', 0, '', 0, 0, 'KT')");
  // An active entry dated 1 February, before the session's day of 29 February, so the goods are
  // already in when the note is made.
  root.execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
      "(1, 1, 'EI', '2024-02-01', 'Activo')");
  // Warehouse 1 receives 200 and 40 units, at 200 x 8,000 = 1,600,000 and 40 x 30,000 = 1,200,000.
  // The note takes far less: 10 + 2 of the paper and 1 of the ink.
  root.execute(
      "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) VALUES (1, 'PAP-001', 1, 200, 8000, 1600000), "
      "(1, 'TIN-045', 1, 40, 30000, 1200000)");
  // One row for each component, both under the same kit and number: 2 of PAP-001 and 1 of TIN-045.
  root.execute(
      "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, cantidad) "
      "VALUES (1, 'KIT-OFI', 'K-0007', 1, 'PAP-001', '', '9999-12-31', 2), "
      "(1, 'KIT-OFI', 'K-0007', 1, 'TIN-045', '', '9999-12-31', 1)");
  sales::testing::sesionDeCaptura(connectionText(), 20240229);
  // The registration lasts as long as this object, so it is kept in a named variable to the end of
  // the test.
  forms::ScopedForm kit("SALESDESK", "FRMKITSEL", [] { return std::make_unique<KitElegido>(); });

  SinMensajes backend;
  auto f = std::make_shared<sales::FRMREMISION>();
  qt::FormWindow* ventana = sales::testing::mostrar(backend, f);
  ASSERT_NE(ventana, nullptr);
  namespace hl = forms::headless;
  // The voucher type is chosen before anything is typed in the header.
  hl::chooseIndex(*f, "CboCom", 0);
  entrar(*f, "TxtNum", "R-1045");
  entrar(*f, "TxtIDCliente", "900321457");
  entrar(*f, "txtSuc", "Z1");
  entrar(*f, "TxtConcepto", "Entrega de útiles de oficina");
  entrar(*f, "TxtCod", "PAP-001");
  // Quantity and warehouse complete the typed line, and CMDADD moves it to the grid.
  entrar(*f, "TxtCantidad", "10");
  entrar(*f, "TxtBod", "1");
  hl::click(*f, "CMDADD");
  // No quantity and no CMDADD here: entering the kit's code is enough to call the picker and add
  // the components.
  entrar(*f, "TxtCod", "KIT-OFI");
  hl::focus(*f, "TxtConcepto");
  QTest::qWait(20);
  EXPECT_EQ(backend.mensajes, std::vector<std::string>{});
  // The heading, the typed paper and the kit's two components; the kit itself takes no row.
  EXPECT_EQ(f->grid("TABMOV").rows(), 4);
  // 125,000 typed and the kit's 2 x 0 and 1 x 0 at the list price the kit leaves.
  EXPECT_EQ(f->text("TXTSUBTOT").value(), Decimal::fromString("125000"));
  // 19 percent of 125,000; the components, at zero, add no tax.
  EXPECT_EQ(f->text("TXTTOTIVA").value(), Decimal::fromString("23750"));
  QTest::qWait(150);
  EXPECT_TRUE(qt::saveScreenshot(ventana, shot("remision_captura")));
  expectPicture(shot("remision_captura"), {900, 0});
  f->requestClose(forms::CloseReason::Program);
}

}  // namespace
