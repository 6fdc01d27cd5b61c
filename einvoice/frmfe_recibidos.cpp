// The desk's received side: documents suppliers sent the company loaded from
// the authority by their CUFE, one typed or every row of the authority's
// spreadsheet, through TAXWIRE "consultaprv" (the one place a received
// document enters: the desk never reads one itself); their events built by
// the database, signed by XSIGNER and sent by TAXWIRE, one row or the marked
// rows; the authority's page of a document; and a document's delete. Also
// the issued side's date change of the marked documents.
#include <algorithm>
#include <fstream>
#include <string>

#include "common/fe/proceso.h"
#include "common/fe/programas.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/report/traetemp.h"
#include "common/session/session_records.h"
#include "common/spreadsheet/hoja_calculo.h"
#include "einvoice/einvoice_records.h"
#include "einvoice/frmcapcufe.h"
#include "einvoice/frmfe.h"
#include "einvoice/frmpidefecha.h"
#include "einvoice/texto.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/records/utf8.h"

namespace teskal::einvoice {

using namespace forms;

namespace {

constexpr const char* kTituloCargue = "Valida factura proveedor";
constexpr const char* kTituloEventos = "TeskalERP - Documentos electrónicos";
constexpr const char* kTituloUltimaRespuesta = "Última respuesta DIAN sobre el Documento";
constexpr int kColIdPrv = 15;

// The grid's column of an event's state: 030 "ARF", 032 "RBS", 033 "ACE",
// every claim (031) "REC".
int columnaEvento(std::string_view evento) {
  return evento == "030" ? 10 : evento == "032" ? 11 : evento == "033" ? 12 : 13;
}

// A text blank-padded (or cut) to `ancho` characters.
std::string rellenar(std::string_view texto, std::size_t ancho) {
  std::u32string c = records::decodeUtf8(texto);
  c.resize(ancho, U' ');
  return records::encodeUtf8(c);
}

std::string sinBlancosFinales(std::string t) {
  t.erase(t.find_last_not_of(' ') + 1);
  return t;
}

// The company's tax id from its edited session field ("901,458,732").
long long nitEmpresa() {
  std::string cifras;
  for (char ch : linkageOtrosEmpresa().nit.str())
    if (ch >= '0' && ch <= '9') cifras += ch;
  return cifras.empty() || cifras.size() > 18 ? 0 : std::stoll(cifras);
}

}  // namespace

std::optional<std::string> FRMFE::yaCargado(const std::string& cufe) {
  // What the message names is read from the document as the supplier
  // issued it.
  data::Recordset rs(
      conexion_,
      "SELECT EXTRACTVALUE(fep_xml, '//Invoice/cbc:ID') AS doc_num, "
      "EXTRACTVALUE(fep_xml, '//Invoice/cbc:IssueDate') AS doc_fec, "
      "EXTRACTVALUE(fep_xml, "
      "'//Invoice/cac:AccountingSupplierParty/cac:Party/cac:PartyLegalEntity/"
      "cbc:RegistrationName') AS doc_prv FROM movinv_cab_fe_prv WHERE empresa = ? AND "
      "fep_cufe = ?",
      {static_cast<long long>(linkageEmpresa().codigo.value()), cufe});
  if (rs.eof()) return std::nullopt;
  return "Ya existe documeto (" + rellenar(rs["doc_num"].str(), 18) + "-" +
         rellenar(rs["doc_fec"].str(), 10) + "-" + rellenar(rs["doc_prv"].str(), 100) + ")";
}

// "Cargar documento con CUFE": only a CUFE the prompt accepted, not loaded yet.
void FRMFE::cargarPorCufe() {
  const OpenResult r = call("FRMCAPCUFE");
  if (!r) {
    common::reportOpenFailure(r);
    return;
  }
  const auto* prompt = dynamic_cast<const FRMCAPCUFE*>(r.form.get());
  if (!prompt || !prompt->aceptado()) return;
  const std::string cufe = sinBlancosFinales(linkageFeCufe().cufe.str());
  if (cufe.empty()) return;
  try {
    if (const auto existe = yaCargado(cufe)) {
      msgBox(*existe, kTituloCargue, mb::kCritical);
      return;
    }
  } catch (const data::DbError& e) {
    common::reportDbError("VERIFICA EXISTE DOC", e);
    return;
  }
  EXTRAER_DIAN_PROVEEDOR(cufe, false);
}

std::string FRMFE::EXTRAER_DIAN_PROVEEDOR(const std::string& cufe, bool hoja) {
  auto& estado = label("lblEstadoProc");
  estado.setVisible(true);
  estado.setCaption("Validando documento en WebService DIAN");
  forms::drawNow(*this);
  std::uint64_t trabajo = 0;
  try {
    conexion_.execute(
        "INSERT INTO tmp_control_feprov (tmp_pid, tmp_pmensaje, tmp_crea_usuario) "
        "VALUES (0, '', RTRIM(?))",
        {linkageUsuario().usuario.str()});
    trabajo = conexion_.lastIdentity();
  } catch (const data::DbError& e) {
    estado.setVisible(false);
    common::reportDbError("EXTRAER-DIAN-PROVEEDOR", e);
    return "No se pudo registrar el cargue del documento.";
  }
  const auto corrida =
      common::fe::correrPaso(common::fe::Programa::Taxwire, linkageEmpresa().codigo.value(),
                             trabajo, "consultaprv", {cufe}, common::fe::kSinLimite);
  estado.setVisible(false);
  long long pid = 0;
  std::string mensaje = "Sin registro de cargue en control feprov";
  try {
    data::Recordset rs(conexion_,
                       "SELECT tmp_pid, IFNULL(tmp_pmensaje, '') AS tmp_pmensaje FROM "
                       "tmp_control_feprov WHERE tmp_id = ?",
                       {trabajo});
    if (!rs.eof()) {
      pid = rs["tmp_pid"].int64();
      mensaje = corte(rs["tmp_pmensaje"].str(), 8192);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("EXTRAER-DIAN-PROVEEDOR", e);
    return "No se pudo leer el resultado del cargue.";
  }
  if (pid == 0) {
    // The box shows what the program stored, nothing when it stored nothing;
    // the spreadsheet's list still names why the row failed.
    msgBox(mensaje, kTituloCargue, mb::kCritical);
    if (mensaje.empty())
      return "No se pudo completar el paso Cargar documento del CUFE " + cufe +
             ": TAXWIRE consultaprv: " +
             (corrida == common::fe::Corrida::Hecha ? std::string("no dejó resultado")
                                                    : common::fe::textoCorrida(corrida)) +
             ".";
    return mensaje;
  }
  if (!hoja) MOSTRAR_REGISTROS();
  return "";
}

// "Cargar documentos desde Excel DIAN": every received invoice of the
// authority's spreadsheet (from row 2 to the first blank kind) not loaded
// yet, each row's outcome a line of the result list.
void FRMFE::cargarDesdeExcel() {
  const std::string archivo =
      forms::openFileDialog("Archivos para Importación Excel DIAN a Documentos Electrónicos",
                            "Archivos Excel|*.xl*", archivoHoja_);
  if (archivo.empty()) return;
  archivoHoja_ = archivo;
  for (const char* c : {"lblLotes", "lblConteo"}) control(c).setVisible(true);
  setMousePointer(pointer::kHourglass);
  // A list or a workbook that cannot be had ends the load, told.
  const auto sinCargue = [this](const std::string& texto) {
    setMousePointer(pointer::kDefault);
    for (const char* c : {"lblLotes", "lblConteo"}) control(c).setVisible(false);
    msgBox(texto, kTituloCargue, mb::kExclamation);
  };
  records::Text<256> ruta;
  TRAETEMP(records::Text<1>("R"), ruta);
  std::ofstream lista(ruta.trimmed());
  if (ruta.trimmed().empty() || !lista)
    return sinCargue("No se pudo crear la lista de resultados del cargue.");
  linkageListaArchivo().ruta = ruta.trimmed();
  common::HojaCalculo hoja;
  if (!hoja.abrir(archivo))
    return sinCargue("No se pudo leer el libro " + archivo + ": " + hoja.error());
  const long long propio = nitEmpresa();
  for (int f = 2;; ++f) {
    label("lblConteo").setCaption(std::to_string(f));
    forms::drawNow(*this);
    const std::string clase = corte(hoja.texto(f, 1), 30);
    if (clase.find_first_not_of(' ') == std::string::npos) break;
    const std::string cufe = corte(hoja.texto(f, 2), 200);
    const long long nit = static_cast<long long>(hoja.numero(f, 7)) % 100000000000000LL;
    // The group is compared up to its last letter: a cell padded with blanks
    // is still "Recibido".
    const std::string grupo = sinBlancosFinales(corte(hoja.texto(f, 16), 20));
    linkageFeCufe().cufe = cufe;
    std::string resultado;
    if (clase.rfind("Factura", 0) != 0 || nit == propio || grupo != "Recibido") {
      resultado = " Documento no válido para eventos RADIAN";
    } else {
      bool cargado = false;
      try {
        cargado = yaCargado(cufe).has_value();
      } catch (const data::DbError& e) {
        // Reported as the desk reports a failed step (a missing table on the
        // message line); the row goes on to the lookup, which the CUFE's
        // key keeps from storing a document twice.
        constexpr common::DbErrorReport kInforme{.silentMissingTable = true};
        if (common::reportDbError(kInforme, "VERIFICA EXISTE DOC", e) ==
            common::DbErrorCourse::Silent)
          text("txtMensaje").setText("Año Sin Tablas de Movimiento");
      }
      if (cargado) {
        resultado = " Ya existe el comprobante";
      } else {
        const std::string razon = EXTRAER_DIAN_PROVEEDOR(cufe, true);
        resultado = razon.empty() ? " Comprobante importado con éxito" : " " + razon;
      }
    }
    // The row number right-aligned in its 11 characters, the line filled
    // with blanks to its 900.
    const std::string numero = std::to_string(f);
    const std::string linea = corte(
        std::string(11 - std::min<std::size_t>(numero.size(), 11), ' ') + numero + resultado, 900);
    lista << linea << std::string(900 - records::decodeUtf8(linea).size(), ' ') << '\n';
  }
  lista.close();
  setMousePointer(pointer::kDefault);
  MOSTRAR_REGISTROS();
  common::callForm(*this, "FRMLISPROCESO");
  for (const char* c : {"lblLotes", "lblConteo"}) control(c).setVisible(false);
}

bool FRMFE::GENERAR_XML_EVENTO() {
  auto& g = grid("TABMOV");
  const int fila = filaActual();
  const std::string evento = codigoEvento_.substr(0, 3);
  const long long empresa = linkageEmpresa().codigo.value();
  auto& estado = label("lblEstadoProc");
  const auto paso = [&](const char* texto) {
    estado.setVisible(true);
    estado.setCaption(texto);
    forms::drawNow(*this);
  };
  // A failed data-access call: the standard report naming its method, in a
  // batch too; a missing table only on the message line. Either ends the
  // road; a server warning of code word 1 is passed over and the road goes on.
  const auto falla = [&](const char* metodo, const data::DbError& e) {
    constexpr common::DbErrorReport kInforme{.passOverCode1 = true, .silentMissingTable = true};
    const common::DbErrorCourse curso = common::reportDbError(kInforme, metodo, e);
    if (curso == common::DbErrorCourse::Silent)
      text("txtMensaje").setText("Año Sin Tablas de Movimiento");
    return curso == common::DbErrorCourse::GoOn;
  };
  paso("GENERANDO XML DEL EVENTO");
  const long long nit = g.value(fila, col::kNit).abs().toInt64() % 100000000000000LL;
  bool existe = true;
  try {
    data::Recordset rs(conexion_, "SELECT 1 FROM mae_terceros WHERE ter_nit = ?", {nit});
    existe = !rs.eof();
  } catch (const data::DbError& e) {
    if (!falla("Open", e)) return false;
  }
  if (!existe) {
    // A batch passes the row over unsaid.
    if (lote_ == 'S') return false;
    estado.setVisible(false);
    msgBox("No existe el proveedor en maestro de terceros", "TeskalERP - Valida proveedor",
           mb::kCritical);
    return false;
  }
  try {
    common::fe::generarEvento(conexion_, static_cast<std::uint64_t>(empresa),
                              static_cast<std::uint64_t>(claveFila()), codigoEvento_);
  } catch (const data::DbError& e) {
    if (!falla("Execute", e)) return false;
  }
  const auto correr = [&](common::fe::Programa programa, const char* operacion, long long espera) {
    return common::fe::correrPaso(programa, static_cast<std::uint64_t>(empresa),
                                  static_cast<std::uint64_t>(claveFila()), operacion, {evento},
                                  espera);
  };
  // Neither program's outcome is looked at: the flags and the answer shown
  // are what the database holds once both have run.
  const common::fe::Pasos& pasos = common::fe::claseEvento().pasos;
  paso("FIRMANDO XML DEL EVENTO");
  correr(common::fe::Programa::Xsigner, pasos.firmar, common::fe::kSinLimite);
  paso("VALIDANDO EVENTO EN WEBSERVICE DIAN");
  correr(common::fe::Programa::Taxwire, pasos.enviar, common::fe::kSinLimite);
  paso("ACTUALIZA ESTADOS");
  try {
    // Every flag from its stored answer (none leaves it 0), and the list's
    // flags with them, by the routine of the events' state.
    conexion_.execute("CALL sp_fe_estado_evento(?, ?, 'banderas', NULL)", {claveFila(), evento});
  } catch (const data::DbError& e) {
    if (!falla("Execute", e)) return false;
  }
  text("TXTROW").setText(std::to_string(fila));
  const bool aceptado = EVALUAR_SOAP_RESPONSEPRV();
  estado.setVisible(false);
  return aceptado;
}

bool FRMFE::EVALUAR_SOAP_RESPONSEPRV() {
  auto& g = grid("TABMOV");
  const int fila = filaActual();
  const std::string evento = codigoEvento_.substr(0, 3);
  common::fe::Evaluacion ev;
  try {
    ev = common::fe::evaluarEvento(conexion_, static_cast<std::uint64_t>(claveFila()), evento);
  } catch (const data::DbError& e) {
    return fallaPaso("Evaluar respuesta DIAN", e.description());
  }
  if (!ev.respuesta)
    return fallaPaso("Evaluar respuesta DIAN",
                     "no hay respuesta de la DIAN guardada para el evento " + evento);
  const common::fe::Respuesta& r = *ev.respuesta;
  // The row's note column shows the answer's application response; the
  // event is accepted when the answer is valid and its code "00".
  g.setTextMatrix(fila, 19, r.acuse);
  // An event the authority says it processed before is accepted too: sent
  // again it would be refused for ever.
  const bool aceptado = r.codigo.rfind("00", 0) == 0 ? r.valido.rfind("true", 0) == 0
                                                     : ev.estado == common::fe::Estado::Aceptado;
  if (aceptado) g.setTextMatrix(fila, columnaEvento(evento), "1");
  // In a batch nothing is shown: a refused row keeps 0 and can be sent again.
  if (lote_ == 'N')
    msgBox(common::fe::textoRespuestaAncho(r, true), kTituloUltimaRespuesta, mb::kInformation);
  return aceptado;
}

// A send item: the row's event once, while its column reads 0.
void FRMFE::enviarEvento(const char* codigo) {
  if (!filaDeDatos()) return;
  const int fila = filaActual();
  const std::string evento = std::string(codigo).substr(0, 3);
  if (grid("TABMOV").value(fila, columnaEvento(evento)) != Decimal(0)) return;
  codigoEvento_ = codigo;
  GENERAR_XML_EVENTO();
}

void FRMFE::verRespuestaEvento(const char* evento) {
  if (!filaDeDatos()) return;
  codigoEvento_ = std::string(evento) + "  ";
  EVALUAR_SOAP_RESPONSEPRV();
}

// A batch item: every marked row whose event is not accepted yet; the
// options "Programado" and "Marca Manual" do not count here.
void FRMFE::eventosPorLote(const char* codigo) {
  codigoEvento_ = codigo;
  const int columna = columnaEvento(std::string(codigo).substr(0, 3));
  const auto& g = grid("TABMOV");
  lotesFilas(
      [&](int i) {
        return g.value(i, col::kMarcar) == Decimal(1) && g.value(i, columna) != Decimal(1);
      },
      [this] { return GENERAR_XML_EVENTO(); });
}

// No message of its own: a document the database gives no web address for
// opens nothing.
void FRMFE::MOSTRAR_HTTPPRV() {
  if (!filaDeDatos()) return;
  abrirEnlace("CALL sp_fe_verhttp_prv(?, ?)", "MOSTRAR-HTTPPRV", "", false);
}

// The row's received document and its events go, unless the authority
// accepted one of them: the company answered the supplier with it.
void FRMFE::eliminarRecibido(int fila) {
  auto& g = grid("TABMOV");
  for (int c : {10, 11, 12, 13})
    if (g.value(fila, c) == Decimal(1)) {
      msgBox("El documento recibido tiene eventos aceptados por la DIAN; no se puede eliminar.",
             kTituloEventos, mb::kInformation);
      return;
    }
  const long long id = g.value(fila, kColIdPrv).abs().toInt64();
  std::uint64_t borrados = 0;
  try {
    // The document and its events, in one transaction, through the received
    // documents' writer, a definer routine.
    data::Transaction tx(conexion_);
    conexion_.execute("CALL sp_fe_borrar_recibido(?, ?, @fe_borrados)",
                      {id, static_cast<long long>(linkageEmpresa().codigo.value())});
    {
      data::Recordset rs(conexion_, "SELECT @fe_borrados AS n", {});
      borrados = static_cast<std::uint64_t>(rs["n"].int64());
    }
    tx.commit();
  } catch (const data::DbError& e) {
    common::reportDbError("Elimina registro", e);
    return;
  }
  if (borrados == 0) {
    msgBox("El registro ya no existe o fue aceptado por la DIAN; recargue la lista.",
           "TeskalERP - Confirma acción", mb::kInformation);
    return;
  }
  g.removeRow(fila);
}

// With "Marca Manual", every marked row not final gets the accepted date on
// its header and its voucher (sp_kernel_cambiar_fecha_fe, which refuses what it may
// not change); "Programado" changes no date. The grid shows the new dates at
// the next listing; only refused documents are told, each with its reason.
void FRMFE::cambiarFechas() {
  const OpenResult r = call("FRMPIDEFECHA");
  if (!r) {
    common::reportOpenFailure(r);
    return;
  }
  const auto* prompt = dynamic_cast<const FRMPIDEFECHA*>(r.form.get());
  if (!prompt || !prompt->aceptado()) return;
  const std::string nueva = linkageFeFecha().fecha.str();
  const long long empresa = linkageEmpresa().codigo.value();
  auto& g = grid("TABMOV");
  const bool marcaManual = option("optMarca").value();
  int cambiados = 0, rechazados = 0;
  std::string detalle;
  // Every row is shown as walked: "Programado" stops at the first,
  // "Lista externa" walks them all and takes none.
  for (int i = 1; i < g.rows(); ++i) {
    text("TXTROW").setText(std::to_string(i));
    label("lblConteo").setCaption(std::to_string(i));
    forms::drawNow(*this);
    if (option("optPrograma").value()) break;
    if (!marcaManual || g.value(i, col::kMarcar) != Decimal(1) ||
        g.value(i, col::kFin) != Decimal(0))
      continue;
    std::string motivo;
    try {
      // Each document its own unit: a refusal leaves the others changed.
      data::runUnitOfWork(conexion_, [&](data::Transaction&) {
        data::Recordset rs(conexion_, "CALL sp_kernel_cambiar_fecha_fe(?, ?, ?, ?, ?, ?)",
                           {empresa, corte(g.textMatrix(i, col::kTipo), 5),
                            corte(g.textMatrix(i, col::kNumero), 18), g.textMatrix(i, col::kFecha),
                            g.value(i, 25).abs().toInt64(), nueva});
        if (rs.eof() || rs["estado"].int64() != 1)
          motivo = rs.eof() ? "sin respuesta" : rs["mensaje"].str();
      });
    } catch (const data::DbError& e) {
      motivo = e.description();
    }
    if (motivo.empty()) {
      ++cambiados;
      continue;
    }
    ++rechazados;
    detalle += "\r\n" + nombreDocumento() + ": " + motivo;
  }
  if (rechazados == 0) return;
  msgBox("Fecha " + nueva + ": " + std::to_string(cambiados) + " documentos cambiados, " +
             std::to_string(rechazados) + " rechazados." + detalle,
         kTituloEventos, mb::kInformation);
}

}  // namespace teskal::einvoice
