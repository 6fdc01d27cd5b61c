/*
 * Saves third parties through PARTYFORM, driven headless, and checks what reaches a second
 * database on the same server. SetUp builds that database and its login and fills the session
 * globals the form reads; configurar then writes the settings row and guardar fills in and saves
 * the form. Results are read back through root with exportado, and the messages shown are taken
 * from h. The last test needs no database and checks only the connection text.
 */
#include "party/exportar_tercero.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "party/detalle.h"
#include "party/partyform.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/secret_box.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;

namespace {

// A password with the characters a connection text gives meaning to.
const std::string kClave = "Cl}a;ve=1{x";

// Compares the trimmed slice of each list item with the code and gives the index of the first
// match, or -1 when no item carries it.
int indiceDe(const forms::ItemList& l, std::size_t pos1, std::size_t len, const std::string& code) {
  for (int i = 0; i < l.listCount(); ++i)
    if (records::Text<512>(party::posiciones(l.list(i), pos1, len)).trimmed() == code) return i;
  return -1;
}

// The outside system: a second database on the test server, reached through
// the MariaDB ODBC driver with an account of its own.
class ExportarTerceroTest : public teskal::testing::DatabaseTest {
 protected:
  // Accounts belong to the whole server, so the process id keeps runs side by side from sharing
  // one. The IF EXISTS drops clear what an interrupted run left behind.
  void SetUp() override {
    externa_ = db().name() + "_ext";
    cuenta_ = "ext" + std::to_string(getpid());
    root.open(connectionText());
    root.execute("DROP DATABASE IF EXISTS `" + externa_ + "`");
    root.execute("CREATE DATABASE `" + externa_ + "`");
    root.execute(
        "CREATE TABLE `" + externa_ +
        "`.ThirdParties (id INT AUTO_INCREMENT PRIMARY KEY, DocumentNumber BIGINT, "
        "DocumentTypeID INT, FirstName VARCHAR(50), LastName VARCHAR(50), PhoneNumber "
        "VARCHAR(20), Address VARCHAR(50), MobilePhoneNumber VARCHAR(20), Email "
        "VARCHAR(200), CodeDANE VARCHAR(5), CountryID VARCHAR(3), ActividadEconomica "
        "VARCHAR(6), Naturaleza VARCHAR(10), TaxPayerTypeID INT, CityIataCode VARCHAR(3))");
    root.execute("DROP USER IF EXISTS ?@'%'", {cuenta_});
    root.execute("CREATE USER ?@'%' IDENTIFIED BY ?", {cuenta_, kClave});
    // INSERT is the only right granted, so an export that tried to read or update the outside
    // table would fail here.
    root.execute("GRANT INSERT ON `" + externa_ + "`.* TO ?@'%'", {cuenta_});
    for (const char* t : {"av_conex", "mae_terceros", "tervinculo", "mae_terceros_suc"})
      root.execute(std::string("DELETE FROM ") + t);

    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageUsuario().clear();
    linkageUsuario().tipo = "A";
    linkageEmpresa().clear();
    // The same company as the settings row written by configurar; with another code the export
    // would find no settings.
    linkageEmpresa().codigo = 7;
    linkageFormatoFec().orden = "AMD";
    variablesAEnviar().clear();
  }
  void TearDown() override {
    root.execute("DROP USER IF EXISTS ?@'%'", {cuenta_});
    root.execute("DROP DATABASE IF EXISTS `" + externa_ + "`");
    root.close();
  }

  // The password is stored exactly as given, which lets a test pass a plain, a wrong or a sealed
  // one.
  void configurar(const std::string& clave) {
    root.execute(
        "INSERT INTO av_conex (empresa, av_driver, av_servidor, av_puerto, av_db, av_user, av_pwd) "
        "VALUES (7, 'MariaDB Unicode', '127.0.0.1', ?, ?, ?, ?)",
        {std::to_string(teskal::testing::TestDatabase::port()), externa_, cuenta_, clave});
  }

  // Saves a third party with the export box ticked.
  void guardar(const std::string& nit, const std::string& tipo, const std::string& razon) {
    auto f = h.open<PARTYFORM>();
    auto elegir = [&](const char* cbo, std::size_t pos, std::size_t len, const std::string& c) {
      hl::chooseIndex(*f, cbo, indiceDe(f->combo(cbo), pos, len, c));
    };
    // For lists whose codes are looked up with findCode instead of being cut from the item's text.
    auto elegirOculto = [&](const char* cbo, const std::string& c) {
      hl::chooseIndex(*f, cbo, f->combo(cbo).findCode(c));
    };
    elegir("CBO-TIPO", 1, 2, tipo);
    hl::type(*f, "TXT-NIT", nit);
    if (tipo == "31") hl::type(*f, "TXT-RAZONS", razon);
    hl::type(*f, "TXT-1AP", "O'ROJO");
    hl::type(*f, "TXT-1N", "NUÑEZ");
    hl::type(*f, "TXT-DIR", "Calle 1");
    hl::type(*f, "TXT-TEL", "601");
    hl::type(*f, "TXT-TEL2", "300");
    hl::type(*f, "TXT-ACTIV", "4711");
    elegirOculto("CBO-PAIS", "169");
    elegirOculto("CBO-CIU", "05");
    elegirOculto("CBO-MUNI", "001");
    hl::chooseIndex(*f, "CBO-ZP", 0);
    hl::type(*f, "TXT-EMAIL", "l@x.co");
    hl::selectTab(*f, "FrmTab", 5);
    hl::click(*f, "CHK-ACT-EXT");
    hl::click(*f, "CMD-SALVAR");
    // Holds for the failing exports too: the form closes once the record is saved, whatever
    // becomes of the copy.
    EXPECT_FALSE(f->isOpen());
  }

  std::string exportado(const std::string& columnas) {
    // CONCAT_WS leaves out NULLs but keeps empty strings, so an empty last name shows as two bars
    // together and a NULL would shift the columns.
    data::Recordset rs(root, "SELECT CONCAT_WS('|', " + columnas + ") AS v FROM `" + externa_ +
                                 "`.ThirdParties ORDER BY id");
    std::string out;
    for (; !rs.eof(); rs.moveNext()) out += rs["v"].str() + "\n";
    return out;
  }

  hl::Headless h;
  data::Connection root;
  std::string externa_, cuenta_;
};

// The 60-letter business name arrives cut to 50. The surname typed for the company is not sent,
// while the person's O'ROJO arrives with its quote intact because values are bound.
TEST_F(ExportarTerceroTest, ACompanySendsEachSaveToTheOutsideTable) {
  configurar(kClave);
  const std::string razon(60, 'R');
  guardar("800197268", "31", razon);
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(h.messages[1].text, "El registro se ha exportado con éxito");
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Comando     ");
  EXPECT_EQ(h.messages[1].style, 64);
  guardar("71234567", "13", "");
  EXPECT_EQ(exportado("DocumentNumber, DocumentTypeID, FirstName, LastName, PhoneNumber, Address, "
                      "MobilePhoneNumber, Email, CodeDANE, CountryID, ActividadEconomica, "
                      "Naturaleza, TaxPayerTypeID, CityIataCode"),
            "800197268|4|" + std::string(50, 'R') +
                "||601|Calle 1|300|l@x.co|05001|35|4711|Juridica|3|BOG\n"
                "71234567|1|NUÑEZ|O'ROJO|601|Calle 1|300|l@x.co|05001|35|4711|Natural|3|BOG\n");
}

// No call to configurar, so exportarTercero returns false and only the save's own message appears.
TEST_F(ExportarTerceroTest, WithoutASettingsRowNothingIsSentOrShown) {
  guardar("800197268", "31", "Sin Exportar");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(exportado("DocumentNumber"), "");
}

TEST_F(ExportarTerceroTest, AFailedExportKeepsTheSaveAndNeverShowsThePassword) {
  // The closing brace is doubled in the connection text, so the check below looks for the part
  // before it, which would show up in either spelling.
  const std::string errada = "NoEsLaClave}9";
  configurar(errada);
  guardar("800197268", "31", "Guardado");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].title, "Teskal - Valida Base de Dato");
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método ter_pagare", 0), 0u)
      << h.messages[1].text;
  EXPECT_EQ(h.messages[1].text.find("NoEsLaClave"), std::string::npos);
  EXPECT_EQ(variablesExternas().resultado.str(), "S");
  // The third party was stored before the export was tried, and the failure does not undo it.
  data::Recordset rs(root, "SELECT COUNT(*) AS n FROM mae_terceros");
  EXPECT_EQ(rs["n"].int64(), 1);
}

TEST_F(ExportarTerceroTest, APasswordKeptSealedOpensWithTheInstallationsKey) {
  // The installation's key, as the settings give it.
  setenv("TESKAL_CLAVE_SECRETOS", "c2WyhoW0z5KcPTAdqQCbmL2goPWyMLBpm52vQeMiUgm=", 1);
  const std::string sellada = os::sealSecret(kClave);
  configurar(sellada);
  guardar("800197268", "31", "Sellada");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text, "El registro se ha exportado con éxito");
  EXPECT_EQ(exportado("DocumentNumber"), "800197268\n");

  // Under another installation's key it does not open: nothing is sent.
  h.messages.clear();
  // The row still holds the password sealed under the first key, so opening it fails and the
  // export stops before connecting.
  setenv("TESKAL_CLAVE_SECRETOS", "b3UnQY0ezkX7AMvaF7esqq5ozVLhYQPfUKDkDFQhYIK=", 1);
  guardar("71234567", "13", "");
  // Cleared before the assertions, because a failed ASSERT leaves the test at once and the key
  // would stay set for later tests.
  unsetenv("TESKAL_CLAVE_SECRETOS");
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text.find("Cl}a"), std::string::npos) << h.messages[1].text;
  EXPECT_EQ(exportado("DocumentNumber"), "800197268\n");
}

// The password a};UID=root becomes {a}};UID=root}: the doubled brace reads as a literal one, so
// the UID inside stays password text. An empty port drops its keyword altogether.
TEST(TextoOdbc, EveryValueStaysInsideItsBraces) {
  party::ConexionExterna c{"MariaDB Unicode", "db.example", "3307", "erp", "ana", "a};UID=root"};
  EXPECT_EQ(party::textoOdbc(c),
            "DRIVER={MariaDB Unicode};SERVER={db.example};PORT={3307};DATABASE={erp};UID={ana};"
            "PWD={a}};UID=root};OPTION=3;default command timeout=6000; Connection Timeout=6000;");
  c.puerto = "";
  EXPECT_EQ(party::textoOdbc(c).find("PORT"), std::string::npos);
}

}  // namespace
