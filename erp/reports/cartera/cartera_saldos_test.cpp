// The balances of receivables and payables at a cut-off date run headless
// from the reports form: their data files against golden copies, the days
// and overdue flags, the customer's favour, the third parties and filters.
#include "erp/reports/cartera/cartera_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

class CarteraSaldosTest : public CarteraBase {
 protected:
  void corte(const char* titulo, const char* fecha) {
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", fecha);
    forms::headless::type(*f, "TxtCtaIni", "1");
    forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
    forms::headless::type(*f, "TxtTer", "");
  }
  // Nothing open: no file, no message, nothing started.
  void nada() {
    f->generar();
    EXPECT_TRUE(h.messages.empty());
    h.messages.clear();
    EXPECT_TRUE(archivos().empty());
    EXPECT_FALSE(std::filesystem::exists(folder() / "llamada.txt"));
  }
};

TEST_F(CarteraSaldosTest, DaysAndOverdueFlags) {
  struct Caso {
    std::int64_t dias;
    const char* texto;
    const char* marca;
  };
  const Caso casos[] = {{0, "    0", "xV"},   {30, "   30", "V "},     {31, "   31", "V "},
                        {121, "  121", "V "}, {-1, "    1", "xV"},     {-5, "    5", "xV"},
                        {5, "    5", "V "},   {-12000, "12000", "  "}, {123456, "23456", "V "}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dias);
    EXPECT_EQ(diasCartera(c.dias), c.texto);
    EXPECT_EQ(vencidoCartera(c.dias), c.marca);
  }
  EXPECT_EQ(idCartera(0), std::string(19, ' ') + "0");
  EXPECT_EQ(idCartera(1234567890123456), "1234,567,890,123,456");
}

TEST_F(CarteraSaldosTest, ReceivablesByThirdPartyWithTheirOpenDocuments) {
  corte("Saldo de Cuentas por Cobrar", "2024/02/29");
  generar();
  const auto l = compararConDorado("tescxcsaldo.kwd");
  ASSERT_EQ(l.size(), 11u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXCSALDO.KWX");
  // No filter: a single blank.
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/02/29| |");
  EXPECT_EQ(l[3].substr(0, 32), "|cliente|" + std::string(19, ' ') + "3|An");
  // Due on 2024/02/09: 20 days overdue.
  EXPECT_NE(l[4].find("|2024-01-10|2024-02-09|   20|V |" + a22("600.00") + "|"), std::string::npos)
      << l[4];
  // Due on 2024/03/21: not yet due, 21 days ahead.
  EXPECT_NE(l[5].find("|2024-02-20|2024-03-21|   21|xV|" + a22("500.00") + "|"), std::string::npos)
      << l[5];
  EXPECT_EQ(l[6], "|totcliente|" + a22("1,100.00") + "|");
  // A document without a due date: 0 days; the cancelled invoice two is left out.
  EXPECT_NE(l[8].find("|    0|xV|" + a22("10.00") + "|"), std::string::npos) << l[8];
  EXPECT_EQ(l[9], "|totcliente|" + a22("10.00") + "|");
  EXPECT_EQ(l[10], "|totcartera|" + a22("1,110.00") + "|");
}

TEST_F(CarteraSaldosTest, ABalanceInTheCustomersFavourLowersTheTotals) {
  const std::string nc = cabeza("NC", "2", "2024-02-25", 3);
  linea(nc, {"130510", 3, "0", "600", "FV", "3", "Nota a favor"});
  corte("Saldo de Cuentas por Cobrar", "2024/02/29");
  const auto l = correr();
  ASSERT_EQ(l.size(), 11u);
  EXPECT_NE(l[5].find("|2024-02-20|[S/FAVOR] |    0|  |" + a22("-100.00") + "|"), std::string::npos)
      << l[5];
  EXPECT_EQ(l[6], "|totcliente|" + a22("500.00") + "|");
  EXPECT_EQ(l[10], "|totcartera|" + a22("510.00") + "|");
}

TEST_F(CarteraSaldosTest, ThirdPartiesFiltersAndOrder) {
  struct Caso {
    const char* terceros;
    std::size_t clientes;
  };
  for (const Caso& c :
       {Caso{"3,,7", 2}, Caso{",7", 1}, Caso{" , ", 2}, Caso{"1,2,4,5,6,8,9,10,11,12,7", 0}}) {
    SCOPED_TRACE(c.terceros);
    corte("Saldo de Cuentas por Cobrar", "2024/02/29");
    forms::headless::type(*f, "TxtTer", c.terceros);
    if (c.clientes == 0) {
      nada();
      continue;
    }
    EXPECT_EQ(seccion(correr(), "|cliente|").size(), c.clientes);
  }
  // A letter in the receivables' list is refused before anything runs.
  corte("Saldo de Cuentas por Cobrar", "2024/02/29");
  forms::headless::type(*f, "TxtTer", "3, 7x");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El tercero 7x no es un número de identificación válido");
  EXPECT_EQ(h.messages[0].style, 16);
  h.messages.clear();
  EXPECT_TRUE(archivos().empty());
  // By name: Ana Peña before Distribuidora; the branch filter keeps 00002's
  // lines and writes its caption.
  corte("Saldo de Cuentas por Cobrar", "2024/02/29");
  forms::headless::click(*f, "OptNombre");
  elegir("CboSuc", "00002");
  const auto l = correr();
  ASSERT_EQ(seccion(l, "|cliente|").size(), 1u);
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2024/02/29|Sucursal : - Norte" + std::string(13, ' ') +
                      std::string(10, ' ') + " |");

  // A seller whose name has an accent: Ana Peña sells to Distribuidora only.
  root().execute(
      "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) SELECT 3, vinc_id FROM "
      "ref_tervinculos WHERE vinc_nombre = 'Vendedor'");
  root().execute("UPDATE mae_terceros SET TER_VENDEDOR = 3 WHERE TER_NIT = 7");
  corte("Saldo de Cuentas por Cobrar", "2024/02/29");
  elegir("CboVen", "Ana Peña");
  const auto v = correr();
  const auto clientes = seccion(v, "|cliente|");
  ASSERT_EQ(clientes.size(), 1u);
  EXPECT_NE(clientes[0].find("Distribuidora del Caribe"), std::string::npos);
}

// The receivables' routine gets the panel's values as typed, trailing blanks
// removed, and the order flag in capitals: a stand-in says what it got.
TEST_F(CarteraSaldosTest, TheReceivablesRoutineTakesThePanelsValuesAsTyped) {
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_tessaldoc(IN e INT UNSIGNED, IN c VARCHAR(10), "
      "IN a VARCHAR(20), IN b VARCHAR(20), IN t VARCHAR(200), IN s VARCHAR(5), IN n VARCHAR(5), "
      "IN p VARCHAR(10), IN z VARCHAR(5), IN v BIGINT UNSIGNED, IN k VARCHAR(20), "
      "IN o VARCHAR(1)) BEGIN DECLARE m VARCHAR(500) DEFAULT CONCAT('[', CONCAT_WS('][', c, a, "
      "b, t, s, n, p, z, v, k, o), ']'); SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = m; END");
  struct Caso {
    bool porCodigo;
    const char *ctaIni, *ctaFin, *terceros, *sucursal, *vinculo;
    const char* recibido;
  };
  const Caso casos[] = {
      {true, "1305 ", "1399", "3, 7", "S1", "Vendedor",
       "[2024/02/29][1305][1399][ and ( lmov_ter = 3 or lmov_ter = 7)][S1][][][][0][Vendedor][C]"},
      {false, "1", "99999999999999999999", "", nullptr, nullptr,
       "[2024/02/29][1][99999999999999999999][][][][][][0][][N]"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.recibido);
    corte("Saldo de Cuentas por Cobrar", "2024/02/29");
    forms::headless::click(*f, c.porCodigo ? "OptCodigo" : "OptNombre");
    forms::headless::type(*f, "TxtCtaIni", c.ctaIni);
    forms::headless::type(*f, "TxtCtaFin", c.ctaFin);
    forms::headless::type(*f, "TxtTer", c.terceros);
    if (c.sucursal) elegir("CboSuc", c.sucursal);
    if (c.vinculo) elegir("CboTipTer", c.vinculo);
    f->generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find(c.recibido), std::string::npos) << h.messages[0].text;
    h.messages.clear();
  }
}

TEST_F(CarteraSaldosTest, PayablesAgeFromTheDueDateOrTheIssueDate) {
  corte("Saldo de Cuentas por Pagar", "2024/02/29");
  generar();
  const auto l = compararConDorado("tescxpsaldo.kwd");
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\TESCXPSALDO.KWX");
  EXPECT_NE(l[4].find("|CP   |1" + std::string(17, ' ') + "|2024-01-20|2024/01/30|   30|V |" +
                      a22("550.00") + "|"),
            std::string::npos)
      << l[4];
  EXPECT_EQ(l[6], "|totcartera|" + a22("550.00") + "|");
  // A supplier's bank details follow its heading.
  root().execute("UPDATE mae_terceros SET ter_bancaria = 'Banco Andino 123' WHERE TER_NIT = 4567");
  corte("Saldo de Cuentas por Pagar", "2024/02/29");
  auto b = correr();
  ASSERT_EQ(b.size(), 8u);
  EXPECT_EQ(b[4].substr(0, 26), "|cliente2|Banco Andino 123");
  root().execute("UPDATE mae_terceros SET ter_bancaria = '' WHERE TER_NIT = 4567");
  // The company kind that ages from the issue date.
  linkageEmpresa().tipo = "Tavrelline";
  corte("Saldo de Cuentas por Pagar", "2024/02/29");
  b = correr();
  ASSERT_EQ(b.size(), 7u);
  EXPECT_NE(b[4].find("|   40|V |"), std::string::npos) << b[4];
  // The kind as written: another spelling ages from the due date.
  linkageEmpresa().tipo = "TAVRELLINE";
  corte("Saldo de Cuentas por Pagar", "2024/02/29");
  b = correr();
  linkageEmpresa().tipo = "";
  ASSERT_EQ(b.size(), 7u);
  EXPECT_EQ(b[4].find("|   40|V |"), std::string::npos) << b[4];
  // A debit in the company's favour keeps its due date and flag, with its minus.
  const std::string ce = cabeza("CE", "2", "2024-02-10", 4567);
  linea(ce, {"220505", 4567, "600", "0", "CP", "1", "Pago de más"});
  corte("Saldo de Cuentas por Pagar", "2024/02/29");
  b = correr();
  ASSERT_EQ(b.size(), 7u);
  EXPECT_NE(b[4].find("|2024/01/30|   30|V |" + a22("-50.00") + "|"), std::string::npos) << b[4];
  // Nothing at a cut-off before the first payable: no file, no message.
  corte("Saldo de Cuentas por Pagar", "2024/01/05");
  nada();
}

// The payables' third-party entries that are no ids are left out, never
// compared as the number 0; a list left without an id lists every supplier.
TEST_F(CarteraSaldosTest, PayablesLeaveOutEntriesThatAreNoIds) {
  const std::string cp = cabeza("CP", "5", "2024-02-01", 0);
  linea(cp, {"220505", 0, "0", "70", "CP", "5", "Sin tercero", "2024-02-20"});
  struct Caso {
    const char* terceros;
    std::vector<std::string> clientes;  // their ids, as printed
  };
  const std::string cero = std::string(19, ' ') + "0";
  const std::string proveedor = std::string(15, ' ') + "4,567";
  const Caso casos[] = {{"abc", {cero, proveedor}},
                        {"12a, 4567", {proveedor}},
                        {" x , 0", {cero}},
                        {"", {cero, proveedor}}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.terceros);
    corte("Saldo de Cuentas por Pagar", "2024/02/29");
    forms::headless::type(*f, "TxtTer", c.terceros);
    std::vector<std::string> ids;
    for (const std::string& r : seccion(correr(), "|cliente|")) ids.push_back(r.substr(9, 20));
    EXPECT_EQ(ids, c.clientes);
  }
}

// The payables' link kind is matched by the kind's id: a supplier linked to
// the kind chosen is listed, one without the link is not, and a kind no
// supplier has lists nothing. The heading names the kind.
TEST_F(CarteraSaldosTest, PayablesListTheSuppliersOfTheLinkKindChosen) {
  const std::string cp = cabeza("CP", "5", "2024-02-01", 0);
  linea(cp, {"220505", 0, "0", "70", "CP", "5", "Sin tercero", "2024-02-20"});
  root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (4567, 2)");
  const std::string proveedor = std::string(15, ' ') + "4,567";
  struct Caso {
    const char* tipo;
    std::vector<std::string> clientes;  // their ids, as printed
  };
  for (const Caso& c : {Caso{"Empleado", {proveedor}}, Caso{"Ingeniero", {}}}) {
    SCOPED_TRACE(c.tipo);
    corte("Saldo de Cuentas por Pagar", "2024/02/29");
    elegir("CboTipTer", c.tipo);
    if (c.clientes.empty()) {
      nada();
      continue;
    }
    const auto l = correr();
    ASSERT_GE(l.size(), 2u);
    EXPECT_EQ(l[1].substr(l[1].size() - 31), c.tipo + std::string(22, ' ') + "|");
    std::vector<std::string> ids;
    for (const std::string& r : seccion(l, "|cliente|")) ids.push_back(r.substr(9, 20));
    EXPECT_EQ(ids, c.clientes);
  }
}

// A cut-off in a year without movement tables: both balances say the
// statement failed and write nothing, as TeskalPOS's do.
TEST_F(CarteraSaldosTest, AYearWithoutTablesFailsForReceivablesAndPayables) {
  for (const char* t : {"Saldo de Cuentas por Cobrar", "Saldo de Cuentas por Pagar"}) {
    SCOPED_TRACE(t);
    h.messages.clear();
    corte(t, "2019/03/01");
    f->generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método", 0), 0u)
        << h.messages[0].text;
    // The receivables' routine says why in words.
    if (std::string(t) == "Saldo de Cuentas por Cobrar") {
      EXPECT_NE(h.messages[0].text.find("Año Sin Tablas de Movimiento"), std::string::npos)
          << h.messages[0].text;
    }
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_TRUE(archivos().empty());
  }
}

}  // namespace
}  // namespace teskal::erp::reports::testing
