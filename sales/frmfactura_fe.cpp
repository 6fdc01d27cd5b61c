// The electronic invoice after the save's commit: the XML, then, once the
// print data file is written, signing, sending, the authority's answer, QR,
// PDF and mail. The invoice is stored whatever happens here: a step that
// cannot be done leaves the document pending for the electronic-invoicing
// desk, and the printout goes on; only a rejection by the authority stops it.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "common/fe_programas.h"
#include "common/genxml.h"
#include "common/session_records.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/os/paths.h"
#include "platform/os/process.h"
#include "platform/os/report_program.h"
#include "sales/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTitulo = "Validación procesos de Facturación Electrónica";
using common::fe::ConexionJava;
using common::fe::conexionJava;
using common::fe::Corrida;

// The program of a setting (PROGRAMA-XSIGNER, PROGRAMA-TAXWIRE), run by the
// electronic documents' one runner.
Corrida correr(const char* ajuste, const char*, const std::vector<std::string>& argumentos,
               long long espera, const std::string& clave) {
  const bool xsigner = std::string(ajuste) == "PROGRAMA-XSIGNER";
  return common::fe::correr(xsigner ? common::fe::Programa::Xsigner : common::fe::Programa::Taxwire,
                            argumentos, espera, clave);
}

// Up to the first "|", trailing blanks dropped.
std::string hastaBarra(std::string t) {
  if (const auto b = t.find('|'); b != std::string::npos) t.erase(b);
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

std::string digitos(unsigned long long n, int ancho) {
  char t[32];
  std::snprintf(t, sizeof t, "%0*llu", ancho, n);
  return t;
}

}  // namespace

namespace fe {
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

// EVALUAR-RESPUESTA-FE: the authority's answer as sp_fe_soapresponse gives
// it, shown to the user; its IsValid, or "" when there is none to read.
std::string evaluarRespuesta(data::Connection& conn, const Entrega& e) {
  paso(e, "Evaluando SoapResponse");
  std::string valido, codigo, descripcion, mensaje;
  bool yaAceptado = false;
  try {
    data::Recordset rs(conn, "CALL sp_fe_soapresponse(?)", {e.registro.id});
    if (rs.eof()) return {};
    valido = rs["IsValid"].str();
    codigo = rs["StatusCode"].str();
    descripcion = rs["StatusDescription"].str();
    mensaje = rs["StatusMessage"].str();
    // Refused only as processed before, for this very document (its key)
    // whose acceptance the record holds: a resend after a lost answer. It is
    // accepted; nothing is numbered or recorded again.
    yaAceptado = rs["XmlRegla"].str().rfind("Regla: 90,", 0) == 0 &&
                 rs["XmlRegla"].str().find('|') == std::string::npos && !e.registro.cufe.empty() &&
                 rs["XmlDocumentKey"].str() == e.registro.cufe &&
                 !rs["fe_app_response"].str().empty();
  } catch (const data::DbError&) {
    return {};
  }
  msgBox("Respuesta DIAN : " + hastaBarra(valido) + "\r\nCódigo : " + hastaBarra(codigo) +
             "\r\nDescripción : " + hastaBarra(descripcion) +
             "\r\nMensaje : " + hastaBarra(mensaje) + "\r\n",
         kTitulo, mb::kInformation);
  return yaAceptado ? "true" : hastaBarra(valido);
}

// EVALUAR-CORREO-FE: the latest mailing outcome of this document.
void evaluarCorreo(data::Connection& conn, const Entrega& e) {
  paso(e, "Evaluando Correo al cliente");
  std::string tarea;
  try {
    data::Recordset rs(conn,
                       "SELECT tarea FROM tmp_fe_log WHERE id_fe = ? AND tarea LIKE 'Envio:%' "
                       "ORDER BY id DESC LIMIT 1",
                       {e.registro.id});
    if (!rs.eof()) tarea = rs["tarea"].str();
  } catch (const data::DbError&) {
  }
  msgBox("Respuesta " + hastaBarra(tarea), kTitulo, mb::kInformation);
}

}  // namespace

// GENERAR-XML-FE and ACTUALIZAR-NOMBRES-FE: the XML by GENXML on its own
// connection; without it nothing is handed off.
void preparar(data::Connection& conn, Entrega& e) {
  e.pendiente = false;
  paso(e, "Generando documento XML");
  common::GENXML(e.empresa, std::string(1, e.clase), conexionAdo().texto.trimmed(),
                 std::to_string(e.ano), e.cabId, e.cliente, 0);
  bool hayXml = false;
  try {
    {
      data::Recordset rs(conn,
                         "SELECT fe_xml_ok, COALESCE(LENGTH(fe_xml), 0) AS largo FROM "
                         "movinv_cab_fe WHERE id = ?",
                         {e.registro.id});
      hayXml = !rs.eof() && rs["fe_xml_ok"].int64() == 1 && rs["largo"].int64() > 0;
    }
    paso(e, "Actualizando nombres FE");
    const Registro& r = e.registro;
    conn.execute(
        "UPDATE movinv_cab_fe SET fe_qr_txt = RTRIM(?), img_nom = ?, pdf_nom = ?, fe_xml_nom = "
        "? WHERE id = ?",
        {r.qr, r.img, r.pdf, r.xml, r.id});
  } catch (const data::DbError&) {
    hayXml = false;
  }
  if (!hayXml) pendiente(e, "GENXML");
}

// The hand-off once the print data file `archivo` is written; false when
// the authority rejected the document and the form closed. Once accepted,
// the data file is written again, for only then does it hold the
// authority's date: `archivo` names the new one.
bool entregar(data::Connection& conn, Entrega& e, std::string& archivo) {
  if (e.pendiente) return true;
  const Registro& r = e.registro;
  const ConexionJava c = conexionJava();
  const std::string empresa = digitos(e.empresa, 9);
  const std::string id = digitos(r.id, 11);
  const auto xsigner = [&](const char* operacion, long long espera) {
    return correr("PROGRAMA-XSIGNER", "XSIGNER",
                  {c.direccion, c.usuario, "", empresa, id, operacion, archivo}, espera, c.clave);
  };
  const auto taxwire = [&](const char* operacion) {
    return correr("PROGRAMA-TAXWIRE", "TAXWIRE",
                  {c.direccion, c.usuario, "", empresa, id, operacion}, r.esperaDian, c.clave);
  };

  if (xsigner("Firmar", r.esperaFirma) != Corrida::Hecha) {
    pendiente(e, "XSIGNER Firmar");
    return true;
  }
  if (e.exigeZip) {
    const std::string base = r.xml.substr(0, r.xml.rfind('.'));
    std::error_code ec;
    if (!std::filesystem::exists(os::sharedTempFolder("teskalxml") / (base + ".zip"), ec)) {
      e.pendiente = true;
      msgBox("No se encontró el archivo ZIP para envío a la DIAN. Error No. " +
                 std::to_string(ec ? ec.value() : ENOENT) +
                 "Procese manualmente en módulo Facturación Electrónica",
             kTitulo, mb::kCritical);
      return false;
    }
    try {
      conn.execute("UPDATE movinv_cab_fe SET fe_zip_ok = 1 WHERE id = ?", {r.id});
    } catch (const data::DbError&) {
      pendiente(e, "XSIGNER Firmar");
      return true;
    }
  }
  paso(e, "Firmando Documento Electrónico y Empaquetando en Zip");
  if (r.lote != 0) {
    paso(e, "Generando código QR");
    if (xsigner("GenerarQr", r.esperaFirma) != Corrida::Hecha) pendiente(e, "XSIGNER GenerarQr");
    return true;
  }

  paso(e, "Enviando documento vía WebService DIAN");
  if (taxwire("valida") != Corrida::Hecha) {
    pendiente(e, "TAXWIRE valida");
    return true;
  }
  paso(e, "Validando documento en WebService DIAN");
  if (taxwire("consulta") != Corrida::Hecha) {
    pendiente(e, "TAXWIRE consulta");
    return true;
  }
  paso(e, "Firmando Contenedor Electrónico y Empaquetando en Zip");
  const Corrida contenedor = xsigner("FirmarAd", r.esperaFirma);

  const std::string valido = evaluarRespuesta(conn, e);
  if (valido == "false") {
    msgBox(e.documento +
               " quedó guardada y la DIAN la rechazó. Procese manualmente en módulo Facturación "
               "Electrónica",
           kTitulo, mb::kExclamation);
    return false;
  }
  paso(e, "Generando código QR");
  const Corrida qr = xsigner("GenerarQr", r.esperaFirma);
  if (valido != "true") {
    pendiente(e, "la validación DIAN");
    return true;
  }
  try {
    conn.execute(
        "UPDATE movinv_cab_fe SET fe_firma_ok = 1, fe_zip_ok = 1, fe_dian_ok = 1 WHERE id = ?",
        {r.id});
  } catch (const data::DbError&) {
    pendiente(e, "la validación DIAN");
    return true;
  }
  paso(e, e.clase == 'F' ? "Generando kwx factura" : "Generando kwx nota");
  if (const std::string aceptada = e.reimprimir ? e.reimprimir() : std::string();
      !aceptada.empty()) {
    std::error_code ec;
    if (aceptada != archivo) std::filesystem::remove(archivo, ec);
    archivo = aceptada;
  }
  if (contenedor != Corrida::Hecha) {
    pendiente(e, "XSIGNER FirmarAd");
    return true;
  }
  if (qr != Corrida::Hecha) {
    pendiente(e, "XSIGNER GenerarQr");
    return true;
  }
  paso(e, "Generando archivo PDF");
  if (xsigner("GenerarKwdPdf", r.esperaFirma) != Corrida::Hecha) {
    pendiente(e, "XSIGNER GenerarKwdPdf");
    return true;
  }
  paso(e, "Enviando documentos al correo");
  const Corrida correo = xsigner("EnviarMail", r.esperaMail);
  evaluarCorreo(conn, e);
  if (correo != Corrida::Hecha) pendiente(e, "XSIGNER EnviarMail");
  return true;
}

}  // namespace fe

void FRMFACTURA::entregaFe(fe::Entrega& e) {
  e.documento = "La factura " + st.grabada.tipo + " " + st.grabada.numero;
  e.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  e.ano = st.grabada.fecha / 10000;
  e.cabId = st.grabada.cabId;
  e.cliente = static_cast<std::uint64_t>(text("TxtIDCliente").value().abs().toInt64());
  e.registro = st.fe;
  e.pendiente = st.fePendiente;
  e.progreso = [this](const char* t) { progreso(t); };
  e.reimprimir = [this] {
    std::string falla;
    return escribirImpresion(falla);
  };
}

void FRMFACTURA::PREPARAR_DOCUMENTO_ELECTRONICO() {
  st.metodo = "nomfe.xml";
  fe::Entrega e;
  entregaFe(e);
  fe::preparar(conexion_, e);
  st.fePendiente = e.pendiente;
}

bool FRMFACTURA::ENTREGAR_DOCUMENTO_ELECTRONICO(std::string& archivo) {
  fe::Entrega e;
  entregaFe(e);
  const bool sigue = fe::entregar(conexion_, e, archivo);
  st.fePendiente = e.pendiente;
  if (!sigue) {
    label("lblEstadoProc").setVisible(false);
    close();
  }
  return sigue;
}

}  // namespace teskal::sales
