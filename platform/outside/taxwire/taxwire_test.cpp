// TAXWIRE against the test server: a correct signed invoice is accepted, a
// wrong CUFE, a broken signature and a number out of the range are rejected
// naming their rule, the answer is what sp_fe_soapresponse gives back (none
// before sending), and a run that cannot do its work says why in tmp_fe_log.
// The database password reaches the program only through its environment.
#include "platform/outside/taxwire/taxwire.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <functional>

#include "platform/data/transaction.h"
#include "platform/os/legal_time.h"
#include "platform/outside/taxwire/certificados_prueba.h"
#include "platform/outside/taxwire/cufe.h"
#include "platform/outside/taxwire/documento_xml.h"
#include "platform/outside/taxwire/factura_prueba.h"
#include "platform/outside/taxwire/nomina_prueba.h"
#include "platform/outside/taxwire/respuesta.h"

namespace teskal::taxwire {
namespace {

using prueba::FacturaPrueba;
using prueba::Linea;

// The invoices of these tests share these two lines, so two invoices given the same number come
// out with the same CUFE, which the rule 90 test checks. Several tests also search the XML for
// "Producto uno" to alter it, so that text has to keep appearing in what is built from here.
const std::vector<Linea> kDosLineas = {{"P1", "2", "1000", "0", "19", "19", "", "0", ""},
                                       {"S1", "1", "500", "0", "", "0", "08", "8", ""}};

// DigestValue, SignatureValue and X509Certificate are left empty because xmlsec1 fills them in
// when it signs. The Reference has an empty URI, which means the whole document, and the
// enveloped-signature transform leaves the signature itself out of the digest. Changing a text
// elsewhere in the document after signing therefore breaks the signature.
constexpr const char* kPlantillaFirma =
    "<ext:UBLExtension><ext:ExtensionContent><ds:Signature Id=\"xmldsig-prueba\"><ds:SignedInfo>"
    "<ds:CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
    "<ds:SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"
    "<ds:Reference URI=\"\"><ds:Transforms><ds:Transform "
    "Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/></ds:Transforms>"
    "<ds:DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/><ds:DigestValue/>"
    "</ds:Reference></ds:SignedInfo><ds:SignatureValue/><ds:KeyInfo><ds:X509Data>"
    "<ds:X509Certificate/></ds:X509Data></ds:KeyInfo></ds:Signature></ext:ExtensionContent>"
    "</ext:UBLExtension>";

// Replaces the first occurrence alone. The ASSERT makes a missing text fail the test instead of
// letting a case run on unaltered XML, but it returns from this function and not from its caller,
// which goes on with `s` unchanged. ASSERT macros need a function returning void, hence the
// in-place edit.
void reemplazar(std::string& s, const std::string& de, const std::string& a) {
  const auto p = s.find(de);
  ASSERT_NE(p, std::string::npos) << de;
  s.replace(p, de.size(), a);
}

// The usual path of a test is to build a record, sign its XML, store that in fe_xml_firmado, run
// the program as a separate process and read the answer back from the database. The certificate
// and the authority's path live in function-local statics, so they last beyond one test: a test
// that changes autoridad() has to put it back.
class Taxwire : public FacturaPrueba {
 protected:
  static void SetUpTestSuite() {
    // The base fixture is set up first. The password is then taken out of the test's own
    // environment, so that a program run gets it from what taxwire() hands over and the run
    // without it cannot find one inherited from the shell.
    FacturaPrueba::SetUpTestSuite();
    ::unsetenv(kVariableClave);
    // Made once for the whole suite, with the company's tax id in it, because the service compares
    // the certificate's tax id with the issuer's. The assertion stops the suite early if the
    // certificate could not be made, instead of letting later signatures fail one by one.
    firmante() = prueba::hacerCertificados(carpeta(), "andina", prueba::kNitEmpresa, "p12");
    ASSERT_FALSE(firmante().cert.empty());
  }

  // The company's signing certificate, from the authority TAXWIRE trusts.
  static prueba::Certificados& firmante() {
    // Built empty on the first call and handed out by reference, which is how SetUpTestSuite can
    // assign it and the tests can then read the same object.
    static prueba::Certificados c;
    return c;
  }

  // The XML signed by the xmlsec1 tool with a certificate (the company's by default).
  static std::string firmar(std::string xml, const prueba::Certificados* con = nullptr) {
    // A null pointer means the company's own certificate, so a test names one only when the signer
    // is what it is about.
    const prueba::Certificados& c = con ? *con : firmante();
    // The template goes just before the closing tag, so the signature becomes the last extension.
    // The XML must already hold an ext:UBLExtensions element; without it the replacement fails the
    // test.
    reemplazar(xml, "</ext:UBLExtensions>", std::string(kPlantillaFirma) + "</ext:UBLExtensions>");
    // Both file names are fixed, so each call overwrites the files of the call before. The signed
    // text is read back before returning, and a caller that needs two signed versions keeps the
    // returned strings, not the paths.
    const auto entrada = escribir("sin_firma.xml", xml);
    const auto salida = carpeta() / "firmado.xml";
    // xmlsec1 takes the key and its certificate joined by a comma. Giving the certificate too is
    // what lets it fill the X509Certificate element, from which the service learns who signed.
    const auto r =
        os::runProcess("/usr/bin/xmlsec1",
                       {"--sign", "--privkey-pem", c.llave.string() + "," + c.cert.string(),
                        "--output", salida.string(), entrada.string()},
                       std::chrono::seconds(120));
    // An EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value.
    EXPECT_EQ(r.exitCode, 0);
    return leer(salida);
  }

  // A record whose signed XML is the built one, changed before and after signing.
  std::uint64_t firmado(const std::string& numero,
                        const std::function<void(std::string&)>& antes = {},
                        const std::function<void(std::string&)>& despues = {}) {
    // The invoice is made first and its electronic record second, since the record is built from
    // the invoice's id. The XML to sign is then read from the record's fe_xml.
    const auto id = registro(factura(numero, kDosLineas));
    std::string xml = columna(id, "fe_xml");
    // A change made here is covered by the signature, so the signature still verifies and the
    // content rules are what fails, as with a wrong CUFE.
    if (antes) antes(xml);
    xml = firmar(xml);
    // A change made here comes after the digest was taken, so the content no longer matches the
    // signature; the cases that use it expect rule ZD06.
    if (despues) despues(xml);
    // The altered, signed text goes to fe_xml_firmado alone. The record's fe_xml keeps what was
    // built, so a test can still start again from the correct document.
    conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?", {xml, id});
    return id;
  }

  // With `reloj` (yyyy-mm-dd hh:mm:ss) the program's machine clock starts there.
  static os::ProcessResult taxwire(std::uint64_t id, const std::string& operacion,
                                   const std::string& argumentoClave = "", bool conClave = true,
                                   int empresa = prueba::kEmpresa, const std::string& reloj = "") {
    // The program is given the company and the id padded with zeros to a fixed width: id 42
    // becomes "00000000042" (11 digits) and company 777 becomes "000000777" (9 digits).
    char idTxt[16], empTxt[16];
    std::snprintf(idTxt, sizeof idTxt, "%011llu", static_cast<unsigned long long>(id));
    std::snprintf(empTxt, sizeof empTxt, "%09d", empresa);
    os::ProcessOptions opt;
    // The authority's certificate is named through the environment on each run, read from
    // autoridad() at that moment. That is why assigning autoridad() in a test is enough to change
    // what the next run accepts.
    opt.environment = {{kVariableAutoridad, autoridad().string()}};
    // Without conClave the variable is absent altogether, not empty, which is the case where the
    // program has no password to try.
    if (conClave) opt.environment.push_back({kVariableClave, testing::TestDatabase::password()});
    // The order is the program's: database URL, user, password slot, company, id, operation.
    // argumentoClave fills the slot that the program does not read, so tests can put a wrong value
    // there and expect the run to work all the same.
    std::vector<std::string> args = {
        "jdbc:mysql://127.0.0.1:" + std::to_string(testing::TestDatabase::port()) + "/" +
            db().name(),
        testing::TestDatabase::user(),
        argumentoClave,
        empTxt,
        idTxt,
        operacion};
    if (reloj.empty()) return os::runProcess(TAXWIRE_PROGRAM, args, std::chrono::seconds(120), opt);
    // faketime becomes the command and the program its argument, giving for example: faketime -f
    // "@2001-02-03 04:05:06" PROGRAM url user ... The "@" makes the clock start at that moment and
    // run on from there, instead of standing still.
    args.insert(args.begin(), {"-f", "@" + reloj, TAXWIRE_PROGRAM});
    // faketime is given by its bare name, so it has to be looked up in the PATH; the direct run
    // above uses the program's own path and does not need this.
    opt.searchPath = true;
    return os::runProcess("faketime", args, std::chrono::seconds(120), opt);
  }

  // A payroll record of the company (origin 'nom', its settlement's id) whose
  // signed XML is the given one, changed before and after signing.
  std::uint64_t nomina(std::string xml, const std::function<void(std::string&)>& antes,
                       const std::function<void(std::string&)>& despues,
                       int empresa = prueba::kEmpresa) {
    // The company is written on the settlement and not in the insert of the electronic record
    // below. Passing another value in `empresa` is how a test gets a payroll record that belongs
    // to another company.
    conn().execute(
        "INSERT INTO nom_liqempl_cab (empresa, cab_ano, cab_frecuencia, cab_periodo, cab_fecha) "
        "VALUES (?, 2026, 'Electronica', 3, '2026-03-31')",
        {empresa});
    // Read before the next insert, which would replace the connection's last identity. The record
    // below points to the settlement through this value.
    const auto cab = conn().lastIdentity();
    if (antes) antes(xml);
    xml = firmar(xml);
    if (despues) despues(xml);
    // The row's own number, tax id and file name are the same whatever XML is given. Cases that
    // need another number or an adjustment change it inside the XML, so their rows differ in the
    // signed text and the settlement, not in these columns.
    conn().execute(
        "INSERT INTO movinv_cab_fe (cab_ano, cab_id, fe_origen, fe_tip, fe_num, fe_nit, "
        "fe_xml_nom, fe_xml_firmado) VALUES (2026, ?, 'nom', 'NE', '101', 1020304, 'ne101.xml', ?)",
        {cab, xml});
    return conn().lastIdentity();
  }

  // One row of sp_fe_soapresponse. `hay` tells a missing answer from a refusal: it stays false
  // when the routine gives no row, while a refusal has hay true and isValid "false". An accepted
  // document has an empty `regla`; a refused one has its rules there and an empty `acuse`.
  struct Respuesta {
    bool hay = false;
    std::string isValid, statusCode, statusMessage, documento, regla, acuse, consulta;
  };
  // Reads the answer through the same stored routine for all outcomes, so the tests judge what
  // that routine gives back and not the raw columns. With no row it returns the default Respuesta,
  // whose `hay` is false.
  Respuesta soap(std::uint64_t id) {
    data::Recordset rs(conn(), "CALL sp_fe_soapresponse(?)", {id});
    Respuesta r;
    if (rs.eof()) return r;
    r.hay = true;
    r.isValid = rs["IsValid"].str();
    r.statusCode = rs["StatusCode"].str();
    r.statusMessage = rs["StatusMessage"].str();
    r.documento = rs["XmlDocumentKey"].str();
    r.regla = rs["XmlRegla"].str();
    r.acuse = rs["fe_app_response"].str();
    r.consulta = rs["fe_dian_resp_consulta"].str();
    // Steps past the row just read to prove that it was the only one; a second row would mean two
    // answers for one record.
    rs.moveNext();
    EXPECT_TRUE(rs.eof()) << "one row";
    return r;
  }

  // The authority's certificate TAXWIRE is configured with.
  static std::filesystem::path& autoridad() {
    // Filled on first use with the authority that issued the company's certificate, so it must not
    // be called before SetUpTestSuite has made that certificate. Returned by reference: tests
    // assign another file to it and the next run of taxwire() picks that up.
    static std::filesystem::path a;
    if (a.empty()) a = firmante().autoridad;
    return a;
  }

  // The newest row comes first because ids are taken in descending order. Without rows it returns
  // an empty string, so it can be used freely as the message of an assertion about a run that
  // logged nothing.
  std::string ultimoLog(std::uint64_t id) {
    data::Recordset rs(conn(), "SELECT tarea FROM tmp_fe_log WHERE id_fe = ? ORDER BY id DESC",
                       {id});
    return rs.eof() ? "" : rs["tarea"].str();
  }
};

// Follows one invoice through its whole life: no answer before sending, acceptance by "valida"
// with its application response, and then the state query, which confirms it and sets its own
// flag. The steps depend on each other, since the query needs a document already sent.
TEST_F(Taxwire, AceptaLaFacturaCorrectaYLaConsultaLoConfirma) {
  const auto id = firmado("990000301");
  EXPECT_FALSE(soap(id).hay) << "no answer before sending";

  // The password slot of the command line is empty: the program reads the environment.
  const auto r = taxwire(id, "valida");
  // A program that did not start has no exit code worth reading, so this is checked apart from the
  // exit code and before it.
  ASSERT_TRUE(r.started);
  ASSERT_EQ(r.exitCode, 0) << ultimoLog(id);
  const Respuesta a = soap(id);
  ASSERT_TRUE(a.hay);
  EXPECT_EQ(a.isValid, "true");
  EXPECT_EQ(a.statusCode, "00");
  EXPECT_EQ(a.statusMessage, "La Factura electrónica SETP990000301, ha sido autorizada.");
  // The key in the answer must be the code the record already held, which shows that the service
  // worked out the same CUFE as the one the document states.
  EXPECT_EQ(a.documento, columna(id, "fe_cufe"));
  EXPECT_EQ(a.regla, "");
  EXPECT_EQ(columna(id, "fe_final"), "true");
  // 36 characters is the length of a UUID written with its hyphens. Its length is checked and not
  // its value, which the test has no way to know beforehand.
  EXPECT_EQ(columna(id, "fe_dian_trackid").size(), 36u);

  // The application response is parsed and also validated against the UBL 2.1 schema, so a
  // document that merely reads as XML is not enough. Its DocumentReference has to carry the
  // invoice's CUFE, which ties the response to the document it answers.
  const DocumentoXml acuse(a.acuse);
  ASSERT_TRUE(acuse.leido());
  EXPECT_EQ(xmllint(a.acuse, "maindoc/UBL-ApplicationResponse-2.1.xsd").exitCode, 0) << a.acuse;
  EXPECT_EQ(acuse.texto("/ar:ApplicationResponse/cbc:IssueDate").value_or("").size(), 10u);
  EXPECT_TRUE(
      acuse.texto("/ar:ApplicationResponse/cbc:IssueTime").value_or("").ends_with("-05:00"));
  EXPECT_EQ(acuse.texto("//cac:DocumentReference/cbc:UUID").value_or(""), a.documento);

  // Whatever stands in the password slot is not used.
  ASSERT_EQ(taxwire(id, "consulta", "no-es-la-clave").exitCode, 0) << ultimoLog(id);
  // The query leaves the acceptance as it was, with status 00 still given, and adds its own reply
  // in fe_dian_resp_consulta and its flag in fe_dian_ok_consulta.
  const Respuesta c = soap(id);
  EXPECT_EQ(c.statusCode, "00");
  EXPECT_NE(c.consulta.find("GetStatusZipResponse"), std::string::npos);
  EXPECT_EQ(columna(id, "fe_dian_ok_consulta"), "1");
}

// The answer is dated by the server's clock in Colombian legal time, as the
// document it answers was, even when the stand-in's machine clock is off.
TEST_F(Taxwire, ElAcuseLlevaLaHoraLegalDelServidor) {
  const auto id = firmado("990000302");
  // Asks the database server for its time in seconds since the epoch. The test compares against
  // this clock and not that of the machine running the test, since the server's is the one that
  // must date the answer.
  const auto instante = [&] {
    data::Recordset rs(conn(), "SELECT UNIX_TIMESTAMP() AS t");
    return rs["t"].int64();
  };
  // The moment of the answer is not known exactly, so it is enclosed: the server's clock is read
  // before the run and again after it, and the answer has to carry one of the seconds between the
  // two.
  const std::int64_t antes = instante();
  // The middle arguments repeat their defaults because the clock is the last parameter. With the
  // program's own clock in 2001, an answer dated by it would fall far outside the interval
  // measured.
  const auto r = taxwire(id, "valida", "", true, prueba::kEmpresa, "2001-02-03 04:05:06");
  ASSERT_EQ(r.exitCode, 0) << ultimoLog(id);
  const std::int64_t despues = instante();
  const DocumentoXml acuse(soap(id).acuse);
  ASSERT_TRUE(acuse.leido());
  // Date and time are separate elements, and the time already ends in its offset, so joining them
  // with a "T" gives the same shape as the text formatted below.
  const std::string hora = acuse.texto("/ar:ApplicationResponse/cbc:IssueDate").value_or("") + "T" +
                           acuse.texto("/ar:ApplicationResponse/cbc:IssueTime").value_or("");
  bool delServidor = false;
  // Tries each second of the interval, both ends included. If the clock read 100 before and 103
  // after, the four seconds 100, 101, 102 and 103 are formatted and one has to match. The offset
  // is written as a constant because Colombian legal time is -05:00.
  for (std::int64_t t = antes; t <= despues; ++t) {
    const std::tm tm = ::os::horaLegal(static_cast<std::time_t>(t));
    char h[40];
    std::strftime(h, sizeof h, "%Y-%m-%dT%H:%M:%S-05:00", &tm);
    delServidor = delServidor || hora == h;
  }
  EXPECT_TRUE(delServidor) << hora;
}

// Breaks one thing at a time in an otherwise correct invoice and expects the answer to name the
// rule for it and no other. The run itself still exits 0: a refusal is an answer that was stored,
// not a failure of the program.
TEST_F(Taxwire, RechazaNombrandoLaReglaQueFalla) {
  // `antes` changes the XML before it is signed and `despues` after, so a case decides whether the
  // signature still covers its change. Both may be empty, as in the case whose number alone is at
  // fault.
  struct Caso {
    const char* nombre;
    const char* numero;
    std::function<void(std::string&)> antes, despues;
    const char* regla;
  };
  const std::vector<Caso> casos = {
      {"CUFE equivocado",
       "990000311",
       [](std::string& x) {
         // 13 is the length of the text searched for, CUFE-SHA384"> with its quote and bracket, so
         // `p` lands on the first digit of the code.
         const auto p = x.find("CUFE-SHA384\">") + 13;
         // The four digits have to change whatever they were. A code starting with 0 gets "1111"
         // and the others get "0000", so the first digit is sure to differ: "0ab1" becomes "1111"
         // and "3f20" becomes "0000".
         x.replace(p, 4, x[p] == '0' ? "1111" : "0000");
       },
       {},
       "FAD06"},
      {"firma rota",
       "990000312",
       {},
       [](std::string& x) { reemplazar(x, "Producto uno", "Producto dos"); },
       "ZD06"},
      {"número fuera del rango", "995000001", {}, {}, "FAB05"},
  };
  for (const Caso& c : casos) {
    // Each case has an invoice number of its own, so no case can be refused because of a document
    // another one sent.
    const auto id = firmado(c.numero, c.antes, c.despues);
    ASSERT_EQ(taxwire(id, "valida").exitCode, 0) << c.nombre << ": " << ultimoLog(id);
    const Respuesta r = soap(id);
    ASSERT_TRUE(r.hay) << c.nombre;
    EXPECT_EQ(r.isValid, "false") << c.nombre;
    EXPECT_EQ(r.statusCode, "99") << c.nombre;
    EXPECT_TRUE(r.statusMessage.starts_with(std::string("Regla: ") + c.regla))
        << c.nombre << ": " << r.statusMessage;
    // A "|" in the rules text means that a second rule failed. Its absence shows that the case
    // broke what it was meant to break and nothing else.
    EXPECT_EQ(r.regla.find('|'), std::string::npos) << c.nombre << ", only its rule: " << r.regla;
    EXPECT_EQ(r.acuse, "") << c.nombre;
    EXPECT_NE(columna(id, "fe_final"), "true") << c.nombre;
  }
}

// The signature must be the issuer's, by a certificate of the authority
// the service trusts.
TEST_F(Taxwire, RechazaLaFirmaDeUnCertificadoQueNoEsDelEmisorNiDeLaAutoridad) {
  // A certificate from the same authority as the company's but with another tax id, so the issuer
  // check is the one that has to refuse it.
  const auto otroNit = prueba::hacerCertificados(carpeta(), "otro", "800555111", "p12");
  // The opposite case: the company's tax id is right, but the last argument names another
  // authority, so the chain is what has to fail.
  const auto otraAutoridad =
      prueba::hacerCertificados(carpeta(), "ajeno", prueba::kNitEmpresa, "p12", "otra");
  ASSERT_FALSE(otroNit.cert.empty());
  ASSERT_FALSE(otraAutoridad.cert.empty());
  // A certificate the company made for itself, with its tax id but no authority.
  prueba::Certificados propio{{}, carpeta() / "propio-llave.pem", carpeta() / "propio.pem", {}};
  // The key comes first because the second command reads the key file the first one writes. The
  // "-x509" option makes openssl sign the certificate with its own key, so it chains to nobody
  // else, even though its subject carries the company's tax id.
  for (const std::vector<std::string>& paso :
       {std::vector<std::string>{"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048",
                                 "-quiet", "-out", propio.llave.string()},
        std::vector<std::string>{
            "req", "-x509", "-key", propio.llave.string(), "-days", "30", "-subj",
            std::string("/CN=Andina/serialNumber=") + prueba::kNitEmpresa + "/C=CO", "-out",
            propio.cert.string()}})
    ASSERT_EQ(os::runProcess("/usr/bin/openssl", paso, std::chrono::seconds(120)).exitCode, 0);
  struct Caso {
    const char* nombre;
    const char* numero;
    const prueba::Certificados* cert;
    const char* motivo;  // "" accepted
  };
  // The first case is the control: the same kind of document, signed by the company's proper
  // certificate, has to pass. Without it, the refusals after it could come from something else in
  // the document.
  const std::vector<Caso> casos = {
      {"del emisor, de la autoridad", "990000341", &firmante(), ""},
      {"de otro NIT", "990000342", &otroNit, "no es del emisor (NIT 900123456)"},
      {"de otra autoridad", "990000343", &otraAutoridad, "no es de la autoridad de certificación"},
      {"hecho por el emisor", "990000344", &propio, "no es de la autoridad de certificación"},
  };
  for (const Caso& c : casos) {
    const auto id = registro(factura(c.numero, kDosLineas));
    // The XML is signed exactly as it was built, so its CUFE and number are right and the
    // certificate is the one thing that varies from case to case.
    conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?",
                   {firmar(columna(id, "fe_xml"), c.cert), id});
    ASSERT_EQ(taxwire(id, "valida").exitCode, 0) << c.nombre << ": " << ultimoLog(id);
    const Respuesta r = soap(id);
    if (*c.motivo == '\0') {
      EXPECT_EQ(r.isValid, "true") << c.nombre << ": " << r.statusMessage;
      continue;
    }
    EXPECT_EQ(r.isValid, "false") << c.nombre;
    // rfind with position 0 looks at the start of the text alone, so this asks that the rules
    // begin with ZD06 and its heading. The reason that follows is checked apart, because the same
    // rule covers both a wrong tax id and a wrong authority.
    EXPECT_EQ(r.regla.rfind("Regla: ZD06, Rechazo: Firma inválida: ", 0), 0u)
        << c.nombre << ": " << r.regla;
    EXPECT_NE(r.regla.find(c.motivo), std::string::npos) << c.nombre << ": " << r.regla;
    EXPECT_NE(columna(id, "fe_final"), "true") << c.nombre;
  }
}

// The authority's file may hold several certification bodies, each trusted:
// a signature by a certificate of any of them is accepted, one of a body
// the file leaves out still refused.
TEST_F(Taxwire, AceptaLaFirmaDeCualquierAutoridadDelArchivo) {
  // Both certificates carry the company's tax id, so the issuer check passes for the two of them
  // and being in the authority's file or not is the only difference.
  const auto segunda =
      prueba::hacerCertificados(carpeta(), "segunda-firma", prueba::kNitEmpresa, "p12", "segunda");
  const auto fuera =
      prueba::hacerCertificados(carpeta(), "fuera-firma", prueba::kNitEmpresa, "p12", "fuera");
  ASSERT_FALSE(segunda.cert.empty());
  ASSERT_FALSE(fuera.cert.empty());
  // PEM certificates can follow one another in a single file, so joining the two texts gives a
  // file with two authorities. The third one, "fuera", is left out on purpose.
  const auto varias =
      escribir("varias-autoridades.pem", leer(firmante().autoridad) + leer(segunda.autoridad));
  // Puts the usual authority back when the test ends, also when an ASSERT leaves it halfway.
  // Without this the later tests of the suite would go on using the file with two authorities.
  struct Volver {
    ~Volver() { autoridad() = firmante().autoridad; }
  } volver;
  autoridad() = varias;
  struct Caso {
    const char* nombre;
    const char* numero;
    const prueba::Certificados* cert;
    bool aceptada;
  };
  // The two accepted cases show that the file's first authority and its second both count; a
  // service that read just the first certificate of the file would fail on "de la segunda".
  for (const Caso& c : {Caso{"de la primera", "990000345", &firmante(), true},
                        Caso{"de la segunda", "990000346", &segunda, true},
                        Caso{"de una que no está", "990000347", &fuera, false}}) {
    const auto id = registro(factura(c.numero, kDosLineas));
    conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?",
                   {firmar(columna(id, "fe_xml"), c.cert), id});
    ASSERT_EQ(taxwire(id, "valida").exitCode, 0) << c.nombre << ": " << ultimoLog(id);
    const Respuesta r = soap(id);
    EXPECT_EQ(r.isValid, c.aceptada ? "true" : "false") << c.nombre << ": " << r.statusMessage;
    if (!c.aceptada) {
      EXPECT_NE(r.regla.find("no es de la autoridad de certificación"), std::string::npos)
          << r.regla;
    }
  }
}

// A document the authority accepted is not accepted twice: sent again, as
// another record of the invoice or as another invoice with its number and
// CUFE, it is refused with rule 90; the state query then answers the
// acceptance the authority gave, its application response included.
TEST_F(Taxwire, UnDocumentoYaAceptadoSeRechazaConLaRegla90) {
  const auto primero = firmado("990000351");
  ASSERT_EQ(taxwire(primero, "valida").exitCode, 0) << ultimoLog(primero);
  ASSERT_EQ(soap(primero).isValid, "true");
  // Copies taken while the acceptance is fresh. They are compared again after each repeated
  // sending, to show that a refusal did not overwrite the acceptance held by the first record.
  const std::string acuse = columna(primero, "fe_app_response");
  const std::string firmadoXml = columna(primero, "fe_xml_firmado");
  const std::string cab = columna(primero, "cab_id");

  // Copies the first record's row with the same cab_id, so it is a second electronic record of one
  // and the same invoice. Its fe_final is not among the copied columns, so the copy does not start
  // out as accepted.
  const auto otroRegistro = [&] {
    conn().execute(
        "INSERT INTO movinv_cab_fe (cab_ano, cab_id, fe_cufe, fe_qr_txt, fe_xml_firmado, "
        "fe_xml_nom) SELECT cab_ano, cab_id, fe_cufe, fe_qr_txt, fe_xml_firmado, fe_xml_nom FROM "
        "movinv_cab_fe WHERE id = ?",
        {primero});
    return static_cast<std::uint64_t>(conn().lastIdentity());
  };
  // Another invoice, with a cab_id of its own, but with the same number and lines and therefore
  // the same CUFE. It is given the XML already signed for the first one, so the service sees the
  // same document under a different invoice.
  const auto otraFactura = [&] {
    const auto id = registro(factura("990000351", kDosLineas));
    EXPECT_NE(columna(id, "cab_id"), cab);
    EXPECT_EQ(columna(id, "fe_cufe"), columna(primero, "fe_cufe"));
    conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?", {firmadoXml, id});
    return id;
  };
  struct Caso {
    const char* nombre;
    std::function<std::uint64_t()> registro;
    bool mismaFactura;  // the state query answers the acceptance of this invoice
  };
  // The records are made when their case comes up, not when the list is built. In the first case
  // it is the accepted record itself that is sent again, so the later checks on `primero` and on
  // `id` look at the same row.
  const std::vector<Caso> casos = {
      {"el mismo archivo otra vez", [&] { return primero; }, true},
      {"otro registro de la factura", otroRegistro, true},
      {"otra factura con el número y el CUFE", otraFactura, false},
  };
  for (const Caso& c : casos) {
    const auto id = c.registro();
    ASSERT_EQ(taxwire(id, "valida").exitCode, 0) << c.nombre << ": " << ultimoLog(id);
    const Respuesta r = soap(id);
    EXPECT_EQ(r.isValid, "false") << c.nombre;
    EXPECT_EQ(r.statusCode, "99") << c.nombre;
    EXPECT_EQ(r.statusMessage, "Regla: 90, Rechazo: Documento procesado anteriormente.")
        << c.nombre;
    EXPECT_EQ(r.regla, "Regla: 90, Rechazo: Documento procesado anteriormente.") << c.nombre;
    // The acceptance held is never undone.
    EXPECT_EQ(columna(primero, "fe_final"), "true") << c.nombre;
    EXPECT_EQ(columna(primero, "fe_app_response"), acuse) << c.nombre;

    // After the refusal the state is asked for. Two records of the accepted invoice recover its
    // acceptance, with its application response and its flags; the third case is a different
    // invoice and has to stay refused.
    ASSERT_EQ(taxwire(id, "consulta").exitCode, 0) << c.nombre << ": " << ultimoLog(id);
    const Respuesta e = soap(id);
    if (!c.mismaFactura) {
      // Another invoice is not the one accepted: its refusal stands.
      EXPECT_EQ(e.isValid, "false") << c.nombre;
      EXPECT_EQ(e.acuse, "") << c.nombre;
      EXPECT_NE(columna(id, "fe_final"), "true") << c.nombre;
      continue;
    }
    EXPECT_EQ(e.isValid, "true") << c.nombre;
    EXPECT_EQ(e.statusCode, "00") << c.nombre;
    EXPECT_EQ(e.documento, columna(primero, "fe_cufe")) << c.nombre;
    EXPECT_EQ(e.acuse, acuse) << c.nombre;
    EXPECT_EQ(columna(id, "fe_final"), "true") << c.nombre;
    EXPECT_EQ(columna(id, "fe_dian_ok_consulta"), "1") << c.nombre;
  }
  // A rejection for any other rule is still answered as the rejection.
  const auto malo = firmado("990000352", {},
                            [](std::string& x) { reemplazar(x, "Producto uno", "Producto dos"); });
  // The recovery by the state query belongs to rule 90. This record is refused for its broken
  // signature, so after the query it is still "false" and its query flag stays at 0.
  ASSERT_EQ(taxwire(malo, "valida").exitCode, 0);
  ASSERT_EQ(taxwire(malo, "consulta").exitCode, 0);
  EXPECT_EQ(soap(malo).isValid, "false");
  EXPECT_EQ(columna(malo, "fe_dian_ok_consulta"), "0");
}

// A number is the issuer's for one document of its kind: once the authority
// accepted one, another document of the kind with the number (signed at
// another time, so with another CUFE, CUDE or CUNE) is refused naming the
// kind's rule, for invoices, credit and debit notes, payroll documents and
// their adjustments. Another kind with the number, a number the authority
// refused before and another issuer's number are not the issuer's number
// taken.
TEST_F(Taxwire, UnNumeroYaAceptadoNoSeAceptaEnOtroDocumento) {
  // The invoice the notes correct.
  const auto corregida = firmado("990000390");
  // The notes of the cases below reference this invoice, and a note is accepted only on an invoice
  // the service accepted before, so this has to come first.
  ASSERT_EQ(taxwire(corregida, "valida").exitCode, 0) << ultimoLog(corregida);
  ASSERT_EQ(soap(corregida).isValid, "true");

  // Applied after signing, it breaks the signature. It serves to get a number refused, so that a
  // later document can show the number is still free.
  const auto rompe = [](std::string& x) { reemplazar(x, "Producto uno", "Producto dos"); };
  // An invoice issued at another hour of its day.
  const auto facturaA = [&](const char* numero, const char* hora) {
    // Returns a function instead of a record, so nothing is built until the loop reaches the case.
    // The second document is thus made after the first was sent, as its scenario needs.
    return [=, this] {
      const auto cab = factura(numero, kDosLineas);
      // The hour is changed between making the invoice and making its record, because the XML is
      // read from the record. Two invoices with one number but different hours then have different
      // CUFEs, which keeps rule 90 out of the way.
      conn().execute("UPDATE movinv_cab_2026 SET cab_hor = ? WHERE cab_id = ?", {hora, cab});
      const auto id = registro(cab);
      conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?",
                     {firmar(columna(id, "fe_xml")), id});
      return id;
    };
  };
  // A note on the corrected invoice issued at an hour, its XML from the routine.
  const auto notaA = [&](const char* tipo, const char* numero, const char* hora,
                         std::function<void(std::string&)> despues = {}) {
    return [=, this] {
      // The note's record is made before its hour is changed, so the routine is called afterwards
      // to write the XML again with the new hour. The fixture's `cab_` refers to the note just
      // made and has to be used before another one is built.
      const auto id = nota(tipo, numero, "990000390");
      conn().execute("UPDATE movinv_cab_2026 SET cab_hor = ? WHERE cab_id = ?", {hora, cab_});
      conn().execute(std::string("CALL ") +
                         (std::string(tipo) == "NC" ? "sp_fe_genxmlnc" : "sp_fe_genxmlnd") +
                         "(2026, ?, ?)",
                     {cab_, prueba::kPin});
      std::string xml = firmar(columna(id, "fe_xml"));
      if (despues) despues(xml);
      conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?", {xml, id});
      return id;
    };
  };
  // A payroll document renumbered and generated at another hour, its CUNE
  // worked out again from its values.
  const auto nominaA = [&](const std::string& base, const char* de, const char* numero,
                           const char* hora) {
    return [=, this] {
      std::string xml = base;
      // Drops the two letters of the prefix: "NE191" leaves "191". The XML holds both forms, the
      // bare sequence in Consecutivo and the whole number in Numero, and the replacement below
      // changes them together; `de + 2` does the same to the old number.
      const std::string consecutivo = std::string(numero).substr(2);
      reemplazar(xml, std::string("Consecutivo=\"") + (de + 2) + "\" Numero=\"" + de + "\"",
                 "Consecutivo=\"" + consecutivo + "\" Numero=\"" + numero + "\"");
      // 9 is the length of HoraGen=" with its quote, so `h` is the first character of the hour,
      // and the 8 characters replaced are hh:mm:ss.
      const auto h = xml.find("HoraGen=\"") + 9;
      xml.replace(h, 8, hora);
      std::string falta;
      // Number and hour are already changed here, so the values read back from the XML are the new
      // ones. Taking them any earlier would give the CUNE of the old document.
      auto datos = datosCune(DocumentoXml(xml), falta);
      EXPECT_TRUE(datos) << falta;
      if (!datos) return std::uint64_t{0};
      // The CUNE is worked out with the software PIN too, so it is set on the values read from the
      // XML before they are hashed.
      datos->softwarePin = "12345";
      // 7 is the length of the text searched for, which starts with a space and ends in the quote.
      // 96 is the length of a SHA-384 in hexadecimal (384 bits, 4 per digit), so the old code is
      // replaced exactly and the text after it does not move.
      const auto c = xml.find(" CUNE=\"") + 7;
      xml.replace(c, 96, cune(*datos));
      return nomina(xml, {}, {});
    };
  };
  // An acceptance another issuer holds for a credit note numbered NC95.
  const auto deOtroEmisor = [&] {
    // Makes a note NC95 of the company to have a signed XML to copy, but does not send it. The row
    // inserted next is marked as accepted and its application response names another tax id, so
    // the number appears taken, though by a different issuer.
    const auto id = notaA("NC", "95", "07:00:00")();
    const std::string otro(96, 'c');
    conn().execute(
        "INSERT INTO movinv_cab_fe (cab_ano, cab_id, fe_cufe, fe_final, fe_app_response, "
        "fe_xml_firmado, fe_xml_nom) SELECT 2026, 0, ?, 'true', ?, fe_xml_firmado, "
        "'nc-ajena.xml' FROM movinv_cab_fe WHERE id = ?",
        {otro,
         applicationResponse(
             {"NC95", otro, "2", "800555111", "Otra SAS", "2026-03-20", "07:00:00-05:00"}),
         id});
    return std::uint64_t{0};  // nothing of this issuer sent
  };
  // The debit note type numbered with the credit note's prefix.
  const auto conPrefijoNc = [&](std::function<std::uint64_t()> hacer) {
    return [=, this] {
      // The prefix is changed just while the debit note is built and put back straight after, so
      // the note's XML carries NC93 while the following cases still get ND. The two notes then
      // share a number and differ in kind.
      conn().execute("UPDATE mae_comprobantes SET com_fac_pref = 'NC' WHERE com_cod = 'ND'");
      const auto id = hacer();
      conn().execute("UPDATE mae_comprobantes SET com_fac_pref = 'ND' WHERE com_cod = 'ND'");
      return id;
    };
  };

  // primeroAceptado is what the first document has to get, so a case can also start from a refused
  // one. The number is the whole one, prefix included, as it has to appear in the answer's text.
  struct Caso {
    const char* nombre;
    std::function<std::uint64_t()> primero;  // sent first (0: nothing to send)
    bool primeroAceptado;
    std::function<std::uint64_t()> segundo;
    const char* regla;  // "" accepted
    const char* numero;
  };
  // The pairs use 08:00 and 09:30 so that both documents have the same number and different codes.
  // With the same hour they would be one document sent twice and rule 90 would answer instead of
  // the kind's own rule.
  const std::vector<Caso> casos = {
      {"factura", facturaA("990000391", "08:00:00"), true, facturaA("990000391", "09:30:00"),
       "FAD05", "SETP990000391"},
      {"nota crédito", notaA("NC", "91", "08:00:00"), true, notaA("NC", "91", "09:30:00"), "CAD05",
       "NC91"},
      {"nota débito", notaA("ND", "92", "08:00:00"), true, notaA("ND", "92", "09:30:00"), "DAD05",
       "ND92"},
      {"nómina", nominaA(prueba::kNomina, "NE101", "NE191", "08:00:00"), true,
       nominaA(prueba::kNomina, "NE101", "NE191", "09:30:00"), "NIE013", "NE191"},
      {"ajuste de nómina", nominaA(prueba::kNominaReemplazar, "NE103", "NE193", "08:00:00"), true,
       nominaA(prueba::kNominaReemplazar, "NE103", "NE193", "09:30:00"), "NIAE013", "NE193"},
      {"nota débito con el número de una nota crédito", notaA("NC", "93", "08:00:00"), true,
       conPrefijoNc(notaA("ND", "93", "09:30:00")), "", "NC93"},
      {"el número de una nota rechazada", notaA("NC", "94", "08:00:00", rompe), false,
       notaA("NC", "94", "09:30:00"), "", "NC94"},
      {"el número de otro emisor", deOtroEmisor, false, notaA("NC", "95", "09:30:00"), "", "NC95"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The operation is chosen from the case's name: one that contains "nómina" goes to
    // "validanom", the others to "valida". Renaming a case can therefore change what it runs.
    const bool deNomina = std::string(c.nombre).find("nómina") != std::string::npos;
    const char* operacion = deNomina ? "validanom" : "valida";
    // A record id of 0 means that the first step prepared the database itself and there is nothing
    // to send, as with the other issuer's note.
    if (const auto p = c.primero(); p != 0) {
      ASSERT_EQ(taxwire(p, operacion).exitCode, 0) << ultimoLog(p);
      const Respuesta r = soap(p);
      ASSERT_EQ(r.isValid, c.primeroAceptado ? "true" : "false") << r.regla;
    }
    const auto id = c.segundo();
    ASSERT_NE(id, 0u);
    ASSERT_EQ(taxwire(id, operacion).exitCode, 0) << ultimoLog(id);
    const Respuesta r = soap(id);
    ASSERT_TRUE(r.hay);
    if (*c.regla == '\0') {
      EXPECT_EQ(r.isValid, "true") << r.regla;
      EXPECT_NE(r.statusMessage.find(std::string(c.numero) + ", ha sido autorizada"),
                std::string::npos)
          << r.statusMessage;
      EXPECT_EQ(columna(id, "fe_final"), "true");
      continue;
    }
    EXPECT_EQ(r.isValid, "false");
    EXPECT_EQ(r.statusCode, "99");
    EXPECT_EQ(r.regla.rfind(std::string("Regla: ") + c.regla + ", Rechazo: ", 0), 0u) << r.regla;
    // The number has to follow a space and be followed by "ya fue recibida", so the message names
    // the repeated number in full, for example " NE191 ya fue recibida".
    EXPECT_NE(r.regla.find(std::string(" ") + c.numero + " ya fue recibida"), std::string::npos)
        << r.regla;
    EXPECT_EQ(r.regla.find('|'), std::string::npos) << "only its rule: " << r.regla;
    EXPECT_NE(r.documento, "");
    EXPECT_EQ(r.acuse, "");
    EXPECT_NE(columna(id, "fe_final"), "true");
  }
}

// Real certificates carry serials of up to 48 digits, more than libxml2's
// xs:integer holds: such a serial passes the schema, anything else it
// judged before still fails.
TEST_F(Taxwire, ElEsquemaAceptaSeriesDeCertificadosReales) {
  // The serial goes into the signature's X509SerialNumber and `cambio`, when there is one, spoils
  // something else in the document. `valido` is whether the schema has to let the result pass.
  struct Caso {
    const char* nombre;
    const char* serie;
    std::function<void(std::string&)> cambio;
    bool valido;
  };
  // The last two cases mark the limits of the tolerance: a serial with a letter in it is still
  // refused, and a long serial does not hide an invalid date elsewhere in the same document.
  const std::vector<Caso> casos = {
      {"serie de 48 cifras", "392833617480542713426311862049537405283476571013", {}, true},
      {"serie corta", "7785324499979575522", {}, true},
      {"serie que no es un número", "39283361748054271342631186204953740528347657101A", {}, false},
      {"serie larga y fecha inválida", "392833617480542713426311862049537405283476571013",
       [](std::string& x) {
         // 15 is the length of the opening tag <cbc:IssueDate>, and the 10 characters replaced are
         // the date in the form yyyy-mm-dd.
         const auto p = x.find("<cbc:IssueDate>") + 15;
         x.replace(p, 10, "mañana");
       },
       false},
  };
  // Built once and copied for each case below, so one case's changes do not reach the next.
  const std::string xml = columna(registro(factura("990000331", kDosLineas)), "fe_xml");
  for (const Caso& c : casos) {
    std::string firma = kPlantillaFirma;
    // The serial is put in front of the empty certificate element, which is written back in the
    // same replacement. The template goes in unsigned, because this test calls the schema check
    // directly and no signature is verified.
    reemplazar(firma, "<ds:X509Certificate/>",
               std::string("<ds:X509IssuerSerial><ds:X509IssuerName>CN=Andina</ds:X509IssuerName>"
                           "<ds:X509SerialNumber>") +
                   c.serie + "</ds:X509SerialNumber></ds:X509IssuerSerial><ds:X509Certificate/>");
    std::string x = xml;
    reemplazar(x, "</ext:UBLExtensions>", firma + "</ext:UBLExtensions>");
    if (c.cambio) c.cambio(x);
    // An empty string means that the schema found nothing to object to; otherwise it is the text
    // of the error, which is shown when a case does not go as expected.
    const std::string e =
        validarEsquema(DocumentoXml(x), std::filesystem::path(TAXWIRE_XSD) / "factura-dian.xsd");
    EXPECT_EQ(e.empty(), c.valido) << c.nombre << ": " << e;
  }
}

// Covers the runs that reach the database but cannot give an answer. Each has to exit 1, leave its
// reason in tmp_fe_log under the record's id and store no answer, so that it cannot be taken for a
// refusal by the authority.
TEST_F(Taxwire, LoQueNoPuedeHacerQuedaEnElRegistroDeTareas) {
  const auto sinFirma = registro(factura("990000321", kDosLineas));
  // Signed and ready to send, but despite its name it is not sent here. Its cases fail for reasons
  // outside the document, which is why it must still have no answer at the end of the test.
  const auto enviado = firmado("990000322");
  struct Caso {
    const char* nombre;
    std::uint64_t id;
    const char* operacion;
    int empresa;
    const char* motivo;
  };
  // The cases go from the document to its surroundings: nothing signed, no authority to judge
  // with, a query before any sending, a record of another company and an operation that does not
  // exist.
  const std::vector<Caso> casos = {
      {"sin firmar", sinFirma, "valida", prueba::kEmpresa, "no tiene el XML firmado"},
      {"sin autoridad de certificación", enviado, "valida", prueba::kEmpresa,
       "No se pudo leer el certificado de la autoridad de certificación"},
      {"consulta sin envío", sinFirma, "consulta", prueba::kEmpresa, "no ha sido enviado"},
      {"otra empresa", enviado, "valida", prueba::kEmpresa + 1, "no es de la empresa"},
      {"operación desconocida", enviado, "borrar", prueba::kEmpresa, "operación no disponible"},
  };
  for (const Caso& c : casos) {
    // One case needs the authority's file to be missing, and it is recognised by its name. The
    // path is put back right after the run, before the checks, so the following cases have their
    // authority again.
    const bool sinAutoridad = std::string(c.nombre) == "sin autoridad de certificación";
    if (sinAutoridad) autoridad() = carpeta() / "no-existe.pem";
    const auto r = taxwire(c.id, c.operacion, "", true, c.empresa);
    if (sinAutoridad) autoridad() = firmante().autoridad;
    EXPECT_EQ(r.exitCode, 1) << c.nombre;
    EXPECT_NE(ultimoLog(c.id).find(c.motivo), std::string::npos)
        << c.nombre << ": " << ultimoLog(c.id);
    EXPECT_FALSE(soap(c.id).hay) << c.nombre;
  }
  // Without the password in the environment it does not even try.
  EXPECT_EQ(taxwire(enviado, "valida", "", false).exitCode, 2);
  EXPECT_FALSE(soap(enviado).hay);
}

// The ranges in force that the simulated authority holds for the company's
// tax id replace those answered before; another issuer's stay out, and so do
// other companies' rows of fe_rangos.
TEST_F(Taxwire, RangoFacturaTraeLosRangosDeLaAutoridadParaElNitDeLaEmpresa) {
  // Both tables are emptied first, because the check at the end compares the whole content of
  // fe_rangos and would trip over rows left by other tests.
  conn().execute("DELETE FROM fe_autoridad_rangos");
  conn().execute("DELETE FROM fe_rangos");
  // Two ranges for the company's tax id, which have to be copied, and one for another tax id,
  // which must not be.
  conn().execute(
      "INSERT INTO fe_autoridad_rangos (nit, ResolutionNumber, ResolutionDate, Prefix, "
      "FromNumber, ToNumber, ValidDateFrom, ValidDateTo, TechnicalKey) VALUES "
      "(?, '18760000001', '2019-01-19', 'SETP', 990000000, 995000000, '2019-01-19', "
      "'2040-01-19', 'clave1'), (?, '18760000002', '2024-02-01', 'NC', 1, 5000, '2024-02-01', "
      "'2036-02-01', 'clave2'), (1234, '99', '2024-01-01', 'OTRA', 1, 9, '2024-01-01', "
      "'2025-01-01', 'x')",
      {prueba::kNitEmpresa, prueba::kNitEmpresa});
  // "vieja" belongs to the company and has to disappear; "ajena" belongs to the next company and
  // has to survive. Together they show that the replacement is limited to one company's rows.
  conn().execute(
      "INSERT INTO fe_rangos (empresa, ResolutionNumber, Prefix) VALUES (?, 'vieja', 'SETP'), "
      "(?, 'ajena', 'SETP')",
      {prueba::kEmpresa, prueba::kEmpresa + 1});
  // The id is needed to fill its place among the arguments, but this operation does not read it; 1
  // is just a valid number, and the log is looked up under it.
  const auto r = taxwire(1, "rangofactura");
  EXPECT_EQ(r.exitCode, 0) << ultimoLog(1);
  // Joins the whole table into one text, in id order, so that a missing, extra or altered row
  // shows up in a single comparison. The surviving row is older and comes first. CONCAT_WS skips
  // NULLs but keeps empty texts, hence "/0/0//" for its empty date and key.
  data::Recordset rs(conn(),
                     "SELECT GROUP_CONCAT(CONCAT_WS('/', empresa, ResolutionNumber, Prefix, "
                     "FromNumber, ToNumber, ValidDateTo, TechnicalKey) ORDER BY id SEPARATOR "
                     "' | ') AS v FROM fe_rangos");
  EXPECT_EQ(rs["v"].str(), std::to_string(prueba::kEmpresa + 1) + "/ajena/SETP/0/0// | " +
                               std::to_string(prueba::kEmpresa) +
                               "/18760000001/SETP/990000000/995000000/2040-01-19/clave1 | " +
                               std::to_string(prueba::kEmpresa) +
                               "/18760000002/NC/1/5000/2036-02-01/clave2");
  rs.close();
  // A company that does not exist: nothing changed, the exit says so.
  EXPECT_EQ(taxwire(1, "rangofactura", "", true, 999999).exitCode, 1);
  // One row of the other company and the two just copied: the failed run neither deleted nor added
  // any.
  EXPECT_EQ(data::Recordset(conn(), "SELECT COUNT(*) AS n FROM fe_rangos")["n"].int64(), 3);
}

// Arguments that cannot be used end in exit 2: one argument missing, a URL without the jdbc
// prefix, extra text after the database name, a letter in the company and an id that is more than
// a number.
TEST_F(Taxwire, ArgumentosInservibles) {
  const std::string bd =
      "jdbc:mysql://127.0.0.1:" + std::to_string(testing::TestDatabase::port()) + "/" + db().name();
  const std::string u = testing::TestDatabase::user();
  const std::vector<std::vector<std::string>> casos = {
      {bd, u, "", "000000777", "00000000001"},
      {"mysql://127.0.0.1/x", u, "", "000000777", "00000000001", "valida"},
      {bd + "';DROP", u, "", "000000777", "00000000001", "valida"},
      {bd, u, "", "777A", "00000000001", "valida"},
      {bd, u, "", "000000777", "1 OR 1", "valida"},
  };
  // The password is supplied although no run should get as far as using it. A missing password
  // also exits with 2, so without it these cases would pass whatever their arguments were.
  os::ProcessOptions opt;
  opt.environment = {{kVariableClave, testing::TestDatabase::password()}};
  for (const auto& args : casos)
    EXPECT_EQ(os::runProcess(TAXWIRE_PROGRAM, args, std::chrono::seconds(120), opt).exitCode, 2)
        << args[0] << " " << args.size();
}

// "validanom": the payroll document and its deleting adjustment accepted as
// "valida" accepts an invoice; a broken one rejected naming the failed rule.
TEST_F(Taxwire, ValidanomJuzgaLaNominaComoValidaLaFactura) {
  // Makes a change ready to be used before or after signing. The lambda keeps the two pointers and
  // not copies of the text, which works because the callers pass string literals.
  const auto cambiar = [](const char* de, const char* a) {
    return [=](std::string& x) { reemplazar(x, de, a); };
  };
  // From here on, `factura` is the signed XML of an invoice and hides the fixture's method of the
  // same name inside this test.
  const std::string factura = columna(firmado("990000361"), "fe_xml_firmado");
  // `antes` runs before signing and `despues` after it, as in nomina(). The CUNE case changes a
  // total before signing, so its signature verifies and the code that no longer fits the values is
  // what fails.
  struct Caso {
    const char* nombre;
    std::string xml;
    std::function<void(std::string&)> antes, despues;
    const char* regla;  // "" accepted
  };
  // The documents accepted come last: once the authority holds a number, a
  // document with it fails rule NIE013 besides its own.
  const std::vector<Caso> casos = {
      {"CUNE que no es el de sus valores",
       prueba::kNomina,
       cambiar("<DevengadosTotal>2200000.00", "<DevengadosTotal>2200001.00"),
       {},
       "NIE024"},
      {"sin un atributo que el esquema pide",
       prueba::kNomina,
       cambiar("<Pago Forma=\"1\" ", "<Pago "),
       {},
       "ZE02"},
      {"cambiada después de firmar",
       prueba::kNomina,
       {},
       cambiar("Banco Uno", "Banco Dos"),
       "ZD06"},
      {"de un software que la autoridad no registró",
       prueba::kNomina,
       cambiar("SoftwareID=\"56f2ae4e", "SoftwareID=\"66f2ae4e"),
       {},
       "NIE007"},
      {"una factura enviada como nómina", factura, {}, {}, "ZE02"},
      {"nómina correcta", prueba::kNomina, {}, {}, ""},
      {"ajuste que la reemplaza", prueba::kNominaReemplazar, {}, {}, ""},
      {"ajuste que la elimina", prueba::kNominaEliminar, {}, {}, ""},
  };
  // Remembers the record of the plain payroll document, whose exact message and CUNE are checked
  // after the loop. It stays 0 if that case was not accepted.
  std::uint64_t aceptada = 0;
  for (const Caso& c : casos) {
    // The invoice is already signed, so signing it again as nomina() does would add a second
    // signature. A correct payroll record is made instead and its signed XML replaced by the
    // invoice's, which leaves a payroll row with a document of the wrong kind.
    const auto id = c.xml == factura ? [&] {
      const auto n = nomina(prueba::kNomina, {}, {});
      conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?", {factura, n});
      return n;
    }()
                                     : nomina(c.xml, c.antes, c.despues);
    ASSERT_EQ(taxwire(id, "validanom").exitCode, 0) << c.nombre << ": " << ultimoLog(id);
    const Respuesta r = soap(id);
    ASSERT_TRUE(r.hay) << c.nombre;
    if (*c.regla == '\0') {
      EXPECT_EQ(r.isValid, "true") << c.nombre << ": " << r.regla;
      EXPECT_EQ(r.statusCode, "00") << c.nombre;
      EXPECT_NE(r.statusMessage.find("ha sido autorizada"), std::string::npos) << c.nombre;
      EXPECT_EQ(columna(id, "fe_final"), "true") << c.nombre;
      EXPECT_NE(r.acuse, "") << c.nombre;
      if (std::string(c.nombre) == "nómina correcta") aceptada = id;
      continue;
    }
    EXPECT_EQ(r.isValid, "false") << c.nombre;
    EXPECT_TRUE(r.statusMessage.starts_with(std::string("Regla: ") + c.regla))
        << c.nombre << ": " << r.statusMessage;
    EXPECT_EQ(r.regla.find('|'), std::string::npos) << c.nombre << ", only its rule: " << r.regla;
    EXPECT_NE(columna(id, "fe_final"), "true") << c.nombre;
  }
  ASSERT_NE(aceptada, 0u);
  const Respuesta a = soap(aceptada);
  EXPECT_EQ(a.statusMessage, "La Nómina Individual Electrónica NE101, ha sido autorizada.");
  EXPECT_EQ(a.documento, prueba::kCuneNomina);
}

// The two operations do not mix: each refuses the other's records, and a payroll record of another
// company is refused as well. These are failures of the run, with exit 1, a reason in the log and
// no answer stored, not refusals of the document.
TEST_F(Taxwire, ValidanomSoloParaRegistrosDeNominaDeLaEmpresa) {
  const auto deNomina = nomina(prueba::kNomina, {}, {});
  // The company comes from the settlement the record points to, so a settlement of the next
  // company is enough to make the record a foreign one.
  const auto ajena = nomina(prueba::kNomina, {}, {}, prueba::kEmpresa + 1);
  const auto deFactura = firmado("990000362");
  const struct {
    const char* nombre;
    std::uint64_t id;
    const char* operacion;
    const char* motivo;
  } casos[] = {
      {"factura con validanom", deFactura, "validanom", "no es de nómina"},
      {"nómina con valida", deNomina, "valida", "es de nómina"},
      {"nómina de otra empresa", ajena, "validanom", "no es de la empresa"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(taxwire(c.id, c.operacion).exitCode, 1) << c.nombre;
    EXPECT_NE(ultimoLog(c.id).find(c.motivo), std::string::npos)
        << c.nombre << ": " << ultimoLog(c.id);
    EXPECT_FALSE(soap(c.id).hay) << c.nombre;
  }
}

// A note whose CUDE is not the one its values and the software PIN give is
// rejected naming its rule; built again, signed and sent again, accepted.
TEST_F(Taxwire, UnaNotaConCudeEquivocadoSeRechazaYRehechaSeAcepta) {
  // The invoice the notes correct, accepted first.
  const auto factura = firmado("990000371");
  // A note is accepted only when the invoice it names was accepted, so without this step the
  // corrected notes at the end of each case would be refused too.
  ASSERT_EQ(taxwire(factura, "valida").exitCode, 0) << ultimoLog(factura);
  ASSERT_EQ(soap(factura).isValid, "true");
  const struct {
    const char* tipo;
    const char* rutina;
    const char* regla;
    const char* aceptada;
  } casos[] = {
      {"NC", "sp_fe_genxmlnc", "Regla: CAD06, Rechazo: El CUDE del documento no corresponde",
       "La Nota Crédito electrónica NC71, ha sido autorizada."},
      {"ND", "sp_fe_genxmlnd", "Regla: DAD06, Rechazo: El CUDE del documento no corresponde",
       "La Nota Débito electrónica ND71, ha sido autorizada."},
  };
  for (const auto& c : casos) {
    // Both notes are given 71; each type's prefix makes it NC71 or ND71, so neither takes the
    // other's number.
    const auto id = nota(c.tipo, "71", "990000371");
    std::string cude;
    {
      // The CUDE is worked out by its own routine and stored in the record before the XML is
      // built. The inner block closes the recordset before the next statements run on the same
      // connection.
      data::Recordset rs(conn(), "CALL sp_fe_cude(?, 2026, ?, ?)",
                         {prueba::kEmpresa, cab_, prueba::kPin});
      cude = rs["cude"].str();
    }
    conn().execute("UPDATE movinv_cab_fe SET fe_cufe = ? WHERE id = ?", {cude, id});
    conn().execute(std::string("CALL ") + c.rutina + "(2026, ?, ?)", {cab_, prueba::kPin});
    std::string xml = columna(id, "fe_xml");
    // The correct XML is kept and a copy is spoiled, since the same record is sent twice: first
    // with the wrong code and then with the right one.
    std::string errado = xml;
    // The code the note states, not the one its QR address carries.
    reemplazar(
        errado, "CUDE-SHA384\">" + cude,
        "CUDE-SHA384\">" + std::string(cude).replace(0, 4, cude[0] == '0' ? "1111" : "0000"));
    conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?",
                   {firmar(errado), id});
    ASSERT_EQ(taxwire(id, "valida").exitCode, 0) << c.tipo << ": " << ultimoLog(id);
    Respuesta r = soap(id);
    EXPECT_EQ(r.isValid, "false") << c.tipo;
    EXPECT_EQ(r.regla.rfind(c.regla, 0), 0u) << c.tipo << ": " << r.regla;
    EXPECT_EQ(r.regla.find('|'), std::string::npos) << c.tipo << ", only its rule: " << r.regla;
    EXPECT_NE(columna(id, "fe_final"), "true") << c.tipo;

    // The refusal must not close the record. Signed again from the correct XML, the same record is
    // accepted, and the key in the answer is the CUDE computed at the start.
    conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?", {firmar(xml), id});
    ASSERT_EQ(taxwire(id, "valida").exitCode, 0) << c.tipo << ": " << ultimoLog(id);
    r = soap(id);
    EXPECT_EQ(r.isValid, "true") << c.tipo << ": " << r.regla;
    EXPECT_EQ(r.statusMessage, c.aceptada);
    EXPECT_EQ(r.documento, cude) << c.tipo;
    EXPECT_EQ(columna(id, "fe_final"), "true") << c.tipo;
  }
}

// A note names the invoice it corrects by number and CUFE: the authority
// accepts it only when it accepted that invoice of the issuer before. An
// invoice never sent, one it rejected, a CUFE it never gave, another
// issuer's invoice, an accepted note named in its place or a number that is
// not the one of that CUFE reject the note naming the rule; a note naming no
// invoice is judged without it.
TEST_F(Taxwire, UnaNotaSoloSeAceptaSobreUnaFacturaQueLaDianRecibio) {
  const auto aceptada = firmado("990000381");
  ASSERT_EQ(taxwire(aceptada, "valida").exitCode, 0) << ultimoLog(aceptada);
  ASSERT_EQ(soap(aceptada).isValid, "true");
  registro(factura("990000382", kDosLineas));  // never sent
  // Changed after signing, so it was sent and got an answer, but a refusal. It is a different
  // situation from the invoice above, which has no answer at all.
  const auto rechazada = firmado(
      "990000383", {}, [](std::string& x) { reemplazar(x, "Producto uno", "Producto dos"); });
  ASSERT_EQ(taxwire(rechazada, "valida").exitCode, 0) << ultimoLog(rechazada);
  ASSERT_EQ(soap(rechazada).isValid, "false");
  // An invoice another issuer had accepted, with a CUFE of its own.
  const std::string cufeAjena = std::string(96, 'e');
  // The row looks like an accepted invoice, with fe_final "true" and an application response, but
  // that response names another tax id. A note that names its CUFE has to be refused because of
  // the issuer, not because the CUFE is unknown.
  conn().execute(
      "INSERT INTO movinv_cab_fe (cab_ano, cab_id, fe_cufe, fe_final, fe_app_response, "
      "fe_xml_nom) VALUES (2026, 0, ?, 'true', ?, 'fv-ajena.xml')",
      {cufeAjena, applicationResponse({"SETP990000384", cufeAjena, "2", "800555111", "Otra SAS",
                                       "2026-03-15", "11:00:00-05:00"})});

  // The referenced invoice's element in the note's XML, given another value.
  const auto referencia = [](const char* elemento, const std::string& valor) {
    // The inner search finds where the reference begins and the outer one looks for the element
    // from there on, so the note's own ID or UUID is not touched. The value replaced runs from the
    // next ">" to the following "<", which leaves the element's attributes as they were.
    return [=](std::string& x) {
      const auto p =
          x.find(std::string("<cbc:") + elemento, x.find("<cac:InvoiceDocumentReference>"));
      ASSERT_NE(p, std::string::npos);
      const auto ini = x.find('>', p) + 1;
      x.replace(ini, x.find('<', ini) - ini, valor);
    };
  };
  const auto sinReferencia = [](std::string& x) {
    // Removes the element from its opening tag through the end of its closing tag; adding the
    // length of `fin` is what takes the closing tag away too and keeps the XML well formed.
    const auto p = x.find("<cac:BillingReference>");
    ASSERT_NE(p, std::string::npos);
    const std::string fin = "</cac:BillingReference>";
    x.erase(p, x.find(fin) + fin.size() - p);
  };
  struct Caso {
    const char* nombre;
    const char* tipo;
    const char* factura;
    std::function<void(std::string&)> cambio;
    const char* regla;  // "" accepted
  };
  // The number and CUDE of the last note accepted, which a later note names
  // in place of an invoice.
  std::string numeroNota, cudeNota;
  // Captures the two strings by reference, because they are still empty when the list of cases is
  // built. They get their values in the loop, once a note has been accepted.
  const auto laNotaAceptada = [&](std::string& x) {
    referencia("ID", numeroNota)(x);
    referencia("UUID", cudeNota)(x);
  };
  // The order matters at the top: the first case is an accepted note, and the next two name that
  // note in place of an invoice. Moved before it, they would put empty texts in the reference.
  const std::vector<Caso> casos = {
      {"factura aceptada", "NC", "990000381", {}, ""},
      {"nota crédito aceptada en lugar de la factura", "NC", "990000381", laNotaAceptada, "CBG03"},
      {"nota débito sobre la nota crédito aceptada", "ND", "990000381", laNotaAceptada, "DBG03"},
      {"factura nunca enviada", "NC", "990000382", {}, "CBG03"},
      {"nota débito de una factura nunca enviada", "ND", "990000382", {}, "DBG03"},
      {"factura rechazada", "NC", "990000383", {}, "CBG03"},
      {"CUFE que la DIAN no dio", "NC", "990000381", referencia("UUID", std::string(96, 'b')),
       "CBG03"},
      {"factura de otro emisor", "NC", "990000381", referencia("UUID", cufeAjena), "CBG03"},
      {"número que no es el del CUFE", "ND", "990000381", referencia("ID", "SETP990000399"),
       "DBG02"},
      {"sin factura", "NC", "990000382", sinReferencia, ""},
  };
  // Goes up by one with each note, starting at 80, so no note repeats a number and the rule about
  // numbers already accepted cannot interfere.
  int numero = 80;
  for (const Caso& c : casos) {
    const auto id = nota(c.tipo, std::to_string(numero++), c.factura);
    conn().execute(std::string("CALL ") +
                       (std::string(c.tipo) == "NC" ? "sp_fe_genxmlnc" : "sp_fe_genxmlnd") +
                       "(2026, ?, ?)",
                   {cab_, prueba::kPin});
    std::string xml = columna(id, "fe_xml");
    ASSERT_NE(xml, "") << c.nombre;
    // The reference is changed before signing, so the signature covers the change. That the
    // refusals then name one rule alone shows that the CUDE does not depend on the reference
    // either.
    if (c.cambio) c.cambio(xml);
    conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?", {firmar(xml), id});
    ASSERT_EQ(taxwire(id, "valida").exitCode, 0) << c.nombre << ": " << ultimoLog(id);
    const Respuesta r = soap(id);
    ASSERT_TRUE(r.hay) << c.nombre;
    if (*c.regla == '\0') {
      EXPECT_EQ(r.isValid, "true") << c.nombre << ": " << r.regla;
      EXPECT_EQ(columna(id, "fe_final"), "true") << c.nombre;
      // Its CUDE where the note's save keeps it, so that it can be named.
      conn().execute("UPDATE movinv_cab_fe SET fe_cufe = ? WHERE id = ?", {r.documento, id});
      // The number is taken from the application response, where it appears with its prefix as the
      // authority registered it, and the CUDE from the key of the answer.
      numeroNota = DocumentoXml(r.acuse).texto("//cac:DocumentReference/cbc:ID").value_or("");
      cudeNota = r.documento;
      continue;
    }
    EXPECT_EQ(r.isValid, "false") << c.nombre;
    EXPECT_EQ(r.statusCode, "99") << c.nombre;
    // Rules 02 and 03 share the start of their message, so comparing up to "La factura
    // referenciada" serves for both; the code in front tells them apart.
    EXPECT_EQ(
        r.regla.rfind(std::string("Regla: ") + c.regla + ", Rechazo: La factura referenciada", 0),
        0u)
        << c.nombre << ": " << r.regla;
    EXPECT_EQ(r.regla.find('|'), std::string::npos) << c.nombre << ", only its rule: " << r.regla;
    EXPECT_EQ(r.acuse, "") << c.nombre;
    EXPECT_NE(columna(id, "fe_final"), "true") << c.nombre;
  }
}

// The support document of an accounts-payable voucher (sp_fe_genxmlds): valid
// UBL 2.1, its CUDS the annex's fields of its own XML hashed here, the
// signature xmlsec1's to verify; the stand-in accepts it once and refuses a
// changed amount, its number again, a certificate not the buyer's and a
// number its type's range no longer holds.
TEST_F(Taxwire, ElDocumentoSoporteSeGeneraSeVerificaYSeJuzga) {
  // A voucher type for support documents, with the prefix DSE and numbers from 1 to 50. The range
  // is narrowed near the end of the test to leave a number outside it.
  conn().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fe_dsop, com_fac_res, "
      "com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin) VALUES (?, 'DS', "
      "'Documento soporte', 1, '18764000001', 'DSE', 20260101, 20271231, 1, 50)",
      {prueba::kEmpresa});
  conn().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_DEPTO, "
      "TER_MUNI, TER_ZP) VALUES (1098765432, 3, '31', 'Pedro <Plomero> & Cía', 'Cra 9 # 8-7', "
      "'05', '001', '050001')");
  // Writes a voucher with its lines and has the routine build its support document. Mode 'N' with
  // record 0 asks for a new one, and the id of the record created comes back in fe_id.
  const auto voucher = [&](const char* numero, const char* valor) {
    conn().execute(
        "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
        "mov_ter_id) VALUES (?, 'cpr', 'DS', ?, '2026-03-18', 1098765432)",
        {prueba::kEmpresa, numero});
    const auto mov = conn().lastIdentity();
    conn().execute(
        "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_concepto, lmov_debito, "
        "lmov_credito) VALUES (?, '513525', 'Reparación de tubería', ?, 0), (?, '240810', '', "
        "19000, 0), (?, '233505', '', 0, ?)",
        {mov, valor, mov, mov, valor});
    data::Recordset rs(conn(), "CALL sp_fe_genxmlds(?, 2026, ?, '05', 'N', 0, ?)",
                       {prueba::kEmpresa, mov, prueba::kPin});
    return static_cast<std::uint64_t>(rs["fe_id"].int64());
  };
  const auto id = voucher("7", "100000");
  const std::string xml = columna(id, "fe_xml");
  ASSERT_EQ(xmllint(xml, "factura-dian.xsd").exitCode, 0) << xml;

  // The CUDS again from the XML's own fields, as the annex joins them.
  const DocumentoXml d(xml);
  // A missing field becomes "?" instead of an empty text, so it shows in the joined string and
  // cannot go unnoticed.
  const auto t = [&](const char* x) { return d.texto(x).value_or("?"); };
  // The order of the pieces is part of the code: number, date, time, total of the lines, "01" and
  // its tax, amount payable, seller, buyer, PIN and environment. They are joined without
  // separators, so one piece out of place gives a different hash.
  const std::string campos =
      t("/inv:Invoice/cbc:ID") + t("/inv:Invoice/cbc:IssueDate") + t("/inv:Invoice/cbc:IssueTime") +
      t("/inv:Invoice/cac:LegalMonetaryTotal/cbc:LineExtensionAmount") + "01" +
      t("/inv:Invoice/cac:TaxTotal[cac:TaxSubtotal/cac:TaxCategory/cac:TaxScheme/cbc:ID='01']/"
        "cbc:TaxAmount") +
      t("/inv:Invoice/cac:LegalMonetaryTotal/cbc:PayableAmount") +
      t("/inv:Invoice/cac:AccountingSupplierParty/cac:Party/cac:PartyTaxScheme/cbc:CompanyID") +
      t("/inv:Invoice/cac:AccountingCustomerParty/cac:Party/cac:PartyTaxScheme/cbc:CompanyID") +
      prueba::kPin + t("/inv:Invoice/cbc:ProfileExecutionID");
  // Checks the joined text before its hash, because a hash that differs says nothing about why.
  // The first 14 characters are "DSE7" and the date; the run of digits is 100000.00, 01, 19000.00,
  // 119000.00 and the two tax ids, with nothing between them.
  EXPECT_EQ(campos.substr(0, 14), "DSE72026-03-18") << campos;
  EXPECT_NE(campos.find("100000.000119000.00119000.001098765432900123456"), std::string::npos)
      << campos;
  EXPECT_EQ(t("/inv:Invoice/cbc:UUID"), sha384Hex(campos));
  EXPECT_EQ(columna(id, "fe_cufe"), sha384Hex(campos));
  EXPECT_EQ(t("/inv:Invoice/cbc:InvoiceTypeCode"), "05");
  // From position 8, after hh:mm:ss, what remains of the time has to be the offset.
  EXPECT_EQ(t("/inv:Invoice/cbc:IssueTime").substr(8), "-05:00");
  EXPECT_EQ(t("/inv:Invoice/cac:AccountingSupplierParty//cbc:PostalZone"), "050001");
  EXPECT_EQ(t("/inv:Invoice/cac:InvoiceLine/cac:Item/cbc:Description"), "Reparación de tubería");

  // Signed, the signature verifies with the authority's certificate.
  const std::string firmado = firmar(xml);
  const auto f = escribir("ds_firmado.xml", firmado);
  // Verified by xmlsec1 itself with the authority's certificate as root, so the check does not
  // depend on the service's own code, which judges the same text further down.
  EXPECT_EQ(os::runProcess("/usr/bin/xmlsec1",
                           {"--verify", "--trusted-pem", autoridad().string(), f.string()},
                           std::chrono::seconds(120))
                .exitCode,
            0);

  struct Caso {
    const char* nombre;
    std::uint64_t id;
    std::string xml;
    const char* regla;  // "" accepted
  };
  const auto otroNit = prueba::hacerCertificados(carpeta(), "otro_ds", "800555111", "p12");
  // One peso more in the amount payable, changed before signing. The signature is good and the
  // CUDS, which includes that amount, no longer fits.
  std::string cambiado = xml;
  reemplazar(cambiado, "<cbc:PayableAmount currencyID=\"COP\">119000.00",
             "<cbc:PayableAmount currencyID=\"COP\">119001.00");
  // The second document, DSE8. It is not sent as it is at first: it serves for the repeated number
  // and then for the number out of range.
  const auto otro = voucher("8", "200000");
  // Accepted ones last but the one whose number comes again.
  const std::vector<Caso> casos = {
      {"con el valor cambiado", id, firmar(cambiado), "DSAD06"},
      {"firmado con un certificado de otro NIT", id, firmar(xml, &otroNit), "ZD06"},
      {"correcto", id, firmado, ""},
  };
  // The three cases use the same record. The refusals come first and must leave it open, so that
  // the correct document can still be accepted at the end.
  for (const Caso& c : casos) {
    conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?", {c.xml, c.id});
    ASSERT_EQ(taxwire(c.id, "valida").exitCode, 0) << c.nombre << ": " << ultimoLog(c.id);
    const Respuesta r = soap(c.id);
    if (*c.regla == '\0') {
      EXPECT_EQ(r.isValid, "true") << c.nombre << ": " << r.regla;
      EXPECT_TRUE(r.statusMessage.starts_with("El Documento Soporte electrónico DSE7"))
          << r.statusMessage;
      EXPECT_EQ(columna(c.id, "fe_final"), "true");
      continue;
    }
    EXPECT_EQ(r.isValid, "false") << c.nombre;
    EXPECT_NE(r.regla.find(std::string("Regla: ") + c.regla), std::string::npos)
        << c.nombre << ": " << r.regla;
  }

  // Its number in another document, and a number its type's range left.
  std::string mismo = columna(otro, "fe_xml");
  // Gives the second document the number of the accepted one without working out its CUDS again.
  // The CUDS includes the number, so other rules may fail with it, and the check looks for DSAD05
  // anywhere in the text.
  reemplazar(mismo, "<cbc:ID>DSE8</cbc:ID>", "<cbc:ID>DSE7</cbc:ID>");
  conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?", {firmar(mismo), otro});
  ASSERT_EQ(taxwire(otro, "valida").exitCode, 0) << ultimoLog(otro);
  EXPECT_NE(soap(otro).regla.find("Regla: DSAD05"), std::string::npos) << soap(otro).regla;
  // With the range now ending at 7, number 8 is left outside. The document sent next is the second
  // one as it was built, signed again, so its number is what is at fault.
  conn().execute("UPDATE mae_comprobantes SET com_fac_fin = 7 WHERE empresa = ? AND com_cod = 'DS'",
                 {prueba::kEmpresa});
  conn().execute("UPDATE movinv_cab_fe SET fe_xml_firmado = ? WHERE id = ?",
                 {firmar(columna(otro, "fe_xml")), otro});
  ASSERT_EQ(taxwire(otro, "valida").exitCode, 0) << ultimoLog(otro);
  EXPECT_NE(soap(otro).regla.find("Regla: FAB05"), std::string::npos) << soap(otro).regla;

  // The builder's own refusals: a second document, a number out of range.
  struct Rechazo {
    const char* nombre;
    std::uint64_t fe;
    const char* modo;
    const char* mensaje;
  };
  // The routine has its own checks before the service sees anything: mode 'N' on a voucher that
  // already has a document, mode 'U' on an accepted one, and mode 'U' on number 8, outside the
  // range that now ends at 7.
  for (const Rechazo& c : {Rechazo{"otra vez", id, "N", "ya tiene documento soporte"},
                           Rechazo{"aceptado", id, "U", "ya fue aceptado por la DIAN"},
                           Rechazo{"fuera del rango", otro, "U", "fuera del rango autorizado"}}) {
    // The routine is called with the voucher's id, which the record keeps in cab_id. The recordset
    // is closed before the call, which uses the same connection.
    data::Recordset rs(conn(), "SELECT cab_id FROM movinv_cab_fe WHERE id = ?", {c.fe});
    const auto mov = rs["cab_id"].int64();
    rs.close();
    try {
      conn().execute("CALL sp_fe_genxmlds(?, 2026, ?, '05', ?, ?, ?)",
                     {prueba::kEmpresa, mov, c.modo, c.fe, prueba::kPin});
      // Reached only if the routine accepted the call. The refusal has to arrive as a database
      // error, and its text is compared to make sure it was refused for the reason of the case.
      ADD_FAILURE() << c.nombre;
    } catch (const data::DbError& e) {
      EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos)
          << c.nombre << ": " << e.what();
    }
  }
}

// A support document built again starts again from its signature: the later
// steps' flags go to 0, and its XML's and its PDF's keep what they were.
TEST_F(Taxwire, ElDocumentoSoporteRehechoVuelveALaFirmaYConservaSuPdf) {
  conn().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fe_dsop, com_fac_res, "
      "com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin) VALUES (?, 'DZ', "
      "'Documento soporte', 1, '18764000009', 'DSZ', 20260101, 20271231, 1, 50)",
      {prueba::kEmpresa});
  conn().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_DEPTO, "
      "TER_MUNI, TER_ZP) VALUES (1098765439, 3, '31', 'Pedro Plomero', 'Cra 9 # 8-7', '05', "
      "'001', '050001')");
  conn().execute(
      "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
      "mov_ter_id) VALUES (?, 'cpr', 'DZ', '7', '2026-03-18', 1098765439)",
      {prueba::kEmpresa});
  const auto mov = conn().lastIdentity();
  conn().execute(
      "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_concepto, lmov_debito, "
      "lmov_credito) VALUES (?, '513525', 'Reparación', 100000, 0), (?, '233505', '', 0, "
      "100000)",
      {mov, mov});
  std::uint64_t id = 0;
  {
    // Builds the document for the first time, in mode 'N'; the loop below then builds it again in
    // mode 'U' on the same record.
    data::Recordset rs(conn(), "CALL sp_fe_genxmlds(?, 2026, ?, '05', 'N', 0, ?)",
                       {prueba::kEmpresa, mov, prueba::kPin});
    id = static_cast<std::uint64_t>(rs["fe_id"].int64());
  }
  // Joins the eight flags in a fixed order: XML, signature, zip, sending, query, QR, PDF and mail.
  // The expected text below is read by position, so a change of order here has to be made there
  // too.
  const auto banderas = [&] {
    data::Recordset rs(conn(),
                       "SELECT CONCAT(fe_xml_ok, fe_firma_ok, fe_zip_ok, fe_dian_ok, "
                       "fe_dian_ok_consulta, fe_qr_ok, fe_pdf_ok, fe_mail_ok) FROM movinv_cab_fe "
                       "WHERE id = ?",
                       {id});
    return rs[0].str();
  };
  // Signed, packed, its state asked, its QR, PDF and mail made: not accepted.
  for (const char* pdf : {"1", "0"}) {
    SCOPED_TRACE(pdf);
    conn().execute(
        "UPDATE movinv_cab_fe SET fe_firma_ok = 1, fe_zip_ok = 1, fe_dian_ok_consulta = 1, "
        "fe_qr_ok = 1, fe_pdf_ok = ?, fe_mail_ok = 1 WHERE id = ?",
        {pdf, id});
    conn().execute("CALL sp_fe_genxmlds(?, 2026, ?, '05', 'U', ?, ?)",
                   {prueba::kEmpresa, mov, id, prueba::kPin});
    // With the PDF made, the text is "10000010": the XML at 1, the signature, zip, sending, query
    // and QR at 0, the PDF at 1 and the mail at 0. Without it, "10000000".
    EXPECT_EQ(banderas(), std::string("100000") + pdf + "0");
  }
}

// Every text a support document's build writes (its XML, CUDS, QR text and
// files' names, the voucher's mark and its audit row) byte for byte as kept,
// at a fixed clock: a company and a seller whose texts need no escaping, a
// seller whose every text needs it, a company whose name does (the test
// company's), a purchase without VAT, a line named by its account, and a
// document built again with another PIN.
TEST_F(Taxwire, LosTextosDelDocumentoSoporteSonLosGuardados) {
  // Declared outside the block so that it outlives the transaction: the texts are gathered inside
  // and compared once the rows that gave them are gone.
  std::string texto;
  {
    data::Transaction tx(conn());
    // The test's own connection: its clock fixed goes with it.
    conn().execute("SET timestamp = 1774024245");  // 2026-03-20 11:30:45 legal time
    conn().execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
        "departamento, municipio, email, resp_iva) VALUES (778, 900765432, 1, '31', 'ANDINA "
        "LLANA SAS', 'Calle 2 # 3-4', '6015555', '11', '001', 'compras@llana.co', 0)");
    conn().execute(
        "INSERT INTO fe_config (empresa, fe_sw_id, fe_sw_amb) VALUES (778, 'sw-ds', '1')");
    // The two types differ on purpose: the test company's has an "&" in its resolution, a prefix
    // and dates, while that of company 778 has an empty prefix and no dates.
    conn().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fe_dsop, com_fac_res, "
        "com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin) VALUES (?, 'DG', "
        "'Soporte', 1, 'Res. 18764 & 2', 'DSG', 20260101, 20271231, 1, 99), (778, 'DG', "
        "'Soporte', 1, '18764000002', '', 0, 0, 1, 99)",
        {prueba::kEmpresa});
    // The first seller has no character that needs escaping and leaves phone and mail empty. The
    // second has quotes, an apostrophe, an ampersand or angle brackets spread over its texts.
    conn().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL, "
        "TER_EMAIL, TER_DEPTO, TER_MUNI, TER_ZP) VALUES (1098700001, 4, '13', 'PROVEEDOR LLANO', "
        "'Calle 9 # 8-7', '', '', '05', '001', '050001'), (1098700002, 2, '31', 'Ana \"La\" "
        "O''Neil & <Hijos>', 'Cra <7>', '301''2', 'ana&co@correo.co', '11', '001', '11\"01')");
    const auto documento = [&](int empresa, const char* numero, long long nit,
                               const std::vector<std::pair<const char*, const char*>>& lineas) {
      conn().execute(
          "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
          "mov_ter_id) VALUES (?, 'cpr', 'DG', ?, '2026-03-18', ?)",
          {empresa, numero, nit});
      const auto mov = conn().lastIdentity();
      // The amounts come from the account: 2335 gets a credit of 1190.6, 2408 a debit of 190.1 and
      // the others a debit of 1000.5. With one expense line and its VAT, 1000.5 + 190.1 = 1190.6,
      // the credit.
      for (const auto& [cuenta, concepto] : lineas)
        conn().execute(
            "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_concepto, lmov_debito, "
            "lmov_credito) VALUES (?, ?, ?, IF(? LIKE '2335%', 0, IF(? LIKE '2408%', 190.1, "
            "1000.5)), IF(? LIKE '2335%', 1190.6, 0))",
            {mov, cuenta, concepto, cuenta, cuenta, cuenta});
      data::Recordset rs(conn(), "CALL sp_fe_genxmlds(?, 2026, ?, '05', 'N', 0, ?)",
                         {empresa, mov, prueba::kPin});
      return std::make_pair(mov, rs["fe_id"].int64());
    };
    // One document without a 2408 line, so without VAT, and with a second line whose concept is
    // empty, so that its description has to come from the account.
    documento(778, "1", 1098700001,
              {{"513525", "Servicio de aseo"}, {"513530", ""}, {"233505", ""}});
    documento(778, "2", 1098700002,
              {{"513525", "Tubo <1\"> & codo"}, {"240810", ""}, {"233505", ""}});
    const auto [mov, fe] = documento(prueba::kEmpresa, "3", 1098700001,
                                     {{"513525", "Reparación"}, {"240810", ""}, {"233505", ""}});
    // Builds the third document again with another PIN, which itself holds an "&". What is
    // compared afterwards is the result of this second build, with its new CUDS.
    conn().execute("CALL sp_fe_genxmlds(?, 2026, ?, '05', 'U', ?, 'otro&pin')",
                   {prueba::kEmpresa, mov, fe});
    // One text per document, its fields separated by line breaks. The record's id appears in the
    // file names as eight hexadecimal digits and differs from run to run, so it is replaced by
    // "*": for id 255, "000000FF". Without this the kept texts would stop matching.
    for (data::Recordset rs(
             conn(),
             "SELECT CONCAT_WS(CHAR(10), f.empresa, f.fe_origen, f.fe_tip, f.fe_num, f.fe_nit, "
             "c.mov_num, c.mov_fe_id = f.id, f.fe_cufe, f.fe_qr_txt, "
             "REPLACE(f.img_nom, LPAD(HEX(f.id), 8, '0'), '*'), "
             "REPLACE(f.pdf_nom, LPAD(HEX(f.id), 8, '0'), '*'), "
             "REPLACE(f.fe_xml_nom, LPAD(HEX(f.id), 8, '0'), '*'), f.fe_xml_ok, f.fe_firma_ok, "
             "f.fe_final, (SELECT GROUP_CONCAT(CONCAT_WS(' | ', a.evento, a.codigo, a.descripcion) "
             "ORDER BY a.id SEPARATOR '; ') FROM aud_log a WHERE a.tabla = 'movctb_cab_2026' AND "
             "a.reg_id = c.id AND a.evento = 'Modificación'), f.fe_xml) AS r "
             "FROM movinv_cab_fe f JOIN movctb_cab_2026 c ON c.id = f.cab_id "
             "WHERE f.fe_origen = 'tes' AND c.mov_tipo = 'DG' ORDER BY f.id");
         !rs.eof(); rs.moveNext())
      texto += rs["r"].str() + "\n\n";
  }
  prueba::comoElGuardado(conn(), texto,
                         std::string(TAXWIRE_TESTDATA) + "/documento_soporte.sha256");
}

// A support document's texts go as they are when none holds a markup
// character, and each is escaped when it alone holds one: the seller's, the
// company's, their places' names, the resolution, prefix and software.
TEST_F(Taxwire, CadaTextoDelDocumentoSoporteSeEscapaAunqueSeaElUnicoConMarca) {
  // `cambio` is an UPDATE that puts a special character in a single text, and `escapado` is how
  // that text has to appear in the XML. The first case changes nothing and fixes how the unescaped
  // document looks.
  const struct {
    const char* cambio;
    const char* escapado;
  } casos[] = {
      {"", "<cbc:RegistrationName>PROVEEDOR LLANO</cbc:RegistrationName>"},
      {"UPDATE mae_terceros SET TER_NOMBRE = 'A&B' WHERE TER_NIT = 1098700003",
       "<cbc:RegistrationName>A&amp;B</cbc:RegistrationName>"},
      {"UPDATE mae_terceros SET TER_DIR = 'C<1' WHERE TER_NIT = 1098700003", ">C&lt;1<"},
      {"UPDATE mae_terceros SET TER_ZP = '0\"5' WHERE TER_NIT = 1098700003", ">0&quot;5<"},
      {"UPDATE mae_terceros SET TER_TEL = '3''1' WHERE TER_NIT = 1098700003", ">3&apos;1<"},
      {"UPDATE mae_terceros SET TER_EMAIL = 'a&b@x.co' WHERE TER_NIT = 1098700003",
       ">a&amp;b@x.co<"},
      {"UPDATE ref_municipios SET mun_nombre = 'San <A>' WHERE mun_departamento = '98'",
       ">San &lt;A&gt;<"},
      {"UPDATE ref_departamentos SET dep_nombre = 'Dep >A' WHERE dep_codigo = '98'", ">Dep &gt;A<"},
      {"UPDATE empresas SET rsocial = 'LLANA & CIA' WHERE cod = 778", ">LLANA &amp; CIA<"},
      {"UPDATE empresas SET direccion = 'Cl <2>' WHERE cod = 778", ">Cl &lt;2&gt;<"},
      {"UPDATE empresas SET telefono = '60\"1' WHERE cod = 778", ">60&quot;1<"},
      {"UPDATE empresas SET email = 'c&d@x.co' WHERE cod = 778", ">c&amp;d@x.co<"},
      {"UPDATE ref_municipios SET mun_nombre = 'Villa & B' WHERE mun_departamento = '96'",
       ">Villa &amp; B<"},
      {"UPDATE ref_departamentos SET dep_nombre = 'Dep <B>' WHERE dep_codigo = '96'",
       ">Dep &lt;B&gt;<"},
      {"UPDATE mae_comprobantes SET com_fac_res = 'R&1' WHERE empresa = 778 AND com_cod = 'DH'",
       ">R&amp;1<"},
      {"UPDATE mae_comprobantes SET com_fac_pref = 'D<' WHERE empresa = 778 AND com_cod = 'DH'",
       "<cbc:ID>D&lt;4</cbc:ID>"},
      {"UPDATE fe_config SET fe_sw_id = 'sw&1' WHERE empresa = 778", ">sw&amp;1<"},
  };
  for (const auto& c : casos) {
    // Each case inserts the same rows again, under the same codes, inside a transaction of its own
    // that is not committed. The change made by one case therefore does not reach the next.
    data::Transaction tx(conn());
    // The seller lives in department 98 and the company in 96, so an UPDATE on one place's name
    // changes the text of one party alone and the case tests what it says.
    conn().execute(
        "INSERT INTO ref_departamentos (dep_codigo, dep_nombre) VALUES ('98', 'DEP UNO'), "
        "('96', 'DEP DOS')");
    conn().execute(
        "INSERT INTO ref_municipios (mun_departamento, mun_codigo, mun_nombre, mun_dane) VALUES "
        "('98', '001', 'MUN UNO', '98001'), ('96', '001', 'MUN DOS', '96001')");
    conn().execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
        "departamento, municipio, email, resp_iva) VALUES (778, 900765432, 1, '31', 'ANDINA "
        "LLANA SAS', 'Calle 2', '6015555', '96', '001', 'compras@llana.co', 0)");
    conn().execute(
        "INSERT INTO fe_config (empresa, fe_sw_id, fe_sw_amb) VALUES (778, 'sw-ds', '2')");
    conn().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fe_dsop, com_fac_res, "
        "com_fac_pref, com_fac_ini, com_fac_fin) VALUES (778, 'DH', 'Soporte', 1, '18764', 'DH', "
        "1, 99)");
    conn().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL, "
        "TER_EMAIL, TER_DEPTO, TER_MUNI, TER_ZP) VALUES (1098700003, 4, '13', 'PROVEEDOR LLANO', "
        "'Calle 9', '300', 'p@x.co', '98', '001', '980001')");
    // Runs after the base rows exist and before the voucher is made, so the build finds the
    // changed text. With an empty `cambio` there is nothing to run.
    if (*c.cambio) conn().execute(c.cambio);
    conn().execute(
        "INSERT INTO movctb_cab_2026 (empresa, mov_origen, mov_tipo, mov_num, mov_fec, "
        "mov_ter_id) VALUES (778, 'cpr', 'DH', '4', '2026-03-18', 1098700003)");
    const auto mov = conn().lastIdentity();
    conn().execute(
        "INSERT INTO movctb_det_2026 (mov_id, lmov_cta, lmov_concepto, lmov_debito, "
        "lmov_credito) VALUES (?, '513525', 'Aseo', 5000, 0), (?, '233505', '', 0, 5000)",
        {mov, mov});
    data::Recordset rs(conn(), "CALL sp_fe_genxmlds(778, 2026, ?, '05', 'N', 0, ?)",
                       {mov, prueba::kPin});
    const std::string xml = columna(static_cast<std::uint64_t>(rs["fe_id"].int64()), "fe_xml");
    rs.close();
    // The failure message starts with the UPDATE of the case, which tells which text was not
    // escaped, followed by the whole XML.
    EXPECT_NE(xml.find(c.escapado), std::string::npos) << c.cambio << "\n" << xml;
  }
}

// One session building support documents of vouchers of different years in
// turn, one of the same id in each year, and after a year without tables:
// each document is made from its own year's voucher and lines.
TEST_F(Taxwire, CadaDocumentoSoporteDeLaSesionSeHaceDelComprobanteDeSuAnio) {
  // Done before the transaction begins, because in MySQL creating a table commits the transaction
  // in progress, and the rows inserted below would then stay in the database.
  conn().execute("CALL sp_crear_tablas_anio(2025)");
  data::Transaction tx(conn());
  conn().execute(
      "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
      "departamento, municipio, email, resp_iva) VALUES (779, 900765433, 2, '31', 'ANDINA "
      "AÑOS SAS', 'Calle 2', '6015555', '11', '001', 'compras@anos.co', 0)");
  conn().execute("INSERT INTO fe_config (empresa, fe_sw_id, fe_sw_amb) VALUES (779, 'sw-ds', '2')");
  conn().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fe_dsop, com_fac_res, "
      "com_fac_pref, com_fac_ini, com_fac_fin) VALUES (779, 'DJ', 'Soporte', 1, '18764', 'DJ', "
      "1, 99)");
  conn().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_DEPTO, "
      "TER_MUNI, TER_ZP) VALUES (1098700004, 4, '13', 'PROVEEDOR DE AÑOS', 'Calle 9', '11', "
      "'001', '110001')");
  // A voucher of the year, under the id given (0: the table's next).
  const auto comprobante = [&](int anio, std::uint64_t id, const char* numero,
                               const char* concepto) {
    // The year is part of the tables' names, and a name cannot be a bound parameter, so it is
    // joined into the statement; the values still go as parameters.
    const std::string y = std::to_string(anio);
    conn().execute("INSERT INTO movctb_cab_" + y +
                       " (id, empresa, mov_origen, mov_tipo, mov_num, mov_fec, mov_ter_id) "
                       "VALUES (NULLIF(?, 0), 779, 'cpr', 'DJ', ?, '" +
                       y + "-03-18', 1098700004)",
                   {id, numero});
    // With id 0, NULLIF turned it into NULL and the table gave the next id, which is read from the
    // connection. With an id given, that same one is used for the lines.
    const std::uint64_t mov = id ? id : conn().lastIdentity();
    conn().execute("INSERT INTO movctb_det_" + y +
                       " (mov_id, lmov_cta, lmov_concepto, lmov_debito, lmov_credito) VALUES (?, "
                       "'513525', ?, 5000, 0), (?, '233505', '', 0, 5000)",
                   {mov, concepto, mov});
    return mov;
  };
  // Builds a new document for the voucher of a year and returns its XML. The recordset is closed
  // before the XML is read through the same connection.
  const auto documento = [&](int anio, std::uint64_t mov) {
    data::Recordset rs(conn(), "CALL sp_fe_genxmlds(779, ?, ?, '05', 'N', 0, ?)",
                       {anio, mov, prueba::kPin});
    const auto fe = static_cast<std::uint64_t>(rs["fe_id"].int64());
    rs.close();
    return columna(fe, "fe_xml");
  };
  const auto de2026 = comprobante(2026, 0, "11", "Aseo de 2026");
  // Uses the id of the 2026 voucher for the one of 2025, so that year alone tells them apart. A
  // build that kept reading the earlier year's tables would find a voucher under that id and give
  // the wrong text instead of an error.
  const auto de2025 = comprobante(2025, de2026, "12", "Aseo de 2025");
  EXPECT_NE(documento(2026, de2026).find("Aseo de 2026"), std::string::npos);
  // The second build of the session, for another year and the same id. Both the line's text and
  // the number DJ12 are checked, since the lines and the header come from different tables.
  const std::string xml2025 = documento(2025, de2025);
  EXPECT_NE(xml2025.find("Aseo de 2025"), std::string::npos) << xml2025;
  EXPECT_NE(xml2025.find("<cbc:ID>DJ12</cbc:ID>"), std::string::npos) << xml2025;
  // A year without tables is refused; the next build of the year before it
  // reads that year's again.
  EXPECT_THROW(documento(2031, de2026), data::DbError);
  // Follows the refused year on purpose: the failed call must not leave the session pointing at
  // tables that do not exist. The voucher is a new one because the earlier one of 2025 already has
  // its document.
  const std::string otro = documento(2025, comprobante(2025, 0, "13", "Aseo otra vez"));
  EXPECT_NE(otro.find("Aseo otra vez"), std::string::npos) << otro;
}

}  // namespace
}  // namespace teskal::taxwire
