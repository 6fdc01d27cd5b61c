/*
 * Stores one point-of-sale ticket, prints it through IMPVENPOS and compares the data file's
 * records, and the text drawn from them, with exact values. The sale is inserted once for the
 * suite and the tests only read it. Each test prints through imprimir, which returns the records
 * and leaves the file's path in kwd for checks on the raw lines or the drawn page. A number that
 * is not stored covers the empty case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classes/printkit/impven_test_support.h"

namespace teskal::printkit::testing {
namespace {

using records::Digits;
using records::Text;

class ImpVenPos : public ImpVenTest {
 protected:
  static void SetUpTestSuite() {
    // Runs first because the rows below build on what it sets up, such as the connection.
    ImpVenTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_hor, cab_comenta) VALUES "
        "(40, 1, 'PV', '900', '2024-03-10', 830125447, '08:05:09', 'Caja 2')");
    // The first line includes 19% VAT, so its 1190 prints as a base of 1,000.00; its four decimals
    // show that the quantity is cut to 3.56. The second has no VAT, so base and stored price
    // agree.
    c.execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_poriva, det_inciva) VALUES (401, 40, 'P100', 1, 3.5678, 19, 1), "
        "(402, 40, 'P200', 1, 1, 0, 0)");
    c.execute(
        "INSERT INTO movinv_ven_2024 (cab_id, det_id, ven_valuni, ven_total, ven_desc_por, "
        "ven_desc_val, ven_concepto) VALUES (40, 401, 1190, 4245.68, 1.5, 0.01, 'Gracias'), "
        "(40, 402, 1000, -1234.5, 0, 0, '')");
    c.execute(
        "INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie) VALUES (40, 402, 'M-1'), "
        "(40, 402, 'M-2')");
    // The cash payment stores 30 days on purpose, to show that they are not printed. The NULL
    // dates must come out as empty fields.
    c.execute(
        "INSERT INTO movinv_fpg_2024 (cab_id, fpg_fpago, fpg_tipo, fpg_dias, fpg_valor, "
        "fpg_fecchq) VALUES (40, 'Contado', 'Efectivo', 30, 4000, '2024-03-10'), "
        "(40, 'Tarjeta', 'Débito', 0, 950, NULL), (40, 'Crédito', '', 30, 1234567.5, NULL)");
    // Type, number and date must equal the sale's, as the total's query joins on all three.
    c.execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec) VALUES "
        "(60, 1, 'PV', '900', '2024-03-10')");
    // 5000 - 1000 + 950 gives the 4950 receivable; the withholding of 50 is there to be ignored.
    c.execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_tiplin, lmov_cta, lmov_debito, lmov_credito) "
        "VALUES (60, 'ST', '413501', 0, 5000), (60, 'DS', '530535', 1000, 0), "
        "(60, 'IV', '240801', 0, 950), (60, 'RF', '135515', 50, 0), "
        "(60, 'CXC', '130505', 4950, 0)");
  }

  std::vector<std::string> imprimir(const char* numero) {
    Text<200> conexion(connectionText());
    Digits<9> empresa;
    empresa = 1;
    Text<5> tipo("PV");
    Text<18> num(numero);
    Digits<8> fecha;
    fecha = "20240310";
    obj->invoke("IMPVENPOS", {conexion, empresa, tipo, num, fecha, kwd});
    return registros(fs::path(kwd.trimmed()));
  }

  // A member, not a local of imprimir, so that a test can open the file after the call.
  Text<256> kwd;
};

TEST_F(ImpVenPos, ATicketPrintsItsLinesTotalsAndPayments) {
  const auto r = imprimir("9 0 0");
  std::vector<std::string> s;
  // The tax rows are left out of the sequence; only the records that open and close their block
  // are compared.
  for (const auto& x : r)
    if (x.rfind("tot2023|", 0) != 0) s.push_back(x.substr(0, x.find('|')));
  s[0] = r[0];
  EXPECT_EQ(s, (std::vector<std::string>{
                   "TEMPLATE=REPORTES\\COMFACPOS.KWX", "EMPRESA", "COMPROBA", "CLIENTE", "DETALLE1",
                   "DETALLEDES", "DETALLE2", "DETALLE1", "DETALLE2", "SERIE", "SERIE", "initot2023",
                   "fintot2023", "TOTAL", "pago", "pago", "pago", "final", "PIEDEPAG"}));
  EXPECT_EQ(de(r, "COMPROBA")[0], "COMPROBA|PV|TIQUETE POS|900|2024/03/10|080509|Activo");
  // The last field is the salesperson, empty because the sale names none.
  EXPECT_EQ(de(r, "CLIENTE")[0],
            "CLIENTE|830,125,447|3|SUPERMERCADOS LA COLINA|CRA 15 No. 93-60|6016221100||");
  EXPECT_EQ(de(r, "DETALLE1"),
            (std::vector<std::string>{
                "DETALLE1|P100|CAFE MOLIDO 500 G|3.56|19.00|0001|1,190.00|1,000.00|3,567.80|"
                "4,245.68|1.50|0.01",
                "DETALLE1|P200|MOTOCICLETA 125|1.00|0.00|0001|1,000.00|1,000.00|-1,234.50|"
                "-1,234.50|0.00|0.00"}));
  EXPECT_EQ(de(r, "DETALLEDES")[0], "DETALLEDES|1.50|0.01");
  EXPECT_EQ(de(r, "DETALLE2")[0], "DETALLE2|Gracias");
  EXPECT_EQ(de(r, "SERIE")[1], "SERIE|M-2|||||0|0");
  // The discount adds up negative and prints as its size; withholdings
  // change nothing.
  EXPECT_EQ(de(r, "TOTAL")[0], "TOTAL|5000.00|1000.00|950.00|4950.00");
  EXPECT_EQ(de(r, "pago"), (std::vector<std::string>{"pago|Contado|Efectivo||4,000.00|2024/03/10",
                                                     "pago|Tarjeta|Débito||950.00|",
                                                     "pago|Crédito||30|1,234,567.50|"}));
  EXPECT_EQ(de(r, "final")[0],
            "final|18764000009999|2024/03/01|0000000001|0000099999|Caja 2|2025/03/01|POS");
  // These are the raw lines with their bars, counted from the template line as 0, so 6 is the
  // first "|DETALLE2|". The search below starts at 10, just past the bar that ends the record's
  // name.
  const auto l = lineas(fs::path(kwd.trimmed()));
  // The ticket's text line runs to the end of the record, without a closing bar.
  EXPECT_EQ(l[6].substr(0, 17), "|DETALLE2|Gracias");
  EXPECT_EQ(l[6].find('|', 10), std::string::npos);
}

// The roll shows its totals, and the tax lines' base and value, grouped in
// thousands as its lines and payments are.
TEST_F(ImpVenPos, TheTicketShowsItsTotalsGroupedInThousands) {
  // Called for the path it leaves in kwd; the records are not needed here.
  imprimir("900");
  const std::vector<std::string> textos = dibujados(fs::path(kwd.trimmed()));
  for (const char* v : {"5,000.00", "1,000.00", "950.00", "$ 4,950.00", "4,000.00"})
    EXPECT_NE(std::find(textos.begin(), textos.end(), v), textos.end()) << v;
  // The data file does hold 5000.00, so finding it drawn would mean the template had not grouped
  // it.
  for (const char* v : {"5000.00", "$ 4950.00"})
    EXPECT_EQ(std::find(textos.begin(), textos.end(), v), textos.end()) << v;
}

// Company, numbering and user records are written all the same, and the comment field of "final"
// is empty.
TEST_F(ImpVenPos, ASaleThatIsNotThereWritesTheFrameOnly) {
  const auto r = imprimir("901");
  std::vector<std::string> s;
  for (const auto& x : r) s.push_back(x.substr(0, x.find('|')));
  s[0] = r[0];
  EXPECT_EQ(s, (std::vector<std::string>{"TEMPLATE=REPORTES\\COMFACPOS.KWX", "EMPRESA", "final",
                                         "PIEDEPAG"}));
  EXPECT_EQ(de(r, "final")[0],
            "final|18764000009999|2024/03/01|0000000001|0000099999||2025/03/01|POS");
}

}  // namespace
}  // namespace teskal::printkit::testing
