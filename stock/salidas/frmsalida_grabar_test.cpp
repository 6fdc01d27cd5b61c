// The issue save, headless against the real database: transfers with and
// without their counterpart, accounting and numbering; an issue to a third
// party with its delivery data, serials and lots; the kit rows moved by
// their lot; a consignment delivery's voucher; each refusal writing nothing;
// a failure in the counterpart leaving nothing; two sessions numbering one
// type; the printout.
#include "stock/salidas/frmsalida_grabar.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/data/lost_commit_answer.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/input.h"
#include "stock/salidas/frmsalida_fixture.h"
#include "tests/support/filas_documento.h"
#include "tests/support/report_program_test.h"
#include "tests/support/sin_clase_impresion.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;

using Filas = std::vector<std::string>;

// A counterpart's concept: its text blank-filled to 250 characters.
std::string aut250(std::string t) { return t.append(250 - t.size(), ' '); }

// The capture's company with what the save needs besides: the counterpart
// type "ET" (numbered from 500), the transfer types "TA" (numbered from 70,
// posting) and "TT" (typed, not posting), both with "ET" as counterpart,
// "TR" numbered from 57 and "CO" from 300; warehouses 5 (keeps no documents
// of its own: a transfer there gets its counterpart) and 6 (keeps them);
// the year's origin account and inventory accounts, one of them with
// document, base and bank rows; VAT 19 on every product.
class SalidaGrabarTest : public SalidaTest {
 protected:
  void SetUp() override {
    SalidaTest::SetUp();
    for (const char* t : {"movinv_ser_2025", "movinv_lot_2025", "movinv_ent_2025",
                          "movctb_cab_2025", "movctb_det_2025", "movctb_doc_2025",
                          "movctb_bas_2025", "movctb_bco_2025", "movctb_bloqueo", "mae_iva"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "UPDATE mae_comprobantes SET com_prox = 57, com_inv_automatica = 'ET' WHERE com_cod = "
        "'TR'");
    root().execute("UPDATE mae_comprobantes SET com_prox = 300 WHERE com_cod = 'CO'");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_inv_tip_doc, com_controla, com_prox, com_inv_tip_inf, com_inv_ctb, "
        "com_inv_automatica) VALUES "
        "(1, 'ET', 'Entrada por traslado', 1, 0, 'Entrada', 1, 500, 'Nit', 0, ''), "
        "(1, 'TA', 'Traslado contable', 1, 0, 'Salida', 1, 70, 'Bodega', 1, 'ET'), "
        "(1, 'TT', 'Traslado digitado', 1, 0, 'Salida', 0, 0, 'Bodega', 0, 'ET')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes, consigna) "
        "VALUES (1, 5, 'Occidente', 1, 0, 0), (1, 6, 'Oriente', 1, 1, 0)");
    root().execute("INSERT INTO mae_iva (empresa, cod, por) VALUES (1, '01', 19)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES (1, 'F3', 'Mala', "
        "'149999')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
        "art_controlex, art_costo, art_tipoprod) VALUES (1, 'PX', 'Cuenta mala', 'F3', '01', 0, "
        "6, 'PT')");
    const struct {
      const char* cod;
      int inv, doc, bp, banco;
    } cuentas[] = {{"149505", 1, 1, 0, 0}, {"143505", 0, 0, 0, 0}, {"143510", 0, 1, 1, 1}};
    for (const auto& c : cuentas)
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_tipo_inv, "
          "puc_doc, puc_bp, puc_tipo_banco) VALUES (1, 2025, RPAD(?, 20, '0'), "
          "RPAD('112200', 20, '0'), ?, ?, ?, ?, ?)",
          {c.cod, std::string("Cuenta ") + c.cod, c.inv, c.doc, c.bp, c.banco});
  }

  // A case of a table starts on the fixture afresh.
  void otraVez() {
    TearDown();
    SetUp();
  }
  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }

  struct L {
    const char *cod, *cantidad, *bodega;
  };

  // A capture of `tipo` to `destino` (a third party or a warehouse) with
  // its lines, every box the type asks for filled and the origin account
  // chosen.
  std::shared_ptr<FRMSALIDA> capturar(const std::string& tipo, const std::string& destino,
                                      const std::vector<L>& lineas,
                                      const std::string& numero = "100",
                                      const std::string& concepto = "Traslado a punto",
                                      const std::string& centro = "C1") {
    auto f = h.open<FRMSALIDA>();
    auto& cbo = f->combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(tipo + " ", 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    const std::pair<const char*, std::string> cajas[] = {
        {"TxtNum", numero},   {"txtSuc", "01"},         {"txtCen", centro},
        {"TxtProy", "PR1"},   {"TxtIDProvee", destino}, {"TxtConcepto", concepto},
        {"TxtElaboro", "ana"}};
    for (const auto& [caja, valor] : cajas) {
      if (!f->text(caja).enabled() || !f->text(caja).visible()) continue;
      teclear(*f, caja, valor);
    }
    if (f->combo("CboPuc").visible()) hl::chooseIndex(*f, "CboPuc", 1);
    for (const L& l : lineas) linea(*f, l.cod, l.cantidad, "", l.bodega);
    return f;
  }

  // The save with No to the print question; whether it closed the form.
  bool grabar(FRMSALIDA& f) {
    h.answers.push_back(mb::kNo);
    hl::click(f, "CMD-SALVAR");
    return !f.isOpen();
  }

  Filas filas(const std::string& sql) {
    Filas out;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs[0].str());
    return out;
  }
  // The documents saved (the stock's entry is cab_id 1).
  Filas documentos() {
    return filas(
        "SELECT CONCAT_WS('|', cab_tip, cab_num, cab_nit, cab_bod1, cab_ctrl_doc, cab_ctrl_num, "
        "cab_comenta) FROM movinv_cab_2025 WHERE cab_id > 1 ORDER BY cab_id");
  }
  Filas lineas() {
    return filas(
        "SELECT CONCAT_WS('|', c.cab_tip, d.det_cod, d.det_bod, d.det_cantidad, d.det_total) "
        "FROM movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id WHERE c.cab_id > "
        "1 ORDER BY d.det_id");
  }
  // Each voucher's lines: type and number, account, kind, debit, credit.
  Filas asientos() {
    return filas(
        "SELECT CONCAT_WS(' ', c.mov_tipo, c.mov_num, d.lmov_orden, d.lmov_cta, d.lmov_tiplin, "
        "d.lmov_debito, d.lmov_credito) FROM movctb_det_2025 d JOIN movctb_cab_2025 c ON c.id = "
        "d.mov_id ORDER BY c.id, d.lmov_orden");
  }
  Filas contadores() {
    return filas(
        "SELECT CONCAT(com_cod, ':', com_prox) FROM mae_comprobantes WHERE com_cod IN ('CO', "
        "'ET', 'TA', 'TR') ORDER BY com_cod");
  }
  const Filas kContadores{"CO:300", "ET:500", "TA:70", "TR:57"};

  // Nothing of a save is stored and no counter moved.
  void sinNada() {
    EXPECT_EQ(documentos(), Filas{});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2025 WHERE cab_id > 1"), 0);
    for (const char* t : {"movinv_ser_2025", "movinv_lot_2025", "movinv_ent_2025",
                          "movctb_cab_2025", "movctb_det_2025", "movctb_doc_2025"})
      EXPECT_EQ(contar(std::string("SELECT COUNT(*) FROM ") + t), 0) << t;
    EXPECT_EQ(contadores(), kContadores);
  }
};

// A transfer is the issue leaving the lines' warehouses and, unless the
// destination keeps its own documents, the counterpart entering it: numbered
// from each type's counter when the issue's type numbers itself, else both
// under the typed number; a posting type gives each its voucher, the
// counterpart's with the sides swapped.
TEST_F(SalidaGrabarTest, ATransferIsStoredWithItsCounterpartAndVouchers) {
  const std::string aut = aut250("AUT-TA    70                -Traslado a punto");
  const std::string autT = aut250("AUT-TT    T-9               -Traslado a punto");
  const struct Caso {
    const char *tipo, *destino;
    Filas documentos, lineas, contadores, asientos;
  } casos[] = {
      {"TA",
       "5",
       {"TA|70|0|5|TA|70|Traslado a punto", "ET|500|0|7|TA|70|" + aut},
       {"TA|P1|3|-5.0000|-45.00", "TA|PL|3|-2.0000|-18.00", "TA|P2|7|-1.0000|-9.00",
        "ET|P1|5|5.0000|45.00", "ET|PL|5|2.0000|18.00", "ET|P2|5|1.0000|9.00"},
       {"CO:300", "ET:501", "TA:71", "TR:57"},
       {"TA 70 1 149505 dt1 72.00 0.00", "TA 70 2 143505 ST 0.00 54.00",
        "TA 70 3 143510 ST 0.00 18.00", "ET 500 1 149505 dt1 0.00 72.00",
        "ET 500 2 143505 ST 54.00 0.00", "ET 500 3 143510 ST 18.00 0.00"}},
      {"TA",
       "6",
       {"TA|70|0|6|TA|70|Traslado a punto"},
       {"TA|P1|3|-5.0000|-45.00", "TA|PL|3|-2.0000|-18.00", "TA|P2|7|-1.0000|-9.00"},
       {"CO:300", "ET:500", "TA:71", "TR:57"},
       {"TA 70 1 149505 dt1 72.00 0.00", "TA 70 2 143505 ST 0.00 54.00",
        "TA 70 3 143510 ST 0.00 18.00"}},
      {"TT",
       "5",
       {"TT|T-9|0|5|TT|T-9|Traslado a punto", "ET|T-9|0|7|TT|T-9|" + autT},
       {"TT|P1|3|-5.0000|-45.00", "TT|PL|3|-2.0000|-18.00", "TT|P2|7|-1.0000|-9.00",
        "ET|P1|5|5.0000|45.00", "ET|PL|5|2.0000|18.00", "ET|P2|5|1.0000|9.00"},
       kContadores,
       {}},
      {"TT",
       "6",
       {"TT|T-9|0|6|TT|T-9|Traslado a punto"},
       {"TT|P1|3|-5.0000|-45.00", "TT|PL|3|-2.0000|-18.00", "TT|P2|7|-1.0000|-9.00"},
       kContadores,
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + " a " + c.destino);
    otraVez();
    lotes(true);
    auto f =
        capturar(c.tipo, c.destino, {{"P1", "5", "3"}, {"PL", "2", "3"}, {"P2", "1", "7"}}, "T-9");
    ASSERT_EQ(f->grid("TABMOV").rows(), 4) << ultimo();
    EXPECT_EQ(f->check("chkcombod").value(), std::string(c.destino) == "6" ? 1 : 0);
    ASSERT_TRUE(grabar(*f)) << ultimo();
    EXPECT_EQ(documentos(), c.documentos);
    EXPECT_EQ(lineas(), c.lineas);
    EXPECT_EQ(contadores(), c.contadores);
    EXPECT_EQ(asientos(), c.asientos);
    // Each header's stamps and its lines' carry the day of the save, no time.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2025 c WHERE c.cab_id > 1 AND "
                     "c.modif_fecha = c.crea_fecha AND c.crea_fecha = DATE(c.crea_fecha) AND "
                     "NOT EXISTS (SELECT 1 FROM movinv_det_2025 d WHERE d.cab_id = c.cab_id AND "
                     "(d.crea_fecha <> c.crea_fecha OR d.modif_fecha <> c.crea_fecha))"),
              static_cast<long long>(c.documentos.size()));
    // Each document keeps its lot, under its own line.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_lot_2025 l JOIN movinv_det_2025 d ON d.det_id = "
                     "l.det_id AND d.cab_id = l.cab_id WHERE d.det_cod = 'PL' AND l.lot_lote = "
                     "'L1' AND l.lot_cantidad = 2"),
              static_cast<long long>(c.documentos.size()));
    // Each voucher is its document's: origin, id, third party, concept;
    // and it balances.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2025 v JOIN movinv_cab_2025 i ON i.cab_id = "
                     "v.mov_origen_id AND i.cab_tip = v.mov_tipo AND i.cab_num = v.mov_num AND "
                     "i.cab_comenta = v.mov_concepto WHERE v.mov_origen = 'sal' AND "
                     "v.mov_ter_id = 0"),
              c.asientos.empty() ? 0 : static_cast<long long>(c.documentos.size()));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM (SELECT mov_id FROM movctb_det_2025 GROUP BY mov_id "
                     "HAVING SUM(lmov_debito) <> SUM(lmov_credito)) x"),
              0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  }
}

// The accounts' flags: the origin account's document row and, for the
// inventory account that asks for them, its document, base and bank rows;
// every document row names the issue, the counterpart's too.
// The issue's lines leave at the cost the capture shows them with, and the
// counterpart enters at it, whatever the average in force (here 12: 10 in at
// 9 and 10 at 15).
TEST_F(SalidaGrabarTest, TheLinesLeaveAtTheCostTheCaptureShows) {
  otraVez();
  root().execute(
      "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
      "det_total) VALUES (1, 'P1', 3, 10, 15, 150)");
  auto f = capturar("TA", "5", {}, "T-9");
  // The warehouse first (its check shows the average), then the cost typed.
  teclear(*f, "TxtCod", "P1");
  teclear(*f, "TxtCantidad", "2");
  teclear(*f, "TxtBod", "3");
  teclear(*f, "TxtCosUni", "13");
  hl::focus(*f, "TxtConc");
  hl::keyUp(*f, 35);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  ASSERT_TRUE(grabar(*f)) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_tip, d.det_cosuni, d.det_total) FROM "
                  "movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id WHERE "
                  "c.cab_id > 1 ORDER BY d.det_id"),
            (Filas{"TA|13.0000|-26.00", "ET|13.0000|26.00"}));
}

// Goods that cost nothing: each voucher holds its header and the debit line
// of 0 alone, the counterpart's too.
TEST_F(SalidaGrabarTest, AnIssueOfNoValuePostsItsDebitOfZero) {
  auto f = capturar("TA", "5", {}, "T-9");
  teclear(*f, "TxtCod", "P1");
  teclear(*f, "TxtCantidad", "2");
  teclear(*f, "TxtBod", "3");
  teclear(*f, "TxtCosUni", "0");
  hl::focus(*f, "TxtConc");
  hl::keyUp(*f, 35);
  ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
  ASSERT_TRUE(grabar(*f)) << ultimo();
  EXPECT_EQ(lineas(), (Filas{"TA|P1|3|-2.0000|0.00", "ET|P1|5|2.0000|0.00"}));
  EXPECT_EQ(asientos(), (Filas{"TA 70 1 149505 dt1 0.00 0.00", "ET 500 1 149505 dt1 0.00 0.00"}));
}

TEST_F(SalidaGrabarTest, TheVouchersRowsFollowTheirAccountsFlags) {
  lotes(true);
  auto f = capturar("TA", "5", {{"P1", "5", "3"}, {"PL", "2", "3"}});
  ASSERT_TRUE(grabar(*f)) << ultimo();
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', c.mov_tipo, d.lmov_cta, o.ldoc_tipdoc, o.ldoc_num, "
            "o.ldoc_vence, o.ldoc_fecemi) FROM movctb_doc_2025 o JOIN movctb_det_2025 d ON "
            "d.lmov_id = o.lmov_id JOIN movctb_cab_2025 c ON c.id = o.mov_id ORDER BY "
            "o.mov_id, d.lmov_orden"),
      (Filas{"TA|149505|TA|70|2025-06-10|2025-06-10", "TA|143510|TA|70|2025-06-10|2025-06-10",
             "ET|149505|TA|70|2025-06-10|2025-06-10", "ET|143510|TA|70|2025-06-10|2025-06-10"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.mov_tipo, d.lmov_cta, b.lbas_base, b.lbas_por) FROM "
                  "movctb_bas_2025 b JOIN movctb_det_2025 d ON d.lmov_id = b.lmov_id JOIN "
                  "movctb_cab_2025 c ON c.id = b.mov_id ORDER BY b.mov_id"),
            (Filas{"TA|143510|0.00|0.000", "ET|143510|0.00|0.000"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.mov_tipo, d.lmov_cta, b.lbco_tipo, b.lbco_num, "
                  "b.lbco_beneficiario) FROM movctb_bco_2025 b JOIN movctb_det_2025 d ON "
                  "d.lmov_id = b.lmov_id JOIN movctb_cab_2025 c ON c.id = b.mov_id ORDER BY "
                  "b.mov_id"),
            (Filas{"TA|143510|TA|70|Occidente", "ET|143510|ET|500|Occidente"}));
  // Each line carries the document's third party, organisation and concept.
  EXPECT_EQ(filas("SELECT DISTINCT CONCAT_WS('|', c.mov_tipo, d.lmov_ter, d.lmov_suc, "
                  "LEFT(d.lmov_concepto, 8)) FROM movctb_det_2025 d JOIN movctb_cab_2025 c ON "
                  "c.id = d.mov_id ORDER BY c.id"),
            (Filas{"TA|0||Traslado", "ET|0||AUT-TA  "}));
}

// An issue to a third party: the third party on the header and the voucher,
// the delivery row only when one of its five texts is filled (its date the
// voucher's), the serials and lots under their lines, the audit columns
// from the server's clock. The signature and the delivery texts are stored
// as handed, leading blanks and the record's trailing ones included.
TEST_F(SalidaGrabarTest, AnIssueToAThirdPartyKeepsItsDeliverySerialsAndLots) {
  const struct Caso {
    const char* nombre;
    const char *elaboro, *empresa, *ciudad, *comentario;
    const char* firma;
    Filas entregas;
  } casos[] = {
      {"con entrega",
       " ana ",
       " Obra calle 80",
       "Bogotá",
       "Portería norte",
       "[ ana ]",
       {"[ Obra calle 80]|100|Juan|Bogotá|2025/06/10|Portería norte|100"}},
      {"solo comentario", "ana", "", "", "Portería norte", "[ana]", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    otraVez();
    series(true, 2);
    lotes(true);
    auto f = capturar("SA", "800100200", {{"PS", "2", "3"}, {"PL", "3", "3"}, {"P1", "1", "3"}});
    teclear(*f, "TxtElaboro", c.elaboro);
    auto& e = lkEntregarA();
    e.empresa = c.empresa;
    e.contacto = *c.empresa ? "Juan" : "";
    e.ciudad = c.ciudad;
    e.comentarios = c.comentario;
    e.fecha = "2024/01/01";
    ASSERT_TRUE(grabar(*f)) << ultimo();
    EXPECT_EQ(documentos(), (Filas{"SA|100|800100200|0|SA|100|Traslado a punto"}));
    EXPECT_EQ(lineas(),
              (Filas{"SA|PS|3|-2.0000|-18.00", "SA|PL|3|-3.0000|-27.00", "SA|P1|3|-1.0000|-9.00"}));
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_suc, CONCAT('[', cab_elaboro, ']'), crea_usuario, "
                    "modif_usuario, crea_fecha = modif_fecha, crea_fecha IS NOT NULL, cab_hor IS "
                    "NOT NULL) FROM movinv_cab_2025 WHERE cab_id > 1"),
              (Filas{std::string("01|") + c.firma + "|ana|ana|1|1|1"}));
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, s.ser_serie) FROM movinv_ser_2025 s JOIN "
                    "movinv_det_2025 d ON d.det_id = s.det_id AND d.cab_id = s.cab_id ORDER BY "
                    "s.ser_id"),
              (Filas{"PS|S-1", "PS|S-2"}));
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, l.lot_lote, l.lot_cantidad) FROM "
                    "movinv_lot_2025 l JOIN movinv_det_2025 d ON d.det_id = l.det_id AND "
                    "d.cab_id = l.cab_id"),
              (Filas{"PL|L1|3.0000"}));
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', CONCAT('[', RTRIM(ena_emp), ']'), CHAR_LENGTH(ena_emp), "
                    "RTRIM(ena_nom), RTRIM(ena_ciu), ena_fec, RTRIM(ena_com), "
                    "CHAR_LENGTH(ena_com)) FROM movinv_ent_2025 e JOIN movinv_cab_2025 c ON "
                    "c.cab_id = e.cab_id"),
              c.entregas);
    EXPECT_EQ(asientos(), (Filas{"SA 100 1 149505 dt1 54.00 0.00", "SA 100 2 143505 ST 0.00 27.00",
                                 "SA 100 3 143510 ST 0.00 27.00"}));
    EXPECT_EQ(filas("SELECT DISTINCT CONCAT_WS('|', c.mov_ter_id, d.lmov_ter, d.lmov_suc) FROM "
                    "movctb_det_2025 d JOIN movctb_cab_2025 c ON c.id = d.mov_id"),
              (Filas{"800100200|800100200|01"}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 0);
  }
}

// An issue with delivery data, serials, lots and its voucher, and a transfer
// with its counterpart, voided and deleted as the desk does: nothing of them
// stays in any table of the schema, and the goods are back in stock.
TEST_F(SalidaGrabarTest, ASavedIssueVoidedAndDeletedLeavesNoRow) {
  const struct Caso { const char *tipo, *destino; } casos[] = {{"SA", "800100200"}, {"TA", "5"}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    otraVez();
    series(true, 2);
    lotes(true);
    const auto saldo = [&] {
      return filas(
          "SELECT CONCAT_WS('|', det_cod, det_bod, SUM(det_cantidad)) FROM "
          "movinv_det_2025 GROUP BY det_cod, det_bod ORDER BY det_cod, det_bod");
    };
    const Filas antes = saldo();
    auto f = capturar(c.tipo, c.destino, {{"PS", "2", "3"}, {"PL", "3", "3"}});
    lkEntregarA().empresa = "Obra calle 80";
    ASSERT_TRUE(grabar(*f)) << ultimo();
    std::vector<std::uint32_t> ids;
    for (const std::string& id : filas("SELECT cab_id FROM movinv_cab_2025 WHERE cab_id > 1"))
      ids.push_back(static_cast<std::uint32_t>(std::stoul(id)));
    ASSERT_FALSE(ids.empty());
    for (std::uint32_t id : ids) {
      EXPECT_FALSE(testing::filasEnElEsquema(root(), 2025, id).empty());
      const auto hecho = testing::anularYEliminar(root(), 1, 2025, id, "ana");
      EXPECT_EQ(hecho.cabecera, "Anulado");
      EXPECT_EQ(hecho.comprobantes, "Anulado");
      EXPECT_EQ(testing::filasEnElEsquema(root(), 2025, id), std::vector<std::string>{});
    }
    EXPECT_EQ(saldo(), antes);
  }
}

// Each kit component's row moves to the issue header's warehouse (the
// destination of a transfer, none for a third party), found by its own lot;
// the counterpart moves nothing. The components are costed as any line.
TEST_F(SalidaGrabarTest, KitRowsMoveToTheIssuesWarehouseByTheirOwnLot) {
  const struct Caso {
    const char *tipo, *destino;
    Filas kit;
    long long lineasKit;
  } casos[] = {
      {"SA", "800100200", {"P1||0", "P1|X9|3", "PL|L7|0", "PL|L8|3", "PS||0"}, 3},
      {"TR", "5", {"P1||5", "P1|X9|3", "PL|L7|5", "PL|L8|3", "PS||5"}, 6},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    otraVez();
    h.script("FRMKITSEL", [](Form&) { linkageTrasladoKit().numero = "K1"; });
    series(true, 1);
    auto f = capturar(c.tipo, c.destino, {});
    teclear(*f, "TxtCod", "KT");
    input::focus(f->control("TxtCantidad"));
    ASSERT_EQ(f->grid("TABMOV").rows(), 4) << ultimo();
    // Rows of the same kit and component under other lots stay where they are.
    root().execute(
        "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, cantidad) "
        "VALUES (1, 'KT', 'K1', 3, 'PL', 'L8', 1), (1, 'KT', 'K1', 3, 'P1', 'X9', 1)");
    const Filas trabajo = filas(
        "SELECT DISTINCT CONCAT_WS('|', tmp_cod, CAST(tmp_cosuni AS DECIMAL(20, 4)), "
        "CAST(ABS(tmp_total) AS DECIMAL(20, 4))) FROM tmp_detalle_inv WHERE tmp_kit = "
        "'KT' ORDER BY 1");
    ASSERT_TRUE(grabar(*f)) << ultimo();
    // The components leave (and enter) at the cost the capture shows.
    EXPECT_EQ(filas("SELECT DISTINCT CONCAT_WS('|', det_cod, CAST(det_cosuni AS DECIMAL(20, 4)), "
                    "CAST(ABS(det_total) AS DECIMAL(20, 4))) FROM movinv_det_2025 WHERE det_kit "
                    "= 'KT' ORDER BY 1"),
              trabajo);
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', prod, lote, bod) FROM movinv_kit ORDER BY "
                    "prod, lote"),
              c.kit);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2025 WHERE det_kit = 'KT' AND det_num_kit = "
                     "'K1'"),
              c.lineasKit);
  }
}

// A delivery from a consignment warehouse shows its sale value with VAT,
// but its voucher moves the goods' cost, and the line keeps its sale values.
TEST_F(SalidaGrabarTest, AConsignmentDeliveryPostsTheCostOfItsGoods) {
  auto f = h.open<FRMSALIDA>();
  auto& cbo = f->combo("CboCom");
  for (int i = 0; i < cbo.listCount(); ++i)
    if (cbo.list(i).rfind("TA ", 0) == 0) hl::chooseIndex(*f, "CboCom", i);
  teclear(*f, "TxtIDProvee", "7");
  hl::focus(*f, "TxtConcepto");
  hl::chooseIndex(*f, "CboPuc", 1);
  linea(*f, "P1", "2", "56000");
  ASSERT_TRUE(f->text("TxtValUni").visible());
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(133280));  // 112,000 and 19% VAT
  ASSERT_TRUE(grabar(*f)) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_tip, d.det_bod, d.det_cantidad, d.det_cosuni, "
                  "d.det_total, d.det_desc_por, d.det_desc_val, d.det_poriva) FROM "
                  "movinv_det_2025 d JOIN movinv_cab_2025 c ON c.cab_id = d.cab_id WHERE c.cab_id "
                  "> 1 ORDER BY d.det_id"),
            (Filas{"TA|3|-2.0000|9.0000|-18.00|56000.000|112000.00|19.00",
                   "ET|7|2.0000|9.0000|18.00|56000.000|112000.00|19.00"}));
  EXPECT_EQ(asientos(), (Filas{"TA 70 1 149505 dt1 18.00 0.00", "TA 70 2 143505 ST 0.00 18.00",
                               "ET 500 1 149505 dt1 0.00 18.00", "ET 500 2 143505 ST 18.00 0.00"}));
}

// Every refusal comes before the first write: the message (and, for the
// missing data, the focus on its box), the form open with its capture and
// both save commands enabled again.
TEST_F(SalidaGrabarTest, EachRefusalStopsTheSaveBeforeAnyWrite) {
  const std::string faltan = "Faltan datos para completar la grabación";
  const struct Caso {
    const char* nombre;
    const char* tipo;
    int fecha;  // the desk's date
    std::vector<L> lineas;
    std::function<void(FRMSALIDA&)> preparar;
    std::string mensaje;
    const char* foco;
  } casos[] = {
      {"sin líneas", "SA", 20250610, {}, [](FRMSALIDA&) {}, faltan, "TxtCod"},
      {"sin tercero",
       "SA",
       20250610,
       {{"P1", "1", "3"}},
       [this](FRMSALIDA&) { root().execute("UPDATE tmp_cabeza SET tmp_nit = 0"); },
       faltan,
       "TxtIDProvee"},
      {"sin sucursal",
       "SA",
       20250610,
       {{"P1", "1", "3"}},
       [this](FRMSALIDA&) { root().execute("UPDATE tmp_cabeza SET tmp_suc = ''"); },
       faltan,
       "txtSuc"},
      {"sin centro",
       "TR",
       20250610,
       {{"P1", "1", "3"}},
       [this](FRMSALIDA&) { root().execute("UPDATE tmp_cabeza SET tmp_cen = ''"); },
       faltan,
       "txtCen"},
      {"proyecto 0",
       "TR",
       20250610,
       {{"P1", "1", "3"}},
       [this](FRMSALIDA&) { root().execute("UPDATE tmp_cabeza SET tmp_proy = '0'"); },
       faltan,
       "TxtProy"},
      {"sin cuenta de origen",
       "SA",
       20250610,
       {{"P1", "1", "3"}},
       [](FRMSALIDA& f) { hl::chooseIndex(f, "CboPuc", 0); },
       faltan,
       "CboPuc"},
      {"día fuera del mes",
       "SA",
       20250600,
       {{"P1", "1", "3"}},
       [](FRMSALIDA& f) { hl::type(f, "TXTDIA", "31"); },
       "Día fuera del rango permitido",
       "TXTDIA"},
      {"año sin tablas",
       "CO",
       20370610,
       {{"NN", "1", ""}},
       [](FRMSALIDA&) {},
       "Año Sin Tablas de Movimiento",
       nullptr},
      {"tipo automático en blanco",
       "TR",
       20250610,
       {{"P1", "1", "3"}},
       [this](FRMSALIDA&) {
         root().execute("UPDATE mae_comprobantes SET com_inv_automatica = '' WHERE com_cod = 'TR'");
       },
       "Tipo de comprobante automático no existe: ",
       nullptr},
      {"tipo automático desconocido",
       "TR",
       20250610,
       {{"P1", "1", "3"}},
       [this](FRMSALIDA&) {
         root().execute(
             "UPDATE mae_comprobantes SET com_inv_automatica = 'ZZ' WHERE com_cod = 'TR'");
       },
       "Tipo de comprobante automático no existe: ZZ",
       nullptr},
      {"cuenta que no existe",
       "SA",
       20250610,
       {{"P1", "1", "3"}, {"PX", "1", ""}},
       [](FRMSALIDA&) {},
       "Cuenta 149999: ** No Existe la Cuenta **",
       nullptr},
      {"producto sin cuenta",
       "SA",
       20250610,
       {{"NN", "1", ""}},
       [](FRMSALIDA&) {},
       "Cuenta en blanco (producto NN): ** No Existe la Cuenta **",
       nullptr},
      {"mes bloqueado",
       "SA",
       20250610,
       {{"P1", "1", "3"}},
       [this](FRMSALIDA&) {
         root().execute(
             "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_jun) VALUES (1, 2025, 1)");
       },
       "PERIODO BLOQUEADO. El período 2025/06 está bloqueado",
       nullptr},
      {"número ya usado",
       "SA",
       20250610,
       {{"P1", "1", "3"}},
       [this](FRMSALIDA&) {
         root().execute(
             "UPDATE movinv_cab_2025 SET cab_tip = 'SA', cab_num = '100' WHERE cab_id = 1");
       },
       "El Tipo y Número de comprobante SA 100 ya existe en el año de proceso con fecha "
       "2025/03/01",
       nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    otraVez();
    linkageFrmmovcap().fecha = c.fecha;
    auto f = capturar(c.tipo, std::string(c.tipo) == "SA" ? "800100200" : "5", c.lineas);
    ASSERT_EQ(f->grid("TABMOV").rows(), static_cast<int>(c.lineas.size()) + 1) << ultimo();
    c.preparar(*f);
    const Filas antes = contadores();
    const auto mensajes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_TRUE(f->isOpen());
    ASSERT_GT(h.messages.size(), mensajes);
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    if (c.foco) {
      ASSERT_NE(f->focused(), nullptr);
      EXPECT_EQ(f->focused()->name(), c.foco);
    }
    EXPECT_TRUE(f->pictureButton("CMD-SALVAR").enabled());
    EXPECT_TRUE(f->menu("MNU-SALVAR").enabled());
    EXPECT_EQ(documentos(), Filas{});
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_det_2025 WHERE cab_id > 1"), 0);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2025"), 0);
    EXPECT_EQ(contadores(), antes);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), c.lineas.empty() ? 0 : 1);
    f->close();
  }
}

// A capture whose type is gone fails the read of its work header: the
// failure is reported under the step and nothing is written.
TEST_F(SalidaGrabarTest, AWorkHeaderWhoseTypeIsGoneIsReportedUnderTheHeadersRead) {
  linkageFrmmovcap().fecha = 20250610;
  auto f = capturar("SA", "800100200", {{"P1", "1", "3"}});
  root().execute("UPDATE tmp_cabeza SET tmp_comp = 'ZZ'");
  const Filas antes = contadores();
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u) << ultimo();
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método LEER-TMP-CABEZA", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(documentos(), Filas{});
  EXPECT_EQ(contadores(), antes);
}

// The day the issue is stored on is the one its work header took with its
// first line; a day typed afterwards and not yet checked (the menu's save
// reached before the box was left) neither refuses the save nor moves it.
TEST_F(SalidaGrabarTest, TheIssueKeepsTheDayItsFirstLineTook) {
  linkageFrmmovcap().fecha = 20250600;
  auto f = capturar("SA", "800100200", {});
  teclear(*f, "TXTDIA", "15");
  linea(*f, "P1", "1", "", "3");
  ASSERT_EQ(filas("SELECT tmp_fecha FROM tmp_cabeza"), Filas{"2025-06-15"}) << ultimo();
  teclear(*f, "TXTDIA", "31");
  h.answers.push_back(mb::kNo);
  const auto mensajes = h.messages.size();
  hl::click(*f, "MNU-SALVAR");
  EXPECT_FALSE(f->isOpen()) << ultimo();
  for (auto i = mensajes; i < h.messages.size(); ++i)
    EXPECT_NE(h.messages[i].text, "Día fuera del rango permitido");
  EXPECT_EQ(filas("SELECT cab_fec FROM movinv_cab_2025 WHERE cab_id > 1"), Filas{"2025-06-15"});
}

// A type numbered by hand whose capture took a blank number stores it blank,
// in the issue and in its counterpart.
TEST_F(SalidaGrabarTest, ABlankTypedNumberIsStoredBlank) {
  otraVez();
  linkageFrmmovcap().fecha = 20250610;
  auto f = capturar("TT", "5", {{"P1", "1", "3"}});
  root().execute("UPDATE tmp_cabeza SET tmp_numero = ''");
  ASSERT_TRUE(grabar(*f)) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num) FROM movinv_cab_2025 WHERE cab_id > 1 "
                  "ORDER BY cab_id"),
            (Filas{"TT|", "ET|"}));
}

// A typed number is stored as typed, its leading blanks kept, in the issue
// and in its counterpart.
TEST_F(SalidaGrabarTest, ATypedNumberKeepsItsLeadingBlanks) {
  otraVez();
  auto f = capturar("TT", "5", {{"P1", "1", "3"}}, "  T-9");
  ASSERT_TRUE(grabar(*f)) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT(cab_tip, '[', cab_num, ']') FROM movinv_cab_2025 WHERE cab_id > "
                  "1 ORDER BY cab_id"),
            (Filas{"TT[  T-9]", "ET[  T-9]"}));
}

// The header takes the work row's texts as they are stored: the concept
// with its trailing blanks, a cost centre whose code begins with a blank
// under that code, so it still names its master row; the counterpart's
// concept is blank-filled to its 250 characters.
TEST_F(SalidaGrabarTest, TheHeaderTakesTheCapturesTextsWithTheirBlanks) {
  root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, ' C2', 'Bodegas')");
  auto f = capturar("TR", "5", {{"P1", "1", "3"}}, "", "Traslado a punto  ", " C2");
  ASSERT_EQ(filas("SELECT CONCAT('[', tmp_cen, ']') FROM tmp_cabeza"), Filas{"[ C2]"}) << ultimo();
  ASSERT_TRUE(grabar(*f)) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.cab_tip, CONCAT('[', c.cab_comenta, ']'), "
                  "CHAR_LENGTH(c.cab_comenta), m.nombre) FROM movinv_cab_2025 c LEFT JOIN "
                  "mae_centros m ON m.empresa = c.empresa AND m.cod = c.cab_cen "
                  "WHERE c.cab_id > 1 ORDER BY c.cab_id"),
            (Filas{"TR|[Traslado a punto  ]|18|Bodegas",
                   "ET|[" + aut250("AUT-TR    57                -Traslado a punto  ") +
                       "]|250|Bodegas"}));
}

// The destination kind and the posting flag are those the type had when it
// was chosen: the form checked the destination and offered the account under
// them, whatever the type's row says by the time of the save.
TEST_F(SalidaGrabarTest, TheTypesKindAndPostingAreThoseItHadWhenChosen) {
  const struct Caso {
    const char *tipo, *cambio;
    Filas documentos, vouchers;
  } casos[] = {
      {"TA",
       "com_inv_ctb = 0, com_inv_tip_inf = 'Nit'",
       {"TA|70|0|5|TA|70|Traslado a punto",
        "ET|500|0|3|TA|70|" + aut250("AUT-TA    70                -Traslado a punto")},
       {"TA 70", "ET 500"}},
      {"TT",
       "com_inv_ctb = 1, com_inv_tip_inf = 'na'",
       {"TT|T-9|0|5|TT|T-9|Traslado a punto",
        "ET|T-9|0|3|TT|T-9|" + aut250("AUT-TT    T-9               -Traslado a punto")},
       {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    otraVez();
    auto f = capturar(c.tipo, "5", {{"P1", "5", "3"}}, "T-9");
    ASSERT_EQ(f->grid("TABMOV").rows(), 2) << ultimo();
    root().execute(std::string("UPDATE mae_comprobantes SET ") + c.cambio +
                       " WHERE empresa = 1 AND com_cod = ?",
                   {std::string(c.tipo)});
    ASSERT_TRUE(grabar(*f)) << ultimo();
    EXPECT_EQ(documentos(), c.documentos);
    EXPECT_EQ(filas("SELECT CONCAT_WS(' ', mov_tipo, mov_num) FROM movctb_cab_2025 ORDER BY id"),
              c.vouchers);
  }
}

// A voucher's concept holds its first 100 characters; the inventory headers
// keep the whole concept, the issue's and the counterpart's.
TEST_F(SalidaGrabarTest, ALongConceptIsKeptWholeInTheHeadersAndCutInTheVouchers) {
  const std::string concepto = "Traslado " + std::string(120, 'x') + " fin";
  const std::string aut = aut250("AUT-TA    70                -" + concepto);
  auto f = capturar("TA", "5", {{"P1", "5", "3"}}, "100", concepto);
  ASSERT_TRUE(grabar(*f)) << ultimo();
  EXPECT_EQ(filas("SELECT CONCAT('[', cab_comenta, ']') FROM movinv_cab_2025 WHERE cab_id > 1 "
                  "ORDER BY cab_id"),
            (Filas{"[" + concepto + "]", "[" + aut + "]"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', mov_tipo, mov_concepto) FROM movctb_cab_2025 ORDER BY id"),
            (Filas{"TA|" + concepto.substr(0, 100), "ET|" + aut.substr(0, 100)}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_det_2025 d JOIN movctb_cab_2025 c ON c.id = "
                   "d.mov_id WHERE d.lmov_concepto <> c.mov_concepto"),
            0);
}

// A counter of 0 gives the issue a blank number and leaves the counter at 1.
TEST_F(SalidaGrabarTest, ACounterAtZeroGivesABlankNumberAndLeavesOne) {
  otraVez();
  linkageFrmmovcap().fecha = 20250610;
  auto f = capturar("CO", "5", {{"P1", "1", "3"}});
  root().execute("UPDATE mae_comprobantes SET com_prox = 0 WHERE com_cod = 'CO'");
  ASSERT_TRUE(grabar(*f)) << ultimo();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2025 WHERE cab_tip = 'CO' AND cab_num = ''"),
            1);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CO'"), 1);
}

// A failure while the counterpart is written rolls the issue back too, with
// both counters, and names the step; the capture stays, and saving again
// stores the pair once.
TEST_F(SalidaGrabarTest, AFailureInTheCounterpartLeavesNothingAndARetryStoresBoth) {
  const struct Caso {
    const char* tabla;
    const char* condicion;
    const char* paso;
  } casos[] = {
      {"movinv_cab_2025", "NEW.cab_tip = 'ET'", "000000000000000500  "},
      {"movinv_det_2025", "NEW.det_cantidad > 0", "ALMACENAR-DETALLE-IN"},
      {"movinv_lot_2025", "(SELECT COUNT(*) FROM movinv_lot_2025) > 0", "ALMACENAR-LOTES"},
      {"movctb_cab_2025", "NEW.mov_tipo = 'ET'", "ACTUALIZAR-CABECERA-"},
      {"movctb_det_2025", "NEW.lmov_concepto LIKE 'AUT-%'", "ACTUALIZAR-DETALLE-C"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tabla);
    otraVez();
    lotes(true);
    auto f = capturar("TA", "5", {{"P1", "5", "3"}, {"PL", "2", "3"}});
    root().execute(std::string("CREATE TRIGGER tr_falla_salida BEFORE INSERT ON ") + c.tabla +
                   " FOR EACH ROW BEGIN IF " + c.condicion +
                   " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF; "
                   "END");
    const auto mensajes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    root().execute("DROP TRIGGER tr_falla_salida");
    ASSERT_TRUE(f->isOpen());
    ASSERT_EQ(h.messages.size(), mensajes + 1);
    const std::string paso = c.paso;
    EXPECT_EQ(h.messages.back().text, "Se generó error en el Método " + paso +
                                          std::string(20 - paso.size(), ' ') +
                                          "-  Error Id. falla de prueba");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    sinNada();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot"), 1);

    ASSERT_TRUE(grabar(*f)) << ultimo();
    EXPECT_EQ(filas("SELECT CONCAT(cab_tip, cab_num) FROM movinv_cab_2025 WHERE cab_id > 1 "
                    "ORDER BY cab_id"),
              (Filas{"TA70", "ET500"}));
    EXPECT_EQ(contadores(), (Filas{"CO:300", "ET:501", "TA:71", "TR:57"}));
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_2025"), 2);
  }
}

// A failure while the issue is written names the step it came at: a
// header numbered by its type's counter by that number (18 digits and two
// blanks), a typed one as the header's; the delivery row by the column
// whose value was refused, else by its storing; a kit component's move by
// the last step of its line (its lots, its serials, or its id read).
TEST_F(SalidaGrabarTest, EachFailureOfTheSaveNamesItsStep) {
  const auto kit = [this] {
    h.script("FRMKITSEL", [](Form&) { linkageTrasladoKit().numero = "K1"; });
    series(true, 1);
    auto f = capturar("SA", "800100200", {});
    teclear(*f, "TxtCod", "KT");
    input::focus(f->control("TxtCantidad"));
    return f;
  };
  const auto entrega = [this] {
    auto f = capturar("SA", "800100200", {{"P1", "1", "3"}});
    lkEntregarA().empresa = "Obra calle 80";
    return f;
  };
  const auto falla = [](const std::string& condicion) {
    return "IF " + condicion + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; END IF;";
  };
  const struct Caso {
    const char* nombre;
    std::function<std::shared_ptr<FRMSALIDA>()> capturar;
    const char* disparador;  // BEFORE ... ON ...
    std::string cuerpo;
    const char* paso;
    const char* error = "-  Error Id. ";  // after the step
  } casos[] = {
      {"cabeza numerada",
       [this] {
         return capturar("TA", "5", {{"P1", "1", "3"}});
       },
       "INSERT ON movinv_cab_2025", falla("NEW.cab_tip = 'TA'"), "000000000000000070  "},
      {"cabeza digitada",
       [this] {
         return capturar("TT", "5", {{"P1", "1", "3"}});
       },
       "INSERT ON movinv_cab_2025", falla("NEW.cab_tip = 'TT'"), "ESCRIBIR-CABEZA"},
      // A fault found on this side (error 2000) is told with its whole record.
      {"falla de la comunicación",
       [this] {
         return capturar("TT", "5", {{"P1", "1", "3"}});
       },
       "INSERT ON movinv_cab_2025",
       "IF NEW.cab_tip = 'TT' THEN SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 2000, "
       "MESSAGE_TEXT = 'x'; END IF;",
       "ESCRIBIR-CABEZA", "-  Error No. 1"},
      {"entrega", entrega, "INSERT ON movinv_ent_2025", falla("1"), "Update-FPAGO"},
      {"teléfono de la entrega", entrega, "INSERT ON movinv_ent_2025",
       "SET NEW.ena_tel = REPEAT('9', 300);", "ena_tel"},
      {"kit sin series ni lotes", kit, "UPDATE ON movinv_kit", falla("NEW.prod = 'P1'"),
       "TRAE-PROXIMO-ID DETA"},
      {"kit con lotes", kit, "UPDATE ON movinv_kit", falla("NEW.prod = 'PL'"), "ALMACENAR-LOTES"},
      {"kit con series", kit, "UPDATE ON movinv_kit", falla("NEW.prod = 'PS'"), "ALMACENAR-SERIE"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    otraVez();
    linkageFrmmovcap().fecha = 20250610;
    auto f = c.capturar();
    ASSERT_GT(f->grid("TABMOV").rows(), 1) << ultimo();
    root().execute(std::string("CREATE TRIGGER tr_falla_salida BEFORE ") + c.disparador +
                   " FOR EACH ROW BEGIN " + c.cuerpo + " END");
    const auto mensajes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    root().execute("DROP TRIGGER tr_falla_salida");
    ASSERT_TRUE(f->isOpen());
    ASSERT_EQ(h.messages.size(), mensajes + 1);
    const std::string paso = c.paso;
    const std::string metodo =
        "Se generó error en el Método " + paso + std::string(20 - paso.size(), ' ') + c.error;
    EXPECT_EQ(h.messages.back().text.substr(0, metodo.size()), metodo) << h.messages.back().text;
    if (std::string(c.error) != "-  Error Id. ") {
      // The record's status text and description, after its kind and codes.
      const std::string& texto = h.messages.back().text;
      const std::size_t estado = texto.find("HY000", metodo.size());
      EXPECT_NE(estado, std::string::npos) << texto;
      EXPECT_NE(texto.find("Falló la comunicación con el servidor de base de datos", estado),
                std::string::npos)
          << texto;
    }
    sinNada();
    f->close();
  }
}

// Two users, each on his own session, saving issues of one numbered type at
// the same moment: each gets its own number and the counter moves by two.
// The answer to the save's commit lost (the connection gone after the
// COMMIT went out): the form finds the transfer by its token on a new
// connection, says it was stored, once, counterpart and all, and goes on as
// after any save.
TEST_F(SalidaGrabarTest, ALostCommitAnswerIsFoundByTheSaveToken) {
  auto f = capturar("TA", "5", {{"P1", "5", "3"}});
  h.answers.push_back(mb::kOk);
  const auto mensajes = h.messages.size();
  data::loseNextCommitAnswer();
  ASSERT_TRUE(grabar(*f)) << ultimo();
  ASSERT_EQ(h.messages.size(), mensajes + 2);
  EXPECT_EQ(h.messages[mensajes].text,
            "Se perdió la conexión al confirmar la grabación, pero quedó guardado: TA 70.");
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_token IS NOT NULL) FROM "
                  "movinv_cab_2025 WHERE cab_id > 1 ORDER BY cab_id"),
            (Filas{"TA|70|1", "ET|500|0"}));
}

TEST_F(SalidaGrabarTest, TwoUsersSavingAtOnceGetDifferentNumbers) {
  std::vector<std::string> usuarios;
  std::vector<long long> capturas;
  for (int i = 0; i < 2; ++i) {
    usuarios.push_back(uniqueId("salg" + std::to_string(i)));
    createUser(usuarios.back(), "Usuario", "U", 0, "", "Clave.2024");
    grant(usuarios.back(), "emp", "", "");
    // A user of the stock desk holds its issues' option.
    grant(usuarios.back(), "op", "44", "");
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
        "VALUES (1, 'sal', ?, 'CO', '2025-06-10')",
        {usuarios.back()});
    capturas.push_back(static_cast<long long>(root().lastIdentity()));
    root().execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, tmp_cosuni, "
        "tmp_total, tmp_inv) VALUES (?, 'P1', 3, 1, 9, 9, 1)",
        {capturas.back()});
  }
  // Opened one after the other: the client library loads its
  // authentication plugin once per process.
  std::vector<data::Connection> sesiones(2);
  for (int i = 0; i < 2; ++i) sesiones[i].open(userConnectionText(usuarios[i], "Clave.2024"));
  std::vector<std::string> numeros(2), fallas(2);
  std::vector<std::thread> hilos;
  for (int i = 0; i < 2; ++i)
    hilos.emplace_back([&, i] {
      try {
        data::Connection& conn = sesiones[i];
        salida::Salida s;
        s.empresa = 1;
        s.tmpId = capturas[i];
        s.usuario = usuarios[i];
        s.tipo = "CO";
        s.numerar = true;
        s.destino = "na";
        s.fecha = 20250610;
        std::string contexto;
        numeros[i] = salida::escribirSalida(conn, s, contexto, {}).numero;
      } catch (const std::exception& e) {
        fallas[i] = e.what();
      }
    });
  for (auto& t : hilos) t.join();
  EXPECT_EQ(fallas, (std::vector<std::string>{"", ""}));
  Filas quien{numeros[0] + ":" + usuarios[0], numeros[1] + ":" + usuarios[1]};
  std::sort(quien.begin(), quien.end());
  std::sort(numeros.begin(), numeros.end());
  EXPECT_EQ(numeros, (std::vector<std::string>{"300", "301"}));
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CO'"), 302);
  // Each document under the number its save was given, by its user.
  EXPECT_EQ(filas("SELECT CONCAT(cab_num, ':', crea_usuario) FROM movinv_cab_2025 WHERE cab_id > "
                  "1 ORDER BY cab_num"),
            quien);
}

TEST_F(SalidaGrabarTest, TheCounterpartsConceptNamesTheIssue) {
  const struct {
    const char *tipo, *numero;
    std::string concepto, esperado;
  } casos[] = {
      {"SAL01", "57", "Traslado a punto", aut250("AUT-SAL01 57                -Traslado a punto")},
      {"TA", "123456789012345678", "", aut250("AUT-TA    123456789012345678-")},
      {"TA", "1", std::string(300, 'x'), "AUT-TA    1                 -" + std::string(221, 'x')},
      {"TA", "1", std::string(220, 'x') + "ñandú",
       "AUT-TA    1                 -" + std::string(220, 'x') + "ñ"},
      {"TA", "1", "Traslado  ", aut250("AUT-TA    1                 -Traslado")},
  };
  for (const auto& c : casos)
    EXPECT_EQ(movimiento::conceptoAutomatico(c.tipo, c.numero, c.concepto), c.esperado);
}

// The save's commands are left as they are while the save runs: as the
// user sees them when the print question comes.
TEST_F(SalidaGrabarTest, TheSaveCommandsStayAsTheyAreWhileTheSaveRuns) {
  struct AlPreguntar : hl::Headless {
    std::function<void()> mirar;
    int msgBox(const std::string& texto, const std::string& titulo, int estilo) override {
      mirar();
      return Headless::msgBox(texto, titulo, estilo);
    }
  };
  for (const char* orden : {"CMD-SALVAR", "MNU-SALVAR"}) {
    SCOPED_TRACE(orden);
    otraVez();
    auto f = capturar("TA", "6", {{"P1", "5", "3"}});
    std::vector<bool> vistos;
    {
      AlPreguntar p;
      p.mirar = [&] {
        vistos = {f->pictureButton("CMD-SALVAR").enabled(), f->menu("MNU-SALVAR").enabled()};
      };
      p.answers.push_back(mb::kNo);
      if (std::string(orden) == "CMD-SALVAR")
        hl::click(*f, orden);
      else
        hl::menu(*f, orden);
      ASSERT_EQ(p.messages.size(), 1u);
      EXPECT_EQ(p.messages.back().text, "Desea Imprimir el comprobante ?");
    }
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(vistos, (std::vector<bool>{true, true}));
  }
}

// Yes to the print question prints the issue itself, not its counterpart.
TEST_F(SalidaGrabarTest, YesToThePrintQuestionPrintsTheIssue) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = capturar("TA", "5", {{"P1", "5", "3"}});
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante ?");
  const std::string datos = teskal::testing::esperarArchivo(impresion.llamada());
  EXPECT_NE(datos.find("|COMPROBA|TA   |Traslado contable"), std::string::npos) << datos;
  EXPECT_NE(datos.find("|DETALLE1|P1 "), std::string::npos) << datos;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_2025 WHERE cab_id > 1"), 2);
}

// The print object is the one the opening made: a print class that can no
// longer be made afterwards still prints the issue.
TEST_F(SalidaGrabarTest, ThePrintUsesTheObjectMadeAtTheOpening) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = capturar("TA", "5", {{"P1", "5", "3"}});
  teskal::testing::quitarClaseImpresion();
  // The kit's own registration puts the class back for the cases after this.
  struct Reponer {
    ~Reponer() {
      // Beside the program, where the library loader found it.
      const auto kitArchivo =
          std::filesystem::read_symlink("/proc/self/exe").parent_path() / "libPRINTKIT.so";
      void* kit = dlopen(kitArchivo.c_str(), RTLD_NOW);
      EXPECT_NE(kit, nullptr) << kitArchivo;
      if (!kit) return;
      reinterpret_cast<void (*)()>(dlsym(kit, "teskal_library_register"))();
      dlclose(kit);
    }
  } reponer;
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante ?");
  const std::string datos = teskal::testing::esperarArchivo(impresion.llamada());
  EXPECT_NE(datos.find("|COMPROBA|TA   |Traslado contable"), std::string::npos) << datos;
}

// The issue does not look at the start of the report program: one that does
// not start tells nothing after the question.
TEST_F(SalidaGrabarTest, AReportProgramThatDoesNotStartIsNotTold) {
  teskal::testing::ImpresionesDePrueba impresion;
  teskal::testing::EntornoTemporal entorno;
  entorno.poner("TESKAL_PROGRAM_FILES",
                teskal::testing::carpetaDeProgramas(impresion.carpeta() / "no-existe").string());
  auto f = capturar("TA", "5", {{"P1", "5", "3"}});
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << ultimo();
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante ?");
}

}  // namespace
}  // namespace teskal::stock
