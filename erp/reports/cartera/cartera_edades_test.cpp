// The ageing of receivables and payables runs headless from the reports
// form: the three layouts against golden copies, the five ranges by days,
// the documents not yet due, the company kind that ages from the issue date,
// the link kinds and the documents in the company's or customer's favour.
#include <algorithm>

#include "common/text/text_routines.h"
#include "erp/reports/cartera/cartera_fixture.h"
#include "reporting/cartera/edades.h"
#include "reporting/formato_informe.h"

namespace teskal::erp::reports::testing {
namespace {

class CarteraEdadesTest : public CarteraBase {
 protected:
  void corte(const char* titulo, const char* fecha, bool detallado, bool exporta = false) {
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", fecha);
    forms::headless::type(*f, "TxtCtaIni", "1");
    forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
    forms::headless::click(*f, "OptCodigo");
    marcar(*f, "ChkDetallado", detallado);
    marcar(*f, "ChkExporta", exporta);
    forms::headless::type(*f, "TxtTer", "");
  }
};

// The fields of a record after its section name.
std::vector<std::string> campos(const std::string& r) {
  std::vector<std::string> c;
  std::size_t desde = r.find('|', 1) + 1;
  for (std::size_t hasta; (hasta = r.find('|', desde)) != std::string::npos; desde = hasta + 1)
    c.push_back(r.substr(desde, hasta - desde));
  return c;
}

TEST_F(CarteraEdadesTest, TheFiveRangesByDaysPastDue) {
  struct Caso {
    std::int64_t dias;
    int rango;
  };
  const Caso casos[] = {{0, 0},  {30, 0},  {31, 1},  {60, 1},  {61, 2}, {90, 2},
                        {91, 3}, {120, 3}, {121, 4}, {900, 4}, {-1, -1}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dias);
    EXPECT_EQ(reporting::columnaEdad(c.dias), c.rango);
  }
  // The same days through the report: one document each, due that many
  // days before the cut-off; the one not yet due counts in the totals only.
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (9, 'Cliente de Edades')");
  int n = 0;
  for (const Caso& c : casos) {
    data::Recordset d(root(), "SELECT CAST(DATE_SUB('2024-06-30', INTERVAL ? DAY) AS CHAR) AS v",
                      {c.dias});
    const std::string vence = d["v"].str();
    const std::string num = std::to_string(100 + n++);
    const std::string v = cabeza("FV", num.c_str(), "2024-01-02", 9);
    linea(v, {"130510", 9, "100", "0", "FV", num.c_str(), "Edad", vence.c_str()});
  }
  corte("Cuentas por Cobrar - Edades", "2024/06/30", true);
  forms::headless::type(*f, "TxtTer", "9");
  const auto l = correr();
  const auto detalles = seccion(l, "|detalle|");
  ASSERT_EQ(detalles.size(), std::size(casos));
  for (std::size_t i = 0; i < detalles.size(); ++i) {
    SCOPED_TRACE(casos[i].dias);
    const auto c = campos(detalles[i]);
    ASSERT_EQ(c.size(), 26u);
    EXPECT_EQ(c[20], a22("100.00"));
    for (int r = 0; r < 5; ++r)
      EXPECT_EQ(c[21 + r], a22(r == casos[i].rango ? "100.00" : "0.00")) << r;
  }
  const auto total = campos(seccion(l, "|totcartera|").at(0));
  EXPECT_EQ(total, (std::vector<std::string>{a22("1,100.00"), a22("200.00"), a22("200.00"),
                                             a22("200.00"), a22("200.00"), a22("200.00")}));
}

TEST_F(CarteraEdadesTest, ReceivablesInTheirThreeLayouts) {
  corte("Cuentas por Cobrar - Edades", "2024/02/29", true);
  generar();
  auto l = compararConDorado("tescxcedades.kwd");
  ASSERT_EQ(l.size(), 12u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXCEDADES.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/02/29|" + std::string(30, ' ') + "|");
  // The line without a document first, dated by its voucher, no due date.
  auto c = campos(l[4]);
  EXPECT_EQ(c[14], "     ");
  EXPECT_EQ(c[16], "2024-02-21");
  EXPECT_EQ(c[17], "0001/01/01");
  EXPECT_EQ(c[18], "    0");
  c = campos(l[5]);
  EXPECT_EQ(c[17], "2024/02/09");
  EXPECT_EQ(c[18], "   20");
  EXPECT_EQ(c[19], "V ");
  // Not yet due: in the totals only.
  c = campos(l[6]);
  EXPECT_EQ(c[19], "xV");
  EXPECT_EQ(c[21], a22("0.00"));
  EXPECT_EQ(campos(l[7]), (std::vector<std::string>{a22("1,105.00"), a22("605.00"), a22("0.00"),
                                                    a22("0.00"), a22("0.00"), a22("0.00")}));
  EXPECT_EQ(campos(l[11])[0], a22("1,115.00"));

  corte("Cuentas por Cobrar - Edades", "2024/02/29", false);
  generar();
  l = compararConDorado("tescxcedadesr.kwd");
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXCEDADESR.KWX");
  c = campos(l[3]);
  EXPECT_EQ(c[0], std::string(19, ' ') + "3");
  EXPECT_EQ(c[1].substr(0, 6), "Ana Pe");
  EXPECT_EQ(c[2], a22("1,105.00"));

  corte("Cuentas por Cobrar - Edades", "2024/02/29", true, true);
  generar();
  l = compararConDorado("tescxcedadese.kwd");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXCEDADESE.KWX");
  EXPECT_EQ(seccion(l, "|detalle|").size(), 4u);
  EXPECT_EQ(l.back().size(), 643u);
}

// The payables' third parties: an entry that is not digits alone is left
// out, so a list of none such lists every third party.
TEST_F(CarteraEdadesTest, PayablesLeaveOutEntriesThatAreNoIds) {
  for (const char* terceros : {"", "abc", " x1 , ,abc"}) {
    SCOPED_TRACE(terceros);
    corte("Cuentas por Pagar - Edades", "2024/02/29", true);
    forms::headless::type(*f, "TxtTer", terceros);
    generar();
    compararConDorado("tescxpedades.kwd");
  }
}

// The block of third party 0 that opens a listing: the payables' starts as
// that party, so it gets no heading and a blank name in its summary total;
// the receivables' opens it as any other.
TEST_F(CarteraEdadesTest, AFirstBlockOfThirdPartyZero) {
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (0, 'Sin tercero')");
  const std::string cp = cabeza("CP", "5", "2024-02-01", 0);
  linea(cp, {"220505", 0, "0", "70", "CP", "5", "Sin tercero", "2024-02-20"});
  const std::string fv = cabeza("FV", "5", "2024-02-01", 0);
  linea(fv, {"130505", 0, "80", "0", "FV", "5", "Sin tercero", "2024-02-20"});
  const std::string cero = std::string(19, ' ') + "0";
  const std::string nombre = "Sin tercero" + std::string(39, ' ');
  struct Caso {
    const char* titulo;
    bool detallado;
    std::vector<std::string> secciones;  // the first records after the headers
    std::string nombreTotal;             // summary: the first total's name
    const char* total;                   // summary: the first total's amount
  };
  const Caso casos[] = {
      {"Cuentas por Pagar - Edades",
       true,
       {"|detalle|", "|totcliente|", "|cliente|", "|detalle|", "|totcliente|", "|totcartera|"},
       "",
       ""},
      {"Cuentas por Pagar - Edades",
       false,
       {"|totcliente|", "|totcliente|", "|totcartera|"},
       std::string(50, ' '),
       "70.00"},
      {"Cuentas por Cobrar - Edades",
       true,
       {"|cliente|", "|detalle|", "|totcliente|", "|cliente|"},
       "",
       ""},
      {"Cuentas por Cobrar - Edades", false, {"|totcliente|", "|totcliente|"}, nombre, "80.00"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.titulo) + (c.detallado ? ", detallado" : ", resumido"));
    corte(c.titulo, "2024/02/29", c.detallado);
    const auto l = correr();
    ASSERT_GE(l.size(), 3 + c.secciones.size());
    for (std::size_t i = 0; i < c.secciones.size(); ++i)
      EXPECT_EQ(l[3 + i].substr(0, c.secciones[i].size()), c.secciones[i]) << i;
    if (c.detallado) {
      // The party's own detail carries its id and name either way.
      const std::string& detalle = l[c.secciones[0] == "|detalle|" ? 3 : 4];
      EXPECT_NE(detalle.find("|" + cero + "|" + nombre + "|"), std::string::npos) << detalle;
      continue;
    }
    const auto t = campos(l[3]);
    ASSERT_GE(t.size(), 3u);
    EXPECT_EQ(t[0], cero);
    EXPECT_EQ(t[1], c.nombreTotal);
    EXPECT_EQ(t[2], a22(c.total));
  }
}

// A total of more than 14 whole digits prints its last 14, in the third
// party's total, the grand total and their range columns alike.
TEST_F(CarteraEdadesTest, TotalsPrintTheirLastFourteenDigits) {
  for (const char* num : {"2", "3"}) {
    const std::string cp = cabeza("CP", num, "2024-02-10", 4567);
    linea(cp, {"220505", 4567, "0", "60000000000000", "CP", num, "Grande", "2024-02-20"});
  }
  corte("Cuentas por Pagar - Edades", "2024/02/29", true);
  const auto l = correr();
  const auto detalles = seccion(l, "|detalle|");
  EXPECT_EQ(std::count_if(detalles.begin(), detalles.end(),
                          [](const std::string& r) {
                            return campos(r).at(20) == a22("60,000,000,000,000.00");
                          }),
            2);
  for (const char* s : {"|totcliente|", "|totcartera|"}) {
    SCOPED_TRACE(s);
    const auto c = campos(seccion(l, s).at(0));
    EXPECT_EQ(c.at(0), a22("20,000,000,000,550.00"));
    EXPECT_EQ(c.at(1), a22("20,000,000,000,550.00"));
  }
}

// The seller of an invoice relation is named by the third party of its id,
// id 0 included; a document with no relation has seller 0 and no name.
TEST_F(CarteraEdadesTest, TheSellerIsTheThirdPartyOfTheRelationsId) {
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (0, 'Mostrador')");
  root().execute(
      "INSERT INTO movinv_rel_facturas (empresa, tfac, nfac, fac_vendedor) VALUES "
      "(?, 'FV', '1', 0), (?, 'FV', '3', 7)",
      {kEmpresa, kEmpresa});
  corte("Cuentas por Cobrar - Edades", "2024/02/29", true);
  const auto l = correr();
  struct Caso {
    const char* documento;
    std::string id;
    std::string nombre;
  };
  const Caso casos[] = {
      {"1", std::string(16, '0'), reporting::enAncho("Mostrador", 50)},
      {"3", std::string(15, '0') + "7", reporting::enAncho("Distribuidora del Caribe SAS", 50)},
      {"", std::string(16, '0'), std::string(50, ' ')},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.documento);
    const auto detalles = seccion(l, "|detalle|");
    const auto d = std::find_if(detalles.begin(), detalles.end(), [&](const std::string& r) {
      const std::string n = campos(r)[15];
      const std::size_t desde = n.find_first_not_of(' ');
      return (desde == std::string::npos ? "" : common::sinBlancosFinales(n.substr(desde))) ==
             caso.documento;
    });
    ASSERT_NE(d, detalles.end());
    EXPECT_EQ(campos(*d)[12], caso.id);
    EXPECT_EQ(campos(*d)[13], caso.nombre);
  }
}

// The cost centre and the project are the invoice relation's, or the line's
// when the document has none; their names are the relation's only, so a
// document without a relation shows the line's codes with blank names.
TEST_F(CarteraEdadesTest, TheCentreAndProjectNamesComeFromTheRelation) {
  // The relations another case left stay in the suite's database.
  root().execute("DELETE FROM movinv_rel_facturas WHERE empresa = ?", {kEmpresa});
  root().execute(
      "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'QC1', 'Ventas'), "
      "(?, 'QC2', 'Planta')",
      {kEmpresa, kEmpresa});
  root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (?, 'QP1', 'Obra')",
                 {kEmpresa});
  root().execute("UPDATE movctb_det_2024 SET lmov_cen = 'QC1', lmov_proy = 'QP1'");
  root().execute(
      "INSERT INTO movinv_rel_facturas (empresa, tfac, nfac, fac_cen, fac_proy) VALUES "
      "(?, 'FV', '1', 'QC2', 'QP1')",
      {kEmpresa});
  corte("Cuentas por Cobrar - Edades", "2024/02/29", true);
  const auto l = correr();
  struct Caso {
    const char* documento;
    const char* centro;
    std::string nombreCentro;
    std::string nombreProyecto;
  };
  const Caso casos[] = {
      {"1", "QC2  ", reporting::enAncho("Planta", 50), reporting::enAncho("Obra", 50)},
      {"3", "QC1  ", std::string(50, ' '), std::string(50, ' ')},
  };
  const auto detalles = seccion(l, "|detalle|");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.documento);
    const auto d = std::find_if(detalles.begin(), detalles.end(), [&](const std::string& r) {
      const std::string n = campos(r)[15];
      const std::size_t desde = n.find_first_not_of(' ');
      return desde != std::string::npos &&
             common::sinBlancosFinales(n.substr(desde)) == caso.documento;
    });
    ASSERT_NE(d, detalles.end());
    const auto c = campos(*d);
    EXPECT_EQ(c[6], caso.centro);
    EXPECT_EQ(c[7], caso.nombreCentro);
    EXPECT_EQ(c[8], "QP1  ");
    EXPECT_EQ(c[9], caso.nombreProyecto);
  }
  root().execute("DELETE FROM movinv_rel_facturas WHERE empresa = ?", {kEmpresa});
}

TEST_F(CarteraEdadesTest, FavourIssueDateLinksAndNoRows) {
  // The customer's favour lowers the range of its days and the totals.
  const std::string nc = cabeza("NC", "2", "2024-02-25", 3);
  linea(nc, {"130505", 3, "0", "700", "FV", "1", "Nota a favor"});
  corte("Cuentas por Cobrar - Edades", "2024/02/29", false);
  auto l = correr();
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(campos(l[3])[2], a22("405.00"));
  EXPECT_EQ(campos(l[3])[3], a22("-95.00"));

  // A link kind by name for receivables: only the linked third party.
  root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (7, 5), (4567, 2)");
  corte("Cuentas por Cobrar - Edades", "2024/02/29", false);
  elegir("CboTipTer", "Vendedor");
  l = correr();
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[1].substr(l[1].size() - 31), "Vendedor" + std::string(22, ' ') + "|");
  EXPECT_EQ(campos(l[3])[0], std::string(19, ' ') + "7");
  // Nothing open: no file, no message, nothing started.
  const auto nada = [&] {
    f->generar();
    EXPECT_TRUE(h.messages.empty());
    h.messages.clear();
    EXPECT_TRUE(archivos().empty());
    EXPECT_FALSE(std::filesystem::exists(folder() / "llamada.txt"));
  };
  // Payables by the kind's name too: the supplier linked as "Empleado".
  corte("Cuentas por Pagar - Edades", "2024/02/29", true);
  elegir("CboTipTer", "Empleado");
  l = correr();
  ASSERT_EQ(seccion(l, "|detalle|").size(), 1u);
  corte("Cuentas por Pagar - Edades", "2024/02/29", true);
  elegir("CboTipTer", "Ingeniero");
  nada();
  // Payables age from the due date, or the issue date for the company kind
  // that says so; the branch and seller fields stay blank at their widths.
  corte("Cuentas por Pagar - Edades", "2024/02/29", true);
  generar();
  l = compararConDorado("tescxpedades.kwd");
  ASSERT_EQ(l.size(), 7u);
  auto c = campos(l[4]);
  ASSERT_EQ(c.size(), 26u);
  EXPECT_EQ(c[4], std::string(5, ' '));
  EXPECT_EQ(c[12], std::string(16, ' '));
  EXPECT_EQ(c[17], "2024/01/30");
  EXPECT_EQ(c[18], "   30");
  EXPECT_EQ(c[21], a22("550.00"));
  linkageEmpresa().tipo = "Tavrelline";
  corte("Cuentas por Pagar - Edades", "2024/02/29", true);
  l = correr();
  c = campos(l.at(4));
  EXPECT_EQ(c[18], "   40");
  EXPECT_EQ(c[22], a22("550.00"));
  // Receivables of that kind age from the issue date too; a line without a
  // document has none, so it is 0 days old, whatever its voucher's date.
  corte("Cuentas por Cobrar - Edades", "2024/02/29", true);
  l = correr();
  const auto detalles = seccion(l, "|detalle|");
  ASSERT_EQ(detalles.size(), 4u);
  EXPECT_EQ(campos(detalles[0])[16], "2024-02-21");
  EXPECT_EQ(campos(detalles[0])[18], "    0");
  EXPECT_EQ(campos(detalles[0])[21], a22("5.00"));
  EXPECT_EQ(campos(detalles[1])[16], "2024-01-10");
  EXPECT_EQ(campos(detalles[1])[18], "   50");
  EXPECT_EQ(campos(detalles[1])[22], a22("-100.00"));
  // The kind is matched as written: another spelling ages from the due date.
  linkageEmpresa().tipo = "TAVRELLINE";
  corte("Cuentas por Pagar - Edades", "2024/02/29", true);
  l = correr();
  linkageEmpresa().tipo = "";
  EXPECT_EQ(campos(l.at(4))[18], "   30");
  // Nothing open at the cut-off.
  corte("Cuentas por Pagar - Edades", "2024/01/05", true);
  nada();
  corte("Cuentas por Cobrar - Edades", "2024/01/05", true);
  nada();
}

}  // namespace
}  // namespace teskal::erp::reports::testing
