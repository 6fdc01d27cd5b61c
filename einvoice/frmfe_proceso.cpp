// The desk's processing: the document's XML and code, then signing, sending
// and the authority's answer through TAXWIRE; delivery (QR, PDF, container,
// mail) through XSIGNER; the chains of both over the list. Each step runs its
// program for as long as it takes and learns what it did only from the
// database; only a document left unsigned stops its chain, so that nothing
// unsigned is ever sent to the authority.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/fe/genxml.h"
#include "common/fe/proceso.h"
#include "common/fe/programas.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "einvoice/frmfe.h"
#include "einvoice/texto.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/backend.h"
#include "platform/objects/object.h"
#include "platform/records/fields.h"
#include "platform/records/utf8.h"

namespace teskal::einvoice {

using namespace forms;

namespace {

constexpr const char* kTituloProceso = "TeskalERP - Proceso de documentos electrónicos";
constexpr const char* kTituloRespuesta = "Última respuesta DIAN sobre el Documento";
constexpr int kColFeid = 15;

// A log row's text: its first `ancho` bytes (einvoice::corte counts characters).
std::string bytes(std::string t, std::size_t ancho) {
  if (t.size() > ancho) t.resize(ancho);
  return t;
}

}  // namespace

long long FRMFE::claveFila() const {
  return grid("TABMOV").value(filaActual(), kColFeid).abs().toInt64();
}

const common::fe::Pasos& FRMFE::pasos() {
  // The voucher type and kind chosen now in the selector (positions 1-5 and 100).
  const std::u32string elegido = records::decodeUtf8(textoElegido());
  codigo_ = corte(records::encodeUtf8(elegido.substr(0, 5)), 5);
  tipo_ = elegido.size() >= 100 ? static_cast<char>(elegido[99]) : ' ';
  return common::fe::claseGenxml(tipo_ == 'N' ? 'N' : 'F')->pasos;
}

std::string FRMFE::nombreDocumento() const {
  const auto& g = grid("TABMOV");
  const int fila = filaActual();
  // A received document's row has no voucher type.
  if (tipo_ == 'P') return "recibido " + g.textMatrix(fila, col::kNumero);
  return g.textMatrix(fila, col::kTipo) + " " + g.textMatrix(fila, col::kNumero);
}

// A failed step: told to the user, or during a batch logged.
bool FRMFE::fallaPaso(const std::string& paso, const std::string& razon) {
  if (lote_ == 'N') {
    msgBox("No se pudo completar el paso " + paso + " del documento " + nombreDocumento() + ": " +
               razon + ".",
           kTituloProceso, mb::kExclamation);
    return false;
  }
  try {
    conexion_.execute(
        "CALL sp_fe_anotar(?, ?)",
        {claveFila(), bytes("Error: " + paso + ", " + nombreDocumento() + ": " + razon, 1024)});
  } catch (const data::DbError&) {
    // A batch stops for no message: the row's chain has stopped already.
  }
  return false;
}

void FRMFE::lanzar(bool xsigner, const std::string& operacion,
                   const std::vector<std::string>& extra) {
  common::fe::correrPaso(xsigner ? common::fe::Programa::Xsigner : common::fe::Programa::Taxwire,
                         linkageEmpresa().codigo.value(), static_cast<std::uint64_t>(claveFila()),
                         operacion, extra, common::fe::kSinLimite);
  text("TXTROW").setText(std::to_string(filaActual()));
}

// The progress flags cleared and, for invoices and notes, the code and QR
// text stored, in one transaction; then the XML (with a payroll document's
// code) by GENXML, which tells its own failure. The grid keeps its cells
// until the list is read again.
bool FRMFE::GENERAR_XML() {
  auto& g = grid("TABMOV");
  const int fila = filaActual();
  const std::string base = g.textMatrix(fila, col::kDocumentos);
  const std::string prefijo = base.substr(0, 2);
  const long long id = g.value(fila, col::kFeId).abs().toInt64();
  const long long cab = g.value(fila, col::kCabId).abs().toInt64();
  const long long ano = g.value(fila, col::kAno).abs().toInt64();
  const long long nit = g.value(fila, col::kNit).abs().toInt64();
  const common::fe::Clase* clase = common::fe::clasePrefijo(prefijo);
  if (!clase)
    return fallaPaso("Generar XML", "el nombre del documento \"" + base +
                                        "\" no corresponde a ninguna clase de documento "
                                        "electrónico; no se modificó nada");
  auto& estado = label("lblEstadoProc");
  estado.setCaption("Inicializando bits FE");
  try {
    common::fe::reiniciar(conexion_, *clase, linkageEmpresa().codigo.value(), static_cast<int>(ano),
                          static_cast<std::uint64_t>(cab), static_cast<std::uint64_t>(id),
                          [&](const char* texto) { estado.setCaption(texto); });
  } catch (const data::DbError& e) {
    return fallaPaso("Generar XML", e.what());
  } catch (const std::runtime_error& e) {
    return fallaPaso("Generar XML", e.what());
  }
  estado.setVisible(true);
  estado.setCaption("Generando documento XML");
  std::string falla;
  // A support document keeps the document its payable's save built: the
  // reset is all this step does to it.
  if (clase->genxml != 0) {
    try {
      // A payroll row: its employee's document, or the adjustment it holds
      // built again from the employee's present lines.
      char letra = clase->genxml;
      if (clase->codigo == common::fe::CodigoUnico::Cune) {
        data::Recordset rs(conexion_, "SELECT fe_nom_tipo FROM movinv_cab_fe WHERE id = ?", {id});
        letra = !rs.eof() && rs["fe_nom_tipo"].str() == "103" ? 'J' : 'M';
      }
      falla = common::GENXML(linkageEmpresa().codigo.value(), std::string(1, letra),
                             conexionAdo().texto.trimmed(), std::to_string(ano),
                             static_cast<std::uint64_t>(cab), static_cast<std::uint64_t>(nit),
                             static_cast<std::uint64_t>(id));
    } catch (const data::DbError& e) {
      common::reportDbError("GENERAR-XML", e);
    }
  }
  estado.setVisible(false);
  // GENXML's own report of its failure, in its own words.
  if (!falla.empty()) msgBox(falla, common::kTituloBaseDatos, mb::kCritical);
  text("TXTROW").setText(std::to_string(fila));
  g.setRow(fila);
  // Signing tells whether there was a document to sign.
  return true;
}

// Only a document the record shows signed goes on to the authority: the
// chain stops here, and says why, when the signing left it unsigned.
bool FRMFE::FIRMAR_COMPROBANTE() {
  auto& estado = label("lblEstadoProc");
  estado.setVisible(true);
  lanzar(true, pasos().firmar, {archivoDatos_});
  estado.setCaption("Firmando Documento Electrónico y Empaquetando en Zip");
  forms::drawNow(*this);
  estado.setVisible(false);
  ponerFila(filaActual());
  try {
    data::Recordset rs(conexion_, "SELECT fe_firma_ok FROM movinv_cab_fe WHERE id = ?",
                       {claveFila()});
    if (!rs.eof() && rs["fe_firma_ok"].int64() == 1) return true;
  } catch (const data::DbError& e) {
    return fallaPaso("Firmar", e.what());
  }
  return fallaPaso("Firmar", "el documento no quedó firmado; no se envía a la DIAN");
}

bool FRMFE::VALIDAR_ZIP_DIAN() {
  auto& estado = label("lblEstadoProc");
  estado.setVisible(true);
  const int fila = filaActual();
  lanzar(false, pasos().enviar, {});
  estado.setCaption("Validando documento en WebService DIAN");
  forms::drawNow(*this);
  estado.setVisible(false);
  evaluarRespuesta();
  text("TXTROW").setText(std::to_string(fila));
  grid("TABMOV").setRow(fila);
  return true;
}

// Asks about the grid's current row, with the one operation of every class,
// and leaves TXTROW, the grid's row and the desk's voucher type as they were:
// the evaluation reads the row TXTROW names.
bool FRMFE::CONSULTAR_ZIP_DIAN() {
  auto& estado = label("lblEstadoProc");
  estado.setVisible(true);
  const auto& g = grid("TABMOV");
  const long long id = g.value(g.row(), col::kFeId).abs().toInt64();
  common::fe::correrPaso(common::fe::Programa::Taxwire, linkageEmpresa().codigo.value(),
                         static_cast<std::uint64_t>(id), "consulta", {}, common::fe::kSinLimite);
  estado.setCaption("Validando documento en WebService DIAN");
  forms::drawNow(*this);
  const bool aceptado = EVALUAR_SOAP_RESPONSE();
  estado.setVisible(false);
  return aceptado;
}

bool FRMFE::EVALUAR_SOAP_RESPONSE() { return evaluarRespuesta() == common::fe::Estado::Aceptado; }

// The stored answer shown (outside a batch) and judged by its status code:
// a refusal as processed before is no acceptance on the desk, whatever the
// record holds (the state query asks the authority about the document
// itself). An accepted document committed so and only then the row's cells
// set. No stored answer: a message, nothing marked.
common::fe::Estado FRMFE::evaluarRespuesta() {
  auto& g = grid("TABMOV");
  const int fila = filaActual();
  const long long id = claveFila();
  common::fe::Evaluacion ev;
  try {
    ev.respuesta = common::fe::respuestaGuardada(conexion_, static_cast<std::uint64_t>(id));
  } catch (const data::DbError& e) {
    fallaPaso("Evaluar respuesta DIAN", e.what());
    return common::fe::Estado::Reintentar;
  }
  if (!ev.respuesta) {
    fallaPaso("Evaluar respuesta DIAN", "no hay respuesta de la DIAN guardada para el documento");
    return ev.estado;
  }
  ev.estado = common::fe::juzgar(ev.respuesta, std::string());
  g.setTextMatrix(fila, col::kRespEnvio, ev.respuesta->acuse);
  g.setTextMatrix(fila, col::kRespConsulta, ev.respuesta->consulta);
  if (lote_ == 'N')
    msgBox(common::fe::textoRespuestaAncho(*ev.respuesta, true), kTituloRespuesta,
           mb::kInformation);
  if (ev.estado != common::fe::Estado::Aceptado) return ev.estado;
  try {
    common::fe::marcarAceptado(conexion_, static_cast<std::uint64_t>(id));
  } catch (const data::DbError& e) {
    fallaPaso("Evaluar respuesta DIAN", e.what());
    return common::fe::Estado::Reintentar;
  }
  for (int c : {9, 10, 11, col::kFin}) g.setTextMatrix(fila, c, "1");
  return ev.estado;
}

bool FRMFE::GENERAR_QR_COMPROBANTE() {
  auto& estado = label("lblEstadoProc");
  estado.setVisible(true);
  // One operation for every kind: the voucher-type selector is not read.
  lanzar(true, common::fe::claseGenxml('F')->pasos.qr, {archivoDatos_});
  estado.setCaption("Generando código QR para el comprobante");
  forms::drawNow(*this);
  estado.setVisible(false);
  return true;
}

// The print data file by the print class, then XSIGNER's PDF of it, also
// when the class left the path blank or could not print: the PDF column of
// the list shows, when it is read again, whether there is a PDF.
bool FRMFE::GENERAR_KWXPDF_COMPROBANTE() {
  const auto& g = grid("TABMOV");
  const int fila = filaActual();
  auto& estado = label("lblEstadoProc");
  estado.setVisible(true);
  records::Text<256> archivo;
  if (auto impresion = objects::create("PRINTKIT.CLSIMPDOC")) {
    records::Text<200> conexion(conexionAdo().texto.trimmed());
    records::Digits<9> empresa = linkageEmpresa().codigo;
    records::Text<5> modo;  // the standard print
    records::Text<5> tipo(g.textMatrix(fila, col::kTipo));
    records::Text<18> numero(g.textMatrix(fila, col::kNumero));
    std::string f;
    for (char ch : g.textMatrix(fila, col::kFecha))
      if (ch >= '0' && ch <= '9') f += ch;
    records::Digits<8> fecha;
    fecha = f.size() == 8 ? std::stoll(f) : 0;
    records::Text<512> logo = linkageLogoEmpresa().ruta;
    records::Digits<11> id;
    id = g.value(fila, col::kCabId).abs().toInt64();
    try {
      // Whatever the kind: a support document's type has the method print it
      // from its payable voucher.
      impresion->invoke("IMPVENFAC",
                        {conexion, empresa, modo, tipo, numero, fecha, logo, id, archivo});
    } catch (const objects::ObjectError&) {
      // The class reports its own failures; the path stays blank.
    }
  }
  archivoDatos_ = archivo.trimmed();
  estado.setCaption("Generando archivo PDF para el comprobante");
  forms::drawNow(*this);
  lanzar(true, pasos().pdf, {archivoDatos_});
  estado.setVisible(false);
  return true;
}

bool FRMFE::CONSULTAR_RANGO_PREFIJO() {
  // The query names no document: the key is the fixed "00000000001".
  auto& estado = label("lblEstadoProc");
  estado.setCaption("Generando Consulta en WebService DIAN");
  estado.setVisible(true);
  common::fe::correrPaso(common::fe::Programa::Taxwire, linkageEmpresa().codigo.value(),
                         std::string("00000000001"), "rangofactura", {}, common::fe::kSinLimite);
  estado.setVisible(false);
  return true;
}

bool FRMFE::GENERAR_CONTENEDOR() {
  auto& estado = label("lblEstadoProc");
  for (const char* texto :
       {"Firmando Documento Electrónico y Empaquetando en Zip", "Generando Contenedor XML"}) {
    estado.setCaption(texto);
    forms::drawNow(*this);
  }
  try {
    common::fe::generarContenedor(conexion_, static_cast<std::uint64_t>(claveFila()));
  } catch (const data::DbError& e) {
    return fallaPaso("Generar contenedor", e.what());
  }
  lanzar(true, pasos().contenedor, {archivoDatos_});
  ponerFila(filaActual());
  return true;
}

// The message shows the document's newest "Envio:" row as it stands once the
// mailing program returns (an earlier mailing's, when this one wrote none),
// or "Respuesta " alone when it has none.
bool FRMFE::ENVIAR_MAIL_COMPROBANTE() {
  const long long id = claveFila();
  auto& estado = label("lblEstadoProc");
  estado.setVisible(true);
  estado.setCaption("Enviando comprobante por correo");
  forms::drawNow(*this);
  lanzar(true, operacionMail_, {archivoDatos_});
  estado.setCaption("Evaluando Correo al cliente");
  forms::drawNow(*this);
  // The log is read in a batch too; only the message is the user's alone.
  try {
    const std::string envio = common::fe::ultimoEnvio(conexion_, static_cast<std::uint64_t>(id));
    if (lote_ == 'N')
      msgBox("Respuesta " + common::fe::hastaBarra(envio),
             "Validación procesos de Facturación Electrónica", mb::kInformation);
  } catch (const data::DbError& e) {
    if (lote_ == 'N')
      common::reportDbError("ENVIAR-MAIL-COMPROBANTE", e);
    else
      fallaPaso("Enviar correo", e.what());  // logged: a batch shows nothing
  }
  estado.setVisible(false);
  return true;
}

void FRMFE::VER_ARCHIVO(const char* operacion) {
  auto& estado = label("lblEstadoProc");
  estado.setCaption("Abriendo Archivo");
  estado.setVisible(true);
  forms::drawNow(*this);
  lanzar(true, operacion, {archivoDatos_});
  estado.setVisible(false);
}

// The authority's consultation page of the document, by the desktop's
// opener and only for an http(s) address that `llamada` (the row's id and
// the company) answers; any other answer is told with `sinEnlace`, when the
// operation has a message for it.
void FRMFE::abrirEnlace(const char* llamada, const char* metodo, const std::string& sinEnlace,
                        bool comoViene) {
  std::string enlace;
  const char* paso = metodo;
  try {
    data::Recordset rs(conexion_, llamada,
                       {claveFila(), static_cast<long long>(linkageEmpresa().codigo.value())});
    if (comoViene) {
      paso = "enlace";
      enlace = rs["enlace"].str();
    } else if (!rs.eof()) {
      enlace = rs["enlace"].str();
    }
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return;
  }
  // The address is started up to its last non-blank character.
  enlace = common::sinBlancosFinales(enlace);
  if (enlace.rfind("https://", 0) != 0 && enlace.rfind("http://", 0) != 0) {
    if (!sinEnlace.empty()) msgBox(sinEnlace, kTituloProceso, mb::kInformation);
    return;
  }
  forms::openUrl(enlace);
}

void FRMFE::MOSTRAR_HTTPDIAN() {
  // A blank link, or one that is no web address, opens nothing and says nothing.
  abrirEnlace("CALL sp_fe_verhttp(?, ?)", "MOSTRAR-HTTPDIAN", "", true);
}

// The marked rows' documents into the user's export list, replacing it in
// one transaction, then XSIGNER's "lotePdf" into the chosen folder, also with
// none marked.
void FRMFE::PROCESO_EXPORTAR_PDF() {
  const std::string carpeta = forms::folderDialog("Carpeta para almacenar archivos exportados");
  if (carpeta.empty()) return;
  const auto& g = grid("TABMOV");
  const long long usuario = static_cast<long long>(linkageUsuario().nit.value());
  std::vector<long long> ids;
  for (int i = 1; i < g.rows(); ++i)
    if (g.value(i, col::kMarcar).abs().toInt64() % 10 == 1)
      ids.push_back(g.value(i, kColFeid).abs().toInt64());
  auto& estado = label("lblEstadoProc");
  estado.setVisible(true);
  try {
    data::Transaction tx(conexion_);
    conexion_.execute("DELETE FROM tmp_exportapdf WHERE nit_user = ?", {usuario});
    for (long long id : ids)
      conexion_.execute("INSERT INTO tmp_exportapdf (id, nit_user) VALUES (?, ?)", {id, usuario});
    tx.commit();
  } catch (const data::DbError& e) {
    estado.setVisible(false);
    common::reportDbError("PROCESO-EXPORTAR-PDF", e);
    return;
  }
  estado.setCaption("Exportando documentos electrónicos");
  forms::drawNow(*this);
  common::fe::correrPaso(common::fe::Programa::Xsigner, linkageEmpresa().codigo.value(),
                         common::fe::digitos(static_cast<unsigned long long>(usuario), 14),
                         "lotePdf", {carpeta}, common::fe::kSinLimite);
  estado.setVisible(false);
}

void FRMFE::procesarDocumento() {
  if (!filaDeDatos()) return;
  const int fila = filaActual();
  if (GENERAR_XML() && FIRMAR_COMPROBANTE()) VALIDAR_ZIP_DIAN();
  text("TXTROW").setText(std::to_string(fila));
  label("lblEstadoProc").setVisible(false);
}

void FRMFE::entregarDocumento() {
  // Only an accepted document is delivered; any other is passed over unsaid.
  if (!filaDeDatos() || !aceptado(filaActual())) return;
  entrega();
  label("lblEstadoProc").setVisible(false);
}

// A row stops at a failed XML or signing step: the next would sign or send
// the package of the document's earlier attempt, of other content.
void FRMFE::PRESENTAR_POR_LOTES() {
  lotes(false, [this] { return GENERAR_XML() && FIRMAR_COMPROBANTE() && VALIDAR_ZIP_DIAN(); });
}

// The delivery of an accepted document: every step runs, whatever the one
// before it did.
bool FRMFE::entrega() {
  GENERAR_QR_COMPROBANTE();
  GENERAR_KWXPDF_COMPROBANTE();
  GENERAR_CONTENEDOR();
  operacionMail_ = "EnviarMail";
  return ENVIAR_MAIL_COMPROBANTE();
}

void FRMFE::ENTREGAR_POR_LOTES() {
  lotes(true, [this] { return entrega(); });
}

// Rows chosen by "Programado" (all) or "Marca Manual" (the last digit of the
// mark 1), taken when their acceptance is `aceptados`.
void FRMFE::lotes(bool aceptados, const std::function<bool()>& cadena, const Lote& lote) {
  const auto& g = grid("TABMOV");
  const bool programado = option("optPrograma").value();
  const bool marcaManual = option("optMarca").value();
  lotesFilas(
      [&](int i) {
        const long long marca = programado    ? 1
                                : marcaManual ? g.value(i, col::kMarcar).abs().toInt64() % 10
                                              : 0;
        const bool fin = g.value(i, col::kFin).abs().toInt64() % 10 == 1;
        return fin == aceptados && marca == 1;
      },
      cadena, lote);
}

// One driver: a row's chain stops where it says so, the batch goes on with
// the next row. The batch flag keeps the steps' answers off the screen when
// the item sets it; the counter shows when the item makes it visible.
void FRMFE::lotesFilas(const std::function<bool(int fila)>& tomar,
                       const std::function<bool()>& cadena, const Lote& lote) {
  const int n = grid("TABMOV").rows();
  if (lote.enLote) lote_ = 'S';
  if (lote.contador)
    for (const char* c : {"lblLotes", "lblConteo"}) control(c).setVisible(true);
  for (int i = 1; i < n; ++i) {
    text("TXTROW").setText(std::to_string(i));
    label("lblConteo").setCaption(std::to_string(i));
    forms::drawNow(*this);
    if (tomar(i)) cadena();
  }
  lote_ = 'N';
}

}  // namespace teskal::einvoice
