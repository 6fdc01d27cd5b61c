/*
 * Supports the capture of delivery note lines: it stores the work header, checks warehouse stock
 * and has serials and lots picked. A picking travels as a key: pedirSeleccion makes it from the
 * user and the clock, hands it to the dialog through the session's shared records and keeps it
 * only on acceptance. seriesYLotes runs the serial step before the lot step through a callback and
 * drops what was picked if a later step fails. The stock check reports a shortage on the form
 * itself.
 */
#include "sales/remision/remision_seleccion.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/document_records.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "sales/documento/captura_ventas.h"

namespace teskal::sales::remision {

// Returns the local date and a sixteen-digit stamp that begins with it. Both come from one clock
// reading, so they cannot fall on different days: 5 March 2024, 14:07:09.987 gives 20240305 and
// 2024030514070998.
std::pair<std::string, std::string> ahora() {
  auto t0 = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(t0);
  std::tm tm{};
  localtime_r(&t, &tm);
  // Integer division cuts to hundredths, 987 ms to 98, which keeps this part at two digits.
  auto cs =
      std::chrono::duration_cast<std::chrono::milliseconds>(t0.time_since_epoch()) % 1000 / 10;
  char d[32], s[64];
  std::snprintf(d, sizeof d, "%04d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
  std::snprintf(s, sizeof s, "%s%02d%02d%02d%02d", d, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(cs.count()));
  return {d, s};
}

// On true, the keys the callback filled stay with the caller, who then owns those selections. A
// line whose ser and lot are not 1 passes without a picker if both inventory checks accept it.
bool seriesYLotes(data::Connection& conn, const linea::FilaTmp& f, const char* titulo,
                  std::string& claveSerie, std::string& claveLote,
                  const std::function<bool(bool serie, std::string& clave)>& elegir) {
  const auto abandonar = [&] {
    linea::descartarSeleccion(conn, claveSerie);
    linea::descartarSeleccion(conn, claveLote);
  };
  try {
    if (!captura::marcaConInventario(f, true, titulo)) return false;
    if (f.ser == 1 && !elegir(true, claveSerie)) return false;
    // Serials may already be chosen by now, so a refusal here must discard them as well; a refusal
    // in the serial step returns with no lot chosen yet.
    if (!captura::marcaConInventario(f, false, titulo) ||
        (f.lot == 1 && !elegir(false, claveLote))) {
      abandonar();
      return false;
    }
  } catch (const data::DbError& e) {
    abandonar();
    common::reportDbError("ADICIONAR-REGISTRO", e);
    return false;
  }
  return true;
}

// Returns the new row's identity, read on the same connection right after the insert, before
// another insert can replace it.
std::int64_t crearCabeza(forms::Form& f, data::Connection& conn, const std::string& tipo,
                         const std::string& fecha, const std::string& sucursal,
                         const std::string& centro, const std::string& zona, bool viajes) {
  std::vector<data::Value> valores = {
      linkageEmpresa().codigo.value(), std::string(viajes ? "ven" : "rem"),
      linkageUsuario().usuario.trimmed(), tipo, common::cortar(f.text("TxtNum").text(), 18),
      captura::conBarras(fecha), f.text("TxtIDCliente").value().abs().truncate(0).toInt64(),
      // The note's concept whole; the travel note's, 500.
      common::primeros(f.text("TxtConcepto").text(), viajes ? 500 : 8192), sucursal, centro,
      common::cortar(f.text("TxtProy").text(), 5), zona,
      f.text("txtVen").value().abs().truncate(0).toInt64()};
  std::string columnas =
      "tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, tmp_fecha, tmp_nit, tmp_conc, "
      "tmp_suc, tmp_cen, tmp_proy, tmp_zon, tmp_ven";
  // Values pair with columns by position, so both lists must grow in the same order: 13 entries
  // normally, 18 for a travel note.
  if (viajes) {
    columnas += ", tmp_odc, tmp_odc_fec, tmp_elaboro, tmp_reviso, tmp_aprobo";
    valores.push_back(common::primeros(f.text("txtOdc").text(), 20));
    valores.push_back(f.datePicker("dtpOdcFec").date().text());
    for (const char* firma : {"TxtElaboro", "TxtReviso", "TxtAprobo"})
      valores.push_back(common::primeros(f.text(firma).text(), 20));
  }
  std::string marcas;
  // One placeholder per value, so the count follows the list.
  for (std::size_t i = 0; i < valores.size(); ++i) marcas += i == 0 ? "?" : ", ?";
  conn.execute("INSERT INTO tmp_cabeza (" + columnas + ") VALUES (" + marcas + ")", valores);
  return static_cast<std::int64_t>(conn.lastIdentity());
}

std::optional<common::Existencia> existenciaBodega(data::Connection& conn, const std::string& fecha,
                                                   const std::string& codigo, unsigned bodega) {
  records::Digits<4> bod;
  bod = bodega;
  return common::existenciaEnBodega(conn, fecha, codigo, bod);
}

// Empty when the lookup gives no answer. Otherwise the result is the lookup's hay flag, not
// whether the quantity fits: a shortage with hay set shows the message, moves the focus and still
// returns true.
std::optional<bool> existenciaCaptura(forms::Form& f, data::Connection& conn,
                                      const std::string& fecha, unsigned bodega) {
  const auto e = existenciaBodega(conn, fecha, f.text("TxtCod").text(), bodega);
  if (!e) return std::nullopt;
  const Decimal cantidad = f.text("TxtCantidad").value().truncate(3);
  if (!e->hay || cantidad > e->saldo) {
    forms::msgBox(kSaldoInsuficiente + saldoEditado(e->saldo), common::cabecera::kTituloCampo,
                  forms::mb::kCritical);
    f.text("TxtCantidad").setFocus();
  } else {
    f.text("TxtCosUni").setValue(e->costoUnitario);
  }
  return e->hay;
}

// Right-aligned in 21 characters: the 13 low integer digits with their
// thousands commas, the point and two decimals, the sign before the first
// digit.
std::string saldoEditado(const Decimal& saldo) {
  const std::string abs = saldo.truncate(2).abs().toString(2);
  const auto punto = abs.find('.');
  std::string entero = abs.substr(0, punto), r;
  if (entero.size() > 13) entero = entero.substr(entero.size() - 13);
  while (entero.size() > 1 && entero[0] == '0') entero.erase(0, 1);
  for (std::size_t i = 0; i < entero.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 becomes 1,234,567.
    if (i > 0 && (entero.size() - i) % 3 == 0) r += ',';
    r += entero[i];
  }
  const std::string texto = (saldo < Decimal(0) ? "-" : "") + r + abs.substr(punto);
  // A balance of -1234567.891 becomes -1,234,567.89, 13 characters after 8 spaces. Thirteen
  // digits, four commas, the decimals and a sign fill the 21 exactly.
  return std::string(texto.size() < 21 ? 21 - texto.size() : 0, ' ') + texto;
}

// On refusal the selection is discarded and clave comes back empty, while fecha keeps today's
// date.
bool pedirSeleccion(forms::Form& f, data::Connection& conn, bool serie, const linea::FilaTmp& l,
                    const std::string& nombre, std::int64_t tmpId, const char* titulo,
                    std::string& clave, std::string& fecha, SeleccionLinea linea) {
  const auto [hoy, sello] = ahora();
  fecha = hoy;
  clave = "tmp_" + linkageUsuario().usuario.trimmed() + (serie ? "_ser_" : "_lot_") + sello;
  auto llenar = [&](auto& r, bool conBodega) {
    r.producto = l.cod;
    r.nombre = nombre;
    if (conBodega) r.bodega = static_cast<unsigned>(l.bod);
    r.cantidad = l.cantidad.abs().truncate(0);
    r.tmpId = static_cast<unsigned long long>(tmpId);
    // Keeps the ten low digits: 12345678901 is passed as 2345678901.
    r.idDet = linea.idDet % 10'000'000'000ULL;
    // Reset before the dialog opens, so an acceptance left by an earlier line cannot count for
    // this one.
    r.aceptado = "N";
    r.reservado = 0u;
    r.seleccion = clave;
  };
  bool aceptado;
  if (serie) {
    llenar(lkSerie(), linea.bodegaEnSerie);
    common::callForm(f, "FRMSSERIES");
    aceptado = lkSerie().aceptado.str() == "S";
  } else {
    llenar(lkLote(), true);
    // LK-LOTE carries whole units: the lots add up to the fraction too.
    lkLoteCantidad().cantidad = l.cantidad.abs();
    common::callForm(f, "FRMSLOTES");
    // Cleared once the dialog returns, so this line's exact quantity does not linger in the
    // session. For 2.75 units the lot record carried 2 and this one 2.75.
    lkLoteCantidad().cantidad.clear();
    aceptado = lkLote().aceptado.str() == "S";
  }
  if (aceptado) return true;
  linea::descartarSeleccion(conn, clave);
  clave.clear();
  forms::msgBox(serie ? "No se ingresaron Series. Repita el proceso."
                      : "No se ingresaron Lotes de Producción. Repita el proceso.",
                titulo, forms::mb::kCritical);
  return false;
}

}  // namespace teskal::sales::remision
