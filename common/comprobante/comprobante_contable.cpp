/*
 * Turns a voucher into one JSON text, has the kernel's routine store it and reads back the header
 * id, the number and the line ids. grabarComprobante is the way in: it calls escribirComprobante,
 * which makes the checks that need no database, sends the JSON and translates the routine's
 * errors, and then puts the capture's field names on refused values. Numbering stands apart:
 * siguienteNumero reads the type's counter, and numerarComprobante also looks the number up in the
 * year through fechaDeNumero. Nothing here commits; that is left to the owner of the transaction.
 */
#include "common/comprobante/comprobante_contable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "common/comprobante/rechazo_nucleo.h"
#include "common/text/text_routines.h"
#include "platform/data/next_number.h"
#include "platform/data/recordset.h"
#include "platform/data/refused_value.h"
#include "platform/data/year.h"
#include "platform/records/cp1252.h"

namespace teskal::common {
namespace {

// The two placeholders are bound in this order, company and then type, by siguienteNumero.
constexpr data::Counter kNumeracion{"mae_comprobantes", "com_prox", "empresa = ? AND com_cod = ?"};

// Splits yyyymmdd by division and lets the calendar judge it: 20240229 gives 2024, 2 and 29 and
// passes, 20230229 does not. A day 00 fails too, and the lower bound turns away 0 and negative
// values.
bool fechaValida(int fecha) {
  using namespace std::chrono;
  const year_month_day f{year{fecha / 10000}, month{static_cast<unsigned>(fecha / 100 % 100)},
                         day{static_cast<unsigned>(fecha % 100)}};
  return fecha >= 19000101 && f.ok();
}

// Third parties are keyed by their tax id, at most 14 digits.
constexpr std::uint64_t kTerceroMaximo = 99999999999999;

// What the voucher carries, checked before it is sent: its third parties.
// A typed number is the user's, stored as typed. Values, periods, chart and
// balance are the routine's.
void exigirContenido(const Comprobante& c) {
  if (c.tercero > kTerceroMaximo)
    throw ComprobanteRechazado("El tercero del comprobante está fuera del rango permitido");
  for (std::size_t i = 0; i < c.lineas.size(); ++i)
    if (c.lineas[i].tercero > kTerceroMaximo)
      throw ComprobanteRechazado("El tercero de la línea " + std::to_string(i + 1) +
                                 " está fuera del rango permitido");
}

// The field of the voucher a column holds, as the capture shows it.
std::string rotuloComprobante(const std::string& columna) {
  static const std::pair<const char*, const char*> rotulos[] = {
      {"mov_tipo", "Comprobante"},
      {"mov_num", "Número"},
      {"mov_ter_id", "Tercero"},
      {"mov_concepto", "Concepto"},
      {"mov_elaboro", "Elaboró"},
      {"mov_reviso", "Revisó"},
      {"mov_aprobo", "Aprobó"},
      {"lmov_cta", "Cuenta"},
      {"lmov_ter", "Tercero de la línea"},
      {"lmov_suc", "Sucursal"},
      {"lmov_cen", "Centro de costo"},
      {"lmov_proy", "Proyecto"},
      {"lmov_concepto", "Concepto de la línea"},
      {"lmov_debito", "Débito"},
      {"lmov_credito", "Crédito"},
      {"ldoc_tipdoc", "Tipo de documento"},
      {"ldoc_num", "Número de documento"},
      {"lbas_base", "Base de retención"},
      {"lbas_por", "Porcentaje de retención"},
      {"lbco_tipo", "Tipo de pago"},
      {"lbco_num", "Número del pago"},
      {"lbco_beneficiario", "Beneficiario"},
  };
  for (const auto& [c, r] : rotulos)
    if (columna == c) return r;
  // A column without a caption, such as mov_fec, gives an empty text, and grabarComprobante then
  // shows the error's own description.
  return {};
}

// The voucher as the kernel's routine takes it: one JSON value
// (db/routines/sp_kernel_grabar_comprobante.sql). Texts travel as UTF-8: a
// text that is not is refused here, by its column, as the server refuses it.
class JsonComprobante {
 public:
  void abrir() { sep('{'); }
  void cerrar() {
    // What was just closed is itself an element of the level around it, so the next element there
    // needs a comma. That is why the single flag `primero_` serves every depth of nesting.
    texto_ += '}';
    primero_ = false;
  }
  void lista(const char* clave) {
    nombre(clave);
    texto_ += '[';
    // The first element after the bracket takes no comma; a list left empty comes out as [].
    primero_ = true;
  }
  void finLista() {
    texto_ += ']';
    primero_ = false;
  }
  void objeto(const char* clave) {
    nombre(clave);
    texto_ += '{';
    primero_ = true;
  }
  void nulo(const char* clave) {
    nombre(clave);
    texto_ += "null";
  }
  void numero(const char* clave, std::uint64_t n) {
    nombre(clave);
    texto_ += std::to_string(n);
  }
  void entero(const char* clave, long long n) {
    nombre(clave);
    texto_ += std::to_string(n);
  }
  void elemento(std::uint64_t n) {
    if (!primero_) texto_ += ',';
    primero_ = false;
    texto_ += std::to_string(n);
  }
  // Sent as a quoted string, so the digits of toString reach the routine as they are and not as a
  // JSON number.
  void valor(const char* clave, const Decimal& d) { cadena(clave, d.toString()); }
  // `columna`: where the text is stored, to name it when it is refused.
  void texto(const char* clave, const std::string& t, const char* columna) {
    // The exception is built with the server's error number and wording, so that grabarComprobante
    // finds the column in it and captions it like a refusal that came from the server.
    if (!records::isValidUtf8(t))
      throw *data::RefusedValue::from(
          1366, std::string("Incorrect string value for column `") + columna + "` at row 1");
    cadena(clave, t);
  }
  const std::string& str() const { return texto_; }

 private:
  void sep(char abre) {
    if (!primero_) texto_ += ',';
    texto_ += abre;
    primero_ = true;
  }
  // The key is written without escaping, so it has to be a plain literal such as those
  // jsonComprobante passes.
  void nombre(const char* clave) {
    if (!primero_) texto_ += ',';
    primero_ = false;
    texto_ += '"';
    texto_ += clave;
    texto_ += "\":";
  }
  void cadena(const char* clave, const std::string& t) {
    nombre(clave);
    texto_ += '"';
    for (const char ch : t) {
      const auto u = static_cast<unsigned char>(ch);
      if (ch == '"' || ch == '\\') {
        texto_ += '\\';
        texto_ += ch;
      } else if (u < 0x20) {
        char esc[8];
        std::snprintf(esc, sizeof esc, "\\u%04x", u);
        texto_ += esc;
      } else {
        texto_ += ch;
      }
    }
    texto_ += '"';
  }
  std::string texto_;
  bool primero_ = true;
};

std::string jsonComprobante(const Comprobante& c, bool numerar) {
  JsonComprobante j;
  j.abrir();
  j.numero("empresa", c.empresa);
  j.texto("origen", c.origen, "mov_origen");
  j.numero("origen_id", c.origenId);
  j.texto("tipo", c.tipo, "mov_tipo");
  j.texto("numero", numerar ? std::string() : c.numero, "mov_num");
  j.numero("numerar", numerar ? 1 : 0);
  // The flag is the reverse of the field: 1 asks that the number be free in the year, 0 lets a
  // repeated one through.
  j.numero("libre", c.numeroRepetido ? 0 : 1);
  j.numero("blanco", c.numeroEnBlanco ? 1 : 0);
  // Always given, ahead of the lines: a key the JSON lacks is looked for to
  // its end.
  j.numero("plan", c.todasAlPlan ? 1 : 0);
  j.numero("sin_lineas", c.sinLineas ? 1 : 0);
  j.numero("valores_libres", c.valoresLibres ? 1 : 0);
  if (c.repetirNumero.empty())
    j.nulo("repite");
  else
    j.texto("repite", c.repetirNumero, "mov_num");
  j.texto("fecha", fechaIso(c.fecha), "mov_fec");
  j.numero("id", c.id);
  // A new voucher has no stored date, so the key is left out; fechaOriginal may be 0 there.
  if (c.id != 0) j.texto("fecha_original", fechaIso(c.fechaOriginal), "mov_fec");
  j.texto("usuario", c.usuario, "crea_usuario");
  j.numero("tercero", c.tercero);
  j.texto("concepto", c.concepto, "mov_concepto");
  j.texto("elaboro", c.elaboro, "mov_elaboro");
  j.texto("reviso", c.reviso, "mov_reviso");
  j.texto("aprobo", c.aprobo, "mov_aprobo");
  if (c.token.empty())
    j.nulo("token");
  else
    j.texto("token", c.token, "mov_token");
  j.lista("quitadas");
  for (std::uint32_t q : c.quitadas) j.elemento(q);
  j.finLista();
  j.lista("lineas");
  for (const LineaComprobante& l : c.lineas) {
    j.abrir();
    j.numero("id", l.id);
    // An order of 0 is a given order and is sent as 0; null is kept for a line that has none.
    if (l.orden)
      j.entero("orden", *l.orden);
    else
      j.nulo("orden");
    j.texto("cuenta", l.cuenta, "lmov_cta");
    j.numero("tercero", l.tercero);
    j.texto("sucursal", l.sucursal, "lmov_suc");
    j.texto("centro", l.centro, "lmov_cen");
    j.texto("proyecto", l.proyecto, "lmov_proy");
    j.texto("concepto", l.concepto, "lmov_concepto");
    j.valor("debito", l.debito);
    j.valor("credito", l.credito);
    j.texto("tiplin", l.tipoLinea, "lmov_tiplin");
    // A negative value is raised to 0 first, since the cast to unsigned would turn -1 into
    // 18446744073709551615.
    j.numero("fpago", static_cast<std::uint64_t>(std::max(l.formaPago, 0)));
    if (l.beneficiario != 0)
      j.numero("beneficiario", l.beneficiario);
    else
      j.nulo("beneficiario");
    if (l.documento) {
      j.objeto("doc");
      j.texto("tipo", l.documento->tipo, "ldoc_tipdoc");
      j.texto("numero", l.documento->numero, "ldoc_num");
      const auto fecha = [&](const char* clave, int f, const char* columna) {
        // A date of 0 has two readings: null when the document asks for blank dates, otherwise the
        // voucher's date. With a voucher of 20240315, a `vence` of 0 is sent as 15 March 2024, and
        // one of 20240430 as itself.
        if (f == 0 && l.documento->enBlanco)
          j.nulo(clave);
        else
          j.texto(clave, fechaIso(f ? f : c.fecha), columna);
      };
      fecha("vence", l.documento->vence, "ldoc_vence");
      fecha("emision", l.documento->emision, "ldoc_fecemi");
      j.cerrar();
    } else {
      j.nulo("doc");
    }
    if (l.base) {
      j.objeto("bas");
      j.valor("base", l.base->base);
      j.valor("por", l.base->porcentaje);
      j.cerrar();
    } else {
      j.nulo("bas");
    }
    if (l.banco) {
      // A payment with the voucher's own type is numbered by the voucher.
      const bool propio = sinBlancosFinales(l.banco->tipo) == sinBlancosFinales(c.tipo) &&
                          enBlanco(l.banco->numero);
      j.objeto("bco");
      j.texto("tipo", l.banco->tipo, "lbco_tipo");
      // Both conditions of `propio` are needed: a blank number under another type is sent as
      // captured with the flag at 0. Trailing blanks do not make two types differ.
      j.texto("numero", propio ? std::string() : l.banco->numero, "lbco_num");
      j.numero("propio", propio ? 1 : 0);
      j.texto("fecha", fechaIso(l.banco->fecha ? l.banco->fecha : c.fecha), "lbco_fec");
      j.texto("beneficiario", l.banco->beneficiario, "lbco_beneficiario");
      j.cerrar();
    } else {
      j.nulo("bco");
    }
    j.cerrar();
  }
  j.finLista();
  j.cerrar();
  return j.str();
}

}  // namespace

std::string siguienteNumero(data::Transaction& tx, std::uint32_t empresa, const std::string& tipo,
                            CeroDelContador cero) {
  const std::string sinNumeracion =
      "El comprobante " + sinBlancosFinales(tipo) + " no tiene numeración automática";
  {
    // The counter row is looked at before it is locked: a locking read of a
    // missing row would take gap locks.
    data::Recordset rs(tx.connection(),
                       "SELECT com_prox FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                       {empresa, tipo});
    // A missing row is refused whatever `cero` says; a counter at 0 is refused here only under
    // `rehusado`.
    if (rs.eof() || (rs["com_prox"].int64() == 0 && cero == CeroDelContador::rehusado))
      throw ComprobanteRechazado(sinNumeracion);
  }
  const std::int64_t n = data::nextNumber(tx, kNumeracion, {empresa, tipo});
  if (n == 0 && cero == CeroDelContador::enBlanco) return {};
  // The first look took no lock, so the counter may have changed before nextNumber read it; the
  // test for 0 is therefore made again. Under `cero` neither test applies and the answer is "0".
  if (n == 0 && cero == CeroDelContador::rehusado) throw ComprobanteRechazado(sinNumeracion);
  return std::to_string(n);
}

std::string numerarComprobante(data::Transaction& tx, std::uint32_t empresa,
                               const std::string& tipo, int ano, CeroDelContador cero) {
  std::string numero = siguienteNumero(tx, empresa, tipo, cero);
  // A blank number comes from a counter at 0 under `enBlanco`; there is nothing to look up in the
  // year.
  if (numero.empty()) return numero;
  if (const auto fecha = fechaDeNumero(tx.connection(), empresa, tipo, numero, ano))
    throw ComprobanteRechazado(
        "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + *fecha);
  return numero;
}

std::optional<std::string> fechaDeNumero(data::Connection& conn, std::uint32_t empresa,
                                         const std::string& tipo, const std::string& numero,
                                         int ano, const TablaNumeros& en) {
  // Table and column names cannot be bound as values, so they are joined into the text and must
  // come from constants such as kComprobantesContables. The company, type and number are bound.
  data::Recordset rs(
      conn,
      data::substituteYear(std::string("SELECT DATE_FORMAT(") + en.fecha +
                               ", '%Y/%m/%d') AS f FROM " + en.tabla + " WHERE empresa = ? AND " +
                               en.tipo + " = ? AND " + en.numero + " = ? LIMIT 1",
                           ano),
      {empresa, tipo, numero});
  if (rs.eof()) return std::nullopt;
  return rs["f"].str();
}

// The routine's refusal of a number its counter gave that the year holds.
constexpr const char* kNumeroDelContadorUsado = "45102";

// The save itself, by the kernel's routine; grabarComprobante puts the
// capture's captions on what the server refused.
static ComprobanteGrabado escribirComprobante(data::Transaction& tx, const Comprobante& c) {
  data::Connection& conn = tx.connection();
  if (enBlanco(c.tipo) && !c.tipoEnBlanco)
    throw ComprobanteRechazado("Debe seleccionar un Comprobante de la lista");
  // A voucher without lines passes only when it is new and says so with `sinLineas`; a change
  // needs at least one line.
  if (c.lineas.empty() && !(c.sinLineas && c.id == 0))
    throw ComprobanteRechazado("La grilla debe contener al menos un registro");
  if (!fechaValida(c.fecha)) throw ComprobanteRechazado("Día fuera del rango permitido");
  // The year tables are named by four digits.
  if (c.fecha / 10000 > 9999) throw ComprobanteRechazado("Año Sin Tablas de Movimiento");
  const bool nuevo = c.id == 0;
  // The year picks the tables, so a change has to stay in it: from 20240131 to 20240215 both give
  // 2024 and pass, from 20231231 to 20240101 is refused.
  if (!nuevo && (!fechaValida(c.fechaOriginal) || c.fecha / 10000 != c.fechaOriginal / 10000))
    throw ComprobanteRechazado("Un comprobante modificado no puede cambiar de año");
  // A typed number wins over the counter even when `numerar` is set.
  const bool numerar = c.numerar && enBlanco(c.numero);
  exigirContenido(c);

  ComprobanteGrabado g;
  try {
    data::Recordset rs(conn, "CALL sp_kernel_grabar_comprobante(?)", {jsonComprobante(c, numerar)});
    // Sized ahead with zeros, so a line the routine reports no row for keeps the id 0 and the
    // others keep their index.
    g.lineas.assign(c.lineas.size(), 0);
    for (; !rs.eof(); rs.moveNext()) {
      g.id = static_cast<std::uint32_t>(rs["id"].int64());
      g.numero = rs["numero"].str();
      const auto lugar = rs["lugar"].int64();
      // `lugar` counts from 1: place 2 fills g.lineas[1]. A row whose place is outside the list
      // still gives the header id and the number, but no line id.
      if (lugar >= 1 && lugar <= static_cast<std::int64_t>(g.lineas.size()))
        g.lineas[lugar - 1] = static_cast<std::uint32_t>(rs["lmov_id"].int64());
    }
  } catch (const data::RefusedValue&) {
    // This handler stands ahead of the one for DbError so that a refused value, from the server or
    // from jsonComprobante, reaches grabarComprobante without passing through the translation of
    // refusals.
    throw;
  } catch (const data::DbError& e) {
    if (e.sqlState() == kNumeroDelContadorUsado) {
      const std::string& t = e.description();
      // User variables belong to the session, so the number has to be read on the same connection
      // that made the call.
      data::Recordset rs(conn, "SELECT IFNULL(@kernel_numero, '') AS n");
      // The date is taken as whatever follows the last space of the routine's message: a text
      // ending in "fecha 2024/03/05" gives "2024/03/05". The message has to keep its date at the
      // end. Without a space, npos + 1 wraps to 0 and the whole text is taken.
      throw NumeroDelContadorUsado(rs["n"].str(), t.substr(t.rfind(' ') + 1));
    }
    lanzarRechazoDelNucleo(e);
    throw;
  }
  return g;
}

ComprobanteGrabado grabarComprobante(data::Transaction& tx, const Comprobante& c) {
  try {
    return escribirComprobante(tx, c);
  } catch (const data::RefusedValue& e) {
    // A refusal on lmov_cta is worded with "Cuenta". The result is always a ComprobanteRechazado,
    // so callers handle a refused value like the other refusals.
    const std::string r = rotuloComprobante(e.column());
    throw ComprobanteRechazado(r.empty() ? e.description() : e.text(r));
  }
}

}  // namespace teskal::common
