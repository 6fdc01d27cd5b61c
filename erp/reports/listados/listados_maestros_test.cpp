// The organisation and accounting listings run headless from the reports
// form: the statements with the company bound, the code-and-name masters,
// the voucher types' numbering and processes, the chart cut into its levels,
// and the third parties in both layouts, all or of one link kind.
#include "common/session/session_records.h"
#include "erp/reports/listados/listados_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class ListadosMaestrosTest : public ListadosBase {};

TEST(ListadosSentencias, EveryPlaceholderIsABoundValueAndTheTextGoesLowerCase) {
  const auto s = ligarSentencia(
      "SELECT 'A' FROM T WHERE empresa = XXXXXXEMP OR otra = XXXXXXEMP AND ano = XANO",
      {{"XANO", data::Value(std::int64_t{2024})}, {"XXXXXXEMP", data::Value(std::int64_t{7})}});
  EXPECT_EQ(s.texto, "select 'a' from t where empresa = ? or otra = ? and ano = ?");
  ASSERT_EQ(s.valores.size(), 3u);
  // The three statements of the code listings differ in the table only.
  EXPECT_EQ(sentenciaCodigos(MaestroCodigo::Sucursales, true),
            "SELECT cod as cod, nombre as nom FROM mae_sucursales WHERE empresa = XXXXXXEMP  "
            "ORDER BY cod");
  EXPECT_EQ(sentenciaCodigos(MaestroCodigo::Proyectos, false),
            "SELECT cod as cod, nombre as nom FROM mae_proyectos WHERE empresa = XXXXXXEMP  "
            "ORDER BY nom");
  // The empty filter clause is 200 blanks between the condition and the order.
  EXPECT_NE(sentenciaComprobantes(true).find("AND com_ctb = true " + std::string(200, ' ') +
                                             " ORDER BY com_cod"),
            std::string::npos);
  // The chart's ends the same way, in the order of the table's primary key.
  const std::string cuentas = sentenciaCuentas();
  EXPECT_EQ(cuentas.substr(cuentas.find("WHERE")), "WHERE empresa = XXXXXXEMP AND puc_ano = XANO " +
                                                       std::string(200, ' ') + " ORDER BY fila_id");
}

TEST(ListadosSentencias, TheChartCodeIsCutByItsLevelsAndTheNameIndented) {
  struct Caso {
    const char* cod;
    const char* desc;
    const char* codigo;
    int nivel;
  };
  const Caso casos[] = {
      {"11050501010000000000", "11222200000000000000", "1 1 05 05 01 01     ", 6},
      {"11050000000000000000", "11200000000000000000", "1 1 05              ", 3},
      {"11100000000000000000", "11200222", "1 1 10              ", 3},  // a zero ends the levels
      {"11100000000000000000", "112 22", "1 1 10              ", 3},    // and so does a blank
      {"90000000000000000000", "", "                    ", 0},
      // Groups past the code's 20 characters: the code is cut at 20.
      {"12345678901234567890", "99999", "123456789 012345678 ", 5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cod);
    const CodigoPorNiveles r = codigoPorNiveles(c.cod, c.desc);
    EXPECT_EQ(r.codigo, c.codigo);
    EXPECT_EQ(r.nivel, c.nivel);
  }
  const std::string largo(60, 'N');
  EXPECT_EQ(nombrePorNivel("ACTIVO", 1), "ACTIVO" + std::string(54, ' '));
  EXPECT_EQ(nombrePorNivel(largo, 4), "..." + std::string(39, 'N') + std::string(18, ' '));
  EXPECT_EQ(nombrePorNivel(largo, 0), std::string(42, 'N') + std::string(18, ' '));
  EXPECT_EQ(nombrePorNivel("X", 12), ".......... X" + std::string(48, ' '));
}

TEST_F(ListadosMaestrosTest, CodeAndNameMasters) {
  camposInformes().ano = 2031;  // as the last report left it
  struct Caso {
    const char* titulo;
    bool porCodigo;
    const char* dorado;
    const char* plantilla;
    std::vector<const char*> detalles;
  };
  const Caso casos[] = {
      // A code of ten characters is listed by its first five.
      {"Proyectos", true, "maeproyrs.kwd", "MAEPROYRS", {"ALFA ", "B2   ", "PRY00"}},
      {"Proyectos", false, "maeproyrs_nombre.kwd", "MAEPROYRS", {"B2   ", "ALFA ", "PRY00"}},
      {"Centros de Costo", false, "maecenrs.kwd", "MAECENRS", {"ADM  ", "VEN  "}},
      {"Sucursales", true, "maesucrs.kwd", "MAESUCRS", {"01   ", "02   "}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    panel(c.titulo, c.porCodigo);
    generar();
    const auto l = compararConDorado(c.dorado);
    ASSERT_EQ(l.size(), 3 + c.detalles.size());
    EXPECT_EQ(l[0], std::string("TEMPLATE=REPORTES\\") + c.plantilla + ".KWX");
    EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2031|");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
    for (std::size_t i = 0; i < c.detalles.size(); ++i) {
      EXPECT_EQ(l[3 + i].substr(0, 15), std::string("|detalle|") + c.detalles[i] + "|");
      EXPECT_EQ(l[3 + i].size(), 116u);
    }
  }
  root().execute("DELETE FROM mae_centros WHERE empresa = ?", {kEmpresa});
  panel("Centros de Costo");
  sinRegistrosConPrograma();
}

// Branches and cost centres are one listing of the library in two forms: the
// point of sale's tree heads it with the company record alone and its year
// blank until a report stored one. On the same masters both list the same
// rows.
TEST_F(ListadosMaestrosTest, BranchesAndCentresInBothTreesFormsListTheSameRows) {
  for (const auto& [titulo, m] : {std::pair{"Sucursales", MaestroCodigo::Sucursales},
                                  std::pair{"Centros de Costo", MaestroCodigo::Centros}}) {
    SCOPED_TRACE(titulo);
    camposInformes().ano = 0;
    panel(titulo);
    const auto principal = correr();
    ASSERT_TRUE(reporteMaeCodigos(*f, m, formaPuntoDeVenta("REPORTE-MAE-SUCURSALES")));
    const auto pos = correrSinGenerar();
    ASSERT_EQ(pos.size() + 1, principal.size());
    EXPECT_EQ(principal[1], "|EMPRESA|Comercial Andina|0000|");
    EXPECT_EQ(pos[1], "|EMPRESA|Comercial Andina|    |");
    EXPECT_EQ(principal[2].rfind("|NITEMPRESA|", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(pos.begin() + 2, pos.end()),
              std::vector<std::string>(principal.begin() + 3, principal.end()));
  }
}

// The voucher types in the point of sale's form: the statement as written,
// so its labels keep their case; the same rows otherwise.
TEST_F(ListadosMaestrosTest, VoucherTypesInBothTreesFormsListTheSameRows) {
  panel("Comprobantes");
  const auto principal = correr();
  ASSERT_TRUE(reporteMaeComprobantes(*f, formaPuntoDeVenta("REPORTE-MAE-COMPROBANTES")));
  const auto pos = correrSinGenerar();
  ASSERT_EQ(pos.size() + 1, principal.size());
  ASSERT_GT(pos.size(), 2u);
  EXPECT_NE(pos[2], principal[3]);
  // The code and name as stored; the labels the statement makes in its case.
  for (std::size_t i = 2; i < pos.size(); ++i) {
    EXPECT_EQ(pos[i].substr(0, 116), principal[i + 1].substr(0, 116));
    EXPECT_EQ(common::enMinusculas(pos[i].substr(116)), principal[i + 1].substr(116)) << pos[i];
  }
}

TEST_F(ListadosMaestrosTest, VoucherTypes) {
  panel("Comprobantes");
  generar();
  const auto l = compararConDorado("maecomrs.kwd");
  ASSERT_EQ(l.size(), 7u);  // the invoice type is no accounting type
  // No report has set the year yet: the opening leaves the pickers alone.
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|0000|");
  // The company's tax id as the opening edits it from its row.
  EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
  const auto d = seccion(l, "|detalle|");
  ASSERT_EQ(d.size(), 4u);
  // All six processes cut to 20 characters; no numbering: "n" and a blank number.
  EXPECT_EQ(d[0], "|detalle|AJ   |" + std::string("Ajustes generales") + std::string(83, ' ') +
                      "|n|           |aji-not-rdc-cng-cxp-|sal|");
  // Numbering: "s" and its next number, left-aligned.
  EXPECT_NE(d[1].find("|s|1234       |cde                 |mov|"), std::string::npos) << d[1];
  EXPECT_NE(d[2].find("|s|1          |                    |cie|"), std::string::npos) << d[2];
  // A posting kind other than S, C and M: blank.
  EXPECT_NE(d[3].find("|n|           |rdc-                |   |"), std::string::npos) << d[3];
  panel("Comprobantes", false);
  generar();
  const auto n = seccion(compararConDorado("maecomrs_nombre.kwd"), "|detalle|");
  EXPECT_EQ(n[0].substr(9, 2), "AJ");
  EXPECT_EQ(n[1].substr(9, 2), "CI");
}

TEST_F(ListadosMaestrosTest, ChartOfAYear) {
  panel("Cuentas Contables");
  forms::headless::type(*f, "TxtAno", "2024");
  generar();
  const auto l = compararConDorado("maepucrs.kwd");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024|");
  const auto d = seccion(l, "|detalle|");
  ASSERT_EQ(d.size(), 8u);  // in code order
  // A summary account: its posting details blank, nature and group kept.
  EXPECT_EQ(d[0].substr(0, 30), "|detalle|1                   |");
  EXPECT_EQ(d[0].substr(30, 61), "ACTIVO" + std::string(54, ' ') + "|");
  EXPECT_EQ(d[0].substr(91), "D  |May|B  |   | | | | |" + std::string(30, ' ') + "|");
  // Level 4: three dots, the name cut to 39 characters.
  EXPECT_EQ(d[3].substr(9, 21), "1 1 05 05           |");
  EXPECT_EQ(d[3].substr(30, 61),
            "...CAJA GENERAL DE LA SEDE PRINCIPAL Y SUS" + std::string(18, ' ') + "|");
  EXPECT_EQ(d[3].substr(91), "D  |Aux|B  |   |s|n|s|n|caj-" + std::string(26, ' ') + "|");
  // Every special use joined and cut to 30.
  EXPECT_NE(d[4].find("|caj-bco-inv-cxc-cxp-imp-brf-ut|"), std::string::npos) << d[4];
  // Six levels, 15 characters of groups.
  EXPECT_EQ(d[5].substr(9, 21), "1 1 05 05 01 01     |");
  EXPECT_EQ(d[5].substr(30, 22), ".....CAJA MENOR NORTE ");
  // A zero digit ends the levels.
  EXPECT_EQ(d[6].substr(9, 82), "1 1 10              |..BANCOS" + std::string(52, ' ') + "|");
  // No levels at all: the name from the first position.
  EXPECT_EQ(d[7].substr(9, 82), std::string(20, ' ') + "|SIN NIVELES" + std::string(49, ' ') + "|");
  EXPECT_EQ(d[7].size(), 146u);

  // The year stays for the next listing; a year without accounts lists nothing.
  panel("Sucursales");
  generar();
  EXPECT_EQ(compararConDorado("maesucrs_2024.kwd")[1], "|EMPRESA|Comercial Andina|2024|");
  panel("Cuentas Contables");
  forms::headless::type(*f, "TxtAno", "2025");
  sinRegistrosConPrograma();
  EXPECT_EQ(camposInformes().ano.str(), "2025");

  // The rows come as the table keeps them: an account added last lists last,
  // whatever its code.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_ma, puc_nat) "
      "SELECT empresa, puc_ano, '0', puc_desc, 'AGREGADA AL FINAL', puc_ma, puc_nat FROM mae_puc "
      "WHERE puc_ano = 2024 LIMIT 1");
  panel("Cuentas Contables");
  forms::headless::type(*f, "TxtAno", "2024");
  const auto ultima = seccion(correr(), "|detalle|");
  ASSERT_EQ(ultima.size(), 9u);
  EXPECT_EQ(ultima[0].substr(0, 30), "|detalle|1                   |");
  EXPECT_NE(ultima[8].find("AGREGADA AL FINAL"), std::string::npos) << ultima[8];
}

TEST_F(ListadosMaestrosTest, ThirdPartiesInBothLayouts) {
  panel("Terceros");
  elegirEntrada("CboTipTer", "");
  generar();
  auto l = compararConDorado("maeterdt.kwd");
  ASSERT_EQ(l.size(), 6u);  // three header records
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAETERDT.KWX");
  // The company's name and text whole: 160 characters.
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina" + std::string(134, ' ') + "|");
  // By tax id; the address cut to 30.
  EXPECT_EQ(l[3].substr(0, 31), "|detalle|         52,333,444|9|");
  EXPECT_EQ(l[5].substr(0, 31), "|detalle|        830,111,222|5|");
  EXPECT_NE(l[5].find("|Carrera 45 No. 12-30 Bodega 7 |6051234"), std::string::npos) << l[5];
  EXPECT_EQ(l[5].size(), 205u);

  // A kind of nine characters, by name: its own header record.
  panel("Terceros", false);
  elegir("CboTipTer", "Ingeniero");
  generar();
  l = compararConDorado("maeterdt_ingeniero.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[3], "|tipoter|Ingeniero" + std::string(91, ' ') + "|");
  EXPECT_NE(l[4].find("P\xE9rez G\xF3mez Juan Carlos"), std::string::npos);
  EXPECT_NE(l[5].find("Rojas Luc\xED"
                      "a"),
            std::string::npos);

  // A kind longer than 20 characters is compared by its first 20.
  panel("Terceros");
  elegir("CboTipTer", "Proveedor de servicios");
  generar();
  l = compararConDorado("maeterdt_proveedor.kwd");
  ASSERT_EQ(l.size(), 5u);
  EXPECT_NE(l[4].find("Distribuidora del Caribe"), std::string::npos);

  // Exportable: the name parts trimmed; a company name only leaves five bars
  // between the check digit and it.
  panel("Terceros", true, true);
  elegirEntrada("CboTipTer", "");
  generar();
  l = compararConDorado("maeterex.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\MAETEREX.KWX");
  EXPECT_EQ(l[5].substr(0, 122),
            "|detalle|        830,111,222|5|||||Distribuidora del Caribe SAS||Carrera 45 No. "
            "12-30 Bodega 7|6051234             |08001|");
  EXPECT_EQ(l[5].substr(l[5].size() - 21), "|ventas@caribe.co|31|");
  EXPECT_NE(l[4].find("|2|Juan|Carlos|P\xE9rez|G\xF3mez|||Calle 10 # 5-20|3001234567"),
            std::string::npos)
      << l[4];

  // A kind nobody has: the message and no file.
  root().execute("DELETE FROM tervinculo WHERE tvinc_vincid = 5");
  panel("Terceros");
  elegir("CboTipTer", "Vendedor");
  sinRegistrosConPrograma();
}

}  // namespace
}  // namespace teskal::erp::reports::testing
