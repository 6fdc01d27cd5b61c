// The comparative trial balance and the NIIF reports: the routines' rows for
// a PCGA company and its NIIF twin, the records at their fixed places, the
// year as the panel gives it, and the no-rows message without a twin.
#include <algorithm>

#include "erp/reports/estados/estados_fixture.h"
#include "platform/records/mask.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {
namespace {

class NiifTest : public EstadosBase {
 protected:
  // "Informes NIIF" is the NIIF companies': the twin's session.
  void comoNiif() {
    linkageEmpresa().codigo = kNiif;
    linkageEmpresa().tipo_ctb = "NIIF";
    f = abrir();
  }
  // A routine's rows, each its columns joined by "|".
  std::vector<std::string> filas(const std::string& llamada, std::initializer_list<data::Value> v) {
    std::vector<std::string> r;
    data::Recordset rs;
    rs.openForwardOnly(root(), llamada, v);
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i)
        fila += (i ? "|" : "") + rs[static_cast<int>(i)].str();
      r.push_back(fila);
    }
    return r;
  }
};

TEST_F(NiifTest, TheComparativeBalanceOfBothBooks) {
  // NIIF books against the PCGA books carried through the mapping (110510
  // into 110505), by the NIIF chart's levels; closings count.
  const std::vector<std::string> esperado = {
      "1|ACTIVO|1|1690.00|1860.00|-170.00|Bal",
      "11|DISPONIBLE|2|1190.00|1060.00|130.00|Bal",
      "1105|CAJA|3|1190.00|1060.00|130.00|Bal",
      "110505|CAJA GENERAL|4|1150.00|1060.00|90.00|Bal",
      "110599|EQUIVALENTES AL EFECTIVO NIIF|4|40.00|0.00|40.00|Bal",
      "13|DEUDORES|2|500.00|800.00|-300.00|Bal",
      "1305|CLIENTES|3|500.00|800.00|-300.00|Bal",
      "130505|CLIENTES NACIONALES|4|500.00|800.00|-300.00|Bal",
      "2|PASIVO|1|1540.00|1500.00|40.00|Bal",
      "22|PROVEEDORES|2|1540.00|1500.00|40.00|Bal",
      "2205|NACIONALES|3|1540.00|1500.00|40.00|Bal",
      "220505|PROVEEDORES NACIONALES DE BIENES Y SERVICIOS PARA LA OPERACION|4|1540.00|1500.00|"
      "40.00|Bal",
      "3|PATRIMONIO|1|0.00|360.00|-360.00|Bal",
      "36|RESULTADOS DEL EJERCICIO|2|0.00|360.00|-360.00|Bal",
      "3605|UTILIDAD DEL EJERCICIO|3|0.00|360.00|-360.00|Bal",
      "360505|UTILIDAD DEL PERIODO|4|0.00|360.00|-360.00|Bal",
      "4|INGRESOS|1|200.00|0.00|200.00|GyP",
      "41|OPERACIONALES|2|200.00|0.00|200.00|GyP",
      "4135|COMERCIO|3|200.00|0.00|200.00|GyP",
      "413505|VENTAS|4|200.00|0.00|200.00|GyP",
      "42|NO OPERACIONALES|2|0.00|0.00|0.00|GyP",
      "4210|FINANCIEROS|3|0.00|0.00|0.00|GyP",
      "421005|INTERESES|4|0.00|0.00|0.00|GyP",
      "5|GASTOS|1|50.00|0.00|50.00|GyP",
      "51|ADMINISTRACION|2|50.00|0.00|50.00|GyP",
      "5105|PERSONAL|3|50.00|0.00|50.00|GyP",
      "510506|SUELDOS|4|50.00|0.00|50.00|GyP",
      "6|COSTOS|1|0.00|0.00|0.00|GyP",
      "61|COSTO DE VENTAS|2|0.00|0.00|0.00|GyP",
      "6135|COMERCIO|3|0.00|0.00|0.00|GyP",
      "613505|COSTO DE MERCANCIAS|4|0.00|0.00|0.00|GyP",
  };
  const std::string llamada = "CALL sp_reporte_niif_balprucomp(?, ?, ?, ?, ?, ?, ?, ?)";
  // From either company of the pair, and mid-month from the lines.
  EXPECT_EQ(filas(llamada, {kEmpresa, 2025, "1", "99999999999999999999", "2025/03/31", "", "", ""}),
            esperado);
  EXPECT_EQ(filas(llamada, {kNiif, 2025, "1", "99999999999999999999", "2025/03/31", "", "", ""}),
            esperado);
  const auto quincena =
      filas(llamada, {kEmpresa, 2025, "1", "99999999999999999999", "2025/03/12", "", "", ""});
  EXPECT_EQ(quincena[3], "110505|CAJA GENERAL|4|1150.00|1150.00|0.00|Bal");
  // Branch 01: the lines of the branch alone, on both books.
  EXPECT_EQ(
      filas(llamada, {kEmpresa, 2025, "1", "99999999999999999999", "2025/03/31", "01   ", "", ""}),
      (std::vector<std::string>{
          "1|ACTIVO|1|0.00|200.00|-200.00|Bal", "11|DISPONIBLE|2|0.00|200.00|-200.00|Bal",
          "1105|CAJA|3|0.00|200.00|-200.00|Bal", "110505|CAJA GENERAL|4|0.00|200.00|-200.00|Bal",
          "4|INGRESOS|1|0.00|200.00|-200.00|GyP", "41|OPERACIONALES|2|0.00|200.00|-200.00|GyP",
          "4135|COMERCIO|3|0.00|200.00|-200.00|GyP", "413505|VENTAS|4|0.00|200.00|-200.00|GyP"}));
  // The range on the NIIF codes; a company without a twin has none.
  EXPECT_EQ(filas(llamada, {kEmpresa, 2025, "2", "3", "2025/03/31", "", "", ""}).size(), 4u);
  EXPECT_TRUE(filas(llamada, {9, 2025, "1", "9", "2025/03/31", "", "", ""}).empty());

  // The report: the records at their fixed places.
  clic(*f, "Balance de Prueba Comparativo");
  forms::headless::pickDate(*f, "DTPicker1", "2025/03/31");
  forms::headless::type(*f, "TxtCtaIni", "1");
  forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
  generar();
  const auto l = compararConDorado("ctbbalprucomp.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBBALPRUCOMP.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2025/03/31|2024/03/31|");
  ASSERT_EQ(l.size(), 3 + esperado.size());
  EXPECT_EQ(l[3], "|mayor|" + records::formatMask("1", "x(20)") + "|" +
                      records::formatMask("ACTIVO", "x(60)") + "|" + monto("1690.00", 17) + "|" +
                      monto("1860.00", 17) + "|" + monto("-170.00", 17) + "|Bal|01|");
  // Level 3: two blanks before the name; every separator at its place.
  EXPECT_EQ(l[5].substr(0, 7), "|regis|");
  EXPECT_EQ(l[5].substr(28, 8), "  CAJA  ");
  for (const std::string& r : std::vector<std::string>(l.begin() + 3, l.end()))
    for (std::size_t p : {1, 7, 28, 89, 107, 125, 143, 147, 150}) EXPECT_EQ(r[p - 1], '|') << r;
}

TEST_F(NiifTest, TheOpeningStatementOfFinancialPosition) {
  const std::vector<std::string> esperado = {
      "1|ACTIVO|1|1000.00|1540.00|0.00|2540.00",
      "11|DISPONIBLE|2|1000.00|1040.00|0.00|2040.00",
      "1105|CAJA|3|1000.00|1040.00|0.00|2040.00",
      "110505|CAJA GENERAL|4|1000.00|1000.00|0.00|2000.00",
      "110599|EQUIVALENTES AL EFECTIVO NIIF|4|0.00|40.00|0.00|40.00",
      "13|DEUDORES|2|0.00|500.00|0.00|500.00",
      "1305|CLIENTES|3|0.00|500.00|0.00|500.00",
      "130505|CLIENTES NACIONALES|4|0.00|500.00|0.00|500.00",
      "2|PASIVO|1|700.00|0.00|1540.00|2240.00",
      "22|PROVEEDORES|2|700.00|0.00|1540.00|2240.00",
      "2205|NACIONALES|3|700.00|0.00|1540.00|2240.00",
      "220505|PROVEEDORES NACIONALES DE BIENES Y SERVICIOS PARA LA OPERACION|4|700.00|0.00|"
      "1540.00|2240.00",
  };
  EXPECT_EQ(
      filas("CALL sp_reporte_niif_esfa(?, ?, ?, ?)", {kEmpresa, 2025, "1", "99999999999999999999"}),
      esperado);
  EXPECT_TRUE(filas("CALL sp_reporte_niif_esfa(?, ?, ?, ?)", {9, 2025, "1", "9"}).empty());

  comoNiif();
  clic(*f, "Estado de Situación Financiera de Apertura-ESFA");
  forms::headless::type(*f, "TxtAno", "-12025");
  forms::headless::type(*f, "TxtCtaIni", "1");
  forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
  generar();
  const auto l = compararConDorado("ctbniifesfa.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBNIIFESFA.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2025|");
  ASSERT_EQ(l.size(), 3 + esperado.size());
  EXPECT_EQ(l[11], "|mayor|" + records::formatMask("2", "x(20)") + "|" +
                       records::formatMask("PASIVO", "x(120)") + "|" + monto("700.00", 17) + "|" +
                       monto("0.00", 17) + "|" + monto("1540.00", 17) + "|" + monto("2240.00", 17) +
                       "|");
  for (const std::string& r : std::vector<std::string>(l.begin() + 3, l.end()))
    for (std::size_t p : {1, 7, 28, 149, 167, 185, 203, 221}) EXPECT_EQ(r[p - 1], '|') << r;
}

// A failure of code 1 from the routine is passed over, untold, and the run
// goes on: raised before any row, the run has no rows and says so; raised at
// the second row's move, the rows end there and the first is shown. Any other
// number is told under the last column read, and nothing is shown.
TEST_F(NiifTest, TheOpeningStatementPassesAFailureOfCodeOneOver) {
  // The schema's routine back however the test ends.
  struct Restaura {
    data::Connection& c;
    ~Restaura() {
      teskal::testing::restoreRoutines(c, {"sp_reporte_niif_esfa"});
      c.execute("DROP FUNCTION IF EXISTS niif_fila_que_falla");
    }
  } restaura{root()};
  struct Caso {
    const char* caso;
    int numero;
    int fila;  // the row that fails; 0: before any row
  };
  for (const Caso& c : {Caso{"code 1 before any row", 1, 0}, Caso{"code 1 at the second row", 1, 2},
                        Caso{"another number at the second row", 1644, 2}}) {
    SCOPED_TRACE(c.caso);
    const std::string falla =
        "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = " + std::to_string(c.numero) +
        ", MESSAGE_TEXT = 'aviso'";
    root().execute(
        "CREATE OR REPLACE FUNCTION niif_fila_que_falla(n INT) RETURNS INT BEGIN IF n = " +
        std::to_string(c.fila) + " THEN " + falla + "; END IF; RETURN n; END");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_reporte_niif_esfa(IN e INT UNSIGNED, IN a INT, IN ci "
        "VARCHAR(20), IN cf VARCHAR(20)) BEGIN " +
        (c.fila == 0 ? falla + "; " : std::string()) +
        "SELECT CAST(niif_fila_que_falla(n) AS CHAR) AS temp_msk, 'CUENTA' AS temp_nom, 1 AS "
        "temp_niv, 1.00 AS temp_sa, 0.00 AS temp_db, 0.00 AS temp_cr, 1.00 AS temp_sf FROM "
        "(SELECT 1 AS n UNION ALL SELECT 2 UNION ALL SELECT 3) t ORDER BY n; END");
    comoNiif();
    clic(*f, "Estado de Situación Financiera de Apertura-ESFA");
    forms::headless::type(*f, "TxtAno", "2025");
    if (c.fila == 0) {
      sinArchivo("No hay registros en la consulta", "TeskalERP - Muestra Informe", 64);
    } else if (c.numero == 1) {
      const auto l = correr();
      EXPECT_TRUE(h.messages.empty());
      ASSERT_EQ(l.size(), 4u);
      EXPECT_EQ(l[3].substr(0, 8), "|mayor|1");
    } else {
      f->generar();
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
      EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método temp_sf", 0), 0u)
          << h.messages[0].text;
      h.messages.clear();
      EXPECT_TRUE(archivos().empty());
      EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
    }
  }
}

TEST_F(NiifTest, TheNiifIncomeStatementIsTheStatementOfTheNiifBooks) {
  // The second "Estado de Resultados", under "Informes NIIF", runs the same
  // statement on the NIIF company's books.
  comoNiif();
  std::vector<std::string> claves;
  for (const auto& n : f->tree("TvReportes").nodes())
    if (n.text == "Estado de Resultados" && esClaveDeTitulo(n.key)) claves.push_back(n.key);
  ASSERT_EQ(claves.size(), 2u);
  forms::headless::clickNode(*f, "TvReportes", claves[1]);
  forms::headless::pickDate(*f, "DTPicker1", "2025/01/01");
  forms::headless::pickDate(*f, "DTPicker2", "2025/03/31");
  generar();
  const auto l = compararConDorado("ctbgyp_niif.kwd");
  std::vector<std::string> totales;
  for (const std::string& r : l)
    if (r.rfind("|totalgen|", 0) == 0) totales.push_back(r.substr(0, 62));
  EXPECT_EQ(totales, (std::vector<std::string>{
                         "|totalgen||UTILIDAD BRUTA" + std::string(36, ' ') + "|",
                         "|totalgen||UTILIDAD OPERACIONAL" + std::string(30, ' ') + "|"}));
  EXPECT_NE(l[l.size() - 2].find(monto("150.00") + "|"), std::string::npos) << l[l.size() - 2];
}

TEST_F(NiifTest, TheReclassificationOfTheCharts) {
  const std::string llamada = "CALL sp_reporte_niif_pucrecl(?, ?, ?)";
  const auto r = filas(llamada, {0, kEmpresa, 2025});
  // NIIF 110505 takes its own code and the mapped 110510; 110510 and the
  // NIIF-only account have none.
  const auto desde = std::find(r.begin(), r.end(), "1105|CAJA|Deb|May|1105|CAJA");
  ASSERT_NE(desde, r.end());
  EXPECT_EQ(std::vector<std::string>(desde + 1, desde + 5),
            (std::vector<std::string>{"110505|CAJA GENERAL|Deb|Aux|110505|CAJA GENERAL",
                                      "110505|CAJA GENERAL|Deb|Aux|110510|CAJA MENOR",
                                      "110510|CAJA MENOR|Deb|Aux||",
                                      "110599|EQUIVALENTES AL EFECTIVO NIIF|Deb|Aux||"}));
  EXPECT_EQ(filas(llamada, {kEmpresa, kNiif, 2025}), r);
  EXPECT_TRUE(filas(llamada, {0, 9, 2025}).empty());

  // The year as typed: without its sign, its last four digits; the 2016 chart.
  comoNiif();
  for (const char* ano : {"2016", "-2016", "12016"}) {
    SCOPED_TRACE(ano);
    clic(*f, "Reclasificación de Cuentas PCGA-NIIF");
    forms::headless::type(*f, "TxtAno", ano);
    generar();
    const auto l = compararConDorado("ctbniifpucrecl_2016.kwd");
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBNIIFPUCRECL.KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2016|");
    EXPECT_EQ(l[3], "|registro|" + records::formatMask("1", "x(20)") + "|" +
                        records::formatMask("ACTIVO", "x(100)") + "|Deb|May|" +
                        records::formatMask("1", "x(20)") + "|" +
                        records::formatMask("ACTIVO", "x(100)") + "|");
  }
  clic(*f, "Reclasificación de Cuentas PCGA-NIIF");
  forms::headless::type(*f, "TxtAno", "2025");
  generar();
  const auto l = compararConDorado("ctbniifpucrecl.kwd");
  for (const std::string& x : std::vector<std::string>(l.begin() + 3, l.end()))
    for (std::size_t p : {1, 10, 31, 132, 136, 140, 161}) EXPECT_EQ(x[p - 1], '|') << x;

  // A year without a chart: the family's no-rows message.
  clic(*f, "Reclasificación de Cuentas PCGA-NIIF");
  forms::headless::type(*f, "TxtAno", "2019");
  sinArchivo("No hay registros en la consulta", "TeskalERP - Muestra Informe", 64);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
