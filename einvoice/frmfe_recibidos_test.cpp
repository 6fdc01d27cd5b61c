// The desk's received side against the real database, with XSIGNER and
// TAXWIRE as built (started through a wrapper that logs each argument
// vector): invoices a supplier signed with a certificate of the test
// authority, held by the authority's stand-in, loaded by CUFE and from the
// authority's spreadsheet, and answered with their events, signed with the
// company's certificate from the same authority.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "einvoice/einvoice_records.h"
#include "einvoice/fe_fixture.h"
#include "einvoice/frmfe.h"
#include "einvoice/recibidos_prueba.h"
#include "platform/data/connection_text.h"
#include "platform/forms/headless/setup.h"
#include "platform/os/process.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "platform/outside/xsigner/firma.h"
#include "platform/records/utf8.h"
#include "tests/support/barra_menu.h"
#include "tests/support/libro_xlsx.h"
#include "tests/support/test_database.h"

namespace teskal::einvoice::testing {
namespace {

namespace fs = std::filesystem;
using namespace forms;

// Logs "program|arg1|...|argN|" and runs the program as built.
constexpr const char* kEnvoltura = R"SH(#!/bin/sh
{ printf '%s|' "$(basename "$0")"; for a in "$@"; do printf '%s|' "$a"; done; echo; } >> "$RECIBIDOS_LOG"
exec "$RECIBIDOS_BIN/$(basename "$0")" "$@"
)SH";

// Fixture for the received side. The usual path through the helpers is publicada, which puts a
// signed invoice in the authority's table, then proveedores, cargar and enviar, which work the
// desk. After that, flags and texto read the database and corridas reads which programs were
// started. The certificates are shared by the whole suite; the rows, wrappers and environment
// variables are set again for each test.
class FeRecibidos : public FeTest {
 protected:
  // The base suite is set up first. The certificates are made once for all the tests, in a
  // directory whose name carries the process id, so two test processes running at once do not
  // overwrite each other's files.
  static void SetUpTestSuite() {
    FeTest::SetUpTestSuite();
    certificados_ = fs::temp_directory_path() / ("fe_recibidos_" + std::to_string(::getpid()));
    fs::create_directories(certificados_);
    // Three holders of the same kind: the supplier that signs the invoices (901522314), the
    // company that receives them and signs the events (901458732), and a third tax id that must
    // not pass as the supplier. The passwords given here are repeated as literals in firmar, in
    // the fe_config row and in the first test, so they have to change together.
    proveedor_ =
        taxwire::prueba::hacerCertificados(certificados_, "proveedor", "901522314", "clave-prv");
    empresa_ =
        taxwire::prueba::hacerCertificados(certificados_, "empresa", "901458732", "clave-emp");
    otro_ = taxwire::prueba::hacerCertificados(certificados_, "otro", "800555666", "clave-otro");
  }
  static void TearDownTestSuite() {
    // The error_code overload reports a failed removal without throwing, so the base teardown
    // below is still reached.
    std::error_code ec;
    fs::remove_all(certificados_, ec);
    FeTest::TearDownTestSuite();
  }

  void SetUp() override {
    FeTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so a certificate that could not
    // be made shows up here and not as a puzzling signature error later.
    ASSERT_FALSE(proveedor_.p12.empty());
    ASSERT_FALSE(empresa_.p12.empty());
    // The batch test counts rows of this log, so each test starts with it empty.
    root().execute("DELETE FROM tmp_fe_log");
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
        "departamento, municipio, email, resp_iva) VALUES (1, 901458732, 8, '31', "
        "'COMERCIALIZADORA ANDINA DE SUMINISTROS S.A.S.', 'Calle 1 # 2-3', '6011234', '11', "
        "'001', 'compras@andina.co', 1)");
    // The same tax id as the empresas row above, here padded with blanks and grouped with commas:
    // "901,458,732" against 901458732.
    linkageOtrosEmpresa().nit = "         901,458,732";
    root().execute(
        "INSERT INTO fe_config (empresa, fe_espera_firma, fe_espera_dian, fe_espera_mail, "
        "fe_sw_amb, fe_cert_ruta, fe_cert_pwdpri) VALUES (1, 60000, 60000, 60000, '2', ?, "
        "'clave-emp')",
        {empresa_.p12.string()});
    // Deleted before it is inserted so that a row already present cannot collide with it. One test
    // removes this supplier on purpose, and this puts it back for the next.
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 901522314");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_DEPTO, TER_MUNI) VALUES "
        "(901522314, 'LUMEN ALQUILER DE EQUIPOS DE OFICINA SAS', '05', '001')");
    grant(usuario_, "op", "5", "");  // events are signed with the company's certificate
    // Each wrapper is written under the program's own name because the script uses its basename
    // twice: as the first field of the log line and to find the built program in RECIBIDOS_BIN.
    for (const char* p : {"XSIGNER", "TAXWIRE"}) {
      std::ofstream(folder() / p) << kEnvoltura;
      ::chmod((folder() / p).c_str(), 0700);
      ::setenv((std::string("TESKAL_PROGRAMA_") + p).c_str(), (folder() / p).c_str(), 1);
    }
    // The file does not exist until a wrapper first runs. The built programs are looked for in the
    // directory of the test executable itself, which /proc/self/exe points to.
    log_ = folder() / "corridas.log";
    ::setenv("RECIBIDOS_LOG", log_.c_str(), 1);
    ::setenv("RECIBIDOS_BIN", fs::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    ::setenv("TESKAL_TAXWIRE_CA", proveedor_.autoridad.c_str(), 1);
  }
  void TearDown() override {
    // The environment belongs to the process, not to the test. Left set, these variables would
    // still point at this test's folder when another fixture runs.
    for (const char* v : {"RECIBIDOS_LOG", "RECIBIDOS_BIN", "TESKAL_TAXWIRE_CA",
                          "TESKAL_PROGRAMA_XSIGNER", "TESKAL_PROGRAMA_TAXWIRE"})
      ::unsetenv(v);
    FeTest::TearDown();
  }

  // Signs as the supplier unless told otherwise. The password must belong to the same holder as
  // the certificate, so a caller that passes one passes both.
  static std::string firmar(const std::string& xml,
                            const taxwire::prueba::Certificados& c = proveedor_,
                            const std::string& clave = "clave-prv") {
    return xsigner::firmarXades(xml, {c.p12.string(), clave}, std::time(nullptr));
  }
  // The invoice the authority holds under its code.
  void publicar(const std::string& cufe, const std::string& documento) {
    // Nothing here compares the code with the one inside the document, so a test can file a text
    // under a code that is not its own, as the oversized and DOCTYPE cases do.
    root().execute("INSERT INTO fe_autoridad_recibidos (cufe, documento) VALUES (?, ?)",
                   {cufe, documento});
  }
  // The number n stands for the CUFE from here on: tests do not keep the returned record but call
  // cufePrueba(n) again when they load or compare.
  Recibida publicada(unsigned n, const std::string& numero) {
    Recibida r;
    r.numero = numero;
    r.cufe = cufePrueba(n);
    publicar(r.cufe, firmar(facturaRecibida(r)));
    return r;
  }

  // Returns null when the desk does not open, which callers check with ASSERT_TRUE. Boxes raised
  // while opening are dropped, so a later count of messages covers only what the test itself did.
  std::shared_ptr<Form> proveedores() {
    auto f = abrir();
    if (f) elegir(*f, "Proveedores");
    h.messages.clear();
    return f;
  }
  // The answer to the prompt is registered before the menu item is chosen, because the prompt
  // opens and closes while that item is still being handled.
  void cargar(Form& f, const std::string& cufe) {
    h.script("FRMCAPCUFE", [cufe](Form& d) {
      hl::type(d, "TxtCufe", cufe);
      hl::click(d, "cmd-salvar");
    });
    teskal::testing::elegirDelMenuEmergente(h, f, "TABMOV", "mnuprvcufe");
  }
  // Gives the grid row of a document number, or -1. The search starts at 1 because row 0 is the
  // heading, which is why callers test for a result greater than 0. The comparison is exact,
  // blanks included.
  static int fila(const Form& f, const std::string& numero) {
    const Grid& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, col::kNumero) == numero) return i;
    return -1;
  }
  // Clicks the row first, since the popup item acts on the current row. The ASSERT leaves only
  // this helper: when the document is not listed the failure is recorded, nothing is sent and the
  // test goes on.
  void enviar(Form& f, const std::string& numero, const char* menu) {
    const int i = fila(f, numero);
    ASSERT_GT(i, 0) << numero;
    hl::clickCell(f, "TABMOV", i, 2);
    teskal::testing::elegirDelMenuEmergente(h, f, "TABMOV", menu);
  }
  // First column of the first row, as text. No row and a null both give "", so a check that must
  // tell them apart needs a COUNT; counts are therefore compared with strings such as "0" and "1".
  std::string texto(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() || rs[0].isNull() ? "" : rs[0].str();
  }
  // Reads the log afresh at each call, one entry per line. Comparing the size before and after an
  // action tells how many programs it started. A program whose variable points at a path that does
  // not exist leaves no line, because its wrapper never ran.
  std::vector<std::string> corridas() const {
    std::vector<std::string> r;
    std::ifstream in(log_);
    for (std::string l; std::getline(in, l);) r.push_back(l);
    return r;
  }
  // An absent box and a box without text both read as "", so tests that care about the difference
  // also check the size of h.messages.
  std::string ultimo() const { return h.messages.empty() ? "" : h.messages.back().text; }
  // The five event flags, then the row's own list columns, which no event
  // changes (the list reads the flags).
  std::string flags(const std::string& numero) {
    // The positions are 030, 031, 032, 033, 034 and then the four list columns, so
    // "1|0|1|0|0|0|0|0|0" means 030 and 032 accepted. CONCAT_WS skips nulls, so a null column
    // would shorten the text and fail the comparison.
    return texto(
        "SELECT CONCAT_WS('|', fep_030, fep_031, fep_032, fep_033, fep_034, si_arc, si_rej, "
        "si_rbs, si_ace) FROM movinv_cab_fe_prv WHERE doc_num = ?",
        {numero});
  }

  static inline fs::path certificados_;
  static inline taxwire::prueba::Certificados proveedor_, empresa_, otro_;
  fs::path log_;
};

// Nine codes go through the same prompt: two are loaded and seven are refused, each for a single
// defect. Every attempt must leave one control row with the user's name, whatever its outcome.
TEST_F(FeRecibidos, ALoadByCufeStoresOnlyTheCompanysUntouchedSignedInvoice) {
  Recibida base;
  base.numero = "SETL10";
  base.cufe = cufePrueba(10);
  const std::string firmada = firmar(facturaRecibida(base));
  // Takes its record by value, so the variants differ from base only in number and CUFE and base
  // itself stays as it was.
  const auto con = [](Recibida r, const std::string& numero, unsigned n) {
    r.numero = numero;
    r.cufe = cufePrueba(n);
    return r;
  };
  // The customer's tax id is changed before signing, so the signature is valid and the recipient
  // is the one thing wrong.
  const Recibida otraEmpresa = [&] {
    Recibida r = con(base, "SETL12", 12);
    r.nitCliente = "800555666";
    return r;
  }();
  const Recibida enContenedor = con(base, "SETL13", 13);
  const Recibida alterada = con(base, "SETL14", 14);
  const Recibida ajena = con(base, "SETL15", 15);
  publicar(base.cufe, firmada);
  publicar(otraEmpresa.cufe, firmar(facturaRecibida(otraEmpresa)));
  publicar(enContenedor.cufe,
           contenedorRecibido(enContenedor, firmar(facturaRecibida(enContenedor))));
  // The amount is changed after signing. Old and new text are both nine characters long, so the
  // document keeps its length and only the signed content differs.
  std::string cambiada = firmar(facturaRecibida(alterada));
  cambiada.replace(cambiada.find("100000.00"), 9, "900000.00");
  publicar(alterada.cufe, cambiada);
  // Signed by a certificate of another tax id.
  publicar(ajena.cufe, firmar(facturaRecibida(ajena), otro_, "clave-otro"));
  // 10 * 1024 * 1024 + 1 is 10,485,761 blanks, already one byte over 10 MB before the invoice is
  // added. What follows the blanks is a properly signed invoice, so size is the reason expected.
  publicar(cufePrueba(16), std::string(10 * 1024 * 1024 + 1, ' ') + firmada);
  publicar(cufePrueba(17),
           "<?xml version=\"1.0\"?><!DOCTYPE Invoice [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
           "<Invoice>&x;</Invoice>");

  auto f = proveedores();
  ASSERT_TRUE(f);
  // An empty numero selects the refused branch below. razon is a fragment looked for inside the
  // message, not the whole text.
  const struct {
    const char* caso;
    std::string cufe;
    std::string numero;  // listed after the load; "" when refused
    std::string razon;
  } casos[] = {
      {"la factura", base.cufe, "SETL10", ""},
      {"en su contenedor", enContenedor.cufe, "SETL13", ""},
      {"desconocida", cufePrueba(11), "",
       "La DIAN no tiene un documento electrónico con el CUFE/CUDE " + cufePrueba(11) + "."},
      {"de otra empresa", otraEmpresa.cufe, "",
       "La factura no fue emitida a la empresa: su adquirente es el NIT 800555666"},
      {"alterada tras firmar", alterada.cufe, "", "La firma de la factura no es válida"},
      {"firmada por otro", ajena.cufe, "", "el certificado de la firma no es del emisor"},
      {"demasiado grande", cufePrueba(16), "", "supera el tamaño admitido (10 MB)"},
      {"con DOCTYPE", cufePrueba(17), "", "DOCTYPE"},
      {"código inválido", "abc' OR 1=1", "", "no es válido"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    h.messages.clear();
    const std::string antes = texto("SELECT COUNT(*) FROM tmp_control_feprov");
    cargar(*f, c.cufe);
    // The query subtracts the earlier count, so "1" means exactly one row was added by this
    // attempt. The refused codes are held to it as well, even the one that is not a valid code.
    EXPECT_EQ(texto("SELECT COUNT(*) - ? FROM tmp_control_feprov", {std::stoll(antes)}), "1");
    // texto keeps the first row only, so the descending order makes this the row just written.
    EXPECT_EQ(texto("SELECT tmp_crea_usuario FROM tmp_control_feprov ORDER BY tmp_id DESC"),
              usuario_);
    if (c.numero.empty()) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_NE(ultimo().find(c.razon), std::string::npos) << ultimo();
      EXPECT_EQ(h.messages.back().title, "Valida factura proveedor");
      EXPECT_EQ(h.messages.back().style, mb::kCritical);
      // The code is bound as a parameter, so the quote in "abc' OR 1=1" is compared as plain text
      // and does not alter the query.
      EXPECT_EQ(texto("SELECT COUNT(*) FROM movinv_cab_fe_prv WHERE fep_cufe = ?", {c.cufe}), "0");
    } else {
      EXPECT_TRUE(h.messages.empty()) << ultimo();
      EXPECT_GT(fila(*f, c.numero), 0);
    }
  }
  // What the list shows comes from the invoice; the container's invoice is
  // kept, not the container.
  const Grid& g = f->grid("TABMOV");
  // Looked up after all the loads, so the index belongs to the list as it finally stands.
  const int i = fila(*f, "SETL10");
  EXPECT_EQ(g.textMatrix(i, 3), "2030/05/10");
  EXPECT_EQ(g.textMatrix(i, 4), "901522314");
  EXPECT_EQ(g.textMatrix(i, 5), "LUMEN ALQUILER DE EQUIPOS DE OFICINA SAS");
  EXPECT_EQ(g.textMatrix(i, 16), "Crédito a 2030-06-09");
  EXPECT_EQ(g.textMatrix(i, 19), "Alquiler de equipos de oficina");
  EXPECT_EQ(g.textMatrix(i, 22), usuario_);
  EXPECT_EQ(texto("SELECT fep_xml FROM movinv_cab_fe_prv WHERE doc_num = 'SETL10'"), firmada);
  // Both invoices come from the same builder and begin alike, so the start of SETL10's text serves
  // as the expected start of SETL13's. A stored container would begin differently.
  EXPECT_EQ(texto("SELECT LEFT(fep_xml, 60) FROM movinv_cab_fe_prv WHERE doc_num = 'SETL13'"),
            firmada.substr(0, 60));

  // Loaded already: said with the stored document's data; the authority is not asked.
  h.messages.clear();
  // Taken just before the repeated load; an unchanged size afterwards proves that no program was
  // started.
  const std::size_t vueltas = corridas().size();
  // The trailing blanks must not make this a different code.
  cargar(*f, base.cufe + "   ");
  ASSERT_EQ(h.messages.size(), 1u);
  // The fields are shown at full width: the number is 6 characters plus 12 blanks, 18 in all, and
  // the name is 40 plus 60, 100 in all.
  EXPECT_EQ(ultimo(), "Ya existe documeto (SETL10" + std::string(12, ' ') + "-2030-05-10-LUMEN " +
                          "ALQUILER DE EQUIPOS DE OFICINA SAS" + std::string(60, ' ') + ")");
  EXPECT_EQ(corridas().size(), vueltas);
  // The prompt closed without accepting loads nothing.
  h.script("FRMCAPCUFE", [](Form& d) { hl::type(d, "TxtCufe", cufePrueba(11)); });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuprvcufe");
  EXPECT_EQ(corridas().size(), vueltas);

  // Every run: the session's account, argument 3 empty, the password nowhere.
  const std::string clave = data::parseConnectionText(conexionAdo().str()).password;
  for (const auto& l : corridas()) {
    // rfind with position 0 looks only at the start of the line, so this tests a prefix.
    EXPECT_EQ(l.rfind("TAXWIRE|jdbc:mysql://", 0), 0u) << l;
    // The wrapper writes a bar after each argument, so an empty argument appears as two bars
    // together. Here the user is argument 2, the empty one argument 3 and 000000001 argument 4.
    EXPECT_NE(l.find("|" + usuario_ + "||000000001|"), std::string::npos) << l;
    EXPECT_EQ(l.find(clave), std::string::npos) << l;
  }
}

// Walks one invoice through 030, 032 and 033, with a refused event before, between and after them.
// After each step the box, the grid and the stored flags must agree.
TEST_F(FeRecibidos, TheEventsGoInTheirOrderAndTheFlagsFollowTheStoredAnswers) {
  publicada(20, "SETL20");
  auto f = proveedores();
  ASSERT_TRUE(f);
  cargar(*f, cufePrueba(20));
  ASSERT_GT(fila(*f, "SETL20"), 0) << ultimo();
  const Grid& g = f->grid("TABMOV");
  // The index is kept for the whole test, so it also relies on sending an event not moving the
  // row.
  const int i = fila(*f, "SETL20");
  // The document's note, until an event's answer is evaluated: then that
  // answer's application response.
  const std::string nota = g.textMatrix(i, 19);
  EXPECT_EQ(nota.find("<?xml"), std::string::npos) << nota;

  // 032 before 030: refused by the authority, shown, nothing marked.
  h.messages.clear();
  enviar(*f, "SETL20", "mnu0321");
  // Each value is padded to ten characters: "false" with five blanks, "99" with eight. The blanks
  // are part of the expected text.
  EXPECT_NE(ultimo().find("Respuesta DIAN : false     \r\nCódigo : 99        \r\n"),
            std::string::npos)
      << ultimo();
  EXPECT_NE(ultimo().find("LGC12"), std::string::npos) << ultimo();
  EXPECT_EQ(h.messages.back().title, "Última respuesta DIAN sobre el Documento");
  EXPECT_EQ(g.textMatrix(i, 11), "0");
  EXPECT_EQ(flags("SETL20"), "0|0|0|0|0|0|0|0|0");

  // Each step gives its menu item, the grid column that must turn to 1 and all the flags after it.
  // The flags accumulate: 032 is the third position, so the second step expects "1|0|1" with 031
  // still 0.
  const struct {
    const char* menu;
    int columna;
    std::string flags;
    const char* evento;
  } pasos[] = {{"mnu0301", 10, "1|0|0|0|0|0|0|0|0", "030"},
               {"mnu0321", 11, "1|0|1|0|0|0|0|0|0", "032"},
               {"mnu0331", 12, "1|0|1|1|0|0|0|0|0", "033"}};
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.menu);
    h.messages.clear();
    enviar(*f, "SETL20", p.menu);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(ultimo().rfind("Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
        << ultimo();
    EXPECT_EQ(g.textMatrix(i, p.columna), "1");
    EXPECT_EQ(flags("SETL20"), p.flags);
    // The procedure takes the absolute value of column 15 and the event code, and gives back the
    // stored answer. Column 19 must then show that answer in place of the note kept above.
    data::Recordset rr(root(), "CALL sp_fe_soapresponseprv(?, ?)",
                       {g.value(i, 15).abs().toInt64(), std::string(p.evento)});
    ASSERT_FALSE(rr.eof());
    EXPECT_EQ(g.textMatrix(i, 19), rr["fe_app_response"].str());
    EXPECT_NE(g.textMatrix(i, 19), nota);
  }
  // Accepted: the item sends nothing more.
  const std::size_t vueltas = corridas().size();
  h.messages.clear();
  enviar(*f, "SETL20", "mnu0301");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(corridas().size(), vueltas);
  // A claim after the express acceptance: refused, the flags as they were.
  enviar(*f, "SETL20", "mnuReclamo02");
  EXPECT_NE(ultimo().find("LGC24"), std::string::npos) << ultimo();
  EXPECT_EQ(flags("SETL20"), "1|0|1|1|0|0|0|0|0");
  // A list read before another session sent the event sends it again: the
  // authority answers it was processed before, as accepted.
  hl::setup::cell(f->grid("TABMOV"), i, 10, "0");  // as the list read it
  h.messages.clear();
  // Only the grid cell was set back; the database still has 030 accepted. The same item sent
  // nothing a moment ago with "1" in that cell, so it is the cell that decides whether the event
  // goes out.
  enviar(*f, "SETL20", "mnu0301");
  EXPECT_NE(ultimo().find("Documento procesado anteriormente"), std::string::npos) << ultimo();
  EXPECT_EQ(g.textMatrix(i, 10), "1");
  EXPECT_EQ(flags("SETL20"), "1|0|1|1|0|0|0|0|0");
  // Viewing an answer sends nothing.
  h.messages.clear();
  enviar(*f, "SETL20", "mnu0332");
  EXPECT_EQ(ultimo().rfind("Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << ultimo();

  // Each event document valid UBL 2.1 as built, and its signature verifies
  // with the company's certificate from the authority.
  const fs::path xsd = fs::read_symlink("/proc/self/exe").parent_path() /
                       "taxwire-xsd/maindoc/UBL-ApplicationResponse-2.1.xsd";
  // Accepted rows only, so the refused 032 and the refused claim do not count. The order by event
  // lets the codes be compared with a fixed list at the end.
  data::Recordset rs(root(),
                     "SELECT e.evento, e.eve_xml, e.eve_xml_firmado, e.eve_usuario FROM "
                     "movinv_cab_fe_prv_eve e JOIN movinv_cab_fe_prv p ON p.id = e.prv_id WHERE "
                     "p.doc_num = 'SETL20' AND e.eve_aceptado = 1 ORDER BY e.evento");
  std::vector<std::string> eventos;
  for (; !rs.eof(); rs.moveNext()) {
    eventos.push_back(rs["evento"].str());
    EXPECT_EQ(rs["eve_usuario"].str(), usuario_);
    const fs::path xml = folder() / ("evento" + eventos.back() + ".xml");
    const fs::path firmado = folder() / ("evento" + eventos.back() + "_firmado.xml");
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // on disk before the tools below read it.
    std::ofstream(xml) << rs["eve_xml"].str();
    std::ofstream(firmado) << rs["eve_xml_firmado"].str();
    // The unsigned text is checked against the schema, which is read from a directory beside the
    // test executable. --nonet keeps xmllint from fetching anything.
    const auto xmllint = os::runProcess(
        "/usr/bin/xmllint", {"--noout", "--nonet", "--schema", xsd.string(), xml.string()},
        std::chrono::seconds(60));
    EXPECT_EQ(xmllint.exitCode, 0) << xml;
    // The signature refers to KeyInfo and SignedProperties by their Id attribute. Without a DTD
    // xmlsec1 does not know that these attributes are identifiers, so both elements have to be
    // named or the references cannot be resolved. The trusted certificate is the authority's, so
    // the company's has to chain to it.
    const auto xmlsec =
        os::runProcess("/usr/bin/xmlsec1",
                       {"--verify", "--trusted-pem", empresa_.autoridad.string(), "--id-attr:Id",
                        "http://www.w3.org/2000/09/xmldsig#:KeyInfo", "--id-attr:Id",
                        "http://uri.etsi.org/01903/v1.3.2#:SignedProperties", firmado.string()},
                       std::chrono::seconds(60));
    EXPECT_EQ(xmlsec.exitCode, 0) << firmado;
  }
  EXPECT_EQ(eventos, (std::vector<std::string>{"030", "032", "033"}));

  // Every launch: the programs in turn, argument 3 empty, the password nowhere.
  const std::string clave = data::parseConnectionText(conexionAdo().str()).password;
  for (const auto& l : corridas()) {
    EXPECT_NE(l.find("|" + usuario_ + "||000000001|"), std::string::npos) << l;
    EXPECT_EQ(l.find(clave), std::string::npos) << l;
  }
  // Entry 0 is the load of the invoice. Entries 1 and 2 belong to the first event sent, the 032
  // that was refused: it was signed and then sent like any other.
  EXPECT_NE(corridas().at(1).find("|FirmarAppr|032|"), std::string::npos) << corridas().at(1);
  EXPECT_NE(corridas().at(2).find("|eventoappr|032|"), std::string::npos) << corridas().at(2);
}

TEST_F(FeRecibidos, EachClaimCarriesItsReasonAndStopsTheOtherClaims) {
  const char* menus[] = {"mnuReclamo01", "mnuReclamo02", "mnuReclamo03", "mnuReclamo04"};
  auto f = proveedores();
  ASSERT_TRUE(f);
  // Round n uses document SETL3n, CUFE 30 + n and the claim at index n, so the four claims never
  // share an invoice.
  for (unsigned n = 0; n < 4; ++n) {
    const std::string numero = "SETL3" + std::to_string(n);
    SCOPED_TRACE(numero);
    publicada(30 + n, numero);
    cargar(*f, cufePrueba(30 + n));
    // The claim comes after 030 and 032, so the flags expected below are 1 in the first three
    // positions, the second one being 031 itself.
    for (const char* m : {"mnu0301", "mnu0321", menus[n]}) enviar(*f, numero, m);
    EXPECT_EQ(flags(numero), "1|1|1|0|0|0|0|0|0");
    // The reason is the claim's place counted from one: index 0 gives "01" and index 3 gives "04".
    // It must appear both in the event's row and as listID in the signed document.
    const std::string razon = "0" + std::to_string(n + 1);
    EXPECT_EQ(texto("SELECT e.eve_razon FROM movinv_cab_fe_prv_eve e JOIN movinv_cab_fe_prv p "
                    "ON p.id = e.prv_id WHERE p.doc_num = ? AND e.evento = '031'",
                    {numero}),
              razon);
    EXPECT_NE(texto("SELECT e.eve_xml_firmado FROM movinv_cab_fe_prv_eve e JOIN "
                    "movinv_cab_fe_prv p ON p.id = e.prv_id WHERE p.doc_num = ? AND "
                    "e.evento = '031'",
                    {numero})
                  .find("<cbc:ResponseCode listID=\"" + razon + "\">031</cbc:ResponseCode>"),
              std::string::npos);
    // The claim accepted, no claim item sends anything more; neither 033.
    const std::size_t vueltas = corridas().size();
    // A different claim from the one accepted: after index 3 the remainder wraps round to index 0.
    enviar(*f, numero, menus[(n + 1) % 4]);
    EXPECT_EQ(corridas().size(), vueltas);
    h.messages.clear();
    // Unlike the second claim, this item does answer with a box: the express acceptance is refused
    // with code LGC25.
    enviar(*f, numero, "mnu0331");
    EXPECT_NE(ultimo().find("LGC25"), std::string::npos) << ultimo();
  }
  // Viewing the claim's answer reads "031".
  h.messages.clear();
  enviar(*f, "SETL33", "mnu0315");
  EXPECT_EQ(ultimo().rfind("Respuesta DIAN : true      \r\nCódigo : 00        \r\n", 0), 0u)
      << ultimo();
}

// A load TAXWIRE leaves without a word (here it does not start) shows the
// box with the title and nothing in it, and loads nothing.
TEST_F(FeRecibidos, ALoadTheProgramLeavesWithoutAWordShowsAnEmptyBox) {
  // The invoice is published, so the load has every chance to succeed except for the program
  // itself.
  publicada(45, "SETL45");
  auto f = proveedores();
  ASSERT_TRUE(f);
  // Copied into a string because the pointer from getenv may no longer be valid once setenv
  // changes the variable.
  const std::string antes = std::getenv("TESKAL_PROGRAMA_TAXWIRE");
  ::setenv("TESKAL_PROGRAMA_TAXWIRE", "/no/existe/programa", 1);
  h.messages.clear();
  cargar(*f, cufePrueba(45));
  ::setenv("TESKAL_PROGRAMA_TAXWIRE", antes.c_str(), 1);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "");
  EXPECT_EQ(h.messages[0].title, "Valida factura proveedor");
  EXPECT_EQ(fila(*f, "SETL45"), -1);
}

// The program's message is shown up to its first 8192 characters.
TEST_F(FeRecibidos, ALoadsMessageIsShownUpToItsFirst8192Characters) {
  auto f = proveedores();
  ASSERT_TRUE(f);
  // The trigger puts 9000 characters in front of whatever message an update stores. That is more
  // than 8192, so the text shown must be x throughout, with nothing of the real message.
  root().execute(
      "CREATE TRIGGER tmp_control_feprov_largo BEFORE UPDATE ON tmp_control_feprov FOR EACH ROW "
      "SET NEW.tmp_pmensaje = CONCAT(REPEAT('x', 9000), IFNULL(NEW.tmp_pmensaje, ''))");
  h.messages.clear();
  // This code was never published, so the load fails and has a message to show.
  cargar(*f, cufePrueba(46));
  // Dropped before the assertions: a failing ASSERT returns at once and would leave the trigger in
  // the database for the tests that follow.
  root().execute("DROP TRIGGER tmp_control_feprov_largo");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, std::string(8192, 'x'));
  EXPECT_EQ(h.messages[0].title, "Valida factura proveedor");
}

// Neither program's outcome stops the event: the flags are recomputed from
// the stored answers and the answer step tells there is none.
TEST_F(FeRecibidos, AFailedProgramStopsNoStepAndMarksNothing) {
  // Both cases use the same invoice, which works because a failed attempt leaves 030 unmarked and
  // the item can be sent again.
  publicada(40, "SETL40");
  auto f = proveedores();
  ASSERT_TRUE(f);
  cargar(*f, cufePrueba(40));
  const struct {
    const char* caso;
    const char* variable;
    // An event starts two programs. The one whose path is replaced leaves no line in the log, so 1
    // means the other was still started: sending is tried although signing failed, and signing is
    // done although sending will fail.
    std::size_t corridas;  // the programs that ran
  } casos[] = {
      {"sin firmador", "TESKAL_PROGRAMA_XSIGNER", 1},
      {"sin la DIAN", "TESKAL_PROGRAMA_TAXWIRE", 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    const std::string antes = std::getenv(c.variable);
    ::setenv(c.variable, "/no/existe/programa", 1);
    h.messages.clear();
    const std::size_t vueltas = corridas().size();
    enviar(*f, "SETL40", "mnu0301");
    ::setenv(c.variable, antes.c_str(), 1);
    EXPECT_EQ(corridas().size(), vueltas + c.corridas);
    ASSERT_EQ(h.messages.size(), 1u);
    // The same text in both cases: the user is told that no answer is stored for the event, not
    // which program failed.
    EXPECT_EQ(ultimo(),
              "No se pudo completar el paso Evaluar respuesta DIAN del documento recibido "
              "SETL40: no hay respuesta de la DIAN guardada para el evento 030.");
    EXPECT_EQ(flags("SETL40"), "0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(f->grid("TABMOV").textMatrix(fila(*f, "SETL40"), 10), "0");
  }
  // A supplier not in the third parties: said, nothing built or run.
  root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 901522314");
  // With the supplier gone the check comes before any signing, so the number of runs must not
  // move.
  const std::size_t vueltas = corridas().size();
  h.messages.clear();
  enviar(*f, "SETL40", "mnu0301");
  EXPECT_EQ(ultimo(), "No existe el proveedor en maestro de terceros");
  EXPECT_EQ(h.messages.back().title, "TeskalERP - Valida proveedor");
  EXPECT_EQ(corridas().size(), vueltas);
}

// A failed database call of the road: the standard report naming the
// method, in a batch too; a missing table only on the message line.
TEST_F(FeRecibidos, ADatabaseFailureOnTheEventsRoadIsReportedAsTheDeskReportsIt) {
  publicada(45, "SETL45");
  auto f = proveedores();
  ASSERT_TRUE(f);
  cargar(*f, cufePrueba(45));
  // Created after the invoice is loaded, so the load is not affected. From here any update of a
  // received document fails, while reading it still works.
  root().execute(
      "CREATE TRIGGER prueba_falla_fe BEFORE UPDATE ON movinv_cab_fe_prv FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  h.messages.clear();
  enviar(*f, "SETL45", "mnu0301");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Execute", 0), 0u)
      << h.messages[0].text;
  // The failed attempt left the event pending, so the batch still takes the marked row and meets
  // the same trigger.
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", fila(*f, "SETL45"), col::kMarcar, "1"));
  h.messages.clear();
  hl::menu(*f, "mnu030Lot");
  root().execute("DROP TRIGGER prueba_falla_fe");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // Renaming the table away makes its use fail as a missing table, a case the desk reports
  // differently. It is renamed back before anything is checked, so a failed check cannot leave the
  // database without it.
  root().execute("RENAME TABLE movinv_cab_fe_prv_eve TO movinv_cab_fe_prv_eve_aparte");
  h.messages.clear();
  enviar(*f, "SETL45", "mnu0301");
  root().execute("RENAME TABLE movinv_cab_fe_prv_eve_aparte TO movinv_cab_fe_prv_eve");
  EXPECT_TRUE(h.messages.empty()) << ultimo();
  EXPECT_EQ(f->text("txtMensaje").text(), "Año Sin Tablas de Movimiento");
  // The road ended where it failed: its step stays shown.
  EXPECT_TRUE(f->label("lblEstadoProc").visible());
  EXPECT_EQ(f->label("lblEstadoProc").caption(), "GENERANDO XML DEL EVENTO");
  EXPECT_EQ(flags("SETL45"), "0|0|0|0|0|0|0|0|0");
}

TEST_F(FeRecibidos, ABatchSendsTheMarkedPendingRowsAndPassesOverAMissingSupplier) {
  // SETL50 is the ordinary row, SETL51 is left unmarked for the first batch, and SETL52 loses its
  // supplier below.
  for (unsigned n = 0; n < 3; ++n) publicada(50 + n, "SETL5" + std::to_string(n));
  auto f = proveedores();
  ASSERT_TRUE(f);
  for (unsigned n = 0; n < 3; ++n) cargar(*f, cufePrueba(50 + n));
  // A row whose supplier is missing is passed over, unsaid and unlogged.
  root().execute("UPDATE movinv_cab_fe_prv SET doc_nit = 800000001 WHERE doc_num = 'SETL52'");
  // The tax id was changed directly in the database, so the list is read again before the rows are
  // marked.
  hl::menu(*f, "mnuRecargar");
  Grid& g = f->grid("TABMOV");
  for (const char* n : {"SETL50", "SETL52"})
    EXPECT_TRUE(hl::editCell(*f, "TABMOV", fila(*f, n), col::kMarcar, "1"));
  h.messages.clear();
  hl::menu(*f, "mnu030Lot");
  EXPECT_TRUE(h.messages.empty()) << ultimo();
  EXPECT_EQ(flags("SETL50"), "1|0|0|0|0|0|0|0|0");
  EXPECT_EQ(flags("SETL51"), "0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(flags("SETL52"), "0|0|0|0|0|0|0|0|0");
  EXPECT_EQ(g.textMatrix(fila(*f, "SETL50"), 10), "1");
  EXPECT_EQ(texto("SELECT COUNT(*) FROM tmp_fe_log WHERE tarea LIKE '%recibido SETL52%'"), "0");
  // Again: the accepted row is passed over, the failing one again unlogged.
  const long long errores =
      std::stoll(texto("SELECT COUNT(*) FROM tmp_fe_log WHERE tarea LIKE 'Error: %'"));
  hl::menu(*f, "mnu030Lot");
  EXPECT_TRUE(h.messages.empty()) << ultimo();
  EXPECT_EQ(flags("SETL50"), "1|0|0|0|0|0|0|0|0");
  EXPECT_EQ(std::stoll(texto("SELECT COUNT(*) FROM tmp_fe_log WHERE tarea LIKE 'Error: %'")),
            errores);
  // 032 by batch: SETL51's, before its 030, is refused; nothing shown or
  // logged, its column stays 0.
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", fila(*f, "SETL51"), col::kMarcar, "1"));
  // The earlier marks are still on, so this batch covers all three rows. SETL50 already has its
  // 030 and is accepted; SETL51 has none.
  hl::menu(*f, "mnu032Lot");
  EXPECT_TRUE(h.messages.empty()) << ultimo();
  EXPECT_EQ(g.textMatrix(fila(*f, "SETL50"), 11), "1");
  EXPECT_EQ(g.textMatrix(fila(*f, "SETL51"), 11), "0");
  EXPECT_EQ(std::stoll(texto("SELECT COUNT(*) FROM tmp_fe_log WHERE tarea LIKE 'Error: %'")),
            errores);
  // Ctrl+F walks this list too: a received document has no sales header of
  // the company, so each marked row is refused, and told.
  h.script("FRMPIDEFECHA", [](Form& d) { hl::click(d, "cmd-salvar"); });
  // The key goes to the control that has the focus, so the list is focused first.
  hl::focus(*f, "TABMOV");
  hl::keyDown(*f, 'F', shift::kCtrl);
  EXPECT_EQ(h.count("FRMPIDEFECHA"), 1);
  ASSERT_EQ(h.messages.size(), 1u);
  // Three is the number of marked rows by now: SETL50 and SETL52 from the start, and SETL51 before
  // the 032 batch.
  EXPECT_NE(ultimo().find("0 documentos cambiados, 3 rechazados"), std::string::npos) << ultimo();
}

TEST_F(FeRecibidos, AltDeleteRemovesTheRowsDocumentUnlessAnEventWasAccepted) {
  publicada(60, "SETL60");
  publicada(61, "SETL61");
  auto f = proveedores();
  ASSERT_TRUE(f);
  cargar(*f, cufePrueba(60));
  cargar(*f, cufePrueba(61));
  // The one difference between the two documents: SETL61 has an accepted event, SETL60 has none.
  enviar(*f, "SETL61", "mnu0301");
  const Grid& g = f->grid("TABMOV");
  const int filas = g.rows();
  hl::clickCell(*f, "TABMOV", fila(*f, "SETL60"), 2);
  h.messages.clear();
  // Answers for two confirmations. The list is assigned anew before each deletion, so an answer
  // left unused by a refusal does not carry over to the next.
  h.answers = {mb::kYes, mb::kYes};
  hl::keyUp(*f, vk::kDelete, shift::kAlt);
  EXPECT_EQ(texto("SELECT COUNT(*) FROM movinv_cab_fe_prv WHERE doc_num = 'SETL60'"), "0");
  EXPECT_EQ(g.rows(), filas - 1);
  EXPECT_EQ(fila(*f, "SETL60"), -1);

  hl::clickCell(*f, "TABMOV", fila(*f, "SETL61"), 2);
  h.messages.clear();
  h.answers = {mb::kYes, mb::kYes};
  hl::keyUp(*f, vk::kDelete, shift::kAlt);
  EXPECT_EQ(ultimo(),
            "El documento recibido tiene eventos aceptados por la DIAN; no se puede eliminar.");
  EXPECT_EQ(texto("SELECT COUNT(*) FROM movinv_cab_fe_prv WHERE doc_num = 'SETL61'"), "1");
  // Even from a list that does not show the acceptance.
  hl::setup::cell(f->grid("TABMOV"), fila(*f, "SETL61"), 10, "0");  // as the list read it
  h.messages.clear();
  h.answers = {mb::kYes, mb::kYes};
  hl::keyUp(*f, vk::kDelete, shift::kAlt);
  // A different text from the refusal above: with "0" in the cell the check on the list lets the
  // row pass, and it is the database's own state that stops the deletion.
  EXPECT_EQ(ultimo(), "El registro ya no existe o fue aceptado por la DIAN; recargue la lista.");
  EXPECT_EQ(texto("SELECT COUNT(*) FROM movinv_cab_fe_prv WHERE doc_num = 'SETL61'"), "1");
}

// A line of the result list: 900 characters, given without its blanks.
std::string renglonLista(std::string linea) {
  // Characters are counted after decoding, because an accented letter takes two bytes in UTF-8 and
  // the byte count would exceed 900. It is an EXPECT because gtest's ASSERT cannot be used in a
  // function that returns a value.
  EXPECT_EQ(records::decodeUtf8(linea).size(), 900u) << linea;
  while (!linea.empty() && linea.back() == ' ') linea.pop_back();
  return linea;
}

TEST_F(FeRecibidos, TheAuthoritysSpreadsheetLoadsItsReceivedInvoicesRowByRow) {
  publicada(70, "SETL70");
  publicada(71, "SETL71");
  auto f = proveedores();
  ASSERT_TRUE(f);
  // Loaded beforehand, so that its row in the sheet meets an existing document.
  cargar(*f, cufePrueba(71));
  using teskal::testing::CeldaLibro;
  const auto renglon = [](const std::string& clase, const std::string& cufe, double nit,
                          const std::string& grupo) {
    // A row has sixteen cells, of which the test fills four: the class at index 0, the CUFE at 1,
    // the tax id at 6 and the group at 15. The rest stay as empty text.
    std::vector<CeldaLibro> r(16, std::string());
    r[0] = clase;
    r[1] = cufe;
    r[6] = nit;
    r[15] = grupo;
    return r;
  };
  const std::string libro = (folder() / "dian.xlsx").string();
  // The heading is row 1, so the data start at row 2. Row 4 has a code the authority does not
  // hold, row 5 is a credit note, row 6 carries the company's own tax id and row 8 is blank. Row 9
  // lies beyond the blank one and must not be reached.
  teskal::testing::escribirXlsx(
      libro, {renglon("Tipo de documento", "CUFE/CUDE", 0, "Grupo"),
              renglon("Factura electrónica", cufePrueba(70), 901522314, "Recibido"),
              renglon("Factura electrónica", cufePrueba(71), 901522314, "Recibido   "),
              renglon("Factura electrónica", cufePrueba(72), 901522314, "Recibido"),
              renglon("Nota crédito electrónica", cufePrueba(73), 901522314, "Recibido"),
              renglon("Factura electrónica", cufePrueba(74), 901458732, "Recibido"),
              renglon("Factura electrónica", cufePrueba(75), 901522314, " Recibido"),
              renglon("", "", 0, ""),
              renglon("Factura electrónica", cufePrueba(76), 901522314, "Recibido")});
  h.files.push_back(libro);
  std::vector<std::string> lineas;
  std::string conteo;
  // The list is copied while its window is open. The counter on the desk is read at the same
  // moment, so it is seen as it stood when the rows had been read.
  h.script("FRMLISPROCESO", [&lineas, &conteo, &f](Form& d) {
    const auto& l = d.list("txtlista");
    for (int i = 0; i < l.listCount(); ++i) lineas.push_back(renglonLista(l.list(i)));
    conteo = f->label("lblConteo").caption();
  });
  h.messages.clear();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuprvxls");
  // The group passes with trailing blanks (row 3) and fails with a leading
  // one (row 7). The counter names every row read, the blank one that ends
  // the sheet too.
  EXPECT_EQ(conteo, "8");
  // One line for each of rows 2 to 7, numbered as in the sheet. The blank row gives no line
  // although the counter includes it.
  EXPECT_EQ(lineas, (std::vector<std::string>{
                        "          2 Comprobante importado con éxito",
                        "          3 Ya existe el comprobante",
                        "          4 La DIAN no tiene un documento electrónico con el CUFE/CUDE " +
                            cufePrueba(72) + ".",
                        "          5 Documento no válido para eventos RADIAN",
                        "          6 Documento no válido para eventos RADIAN",
                        "          7 Documento no válido para eventos RADIAN"}));
  // The CUFE of the last row read, whatever its row's outcome.
  EXPECT_EQ(linkageFeCufe().cufe.trimmed(), cufePrueba(75));
  // One box, the failed load's; the list shows the loaded invoice.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Valida factura proveedor");
  EXPECT_GT(fila(*f, "SETL70"), 0);
  EXPECT_EQ(h.dialogs.back().title,
            "Archivos para Importación Excel DIAN a Documentos Electrónicos");

  // The same from an Excel 97-2003 workbook (testdata/dian_recibidos_xls.py).
  publicada(90, "SETL90");
  h.files.push_back(std::string(EINVOICE_TESTDATA) + "/dian_recibidos.xls");
  // The callbacks append, so the lines of the previous import are removed first.
  lineas.clear();
  h.script("FRMLISPROCESO", [&lineas](Form& d) {
    const auto& l = d.list("txtlista");
    for (int i = 0; i < l.listCount(); ++i) lineas.push_back(renglonLista(l.list(i)));
  });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuprvxls");
  EXPECT_EQ(lineas, (std::vector<std::string>{
                        "          2 Comprobante importado con éxito",
                        "          3 La DIAN no tiene un documento electrónico con el CUFE/CUDE " +
                            cufePrueba(91) + ".",
                        "          4 Documento no válido para eventos RADIAN"}));
  EXPECT_GT(fila(*f, "SETL90"), 0);

  // The existence check failing on a missing table: the message line says
  // so, no box of its own, and the row goes on to the lookup, whose failure
  // is its line.
  root().execute("RENAME TABLE movinv_cab_fe_prv TO movinv_cab_fe_prv_aparte");
  h.files.push_back(std::string(EINVOICE_TESTDATA) + "/dian_recibidos.xls");
  lineas.clear();
  h.script("FRMLISPROCESO", [&lineas](Form& d) {
    const auto& l = d.list("txtlista");
    for (int i = 0; i < l.listCount(); ++i) lineas.push_back(renglonLista(l.list(i)));
  });
  h.messages.clear();
  // With the table away, all three rows of the workbook must still produce a line: a failure in
  // one does not end the import.
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuprvxls");
  root().execute("RENAME TABLE movinv_cab_fe_prv_aparte TO movinv_cab_fe_prv");
  // (the list read again at the end reports its own failure)
  for (const auto& m : h.messages)
    EXPECT_EQ(m.text.find("VERIFICA EXISTE DOC"), std::string::npos) << m.text;
  EXPECT_EQ(f->text("txtMensaje").text(), "Año Sin Tablas de Movimiento");
  // Fatal on purpose, since lineas[0] is read next and the vector could be empty.
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(
      lineas[0].rfind("          2 No se pudo completar el paso Cargar documento del CUFE ", 0), 0u)
      << lineas[0];
}

TEST_F(FeRecibidos, TheWebCheckOpensTheAuthoritysPageOfTheRowsDocument) {
  publicada(80, "SETL80");
  auto f = proveedores();
  ASSERT_TRUE(f);
  // The list has no document yet, so there is no current row to take an address from.
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuVerHttp");  // no row: nothing
  EXPECT_TRUE(h.urls.empty());
  EXPECT_TRUE(h.messages.empty());
  cargar(*f, cufePrueba(80));
  enviar(*f, "SETL80", "mnuVerHttp");
  EXPECT_EQ(h.urls, (std::vector<std::string>{
                        "https://catalogo-vpfe-hab.dian.gov.co/document/searchqr?documentkey=" +
                        cufePrueba(80)}));
  // A document of another company's: no page, and no word either.
  root().execute("UPDATE movinv_cab_fe_prv SET empresa = 2 WHERE doc_num = 'SETL80'");
  h.messages.clear();
  enviar(*f, "SETL80", "mnuVerHttp");
  // The address opened before is still in the list, so a size of 1 means that nothing was added.
  // The change to the other company was made in the database only, and the row is still on screen.
  EXPECT_EQ(h.urls.size(), 1u);
  EXPECT_TRUE(h.messages.empty()) << ultimo();
}

// The address is started up to its last non-blank character.
TEST_F(FeRecibidos, TheWebCheckStartsTheAddressWithoutItsTrailingBlanks) {
  publicada(80, "SETL80");
  std::string original;
  {
    // Keeps the procedure's definition so that it can be created again at the end. The inner block
    // closes the recordset before the procedure is replaced.
    data::Recordset rs(root(), "SHOW CREATE PROCEDURE sp_fe_verhttp_prv");
    original = rs["Create Procedure"].str();
  }
  // Without the text there would be nothing to restore from, so the test stops before it touches
  // the procedure.
  ASSERT_FALSE(original.empty());
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_fe_verhttp_prv(IN p_id INT UNSIGNED, IN p_empresa INT "
      "UNSIGNED) SELECT 'https://consulta.example/doc?k=80   ' AS enlace");
  auto f = proveedores();
  ASSERT_TRUE(f);
  cargar(*f, cufePrueba(80));
  enviar(*f, "SETL80", "mnuVerHttp");
  // The saved text is a plain CREATE, which fails while a procedure of that name exists, so the
  // replacement is dropped first. Both come before the checks.
  root().execute("DROP PROCEDURE sp_fe_verhttp_prv");
  root().execute(original);
  EXPECT_EQ(h.urls, std::vector<std::string>{"https://consulta.example/doc?k=80"});
  EXPECT_TRUE(h.messages.empty()) << ultimo();
}

}  // namespace
}  // namespace teskal::einvoice::testing
