// The purchase capture's product check with scanned labels and their lots,
// the day check, the recovery of an unsaved capture and a line entered from
// an ordinary user's session; on the real tables.
#include <gtest/gtest.h>

#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/input.h"
#include "stock/compras/frmcompra_lineas_fixture.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

class CompraRevisionesTest : public CompraLineasTest {
 protected:
  void TearDown() override {
    restoreRoutines({"sp_consulta_tmpabierto", "sp_inv_barlote"});
    CompraLineasTest::TearDown();
  }
};

// A Quorvantis label "°code-batch-yyyymmdd" names the product and brings its
// lot: added without the dialog; a change of that line asks for its lots.
TEST_F(CompraRevisionesTest, AScannedLabelBringsItsLotWhenAddingButNotWhenChanging) {
  linkageEmpresa().tipo = "Quorvantis";
  auto f = abrir();
  teclear(*f, "TxtCod", "°PL-LT77-20281130");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtCod").text(), "PL");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Pintura");
  EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(1));
  EXPECT_EQ(f->focused(), &f->control("TxtCosUni"));
  hl::type(*f, "TxtCantidad", "4");
  hl::type(*f, "TxtCosUni", "20");
  teclear(*f, "TxtBod", "3");
  hl::focus(*f, "TxtConc");
  hl::click(*f, "CMDADD");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(h.count("FRMLOTES"), 0);
  EXPECT_EQ(texto("SELECT CONCAT(tmp_lote, '/', tmp_fecprod, '/', tmp_fecven, '/', "
                  "tmp_cantidad) FROM tmp_detalle_lot"),
            "LT77/2028-11-30/2028-11-30/4.0000");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_sel_lot"), 0);

  // Changing it shows the dialog, which finds the line's lot.
  std::string visto;
  h.script("FRMLOTES", [&visto](Form& d) {
    visto = d.grid("TabLotes").textMatrix(1, 0);
    EXPECT_TRUE(hl::editCell(d, "TabLotes", 1, 3, "5"));
    hl::click(d, "CmdAceptar");
  });
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  hl::type(*f, "TxtCantidad", "5");
  hl::click(*f, "CMDMOD");
  EXPECT_EQ(visto, "LT77");
  EXPECT_EQ(texto("SELECT tmp_cantidad FROM tmp_detalle_lot"), "5.0000");
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_sel_lot"), 0);

  // The code the scan left, checked again, is a typed one: the quantity and
  // the focus stay as they are.
  teclear(*f, "TxtCod", "°PL-LT78-20281130");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(1));
  hl::type(*f, "TxtCantidad", "4");
  hl::focus(*f, "TxtCod");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtCod").text(), "PL");
  EXPECT_EQ(f->text("TxtCantidad").value(), Decimal(4));
  EXPECT_NE(f->focused(), &f->control("TxtCosUni"));
}

// A label's lot the server will not record stops the line with that failure
// told once, under the database's title: no line, no lot, no pick left.
TEST_F(CompraRevisionesTest, ALabelsLotTheServerRefusesStopsTheLineOnce) {
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_inv_barlote(t VARCHAR(50), l VARCHAR(30), p VARCHAR(10), "
      "v VARCHAR(10), c VARCHAR(19)) SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla inyectada'");
  linkageEmpresa().tipo = "Quorvantis";
  auto f = abrir();
  teclear(*f, "TxtCod", "°PL-LT77-20281130");
  hl::press(*f, vk::kReturn);
  hl::type(*f, "TxtCosUni", "20");
  teclear(*f, "TxtBod", "3");
  hl::focus(*f, "TxtConc");
  const auto antes = h.messages.size();
  hl::click(*f, "CMDADD");
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().title, common::kTituloBaseDatos);
  EXPECT_NE(h.messages.back().text.find("falla inyectada"), std::string::npos);
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_sel_lot"), 0);
  EXPECT_EQ(h.count("FRMLOTES"), 0);
}

TEST_F(CompraRevisionesTest, TheProductCheckFillsTheLineFromTheMaster) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
      "art_controlex, art_costo, art_presentacion) VALUES "
      "(1, 'SV', 'Flete', 'F1', '01', 0, 35.5, 'Servicio')");
  struct Caso {
    const char *clase, *tasa, *tecleado, *codigo, *mensaje;
    bool bodega, costoEx;
  } casos[] = {
      {"", "", "P1", "P1", "", true, false},
      // Another kind takes a degree sign as part of the code.
      {"Tavrelline", "", "°P1-L1-20280101", "°P1-L1-20280101", "** No Existe el Producto **", true,
       false},
      {"", "", "SV", "SV", "", false, false},
      {"", "1", "P1", "P1", "", true, false},
      {"", "3900.5", "P1", "P1", "", true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tecleado) + " " + c.tasa);
    linkageEmpresa().tipo = c.clase;
    auto f = abrir();
    if (*c.tasa) {
      teclear(*f, "txtTasa", c.tasa);
    }
    teclear(*f, "TxtCod", c.tecleado);
    const auto antes = h.messages.size();
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->text("TxtCod").text(), c.codigo);
    if (*c.mensaje) {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, c.mensaje);
      EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
      f->close();
      continue;
    }
    EXPECT_EQ(h.messages.size(), antes);
    EXPECT_EQ(f->text("TxtBod").enabled(), c.bodega);
    EXPECT_EQ(f->text("TxtBod").transparent(), !c.bodega);
    EXPECT_EQ(f->text("TxtCostoEx").visible(), c.costoEx);
    EXPECT_EQ(f->text("TxtCosUni").enabled(), !c.costoEx);
    if (!c.bodega) {
      EXPECT_EQ(f->text("TxtBod").text(), "");
      EXPECT_EQ(f->text("TxtCosUni").value(), Decimal::fromString("35.5"));
      EXPECT_EQ(f->label("LblUniArt").caption(), "Servicio");
    }
    f->close();
  }
}

// Every accepted product check presets the master's cost, the same product
// checked again too, and so on a line loaded for change, whether its product
// stays or changes.
TEST_F(CompraRevisionesTest, EveryAcceptedProductCheckPresetsTheMastersCost) {
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
      "art_controlex, art_costo) VALUES (1, 'PC', 'Perfil', 'F1', '01', 1, 42.75)");
  auto f = abrir();
  teclear(*f, "TxtCod", "PC");
  teclear(*f, "TxtCosUni", "7.25");
  teclear(*f, "TxtCod", "PC");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal::fromString("42.75"));

  linea(*f, "PC", "2", "500");
  hl::dblClickCell(*f, "TABMOV", 1, 1);
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(500));
  teclear(*f, "TxtCod", "PC");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal::fromString("42.75"));
  teclear(*f, "TxtCod", "P1");
  hl::focus(*f, "TxtCantidad");
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(0));
}

// February's last day by the Gregorian rule; a month outside the year refused.
TEST_F(CompraRevisionesTest, TheDayCheckKnowsLeapYearsAndRefusesAMonthOutOfRange) {
  linkageFrmmovcap().fecha = 20240200;  // a whole month: the day is typed
  struct Caso {
    int ano, mes, dia;
    bool vale;
  } casos[] = {{2024, 2, 29, true},  {2023, 2, 29, false}, {2100, 2, 29, true},
               {2000, 2, 29, true},  {2023, 2, 28, true},  {2024, 13, 1, false},
               {2024, 4, 31, false}, {2024, 12, 31, true}, {2024, 7, 31, true},
               {2024, 3, 0, false}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.ano) + "-" + std::to_string(c.mes) + "-" + std::to_string(c.dia));
    auto f = abrir();
    EXPECT_FALSE(f->text("TXTDIA").readOnly());
    // Year and month as the desk hands them; only the day is typed.
    hl::setup::value(f->text("TXTANO"), Decimal(c.ano));
    hl::setup::value(f->text("TXTMES"), Decimal(c.mes));
    teclear(*f, "TXTDIA", std::to_string(c.dia));
    const auto antes = h.messages.size();
    const bool salio = input::focus(f->control("TxtConcepto"));
    EXPECT_EQ(salio, c.vale);
    if (c.vale) {
      EXPECT_EQ(h.messages.size(), antes);
    } else {
      ASSERT_EQ(h.messages.size(), antes + 1);
      EXPECT_EQ(h.messages.back().text, "Día fuera del rango permitido");
      EXPECT_EQ(f->focused(), &f->control("TXTDIA"));
    }
    f->close();
  }
}

// A number left blank, or blanks only, is told and the focus stays; a typed
// number goes to the header as the box holds it, 18 characters at most.
TEST_F(CompraRevisionesTest, TheNumberIsAskedForWhenLeftBlank) {
  auto f = abrir();
  for (const char* blanco : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + blanco + "'");
    teclear(*f, "TxtNum", blanco);
    const auto antes = h.messages.size();
    EXPECT_FALSE(input::focus(f->control("TxtConcepto")));
    ASSERT_EQ(h.messages.size(), antes + 1);
    EXPECT_EQ(h.messages.back().text, "** Debe dar un número de comprobante **");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Comprobante");
    EXPECT_EQ(h.messages.back().style, mb::kCritical);
    EXPECT_EQ(f->focused(), &f->control("TxtNum"));
  }
  hl::type(*f, "TxtNum", "FAC-0000000000001234");
  const auto antes = h.messages.size();
  EXPECT_TRUE(input::focus(f->control("TxtConcepto")));
  EXPECT_EQ(h.messages.size(), antes);
  linea(*f, "P1", "1", "100");
  EXPECT_EQ(texto("SELECT tmp_numero FROM tmp_cabeza"), "FAC-00000000000012");
}

// Yes with the chooser closed empty: nothing restored, a new capture; the
// opening ends with the resumption, so the desk's record is left as it was.
TEST_F(CompraRevisionesTest, AChooserClosedEmptyLeavesANewCapture) {
  h.standIn("", "FRMVERTMP");
  root().execute(
      "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa, tmp_modulo, tmp_usuario) VALUES "
      "(41, 1, 'cpr', 'ana')");
  root().execute("INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod) VALUES (41, 'P1')");
  linkageFrmmovcap().id = 77;
  h.answers.push_back(mb::kYes);
  auto f = h.open<FRMCOMPRA>();
  EXPECT_EQ(h.count("FRMVERTMP"), 1);
  EXPECT_EQ(lkSalidaTempabiertoInv().origen.trimmed(), "cpr");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->capturaId(), 0);
  EXPECT_EQ(linkageFrmmovcap().id.value(), 77);
  // The capture stays to be offered again.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv WHERE tmp_id = 41"), 1);
}

// A failed step of the opening is reported; the capture still opens.
TEST_F(CompraRevisionesTest, AFailedOpeningStepIsReported) {
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_consulta_tmpabierto(e INT, u VARCHAR(20), m VARCHAR(5), "
      "t CHAR(1), i INT) SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla inyectada'");
  auto f = h.open<FRMCOMPRA>();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages.back().title, common::kTituloBaseDatos);
  EXPECT_NE(h.messages.back().text.find("Consulta Temporales"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->combo("CboCom").listCount(), 1);
}

// An ordinary user's session enters serial, lot and scanned lines: the pick
// rows, the barcode lot routine and the work rows are all within its rights.
TEST_F(CompraRevisionesTest, AnOrdinaryUsersSessionEntersSerialAndLotLines) {
  const std::string id = uniqueId("compras");
  signIn(id, "U");
  grant(id, "com", "", "", "CM");
  grant(id, "bod", "", "", "3");
  root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 4, 'Sur')");
  h.script("FRMSERIES", [](Form& d) {
    hl::editCell(d, "TabSeries", 1, 1, "SN-1");
    hl::click(d, "CmdAceptar");
  });
  h.script("FRMLOTES", [](Form& d) {
    hl::editCell(d, "TabLotes", 1, 0, "LT-9");
    hl::editCell(d, "TabLotes", 1, 3, "2");
    hl::click(d, "CmdAceptar");
  });
  auto f = abrir();
  ASSERT_EQ(f->combo("CboCom").listCount(), 1);
  // A warehouse of the company not granted to the user is refused.
  teclear(*f, "TxtBod", "4");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(h.messages.back().text, "** No Existe la Bodega o No está autorizado a su uso **");
  EXPECT_EQ(f->focused(), &f->control("TxtBod"));
  hl::type(*f, "TxtBod", "3");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->label("LblNomBod").caption(), "Norte");
  linea(*f, "PS", "1", "100");
  linea(*f, "PL", "2", "10");
  EXPECT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(texto("SELECT tmp_serie FROM tmp_detalle_ser"), "SN-1");
  EXPECT_EQ(texto("SELECT tmp_lote FROM tmp_detalle_lot"), "LT-9");

  // The barcode lot routine, from the session's own connection.
  data::Connection sesion(conexionAdo().texto.trimmed());
  sesion.execute("CALL sp_inv_barlote(?, ?, ?, ?, ?)",
                 {"tmp_x_lot_1", "L'1", "2027/05/01", "0000/00/00", "   3.5000"});
  sesion.execute("CALL sp_inv_barlote(?, ?, ?, ?, ?)",
                 {"tmp_x_lot_1", "L'2", "2027/05/01", "2028/01/31", "2.0000"});
  EXPECT_EQ(texto("SELECT GROUP_CONCAT(CONCAT(tmp_lote, '/', tmp_fecprod, '/', "
                  "IFNULL(tmp_fecven, '-'), '/', tmp_cantidad)) FROM tmp_sel_lot"),
            "L'2/2027-05-01/2028-01-31/2.0000");
  EXPECT_THROW(sesion.execute("CALL sp_inv_barlote('', 'L', '', '', '1')"), data::DbError);
}

// The supplier's regime as the capture settles it; a zero supplier is none.
TEST_F(CompraRevisionesTest, TheSupplierCheckSettlesTheRegimeAndPassesOverZero) {
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) VALUES "
      "(800100201, 'No responsable', 0, 'C'), (800100202, 'Simplificado', 1, 'S'), "
      "(800100203, 'Sin letra', 1, '')");
  struct Caso {
    const char *nit, *regimen;
  } casos[] = {{"800100200", "C"}, {"800100201", "S"}, {"800100202", "S"}, {"800100203", ""}};
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nit);
    teclear(*f, "TxtIDProvee", c.nit);
    hl::press(*f, vk::kReturn);
    EXPECT_EQ(f->label("LBL-TIPOCLI").caption(), c.regimen);
  }
  // Zero: no message, the last supplier stays shown.
  const auto antes = h.messages.size();
  hl::type(*f, "TxtIDProvee", "0");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(h.messages.size(), antes);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Sin letra");
  // Unknown: the routine's message, the focus back, the name kept.
  hl::type(*f, "TxtIDProvee", "123");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Campo Registro");
  EXPECT_EQ(f->focused(), &f->control("TxtIDProvee"));
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Sin letra");
}

// An administrator lists every purchase type, an ordinary user the granted
// ones; each type sets the number, branch, centre and project boxes.
TEST_F(CompraRevisionesTest, TheVoucherTypesFollowTheUsersKindAndSetTheBoxes) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
      "com_controla, com_suc, com_cen, com_proy) VALUES (1, 'CA', 'Automática', 1, 1, 1, 0, 0, "
      "0), (1, 'EX', 'Entrada', 1, 0, 0, 0, 0, 0), (2, 'CZ', 'Otra empresa', 1, 1, 0, 0, 0, 0)");
  {
    auto f = h.open<FRMCOMPRA>();
    ComboBox& c = f->combo("CboCom");
    ASSERT_EQ(c.listCount(), 2);
    for (int i = 0; i < 2; ++i) {
      hl::chooseIndex(*f, "CboCom", i);
      const bool auto_ = c.list(i).rfind("CA", 0) == 0;
      SCOPED_TRACE(c.list(i));
      EXPECT_EQ(f->text("TxtNum").enabled(), !auto_);
      EXPECT_EQ(f->check("ChkNumAuto").value(), auto_ ? 1 : 0);
      for (const char* caja : {"txtSuc", "txtCen", "TxtProy"})
        EXPECT_EQ(f->text(caja).enabled(), !auto_) << caja;
    }
    f->close();
  }
  const std::string id = uniqueId("comprador");
  signIn(id, "U");
  grant(id, "com", "", "", "CA");
  auto f = h.open<FRMCOMPRA>();
  ASSERT_EQ(f->combo("CboCom").listCount(), 1);
  EXPECT_EQ(f->combo("CboCom").list(0).substr(0, 2), "CA");
}

}  // namespace
}  // namespace teskal::stock
