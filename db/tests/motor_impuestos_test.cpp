// The sales tax engine: a capture's totals for the form and the posting, the
// taxes stored per line, the stored document's tax block, the annex rounding
// and the withholding minimum, on the reference lists the migrations load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "db/tests/sql.h"

namespace {

using teskal::dbtest::Rows;
using teskal::dbtest::Sql;

using teskal::dbtest::kSignal;

// A work line as the capture stores it: value and discount as typed (taxes
// included when the flags say so), base net of discount and without them.
struct Linea {
  std::string cod;  // "STK" stock, "SRV" service, "AUT" stock marked for the art. 365 base
  // Amounts are kept as text and spliced into the SQL, so they reach the server as exact decimals
  // and not as binary floats. With VAT of 19 % included, a value of 1190 less a discount of 119
  // gives a base of 1071 / 1.19 = 900.
  std::string valort, valdesc, baseimp;
  // A blank code means no tax of that kind. Code '00' is a real code at rate 0: it adds no line to
  // the totals but does get a stored tax row.
  std::string codiva, poriva;
  // 1 when the value and the discount already include the VAT.
  int inciva;
  std::string codico, porico;
  int incico;
  // Goes into tmp_total and feeds the hidden inventory and cost of sales rows of the posting.
  std::string costo;
  // Goes into tmp_dproy. The posting's rows show it after the account, as in @413501/P1.
  std::string proy;
};

// Builds the plain line most cases need: no discount, no consumption tax, no cost and no project.
// Value and base are the same figure, so the amount given must be without VAT.
Linea iva(const std::string& cod, const std::string& base, const std::string& codiva,
          const std::string& poriva) {
  return {cod, base, "0", base, codiva, poriva, 0, "", "0", 0, "0", ""};
}

// Holds company 901 with its taxes, product families and accounts, loaded once for the suite, and
// the helpers that store a capture and read its totals. Tests that change these shared rows put
// them back themselves, before any check that could end the test early, because the tests after
// them count on the original figures.
class MotorImpuestos : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    Sql sql(db().name());
    // The stored line tests write into the 2025 tables, which do not exist until this call makes
    // them.
    sql.rows("CALL sp_crear_tablas_anio(2025)");
    sql.rows("INSERT INTO empresas (cod, rsocial, autoret) VALUES (901, 'Motor SAS', 0)");
    sql.rows(
        "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen) VALUES "
        "(901, '19', 'General', 19, '240805'), (901, '05', 'Diferencial', 5, '240810'), "
        "(901, '00', 'Exento', 0, '240815')");
    sql.rows(
        "INSERT INTO mae_ico (empresa, cod, nombre, por, puc_gen) VALUES "
        "(901, '08', 'Restaurantes', 8, '246405')");
    // The families differ in income, discount and income tax withholding accounts but share those
    // for VAT and ICA withholding, so the posting test can tell rows split by account from rows
    // split by rate. Services have no inventory or cost account.
    sql.rows(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso, puc_vdes, puc_inv, "
        "puc_cos, puc_ant_renta, puc_ant_iva, puc_ant_ica) VALUES "
        "(901, 'MER', 'Mercancía', '413501', '417501', '143501', '613501', '135515', "
        "'135517', '135518'), "
        "(901, 'SER', 'Servicios', '415501', '417502', '', '', '135520', '135517', "
        "'135518')");
    sql.rows(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, "
        "art_habilita_autor) VALUES (901, 'STK', 'Producto', 'MER', 0), "
        "(901, 'SRV', 'Servicio', 'SER', 0), (901, 'AUT', 'Producto 365', 'MER', 1)");
    // The ICA account carries its rate; the others leave it to the reference lists.
    sql.rows(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_por) VALUES "
        "(901, 2025, RPAD('135515', 20, '0'), 'Anticipo renta', 0), "
        "(901, 2025, RPAD('135520', 20, '0'), 'Anticipo renta servicios', 0), "
        "(901, 2025, RPAD('135517', 20, '0'), 'Anticipo IVA', 0), "
        "(901, 2025, RPAD('135518', 20, '0'), 'Anticipo ICA', 0.966)");
  }

  // Each call makes a new capture, and totals are asked by its id, so captures left by other tests
  // do not mix in.
  long long captura(const std::string& fecha, const std::vector<Linea>& lineas) {
    sql.rows("INSERT INTO tmp_cabeza (tmp_empresa, tmp_comp, tmp_fecha) VALUES (901, 'FV', " +
             sql.quote(fecha) + ")");
    // Read before the lines go in, since a later insert with a generated key would replace the
    // value.
    const long long id = std::stoll(sql.value("SELECT LAST_INSERT_ID()"));
    for (const Linea& l : lineas) {
      // Anything but the service is stock, the 'AUT' product included.
      const bool stock = l.cod != "SRV";
      sql.rows(
          "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_total, "
          "tmp_valort, tmp_valdesc, tmp_baseimp, tmp_codiva, tmp_poriva, tmp_inciva, "
          "tmp_codico, tmp_porico, tmp_incico, tmp_inv, tmp_dproy) VALUES (" +
          std::to_string(id) + ", " + sql.quote(l.cod) + ", 1, " + l.costo + ", " + l.valort +
          ", " + l.valdesc + ", " + l.baseimp + ", " + sql.quote(l.codiva) + ", " + l.poriva +
          ", " + std::to_string(l.inciva) + ", " + sql.quote(l.codico) + ", " + l.porico + ", " +
          std::to_string(l.incico) + ", " + (stock ? "1" : "0") + ", " + sql.quote(l.proy) + ")");
    }
    return id;
  }

  // The rows of a totals call as "kind code rate base value", hidden rows marked.
  std::vector<std::string> totales(long long id, const std::string& modo, int agente = 0,
                                   int sinTope = 0, int ica = 0) {
    // The mode is F for the form, C for the posting and P for an order. The year stays 2025
    // whatever the capture's date, while the withholding figures go by the date: a capture of 2027
    // is refused for lack of that year's UVT.
    const Rows& rows = sql.rows("CALL sp_totales_tmpven(901, 2025, " + std::to_string(id) +
                                ", 'V', " + sql.quote(modo) + ", " + std::to_string(agente) + ", " +
                                std::to_string(sinTope) + ", " + std::to_string(ica) + ")");
    std::vector<std::string> out;
    for (const auto& r : rows) {
      // A blank code leaves two spaces in a row, as in "Subtotal  0.000", and the expected texts
      // below keep them.
      std::string fila = r[0] + " " + r[1] + " " + r[2] + " " + r[3] + " " + r[4];
      // Column 5 is the hidden flag. The account in column 6 and the project in column 7 are read
      // in mode C alone, and the project is left out when blank.
      if (modo == "C") fila += " @" + r[6] + (r[7].empty() ? "" : "/" + r[7]);
      if (r[5] != "0") fila += " (oculto)";
      out.push_back(fila);
    }
    return out;
  }

  // One connection serves the whole test. Work tables that live in the session therefore last from
  // one totals call to the next, which the test of the stored block depends on.
  Sql sql{db().name()};
};

TEST_F(MotorImpuestos, FormTotalsOfEachKindOfLine) {
  struct Caso {
    const char* nombre;
    std::string fecha;
    std::vector<Linea> lineas;
    // Passed to totales in this order: the customer withholds, the customer has no minimum, ICA is
    // withheld too.
    int agente, sinTope, ica;
    // Compared as a whole, so the order of the rows and the absence of any other row are checked
    // too.
    std::vector<std::string> esperado;
  };
  // In the tax-included case, 1190 / 1.19 gives a subtotal of 1000 and 119 / 1.19 a discount of
  // 100, and 19 % of the remaining 900 is 171. In the last case, 15 % is taken of the VAT of
  // 190000, giving 28500, and the account's 0.966 is a percentage: 9660 on 1000000.
  const std::vector<Caso> casos = {
      {"IVA general",
       "2025-03-10",
       {iva("STK", "1000.00", "19", "19")},
       0,
       0,
       0,
       {"Subtotal  0.000 0.00 1000.00", "IVA 19 19.000 1000.00 190.00"}},
      {"IVA diferencial",
       "2025-03-10",
       {iva("STK", "1000.00", "05", "5")},
       0,
       0,
       0,
       {"Subtotal  0.000 0.00 1000.00", "IVA 05 5.000 1000.00 50.00"}},
      {"exento y excluido no dan renglón de IVA",
       "2025-03-10",
       {iva("STK", "300.00", "00", "0"), iva("SRV", "200.00", "", "0")},
       0,
       0,
       0,
       {"Subtotal  0.000 0.00 500.00"}},
      {"INC sobre la misma base que el IVA",
       "2025-03-10",
       {{"SRV", "1000.00", "0", "1000.00", "19", "19", 0, "08", "8", 0, "0", ""}},
       0,
       0,
       0,
       {"Subtotal  0.000 0.00 1000.00", "IVA 19 19.000 1000.00 190.00",
        "INC 08 8.000 1000.00 80.00"}},
      {"precio con IVA incluido y descuento de la línea",
       "2025-03-10",
       {{"STK", "1190.00", "119.00", "900.00", "19", "19", 1, "", "0", 0, "0", ""}},
       0,
       0,
       0,
       {"Subtotal  0.000 0.00 1000.00", "Descuento  0.000 0.00 -100.00",
        "IVA 19 19.000 900.00 171.00"}},
      {"cada tarifa se redondea una vez sobre la suma de sus líneas",
       "2025-03-10",
       {iva("STK", "12.35", "19", "19"), iva("STK", "12.35", "19", "19"),
        iva("SRV", "9625.50", "05", "5")},
       0,
       0,
       0,
       // 2 x 2.3465 = 4.693 -> 4.69 (not 2.35 + 2.35); 481.275 keeps 481.27.
       {"Subtotal  0.000 0.00 9650.20", "IVA 05 5.000 9625.50 481.27", "IVA 19 19.000 24.70 4.69"}},
      {"una devolución resta",
       "2025-03-10",
       {iva("STK", "1000.00", "19", "19"), iva("STK", "-400.00", "19", "19")},
       0,
       0,
       0,
       {"Subtotal  0.000 0.00 600.00", "IVA 19 19.000 600.00 114.00"}},
      {"27 UVT de compras el 2025-05-31: 1.000.000 no llega",
       "2025-05-31",
       {iva("STK", "1000000.00", "", "0")},
       1,
       0,
       0,
       {"Subtotal  0.000 0.00 1000000.00"}},
      {"10 UVT de compras desde el 2025-06-01: justo en la base se retiene",
       "2025-06-01",
       {iva("STK", "497990.00", "", "0")},
       1,
       0,
       0,
       {"Subtotal  0.000 0.00 497990.00", "Retención Renta  2.500 497990.00 -12449.75"}},
      {"un peso menos que la base no se retiene",
       "2025-06-01",
       {iva("STK", "497989.00", "", "0")},
       1,
       0,
       0,
       {"Subtotal  0.000 0.00 497989.00"}},
      {"cliente sin tope: se retiene sin mínimo",
       "2025-06-01",
       {iva("STK", "100000.00", "", "0")},
       1,
       1,
       0,
       {"Subtotal  0.000 0.00 100000.00", "Retención Renta  2.500 100000.00 -2500.00"}},
      {"cliente que no retiene",
       "2025-06-01",
       {iva("STK", "2000000.00", "19", "19")},
       0,
       0,
       1,
       {"Subtotal  0.000 0.00 2000000.00", "IVA 19 19.000 2000000.00 380000.00"}},
      {"servicios: 2 UVT, 4 %",
       "2025-06-01",
       {iva("SRV", "200000.00", "", "0")},
       1,
       0,
       0,
       {"Subtotal  0.000 0.00 200000.00", "Retención Renta  4.000 200000.00 -8000.00"}},
      {"reteIVA 15 % del IVA y reteICA a la tarifa de la cuenta",
       "2025-06-01",
       {iva("STK", "1000000.00", "19", "19")},
       1,
       0,
       1,
       {"Subtotal  0.000 0.00 1000000.00", "IVA 19 19.000 1000000.00 190000.00",
        "Retención Renta  2.500 1000000.00 -25000.00", "Retención IVA  15.000 190000.00 -28500.00",
        "Retención ICA  0.966 1000000.00 -9660.00"}},
  };
  for (const Caso& c : casos) {
    const long long id = captura(c.fecha, c.lineas);
    // The minimum itself is enough to withhold: 10 x 49799 = 497990 gives 2.5 %, or 12449.75, and
    // one peso less gives nothing. For services the minimum is 2 x 49799 = 99598, so 200000 is
    // withheld at 4 %.
    EXPECT_EQ(totales(id, "F", c.agente, c.sinTope, c.ica), c.esperado) << c.nombre;
  }
}

TEST_F(MotorImpuestos, PostingTotalsCarryTheProductAccountsAndTheCost) {
  Linea venta = iva("STK", "1000000.00", "19", "19");
  venta.costo = "600000.00";
  venta.proy = "P1";
  // The discount brings the service's base to 270000, the figure its taxes and withholding are
  // taken on. It has no cost, and as a service it should give no inventory rows.
  Linea servicio = {"SRV", "300000.00", "30000.00", "270000.00", "19", "19",
                    0,     "",          "0",        0,           "0",  ""};
  const long long id = captura("2025-06-01", {venta, servicio});
  // The posting splits by account what the form would add up. VAT has one account, so it is one
  // row: 19 % of 1270000 is 241300. Income tax withholding takes 2.5 % of the goods and 4 % of the
  // service, on separate accounts. VAT withholding stays in two rows though they share an account:
  // 15 % of 51300 and of 190000. The stock line alone gives the cost pair.
  EXPECT_EQ(totales(id, "C", 1, 0, 0),
            (std::vector<std::string>{
                "Subtotal  0.000 0.00 1000000.00 @413501/P1",
                "Subtotal  0.000 0.00 300000.00 @415501",
                "Descuento  0.000 0.00 -30000.00 @417502",
                "IVA 19 19.000 1270000.00 241300.00 @240805",
                "Retención Renta  2.500 1000000.00 -25000.00 @135515",
                "Retención Renta  4.000 270000.00 -10800.00 @135520",
                "Retención IVA  15.000 51300.00 -7695.00 @135517",
                "Retención IVA  15.000 190000.00 -28500.00 @135517",
                "Descarga Inventario  0.000 0.00 600000.00 @143501 (oculto)",
                "Causa Costo de Ventas  0.000 0.00 600000.00 @613501 (oculto)",
            }));
}

TEST_F(MotorImpuestos, TheSelfWithholdingPairNetsToZeroOnTheMarkedProducts) {
  // The case sets both the company's flag and the special rate row, and both are undone before the
  // checks.
  sql.rows("UPDATE empresas SET autoret = 1 WHERE cod = 901");
  sql.rows(
      "INSERT INTO mae_autoret_especial (empresa, are_por, are_puc_anticipo, "
      "are_puc_autoret) VALUES (901, 0.8, '135595', '236575')");
  // Of the 1500000 sold, the 1000000 of the marked product is the base, and 0.8 % of it is 8000,
  // once with each sign. The customer is not set as withholding, so the pair does not depend on
  // that.
  const long long id =
      captura("2025-06-01", {iva("AUT", "1000000.00", "", "0"), iva("STK", "500000.00", "", "0")});
  // All three modes are read while the special rate is still in place.
  const std::vector<std::string> f = totales(id, "F");
  const std::vector<std::string> c = totales(id, "C");
  const std::vector<std::string> p = totales(id, "P");
  sql.rows("DELETE FROM mae_autoret_especial WHERE empresa = 901");
  sql.rows("UPDATE empresas SET autoret = 0 WHERE cod = 901");
  EXPECT_EQ(f, (std::vector<std::string>{
                   "Subtotal  0.000 0.00 1500000.00",
                   "Aticipo Renta Art365  0.800 1000000.00 -8000.00 (oculto)",
                   "AutoRet Especial Art365  0.800 1000000.00 8000.00 (oculto)",
               }));
  // An order's totals are the form's without the hidden pair.
  EXPECT_EQ(p, (std::vector<std::string>{"Subtotal  0.000 0.00 1500000.00"}));
  // The posting has other rows as well, so the pair is searched for, each half with its own
  // account.
  EXPECT_NE(std::find(c.begin(), c.end(),
                      "Aticipo Renta Art365  0.800 1000000.00 -8000.00 @135595 (oculto)"),
            c.end());
  EXPECT_NE(std::find(c.begin(), c.end(),
                      "AutoRet Especial Art365  0.800 1000000.00 8000.00 @236575 (oculto)"),
            c.end());
}

TEST_F(MotorImpuestos, AnAccountRateAndMinimumOverTheReferenceLists) {
  // A rate and a minimum on the account win over the reference lists, which would withhold 2.5 %
  // from 497990 up.
  sql.rows(
      "UPDATE mae_puc SET puc_por = 3.5, puc_base = 2000000 WHERE empresa = 901 "
      "AND puc_cod = RPAD('135515', 20, '0')");
  // One peso below the account's minimum, though well above the one in the lists.
  const long long bajo = captura("2025-06-01", {iva("STK", "1999999.00", "", "0")});
  const long long alto = captura("2025-06-01", {iva("STK", "2000000.00", "", "0")});
  const auto sinRetencion = totales(bajo, "F", 1);
  const auto conRetencion = totales(alto, "F", 1);
  // Zero in both columns hands the rate and the minimum back to the reference lists for the tests
  // that follow.
  sql.rows(
      "UPDATE mae_puc SET puc_por = 0, puc_base = 0 WHERE empresa = 901 "
      "AND puc_cod = RPAD('135515', 20, '0')");
  EXPECT_EQ(sinRetencion, std::vector<std::string>{"Subtotal  0.000 0.00 1999999.00"});
  // The amount equal to the minimum is withheld at the account's rate: 3.5 % of 2000000 is 70000.
  EXPECT_EQ(conRetencion,
            (std::vector<std::string>{"Subtotal  0.000 0.00 2000000.00",
                                      "Retención Renta  3.500 2000000.00 -70000.00"}));
}

// A figure the lists lack refuses the totals, naming what is missing and what
// to load, rather than withholding on a guess.
TEST_F(MotorImpuestos, AWithholdingWithoutItsReferenceFigureIsRefused) {
  struct Caso {
    const char* nombre;
    std::string fecha;
    Linea linea;
    std::string sinCargar;  // a reference row moved out of force for the case
    // Pieces of text that must all appear in the server's message.
    std::vector<std::string> dice;
  };
  const std::vector<Caso> casos = {
      {"no UVT for 2027",
       "2027-01-15",
       iva("STK", "1000000.00", "", "0"),
       "",
       {"No está cargada la UVT de 2027", "\"Compras generales\" del 2027/01/15",
        "Cargue el valor oficial de la UVT de 2027"}},
      {"no UVT for 2031",
       "2031-02-01",
       iva("SRV", "1000000.00", "", "0"),
       "",
       {"No está cargada la UVT de 2031", "Cargue el valor oficial de la UVT de 2031"}},
      {"no concept in force",
       "2018-07-01",
       iva("STK", "1000000.00", "", "0"),
       "",
       {"No hay base mínima ni tarifa de retención para \"Compras generales\" el 2018/07/01",
        "Cargue el concepto de retención en la fuente vigente en esa fecha"}},
      {"no reteIVA rate in force",
       "2025-07-01",
       iva("STK", "1000000.00", "19", "19"),
       "UPDATE ref_reteiva SET vigencia_desde = '2099-01-01' WHERE codigo = 'RIVA-GEN'",
       {"No hay tarifa de retención de IVA vigente el 2025/07/01",
        "Cargue la tarifa oficial de reteIVA"}},
  };
  for (const Caso& c : casos) {
    // Moves the start of the rate to 2099, so no rate covers the capture's date.
    if (!c.sinCargar.empty()) sql.rows(c.sinCargar);
    const long long id = captura(c.fecha, {c.linea});
    // Written out instead of calling totales, because the error number has to be checked and that
    // helper returns rows alone. The first 1 marks the customer as withholding.
    const std::string llamada =
        "CALL sp_totales_tmpven(901, 2025, " + std::to_string(id) + ", 'V', 'F', 1, 0, 0)";
    EXPECT_EQ(sql.run(llamada), kSignal) << c.nombre;
    // Copied before another statement runs on this connection and can replace it.
    const std::string error = sql.error();
    // Put back at once, so that the calls and cases that follow find the rate in force.
    if (!c.sinCargar.empty())
      sql.rows("UPDATE ref_reteiva SET vigencia_desde = '2019-01-01' WHERE codigo = 'RIVA-GEN'");
    for (const std::string& d : c.dice)
      EXPECT_NE(error.find(d), std::string::npos) << c.nombre << ": " << error;
    // Without withholding nothing needs the lists.
    EXPECT_FALSE(totales(id, "F").empty()) << c.nombre;
  }
  // Once the year's UVT is loaded the same capture withholds.
  sql.rows(
      "INSERT INTO ref_uvt (anio, valor, vigencia_desde, fuente, notas) VALUES (2027, 50000, "
      "'2027-01-01', 'prueba', '')");
  // With a UVT of 50000 the minimum is 10 x 50000 = 500000, so 1000000 is withheld at 2.5 %.
  const long long id = captura("2027-01-15", {iva("STK", "1000000.00", "", "0")});
  const auto con = totales(id, "F", 1);
  // Removed again because another test counts the rows of this list and the 2027 refusal needs the
  // year absent.
  sql.rows("DELETE FROM ref_uvt WHERE anio = 2027");
  EXPECT_EQ(con, (std::vector<std::string>{"Subtotal  0.000 0.00 1000000.00",
                                           "Retención Renta  2.500 1000000.00 -25000.00"}));
}

// The capture keeps its work tables in the session between totals; the stored
// document's block, even a failed one, must not leave its own lines' table for
// the capture to fill (it holds no rate decimals: 3.5 % would become 4 %).
TEST_F(MotorImpuestos, TheCapturesTotalsAreTheSameAfterTheStoredBlockInTheSameSession) {
  // A rate with a decimal is needed here: on 5000000, 3.5 % is 175000, while a rate cut to whole
  // numbers as 4 % would give 200000.
  sql.rows(
      "UPDATE mae_puc SET puc_por = 3.5 WHERE empresa = 901 AND puc_cod = RPAD('135515', 20, "
      "'0')");
  const long long id = captura("2025-06-01", {iva("STK", "5000000.00", "19", "19")});
  const auto antes = totales(id, "F", 1, 0, 1);
  // No such document exists, but the call still runs the stored block's routine in this session.
  sql.rows("CALL sp_totales_invdef(2025, 999999, 'V')");
  const auto trasImpreso = totales(id, "F", 1, 0, 1);
  // No tables were made for 2041, so this call fails, and the totals asked next must not feel it.
  EXPECT_NE(sql.run("CALL sp_totales_invdef(2041, 1, 'V')"), 0u);
  const auto trasFallo = totales(id, "F", 1, 0, 1);
  sql.rows(
      "UPDATE mae_puc SET puc_por = 0 WHERE empresa = 901 AND puc_cod = RPAD('135515', 20, '0')");
  EXPECT_EQ(antes, (std::vector<std::string>{"Subtotal  0.000 0.00 5000000.00",
                                             "IVA 19 19.000 5000000.00 950000.00",
                                             "Retención Renta  3.500 5000000.00 -175000.00",
                                             "Retención IVA  15.000 950000.00 -142500.00",
                                             "Retención ICA  0.966 5000000.00 -48300.00"}));
  // The first result was checked against fixed figures, so the other two need only equal it.
  EXPECT_EQ(trasImpreso, antes);
  EXPECT_EQ(trasFallo, antes);
}

TEST_F(MotorImpuestos, AnotherCompanysCaptureHasNoTotalsNorLines) {
  // The capture belongs to company 901. Asked for by its id under company 902, it must give no
  // rows.
  const long long id = captura("2025-03-10", {iva("STK", "1000.00", "19", "19")});
  EXPECT_TRUE(
      sql.rows("CALL sp_totales_tmpven(902, 2025, " + std::to_string(id) + ", 'V', 'F', 0, 0, 0)")
          .empty());
  EXPECT_TRUE(sql.rows("CALL sp_totales_tmplinea(902, " + std::to_string(id) + ", 'F')").empty());
}

TEST_F(MotorImpuestos, StoredLinesGiveTheCapturesTaxBlock) {
  // Three lines that differ in treatment: tax included with a discount, VAT together with
  // consumption tax, and exempt. Their subtotal is 1000 + 500 + 250 = 1750.
  Linea incluido = {"STK", "1190.00", "119.00", "900.00", "19", "19", 1, "", "0", 0, "0", ""};
  Linea consumo = {"SRV", "500.00", "0", "500.00", "19", "19", 0, "08", "8", 0, "0", ""};
  Linea exento = iva("STK", "250.00", "00", "0");
  const long long id = captura("2025-03-10", {incluido, consumo, exento});
  const std::string tmp = std::to_string(id);

  // The save's line loop: the stored line, its sale row and its taxes, on an
  // invoice's header (the taxes' operation writes only a sales document's).
  sql.rows(
      "INSERT IGNORE INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) "
      "VALUES (901, 'FV', 'Factura', 1)");
  sql.rows(
      "INSERT INTO movinv_cab_2025 (empresa, cab_tip, cab_num, cab_fec) "
      "VALUES (901, 'FV', '77', '2025-03-10')");
  // Read before the lines are stored, since their generated keys would take its place.
  const std::string cab = sql.value("SELECT LAST_INSERT_ID()");
  // The rows and the column names are kept as copies, because the loop below runs more statements
  // on the same connection.
  const Rows lineas = sql.rows("CALL sp_totales_tmplinea(901, " + tmp + ", 'F')");
  const std::vector<std::string> cols = sql.columns();
  ASSERT_EQ(lineas.size(), 3u);
  // Finds a field by its column name. The name has to be one of the result's columns, as an
  // unknown one would index past the end of the row.
  auto col = [&](const std::vector<std::string>& fila, const std::string& nombre) {
    return fila[std::find(cols.begin(), cols.end(), nombre) - cols.begin()];
  };
  EXPECT_EQ(col(lineas[0], "base_imp"), "900.0000");
  // A line's tax keeps its decimals. Rounding to cents comes later, once per rate on the sum.
  EXPECT_EQ(col(lineas[0], "iva_val"), "171.0000000000");
  EXPECT_EQ(col(lineas[1], "ico_val"), "40.0000000000");
  for (const auto& l : lineas) {
    // The sale is stored with a quantity of -1, while the capture holds 1.
    sql.rows(
        "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
        "det_poriva, det_inciva, det_codico, det_porico, det_incico) VALUES (" +
        cab + ", " + sql.quote(col(l, "tmp_cod")) + ", 1, -1, " + sql.quote(col(l, "tmp_codiva")) +
        ", " + col(l, "tmp_poriva") + ", " + col(l, "tmp_inciva") + ", " +
        sql.quote(col(l, "tmp_codico")) + ", " + col(l, "tmp_porico") + ", " +
        col(l, "tmp_incico") + ")");
    // The stored line's id is needed by both its sale row and its taxes, so it is read before the
    // next insert.
    const std::string det = sql.value("SELECT LAST_INSERT_ID()");
    sql.rows(
        "INSERT INTO movinv_ven_2025 (cab_id, det_id, ven_total, ven_desc_val, ven_baseimp) "
        "VALUES (" +
        cab + ", " + det + ", " + col(l, "tmp_valort") + ", " + col(l, "tmp_valdesc") + ", " +
        col(l, "base_imp") + ")");
    // Ties the capture's line (tmp_id_det) to the stored document and line, under which the tax
    // rows are written.
    const std::string llamada = "CALL sp_kernel_impuestos_linea(901, 2025, " + tmp + ", " +
                                col(l, "tmp_id_det") + ", " + cab + ", " + det + ", 'V')";
    sql.rows(llamada);
    sql.rows(llamada);  // again: the line's taxes are replaced, not doubled
  }
  // Four rows even though each call ran twice. Within the second line INC sorts before IVA, and
  // the exempt line keeps a row with a value of zero.
  EXPECT_EQ(sql.rows("SELECT imp_tipotot, imp_codimp, imp_porimp, imp_baseimp, imp_valor, "
                     "imp_cuenta FROM movinv_imp_2025 WHERE cab_id = " +
                     cab + " ORDER BY det_id, imp_tipotot"),
            (Rows{{"IVA", "19", "19.000", "900.0000", "171.0000", "240805"},
                  {"INC", "08", "8.000", "500.0000", "40.0000", "246405"},
                  {"IVA", "19", "19.000", "500.0000", "95.0000", "240805"},
                  {"IVA", "00", "0.000", "250.0000", "0.0000", "240815"}}));

  const Rows impresos = sql.rows("CALL sp_totales_invdef(2025, " + cab + ", 'V')");
  std::vector<std::string> bloque;
  for (const auto& r : impresos)
    bloque.push_back(r[0] + " " + r[1] + " " + r[2] + " " + r[3] + " " + r[4]);
  // The stored document must give the same text as the capture it came from. The VAT adds two
  // lines: 19 % of 900 + 500 is 266.
  EXPECT_EQ(bloque, totales(id, "F"));
  EXPECT_EQ(bloque, (std::vector<std::string>{
                        "Subtotal  0.000 0.00 1750.00", "Descuento  0.000 0.00 -100.00",
                        "IVA 19 19.000 1400.00 266.00", "INC 08 8.000 500.00 40.00"}));
  EXPECT_TRUE(sql.rows("CALL sp_totales_invdef(2025, 999999, 'V')").empty());
  // The same operation called with 'C' in place of 'V' on this sales document must be refused.
  EXPECT_EQ(
      sql.run("CALL sp_kernel_impuestos_linea(901, 2025, " + tmp + ", 1, " + cab + ", 1, 'C')"),
      kSignal);
}

TEST_F(MotorImpuestos, AnnexRoundingTable) {
  // Unlike common rounding, a 5 in the third decimal does not raise by itself: the digit after it
  // decides. So 481.275 gives 481.27 where rounding half up would give 481.28. A negative amount
  // is rounded by its magnitude.
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"481.275", "481.27"},                          // 5 followed by 0: kept
      {"10398.826", "10398.83"},                      // 6: raised (cutting would give .82)
      {"1.2449", "1.24"},        {"1.2451", "1.25"},  // 5 then odd: raised
      {"1.2452", "1.24"},                             // 5 then even: kept
      {"-481.276", "-481.28"},   {"0.004", "0.00"},  {"7", "7.00"},
  };
  // The cast fixes two decimals, so that 7 reads as 7.00 whatever scale the function returns.
  for (const auto& [valor, esperado] : casos)
    EXPECT_EQ(sql.value("SELECT CAST(teskalfredondeo(" + valor + ", 2) AS DECIMAL(20,2))"),
              esperado)
        << valor;
  EXPECT_EQ(sql.value("SELECT teskalfredondeo(NULL, 2) IS NULL"), "1");
}

TEST_F(MotorImpuestos, WithholdingMinimumInPesosOnTheDate) {
  // A result of 0.00 is a concept with no minimum, while an empty text means there is no figure
  // for that concept or date. The two must stay apart, because totals withhold in the first case
  // and are refused for a missing figure in the second.
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"'2025-05-31', 'Compras generales', 1", "1344573.00"},  // 27 x 49.799
      {"'2025-06-01', 'Compras generales', 1", "497990.00"},   // 10 x 49.799
      {"'2025-06-01', 'Compras generales', 0", "497990.00"},
      {"'2025-05-31', 'Servicios en general', 1", "199196.00"},  // 4 x 49.799
      {"'2026-03-01', 'Servicios en general', 1", "104748.00"},  // 2 x 52.374
      {"'2025-06-01', 'Honorarios y comisiones', 1", "0.00"},
      {"'2025-06-01', 'Transporte nacional de pasajeros por vía terrestre', 0", "497990.00"},
      {"'2025-06-01', 'No existe', 1", ""},
      {"'2031-01-10', 'Compras generales', 1", ""},  // no UVT for the year
      {"'2018-12-31', 'Compras generales', 1", ""},  // before the lists
  };
  for (const auto& [args, esperado] : casos)
    EXPECT_EQ(sql.value("SELECT teskalftoperetencion(" + args + ")"), esperado) << args;
}

TEST_F(MotorImpuestos, ReferenceListsAreLoadedWithTheirSources) {
  // The counts are exact, so a migration that adds or removes a reference row has to change them
  // here too.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_uvt"), "8");
  EXPECT_EQ(sql.value("SELECT valor FROM ref_uvt WHERE anio = 2025"), "49799.00");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_retefuente"), "52");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_reteiva"), "6");
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_reteica"), "24");
  // Every withholding row must name its source and its state of verification.
  EXPECT_EQ(sql.value("SELECT COUNT(*) FROM ref_retefuente WHERE fuente = '' "
                      "OR estado_verificacion = ''"),
            "0");
  // This list gives the rate per thousand: 9.66 per thousand is the 0.966 % that the fixture puts
  // on the ICA account.
  EXPECT_EQ(sql.value("SELECT tarifa_por_mil FROM ref_reteica WHERE municipio = '11001' "
                      "AND codigo_grupo = '304'"),
            "9.660");
}

TEST_F(MotorImpuestos, EveryChildOfALineHangsFromIt) {
  for (const char* tabla : {"movinv_ven_2025", "movinv_man_2025", "movinv_kwx_2025",
                            "movinv_ser_2025", "movinv_lot_2025", "movinv_imp_2025"}) {
    // The columns are joined in index order, so an index on (det_id, cab_id) would fail, and so
    // would a table without an index whose name ends in "linea".
    EXPECT_EQ(sql.value("SELECT GROUP_CONCAT(column_name ORDER BY seq_in_index) "
                        "FROM information_schema.statistics WHERE table_schema = " +
                        sql.quote(db().name()) + " AND table_name = " + sql.quote(tabla) +
                        " AND index_name LIKE '%linea'"),
              "cab_id,det_id")
        << tabla;
  }
  // For these tables the check is just that they exist and have a cab_id, with no line index asked
  // for.
  for (const char* tabla : {"movinv_fpg_2025", "movinv_ent_2025", "movinv_quorvantis_2025"})
    EXPECT_EQ(sql.run(std::string("SELECT cab_id FROM ") + tabla), 0u) << tabla;
}

}  // namespace
