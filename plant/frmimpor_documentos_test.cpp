// The production order of an imported dispatch as the run writes it in the
// row's unit: field by field, its numbering from the type's counter or by the
// remission, and the rows it refuses, each rolled back alone with the counter
// where it was. The later documents: frmimpor_despacho_test.cpp.
#include <gtest/gtest.h>

#include <string>

#include "plant/frmimpor.h"
#include "plant/frmimpor_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace teskal::plant {
namespace {

namespace hl = forms::headless;

class DocumentosImportacionTest : public testing::ImportacionTest {
 protected:
  // The order of the row, then the mark, as the run's documents will end.
  // The company's order type (OM, the first by code) numbered from 41.
  void numerada() {
    root().execute(
        "UPDATE mae_comprobantes SET com_controla = 1, com_prox = 41 WHERE empresa = 1 AND "
        "com_cod = 'OM'");
  }
  static void conOrden() {
    FRMIMPOR::documentosDePrueba([](FRMIMPOR& f, int fila) {
      f.CREAR_ODP(*f.unidad(), f.despacho(fila));
      f.conexion().execute("INSERT INTO movinv_fab_importa (empresa, num) VALUES (1, ?)",
                           {f.celda(fila, f.columnas().remision)});
    });
  }
  std::shared_ptr<FRMIMPOR> correr(const teskal::testing::FilasLibro& libro) {
    // Made here rather than by the library, so that it runs the stand-in.
    auto f = h.open<FRMIMPOR>();
    f->setLibrary("PLANTDESK");
    leer(*f, escribir(libro));
    hl::choose(*f, "cbobode", "0010 | CONCRETOS DESPACHADOS");
    hl::choose(*f, "cbobods", "0007 | PLANTA NORTE");
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR");
    return f;
  }
  long long proximo() {
    data::Recordset rs(
        root(), "SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = 'OM'");
    return rs["com_prox"].int64();
  }
  long long ordenes() {
    data::Recordset rs(root(),
                       "SELECT COUNT(*) n FROM movinv_cab_2025 WHERE cab_estado = 'Fabrica'");
    return rs["n"].int64();
  }
  // Only R-0001 of the workbook.
  static teskal::testing::FilasLibro soloPrimera() {
    auto l = libro();
    l.resize(2);
    return l;
  }
};

TEST_F(DocumentosImportacionTest, TheOrderOfADispatchFieldByField) {
  conOrden();
  numerada();
  auto f = correr(soloPrimera());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El proceso de importación se ha realizado con éxito");
  EXPECT_EQ(proximo(), 42);
  data::Recordset c(
      root(),
      "SELECT c.cab_id, c.cab_tip, TRIM(c.cab_num) num, c.cab_odc, c.cab_fec, "
      "c.cab_nit, c.cab_ctrl_ven, c.cab_comenta, c.cab_estado, c.crea_usuario, "
      "d.det_id, d.det_cod, d.det_cantidad, d.det_cosuni, d.det_total, d.det_codiva, "
      "d.det_comenta, d.det_bod, o.odp_suc, o.odp_nom, o.odp_ped FROM movinv_cab_2025 "
      "c JOIN movinv_det_2025 d ON d.cab_id = c.cab_id JOIN movinv_odp_2025 o ON "
      "o.cab_id = c.cab_id AND o.det_id = d.det_id WHERE c.empresa = 1 AND "
      "c.cab_estado = 'Fabrica'");
  ASSERT_FALSE(c.eof());
  const std::string comentario = "ODP IMPORTADA DE PLANTA VELMORIS REM No. R-0001";
  EXPECT_EQ(c["cab_tip"].str(), "OM");
  EXPECT_EQ(c["num"].str(), "41");
  EXPECT_EQ(c["cab_odc"].str(), "R-0001");
  EXPECT_EQ(c["cab_fec"].str(), "2025-03-18");
  EXPECT_EQ(c["cab_ctrl_ven"].str(), "2025-03-18");
  EXPECT_EQ(c["cab_nit"].int64(), 800100200);
  EXPECT_EQ(c["cab_comenta"].str(), comentario);
  EXPECT_EQ(c["crea_usuario"].str(), linkageUsuario().usuario.trimmed());
  EXPECT_EQ(c["det_cod"].str(), "CON-3000");
  EXPECT_EQ(c["det_cantidad"].decimal(), Decimal::parse("7.5").value());
  EXPECT_EQ(c["det_cosuni"].decimal(), Decimal(0));
  EXPECT_EQ(c["det_total"].decimal(), Decimal(0));
  EXPECT_EQ(c["det_comenta"].str(), comentario);
  // Five blanks, as the order form's own advance writes its branch.
  EXPECT_EQ(c["odp_suc"].str(), "     ");
  const std::string cliente =
      importa(*f).celda(filaDe(*f, "R-0001"), importa(*f).columnas().idCliente);
  EXPECT_FALSE(cliente.empty());
  EXPECT_EQ(c["odp_nom"].str(), cliente);
  EXPECT_EQ(c["odp_ped"].str(), "R-0001");
  c.moveNext();
  EXPECT_TRUE(c.eof());
}

// Each refusal rolls its row back with the counter where it was; the clean
// rows commit: a dispatch of no cubic metres and a product out of use too.
TEST_F(DocumentosImportacionTest, EachRefusedRowIsListedWithItsReason) {
  conOrden();
  numerada();
  auto l = libro();
  l[3][5] = std::string("800100200");  // R-0003: NIT without its suffix, read whole
  l[6][10] = 0.0;                      // the long remission: no cubic metres
  correr(l);
  ASSERT_EQ(h.messages.size(), 1u);
  const std::string& t = h.messages[0].text;
  EXPECT_EQ(t,
            "Revise estas filas:\nR-0010: ** Producto sin "
            "parámetros contables **");
  EXPECT_EQ(proximo(), 45);
  EXPECT_EQ(ordenes(), 4);
}

// Cubic metres that are no number fail their row's read: told in the
// standard box under the quantity, the row rolled back and listed, the
// others committed.
TEST_F(DocumentosImportacionTest, CubicMetresThatAreNoNumberFailTheirRow) {
  conOrden();
  numerada();
  auto l = libro();
  l[1][10] = std::string("siete");  // R-0001
  correr(l);
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método det_cantidad", 0), 0u)
      << h.messages[0].text;
  EXPECT_NE(h.messages[1].text.find("R-0001: Se generó error en el Método det_cantidad"),
            std::string::npos)
      << h.messages[1].text;
  EXPECT_EQ(ordenes(), 3);
}

// A type not numbered takes the remission; a mark deleted and the workbook
// imported again is refused by the number the year holds.
TEST_F(DocumentosImportacionTest, AnUnnumberedTypeTakesTheRemissionOnce) {
  conOrden();
  root().execute(
      "UPDATE mae_comprobantes SET com_controla = 0 WHERE empresa = 1 AND com_cod = 'OM'");
  correr(soloPrimera());
  {
    data::Recordset rs(root(),
                       "SELECT TRIM(cab_num) num FROM movinv_cab_2025 WHERE cab_estado = "
                       "'Fabrica'");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["num"].str(), "R-0001");
  }
  root().execute("DELETE FROM movinv_fab_importa WHERE num = 'R-0001'");
  correr(soloPrimera());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("R-0001: El número R-0001 ya existe para el tipo OM"),
            std::string::npos)
      << h.messages[0].text;
  EXPECT_EQ(ordenes(), 1);
  EXPECT_EQ(proximo(), 1);
}

}  // namespace
}  // namespace teskal::plant
