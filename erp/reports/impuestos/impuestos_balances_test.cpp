// The inventory and balances book and the ledger and balances book on the
// report builder: golden copies, the walk's groups, spacing and third
// parties, the balances split by nature, the level in the company record,
// the no-rows message, and no run rows left on any path.
#include <algorithm>

#include "common/text/text_routines.h"
#include "erp/reports/impuestos/impuestos_fixture.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports::testing {
namespace {

class LibrosBalanceTest : public ImpuestosBase {
 protected:
  static bool hay(const std::vector<std::string>& l, const std::string& inicio) {
    return std::any_of(l.begin(), l.end(),
                       [&](const std::string& x) { return x.rfind(inicio, 0) == 0; });
  }
};

TEST_F(LibrosBalanceTest, TheInventoryBookOfTheYear) {
  clic(*f, "Libro de Inventario y Balance");
  forms::headless::type(*f, "TxtAno", "2025");
  generar();
  const auto l = compararConDorado("ctbofiib.kwd");
  EXPECT_EQ(filasDeCorridas(), 0u);
  ASSERT_GT(l.size(), 5u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBOFIIB.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2025|");
  EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
  // Classes 1 to 3 only; third parties only where the chart marks the book.
  EXPECT_FALSE(hay(l, "|mayor|4|"));
  EXPECT_TRUE(hay(l, "|tercero|"));
  std::string cuentaAnterior;
  for (const std::string& x : l) {
    if (x.rfind("|auxiliar|", 0) == 0) cuentaAnterior = common::sinBlancosFinales(x.substr(10, 20));
    if (x.rfind("|tercero|", 0) == 0) {
      EXPECT_EQ(cuentaAnterior, "130505") << x;
    }
  }
  // A new class follows its groups' totals after the wider space.
  const auto clase2 = std::find(l.begin(), l.end(), "|mayor|2| PASIVO|");
  ASSERT_NE(clase2, l.end());
  EXPECT_EQ(*(clase2 - 1), ">{spacing=500;\\N}");
  EXPECT_EQ((clase2 - 2)->rfind("|total| TOTAL ACTIVO", 0), 0u);
  EXPECT_EQ(l.back().rfind("|totalgen|TOTAL GENERAL DEL INFORME|", 0), 0u);
}

TEST_F(LibrosBalanceTest, AYearWithoutLinesShowsTheMessageAndLeavesNoRunRows) {
  root().execute("CALL sp_crear_tablas_anio(2026)");
  clic(*f, "Libro de Inventario y Balance");
  forms::headless::type(*f, "TxtAno", "2026");
  sinArchivo("No hay registros para mostrar en el informe", "Teskal - Generación de Informes", 16);
  EXPECT_EQ(filasDeCorridas(), 0u);
  panel("Libro Mayor y Balance", "2026/01/01", "2026/03/31");
  forms::headless::type(*f, "TxtNivel", "4");
  sinArchivo("No hay registros para mostrar en el informe", "Teskal - Generación de Informes", 16);
  EXPECT_EQ(filasDeCorridas(), 0u);
}

TEST_F(LibrosBalanceTest, TheLedgerBookSplitsTheBalancesByNature) {
  panel("Libro Mayor y Balance", "2025/02/01", "2025/03/31");
  forms::headless::type(*f, "TxtNivel", "4");
  marcar(*f, "ChkCierre", true);
  generar();
  const auto l = compararConDorado("ctbofimyb.kwd");
  EXPECT_EQ(filasDeCorridas(), 0u);
  ASSERT_GT(l.size(), 4u);
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2025/02/01|2025/03/31|  4|");
  // Debit nature: -250.00 opening on the credit side, 100.00 final on the debit side.
  EXPECT_NE(std::find(l.begin(), l.end(),
                      "|cuenta|110510|    CAJA MENOR|" + monto("0.00") + "|" + monto("250.00") +
                          "|" + monto("400.00") + "|" + monto("50.00") + "|" + monto("100.00") +
                          "|" + monto("0.00") + "|"),
            l.end());
  // Every line is of the level, its name cut to 40.
  for (const std::string& x : l)
    if (x.rfind("|cuenta|", 0) == 0) {
      EXPECT_EQ(x.find("|    "), x.find('|', 8)) << x;
    }
  EXPECT_NE(std::find(l.begin(), l.end(),
                      "|cuenta|220505|    PROVEEDORES NACIONALES DE BIENES Y SERVI|" +
                          monto("0.00") + "|" + monto("1,500.00") + "|" + monto("0.00") + "|" +
                          monto("0.00") + "|" + monto("0.00") + "|" + monto("1,500.00") + "|"),
            l.end());
  // The grand total sums each column apart: opening debits and credits not netted.
  Decimal t[6];
  for (const std::string& x : l) {
    if (x.rfind("|cuenta|", 0) != 0) continue;
    std::size_t p = x.find('|', x.find('|', 8) + 1);
    for (Decimal& v : t) {
      std::string s = x.substr(p + 1, 23);
      s.erase(std::remove(s.begin(), s.end(), ','), s.end());
      v += Decimal::fromString(s);
      p += 24;
    }
  }
  std::string total = "|totalgen|TOTAL GENERAL DEL INFORME|";
  for (const Decimal& v : t) total += sumaEstado(v) + "|";
  EXPECT_EQ(l.back(), total);
}

TEST_F(LibrosBalanceTest, TheLedgerBookCutsANameAtFortyKeepingItsBlanks) {
  // A name goes up to its last non-blank, then its first 40 characters: a
  // blank at the 40th stays where more of the name follows it.
  const auto nombre = [&](const char* n) {
    root().execute(
        "UPDATE mae_puc SET puc_nom = ? WHERE empresa = ? AND puc_cod = RPAD('220505', 20, '0')",
        {n, kEmpresa});
  };
  data::Recordset rs(root(),
                     "SELECT puc_nom FROM mae_puc WHERE empresa = ? AND puc_cod = RPAD('220505', "
                     "20, '0') LIMIT 1",
                     {kEmpresa});
  const std::string antes = rs[0].str();
  nombre("PROVEEDORES NACIONALES DE BIENES Y SERV ICIOS");
  panel("Libro Mayor y Balance", "2025/02/01", "2025/03/31");
  forms::headless::type(*f, "TxtNivel", "4");
  const auto l = correr();
  nombre(antes.c_str());
  EXPECT_TRUE(hay(l, "|cuenta|220505|    PROVEEDORES NACIONALES DE BIENES Y SERV |"));
}

TEST_F(LibrosBalanceTest, TheLedgerBookReadsTheLevelTypedAndKeepsIt) {
  // The form's level until the user changes it; the level typed is the one
  // read, and the book chosen again keeps it.
  panel("Libro Mayor y Balance", "2025/02/01", "2025/03/31");
  EXPECT_EQ(f->text("TxtNivel").text(), "12");
  EXPECT_EQ(f->scrollBar("VsbNivel").value(), 12);
  forms::headless::type(*f, "TxtNivel", "3");
  const auto l = correr();
  ASSERT_GT(l.size(), 4u);
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2025/02/01|2025/03/31|  3|");
  std::size_t cuentas = 0;
  for (const std::string& x : l)
    if (x.rfind("|cuenta|", 0) == 0) {
      ++cuentas;
      EXPECT_EQ(x.find('|', 8), 12u) << x;
    }
  EXPECT_GT(cuentas, 2u);
  forms::headless::type(*f, "TxtNivel", "4");
  EXPECT_EQ(correr()[1], "|EMPRESA|Comercial Andina|2025/02/01|2025/03/31|  4|");
  panel("Libro Mayor y Balance", "2025/02/01", "2025/03/31");
  EXPECT_EQ(f->text("TxtNivel").text(), "4");
  EXPECT_EQ(filasDeCorridas(), 0u);
}

TEST_F(LibrosBalanceTest, TheClosingBoxOfTheLedgerBook) {
  // Unticked, the closing voucher of March 31 is left out of the period.
  std::vector<std::string> renglones[2];
  for (int cierre : {0, 1}) {
    panel("Libro Mayor y Balance", "2025/03/01", "2025/03/31");
    forms::headless::type(*f, "TxtNivel", "4");
    marcar(*f, "ChkCierre", cierre);
    for (const std::string& x : correr())
      if (x.rfind("|cuenta|360505|", 0) == 0) renglones[cierre].push_back(x);
  }
  ASSERT_EQ(renglones[0].size(), 1u);
  ASSERT_EQ(renglones[1].size(), 1u);
  EXPECT_EQ(renglones[0][0].find(monto("360.00")), std::string::npos) << renglones[0][0];
  EXPECT_NE(renglones[1][0].find(monto("360.00")), std::string::npos) << renglones[1][0];
  EXPECT_EQ(filasDeCorridas(), 0u);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
