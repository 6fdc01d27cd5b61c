// The voucher listings and the sales closing run headless from the reports
// form: their data files against golden copies, the payment lines they take,
// the third parties, the year of the start date, and the closing's branch
// and user conditions, labels and totals.
#include <algorithm>

#include "common/session/session_records.h"
#include "erp/reports/tesoreria/tesoreria_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class TesoreriaListadosTest : public TesoreriaBase {};

std::size_t contarSeccion(const std::vector<std::string>& l, std::string_view seccion) {
  std::size_t n = 0;
  for (const std::string& r : l)
    if (r.rfind(seccion, 0) == 0) ++n;
  return n;
}

TEST_F(TesoreriaListadosTest, DisbursementAndPayableListings) {
  struct Caso {
    const char* dorado;
    const char* titulo;
    const char* desde;
    const char* hasta;
    const char* terceros;
    std::size_t detalles;
    const char* total;
  };
  const Caso casos[] = {
      // Two cheques of one voucher, the annulled one at $0; "PAG" is no payment line.
      {"tesconcde.kwd", "Comprobantes de Egreso", "2024/01/01", "2024/01/31", "", 3, "$500"},
      {"tesconcde_terceros.kwd", "Comprobantes de Egreso", "2024/01/01", "2024/01/31", "3,,7", 3,
       "$500"},
      // The start date's year only: December's disbursement, not January's.
      {"tesconcde_2023.kwd", "Comprobantes de Egreso", "2023/12/15", "2024/01/15", "", 1, "$10"},
      // A payable without bank data.
      {"tesconcxp.kwd", "Cuentas por Pagar", "2024/01/01", "2024/01/31", "", 1, "$850"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    panel(c.titulo, c.desde, c.hasta);
    forms::headless::type(*f, "TxtTer", c.terceros);
    generar();
    const auto l = compararConDorado(c.dorado);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCONCDE.KWX");
    EXPECT_EQ(l[1], std::string("|EMPRESA|Comercial Andina|") + c.desde + "|" + c.hasta + "|");
    EXPECT_EQ(contarSeccion(l, "|detalle|"), c.detalles);
    EXPECT_EQ(l.back(), "|total|" + std::string(15 - strlen(c.total), ' ') + c.total + "|");
    EXPECT_EQ(forms::mousePointer(), 0);
  }
  // The annulled voucher: its state and $0.
  panel("Comprobantes de Egreso", "2024/01/01", "2024/01/31");
  generar();
  const auto l = compararConDorado("tesconcde.kwd");
  EXPECT_NE(l[5].find("|CE   |2    "), std::string::npos) << l[5];
  EXPECT_NE(l[5].find("|             $0|"), std::string::npos) << l[5];
  EXPECT_NE(l[5].find("|Anulado   |"), std::string::npos) << l[5];
  // A name of more than 30 characters is cut to 30.
  EXPECT_NE(l[3].find("|Distribuidora de Alimentos y B|"), std::string::npos) << l[3];

  // Only third party 3: no disbursement of theirs.
  panel("Comprobantes de Egreso", "2024/01/01", "2024/01/31");
  forms::headless::type(*f, "TxtTer", ",3");
  sinRegistros();
  // Rows without a payment line: the no-rows message, nothing started, and
  // the whole file with its $0 total left where it is.
  const std::string v = cabeza(2024, "CE", "5", "2024-03-05", 7);
  linea(2024, v, {"220505", "10", "0"});
  panel("Comprobantes de Egreso", "2024/03/01", "2024/03/31");
  forms::headless::type(*f, "TxtTer", "");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Reportes");
  EXPECT_EQ(h.messages[0].style, 16);
  h.messages.clear();
  EXPECT_FALSE(std::filesystem::exists(folder() / "llamada.txt"));
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  const auto d = lineas(leer(kwd[0]));
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(d[0], "TEMPLATE=REPORTES\\TESCONCDE.KWX");
  EXPECT_EQ(d[1].rfind("|EMPRESA|", 0), 0u);
  EXPECT_EQ(d[2].rfind("|NITEMPRESA|", 0), 0u);
  EXPECT_EQ(d[3], "|total|" + std::string(13, ' ') + "$0|");
  std::filesystem::remove(kwd[0]);
}

// The listings' third parties: an entry that is not digits alone is left
// out, so a list of none such lists every third party.
TEST_F(TesoreriaListadosTest, ListingsLeaveOutEntriesThatAreNoIds) {
  struct Caso {
    const char* titulo;
    const char* terceros;
    const char* dorado;
  };
  for (const Caso& c : {Caso{"Comprobantes de Egreso", "abc", "tesconcde.kwd"},
                        Caso{"Comprobantes de Egreso", "x1,3,,7", "tesconcde_terceros.kwd"},
                        Caso{"Recibos de Caja", " abc ,", "tesrdcres.kwd"}}) {
    SCOPED_TRACE(std::string(c.titulo) + " " + c.terceros);
    panel(c.titulo, "2024/01/01", "2024/01/31");
    forms::headless::type(*f, "TxtTer", c.terceros);
    generar();
    compararConDorado(c.dorado);
  }
}

TEST_F(TesoreriaListadosTest, CashReceiptListing) {
  panel("Recibos de Caja", "2024/01/01", "2024/01/31");
  generar();
  const auto l = compararConDorado("tesrdcres.kwd");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESRDCRES.KWX");
  // $10 and $20 make $31: cents count in the total.
  EXPECT_NE(l[3].find("|            $10|Efectivo  |"), std::string::npos) << l[3];
  EXPECT_NE(l[4].find("|            $20|Clearing N|"), std::string::npos) << l[4];
  EXPECT_EQ(l.back(), "|total|            $31|");
  // The dates year first when the server gives them day first.
  linkageFormatoFec().orden = "DMA";
  panel("Recibos de Caja", "2024/01/01", "2024/01/31");
  elegir("CboTipoCom", "RC");
  generar();
  const auto d = compararConDorado("tesrdcres_rc.kwd");
  EXPECT_NE(d[3].find("|2024/01/05|"), std::string::npos) << d[3];
  panel("Recibos de Caja", "2024/02/01", "2024/01/31");
  sinRegistros();
}

// The listings hold each amount without its sign and print its last 11
// whole digits: a negative line adds as positive, a larger one loses its
// leading digits, in the lines and in the grand total alike.
TEST_F(TesoreriaListadosTest, ListingsTakeAmountsUnsignedAndCutToElevenDigits) {
  const std::string ce = cabeza(2024, "CE", "5", "2024-03-05", 7);
  const std::string rc = cabeza(2024, "RC", "5", "2024-03-05", 3);
  for (const char* v : {"-40", "300", "123456789012.50"}) {
    linea(2024, ce, {"111005", "0", v, "pag"});
    linea(2024, rc, {"110505", v, "0", "pag"});
  }
  for (const char* titulo : {"Comprobantes de Egreso", "Recibos de Caja"}) {
    SCOPED_TRACE(titulo);
    panel(titulo, "2024/03/01", "2024/03/31");
    const auto l = correr();
    ASSERT_EQ(l.size(), 7u);
    EXPECT_NE(l[3].find("|            $40|"), std::string::npos) << l[3];
    EXPECT_NE(l[4].find("|           $300|"), std::string::npos) << l[4];
    EXPECT_NE(l[5].find("|$23,456,789,012|"), std::string::npos) << l[5];
    EXPECT_EQ(l.back(), "|total|$23,456,789,352|");
  }
}

TEST_F(TesoreriaListadosTest, SalesClosingByUserKindAndBranch) {
  struct Caso {
    const char* dorado;
    const char* tipoUsuario;
    const char* usuario;
    const char* propia;
    const char* lista;
    const char* hasta;
    std::size_t etiquetas;  // "|totfpago|" records
  };
  const Caso casos[] = {
      // More than twenty labels: the first twenty get their totals.
      {"tescierre.kwd", "A", "ana", "", "", "2024/01/31", 20},
      {"tescierre_00002.kwd", "U", "luis", "00002", "", "2024/02/29", 2},
      {"tescierre_usr.kwd", "U", "ana", "", "USR", "2024/01/31", 20},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    linkageUsuario().tipo = c.tipoUsuario;
    linkageUsuario().usuario = c.usuario;
    linkageDefaultInv().sucursal = c.propia;
    panel("Cierre de Ventas", "2024/01/01", c.hasta);
    if (*c.lista) elegir("CboSuc", c.lista);
    generar();
    const auto l = compararConDorado(c.dorado);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCIERRE.KWX");
    // The credit note's two equal returns, 40 on each receivable account,
    // both lower the closing.
    if (c.etiquetas != 2) {
      EXPECT_NE(
          std::find(l.begin(), l.end(), "|tottipodoc|NC   |" + std::string(16, ' ') + "-80.00|"),
          l.end());
    }
    EXPECT_EQ(contarSeccion(l, "|totfpago|"), c.etiquetas);
    EXPECT_EQ(l.back(), "|fininforme||");
  }
  // A blank label summing to zero is a free entry: it gets no total of its own.
  linkageUsuario().tipo = "A";
  linkageDefaultInv().sucursal = "";
  const std::string fv = documento("FV", "9", "2024-03-01", "S1", "ana");
  pago(fv, "Contado", "", "0");
  pago(fv, "Contado", "Bono", "5");
  panel("Cierre de Ventas", "2024/03/01", "2024/03/31");
  generar();
  const auto l = compararConDorado("tescierre_sin_etiqueta.kwd");
  EXPECT_EQ(contarSeccion(l, "|detalle|"), 2u);
  EXPECT_EQ(contarSeccion(l, "|totfpago|"), 1u);
  EXPECT_EQ(l[l.size() - 2], "|totfpago|Bono      |" + std::string(18, ' ') + "5.00|");

  // An administrator's "USR" is the branch "USR  ": nothing there.
  linkageUsuario().tipo = "A";
  linkageDefaultInv().sucursal = "";
  panel("Cierre de Ventas", "2024/01/01", "2024/01/31");
  elegir("CboSuc", "USR");
  sinRegistros();
}

// Twenty payment totals, in the order their labels are first met: a label
// after them is listed and counted in its type's subtotal, in no total. An
// amount of 15 integer digits prints its lowest 14, in its line and in its
// total; the type's subtotal keeps 14 too. Both closings alike.
TEST_F(TesoreriaListadosTest, TheClosingKeepsTwentyPaymentTotalsAndAmountsAtFourteenDigits) {
  linkageUsuario().tipo = "A";
  linkageDefaultInv().sucursal = "";
  const auto impreso = [](const std::string& monto) {
    return std::string(22 - monto.size(), ' ') + monto;
  };
  const std::string fv = documento("FV", "20", "2024-04-10", "S1", "ana");
  std::vector<std::string> totales;
  for (int i = 1; i <= 21; ++i) {
    const std::string forma = (i < 10 ? "F0" : "F") + std::to_string(i);
    pago(fv, "Contado", forma, i == 1 ? "123456789012345.67" : "1.00");
    if (i <= 20)
      totales.push_back("|totfpago|" + forma + "       |" +
                        impreso(i == 1 ? "23,456,789,012,345.67" : "1.00") + "|");
  }
  for (const char* titulo : {"Cierre de Ventas", "Cierre de Ventas Detallado"}) {
    SCOPED_TRACE(titulo);
    panel(titulo, "2024/04/01", "2024/04/30");
    const auto l = correr();
    std::vector<std::string> t;
    for (const std::string& r : l)
      if (r.rfind("|totfpago|", 0) == 0) t.push_back(r);
    EXPECT_EQ(t, totales);
    EXPECT_EQ(contarSeccion(l, "|detalle|"), 21u);
    const std::string largo = "|F01       |" + impreso("23,456,789,012,345.67") + "|";
    EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const std::string& r) {
      return r.rfind("|detalle|", 0) == 0 && r.size() > largo.size() &&
             r.compare(r.size() - largo.size(), largo.size(), largo) == 0;
    }));
    EXPECT_NE(std::find(l.begin(), l.end(),
                        "|tottipodoc|FV   |" + impreso("23,456,789,012,365.67") + "|"),
              l.end());
  }
}

// An ordinary user's session with the treasury reports' rights gets the same
// listing and closing as the administrator.
TEST_F(TesoreriaListadosTest, AnOrdinaryUserRunsTheListingsAndTheClosing) {
  f->close();
  const std::string id = uniqueId("tsl");
  signIn(id, "U");
  linkageUsuario().nombre = "Ana Administradora";
  for (const char* opcion : {"R3", "R3/1", "R3/2"}) {
    const std::string o = opcion;
    const auto barra = o.find('/');
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES (?, ?, 'op', "
        "?, ?)",
        {kEmpresa, id, o.substr(0, barra), barra == std::string::npos ? "" : o.substr(barra + 1)});
  }
  root().execute("CALL SP_DERECHOS_CUENTA(?)", {id});
  f = abrir();
  panel("Comprobantes de Egreso", "2024/01/01", "2024/01/31");
  generar();
  compararConDorado("tesconcde.kwd");
  panel("Recibos de Caja", "2024/01/01", "2024/01/31");
  generar();
  compararConDorado("tesrdcres.kwd");
  panel("Cierre de Ventas Detallado", "2024/01/01", "2024/01/31");
  generar();
  compararConDorado("tescierredet.kwd");
}

TEST_F(TesoreriaListadosTest, DetailedSalesClosing) {
  panel("Cierre de Ventas Detallado", "2024/01/01", "2024/01/31");
  generar();
  const auto l = compararConDorado("tescierredet.kwd");
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCIERREDET.KWX");
  // The credit note returns 80 on two receivable accounts, 40 each: two
  // equal rows, both listed and both counted.
  std::size_t nota = 0;
  for (const std::string& r : l)
    if (r.rfind("|detalle|NC   |", 0) == 0) ++nota;
  EXPECT_EQ(nota, 2u);
  // The note counts negative, whole, in its type's subtotal.
  bool subtotal = false;
  for (const std::string& r : l)
    if (r == "|tottipodoc|NC   |" + std::string(16, ' ') + "-80.00|") subtotal = true;
  EXPECT_TRUE(subtotal);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
