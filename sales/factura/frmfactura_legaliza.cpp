// Loading a prior document into the invoice: the dialog picks the document
// and its lines into the prior-document line file; each line goes through
// the line-entry path as if typed, carrying its source (year, header, line,
// lot row) into its work row, which the save marks as invoiced. A lot line
// brings its source lot under a pick key; a serial line invoiced whole brings
// its source serials, and part of one is refused by the line's own check.
#include <algorithm>
#include <string>

#include "common/documento/linea_previa.h"
#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/report/traetemp.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/archivo_grurem.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/frmquorvantis.h"
#include "sales/documento/legaliza_seleccion.h"
#include "sales/factura/frmfactura.h"

namespace teskal::sales {

using namespace forms;

namespace {

// The year of TXTANO in four digits.
std::string anoCaptura(const forms::Form& f) {
  char ano[8];
  std::snprintf(ano, sizeof ano, "%04d",
                static_cast<int>(f.text("TXTANO").value().abs().toInt64() % 10000));
  return ano;
}

using legaliza::escribirEn;

using common::sinBlancosFinales;

// The digits of a field as a number (0 when it holds none).
long long numeroDe(const std::string& s) {
  long long n = 0;
  for (char c : s)
    if (c >= '0' && c <= '9') n = n * 10 + (c - '0');
  return n;
}

// The last 14 digits of a signed 16-digit field.
long long ultimos14(const std::string& s) {
  return numeroDe(s.size() > 14 ? s.substr(s.size() - 14) : s);
}

// The line file made empty.
void vaciarArchivo(const std::string& ruta) {
  os::KeyedFile f(ruta, kArchivoLineaPrevia);
  if (f.open(os::OpenMode::Output).ok()) f.close();
}

// The source line's lot (with the quantity invoiced) and serials under the
// pick key `clave`, where the line takes them; none otherwise.
void seleccionarFuente(data::Connection& conn, const common::DbErrorReport& informe,
                       const REG_LINEA_PREVIA_T& r, const std::string& clave, bool lote,
                       bool series) {
  const int a = static_cast<int>(r.ano.value());
  lkLote().seleccion = "";
  lkSerie().seleccion = "";
  if (lote) {
    common::runStep(informe,
                    [&] { conn.execute("DELETE FROM tmp_sel_lot WHERE tmp_sel = ?", {clave}); });
    common::runStep(informe, [&] {
      conn.execute(
          data::substituteYear(
              "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_fecprod, tmp_fecven, "
              "tmp_cantidad) SELECT ?, lot_lote, lot_fecprod, lot_fecven, ? "
              "FROM movinv_lot_YYYY WHERE lot_id = ?",
              a),
          {clave, r.cantidad.value().abs().truncate(3), static_cast<long long>(r.lotId.value())});
    });
    lkLote().seleccion = clave;
  }
  // A serial line invoiced whole takes its source serials; part of one has
  // none to take, and the line's serial check refuses it.
  if (series) {
    common::runStep(informe,
                    [&] { conn.execute("DELETE FROM tmp_sel_ser WHERE tmp_sel = ?", {clave}); });
    common::runStep(informe, [&] {
      conn.execute(
          data::substituteYear(
              "INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie, tmp_marca, tmp_motor, tmp_chasis, "
              "tmp_color, tmp_anof, tmp_anom) SELECT ?, ser_serie, ser_marca, ser_motor, "
              "ser_chasis, ser_color, ser_anof, ser_anom FROM movinv_ser_YYYY WHERE det_id = ?",
              a),
          {clave, static_cast<long long>(r.detId.value())});
    });
    lkSerie().seleccion = clave;
  }
}

// How the loads report a database failure: the travel invoice passes a
// server warning (short code 1) over, the failed statement leaving its value
// as it was, and ends quietly on a table that does not exist; the invoice
// tells every failure.
common::DbErrorReport informeCarga(bool viajes) {
  return viajes ? common::DbErrorReport{.passOverCode1 = true, .silentMissingTable = true}
                : common::DbErrorReport{};
}

struct DescuentoFuente {
  Decimal porcentaje, valor;
};

// The source line's discount on the line: its percent of the source sale;
// its value prorated to the quantity invoiced, and net of the VAT it
// included. Each quotient is cut, never rounded; the percentage shows 4 of
// the 10 decimals it is kept to.
DescuentoFuente descuentoDeFuente(Decimal valor, const Decimal& totalVenta,
                                  const Decimal& cantidadFuente, const Decimal& cantidad,
                                  bool incluyeIva, const Decimal& poriva) {
  Decimal porcentaje;
  if (totalVenta > Decimal()) porcentaje = valor.mul(Decimal(100), 6).divTruncate(totalVenta, 4);
  if (!cantidadFuente.isZero() && cantidadFuente != cantidad)
    valor = valor.divTruncate(cantidadFuente, 4).mulTruncate(cantidad, 2);
  if (incluyeIva)
    valor = valor.mul(Decimal(100), 6).divTruncate(Decimal(100 + poriva.abs().toInt64()), 2);
  return {porcentaje, valor};
}

// The principal of the list chosen as the clerk would choose it.
void elegirMandante(forms::ComboBox& cbo, std::uint64_t mandante) {
  for (int i = 0; i < cbo.listCount(); ++i)
    if (Decimal::parse(common::posiciones(cbo.code(i), 101, 18)).value_or(0).toInt64() ==
        static_cast<long long>(mandante))
      cbo.setListIndex(i);
}

}  // namespace

void FRMFACTURA::crearArchivoLineas() {
  records::Text<256> nombre;
  TRAETEMP(records::Text<1>("T"), nombre);
  st.archivoLineas = nombre.trimmed();
  // The name goes on as given, made or not: the loads tell a file they cannot read.
  if (!st.archivoLineas.empty()) vaciarArchivo(st.archivoLineas);
  escribirEn(lkLegaliza().datos, 85, st.archivoLineas, 256);
  // A group chosen for a capture closed without saving is not this invoice's.
  // The travel invoice reads only the first list, and clears only that one.
  auto& grupo = lkLegalizaGrurem().datos;
  escribirEn(grupo, 48, {}, 18192);
  if (!viajes()) escribirEn(grupo, 18240, {}, 18192);
  escribirEn(grupo, 36432, st.archivoLineas, 256);
}

void FRMFACTURA::cargarDocumentoPrevio() {
  auto& lg = lkLegaliza().datos;
  escribirEn(lg, 1, "1111", 4);
  const std::string ano = anoCaptura(*this);
  escribirEn(lg, 5, ano, 4);
  escribirEn(lg, 32, std::string(16, '0'), 16);
  const bool quorvantis = linkageEmpresa().tipo.trimmed() == "Quorvantis";
  // The prior-document flag from the dialog to the end of the load.
  st.legaliza = true;
  common::callForm(*this, quorvantis ? "FRMLEGALIZAV" : "FRMLEGALIZAVSTD");
  const std::string cliente = lg.sub(32, 16);
  // Closed without choosing: a line left in the entry stays there as typed.
  // The pick is told by all 16 digits; the box takes the lowest 14.
  if (numeroDe(cliente) <= 0) {
    st.legaliza = false;
    return;
  }
  // The document chosen takes the entry: a line waiting there was never
  // added, and its source and pick go with it.
  soltarRetenida();

  // The header, when the invoice has no customer yet.
  if (text("TxtIDCliente").value().isZero()) {
    text("TxtIDCliente").setText(std::to_string(ultimos14(cliente)));
    text("txtSuc").setText(sinBlancosFinales(lg.sub(48, 5)));
    text("TxtProy").setText(sinBlancosFinales(lg.sub(53, 5)));
    text("txtVen").setText(std::to_string(ultimos14(lg.sub(58, 16))));
    st.campo = "TER";
    VALIDA_TERCERO();
  }

  std::vector<REG_LINEA_PREVIA_T> lineas;
  if (!leerLineasPrevias(st.archivoLineas, lineas)) {
    msgBox("No se pudo leer el archivo de trabajo de las líneas del documento.",
           "Teskal - Valida Datos", mb::kCritical);
    st.legaliza = false;
    return;
  }
  int anoDocumento = std::atoi(ano.c_str());
  for (const REG_LINEA_PREVIA_T& r : lineas) {
    anoDocumento = static_cast<int>(r.ano.value());
    st.porCargar.push_back(r);
  }
  st.anoDocumento = anoDocumento;
  cargarLineasPrevias();
}

void FRMFACTURA::cargarLineasPrevias() {
  st.legaliza = true;
  bool terminada = true;
  std::string clave;
  const long long empresa = static_cast<long long>(linkageEmpresa().codigo.value());
  const common::DbErrorReport informe = informeCarga(viajes());
  // Each column read is named first, for the report of a failure.
  const auto leer = [this, &informe](const char* columna, auto&& lectura) {
    st.metodo = columna;
    common::runStep(informe, lectura);
  };
  try {
    while (!st.porCargar.empty()) {
      const REG_LINEA_PREVIA_T r = st.porCargar.front();
      st.porCargar.erase(st.porCargar.begin());
      const int a = static_cast<int>(r.ano.value());
      const Decimal cantidad = r.cantidad.value();
      // The source line, its sale and its product: every column read, then
      // the recordset closed, before the lot and the line.
      std::string cod, codIva, codIco, comenta;
      int inv = 0, ser = 0, lot = 0, inciva = 0, bodega = 0;
      Decimal cantidadFuente, costo, poriva, porico, venTotal, descVal;
      long long mandante = 0, cab = 0;
      {
        data::Recordset rs;
        common::runStep(informe, [&] {
          rs.open(conexion_,
                  data::substituteYear(
                      "SELECT d.cab_id, d.det_cod, d.det_bod, d.det_cantidad, d.det_cosuni, "
                      "d.det_codiva, d.det_poriva, d.det_inciva, d.det_codico, d.det_porico, "
                      "d.det_incico, d.det_comenta, d.det_desc_por, d.det_desc_val, "
                      "d.det_mandante, v.ven_valuni, v.ven_total, "
                      "IFNULL(v.ven_mon, '') AS ven_mon, p.art_controlex, p.art_serie, p.art_lote "
                      "FROM movinv_det_YYYY d LEFT JOIN movinv_ven_YYYY v ON v.det_id = d.det_id "
                      "LEFT JOIN mae_productos p ON p.empresa = ? AND p.art_codigo = d.det_cod "
                      "WHERE d.det_id = ?",
                      a),
                  {empresa, static_cast<long long>(r.detId.value())});
        });
        // A line that is gone fails at the read of its first field, and the
        // load ends as any database failure does.
        leer("det_cod", [&] { cod = sinBlancosFinales(rs["det_cod"].str()); });
        leer("art_controlex", [&] { inv = static_cast<int>(rs["art_controlex"].int64()); });
        leer("art_serie", [&] { ser = static_cast<int>(rs["art_serie"].int64()); });
        leer("art_lote", [&] { lot = static_cast<int>(rs["art_lote"].int64()); });
        leer("det_bod", [&] { bodega = static_cast<int>(rs["det_bod"].int64()); });
        leer("det_cantidad", [&] { cantidadFuente = rs["det_cantidad"].decimal(); });
        leer("det_cosuni", [&] { costo = rs["det_cosuni"].decimal().truncate(2); });
        leer("det_codiva", [&] { codIva = sinBlancosFinales(rs["det_codiva"].str()); });
        leer("det_poriva", [&] { poriva = rs["det_poriva"].decimal(); });
        leer("det_inciva", [&] { inciva = static_cast<int>(rs["det_inciva"].int64()); });
        leer("det_codico", [&] { codIco = sinBlancosFinales(rs["det_codico"].str()); });
        leer("det_porico", [&] { porico = rs["det_porico"].decimal(); });
        // Read with the line's values; the line takes its consumption tax
        // as its product gives it, and its percentage from the value below.
        leer("det_incico", [&] { rs["det_incico"].int64(); });
        leer("det_comenta", [&] { comenta = rs["det_comenta"].str(); });
        leer("ven_mon", [&] { st.moneda = records::Text<5>(rs["ven_mon"].str()).trimmed(); });
        leer("ven_valuni", [&] { rs["ven_valuni"].decimal(); });
        leer("ven_total", [&] { venTotal = rs["ven_total"].decimal().truncate(2); });
        leer("det_desc_por", [&] { rs["det_desc_por"].decimal(); });
        leer("det_desc_val", [&] { descVal = rs["det_desc_val"].decimal().truncate(2); });
        // A travel service keeps the principal it was sold for.
        if (viajes()) leer("det_mandante", [&] { mandante = rs["det_mandante"].int64(); });
        leer("cab_id", [&] { cab = rs["cab_id"].int64(); });
        st.fuente = {a, cab, static_cast<long long>(r.detId.value()),
                     static_cast<long long>(r.lotId.value())};
      }
      // The warehouse the dialog hands over (the clerk may change it there);
      // the source line's when the record carries none.
      if (r.bodega.value() != 0) bodega = static_cast<int>(r.bodega.value());

      clave = "leg_" + linkageUsuario().usuario.trimmed() + "_" + std::to_string(tmpId()) + "_" +
              std::to_string(r.detId.value()) + "_" + std::to_string(r.lotId.value());
      seleccionarFuente(conexion_, informe, r, clave, lot == 1,
                        ser == 1 && cantidad.abs() == cantidadFuente.abs());

      // The line as the clerk would type it.
      st.campo = "ART";
      text("TxtCod").setText(cod);
      // A refused product is told by its check; the line goes on with its
      // own values.
      VALIDA_ARTICULO();
      text("TxtTipo").setText(std::to_string(inv));
      text("TxtSerie").setText(std::to_string(ser));
      text("TxtLote").setText(std::to_string(lot));
      text("TxtBod").setText(std::to_string(bodega));
      text("TxtCantidad").setText(cantidad.toString(4));
      // Every line's warehouse is checked; a refused one ends the load there:
      // the lines added stay, the refused one is left in the entry with what
      // it brought so far, and the rest are not loaded.
      st.campo = "BOD";
      VALIDA_BODEGA();
      if (st.valida == "N") {
        retenerLinea(cod, clave);
        terminada = false;
        break;
      }
      // A source without a cost is given its stock cost there by the line check.
      text("TxtCosUni").setText(costo.toString(2));
      const Decimal precio = r.precio.value();
      text("TxtValUni").setText(precio.toString(2));
      text("TxtValUni4").setText(precio.toString(4));
      text("TxtCodIva").setText(codIva);
      text("TxtPorIva").setText(poriva.toString(2));
      text("txtIncIva").setText(std::to_string(inciva));
      text("TxtCodIco").setText(codIco);
      text("TxtPorIco").setText(porico.toString(2));
      DescuentoFuente d =
          descuentoDeFuente(descVal, venTotal, cantidadFuente, cantidad, inciva == 1, poriva);
      // The travel invoice keeps three integer digits of the percentage.
      if (viajes() && d.porcentaje.toInt64() >= 1000)
        d.porcentaje = d.porcentaje - Decimal(d.porcentaje.toInt64() / 1000 * 1000);
      text("TxtPorDesc").setText(d.porcentaje.toString(4));
      // The travel invoice carries the percentage alone: its line totals
      // work the value out of it.
      if (!viajes()) text("TxtValDesc").setText(d.valor.toString(2));
      text("TxtConc").setText(comenta);
      // A line sold for no principal brings none.
      if (viajes() && mandante != 0)
        elegirMandante(combo("cbomandante"), static_cast<std::uint64_t>(mandante));
      else if (viajes())
        combo("cbomandante").setListIndex(-1);
      TOTALIZAR_PRODUCTO();
      const int antes = grid("TABMOV").rows();
      ADICIONAR_REGISTRO();
      // The last line refused (a header box missing, say) is left in the
      // entry; the next one would take its place.
      if (grid("TABMOV").rows() == antes && st.porCargar.empty())
        retenerLinea(cod, clave);
      else
        linea::descartarSeleccion(conexion_, clave);
    }
  } catch (const common::QuietEnd&) {
    terminada = false;
  } catch (const data::DbError& e) {
    common::reportDbError(informe, st.metodo, e);
    terminada = false;
  }
  st.porCargar.clear();
  if (!st.retenida) st.fuente = {};
  // The document's patient and delivery data come after its last line; a load
  // that ended early brings none.
  if (terminada) cargarDatosDocumento(st.anoDocumento);
  // The load is over, whether it ended or was cut short: a line left in the
  // entry is checked and added afterwards as one typed by hand, its source
  // still marked by the save.
  st.legaliza = false;
  entradaTrasCarga();
}

// The last line added leaves the entry in the product box, where the next
// product is typed without a click: it is checked as one typed after a click.
// Anywhere else the current field stays as the load's last step left it (a
// refused warehouse is checked again when it is typed).
void FRMFACTURA::entradaTrasCarga() {
  if (focused() == &control("TxtCod")) st.campo = "ART";
}

// A loaded line left in the entry keeps its source and its lot and serial
// pick until "+" adds it, another product takes its place or another chosen
// document takes the entry.
void FRMFACTURA::retenerLinea(const std::string& codigo, const std::string& clave) {
  st.retenida = true;
  st.codigoRetenido = codigo;
  st.claveRetenida = clave;
}

void FRMFACTURA::soltarRetenida() {
  if (!st.retenida) return;
  st.retenida = false;
  st.fuente = {};
  st.porCargar.clear();
  lkLote().seleccion = "";
  lkSerie().seleccion = "";
  linea::descartarSeleccion(conexion_, st.claveRetenida);
}

// CMDSUMAREM: a group of delivery notes chosen in its dialog, consolidated
// into lines typed as the clerk would type them, each with the line discount
// percentage in force; the travel invoice's lines take it but on a product
// that blocks discounts, without a value, and the period's concept. The save marks the source lines
// of every consolidated line handed over, so it takes the group only when
// each of them is in the invoice; one group per invoice.
void FRMFACTURA::cargarGrupoRemisiones() {
  if (st.grupoCargado) {
    msgBox("Ya se cargó un grupo de remisiones en esta factura", "Teskal - Valida Datos",
           mb::kCritical);
    return;
  }
  soltarRetenida();
  // The lines take the line discount percentage in force: the one of the line
  // entered, changed or loaded last, as the line's figures keep it, though
  // its box was emptied afterwards.
  st.descuentoGrupo = viajes() ? st.entrada.porcentajeDesc.abs() : st.entrada.porcentajeDesc;
  // Nothing of an earlier group is in the invoice: the dialog chooses anew.
  st.grupoIncompleto = false;
  escribirEn(lkLegaliza().datos, 3, "1", 1);
  auto& g = lkLegalizaGrurem().datos;
  escribirEn(g, 1, "F", 1);
  escribirEn(g, 2, anoCaptura(*this), 4);
  st.legaliza = true;
  common::callForm(*this, "FRMFACSUMAREM");
  st.legaliza = false;
  // The travel invoice reads only the first half of the record to know the
  // dialog chose nothing.
  if (g.sub(48, 18192).find_first_not_of(' ') == std::string::npos &&
      (viajes() || g.sub(18240, 18192).find_first_not_of(' ') == std::string::npos))
    return;
  st.legaliza = true;
  text("TxtIDCliente").setText(std::to_string(ultimos14(g.sub(6, 16))));
  text("txtSuc").setText(sinBlancosFinales(g.sub(22, 5)));
  text("TxtProy").setText(sinBlancosFinales(g.sub(27, 5)));
  text("txtVen").setText(std::to_string(ultimos14(g.sub(32, 16))));
  st.campo = "TER";
  VALIDA_TERCERO();
  if (text("txtSuc").enabled()) {
    st.campo = "SUC";
    VALIDA_SUCURSAL();
  }
  if (text("TxtProy").enabled()) {
    st.campo = "PROY";
    VALIDA_PROYECTO();
  }
  st.campo = "VEN";
  VALIDA_VENDEDOR();

  st.porCargar.clear();
  if (!leerGrurem(st.archivoLineas, st.porCargar)) {
    st.legaliza = false;
    st.campo.clear();
    st.grupoIncompleto = true;
    msgBox("No se pudo leer el archivo de trabajo de las líneas del documento.",
           "Teskal - Valida Datos", mb::kCritical);
    return;
  }
  st.grupoEnCarga = true;
  cargarLineasGrupo();
}

void FRMFACTURA::cargarLineasGrupo() {
  st.legaliza = true;
  st.fuente = {};
  while (!st.porCargar.empty()) {
    const REG_LINEA_PREVIA_T r = st.porCargar.front();
    st.porCargar.erase(st.porCargar.begin());
    st.campo = "ART";
    text("TxtCod").setText(r.producto.trimmed());
    VALIDA_ARTICULO();
    // The line's VAT is the product's, as its check left it.
    const std::string codIva = text("TxtCodIva").text();
    const std::string porIva = text("TxtPorIva").text();
    const std::string incIva = std::to_string(st.articulo.art_inc_iva.value());
    text("TxtTipo").setText(std::to_string(st.articulo.art_controlex.value()));
    text("TxtSerie").setText(std::to_string(st.articulo.art_serie.value()));
    text("TxtLote").setText(std::to_string(st.articulo.art_lote.value()));
    text("TxtBod").setText(std::to_string(r.bodega.value()));
    // The travel invoice takes the quantity positive, with three decimals.
    text("TxtCantidad")
        .setText(viajes() ? r.cantidad.value().abs().truncate(3).toString(3)
                          : r.cantidad.value().toString(4));
    if (r.bodega.value() != 0) {
      st.campo = "BOD";
      VALIDA_BODEGA();
    }
    // The last check run judges: a refused product or warehouse ends the
    // group there; the lines added stay, the rest are not loaded (and the
    // save refuses the group left short).
    if (st.valida == "N") {
      st.grupoIncompleto = true;
      break;
    }
    text("TxtCosUni").setText(common::impliedValue(r.costo, 2).toString(2));
    text("TxtValUni").setText(r.precio.value().toString(2));
    text("TxtValUni4").setText(r.precio.value().toString(4));
    text("TxtCodIva").setText(codIva);
    text("TxtPorIva").setText(porIva);
    text("txtIncIva").setText(incIva);
    // The percentage in force, on the value the line box shows.
    text("TxtPorDesc").setText(st.descuentoGrupo.toString(4));
    text("TxtValDesc")
        .setText(text("TxtValor")
                     .value()
                     .mulTruncate(st.descuentoGrupo.div(Decimal(100), 6), 2)
                     .toString(2));
    // The travel invoice gives its group lines the period's concept and no
    // project of their own.
    if (viajes())
      text("TxtConc").setText("FACTURA REMISIONES PERIODO");
    else
      text("TxtProydet").setText(r.proyecto.trimmed());
    TOTALIZAR_PRODUCTO();
    const int antes = grid("TABMOV").rows();
    ADICIONAR_REGISTRO();
    if (grid("TABMOV").rows() > antes)
      st.grupoCargado = true;
    else
      st.grupoIncompleto = true;
  }
  st.porCargar.clear();
  st.grupoEnCarga = false;
  st.legaliza = false;
  entradaTrasCarga();
}

// CMDZELQUOR: work orders of the outside system; what the dialog leaves is
// for the save, and the lines typed afterwards are taken as loaded ones.
void FRMFACTURA::cargarOrdenesTrabajo() {
  escribirEn(lkLegaliza().datos, 5, anoCaptura(*this), 4);
  st.legaliza = true;
  common::callForm(*this, "FRMLEGALIZAZELQUOR");
}

// The chosen document's patient and delivery data, for the save to store.
void FRMFACTURA::cargarDatosDocumento(int ano) {
  const long long cab = numeroDe(lkLegaliza().datos.sub(74, 11));
  const common::DbErrorReport informe = informeCarga(viajes());
  // Each column read is named first, for the report of a failure.
  const auto leer = [this, &informe](const char* columna, auto&& lectura) {
    st.metodo = columna;
    common::runStep(informe, lectura);
  };
  try {
    // Read for every company kind; the save stores them only for a health
    // company.
    {
      data::Recordset rs;
      common::runStep(informe, [&] {
        rs.open(conexion_,
                data::substituteYear(
                    "SELECT quov_eps, quov_clinica, quov_doctor, quov_paciente, quov_paciente_nom, "
                    "quov_historia, DATE_FORMAT(quov_fec_cirugia, '%Y%m%d') AS cirugia "
                    "FROM movinv_quorvantis_YYYY WHERE cab_id = ? AND cab_ano = ?",
                    ano),
                {cab, ano});
      });
      if (rs.isOpen() && !rs.eof()) {
        common::runStep(informe, [&] {
          lkQuorvantis().datos = records::Text<202>(
              datosQuorvantis(rs, [this](std::string_view paso) { st.metodo = paso; }));
        });
      }
    }
    data::Recordset rs;
    common::runStep(informe, [&] {
      rs.open(conexion_,
              data::substituteYear("SELECT ena_nom, ena_dir, ena_tel, ena_ciu, ena_fec, "
                                   "ena_com, ena_conduc, ena_placa FROM movinv_ent_YYYY "
                                   "WHERE cab_id = ?",
                                   ano),
              {cab});
    });
    if (rs.isOpen() && !rs.eof()) {
      auto& e = lkEntregarA();
      leer("ena_nom", [&] { e.contacto = rs["ena_nom"].str(); });
      leer("ena_dir", [&] { e.direccion = rs["ena_dir"].str(); });
      leer("ena_tel", [&] { e.telefono = rs["ena_tel"].str(); });
      leer("ena_ciu", [&] { e.ciudad = rs["ena_ciu"].str(); });
      leer("ena_fec", [&] { e.fecha = rs["ena_fec"].str(); });
      leer("ena_com", [&] { e.comentarios = rs["ena_com"].str(); });
      leer("ena_conduc", [&] { e.conductor = rs["ena_conduc"].str(); });
      leer("ena_placa", [&] { e.placa = rs["ena_placa"].str(); });
    }
  } catch (const common::QuietEnd&) {
  } catch (const data::DbError& e) {
    common::reportDbError(informe, st.metodo, e);
  }
}

}  // namespace teskal::sales
