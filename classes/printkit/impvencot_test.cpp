/*
 * Prints a seeded quotation by calling IMPVENCOT by name and compares the records of the file it
 * leaves. The document is inserted once for the whole suite, over the data of the base fixture,
 * and imprimir turns each call into a list of records from which de picks those of one name.
 * Because the tests share those rows, one that changes them must put them back itself, or the
 * tests after it would see other values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"
#include "platform/data/recordset.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

class ImpVenCot : public ImpVenTest {
 protected:
  // This static function hides the base's one of the same name, so the base's is called by hand,
  // and first, before rows are added.
  static void SetUpTestSuite() {
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_suc, cab_ven, cab_zon, cab_comenta, cab_leg_tip, cab_leg_num) VALUES "
        "(30, 1, 'CT', '7', '2024-03-05', 830125447, '01', 79555111, 'Z2', 'Oferta válida', "
        "'RM', '5')");
    // The two lines cover both tax cases: 301 has 19% included in its price and a quantity of four
    // decimals, 302 has no tax.
    c.execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_poriva, det_inciva) VALUES (301, 30, 'P100', 1, 2.3456, 19, 1), "
        "(302, 30, 'P300', 1, 1, 0, 0)");
    // 2.3456 units at 119 make 279.13. The empty concept must give no text record, and 'A|B|' must
    // give two.
    c.execute(
        "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_total, ven_concepto) "
        "VALUES (30, 301, 119, 279.13, ''), (30, 302, 1234.5, 1234.5, 'A|B|')");
    c.execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_fecven) VALUES "
        "(30, 301, 'L-9', '2024-12-31')");
    // The terms not named here stay unset and must print as empty fields.
    c.execute(
        "INSERT INTO movinv_ccm_2024 (cab_id, ccm_att, ccm_fpago, ccm_validez) VALUES "
        "(30, 'Sr. Gerente', 'Contado', '30 días')");
  }

  // The type is CT and the year 2024 in each call; only the id and the number vary, so a test
  // chooses the way of searching by passing zero or an empty number.
  std::vector<std::string> imprimir(std::uint64_t cabId, const char* numero) {
    CONEXION_ADO_T conexion;
    conexion.texto = connectionText();
    Digits<9> empresa;
    empresa = 1;
    Text<5> tipo("CT");
    Text<18> num(numero);
    Digits<8> fecha;
    fecha = "20240305";
    LINKAGE_LOGO_EMPRESA_T logo;
    logo.ruta = "/srv/logos/andina.jpg";
    Digits<11> id;
    id = cabId;
    // The arguments follow the order of the method's parameters, and kwd goes last to receive the
    // file's path.
    obj->invoke("IMPVENCOT", {conexion.texto, empresa, tipo, num, fecha, logo, id, kwd});
    return registros(fs::path(kwd.trimmed()));
  }

  Text<256> kwd;
};

TEST_F(ImpVenCot, AQuotationIsFoundByItsIdOrByItsTypeAndNumber) {
  const auto r = imprimir(30, "");
  // The whole files are compared, so both ways of searching must give the same records; the blanks
  // around the 7 must not count.
  EXPECT_EQ(imprimir(0, " 7 "), r);

  std::vector<std::string> s;
  // The tot2023 records between initot2023 and fintot2023 are left out, and the others are cut
  // down to their names to check the order alone.
  for (const auto& x : r)
    if (x.rfind("tot2023|", 0) != 0) s.push_back(x.substr(0, x.find('|')));
  // The first record is compared whole, since it carries the template's name.
  s[0] = r[0];
  EXPECT_EQ(
      s, (std::vector<std::string>{"TEMPLATE=REPORTES\\COMFACCOT.KWX", "LOGOEMP", "EMPRESA",
                                   "SUCURSAL", "COMPROBA", "CLIENTE", "CONCEPTOSUP", "QUORVANTIZ",
                                   "DETALLE1", "LOTE", "DETALLE1", "DETALLE2", "DETALLE2",
                                   "initot2023", "fintot2023", "CONCEPTO", "TOTAL", "PIEDEPAG"}));
  EXPECT_EQ(de(r, "COMPROBA")[0], "COMPROBA|CT|COTIZACION|7|2024/03/05||Activo|RM|5");
  EXPECT_EQ(de(r, "CLIENTE")[0],
            "CLIENTE|830,125,447|3|SUPERMERCADOS LA COLINA|Sr. Gerente|CRA 15 No. 93-60|"
            "6016221100||ANDRES VELEZ|Z2");
  EXPECT_EQ(de(r, "CONCEPTOSUP")[0], "CONCEPTOSUP|Oferta válida|");
  // No such row is seeded, yet the record is there with its ten fields empty.
  EXPECT_EQ(de(r, "QUORVANTIZ")[0], "QUORVANTIZ||||||||||");
  // Prices that include VAT print without it; quantities lose their third
  // and fourth decimals.
  EXPECT_EQ(de(r, "DETALLE1"),
            (std::vector<std::string>{
                "DETALLE1|P100|CAFE MOLIDO 500 G|2.34|19.00|0001|119.00|100.00|234.56|BOLSA|"
                "ABARROTES",
                "DETALLE1|P300|SERVICIO TECNICO|1.00|0.00|0001|1,234.50|1,234.50|1,234.50||"}));
  EXPECT_EQ(de(r, "DETALLE2"), (std::vector<std::string>{"DETALLE2|A", "DETALLE2|B"}));
  EXPECT_EQ(de(r, "LOTE")[0], "LOTE|L-9|2024/12/31");
  EXPECT_EQ(de(r, "CONCEPTO")[0], "CONCEPTO|Oferta válida||RM|5");
  // 279.13 with VAT is 235 without it and 45 of tax; 1234.50 rounds to 1235.
  const std::string total = de(r, "TOTAL")[0];
  EXPECT_EQ(total.rfind("TOTAL|1470.00|45.00|1515.00|UN MIL QUINIENTOS QUINCE PESOS", 0), 0u)
      << total;
  // Seven empty terms lie between the payment form and the validity, hence the eight bars.
  EXPECT_NE(total.find("|Contado||||||||30 días|CALLE 72 No. 10-34|6017458200|"), std::string::npos)
      << total;
}

// Terms written twice for one document: each group of terms sums the lines
// once, and the totals are the document's, not twice them.
TEST_F(ImpVenCot, TermsWrittenTwiceLeaveTheTotalsAsTheLinesGiveThem) {
  // The second row of terms makes the totals query return two groups of 1470.00 each; adding them
  // up would print 2940.00.
  data::Connection c(connectionText());
  c.execute(
      "INSERT INTO movinv_ccm_2024 (cab_id, ccm_fpago, ccm_validez) VALUES (30, 'Crédito', "
      "'15 días')");
  const auto r = imprimir(30, "");
  // Removed before the checks, so a failed one leaves nothing behind for other tests.
  c.execute("DELETE FROM movinv_ccm_2024 WHERE cab_id = 30 AND ccm_fpago = 'Crédito'");
  const std::string total = de(r, "TOTAL")[0];
  EXPECT_EQ(total.rfind("TOTAL|1470.00|45.00|1515.00|UN MIL QUINIENTOS QUINCE PESOS", 0), 0u)
      << total;
  // The terms are one row's whole, whichever group came last.
  EXPECT_TRUE(total.find("|Contado||||||||30 días|") != std::string::npos ||
              total.find("|Crédito||||||||15 días|") != std::string::npos)
      << total;
  // Two groups still make a single totals record.
  EXPECT_EQ(de(r, "TOTAL").size(), 1u);
}

// A type that keeps its comments for the report program prints the text in
// pieces of its width, whatever an earlier invoice print did.
TEST_F(ImpVenCot, ATypeWithItsOwnWidthPrintsTheTextInPieces) {
  data::Connection c(connectionText());
  // Twenty-five letters at width 10 must give pieces of 10, 10 and 5, with no blank record after
  // them.
  c.execute(
      "UPDATE movinv_ven_2024 SET ven_concepto = 'abcdefghijklmnopqrstuvwxy' "
      "WHERE det_id = 302");
  c.execute(
      "UPDATE mae_comprobantes SET com_use_kwx = 1, com_kwx_ancho = 10 "
      "WHERE empresa = 1 AND com_cod = 'CT'");
  const auto r = imprimir(30, "");
  c.execute(
      "UPDATE mae_comprobantes SET com_use_kwx = 0, com_kwx_ancho = 0 "
      "WHERE empresa = 1 AND com_cod = 'CT'");
  c.execute("UPDATE movinv_ven_2024 SET ven_concepto = 'A|B|' WHERE det_id = 302");
  EXPECT_EQ(de(r, "DETALLE2"), (std::vector<std::string>{"DETALLE2|abcdefghij",
                                                         "DETALLE2|klmnopqrst", "DETALLE2|uvwxy"}));
}

// The branch's municipality is the one of its department in that
// department's country; one of the same codes in another country is not it.
TEST_F(ImpVenCot, TheBranchsMunicipalityIsOfItsDepartmentsCountry) {
  data::Connection c(connectionText());
  // The name is read from the table, so the check does not depend on how the reference data spells
  // it.
  const std::string nombre =
      data::Recordset(c,
                      "SELECT mun_nombre FROM ref_municipios WHERE mun_departamento = '11' AND "
                      "mun_codigo = '001'")[0]
          .str();
  // fin is how the SUCURSAL record must end. With the department's own country it has the
  // department's code and name and the municipality's code and name; with another country the
  // municipality's name is empty after its code.
  struct Caso {
    const char* pais;
    std::string fin;
  } casos[] = {{"169", "|11|" +
                           data::Recordset(c,
                                           "SELECT dep_nombre FROM ref_departamentos "
                                           "WHERE dep_codigo = '11'")[0]
                               .str() +
                           "|001|" + nombre},
               {"249", "|001|"}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.pais);
    // Only the municipality's country changes; the department keeps its own, so the two agree in
    // the first case and differ in the second.
    c.execute(
        "UPDATE ref_municipios SET mun_pais = ? WHERE mun_departamento = '11' AND mun_codigo = "
        "'001'",
        {std::string(caso.pais)});
    const std::string s = de(imprimir(30, ""), "SUCURSAL")[0];
    EXPECT_EQ(s.substr(s.size() - caso.fin.size()), caso.fin) << s;
  }
  // The checks in the loop do not end the test when they fail, so the country is restored after a
  // mismatch too.
  c.execute(
      "UPDATE ref_municipios SET mun_pais = '169' WHERE mun_departamento = '11' AND mun_codigo = "
      "'001'");
}

TEST_F(ImpVenCot, ADocumentThatIsNotThereWritesTheFrameOnly) {
  // Id zero makes the search go by number, and no quotation has number 999.
  const auto r = imprimir(0, "999");
  std::vector<std::string> s;
  for (const auto& x : r) s.push_back(x.substr(0, x.find('|')));
  s[0] = r[0];
  EXPECT_EQ(s, (std::vector<std::string>{"TEMPLATE=REPORTES\\COMFACCOT.KWX", "LOGOEMP", "EMPRESA",
                                         "PIEDEPAG"}));
}

}  // namespace
}  // namespace teskal::printkit::testing
