// The electronic invoice after the save's commit: the XML, then, once the
// print data file is written, signing, sending, the authority's answer, QR,
// PDF and mail. The invoice is stored whatever happens here: a step that
// cannot be done leaves the document pending for the electronic-invoicing
// desk, and the printout goes on; only a rejection by the authority stops it.
#include <algorithm>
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

void FRMFACTURA::pendienteElectronico(const std::string& paso) {
  if (st.fePendiente) return;
  st.fePendiente = true;
  msgBox("La factura " + st.grabada.tipo + " " + st.grabada.numero +
             " quedó guardada; el documento electrónico quedó pendiente en " + paso +
             ". Procese manualmente en módulo Facturación Electrónica",
         kTitulo, mb::kExclamation);
}

// GENERAR-XML-FE and ACTUALIZAR-NOMBRES-FE: the XML by GENXML on its own
// connection; without it nothing is handed off.
void FRMFACTURA::PREPARAR_DOCUMENTO_ELECTRONICO() {
  st.fePendiente = false;
  progreso("Generando documento XML");
  st.metodo = "nomfe.xml";
  common::GENXML(linkageEmpresa().codigo.value(), "F", conexionAdo().texto.trimmed(),
                 std::to_string(st.grabada.fecha / 10000), st.grabada.cabId,
                 text("TxtIDCliente").value().abs().toInt64(), 0);
  bool hayXml = false;
  try {
    {
      data::Recordset rs(conexion_,
                         "SELECT fe_xml_ok, COALESCE(LENGTH(fe_xml), 0) AS largo FROM "
                         "movinv_cab_fe WHERE id = ?",
                         {st.fe.id});
      hayXml = !rs.eof() && rs["fe_xml_ok"].int64() == 1 && rs["largo"].int64() > 0;
    }
    progreso("Actualizando nombres FE");
    conexion_.execute(
        "UPDATE movinv_cab_fe SET fe_qr_txt = RTRIM(?), img_nom = ?, pdf_nom = ?, fe_xml_nom = "
        "? WHERE id = ?",
        {st.fe.qr, st.fe.img, st.fe.pdf, st.fe.xml, st.fe.id});
  } catch (const data::DbError&) {
    hayXml = false;
  }
  if (!hayXml) pendienteElectronico("GENXML");
}

// The hand-off once the print data file `archivo` is written; false when
// the authority rejected the document and the form closed. Once accepted,
// the data file is written again, for only then does it hold the
// authority's date: `archivo` names the new one.
bool FRMFACTURA::ENTREGAR_DOCUMENTO_ELECTRONICO(std::string& archivo) {
  if (st.fePendiente) return true;
  const ConexionJava c = conexionJava();
  const std::string empresa = digitos(linkageEmpresa().codigo.value(), 9);
  const std::string id = digitos(st.fe.id, 11);
  const auto xsigner = [&](const char* operacion, long long espera) {
    return correr("PROGRAMA-XSIGNER", "XSIGNER",
                  {c.direccion, c.usuario, "", empresa, id, operacion, archivo}, espera, c.clave);
  };
  const auto taxwire = [&](const char* operacion) {
    return correr("PROGRAMA-TAXWIRE", "TAXWIRE",
                  {c.direccion, c.usuario, "", empresa, id, operacion}, st.fe.esperaDian, c.clave);
  };

  if (xsigner("Firmar", st.fe.esperaFirma) != Corrida::Hecha) {
    pendienteElectronico("XSIGNER Firmar");
    return true;
  }
  progreso("Firmando Documento Electrónico y Empaquetando en Zip");
  if (st.fe.lote != 0) {
    progreso("Generando código QR");
    if (xsigner("GenerarQr", st.fe.esperaFirma) != Corrida::Hecha)
      pendienteElectronico("XSIGNER GenerarQr");
    return true;
  }

  progreso("Enviando documento vía WebService DIAN");
  if (taxwire("valida") != Corrida::Hecha) {
    pendienteElectronico("TAXWIRE valida");
    return true;
  }
  progreso("Validando documento en WebService DIAN");
  if (taxwire("consulta") != Corrida::Hecha) {
    pendienteElectronico("TAXWIRE consulta");
    return true;
  }
  progreso("Firmando Contenedor Electrónico y Empaquetando en Zip");
  const Corrida contenedor = xsigner("FirmarAd", st.fe.esperaFirma);

  const std::string valido = EVALUAR_RESPUESTA_FE();
  if (valido == "false") {
    msgBox("La factura " + st.grabada.tipo + " " + st.grabada.numero +
               " quedó guardada y la DIAN la rechazó. Procese manualmente en módulo Facturación "
               "Electrónica",
           kTitulo, mb::kExclamation);
    label("lblEstadoProc").setVisible(false);
    close();
    return false;
  }
  progreso("Generando código QR");
  const Corrida qr = xsigner("GenerarQr", st.fe.esperaFirma);
  if (valido != "true") {
    pendienteElectronico("la validación DIAN");
    return true;
  }
  try {
    conexion_.execute(
        "UPDATE movinv_cab_fe SET fe_firma_ok = 1, fe_zip_ok = 1, fe_dian_ok = 1 WHERE id = ?",
        {st.fe.id});
  } catch (const data::DbError&) {
    pendienteElectronico("la validación DIAN");
    return true;
  }
  progreso("Generando kwx factura");
  std::string falla;
  if (const std::string aceptada = escribirImpresion(falla); !aceptada.empty()) {
    std::error_code ec;
    if (aceptada != archivo) std::filesystem::remove(archivo, ec);
    archivo = aceptada;
  }
  if (contenedor != Corrida::Hecha) {
    pendienteElectronico("XSIGNER FirmarAd");
    return true;
  }
  if (qr != Corrida::Hecha) {
    pendienteElectronico("XSIGNER GenerarQr");
    return true;
  }
  progreso("Generando archivo PDF");
  if (xsigner("GenerarKwdPdf", st.fe.esperaFirma) != Corrida::Hecha) {
    pendienteElectronico("XSIGNER GenerarKwdPdf");
    return true;
  }
  progreso("Enviando documentos al correo");
  const Corrida correo = xsigner("EnviarMail", st.fe.esperaMail);
  EVALUAR_CORREO_FE();
  if (correo != Corrida::Hecha) pendienteElectronico("XSIGNER EnviarMail");
  return true;
}

// EVALUAR-RESPUESTA-FE: the authority's answer as sp_fe_soapresponse gives
// it, shown to the user; its IsValid, or "" when there is none to read.
std::string FRMFACTURA::EVALUAR_RESPUESTA_FE() {
  progreso("Evaluando SoapResponse");
  std::string valido, codigo, descripcion, mensaje;
  bool yaAceptado = false;
  try {
    data::Recordset rs(conexion_, "CALL sp_fe_soapresponse(?)", {st.fe.id});
    if (rs.eof()) return {};
    st.metodo = "IsValid";
    valido = rs["IsValid"].str();
    st.metodo = "StatusCode";
    codigo = rs["StatusCode"].str();
    st.metodo = "StatusDescription";
    descripcion = rs["StatusDescription"].str();
    st.metodo = "StatusMessage";
    mensaje = rs["StatusMessage"].str();
    // Refused only as processed before, for this very document (its CUFE)
    // whose acceptance the record holds: a resend after a lost answer. It is
    // accepted; nothing is numbered or recorded again.
    yaAceptado = rs["XmlRegla"].str().rfind("Regla: 90,", 0) == 0 &&
                 rs["XmlRegla"].str().find('|') == std::string::npos && !st.fe.cufe.empty() &&
                 rs["XmlDocumentKey"].str() == st.fe.cufe && !rs["fe_app_response"].str().empty();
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
void FRMFACTURA::EVALUAR_CORREO_FE() {
  progreso("Evaluando Correo al cliente");
  std::string tarea;
  try {
    data::Recordset rs(conexion_,
                       "SELECT tarea FROM tmp_fe_log WHERE id_fe = ? AND tarea LIKE 'Envio:%' "
                       "ORDER BY id DESC LIMIT 1",
                       {st.fe.id});
    st.metodo = "Tarea";
    if (!rs.eof()) tarea = rs["tarea"].str();
  } catch (const data::DbError&) {
  }
  msgBox("Respuesta " + hastaBarra(tarea), kTitulo, mb::kInformation);
}

}  // namespace teskal::sales
