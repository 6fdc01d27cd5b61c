// The NIIF synchronisation from the voucher list's menu, on a PCGA company (1)
// and the NIIF company linked to it (2), from an ordinary user's session:
// copies made once whatever the reruns, a PCGA annulment followed, and the
// refusals that write nothing.
#include "ledger/frmsyncniif.h"

#include <gtest/gtest.h>

#include <functional>

#include "ledger/contabilidad_fixture.h"
#include "platform/forms/controls.h"
#include "tests/support/comprobantes_del_ano.h"
#include "tests/support/totales_dia.h"

namespace teskal::ledger {
namespace {

using namespace forms;
namespace hl = forms::headless;

class FrmSyncNiifTest : public ContabilidadTest {
 protected:
  void SetUp() override {
    ContabilidadTest::SetUp();
    cuentas(2);
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat) "
        "VALUES (2, ?, RPAD('413510', 20, '0'), RPAD('1122', 20, '0'), 'Ventas NIIF', 'Aux', "
        "'Cre')",
        {static_cast<long long>(anio_)});
    root().execute(
        "UPDATE mae_puc SET puc_ctbnalniif = '413510' WHERE empresa = 1 AND "
        "puc_cod = RPAD('413505', 20, '0')");
    // Not carried: a type kept out of the NIIF books, an annulled voucher, another month.
    const long long cierre = comprobante(1, "conta", "CI", "1", dia(10));
    linea(cierre, "110505", "1", "0");
    const long long anulado = comprobante(1, "conta", "NC", "2", dia(10), "Anulado");
    linea(anulado, "110505", "1", "0");
    const long long abril = comprobante(1, "conta", "NC", "3", dia(1, 4));
    linea(abril, "110505", "1", "0");
    const std::string id = uniqueId("niif");
    signIn(id, "U");
    // The user works in the NIIF company, as the company choice lets it in.
    root().execute("INSERT INTO usu_permisos (empresa, id, op_tipo) VALUES (2, ?, 'emp')", {id});
    // ... with the accounting option there, which the copy asks.
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (2, ?, 'op', '2')", {id});
    linkageEmpresa().codigo = 2;
    linkageEmpresa().tipo_ctb = "NIIF";
  }
  // The form as the voucher list's menu calls it, its range picked.
  std::shared_ptr<Form> abrir(int desde, int hasta) {
    auto r = h.open("FRMSYNCNIIF", "LEDGERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    EXPECT_EQ(r.form->datePicker("DTIni").date(), (Date{2015, 10, 30}));
    hl::pickDate(*r.form, "DTIni", diaTexto(desde));
    hl::pickDate(*r.form, "DTFin", diaTexto(hasta));
    return r.form;
  }
  void sincronizar(int desde = 1, int hasta = 31) {
    auto f = abrir(desde, hasta);
    h.answers.push_back(mb::kYes);
    hl::click(*f, "CMD-ACEPTAR");
  }
  // The NIIF books as "type number account debit credit | ...", in order.
  std::string libros() {
    data::Recordset rs(root(),
                       "SELECT GROUP_CONCAT(CONCAT_WS(' ', c.mov_tipo, c.mov_num, d.lmov_cta, "
                       "d.lmov_debito, d.lmov_credito, c.mov_sync, c.mov_sync_id = o.id) "
                       "ORDER BY c.mov_num, d.lmov_cta SEPARATOR ' | ') AS t FROM movctb_cab_" +
                           y_ + " c JOIN movctb_det_" + y_ +
                           " d ON d.mov_id = c.id JOIN movctb_cab_" + y_ +
                           " o ON o.empresa = 1 AND o.mov_tipo = c.mov_tipo AND o.mov_num = "
                           "c.mov_num AND o.mov_estado = 'Activo' WHERE c.empresa = 2");
    return rs["t"].isNull() ? "" : rs["t"].str();
  }
  // The NIIF copies' document, base and bank rows as "type number account
  // kind value | ...", each on the line it belongs to.
  std::string detallesNiif() {
    data::Recordset rs(
        root(),
        "SELECT GROUP_CONCAT(t ORDER BY t SEPARATOR ' | ') AS t FROM ("
        " SELECT CONCAT_WS(' ', c.mov_tipo, c.mov_num, d.lmov_cta, 'doc', x.ldoc_tipdoc, "
        "x.ldoc_num, x.ldoc_vence) AS t FROM movctb_doc_" +
            y_ + " x JOIN movctb_det_" + y_ +
            " d ON d.lmov_id = x.lmov_id AND d.mov_id = x.mov_id JOIN movctb_cab_" + y_ +
            " c ON c.id = d.mov_id WHERE c.empresa = 2"
            " UNION ALL SELECT CONCAT_WS(' ', c.mov_tipo, c.mov_num, d.lmov_cta, 'bas', "
            "x.lbas_base, x.lbas_por) FROM movctb_bas_" +
            y_ + " x JOIN movctb_det_" + y_ +
            " d ON d.lmov_id = x.lmov_id AND d.mov_id = x.mov_id JOIN movctb_cab_" + y_ +
            " c ON c.id = d.mov_id WHERE c.empresa = 2"
            " UNION ALL SELECT CONCAT_WS(' ', c.mov_tipo, c.mov_num, d.lmov_cta, 'bco', "
            "x.lbco_tipo, x.lbco_num, x.lbco_beneficiario) FROM movctb_bco_" +
            y_ + " x JOIN movctb_det_" + y_ +
            " d ON d.lmov_id = x.lmov_id AND d.mov_id = x.mov_id JOIN movctb_cab_" + y_ +
            " c ON c.id = d.mov_id WHERE c.empresa = 2) z");
    return rs["t"].isNull() ? "" : rs["t"].str();
  }
  long long lineaDe(long long mov, const char* cta) {
    return contar("SELECT lmov_id FROM movctb_det_" + y_ + " WHERE mov_id = ? AND lmov_cta = ?",
                  {mov, cta});
  }
  Decimal totales() {
    return suma("SELECT SUM(credito) FROM movctb_totmes_" + y_ +
                " WHERE empresa = 2 AND cuenta = '413510'");
  }
};

TEST_F(FrmSyncNiifTest, CarriesTheRangeOnceWhateverTheRerunsAndFollowsAnAnnulment) {
  // The PCGA vouchers' document, base and bank rows, on lines other than each
  // voucher's first, so that a row landing on the wrong line shows.
  const long long ncCaja = lineaDe(nc1_, "110505");
  const long long ncVentas = lineaDe(nc1_, "413505");
  const long long fvVentas = lineaDe(fv1_, "413505");
  root().execute("INSERT INTO movctb_doc_" + y_ +
                     " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence) VALUES "
                     "(?, ?, 'FV', '7', ?), (?, ?, 'NC', '1', ?)",
                 {fv1_, fvVentas, dia(30), nc1_, ncVentas, dia(20)});
  root().execute("INSERT INTO movctb_bas_" + y_ +
                     " (mov_id, lmov_id, lbas_base, lbas_por) VALUES (?, ?, 1000.00, 100)",
                 {nc1_, ncVentas});
  root().execute("INSERT INTO movctb_bco_" + y_ +
                     " (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_beneficiario) VALUES "
                     "(?, ?, 'CH', '00123', 'Comercial Andina')",
                 {nc1_, ncCaja});
  const std::string esperado =
      "NC 1 110505 1000.00 0.00 1 1 | NC 1 413510 0.00 1000.00 1 1 | "
      "FV 7 110505 250.50 0.00 1 1 | FV 7 413510 0.00 250.50 1 1";
  const std::string detalles = "FV 7 413510 doc FV 7 " + dia(30) +
                               " | NC 1 110505 bco CH 00123 Comercial Andina | "
                               "NC 1 413510 bas 1000.00 100.000 | NC 1 413510 doc NC 1 " +
                               dia(20);
  sincronizar();
  ASSERT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(h.messages.back().style & 0xF0, mb::kInformation);
  EXPECT_FALSE(h.form("FRMSYNCNIIF")->isOpen());
  EXPECT_EQ(libros(), esperado);
  EXPECT_EQ(detallesNiif(), detalles);
  EXPECT_EQ(totales(), Decimal::fromString("1250.50"));

  sincronizar();
  EXPECT_EQ(libros(), esperado);
  EXPECT_EQ(detallesNiif(), detalles);
  EXPECT_EQ(totales(), Decimal::fromString("1250.50"));

  // The PCGA invoice annulled and the note changed: the copies follow.
  root().execute("UPDATE movctb_cab_" + y_ + " SET mov_estado = 'Anulado' WHERE id = ?", {fv1_});
  root().execute("UPDATE movctb_det_" + y_ +
                     " SET lmov_debito = lmov_debito + 1 WHERE mov_id = ? AND lmov_cta = '110505'",
                 {nc1_});
  root().execute(
      "UPDATE movctb_det_" + y_ +
          " SET lmov_credito = lmov_credito + 1 WHERE mov_id = ? AND lmov_cta = '413505'",
      {nc1_});
  sincronizar(5, 6);
  EXPECT_EQ(libros(), "NC 1 110505 1001.00 0.00 1 1 | NC 1 413510 0.00 1001.00 1 1");
  EXPECT_EQ(detallesNiif(),
            "NC 1 110505 bco CH 00123 Comercial Andina | "
            "NC 1 413510 bas 1000.00 100.000 | NC 1 413510 doc NC 1 " +
                dia(20));
  EXPECT_EQ(totales(), Decimal::fromString("1001.00"));
  EXPECT_EQ(contar(teskal::testing::totalesDiaDescuadrados(y_)), 0)
      << "the totals by day follow the copies";
}

// The routine writes the NIIF books' vouchers on the server: each copy
// balances and keeps the origin and origin id of the voucher it copies, so
// the document that posted it finds it again.
TEST_F(FrmSyncNiifTest, TheCopiesBalanceAndKeepTheirOriginAndOriginId) {
  root().execute("UPDATE movctb_cab_" + y_ + " SET mov_origen_id = 41 WHERE id = ?", {fv1_});
  sincronizar();
  ASSERT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_EQ(teskal::testing::comprobantesDelAno(root(), anio_, 2),
            (std::vector<std::string>{"NC 1|conta|0|Activo|1", "FV 7|ven|41|Activo|1"}));
}

TEST_F(FrmSyncNiifTest, RefusalsWriteNothing) {
  root().execute("INSERT INTO movctb_doc_" + y_ +
                     " (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (?, ?, 'FV', '7')",
                 {fv1_, lineaDe(fv1_, "413505")});
  root().execute("INSERT INTO movctb_bco_" + y_ +
                     " (mov_id, lmov_id, lbco_tipo, lbco_num) VALUES (?, ?, 'CH', '9')",
                 {nc1_, lineaDe(nc1_, "110505")});
  sincronizar();
  const std::string antes = libros();
  const std::string detallesAntes = detallesNiif();
  ASSERT_FALSE(antes.empty());
  ASSERT_FALSE(detallesAntes.empty());
  const long long nuevo = comprobante(1, "conta", "NC", "8", dia(12));
  linea(nuevo, "110505", "5", "0");
  linea(nuevo, "413505", "0", "5");

  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::function<void()> deshacer;
    std::string mensaje;
  };
  const std::vector<Caso> casos = {
      {"cuenta sin homologar",
       [&] {
         root().execute(
             "UPDATE mae_puc SET puc_ctbnalniif = '419999' WHERE empresa = 1 AND "
             "puc_cod = RPAD('413505', 20, '0')");
       },
       [&] {
         root().execute(
             "UPDATE mae_puc SET puc_ctbnalniif = '413510' WHERE empresa = 1 AND "
             "puc_cod = RPAD('413505', 20, '0')");
       },
       "La cuenta 419999 no existe en el plan de cuentas NIIF de " + y_},
      {"mes NIIF bloqueado", [&] { bloquear(2, 3); },
       [&] { root().execute("DELETE FROM movctb_bloqueo"); },
       "El mes " + y_ + "/03 está bloqueado en la empresa NIIF"},
      // The last rows copied fail: the copies already replaced come back.
      {"falla al copiar los bancos", [&] { fallarEn("movctb_bco_", "INSERT"); },
       [&] { root().execute("DROP TRIGGER tg_falla_movctb_bco_bi"); }, "falla inyectada"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    c.preparar();
    h.messages.clear();
    sincronizar();
    ASSERT_EQ(h.messages.size(), 2u);
    // The process's own words, in the standard message of a database failure.
    EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método CALL SP", 0), 0u)
        << h.messages[1].text;
    EXPECT_NE(h.messages[1].text.find(c.mensaje), std::string::npos) << h.messages[1].text;
    EXPECT_EQ(h.messages[1].style & 0xF0, mb::kCritical);
    EXPECT_TRUE(h.form("FRMSYNCNIIF")->isOpen());
    EXPECT_EQ(libros(), antes);
    EXPECT_EQ(detallesNiif(), detallesAntes);
    c.deshacer();
  }

  // Answered No: nothing runs.
  auto f = abrir(1, 31);
  h.answers.push_back(mb::kNo);
  hl::click(*f, "CMD-ACEPTAR");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(libros(), antes);
  // A start after the end reaches the process as picked: a range without
  // days copies nothing, and the success message follows.
  auto g = abrir(20, 10);
  EXPECT_EQ(g->button("CMD-ACEPTAR").toolTip(), "");
  h.answers.push_back(mb::kYes);
  hl::click(*g, "CMD-ACEPTAR");
  EXPECT_EQ(h.messages.back().text, "El proceso se ha ejecutado con éxito");
  EXPECT_FALSE(g->isOpen());
  EXPECT_EQ(libros(), antes);
}

// Only a company without its row is told here, and the form closes; a link of
// zero goes to the process, which refuses it as a database failure, and the
// form stays open.
TEST_F(FrmSyncNiifTest, ACompanyWithoutAPcgaLinkIsToldAndTheFormCloses) {
  linkageEmpresa().codigo = 999;
  sincronizar();
  EXPECT_EQ(h.messages.back().text, "Empresa NO vinculada a PCGA");
  EXPECT_EQ(h.messages.back().title, "teskalerp - Valida Procesos");
  EXPECT_FALSE(h.form("FRMSYNCNIIF")->isOpen());

  linkageEmpresa().codigo = 1;
  sincronizar();
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método CALL SP", 0), 0u)
      << h.messages.back().text;
  EXPECT_TRUE(h.form("FRMSYNCNIIF")->isOpen());
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movctb_cab_" + y_ + " WHERE mov_sync = 1"), 0);
}

}  // namespace
}  // namespace teskal::ledger
