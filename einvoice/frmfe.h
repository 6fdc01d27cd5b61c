#pragma once
// FRMFE, "Facturación Electrónica": the electronic-documents desk. It lists
// the company's electronic documents of one voucher type (invoices and notes,
// payroll documents, support documents, or the documents received from
// suppliers) with their progress, filtered by dates, number, third party and
// state, and opens the settings, the numbering resolutions, the numbering
// check and the e-mail and answer dialogs from its menus. The issued and the
// received lists share one grid of 30 columns, numbered as the desk's steps
// read them; a layout per kind of list changes only captions and hidden flags.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/fe/clases.h"
#include "common/fe/proceso.h"
#include "einvoice/importar_facturas.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"

namespace teskal::common {
struct ResultadoOdbc;
class HojaCalculo;
}  // namespace teskal::common

namespace teskal::einvoice {

// Grid columns the desk's steps read by number.
namespace col {
constexpr int kFila = 0, kTipo = 1, kNumero = 2, kFecha = 3, kNit = 4, kNombre = 5;
constexpr int kMunicipio = 6, kMarcar = 7, kDocumentos = 8, kZipKey = 16, kRespConsulta = 17;
constexpr int kFin = 18, kRespEnvio = 19, kCabId = 20, kAno = 21, kEmail = 23, kFeId = 24;
constexpr int kTotal = 30;
}  // namespace col

// How a batch item of the desk runs its walk: with the batch flag "S" (the
// steps' answers off the screen) and with the row counter made visible.
struct Lote {
  bool enLote = true;
  bool contador = true;
};

class FRMFE : public forms::Form {
 public:
  FRMFE();

  // The chosen entry's kind letter ("F", "S", "N", "P"; blank for none).
  char tipoLista() const { return tipo_; }

  // The desk's two grid layouts (issued documents, received documents).
  void HABILITAR_FORMATO_FE();
  void HABILITAR_FORMATO_PRV();

  // The processing steps (frmfe_proceso.cpp), each on the row in TXTROW; true
  // when the step is done. A failure is told to the user, or during a batch
  // logged in tmp_fe_log; either way it names the step and the document.
  bool GENERAR_XML();
  bool FIRMAR_COMPROBANTE();
  bool VALIDAR_ZIP_DIAN();
  bool CONSULTAR_ZIP_DIAN();
  // True when the stored answer accepts the document, by the pipeline's
  // rule (common/fe/proceso.h): the one the sales save judges by.
  bool EVALUAR_SOAP_RESPONSE();
  bool GENERAR_QR_COMPROBANTE();
  bool GENERAR_KWXPDF_COMPROBANTE();
  bool GENERAR_CONTENEDOR();
  // TAXWIRE "rangofactura": the company's numbering ranges into fe_rangos;
  // false (told) when it failed.
  bool CONSULTAR_RANGO_PREFIJO();
  bool ENVIAR_MAIL_COMPROBANTE();
  void VER_ARCHIVO(const char* operacion);
  void MOSTRAR_HTTPDIAN();
  void PROCESO_EXPORTAR_PDF();
  // The chains over the list: not-accepted rows presented (XML, signature,
  // sending), accepted rows delivered (QR, PDF, container, mail).
  void PRESENTAR_POR_LOTES();
  void ENTREGAR_POR_LOTES();
  // The chains on the current row ("Procesar Documento", "Entregar Documento").
  void procesarDocumento();
  void entregarDocumento();

  // The received side (frmfe_recibidos.cpp). TAXWIRE "consultaprv": the
  // document of `cufe` loaded for the company, "" when it was, else the reason,
  // told in a message; outside a spreadsheet load (`hoja`) the list follows.
  std::string EXTRAER_DIAN_PROVEEDOR(const std::string& cufe, bool hoja);
  // The event of CODIGO-EVENTO on the row in TXTROW: built, signed by XSIGNER
  // "FirmarAppr", sent by TAXWIRE "eventoappr", the document's flags set from
  // the answers and the answer judged; true when the authority accepted it.
  bool GENERAR_XML_EVENTO();
  // The stored answer to the event shown (outside a batch) and, accepted,
  // marked in the row's event column.
  bool EVALUAR_SOAP_RESPONSEPRV();
  void MOSTRAR_HTTPPRV();

  // The invoice imports (frmfe_importar.cpp): the origin database's invoices
  // between the two dates, and a workbook's as the voucher type chosen.
  void IMPORTAR_FACTURAS();
  void IMPORTAR_FACTURAS_XLS();

 private:
  // An invoice as the import read it, or why it refused it.
  struct FacturaLeida {
    std::string nombre;  // how the refusal list names it
    // The progress caption while it is posted: the origin's its number, the
    // workbook's the last row read of it.
    std::string progreso;
    importacion::Factura factura;
    std::string rechazo;  // the workbook's: why it is listed and not posted
    // The origin's: a value the server refuses at its header or payment,
    // told as that failure when the invoice is posted.
    std::optional<data::DbError> falla;
    bool existente = false;  // the year already holds it: its rows passed over
  };
  // The origin's rows walked once, each invoice posted once its last row is
  // read (`cuentas`: the receivable account of each year looked up so far);
  // false when a failure ended the run (told). `paso` names the work in hand
  // when the database fails while the rows are read.
  bool recorrerOrigen(const common::ResultadoOdbc& r, std::map<int, std::string>& cuentas,
                      std::string& paso);
  // The workbook's rows read in order, each invoice handed to `cerrar` as
  // soon as its last row is read; false when `cerrar` ended the run.
  bool leerHoja(const common::HojaCalculo& hoja, const std::string& tipo,
                const std::function<bool(const FacturaLeida&)>& cerrar);
  // One invoice posted (`cuentas`: the receivable account of each year, looked
  // up once a run). With `rechazos` (the workbook's) a refused invoice is
  // listed there and the run goes on; without, a refusal is told as the
  // database's failures are and ends the run. False when the run ends.
  bool grabarImportada(const FacturaLeida& fl, std::map<int, std::string>& cuentas,
                       std::vector<std::string>* rechazos);
  // The end of a workbook's run: the refused invoices listed.
  void listarRechazos(const std::vector<std::string>& rechazos);
  void estadoImportacion(const std::string& texto);

  void controles();
  void menus();
  void eventos();

  void abrir();
  void SACAR_TIEMPOS_ESPERA();
  void CARGAR_CBOCOM();
  void MOSTRAR_REGISTROS();
  bool listar(const char* llamada, std::initializer_list<data::Value> argumentos, bool emitidos);

  // Event procedures built here.
  void cambioTipo();
  void estado(char letra);
  void modoProceso(bool lista);
  void lista();
  void antesDeEditar(forms::EventArgs& a);
  void despuesDeEditar(forms::EventArgs& a);
  void soltarRaton(forms::EventArgs& a);
  void teclaGrid(forms::EventArgs& a);
  void teclaNit(forms::EventArgs& a);
  void marcar(int valor);
  void verDian();
  void verMail();
  void verResoluciones();
  void controlConsecutivo();
  // A processing step whose procedure lives apart: refused for an accepted
  // document when `siAceptado`, otherwise called by its name.
  void proceso(const char* nombre, bool siAceptado = false);
  // The rows TXTROW may name for a step to run: listed ones, the header row
  // too, or any (a row no longer listed reads as empty cells, the id 0).
  enum class Filas { listadas, conCabecera, todas };
  // A step of frmfe_proceso.cpp on the current row, refused for an accepted
  // document when `siAceptado`, run only on the rows `filas` names.
  void paso(bool (FRMFE::*procedimiento)(), bool siAceptado = false, Filas filas = Filas::listadas);
  // The grid's current row moved to `fila`, when the grid still has it.
  void ponerFila(int fila);
  // True (and said) when the current row's document is already accepted.
  bool rechazaAceptado();

  // One run of an outside program on the current row's document, for as long
  // as it takes; how it ended is not examined.
  void lanzar(bool xsigner, const std::string& operacion, const std::vector<std::string>& extra);
  bool fallaPaso(const std::string& paso, const std::string& razon);
  // The stored answer of the row's document shown and judged; an accepted
  // one marked in its record and the row.
  common::fe::Estado evaluarRespuesta();
  long long claveFila() const;
  // The outside programs' operations for the kind of the voucher type chosen
  // in the selector (payroll or any other), which becomes the desk's current one.
  const common::fe::Pasos& pasos();
  bool entrega();
  std::string nombreDocumento() const;
  void lotes(bool aceptados, const std::function<bool()>& cadena, const Lote& lote = {});
  // The batch driver: `cadena` on every row `tomar` takes.
  void lotesFilas(const std::function<bool(int fila)>& tomar, const std::function<bool()>& cadena,
                  const Lote& lote = {});
  // `comoViene`: the answer's first row read as it stands (no row, or no
  // field "enlace", a failure named "enlace"); otherwise no row is no link.
  void abrirEnlace(const char* llamada, const char* metodo, const std::string& sinEnlace,
                   bool comoViene);

  void cargarPorCufe();
  void cargarDesdeExcel();
  // "Ya existe documeto (...)" of the company's document of `cufe`; nothing
  // when it is not loaded. A database failure throws.
  std::optional<std::string> yaCargado(const std::string& cufe);
  void enviarEvento(const char* codigo);
  void verRespuestaEvento(const char* evento);
  void eventosPorLote(const char* codigo);
  void eliminarRecibido(int fila);
  // Ctrl+F: the date FRMPIDEFECHA accepted onto the marked issued documents.
  void cambiarFechas();

  int filaActual() const;
  bool filaDeDatos() const;
  bool aceptado(int fila) const;
  std::string textoElegido() const;
  // A date box's value, the eight-digit number year, month, day, as the ten
  // characters "yyyy/mm/dd" the listings and the procedures take.
  std::string fechaDeCaja(const char* caja) const;

  data::Connection conexion_;  // CONEXION-ADO
  std::string perfil_;         // ALLUSERSPROFILE
  char flagApertura_ = 'N';
  char flagCombo_ = ' ';
  char estado_ = 'T';       // T, D, M, Q
  std::string anoListado_;  // the year of the last listing's from-date: the F7 search's
  std::string codigo_;
  char tipo_ = ' ';
  std::string prefijo_;
  // The waits as fe_config holds them when the desk opens: every outside
  // program is waited for until it ends, whatever they say.
  long long esperaFirma_ = 0, esperaDian_ = 0, esperaMail_ = 0;
  std::string navegador_;
  char lote_ = 'N';           // "S" while a batch runs: no per-document messages
  std::string archivoDatos_;  // the print data file the PDF step left
  std::string operacionMail_ = "EnviarMail";
  std::string codigoEvento_ = "030  ";  // CODIGO-EVENTO: the event and a claim's reason
  std::string archivoHoja_;             // the workbook last chosen
  // The product and tax data of the origin's last income row, which a row
  // of another kind takes; kept from one import to the next.
  importacion::Linea ultimoIngreso_;
};

}  // namespace teskal::einvoice
