// The travel agency's invoice summary run headless from the reports form:
// the origin a second database on the test server, reached through the
// MariaDB ODBC driver with a user of its own, its stand-in procedure keeping
// the arguments it was called with.
#include <unistd.h>

#include "erp/reports/listados/listados_fixture.h"
#include "platform/os/secret_box.h"
#include "platform/records/cp1252.h"
#include "reporting/viajes/viajes.h"
#include "tests/support/test_database.h"

namespace teskal::erp::reports::testing {
namespace {

const std::string kClaveAgencia = "a;g}e'ncia";

class ListadosFacturasOrigenTest : public ListadosBase {
 protected:
  void SetUp() override {
    ListadosBase::SetUp();
    root().execute("DELETE FROM av_conex");
    origen_ = db().name() + "_avr";
    cuenta_ = "avr" + std::to_string(getpid());
    root().execute("DROP DATABASE IF EXISTS `" + origen_ + "`");
    root().execute("CREATE DATABASE `" + origen_ + "`");
    root().execute("CREATE TABLE `" + origen_ +
                   "`.facturas (orden INT PRIMARY KEY, dia DATE, numero VARCHAR(30), fecha "
                   "VARCHAR(10), nitcli VARCHAR(40), nomcli VARCHAR(80), provcode VARCHAR(20), "
                   "proveedor VARCHAR(80), numtkt VARCHAR(20), pasajero VARCHAR(80), ruta "
                   "VARCHAR(20), clase VARCHAR(5), fare DECIMAL(16,2), iva DECIMAL(16,2), tasa "
                   "DECIMAL(16,2), combust DECIMAL(16,2), penalidad DECIMAL(16,2), otros "
                   "DECIMAL(16,2), ta DECIMAL(16,2), ivata DECIMAL(16,2), descto DECIMAL(16,2), "
                   "total DECIMAL(16,2), observacion VARCHAR(400), lenobserva INT)");
    root().execute("CREATE TABLE `" + origen_ +
                   "`.llamadas (id INT AUTO_INCREMENT PRIMARY KEY, desde VARCHAR(20), hasta "
                   "VARCHAR(20), filtro VARCHAR(600))");
    // The stand-in keeps its arguments and answers the range's invoices.
    root().execute("CREATE PROCEDURE `" + origen_ +
                   "`.SP_Teskalrep_facturas(IN desde VARCHAR(20), IN hasta VARCHAR(20), IN filtro "
                   "VARCHAR(600)) SQL SECURITY DEFINER BEGIN INSERT INTO llamadas (desde, hasta, "
                   "filtro) VALUES (desde, hasta, filtro); SELECT numero, fecha, nitcli, nomcli, "
                   "provcode, proveedor, numtkt, pasajero, ruta, clase, fare, iva, tasa, "
                   "combust, penalidad, otros, ta, ivata, descto, total, observacion, lenobserva "
                   "FROM facturas WHERE dia BETWEEN STR_TO_DATE(desde, '%Y/%m/%d') AND "
                   "STR_TO_DATE(hasta, '%Y/%m/%d') ORDER BY orden; END");
    root().execute("DROP USER IF EXISTS ?@'%'", {cuenta_});
    root().execute("CREATE USER ?@'%' IDENTIFIED BY ?", {cuenta_, kClaveAgencia});
    root().execute("GRANT EXECUTE ON `" + origen_ + "`.* TO ?@'%'", {cuenta_});
    conexion(origen_);
    linkageEmpresa().tipo = "zaraveva";
    f = abrir();
  }
  void TearDown() override {
    root().execute("DROP USER IF EXISTS ?@'%'", {cuenta_});
    root().execute("DROP DATABASE IF EXISTS `" + origen_ + "`");
    ListadosBase::TearDown();
  }

  void conexion(const std::string& base, const std::string& driver = "{MariaDB Unicode}") {
    root().execute(
        "INSERT INTO av_conex (empresa, av_driver, av_servidor, av_puerto, av_db, av_user, "
        "av_pwd) VALUES (?, ?, '127.0.0.1', ?, ?, ?, ?)",
        {kEmpresa, driver, std::to_string(teskal::testing::TestDatabase::port()), base, cuenta_,
         os::sealSecret(kClaveAgencia)});
  }
  // An invoice of the origin: order, day, number, remark and its stated length.
  void factura(int orden, const char* dia, const char* numero, const std::string& observacion,
               int largo) {
    root().execute("INSERT INTO `" + origen_ +
                       "`.facturas VALUES (?, ?, ?, DATE_FORMAT(?, '%d/%m/%Y'), '900111222-7', "
                       "'Viajes y Convenciones del Pacífico SAS', 'AV', 'Avianca', "
                       "'1234567890', 'GÓMEZ/LUCÍA SRA', 'BOG/MDE', 'Y', 385000.75, 73150, "
                       "12500, 0, -5000, 0, 25000, 4750, 0, 495400.75, ?, ?)",
                   {orden, dia, numero, dia, observacion, largo});
  }
  void correrCon(const char* terceros, const char* desde = "2024/04/01",
                 const char* hasta = "2024/04/30") {
    panel("Resumen Facturas de Origen");
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
    forms::headless::type(*f, "TxtTer", terceros);
  }
  std::vector<std::string> llamadas() {
    std::vector<std::string> r;
    data::Recordset rs(root(), "SELECT CONCAT_WS('#', desde, hasta, filtro) FROM `" + origen_ +
                                   "`.llamadas ORDER BY id");
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs[0].str());
    return r;
  }
  // The one message the run showed, with no password in it.
  void unMensaje(const std::string& texto, const std::string& titulo) {
    f->generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find(texto), std::string::npos) << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, titulo);
    EXPECT_EQ(h.messages[0].text.find(kClaveAgencia), std::string::npos);
    h.messages.clear();
    EXPECT_TRUE(archivos().empty());
    EXPECT_EQ(forms::mousePointer(), 0);
  }

  std::string origen_, cuenta_;
};

TEST_F(ListadosFacturasOrigenTest, TheRangesInvoicesPassThrough) {
  factura(1, "2024/04/01", "FV-1001", "Tiquete ida y regreso", 21);
  factura(2, "2024/04/30", "FV-1002", "Observación cortada aquí", 11);
  factura(3, "2024/05/01", "FV-1003", "Fuera del rango", 15);
  correrCon("");
  generar();
  const auto l = compararConDorado("avresumfac1.kwd", "viajes");
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\AVRESUMFAC1.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|         900,123,456-7|2024/04/01|2024/04/30|" +
                      enAncho("RESUSMEN DE FACTURACION", 200) + "|");
  // Amounts whole, with leading zeros and without sign; the remark up to its
  // stated length, 403 characters before it.
  const std::string d = records::decode1252(l[3]);
  EXPECT_EQ(d.substr(0, 28), "|detalle|FV-1002           |");
  EXPECT_NE(d.find("|000000385000|0000073150|0000012500|0000000000|0000005000|"), std::string::npos)
      << d;
  EXPECT_TRUE(d.ends_with("|Observación|")) << d;
  EXPECT_EQ(llamadas(), std::vector<std::string>{"2024/04/01#2024/04/30#rtrim(' ')"});
}

// The customers reach the procedure as one bound text, the condition the
// origin's procedure takes, built from digit ids only; any other entry is
// refused before anything is called.
TEST_F(ListadosFacturasOrigenTest, TheCustomersGoAsOneBoundCondition) {
  factura(1, "2024/04/10", "FV-1", "", 0);
  const std::string veinte = "12345678901234567890";
  std::string once;
  for (int i = 1; i <= 11; ++i) once += (i > 1 ? "," : "") + std::to_string(i);
  struct Caso {
    std::string terceros, filtro;
  };
  // Two blanks after each "=", a piece's leading blank kept, a blank after
  // the bracket, all inside rtrim('...').
  const Caso casos[] = {
      {",123", "rtrim(' AND ( cab_nit =  123) ')"},
      {"123, 456", "rtrim(' AND ( cab_nit =  123 OR cab_nit =   456) ')"},
      {veinte + "12345", "rtrim(' AND ( cab_nit =  " + veinte + ") ')"},
      {once,
       "rtrim(' AND ( cab_nit =  1 OR cab_nit =  2 OR cab_nit =  3 OR cab_nit =  4 OR "
       "cab_nit =  5 OR cab_nit =  6 OR cab_nit =  7 OR cab_nit =  8 OR cab_nit =  9 OR "
       "cab_nit =  10) ')"},
      {"123') OR 1=1 -- ", ""},
  };
  std::size_t llamadasHechas = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.terceros);
    correrCon(c.terceros.c_str(), "2024/04/30", "2024/04/01");
    if (c.filtro.empty()) {
      unMensaje("no es un número de identificación válido", "Teskal - Valida Reportes");
      EXPECT_EQ(llamadas().size(), llamadasHechas);
      continue;
    }
    // An inverted range goes as it is: the stand-in finds nothing, and
    // nothing is said, written or started.
    f->generar();
    EXPECT_TRUE(h.messages.empty());
    EXPECT_TRUE(archivos().empty());
    const auto l = llamadas();
    ASSERT_EQ(l.size(), ++llamadasHechas);
    EXPECT_EQ(l.back(), "2024/04/30#2024/04/01#" + c.filtro);
  }
  correrCon("860, 86A");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El tercero 86A no es un número de identificación válido");
  h.messages.clear();
}

// A remark of 296 characters fills the 700 exactly; a longer one is cut
// there, with its closing bar; none leaves "||" after the total.
TEST_F(ListadosFacturasOrigenTest, RemarksFillTheRecordOrAreCut) {
  struct Caso {
    std::size_t largo;
    int declarado;
    std::string fin;
  };
  const Caso casos[] = {
      {296, 296, std::string(20, 'x') + "|"},
      {300, 300, std::string(20, 'x')},
      {300, 999, std::string(20, 'x')},
      {50, 0, "495400||"},
  };
  int orden = 0;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.largo);
    root().execute("DELETE FROM `" + origen_ + "`.facturas");
    factura(++orden, "2024/04/15", "FV-9", std::string(c.largo, 'x'), c.declarado);
    correrCon("");
    const auto l = correr();
    ASSERT_EQ(l.size(), 3u);
    EXPECT_LE(l[2].size(), 700u);
    EXPECT_EQ(l[2].substr(l[2].size() - c.fin.size()), c.fin);
    if (c.declarado >= 296) {
      EXPECT_EQ(l[2].size(), 700u);
    }
  }
}

// Without a usable origin row nothing is tried; every failure of the origin
// names its step, and the next run works again.
TEST_F(ListadosFacturasOrigenTest, OriginSettingsAndFailures) {
  factura(1, "2024/04/10", "FV-1", "", 0);
  correrCon("");
  root().execute("DELETE FROM av_conex");
  unMensaje("No existe la conexión para datos de origen", "TeskalERP - Valida conexión de origen");
  conexion(origen_, "");
  unMensaje("No existe la conexión para datos de origen", "TeskalERP - Valida conexión de origen");
  EXPECT_TRUE(llamadas().empty());

  root().execute("DELETE FROM av_conex");
  conexion(origen_, "{Driver Inexistente}");
  unMensaje("CONEXION-ORIGEN", "Teskal - Valida Base de Datos");
  root().execute("DELETE FROM av_conex");
  conexion(origen_ + "_otra");
  unMensaje("CONEXION-ORIGEN", "Teskal - Valida Base de Datos");

  root().execute("DELETE FROM av_conex");
  conexion(origen_);
  EXPECT_EQ(correr().size(), 3u);
  // A setting is taken up to a "|": the server named before it is reached.
  root().execute("UPDATE av_conex SET av_servidor = '127.0.0.1|otro.servidor'");
  EXPECT_EQ(correr().size(), 3u);

  // A table of the origin that does not exist: the run ends without a word.
  root().execute("RENAME TABLE `" + origen_ + "`.facturas TO `" + origen_ + "`.facturas_fuera");
  correrCon("");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(std::filesystem::exists(folder() / "llamada.txt"));
  root().execute("RENAME TABLE `" + origen_ + "`.facturas_fuera TO `" + origen_ + "`.facturas");

  root().execute("DROP PROCEDURE `" + origen_ + "`.SP_Teskalrep_facturas");
  unMensaje("OpenRS", "Teskal - Valida Base de Datos");
  // The form goes on working after each.
  root().execute("DELETE FROM av_conex");
  unMensaje("No existe la conexión para datos de origen", "TeskalERP - Valida conexión de origen");
}

// Every run takes its data file's name first, whatever ends it: the empty
// result, no connection, a refused id. The shared long text holds the
// origin's command as a SQL Server origin reads it, blank for any other.
TEST_F(ListadosFacturasOrigenTest, EveryRunTakesItsNameAndLeavesTheCommand) {
  const auto numero = [] {
    return std::stoi(common::nombreArchivoInforme('R').stem().string().substr(1));
  };
  lkTextoCadena().texto = "anterior";
  int antes = numero();
  correrCon("");
  f->generar();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(archivos().empty());
  EXPECT_EQ(numero(), antes + 2);
  EXPECT_TRUE(common::enBlanco(lkTextoCadena().texto.str()));
  antes = numero();
  correrCon("12a");
  f->generar();
  EXPECT_EQ(h.messages.size(), 1u);
  h.messages.clear();
  EXPECT_EQ(numero(), antes + 2);
  root().execute("DELETE FROM av_conex");
  correrCon("");
  antes = numero();
  unMensaje("No existe la conexión para datos de origen", "TeskalERP - Valida conexión de origen");
  EXPECT_EQ(numero(), antes + 2);
  EXPECT_EQ(reporting::comandoOrigen("{SQL Server}", "2024/04/01", "2024/04/30",
                                     "rtrim(' AND ( cab_nit =  123 OR cab_nit =  456) ')"),
            "EXEC SP_Teskalrep_facturas '2024/04/01','2024/04/30','rtrim('' AND ( cab_nit =  123 "
            "OR cab_nit =  456) '')';");
  EXPECT_EQ(reporting::comandoOrigen("{MariaDB Unicode}", "2024/04/01", "2024/04/30", "x"), "");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
