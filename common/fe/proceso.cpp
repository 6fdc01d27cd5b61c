#include "common/fe/proceso.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "common/fe/clases.h"
#include "common/fe/genxml.h"
#include "common/fe/pin.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"
#include "platform/records/utf8.h"

namespace teskal::common::fe {

std::string nombreBase(const char* prefijo, std::uint64_t nit, int ano, std::uint32_t cabId) {
  char t[40];
  std::snprintf(t, sizeof t, "%.2s%010llu000%02d%08X", prefijo,
                static_cast<unsigned long long>(nit % 10000000000ULL), ano % 100, cabId);
  return t;
}

std::uint32_t crearRegistro(data::Connection& conn, std::uint64_t empresa, int ano,
                            std::uint64_t cabId, const std::string& codigo, const std::string& qr,
                            const std::string& base, std::string* contexto) {
  // The one writer of records, a definer routine: sessions need not write the table.
  conn.execute(
      "CALL sp_fe_registro(?, ?, ?, 'inv', '', '', 0, '', NULL, ?, ?, ?, "
      "CONVERT_TZ(UTC_TIMESTAMP(), '+00:00', '-05:00'), @fe_id)",
      {empresa, ano, cabId, codigo, qr, base});
  if (contexto) *contexto = "Ultimo_Reg";
  data::Recordset rs(conn, "SELECT @fe_id AS id", {});
  return static_cast<std::uint32_t>(rs["id"].int64());
}

using namespace forms;

namespace {

constexpr const char* kTitulo = "Validación procesos de Facturación Electrónica";

// The first `ancho` characters: the columns are counted in characters, and a
// cut never splits a letter.
std::string corte(std::string_view t, std::size_t ancho) {
  std::u32string c = records::decodeUtf8(t);
  if (c.size() > ancho) c.resize(ancho);
  return records::encodeUtf8(c);
}

std::string sinBlancosFinales(std::string t) {
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

}  // namespace

std::optional<Codigo> calcularCodigo(data::Connection& conn, std::uint64_t empresa, int ano,
                                     std::uint64_t cabId, bool nota, std::string* contexto) {
  // A note's CUDE is hashed with the software PIN; an invoice's CUFE with its
  // type's technical key, which the routine reads. (Each statement in its own
  // branch: the values of an unused one are never built.)
  const auto leer = [contexto](data::Recordset& rs, const char* columna) -> std::optional<Codigo> {
    if (rs.eof()) return std::nullopt;
    Codigo c;
    if (contexto) *contexto = columna;
    c.codigo = corte(rs[columna].str(), 100);
    if (contexto) *contexto = "codqr";
    c.qr = corte(rs["codqr"].str(), 600);
    return c;
  };
  if (nota) {
    const std::string pin = pinSoftware(conn, empresa);
    data::Recordset rs(conn, "CALL sp_fe_cude(?, ?, ?, @?)", {empresa, ano, cabId, pin});
    return leer(rs, "cude");
  }
  data::Recordset rs(conn, "CALL sp_fe_cufe(?, ?, ?)", {empresa, ano, cabId});
  return leer(rs, "cufe");
}

std::string generarXml(data::Connection& conn, std::uint64_t empresa, char clase, int ano,
                       std::uint64_t cabId, std::uint64_t cliente, std::uint64_t feId) {
  const Clase* k = claseGenxml(clase);
  if (!k) return "el documento no es de una clase electrónica";
  const std::string falla = GENXML(empresa, std::string(1, clase), conexionAdo().texto.trimmed(),
                                   std::to_string(ano), cabId, cliente, 0);
  if (!falla.empty()) return falla;
  if (k->codigo == CodigoUnico::Cune) {
    // One record per employee of the payroll header (`cliente` the one, or
    // 0 for all): each employee's newest must hold its XML.
    data::Recordset rs(
        conn,
        "SELECT COUNT(*) AS n, COALESCE(SUM(f.fe_xml_ok <> 1 OR COALESCE(LENGTH(f.fe_xml), 0) = "
        "0), 0) AS sin FROM movinv_cab_fe f JOIN (SELECT MAX(id) AS id FROM movinv_cab_fe WHERE "
        "empresa = ? AND cab_id = ? AND fe_origen = 'nom' AND (? = 0 OR fe_nit = ?) GROUP BY "
        "fe_nit) u ON u.id = f.id",
        {empresa, cabId, cliente, cliente});
    if (rs["n"].int64() > 0 && rs["sin"].int64() == 0) return {};
    return "no quedó XML del documento";
  }
  data::Recordset rs(conn,
                     "SELECT fe_xml_ok, COALESCE(LENGTH(fe_xml), 0) AS largo FROM movinv_cab_fe "
                     "WHERE id = ?",
                     {feId});
  if (!rs.eof() && rs["fe_xml_ok"].int64() == 1 && rs["largo"].int64() > 0) return {};
  return "no quedó XML del documento";
}

void reiniciar(data::Connection& conn, const Clase& clase, std::uint64_t empresa, int ano,
               std::uint64_t cabId, std::uint64_t feId,
               const std::function<void(const char*)>& progreso) {
  const auto paso = [&](const char* texto) {
    if (progreso) progreso(texto);
  };
  data::Transaction tx(conn);
  conn.execute("CALL sp_fe_estado(?, 'reinicio', NULL, NULL, NULL)", {feId});
  if (clase.codigo == CodigoUnico::Cufe || clase.codigo == CodigoUnico::Cude) {
    const bool nota = clase.codigo == CodigoUnico::Cude;
    paso(nota ? "Generando CUDE" : "Generando CUFE");
    const auto codigo = calcularCodigo(conn, empresa, ano, cabId, nota);
    if (!codigo) throw std::runtime_error("el cálculo del código no devolvió resultado");
    paso("Actualizando datos FE");
    conn.execute("CALL sp_fe_codigo_archivos(?, ?, ?, NULL, NULL, NULL)",
                 {feId, codigo->codigo, codigo->qr});
  }
  tx.commit();
}

void generarContenedor(data::Connection& conn, std::uint64_t feId) {
  conn.execute("CALL sp_fe_genxml_contenedor(?)", {feId});
}

void generarEvento(data::Connection& conn, std::uint64_t empresa, std::uint64_t recibido,
                   const std::string& codigo) {
  conn.execute(claseEvento().llamada, {empresa, recibido, codigo});
}

Corrida correrPaso(Programa programa, std::uint64_t empresa, std::uint64_t feId,
                   const std::string& operacion, const std::vector<std::string>& extra,
                   long long esperaMs) {
  return correrPaso(programa, empresa, digitos(feId, 11), operacion, extra, esperaMs);
}

Corrida correrPaso(Programa programa, std::uint64_t empresa, const std::string& clave,
                   const std::string& operacion, const std::vector<std::string>& extra,
                   long long esperaMs) {
  const ConexionJava c = conexionJava();
  return correr(programa, argumentos(c, empresa, clave, operacion, extra), esperaMs, c.clave);
}

namespace {

// Refused only as processed before, for this very document whose
// acceptance the record holds: the authority accepted it already.
bool procesadoAntes(const Respuesta& r, const std::string& codigo) {
  return r.regla.rfind("Regla: 90,", 0) == 0 && r.regla.find('|') == std::string::npos &&
         !codigo.empty() && sinBlancosFinales(r.clave) == codigo && !r.acuse.empty();
}

}  // namespace

Estado juzgar(const std::optional<Respuesta>& r, const std::string& codigo) {
  if (!r) return Estado::Reintentar;
  if (r->codigo.rfind("00", 0) == 0) return Estado::Aceptado;
  if (procesadoAntes(*r, codigo)) return Estado::Aceptado;
  if (hastaBarra(r->valido) == "false") return Estado::Rechazado;
  return Estado::Reintentar;
}

namespace {

Respuesta leerRespuesta(data::Recordset& rs, bool conConsulta) {
  return Respuesta{corte(rs["IsValid"].str(), 10),
                   corte(rs["StatusCode"].str(), 10),
                   corte(rs["StatusDescription"].str(), 512),
                   corte(rs["StatusMessage"].str(), 1024),
                   corte(rs["XmlDocumentKey"].str(), 256),
                   corte(rs["XmlRegla"].str(), 256),
                   corte(rs["fe_app_response"].str(), 8192),
                   conConsulta ? corte(rs["fe_dian_resp_consulta"].str(), 8192) : std::string()};
}

}  // namespace

std::optional<Respuesta> respuestaGuardada(data::Connection& conn, std::uint64_t feId) {
  data::Recordset rs(conn, "CALL sp_fe_soapresponse(?)", {feId});
  if (rs.eof()) return std::nullopt;
  return leerRespuesta(rs, true);
}

Evaluacion evaluar(data::Connection& conn, std::uint64_t feId) {
  std::string codigo;
  {
    data::Recordset rs(conn, "SELECT IFNULL(fe_cufe, '') AS codigo FROM movinv_cab_fe WHERE id = ?",
                       {feId});
    if (!rs.eof()) codigo = sinBlancosFinales(rs["codigo"].str());
  }
  Evaluacion ev;
  ev.respuesta = respuestaGuardada(conn, feId);
  ev.estado = juzgar(ev.respuesta, codigo);
  return ev;
}

Evaluacion evaluarEvento(data::Connection& conn, std::uint64_t recibido,
                         const std::string& evento) {
  Evaluacion ev;
  {
    data::Recordset rs(conn, "CALL sp_fe_soapresponseprv(?, ?)", {recibido, evento});
    if (!rs.eof()) ev.respuesta = leerRespuesta(rs, false);
  }
  // An event is never sent again after a lost answer: no code to match.
  ev.estado = juzgar(ev.respuesta, std::string());
  return ev;
}

void marcarAceptado(data::Connection& conn, std::uint64_t feId) {
  conn.execute("CALL sp_fe_estado(?, 'aceptado', NULL, NULL, NULL)", {feId});
}

std::string textoRespuesta(const Respuesta& r, bool conRegla) {
  return "Respuesta DIAN : " + hastaBarra(r.valido) + "\r\nCódigo : " + hastaBarra(r.codigo) +
         "\r\nDescripción : " + hastaBarra(r.descripcion) +
         "\r\nMensaje : " + hastaBarra(r.mensaje) + "\r\n" +
         (conRegla ? hastaBarra(r.regla) + "\r\n" : std::string());
}

std::string anchoHastaBarra(std::string_view t, std::size_t ancho) {
  std::u32string c = records::decodeUtf8(t);
  c.resize(ancho, U' ');
  if (const auto b = c.find(U'|'); b != std::u32string::npos) c.erase(b);
  return records::encodeUtf8(c);
}

std::string textoRespuestaAncho(const Respuesta& r, bool conRegla) {
  return "Respuesta DIAN : " + anchoHastaBarra(r.valido, 10) +
         "\r\nCódigo : " + anchoHastaBarra(r.codigo, 10) +
         "\r\nDescripción : " + anchoHastaBarra(r.descripcion, 512) +
         "\r\nMensaje : " + anchoHastaBarra(r.mensaje, 1024) + "\r\n" +
         (conRegla ? anchoHastaBarra(r.regla, 256) + "\r\n" : std::string());
}

std::string hastaBarra(std::string t) {
  if (const auto b = t.find('|'); b != std::string::npos) t.erase(b);
  return sinBlancosFinales(std::move(t));
}

long long ultimoRegistro(data::Connection& conn) {
  data::Recordset rs(conn, "SELECT COALESCE(MAX(id), 0) AS u FROM tmp_fe_log", {});
  return rs["u"].int64();
}

std::string ultimoEnvio(data::Connection& conn, std::uint64_t feId, long long desde) {
  data::Recordset rs(conn,
                     "SELECT tarea FROM tmp_fe_log WHERE id_fe = ? AND id > ? AND tarea LIKE "
                     "'Envio:%' ORDER BY id DESC LIMIT 1",
                     {feId, desde});
  return rs.eof() ? std::string() : rs["tarea"].str();
}

namespace {

void pendiente(Entrega& e, const std::string& paso) {
  if (e.pendiente) return;
  e.pendiente = true;
  msgBox(e.documento + " quedó guardada; el documento electrónico quedó pendiente en " + paso +
             ". Procese manualmente en módulo Facturación Electrónica",
         kTitulo, mb::kExclamation);
}

void paso(const Entrega& e, const char* texto) {
  if (e.progreso) e.progreso(texto);
}

// The travel invoice's reading (Entrega::soloValidez): the answer's first
// row, its five columns each named as it is read. A failure the form lets
// go on is followed by the next step: a recordset that did not open, or has
// no row, fails each move and read after it, each under its own name.
Estado evaluarValidez(data::Connection& conn, const Entrega& e, bool& hayRespuesta,
                      std::string& metodo) {
  Respuesta r;
  data::Recordset rs;
  const auto intento = [&](const std::function<void()>& accion) {
    try {
      accion();
    } catch (const data::DbError& falla) {
      if (!e.fallaDeDatos(metodo, falla)) return false;
    }
    return true;
  };
  const auto sinFila = [&] {
    throw data::DbError("02", 0, "02000", 0,
                        rs.isOpen() ? "No hay registro actual: fin del conjunto de registros"
                                    : "El conjunto de registros no está abierto");
  };
  hayRespuesta = false;
  if (!intento([&] { rs.open(conn, "CALL sp_fe_soapresponse(?)", {e.registro.id}); }) ||
      !intento([&] {
        if (rs.eof()) sinFila();
      }))
    return Estado::Reintentar;
  struct Columna {
    const char* nombre;
    std::size_t ancho;
    std::string* campo;
  };
  const Columna columnas[] = {{"IsValid", 10, &r.valido},
                              {"StatusCode", 10, &r.codigo},
                              {"StatusDescription", 512, &r.descripcion},
                              {"StatusMessage", 1024, &r.mensaje},
                              {"XmlDocumentKey", 256, &r.clave}};
  for (const Columna& c : columnas) {
    metodo = c.nombre;
    if (!intento([&] {
          if (rs.eof()) sinFila();
          *c.campo = corte(rs[c.nombre].str(), c.ancho);
        }))
      return Estado::Reintentar;
  }
  rs = data::Recordset();
  hayRespuesta = true;
  msgBox(textoRespuestaAncho(r), kTitulo, mb::kInformation);
  if (sinBlancosFinales(r.valido) == "false") return Estado::Rechazado;
  // Whatever else it says, the steps go on; an answer "00" is the acceptance.
  const Estado estado = juzgar(r, std::string());
  return estado == Estado::Rechazado ? Estado::Reintentar : estado;
}

// The invoice's reading: the answer's first row read column by column, a
// failure told under the column about to be read (`metodo`: before the
// first read, blank, the form's own name set last). hayRespuesta false ends
// the steps (the form's answer to the failure).
Estado evaluarRespuestaFactura(data::Connection& conn, const Entrega& e, bool& hayRespuesta,
                               std::string& metodo) {
  Respuesta r;
  std::string codigo;
  try {
    {
      data::Recordset rs(conn,
                         "SELECT IFNULL(fe_cufe, '') AS codigo FROM movinv_cab_fe WHERE id = ?",
                         {e.registro.id});
      if (!rs.eof()) codigo = sinBlancosFinales(rs["codigo"].str());
    }
    data::Recordset rs(conn, "CALL sp_fe_soapresponse(?)", {e.registro.id});
    // No answer yet (the routine gives no row): the first read finds no
    // data, as the server's "no data" condition, and the steps go on.
    if (rs.eof()) {
      metodo = "IsValid";
      throw data::DbError("02", 0, "02000", 0,
                          "No hay registro actual: fin del conjunto de registros");
    }
    const auto leer = [&](const char* columna, std::size_t ancho) {
      metodo = columna;
      return corte(rs[columna].str(), ancho);
    };
    r.valido = leer("IsValid", 10);
    r.codigo = leer("StatusCode", 10);
    r.descripcion = leer("StatusDescription", 512);
    r.mensaje = leer("StatusMessage", 1024);
    r.clave = corte(rs["XmlDocumentKey"].str(), 256);
    r.regla = corte(rs["XmlRegla"].str(), 256);
    r.acuse = corte(rs["fe_app_response"].str(), 8192);
    r.consulta = corte(rs["fe_dian_resp_consulta"].str(), 8192);
  } catch (const data::DbError& falla) {
    // Going on, what was read stands and the rest stays blank: the answer
    // is shown as read, and a blank one is not a refusal.
    hayRespuesta = e.fallaDeDatos(metodo, falla);
    if (!hayRespuesta) return Estado::Reintentar;
  }
  hayRespuesta = true;
  msgBox(e.respuestaAncha ? textoRespuestaAncho(r) : textoRespuesta(r, false), kTitulo,
         mb::kInformation);
  // The save ends on a validity of exactly "false" (then blanks), whatever
  // the code says, but for a resend of this very document the authority
  // accepted already; any other validity ("false|...", capitals) goes on.
  if (sinBlancosFinales(r.valido) == "false")
    return procesadoAntes(r, codigo) ? Estado::Aceptado : Estado::Rechazado;
  const Estado estado = juzgar(r, codigo);
  return estado == Estado::Rechazado ? Estado::Reintentar : estado;
}

// The answer shown to the user and judged; a failure to read it leaves the
// document to retry, unsaid (hayRespuesta false).
Estado evaluarRespuesta(data::Connection& conn, const Entrega& e, bool& hayRespuesta,
                        std::string& metodo) {
  paso(e, "Evaluando SoapResponse");
  if (e.fallaDeDatos && e.soloValidez) return evaluarValidez(conn, e, hayRespuesta, metodo);
  if (e.fallaDeDatos) return evaluarRespuestaFactura(conn, e, hayRespuesta, metodo);
  Evaluacion ev;
  try {
    ev = evaluar(conn, e.registro.id);
  } catch (const data::DbError&) {
    hayRespuesta = false;
    return Estado::Reintentar;
  }
  hayRespuesta = ev.respuesta.has_value();
  if (ev.respuesta)
    msgBox(e.respuestaAncha ? textoRespuestaAncho(*ev.respuesta)
                            : textoRespuesta(*ev.respuesta, false),
           kTitulo, mb::kInformation);
  return ev.estado;
}

// The invoice's mailing outcome: the latest mailing row of its record. A
// failure before the read is told under the name set last, one of the read
// under "Tarea"; false ends the steps.
bool correoFactura(data::Connection& conn, const Entrega& e, std::string& metodo,
                   std::string& tarea) {
  try {
    data::Recordset rs(conn,
                       "SELECT tarea FROM tmp_fe_log WHERE id_fe = ? AND tarea LIKE 'Envio:%' "
                       "ORDER BY id DESC LIMIT 1",
                       {e.registro.id});
    if (rs.eof()) return true;
    metodo = "Tarea";
    tarea = rs["tarea"].str();
  } catch (const data::DbError& falla) {
    return e.fallaDeDatos(metodo, falla);
  }
  return true;
}

}  // namespace

void preparar(data::Connection& conn, Entrega& e) {
  e.pendiente = false;
  paso(e, "Generando documento XML");
  if (e.soloFirma || e.nombresConReporte) {
    // GENXML tells its own failure and the steps go on: only the ZIP says
    // whether the document was signed. A failure of the names reaches the
    // caller under the name in force.
    std::string falla;
    try {
      falla = generarXml(conn, e.empresa, e.clase, e.ano, e.cabId, e.cliente, e.registro.id);
    } catch (const data::DbError& err) {
      falla = data::errorMessage("GENXML", err);
    }
    if (falla.starts_with("Se generó error en el Método")) msgBox(falla, kTitulo, mb::kCritical);
    paso(e, "Actualizando nombres FE");
    e.metodo = "nomfe.xml";
    const Registro& r = e.registro;
    try {
      conn.execute("CALL sp_fe_codigo_archivos(?, NULL, ?, ?, ?, ?)",
                   {r.id, r.qr, r.img, r.pdf, r.xml});
    } catch (const data::DbError& err) {
      if (e.soloFirma || !e.fallaDeDatos) throw;
      if (!e.fallaDeDatos(e.metodo, err)) e.pendiente = true;
    }
    return;
  }
  bool hayXml = false;
  try {
    hayXml = generarXml(conn, e.empresa, e.clase, e.ano, e.cabId, e.cliente, e.registro.id).empty();
    paso(e, "Actualizando nombres FE");
    const Registro& r = e.registro;
    conn.execute("CALL sp_fe_codigo_archivos(?, NULL, ?, ?, ?, ?)",
                 {r.id, r.qr, r.img, r.pdf, r.xml});
  } catch (const data::DbError&) {
    hayXml = false;
  }
  if (!hayXml && e.pendienteSinXml) pendiente(e, "GENXML");
}

namespace {

// Whether signing left the document's ZIP in "teskalxml": found, the record
// says so; not found (no check with a wait of zero), the user is told with
// the last check's code and the document left to the desk; a record that
// cannot say so leaves it pending. The travel invoice's ZIP, and that of a
// note's signer started through the form's control, is looked for
// fe_espera_firma times in a row; else once.
bool zipHallado(data::Connection& conn, Entrega& e) {
  const Registro& r = e.registro;
  const long long intentos =
      (e.soloFirma && e.cmdde) || e.esperaEnRegistro ? r.esperaFirma : (r.esperaFirma > 0 ? 1 : 0);
  const std::string base = r.xml.substr(0, r.xml.rfind('.'));
  const std::filesystem::path zip = os::sharedTempFolder("teskalxml") / (base + ".zip");
  unsigned long long codigo = 0;
  for (long long i = 1; i <= intentos; ++i) {
    std::error_code ec;
    if (std::filesystem::exists(zip, ec)) {
      try {
        e.metodo = "rutanomzip";
        conn.execute("CALL sp_fe_estado(?, 'zip', NULL, NULL, NULL)", {r.id});
      } catch (const data::DbError& falla) {
        if (e.soloFirma) throw;
        // The travel invoice's failure is its save's, told; it goes on or
        // ends as the form answers.
        if (e.esperaEnRegistro) return e.fallaDeDatos(e.metodo, falla);
        pendiente(e, "XSIGNER Firmar");
        return false;
      }
      return true;
    }
    codigo = static_cast<unsigned long long>(ec ? ec.value() : ENOENT);
  }
  e.pendiente = true;
  msgBox("No se encontró el archivo ZIP para envío a la DIAN. Error No. " + digitos(codigo, 9) +
             "Procese manualmente en módulo Facturación Electrónica",
         kTitulo, mb::kCritical);
  return false;
}

// Signed and packed, no more (Entrega::soloFirma): whatever the run did,
// the ZIP decides.
bool soloFirmado(data::Connection& conn, Entrega& e, const std::string& archivo) {
  paso(e, "Firmando Documento Electrónico y Empaquetando en Zip");
  const Registro& r = e.registro;
  if (e.cmdde) {
    // Started, not waited for: whether it starts or fails only its ZIP tells.
    const ConexionJava c = conexionJava();
    arrancarExterno(externo(Programa::Xsigner),
                    argumentos(c, e.empresa, digitos(r.id, 11), "Firmar", {archivo}),
                    {{"TESKAL_DB_PASSWORD", c.clave}}, e.cmdde);
  } else {
    correrPaso(Programa::Xsigner, e.empresa, r.id, "Firmar", {archivo}, r.esperaFirma);
  }
  // The record's QR flag asked once the signer has run; nothing is decided
  // from it, and a failure reaches the caller.
  // The call fails under the step in force ("nomfe.xml"); "wok_campo" names
  // only the read of that column.
  {
    data::Recordset rs(conn, "CALL sp_fe_verifica(?, RTRIM(?), ?)",
                       {r.id, std::string("fe_qr_ok       "), 100000LL});
    e.metodo = "wok_campo";
    if (!rs.eof()) rs["wok_campo"].str();
  }
  return zipHallado(conn, e);
}

// The travel invoice's wait on the done column `columna` of its record, up
// to `espera` ms. sp_fe_verifica answers at once (the notes' saves ask it
// once, after their signer has ended), so it is asked again until the
// column is set or the wait has passed. False: a failure ended the save.
// `metodo` is the name in force, "wok_campo" once the column is read.
bool esperarColumna(data::Connection& conn, Entrega& e, const char* columna, long long espera,
                    std::string& metodo) {
  std::string campo(columna);
  campo.resize(25, ' ');
  const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(espera);
  for (;;) {
    std::string hecho;
    try {
      data::Recordset rs(conn, "CALL sp_fe_verifica(?, RTRIM(?), ?)",
                         {e.registro.id, campo, espera});
      metodo = "wok_campo";
      if (!rs.eof()) hecho = rs["wok_campo"].str();
    } catch (const data::DbError& falla) {
      return e.fallaDeDatos(metodo, falla);
    }
    if (hecho == "1" || std::chrono::steady_clock::now() >= fin) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

// Entrega::esperaEnRegistro: each step starts its run, shows its text and
// waits on its done column; what the runs did is told only by the ZIP, the
// authority's answer and the mailing log.
bool entregarEsperandoRegistro(data::Connection& conn, Entrega& e, std::string& archivo) {
  const Registro& r = e.registro;
  const ConexionJava c = conexionJava();
  const auto arrancar = [&](Programa programa, const char* operacion,
                            const std::vector<std::string>& extra) {
    arrancarExterno(externo(programa),
                    argumentos(c, e.empresa, digitos(r.id, 11), operacion, extra),
                    {{"TESKAL_DB_PASSWORD", c.clave}}, e.cmdde);
  };
  // The name in force for the save's database-error report.
  std::string metodo;
  const auto etapa = [&](Programa programa, const char* operacion,
                         const std::vector<std::string>& extra, const char* texto,
                         const char* columna, long long espera) {
    arrancar(programa, operacion, extra);
    paso(e, texto);
    return esperarColumna(conn, e, columna, espera, metodo);
  };
  if (!etapa(Programa::Xsigner, "Firmar", {archivo},
             "Firmando Documento Electrónico y Empaquetando en Zip", "fe_firma_ok",
             r.esperaFirma) ||
      !zipHallado(conn, e))
    return false;
  metodo = "rutanomzip";
  if (!etapa(Programa::Taxwire, "valida", {}, "Enviando documento vía WebService DIAN",
             "fe_dian_ok", r.esperaDian) ||
      !etapa(Programa::Taxwire, "consulta", {}, "Validando documento en WebService DIAN",
             "fe_dian_ok_consulta", r.esperaDian))
    return false;
  bool hayRespuesta = false;
  e.estado = evaluarRespuesta(conn, e, hayRespuesta, metodo);
  if (e.estado == Estado::Rechazado || !hayRespuesta) return false;
  if (!etapa(Programa::Xsigner, "GenerarQr", {archivo}, "Generando código QR", "fe_qr_ok",
             r.esperaFirma))
    return false;
  if (e.estado == Estado::Aceptado) {
    try {
      marcarAceptado(conn, r.id);
    } catch (const data::DbError& falla) {
      if (!e.fallaDeDatos(metodo, falla)) return false;
    }
  }
  if (!etapa(Programa::Xsigner, "GenerarKwdPdf", {archivo}, "Generando archivo PDF", "fe_pdf_ok",
             r.esperaFirma) ||
      !etapa(Programa::Xsigner, "EnviarMail", {archivo}, "Enviando documentos al correo",
             "fe_mail_ok", r.esperaMail))
    return false;
  paso(e, "Evaluando Correo al cliente");
  std::string tarea;
  if (!correoFactura(conn, e, metodo, tarea)) return false;
  msgBox("Respuesta " + anchoHastaBarra(corte(tarea, 1024), 1024), kTitulo, mb::kInformation);
  return true;
}

}  // namespace

bool entregar(data::Connection& conn, Entrega& e, std::string& archivo) {
  if (e.soloFirma) return soloFirmado(conn, e, archivo);
  if (e.pendiente) return true;
  if (e.esperaEnRegistro) return entregarEsperandoRegistro(conn, e, archivo);
  const Registro& r = e.registro;
  // The steps go on whatever a run answers, the signing's too: the
  // authority's answer and the mail log, read from the database, tell what
  // came of them.
  const auto xsigner = [&](const char* operacion, long long espera) {
    correrPaso(Programa::Xsigner, e.empresa, r.id, operacion, {archivo}, espera);
  };
  const auto taxwire = [&](const char* operacion) {
    correrPaso(Programa::Taxwire, e.empresa, r.id, operacion, {}, r.esperaDian);
  };

  xsigner("Firmar", r.esperaFirma);
  paso(e, "Firmando Documento Electrónico y Empaquetando en Zip");
  if (r.lote != 0) {
    paso(e, "Generando código QR");
    xsigner("GenerarQr", r.esperaFirma);
    return true;
  }

  paso(e, "Enviando documento vía WebService DIAN");
  taxwire("valida");
  paso(e, "Validando documento en WebService DIAN");
  taxwire("consulta");
  paso(e, "Firmando Contenedor Electrónico y Empaquetando en Zip");
  xsigner("FirmarAd", r.esperaFirma);

  // A rejection is told by the answer itself: the document ends there. With
  // no answer at all there is nothing to print, draw or mail: the document
  // is left to the desk.
  bool hayRespuesta = false;
  std::string metodo;
  e.estado = evaluarRespuesta(conn, e, hayRespuesta, metodo);
  if (e.estado == Estado::Rechazado) return false;
  const bool fallaDeLaFactura = static_cast<bool>(e.fallaDeDatos);
  if (fallaDeLaFactura && !hayRespuesta) return false;
  if (!hayRespuesta) {
    pendiente(e, "la validación DIAN");
    return true;
  }
  paso(e, "Generando código QR");
  xsigner("GenerarQr", r.esperaFirma);
  if (e.estado == Estado::Aceptado) {
    try {
      marcarAceptado(conn, r.id);
    } catch (const data::DbError& falla) {
      // The invoice's failure is its save's: told, and the steps go on
      // or end as the form answers.
      if (!fallaDeLaFactura) {
        pendiente(e, "la validación DIAN");
        return true;
      }
      if (!e.fallaDeDatos(metodo, falla)) return false;
    }
    // Where the form asks for it, the print data file written again now
    // holds the authority's date, so the PDF and the printout carry it.
    if (e.reimprimir) {
      paso(e, e.clase == 'F' ? "Generando kwx factura" : "Generando kwx nota");
      if (const std::string aceptada = e.reimprimir(); !aceptada.empty()) {
        std::error_code ec;
        if (aceptada != archivo) std::filesystem::remove(archivo, ec);
        archivo = aceptada;
      }
    }
  }
  paso(e, "Generando archivo PDF");
  xsigner("GenerarKwdPdf", r.esperaFirma);
  paso(e, "Enviando documentos al correo");
  long long desde = 0;
  if (!e.fallaDeDatos) {
    try {
      desde = ultimoRegistro(conn);
    } catch (const data::DbError&) {
    }
  }
  xsigner("EnviarMail", r.esperaMail);
  paso(e, "Evaluando Correo al cliente");
  std::string tarea;
  if (e.fallaDeDatos) {
    if (!correoFactura(conn, e, metodo, tarea)) return false;
  } else {
    try {
      tarea = ultimoEnvio(conn, r.id, desde);
    } catch (const data::DbError&) {
    }
  }
  msgBox("Respuesta " +
             (e.respuestaAncha ? anchoHastaBarra(corte(tarea, 1024), 1024) : hastaBarra(tarea)),
         kTitulo, mb::kInformation);
  return true;
}

}  // namespace teskal::common::fe
