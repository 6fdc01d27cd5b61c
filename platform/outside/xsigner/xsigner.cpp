#include "platform/outside/xsigner/xsigner.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/data/connection.h"
#include "platform/data/connection_text.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/report_program.h"
#include "platform/os/secret_box.h"
#include "platform/outside/xsigner/correo.h"
#include "platform/outside/xsigner/firma.h"
#include "platform/outside/xsigner/qr_gif.h"
#include "platform/outside/xsigner/zip_file.h"

namespace teskal::xsigner {

namespace fs = std::filesystem;

namespace {

constexpr auto kEsperaPdf = std::chrono::seconds(120);

// The record XSIGNER works on.
struct Registro {
  std::uint64_t id = 0, empresa = 0;
  int ano = 0;
  std::uint64_t cabId = 0;
  std::string origen, cufe, qr, xml, xmlNom, imgNom, pdfNom, firmado, respuesta, contenedor;
  // The sales document's type and number and its customer; the company's
  // sender and copy addresses.
  std::string tipo, numero, cliente, correo, remitente, copia;
};

// A stored file name as a name inside its folder: its last path piece, up
// to its first blank.
std::string soloNombre(std::string n) {
  if (const auto b = n.find_last_of("/\\"); b != std::string::npos) n.erase(0, b + 1);
  n.erase(0, n.find_first_not_of(' '));
  if (const auto b = n.find(' '); b != std::string::npos) n.erase(b);
  if (n == "." || n == "..") n.clear();
  return n;
}

std::string sinExtension(const std::string& n) { return fs::path(n).stem().string(); }

// The address's nodes, tried in order, with the account.
std::optional<data::ConnectionText> conexionDe(const std::string& direccion,
                                               const std::string& usuario) {
  auto c = data::parseJdbcAddress(direccion);
  if (!c) return std::nullopt;
  c->user = usuario;
  if (const char* clave = std::getenv("TESKAL_DB_PASSWORD")) c->password = clave;
  return c;
}

// The company's certificate and its password (sealed in the database)
// through the routine that answers them only to those who sign.
Certificado certificadoDe(data::Connection& conn, std::uint64_t empresa) {
  data::Recordset rs(conn, "CALL SP_FE_CERTIFICADO(?)", {empresa});
  if (rs.eof() || rs["fe_cert_ruta"].str().empty())
    throw Falla("La empresa no tiene certificado digital configurado");
  const auto clave = os::openSecret(rs["fe_cert_pwdpri"].str());
  if (!clave) throw Falla("La clave del certificado digital no se pudo abrir en este equipo");
  return {rs["fe_cert_ruta"].str(), *clave};
}

class Trabajo {
 public:
  Trabajo(data::Connection& conn, std::uint64_t empresa, std::uint64_t id, std::string operacion,
          std::string archivo)
      : conn_(conn), operacion_(std::move(operacion)), archivo_(std::move(archivo)) {
    r_.empresa = empresa;
    r_.id = id;
  }

  int ejecutar() {
    try {
      leer();
      // Payroll XML is signed as any other document's.
      if (operacion_ == "Firmar" || operacion_ == "FirmarNom") return firmar();
      if (operacion_ == "FirmarAd") return firmarContenedor();
      if (operacion_ == "GenerarQr") return generarQr();
      if (operacion_ == "GenerarKwdPdf") return generarPdf();
      if (operacion_ == "EnviarMail" || operacion_ == "ReenviarMail") return enviarCorreo();
      if (operacion_.size() == 4 && operacion_.rfind("Ver", 0) == 0) return ver(operacion_[3]);
      return falla("Operación desconocida: " + operacion_);
    } catch (const Falla& e) {
      return falla(e.what());
    } catch (const data::DbError& e) {
      return falla("Error de base de datos: " + e.description());
    }
  }

 private:
  int falla(const std::string& porque) {
    const std::string tarea =
        (operacion_ == "EnviarMail" || operacion_ == "ReenviarMail" ? "Envio: No enviado: "
                                                                    : operacion_ + ": ") +
        porque;
    try {
      conn_.execute("CALL sp_fe_anotar(?, ?)", {r_.id, tarea});
    } catch (const data::DbError&) {
      std::fprintf(stderr, "XSIGNER: %s\n", tarea.c_str());
    }
    return 1;
  }

  // The record, when its document is the company's, as the database's
  // routine answers what the outside programs read of it.
  void leer() {
    data::Recordset rs(conn_, "CALL sp_fe_documento(?, ?)", {r_.empresa, r_.id});
    if (rs.eof() || rs["cab_empresa"].isNull() ||
        static_cast<std::uint64_t>(rs["cab_empresa"].int64()) != r_.empresa)
      throw Falla("No existe el documento electrónico de la empresa");
    r_.ano = static_cast<int>(rs["cab_ano"].int64());
    r_.cabId = static_cast<std::uint64_t>(rs["cab_id"].int64());
    r_.origen = rs["fe_origen"].str();
    r_.cufe = rs["fe_cufe"].str();
    r_.qr = rs["fe_qr_txt"].str();
    r_.xml = rs["fe_xml"].str();
    r_.xmlNom = soloNombre(rs["fe_xml_nom"].str());
    r_.imgNom = soloNombre(rs["img_nom"].str());
    r_.pdfNom = soloNombre(rs["pdf_nom"].str());
    r_.firmado = rs["fe_xml_firmado"].str();
    r_.respuesta = rs["fe_app_response"].str();
    r_.contenedor = rs["fe_contenedor"].str();
    r_.tipo = rs["cab_tip"].str();
    r_.numero = rs["cab_num"].str();
    r_.cliente = rs["TER_NOMBRE"].str();
    r_.correo = rs["TER_EMAIL"].str();
    r_.remitente = rs["fe_mail_user"].str();
    r_.copia = rs["fe_mail_cop"].str();
  }

  Certificado certificado() { return certificadoDe(conn_, r_.empresa); }

  static fs::path carpeta(const char* nombre) {
    std::error_code ec;
    os::makeSharedTempFolders(ec);
    if (ec) throw Falla(std::string("No se pudo crear la carpeta ") + nombre);
    return os::sharedTempFolder(nombre);
  }

  static void escribir(const fs::path& archivo, const std::string& datos) {
    const fs::path parcial = archivo.string() + ".parcial";
    {
      std::ofstream out(parcial, std::ios::binary | std::ios::trunc);
      out << datos;
      if (!out.flush()) throw Falla("No se pudo escribir " + archivo.string());
    }
    std::error_code ec;
    fs::rename(parcial, archivo, ec);
    if (ec) throw Falla("No se pudo escribir " + archivo.string());
  }

  // What a step left, through the database's routine that keeps the record's
  // state (the signer writes none of its tables).
  void guardar(const char* paso, const std::string& texto = {}) {
    conn_.execute("CALL sp_fe_estado(?, ?, ?, NULL, NULL)",
                  {r_.id, paso, texto.empty() ? data::Value() : data::Value(texto)});
  }

  int firmar() {
    if (r_.xml.empty()) throw Falla("El documento no tiene XML generado");
    if (r_.xmlNom.empty()) throw Falla("El documento no tiene nombre de archivo XML");
    // The server's instant, as the save that stored the document took it.
    const std::time_t momento = data::instanteDelServidor(conn_);
    const std::string firmado = firmarXades(r_.xml, certificado(), momento);
    guardar("firmado", firmado);
    const fs::path xml = carpeta("teskalxml") / r_.xmlNom;
    escribir(xml, firmado);
    if (!escribirZip(xml.parent_path() / (sinExtension(r_.xmlNom) + ".zip"), r_.xmlNom, firmado,
                     momento))
      throw Falla("No se pudo escribir el zip del documento");
    guardar("zip");
    return 0;
  }

  std::string nombreContenedor() const {
    std::string base = sinExtension(r_.xmlNom);
    if (base.rfind("fv", 0) == 0) base.erase(0, 2);
    return "ad" + base;
  }

  int firmarContenedor() {
    if (r_.firmado.empty()) throw Falla("El documento no está firmado");
    if (r_.respuesta.empty()) throw Falla("El documento no tiene respuesta de la DIAN");
    // The database builds the container of the signed invoice and its
    // answer (sp_fe_genxml_contenedor); the signer signs what it left.
    conn_.execute("CALL sp_fe_genxml_contenedor(?)", {r_.id});
    data::Recordset rs(conn_, "CALL sp_fe_documento(?, ?)", {r_.empresa, r_.id});
    const std::string sinFirmar = rs.eof() ? std::string() : rs["fe_contenedor"].str();
    if (sinFirmar.empty()) throw Falla("El documento no tiene contenedor generado");
    const std::time_t momento = data::instanteDelServidor(conn_);
    const std::string contenedor = firmarXades(sinFirmar, certificado(), momento);
    guardar("contenedor", contenedor);
    const fs::path xml = carpeta("teskalxml") / (nombreContenedor() + ".xml");
    escribir(xml, contenedor);
    if (!escribirZip(xml.parent_path() / (nombreContenedor() + ".zip"), xml.filename().string(),
                     contenedor, momento))
      throw Falla("No se pudo escribir el zip del contenedor");
    return 0;
  }

  // "VerX", "VerF", "VerA": the stored XML, signed XML or container written
  // into the viewing folder (teskalxml/ver); "VerP", "VerQ": the PDF or QR image made
  // before. Then opened by the desktop (PROGRAMA-VISOR, by default
  // xdg-open), not waited for: the signed files are only shown.
  int ver(char que) {
    fs::path archivo;
    const auto guardar = [&](const std::string& datos, const std::string& nombre) {
      if (datos.empty()) throw Falla("El documento no tiene ese archivo");
      // A folder of their own: the signed files beside are never overwritten.
      const fs::path ver = carpeta("teskalxml") / "ver";
      std::error_code ec;
      fs::create_directories(ver, ec);
      archivo = ver / nombre;
      escribir(archivo, datos);
    };
    const std::string base = sinExtension(r_.xmlNom.empty() ? "documento.xml" : r_.xmlNom);
    if (que == 'X') {
      guardar(r_.xml, base + ".xml");
    } else if (que == 'F') {
      guardar(r_.firmado, base + "_firmado.xml");
    } else if (que == 'A') {
      guardar(r_.contenedor, nombreContenedor() + ".xml");
    } else if (que == 'P' || que == 'Q') {
      const std::string nombre = que == 'P' ? r_.pdfNom : r_.imgNom;
      archivo = carpeta(que == 'P' ? "teskalpdf" : "teskalqr") / nombre;
      std::error_code ec;
      if (nombre.empty() || !fs::is_regular_file(archivo, ec))
        throw Falla("El documento no tiene ese archivo generado");
    } else {
      throw Falla("Operación desconocida: " + operacion_);
    }
    os::ProgramaExterno visor{"xdg-open", {}};
    if (auto p = os::programaDeAjuste("PROGRAMA-VISOR")) visor = *p;
    if (!visor.programa.has_parent_path()) {
      auto hallado = os::buscarEnPath(visor.programa.string());
      if (!hallado) throw Falla("No hay programa para mostrar el archivo");
      visor.programa = *hallado;
    }
    visor.argumentos.push_back(archivo.string());
    if (!os::startProcess(visor.programa, visor.argumentos, sinClave()).started)
      throw Falla("No se pudo mostrar el archivo");
    return 0;
  }

  int generarQr() {
    if (r_.qr.empty()) throw Falla("El documento no tiene texto para el código QR");
    if (r_.imgNom.empty()) throw Falla("El documento no tiene nombre de imagen QR");
    if (!escribirQrGif(carpeta("teskalqr") / r_.imgNom, r_.qr))
      throw Falla("No se pudo generar la imagen del código QR");
    guardar("qr");
    return 0;
  }

  // The programs this one starts need no database: the password it was
  // given stays with it, out of their environment.
  static os::ProcessOptions sinClave() {
    os::ProcessOptions o;
    o.environment = {{"TESKAL_DB_PASSWORD", ""}};
    return o;
  }

  static os::ProgramaExterno kwx2pdf() {
    if (auto p = os::programaDeAjuste("PROGRAMA-KWX2PDF")) return *p;
    return {os::programFilesFolder() / "KWX" / "KWX2PDF", {}};
  }

  int generarPdf() {
    std::string datos = archivo_;
    datos.erase(datos.find_last_not_of(' ') + 1);
    if (datos.empty()) throw Falla("No hay archivo de impresión de la factura");
    if (r_.pdfNom.empty()) throw Falla("El documento no tiene nombre de archivo PDF");
    const fs::path pdf = carpeta("teskalpdf") / r_.pdfNom;
    os::ProgramaExterno p = kwx2pdf();
    if (!p.programa.has_parent_path()) {
      auto hallado = os::buscarEnPath(p.programa.string());
      if (!hallado) throw Falla("No se encontró el programa KWX2PDF");
      p.programa = *hallado;
    }
    p.argumentos.push_back(datos);
    p.argumentos.push_back(pdf.string());
    const auto r = os::runProcess(p.programa, p.argumentos, kEsperaPdf, sinClave());
    std::error_code ec;
    if (!r.started) throw Falla("No se pudo iniciar KWX2PDF");
    if (r.timedOut) throw Falla("KWX2PDF no terminó a tiempo");
    if (!r.exited || r.exitCode != 0 || fs::file_size(pdf, ec) == 0 || ec)
      throw Falla("KWX2PDF no generó el PDF de la factura");
    guardar("pdf");
    return 0;
  }

  int enviarCorreo() {
    Mensaje m;
    if (r_.tipo.empty()) throw Falla("No existe la factura del documento");
    m.para = r_.correo;
    // A support document goes to its seller, any other to its customer.
    const bool soporte = r_.origen == "tes";
    m.asunto = std::string(soporte ? "Documento soporte electrónico " : "Factura electrónica ") +
               r_.tipo + " " + r_.numero;
    m.cuerpo = "Señores " + r_.cliente + ":\r\n\r\nAdjuntamos " +
               (soporte ? "el documento soporte " : "la factura ") + r_.tipo + " " + r_.numero +
               (soporte ? " (CUDS " : " (CUFE ") + r_.cufe + ").\r\n";
    if (m.para.empty()) throw Falla("el cliente no tiene correo electrónico");
    m.de = r_.remitente;
    m.copia = r_.copia;
    const fs::path pdf = carpeta("teskalpdf") / r_.pdfNom;
    const fs::path zip = carpeta("teskalxml") / (nombreContenedor() + ".zip");
    std::error_code ec;
    if (r_.pdfNom.empty() || !fs::is_regular_file(pdf, ec))
      throw Falla("falta el PDF de la factura");
    // A chain that makes no container of its own (the travel invoice's)
    // mails the one made here from the signed document and the answer.
    if (!fs::is_regular_file(zip, ec) && !r_.firmado.empty() && !r_.respuesta.empty())
      firmarContenedor();
    if (!fs::is_regular_file(zip, ec)) throw Falla("falta el contenedor electrónico");
    m.adjuntos = {pdf, zip};
    const fs::path archivo = pdf.parent_path() / (sinExtension(r_.pdfNom) + ".eml");
    if (!escribirMensaje(archivo, m)) throw Falla("no se pudo escribir el mensaje");
    guardar("correo");
    // The row is what the user reads after the save: the address, never the
    // machine's folders.
    conn_.execute(
        "CALL sp_fe_anotar(?, ?)",
        {r_.id, "Envio: Mensaje para " + m.para + " guardado como archivo (sin envío por red)"});
    return 0;
  }

  data::Connection& conn_;
  std::string operacion_, archivo_;
  Registro r_;
};

bool soloDigitos(const std::string& t, std::size_t maximo) {
  return !t.empty() && t.size() <= maximo && t.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

namespace {

// "lotePdf": the PDFs already made of the documents the user (14 digits)
// listed in tmp_exportapdf (read through sp_fe_lote_pdf), copied by base name into the folder; 0
// only when every one was.
int lotePdf(data::Connection& conn, std::uint64_t empresa, std::uint64_t usuario,
            const fs::path& destino) {
  std::error_code ec;
  if (destino.empty() || !fs::is_directory(destino, ec)) {
    std::fprintf(stderr, "XSIGNER lotePdf: la carpeta no existe\n");
    return 1;
  }
  int fallas = 0;
  data::Recordset rs(conn, "CALL sp_fe_lote_pdf(?, ?)",
                     {static_cast<long long>(empresa), static_cast<long long>(usuario)});
  for (; !rs.eof(); rs.moveNext()) {
    const std::string nombre = fs::path(rs["pdf_nom"].str()).filename().string();
    const fs::path origen = os::sharedTempFolder("teskalpdf") / nombre;
    if (nombre.empty() ||
        !fs::copy_file(origen, destino / nombre, fs::copy_options::overwrite_existing, ec)) {
      std::fprintf(stderr, "XSIGNER lotePdf: sin PDF del documento %lld\n",
                   static_cast<long long>(rs["id"].int64()));
      ++fallas;
    }
  }
  return fallas == 0 ? 0 : 1;
}

// "FirmarAppr": the company's event (key "030" to "033") on its received
// document `id`, as sp_fe_genxmlappres left it (read through sp_fe_evento), signed with the
// company's certificate; an event the authority accepted keeps its signed document.
int firmarEvento(data::Connection& conn, std::uint64_t empresa, std::uint64_t id,
                 const std::string& evento) {
  const auto falla = [&](const std::string& porque) {
    const std::string tarea = "FirmarAppr " + evento + ": " + porque;
    try {
      conn.execute("CALL sp_fe_anotar(?, ?)", {id, tarea});
    } catch (const data::DbError&) {
      std::fprintf(stderr, "XSIGNER: %s\n", tarea.c_str());
    }
    return 1;
  };
  try {
    std::string xml;
    bool aceptado = false;
    {
      data::Recordset rs(conn, "CALL sp_fe_evento(?, ?, ?)", {empresa, id, evento});
      if (rs.eof() || rs["con_evento"].int64() != 1)
        return falla("No existe el evento del documento recibido de la empresa");
      xml = rs["eve_xml"].str();
      aceptado = rs["eve_aceptado"].int64() == 1;
    }
    if (aceptado) return 0;
    if (xml.empty()) return falla("El evento no tiene XML generado");
    const std::string firmado = firmarXades(xml, certificadoDe(conn, empresa),
                                            data::instanteDelServidor(conn), "third party");
    conn.execute("CALL sp_fe_estado_evento(?, ?, 'firmado', ?)", {id, evento, firmado});
    return 0;
  } catch (const Falla& e) {
    return falla(e.what());
  } catch (const data::DbError& e) {
    return falla("Error de base de datos: " + e.description());
  }
}

}  // namespace

int ejecutar(const std::vector<std::string>& a) {
  const bool lote = a.size() >= 7 && a[5] == "lotePdf" && soloDigitos(a[4], 14);
  if (a.size() < 6 || !soloDigitos(a[3], 9) || (!lote && !soloDigitos(a[4], 11))) {
    std::fprintf(stderr,
                 "Uso: XSIGNER <jdbc:mysql://servidor:puerto[,servidor:puerto...]/base> <usuario> "
                 "\"\" <empresa> "
                 "<id documento> <operación> [<archivo de datos>]\n");
    return 2;
  }
  const auto texto = conexionDe(a[0], a[1]);
  if (!texto) {
    std::fprintf(stderr, "XSIGNER: dirección de conexión inválida\n");
    return 2;
  }
  data::Connection conn;
  try {
    conn.open(*texto);
  } catch (const data::DbError& e) {
    std::fprintf(stderr, "XSIGNER: no se pudo conectar a la base de datos: %s\n",
                 e.description().c_str());
    return 2;
  }
  if (lote) {
    try {
      return lotePdf(conn, std::stoull(a[3]), std::stoull(a[4]), a[6]);
    } catch (const data::DbError& e) {
      std::fprintf(stderr, "XSIGNER lotePdf: %s\n", e.description().c_str());
      return 1;
    }
  }
  if (a[5] == "FirmarAppr")
    return firmarEvento(conn, std::stoull(a[3]), std::stoull(a[4]), a.size() > 6 ? a[6] : "");
  Trabajo t(conn, std::stoull(a[3]), std::stoull(a[4]), a[5], a.size() > 6 ? a[6] : std::string());
  return t.ejecutar();
}

}  // namespace teskal::xsigner
