/*
 * Answers two requests about received invoices from data kept in the database. consultaPrv looks
 * up an invoice by its CUFE, judges its text and stores it, or writes the reason for refusing it
 * on the work row. eventoAppr judges a signed event on such an invoice and stores the authority's
 * answer to it, favourable or not. Both read documents through leerSeguro and check signatures at
 * the database server's time. Rechazo carries what the user is to read; other exceptions pass on
 * to the caller.
 */
#include "platform/outside/taxwire/recibidos.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <optional>
#include <regex>
#include <stdexcept>
#include <vector>

#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/transaction.h"
#include "platform/os/legal_time.h"
#include "platform/outside/taxwire/cufe.h"
#include "platform/outside/taxwire/documento_xml.h"
#include "platform/outside/taxwire/respuesta.h"
#include "platform/records/utf8.h"

namespace teskal::taxwire {
namespace {

// Paths relative to entorno.esquemas, which is put before them at each validation.
constexpr const char* kFacturaEsquema = "factura-dian.xsd";
constexpr const char* kContenedorEsquema = "maindoc/UBL-AttachedDocument-2.1.xsd";
constexpr const char* kEventoEsquema = "maindoc/UBL-ApplicationResponse-2.1.xsd";
// The roots are written as namespace, space and local name, and compared whole, so an element
// called Invoice in another namespace does not pass.
constexpr const char* kRaizFactura =
    "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2 Invoice";
constexpr const char* kRaizContenedor =
    "urn:oasis:names:specification:ubl:schema:xsd:AttachedDocument-2 AttachedDocument";
constexpr const char* kRaizEvento =
    "urn:oasis:names:specification:ubl:schema:xsd:ApplicationResponse-2 ApplicationResponse";

// A refusal the user reads: the reason of the work row, or the rule of an answer.
struct Rechazo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string sinCerosIniciales(std::string s) {
  // With nothing but zeros the search gives npos, which min turns into the full length: "000"
  // becomes empty, "0900" becomes "900".
  s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
  return s;
}

// The digits of a tax id as written, without a check digit after "-".
std::string soloCifras(const std::string& t) {
  // "900.123.456-7" gives "900123456". Without a hyphen find returns npos and the whole text is
  // taken; a text with no digits gives an empty id.
  std::string r;
  for (char c : t.substr(0, t.find('-')))
    if (c >= '0' && c <= '9') r += c;
  // Zeros are dropped here as in nitEmpresa, so that the two results can be compared as text.
  return sinCerosIniciales(r);
}

// At most n characters, as a column of n characters takes them.
std::string aColumna(const std::string& t, std::size_t n) {
  // The cut is made on characters and not on bytes, so it cannot split an accented letter, which
  // takes two bytes in UTF-8.
  std::u32string c = records::decodeUtf8(t);
  if (c.size() > n) c.resize(n);
  return records::encodeUtf8(c);
}

// A document read under the limits every outside document gets.
DocumentoXml leerSeguro(const std::string& texto, const std::string& que) {
  // The size is checked before parsing, so an oversized text does not reach the parser.
  if (texto.size() > kTamanoMaximo) throw Rechazo(que + " supera el tamaño admitido (10 MB).");
  DocumentoXml d(texto);
  if (!d.leido()) throw Rechazo(que + " no es un XML bien formado: " + d.error() + ".");
  // A DOCTYPE can declare entities that expand or point outside the document, so its mere presence
  // is enough to refuse it.
  if (d.conDoctype())
    throw Rechazo(que + " trae una declaración de tipo de documento (DOCTYPE), que no se admite.");
  return d;
}

// nombre may be null when the caller wants just the tax id. A missing company is a plain
// runtime_error and not a Rechazo, so consultaPrv does not turn it into a refusal.
std::string nitEmpresa(data::Connection& conn, std::int64_t empresa, std::string* nombre) {
  data::Recordset rs(conn, "CALL sp_fe_emisor(?)", {empresa});
  if (rs.eof()) throw std::runtime_error("no existe la empresa " + std::to_string(empresa));
  if (nombre) *nombre = rs["nombre"].str();
  return sinCerosIniciales(rs["nit"].str());
}

// What the received invoice states for the list, cut to the table's columns.
struct Campos {
  std::string numero, fecha, prv, mun, pago, nota;
  long long nit = 0;
};

// Elements that are missing come out as empty texts. The paths begin at any root, so the caller
// must have checked that the document is an invoice.
Campos campos(const DocumentoXml& f) {
  const auto t = [&](const char* x) { return f.texto(x).value_or(""); };
  const std::string p = "/*/cac:AccountingSupplierParty/cac:Party/";
  Campos c;
  c.numero = aColumna(t("/*/cbc:ID"), 18);
  c.fecha = t("/*/cbc:IssueDate");
  const std::string nit = soloCifras(t((p + "cac:PartyTaxScheme/cbc:CompanyID").c_str()));
  // Eighteen digits always fit in a long long; a longer id, which could make stoll throw, and an
  // empty one both become 0.
  c.nit = nit.empty() || nit.size() > 18 ? 0 : std::stoll(nit);
  std::string prv = t((p + "cac:PartyLegalEntity/cbc:RegistrationName").c_str());
  if (prv.empty()) prv = t((p + "cac:PartyTaxScheme/cbc:RegistrationName").c_str());
  c.prv = aColumna(prv, 100);
  std::string mun = t((p + "cac:PhysicalLocation/cac:Address/cbc:CityName").c_str());
  if (mun.empty()) mun = t((p + "cac:PartyTaxScheme/cac:RegistrationAddress/cbc:CityName").c_str());
  c.mun = aColumna(mun, 20);
  const std::string forma = t("/*/cac:PaymentMeans/cbc:ID");
  const std::string vence = t("/*/cac:PaymentMeans/cbc:PaymentDueDate");
  // Code 2 with a due date of 2026-04-30 gives "Crédito a 2026-04-30", and without a date just
  // "Crédito". Other codes are kept as they came.
  c.pago = forma == "1"   ? "Contado"
           : forma == "2" ? "Crédito" + (vence.empty() ? "" : " a " + vence)
                          : forma;
  c.nota = aColumna(t("/*/cbc:Note"), 8192);
  return c;
}

// The judged invoice: its text, as the company keeps it, and its fields.
struct Recibida {
  std::string xml;
  Campos campos;
};

// Returns the invoice or throws Rechazo at the first check that fails. The order matters: root and
// schema come first because the later checks read fixed paths of an invoice, and the signature is
// verified with the issuer's id taken from those fields.
Recibida juzgarRecibido(const std::string& documento, const std::string& cufe,
                        const std::string& nit, const Entorno& entorno, std::time_t ahora) {
  std::string xml = documento;
  // Held in an optional so that the invoice found inside a container can take the container's
  // place.
  std::optional<DocumentoXml> doc(leerSeguro(xml, "El documento de la DIAN"));
  if (doc->raiz() == kRaizContenedor) {
    if (const std::string e = validarEsquema(*doc, entorno.esquemas / kContenedorEsquema);
        !e.empty())
      throw Rechazo("El contenedor del documento no cumple el esquema UBL 2.1: " + e + ".");
    const auto dentro = doc->texto(
        "/ad:AttachedDocument/cac:Attachment/cac:ExternalReference/"
        "cbc:Description");
    // Besides refusing a blank content, this makes sure that the erase below finds a character to
    // stop at.
    if (!dentro || dentro->find_first_not_of(" \r\n\t") == std::string::npos)
      throw Rechazo("El contenedor del documento no trae la factura.");
    xml = *dentro;
    // An XML declaration is valid only at the very start, so the blanks before it have to go.
    xml.erase(0, xml.find_first_not_of(" \r\n\t"));
    // The inner text goes through the same limits as the outer one. A container inside a container
    // is not opened again: it fails the root check that follows.
    doc.emplace(leerSeguro(xml, "La factura del contenedor"));
  }
  if (doc->raiz() != kRaizFactura)
    throw Rechazo("El documento no es una factura electrónica de venta (raíz " + doc->raiz() +
                  ").");
  if (const std::string e = validarEsquema(*doc, entorno.esquemas / kFacturaEsquema); !e.empty())
    throw Rechazo("La factura no cumple el esquema UBL 2.1: " + e + ".");
  const std::string uuid = doc->texto("/inv:Invoice/cbc:UUID").value_or("");
  if (uuid != cufe)
    throw Rechazo("El código de la factura (" + uuid + ") no es el CUFE consultado.");
  const std::string cliente =
      soloCifras(doc->texto("/inv:Invoice/cac:AccountingCustomerParty/cac:Party/cac:PartyTaxScheme/"
                            "cbc:CompanyID")
                     .value_or(""));
  if (cliente != nit)
    throw Rechazo("La factura no fue emitida a la empresa: su adquirente es el NIT " + cliente +
                  " y el de la empresa es " + nit + ".");
  // From here on xml is the invoice itself, without its container, and that is the text that gets
  // stored.
  Recibida r{xml, campos(*doc)};
  if (const std::string f =
          verificarFirma(*doc, entorno.autoridad, std::to_string(r.campos.nit), ahora);
      !f.empty())
    throw Rechazo("La firma de la factura no es válida: " + f + ".");
  // The whole text must match, so a date with a time zone, such as 2026-03-15Z, which an XML
  // Schema date allows, is refused before it reaches the database.
  static const std::regex fecha(R"(\d{4}-\d{2}-\d{2})");
  if (!std::regex_match(r.campos.fecha, fecha))
    throw Rechazo("La fecha de emisión de la factura no es válida.");
  return r;
}

}  // namespace

void consultaPrv(data::Connection& conn, std::int64_t empresa, std::uint64_t trabajo,
                 const std::string& cufe, const Entorno& entorno) {
  // Leaves the reason on the work row. It is called from the handler at the end, outside the
  // transaction.
  const auto rechazar = [&](const std::string& mensaje) {
    conn.execute("CALL sp_fe_recibido_rechazo(?, ?)", {trabajo, mensaje});
  };
  try {
    // Checked before the query, so a malformed code gets its own message instead of "not found".
    // An empty code fails too, since at least one digit is required.
    static const std::regex hexadecimal("[0-9A-Fa-f]{1,200}");
    if (!std::regex_match(cufe, hexadecimal))
      throw Rechazo("El CUFE/CUDE \"" + aColumna(cufe, 200) +
                    "\" no es válido: se escriben solo cifras y letras de la A a la F.");
    const std::string nit = nitEmpresa(conn, empresa, nullptr);
    std::string documento;
    {
      data::Recordset rs(conn, "SELECT documento FROM fe_autoridad_recibidos WHERE cufe = ?",
                         {cufe});
      if (rs.eof())
        throw Rechazo("La DIAN no tiene un documento electrónico con el CUFE/CUDE " + cufe + ".");
      documento = rs["documento"].str();
    }
    const Recibida r =
        juzgarRecibido(documento, cufe, nit, entorno, data::instanteDelServidor(conn));
    // The received documents' writer, a routine of the database, stores it
    // and answers the work row.
    data::Transaction tx(conn);
    // A refusal thrown in this block leaves without commit and destroys tx on its way out, before
    // the outer handler writes to the work row.
    try {
      conn.execute("CALL sp_fe_recibido(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {trabajo, empresa, cufe, r.campos.numero, data::Value::date(r.campos.fecha),
                    r.campos.nit, r.campos.prv, r.campos.mun, r.campos.pago, r.campos.nota, r.xml});
    } catch (const data::DbError& e) {
      // 1062 is MySQL's duplicate key error: the invoice is already stored, which the user should
      // read as a refusal. Other database errors go on to the caller.
      if (e.number() == 1062)
        throw Rechazo("El documento con el CUFE/CUDE " + cufe + " ya está cargado en la empresa.");
      throw;
    }
    tx.commit();
  } catch (const Rechazo& e) {
    rechazar(e.what());
  }
}

namespace {

std::string base64(const std::string& t) {
  // Four characters for every three bytes or part of them, plus the final zero that
  // EVP_EncodeBlock writes and does not count. Four bytes need a buffer of 9 and give 8
  // characters.
  std::string out(4 * ((t.size() + 2) / 3) + 1, '\0');
  const int n =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                      reinterpret_cast<const unsigned char*>(t.data()), static_cast<int>(t.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

// The reasons the authority refuses the event for, in its rules' words; none
// when it takes it. `aceptados`: the document's events it accepted, "030,032".
std::vector<std::string> reglasEvento(data::Connection& conn, const DocumentoXml& ev,
                                      const std::string& evento, const std::string& cufe,
                                      const std::string& nit, const Entorno& entorno,
                                      std::time_t ahora, const std::string& aceptados) {
  std::vector<std::string> reglas;
  // A wrong root ends the check at once, since the paths below would find nothing. The later
  // failures are gathered, so one answer can list several rules.
  if (ev.raiz() != kRaizEvento) {
    reglas.push_back("Regla: ZE02, Rechazo: El documento no es un ApplicationResponse (raíz " +
                     ev.raiz() + ").");
    return reglas;
  }
  if (const std::string e = validarEsquema(ev, entorno.esquemas / kEventoEsquema); !e.empty())
    reglas.push_back("Regla: ZE02, Rechazo: El evento no cumple el esquema UBL 2.1: " + e);
  const auto t = [&](const char* x) { return ev.texto(x).value_or(""); };
  const std::string emisor =
      soloCifras(t("/ar:ApplicationResponse/cac:SenderParty/cac:PartyTaxScheme/cbc:CompanyID"));
  // In an event the company is the sender, whereas in the received invoice it is the customer.
  if (emisor != nit)
    reglas.push_back("Regla: AAF01, Rechazo: El emisor del evento (NIT " + emisor +
                     ") no es la empresa (NIT " + nit + ").");
  if (const std::string f = verificarFirma(ev, entorno.autoridad, nit, ahora); !f.empty())
    reglas.push_back("Regla: ZD06, Rechazo: Firma inválida: " + f + ".");
  const std::string codigo =
      t("/ar:ApplicationResponse/cac:DocumentResponse/cac:Response/cbc:ResponseCode");
  if (codigo != evento)
    reglas.push_back("Regla: AAH03, Rechazo: El evento del documento (" + codigo +
                     ") no es el evento " + evento + " enviado.");
  const std::string referido =
      t("/ar:ApplicationResponse/cac:DocumentResponse/cac:DocumentReference/cbc:UUID");
  // The event must refer to this very invoice, and the table must have it; the query is made only
  // when the first condition holds.
  bool recibido = referido == cufe;
  if (recibido) {
    data::Recordset rs(conn, "SELECT 1 FROM fe_autoridad_recibidos WHERE cufe = ?", {cufe});
    recibido = !rs.eof();
  }
  if (!recibido)
    reglas.push_back("Regla: AAH07, Rechazo: El documento referenciado (CUFE " + referido +
                     ") no es una factura electrónica recibida por la empresa.");
  // Commas around both texts make the match exact: with "030,032" it looks for ",032," in
  // ",030,032,".
  const auto hay = [&](const char* e) {
    return ("," + aceptados + ",").find(std::string(",") + e + ",") != std::string::npos;
  };
  // The events follow an order: 030, then 032, then either 031 or 033, which exclude each other.
  // With "030" accepted, a 033 fails by LGC13; with "030,032,033", a 031 fails by LGC24.
  if (evento == "032" && !hay("030"))
    reglas.push_back(
        "Regla: LGC12, Rechazo: El recibo del bien o servicio (032) requiere el acuse de recibo "
        "de la factura (030) registrado.");
  if ((evento == "031" || evento == "033") && !hay("032"))
    reglas.push_back("Regla: LGC13, Rechazo: El evento " + evento +
                     " requiere el recibo del bien o servicio (032) registrado.");
  if (evento == "031" && hay("033"))
    reglas.push_back(
        "Regla: LGC24, Rechazo: La factura tiene aceptación expresa (033): no admite reclamo.");
  if (evento == "033" && hay("031"))
    reglas.push_back(
        "Regla: LGC25, Rechazo: La factura tiene un reclamo (031): no admite aceptación expresa.");
  return reglas;
}

}  // namespace

void eventoAppr(data::Connection& conn, std::int64_t empresa, std::uint64_t id,
                const std::string& evento, const Entorno& entorno) {
  // An unknown event, a missing document or an unsigned event is an error of the call, so it
  // throws and no answer is stored. Faults in the event's content become rules of the answer
  // instead.
  if (evento != "030" && evento != "031" && evento != "032" && evento != "033")
    throw std::runtime_error("evento no admitido: " + evento);
  // What the database's routine answers the outside programs of the event.
  std::string cufe, numero, firmado, aceptados;
  // A repeated event is answered as valid but stored as "respuesta" and not "aceptado", so it is
  // not reported as accepted a second time.
  bool aceptadoAntes = false;
  {
    data::Recordset rs(conn, "CALL sp_fe_evento(?, ?, ?)", {empresa, id, evento});
    if (rs.eof())
      throw std::runtime_error("no existe el documento recibido " + std::to_string(id) +
                               " de la empresa " + std::to_string(empresa));
    cufe = rs["fep_cufe"].str();
    numero = rs["doc_num"].str();
    firmado = rs["eve_xml_firmado"].str();
    aceptadoAntes = rs["eve_aceptado"].int64() == 1;
    aceptados = rs["aceptados"].str();
  }
  if (firmado.empty())
    throw std::runtime_error("el evento " + evento + " del documento recibido " +
                             std::to_string(id) + " no está firmado");
  std::string nombre;
  const std::string nit = nitEmpresa(conn, empresa, &nombre);
  const std::time_t ahora = data::instanteDelServidor(conn);
  // The offset -05:00 is written literally in the format below, so this must be the legal time at
  // that offset and not UTC.
  const std::tm legal = ::os::horaLegal(ahora);
  std::array<char, 32> fecha{}, hora{};
  std::strftime(fecha.data(), fecha.size(), "%Y-%m-%d", &legal);
  std::strftime(hora.data(), hora.size(), "%H:%M:%S-05:00", &legal);

  Respuesta r;
  std::vector<std::string> reglas;
  // Stays empty when the event cannot be read; the rest of the method allows for that.
  std::optional<DocumentoXml> ev;
  try {
    ev.emplace(leerSeguro(firmado, "El evento"));
  } catch (const Rechazo& e) {
    // An unreadable event still gets a stored answer, with this as its single rule.
    reglas.push_back(std::string("Regla: ZE01, Rechazo: ") + e.what());
  }
  // Comes before the rules are applied: an event accepted earlier is not judged again, whatever
  // its text is now.
  if (aceptadoAntes) {
    r.valida = true;
    r.codigo = "00";
    r.descripcion = "Documento procesado anteriormente";
    r.mensaje = "El evento " + evento + " de la factura " + numero + " ya estaba registrado.";
  } else {
    if (ev) reglas = reglasEvento(conn, *ev, evento, cufe, nit, entorno, ahora, aceptados);
    // Without a readable event the list already holds ZE01, so it is not empty here. For the same
    // reason front() is called only when there is at least one rule.
    r.valida = reglas.empty();
    r.codigo = r.valida ? "00" : "99";
    r.descripcion = r.valida ? "Procesado Correctamente."
                             : "Validación contiene errores en campos mandatorios.";
    r.mensaje = r.valida
                    ? "El evento " + evento + " de la factura " + numero + " ha sido registrado."
                    : reglas.front();
    r.reglas = reglas;
  }
  const std::string idEvento = ev ? ev->texto("/ar:ApplicationResponse/cbc:ID").value_or("") : "";
  r.cufe = ev ? ev->texto("/ar:ApplicationResponse/cbc:UUID").value_or("") : "";
  std::string sobre = sobreRespuesta(r, "SendEventUpdateStatus");
  if (r.valida) {
    // The authority's own ApplicationResponse of the event, as it hands it back.
    const std::string acuse =
        applicationResponse({idEvento, r.cufe, "2", nit, nombre, fecha.data(), hora.data()});
    // The bytes go just before this tag, so the envelope has to contain it; if it did not, insert
    // would throw std::out_of_range. Base64 has no characters that XML needs escaped.
    const std::string clave = "<b:XmlDocumentKey>";
    sobre.insert(sobre.find(clave), "<b:XmlBase64Bytes>" + base64(acuse) + "</b:XmlBase64Bytes>");
  }
  // Kept by the database's routine of the events' state, in one statement.
  conn.execute("CALL sp_fe_estado_evento(?, ?, ?, ?)",
               {id, evento, r.valida && !aceptadoAntes ? "aceptado" : "respuesta", sobre});
}

}  // namespace teskal::taxwire
