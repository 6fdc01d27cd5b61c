/*
 * Drives IMPMOVFACPH against stored vouchers and compares the records it writes, field by field.
 * The suite's rows go in once, on top of those ImpVenTest prepares, and both tests only read them.
 * The helper invokes the method by name, takes the file path left in kwd and returns that file's
 * records, which the tests check by position or pick by tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

// Billing-style vouchers of 2024: one with a billed line of another third
// party and two payable lines written out of their print order, the last
// without a control document; one annulled.
class ImpMovFacPh : public ImpVenTest {
 protected:
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("UPDATE mae_terceros SET TER_REGIMEN = 'C' WHERE TER_NIT = 830125447");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf) VALUES "
        "(1, 'FP', 'CUENTA DE COBRO', 'COMCTBFAC.KWX')");
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ter, puc_suc) VALUES "
        "(1, 2024, RPAD('413501', 20, '0'), 'INGRESOS POR SERVICIOS', 1, 1), "
        "(1, 2024, RPAD('130505', 20, '0'), 'CLIENTES NACIONALES', 0, 0)");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, "
        "mov_concepto, mov_elaboro, mov_reviso, mov_estado, crea_usuario) VALUES "
        "(95, 1, 'FP', '12', '2024-05-10', 830125447, 'Servicio de mayo', 'ANA', 'LUIS', "
        "'Activo', 'ana'), (96, 1, 'FP', '13', '2024-05-11', 830125447, '', '', '', "
        "'Anulado', 'ana')");
    // Ids and lmov_orden disagree on purpose: 952 prints before 951 by order but was written after
    // it. The payable lines give (0 - 700) + (0 - 300) = -1000, the signed total expected below.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_id, lmov_orden, lmov_tiplin, lmov_cta, "
        "lmov_ter, lmov_suc, lmov_concepto, lmov_debito, lmov_credito) VALUES "
        "(95, 951, 2, 'det', '413501', 79555111, '01', 'Mantenimiento', 0, 1000), "
        "(95, 952, 1, 'pag', '130505', 0, '', '', 700, 0), "
        "(95, 953, 3, 'pag', '130505', 0, '', '', 300, 0), "
        "(96, 961, 1, 'det', '413501', 79555111, '', 'Anulada', 0, 500)");
    c.execute(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence) "
        "VALUES (95, 952, 'FV', '77', '2024-06-30')");
  }

  // The voucher is chosen by its id alone; the number stays blank because the method ignores it,
  // and the date serves to pick the 2024 tables.
  std::vector<std::string> imprimir(long long voucher) {
    Text<200> conexion(connectionText());
    Digits<9> emp;
    emp = 1;
    Text<5> tip("FP");
    Text<18> num;
    Digits<8> fecha;
    fecha = "20240510";
    LINKAGE_LOGO_EMPRESA_T logo;
    Digits<11> id;
    id = voucher;
    obj->invoke("IMPMOVFACPH", {conexion, emp, tip, num, fecha, logo, id, kwd});
    return registros(fs::path(kwd.trimmed()));
  }

  Text<256> kwd;
};

TEST_F(ImpMovFacPh, BillWithItsPayableLines) {
  const std::vector<std::string> r = imprimir(95);
  // Eight records: template, company, voucher, client, one detail, signatures, users and footer.
  // The two payable lines get no record of their own, and the assertion stops the test before the
  // indexing below could run past the end.
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[0], "TEMPLATE=REPORTES\\COMCTBFAC.KWX");
  EXPECT_EQ(r[1].rfind("EMPRESA|00000000001|", 0), 0u);
  EXPECT_EQ(r[2], "COMPROBA|FP|CUENTA DE COBRO|12|2024/05/10|");
  // The total is the payable lines' credits less their debits, signed; the
  // account and document are the last payable line's, which has none (its
  // due date is the voucher's).
  EXPECT_EQ(r[3].rfind("CLIENTE|830,125,447|SUPERMERCADOS LA COLINA|-1,000.00|Servicio de mayo|"
                       "UN MIL PESOS",
                       0),
            0u);
  EXPECT_NE(r[3].find("|130505|CLIENTES NACIONALES|||2024/05/10|CRA 15 No. 93-60|6016221100||C"),
            std::string::npos);
  EXPECT_EQ(r[4],
            "DETALLE1|413501|INGRESOS POR SERVICIOS|79,555,111|ANDRES VELEZ|01|PRINCIPAL|||||"
            "Mantenimiento|||-1,000.00");
  // The signatures carry the billed line's third party, not the payee.
  EXPECT_EQ(r[5].rfind("FINAL|ANA|LUIS||79,555,111|ANDRES VELEZ|UN MIL PESOS", 0), 0u) << r[5];
  EXPECT_NE(r[5].find("|130505|CLIENTES NACIONALES|||2024/05/10"), std::string::npos);
  EXPECT_EQ(r[6].rfind("USUARIO|ana|", 0), 0u);
  EXPECT_EQ(r[7].rfind("PIEDEPAG|", 0), 0u);
}

TEST_F(ImpMovFacPh, AnnulledAndMissingVouchers) {
  // Voucher 96 has no payable line, so its total would be zero even if active; the annulment shows
  // in the detail, whose stored credit of 500 prints as 0.00.
  std::vector<std::string> r = imprimir(96);
  EXPECT_EQ(r[2], "COMPROBA|FP|CUENTA DE COBRO|13|2024/05/11|Anulado");
  EXPECT_EQ(de(r, "CLIENTE")[0].rfind("CLIENTE|830,125,447|SUPERMERCADOS LA COLINA|0.00|", 0), 0u);
  EXPECT_EQ(de(r, "DETALLE1")[0].substr(de(r, "DETALLE1")[0].rfind('|')), "|0.00");

  r = imprimir(999);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[2].rfind("PIEDEPAG|", 0), 0u);
}

}  // namespace
}  // namespace teskal::printkit::testing
