// The purchase save, headless against the real database: a purchase with
// plain, serial, lot and foreign-currency lines stored row by row with its
// voucher; each refusal; a failure at each write that leaves nothing (and a
// retry that stores one); two sessions numbering one type; a freight
// purchase; the printout; and an unsaved capture resumed and saved.
#include "stock/compras/frmcompra_grabar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "platform/data/lost_commit_answer.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/os_test_support.h"
#include "stock/compras/frmcompra.h"
#include "stock/compras/frmcompra_lineas_fixture.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/filas_documento.h"
#include "tests/support/report_program_test.h"
#include "tests/support/session_test.h"

namespace teskal::stock {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;

constexpr long long kProveedor = 800100200;

class FrmCompraGrabarTest : public CompraTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, whatever the machine's date (a year after the one
    // whose withholding thresholds a test lays down).
    forms::fixToday({2026, 3, 18});
    const Date hoy = Date::today();
    ano_ = hoy.year;
    fecha_ = ano_ * 10000 + hoy.month * 100 + 10;
    tablasDelAnio(ano_);
    for (const std::string& t :
         {std::string("mae_comprobantes"), std::string("mae_productos"),
          std::string("mae_prod_fam"), std::string("mae_terceros"), std::string("mae_bodegas"),
          std::string("mae_puc"), std::string("mae_iva"), std::string("tmp_cabeza"),
          std::string("tmp_detalle_inv"), std::string("taller_equipos"), std::string("empresas"),
          std::string("movctb_bloqueo")})
      root().execute("DELETE FROM " + t);
    // What an earlier test of the suite saved in the year's tables.
    root().execute("SET foreign_key_checks = 0");
    for (const auto& t : filas("SELECT table_name FROM information_schema.tables WHERE "
                               "table_schema = DATABASE() AND table_type = 'BASE TABLE' AND "
                               "table_name LIKE '%\\_" +
                               std::to_string(ano_) + "'"))
      root().execute("DELETE FROM " + t);
    root().execute("SET foreign_key_checks = 1");
    empresaQueRetiene();
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_controla, com_prox, com_inv_flete) VALUES (1, 'CM', 'Compras', 1, 1, 1, 1234, 0), "
        "(1, 'CF', 'Fletes', 1, 1, 0, 1, 1)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_compra, puc_cdes, puc_ret_renta) "
        "VALUES (1, 'F1', 'Aceros', '143505', '421040', '236540'), "
        "(1, 'F2', 'Mala cuenta', '149999', '421040', '236540'), "
        "(1, 'F3', 'Sin descuentos', '143505', '', '236540')");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, por, puc_des, puc_gen, puc_rs) VALUES "
        "(1, '19', 19, '240810', '240801', '240815')");
    // The payable account asks for the supplier's invoice; VAT and the
    // withholding keep their base, the latter withheld from one peso.
    const struct {
      const char *cod, *desc, *nom;
      int doc, bp, cxp;
      const char* por;
    } cuentas[] = {{"143505", "112200", "Mercancías", 0, 0, 0, "0"},
                   {"421040", "112200", "Descuentos", 0, 0, 0, "0"},
                   {"240810", "112200", "IVA descontable", 0, 1, 0, "0"},
                   {"236540", "112200", "Retención compras", 1, 1, 0, "2.5"},
                   {"2205", "1120", "Proveedores", 0, 0, 1, "0"},
                   {"220505", "112200", "Proveedores nacionales", 1, 0, 1, "0"}};
    for (const auto& c : cuentas)
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_doc, puc_bp, "
          "puc_tipo_cxp, puc_por, puc_base) VALUES (1, ?, RPAD(?, 20, '0'), RPAD(?, 20, '0'), ?, "
          "?, ?, ?, ?, IF(? = '236540', 1, 0))",
          {ano_, c.cod, c.desc, c.nom, c.doc, c.bp, c.cxp, c.por, c.cod});
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_serie, "
        "art_lote, art_costo) VALUES (1, 'P1', 'Lámina', 'F1', '19', 0, 0, 7), "
        "(1, 'PS', 'Motor', 'F1', '', 1, 0, 7), (1, 'PL', 'Pintura', 'F1', '', 0, 1, 7), "
        "(1, 'SC', 'Sin cuentas', '', '', 0, 0, 7), (1, 'PX', 'Cuenta mala', 'F2', '', 0, 0, 7), "
        "(1, 'PD', 'Sin cuenta de descuento', 'F3', '', 0, 0, 7)");
    // Serials and lots are kept only for products that control inventory.
    root().execute("UPDATE mae_productos SET art_controlex = 1 WHERE empresa = 1");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_RESPONSABLE_IVA, TER_REGIMEN) "
        "VALUES (?, 'Aceros del Norte', 1, 'C')",
        {kProveedor});
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'Norte')");
    // Withheld from the first peso: the withholding account sets no
    // threshold.
    linkageFrmmovcap().modo = "N";
    linkageFrmmovcap().fecha = fecha_;
    h.answers.clear();
    h.standIn("", "FRMSERIES");
    h.standIn("", "FRMLOTES");
  }

  std::string tabla(const char* prefijo) const { return prefijo + std::to_string(ano_); }

  long long contar(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? -1 : rs[0].decimal().toInt64();
  }

  std::vector<std::string> filas(const std::string& sql,
                                 std::initializer_list<data::Value> p = {}) {
    std::vector<std::string> out;
    data::Recordset rs(root(), sql, p);
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs[0].str());
    return out;
  }

  // A capture of type `tipo` from the supplier, with lines (product,
  // quantity, unit cost) and, unless told not to, the payable account chosen.
  struct Linea {
    const char *cod, *cantidad, *costo;
  };
  std::shared_ptr<FRMCOMPRA> capturar(const std::vector<Linea>& lineas, const char* tipo = "CM",
                                      const char* numero = nullptr, bool cuentaPorPagar = true) {
    auto f = h.open<FRMCOMPRA>();
    auto& com = f->combo("CboCom");
    for (int i = 0; i < com.listCount(); ++i)
      if (com.list(i).rfind(tipo, 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    if (numero) {
      teclear(*f, "TxtNum", numero);
    }
    teclear(*f, "TxtIDProvee", std::to_string(kProveedor));
    teclear(*f, "TxtConcepto", "Compra de prueba");
    for (const Linea& l : lineas) agregar(*f, l);
    if (cuentaPorPagar) hl::chooseIndex(*f, "CboPuc", 1);  // 220505|Proveedores nacionales
    teclear(*f, "TxtElaboro", "ana");
    hl::focus(*f, "TxtReviso");
    return f;
  }

  void agregar(FRMCOMPRA& f, const Linea& l) {
    teclear(f, "TxtCod", l.cod);
    teclear(f, "TxtCantidad", l.cantidad);
    teclear(f, f.text("TxtCosUni").enabled() ? "TxtCosUni" : "TxtCostoEx", l.costo);
    teclear(f, "TxtBod", "3");
    hl::focus(f, "TxtConc");
    // The serial and lot dialogs accept; the rows a case needs it writes itself.
    for (const char* dialogo : {"FRMSERIES", "FRMLOTES"})
      if ((std::string(l.cod) == "PS") == (std::string(dialogo) == "FRMSERIES") &&
          (std::string(l.cod) == "PS" || std::string(l.cod) == "PL"))
        h.script(dialogo, [dialogo](Form& d) {
          if (std::string(dialogo) == "FRMSERIES")
            lkSerie().aceptado = "S";
          else
            lkLote().aceptado = "S";
          d.close();
        });
    hl::click(f, "CMDADD");
  }

  // A line of one unit at 100 with a discount percent, typed.
  void conDescuento(FRMCOMPRA& f, const char* cod, const char* porDesc) {
    teclear(f, "TxtCod", cod);
    teclear(f, "TxtCantidad", "1");
    teclear(f, "TxtCosUni", "100");
    teclear(f, "TxtPorDesc", porDesc);
    teclear(f, "TxtBod", "3");
    hl::focus(f, "TxtConc");
    hl::click(f, "CMDADD");
  }

  // The line ids of the capture's work rows, in order.
  std::vector<long long> idsDetalle(FRMCOMPRA& f) {
    std::vector<long long> ids;
    data::Recordset rs(root(), "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? ORDER BY 1",
                       {f.capturaId()});
    for (; !rs.eof(); rs.moveNext()) ids.push_back(rs[0].int64());
    return ids;
  }

  // The voucher of the purchase: account, kind, debit, credit, in order.
  std::vector<std::string> asiento() {
    return filas(
        "SELECT CONCAT(d.lmov_cta, ' ', d.lmov_tiplin, ' ', d.lmov_debito, ' ', "
        "d.lmov_credito) FROM " +
        tabla("movctb_det_") + " d JOIN " + tabla("movctb_cab_") +
        " c ON c.id = d.mov_id WHERE c.mov_origen = 'cpr' ORDER BY d.lmov_orden");
  }

  // Nothing of a purchase is stored and the counter did not move.
  void sinNada(long long prox = 1234) {
    for (const char* t : {"movinv_cab_", "movinv_det_", "movinv_ser_", "movinv_lot_", "movctb_cab_",
                          "movctb_det_", "movctb_doc_", "movctb_bas_"})
      EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla(t)), 0) << t;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM taller_equipos"), 0);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CM'"), prox);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM mae_productos WHERE art_costo <> 7"), 0);
  }

  void limpiarAno() {
    for (const char* t : {"movinv_cab_", "movinv_det_", "movinv_ser_", "movinv_lot_", "movctb_cab_",
                          "movctb_det_", "movctb_doc_", "movctb_bas_"})
      root().execute("DELETE FROM " + tabla(t));
    root().execute("DELETE FROM taller_equipos");
    root().execute("DELETE FROM tmp_cabeza");
    root().execute("DELETE FROM tmp_detalle_inv");
    root().execute("UPDATE mae_productos SET art_costo = 7");
    root().execute("UPDATE mae_comprobantes SET com_prox = 1234 WHERE com_cod = 'CM'");
  }

  int ano_ = 0;
  int fecha_ = 0;
};

TEST_F(FrmCompraGrabarTest, APurchaseIsStoredWithItsLinesSerialsLotsCostsAndVoucher) {
  auto f = capturar({{"P1", "2", "500"}, {"PS", "1", "300"}, {"PL", "4", "25"}});
  const auto ids = idsDetalle(*f);
  ASSERT_EQ(ids.size(), 3u);
  root().execute(
      "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie, tmp_marca, tmp_motor, "
      "tmp_anof, tmp_anom) VALUES (?, ?, 'SER-1', 'Marca', 'MOT-1', 2024, 2025), "
      "(?, ?, 'SER-2', 'Marca', 'MOT-2', 2024, 2025)",
      {f->capturaId(), ids[1], f->capturaId(), ids[1]});
  root().execute(
      "INSERT INTO taller_equipos (empresa, eq_serie, eq_marca) VALUES (1, 'SER-2', 'Antes')");
  // Group 1 is another company's: the equipment goes to this company's first group.
  root().execute("DELETE FROM taller_grupos WHERE empresa IN (1, 2) OR gru_id IN (1, 7, 9)");
  root().execute(
      "INSERT INTO taller_grupos (gru_id, empresa, gru_nombre) VALUES (1, 2, 'OTRA EMPRESA'), "
      "(9, 1, 'MOTOS'), (7, 1, 'CARROS')");
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_fecprod, tmp_fecven, "
      "tmp_cantidad) VALUES (?, ?, 'L-9', '2025-01-02', '2027-01-02', 4)",
      {f->capturaId(), ids[2]});
  root().execute("UPDATE tmp_detalle_inv SET tmp_costoex = 0.125 WHERE tmp_id_det = ?", {ids[0]});
  teclear(*f, "TXTFACPR", "FP");
  teclear(*f, "TXTNUMFACPR", "A-77");
  hl::focus(*f, "TxtElaboro");
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(1555));  // 1400 + 190 - 2.5% of 1400
  h.answers.push_back(mb::kNo);                           // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante ?");

  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_fec, cab_nit, cab_comenta, "
                  "cab_ctrl_doc, cab_ctrl_num, cab_trm, cab_elaboro, crea_usuario, "
                  "crea_fecha = modif_fecha, cab_hor IS NOT NULL) FROM " +
                  tabla("movinv_cab_")),
            (std::vector<std::string>{"CM|1234|" + std::to_string(ano_) + "-" +
                                      std::to_string(fecha_).substr(4, 2) +
                                      "-10|800100200|Compra de prueba|FP|A-77|1.00|ana|ana|1|1"}));
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CM'"), 1235);
  // The foreign cost is stored as captured, not multiplied by the quantity.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_cod, det_bod, det_cantidad, det_cosuni, "
                  "det_cosuni_us, det_total_us, det_total, det_codiva, det_poriva, det_ser, "
                  "det_lot) FROM " +
                  tabla("movinv_det_") + " ORDER BY det_id"),
            (std::vector<std::string>{"P1|3|2.0000|500.0000|0.00|0.13|1000.00|19|19.00|0|0",
                                      "PS|3|1.0000|300.0000|0.00|0.00|300.00||0.00|1|0",
                                      "PL|3|4.0000|25.0000|0.00|0.00|100.00||0.00|0|1"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.det_cod, s.ser_serie, s.ser_motor, s.ser_anof) FROM " +
                  tabla("movinv_ser_") + " s JOIN " + tabla("movinv_det_") +
                  " d ON d.det_id = s.det_id AND d.cab_id = s.cab_id ORDER BY s.ser_id"),
            (std::vector<std::string>{"PS|SER-1|MOT-1|2024", "PS|SER-2|MOT-2|2024"}));
  // The serial already registered keeps its equipment row untouched.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', eq_serie, eq_ref, eq_marca, eq_grupo, eq_kmg, "
                  "eq_fecg IS NOT NULL, crea_usuario) FROM taller_equipos ORDER BY eq_serie"),
            (std::vector<std::string>{"SER-1|PS|Marca|7|20000|1|ana", "SER-2||Antes|||0|"}));
  // The equipment row takes the columns of its list only.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM taller_equipos WHERE eq_nit <> 0 OR eq_fec_compra IS "
                   "NOT NULL OR crea_fecha IS NOT NULL"),
            0);
  EXPECT_EQ(
      filas("SELECT CONCAT_WS('|', d.det_cod, l.lot_lote, l.lot_fecprod, l.lot_fecven, "
            "l.lot_cantidad) FROM " +
            tabla("movinv_lot_") + " l JOIN " + tabla("movinv_det_") + " d ON d.det_id = l.det_id"),
      (std::vector<std::string>{"PL|L-9|2025-01-02|2027-01-02|4.0000"}));
  EXPECT_EQ(filas("SELECT CONCAT(art_codigo, ' ', art_costo) FROM mae_productos ORDER BY 1"),
            (std::vector<std::string>{"P1 500.00", "PD 7.00", "PL 25.00", "PS 300.00", "PX 7.00",
                                      "SC 7.00"}));
  EXPECT_EQ(asiento(),
            (std::vector<std::string>{"220505 CXP 0.00 1555.00", "143505 ST 1400.00 0.00",
                                      "240810 IV 190.00 0.00", "236540 RF 0.00 35.00"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', c.mov_tipo, c.mov_num, c.mov_ter_id, c.mov_concepto, "
                  "c.mov_origen_id = i.cab_id) FROM " +
                  tabla("movctb_cab_") + " c JOIN " + tabla("movinv_cab_") + " i"),
            (std::vector<std::string>{"CM|1234|800100200|Compra de prueba|1"}));
  // The payable and the withholding carry the supplier's invoice; VAT and
  // the withholding their base.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.lmov_tiplin, o.ldoc_tipdoc, o.ldoc_num) FROM " +
                  tabla("movctb_doc_") + " o JOIN " + tabla("movctb_det_") +
                  " d ON d.lmov_id = o.lmov_id ORDER BY d.lmov_orden"),
            (std::vector<std::string>{"CXP|FP|A-77", "RF|FP|A-77"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', d.lmov_tiplin, b.lbas_base, b.lbas_por) FROM " +
                  tabla("movctb_bas_") + " b JOIN " + tabla("movctb_det_") +
                  " d ON d.lmov_id = b.lmov_id ORDER BY d.lmov_orden"),
            (std::vector<std::string>{"IV|1000.00|19.000", "RF|1400.00|2.500"}));
  // The work header goes; the capture's line, serial and lot work rows stay.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 3);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 2);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot"), 1);
}

// A purchase with serials, lots and its voucher, voided and deleted as the
// desk does: nothing of it stays in any table of the schema.
TEST_F(FrmCompraGrabarTest, ASavedPurchaseVoidedAndDeletedLeavesNoRow) {
  auto f = capturar({{"P1", "2", "500"}, {"PS", "1", "300"}, {"PL", "4", "25"}});
  const auto ids = idsDetalle(*f);
  ASSERT_EQ(ids.size(), 3u);
  root().execute(
      "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie) VALUES (?, ?, 'SER-1')",
      {f->capturaId(), ids[1]});
  root().execute(
      "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_cantidad) VALUES (?, ?, "
      "'L-9', 4)",
      {f->capturaId(), ids[2]});
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  const auto cab = filas("SELECT cab_id FROM " + tabla("movinv_cab_"));
  ASSERT_EQ(cab.size(), 1u);
  const auto id = static_cast<std::uint32_t>(std::stoul(cab[0]));
  EXPECT_FALSE(testing::filasEnElEsquema(root(), ano_, id).empty());
  const auto hecho = testing::anularYEliminar(root(), 1, ano_, id, "ana");
  EXPECT_EQ(hecho.cabecera, "Anulado");
  EXPECT_EQ(hecho.comprobantes, "Anulado");
  EXPECT_EQ(testing::filasEnElEsquema(root(), ano_, id), std::vector<std::string>{});
}

// The answer to the save's commit lost (the connection gone after the
// COMMIT went out): the form finds the purchase by its token on a new
// connection, says it was stored, once, and goes on as after any save.
TEST_F(FrmCompraGrabarTest, ALostCommitAnswerIsFoundByTheSaveToken) {
  auto f = capturar({{"P1", "2", "500"}});
  h.answers.push_back(mb::kOk);
  h.answers.push_back(mb::kNo);  // no printout
  const auto mensajes = h.messages.size();
  data::loseNextCommitAnswer();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), mensajes + 2);
  EXPECT_EQ(h.messages[mensajes].text,
            "Se perdió la conexión al confirmar la grabación, pero quedó guardado: CM 1234.");
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante ?");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num, cab_token IS NOT NULL) FROM " +
                  tabla("movinv_cab_")),
            (std::vector<std::string>{"CM|1234|1"}));
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CM'"), 1235);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 1);
}

TEST_F(FrmCompraGrabarTest, TheVoucherOfAThousandWithVatAndWithholdingBalances) {
  auto f = capturar({{"P1", "2", "500"}});
  teclear(*f, "TXTFACPR", "");
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(asiento(),
            (std::vector<std::string>{"220505 CXP 0.00 1165.00", "143505 ST 1000.00 0.00",
                                      "240810 IV 190.00 0.00", "236540 RF 0.00 25.00"}));
  // A blank supplier invoice is the purchase itself.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_ctrl_doc, cab_ctrl_num) FROM " + tabla("movinv_cab_")),
            (std::vector<std::string>{"CM|1234"}));
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', ldoc_tipdoc, ldoc_num) FROM " + tabla("movctb_doc_")),
            (std::vector<std::string>{"CM|1234", "CM|1234"}));
}

// The supplier's invoice is taken as its boxes hold it when the save runs,
// a box still being typed in included; the due days put their date in the
// due-date box, which the person may then change.
TEST_F(FrmCompraGrabarTest, TheControlDocumentIsWhatItsBoxesHoldAtTheSave) {
  auto f = capturar({{"P1", "2", "500"}});
  teclear(*f, "TXTFACPR", "FV");
  teclear(*f, "TXTFACPRDIASVEN", "30");
  hl::type(*f, "TXTNUMFACPR", "F-77");
  EXPECT_EQ(f->datePicker("TXTVENFACPR").date().text(), std::to_string(ano_) + "/04/09");
  hl::pickDate(*f, "TXTVENFACPR", std::to_string(ano_) + "/04/30");
  h.answers.push_back(mb::kNo);
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven) FROM " +
                  tabla("movinv_cab_")),
            (std::vector<std::string>{"FV|F-77|" + std::to_string(ano_) + "-04-30"}));
}

// Saving before the first line: the capture has no header yet, and its read
// fails under its own step, with nothing written.
TEST_F(FrmCompraGrabarTest, ASaveWithoutAWorkHeaderFailsInItsReading) {
  auto f = h.open<FRMCOMPRA>();
  hl::chooseIndex(*f, "CboCom", 0);
  teclear(*f, "TxtIDProvee", std::to_string(kProveedor));
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(
      h.messages[0].text.rfind("Se generó error en el Método LEER-TMP-CABEZA     -  Error No. ", 0),
      0u)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(filas("SELECT cab_num FROM " + tabla("movinv_cab_")).empty());
}

TEST_F(FrmCompraGrabarTest, EachRefusalStopsTheSaveBeforeAnyWrite) {
  const struct Caso {
    const char* nombre;
    std::function<void(FRMCOMPRA&)> preparar;
    std::string mensaje;
    const char* foco;
    bool cuentaPorPagar = true;  // chosen in the capture
  } casos[] = {
      {"sin cuenta por pagar", [](FRMCOMPRA&) {}, "Faltan datos para completar la grabación",
       "CboPuc", false},
      {"sin líneas",
       [this](FRMCOMPRA& f) {
         hl::clickCell(f, "TABMOV", 1, 1);
         h.answers.push_back(mb::kYes);
         hl::click(f, "CMDRET");
       },
       "Faltan datos para completar la grabación", "TxtCod"},
      // A product without accounting parameters gives rows with no account:
      // posted, they would go to an account the chart does not have.
      {"producto sin cuentas",
       [this](FRMCOMPRA& f) {
         agregar(f, {"SC", "1", "10"});
       },
       "Una fila con valor del comprobante no tiene cuenta contable", nullptr},
      {"cuenta que no existe",
       [this](FRMCOMPRA& f) {
         agregar(f, {"PX", "1", "10"});
       },
       "Cuenta 149999: ** No Existe la Cuenta **", nullptr},
      {"descuento sin cuenta", [this](FRMCOMPRA& f) { conDescuento(f, "PD", "10"); },
       "Una fila con valor del comprobante no tiene cuenta contable", nullptr},
      // A discount above the purchase value: the payable is posted as its
      // magnitude, which leaves debits and credits apart.
      {"total negativo",
       [this](FRMCOMPRA& f) {
         hl::clickCell(f, "TABMOV", 1, 1);
         h.answers.push_back(mb::kYes);
         hl::click(f, "CMDRET");
         conDescuento(f, "P1", "900");
       },
       "El comprobante debe tener sumas iguales en Débitos y Créditos", nullptr},
      // The voucher and each of its lines carry the whole concept; their
      // columns hold 100 characters.
      {"concepto de 101 caracteres",
       [this](FRMCOMPRA& f) { teclear(f, "TxtConcepto", std::string(101, 'c')); },
       "El texto del campo \"Concepto\" es más largo de lo que admite", nullptr},
      {"mes cerrado",
       [this](FRMCOMPRA&) {
         root().execute(
             "INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_ene, blq_feb, blq_mar, blq_abr, "
             "blq_may, blq_jun, blq_jul, blq_ago, blq_sep, blq_oct, blq_nov, blq_dic) VALUES "
             "(1, ?, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1)",
             {ano_});
       },
       "PERIODO BLOQUEADO. ", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    limpiarAno();
    root().execute("DELETE FROM movctb_bloqueo");
    auto f = capturar({{"P1", "2", "500"}}, "CM", nullptr, c.cuentaPorPagar);
    c.preparar(*f);
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    ASSERT_GT(h.messages.size(), antes);
    EXPECT_EQ(h.messages.back().text.rfind(c.mensaje, 0), 0u) << h.messages.back().text;
    if (c.foco) {
      ASSERT_NE(f->focused(), nullptr);
      EXPECT_EQ(f->focused()->name(), c.foco);
    }
    EXPECT_TRUE(f->isOpen());
    EXPECT_TRUE(f->pictureButton("CMD-SALVAR").enabled());
    EXPECT_TRUE(f->menu("MNU-SALVAR").enabled());
    sinNada();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
    f->close();
  }
}

// A year without its movement tables ends the save as a missing table does:
// nothing written, nothing said, the capture kept.
TEST_F(FrmCompraGrabarTest, AYearWithoutItsTablesEndsTheSaveSilently) {
  auto f = capturar({{"P1", "2", "500"}});
  root().execute("RENAME TABLE " + tabla("movinv_lot_") + " TO movinv_lot_aparte");
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-SALVAR");
  root().execute("RENAME TABLE movinv_lot_aparte TO " + tabla("movinv_lot_"));
  EXPECT_EQ(h.messages.size(), antes) << h.messages.back().text;
  EXPECT_TRUE(f->isOpen());
  sinNada();
  EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_cabeza"), 1);
}

TEST_F(FrmCompraGrabarTest, AFailureAtEachWriteLeavesNothingAndARetryStoresOne) {
  const std::pair<std::string, std::string> escrituras[] = {
      {tabla("movinv_cab_"), "ESCRIBIR-CABEZA"},
      {tabla("movinv_det_"), "ALMACENAR-DETALLE-IN"},
      {tabla("movinv_ser_"), "ALMACENAR-SERIE"},
      {"taller_equipos", "ALMACENA EN TALLER"},
      {tabla("movinv_lot_"), "ALMACENAR-LOTES"},
      {tabla("movctb_cab_"), "ACTUALIZAR-CABECERA-"},
      {tabla("movctb_det_"), "ACTUALIZAR-DETALLE-C"},
      {tabla("movctb_doc_"), "ACTUALIZAR-DETALLE-C"},
  };
  for (const auto& [tablaFalla, contexto] : escrituras) {
    SCOPED_TRACE(tablaFalla);
    limpiarAno();
    auto f = capturar({{"P1", "2", "500"}, {"PS", "1", "300"}, {"PL", "1", "10"}});
    const auto ids = idsDetalle(*f);
    root().execute(
        "INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie) VALUES (?, ?, 'S-1')",
        {f->capturaId(), ids[1]});
    root().execute(
        "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_cantidad) VALUES (?, ?, "
        "'L-1', 1)",
        {f->capturaId(), ids[2]});
    root().execute("CREATE TRIGGER tr_falla BEFORE INSERT ON `" + tablaFalla +
                   "` FOR EACH ROW SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
    const auto antes = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    root().execute("DROP TRIGGER tr_falla");
    ASSERT_EQ(h.messages.size(), antes + 1);
    const std::string esperado = "Se generó error en el Método " + contexto +
                                 std::string(20 - contexto.size(), ' ') + "-  Error Id. ";
    EXPECT_EQ(h.messages.back().text.rfind(esperado, 0), 0u) << h.messages.back().text;
    EXPECT_NE(h.messages.back().text.find("falla de prueba"), std::string::npos);
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    sinNada();
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_ser"), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_lot"), 1);
    ASSERT_TRUE(f->isOpen());

    h.answers.push_back(mb::kNo);
    hl::click(*f, "CMD-SALVAR");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_")), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_det_")), 3);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM taller_equipos"), 1);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CM'"), 1235);
  }
}

TEST_F(FrmCompraGrabarTest, TwoSessionsSavingOneTypeGetConsecutiveNumbers) {
  std::vector<long long> capturas;
  for (int i = 0; i < 2; ++i) {
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
        "VALUES (1, 'cpr', 'ana', 'CM', ?)",
        {std::to_string(fecha_)});
    capturas.push_back(static_cast<long long>(root().lastIdentity()));
    root().execute(
        "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_bod, tmp_cantidad, "
        "tmp_cosuni, tmp_total) VALUES (?, 'P1', 3, 1, 10, 10)",
        {capturas.back()});
  }
  const auto asiento = [](const std::vector<grabar::Linea>& lineas) {
    common::LineaComprobante d, c;
    d.cuenta = "143505";
    d.debito = lineas.at(0).total;
    c.cuenta = "220505";
    c.credito = lineas.at(0).total;
    return std::vector<common::LineaComprobante>{c, d};
  };
  std::vector<std::string> numeros(2), fallas(2);
  std::vector<std::thread> hilos;
  for (int i = 0; i < 2; ++i)
    hilos.emplace_back([&, i] {
      try {
        data::Connection conn;
        conn.open(connectionText());
        grabar::Compra c;
        c.empresa = 1;
        c.tmpId = capturas[i];
        c.usuario = "ana";
        c.tipo = "CM";
        c.numerar = true;
        c.fecha = fecha_;
        c.nit = kProveedor;
        std::string contexto;
        numeros[i] = grabar::escribirCompra(conn, c, contexto, asiento).numero;
      } catch (const std::exception& e) {
        fallas[i] = e.what();
      }
    });
  for (auto& t : hilos) t.join();
  EXPECT_EQ(fallas, (std::vector<std::string>{"", ""}));
  std::sort(numeros.begin(), numeros.end());
  EXPECT_EQ(numeros, (std::vector<std::string>{"1234", "1235"}));
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CM'"), 1236);
  EXPECT_EQ(contar("SELECT COUNT(DISTINCT cab_num) FROM " + tabla("movinv_cab_")), 2);
}

TEST_F(FrmCompraGrabarTest, AFreightPurchaseStoresTotalsOnlyAndPostsWithoutTaxes) {
  auto f = capturar({{"PS", "2", "150"}}, "CF", "F-1");
  ASSERT_EQ(f->check("ChkFlete").value(), 1);
  root().execute("INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie) VALUES (?, ?, 'S')",
                 {f->capturaId(), idsDetalle(*f)[0]});
  root().execute("UPDATE tmp_detalle_inv SET tmp_costoex = 4.5 WHERE tmp_id_det = ?",
                 {idsDetalle(*f)[0]});
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num) FROM " + tabla("movinv_cab_")),
            (std::vector<std::string>{"CF|F-1"}));
  // The foreign cost is kept as captured on a freight line too.
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_cantidad, det_cosuni, det_total, det_cosuni_us, "
                  "det_total_us) FROM " +
                  tabla("movinv_det_")),
            (std::vector<std::string>{"0.0000|0.0000|300.00|0.00|4.50"}));
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_ser_")), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM taller_equipos"), 0);
  EXPECT_EQ(contar("SELECT art_costo FROM mae_productos WHERE art_codigo = 'PS'"), 7);
  EXPECT_EQ(asiento(),
            (std::vector<std::string>{"220505 CXP 0.00 300.00", "143505 ST 300.00 0.00"}));
}

// "Compr Fletes" starts as the type sets it and the user may change it: the
// totals and the save follow the box. Ticked on a plain type, the line keeps
// only its total and no VAT is posted; cleared on a freight type, the line
// keeps its quantity and cost.
TEST_F(FrmCompraGrabarTest, TheFreightBoxTheUserChangesIsWhatTheSaveFollows) {
  const struct {
    const char *tipo, *numero;
    int marcada, cambiada;
    const char *linea, *costo;
    std::vector<std::string> asiento;
  } casos[] = {
      {"CM",
       nullptr,
       0,
       1,
       "0.0000|0.0000|300.00",
       "P1 7.00",
       {"220505 CXP 0.00 300.00", "143505 ST 300.00 0.00"}},
      {"CF",
       "F-1",
       1,
       0,
       "2.0000|150.0000|300.00",
       "P1 150.00",
       {"220505 CXP 0.00 349.00", "143505 ST 300.00 0.00", "240810 IV 57.00 0.00",
        "236540 RF 0.00 8.00"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    limpiarAno();
    auto f = h.open<FRMCOMPRA>();
    auto& com = f->combo("CboCom");
    for (int i = 0; i < com.listCount(); ++i)
      if (com.list(i).rfind(c.tipo, 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    ASSERT_EQ(f->check("ChkFlete").value(), c.marcada);
    hl::click(*f, "ChkFlete");
    ASSERT_EQ(f->check("ChkFlete").value(), c.cambiada);
    if (c.numero) teclear(*f, "TxtNum", c.numero);
    teclear(*f, "TxtIDProvee", std::to_string(kProveedor));
    teclear(*f, "TxtConcepto", "Compra de prueba");
    agregar(*f, {"P1", "2", "150"});
    hl::chooseIndex(*f, "CboPuc", 1);
    h.answers.push_back(mb::kNo);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
    EXPECT_EQ(filas("SELECT CONCAT_WS('|', det_cantidad, det_cosuni, det_total) FROM " +
                    tabla("movinv_det_")),
              (std::vector<std::string>{c.linea}));
    EXPECT_EQ(filas("SELECT CONCAT(art_codigo, ' ', art_costo) FROM mae_productos WHERE "
                    "art_codigo = 'P1'"),
              (std::vector<std::string>{c.costo}));
    EXPECT_EQ(asiento(), c.asiento);
  }
}

// The save reads the header from the work header: what the user changes in
// the number, day, concept or rate after the first line is written there as
// the box is left, or the purchase would be stored with the values of the
// first line's moment.
TEST_F(FrmCompraGrabarTest, AHeaderChangedAfterTheFirstLineIsWhatTheSaveStores) {
  auto f = capturar({{"P1", "2", "150"}});
  teclear(*f, "TxtConcepto", "Compra corregida");
  teclear(*f, "txtTasa", "1.5");
  hl::focus(*f, "TxtElaboro");
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', i.cab_trm, c.mov_concepto) FROM " + tabla("movctb_cab_") +
                  " c JOIN " + tabla("movinv_cab_") + " i"),
            (std::vector<std::string>{"1.50|Compra corregida"}));

  // A resumed capture leaves its number open: the number changed there is
  // the one stored.
  capturar({{"P1", "1", "100"}}, "CF", "F-2")->close();
  h.answers.push_back(mb::kYes);  // resume now
  const long long capturaId = contar("SELECT MAX(tmp_id) FROM tmp_cabeza");
  h.standIn("", "FRMVERTMP");
  h.script("FRMVERTMP", [capturaId](Form& vertmp) {
    lkSalidaTempabiertoInv().id = static_cast<unsigned long long>(capturaId);
    vertmp.close();
  });
  auto g = h.open<FRMCOMPRA>();
  ASSERT_EQ(g->capturaId(), capturaId);
  teclear(*g, "TxtNum", "F-3");
  hl::chooseIndex(*g, "CboPuc", 1);
  hl::focus(*g, "TxtElaboro");
  h.answers.push_back(mb::kNo);
  hl::click(*g, "CMD-SALVAR");
  ASSERT_FALSE(g->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_num) FROM " + tabla("movinv_cab_") +
                  " WHERE cab_tip = 'CF'"),
            (std::vector<std::string>{"CF|F-3"}));
}

// Goods received at no cost: the purchase is stored and its voucher posts
// the payable with debit and credit 0.
TEST_F(FrmCompraGrabarTest, APurchaseOfNoValueIsStoredWithItsPayableAtZero) {
  auto f = capturar({{"P1", "2", "0"}});
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_det_") + " WHERE det_cantidad = 2"), 1);
  const auto lineas = asiento();
  EXPECT_NE(std::find(lineas.begin(), lineas.end(), "220505 CXP 0.00 0.00"), lineas.end())
      << ::testing::PrintToString(lineas);
}

// A typed number the year already holds for the type is refused: nothing
// is written and the capture stays for another number.
TEST_F(FrmCompraGrabarTest, ANumberTheYearHoldsIsRefused) {
  root().execute("INSERT INTO " + tabla("movinv_cab_") +
                     " (empresa, cab_tip, cab_num, cab_fec) VALUES (1, 'CF', 'F-1', ?)",
                 {std::to_string(ano_) + "-02-10"});
  const struct {
    const char* nombre;
    const char* tipo;
    const char* numero;
    const char* guardado;  // blank: refused
  } casos[] = {
      {"digitado repetido", "CF", "F-1", ""},
      {"digitado nuevo", "CF", "F-2", "CF|F-2"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    auto f = capturar({{"P1", "2", "500"}}, c.tipo, c.numero);
    if (*c.guardado) h.answers.push_back(mb::kNo);  // no printout
    const auto antes = h.messages.size();
    const long long prox = contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CM'");
    hl::click(*f, "CMD-SALVAR");
    if (*c.guardado) {
      EXPECT_FALSE(f->isOpen()) << h.messages.back().text;
      EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") +
                       " WHERE CONCAT_WS('|', cab_tip, cab_num) = '" + c.guardado + "'"),
                1);
      continue;
    }
    ASSERT_GT(h.messages.size(), antes);
    EXPECT_EQ(h.messages.back().text,
              "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " +
                  std::to_string(ano_) + "/02/10");
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_fec <> ?",
                     {std::to_string(ano_) + "-02-10"}),
              0);  // only the numbers given beforehand
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movctb_cab_")), 0);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'CM'"), prox);
    f->close();
    root().execute("DELETE FROM tmp_cabeza");  // the next case opens on no capture to resume
    root().execute("DELETE FROM tmp_detalle_inv");
  }
}

TEST_F(FrmCompraGrabarTest, AResumedFreightCaptureComesBackWholeAndSaves) {
  {
    auto f = capturar({{"PS", "2", "150"}, {"P1", "1", "100"}}, "CF", "F-2");
    teclear(*f, "TXTNUMFACPR", "Z-9");
    hl::focus(*f, "TxtConcepto");
    f->close();  // left unsaved
  }
  ASSERT_EQ(contar("SELECT COUNT(*) FROM tmp_detalle_inv"), 2);
  h.answers.push_back(mb::kYes);  // resume now
  const long long capturaId = contar("SELECT MAX(tmp_id) FROM tmp_cabeza");
  h.standIn("", "FRMVERTMP");
  h.script("FRMVERTMP", [capturaId](Form& vertmp) {
    lkSalidaTempabiertoInv().id = static_cast<unsigned long long>(capturaId);
    vertmp.close();
  });
  auto f = h.open<FRMCOMPRA>();
  EXPECT_EQ(f->capturaId(), capturaId);
  EXPECT_TRUE(f->combo("CboCom").enabled());
  // The number as its type leaves the box, holding the capture's.
  EXPECT_TRUE(f->text("TxtNum").enabled());
  EXPECT_EQ(f->text("TxtNum").text(), "F-2");
  EXPECT_EQ(f->combo("CboCom").text().substr(0, 2), "CF");
  EXPECT_EQ(f->check("ChkFlete").value(), 1);
  EXPECT_EQ(f->label("LblNomProvee").caption(), "Aceros del Norte");
  // The supplier's invoice and the payable account are not brought back.
  EXPECT_EQ(f->text("TXTNUMFACPR").text(), "");
  EXPECT_EQ(f->combo("CboPuc").text(), "");
  ASSERT_EQ(f->grid("TABMOV").rows(), 3);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 1), "PS");
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, 1), "P1");
  // Text cells come back at their field's width; the foreign cost does not
  // come back.
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, 13).size(), 500u);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, 15).size(), 10u);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(2, 16), "");
  // The line fields hold what the last line's product check put there.
  EXPECT_EQ(f->text("TxtCod").text(), "P1");
  EXPECT_EQ(f->label("LblNomArt").caption(), "Lámina");
  EXPECT_EQ(f->text("TxtCosUni").value(), Decimal(7));
  // Freight: no VAT, no withholding.
  EXPECT_EQ(f->text("TxtTOTAL").value(), Decimal(400));
  EXPECT_EQ(f->label("LblRow").caption(), "") << "the rows came in without their detail";
  hl::chooseIndex(*f, "CboPuc", 1);
  teclear(*f, "TXTNUMFACPR", "Z-9");
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT CONCAT_WS('|', cab_tip, cab_ctrl_num) FROM " + tabla("movinv_cab_")),
            (std::vector<std::string>{"CF|Z-9"}));
  EXPECT_EQ(asiento(),
            (std::vector<std::string>{"220505 CXP 0.00 400.00", "143505 ST 400.00 0.00"}));
}

// A resumed capture's preview holds the entries of its lines alone (the
// supplier's check runs before the first line is in its row), and the last
// line's discount percent stays for the next quantity confirmed.
TEST_F(FrmCompraGrabarTest, AResumedCaptureHoldsItsLinesEntriesAndItsLastLinesDiscount) {
  const auto preview = [](const FRMCOMPRA& f) {
    const auto& v = f.grid("VsFlexContab");
    std::vector<std::string> filas;
    for (int r = 1; r < v.rows(); ++r) {
      std::string fila;
      for (int c = 0; c < v.cols(); ++c) fila += v.textMatrix(r, c) + "|";
      filas.push_back(fila);
    }
    return filas;
  };
  std::vector<std::string> tecleada;
  {
    auto f = capturar({{"P1", "2", "500"}, {"PS", "1", "300"}});
    tecleada = preview(*f);
    f->close();  // left unsaved
  }
  root().execute("UPDATE tmp_detalle_inv SET tmp_pordesc = 10");
  h.answers.push_back(mb::kYes);  // resume now
  const long long capturaId = contar("SELECT MAX(tmp_id) FROM tmp_cabeza");
  h.standIn("", "FRMVERTMP");
  h.script("FRMVERTMP", [capturaId](Form& vertmp) {
    lkSalidaTempabiertoInv().id = static_cast<unsigned long long>(capturaId);
    vertmp.close();
  });
  auto f = h.open<FRMCOMPRA>();
  ASSERT_EQ(f->capturaId(), capturaId);
  EXPECT_EQ(preview(*f), tecleada);
  teclear(*f, "TxtCosUni", "500");
  teclear(*f, "TxtCantidad", "3");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(f->text("TxtValor").value(), Decimal(1500));
  EXPECT_EQ(f->text("TxtValDesc").value(), Decimal(150));
}

// A resumed capture whose supplier the third-party check now refuses keeps
// him in its work header, but the form holds no supplier's profile and the
// accounting table the lines rebuilt took none (no VAT): the save refuses it
// until a supplier is checked again, and then posts under his profile.
TEST_F(FrmCompraGrabarTest, AResumedCaptureWhoseSupplierIsRefusedSavesOnlyOnceOneIsChecked) {
  {
    auto f = capturar({{"P1", "2", "500"}});
    f->close();  // left unsaved
  }
  const long long capturaId = contar("SELECT MAX(tmp_id) FROM tmp_cabeza");
  root().execute("UPDATE mae_terceros SET TER_NIT = 800100201 WHERE TER_NIT = ?", {kProveedor});
  h.answers.push_back(mb::kYes);  // resume now
  h.standIn("", "FRMVERTMP");
  h.script("FRMVERTMP", [capturaId](Form& vertmp) {
    lkSalidaTempabiertoInv().id = static_cast<unsigned long long>(capturaId);
    vertmp.close();
  });
  h.messages.clear();
  auto f = h.open<FRMCOMPRA>();
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "** No Existe el Tercero **");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  hl::chooseIndex(*f, "CboPuc", 1);
  hl::click(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Faltan datos para completar la grabación");
  EXPECT_EQ(f->focused(), &f->control("TxtIDProvee"));
  EXPECT_TRUE(f->isOpen());
  sinNada();

  root().execute("UPDATE mae_terceros SET TER_NIT = ? WHERE TER_NIT = 800100201", {kProveedor});
  teclear(*f, "TxtIDProvee", std::to_string(kProveedor));
  hl::focus(*f, "TxtConcepto");
  h.answers.push_back(mb::kNo);  // no printout
  hl::click(*f, "MNU-SALVAR");
  ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
  EXPECT_EQ(filas("SELECT cab_nit FROM " + tabla("movinv_cab_")),
            (std::vector<std::string>{std::to_string(kProveedor)}));
  // The table made again under his profile: his VAT is posted.
  EXPECT_EQ(asiento(),
            (std::vector<std::string>{"220505 CXP 0.00 1165.00", "143505 ST 1000.00 0.00",
                                      "240810 IV 190.00 0.00", "236540 RF 0.00 25.00"}));
}

// A resumed capture's date comes as year, separator, month, separator, day
// and its digits become the document's; a column that cannot be read is
// told under its own name.
TEST_F(FrmCompraGrabarTest, AResumedCaptureTakesItsDateAndTellsTheColumnItCouldNotRead) {
  {
    auto f = capturar({{"P1", "1", "100"}});
    f->close();  // left unsaved
  }
  const long long capturaId = contar("SELECT MAX(tmp_id) FROM tmp_cabeza");
  const std::string dia = std::to_string(fecha_ / 100) + "12";
  root().execute("UPDATE tmp_cabeza SET tmp_fecha = ? WHERE tmp_id = ?",
                 {dia.substr(0, 4) + "-" + dia.substr(4, 2) + "-12", capturaId});
  const auto reanudar = [&] {
    h.answers.push_back(mb::kYes);  // resume now
    h.standIn("", "FRMVERTMP");
    h.script("FRMVERTMP", [capturaId](Form& vertmp) {
      lkSalidaTempabiertoInv().id = static_cast<unsigned long long>(capturaId);
      vertmp.close();
    });
    h.messages.clear();
    return h.open<FRMCOMPRA>();
  };
  {
    data::Recordset rs(root(), "CALL sp_consulta_tmpabierto(?, ?, 'cpr', 'C41', ?)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        linkageUsuario().usuario.trimmed(), capturaId});
    EXPECT_EQ(rs["tmp_fecha"].str(), dia.substr(0, 4) + "-" + dia.substr(4, 2) + "-12");
  }
  {
    auto f = reanudar();
    EXPECT_EQ(f->text("TXTDIA").value(), Decimal(12));
    f->close();
  }
  // The capture's columns without its concept: the header's first columns
  // are read, and the concept's read fails under its name.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_consulta_tmpabierto(IN p_empresa INT, IN p_usuario "
      "VARCHAR(20), IN p_modulo VARCHAR(5), IN p_letra VARCHAR(3), IN p_id INT) SQL SECURITY "
      "INVOKER BEGIN IF p_letra = 'A' THEN SELECT 1 AS registros; ELSE SELECT tmp_id, tmp_comp, "
      "tmp_numero, DATE_FORMAT(tmp_fecha, '%Y-%m-%d') AS tmp_fecha, tmp_nit FROM tmp_cabeza "
      "WHERE tmp_id = p_id; END IF; END");
  {
    auto f = reanudar();
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método tmp_conc ", 0), 0u)
        << h.messages.back().text;
    EXPECT_TRUE(f->isOpen());
  }
  restoreRoutines({"sp_consulta_tmpabierto"});
}

// The threshold of RF, RV and RC is the product's own, its withholding
// account's base, and a base of 0 withholds from the first peso: the
// reference tables are not read, and a year without its UVT says nothing. The
// box drops the threshold. The save posts the table as shown.
TEST_F(FrmCompraGrabarTest, TheIncomeWithholdingThresholdIsTheProductsOwn) {
  const struct {
    const char* tope;
    const char* costo;
    bool sinTopes, sinUvt;
    const char* retencion;
  } casos[] = {
      {"1000000", "1000000", false, false, "25000"}, {"1000000", "999999", false, false, "0"},
      {"0", "160000", false, false, "4000"},         {"0", "1000", false, true, "25"},
      {"1000000", "1000", true, false, "25"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tope) + " " + c.costo);
    limpiarAno();
    root().execute("UPDATE mae_puc SET puc_base = ? WHERE puc_cod = RPAD('236540', 20, '0')",
                   {c.tope});
    if (c.sinUvt)
      root().execute(
          "CREATE TEMPORARY TABLE uvt_guardada AS SELECT * FROM ref_uvt WHERE anio = 2026");
    if (c.sinUvt) root().execute("DELETE FROM ref_uvt WHERE anio = 2026");
    h.messages.clear();
    auto f = capturar({{"P1", "1", c.costo}});
    if (c.sinUvt) {
      root().execute("INSERT INTO ref_uvt SELECT * FROM uvt_guardada");
      root().execute("DROP TEMPORARY TABLE uvt_guardada");
    }
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    if (c.sinTopes) hl::click(*f, "ChkCalRfte");
    EXPECT_EQ(f->liquidacion().retRenta, Decimal::fromString(c.retencion));
    h.answers.push_back(mb::kNo);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen()) << h.messages.back().text;
    EXPECT_EQ(contar("SELECT IFNULL(SUM(lmov_credito), 0) FROM " + tabla("movctb_det_") +
                     " WHERE lmov_tiplin = 'RF'"),
              Decimal::fromString(c.retencion).toInt64());
  }
}

TEST_F(FrmCompraGrabarTest, ThePayableAccountsAreTheYearsMarkedOnesCutToTheirLevels) {
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_tipo_cxp) VALUES "
      "(1, ?, RPAD('2210', 20, '0'), 'Otro año', 1), (2, ?, RPAD('2215', 20, '0'), 'Otra', 1), "
      "(1, ?, RPAD('2335', 20, '0'), 'No marcada', 0)",
      {ano_ - 1, ano_, ano_});
  auto f = h.open<FRMCOMPRA>();
  const auto nombre = [](std::string n) {  // the name as its 60 characters
    n.resize(60, ' ');
    return n;
  };
  EXPECT_EQ(f->combo("CboPuc").items(),
            (std::vector<std::string>{"2205|" + nombre("Proveedores"),
                                      "220505|" + nombre("Proveedores nacionales")}));
}

// The purchase tells a report program that does not start; the purchase
// stays stored.
TEST_F(FrmCompraGrabarTest, AReportProgramThatDoesNotStartIsTold) {
  teskal::testing::ImpresionesDePrueba impresion;
  teskal::testing::EntornoTemporal entorno;
  entorno.poner("TESKAL_PROGRAM_FILES",
                teskal::testing::carpetaDeProgramas(impresion.carpeta() / "no-existe").string());
  auto f = capturar({{"P1", "2", "500"}});
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen());
  EXPECT_EQ(h.messages.back().text.rfind("No se pudo iniciar el programa de reportes ", 0), 0u)
      << h.messages.back().text;
}

TEST_F(FrmCompraGrabarTest, YesToThePrintQuestionWritesThePurchasesPrintout) {
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = capturar({{"P1", "2", "500"}});
  // The report program is started through the form's hidden control.
  EXPECT_EQ(f->get<DataExchange>("CmDDE1").format(), "CF_TEXT");
  EXPECT_FALSE(f->control("CmDDE1").visible());
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.back().text, "Desea Imprimir el comprobante ?");
  const std::string archivo = impresion.llamada();
  EXPECT_EQ(impresion.argumentos(), std::vector<std::string>{archivo});
  std::stringstream datos;
  datos << std::ifstream(archivo).rdbuf();
  // The purchase's own print: its line, and the payable of its voucher in
  // figures and in words.
  EXPECT_NE(datos.str().find("|DETALLE1|P1 "), std::string::npos) << archivo;
  EXPECT_NE(datos.str().find(" 1165.00|UN MIL CIENTO SESENTA Y CINCO PESOS"), std::string::npos)
      << datos.str();
}

}  // namespace
}  // namespace teskal::stock
