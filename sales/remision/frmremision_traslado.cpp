// Lines brought into the delivery note from earlier documents through the
// transfer file: lines of saved notes (the moving dialog) and the lines of
// a group of customer orders (the grouping dialog).
#include <cstdio>
#include <string>
#include <vector>

#include "common/documento/linea_previa.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/report/traetemp.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/archivo_grurem.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremision.h"

namespace teskal::sales {

using namespace forms;

namespace {

constexpr const char* kTituloDatos = "Teskal - Valida Datos";
constexpr const char* kSinArchivo =
    "No se pudo preparar el archivo de trabajo para traer las líneas. Cierre la remisión y "
    "ábrala de nuevo.";
constexpr const char* kSinLectura = "No se pudo leer el archivo de trabajo de las líneas.";

// Writes `valor`, blank-padded or cut to `ancho`, at 1-based position `desde`.
template <std::size_t N>
void escribir(records::Text<N>& campo, std::size_t desde, const std::string& valor,
              std::size_t ancho) {
  std::string t = campo.str();
  std::string v = valor.substr(0, ancho);
  v.resize(ancho, ' ');
  t.replace(desde - 1, ancho, v);
  campo = t;
}

using common::sinBlancosFinales;

long long numeroDe(const std::string& s) {
  return Decimal::parse(sinBlancosFinales(s)).value_or(Decimal(0)).abs().truncate(0).toInt64();
}

std::string cuatroDigitos(const Decimal& ano) {
  char t[8];
  std::snprintf(t, sizeof t, "%04d", static_cast<int>(ano.abs().toInt64() % 10000));
  return t;
}

}  // namespace

bool FRMREMISION::vaciarArchivo(bool nuevo) {
  if (nuevo || archivo_.empty()) {
    records::Text<256> nombre;
    TRAETEMP(records::Text<1>("T"), nombre);
    archivo_ = nombre.trimmed();
  }
  if (archivo_.empty()) return false;
  // Empty, as the moving dialog's line file: a dialog closed without its
  // update hands back nothing.
  os::KeyedFile f(archivo_, kArchivoLineaPrevia);
  const bool hecho = f.open(os::OpenMode::Output).ok();
  f.close();
  return hecho;
}

// The saved notes' lines the moving dialog chose, each re-read from the
// note year's tables and entered like a typed line, without the stock check;
// a line with lots comes once, with its first lot row and the whole quantity.
void FRMREMISION::MUEVE_REMISIONES() {
  auto& lg = lkLegaliza().datos;
  const std::string ano = cuatroDigitos(text("TXTANO").value());
  escribir(lg, 1, "001", 3);
  escribir(lg, 5, ano, 4);
  if (!vaciarArchivo(false)) {
    msgBox(kSinArchivo, kTituloDatos, mb::kCritical);
    return;
  }
  escribir(lg, 85, archivo_, 256);
  common::callForm(*this, "FRMPASAREM");
  std::vector<REG_LINEA_PREVIA_T> movidas;
  if (!leerLineasPrevias(archivo_, movidas)) return;
  const std::string sql = data::substituteYear(
      "SELECT d.det_cod, d.det_bod, d.det_cosuni, d.det_codiva, d.det_poriva, d.det_inciva, "
      "d.det_inv, d.det_lot, d.det_ser, d.det_comenta, IFNULL(v.ven_valuni, 0) AS ven_valuni, "
      "IFNULL(v.ven_mon, '') AS ven_mon, "
      "IFNULL(l.lot_lote, '') AS lot_lote, IFNULL(l.lot_fecven, '2013-01-01') AS lot_fecven "
      "FROM movinv_det_YYYY d LEFT JOIN movinv_ven_YYYY v ON v.det_id = d.det_id "
      "LEFT JOIN movinv_lot_YYYY l ON l.det_id = d.det_id "
      "WHERE d.det_id = ? ORDER BY l.lot_id LIMIT 1",
      ano);
  // A failure names the column about to be read (a line gone fails at its
  // first one), or while a line's statement is opened the last column of the
  // line before. A short code 1 passes over, the value left as it was; a
  // missing table ends the move quietly; any other failure is told (kind
  // "1" with the whole error record) and ends it. The lines entered before
  // stay.
  common::DbStep paso({.passOverCode1 = true, .silentMissingTable = true, .wholeRecord = true});
  paso("CmdMueveRem");
  for (const REG_LINEA_PREVIA_T& r : movidas) {
    const auto idFuente = static_cast<std::int64_t>(r.detId.value());
    try {
      data::Recordset rs;
      const std::string abrir = paso.current();
      paso.run(abrir, [&] { rs.open(conexion_, sql, {idFuente}); });
      std::string cod, loteLeido, vence, codiva, comenta;
      long long bod = 0, inciva = 0, inv = 0, lot = 0, ser = 0;
      Decimal cosuni, poriva, valuni;
      // Read in the line's order, each column naming a failure.
      paso.run("det_cod", [&] { cod = rs["det_cod"].str(); });
      paso.run("det_bod", [&] { bod = rs["det_bod"].int64(); });
      paso.run("lot_lote", [&] { loteLeido = rs["lot_lote"].str(); });
      paso.run("lot_fecven", [&] { vence = rs["lot_fecven"].str(); });  // yyyy-mm-dd
      paso.run("det_cosuni", [&] { cosuni = rs["det_cosuni"].decimal(); });
      paso.run("det_codiva", [&] { codiva = rs["det_codiva"].str(); });
      paso.run("det_poriva", [&] { poriva = rs["det_poriva"].decimal(); });
      paso.run("det_inciva", [&] { inciva = rs["det_inciva"].int64(); });
      paso.run("det_inv", [&] { inv = rs["det_inv"].int64(); });
      paso.run("det_lot", [&] { lot = rs["det_lot"].int64(); });
      paso.run("det_ser", [&] { ser = rs["det_ser"].int64(); });
      paso.run("det_comenta", [&] { comenta = rs["det_comenta"].str(); });
      paso.run("ven_valuni", [&] { valuni = rs["ven_valuni"].decimal(); });
      paso.run("ven_mon", [&] { moneda_ = records::Text<5>(rs["ven_mon"].str()).trimmed(); });
      text("TxtCod").setText(cod);
      text("TxtTipo").setText(std::to_string(inv % 10));
      text("TxtLote").setText(std::to_string(lot % 10));
      text("TxtSerie").setText(std::to_string(ser % 10));
      text("TxtBod").setValue(bod % 10000);
      text("TxtCantidad").setValue(r.cantidad.value().truncate(3));
      text("TxtCosUni").setValue(cosuni.abs().truncate(2));
      text("TxtValUni").setValue(valuni.abs().truncate(2));
      text("TxtCodIva").setText(codiva);
      text("TxtPorIva").setValue(poriva.abs().truncate(2));
      text("txtIncIva").setText(std::to_string(inciva % 10));
      text("TxtConc").setText(common::primeros(comenta, 500));
      auto& barras = linkageBarras();
      barras.lote = loteLeido;
      vence = vence.size() >= 10 ? vence.substr(0, 4) + vence.substr(5, 2) + vence.substr(8, 2)
                                 : "20130101";
      barras.vence = vence;
    } catch (const common::QuietEnd&) {
      return;
    } catch (const data::DbError& e) {
      paso.report(e);
      return;
    }
    loteBarras_ = true;
    lineaMovida_ = idFuente;
    TOTALIZAR_PRODUCTO();
    ADICIONAR_REGISTRO();
    lineaMovida_ = 0;
  }
}

// The group the grouping dialog chose: its customer, branch, project and
// seller into the header, then its consolidated lines entered one by one.
void FRMREMISION::SUMA_REMISIONES() {
  auto& g = lkLegalizaGrurem().datos;
  if (!vaciarArchivo(true)) {
    msgBox(kSinArchivo, kTituloDatos, mb::kCritical);
    return;
  }
  escribir(lkLegaliza().datos, 85, archivo_, 256);
  escribir(g, 36432, archivo_, 256);
  escribir(g, 1, "R", 1);
  escribir(g, 2, cuatroDigitos(text("TXTANO").value()), 4);
  common::callForm(*this, "FRMFACSUMAREM");
  if (g.sub(48, 18192).find_first_not_of(' ') == std::string::npos) return;

  // Customer and seller by their last 14 digits; a seller of zero is set as
  // 0, which the customer's seller does not replace. The group's branch goes
  // to the zone box as it is, which the customer's zone then leaves alone;
  // the project too, blanks and all.
  text("TxtIDCliente").setText(std::to_string(numeroDe(g.sub(8, 14))));
  text("txtSuc").setText(g.sub(22, 5));
  text("TxtProy").setText(g.sub(27, 5));
  const std::string proyecto = sinBlancosFinales(g.sub(27, 5));
  const long long vendedor = numeroDe(g.sub(32, 16));
  text("txtVen").setText(std::to_string(numeroDe(g.sub(34, 14))));
  campo_ = "TER";
  VALIDA_TERCERO();
  if (text("TxtProy").enabled() && !proyecto.empty()) {
    campo_ = "PROY";
    VALIDA_PROYECTO();
  }
  if (vendedor > 0) {
    campo_ = "VEN";
    VALIDA_VENDEDOR();
  }

  os::KeyedFile archivo(archivo_, kArchivoGrurem);
  if (!archivo.open(os::OpenMode::Input).ok()) {
    msgBox(kSinLectura, kTituloDatos, mb::kCritical);
    return;
  }
  std::string bytes;
  // The selection stays in the record after the dialog: a press that brings
  // no line (closed without marking) keeps the group already loaded, which
  // the save marks, and a capture without one marks none.
  bool primera = true;
  while (archivo.readNext(bytes) == "00") {
    if (primera) {
      primera = false;
      grupo_ = true;
      grupoIncompleto_ = false;
      lineasGrupo_.clear();
    }
    REG_GRUREM_T r;
    os::decodeRecord(bytes, r);
    campo_ = "ART";
    // Each line's comment is its own product's name.
    text("TxtConc").setText({});
    text("TxtCod").setText(r.producto.trimmed());
    VALIDA_ARTICULO();
    if (!valido_) {
      grupoIncompleto_ = true;
      break;
    }
    text("TxtBod").setValue(static_cast<long long>(r.bodega.value()));
    text("TxtCantidad").setValue(r.cantidad.value().truncate(3));
    if (r.bodega.value() != 0) {
      campo_ = "BOD";
      VALIDA_BODEGA();
      if (!valido_) {
        grupoIncompleto_ = true;
        break;
      }
    }
    text("TxtCosUni").setValue(common::impliedValue(r.costo, 2));
    text("TxtValUni").setValue(common::impliedValue(r.valor, 2));
    text("txtIncIva").setText(std::to_string(incIva_));
    TOTALIZAR_PRODUCTO();
    const int antes = grid("TABMOV").rows();
    ADICIONAR_REGISTRO();
    if (grid("TABMOV").rows() == antes)
      grupoIncompleto_ = true;
    else
      lineasGrupo_.push_back(grid("TABMOV").value(antes, 12).toInt64());
  }
}

}  // namespace teskal::sales
