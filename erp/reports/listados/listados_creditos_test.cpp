// The credits reports run headless from the reports form: credits with two
// guarantees, without guarantee, policy or known debtor, co-debtors, an
// inclusive range, both orders and the amounts' leading zeros.
#include <algorithm>

#include "erp/reports/listados/listados_fixture.h"
#include "platform/records/cp1252.h"

namespace teskal::erp::reports::testing {
namespace {

// Seeds four credits around April 2024 so that both ends of the range are exercised: 5001 falls on
// the 1st and 5002 on the 30th, while 5004 (31 March) and 5003 (1 May) lie one day outside.
// Changing a date, amount or party here changes the expected lines built by hand in the tests
// below.
class ListadosCreditosTest : public ListadosBase {
 protected:
  void SetUp() override {
    ListadosBase::SetUp();
    for (const char* t :
         {"cred_creditos_gar", "cred_creditos_det", "cred_creditos_cab", "cred_pol_cab"})
      root().execute(std::string("DELETE FROM ") + t);
    // Credit 5001 points to this row through cred_accionista = 901, which is where the policy name
    // in its expected line comes from; the other credits hold 0 there and match no policy.
    root().execute("INSERT INTO cred_pol_cab (pol_id, empresa, pol_nom) VALUES (901, ?, ?)",
                   {kEmpresa, "Póliza de socios"});
    // number, debtor, co-debtors, policy, value, expenses, down payment, financed, date,
    // instalments, rate
    root().execute(
        "INSERT INTO cred_creditos_cab (id1, empresa, cred_deudor, cred_codeudor1, "
        "cred_codeudor2, cred_accionista, cred_valor, cred_gastos, cred_ci, cred_valcred, "
        "cred_fecha, cred_cuotas, cred_tasa) VALUES "
        "(5001, ?, 79555111, 52333444, 0, 901, 45000000, 1200000, 5000000, 41200000, "
        "'2024/04/01', 36, 1.5), "
        "(5002, ?, 99999, 79555111, 0, 0, 1000, 0, 0, 1000, '2024/04/30', 12, 12.25), "
        "(5003, ?, 52333444, 0, 0, 0, 500, 0, 0, 500, '2024/05/01', 6, 0), "
        "(5004, ?, 52333444, 0, 0, 0, 700, 0, 0, 700, '2024/03/31', 6, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    // Two guarantees on 5001 make the granted-credits report repeat that credit on two lines. The
    // helmet's empty plate covers a blank column within a guarantee that does exist.
    root().execute(
        "INSERT INTO cred_creditos_gar (cred_id, gar_prod, gar_marca, gar_linea, gar_placa, "
        "gar_proveedor) VALUES (5001, 'MOTO', 'YAMAHA', 'XTZ 150', 'ABC12D', 'Motos del Valle "
        "SAS'), (5001, 'CASCO', 'SHAFT', 'PRO', '', 'Motos del Valle SAS')");
    // Gives PeopleOfTheCredits a known year to look for in the birth date column.
    root().execute("UPDATE mae_terceros SET ter_fecnac = '1980-05-02' WHERE TER_NIT = 79555111");
  }
  // The title with its order and the range (the title sets a range of its own).
  void rango(const char* titulo, bool porCodigo, bool exporta, const char* desde,
             const char* hasta) {
    panel(titulo, porCodigo, exporta);
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
  }
};

TEST(ListadosCreditosCifras, WholeNumbersWithLeadingZeros) {
  // The fraction is dropped, not rounded: rounding 41200000.75 would end in 1.
  EXPECT_EQ(cifrasCredito(Decimal::fromString("41200000.75"), 14), "00000041200000");
  // The sign is lost, so -36 and 36 print alike.
  EXPECT_EQ(cifrasCredito(Decimal::fromString("-36"), 6), "000036");
  // A number wider than its column keeps its last digits: 1234567 in 4 places gives 4567.
  EXPECT_EQ(cifrasCredito(Decimal::fromString("1234567"), 4), "4567");
  EXPECT_EQ(cifrasCredito(Decimal(), 11), "00000000000");
}

TEST_F(ListadosCreditosTest, CreditsGranted) {
  const std::string cab = "|EMPRESA|Comercial Andina|         900,123,456-7|2024/04/01|2024/04/30|";
  // The part both 5001 lines share, up to the policy; a guarantee's columns are appended to it.
  // The financed amount agrees with the others: 45000000 + 1200000 - 5000000 = 41200000.
  const std::string c5001 =
      "|detalle|00000005001|" + enAncho("Pérez Gómez Juan Carlos", 50) +
      "|2024/04/01|00000045000000|00000001200000|00000005000000|00000041200000|000036|  1.500|" +
      enAncho("Póliza de socios", 50) + "|";
  // Guarantee columns are 20, 20, 20, 10 and 50 characters wide, the same widths c5002 fills with
  // blanks.
  const std::string moto = enAncho("MOTO", 20) + "|" + enAncho("YAMAHA", 20) + "|" +
                           enAncho("XTZ 150", 20) + "|ABC12D    |" +
                           enAncho("Motos del Valle SAS", 50) + "|";
  const std::string casco = enAncho("CASCO", 20) + "|" + enAncho("SHAFT", 20) + "|" +
                            enAncho("PRO", 20) + "|          |" +
                            enAncho("Motos del Valle SAS", 50) + "|";
  // No debtor in the third parties, no policy, no guarantee: blanks and zeros.
  const std::string c5002 = "|detalle|00000005002|" + std::string(50, ' ') +
                            "|2024/04/30|00000000001000|00000000000000|00000000000000|"
                            "00000000001000|000012| 12.250|" +
                            std::string(50, ' ') + "|" + std::string(20, ' ') + "|" +
                            std::string(20, ' ') + "|" + std::string(20, ' ') + "|" +
                            std::string(10, ' ') + "|" + std::string(50, ' ') + "|";
  struct Caso {
    bool porCodigo, exporta;
    std::vector<std::string> detalles;
  };
  const Caso casos[] = {
      {true, false, {c5001 + moto, c5001 + casco, c5002}},
      // By name, or by code with the exportable mark: the blank name first.
      {false, false, {c5002, c5001 + moto, c5001 + casco}},
      {true, true, {c5002, c5001 + moto, c5001 + casco}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.porCodigo) + std::to_string(c.exporta));
    rango("Préstamos otorgados", c.porCodigo, c.exporta, "2024/04/01", "2024/04/30");
    const auto l = correr();
    // An assertion that stops the test, because the lines are indexed below. For three details it
    // expects five lines, which also shows that 5003 and 5004 stayed out.
    ASSERT_EQ(l.size(), 2 + c.detalles.size());
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CREDOTORGADOS.KWX");
    EXPECT_EQ(l[1], cab);
    // The credits in the order asked; the two guarantee lines of one credit
    // come as the server gives them.
    std::vector<std::string> numeros, esperados;
    for (std::size_t i = 0; i < c.detalles.size(); ++i) {
      // The number starts at offset 9, after the nine characters of "|detalle|", and takes 11
      // digits.
      numeros.push_back(l[2 + i].substr(9, 11));
      esperados.push_back(c.detalles[i].substr(9, 11));
    }
    EXPECT_EQ(numeros, esperados);
    std::vector<std::string> d, e = c.detalles;
    // The report's lines are in code page 1252, so they are decoded before being compared with the
    // accented literals here.
    for (auto i = l.begin() + 2; i != l.end(); ++i) d.push_back(records::decode1252(*i));
    // Sorting both sides checks the full content without fixing which guarantee comes first; the
    // order of the credits was already checked through their numbers.
    std::sort(d.begin(), d.end());
    std::sort(e.begin(), e.end());
    EXPECT_EQ(d, e);
  }
}

TEST_F(ListadosCreditosTest, PeopleOfTheCredits) {
  // Builds an expected line with ten blanks for the birth date, which is checked separately.
  auto linea = [](const char* num, const char* nit, const char* rol, const char* nom,
                  const char* dir, const char* tel, const char* mun, const char* fec,
                  const char* valor, const char* cuotas, const char* tasa) {
    return std::string("|detalle|") + num + "|" + nit + "|" + enAncho(rol, 10) + "|" +
           enAncho(nom, 50) + "|" + enAncho(dir, 30) + "|" + enAncho(tel, 20) + "|" +
           enAncho(mun, 20) + "|" + std::string(10, ' ') + "|" + fec + "|" + valor + "|" + cuotas +
           "|" + tasa + "|";
  };
  const std::string perez1 =
      linea("00000005001", "00000079555111", "deudor", "Pérez Gómez Juan Carlos", "Calle 10 # 5-20",
            "3001234567", "BOGOTÁ, D.C.", "2024/04/01", "00000041200000", "000036", "  1.500");
  const std::string rojas1 =
      linea("00000005001", "00000052333444", "codeudor 1", "Rojas Lucía", "Avenida 3", "", "",
            "2024/04/01", "00000041200000", "000036", "  1.500");
  // 5002's debtor is no third party: only its co-debtor is listed.
  const std::string perez2 = linea(
      "00000005002", "00000079555111", "codeudor 1", "Pérez Gómez Juan Carlos", "Calle 10 # 5-20",
      "3001234567", "BOGOTÁ, D.C.", "2024/04/30", "00000000001000", "000012", " 12.250");
  struct Caso {
    bool porCodigo;
    std::vector<std::string> detalles;
  };
  // By code, the lines follow the credit number with the debtor ahead of the co-debtor; by name,
  // both Pérez lines come before Rojas. A second co-debtor of 0 adds no line.
  const Caso casos[] = {
      {true, {perez1, rojas1, perez2}},
      {false, {perez1, perez2, rojas1}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.porCodigo);
    rango("Terceros en Préstamos", c.porCodigo, false, "2024/04/01", "2024/04/30");
    const auto l = correr();
    ASSERT_EQ(l.size(), 2 + c.detalles.size());
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CREDTERCEROS.KWX");
    // The birth date as the data layer gives a date, apart.
    EXPECT_NE(l[2].substr(171, 10).find("1980"), std::string::npos) << l[2];
    // Unlike in CreditsGranted, each line is compared at its own position, so this loop also
    // checks the order.
    for (std::size_t i = 0; i < c.detalles.size(); ++i) {
      std::string sinFecha = l[2 + i];
      // The birth date fills offsets 171 to 180 and its closing bar is at 181. It is blanked
      // before decoding, while each character is still one byte; afterwards accented letters would
      // shift the offsets. A shorter line is left alone and fails the comparison instead of making
      // replace throw.
      if (sinFecha.size() > 181) sinFecha.replace(171, 10, std::string(10, ' '));
      EXPECT_EQ(records::decode1252(sinFecha), c.detalles[i]) << i;
    }
  }
}

TEST_F(ListadosCreditosTest, ARangeWithoutCreditsOrInvertedGivesNoRecords) {
  // The inverted pair has credits on both of its dates, so a report that swapped the ends would
  // list them and fail here.
  for (const auto& [desde, hasta] :
       {std::pair{"2023/01/01", "2023/12/31"}, std::pair{"2024/04/30", "2024/04/01"}}) {
    SCOPED_TRACE(desde);
    for (const char* titulo : {"Préstamos otorgados", "Terceros en Préstamos"}) {
      rango(titulo, true, false, desde, hasta);
      sinRegistrosConPrograma();
    }
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
