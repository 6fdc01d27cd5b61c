#pragma once
// The invoice save of FRMFACTURA, as the form hands it over once its checks
// have passed: the document read from the capture and the form, the voucher
// built in memory, then everything written in one transaction.
//
//   grabar::Factura fac = ...;            // checks passed, voucher balanced
//   const auto hecha = grabar::escribirFactura(conexion, fac, contexto);
//
// escribirFactura takes the final number, saves through the inventory
// document kernel (common/documento/documento_inventario.h) the header, the payment
// forms, the delivery data, the lines with their sale values, projects,
// serials and lots and the voucher (origin 'ven', linked to the header), then
// writes the invoice relation, the patient, the legalisation and the
// electronic record, deletes the capture's work rows, and commits; on a
// refusal (ComprobanteRechazado) or a failure of the database (data::DbError)
// nothing stays written. `contexto` names the step in progress for the
// failure message.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/documento_inventario.h"
#include "common/report/imprimir_documento.h"
#include "platform/data/connection.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_fe.h"

namespace teskal::sales::grabar {

struct Pago {
  std::string forma;   // "Contado", "Crédito", "Anticipo"
  std::string cuenta;  // account code
  std::string tipo;    // cash: the payment type's name
  int dias = 0;
  Decimal valor;
  std::string descr;  // cash: document or cheque number
  int vence = 0;      // yyyymmdd: the document date for cash, the due date otherwise
  // yyyymmdd: the payment row's own due date (fpg_fecchq) when it is not
  // `vence`; 0: `vence`.
  int venceFila = 0;
  int fpago = 0;  // cash: the payment type's code
  // An advance row: the advance's document and where it was posted.
  std::string antTipo, antNumero, antSuc, antCen, antProy;
};

// The delivery data: company, contact, address, phone, city, date, time,
// comments, driver, plate.
struct Entrega {
  std::vector<std::string> campos;
  bool vacia() const { return campos.empty(); }
};

struct Linea {
  long long idTmp = 0;
  std::string cod;
  int bod = 0;
  Decimal cantidad;  // as captured (positive for a sale)
  Decimal cosuni, total;
  Decimal valoru, valort;
  std::string codiva;
  Decimal poriva;
  Decimal pordesc, valdesc;
  int inciva = 0;
  std::string comenta;
  int inv = 0, ser = 0, lot = 0;
  std::string codico;
  Decimal porico;
  int incico = 0;
  Decimal baseimp, peso;
  std::string proy;
  std::string kit, numKit;  // the kit the line was exploded from, and its number
  std::string mon;          // ven_mon: the currency id a quotation line is priced in
  // A travel service: the principal it is sold on behalf of (0: none).
  std::uint64_t mandante = 0;
  std::string concepto;  // ven_concepto when it is not the comment itself (blank)
};

// What the invoice legalises: the whole delivery notes of a group (their
// cab_id in the invoice's year and in the year before), or lines picked from
// one prior document of the invoice's year with the quantity of each.
// A prior line (and its lot row, 0 none) an invoice line was loaded from,
// with the quantity of the invoice lines still carrying it.
struct Fuente {
  int ano = 0;
  std::uint32_t cab = 0, det = 0;
  Decimal cantidad;
  std::uint32_t lot = 0;
};

struct Legalizacion {
  std::vector<std::uint32_t> grupo, grupoAnterior;
  // The lines of the group's documents the document takes (det_id, of the
  // year and of the year before); without them the documents are taken whole.
  std::optional<std::vector<std::uint32_t>> lineasGrupo, lineasGrupoAnterior;
  std::vector<Fuente> fuentes;
  // The source headers become 'Factura' and name the document; an order
  // leaves its quotation as it was.
  bool cierraFuentes = true;
  bool vacia() const { return grupo.empty() && grupoAnterior.empty() && fuentes.empty(); }
};

// The patient of a health company's invoice.
struct Paciente {
  std::uint64_t eps = 0, clinica = 0, doctor = 0, paciente = 0;
  std::string nombre, historia;
  int cirugia = 0;  // yyyymmdd, 0 none
};

// The patient the dialog left in LK-QUORVANTIS, for the company kind that
// records one; none when it gave neither an id nor a name.
std::optional<Paciente> pacienteCapturado();

// The server's time stamp of the audit columns (yyyy-mm-dd hh:mm:ss) and
// the Colombian legal time (-05:00 all year) the document states, hh:mm:ss.
struct Sello {
  std::string momento, hora;
};
Sello selloDelServidor(data::Connection& conn);

// A sales document saved through the inventory document kernel in the save's
// transaction; a locked month or closed year refused as "PERIODO BLOQUEADO. "
// and the reason.
common::DocumentoGrabado grabarDocumentoVenta(data::Transaction& tx, const common::Documento& d,
                                              std::string& contexto);

// The data file of a stored quotation or delivery note written by the print
// class's IMPVENCOT; its path as the class left it (blank: none), with
// `falla` saying why when there is no print class or the method failed.
std::string archivoImpresionCotizacion(const std::string& tipo, const std::string& numero,
                                       int fecha, std::uint32_t cabId, std::string& falla);

// The data file of a stored invoice or note (`modulo` "ven", a contract's
// "lumb ") written by the print class's IMPVENFAC, handed the company's logo
// as the caller's print takes it; its path, or blank with `falla` saying why:
// no print class, the method's failure, or no file. The print object is the
// process's kept one, its connections reused.
std::string archivoImpresionFactura(const char* modulo, const std::string& tipo,
                                    const std::string& numero, int fecha, std::uint32_t cabId,
                                    common::Logo logo, std::string& falla);

// A row of the travel invoice's accounting preview (VsFlexContab): its
// account, line type ("ST", "IV"...), withholding base and rate, and amount,
// in cents as the line capture keeps it.
struct FilaPrevia {
  std::string cuenta, tipo;
  Decimal base, porc, valor;
};

// The step names a failed write of the lines is told under, each form's as
// its save names them.
struct PasosLineas {
  const char* lineas = "ALMACENAR-DETALLE-IN";  // the movinv_det_ rows
  const char* ventas = "ALMACENAR-DETALLE-VE";  // the movinv_ven_ rows
  const char* impuestos = "ALMACENAR-IMPUESTOS-";
  const char* mandato = "ALMACENAR-DETALLE-PR";  // the movinv_man_ rows
  // The print lines of the comments: the mandate's name when some line has
  // distribution rows, else this one.
  const char* comentarios = "ALMACENAR-DETALLE-IN";
};

// The invoice's: the column or write the save was at when it failed.
inline constexpr PasosLineas kPasosLineasFactura{.lineas = "modif_usuario",
                                                 .ventas = "Update-ALMACENAR-DET",
                                                 .impuestos = "Update-ALMACENAR-DET",
                                                 .mandato = "tmp_valor",
                                                 .comentarios = "ALMACENAR-DETALLE-PR"};
// The travel invoice's: its sales rows and comment lines are written under
// the sales row's update.
inline constexpr PasosLineas kPasosLineasViajes{.ventas = "Update-ALMACENAR-DET",
                                                .comentarios = "Update-ALMACENAR-DET"};

struct Factura {
  std::uint32_t empresa = 0;
  long long tmpId = 0;
  std::string tipo;
  std::string numero;    // typed; replaced by the counter's when `numerar`
  bool numerar = false;  // com_controla 1
  // What a counter at 0 gives: a blank number (moved to 1), checked against
  // nothing, the number 0 (moved to 1 as any number), or a refusal.
  common::CeroDelContador cero = common::CeroDelContador::rehusado;
  int fecha = 0;  // yyyymmdd
  std::uint64_t nit = 0;
  std::uint64_t nitSuc = 0;
  std::string concepto, suc, cen, proy, zon;
  std::uint64_t vendedor = 0;
  std::string odc, odcFec, legTip, legNum;
  std::string elaboro, reviso, aprobo, banco, formaPago;
  std::string usuario;
  std::vector<Pago> pagos;
  Entrega entrega;
  std::vector<Linea> lineas;
  std::string nombreCliente;
  int agente = 0, sinTope = 0, ica = 0;  // the customer's withholding flags
  bool financiado = false;               // the payment rows are instalments
  Decimal interes;                       // financing interest, credited to its account
  std::string cuentaInteres;
  Decimal condicionado;  // the conditional discount, debited to its account
  std::string cuentaDescuento;
  // Line comments stored as print lines of anchoKwx inches: the travel
  // invoice's, and the others' while their type's row is not found.
  bool usaKwx = false;
  Decimal anchoKwx;
  Legalizacion legaliza;
  std::optional<Paciente> paciente;
  // The voucher. A control document of the invoice's own type with a blank
  // number is the invoice itself, and one whose number is "-k" its
  // instalment k: the number is filled in once the invoice has it.
  std::vector<common::LineaComprobante> asiento;
  fe::Solicitud electronica;
  // The travel agency's invoice (FRMFACTURAAV): its send counter moves only
  // when the type numbers it, and every credit row after the first payment
  // row is an instalment of its own, financed or not.
  bool viajes = false;
  // "Totalizar sin Decimales" of the travel invoice: its sale and discount
  // rows are posted in whole pesos, as its totals show them.
  bool sinDecimales = false;
  PasosLineas pasos{};  // the step names of the lines' failures
  // The capture's save token (common/comprobante/token_grabacion.h): a retry after a
  // lost answer finds the invoice stored instead of storing it twice. Blank:
  // none.
  std::string token;
};

// The voucher type's settings the save reads at SACAR-CONFIG-COMPROB.
struct ConfigComprobante {
  bool usaKwx = false;
  Decimal anchoKwx;
  bool calculaCambio = false;
  int lote = 0;  // com_fe_lote
};

struct FacturaGrabada {
  std::uint32_t cabId = 0;
  std::string numero;
  std::uint32_t movId = 0;
  fe::Registro fe;
  bool antes = false;        // stored by an earlier try of the capture: nothing ran now
  bool trasPerdida = false;  // this try's commit answer was lost and the token found it stored
  // What the save read of its type (the travel invoice's only when it
  // numbers, and then its print settings alone); none when the type's row
  // was gone or not read, the caller's settings standing.
  std::optional<ConfigComprobante> config;
};

// What refuses a number: blank (a travel invoice's may be), a year without
// its tables, or taken; "" when it may be used.
std::string revisarNumero(data::Connection& conn, const Factura& f, const std::string& numero);

// The invoice's voucher: one debit per payment row, then the posting totals
// of the tax engine (sale, discount, taxes, withholdings, inventory and cost
// of sales, each on the account the engine names), the financing interest
// and the conditional discount. Every account must take postings (checked
// once each on `conn`) and its flags decide the control
// document, withholding base and bank rows. Throws
// common::ComprobanteRechazado with the message when an account is refused
// or the voucher does not balance. `contexto` is told, as each group of
// lines starts, the name a database failure while building them is reported
// under ("CONTABILIZAR-FORMA-D" for the payment rows, "CONTABILIZAR-INTERES",
// "CONTABILIZAR-DESCUEN"); the totals name none of their own.
using ContextoAsiento = std::function<void(const char*)>;
std::vector<common::LineaComprobante> asientoFactura(data::Connection& conn, const Factura& f,
                                                     const ContextoAsiento& contexto = {});

// The travel invoice's voucher: the payment rows' debits as asientoFactura
// gives them, then one line per non-zero row of the accounting preview (its
// side and concept by the row's type, its amount in cents as the row holds
// it, the sale and discount rows rounded to whole pesos with sinDecimales, its base and rate when
// the account keeps bases), the financing interest and the conditional discount. Throws
// common::ComprobanteRechazado as asientoFactura does, and for a row of a type the preview does not
// make.
std::vector<common::LineaComprobante> asientoFacturaViajes(data::Connection& conn, const Factura& f,
                                                           const std::vector<FilaPrevia>& filas,
                                                           const ContextoAsiento& contexto = {});

// The header ids a group condition names ("AND (cb.cab_id=7 OR cb.cab_id=9)|"
// or "AND cb.cab_id IN (7,9)|"), without the 0 a year without documents
// gets; nullopt when the text has another shape. A blank text names none.
std::optional<std::vector<std::uint32_t>> idsDeCondicion(const std::string& condicion);

// The lines a group condition names after its mark, "| AND dt.det_id IN
// (101,102)|", the 0 of a year whose lines were all left out dropped: only
// those lines are taken. An inner nullopt when the condition names none (its
// documents are taken whole); nullopt when the text has another shape.
std::optional<std::optional<std::vector<std::uint32_t>>> lineasDeCondicion(
    const std::string& condicion);

// The text naming those lines, to follow a group condition's mark (0 for
// none); empty when it would be longer than `ancho`.
std::string condicionLineas(const std::vector<long long>& ids, std::size_t ancho);

// The columns a sales document's lines store besides those every line row
// carries (product, warehouse, quantity, unit cost, cost total, VAT code and
// rate, comment, stock, serial and lot flags), in its line rows (movinv_det_)
// and its sale rows (movinv_ven_): each document names its own, in the order
// it sets them, and the others keep the table's defaults. The names are those
// lineasDelDocumento knows; another is a programming error (std::logic_error).
struct ColumnasLineas {
  std::span<const char* const> linea{};
  std::span<const char* const> venta{};
};

namespace columnas {
// det_de_remision: a line that bills goods a delivery note took out moves no
// stock, or the goods would leave twice. ven_iva_val: the line's VAT, which
// the sales reports read of every sales document but the quotation (the
// vouchers with their lines, the daily fiscal report, the order summary).
// ven_desc_val and ven_baseimp of a note or a return: the same reports read
// them, and the electronic note's XML takes its lines' base.
inline constexpr const char* kLineaFactura[] = {"det_inciva",     "det_codico", "det_porico",
                                                "det_incico",     "det_peso",   "det_proy",
                                                "det_de_remision"};
inline constexpr const char* kVentaFactura[] = {
    "ven_mon",      "ven_valuni",   "ven_valuni_mon", "ven_total",   "ven_total_mon",
    "ven_desc_por", "ven_desc_val", "ven_concepto",   "ven_baseimp", "ven_iva_val"};
inline constexpr const char* kLineaFacturaViajes[] = {
    "det_inciva", "det_codico",   "det_porico",     "det_incico",
    "det_peso",   "det_mandante", "det_de_remision"};
inline constexpr const char* kVentaContrato[] = {"ven_valuni",    "ven_valuni_mon", "ven_total",
                                                 "ven_total_mon", "ven_concepto",   "ven_baseimp",
                                                 "ven_iva_val"};
// The delivery note's consumption tax: the invoice that takes its lines
// takes their tax from them.
inline constexpr const char* kLineaRemision[] = {"det_inciva", "det_codico", "det_porico",
                                                 "det_incico", "det_kit",    "det_num_kit"};
inline constexpr const char* kVentaRemision[] = {"ven_mon",      "ven_valuni",    "ven_valuni_mon",
                                                 "ven_total",    "ven_total_mon", "ven_concepto",
                                                 "ven_desc_val", "ven_baseimp",   "ven_iva_val"};
// The travel note's discount: the travel invoice that takes its lines reads
// det_desc_val as theirs.
inline constexpr const char* kLineaRemisionViajes[] = {"det_inciva",  "det_codico", "det_porico",
                                                       "det_incico",  "det_peso",   "det_mandante",
                                                       "det_desc_val"};
inline constexpr const char* kVentaRemisionViajes[] = {
    "ven_mon",      "ven_valuni",   "ven_valuni_mon", "ven_total",   "ven_total_mon",
    "ven_desc_por", "ven_desc_val", "ven_concepto",   "ven_baseimp", "ven_iva_val"};
inline constexpr const char* kLineaNota[] = {"det_inciva"};
// The travel return's principal: the electronic note names it on a line sold
// for a third party, as its invoice did.
inline constexpr const char* kLineaNotaViajes[] = {"det_inciva", "det_mandante"};
inline constexpr const char* kVentaNota[] = {"ven_mon",     "ven_valuni",    "ven_valuni_mon",
                                             "ven_total",   "ven_total_mon", "ven_concepto",
                                             "ven_baseimp", "ven_iva_val"};
inline constexpr const char* kLineaCotizacion[] = {"det_inciva"};
inline constexpr const char* kVentaCotizacion[] = {"ven_mon",   "ven_valuni",    "ven_valuni_mon",
                                                   "ven_total", "ven_total_mon", "ven_concepto"};
inline constexpr const char* kLineaPedido[] = {"det_inciva", "det_codico", "det_porico",
                                               "det_incico"};
inline constexpr const char* kVentaPedido[] = {"ven_mon",     "ven_valuni",    "ven_valuni_mon",
                                               "ven_total",   "ven_total_mon", "ven_concepto",
                                               "ven_baseimp", "ven_iva_val"};
// FRMPEDIDO2's: the order summary reads its base and VAT too.
inline constexpr const char* kVentaPedido2[] = {"ven_mon",    "ven_valuni",   "ven_valuni_mon",
                                                "ven_total",  "ven_concepto", "ven_baseimp",
                                                "ven_iva_val"};
}  // namespace columnas

inline constexpr ColumnasLineas kColumnasFactura{columnas::kLineaFactura, columnas::kVentaFactura};
inline constexpr ColumnasLineas kColumnasFacturaViajes{columnas::kLineaFacturaViajes,
                                                       columnas::kVentaFactura};
inline constexpr ColumnasLineas kColumnasContrato{{}, columnas::kVentaContrato};
inline constexpr ColumnasLineas kColumnasRemision{columnas::kLineaRemision,
                                                  columnas::kVentaRemision};
inline constexpr ColumnasLineas kColumnasRemisionViajes{columnas::kLineaRemisionViajes,
                                                        columnas::kVentaRemisionViajes};
inline constexpr ColumnasLineas kColumnasNota{columnas::kLineaNota, columnas::kVentaNota};
inline constexpr ColumnasLineas kColumnasNotaViajes{columnas::kLineaNotaViajes,
                                                    columnas::kVentaNota};
inline constexpr ColumnasLineas kColumnasCotizacion{columnas::kLineaCotizacion,
                                                    columnas::kVentaCotizacion};
inline constexpr ColumnasLineas kColumnasPedido{columnas::kLineaPedido, columnas::kVentaPedido};
inline constexpr ColumnasLineas kColumnasPedido2{columnas::kLineaPedido, columnas::kVentaPedido2};

// Where and how a sales document's lines are stored (the kernel stamps them
// with the document's user and the server's time).
struct DestinoLineas {
  std::uint32_t empresa = 0;
  int ano = 0;
  long long tmpId = 0;  // the capture whose work rows hold the lines' projects, serials, lots
  // Issued quantity and cost total are stored `signo` times the captured
  // ones (-1 goods going out, 1 goods coming back); sale values as captured.
  int signo = -1;
  bool loteSinSigno = false;  // lot quantities without sign; else `signo` times the captured
  // The serial and lot rows of the lines copied; an order's lines use those
  // flags for their measures and production data, which it writes itself,
  // and store only the production one.
  bool seriesLotes = true;
  bool usaKwx = false;  // comments also stored as print lines of anchoKwx inches
  Decimal anchoKwx{};
  // The documents a group takes whole (cab_id of the year and of the year
  // before): the lines of a product and warehouse of their delivery notes'
  // lines bill goods those notes took out.
  std::vector<std::uint32_t> grupo{}, grupoAnterior{};
  // det_comenta keeps this many characters of the line's comment (an
  // invoice's short comment; the sale row's concept keeps it whole).
  std::size_t anchoComentario = 150;
  ColumnasLineas columnas{};  // the document's own (kColumnas... below)
  PasosLineas pasos{};
};

// Which of `lineas` bill goods a delivery note took out of the warehouse,
// and so move no stock (det_de_remision): each loaded from a note's line of
// the year or the year before (its work row's source), and, for a group,
// each of a product and warehouse of its notes' lines.
std::vector<bool> lineasDeRemision(data::Connection& conn, const DestinoLineas& d,
                                   const std::vector<Linea>& lineas);

// Each line's principal (tmp_nit_mandante), from the capture's work rows:
// what the travel agency's invoice stores besides.
void leerLineasViajes(data::Connection& conn, long long tmpId, std::vector<Linea>& lineas);
// The travel invoice's base of a line: its value without sign; with a tax of
// a positive rate included, value less discount over 1 + the included rates
// (exact), cut to 4 decimals, without sign.
Decimal baseViajes(const Linea& l);

// The lines of a sales document as the inventory kernel writes them, added
// to `doc`: the lines (issued quantity and cost total signed), their sale
// values, projects and comments' print lines as side rows of the lines, and
// the serials and lots of the lines that carry them, read from the
// capture's work rows under their steps' names in `contexto` (given back as
// it came when the reads succeed).
void lineasDelDocumento(data::Connection& conn, const DestinoLineas& d,
                        const std::vector<Linea>& lineas, common::Documento& doc,
                        std::string& contexto);

// The taxes of the lines the kernel stored under the header `cabId` (their
// det_id `ids` in the lines' order), from the capture's work rows
// (sp_kernel_impuestos_documento).
void impuestosDeLineas(data::Connection& conn, const DestinoLineas& d, std::uint32_t cabId,
                       const std::vector<Linea>& lineas, const std::vector<std::uint32_t>& ids,
                       std::string& contexto);

// The delivery data as the kernel's side row of the document; none when empty.
std::optional<common::FilasLaterales> filasEntrega(const Entrega& e);

// `progreso` is told each step's progress text as the step starts.
FacturaGrabada escribirFactura(data::Connection& conn, const Factura& f, std::string& contexto,
                               const std::function<void(const char*)>& progreso = {});

// The same save inside the caller's transaction, which commits it (no
// token: the caller's unit is its own retry).
FacturaGrabada escribirFacturaEn(data::Transaction& tx, const Factura& f, std::string& contexto,
                                 const std::function<void(const char*)>& progreso = {});

// The customer `f.nit` read into the invoice: its name and withholding flags;
// refused with `falta` when it is not in the third parties' master.
void leerCliente(data::Connection& conn, Factura& f, const char* falta);

// The steps of the invoice's save another sales invoice (a contract's) takes
// too, inside its transaction:
// the final number from the type's counter (`f.numerar`) or as typed,
// refused as revisarNumero refuses it (common::ComprobanteRechazado);
std::string numeroFactura(data::Transaction& tx, const Factura& f);
// the payment rows as the kernel's side rows of the document;
common::FilasLaterales filasPagos(const std::vector<Pago>& pagos);
// its row of the registry of invoice numbers (movinv_rel_facturas), `paso`
// naming the step for a failure;
common::FilasLaterales filaRegistroFacturas(const Factura& f, const std::string& numero,
                                            const char* paso);
// the lines added to `doc` (lineasDelDocumento), the document stored through
// the kernel (`antesDeGrabar` told just before) and the lines' taxes;
common::DocumentoGrabado grabarFacturaConLineas(data::Transaction& tx, const DestinoLineas& d,
                                                const std::vector<Linea>& lineas,
                                                common::Documento& doc, std::string& contexto,
                                                const std::function<void()>& antesDeGrabar = {});
// last, the electronic record when the type is electronic (its files named
// after the sending counter `envio` when given, else after the header id),
// and the capture's work rows deleted.
// `lote` is the type's com_fe_lote as the save read it (none: the record reads it).
fe::Registro cerrarFactura(data::Connection& conn, const Factura& f, std::uint32_t cabId,
                           std::string& contexto,
                           const std::function<void(const char*)>& progreso = {},
                           std::optional<std::uint64_t> envio = std::nullopt,
                           std::optional<int> lote = std::nullopt);

// The capture's lines as the invoice stores them, at the cost in force of
// each product (sp_costear_captura), or, `recostear` false, at the unit cost
// and cost total the capture holds, and with the tax engine's figures of
// each line (sp_totales_tmplinea).
std::vector<Linea> lineasDeCaptura(data::Connection& conn, std::uint32_t empresa, long long tmpId,
                                   std::string& contexto, bool recostear = true);

}  // namespace teskal::sales::grabar
