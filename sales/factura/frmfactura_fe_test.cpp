// The electronic hand-off of the invoice save, headless on the real
// database: the record and its names written in the save's transaction,
// the XML, then fake XSIGNER and TAXWIRE programs that record their
// arguments and environment, each answer of the authority, and programs
// missing, slow or failing.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/objects/library.h"
#include "platform/objects/object.h"
#include "platform/os/process.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "platform/records/mask.h"
#include "sales/documento/documento_venta_fe.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/fe_prueba.h"
#include "sales/factura/frmfactura.h"
#include "sales/factura/pago_test_helper.h"
#include "tests/support/programa_reportes.h"
#include "tests/support/respuestas_dian.h"
#include "tests/support/session_test.h"
#include "tests/support/sin_clase_impresion.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;
namespace fs = std::filesystem;
using teskal::testing::TestDatabase;

constexpr long long kCliente = 900123;

// Records each run as a line "program|arg1|...|arg7|clave=<password>"; the
// operation named in FALSO_FALLA fails, the one in FALSO_LENTO sleeps past
// any wait. "valida" stores FALSO_VALIDO as the authority's answer ("@CUFE@"
// in it standing for the record's code) and FALSO_ACUSE as its application
// response, "EnviarMail" logs its outcome (and "GenerarKwdPdf" a mailing
// row of its own when FALSO_PREVIO is set), all through the database the
// arguments name, with the password of the environment.
// clang-format off
constexpr const char* kProgramaFalso = R"SH(#!/bin/sh
{ printf '%s|' "$(basename "$0")"; for a in "$@"; do printf '%s|' "$a"; done
  printf 'clave=%s\n' "$TESKAL_DB_PASSWORD"; } >> "$FALSO_LOG"
[ "$6" = "$FALSO_FALLA" ] && exit 3
[ "$6" = "$FALSO_LENTO" ] && sleep 5
dir=${1#jdbc:mysql://}; hp=${dir%%/*}; base=${dir#*/}
sql() { MYSQL_PWD="$TESKAL_DB_PASSWORD" mariadb -h "${hp%%:*}" -P "${hp##*:}" -u "$2" "$base" -e "$1"; }
case "$6" in
  valida) sql "CALL sp_fe_estado($5, 'envio', REPLACE('$FALSO_VALIDO', '@CUFE@', (SELECT IFNULL(fe_cufe, '') FROM movinv_cab_fe WHERE id = $5)), NULL, '$FALSO_ACUSE')" "$2" ;;
  EnviarMail) sql "INSERT INTO tmp_fe_log (id_fe, tarea) VALUES ($5, 'Otra: nada'), ($5, 'Envio: primero'), ($5, 'Envio: enviado a cliente|detalle')" "$2" ;;
  GenerarKwdPdf) [ -z "$FALSO_PREVIO" ] || sql "INSERT INTO tmp_fe_log (id_fe, tarea) VALUES ($5, 'Envio: anterior|x')" "$2" ;;
esac
exit 0
)SH";
// clang-format on

// The print class as the save calls it: a data file path, no file.
struct ImpresionFalsa : objects::Object {
  ImpresionFalsa() {
    method("IMPVENFAC", 9, [](const objects::Args& a) {
      a[8].get<records::Text<256>>() = "/tmp/FACTURA DE PRUEBA.KWD";
      return 0;
    });
  }
};

class FrmFacturaFeTest : public teskal::testing::SessionTest {
 protected:
  // The real print class instead of the stand-in: once its library is loaded,
  // it stays registered for the suite's later tests in the process.
  bool impresionReal_ = false;

  void SetUp() override {
    SessionTest::SetUp();
    // The form's day, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    const Date hoy = Date::today();
    ano_ = hoy.year;
    fecha_ = hoy.year * 10000 + hoy.month * 100 + hoy.day;
    tablasDelAnio(ano_);
    for (const std::string& t :
         {std::string("tmp_cabeza"), std::string("mae_productos"), std::string("mae_prod_fam"),
          std::string("mae_bodegas"), std::string("mae_comprobantes"), std::string("mae_puc"),
          std::string("movinv_cab_fe"), std::string("fe_config"), std::string("tmp_fe_log"),
          tabla("movinv_cab_"), tabla("movctb_cab_")})
      root().execute("DELETE FROM " + t);
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
        "(1, 2, 'SERVICIOS', 1, 0)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_ingreso) VALUES (1, 'F1', "
        "'GENERAL', '413501')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_controlex, "
        "art_iva, art_pre_vta1, art_tope_desc) VALUES (1, 'S1', 'SERVICIO', 'F1', 0, '', 50, "
        "100)");
    for (const char* c : {"110505", "413501"})
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma) VALUES "
          "(1, ?, RPAD(?, 20, '0'), 'CUENTA', 'Aux')",
          {ano_, c});
    // The cash account the payment cell offers.
    root().execute(
        "UPDATE mae_puc SET puc_tipo_caja = 1, puc_tipo_fpago = 1, puc_desc = '1122' "
        "WHERE empresa = 1 AND puc_cod LIKE '110505%'");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_controla, "
        "com_prox, com_fac_ini, com_fac_fin, com_fe_cltec) VALUES (1, 'FE', 'FACTURA "
        "ELECTRONICA', 1, 1, 100, 1, 5000, 'clave-tecnica')");
    root().execute(
        "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail) "
        "VALUES (1, 20000, 20000, 20000)");
    linkageEmpresa().codigo = 1u;
    testing::nitFeDePrueba();
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    lkPesoProducto().peso = Decimal(1);
    lkEntregarA().clear();
    for (const char* n : {"FrmVCostoVenta", "FrmAutoriza", "FRMCAMBIO"}) h.standIn("", n);
    if (!impresionReal_) objects::registerClass<ImpresionFalsa>("PRINTKIT.CLSIMPDOC");

    // The stand-ins where the settings look by default: beside the program.
    testing::programasFeFalsos(folder(), kProgramaFalso);
    for (const char* v :
         {"FALSO_FALLA", "FALSO_LENTO", "FALSO_ACUSE", "FALSO_PREVIO", "TESKAL_PROGRAMA_XSIGNER",
          "TESKAL_PROGRAMA_TAXWIRE", "TESKAL_PROGRAMA_KWX2PDF", "TESKAL_PROGRAM_FILES"})
      ::unsetenv(v);
    ::setenv("FALSO_VALIDO", "true", 1);
    // The report program: a command that does nothing.
    ::teskal::testing::programaReportes("/bin/true");
  }

  void TearDown() override {
    for (const char* v : {"FALSO_LOG", "FALSO_FALLA", "FALSO_LENTO", "FALSO_VALIDO", "FALSO_ACUSE",
                          "FALSO_PREVIO", "TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE",
                          "TESKAL_PROGRAMA_KWX2PDF", "TESKAL_PROGRAM_FILES", "TESKAL_TAXWIRE_CA"})
      ::unsetenv(v);
    restoreRoutines({"sp_fe_cufe", "sp_fe_genxml", "sp_fe_soapresponse"});
    SessionTest::TearDown();
  }

  // Stand-ins of the database side, answering as the procedures of this
  // installation do.
  void sustitutos() {
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_cufe(e INT, a INT, id INT) SELECT "
        "CONCAT('cufe-', id) AS cufe, CONCAT('NumFac: ', id, '   ') AS codqr");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_genxml(a INT, id INT, t VARCHAR(2), p VARCHAR(512)) "
        "UPDATE "
        "movinv_cab_fe SET fe_xml = '<Invoice/>', fe_xml_ok = 1 WHERE cab_ano = a AND cab_id = id");
    root().execute(
        "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SELECT fe_dian_resp_envio AS "
        "IsValid, IF(fe_dian_resp_envio = 'true', '00', '99') AS StatusCode, "
        "'Procesado Correctamente|oculto' AS StatusDescription, 'Regla 90' AS StatusMessage, "
        "fe_cufe AS XmlDocumentKey, '' AS XmlRegla, IFNULL(fe_app_response, '') AS "
        "fe_app_response, '' AS fe_dian_resp_consulta FROM movinv_cab_fe WHERE "
        "movinv_cab_fe.id = id");
  }

  std::string tabla(const char* prefijo) const { return prefijo + std::to_string(ano_); }

  long long contar(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs[0].int64();
  }

  // An electronic invoice of one service line paid cash, saved.
  std::shared_ptr<FRMFACTURA> grabar() {
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = std::to_string(fecha_);
    auto f = h.open<FRMFACTURA>();
    if (!zonaServidor_.empty()) f->conexion().execute("SET time_zone = ?", {zonaServidor_});
    EXPECT_EQ(f->st.comprobante.codigo, "FE");
    EXPECT_TRUE(f->st.electronica);
    // The fixture starts from the header as the form leaves it once the
    // customer, branch, seller and zone are validated.
    hl::setup::text(f->text("TxtIDCliente"), std::to_string(kCliente));
    f->st.clienteValidado = kCliente;
    f->st.cupo = false;
    hl::setup::text(f->text("txtSuc"), "S1");
    hl::setup::text(f->text("txtVen"), "77");
    hl::setup::text(f->text("Txtzon"), "Z1");
    hl::setup::enabled(f->text("TxtProy"), false);  // a company without projects
    hl::type(*f, "TxtCod", "S1");
    hl::press(*f, vk::kReturn);
    if (f->text("TxtBod").enabled()) {
      hl::type(*f, "TxtBod", "2");
      hl::press(*f, vk::kReturn);
    }
    hl::type(*f, "TxtCantidad", "2");
    hl::press(*f, vk::kReturn);
    hl::click(*f, "CMDADD");
    EXPECT_EQ(f->grid("VSFPago").rows(), 2);
    EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 0, "Contado"));
    EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 1, testing::cuentaDePago(*f, "110505")));
    EXPECT_EQ(f->grid("VSFPago").textMatrix(1, 2), "(01) Efectivo");  // comes with Contado
    EXPECT_TRUE(hl::editCell(*f, "VSFPago", 1, 3, f->text("TxtTOTAL").value().toString(2)));
    antes_ = h.messages.size();
    hl::click(*f, "CMD-SALVAR");
    return f;
  }

  // The messages the save showed: title and text.
  std::vector<std::string> mensajes() const {
    std::vector<std::string> m;
    for (std::size_t i = antes_; i < h.messages.size(); ++i) m.push_back(h.messages[i].text);
    return m;
  }

  // The answer and the mailing outcome as the invoice shows them: each value
  // at its field's width.
  static std::string ancho(std::string t, std::size_t n) {
    t.resize(n, ' ');
    return t;
  }
  static std::string respuestaDian(const std::string& valido, const std::string& codigo) {
    return "Respuesta DIAN : " + ancho(valido, 10) + "\r\nCódigo : " + ancho(codigo, 10) +
           "\r\nDescripción : Procesado Correctamente" +  // up to its "|"
           "\r\nMensaje : " + ancho("Regla 90", 1024) + "\r\n";
  }
  // The stand-in's mailing text holds a "|": what comes before it.
  static std::string respuestaCorreo(const std::string& tarea) { return "Respuesta " + tarea; }

  // The runs of the fake programs: program and operation.
  std::vector<std::string> corridas() const { return testing::corridasFe(folder()); }

  std::string lineaCorrida(std::size_t i) const {
    std::ifstream in(folder() / "corridas.log");
    std::string l;
    for (std::size_t n = 0; n <= i; ++n) std::getline(in, l);
    return l;
  }

  int ano_ = 0;
  int fecha_ = 0;
  std::size_t antes_ = 0;
  std::string zonaServidor_;  // the save's session time zone, when a test sets one
};

TEST_F(FrmFacturaFeTest, TheRecordHoldsTheCufeAndTheNamesOfItsFiles) {
  sustitutos();
  EXPECT_EQ(fe::nombreBase(900123456, 2024, 1234), "fv090012345600024000004D2");
  EXPECT_EQ(fe::nombreBase(12900123456, 2024, 4294967295u), "fv290012345600024FFFFFFFF");
  EXPECT_EQ(fe::nombreBase(900123456, 2031, 15), "fv0900123456000310000000F");
  EXPECT_EQ(fe::numeroNit("  900,123,456"), 900123456u);

  auto f = grabar();
  data::Recordset cab(root(),
                      "SELECT cab_id FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FE'");
  ASSERT_FALSE(cab.eof());
  const long long cabId = cab[0].int64();
  data::Recordset fe(root(),
                     "SELECT empresa, cab_ano, fe_cufe, fe_qr_txt, fe_xml_nom, pdf_nom, img_nom, "
                     "fe_xml FROM movinv_cab_fe WHERE cab_id = ?",
                     {cabId});
  ASSERT_FALSE(fe.eof());
  const std::string base = fe::nombreBase(12900123456ULL, ano_, static_cast<std::uint32_t>(cabId));
  EXPECT_EQ(fe["empresa"].int64(), 1);
  EXPECT_EQ(fe["cab_ano"].int64(), ano_);
  EXPECT_EQ(fe["fe_cufe"].str(), "cufe-" + std::to_string(cabId));
  EXPECT_EQ(fe["fe_qr_txt"].str(), "NumFac: " + std::to_string(cabId));
  EXPECT_EQ(fe["fe_xml_nom"].str(), base + ".xml");
  EXPECT_EQ(fe["pdf_nom"].str(), base + ".pdf");
  EXPECT_EQ(fe["img_nom"].str(), base + ".gif");
  EXPECT_EQ(fe["fe_xml"].str(), "<Invoice/>");
  EXPECT_EQ(f->st.progreso,
            (std::vector<std::string>{"Validando datos completos",
                                      "Guardando encabezado factura",
                                      "Guardando Formas de Pago",
                                      "Guardando productos",
                                      "Contabilizando Factura",
                                      "Generando CUFE",
                                      "Creando nombre FE",
                                      "Creando registro inicial FE",
                                      "Generando documento XML",
                                      "Actualizando nombres FE",
                                      "Generando kwx factura",
                                      "Firmando Documento Electrónico y Empaquetando en Zip",
                                      "Enviando documento vía WebService DIAN",
                                      "Validando documento en WebService DIAN",
                                      "Firmando Contenedor Electrónico y Empaquetando en Zip",
                                      "Evaluando SoapResponse",
                                      "Generando código QR",
                                      "Generando archivo PDF",
                                      "Enviando documentos al correo",
                                      "Evaluando Correo al cliente",
                                      "Imprimiendo factura"}));
}

TEST_F(FrmFacturaFeTest, ProgramsGetTheirArgumentsAndThePasswordOnlyInTheirEnvironment) {
  sustitutos();
  auto f = grabar();
  const std::string id = [&] {
    char t[16];
    std::snprintf(t, sizeof t, "%011u", f->st.fe.id);
    return std::string(t);
  }();
  const std::string direccion =
      "jdbc:mysql://127.0.0.1:" + std::to_string(TestDatabase::port()) + "/" + db().name();
  const std::string comun = direccion + "|" + TestDatabase::user() + "||000000001|" + id + "|";
  const std::string datos = "/tmp/FACTURA DE PRUEBA.KWD";
  const std::string clave = "clave=" + TestDatabase::password();
  const std::vector<std::string> esperadas = {
      "XSIGNER|" + comun + "Firmar|" + datos + "|" + clave,
      "TAXWIRE|" + comun + "valida|" + clave,
      "TAXWIRE|" + comun + "consulta|" + clave,
      "XSIGNER|" + comun + "FirmarAd|" + datos + "|" + clave,
      "XSIGNER|" + comun + "GenerarQr|" + datos + "|" + clave,
      "XSIGNER|" + comun + "GenerarKwdPdf|" + datos + "|" + clave,
      "XSIGNER|" + comun + "EnviarMail|" + datos + "|" + clave};
  for (std::size_t i = 0; i < esperadas.size(); ++i) {
    const std::string l = lineaCorrida(i);
    EXPECT_EQ(l, esperadas[i]);
    // The password reaches no argument.
    EXPECT_EQ(l.find(TestDatabase::password()), l.rfind(TestDatabase::password())) << l;
  }
  EXPECT_EQ(corridas().size(), esperadas.size());
  EXPECT_EQ(mensajes(), (std::vector<std::string>{respuestaDian("true", "00"),
                                                  respuestaCorreo("Envio: enviado a cliente")}));
  EXPECT_EQ(h.messages.back().title, "Validación procesos de Facturación Electrónica");
  EXPECT_EQ(h.messages.back().style, mb::kInformation);
  EXPECT_EQ(contar("SELECT fe_firma_ok + fe_zip_ok + fe_dian_ok FROM movinv_cab_fe WHERE id = ?",
                   {f->st.fe.id}),
            3);
  EXPECT_FALSE(f->isOpen());
}

TEST_F(FrmFacturaFeTest, EachAnswerAndEachFailedProgramEndsAsTheUserIsTold) {
  const std::string pendiente =
      "La factura FE 100 quedó guardada; el documento electrónico quedó "
      "pendiente en ";
  const std::string fin = ". Procese manualmente en módulo Facturación Electrónica";
  const std::string respuesta = respuestaDian("false", "99");
  struct Caso {
    const char* nombre;
    std::function<void()> preparar;
    std::vector<std::string> corridas;
    std::vector<std::string> mensajes;
    bool impreso;
  };
  const std::vector<std::string> firmaYEnvio = {"XSIGNER Firmar", "TAXWIRE valida",
                                                "TAXWIRE consulta", "XSIGNER FirmarAd"};
  const auto mas = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Every step after the answer runs whatever the runs before it answered.
  const std::vector<std::string> todas =
      mas(firmaYEnvio, {"XSIGNER GenerarQr", "XSIGNER GenerarKwdPdf", "XSIGNER EnviarMail"});
  const std::string correo = respuestaCorreo("Envio: enviado a cliente");
  const auto respuestaDe = [](const std::string& v) { return respuestaDian(v, "99"); };
  const std::vector<Caso> casos = {
      {"rechazada", [] { ::setenv("FALSO_VALIDO", "false", 1); }, firmaYEnvio, {respuesta}, false},
      {"false con barra",
       [] { ::setenv("FALSO_VALIDO", "false|x", 1); },
       todas,
       // Only exactly "false" ends the save; the line shows what comes before the "|".
       {"Respuesta DIAN : false" + respuestaDe("").substr(27), correo},
       true},
      {"aceptación que no se marca",
       [this] {
         root().execute(
             "CREATE TRIGGER prueba_aceptado BEFORE UPDATE ON movinv_cab_fe FOR EACH ROW IF "
             "NEW.fe_final = 'true' AND IFNULL(OLD.fe_final, '') <> 'true' THEN SIGNAL SQLSTATE "
             "'45000' SET MESSAGE_TEXT = 'sin marca'; END IF");
       },
       todas,
       // Told as the save's failure under the column read last; the steps go on.
       {respuestaDian("true", "00"),
        "Se generó error en el Método StatusMessage       -  Error Id. sin marca", correo},
       true},
      {"False con mayúscula",
       [] { ::setenv("FALSO_VALIDO", "False", 1); },
       todas,
       {respuestaDe("False"), correo},
       true},
      {"validez en blanco",
       [] { ::setenv("FALSO_VALIDO", "", 1); },
       todas,
       {respuestaDe(""), correo},
       true},
      {"sin respuesta",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SELECT 1 AS IsValid FROM "
             "DUAL WHERE FALSE");
       },
       todas,
       // The read of the answer's first column finds no data: told, and the
       // steps go on with a blank answer, the document left to retry.
       {"Se generó error en el Método IsValid             -  Error Id. No hay registro actual: "
        "fin del conjunto de registros",
        "Respuesta DIAN : " + ancho("", 10) + "\r\nCódigo : " + ancho("", 10) +
            "\r\nDescripción : " + ancho("", 512) + "\r\nMensaje : " + ancho("", 1024) + "\r\n",
        correo},
       true},
      // A signing that fails, is late or cannot start stops nothing: the
      // document is sent, and the authority's answer tells what came of it.
      {"firma falla",
       [] {
         ::setenv("FALSO_FALLA", "Firmar", 1);
         ::setenv("FALSO_VALIDO", "false", 1);
       },
       firmaYEnvio,
       {respuesta},
       false},
      {"envío falla",
       [] { ::setenv("FALSO_FALLA", "valida", 1); },
       todas,
       {respuestaDe(""), correo},
       true},
      {"firma lenta",
       [this] {
         ::setenv("FALSO_LENTO", "Firmar", 1);
         ::setenv("FALSO_VALIDO", "false", 1);
         root().execute("UPDATE fe_config SET fe_espera_firma = 300");
       },
       firmaYEnvio,
       {respuesta},
       false},
      {"sin programa",
       [this] {
         ::setenv("TESKAL_PROGRAMA_XSIGNER", (folder() / "NO-EXISTE").c_str(), 1);
         ::setenv("FALSO_VALIDO", "false", 1);
       },
       {"TAXWIRE valida", "TAXWIRE consulta"},
       {respuesta},
       false},
      {"PDF falla",
       [] {
         ::setenv("FALSO_VALIDO", "true", 1);
         ::setenv("FALSO_FALLA", "GenerarKwdPdf", 1);
       },
       todas,
       {respuestaDian("true", "00"), correo},
       true},
      {"QR falla por lotes",
       [this] {
         ::setenv("FALSO_FALLA", "GenerarQr", 1);
         root().execute("UPDATE mae_comprobantes SET com_fe_lote = 1");
       },
       {"XSIGNER Firmar", "XSIGNER GenerarQr"},
       {},
       true},
      {"por lotes",
       [this] { root().execute("UPDATE mae_comprobantes SET com_fe_lote = 1"); },
       {"XSIGNER Firmar", "XSIGNER GenerarQr"},
       {},
       true},
      {"correo fallido tras uno anterior",
       [] {
         ::setenv("FALSO_PREVIO", "1", 1);
         ::setenv("FALSO_FALLA", "EnviarMail", 1);
       },
       todas,
       // The record's latest mailing row is reported, whenever it was written.
       {respuestaDian("true", "00"), respuestaCorreo("Envio: anterior")},
       true},
      {"respuesta que no abre",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SIGNAL SQLSTATE '45000' "
             "SET MESSAGE_TEXT = 'sin acceso'");
       },
       todas,
       // Before the first read the failure is told under the save's name set last.
       {"Se generó error en el Método nomfe.xml           -  Error Id. sin acceso",
        "Respuesta DIAN : " + ancho("", 10) + "\r\nCódigo : " + ancho("", 10) +
            "\r\nDescripción : " + ancho("", 512) + "\r\nMensaje : " + ancho("", 1024) + "\r\n",
        correo},
       true},
      // A failure of short code 1, or of a table that does not exist, is passed
      // over unsaid: the blank answer is shown and the steps go on.
      {"respuesta con código 1",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SIGNAL SQLSTATE '45000' "
             "SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'pasa'");
       },
       todas,
       {"Respuesta DIAN : " + ancho("", 10) + "\r\nCódigo : " + ancho("", 10) +
            "\r\nDescripción : " + ancho("", 512) + "\r\nMensaje : " + ancho("", 1024) + "\r\n",
        correo},
       true},
      {"respuesta de una tabla que no existe",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_soapresponse(id INT) SIGNAL SQLSTATE '42S02' "
             "SET MYSQL_ERRNO = 1146, MESSAGE_TEXT = 'no existe'");
       },
       todas,
       {"Respuesta DIAN : " + ancho("", 10) + "\r\nCódigo : " + ancho("", 10) +
            "\r\nDescripción : " + ancho("", 512) + "\r\nMensaje : " + ancho("", 1024) + "\r\n",
        correo},
       true},
      {"sin XML",
       [this] {
         root().execute(
             "CREATE OR REPLACE PROCEDURE sp_fe_genxml(a INT, id INT, t VARCHAR(2), p "
             "VARCHAR(512)) BEGIN END");
       },
       {},
       {pendiente + "GENXML" + fin},
       true},
  };
  for (const Caso& c : casos) {
    SetUp();
    sustitutos();
    c.preparar();
    auto f = grabar();
    EXPECT_EQ(corridas(), c.corridas) << c.nombre;
    EXPECT_EQ(mensajes(), c.mensajes) << c.nombre;
    EXPECT_EQ(f->st.progreso.back() == "Imprimiendo factura", c.impreso) << c.nombre;
    EXPECT_FALSE(f->isOpen()) << c.nombre;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_fe"), 1) << c.nombre;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FE'"), 1)
        << c.nombre;
    root().execute("DROP TRIGGER IF EXISTS prueba_aceptado");
    TearDown();
  }
  SetUp();
}

// Each answer of the authority, as the stand-in stores it and the database
// reads it back, ends the save in the pipeline's state, the one the desk
// gives it (einvoice/frmfe_proceso_test.cpp runs the same table): accepted,
// marked and printed; rejected, told and not printed; to retry, pending and
// printed.
TEST_F(FrmFacturaFeTest, EachAnswerOfTheAuthorityEndsInThePipelinesState) {
  using common::fe::Estado;
  for (const auto& c : teskal::testing::respuestasDian()) {
    SCOPED_TRACE(c.nombre);
    SetUp();
    sustitutos();
    restoreRoutines({"sp_fe_soapresponse"});
    ::setenv("FALSO_VALIDO", c.envio.c_str(), 1);
    ::setenv("FALSO_ACUSE", c.acuse ? "<ApplicationResponse/>" : "", 1);
    if (c.tardia) {
      ::setenv("FALSO_LENTO", "valida", 1);
      root().execute("UPDATE fe_config SET fe_espera_dian = 1000");
    }
    auto f = grabar();
    const auto m = mensajes();
    const auto dicho = [&](const char* texto) {
      return std::any_of(m.begin(), m.end(),
                         [&](const std::string& t) { return t.find(texto) != std::string::npos; });
    };
    // A rejection is told by the answer alone and prints nothing; an
    // acceptance is marked on the record; anything else is left to retry.
    const bool impreso = f->st.progreso.back() == "Imprimiendo factura";
    const bool marcado =
        contar("SELECT fe_dian_ok FROM movinv_cab_fe WHERE id = ?", {f->st.fe.id}) == 1;
    const Estado visto = !impreso  ? Estado::Rechazado
                         : marcado ? Estado::Aceptado
                                   : Estado::Reintentar;
    EXPECT_FALSE(dicho("y la DIAN la rechazó")) << ::testing::PrintToString(m);
    EXPECT_EQ(visto, c.enLaFactura.value_or(c.estado)) << ::testing::PrintToString(m);
    EXPECT_FALSE(f->isOpen());
    TearDown();
  }
  SetUp();
}

// The real thing: the database's CUFE and XML, XSIGNER, TAXWIRE and the
// print class as built, a certificate made here with the 20-byte serial
// openssl draws, as real certificates have.
class FrmFacturaFeRealTest : public FrmFacturaFeTest {
 protected:
  FrmFacturaFeRealTest() { impresionReal_ = true; }

  void SetUp() override {
    FrmFacturaFeTest::SetUp();
    bin_ = fs::read_symlink("/proc/self/exe").parent_path();
    ::setenv("TESKAL_PROGRAMA_XSIGNER", (bin_ / "XSIGNER").c_str(), 1);
    ::setenv("TESKAL_PROGRAMA_TAXWIRE", (bin_ / "TAXWIRE").c_str(), 1);
    ::setenv("TESKAL_PROGRAMA_KWX2PDF", (bin_.parent_path() / "KWX" / "KWX2PDF").c_str(), 1);
    // The company's certificate, from the test authority TAXWIRE is configured with.
    const auto certs =
        taxwire::prueba::hacerCertificados(folder(), "firma", "12900123456", "clave-p12");
    ASSERT_FALSE(certs.p12.empty());
    const std::string p12 = certs.p12.string();
    ::setenv("TESKAL_TAXWIRE_CA", certs.autoridad.c_str(), 1);
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
        "departamento, municipio, email, resp_iva) VALUES (1, 12900123456, 7, '31', 'Andina "
        "SAS', 'Calle 1 # 2-3', '6011234', '11', '001', 'ventas@andina.co', 1)");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = ?", {kCliente});
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, "
        "TER_TEL, TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA) VALUES (?, 1, '31', "
        "'Cliente Uno', 'Cra 8 # 20-14', '3001234567', '11', '001', 'compras@cliente.co', 1)",
        {kCliente});
    root().execute(
        "UPDATE mae_comprobantes SET com_fac_res = '18760000001', com_fac_pref = 'SETP', "
        "com_fac_fec = 20190119, com_fac_ven = 20990119, com_fac_ini = 990000000, com_fac_fin "
        "= 995000000, com_prox = 990000100, com_plantillaf = 'COMFAC.KWX', com_fe_cltec = ?",
        {std::string(kClaveTecnica)});
    root().execute(
        "UPDATE fe_config SET fe_sw_id = '56f2ae4e-9812-4fad-9255-08fcfcd5ccb0', fe_sw_pin = ?, "
        "fe_sw_amb = '2', fe_cert_ruta = ?, fe_cert_pwdpri = 'clave-p12', "
        "fe_mail_user = 'ventas@andina.co'",
        {os::sealSecret("12345"), p12});
    // The print class itself, in place of the stand-in the other tests use.
    ASSERT_TRUE(objects::loadLibrary("PRINTKIT.DLL")) << objects::lastLibraryError();
    ASSERT_EQ(dynamic_cast<ImpresionFalsa*>(objects::create("PRINTKIT.CLSIMPDOC").get()), nullptr);
  }

  // The print data files written, by name (the capture's own work files
  // beside them are not).
  std::vector<fs::path> datos() const {
    std::vector<fs::path> d;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(perfil() / "teskalkwx", ec))
      if (e.path().extension() == ".KWD") d.push_back(e.path());
    std::sort(d.begin(), d.end());
    return d;
  }

  // The record of a section of a data file, as written.
  static std::string registro(const fs::path& archivo, const std::string& seccion) {
    std::ifstream in(archivo);
    for (std::string l; std::getline(in, l);)
      if (l.rfind("|" + seccion + "|", 0) == 0) return l;
    return {};
  }

  fs::path perfil() const { return folder() / "perfil" / "temp"; }

  static constexpr const char* kClaveTecnica = "fc8eac422eba16e22ffd8c6f94b3f40a6e38162c";
  fs::path bin_;
};

TEST_F(FrmFacturaFeRealTest, AnAcceptedInvoiceGetsItsQrPdfMailAndPrintout) {
  auto f = grabar();
  const auto m = mensajes();
  ASSERT_EQ(m.size(), 2u) << ::testing::PrintToString(m);
  EXPECT_EQ(m[0].rfind("Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u) << m[0];
  EXPECT_EQ(m[1].rfind("Respuesta Envio: Mensaje para compras@cliente.co guardado como archivo "
                       "(sin envío por red)",
                       0),
            0u)
      << m[1];
  EXPECT_EQ(m[1].back(), ' ') << "the mailing text at its 1024 characters";
  EXPECT_EQ(f->st.progreso.back(), "Imprimiendo factura");
  data::Recordset fe(root(),
                     "SELECT fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, fe_qr_ok, fe_pdf_ok, "
                     "fe_mail_ok, fe_final, LENGTH(fe_contenedor) > 0 AS contenedor, pdf_nom, "
                     "img_nom, fe_cufe, fe_app_response FROM movinv_cab_fe WHERE id = ?",
                     {f->st.fe.id});
  ASSERT_FALSE(fe.eof());
  std::string banderas;
  for (const char* c : {"fe_xml_ok", "fe_firma_ok", "fe_zip_ok", "fe_dian_ok", "fe_qr_ok",
                        "fe_pdf_ok", "fe_mail_ok", "contenedor"})
    banderas += fe[c].str();
  EXPECT_EQ(banderas, "11111111");
  EXPECT_EQ(fe["fe_final"].str(), "true");
  const fs::path pdf = perfil() / "teskalpdf" / fe["pdf_nom"].str();
  const fs::path qr = perfil() / "teskalqr" / fe["img_nom"].str();
  EXPECT_TRUE(fs::is_regular_file(pdf));
  EXPECT_TRUE(fs::is_regular_file(qr));
  EXPECT_FALSE(f->isOpen());

  // One data file: the one the print step wrote before the invoice was
  // sent, which holds the CUFE and the QR's picture, and not yet the
  // authority's date and time.
  const auto archivos = datos();
  ASSERT_EQ(archivos.size(), 1u);
  const std::string comprobante = registro(archivos[0], "COMPROBA");
  const std::string cufe = fe["fe_cufe"].str();
  ASSERT_EQ(cufe.size(), 96u);
  EXPECT_NE(comprobante.find("|" + cufe + "|"), std::string::npos) << comprobante;
  EXPECT_NE(comprobante.find("|" + qr.string() + "|"), std::string::npos) << comprobante;
  EXPECT_EQ(registro(archivos[0], "QR").rfind("|QR|" + qr.string() + "|", 0), 0u);
  const std::string acuse = fe["fe_app_response"].str();
  const auto d = acuse.find("<cbc:IssueDate>");
  const auto h = acuse.find("<cbc:IssueTime>");
  ASSERT_NE(d, std::string::npos);
  ASSERT_NE(h, std::string::npos);
  std::string fecha = acuse.substr(d + 15, 10);
  std::replace(fecha.begin(), fecha.end(), '-', '/');
  EXPECT_EQ(comprobante.find("|" + fecha + "-" + acuse.substr(h + 15, 8)), std::string::npos)
      << comprobante;
  // The PDF is drawn from that file: the invoice's number and its CUFE.
  os::ProcessOptions o;
  o.searchPath = true;
  const auto r =
      os::runProcess("pdftotext", {pdf.string(), "-"}, std::chrono::seconds(60), o, true);
  ASSERT_EQ(r.exitCode, 0);
  std::string texto;
  for (const std::string& l : r.outputLines) texto += l + "\n";
  EXPECT_NE(texto.find(cufe.substr(0, 20)), std::string::npos) << texto;
  // The total to pay reads as on the screen, thousands grouped; the payment
  // names its form once ("Crédito 30 Dias", never "Crédito Crédito").
  std::string total = registro(archivos[0], "TOTAL");
  for (int i = 0; i < 7; ++i) total.erase(0, total.find('|') + 1);  // to the sixth field
  total = total.substr(0, total.find('|'));
  total.erase(0, total.find_first_not_of(' '));
  const Decimal pagar = *Decimal::parse(total);
  std::string agrupado = records::formatMask(pagar, "ZZZ,ZZZ,ZZZ,ZZ9.99");
  agrupado.erase(0, agrupado.find_first_not_of(' '));
  EXPECT_NE(texto.find("$ " + agrupado), std::string::npos) << agrupado << "\n" << texto;
  const auto forma = texto.find("Forma de pago:");
  ASSERT_NE(forma, std::string::npos) << texto;
  const std::string pago = texto.substr(forma, texto.find('\n', forma) - forma);
  for (const char* doble : {"Crédito Crédito", "Contado Contado"})
    EXPECT_EQ(pago.find(doble), std::string::npos) << pago;
}

// The authority holds another technical key than the voucher type's: the
// CUFE it recomputes differs, it rejects the invoice, the user reads why and
// nothing is printed.
TEST_F(FrmFacturaFeRealTest, ARejectedInvoiceStopsWithTheAuthoritysReason) {
  const fs::path autoridad = folder() / "TAXWIRE-OTRA-CLAVE";
  std::ofstream(autoridad)
      << "#!/bin/sh\n"
         "dir=${1#jdbc:mysql://}; hp=${dir%%/*}; base=${dir#*/}\n"
         "MYSQL_PWD=\"$TESKAL_DB_PASSWORD\" mariadb -h \"${hp%%:*}\" -P \"${hp##*:}\" -u \"$2\" "
         "\"$base\" -e \"UPDATE mae_comprobantes SET com_fe_cltec = 'otra-clave'\" || exit 9\n"
         "exec \"$TAXWIRE_REAL\" \"$@\"\n";
  ::chmod(autoridad.c_str(), 0700);
  ::setenv("TAXWIRE_REAL", (bin_ / "TAXWIRE").c_str(), 1);
  ::setenv("TESKAL_PROGRAMA_TAXWIRE", autoridad.c_str(), 1);

  auto f = grabar();
  ::unsetenv("TAXWIRE_REAL");
  const auto m = mensajes();
  // The answer alone tells the rejection.
  ASSERT_EQ(m.size(), 1u) << ::testing::PrintToString(m);
  EXPECT_EQ(m[0].rfind("Respuesta DIAN : false     \r\nCódigo : 99        \r\n", 0), 0u) << m[0];
  EXPECT_NE(m[0].find("Mensaje : Regla: FAD06, Rechazo: El CUFE del documento no corresponde"),
            std::string::npos)
      << m[0];
  EXPECT_EQ(std::count(f->st.progreso.begin(), f->st.progreso.end(), "Imprimiendo factura"), 0);
  EXPECT_FALSE(f->isOpen());
  data::Recordset fe(root(),
                     "SELECT fe_dian_ok, fe_qr_ok, fe_pdf_ok, fe_mail_ok, fe_final, "
                     "COALESCE(fe_app_response, '') AS acuse, pdf_nom FROM movinv_cab_fe "
                     "WHERE id = ?",
                     {f->st.fe.id});
  ASSERT_FALSE(fe.eof());
  EXPECT_EQ(fe["fe_dian_ok"].str() + fe["fe_qr_ok"].str() + fe["fe_pdf_ok"].str() +
                fe["fe_mail_ok"].str(),
            "0000");
  EXPECT_NE(fe["fe_final"].str(), "true");
  EXPECT_EQ(fe["acuse"].str(), "");
  EXPECT_FALSE(fs::exists(perfil() / "teskalpdf" / fe["pdf_nom"].str()));
  // The invoice stays stored.
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FE'"), 1);
}

// The first element's text in an XML document ("" when it is not there).
std::string elemento(const std::string& xml, const std::string& nombre) {
  for (auto a = xml.find("<" + nombre); a != std::string::npos; a = xml.find("<" + nombre, a + 1)) {
    const char sigue = xml[a + nombre.size() + 1];
    if (sigue != '>' && sigue != ' ') continue;
    const auto desde = xml.find('>', a) + 1;
    return xml.substr(desde, xml.find("</" + nombre + ">", desde) - desde);
  }
  return "";
}

// Seconds since the epoch of a Colombian date and time ("2026-12-19",
// "14:05:09-05:00"); -1 when the time is not stated in -05:00.
long long instanteColombia(const std::string& fecha, const std::string& hora) {
  std::tm t{};
  if (hora.size() != 14 || hora.substr(8) != "-05:00" ||
      std::sscanf(fecha.c_str(), "%d-%d-%d", &t.tm_year, &t.tm_mon, &t.tm_mday) != 3 ||
      std::sscanf(hora.c_str(), "%d:%d:%d", &t.tm_hour, &t.tm_min, &t.tm_sec) != 3)
    return -1;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  return static_cast<long long>(timegm(&t)) + 5 * 3600;
}

// The same save with the machine and the database server in another zone and
// in Colombia's: the invoice's time, the signature's and the acceptance's are
// Colombian time of the real instant, so the invoice is never issued after it
// was signed and accepted, and the authority finds its CUFE right.
TEST_F(FrmFacturaFeRealTest, TheInvoicesTimesAreColombianWhateverTheZone) {
  // The machine's zone as it was, back whatever the test's end.
  struct ZonaDeVuelta {
    const char* antes = std::getenv("TZ");
    const std::string texto = antes ? antes : "";
    ~ZonaDeVuelta() {
      if (antes)
        ::setenv("TZ", texto.c_str(), 1);
      else
        ::unsetenv("TZ");
      ::tzset();
    }
  } deVuelta;
  struct Zona {
    const char* tz;        // the machine's (this process and the programs it starts)
    const char* servidor;  // the server's, as the save's session sees it
  };
  // Colombia keeps -05:00 all year, so a fixed offset is its legal time and
  // the server needs no zone tables.
  for (const Zona z :
       {Zona{"UTC", "+00:00"}, Zona{"America/Bogota", "-05:00"}, Zona{"Asia/Tokyo", "+09:00"}}) {
    SCOPED_TRACE(z.tz);
    ::setenv("TZ", z.tz, 1);
    ::tzset();
    zonaServidor_ = z.servidor;
    const auto ahora = [] {
      return std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
          .count();
    };
    const long long antes = ahora();
    auto f = grabar();
    const long long despues = ahora();
    zonaServidor_.clear();
    const auto m = mensajes();
    ASSERT_FALSE(m.empty());
    EXPECT_EQ(m[0].rfind("Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u) << m[0];
    data::Recordset fe(root(),
                       "SELECT fe_cufe, fe_xml_firmado, fe_app_response FROM movinv_cab_fe "
                       "WHERE id = ?",
                       {f->st.fe.id});
    ASSERT_FALSE(fe.eof());
    const std::string xml = fe["fe_xml_firmado"].str(), acuse = fe["fe_app_response"].str();
    EXPECT_EQ(elemento(xml, "cbc:UUID"), fe["fe_cufe"].str());
    // The invoice's date is the one captured; its time of day is the save's.
    const std::string hora = elemento(xml, "cbc:IssueTime");
    const long long emitida = instanteColombia("1970-01-01", hora);
    ASSERT_GE(emitida, 0) << hora;
    const auto delDia = [](long long s) { return ((s - 5 * 3600) % 86400 + 86400) % 86400; };
    const long long desde = delDia(antes - 1), hasta = delDia(despues + 1);
    const long long h0 = delDia(emitida);
    EXPECT_TRUE(desde <= hasta ? (h0 >= desde && h0 <= hasta) : (h0 >= desde || h0 <= hasta))
        << hora << " is not Colombian time between " << desde << " and " << hasta;
    const std::string firma = elemento(xml, "xades:SigningTime");
    ASSERT_EQ(firma.size(), 25u) << firma;
    const long long firmada = instanteColombia(firma.substr(0, 10), firma.substr(11));
    const long long aceptada =
        instanteColombia(elemento(acuse, "cbc:IssueDate"), elemento(acuse, "cbc:IssueTime"));
    EXPECT_GE(firmada, antes - 1) << firma;
    EXPECT_LE(firmada, aceptada) << firma;
    EXPECT_LE(aceptada, despues + 1) << elemento(acuse, "cbc:IssueTime");
  }
}

// The answer to the first sending is lost and the document goes again: the
// authority refuses it as processed before (rule 90). Whether its state query
// then answers the acceptance or nothing new, the invoice the program holds is
// accepted once: one record, one number, its QR, PDF and printout.
TEST_F(FrmFacturaFeRealTest, AResendAfterALostAnswerIsTheAcceptedInvoice) {
  struct Caso {
    const char* nombre;
    const char* consulta;  // what the state query does
    const char* primerMensaje;
  };
  const Caso casos[] = {
      {"the state query answers the acceptance", "exec \"$TAXWIRE_REAL\" \"$@\"",
       "Respuesta DIAN : true      \r\nCódigo : 00        \r\n"},
      {"the state query answers nothing new", "exit 0",
       "Respuesta DIAN : false     \r\nCódigo : 99        \r\nDescripción : Validación contiene "
       "errores en campos mandatorios.   "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const long long proximo = contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FE'");
    const fs::path autoridad = folder() / "TAXWIRE-REENVIO";
    std::ofstream(autoridad) << "#!/bin/sh\n"
                                "case \"$6\" in\n"
                                "  valida) \"$TAXWIRE_REAL\" \"$@\" || exit $?\n"
                                "          exec \"$TAXWIRE_REAL\" \"$@\" ;;\n"
                                "  consulta) "
                             << c.consulta
                             << " ;;\n"
                                "esac\n"
                                "exec \"$TAXWIRE_REAL\" \"$@\"\n";
    ::chmod(autoridad.c_str(), 0700);
    ::setenv("TAXWIRE_REAL", (bin_ / "TAXWIRE").c_str(), 1);
    ::setenv("TESKAL_PROGRAMA_TAXWIRE", autoridad.c_str(), 1);
    auto f = grabar();
    ::unsetenv("TAXWIRE_REAL");
    const auto m = mensajes();
    ASSERT_EQ(m.size(), 2u) << ::testing::PrintToString(m);
    EXPECT_EQ(m[0].rfind(c.primerMensaje, 0), 0u) << m[0];
    EXPECT_EQ(m[1].rfind("Respuesta Envio: Mensaje para compras@cliente.co", 0), 0u) << m[1];
    EXPECT_EQ(f->st.progreso.back(), "Imprimiendo factura");
    data::Recordset fe(root(),
                       "SELECT fe_dian_ok, fe_qr_ok, fe_pdf_ok, fe_final, fe_dian_resp_envio, "
                       "IFNULL(fe_app_response, '') AS acuse FROM movinv_cab_fe WHERE id = ?",
                       {f->st.fe.id});
    ASSERT_FALSE(fe.eof());
    EXPECT_EQ(fe["fe_dian_ok"].str() + fe["fe_qr_ok"].str() + fe["fe_pdf_ok"].str(), "111");
    EXPECT_EQ(fe["fe_final"].str(), "true");
    EXPECT_NE(fe["fe_dian_resp_envio"].str().find("Regla: 90"), std::string::npos)
        << "the resend was refused";
    EXPECT_NE(fe["acuse"].str().find("<cbc:IssueTime>"), std::string::npos);
    // One record of the invoice, one invoice of its number, one number taken.
    EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_fe WHERE cab_id = (SELECT cab_id FROM "
                     "movinv_cab_fe WHERE id = ?)",
                     {f->st.fe.id}),
              1);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") +
                         " WHERE cab_tip = 'FE' AND cab_num = ?",
                     {f->st.grabada.numero}),
              1);
    EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FE'"), proximo + 1);
  }
}

// A print that fails ends the save before the electronic steps: the
// invoice and its record stay stored, no outside program runs, the form
// closes; the message names the step the names left, the print setting none.
TEST_F(FrmFacturaFeTest, AFailedPrintEndsTheSaveBeforeItsElectronicSteps) {
  sustitutos();
  teskal::testing::quitarClaseImpresion();
  auto f = grabar();
  objects::registerClass<ImpresionFalsa>("PRINTKIT.CLSIMPDOC");
  ASSERT_EQ(mensajes().size(), 1u);
  EXPECT_EQ(
      mensajes()[0].rfind("Se generó error en el Método nomfe.xml           -  Error Id. ", 0), 0u)
      << mensajes()[0];
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_fe"), 1);
  EXPECT_TRUE(corridas().empty());
  EXPECT_EQ(f->st.progreso.back(), "Generando kwx factura");
  EXPECT_FALSE(f->isOpen());
}

TEST_F(FrmFacturaFeTest, WithoutACufeTheSaveStoresNothing) {
  sustitutos();
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_cufe(e INT, a INT, id INT) SELECT 1 FROM DUAL WHERE "
      "FALSE");
  auto f = grabar();
  ASSERT_EQ(mensajes().size(), 1u);
  EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
  EXPECT_NE(mensajes()[0].find("No se obtuvo el CUFE de la factura"), std::string::npos);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM movinv_cab_fe"), 0);
  EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla("movinv_cab_") + " WHERE cab_tip = 'FE'"), 0);
  EXPECT_EQ(contar("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'FE'"), 100);
  EXPECT_TRUE(f->isOpen());
  // Past the checks the save button stays disabled: a new try is the menu's.
  EXPECT_FALSE(f->button("CMD-SALVAR").enabled());
  EXPECT_TRUE(f->menu("MNU-SALVAR").enabled());
  EXPECT_TRUE(corridas().empty());
}

}  // namespace
}  // namespace teskal::sales
