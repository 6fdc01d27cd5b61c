/*
 * Drives the patch check against a real database: tests publish rows in parches, run the check,
 * and look at whether the notice form opened, what the offer flag holds and what the user was
 * told. The fixture fills a chosen connection, and verificar() assembles the check's own
 * connection from it and from the settings each time, so a setting changed between two calls takes
 * effect. The patch level and the offer flag travel in the shared records linkageVer() and
 * linkageActualizar(), which SetUp resets because they outlive a test.
 */
#include "erp/menu/patch_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "platform/data/connection.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/test_database.h"

namespace teskal::erp {
namespace {

namespace hl = forms::headless;

class PatchCheckTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    entorno_.poner("TESKAL_CONFIG_DIR", dir_.ruta.string());
    // Values left in the developer's environment would override the connection chosen below, so
    // the tests start without them.
    for (const char* v :
         {"TESKAL_ACTUALIZA_SERVIDOR", "TESKAL_ACTUALIZA_PUERTO", "TESKAL_ACTUALIZA_BASEDATOS",
          "TESKAL_ACTUALIZA_USUARIO", "TESKAL_ACTUALIZA_CLAVE"})
      entorno_.quitar(v);
    elegida_.elegida = true;
    common::TeskalCONEXV2_T& r = elegida_.registro;
    common::codificarCampo(r.driver, "{MariaDB ODBC 3.1 Driver}");
    common::codificarCampo(r.servidor, "127.0.0.1");
    common::codificarCampo(r.puerto, std::to_string(teskal::testing::TestDatabase::port()));
    common::codificarCampo(r.basedatos, db().name());
    common::codificarCampo(r.usuario, teskal::testing::TestDatabase::user());
    common::codificarCampo(r.clave, teskal::testing::TestDatabase::password());
    linkageActualizar().valor = " ";
    linkageVer().clear();
    root_.open(connectionText());
    root_.execute("DELETE FROM parches");
    h_.standIn(kLibrary, "FRMACTUALIZAR");
    menu_ = h_.open<forms::Form>("MNUCTB");
  }

  void verificar() {
    ARMAR_CONEXION_JACT(elegida_);
    VERIFICAR_ACTUALIZACIONES(*menu_, elegida_, metodo_, paquete_);
  }

  void publicar(int id, const char* proceso) {
    root_.execute("INSERT INTO parches (id, proceso) VALUES (?, ?)", {id, proceso});
  }

  teskal::testing::CarpetaTemporal dir_;
  teskal::testing::EntornoTemporal entorno_;
  CONEXION_ELEGIDA_T elegida_;
  hl::Headless h_;
  std::shared_ptr<forms::Form> menu_;
  data::Connection root_;
  records::Text<20> metodo_;
  records::Digits<11> paquete_;
};

// An "sql" id is compared with the installed package and an "ftp" id with the program's patch
// level, and one strictly greater id is enough. With package 6 and level 3, sql 7 and ftp 3 offer
// the update, while sql 6 and ftp 3 do not; a "zip" id of 99 counts for neither.
TEST_F(PatchCheckTest, OffersTheUpdateOnlyWhenAPublishedPatchIsNewer) {
  struct Caso {
    const char* nombre;
    std::vector<std::pair<int, const char*>> parches;
    int paquete;  // installed package number
    int parche;   // patch level of the program
    bool ofrece;
  } casos[] = {
      {"sin parches", {}, 6, 3, false},
      {"iguales", {{5, "sql"}, {6, "sql"}, {2, "ftp"}, {3, "ftp"}}, 6, 3, false},
      {"más viejos", {{4, "sql"}, {1, "ftp"}}, 6, 3, false},
      {"base de datos nueva", {{7, "sql"}, {3, "ftp"}}, 6, 3, true},
      {"programa nuevo", {{6, "sql"}, {4, "ftp"}}, 6, 3, true},
      {"ambos nuevos", {{8, "sql"}, {9, "ftp"}}, 6, 3, true},
      {"sin mae_ver", {{1, "sql"}}, 0, 3, true},
      {"sin línea de versión", {{1, "ftp"}}, 6, 0, true},
      {"otro proceso", {{99, "zip"}}, 6, 3, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root_.execute("DELETE FROM parches");
    for (const auto& [id, proceso] : c.parches) publicar(id, proceso);
    paquete_ = c.paquete;
    linkageVer().parche = c.parche;
    linkageActualizar().valor = " ";
    const int antes = h_.count("FRMACTUALIZAR");
    std::string alAbrir;
    // Records the flag while the notice is opening: it must already be "0" by then, so that a
    // notice left unanswered reads as not accepted.
    if (c.ofrece)
      h_.script("FRMACTUALIZAR", [&](forms::Form&) { alAbrir = linkageActualizar().valor.str(); });
    verificar();
    EXPECT_EQ(h_.count("FRMACTUALIZAR") - antes, c.ofrece ? 1 : 0);
    EXPECT_EQ(linkageActualizar().valor.str(), c.ofrece ? "0" : " ");
    if (c.ofrece) {
      EXPECT_EQ(alAbrir, "0");
    }
    EXPECT_TRUE(h_.messages.empty());
  }
}

// The answer comes back through the shared flag: the form writes "1" over the "0" it was opened
// with, and the check must not reset it afterwards.
TEST_F(PatchCheckTest, AnAcceptedUpdateLeavesOne) {
  publicar(50, "sql");
  h_.script("FRMACTUALIZAR", [](forms::Form& f) {
    linkageActualizar().valor = "1";
    f.close();
  });
  verificar();
  EXPECT_EQ(linkageActualizar().valor.str(), "1");
  EXPECT_TRUE(h_.shown.back().modal);
}

// Patch 50 would be offered, so each zero count below is due to the connection or the query
// failing. Port 1 fails in the client, before any server answers, and is shown; the missing table
// and the wrong password are refusals by the server and stay silent.
TEST_F(PatchCheckTest, NoTableOrNoServerOffersNothingAndOnlyAClientFailureIsTold) {
  publicar(50, "sql");
  struct Caso {
    const char* variable;
    const char* valor;
    bool avisado;
  } casos[] = {
      {"TESKAL_ACTUALIZA_BASEDATOS", "information_schema", false},  // no table parches
      {"TESKAL_ACTUALIZA_PUERTO", "1", true},                       // nobody listening
      {"TESKAL_ACTUALIZA_CLAVE", "equivocada", false},  // refused by the server: not told
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.variable);
    // Scoped to one case: with port 1 still set, the wrong password would never reach a server and
    // the last case would produce a message.
    teskal::testing::EntornoTemporal entorno;
    entorno.poner(c.variable, c.valor);
    h_.messages.clear();
    verificar();
    EXPECT_EQ(h_.count("FRMACTUALIZAR"), 0);
    if (c.avisado) {
      ASSERT_EQ(h_.messages.size(), 1u);
      EXPECT_EQ(h_.messages[0].title, "Teskal - Valida Base de Datos");
    } else {
      EXPECT_TRUE(h_.messages.empty());
    }
    EXPECT_EQ(linkageActualizar().valor.str(), " ");
  }
}

// A setting holding ";" stays one value: it cannot send the check to another
// server (here, through a socket of the session's own server).
TEST_F(PatchCheckTest, ASettingNeverAddsAKeyword) {
  publicar(50, "sql");
  char plantilla[] = "/tmp/tkXXXXXX";
  ASSERT_NE(mkdtemp(plantilla), nullptr);
  const std::filesystem::path enlace = std::filesystem::path(plantilla) / "s";
  std::filesystem::create_symlink(teskal::testing::TestDatabase::socket(), enlace);
  teskal::testing::EntornoTemporal entorno;
  entorno.poner("TESKAL_ACTUALIZA_SERVIDOR", "127.0.0.1;SOCKET=" + enlace.string());
  // Nobody listens on port 1, so the notice could open only if SOCKET had been taken as a keyword
  // of its own.
  entorno.poner("TESKAL_ACTUALIZA_PUERTO", "1");
  verificar();
  EXPECT_EQ(h_.count("FRMACTUALIZAR"), 0);
  std::filesystem::remove_all(plantilla);

  // The same server written plainly is reached.
  entorno.poner("TESKAL_ACTUALIZA_SERVIDOR", "127.0.0.1");
  // Without the setting the port comes from elegida_ again. The notice now opens, which shows that
  // the patch was there to be offered all along.
  entorno.quitar("TESKAL_ACTUALIZA_PUERTO");
  h_.script("FRMACTUALIZAR", [](forms::Form&) {});
  verificar();
  EXPECT_EQ(h_.count("FRMACTUALIZAR"), 1);
}

TEST_F(PatchCheckTest, TheUpdateServerComesFromTheInstallationSettings) {
  ARMAR_CONEXION_JACT(elegida_);
  const CONEXION_JACT_T& jact = conexionJact();
  EXPECT_EQ(jact.servidor.trimmed(), "127.0.0.1|");
  EXPECT_EQ(jact.puerto.trimmed(), std::to_string(teskal::testing::TestDatabase::port()) + "|");
  EXPECT_EQ(jact.basedatos.trimmed(), db().name() + "|");
  EXPECT_EQ(jact.usuario.trimmed(), teskal::testing::TestDatabase::user() + "|");
  EXPECT_EQ(jact.clave.trimmed(), teskal::testing::TestDatabase::password() + "|");

  // The stream is a temporary, closed at the end of the statement, so the whole file is written
  // before it is read.
  std::ofstream(dir_.ruta / "teskal.conf") << "ACTUALIZA-SERVIDOR=actualiza.teskal.co\n"
                                              "ACTUALIZA-PUERTO=3310\n"
                                              "ACTUALIZA-BASEDATOS=parches_teskal\n"
                                              "ACTUALIZA-USUARIO=consulta\n"
                                              "ACTUALIZA-CLAVE=s3creta\n";
  ARMAR_CONEXION_JACT(elegida_);
  EXPECT_EQ(jact.servidor.trimmed(), "actualiza.teskal.co|");
  // The field is six characters wide: "3310", the closing bar and one blank; a five-digit port
  // would fill it exactly.
  EXPECT_EQ(jact.puerto.str(), "3310| ");
  EXPECT_EQ(jact.basedatos.trimmed(), "parches_teskal|");
  EXPECT_EQ(jact.usuario.trimmed(), "consulta|");
  EXPECT_EQ(jact.clave.trimmed(), "s3creta|");
}

TEST_F(PatchCheckTest, AMissingNoticeFormIsToldAndOffersNothing) {
  publicar(50, "sql");
  forms::unregisterForm(kLibrary, "FRMACTUALIZAR");
  // Keeps a form registered in the library, so that only the name FRMACTUALIZAR is missing.
  h_.standIn(kLibrary, "OTRA");
  verificar();
  ASSERT_EQ(h_.messages.size(), 1u);
  EXPECT_EQ(h_.messages[0].title, "TeskalERP - Valida Datos");
  // The flag turns "0" before the form is called, so it differs here from a failed query, which
  // leaves it blank.
  EXPECT_EQ(linkageActualizar().valor.str(), "0");
}

}  // namespace
}  // namespace teskal::erp
