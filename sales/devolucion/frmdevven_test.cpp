// The sales note from an ordinary user's session: the invoices and lines the
// routines offer (lots, serials, earlier and voided notes), the lists and
// header checks, the invoice's lines and their edits, the accounting preview
// and the totals beside the sales tax engine's rounding.
#include "sales/devolucion/frmdevven.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "sales/devolucion/devolucion_prueba.h"
#include "tests/support/barra_menu.h"
#include "tests/support/dia_con_el_periodo.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

namespace hl = forms::headless;
namespace mb = forms::mb;

using testing::FrmDevVenTest;

// What the routines offer from the session: the invoices with something
// left, and of A-1 what the notes did not return (the voided one aside),
// lot by lot and serial by serial, with the sale and cost for it, and its
// conditional discount last.
TEST_F(FrmDevVenTest, TheRoutinesOfferWhatEarlierNotesDidNotReturn) {
  EXPECT_EQ(filas("CALL sp_nc_combofacturas(1, 2031, 800100200, 0)"),
            (std::vector<std::string>{"FS|A-3|2031/02/10|" + std::to_string(a3_),
                                      "FV|A-1|2031/03/02|" + std::to_string(fac_)}));
  EXPECT_TRUE(filas("CALL sp_nc_combofacturas(1, 2031, 123, 0)").empty());
  // An invoice type is one whatever its note mark says.
  root().execute("UPDATE mae_comprobantes SET com_not = 1 WHERE empresa = 1 AND com_cod = 'FS'");
  EXPECT_EQ(filas("CALL sp_nc_combofacturas(1, 2031, 800100200, 0)").front(),
            "FS|A-3|2031/02/10|" + std::to_string(a3_));
  root().execute("UPDATE mae_comprobantes SET com_not = 0 WHERE empresa = 1 AND com_cod = 'FS'");
  // The sales note's lines at their stored sale, with the invoice's
  // conditioned discount last; the travel note's net of each line's
  // discount, dated from the invoice where the line has no lot, without it.
  root().execute(
      "UPDATE movinv_ven_2031 v JOIN movinv_det_2031 d ON d.det_id = v.det_id SET "
      "v.ven_desc_val = 1000 WHERE d.cab_id = ? AND d.det_cod = 'P1'",
      {fac_});
  const struct {
    int neto;
    std::vector<std::string> lineas;
  } kCasos[] = {
      {0,
       {"P1 1000.00 5.000  5000.00 3000.00 240810  MED 1",
        "PS 200000.00 1.000 S-2 200000.00 150000.00 240810  MED 1",
        "PL 10000.00 3.000 L1 30000.00 15000.00 240805 2032/06/30 MED 1",
        "PL 10000.00 2.000 L2 20000.00 10000.00 240805 2032/07/31 MED 1",
        "PX 5000.00 1.000  5000.00 2000.00 240810  MED 1", " 0.00 0.000  -1500.00 0.00   MED 1"}},
      {1,
       {"P1 900.00 5.000  4500.00 3000.00 240810 2031/03/02 MED 1",
        "PS 200000.00 1.000 S-2 200000.00 150000.00 240810 2031/03/02 MED 1",
        "PL 10000.00 3.000 L1 30000.00 15000.00  2032/06/30 MED 1",
        "PL 10000.00 2.000 L2 20000.00 10000.00  2032/07/31 MED 1",
        "PX 5000.00 1.000  5000.00 2000.00 240810 2031/03/02 MED 1"}},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.neto);
    std::vector<std::string> lineas;
    data::Connection sesion(conexionAdo().texto.trimmed());
    for (data::Recordset rs(sesion, "CALL sp_nc_lineas_nota(1, 2031, ?, ?)", {fac_, c.neto});
         !rs.eof(); rs.moveNext())
      lineas.push_back(rs["det_cod"].str() + " " + rs["ven_valuni"].decimal().toString(2) + " " +
                       rs["lot_cantidad"].decimal().toString(3) + " " + rs["lot_lote"].str() +
                       rs["ser_serie"].str() + " " + rs["ven_total"].decimal().toString(2) + " " +
                       rs["det_total"].decimal().toString(2) + " " + rs["cta_iva"].str() + " " +
                       rs["lot_fecven"].str() + " " + rs["cab_suc"].str() + " " +
                       rs["com_fac_liqret"].str());
    EXPECT_EQ(lineas, c.lineas);
  }
  EXPECT_THROW(filas("CALL sp_nc_productos(1, 31, 1)"), data::DbError);
}

// An invoice annulled by an active credit note of its customer whose reason
// begins with "2" is offered no more, whatever the note returned; a debit
// note, another reason, a voided note or another customer's note hides
// nothing.
TEST_F(FrmDevVenTest, AnInvoiceAnnulledByACreditNoteOfReasonTwoIsNotOffered) {
  const long long a5 = cab("FV", "A-5", "2031-03-03", 800100200);
  linea(a5, "P1", 2, 2000, 1200, "19", 19);
  const struct {
    const char* caso;
    const char* tipo;
    const char* motivo;
    long long nit;
    const char* estado;
    bool ofrecida;
  } kCasos[] = {
      {"credit note of reason 2", "NC", "2 - Anulación de factura electrónica", 800100200, "Activo",
       false},
      {"credit note of reason 1", "NC", "1 - Devolución parcial", 800100200, "Activo", true},
      {"debit note of reason 2", "ND", "2 - Anulación de factura electrónica", 800100200, "Activo",
       true},
      {"voided credit note of reason 2", "NC", "2 - Anulación de factura electrónica", 800100200,
       "Anulado", true},
      {"another customer's credit note", "NC", "2 - Anulación de factura electrónica", 900900900,
       "Activo", true},
  };
  for (const auto& c : kCasos) {
    SCOPED_TRACE(c.caso);
    const long long n = cab(c.tipo, "50", "2031-03-10", c.nit, "FV", "A-5", c.estado);
    root().execute("UPDATE movinv_cab_2031 SET cab_banco_recaudo = ? WHERE cab_id = ?",
                   {c.motivo, n});
    const auto lista = filas("CALL sp_nc_combofacturas(1, 2031, 800100200, 0)");
    const std::string a5fila = "FV|A-5|2031/03/03|" + std::to_string(a5);
    EXPECT_EQ(std::count(lista.begin(), lista.end(), a5fila), c.ofrecida ? 1 : 0);
    EXPECT_EQ(std::count(lista.begin(), lista.end(), "FV|A-1|2031/03/02|" + std::to_string(fac_)),
              1);
    root().execute("DELETE FROM movinv_cab_2031 WHERE cab_id = ?", {n});
  }
}

// A note of the next year counts against the invoice its header dates in the
// invoice's year (a travel return lists the year before); one naming an
// invoice of its own year with the same number does not.
TEST_F(FrmDevVenTest, ANoteOfTheNextYearCountsAgainstItsInvoice) {
  root().execute("CALL sp_crear_tablas_anio(2032)");
  for (const auto& [num, odc] : {std::pair{"20", "2031-03-02"}, std::pair{"21", "2032-01-10"}}) {
    root().execute(
        "INSERT INTO movinv_cab_2032 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ctrl_doc, "
        "cab_ctrl_num, cab_odc, cab_odc_fec, cab_estado) VALUES (1, 'NC', ?, '2032-01-15', "
        "800100200, 'FV', 'A-1', ?, ?, 'Activo')",
        {num, fac_, odc});
    const long long n = root().lastIdentity();
    root().execute(
        "INSERT INTO movinv_det_2032 (cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
        "det_poriva) VALUES (?, 'P1', 1, 1, '19', 19)",
        {n});
    root().execute("CALL sp_kernel_marcar_devuelto(1, 2032, ?, 1)", {n});
  }
  const auto p1 = [&] {
    data::Connection sesion(conexionAdo().texto.trimmed());
    data::Recordset rs(sesion, "CALL sp_nc_productos(1, 2031, ?)", {fac_});
    return rs["det_cod"].str() + " " + rs["lot_cantidad"].decimal().toString(3);
  };
  EXPECT_EQ(p1(), "P1 4.000");
  root().execute("UPDATE movinv_cab_2032 SET cab_estado = 'Anulado' WHERE cab_num = '20'");
  root().execute(
      "CALL sp_kernel_marcar_devuelto(1, 2032, (SELECT cab_id FROM movinv_cab_2032 WHERE cab_num = "
      "'20'), "
      "0)");
  EXPECT_EQ(p1(), "P1 5.000");
}

// The note types by name, the user's own only; the browser's date; the
// default branch; the receivable and cash accounts cut to their levels; the
// discount account and the self-withholding data; the server's date.
TEST_F(FrmDevVenTest, OpensWithItsListsAndLookups) {
  linkageDefaultInv().sucursal = "BOG";
  auto f = abrir();
  ASSERT_TRUE(f->isOpen()) << mensajes();
  EXPECT_EQ(f->caption(), "Nota Débito/Crédito");
  // Each item shows its whole entry: code, "|" at 7, the name in 9-68, the
  // numbering flag at 70 and the note kind at 75, positions of the entry's
  // bytes.
  const auto& com = f->combo("CboCom");
  std::vector<std::string> tipos;
  for (const std::string& e : com.items())
    tipos.push_back(e.substr(0, 8) + common::sinBlancosFinales(e.substr(8, 60)) + "|" +
                    e.substr(69, 1) + e.substr(74));
  EXPECT_EQ(tipos,
            (std::vector<std::string>{"ND    | Débito a mano|0D", "NC    | Nota crédito|1C"}));
  // Until a type is chosen the note kind is the last listed type's.
  EXPECT_EQ(f->claseNota(), "C");
  root().execute("UPDATE mae_comprobantes SET com_nom = 'Zeta débito' WHERE com_cod = 'ND'");
  EXPECT_EQ(abrir()->claseNota(), "D");
  root().execute("UPDATE mae_comprobantes SET com_nom = 'Débito a mano' WHERE com_cod = 'ND'");
  EXPECT_EQ(f->text("TXTDIA").value().toInt64(), 15);
  EXPECT_TRUE(f->text("TXTDIA").readOnly());
  EXPECT_TRUE(f->text("TXTDIA").transparent());
  EXPECT_FALSE(f->text("TXTDIA").tabStop());
  EXPECT_EQ(f->text("TxtSuc").text(), "BOG");
  // Held and read by nothing, with its tip and mask.
  EXPECT_EQ(f->text("TxtCosUni").toolTip(), "Costo unitario de compra");
  EXPECT_EQ(f->text("TxtCosUni").picture(), "zzz,zzz,zzz,zz9.99");
  // The invoice's cost centre, project, zone and seller are work fields
  // with no caption, as the note's other work fields.
  for (const char* n : {"TxtCen", "TxtProy", "TxtZon", "Txtven", "TxtTmpId", "TxtDate"}) {
    EXPECT_FALSE(f->text(n).visible()) << n;
    EXPECT_FALSE(f->has(std::string("LBL-") + n)) << n;
  }
  EXPECT_EQ(f->text("Txtven").picture(), "zzzzzzzzzzzzzz");
  std::vector<std::string> cuentas;
  for (const auto& e : f->combo("CboPuc").items())
    cuentas.push_back(e.substr(61, 20) + "|" + e.substr(99));
  EXPECT_EQ(cuentas,
            (std::vector<std::string>{"110505              |01", "130505              |10"}));
  // Its levels 1, 1, 2, 2, 2, 2: ten characters of the code.
  EXPECT_EQ(f->text("TxtCtaDesc").text(), "5305350000");
  EXPECT_EQ(f->cuentaCree(), "135595");
  EXPECT_EQ(f->tarifaCree().toString(3), "0.400");
  EXPECT_EQ(f->text("TxtDate").text(), filas("SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')").front());
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(linkageFrmmovven().id.value(), 0u);

  // An administrator sees every note type with a kind; a day 00 opens the day.
  signIn(uniqueId("dva"), "A");
  linkageFrmmovven().fecha = 20310300;
  auto g = abrir();
  EXPECT_EQ(g->combo("CboCom").items().size(), 2u);
  EXPECT_EQ(g->text("TXTDIA").value().toInt64(), 1);
  EXPECT_FALSE(g->text("TXTDIA").readOnly());
  EXPECT_FALSE(g->text("TXTDIA").transparent());
  EXPECT_TRUE(g->text("TXTDIA").tabStop());
}

// A list that cannot be read is told under its step; the form stays open.
TEST_F(FrmDevVenTest, AListThatCannotBeReadLeavesTheFormOpen) {
  root().execute("RENAME TABLE mae_puc TO mae_puc_fuera");
  auto f = abrir();
  root().execute("RENAME TABLE mae_puc_fuera TO mae_puc");
  EXPECT_TRUE(f->isOpen());
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("CARGAR-CBOPUC"), std::string::npos)
      << h.messages.back().text;
}

// The reasons and numbering of each kind, and the header checks.
TEST_F(FrmDevVenTest, HeaderChecksAndReasons) {
  auto f = abrir();
  elegir(*f, "CboCom", "NC");
  EXPECT_EQ(f->combo("CboMotivo").items().size(), 5u);
  EXPECT_EQ(f->combo("CboMotivo").items()[1].rfind("2 - Anulación de factura electrónica ", 0), 0u);
  EXPECT_FALSE(f->text("TxtNum").enabled());
  EXPECT_EQ(f->check("ChkNumAuto").value(), 1);
  EXPECT_EQ(f->claseNota(), "C");
  elegir(*f, "CboCom", "ND");
  EXPECT_EQ(f->combo("CboMotivo").items().size(), 4u);
  EXPECT_EQ(f->combo("CboMotivo").items()[0].substr(0, 13), "1 - Intereses");
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_EQ(f->claseNota(), "D");
  hl::focus(*f, "TxtNum");
  EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
  EXPECT_EQ(mensajes(), "[** Debe dar un número de comprobante **]");

  // The day against its month; February of every fourth year has 29.
  const struct {
    int ano, mes, dia;
    int negativas;  // leaving the year or the month checks nothing; the day is checked
  } dias[] = {{2024, 2, 29, 0}, {2023, 2, 29, 1}, {2100, 2, 29, 0},  {2000, 2, 29, 0},
              {2031, 4, 31, 1}, {2031, 4, 0, 1},  {2031, 12, 31, 0}, {2031, 13, 1, 1}};
  linkageFrmmovven().fecha = 20310300;
  for (const bool viajes : {false, true}) {
    SCOPED_TRACE(viajes ? "FRMDEVVENAV" : "FRMDEVVEN");
    std::shared_ptr<FRMDEVVEN> d =
        viajes ? std::shared_ptr<FRMDEVVEN>(abrir<FRMDEVVENAV>()) : abrir();
    elegir(*d, "CboCom", "NC");
    for (const auto& c : dias) {
      // A day of every month while the year and month change; a refused day
      // holds the focus until it is one the month has.
      hl::type(*d, "TXTDIA", "1");
      hl::type(*d, "TXTANO", std::to_string(c.ano));
      hl::type(*d, "TXTMES", std::to_string(c.mes));
      if (d->focused() != &d->control("TXTDIA")) hl::focus(*d, "TXTDIA");
      hl::type(*d, "TXTDIA", std::to_string(c.dia));
      if (c.negativas == 0)
        hl::focus(*d, "TxtConcepto");
      else  // the focus stays in the day
        EXPECT_THROW(hl::focus(*d, "TxtConcepto"), std::logic_error);
      std::string esperado;
      for (int i = 0; i < c.negativas; ++i) esperado += "[Día fuera del rango permitido]";
      EXPECT_EQ(mensajes(), esperado) << c.ano << "-" << c.mes << "-" << c.dia;
      // The date takes the boxes, also when the day is refused.
      char fecha[16];
      std::snprintf(fecha, sizeof fecha, "%04d%02d%02d", c.ano, c.mes, c.dia);
      EXPECT_EQ(d->fechaDocumento(), fecha);
    }
  }

  // A customer refused keeps the focus; a search closed without choice
  // puts its blank answer into the box and the name; a known one lists its
  // invoices, "SINFAC" first.
  hl::focus(*f, "TxtIDCliente");
  hl::type(*f, "TxtIDCliente", "700700700");
  EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
  EXPECT_EQ(mensajes(), "[** El tercero ha sido inhabilitado y está prohibido su uso **]");
  hl::type(*f, "TxtIDCliente", "800100200");
  h.script("SEEKFORM", [](forms::Form&) {});
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(f->text("TxtIDCliente").value().toInt64(), 0);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "");
  hl::type(*f, "TxtIDCliente", "800100200");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Ferretería del Valle");
  const auto& facturas = f->combo("CboFac").items();
  ASSERT_EQ(facturas.size(), 3u);
  EXPECT_EQ(facturas[0], std::string("SINFAC") + std::string(30, ' ') + "0000000000");
  EXPECT_EQ(facturas[2].substr(0, 35), "A-1                FV    2031/03/02");
  EXPECT_EQ(facturas[2].size(), 46u);

  // The branch: the user's default put back, a wrong one refused.
  hl::focus(*f, "TxtSuc");
  hl::type(*f, "TxtSuc", "XXX");
  EXPECT_THROW(hl::focus(*f, "TxtConcepto"), std::logic_error);
  EXPECT_EQ(mensajes(), "[** No Existe la Sucursal **]");
  hl::type(*f, "TxtSuc", "BOG");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LblNomSuc").caption(), "Bogotá");
  // Saving without a reason or lines is refused by the save's checks.
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(mensajes(), "[Faltan datos para completar el proceso]");
}

// F7 in the customer box searches the year typed, which the note takes as
// its own: the customer's invoices listed are of that year (2030 has no
// movement tables, so none).
TEST_F(FrmDevVenTest, TheSearchsYearIsTheNotesToo) {
  linkageFrmmovven().fecha = 20310315;
  auto f = abrir();
  elegir(*f, "CboCom", "NC");
  hl::focus(*f, "TXTANO");
  hl::type(*f, "TXTANO", "2030");
  hl::focus(*f, "TxtIDCliente");
  h.script("SEEKFORM", [](forms::Form&) {});
  hl::menu(*f, "MnuBuscar");
  EXPECT_EQ(seekformEntrada().ano.str(), "2030");
  EXPECT_EQ(f->fechaDocumento(), "20300315");
  hl::type(*f, "TxtIDCliente", "800100200");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(mensajes(), "");
  EXPECT_EQ(f->combo("CboFac").items().size(), 1u);
}

TEST_F(FrmDevVenTest, TheDayIsCheckedOnlyAsItsBoxIsLeft) {
  linkageFrmmovven().fecha = 20310300;  // a whole month: the day is typed
  // Both notes leave a changed month or year unchecked; the day is checked
  // against them as its own box is left.
  for (const bool viajes : {false, true}) {
    SCOPED_TRACE(viajes ? "FRMDEVVENAV" : "FRMDEVVEN");
    const auto abrirNota = [this, viajes] {
      std::shared_ptr<FRMDEVVEN> d =
          viajes ? std::shared_ptr<FRMDEVVEN>(abrir<FRMDEVVENAV>()) : abrir();
      elegir(*d, "CboCom", "NC");
      return d;
    };
    teskal::testing::revisarPeriodoSoloConElDia(h, abrirNota, "TxtConcepto");
  }
}

// The invoice's lines with the invoice's header and discount; "SINFAC"
// after it clears all it left; an invoice emptied meanwhile leaves the
// header untouched.
TEST_F(FrmDevVenTest, LoadsTheInvoiceAndClearsItForSinfac) {
  auto f = hastaFactura();
  EXPECT_EQ(lineas(*f), (std::vector<std::string>{"P1 5.000  5000.00 3000.00 240810 417505",
                                                  "PS 1.000 S-2 200000.00 150000.00 240810 417505",
                                                  "PL 3.000 L1 30000.00 15000.00 240805 417505",
                                                  "PL 2.000 L2 20000.00 10000.00 240805 417505",
                                                  "PX 1.000  5000.00 2000.00 240810 "}));
  EXPECT_EQ(f->facturaElegida(), fac_);
  EXPECT_EQ(f->text("TxtTmpId").value().toInt64(), fac_);
  EXPECT_EQ(f->text("TxtSuc").text(), "MED");
  EXPECT_EQ(f->text("TxtCen").text() + f->text("TxtProy").text() + f->text("TxtZon").text(),
            "C1PR1Z1");
  EXPECT_EQ(f->text("Txtven").value().toInt64(), 79123456);
  EXPECT_EQ(f->sucursalCliente(), 3);
  EXPECT_EQ(f->liquidaRetenciones(), 1);
  EXPECT_EQ(f->text("TXTTOTDESC1").value().toString(2), "1500.00");
  // The lot's expiry is its eight-digit number; a line without lot shows 0.
  EXPECT_EQ(f->grid("TABMOV").textMatrix(3, 13), "20320630");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 13), "0");
  EXPECT_EQ(mensajes(), "");

  elegir(*f, "CboFac", "SINFAC");
  EXPECT_EQ(f->grid("TABMOV").rows(), 2);
  EXPECT_EQ(f->grid("TABMOV").value(1, 0).toInt64(), 1);
  EXPECT_EQ(f->grid("TABMOV").value(1, 5).toString(3), "1.000");
  EXPECT_EQ(f->text("TxtTmpId").value().toInt64(), 0);
  // The header boxes and the customer's branch stay as the invoice left them.
  EXPECT_EQ(f->text("TxtCen").text() + f->text("TxtProy").text() + f->text("TxtZon").text(),
            "C1PR1Z1");
  EXPECT_EQ(f->text("Txtven").value().toInt64(), 79123456);
  EXPECT_EQ(f->sucursalCliente(), 3);
  EXPECT_EQ(f->grid("VsFlexContab").rows(), 1);
  EXPECT_EQ(totales(*f), "0.00 0.00 0.00 0.00 0.00 0.00 0.00 0.00");
  EXPECT_EQ(f->liquidaRetenciones(), 0);
  // With no invoice chosen before, the flag is the last listed type's.
  root().execute("UPDATE mae_comprobantes SET com_fac_liqret = 1 WHERE com_cod = 'NC'");
  {
    auto s = hastaFactura("NC", 800100200, "SINFAC");
    EXPECT_EQ(s->liquidaRetenciones(), 1);
    EXPECT_EQ(s->grid("TABMOV").rows(), 2);
  }
  root().execute("UPDATE mae_comprobantes SET com_fac_liqret = 0 WHERE com_cod = 'NC'");

  // A-3 returned whole by a note made while the list was shown.
  hl::type(*f, "TxtSuc", "BOG");
  const long long n9 = cab("NC", "9", "2031-03-09", 800100200, "FS", "A-3");
  linea(n9, "P1", -1, 1000, 600, "19", 19);
  root().execute("CALL sp_kernel_marcar_devuelto(1, 2031, ?, 1)", {n9});
  elegir(*f, "CboFac", "A-3");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->text("TxtSuc").text() + f->text("TxtCen").text(), "BOGC1");
  EXPECT_EQ(f->text("TXTTOTDESC1").value().toString(2), "0.00");
  const long long a3 = f->facturaElegida();

  // A failed call of the invoice's lines: the form already holds the
  // invoice chosen, not the one before.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_nc_productos(e INT, a INT, i BIGINT) SQL SECURITY "
      "INVOKER "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  elegir(*f, "CboFac", "A-1");
  restoreRoutines({"sp_nc_productos"});
  EXPECT_NE(mensajes().find("sp_nc_productos"), std::string::npos);
  EXPECT_EQ(f->facturaElegida(), fac_);
  EXPECT_NE(a3, fac_);
}

// A branch already in the box (the user's default, or typed) stays when the
// invoice is chosen; entering the box puts the default back, whatever it
// held; without a default the box keeps what was typed.
TEST_F(FrmDevVenTest, ABranchInTheBoxStaysAndTheDefaultComesBack) {
  linkageDefaultInv().sucursal = "BOG";
  auto f = hastaFactura();
  EXPECT_EQ(f->text("TxtSuc").text(), "BOG");
  hl::focus(*f, "TxtSuc");
  hl::type(*f, "TxtSuc", "MED");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LblNomSuc").caption(), "Medellín");
  hl::focus(*f, "TxtSuc");
  EXPECT_EQ(f->text("TxtSuc").text(), "BOG");
  hl::focus(*f, "TxtConcepto");
  EXPECT_EQ(f->label("LblNomSuc").caption(), "Bogotá");
  EXPECT_EQ(mensajes(), "");

  linkageDefaultInv().sucursal = "";
  auto g = hastaFactura();
  EXPECT_EQ(g->text("TxtSuc").text(), "MED");
  hl::focus(*g, "TxtSuc");
  hl::type(*g, "TxtSuc", "BOG");
  hl::focus(*g, "TxtConcepto");
  hl::focus(*g, "TxtSuc");
  EXPECT_EQ(g->text("TxtSuc").text(), "BOG");
  elegir(*g, "CboFac", "SINFAC");
  elegir(*g, "CboFac", "A-1");
  EXPECT_EQ(g->text("TxtSuc").text(), "BOG");
  EXPECT_EQ(mensajes(), "");
}

// Which cells take typing, the quantity against the invoiced one, the Insert
// key's blank line and a product typed on it.
TEST_F(FrmDevVenTest, EditsQuantitiesAndBlankLines) {
  auto f = hastaFactura();
  const int p1 = fila(*f, "P1");
  // An invoice's line takes its quantity and its unit value; a unit value
  // alone recomputes nothing until the quantity is confirmed again.
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", p1, 6, "1"));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", p1, 1, "P9"));
  const std::string antes = f->grid("TABMOV").value(p1, 11).toString(2);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", p1, 8, "2000"));
  EXPECT_EQ(f->grid("TABMOV").value(p1, 11).toString(2), antes);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", p1, 8, "1000"));
  for (int col : {0, 5, 11, 25}) EXPECT_ANY_THROW(hl::editCell(*f, "TABMOV", p1, col, "1")) << col;
  EXPECT_EQ(f->grid("TABMOV").textMatrix(p1, 1), "P1");

  constexpr const char* kMayor =
      "[La cantidad a devolver debeser menor o igual a la cantidad facturada]";
  constexpr const char* kNegativa = "[La cantidad a devolver no puede ser negativa]";
  const struct {
    const char* tecleado;
    const char* queda;
    const char* total;
    const char* aviso;
  } cantidades[] = {{"5", "5.000", "5000.00", ""},      {"5.0004", "5.000", "5000.00", ""},
                    {"7", "5.000", "5000.00", kMayor},  {"", "0.000", "0.00", ""},
                    {"-2", "0.000", "0.00", kNegativa}, {"0.333", "0.333", "333.00", ""}};
  for (const auto& c : cantidades) {
    hl::editCell(*f, "TABMOV", p1, 6, c.tecleado);
    const forms::Grid& g = f->grid("TABMOV");
    EXPECT_EQ(g.value(p1, 6).toString(3) + " " + g.value(p1, 11).toString(2),
              std::string(c.queda) + " " + c.total)
        << c.tecleado;
    EXPECT_EQ(mensajes(), c.aviso) << c.tecleado;
  }
  EXPECT_EQ(f->grid("TABMOV").value(p1, 16).toString(2), "199.80");

  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, forms::vk::kInsert);
  const int r = f->grid("TABMOV").rows() - 1;
  EXPECT_EQ(r, 6);
  EXPECT_EQ(f->grid("TABMOV").value(r, 0).toInt64(), 6);
  hl::clickCell(*f, "TABMOV", r, 1);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 1, "ZZ"));
  EXPECT_EQ(mensajes(), "[No Existe la referencia]");
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 1, "P1"));
  const forms::Grid& g = f->grid("TABMOV");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Martillo");
  EXPECT_EQ(g.textMatrix(r, 9) + " " + g.value(r, 10).toString(2) + " " + g.textMatrix(r, 17) +
                " " + g.value(r, 2).toString(0),
            "19 19.00 240810 1");
  // The line typed here takes a unit value, and its quantity up to 1.
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 8, "800"));
  hl::editCell(*f, "TABMOV", r, 6, "2");
  EXPECT_EQ(g.value(r, 6).toString(3) + " " + g.value(r, 11).toString(2), "1.000 800.00");
  mensajes();
  hl::clickCell(*f, "TABMOV", fila(*f, "PL", "L2"), 2);
  EXPECT_EQ(f->label("LblRow").caption() + " " + f->label("LblIdDet").caption() + " " +
                f->label("LblNomArt").caption() + " " + f->label("LblNomBod").caption(),
            "4 L2 Pintura Principal");
}

// A line of the invoice keeps the VAT it was invoiced at when the product's
// rate has changed since; a line typed on the note takes today's rate.
TEST_F(FrmDevVenTest, AnInvoicedLineKeepsItsInvoicedVatRate) {
  auto f = hastaFactura();
  root().execute("UPDATE mae_productos SET art_iva = '05' WHERE art_codigo = 'P1'");
  const int p1 = fila(*f, "P1");
  hl::clickCell(*f, "TABMOV", p1, 6);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", p1, 6, "1"));
  const forms::Grid& g = f->grid("TABMOV");
  EXPECT_EQ(g.textMatrix(p1, 9) + " " + g.value(p1, 10).toString(2), "19 19.00");
  EXPECT_EQ(f->text("TXTTOTIVA").value().toString(2), "190.00");
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, forms::vk::kInsert);
  const int r = g.rows() - 1;
  hl::clickCell(*f, "TABMOV", r, 1);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 1, "P1"));
  hl::clickCell(*f, "TABMOV", r, 2);
  EXPECT_EQ(g.value(r, 10).toString(2), "5.00");
  EXPECT_EQ(mensajes(), "");
}

// Reason "2" needs an invoice; with one it returns every line whole, the
// invoice's voucher (but its sale and VAT; the sales note leaves out its
// receivable too, the travel note shows it as posted) and the
// lines' sale and VAT; a line without returns account keeps a blank-account
// row. The invoice's rows come by account and kind, whatever order they
// were posted in.
TEST_F(FrmDevVenTest, FullReturnOfTheInvoice) {
  root().execute("UPDATE movctb_det_2031 SET lmov_orden = IF(lmov_cta LIKE '6%', 1, 5)");
  for (const bool viajes : {false, true}) {
    SCOPED_TRACE(viajes ? "FRMDEVVENAV" : "FRMDEVVEN");
    auto f = nota(viajes, "NC", 800100200, "");
    elegir(*f, "CboMotivo", "2");
    EXPECT_EQ(mensajes(), "[Seleccione primero la factura]");
    // The travel note keeps the reason chosen.
    EXPECT_EQ(f->combo("CboMotivo").text().substr(0, 1), viajes ? "2" : "");
    if (viajes) elegir(*f, "CboMotivo", "1");
    elegir(*f, "CboFac", "A-1");
    elegir(*f, "CboMotivo", "2");
    EXPECT_EQ(mensajes(),
              "[Este producto no tiene cuenta de devoluciones en ventas. Esto afecta los cálculos "
              "finales del documento]");
    const forms::Grid& g = f->grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r) EXPECT_EQ(g.value(r, 6), g.value(r, 5)) << r;
    std::vector<std::string> esperado{
        "135515 RF 475000.00 2.50 11875.00", "143505 IN 0.00 0.00 338000.00",
        "530535 DS 0.00 0.00 1500.00",       "613505 CS 0.00 0.00 338000.00",
        "417505 ST 0.00 0.00 255000.00",     "240810 IV 210000.00 19.00 39900.00",
        "240805 IV 50000.00 5.00 2500.00",   " ST 0.00 0.00 5000.00"};
    // The travel note's total is its customer's row: the difference over
    // what its rows add up to goes to the VAT and its first row; its
    // conditioned discount comes from lines of negative value, which this
    // invoice has none of.
    if (viajes) {
      esperado.insert(esperado.begin(), "130505 CX 0.00 0.00 560000.00");
      esperado[6] = "240810 IV 210000.00 19.00 309375.00";
      // The 5 % code has no returns account: its VAT row names none.
      esperado[7] = " IV 50000.00 5.00 2500.00";
    }
    EXPECT_EQ(contable(*f), esperado);
    // Agent and settling type: the invoice's withholding valued again.
    EXPECT_EQ(totales(*f), viajes ? "260000.00 311875.00 11875.00 0.00 0.00 0.00 0.00 560000.00"
                                  : "260000.00 42400.00 11875.00 0.00 0.00 0.00 1500.00 289025.00");
    // Another reason changes nothing; the reason chosen again rebuilds the
    // preview from the invoice, nothing doubled.
    elegir(*f, "CboMotivo", "1");
    EXPECT_EQ(contable(*f), esperado);
    elegir(*f, "CboMotivo", "2");
    EXPECT_EQ(contable(*f), esperado);
    mensajes();
  }
}

// Returning the whole invoice, the travel note tells of a product without
// returns account only for a line of value above zero (a positive one is
// told in the full return above): a line typed at a price of 0 before the
// reason is not (a negative price counts by its size).
TEST_F(FrmDevVenTest, TheTravelNoteTellsNoReturnsAccountOnlyForAPositiveLine) {
  // The invoice without its own line of that product.
  root().execute("DELETE FROM movinv_det_2031 WHERE cab_id = ? AND det_cod = 'PX'", {fac_});
  auto f = nota(true, "NC", 800100200, "");
  elegir(*f, "CboFac", "A-1");
  const forms::Grid& g = f->grid("TABMOV");
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, forms::vk::kInsert);
  const int r = g.rows() - 1;
  hl::clickCell(*f, "TABMOV", r, 1);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 1, "PX"));
  hl::clickCell(*f, "TABMOV", r, 2);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", r, 8, "0"));
  hl::editCell(*f, "TABMOV", r, 6, "1");
  ASSERT_EQ(g.value(r, 11).toString(2), "0.00");
  mensajes();
  elegir(*f, "CboMotivo", "2");
  EXPECT_EQ(g.textMatrix(r, 1), "PX");
  EXPECT_EQ(mensajes().find("no tiene cuenta de devoluciones"), std::string::npos);
}

// The preview of returned lines: one row per account and kind (a VAT row
// per account and rate) with the VAT withholdings by rate apart; a product
// without accounting parameters gets blank accounts and the warnings, not
// the previous line's accounts.
TEST_F(FrmDevVenTest, PreviewMergesByAccountAndKind) {
  auto f = hastaFactura();
  hl::editCell(*f, "TABMOV", fila(*f, "P1"), 6, "2");
  hl::editCell(*f, "TABMOV", fila(*f, "PL", "L1"), 6, "1");
  hl::editCell(*f, "TABMOV", fila(*f, "PL", "L2"), 6, "2");
  EXPECT_EQ(mensajes(), "");
  EXPECT_EQ(contable(*f), (std::vector<std::string>{
                              "417505 ST 0.00 0.00 32000.00", "143505 IN 0.00 0.00 16200.00",
                              "613505 CS 0.00 0.00 16200.00", "240810 IV 2000.00 19.00 380.00",
                              "135515 RF 32000.00 2.50 0.00", "135595 RR 32000.00 0.40 128.00",
                              "135517 RV 2000.00 2.85 0.00", "135518 RC 32000.00 0.97 0.00",
                              "240805 IV 30000.00 5.00 1500.00", "135517 RV 30000.00 0.75 0.00"}));
  // Below the income withholding's minimum (100,000) nothing is withheld but
  // the self-withholding, which has none; the invoice's discount comes off.
  EXPECT_EQ(totales(*f), "32000.00 1880.00 0.00 128.00 0.00 0.00 1500.00 32252.00");

  // PX has no sales account; a blank line of a product without family after it.
  hl::editCell(*f, "TABMOV", fila(*f, "PX"), 6, "1");
  EXPECT_EQ(mensajes(),
            "[Este producto no tiene cuenta de Ventas. Esto afecta los cálculos finales del "
            "documento]");
  hl::focus(*f, "TABMOV");
  hl::keyUp(*f, forms::vk::kInsert);
  const int r = f->grid("TABMOV").rows() - 1;
  hl::clickCell(*f, "TABMOV", r, 1);
  hl::editCell(*f, "TABMOV", r, 1, "PN");
  hl::editCell(*f, "TABMOV", r, 8, "100");
  hl::editCell(*f, "TABMOV", r, 6, "1");
  const auto filasPn = contable(*f);
  // Each rebuild tells of PX again (the code accepted, the quantity); PN's
  // sale joins PX's blank-account row.
  const std::string sinVentas =
      "[Este producto no tiene cuenta de Ventas. Esto afecta los cálculos finales del documento]";
  EXPECT_EQ(mensajes(), sinVentas + sinVentas);
  EXPECT_NE(std::find(filasPn.begin(), filasPn.end(), " ST 0.00 0.00 5100.00"), filasPn.end());
  EXPECT_NE(std::find(filasPn.begin(), filasPn.end(), " IN 0.00 0.00 0.00"), filasPn.end());
  EXPECT_NE(std::find(filasPn.begin(), filasPn.end(), " RF 100.00 0.00 0.00"), filasPn.end());
}

// The conditional discount from the total's pop-up: only the right button
// shows it; the dialog's value comes off the total, its percentage is not
// used, and a dialog closed without accepting leaves the value it held.
TEST_F(FrmDevVenTest, ConditionalDiscountFromTheTotalsPopUp) {
  auto f = hastaFactura();
  hl::editCell(*f, "TABMOV", fila(*f, "P1"), 6, "1");
  ASSERT_EQ(totales(*f), "1000.00 190.00 0.00 4.00 0.00 0.00 1500.00 314.00");
  h.standIn("", "FrmDescuentoFac");
  hl::mouseUp(*f, "TxtTOTAL", forms::mouse::kLeft);
  EXPECT_TRUE(h.popups.empty());
  for (const auto& [porcentaje, valor, total] :
       {std::tuple{10, "200", "986.00"}, std::tuple{0, "", "986.00"}}) {
    SCOPED_TRACE(valor);
    h.script("FrmDescuentoFac", [porcentaje, valor](forms::Form&) {
      if (!*valor) return;  // closed without accepting
      common::detail::setImplied(lkDescuentoFactura().porcentaje, Decimal(porcentaje), 2);
      lkDescuentoFactura().valor = Decimal::fromString(valor);
    });
    h.popupChoices.push_back("MnuDesCond");
    hl::mouseUp(*f, "TxtTOTAL", forms::mouse::kRight);
    EXPECT_EQ(f->text("TXTTOTDESC1").value().toString(2), "200.00");
    EXPECT_EQ(f->text("TxtTOTAL").value().toString(2), total);
  }
  EXPECT_EQ(h.popups, (std::vector<std::string>{"MenuPop", "MenuPop"}));
  // That menu is the total's right click; Archivo and Edición stand on the
  // form's menu bar, where a person opens them.
  EXPECT_EQ(teskal::testing::menusSinBarra(*f), std::vector<std::string>{"MenuPop"});
}

// The totals for each customer flag the table names and a threshold hit
// exactly and missed by a cent: the VAT is the sales tax engine's, each
// code's sum rounded to cents (what the save stores), the withholdings the
// whole-unit rule of their rows (what the save posts).
TEST_F(FrmDevVenTest, TotalsByCustomerFlagsEachRowFromItsBaseAndRate) {
  root().execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen, puc_dev) VALUES "
      "(1, 'A1', 'General A', 19, '240805', '240811'), (1, 'A2', 'General B', 19, '240805', "
      "'240812')");
  struct Caso {
    const char* nombre;
    int agente, exento, gran, ica;
    const char* tipo;  // FV settles withholdings, FS does not
    const char* tope;  // the income withholding's minimum base
    const char* totales;
    const char* totalesAv;  // the travel note's VAT keeps its cents: 3 x 234.55
  };
  const Caso casos[] = {
      {"nada", 0, 0, 0, 0, "FV", "3703.50", "3703.50 705.00 0.00 0.00 0.00 0.00 0.00 4408.50",
       "3703.50 703.65 0.00 0.00 0.00 0.00 0.00 4407.15"},
      {"agente", 1, 0, 0, 0, "FV", "3703.50", "3703.50 705.00 93.00 15.00 0.00 0.00 0.00 4300.50",
       "3703.50 703.65 93.00 15.00 0.00 0.00 0.00 4299.15"},
      {"agente gran", 1, 0, 1, 0, "FV", "3703.50",
       "3703.50 705.00 93.00 15.00 106.00 0.00 0.00 4194.50",
       "3703.50 703.65 93.00 15.00 106.00 0.00 0.00 4193.15"},
      {"agente gran ica", 1, 0, 1, 1, "FV", "3703.50",
       "3703.50 705.00 93.00 15.00 106.00 36.00 0.00 4158.50",
       "3703.50 703.65 93.00 15.00 106.00 36.00 0.00 4157.15"},
      {"agente ica sin gran", 1, 0, 0, 1, "FV", "3703.50",
       "3703.50 705.00 93.00 15.00 0.00 0.00 0.00 4300.50",
       "3703.50 703.65 93.00 15.00 0.00 0.00 0.00 4299.15"},
      {"tope un centavo arriba", 1, 0, 1, 1, "FV", "3703.51",
       "3703.50 705.00 0.00 15.00 0.00 0.00 0.00 4393.50",
       "3703.50 703.65 0.00 15.00 0.00 0.00 0.00 4392.15"},
      {"exento", 0, 1, 0, 0, "FV", "3703.50", "3703.50 0.00 0.00 0.00 0.00 0.00 0.00 3703.50",
       "3703.50 0.00 0.00 0.00 0.00 0.00 0.00 3703.50"},
      {"agente sin liquidar", 1, 0, 1, 1, "FS", "3703.50",
       "3703.50 705.00 0.00 0.00 0.00 0.00 0.00 4408.50",
       "3703.50 703.65 0.00 0.00 0.00 0.00 0.00 4407.15"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute(
        "UPDATE mae_terceros SET TER_AGENTE_RETENEDOR = ?, TER_EXENTO_IVA = ?, "
        "TER_GRANCONTRIBUYENTE = ?, TER_RESPONSABLE_ICA = ? WHERE TER_NIT = 900900900",
        {c.agente, c.exento, c.gran, c.ica});
    root().execute("UPDATE mae_puc SET puc_base = ? WHERE puc_cod = RPAD('135515', 20, '0')",
                   {std::string(c.tope)});
    root().execute("DELETE FROM movinv_cab_2031 WHERE cab_num = 'T-1'");
    const long long t = cab(c.tipo, "T-1", "2031-03-03", 900900900);
    // Three lines of 1,234.50 at 19 % on three VAT accounts: 234.555 each.
    for (const char* iva : {"19", "A1", "A2"}) {
      root().execute(
          "INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
          "det_poriva) VALUES (?, 'P1', 1, -1, ?, 19)",
          {t, iva});
      root().execute(
          "INSERT INTO movinv_ven_2031 (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, "
          "ven_total) VALUES (?, LAST_INSERT_ID(), 'P1', 1, 1234.50, 1234.50)",
          {t});
    }
    for (const bool viajes : {false, true}) {
      SCOPED_TRACE(viajes ? "FRMDEVVENAV" : "FRMDEVVEN");
      auto f = nota(viajes, "NC", 900900900, "T-1");
      for (int r = 1; r <= 3; ++r) hl::editCell(*f, "TABMOV", r, 6, "1");
      EXPECT_EQ(mensajes(), "");
      EXPECT_EQ(totales(*f), viajes ? c.totalesAv : c.totales);
      // Each VAT row its base times its rate, cut to cents: 234.555 gives
      // 234.55 on the travel note, rounded to a whole 235 on the sales note.
      const forms::Grid& v = f->grid("VsFlexContab");
      for (int k = 1; k < v.rows(); ++k) {
        if (v.textMatrix(k, 1) == "IV") {
          EXPECT_EQ(v.value(k, 5).toString(2),
                    c.exento == 0 ? (viajes ? "234.55" : "235.00") : "0.00")
              << k;
        }
      }
    }
  }
}

// The withholding rows post to the advance accounts with the rates and the
// threshold of the product's withholding accounts (3.50 % from 50,000 here),
// never the advance accounts' own (2.50 % from 100,000).
TEST_F(FrmDevVenTest, WithholdingRowsTakeTheWithholdingAccountsRates) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_por, "
      "puc_base) VALUES (1, 2031, RPAD('236540', 20, '0'), 'Retención por pagar', "
      "'11220000000000000000', 'aux', 3.5, 50000)");
  root().execute("UPDATE mae_prod_fam SET puc_ret_renta = '236540' WHERE cod = 'F1'");
  for (const bool viajes : {false, true}) {
    SCOPED_TRACE(viajes ? "FRMDEVVENAV" : "FRMDEVVEN");
    auto f = nota(viajes, "NC", 800100200, "A-1");
    hl::editCell(*f, "TABMOV", fila(*f, "P1"), 6, "2");
    std::vector<std::string> rf;
    for (const std::string& x : contable(*f))
      if (x.find(" RF ") != std::string::npos) rf.push_back(x);
    EXPECT_EQ(rf, std::vector<std::string>{"135515 RF 2000.00 3.50 0.00"});
    const forms::Grid& v = f->grid("VsFlexContab");
    for (int k = 1; k < v.rows(); ++k) {
      if (v.textMatrix(k, 1) == "RF") {
        EXPECT_EQ(v.value(k, 3).toString(2), "50000.00");
      }
    }
    mensajes();
  }
}

// Two lines at 19 % and one at 5 %, all on one VAT returns account: the
// preview has a VAT row per rate, each valued from its own base and rate
// (29,000 at 19 % and 21,500 at 5 %: 6,585 of VAT, 57,085 in all), never the
// first line's rate over the whole base (9,595, 60,095).
TEST_F(FrmDevVenTest, TwoVatRatesOnOneAccountEachTheirRow) {
  root().execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen, puc_dev) VALUES "
      "(1, 'B5', 'Reducido B', 5, '240805', '240810')");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_serie, "
      "art_lote, art_controlex) VALUES (1, 'P5', 'Brocha', 'F1', 'B5', 0, 0, 1)");
  const long long t = cab("FV", "V-2", "2031-03-03", 900900900);
  for (const auto& [cod, iva, por, venta] :
       {std::tuple{"P1", "19", 19, "20000"}, std::tuple{"P1", "19", 19, "9000"},
        std::tuple{"P5", "B5", 5, "21500"}}) {
    root().execute(
        "INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
        "det_poriva) VALUES (?, ?, 1, -1, ?, ?)",
        {t, cod, iva, por});
    root().execute(
        "INSERT INTO movinv_ven_2031 (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, "
        "ven_total) VALUES (?, LAST_INSERT_ID(), ?, 1, ?, ?)",
        {t, cod, venta, venta});
  }
  for (const bool viajes : {false, true}) {
    SCOPED_TRACE(viajes ? "FRMDEVVENAV" : "FRMDEVVEN");
    auto f = nota(viajes, "NC", 900900900, "V-2");
    ASSERT_EQ(f->grid("TABMOV").rows(), 4);
    for (int r = 1; r <= 3; ++r) hl::editCell(*f, "TABMOV", r, 6, "1");
    EXPECT_EQ(mensajes(), "");
    std::vector<std::string> iva;
    for (const std::string& x : contable(*f))
      if (x.find(" IV ") != std::string::npos) iva.push_back(x);
    EXPECT_EQ(iva, (std::vector<std::string>{"240810 IV 29000.00 19.00 5510.00",
                                             "240810 IV 21500.00 5.00 1075.00"}));
    EXPECT_EQ(totales(*f), "50500.00 6585.00 0.00 0.00 0.00 0.00 0.00 57085.00");
    // A line taken back: its rate's row and the totals follow.
    hl::editCell(*f, "TABMOV", 3, 6, "");
    EXPECT_EQ(totales(*f), "29000.00 5510.00 0.00 0.00 0.00 0.00 0.00 34510.00");
    // Nothing of the totals' capture stays behind.
    EXPECT_EQ(filas("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'dvc'").front(), "0");
  }
}

// Lines whose price includes VAT: the preview takes the VAT out, cut to
// cents (a fractional rate and a quotient with more than two decimals); the
// travel note over 100 and the rate's whole part.
TEST_F(FrmDevVenTest, ThePreviewTakesIncludedVatOutCutToCents) {
  root().execute(
      "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen, puc_dev) VALUES "
      "(1, 'B6', 'Fraccionario', 5.5, '240805', '240810')");
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_serie, "
      "art_lote, art_controlex) VALUES (1, 'P6', 'Rodillo', 'F1', 'B6', 0, 0, 1)");
  const long long t = cab("FV", "V-3", "2031-03-04", 900900900);
  for (const auto& [cod, iva, por, venta] :
       {std::tuple{"P6", "B6", "5.5", "1000"}, std::tuple{"P1", "19", "19", "20"}}) {
    root().execute(
        "INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
        "det_poriva, det_inciva) VALUES (?, ?, 1, -1, ?, ?, 1)",
        {t, cod, iva, por});
    root().execute(
        "INSERT INTO movinv_ven_2031 (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, "
        "ven_total) VALUES (?, LAST_INSERT_ID(), ?, 1, ?, ?)",
        {t, cod, venta, venta});
  }
  // Both notes divide by 100 and the rate's whole part: 1000 × 100 / 105 =
  // 952.38 (not 947.86 over 105.50); 20 × 100 / 119 = 16.806…, cut.
  for (const auto& [viajes, esperado] :
       {std::pair{true, std::vector<std::string>{"240810 IV 952.38 5.50", "240810 IV 16.80 19.00"}},
        std::pair{false,
                  std::vector<std::string>{"240810 IV 952.38 5.50", "240810 IV 16.80 19.00"}}}) {
    SCOPED_TRACE(viajes ? "FRMDEVVENAV" : "FRMDEVVEN");
    auto f = nota(viajes, "NC", 900900900, "V-3");
    ASSERT_EQ(f->grid("TABMOV").rows(), 3) << mensajes();
    for (int r = 1; r <= 2; ++r) hl::editCell(*f, "TABMOV", r, 6, "1");
    std::vector<std::string> iva;
    for (const std::string& x : contable(*f))
      if (x.find(" IV ") != std::string::npos) iva.push_back(x.substr(0, x.rfind(' ')));
    EXPECT_EQ(iva, esperado);
  }
}

}  // namespace
}  // namespace teskal::sales
