// The desk's processing steps against the real database, the outside
// programs replaced by a script that records its argument vector and
// environment and does the operation's work through the database it is told.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "einvoice/fe_fixture.h"
#include "einvoice/frmfe.h"
#include "platform/data/connection_text.h"
#include "platform/objects/object.h"
#include "tests/support/barra_menu.h"
#include "tests/support/respuestas_dian.h"
#include "tests/support/sin_clase_impresion.h"
#include "tests/support/test_database.h"

namespace teskal::einvoice::testing {
namespace {

using namespace forms;
using teskal::testing::TestDatabase;

// One line per run: "program|arg1|...|argN|clave=<password>". FALSO_FALLA
// names an operation that exits 3, FALSO_NADA one that exits 0 having done
// nothing, FALSO_LENTO one that sleeps past any wait. "valida" and
// "consulta" store FALSO_RESPUESTA as the authority's answer, "@CUFE@" in it
// standing for the record's code. Like the real programs, they write the
// record only through its routines.
// clang-format off
constexpr const char* kProgramaFalso = R"SH(#!/bin/sh
{ printf '%s|' "$(basename "$0")"; for a in "$@"; do printf '%s|' "$a"; done
  printf 'clave=%s\n' "$TESKAL_DB_PASSWORD"; } >> "$FALSO_LOG"
[ "$6" = "$FALSO_FALLA" ] && exit 3
[ "$6" = "$FALSO_NADA" ] && exit 0
[ "$6" = "$FALSO_LENTO" ] && sleep 5
dir=${1#jdbc:mysql://}; hp=${dir%%/*}; base=${dir#*/}
sql() { MYSQL_PWD="$TESKAL_DB_PASSWORD" mariadb -h "${hp%%:*}" -P "${hp##*:}" -u "$2" "$base" -e "$1"; }
id=$(expr "$5" + 0)
case "$6" in
  Firmar|FirmarNom) sql "CALL sp_fe_estado($id, 'firmado', (SELECT IFNULL(fe_xml_firmado, '') FROM movinv_cab_fe WHERE id = $id), NULL, NULL); CALL sp_fe_estado($id, 'zip', NULL, NULL, NULL)" "$2" ;;
  valida|validanom) sql "CALL sp_fe_estado($id, 'envio', REPLACE('$FALSO_RESPUESTA', '@CUFE@', (SELECT IFNULL(fe_cufe, '') FROM movinv_cab_fe WHERE id = $id)), NULL, NULL)" "$2" ;;
  consulta) sql "CALL sp_fe_estado($id, 'consulta', REPLACE('$FALSO_RESPUESTA', '@CUFE@', (SELECT IFNULL(fe_cufe, '') FROM movinv_cab_fe WHERE id = $id)), NULL, NULL)" "$2" ;;
  GenerarQr) sql "CALL sp_fe_estado($id, 'qr', NULL, NULL, NULL)" "$2" ;;
  GenerarKwdPdf) sql "CALL sp_fe_estado($id, 'pdf', NULL, NULL, NULL)" "$2" ;;
  FirmarAd) sql "CALL sp_fe_estado($id, 'contenedor', '<AttachedDocument/>', NULL, NULL)" "$2" ;;
  EnviarMail|ReenviarMail) sql "INSERT INTO tmp_fe_log (id_fe, tarea) VALUES ($id, 'Envio: enviado a cliente|detalle'); CALL sp_fe_estado($id, 'correo', NULL, NULL, NULL)" "$2" ;;
esac
exit 0
)SH";
// clang-format on

// The authority's answer as sp_fe_soapresponse reads it.
std::string respuesta(const std::string& valida, const std::string& codigo) {
  return "<r><b:IsValid>" + valida + "</b:IsValid><b:StatusCode>" + codigo +
         "</b:StatusCode><b:StatusDescription>Procesado|oculto</b:StatusDescription>"
         "<b:StatusMessage>Mensaje</b:StatusMessage><b:XmlDocumentKey>k</b:XmlDocumentKey>"
         "</r>";
}

// The print class: a data file path, no file; the print mode it was given.
std::string modoImpreso;
struct ImpresionFalsa : objects::Object {
  ImpresionFalsa() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      modoImpreso = a[2].get<records::Text<5>>().str();
      a[8].get<records::Text<256>>() = "/tmp/FACTURA DE PRUEBA.KWD";
      return 0;
    });
  }
};

class FeProceso : public FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    root().execute("DELETE FROM tmp_fe_log");
    root().execute("DELETE FROM tmp_exportapdf");
    root().execute(
        "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail, "
        "fe_sw_amb) VALUES (1, 20000, 20000, 20000, '2')");
    for (const char* p : {"XSIGNER", "TAXWIRE"}) {
      std::ofstream(folder() / p) << kProgramaFalso;
      ::chmod((folder() / p).c_str(), 0700);
    }
    log_ = folder() / "corridas.log";
    ::setenv("FALSO_LOG", log_.c_str(), 1);
    ::setenv("FALSO_RESPUESTA", respuesta("true", "00").c_str(), 1);
    for (const char* v : {"FALSO_FALLA", "FALSO_NADA", "FALSO_LENTO", "TESKAL_PROGRAMA_XSIGNER",
                          "TESKAL_PROGRAMA_TAXWIRE"})
      ::unsetenv(v);
    objects::registerClass<ImpresionFalsa>("PRINTKIT.CLSIMPDOC");
    // The desk's user signs: the right of sales and electronic invoicing.
    grant(usuario_, "op", "5", "");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_cufe(e INT, a INT, id INT) SELECT "
        "CONCAT('cufe-', id) AS cufe, CONCAT('qr-', id, '   ') AS codqr");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_cude(e INT, a INT, id INT, p VARCHAR(512)) SIGNAL "
        "SQLSTATE '45000' "
        "SET MESSAGE_TEXT = 'nota sin totales'");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_genxml(a SMALLINT UNSIGNED, id INT UNSIGNED, t "
        "VARCHAR(2), p VARCHAR(512)) UPDATE movinv_cab_fe SET fe_xml = '<Invoice/>', fe_xml_ok = 1 "
        "WHERE "
        "cab_ano = a AND cab_id = id");
    // The fixture's documents are not really signed: the container's
    // routine is tried on its own below.
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_genxml_contenedor(id INT UNSIGNED) UPDATE "
        "movinv_cab_fe SET fe_contenedor = '' WHERE id = id AND FALSE");
  }
  void TearDown() override {
    for (const char* v :
         {"FALSO_LOG", "FALSO_FALLA", "FALSO_NADA", "FALSO_LENTO", "FALSO_RESPUESTA"})
      ::unsetenv(v);
    restoreRoutines(
        {"sp_fe_cufe", "sp_fe_cude", "sp_fe_genxml", "sp_fe_genxml_contenedor", "sp_fe_genxmlnom"});
    FeTest::TearDown();
  }

  std::vector<std::string> corridas() const {
    std::vector<std::string> r;
    std::ifstream in(log_);
    for (std::string l; std::getline(in, l);) r.push_back(l);
    return r;
  }
  void olvidarCorridas() const { std::ofstream(log_, std::ios::trunc); }

  // The desk on FV with the rows listed and `fila` current.
  std::shared_ptr<Form> escritorio(const std::string& tipo = "FV", int fila = 1) {
    auto f = abrir();
    if (!f) return f;
    elegir(*f, tipo);
    hl::clickCell(*f, "TABMOV", fila, 1);
    h.messages.clear();
    return f;
  }
  long long valor(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? -1 : rs[0].int64();
  }
  std::string texto(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? "" : rs[0].str();
  }
  std::string comun(long long id) const {
    char clave[16];
    std::snprintf(clave, sizeof clave, "%011lld", id);
    return "jdbc:mysql://127.0.0.1:" + std::to_string(TestDatabase::port()) + "/" + db().name() +
           "|" + sesion().user + "||000000001|" + clave + "|";
  }
  // The session's own account, on which the programs run.
  static data::ConnectionText sesion() { return data::parseConnectionText(conexionAdo().str()); }

  std::filesystem::path log_;
};

TEST_F(FeProceso, EveryLaunchGetsItsArgumentVectorAndThePasswordOnlyInItsEnvironment) {
  const long long id =
      documento(2030, "FV", "101", "2030-05-10", 900111222, {1, 1, 1, 0, 0, 0, "true"});
  const std::string clave = "clave=" + sesion().password;
  // `estado`: the last step's caption, which the status label keeps hidden
  // for the next step that shows it (nullptr: not looked at).
  const struct {
    const char* menu;
    std::string linea;
    const char* estado;
  } casos[] = {
      {"mnuGenQr", "XSIGNER|" + comun(id) + "GenerarQr||" + clave,
       "Generando código QR para el comprobante"},
      {"mnuKwxPdf", "XSIGNER|" + comun(id) + "GenerarKwdPdf|/tmp/FACTURA DE PRUEBA.KWD|" + clave,
       "Generando archivo PDF para el comprobante"},
      // After a PDF step, the data file it left goes to every XSIGNER launch.
      {"mnuGenAd", "XSIGNER|" + comun(id) + "FirmarAd|/tmp/FACTURA DE PRUEBA.KWD|" + clave,
       "Generando Contenedor XML"},
      {"mnuEmailCom", "XSIGNER|" + comun(id) + "EnviarMail|/tmp/FACTURA DE PRUEBA.KWD|" + clave,
       "Evaluando Correo al cliente"},
      {"mnuRemail", "XSIGNER|" + comun(id) + "ReenviarMail|/tmp/FACTURA DE PRUEBA.KWD|" + clave,
       "Evaluando Correo al cliente"},
      {"mnuVerXmlF", "XSIGNER|" + comun(id) + "VerF|/tmp/FACTURA DE PRUEBA.KWD|" + clave,
       "Abriendo Archivo"},
      {"mnuConsultaZip", "TAXWIRE|" + comun(id) + "consulta|" + clave,
       "Validando documento en WebService DIAN"},
      // The ranges' query names no document.
      {"mnuVerResol", "TAXWIRE|" + comun(1) + "rangofactura|" + clave,
       "Generando Consulta en WebService DIAN"},
  };
  auto f = escritorio();
  ASSERT_TRUE(f);
  for (const auto& c : casos) {
    SCOPED_TRACE(c.menu);
    olvidarCorridas();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", c.menu);
    EXPECT_EQ(corridas(), std::vector<std::string>{c.linea});
    for (const auto& l : corridas()) EXPECT_EQ(l.find(sesion().password + "|"), std::string::npos);
    if (c.estado) {
      EXPECT_EQ(f->label("lblEstadoProc").caption(), c.estado);
    }
    EXPECT_FALSE(f->label("lblEstadoProc").visible());
  }
  EXPECT_EQ(modoImpreso, "     ") << "the standard print";
}

// With the header row current (nothing listed), sending and the state query
// still run TAXWIRE, on the id 0; the evaluation then finds no answer.
TEST_F(FeProceso, SendingAndTheStateQueryRunOnTheHeaderRowWithTheIdZero) {
  auto f = abrir();
  ASSERT_TRUE(f);
  elegir(*f, "FV");
  ASSERT_EQ(f->grid("TABMOV").rows(), 1);
  const std::string clave = "clave=" + sesion().password;
  for (auto [menu, operacion] :
       {std::pair{"mnuValidar", "valida"}, {"mnuConsultaZip", "consulta"}}) {
    SCOPED_TRACE(menu);
    olvidarCorridas();
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", menu);
    EXPECT_EQ(corridas(),
              std::vector<std::string>{"TAXWIRE|" + comun(0) + operacion + "|" + clave});
    ASSERT_FALSE(h.messages.empty());
    EXPECT_NE(h.messages.back().text.find("no hay respuesta de la DIAN"), std::string::npos)
        << h.messages.back().text;
  }
  // The delivery and view commands test no row either: XSIGNER runs on the
  // id 0 (the PDF step's data file goes to the launches after it).
  const std::string datos = "/tmp/FACTURA DE PRUEBA.KWD";
  for (auto [menu, operacion, archivo] : {std::tuple{"mnuGenQr", "GenerarQr", ""},
                                          {"mnuVerPdf", "VerP", ""},
                                          {"mnuVerQr", "VerQ", ""},
                                          {"mnuKwxPdf", "GenerarKwdPdf", datos.c_str()},
                                          {"mnuGenAd", "FirmarAd", datos.c_str()},
                                          {"mnuVerXml", "VerX", datos.c_str()},
                                          {"mnuVerAttach", "VerA", datos.c_str()},
                                          {"mnuVerXmlF", "VerF", datos.c_str()}}) {
    SCOPED_TRACE(menu);
    olvidarCorridas();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", menu);
    EXPECT_EQ(corridas(), std::vector<std::string>{"XSIGNER|" + comun(0) + operacion + "|" +
                                                   archivo + "|" + clave});
    EXPECT_EQ(f->text("TXTROW").text(), "0");
  }
}

// A batch leaves TXTROW on its last row: the state query then asks about the
// grid's current row, evaluates the row TXTROW names, and moves neither.
TEST_F(FeProceso, TheStateQueryAsksAboutTheGridsRowAndMovesNeitherRow) {
  const long long a = documento(2030, "FV", "301", "2030-05-10", 900111222);
  documento(2030, "FV", "302", "2030-05-11", 900111222);
  documento(2030, "FV", "303", "2030-05-12", 900111222, {1, 1, 1, 0, 0, 0, "true"});
  auto f = escritorio();
  ASSERT_TRUE(f);
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  ASSERT_EQ(g.value(1, col::kFeId).toInt64(), a);
  hl::click(*f, "optPrograma");
  hl::menu(*f, "mnusolopdf");
  ASSERT_EQ(f->text("TXTROW").text(), "3");
  ASSERT_EQ(g.row(), 1);
  olvidarCorridas();
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuConsultaZip");
  EXPECT_EQ(corridas(), std::vector<std::string>{"TAXWIRE|" + comun(a) +
                                                 "consulta|clave=" + sesion().password});
  EXPECT_EQ(f->text("TXTROW").text(), "3");
  EXPECT_EQ(g.row(), 1);
  EXPECT_FALSE(f->label("lblEstadoProc").visible());
}

TEST_F(FeProceso, TheContainerStepBuildsItInTheDatabaseBeforeTheSignerRuns) {
  const long long id =
      documento(2030, "FV", "105", "2030-05-10", 900111222, {1, 1, 1, 0, 0, 0, "true"});
  restoreRoutines({"sp_fe_genxml_contenedor"});
  auto f = escritorio();
  ASSERT_TRUE(f);
  // Nothing signed: the routine refuses, XSIGNER is not started.
  olvidarCorridas();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuGenAd");
  EXPECT_TRUE(corridas().empty());
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find("paso Generar contenedor"), std::string::npos);
  EXPECT_NE(h.messages.back().text.find("El documento no está firmado"), std::string::npos)
      << h.messages.back().text;
  // Signed and answered: the container is built, then signed.
  root().execute(
      "UPDATE movinv_cab_fe SET fe_xml_firmado = '<Invoice><ID>1</ID></Invoice>', "
      "fe_app_response = '<ApplicationResponse/>' WHERE id = ?",
      {id});
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuGenAd");
  EXPECT_EQ(corridas().size(), 1u);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

TEST_F(FeProceso, SigningAndSendingChooseThePayrollOperationsByTheKindOfTheList) {
  // The payroll entry lists its records; signing and sending then take the
  // payroll operations, the rest of the vector the same.
  grant(usuario_, "op", "7", "");  // the payroll's documents need the payroll's right
  nomina("2030-05-15", {1020304});
  const long long fv = documento(2030, "FV", "102", "2030-05-10", 900111222);
  const long long nom = valor("SELECT id FROM movinv_cab_fe WHERE fe_origen = 'nom'");
  const struct {
    const char* tipo;
    long long id;
    const char *firma, *envio;
  } casos[] = {{"FV", fv, "Firmar", "valida"}, {"NE", nom, "FirmarNom", "validanom"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo);
    auto f = escritorio(c.tipo);
    ASSERT_TRUE(f);
    olvidarCorridas();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuFirmar");
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuValidar");
    const std::string clave = "clave=" + sesion().password;
    EXPECT_EQ(corridas(),
              (std::vector<std::string>{"XSIGNER|" + comun(c.id) + c.firma + "||" + clave,
                                        "TAXWIRE|" + comun(c.id) + c.envio + "|" + clave}));
    f->close();
  }
}

// A payroll row's XML: GENXML gets the record's key as its last argument; an
// adjustment's record is built again by the adjustment's builder.
TEST_F(FeProceso, APayrollRowsXmlIsBuiltWithItsRecordsKey) {
  grant(usuario_, "op", "7", "");
  nomina("2030-05-15", {1020304});
  const long long nom = valor("SELECT id FROM movinv_cab_fe WHERE fe_origen = 'nom'");
  root().execute(
      "UPDATE movinv_cab_fe SET img_nom = 'ni1020304.xml', fe_dian_ok = 0, fe_final = '' "
      "WHERE id = ?",
      {nom});
  // Builders that leave in the record what they were given.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_genxmlnom(e INT UNSIGNED, c INT UNSIGNED, n BIGINT "
      "UNSIGNED, u BIGINT UNSIGNED, p VARCHAR(512)) SQL SECURITY DEFINER UPDATE movinv_cab_fe "
      "SET fe_xml = CONCAT('nom ', u) WHERE fe_origen = 'nom'");
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_genxmlnomaj(e INT UNSIGNED, c INT UNSIGNED, n BIGINT "
      "UNSIGNED, p VARCHAR(512)) SQL SECURITY DEFINER UPDATE movinv_cab_fe SET fe_xml = 'ajuste' "
      "WHERE fe_origen = 'nom'");
  root().execute("CALL SP_DERECHOS_SESION()");
  for (auto [tipo, xml] :
       {std::pair{"102", "nom " + std::to_string(nom)}, {"103", std::string("ajuste")}}) {
    SCOPED_TRACE(tipo);
    root().execute("UPDATE movinv_cab_fe SET fe_nom_tipo = ?, fe_xml = '' WHERE id = ?",
                   {std::string(tipo), nom});
    auto f = escritorio("NE");
    ASSERT_TRUE(f);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuGenXml");
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(texto("SELECT fe_xml FROM movinv_cab_fe WHERE id = ?", {nom}), xml);
    f->close();
  }
}

TEST_F(FeProceso, ProgramsRunToTheirEndAndOnlyADocumentLeftUnsignedIsTold) {
  // The waits of fe_config bound nothing: a slow signer is waited for. How a
  // run ended is not examined; only the record's signature is, so that an
  // unsigned document is never sent on.
  const long long id = documento(2030, "FV", "103", "2030-05-10", 900111222);
  const struct {
    const char *nombre, *menu, *variable, *valor;
    bool firmado, dicho;
  } casos[] = {
      {"hecho", "mnuFirmar", nullptr, nullptr, true, false},
      {"lento, más que la espera", "mnuFirmar", "FALSO_LENTO", "Firmar", true, false},
      {"falla", "mnuFirmar", "FALSO_FALLA", "Firmar", false, true},
      {"nada", "mnuFirmar", "FALSO_NADA", "Firmar", false, true},
      {"no existe", "mnuFirmar", "TESKAL_PROGRAMA_XSIGNER", "/no/existe/XSIGNER", false, true},
      {"qr que falla", "mnuGenQr", "FALSO_FALLA", "GenerarQr", false, false},
      {"qr sin programa", "mnuGenQr", "TESKAL_PROGRAMA_XSIGNER", "/no/existe/XSIGNER", false,
       false},
  };
  root().execute("UPDATE fe_config SET fe_espera_firma = 400, fe_espera_dian = 400");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("UPDATE movinv_cab_fe SET fe_firma_ok = 0 WHERE id = ?", {id});
    if (c.variable) ::setenv(c.variable, c.valor, 1);
    auto f = escritorio();
    ASSERT_TRUE(f);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", c.menu);
    if (c.variable) ::unsetenv(c.variable);
    EXPECT_EQ(valor("SELECT fe_firma_ok FROM movinv_cab_fe WHERE id = ?", {id}), c.firmado ? 1 : 0);
    if (!c.dicho) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text,
                "No se pudo completar el paso Firmar del documento FV 103: el documento no quedó "
                "firmado; no se envía a la DIAN.");
    }
    f->close();
  }
}

TEST_F(FeProceso, GenerateXmlResetsCodesAndBuildsByThePrefixOfTheDocumentsName) {
  // Every step done but the authority's acceptance: one it accepted is never
  // built again.
  const Avance hecho{1, 1, 0, 1, 1, 1, ""};
  const struct {
    const char* img;
    bool reinicia, codigo, xml;
    const char* mensaje;
    bool genxml = false;  // GENXML's own report, in its own words
  } casos[] = {
      {"fv104.xml", true, true, true, nullptr},
      // The note's code fails: the reset is undone with it, nothing changed.
      {"nc104.xml", false, false, false, "nota sin totales"},
      // A support document: the reset only, its document and code kept.
      {"ds104.xml", true, false, false, nullptr},
      // A payroll row builds its employee's document: the database refuses a
      // user without the payroll's right (this desk user has none).
      {"ni104.xml", true, false, false, "nom_liqempl_cab", true},
      {"FV104.xml", false, false, false, "no corresponde a ninguna clase"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.img);
    root().execute("DELETE FROM movinv_cab_fe");
    root().execute("DELETE FROM movinv_cab_2030");
    const long long id = documento(2030, "FV", "104", "2030-05-10", 900111222, hecho);
    root().execute(
        "UPDATE movinv_cab_fe SET img_nom = ?, fe_cufe = 'viejo', fe_qr_txt = 'viejo', "
        "fe_xml_ok = 0, fe_dian_ok_consulta = 1 WHERE id = ?",
        {std::string(c.img), id});
    const long long cab = valor("SELECT cab_id FROM movinv_cab_fe WHERE id = ?", {id});
    auto f = escritorio();
    ASSERT_TRUE(f);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuGenXml");
    data::Recordset rs(root(),
                       "SELECT fe_firma_ok + fe_zip_ok + fe_qr_ok + fe_dian_ok + fe_mail_ok + "
                       "fe_dian_ok_consulta AS flags, fe_pdf_ok, fe_xml_ok, fe_cufe, fe_qr_txt "
                       "FROM movinv_cab_fe WHERE id = ?",
                       {id});
    EXPECT_EQ(rs["flags"].int64(), c.reinicia ? 0 : 4);
    // The row keeps what the list showed until the list is read again.
    const auto& g = f->grid("TABMOV");
    const int fila = f->text("TXTROW").value().toInt64();
    for (int col : {10, 12, 14}) EXPECT_EQ(g.value(fila, col), Decimal(1)) << g.textMatrix(0, col);
    EXPECT_EQ(rs["fe_pdf_ok"].int64(), 1);
    EXPECT_EQ(rs["fe_xml_ok"].int64(), c.xml ? 1 : 0);
    EXPECT_EQ(rs["fe_cufe"].str(), c.codigo ? "cufe-" + std::to_string(cab) : "viejo");
    EXPECT_EQ(rs["fe_qr_txt"].str(), c.codigo ? "qr-" + std::to_string(cab) : "viejo");
    if (c.mensaje) {
      ASSERT_FALSE(h.messages.empty());
      EXPECT_NE(h.messages.back().text.find(c.mensaje), std::string::npos)
          << h.messages.back().text;
      if (c.genxml) {
        EXPECT_EQ(h.messages.back().text.rfind("Se generó error en el Método ", 0), 0u)
            << h.messages.back().text;
        EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
      }
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    }
    f->close();
  }
}

TEST_F(FeProceso, TheAnswerMarksAcceptanceByItsCodeOnlyAndNeverClearsIt) {
  const struct {
    const char *nombre, *valida, *codigo;
    bool antes, despues;
  } casos[] = {
      {"00", "true", "00", false, true},
      {"00 y más, IsValid en blanco", "", "00x", false, true},
      {"00 con IsValid false", "false", "00", false, true},
      {"rechazo", "false", "99", false, false},
      {"rechazo de uno aceptado", "false", "99", true, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_cab_fe");
    const long long id = documento(2030, "FV", "105", "2030-05-10", 900111222,
                                   c.antes ? Avance{1, 1, 1, 0, 0, 0, "true"} : Avance{});
    root().execute(
        "UPDATE movinv_cab_fe SET fe_dian_resp_consulta = '', fe_dian_resp_envio = ?, "
        "fe_app_response = 'app' WHERE id = ?",
        {respuesta(c.valida, c.codigo), id});
    auto f = escritorio();
    ASSERT_TRUE(f);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuEvaluaSoap");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Última respuesta DIAN sobre el Documento");
    // Each field up to its first "|" (the description's), or whole at its
    // width, blanks included.
    const auto ancho = [](std::string t, std::size_t n) { return t.resize(n, ' '), t; };
    EXPECT_EQ(h.messages[0].text,
              "Respuesta DIAN : " + ancho(c.valida, 10) + "\r\nCódigo : " + ancho(c.codigo, 10) +
                  "\r\nDescripción : Procesado\r\nMensaje : " + ancho("Mensaje", 1024) + "\r\n" +
                  std::string(256, ' ') + "\r\n");
    EXPECT_EQ(valor("SELECT fe_dian_ok FROM movinv_cab_fe WHERE id = ?", {id}), c.despues ? 1 : 0);
    const auto& g = f->grid("TABMOV");
    EXPECT_EQ(g.textMatrix(1, col::kFin), c.despues ? "1" : "0");
    EXPECT_EQ(g.textMatrix(1, col::kRespEnvio), "app");
    EXPECT_EQ(g.textMatrix(1, col::kRespConsulta), "");
    f->close();
  }
  // No stored answer: said, nothing marked.
  root().execute("UPDATE movinv_cab_fe SET fe_dian_resp_envio = NULL, fe_dian_ok = 0");
  auto f = escritorio();
  ASSERT_TRUE(f);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuEvaluaSoap");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("no hay respuesta de la DIAN"), std::string::npos);
  EXPECT_EQ(valor("SELECT MAX(fe_dian_ok) FROM movinv_cab_fe"), 0);
}

// Each answer of the authority, as the stand-in stores it on the sending,
// ends the document in the pipeline's state, the one the sales save gives it
// (sales/factura/frmfactura_fe_test.cpp runs the same table), but where only
// the status code decides on the desk (a refusal as processed before of a
// document whose acceptance the record holds): accepted, marked in its
// record and row; rejected or to retry, left as it was. The desk waits for
// its program to end, so an answer the sale gets late is here on time.
TEST_F(FeProceso, EachAnswerOfTheAuthorityEndsInThePipelinesState) {
  using common::fe::Estado;
  for (const auto& c : teskal::testing::respuestasDian()) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM movinv_cab_fe");
    root().execute("DELETE FROM movinv_cab_2030");
    const long long id = documento(2030, "FV", "110", "2030-05-10", 900111222);
    root().execute(
        "UPDATE movinv_cab_fe SET fe_cufe = 'cufe-110', fe_app_response = ? WHERE id = ?",
        {std::string(c.acuse ? "<ApplicationResponse/>" : ""), id});
    if (c.tardia) continue;
    ::setenv("FALSO_RESPUESTA", c.envio.c_str(), 1);
    auto f = escritorio();
    ASSERT_TRUE(f);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuValidar");
    const auto& g = f->grid("TABMOV");
    const Estado estado = c.enElEscritorio.value_or(c.estado);
    EXPECT_EQ(g.textMatrix(1, col::kFin) == "1", estado == Estado::Aceptado);
    EXPECT_EQ(valor("SELECT fe_dian_ok FROM movinv_cab_fe WHERE id = ?", {id}),
              estado == Estado::Aceptado ? 1 : 0);
    EXPECT_EQ(texto("SELECT IFNULL(fe_final, '') FROM movinv_cab_fe WHERE id = ?", {id}) == "true",
              estado == Estado::Aceptado);
    f->close();
    h.messages.clear();
  }
  ::setenv("FALSO_RESPUESTA", respuesta("true", "00").c_str(), 1);
}

TEST_F(FeProceso, ProcessingADocumentRunsXmlSignatureAndSendingAndStopsAtTheFirstFailure) {
  const long long id = documento(2030, "FV", "106", "2030-05-10", 900111222);
  {
    ::setenv("FALSO_FALLA", "Firmar", 1);
    auto f = escritorio();
    ASSERT_TRUE(f);
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuXmlFirmaDian");
    ::unsetenv("FALSO_FALLA");
    ASSERT_EQ(corridas().size(), 1u);  // nothing sent after a failed signature
    EXPECT_EQ(h.messages.size(), 1u);
    f->close();
  }
  olvidarCorridas();
  auto f = escritorio();
  ASSERT_TRUE(f);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuXmlFirmaDian");
  EXPECT_EQ(corridas().size(), 2u);
  EXPECT_EQ(
      valor("SELECT fe_xml_ok + fe_firma_ok + fe_dian_ok FROM movinv_cab_fe WHERE id = ?", {id}),
      3);
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, col::kFin), "1");
  // Accepted now: the command refuses the document.
  olvidarCorridas();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuXmlFirmaDian");
  EXPECT_TRUE(corridas().empty());
  EXPECT_NE(h.messages.back().text.find("ya ha sido validado"), std::string::npos);
}

// The QR and mail steps draw each caption as they set it; a batch mailing
// reads the log after the run as a watched one does, and shows nothing.
TEST_F(FeProceso, TheQrViewAndMailStepsDrawTheirCaptionsAndABatchMailingReadsTheLog) {
  documento(2030, "FV", "110", "2030-05-10", 900111222, {1, 1, 1, 0, 0, 0, "true"});
  auto f = escritorio();
  ASSERT_TRUE(f);
  std::vector<std::string> dibujados;
  long long selectsAlEvaluar = -1;
  const auto selects = [this] {
    data::Recordset rs(root(), "SHOW GLOBAL STATUS LIKE 'Com_select'");
    return std::stoll(rs["Value"].str());
  };
  h.onDrawNow = [&](forms::Form& form) {
    const auto& estado = form.label("lblEstadoProc");
    if (!estado.visible()) return;
    dibujados.push_back(estado.caption());
    if (estado.caption() == "Evaluando Correo al cliente") selectsAlEvaluar = selects();
  };
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuGenQr");
  EXPECT_EQ(dibujados, std::vector<std::string>{"Generando código QR para el comprobante"});
  EXPECT_FALSE(f->label("lblEstadoProc").visible());

  // Viewing a file blocks the form while the program runs: its caption is
  // drawn first.
  dibujados.clear();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuVerXmlF");
  EXPECT_EQ(dibujados, std::vector<std::string>{"Abriendo Archivo"});

  dibujados.clear();
  h.messages.clear();
  hl::click(*f, "optPrograma");
  hl::menu(*f, "mnusolomail");
  const long long alFinal = selects();
  h.onDrawNow = nullptr;
  EXPECT_EQ(dibujados, (std::vector<std::string>{"Enviando comprobante por correo",
                                                 "Evaluando Correo al cliente"}));
  ASSERT_GE(selectsAlEvaluar, 0);
  // Reading the counter is no select, and the server's other work only adds:
  // at least the log's read lies between the two counts.
  EXPECT_GT(alFinal - selectsAlEvaluar, 0) << "the log read after the run";
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

TEST_F(FeProceso, DeliveringADocumentNotAcceptedDoesNothingAndSaysNothing) {
  documento(2030, "FV", "109", "2030-05-10", 900111222);
  auto f = escritorio();
  ASSERT_TRUE(f);
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnupaq2");
  EXPECT_TRUE(corridas().empty());
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

TEST_F(FeProceso, DeliveringRunsQrPdfContainerAndMailAndShowsTheNewestSendRow) {
  const long long id =
      documento(2030, "FV", "107", "2030-05-10", 900111222, {1, 1, 1, 0, 0, 0, "true"});
  auto f = escritorio();
  ASSERT_TRUE(f);
  const auto& g = f->grid("TABMOV");
  std::vector<std::string> antes;
  for (int c : {12, 13, 14}) antes.push_back(g.textMatrix(1, c));
  // A failed QR run stops nothing: every step of the delivery runs.
  ::setenv("FALSO_FALLA", "GenerarQr", 1);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnupaq2");
  ::unsetenv("FALSO_FALLA");
  ASSERT_EQ(corridas().size(), 4u);
  EXPECT_EQ(valor("SELECT fe_qr_ok + fe_pdf_ok + fe_mail_ok FROM movinv_cab_fe WHERE id = ?", {id}),
            2);
  // The row keeps QR, PDF and MAIL as listed until the list is read again.
  std::vector<std::string> despues;
  for (int c : {12, 13, 14}) despues.push_back(g.textMatrix(1, c));
  EXPECT_EQ(despues, antes);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Respuesta Envio: enviado a cliente");
  EXPECT_EQ(h.messages[0].title, "Validación procesos de Facturación Electrónica");
  // Mail that writes no send row: the document's newest one is shown, an
  // earlier mailing's; with none, "Respuesta " alone. The run itself is not
  // judged.
  root().execute("UPDATE movinv_cab_fe SET fe_mail_ok = 0 WHERE id = ?", {id});
  ::setenv("FALSO_NADA", "EnviarMail", 1);
  for (const char* esperado : {"Respuesta Envio: enviado a cliente", "Respuesta "}) {
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuEmailCom");
    EXPECT_EQ(valor("SELECT fe_mail_ok FROM movinv_cab_fe WHERE id = ?", {id}), 0);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, esperado);
    root().execute("DELETE FROM tmp_fe_log WHERE id_fe = ?", {id});
  }
  ::unsetenv("FALSO_NADA");
}

// Without the print class the PDF step says nothing and XSIGNER still runs,
// with a blank data file.
TEST_F(FeProceso, WithoutThePrintClassThePdfStepStillRunsTheSignerWithABlankFile) {
  const long long id = documento(2030, "FV", "108", "2030-05-10", 900111222);
  teskal::testing::quitarClaseImpresion();
  auto f = escritorio();
  ASSERT_TRUE(f);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuKwxPdf");
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  ASSERT_EQ(corridas().size(), 1u);
  EXPECT_NE(corridas()[0].find("|GenerarKwdPdf||clave="), std::string::npos) << corridas()[0];
  EXPECT_EQ(valor("SELECT fe_pdf_ok FROM movinv_cab_fe WHERE id = ?", {id}), 1);
  EXPECT_FALSE(f->label("lblEstadoProc").visible());
  EXPECT_EQ(f->label("lblEstadoProc").caption(), "Generando archivo PDF para el comprobante");
}

TEST_F(FeProceso, BatchesChooseRowsByModeAndFinishedFlagAndStopOnlyAtAnUnsignedDocument) {
  // Rows: 1 pending marked, 2 pending unmarked, 3 accepted marked.
  const long long a = documento(2030, "FV", "201", "2030-05-10", 900111222);
  const long long b = documento(2030, "FV", "202", "2030-05-11", 900111222);
  const long long c =
      documento(2030, "FV", "203", "2030-05-12", 900111222, {1, 1, 1, 0, 0, 0, "true"});
  const struct {
    const char* nombre;
    bool marcaManual;
    const char* menu;
    const char* falla;
    std::vector<long long> firmados;  // ids whose signing ran
    int errores;                      // rows logged
    std::vector<std::string> pasos;   // the runs in order, when the case looks at them
    std::size_t mensajes = 0;         // boxes shown (a batch shows its steps' none)
    bool contador = true;             // the row counter made visible
    // The grid's current row after it: signing and the container move it to
    // their row, the QR and PDF steps leave it on the row clicked.
    int fila = 1;
  } casos[] = {
      {"presentar programado", false, "mnuLotes", nullptr, {a, b}, 0, {}, 0, true, 2},
      {"presentar marca manual", true, "mnuLotes", nullptr, {a}, 0, {}},
      // Unsigned: logged, and nothing sent to the authority.
      {"presentar con firma fallida",
       false,
       "mnuLotes",
       "Firmar",
       {a, b},
       2,
       {"Firmar", "Firmar"},
       0,
       true,
       2},
      {"entregar programado", false, "mnuentregalotes", nullptr, {}, 0, {}, 0, true, 3},
      // A failed QR stops nothing of the delivery.
      {"entregar marca manual",
       true,
       "mnuentregalotes",
       "GenerarQr",
       {},
       0,
       {"GenerarQr", "GenerarKwdPdf", "FirmarAd", "EnviarMail"},
       0,
       true,
       3},
      // The PDF of an accepted document is made after its QR code.
      {"pdf por lotes",
       false,
       "mnusolopdf",
       nullptr,
       {},
       0,
       {"GenerarQr", "GenerarKwdPdf"},
       0,
       false},
      // Each step runs whatever the one before it did.
      {"pdf con qr fallido",
       false,
       "mnusolopdf",
       "GenerarQr",
       {},
       0,
       {"GenerarQr", "GenerarKwdPdf"},
       0,
       false},
      // Signing by batch keeps the flag "N": each failure is told, none logged.
      {"firmar con firma fallida",
       false,
       "mnuFimaLot",
       "Firmar",
       {a, b},
       0,
       {"Firmar", "Firmar"},
       2,
       false,
       2},
  };
  for (const auto& k : casos) {
    SCOPED_TRACE(k.nombre);
    root().execute("DELETE FROM tmp_fe_log");
    root().execute(
        "UPDATE movinv_cab_fe SET fe_firma_ok = 0, fe_dian_ok = 0, fe_final = '' WHERE id <> ?",
        {c});
    olvidarCorridas();
    auto f = escritorio();
    ASSERT_TRUE(f);
    auto& g = f->grid("TABMOV");
    ASSERT_EQ(g.rows(), 4);
    EXPECT_TRUE(hl::editCell(*f, "TABMOV", 1, col::kMarcar, "11"));  // only the last digit counts
    EXPECT_TRUE(hl::editCell(*f, "TABMOV", 3, col::kMarcar, "1"));
    hl::clickCell(*f, "TABMOV", 1, 1);
    hl::click(*f, k.marcaManual ? "optMarca" : "optPrograma");
    if (k.falla) ::setenv("FALSO_FALLA", k.falla, 1);
    hl::menu(*f, k.menu);
    ::unsetenv("FALSO_FALLA");
    std::vector<long long> firmados;
    std::vector<std::string> operaciones;
    for (const auto& l : corridas()) {
      std::vector<std::string> p;
      std::stringstream s(l);
      for (std::string t; std::getline(s, t, '|');) p.push_back(t);
      operaciones.push_back(p.at(6));
      if (p.at(6) == "Firmar") firmados.push_back(std::stoll(p.at(5)));
    }
    EXPECT_EQ(firmados, k.firmados);
    if (!k.pasos.empty()) {
      EXPECT_EQ(operaciones, k.pasos);
    }
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_fe_log WHERE tarea LIKE 'Error: %'"), k.errores);
    // A batch stops for no message, and ends with none.
    EXPECT_EQ(h.messages.size(), k.mensajes) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    EXPECT_EQ(f->label("lblLotes").visible(), k.contador);
    EXPECT_EQ(g.row(), k.fila);
    f->close();
  }
}

TEST_F(FeProceso, ExportReplacesTheUsersListWithTheMarkedRowsAndPassesTheFolderWhole) {
  const long long a = documento(2030, "FV", "301", "2030-05-10", 900111222);
  documento(2030, "FV", "302", "2030-05-11", 900111222);
  const long long c = documento(2030, "FV", "303", "2030-05-12", 900111222);
  linkageUsuario().nit = 12345u;
  root().execute("INSERT INTO tmp_exportapdf (id, nit_user) VALUES (999, 12345), (999, 777)");
  auto f = escritorio();
  ASSERT_TRUE(f);
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 1, col::kMarcar, "1"));
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 3, col::kMarcar, "21"));
  // Cancelled folder: nothing written, nothing run.
  h.files.push_back("");
  hl::menu(*f, "mnuexportapdf");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_exportapdf WHERE nit_user = 12345 AND id = 999"), 1);
  EXPECT_TRUE(corridas().empty());

  const std::string carpeta = (folder() / "mis \"pdf\" 'x'").string();
  std::filesystem::create_directories(carpeta);
  h.files.push_back(carpeta);
  hl::menu(*f, "mnuexportapdf");
  data::Recordset rs(root(),
                     "SELECT GROUP_CONCAT(id ORDER BY id) AS ids FROM tmp_exportapdf "
                     "WHERE nit_user = 12345");
  EXPECT_EQ(rs["ids"].str(), std::to_string(a) + "," + std::to_string(c));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_exportapdf WHERE nit_user = 777"), 1);
  const std::string base = comun(0).substr(0, comun(0).size() - 12);
  EXPECT_EQ(corridas(), std::vector<std::string>{"XSIGNER|" + base + "00000000012345|lotePdf|" +
                                                 carpeta + "|clave=" + sesion().password});
  EXPECT_TRUE(h.messages.empty()) << "the export tells no outcome";

  // Nothing marked: the user's list emptied and XSIGNER run all the same.
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 1, col::kMarcar, "0"));
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 3, col::kMarcar, "0"));
  h.files.push_back(carpeta);
  hl::menu(*f, "mnuexportapdf");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_exportapdf WHERE nit_user = 12345"), 0);
  EXPECT_EQ(corridas().size(), 2u);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
}

TEST_F(FeProceso, TheWebPageOpensOnlyAnHttpAddressOfTheDocumentsCode) {
  const long long id = documento(2030, "FV", "108", "2030-05-10", 900111222);
  const struct {
    const char *nombre, *cufe, *ambiente;
    int fila;
    const char* url;
  } casos[] = {
      {"pruebas", "abc123", "2", 1,
       "https://catalogo-vpfe-hab.dian.gov.co/document/searchqr?documentkey=abc123"},
      {"producción", "abc123", "1", 1,
       "https://catalogo-vpfe.dian.gov.co/document/searchqr?documentkey=abc123"},
      {"sin código", "", "1", 1, nullptr},
      {"encabezado", "abc123", "1", 0, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("UPDATE movinv_cab_fe SET fe_cufe = ? WHERE id = ?", {std::string(c.cufe), id});
    root().execute("UPDATE fe_config SET fe_sw_amb = ?", {std::string(c.ambiente)});
    auto f = escritorio("FV", c.fila);
    ASSERT_TRUE(f);
    h.urls.clear();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "Menu8");
    if (c.url) {
      EXPECT_EQ(h.urls, std::vector<std::string>{c.url});
      EXPECT_TRUE(h.messages.empty());
    } else {
      // Nothing opened, and no word of it.
      EXPECT_TRUE(h.urls.empty());
      EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    }
    f->close();
  }
}

// An answer without a row, or without the field "enlace", is a failure named
// "enlace"; nothing is opened and the desk stays.
TEST_F(FeProceso, TheWebPageLinkMissingFromTheAnswerIsAFailureNamedEnlace) {
  documento(2030, "FV", "108", "2030-05-10", 900111222);
  std::string original;
  {
    data::Recordset rs(root(), "SHOW CREATE PROCEDURE sp_fe_verhttp");
    original = rs["Create Procedure"].str();
  }
  ASSERT_FALSE(original.empty());
  const struct {
    const char *nombre, *cuerpo;
  } casos[] = {
      {"sin fila", "SELECT 'https://x' AS enlace FROM DUAL WHERE FALSE"},
      {"sin campo", "SELECT 'https://x' AS otro"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute(std::string("CREATE OR REPLACE PROCEDURE sp_fe_verhttp(IN p_id BIGINT, IN "
                               "p_empresa INT) ") +
                   c.cuerpo);
    auto f = escritorio("FV", 1);
    ASSERT_TRUE(f);
    h.urls.clear();
    h.messages.clear();
    teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "Menu8");
    EXPECT_TRUE(h.urls.empty());
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método enlace", 0), 0u)
        << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_TRUE(f->isOpen());
    f->close();
  }
  root().execute("DROP PROCEDURE sp_fe_verhttp");
  root().execute(original);
}

}  // namespace
}  // namespace teskal::einvoice::testing
