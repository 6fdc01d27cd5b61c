#include "platform/outside/taxwire/taxwire.h"

#include <openssl/rand.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/data/transaction.h"
#include "platform/os/legal_time.h"
#include "platform/outside/taxwire/documento_xml.h"
#include "platform/outside/taxwire/recibidos.h"
#include "platform/outside/taxwire/respuesta.h"

namespace teskal::taxwire {
namespace {

// The kinds of document the service receives, told by their root element.
struct Clase {
  const char* raiz;         // the root as "namespace name"
  const char* nombre;       // how the acceptance names it
  const char* esquema;      // in the schemas folder
  const char* reglaCodigo;  // the rule of a CUFE, CUDE or CUNE that does not match
  const char* reglaNumero;  // the rule of a number accepted before in another document
  bool nomina;
  const char* reglaFactura = nullptr;  // a note's rules on the invoice it names
};
constexpr Clase kClases[] = {
    {"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2 Invoice", "La Factura electrónica",
     "factura-dian.xsd", "FAD06", "FAD05", false},
    {"urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2 CreditNote",
     "La Nota Crédito electrónica", "nota-credito-dian.xsd", "CAD06", "CAD05", false, "CBG"},
    {"urn:oasis:names:specification:ubl:schema:xsd:DebitNote-2 DebitNote",
     "La Nota Débito electrónica", "nota-debito-dian.xsd", "DAD06", "DAD05", false, "DBG"},
    {"dian:gov:co:facturaelectronica:NominaIndividual NominaIndividual",
     "La Nómina Individual Electrónica", "maindoc/NominaIndividualElectronicaXSDV1.0.6.xsd",
     "NIE024", "NIE013", true},
    {"dian:gov:co:facturaelectronica:NominaIndividualDeAjuste NominaIndividualDeAjuste",
     "La Nómina Individual de Ajuste Electrónica",
     "maindoc/NominaIndividualDeAjusteElectronicaXSDV1.0.6.xsd", "NIAE024", "NIAE013", true},
    // An Invoice of type code 05: issued by the buyer, its code the CUDS.
    {"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2 Invoice",
     "El Documento Soporte electrónico", "factura-dian.xsd", "DSAD06", "DSAD05", false},
};
const Clase& kFactura = kClases[0];
const Clase& kSoporte = kClases[5];

const Clase* claseDe(const DocumentoXml& doc) {
  const std::string raiz = doc.raiz();
  if (raiz == kSoporte.raiz && doc.texto("/*/cbc:InvoiceTypeCode").value_or("") == "05")
    return &kSoporte;
  for (const Clase& c : kClases)
    if (raiz == c.raiz) return &c;
  return nullptr;
}

// What the authority reads first of any document: its number, its code
// (CUFE, CUDE or CUNE), environment, issue date and issuer.
struct Cabecera {
  std::string numero, codigo, ambiente = "2", fecha, emisor, software;
};

Cabecera cabeceraDe(const DocumentoXml& doc, const Clase& c) {
  Cabecera k;
  const auto t = [&](const std::string& x) { return doc.texto(x.c_str()).value_or(""); };
  if (c.nomina) {
    const std::string b = nodoNomina(doc);
    if (b.empty()) return k;
    k.numero = t(b + "NumeroSecuenciaXML/@Numero");
    k.codigo = t(b + "InformacionGeneral/@CUNE");
    k.ambiente = doc.texto((b + "InformacionGeneral/@Ambiente").c_str()).value_or("2");
    k.fecha = t(b + "InformacionGeneral/@FechaGen");
    k.emisor = t(b + "Empleador/@NIT");
    k.software = t(b + "ProveedorXML/@SoftwareID");
    return k;
  }
  k.numero = t("/*/cbc:ID");
  k.codigo = t("/*/cbc:UUID");
  k.ambiente = doc.texto("/*/cbc:ProfileExecutionID").value_or("2");
  k.fecha = t("/*/cbc:IssueDate");
  // A support document's issuer is its buyer.
  k.emisor = t(&c == &kSoporte
                   ? "/*/cac:AccountingCustomerParty/cac:Party/cac:PartyTaxScheme/cbc:CompanyID"
                   : "/*/cac:AccountingSupplierParty/cac:Party/cac:PartyTaxScheme/cbc:CompanyID");
  k.software = t("/*/ext:UBLExtensions//sts:SoftwareProvider/sts:SoftwareID");
  return k;
}

// A failure that ends the run; its text goes to tmp_fe_log.
struct Falla : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Tipo {
  std::string clTec, prefijo;
  std::uint64_t desde = 0, hasta = 0;               // numbering range
  std::int64_t vigenteDesde = 0, vigenteHasta = 0;  // yyyymmdd, 0 when not set
};

struct Registro {
  std::uint64_t id = 0;
  int ano = 0;
  std::uint64_t cabId = 0;
  std::string origen, xmlFirmado, xmlNom, respEnvio;
  std::optional<std::int64_t> empresa;  // of its document, when there is one
  std::optional<Tipo> tipo;             // its voucher's type, when it has one
};

// What the database's routine answers the outside programs of the record.
Registro leerRegistro(data::Connection& conn, std::int64_t empresa, std::uint64_t id) {
  data::Recordset rs(conn, "CALL sp_fe_documento(?, ?)", {empresa, id});
  if (rs.eof()) throw Falla("no existe el registro electrónico " + std::to_string(id));
  Registro r;
  r.id = id;
  r.ano = static_cast<int>(rs["cab_ano"].int64());
  r.cabId = static_cast<std::uint64_t>(rs["cab_id"].int64());
  r.origen = rs["fe_origen"].str();
  r.xmlFirmado = rs["fe_xml_firmado"].str();
  r.xmlNom = rs["fe_xml_nom"].str();
  r.respEnvio = rs["fe_dian_resp_envio"].str();
  if (!rs["cab_empresa"].isNull()) r.empresa = rs["cab_empresa"].int64();
  if (rs["con_tipo"].int64() == 1) {
    Tipo& t = r.tipo.emplace();
    t.clTec = rs["com_fe_cltec"].str();
    t.prefijo = rs["com_fac_pref"].str();
    t.desde = static_cast<std::uint64_t>(rs["com_fac_ini"].int64());
    t.hasta = static_cast<std::uint64_t>(rs["com_fac_fin"].int64());
    t.vigenteDesde = rs["com_fac_fec"].int64();
    t.vigenteHasta = rs["com_fac_ven"].int64();
  }
  return r;
}

// A payroll record's settlement must be the company's.
void comprobarNomina(const Registro& r, std::int64_t empresa) {
  if (!r.empresa)
    throw Falla("no existe la liquidación de nómina del registro electrónico " +
                std::to_string(r.id));
  if (*r.empresa != empresa)
    throw Falla("el registro electrónico " + std::to_string(r.id) + " no es de la empresa " +
                std::to_string(empresa));
}

// The voucher type of the record's invoice (a support document's voucher,
// origin 'tes'), which must be the company's.
Tipo leerTipo(const Registro& r, std::int64_t empresa) {
  if (!r.empresa || !r.tipo)
    throw Falla("no existe la factura del registro electrónico " + std::to_string(r.id) +
                " o su tipo de comprobante");
  if (*r.empresa != empresa)
    throw Falla("el registro electrónico " + std::to_string(r.id) + " no es de la empresa " +
                std::to_string(empresa));
  return *r.tipo;
}

std::string sinCeros(std::string s) {
  s.erase(0, std::min(s.find_first_not_of('0'), s.size()));
  return s;
}

// The number's rule: the resolution's prefix followed by a number of its range,
// issued within the resolution's validity.
std::string reglaNumeracion(const std::string& numero, const std::string& fecha, const Tipo& t) {
  const std::string rango = " (prefijo \"" + t.prefijo + "\", del " + std::to_string(t.desde) +
                            " al " + std::to_string(t.hasta) + ")";
  if (t.hasta == 0)
    return "Regla: FAB05, Rechazo: El tipo de comprobante no tiene rango de numeración autorizado.";
  if (numero.compare(0, t.prefijo.size(), t.prefijo) != 0)
    return "Regla: FAB05, Rechazo: El prefijo del número " + numero + " no es el de la resolución" +
           rango + ".";
  const std::string cifras = numero.substr(t.prefijo.size());
  if (cifras.empty() || cifras.size() > 18 ||
      !std::all_of(cifras.begin(), cifras.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return "Regla: FAB05, Rechazo: El número " + numero + " no es un consecutivo válido" + rango +
           ".";
  const std::uint64_t n = std::stoull(cifras);
  if (n < t.desde || n > t.hasta)
    return "Regla: FAB05, Rechazo: El número " + numero + " está fuera del rango autorizado" +
           rango + ".";
  std::string dia = fecha;
  dia.erase(std::remove(dia.begin(), dia.end(), '-'), dia.end());
  const std::int64_t f = dia.size() == 8 ? std::stoll(dia) : 0;
  if ((t.vigenteDesde > 0 && f < t.vigenteDesde) || (t.vigenteHasta > 0 && f > t.vigenteHasta))
    return "Regla: FAB07, Rechazo: La fecha " + fecha +
           " está fuera de la vigencia de la resolución de numeración.";
  return "";
}

std::string formatoHora(const std::tm& tm, const char* formato) {
  std::array<char, 32> b{};
  std::strftime(b.data(), b.size(), formato, &tm);
  return b.data();
}

std::string idSeguimiento() {
  std::array<unsigned char, 16> b{};
  if (RAND_bytes(b.data(), static_cast<int>(b.size())) != 1)
    throw std::runtime_error("No se pudo generar el identificador de seguimiento");
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
  std::string out;
  for (std::size_t i = 0; i < b.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
    std::array<char, 3> h{};
    std::snprintf(h.data(), h.size(), "%02x", b[i]);
    out += h.data();
  }
  return out;
}

// The first accepted record of the document with this CUFE (this one or
// another): what the authority already processed.
std::optional<std::uint64_t> aceptadoAntes(data::Connection& conn, const std::string& cufe) {
  if (cufe.empty()) return std::nullopt;
  data::Recordset rs(conn, "CALL sp_fe_aceptados(?, NULL)", {cufe});
  if (rs.eof()) return std::nullopt;
  return static_cast<std::uint64_t>(rs["id"].int64());
}

constexpr const char* kProcesadoAntes = "Regla: 90, Rechazo: Documento procesado anteriormente.";

// Whether the issuer registered that software with the authority.
bool softwareRegistrado(data::Connection& conn, const std::string& nit,
                        const std::string& software) {
  data::Recordset rs(conn, "SELECT id FROM fe_autoridad_software WHERE nit = ? AND sw_id = ?",
                     {sinCeros(nit), software});
  return !rs.eof();
}

// A note's CUDE or a payroll document's CUNE keyed with the PIN the authority
// holds for the issuer's software: the database hashes the text around it,
// since the PIN is not handed to sessions (fn_autoridad_resumen).
std::string resumenConPin(data::Connection& conn, const std::string& nit,
                          const std::string& software, const AlrededorDeClave& texto) {
  data::Recordset rs(conn, "SELECT fn_autoridad_resumen(?, ?, ?, ?) AS r",
                     {sinCeros(nit), software, texto.antes, texto.despues});
  return rs.eof() || rs["r"].isNull() ? std::string() : rs["r"].str();
}

// A note's BillingReference must name an invoice this service accepted
// before, of the same issuer, by its number and CUFE: what it accepted is
// the application response it gave (number, CUFE and the issuer it was
// addressed to) and the document it received, which must be an invoice
// (another note accepted is not; an acceptance kept without the document,
// as older records are, is judged by the response alone). A note without the
// reference is judged without it.
std::string reglaFacturaReferida(data::Connection& conn, const DocumentoXml& nota, const Clase& c,
                                 const std::string& nit) {
  const std::string ref = "/*/cac:BillingReference/cac:InvoiceDocumentReference/";
  const std::optional<std::string> numero = nota.texto((ref + "cbc:ID").c_str());
  const std::optional<std::string> cufe = nota.texto((ref + "cbc:UUID").c_str());
  if (!numero && !cufe) return "";
  const std::string regla = std::string("Regla: ") + c.reglaFactura;
  const std::string nombrada =
      "La factura referenciada " + numero.value_or("") + " (CUFE " + cufe.value_or("") + ")";
  std::string acuse, recibido;
  if (cufe && !cufe->empty()) {
    data::Recordset rs(conn, "CALL sp_fe_aceptados(?, NULL)", {*cufe});
    if (!rs.eof()) {
      acuse = rs["fe_app_response"].str();
      recibido = rs["fe_xml_firmado"].str();
    }
  }
  const DocumentoXml a(acuse);
  const auto t = [&](const char* x) { return a.texto(x).value_or(""); };
  const DocumentoXml documento(recibido);
  if (!a.leido() ||
      sinCeros(t("/ar:ApplicationResponse/cac:ReceiverParty/cac:PartyTaxScheme/cbc:CompanyID")) !=
          sinCeros(nit) ||
      (documento.leido() && claseDe(documento) != &kFactura))
    return regla + "03, Rechazo: " + nombrada +
           " no es una factura del emisor recibida por la DIAN.";
  const std::string aceptada =
      t("/ar:ApplicationResponse/cac:DocumentResponse/cac:DocumentReference/cbc:ID");
  if (aceptada != numero.value_or(""))
    return regla + "02, Rechazo: " + nombrada + " no corresponde a la factura " + aceptada +
           " que la DIAN recibió con ese CUFE.";
  return "";
}

// A number is the issuer's for one document of its kind: once the authority
// accepted a document of the issuer with that number (its prefix included)
// and kind, another one with the number is refused, whatever its code (a
// note signed again at another time, another CUDE). What it accepted is
// the application response it gave (number and the issuer it was addressed
// to) and the document it received, whose root tells the kind; the same
// code again is rule 90, judged before.
std::string reglaNumeroAceptado(data::Connection& conn, const Cabecera& k, const Clase& c,
                                const std::string& nit) {
  if (k.numero.empty()) return "";
  data::Recordset rs(conn, "CALL sp_fe_aceptados(NULL, ?)",
                     {"<cac:DocumentReference><cbc:ID>" + escaparXml(k.numero) + "</cbc:ID>"});
  for (; !rs.eof(); rs.moveNext()) {
    const DocumentoXml a(rs["fe_app_response"].str());
    const auto t = [&](const char* x) { return a.texto(x).value_or(""); };
    if (!a.leido() ||
        t("/ar:ApplicationResponse/cac:DocumentResponse/cac:DocumentReference/cbc:ID") !=
            k.numero ||
        sinCeros(t("/ar:ApplicationResponse/cac:ReceiverParty/cac:PartyTaxScheme/cbc:CompanyID")) !=
            sinCeros(nit))
      continue;
    const DocumentoXml recibido(rs["fe_xml_firmado"].str());
    if (!recibido.leido() || claseDe(recibido) != &c) continue;
    const std::string codigo =
        t("/ar:ApplicationResponse/cac:DocumentResponse/cac:DocumentReference/cbc:UUID");
    return std::string("Regla: ") + c.reglaNumero + ", Rechazo: " + c.nombre + " " + k.numero +
           " ya fue recibida por la DIAN para el emisor " + nit + " con otro código (" + codigo +
           "): el número no puede usarse en otro documento.";
  }
  return "";
}

// "valida" (nomina false) takes invoices and notes, "validanom" payroll
// documents and their adjustments.
void valida(data::Connection& conn, std::int64_t empresa, std::uint64_t id, const Entorno& entorno,
            bool nomina) {
  const Registro reg = leerRegistro(conn, empresa, id);
  if (nomina != (reg.origen == "nom"))
    throw Falla("el registro electrónico " + std::to_string(id) +
                (nomina ? " no es de nómina: se envía con \"valida\""
                        : " es de nómina: se envía con \"validanom\""));
  Tipo tipo;
  if (nomina)
    comprobarNomina(reg, empresa);
  else
    tipo = leerTipo(reg, empresa);
  if (reg.xmlFirmado.empty())
    throw Falla("el registro electrónico " + std::to_string(id) + " no tiene el XML firmado");
  std::string nit, nombre;
  {
    data::Recordset rs(conn, "CALL sp_fe_emisor(?)", {empresa});
    if (rs.eof()) throw Falla("no existe la empresa " + std::to_string(empresa));
    nit = rs["nit"].str();
    nombre = rs["nombre"].str();
  }

  // The authority's present: the server's clock, as the document's own; the
  // certificate is judged and the answer dated by it.
  const std::time_t ahora = data::instanteDelServidor(conn);
  const DocumentoXml doc(reg.xmlFirmado);
  const Clase* clase = doc.leido() ? claseDe(doc) : nullptr;
  const Clase& c = clase ? *clase : (nomina ? kClases[3] : kFactura);
  std::vector<std::string> reglas;
  Cabecera k;
  if (!doc.leido()) {
    reglas.push_back("Regla: ZE01, Rechazo: El XML no está bien formado: " + doc.error());
  } else if (!clase || clase->nomina != nomina) {
    reglas.push_back(std::string("Regla: ZE02, Rechazo: El documento no es ") +
                     (nomina ? "de nómina electrónica" : "una factura o nota electrónica") +
                     " (raíz " + doc.raiz() + ").");
  } else {
    k = cabeceraDe(doc, c);
  }
  if (reglas.empty() && aceptadoAntes(conn, k.codigo)) {
    // The same document again (a resend, another record of the invoice or
    // another invoice with its number and CUFE): the authority has it already.
    reglas.push_back(kProcesadoAntes);
  } else if (reglas.empty()) {
    if (const std::string e = validarEsquema(doc, entorno.esquemas / c.esquema); !e.empty())
      reglas.push_back(std::string("Regla: ZE02, Rechazo: El documento no cumple el esquema ") +
                       (nomina ? "de nómina electrónica" : "UBL 2.1") + ": " + e);
    if (const std::string f = verificarFirma(doc, entorno.autoridad, k.emisor, ahora); !f.empty())
      reglas.push_back("Regla: ZD06, Rechazo: Firma inválida: " + f + ".");
    const std::string regla = std::string("Regla: ") + c.reglaCodigo + ", Rechazo: ";
    std::string falta, calculado;
    // An invoice's key is its resolution's technical key; a note's and a
    // payroll document's, the PIN of the software the issuer registered.
    const bool clave = &c == &kFactura || softwareRegistrado(conn, nit, k.software);
    if (!clave) {
      reglas.push_back(std::string("Regla: ") + (nomina ? "NIE007" : "CAB04") +
                       ", Rechazo: El software " + k.software +
                       " no está habilitado ante la DIAN para el NIT " + nit + ".");
    } else if (nomina) {
      if (auto datos = datosCune(doc, falta))
        calculado = resumenConPin(conn, nit, k.software, alrededorDeClave(*datos));
    } else if (auto datos = datosCufe(doc, falta)) {
      if (&c == &kFactura) {
        datos->clTec = tipo.clTec;
        calculado = cufe(*datos);
      } else if (&c == &kSoporte) {
        calculado = resumenConPin(conn, nit, k.software, alrededorDeClaveCuds(*datos));
      } else {
        calculado = resumenConPin(conn, nit, k.software, alrededorDeClave(*datos));
      }
    }
    const char* codigo = nomina            ? "CUNE"
                         : &c == &kFactura ? "CUFE"
                         : &c == &kSoporte ? "CUDS"
                                           : "CUDE";
    if (clave && calculado.empty() && !falta.empty())
      reglas.push_back(regla + "Falta " + falta + " para calcular el " + codigo + ".");
    else if (clave && calculado != k.codigo)
      reglas.push_back(regla + "El " + codigo +
                       " del documento no corresponde al calculado con sus valores y la " +
                       (&c == &kFactura ? "clave técnica." : "clave del software registrado."));
    if (sinCeros(k.emisor) != sinCeros(nit))
      reglas.push_back(std::string("Regla: ") + (nomina ? "NIE021" : "FAJ21") +
                       ", Rechazo: El NIT " + (nomina ? "del empleador" : "del emisor") + " (" +
                       k.emisor + ") no es el de la empresa.");
    if (const std::string r = reglaNumeroAceptado(conn, k, c, nit); !r.empty()) reglas.push_back(r);
    if (c.reglaFactura)
      if (const std::string r = reglaFacturaReferida(conn, doc, c, nit); !r.empty())
        reglas.push_back(r);
    // Only invoices and support documents are numbered by a resolution of
    // the authority.
    if (&c == &kFactura || &c == &kSoporte)
      if (const std::string r = reglaNumeracion(k.numero, k.fecha, tipo); !r.empty())
        reglas.push_back(r);
  }

  const Respuesta r = veredicto(k.numero, k.codigo, reg.xmlNom, std::move(reglas), c.nombre);
  const std::string sobre = sobreRespuesta(r, nomina ? "SendNominaSync" : "SendBillSync");
  const std::string seguimiento = idSeguimiento();
  data::Value acuse;
  if (r.valida) {
    const std::tm legal = ::os::horaLegal(ahora);
    acuse = applicationResponse({k.numero, k.codigo, k.ambiente, nit, nombre,
                                 formatoHora(legal, "%Y-%m-%d"),
                                 formatoHora(legal, "%H:%M:%S") + "-05:00"});
  }
  // The answer is kept by the database's routine of the records' state.
  conn.execute("CALL sp_fe_estado(?, 'envio', ?, ?, ?)", {id, sobre, seguimiento, acuse});
}

void consulta(data::Connection& conn, std::int64_t empresa, std::uint64_t id) {
  const Registro reg = leerRegistro(conn, empresa, id);
  if (reg.origen == "nom")
    comprobarNomina(reg, empresa);
  else
    leerTipo(reg, empresa);
  if (reg.respEnvio.empty())
    throw Falla("el registro electrónico " + std::to_string(id) + " no ha sido enviado");
  Respuesta r = leerRespuesta(reg.respEnvio);
  // Refused as processed before: when the acceptance is of this very invoice
  // (this record, or another record of it), that is the document's state.
  std::optional<std::string> aceptado;
  if (!r.valida && r.reglas.size() == 1 && r.reglas.front() == kProcesadoAntes) {
    data::Recordset rs(conn, "CALL sp_fe_aceptados(?, NULL)", {r.cufe});
    for (; !rs.eof() && !aceptado; rs.moveNext())
      if (rs["cab_ano"].int64() == reg.ano &&
          static_cast<std::uint64_t>(rs["cab_id"].int64()) == reg.cabId)
        aceptado = rs["fe_app_response"].str();
  }
  if (!aceptado) {
    conn.execute("CALL sp_fe_estado(?, 'consulta', ?, ?, NULL)",
                 {id, sobreRespuesta(r, "GetStatusZip"), r.valida ? "1" : "0"});
    return;
  }
  // Its application response is the one the authority gave then.
  const DocumentoXml doc(reg.xmlFirmado);
  const Clase* c = claseDe(doc);
  r = veredicto(c ? cabeceraDe(doc, *c).numero : "", r.cufe, reg.xmlNom, {},
                c ? c->nombre : kFactura.nombre);
  conn.execute("CALL sp_fe_estado(?, 'consulta', ?, '1', ?)",
               {id, sobreRespuesta(r, "GetStatusZip"), *aceptado});
}

// At most n bytes, never cutting a UTF-8 character.
std::string cortar(std::string s, std::size_t n) {
  if (s.size() <= n) return s;
  s.resize(n);
  while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
  if (!s.empty() && (static_cast<unsigned char>(s.back()) & 0x80)) s.pop_back();
  return s;
}

bool cifras(const std::string& s) {
  return !s.empty() && s.size() <= 11 &&
         std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

namespace {
std::filesystem::path carpetaPrograma() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}
}  // namespace

std::filesystem::path carpetaEsquemas() { return carpetaPrograma() / "taxwire-xsd"; }

std::filesystem::path archivoAutoridad() {
  const char* v = std::getenv(kVariableAutoridad);
  return v && *v ? std::filesystem::path(v) : carpetaPrograma() / "taxwire-ca.pem";
}

namespace {

// The company's numbering ranges as the authority holds them for its tax id
// replace those it answered before, all or none.
void rangoFactura(data::Connection& conn, std::int64_t empresa) {
  {
    data::Recordset rs(conn, "SELECT nit FROM empresas WHERE cod = ?", {empresa});
    if (rs.eof()) throw Falla("la empresa " + std::to_string(empresa) + " no existe");
  }
  // Sessions only read fe_rangos: the database's routine copies the
  // authority's rows for a caller with the company's e-invoicing right.
  data::Transaction t(conn);
  conn.execute("CALL SP_FE_RANGOS_AUTORIDAD(?)", {empresa});
  t.commit();
}

}  // namespace

int ejecutar(const std::vector<std::string>& args, const Entorno& entorno, std::ostream& errores) {
  if (args.size() < 6) {
    errores << "TAXWIRE: se esperan seis argumentos: dirección jdbc, usuario, (clave vacía), "
               "empresa, registro electrónico y operación\n";
    return 2;
  }
  // A cluster's nodes, in the order they are tried.
  auto direccion = data::parseJdbcAddress(args[0]);
  std::string empresaTxt = args[3], idTxt = args[4];
  empresaTxt.erase(0, std::min(empresaTxt.find_first_not_of(' '), empresaTxt.size()));
  if (!direccion || !cifras(empresaTxt) || !cifras(idTxt)) {
    errores << "TAXWIRE: dirección de la base de datos, empresa o registro electrónico inválidos\n";
    return 2;
  }
  if (!entorno.clave) {
    errores << "TAXWIRE: falta la clave de la base de datos en la variable " << kVariableClave
            << "\n";
    return 2;
  }
  const std::int64_t empresa = std::stoll(empresaTxt);
  const std::uint64_t id = std::stoull(idTxt);
  const std::string& operacion = args[5];

  data::ConnectionText& ct = *direccion;
  ct.user = args[1];
  ct.password = *entorno.clave;
  data::Connection conn;
  try {
    conn.open(ct);
  } catch (const data::DbError& e) {
    errores << "TAXWIRE: no se pudo conectar con la base de datos: " << e.what() << "\n";
    return 2;
  }

  try {
    if (operacion == "valida" || operacion == "validanom")
      valida(conn, empresa, id, entorno, operacion == "validanom");
    else if (operacion == "consulta")
      consulta(conn, empresa, id);
    else if (operacion == "rangofactura")
      rangoFactura(conn, empresa);
    else if (operacion == "consultaprv" || operacion == "eventoappr") {
      if (args.size() < 7) throw Falla("falta el séptimo argumento de " + operacion);
      if (operacion == "consultaprv")
        consultaPrv(conn, empresa, id, args[6], entorno);
      else
        eventoAppr(conn, empresa, id, args[6], entorno);
    } else
      throw Falla("operación no disponible: " + operacion);
    return 0;
  } catch (const std::exception& e) {
    const std::string motivo = "TAXWIRE " + operacion + ": " + e.what();
    errores << motivo << "\n";
    try {
      conn.execute("CALL sp_fe_anotar(?, ?)", {id, cortar(motivo, 1024)});
    } catch (const std::exception& e2) {
      errores << "TAXWIRE: no se pudo anotar en tmp_fe_log: " << e2.what() << "\n";
    }
    return 1;
  }
}

}  // namespace teskal::taxwire
