#pragma once
// The inventory document (movinv_cab_YYYY) for every module: its save, void
// and delete inside the caller's transaction, as the voucher kernel
// (common/comprobante/comprobante_contable.h) does for vouchers.
//
//   common::DocumentoGrabado hecho;
//   data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
//     hecho = common::grabarDocumento(tx, documento, paso);
//     ...what the kind writes besides, with hecho.cabId and hecho.lineas...
//   });
//
// The save checks the period of the date, numbers the document (the type's
// counter, or the typed number with the counter row locked so two saves of
// one number are checked one after the other), writes the header, the lines,
// their serials and lots, the side rows of its kind, and posts its voucher
// through grabarComprobante under the document's origin and header id.
//
// The delete walks the one list of tables with rows of a document, so no kind
// leaves rows behind; the stock and the lots come back with the rows, as the
// balances are read from them. The vouchers the document posted are voided
// or deleted with it through the voucher kernel. A refusal throws
// ComprobanteRechazado with the text to show; a failure of the database
// throws data::DbError, with `paso` naming the step for the standard message.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/transaction.h"
#include "platform/data/value.h"
#include "platform/records/decimal.h"

namespace teskal::common {

// How a child table names its document.
enum class Llave {
  CabId,      // a year table (YYYY) with the header's cab_id
  AnioCabId,  // a table of all years with cab_ano and cab_id
  Registro    // the electronic record (cab_ano, cab_id): only its routine deletes it
};

struct TablaHija {
  const char* tabla;
  Llave llave;
  bool porLinea = false;  // its rows name a line (det_id): they go with a line taken off
};

// Every table with rows of an inventory document, deleted with it. A module
// that keeps rows of a document (payments, lots, serials, delivery data,
// production...) adds its table here; a test over the schema finds one left
// out.
inline constexpr TablaHija kTablasHijas[] = {
    {"movinv_det_YYYY", Llave::CabId, true},   {"movinv_ven_YYYY", Llave::CabId, true},
    {"movinv_fpg_YYYY", Llave::CabId},         {"movinv_ent_YYYY", Llave::CabId},
    {"movinv_man_YYYY", Llave::CabId, true},   {"movinv_kwx_YYYY", Llave::CabId, true},
    {"movinv_ser_YYYY", Llave::CabId, true},   {"movinv_lot_YYYY", Llave::CabId, true},
    {"movinv_quorvantis_YYYY", Llave::CabId},  {"movinv_imp_YYYY", Llave::CabId, true},
    {"movinv_med_YYYY", Llave::CabId, true},   {"movinv_ccm_YYYY", Llave::CabId},
    {"movinv_odp_YYYY", Llave::CabId, true},   {"movinv_cab_fe", Llave::Registro},
    {"movinv_rel_facturas", Llave::AnioCabId}, {"movinv_leg", Llave::AnioCabId},
};

// A column of its kind and its value: a header or line column beyond those
// every document writes, or a column of a side row.
struct Campo {
  const char* columna;
  data::Value valor{};
};

// A line (movinv_det_YYYY), its quantity and total signed as stored: an
// issue's are negative.
struct LineaDocumento {
  std::string cod{};
  int bod = 0;
  Decimal cantidad{}, cosuni{}, total{};
  std::string codiva{};
  Decimal poriva{};
  std::string comenta{};
  int inv = 1, ser = 0, lot = 0;
  std::vector<Campo> otros{};  // the same columns on every line of the document
};

// A serial (movinv_ser_YYYY) or a lot (movinv_lot_YYYY) of the line
// `linea` (its index in the document's lines).
struct SerieDocumento {
  std::size_t linea = 0;
  std::string serie{}, marca{}, motor{}, chasis{}, color{};
  long long anof = 0, anom = 0;
};

struct LoteDocumento {
  std::size_t linea = 0;
  std::string lote{};
  data::Value fecprod{}, fecven{};  // 'yyyy-mm-dd'; null: none
  Decimal cantidad{};
};

// Rows of a side table of its kind (delivery data, sales values, payments,
// production...), one of kTablasHijas, each with the header's cab_id (and
// cab_ano in a table of all years, the invoice registry) and, when
// `porLinea`, the det_id of its line.
struct FilaLateral {
  std::size_t linea = 0;
  std::vector<Campo> campos{};  // the same columns on every row
};

struct FilasLaterales {
  const char* tabla;  // as kTablasHijas names it
  const char* paso;
  bool porLinea = false;
  std::vector<FilaLateral> filas{};
  const char* columnaNumero = nullptr;  // given: the column of each row that takes its number
  // A change keeps the document's stored rows of the table and adds these.
  bool agregar = false;
  // Where the kind names the storing of its rows apart: a value refused for
  // one of their columns is named by that column, any other failure by this;
  // none: every failure by `paso`.
  const char* pasoFilas = nullptr;
};

// Its voucher: the type and number are the document's, and so are the date
// and signatures. A line's control document with a blank number is the
// document's own number.
struct AsientoDocumento {
  const char* origen = nullptr;  // mov_origen, one of common/comprobante/origenes.h
  std::uint64_t tercero = 0;
  std::string concepto{};
  std::vector<LineaComprobante> lineas{};
  bool sinLineas = false;       // as Comprobante::sinLineas
  bool numeroRepetido = false;  // as Comprobante::numeroRepetido
};

// The steps of the save as its failure message names them.
struct PasosDocumento {
  const char* periodo = "ESCRIBIR-CABEZA";
  const char* numero = "SACAR-PROXIMO-COMPRO";
  const char* cabeza = "ESCRIBIR-CABEZA";
  // The rest of the header, once the type's counter gave its number, named
  // by that number: its 18 digits with leading zeros and two blanks.
  bool cabezaPorNumero = false;
  const char* lineas = "ALMACENAR-DETALLE-IN";
  const char* idsLineas = "TRAE-PROXIMO-ID DETA";
  const char* series = "ALMACENAR-SERIE";
  const char* lotes = "ALMACENAR-LOTES";
  const char* asiento = "ACTUALIZAR-DETALLE-C";
  // The voucher's lines, where the kind names them apart from its header;
  // none: as the header.
  const char* asientoLineas = nullptr;
};

struct Documento {
  std::uint32_t empresa = 0;
  std::string usuario{};
  std::string tipo{};
  std::string numero{};     // typed; taken from the type's counter when `numerar`
  bool numerar = false;     // com_controla 1
  bool numeroLibre = true;  // the number is refused when the year already holds it
  // A counter of 0 gives a blank number (and moves to 1), and a blank typed
  // number is kept; otherwise both are refused.
  bool numeroEnBlanco = false;
  // The header's crea_fecha and modif_fecha carry the stamp's date only;
  // with `fechaSolaLineas`, the new lines' too.
  bool fechaSola = false;
  bool fechaSolaLineas = false;
  // A header of the same unit of work, company and year whose time this one
  // takes (a production exit shares its entry's); 0: the clock's.
  std::uint32_t horaDe = 0;
  int fecha = 0;  // yyyymmdd
  std::uint64_t nit = 0;
  std::string comenta{};
  std::string ctrlTipo{}, ctrlNumero{};  // the control document
  bool ctrlPropio = false;               // a blank control type or number is the document's own
  int ctrlVence = 0;                     // yyyymmdd; 0: none
  std::string suc{}, cen{}, proy{};
  std::string elaboro{}, reviso{}, aprobo{};
  std::vector<Campo> otros{};  // header columns of its kind
  std::vector<LineaDocumento> lineas{};
  std::vector<SerieDocumento> series{};
  std::vector<LoteDocumento> lotes{};
  std::vector<FilasLaterales> laterales{};
  std::optional<AsientoDocumento> asiento{};  // none: it posts nothing
  PasosDocumento pasos{};
  std::string token{};  // its capture's save token (cab_token,
                        // common/comprobante/token_grabacion.h); blank: none
  // It may have no lines: its header and side rows only (a production exit
  // with nothing to consume, an imported invoice of no sales line).
  bool sinLineas = false;
};

struct DocumentoGrabado {
  std::uint32_t cabId = 0;
  std::string numero;
  std::vector<std::uint32_t> lineas;  // det_id of each line, in order
  std::uint32_t movId = 0;            // its voucher; 0 none
};

// The refusal of a number the year already holds, with the date of the
// document that carries it, so a kind that words it its own way can.
class NumeroUsado : public ComprobanteRechazado {
 public:
  explicit NumeroUsado(std::string fecha)
      : ComprobanteRechazado(
            "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + fecha),
        fecha_(std::move(fecha)) {}
  const std::string& fecha() const { return fecha_; }

 private:
  std::string fecha_;
};

// The document's number inside the save's transaction: the type's counter
// when `numerar`, else the typed one, with the type's counter row locked. A
// blank typed number is refused, and, with `libre`, one the year holds. A
// counter at 0 gives what `cero` says (siguienteNumero): a blank number is
// returned as it is, looked up in no year. With
// `blancoTecleado` a blank typed number is kept (given `numeroEnBlanco`
// too), looked up in no year.
std::string numerarDocumento(data::Transaction& tx, std::uint32_t empresa, const std::string& tipo,
                             const std::string& numero, bool numerar, bool libre, int ano,
                             CeroDelContador cero = CeroDelContador::rehusado,
                             bool blancoTecleado = false);

DocumentoGrabado grabarDocumento(data::Transaction& tx, const Documento& doc, std::string& paso);

// A stored document saved again over its own id (an order or a quotation
// opened to change): it keeps its id and number. The header takes the
// columns `cabeza` names, stamped changed; the lines taken off go with their
// rows in every child table that names a line; each side table of
// doc.laterales has the document's rows replaced by the ones given, but a
// table of lines, whose rows given are the new lines' (doc.lineas), and one
// marked `agregar`, whose rows given are added to the stored ones; the new
// lines are written as a new document's are. The lines kept are the kind's to rewrite: other
// documents name them by det_id and their legalised quantities stay on them.
struct CambioDocumento {
  std::uint32_t cabId = 0;
  std::vector<Campo> cabeza{};
  std::vector<std::uint32_t> quitadas{};  // det_id of the lines taken off
  // The lines taken off leave their rows of the other tables where they are
  // (a kind whose own statement deletes the line rows alone).
  bool quitadasSinFilas = false;
  // The new lines' stamps carry the date alone.
  bool fechaSolaLineas = false;
  // The refusals when the header, or a line taken off, is no longer there.
  const char* noExiste = "El documento fue modificado por otro usuario";
  const char* modificado = "El documento fue modificado por otro usuario";
};

// `numero` and `lineas` of the answer: the stored number and the new lines'.
// The period of doc.fecha is checked; a change posts nothing (doc.asiento is
// refused), so its vouchers are the kind's own.
DocumentoGrabado cambiarDocumento(data::Transaction& tx, const Documento& doc,
                                  const CambioDocumento& cambio, std::string& paso);

struct DocumentoInventario {
  std::uint32_t empresa = 0;
  int anio = 0;             // of its tables
  std::uint32_t id = 0;     // cab_id
  std::string usuario;      // who voids it (modif_usuario)
  std::string fechaCambio;  // modif_fecha of a void, 'yyyy-mm-dd'; blank: now
  // The vouchers it posted, by its id (mov_origen_id) and its origin; no
  // origin, none. A desk that lists documents posted by several modules
  // names them, whatever their origin, by the header's type and number.
  const char* origen = nullptr;
  // Other origins its vouchers may carry: an invoice's, a contract's, a
  // register's sale.
  std::vector<const char*> otrosOrigenes;
  bool porTipoYNumero = false;
};

// The document a desk picked in its list (cab_id `id`), voided or deleted by
// `usuario`: a desk lists documents of several modules, so its vouchers are
// named by the header's type and number.
inline DocumentoInventario documentoDelEscritorio(std::uint32_t empresa, int anio, std::uint32_t id,
                                                  const std::string& usuario) {
  DocumentoInventario d;
  d.empresa = empresa;
  d.anio = anio;
  d.id = id;
  d.usuario = usuario;
  d.porTipoYNumero = true;
  return d;
}

// What a kind gives back to other documents, in the same transaction: after
// the header and its vouchers are voided, or before the rows of a delete go.
// A kind's own checks run before the kernel, with the header read under lock.
using PasoPropio = std::function<void()>;

// 'Anulado' on the header, stamped with the user and the day, and on its
// vouchers. False when the header is not there (nothing changed).
bool anularDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                     const PasoPropio& propio = {});

// The header with every child row, the records of what other documents took
// of it, and its vouchers with their lines and detail rows. False when the
// header is not there (nothing changed).
bool eliminarDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                       const PasoPropio& propio = {});

// A stored sales document's void and delete, each one transaction on the
// caller's connection, through the kernel with what a sales document gives
// back: what it took of delivery notes, orders and quotations goes back to
// them (sp_kernel_deslegalizar after the void; the kernel's delete gives it
// back itself), and an invoice or a return leaves the registry of invoiced
// documents.
//
//   if (!common::anularDocumento(conexion_, doc, paso)) ...the document is gone...
//
// A failure of the database is thrown as data::DbError with everything rolled
// back; the step that failed is in `paso` for the standard message.
struct DocumentoVenta {
  std::uint32_t empresa = 0;
  int anio = 0;          // of its tables
  std::uint32_t id = 0;  // cab_id
  std::string clase;     // "COT", "PED", "REM", "FAC" or "DFC"
  std::string tipo;      // cab_tip
  std::string numero;    // cab_num
  std::string usuario;   // who voids it
};

// 'Anulado' on the header; for an invoice, a return or an order's advance
// also on its accounting voucher. False when the header is not there
// (nothing changed).
bool anularDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso);

// The header with every child row and its accounting voucher. False when the
// header is not there (nothing changed).
bool eliminarDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso);

}  // namespace teskal::common
