#include "common/documento/documento_inventario.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>

#include "common/comprobante/origenes.h"
#include "common/comprobante/periodo_contable.h"
#include "common/comprobante/rechazo_nucleo.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/refused_value.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/records/cp1252.h"

namespace teskal::common {
namespace {

// The header locked until the transaction ends, with the vouchers it posted;
// none when the header is not there.
std::optional<ComprobantePosteado> bloquear(data::Connection& conn,
                                            const DocumentoInventario& doc) {
  data::Recordset cab(conn,
                      data::substituteYear("SELECT cab_tip, cab_num FROM movinv_cab_YYYY WHERE "
                                           "empresa = ? AND cab_id = ? FOR UPDATE",
                                           doc.anio),
                      {doc.empresa, doc.id});
  if (cab.eof()) return std::nullopt;
  ComprobantePosteado c;
  c.empresa = doc.empresa;
  c.ano = doc.anio;
  if (doc.origen) c.origen = doc.origen;
  c.origenId = doc.id;
  if (doc.porTipoYNumero) {
    c.tipo = cab["cab_tip"].str();
    c.numero = cab["cab_num"].str();
  }
  return c;
}

// A column name of the program's own: lower case letters, digits and '_'.
const char* columna(const char* nombre) {
  const std::string_view n(nombre ? nombre : "");
  if (n.empty() || n.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != n.npos)
    throw ComprobanteRechazado("Columna no válida en el documento: " + std::string(n));
  return nombre;
}

// The columns of its kind, the same ones on every row: those of the first.
std::vector<std::string> columnasDe(const std::vector<Campo>& campos) {
  std::vector<std::string> r;
  for (const Campo& c : campos) r.emplace_back(columna(c.columna));
  return r;
}

const TablaHija& tablaHija(const char* tabla) {
  for (const TablaHija& h : kTablasHijas)
    if (tabla && std::strcmp(h.tabla, tabla) == 0 && h.llave != Llave::Registro) return h;
  throw ComprobanteRechazado("Tabla no válida en el documento: " + std::string(tabla ? tabla : ""));
}

// The header columns of its kind, and its save token when it has one.
std::vector<Campo> otrosDeCabeza(const Documento& d) {
  std::vector<Campo> otros = d.otros;
  if (!d.token.empty()) otros.push_back({"cab_token", data::Value(d.token)});
  return otros;
}

// The document as the kernel's routines take it: one JSON value
// (db/routines/sp_kernel_grabar_documento.sql says its form).
std::string json(const data::Value& v) {
  switch (v.kind()) {
    case data::Value::Kind::Null:
      return "null";
    case data::Value::Kind::Integer:
      return std::to_string(v.integer());
    default:
      return textoJson(v.text());
  }
}

std::string json(const Decimal& d) { return textoJson(d.toString()); }

std::string json(const std::string& t) { return textoJson(t); }

std::string json(long long n) { return std::to_string(n); }

// {"columna": valor, ...} of the columns `columnas`, which `campos` must
// name in that order.
std::string jsonCampos(const std::vector<Campo>& campos, const std::vector<std::string>& columnas) {
  if (campos.size() != columnas.size())
    throw ComprobanteRechazado("Las filas del documento no tienen todas las mismas columnas");
  std::string r = "{";
  for (std::size_t i = 0; i < campos.size(); ++i) {
    if (columnas[i] != campos[i].columna)
      throw ComprobanteRechazado("Las filas del documento no tienen todas las mismas columnas");
    if (i) r += ',';
    r += textoJson(columnas[i]) + ":" + json(campos[i].valor);
  }
  return r + "}";
}

std::string jsonColumnas(const std::vector<std::string>& columnas) {
  std::string r = "[";
  for (std::size_t i = 0; i < columnas.size(); ++i) {
    if (i) r += ',';
    r += textoJson(columnas[i]);
  }
  return r + "]";
}

// The index of a row's line, checked against the document's lines.
std::string jsonLinea(const Documento& d, std::size_t linea) {
  if (linea >= d.lineas.size())
    throw ComprobanteRechazado("Una fila del documento no corresponde a ninguna de sus líneas");
  return std::to_string(linea);
}

// A text that is not UTF-8 refused by its column, as the server refuses it
// in a statement of its own; a value of a column of its kind the same.
void utf8(const std::string& t, const char* columna) {
  if (!records::isValidUtf8(t))
    throw *data::RefusedValue::from(
        1366, std::string("Incorrect string value for column `") + columna + "` at row 1");
}

void utf8(const std::vector<Campo>& campos) {
  for (const Campo& c : campos)
    if (c.valor.kind() == data::Value::Kind::Text) utf8(c.valor.text(), c.columna);
}

// Every text of the document, checked before it is sent.
void exigirUtf8(const Documento& d) {
  for (const auto& [t, c] :
       {std::pair{&d.tipo, "cab_tip"}, std::pair{&d.numero, "cab_num"},
        std::pair{&d.comenta, "cab_comenta"}, std::pair{&d.ctrlTipo, "cab_ctrl_doc"},
        std::pair{&d.ctrlNumero, "cab_ctrl_num"}, std::pair{&d.suc, "cab_suc"},
        std::pair{&d.cen, "cab_cen"}, std::pair{&d.proy, "cab_proy"},
        std::pair{&d.elaboro, "cab_elaboro"}, std::pair{&d.reviso, "cab_reviso"},
        std::pair{&d.aprobo, "cab_aprobo"}})
    utf8(*t, c);
  utf8(d.otros);
  for (const LineaDocumento& l : d.lineas) {
    utf8(l.cod, "det_cod");
    utf8(l.codiva, "det_codiva");
    utf8(l.comenta, "det_comenta");
    utf8(l.otros);
  }
  for (const SerieDocumento& s : d.series)
    for (const auto& [t, c] : {std::pair{&s.serie, "ser_serie"}, std::pair{&s.marca, "ser_marca"},
                               std::pair{&s.motor, "ser_motor"}, std::pair{&s.chasis, "ser_chasis"},
                               std::pair{&s.color, "ser_color"}})
      utf8(*t, c);
  for (const LoteDocumento& l : d.lotes) utf8(l.lote, "lot_lote");
  for (const FilasLaterales& lat : d.laterales)
    for (const FilaLateral& f : lat.filas) utf8(f.campos);
}

// The lines, serials, lots and side rows of the document, as the routines
// take them:
// ,"lineas":[...],"series":[...],"lotes":[...],"laterales":[...]. A side table
// of all years (the invoice registry) names the document by its year, and
// "numero" names the column of its rows that takes the document's number.
std::string jsonContenido(const Documento& d) {
  std::string j = ",\"lineas\":[";
  {
    const std::vector<std::string> otras =
        d.lineas.empty() ? std::vector<std::string>{} : columnasDe(d.lineas.front().otros);
    for (std::size_t i = 0; i < d.lineas.size(); ++i) {
      const LineaDocumento& l = d.lineas[i];
      j += std::string(i ? "," : "") + "{\"cod\":" + json(l.cod) + ",\"bod\":" + json(l.bod) +
           ",\"cantidad\":" + json(l.cantidad) + ",\"cosuni\":" + json(l.cosuni) +
           ",\"total\":" + json(l.total) + ",\"codiva\":" + json(l.codiva) +
           ",\"poriva\":" + json(l.poriva) + ",\"comenta\":" + json(l.comenta) +
           ",\"inv\":" + json(l.inv) + ",\"ser\":" + json(l.ser) + ",\"lot\":" + json(l.lot) +
           ",\"c\":" + jsonCampos(l.otros, otras) + "}";
    }
  }
  j += "],\"series\":[";
  for (std::size_t i = 0; i < d.series.size(); ++i) {
    const SerieDocumento& s = d.series[i];
    j += std::string(i ? "," : "") + "{\"l\":" + jsonLinea(d, s.linea) +
         ",\"serie\":" + json(s.serie) + ",\"marca\":" + json(s.marca) +
         ",\"motor\":" + json(s.motor) + ",\"chasis\":" + json(s.chasis) +
         ",\"color\":" + json(s.color) + ",\"anof\":" + json(s.anof) + ",\"anom\":" + json(s.anom) +
         "}";
  }
  j += "],\"lotes\":[";
  for (std::size_t i = 0; i < d.lotes.size(); ++i) {
    const LoteDocumento& l = d.lotes[i];
    j += std::string(i ? "," : "") + "{\"l\":" + jsonLinea(d, l.linea) +
         ",\"lote\":" + json(l.lote) + ",\"fecprod\":" + json(l.fecprod) +
         ",\"fecven\":" + json(l.fecven) + ",\"cantidad\":" + json(l.cantidad) + "}";
  }
  j += "],\"laterales\":[";
  for (std::size_t k = 0; k < d.laterales.size(); ++k) {
    const FilasLaterales& lat = d.laterales[k];
    if (tablaHija(lat.tabla).llave == Llave::AnioCabId && lat.porLinea)
      throw ComprobanteRechazado("Tabla no válida en el documento: " + std::string(lat.tabla));
    const std::vector<std::string> columnas =
        lat.filas.empty() ? std::vector<std::string>{} : columnasDe(lat.filas.front().campos);
    j += std::string(k ? "," : "") + "{\"tabla\":" + textoJson(lat.tabla) +
         ",\"linea\":" + (lat.porLinea ? "1" : "0") + ",\"agregar\":" + (lat.agregar ? "1" : "0") +
         ",\"columnas\":" + jsonColumnas(columnas) + ",\"numero\":" +
         (lat.columnaNumero ? textoJson(columna(lat.columnaNumero)) : std::string("null")) +
         ",\"filas\":[";
    for (std::size_t i = 0; i < lat.filas.size(); ++i) {
      const FilaLateral& f = lat.filas[i];
      j += std::string(i ? "," : "") +
           "{\"l\":" + (lat.porLinea ? jsonLinea(d, f.linea) : std::string("null")) +
           ",\"c\":" + jsonCampos(f.campos, columnas) + "}";
    }
    j += "]}";
  }
  return j + "]";
}

std::string jsonDocumento(const Documento& d) {
  exigirUtf8(d);
  std::string j = "{\"empresa\":" + std::to_string(d.empresa) + ",\"tipo\":" + json(d.tipo) +
                  ",\"numero\":" + json(d.numero) + ",\"numerar\":" + (d.numerar ? "1" : "0") +
                  ",\"libre\":" + (d.numeroLibre ? "1" : "0") +
                  ",\"blanco\":" + (d.numeroEnBlanco ? "1" : "0") +
                  ",\"fecha\":" + textoJson(fechaIso(d.fecha)) +
                  ",\"nit\":" + std::to_string(d.nit) + ",\"comenta\":" + json(d.comenta);
  // A null control number is the document's own, known once it is numbered.
  j += ",\"ctrl_tipo\":" + json(d.ctrlPropio && d.ctrlTipo.empty() ? d.tipo : d.ctrlTipo);
  j += ",\"ctrl_numero\":" +
       (d.ctrlPropio && d.ctrlNumero.empty() ? std::string("null") : json(d.ctrlNumero));
  j += ",\"ctrl_vence\":" + (d.ctrlVence ? textoJson(fechaIso(d.ctrlVence)) : std::string("null"));
  j += ",\"suc\":" + json(d.suc) + ",\"cen\":" + json(d.cen) + ",\"proy\":" + json(d.proy) +
       ",\"elaboro\":" + json(d.elaboro) + ",\"reviso\":" + json(d.reviso) +
       ",\"aprobo\":" + json(d.aprobo) + ",\"usuario\":" + json(d.usuario);
  const std::vector<Campo> otros = otrosDeCabeza(d);
  j += ",\"cabeza\":" + jsonCampos(otros, columnasDe(otros));
  j += ",\"sin_lineas\":" + std::string(d.sinLineas ? "1" : "0");
  j += ",\"fecha_sola\":" + std::string(d.fechaSola ? "1" : "0");
  j += ",\"fecha_sola_lineas\":" + std::string(d.fechaSolaLineas ? "1" : "0");
  j += ",\"hora_de\":" + (d.horaDe ? std::to_string(d.horaDe) : std::string("null"));
  // Said ahead of the lines: a key the JSON lacks is looked for to its end.
  j += ",\"responde\":1";
  return j + jsonContenido(d) + "}";
}

// The number refusal of the document routines, beside the kernels' own.
constexpr const char* kNumeroUsado = "45102";

// The step of the save a failure of the kernel's routine came at, as the
// kind names it (the routine leaves it in @kernel_paso); the header's when
// the session can no longer say.
std::string pasoDelKernel(data::Connection& conn, const Documento& d, const data::DbError& e) {
  const PasosDocumento& p = d.pasos;
  const std::optional<std::string> dejado = pasoDejadoPorElNucleo(conn);
  if (!dejado) return p.cabeza;
  const std::string& paso = *dejado;
  if (paso == "cabeza" && p.cabezaPorNumero && d.numerar) {
    try {
      data::Recordset rs(conn,
                         "SELECT CONCAT(LPAD(IFNULL(@kernel_numero, ''), 18, '0'), '  ') AS paso");
      return rs["paso"].str();
    } catch (const data::DbError&) {
      return p.cabeza;
    }
  }
  if (paso == "periodo") return p.periodo;
  if (paso == "numero") return p.numero;
  if (paso == "lineas") return p.lineas;
  if (paso == "series") return p.series;
  if (paso == "lotes") return p.lotes;
  if (paso.starts_with("lateral ")) {
    const std::size_t i = std::stoul(paso.substr(8));
    if (i >= d.laterales.size()) return p.cabeza;
    const FilasLaterales& lat = d.laterales[i];
    if (!lat.pasoFilas) return lat.paso;
    if (const auto* r = dynamic_cast<const data::RefusedValue*>(&e); r && !lat.filas.empty())
      for (const Campo& c : lat.filas.front().campos)
        if (r->column() == c.columna) return r->column();
    return lat.pasoFilas;
  }
  return p.cabeza;
}

// Throws a refusal of the routine as the kernel's own; returns on anything
// else, for the caller to throw again.
void rechazo(const data::DbError& e) {
  if (e.sqlState() == kNumeroUsado) {
    const std::string& t = e.description();
    throw NumeroUsado(t.substr(t.rfind(' ') + 1));
  }
  lanzarRechazoDelNucleo(e);
}

// One call of the save's or the change's routine: its answer (the header's
// id and number, each new line's det_id in order), its refusals thrown as the
// kernel's with the step they came at in `paso`.
DocumentoGrabado llamarKernel(data::Connection& conn, const char* llamada, const std::string& json,
                              const Documento& d, std::string& paso) {
  DocumentoGrabado g;
  try {
    data::Recordset rs(conn, llamada, {json});
    for (; !rs.eof(); rs.moveNext()) {
      g.cabId = static_cast<std::uint32_t>(rs["cab_id"].int64());
      g.numero = rs["numero"].str();
      if (!rs["det_id"].isNull())
        g.lineas.push_back(static_cast<std::uint32_t>(rs["det_id"].int64()));
    }
  } catch (const data::DbError& e) {
    rechazo(e);
    paso = pasoDelKernel(conn, d, e);
    throw;
  }
  if (g.lineas.size() != d.lineas.size())
    throw ComprobanteRechazado("Las líneas grabadas no corresponden a las de la captura");
  return g;
}

bool contabiliza(const DocumentoInventario& doc) { return doc.origen || doc.porTipoYNumero; }

bool factura(const DocumentoVenta& doc) { return doc.clase == "FAC" || doc.clase == "DFC"; }

// The document for the kernel, with the origin its save posts its voucher
// under: an invoice's, a return's or an order's advance; none for the
// other kinds.
DocumentoInventario documento(const DocumentoVenta& doc) {
  DocumentoInventario d;
  d.empresa = doc.empresa;
  d.anio = doc.anio;
  d.id = doc.id;
  d.usuario = doc.usuario;
  if (doc.clase == "FAC") {
    d.origen = origen::kVentas;
    // The browser lists the register's sales among the invoices.
    d.otrosOrigenes = {origen::kContratos, origen::kPuntoVenta};
  }
  if (doc.clase == "DFC") d.origen = origen::kDevolucionVentas;
  if (doc.clase == "PED") d.origen = origen::kPedidos;
  return d;
}

// What it took of delivery notes, orders and quotations goes back to them
// (a delivery note gives back the orders it took, as an invoice does), a
// return gives back to its invoice's units what it returned of them, and an
// invoice leaves the registry of invoiced documents. The kernel's delete
// gives back the first two itself, so only a void (after the header is
// voided) asks them.
void devolverLegalizado(data::Connection& conn, const DocumentoVenta& doc, bool anulado,
                        std::string& paso) {
  paso = "Reversa Remisiones";
  if (anulado) {
    conn.execute("CALL sp_kernel_deslegalizar(?, ?, ?)",
                 {doc.empresa, static_cast<long long>(doc.anio), doc.id});
    if (doc.clase == "DFC")
      conn.execute("CALL sp_kernel_marcar_devuelto(?, ?, ?, 0)", {doc.empresa, doc.anio, doc.id});
  }
  if (factura(doc))
    conn.execute("CALL sp_kernel_quitar_registro(?, ?, ?)",
                 {doc.empresa, static_cast<long long>(doc.anio), doc.id});
}

}  // namespace

std::string numerarDocumento(data::Transaction& tx, std::uint32_t empresa, const std::string& tipo,
                             const std::string& numero, bool numerar, bool libre, int ano,
                             CeroDelContador cero, bool blancoTecleado) {
  std::string n;
  if (numerar) {
    n = siguienteNumero(tx, empresa, tipo, cero);
    if (n.empty()) return n;
  } else {
    // The type's counter is locked as a numbered save locks it, so two saves
    // of one typed number are checked one after the other.
    {
      data::Recordset rs(tx.connection(),
                         "SELECT 1 FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                         {empresa, tipo});
      if (rs.eof())
        throw ComprobanteRechazado("El comprobante " + sinBlancosFinales(tipo) +
                                   " no existe en la empresa");
    }
    data::Recordset contador(tx.connection(), "CALL SP_NUMERO_COMPROBANTE(?, ?)", {empresa, tipo});
    n = sinBlancosFinales(numero);
    if (enBlanco(n) && blancoTecleado) return {};
    if (enBlanco(n)) throw ComprobanteRechazado("** Debe dar un número de comprobante **");
  }
  if (libre)
    if (const auto fecha =
            fechaDeNumero(tx.connection(), empresa, tipo, n, ano, kDocumentosInventario))
      throw NumeroUsado(*fecha);
  return n;
}

DocumentoGrabado grabarDocumento(data::Transaction& tx, const Documento& d, std::string& paso) {
  data::Connection& conn = tx.connection();
  const PasosDocumento& pasos = d.pasos;
  if (d.lineas.empty() && !d.sinLineas)
    throw ComprobanteRechazado("Faltan datos para completar la grabación");

  // Rights, period, number, header, lines, serials, lots and side rows in
  // one call.
  paso = pasos.cabeza;
  DocumentoGrabado g = llamarKernel(conn, "CALL sp_kernel_grabar_documento(?, @kernel_cab_id)",
                                    jsonDocumento(d), d, paso);
  // The last step written names what the kind does next, as it always has.
  paso = !d.laterales.empty() ? d.laterales.back().paso
         : !d.lotes.empty()   ? pasos.lotes
         : !d.series.empty()  ? pasos.series
                              : pasos.idsLineas;

  if (d.asiento) {
    Comprobante v;
    v.empresa = d.empresa;
    if (!d.asiento->origen) throw ComprobanteRechazado("El documento no tiene origen contable");
    v.origen = d.asiento->origen;
    v.origenId = g.cabId;
    v.tipo = d.tipo;
    v.numero = g.numero;
    // A blank number the document's counter gave is the voucher's too.
    v.numeroEnBlanco = d.numeroEnBlanco;
    v.fecha = d.fecha;
    v.usuario = d.usuario;
    v.tercero = d.asiento->tercero;
    v.concepto = d.asiento->concepto;
    v.elaboro = d.elaboro;
    v.reviso = d.reviso;
    v.aprobo = d.aprobo;
    v.lineas = d.asiento->lineas;
    v.sinLineas = d.asiento->sinLineas;
    v.numeroRepetido = d.asiento->numeroRepetido;
    for (auto& l : v.lineas)
      if (l.documento && l.documento->numero.empty()) l.documento->numero = g.numero;
    paso = pasos.asiento;
    // The voucher's routine says where it failed; the document's left its
    // own step behind.
    if (pasos.asientoLineas) conn.execute("SET @kernel_paso = NULL");
    try {
      g.movId = grabarComprobante(tx, v).id;
    } catch (const data::DbError&) {
      if (pasos.asientoLineas && pasoDejadoPorElNucleo(conn) == "lineas")
        paso = pasos.asientoLineas;
      throw;
    }
  }
  return g;
}

DocumentoGrabado cambiarDocumento(data::Transaction& tx, const Documento& d,
                                  const CambioDocumento& cambio, std::string& paso) {
  data::Connection& conn = tx.connection();
  const PasosDocumento& pasos = d.pasos;
  if (d.asiento) throw ComprobanteRechazado("El cambio de un documento no contabiliza");
  // The rows of a line given in a change are those of the new lines, given
  // as data.
  for (const FilasLaterales& lat : d.laterales)
    if (lat.porLinea && d.lineas.empty())
      throw ComprobanteRechazado("Las filas de una línea no se reemplazan en un cambio");
  exigirUtf8(d);
  utf8(cambio.cabeza);

  // The header's columns, the lines taken off, the new lines and the side
  // rows in one call.
  std::string j = "{\"empresa\":" + std::to_string(d.empresa) +
                  ",\"fecha\":" + textoJson(fechaIso(d.fecha)) + ",\"usuario\":" + json(d.usuario) +
                  ",\"cab_id\":" + std::to_string(cambio.cabId) +
                  ",\"cabeza\":" + jsonCampos(cambio.cabeza, columnasDe(cambio.cabeza)) +
                  ",\"no_existe\":" + textoJson(cambio.noExiste) +
                  // No refusal text: the lines taken off are deleted with
                  // no count of what the delete found.
                  ",\"modificado\":" +
                  (cambio.modificado ? textoJson(cambio.modificado) : std::string("null")) +
                  ",\"fecha_sola\":" + std::string(d.fechaSola ? "1" : "0") +
                  ",\"fecha_sola_lineas\":" + std::string(cambio.fechaSolaLineas ? "1" : "0") +
                  ",\"quitadas_sin_filas\":" + std::string(cambio.quitadasSinFilas ? "1" : "0") +
                  ",\"quitadas\":[";
  for (std::size_t i = 0; i < cambio.quitadas.size(); ++i) {
    if (i) j += ',';
    j += std::to_string(cambio.quitadas[i]);
  }
  j += "]";
  j += jsonContenido(d);
  j += "}";

  paso = pasos.cabeza;
  return llamarKernel(conn, "CALL sp_kernel_cambiar_documento(?)", j, d, paso);
}

namespace {

// Runs one of the kernel's routines on a stored document: whether the
// header was there.
bool llamar(data::Connection& conn, const std::string& sql, std::vector<data::Value> valores) {
  try {
    data::Recordset rs;
    rs.open(conn, sql, valores);
    return !rs.eof() && rs["hallado"].int64() == 1;
  } catch (const data::DbError& e) {
    rechazo(e);
    throw;
  }
}

}  // namespace

bool anularDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                     const PasoPropio& propio) {
  data::Connection& conn = tx.connection();
  paso = "Anula Comprobante";
  const auto posteado = bloquear(conn, doc);
  if (!posteado) return false;
  const data::Value cambio = doc.fechaCambio.empty() ? data::Value() : data::Value(doc.fechaCambio);
  if (!llamar(conn, "CALL sp_kernel_anular_documento(?, ?, ?, ?, ?)",
              {doc.empresa, static_cast<long long>(doc.anio), doc.id, doc.usuario, cambio}))
    return false;
  if (contabiliza(doc)) {
    paso = "Anula Contabilidad";
    anularComprobante(tx, *posteado, doc.usuario);
    if (!doc.porTipoYNumero)
      for (const char* o : doc.otrosOrigenes) {
        ComprobantePosteado otro = *posteado;
        otro.origen = o;
        anularComprobante(tx, otro, doc.usuario);
      }
  }
  if (propio) propio();
  return true;
}

bool eliminarDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                       const PasoPropio& propio) {
  data::Connection& conn = tx.connection();
  paso = "Borra Comprobante";
  const auto posteado = bloquear(conn, doc);
  if (!posteado) return false;
  if (propio) propio();
  if (contabiliza(doc)) {
    paso = "Borra Contabilidad";
    borrarComprobante(tx, *posteado);
    if (!doc.porTipoYNumero)
      for (const char* o : doc.otrosOrigenes) {
        ComprobantePosteado otro = *posteado;
        otro.origen = o;
        borrarComprobante(tx, otro);
      }
  }
  paso = "Borra Detalles";
  try {
    return llamar(conn, "CALL sp_kernel_eliminar_documento(?, ?, ?)",
                  {doc.empresa, static_cast<long long>(doc.anio), doc.id});
  } catch (const data::DbError&) {
    // The routine leaves the step it was at: what the document took given
    // back first, the header last.
    const std::optional<std::string> dejado = pasoDejadoPorElNucleo(conn);
    if (dejado == "cabeza") paso = "Borra Comprobante";
    if (dejado == "devolver") paso = "Reversa Remisiones";
    throw;
  }
}

bool anularDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  bool hallado = false;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    hallado = anularDocumento(tx, documento(doc), paso,
                              [&] { devolverLegalizado(conn, doc, true, paso); });
    if (!hallado) tx.rollback();
  });
  return hallado;
}

bool eliminarDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso) {
  bool hallado = false;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    hallado = eliminarDocumento(tx, documento(doc), paso,
                                [&] { devolverLegalizado(conn, doc, false, paso); });
    if (!hallado) tx.rollback();
  });
  return hallado;
}

}  // namespace teskal::common
