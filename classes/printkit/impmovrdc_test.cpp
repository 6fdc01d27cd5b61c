/*
 * Runs IMPMOVRDC against a seeded database and compares the records of the file it writes. The
 * suite setup adds voucher types, accounts, vouchers, their lines and one document for 2024; the
 * tests then call imprimir, which hands over a voucher id, takes the file's path from kwd and
 * returns its records. One test follows a receipt from template to footer, the other covers a
 * negative total, an annulled voucher, an id with no voucher and a type whose template is empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

// Cash receipts of 2024: one settling a line and paid two ways (a withholding
// line beside them prints nowhere), one whose payment lines credit more than
// they debit, one annulled.
class ImpMovRdc : public ImpVenTest {
 protected:
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf) VALUES "
        "(1, 'RC', 'RECIBO DE CAJA', 'COMTESRC.KWX'), (1, 'RB', 'SIN PLANTILLA', '')");
    // Account codes are stored padded to twenty characters, while the voucher lines below carry
    // six digits. No row is added for 111005, which a payment line uses, and the receipt test
    // expects its name blank.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ter) VALUES "
        "(1, 2024, RPAD('130505', 20, '0'), 'CLIENTES NACIONALES', 1), "
        "(1, 2024, RPAD('110505', 20, '0'), 'CAJA GENERAL', 0)");
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_ter_id, "
        "mov_concepto, mov_elaboro, mov_aprobo, mov_estado, crea_usuario) VALUES "
        "(20, 1, 'RC', '320', '2024-11-22', 830125447, 'PAGO FE4821', 'ANA', 'LUIS', "
        "'Activo', 'ana'), "
        "(21, 1, 'RC', '321', '2024-11-22', 830125447, 'DEVOLUCION', '', '', 'Activo', 'ana'), "
        "(22, 1, 'RC', '322', '2024-11-22', 830125447, 'ANULADO', '', '', 'Anulado', 'ana')");
    c.execute(
        "INSERT INTO movctb_det_2024 (lmov_id, mov_id, lmov_orden, lmov_tiplin, lmov_cta, "
        "lmov_ter, lmov_fpago, lmov_concepto, lmov_debito, lmov_credito) VALUES "
        "(203, 20, 3, 'pag', '111005', 0, 0, 'Consignación', 250000, 0), "
        "(201, 20, 1, 'det', '130505', 830125447, 0, 'Cancela FE4821', 0, 1250000), "
        "(202, 20, 2, 'pag', '110505', 0, 10, 'Efectivo', 1000000, 0), "
        "(204, 20, 4, 'ret', '135515', 0, 0, 'Ajuste', 5000, 0), "
        "(211, 21, 1, 'pag', '110505', 0, 0, 'Devuelto', 0, 300), "
        "(221, 22, 1, 'pag', '110505', 0, 0, 'Efectivo', 500, 0)");
    c.execute(
        "INSERT INTO movctb_doc_2024 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES "
        "(20, 201, 'FE', '4821')");
  }

  // The voucher number goes in blank and the date is fixed, so the number expected in the records
  // has to come from the stored row.
  std::vector<std::string> imprimir(long long voucher, const char* tipo = "RC") {
    Text<200> conexion(connectionText());
    Digits<9> emp;
    emp = 1;
    Text<5> tip(tipo);
    Text<18> num;
    Digits<8> fecha;
    fecha = "20241122";
    LINKAGE_LOGO_EMPRESA_T logo;
    Digits<11> id;
    id = voucher;
    obj->invoke("IMPMOVRDC", {conexion, emp, tip, num, fecha, logo, id, kwd});
    return registros(fs::path(kwd.trimmed()));
  }

  Text<256> kwd;
};

TEST_F(ImpMovRdc, ReceiptWithItsSettledLinesAndPaymentForms) {
  const std::vector<std::string> r = imprimir(20);
  std::vector<std::string> secciones;
  // The template line has no '|': find gives npos and substr keeps the line whole.
  for (const auto& x : r) secciones.push_back(x.substr(0, x.find('|')));
  EXPECT_EQ(secciones,
            (std::vector<std::string>{"TEMPLATE=REPORTES\\COMTESRC.KWX", "LOGOEMP", "EMPRESA",
                                      "COMPROBA", "CLIENTE", "DETALLE1", "INIPAG", "FPAGO", "FPAGO",
                                      "FINAL", "USUARIO", "PIEDEPAG"}));
  EXPECT_EQ(r[1], "LOGOEMP|");
  EXPECT_EQ(r[3], "COMPROBA|RC|RECIBO DE CAJA|320|2024/11/22|");
  // The total is the payment lines' debits less credits, 1,000,000 + 250,000; counting the 5,000
  // of the "ret" line would give 1,255,000.
  EXPECT_EQ(r[4].rfind("CLIENTE|830,125,447|SUPERMERCADOS LA COLINA|1,250,000.00|PAGO FE4821|"
                       "UN MILLON DOSCIENTOS CINCUENTA MIL PESOS",
                       0),
            0u)
      << r[4];
  EXPECT_EQ(r[5],
            "DETALLE1|130505|CLIENTES NACIONALES|830,125,447|SUPERMERCADOS LA COLINA|||||||"
            "Cancela FE4821|FE|4821|1,250,000.00");
  EXPECT_EQ(r[6], "INIPAG|");
  // Payment forms in line order, with the payment means' name.
  EXPECT_EQ(r[7].substr(0, 26), "FPAGO|110505|CAJA GENERAL|");
  // The payment means' name lies between the two parts compared and is not itself checked.
  EXPECT_EQ(r[7].substr(r[7].rfind("|Efectivo|")), "|Efectivo|1,000,000.00");
  EXPECT_EQ(r[8], "FPAGO|111005|||Consignación|250,000.00");
  EXPECT_EQ(r[9], "FINAL|ANA||LUIS");
  EXPECT_EQ(r[10].rfind("USUARIO|ana|", 0), 0u);
  EXPECT_EQ(r[10].substr(r[10].size() - 10), "|ANA||LUIS");
}

TEST_F(ImpMovRdc, NegativeAnnulledAndMissingReceipts) {
  // Payment lines that credit: a negative total, its words of the value.
  std::vector<std::string> r = imprimir(21);
  EXPECT_EQ(de(r, "CLIENTE")[0].rfind(
                "CLIENTE|830,125,447|SUPERMERCADOS LA COLINA|-300.00|DEVOLUCION|TRESCIENTOS", 0),
            0u);
  // The only payment line has debit 0 and credit 300, and 0 - 300 gives the sign.
  EXPECT_EQ(de(r, "FPAGO")[0].substr(de(r, "FPAGO")[0].rfind('|')), "|-300.00");
  // Annulled: zero amounts, the state in its slot.
  r = imprimir(22);
  EXPECT_EQ(de(r, "COMPROBA")[0], "COMPROBA|RC|RECIBO DE CAJA|322|2024/11/22|Anulado");
  // The stored line debits 500, so the zero comes from the annulled state.
  EXPECT_EQ(de(r, "CLIENTE")[0].rfind("CLIENTE|830,125,447|SUPERMERCADOS LA COLINA|0.00|", 0), 0u);
  // Not there: template, logo, company and footer.
  r = imprimir(999);
  // Stops the test on another size, because the next check indexes r[3].
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[3].rfind("PIEDEPAG|", 0), 0u);
  // A type without a template names none: nothing is put in its place.
  EXPECT_EQ(imprimir(20, "RB")[0], "TEMPLATE=REPORTES\\");
}

}  // namespace
}  // namespace teskal::printkit::testing
