// The sales note's lines: the chosen invoice's rows still to return, the
// blank line, the cells that may be edited, the quantity and product checks,
// the selected line's names and the full return of the invoice.
#include <map>
#include <string>

#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/devolucion/frmdevven.h"

namespace teskal::sales {

using namespace forms;

namespace {

using common::recortar;

// The entry's text read at its positions; a short text reads as blanks.
std::string posiciones(const std::string& e, std::size_t desde, std::size_t largo) {
  return e.size() < desde ? std::string() : e.substr(desde - 1, largo);
}

}  // namespace

void FRMDEVVEN::MOSTRAR_DETALLES_FACTURA() {
  Grid& g = grid("TABMOV");
  g.setRows(1);
  aceptadas_.clear();
  const std::string e = combo("CboFac").text();
  const long long id = std::atoll(recortar(posiciones(e, 37, 10)).c_str());
  text("TxtTmpId").setValue(id);
  if (id == 0) {
    // The header boxes and the customer's branch stay as they were; what
    // the save would post from the invoice left goes with it. The travel
    // note keeps the conditioned discount shown, and its preview and totals
    // wait for the next edit.
    limpiarFactura();
    ADICIONAR_LINEA_BLANCO();
    if (variante_.viajes) return;
    CONTABILIZAR_DEVOLUCION();
    TOTALIZAR_COMPROBANTE();
    return;
  }
  const int anoFactura = std::atoi(posiciones(e, 26, 4).c_str());
  Decimal condicionado;
  std::map<std::string, std::string> devoluciones;  // product: its sales-return account
  bool conFilas = false;
  std::string suc, cen, proy, zon;
  long long ven = 0, nitSuc = 0;
  int liqret = 0;
  // The chosen invoice is the form's before its lines are asked for: a
  // failed call leaves it named.
  facId_ = id;
  facAno_ = anoFactura;
  try {
    // The travel note's lines are net of their discount.
    const auto empresa = linkageEmpresa().codigo.value();
    data::Recordset rs = variante_.viajes
                             ? data::Recordset(conexion_, "CALL sp_nc_lineas_nota(?, ?, ?, 1)",
                                               {empresa, anoFactura, id})
                             : data::Recordset(conexion_, "CALL sp_nc_productos(?, ?, ?)",
                                               {empresa, anoFactura, id});
    for (; !rs.eof(); rs.moveNext()) {
      conFilas = true;
      suc = recortar(rs["cab_suc"].str());
      cen = recortar(rs["cab_cen"].str());
      proy = recortar(rs["cab_proy"].str());
      zon = recortar(rs["cab_zon"].str());
      ven = rs["cab_ven"].int64() % 100000000000000LL;
      nitSuc = rs["cab_nit_suc"].int64();
      liqret = static_cast<int>(rs["com_fac_liqret"].int64() % 10);
      const Decimal total = rs["ven_total"].decimal().truncate(2);
      if (total.isNegative()) {
        condicionado += total.abs();
        continue;
      }
      const std::string cod = recortar(rs["det_cod"].str());
      auto cta = devoluciones.find(cod);
      if (cta == devoluciones.end())
        cta = devoluciones.emplace(cod, cuentasArticulo(cod).puc_vdev.trimmed()).first;
      const int r = g.rows();
      g.setRows(r + 1);
      std::string vence = rs["lot_fecven"].str();
      std::erase(vence, '/');
      g.setValue(r, 0, r);
      g.setTextMatrix(r, 1, cod);
      g.setValue(r, 2, rs["det_inv"].int64() % 10);
      g.setValue(r, 3, rs["det_ser"].int64() % 10);
      g.setValue(r, 4, rs["det_lot"].int64() % 10);
      g.setValue(r, 5, rs["lot_cantidad"].decimal().truncate(3));
      g.setValue(r, 6, 0);
      g.setValue(r, 7, rs["det_bod"].int64());
      g.setValue(r, 8, rs["ven_valuni"].decimal().truncate(2));
      g.setTextMatrix(r, 9, recortar(rs["det_codiva"].str()));
      g.setValue(r, 10, rs["det_poriva"].decimal().abs().truncate(2));
      g.setValue(r, 11, total);
      g.setTextMatrix(r, 12, recortar(rs["lot_lote"].str()));
      // The lot's expiry as its eight-digit number (0 without a lot).
      g.setValue(r, 13, std::atoll(vence.c_str()));
      g.setValue(r, 14, rs["det_inciva"].int64() % 10);
      g.setValue(r, 15, rs["det_cosuni"].decimal().truncate(2));
      g.setValue(r, 16, rs["det_total"].decimal().truncate(2));
      g.setTextMatrix(r, 17, recortar(rs["cta_iva"].str()));
      for (const auto& [col, campo] :
           {std::pair{18, "ser_serie"}, std::pair{19, "ser_marca"}, std::pair{20, "ser_motor"},
            std::pair{21, "ser_chasis"}, std::pair{22, "ser_color"}})
        g.setTextMatrix(r, col, recortar(rs[campo].str()));
      g.setValue(r, 23, rs["ser_anof"].int64());
      g.setValue(r, 24, rs["ser_anom"].int64());
      g.setTextMatrix(r, 25, cta->second);
      if (variante_.viajes) {
        g.setValue(r, 26, rs["det_mandante"].int64() % 100000000000000LL);
        g.setValue(r, 27, rs["det_stock_id"].int64());
        for (const auto& [col, campo] :
             {std::pair{28, "det_stock_iata"}, std::pair{29, "det_stock_serie"},
              std::pair{30, "det_stock_num"}})
          g.setTextMatrix(r, col, recortar(rs[campo].str()));
      }
    }
  } catch (const data::DbError& err) {
    common::reportDbError("CALL sp_nc_productos", err);
    return;
  }
  filasFactura_ = g.rows();
  // An invoice with nothing to return leaves the header as it was.
  if (conFilas) {
    // A branch already in the box (typed, or the user's default) stays; the
    // travel note's is the invoice's.
    if (variante_.viajes || recortar(text("TxtSuc").text()).empty()) text("TxtSuc").setText(suc);
    text("TxtCen").setText(cen);
    text("TxtProy").setText(proy);
    text("TxtZon").setText(zon);
    text("Txtven").setValue(ven);
    nitSuc_ = nitSuc;
    liqret_ = liqret;
  }
  text("TXTTOTDESC1").setValue(condicionado);
  CONTABILIZAR_DEVOLUCION();
  TOTALIZAR_COMPROBANTE();
}

// A note without invoice posts nothing of an invoice chosen before: its
// conditioned discount and its withholding flag go with it. With no invoice
// chosen before, the flag stays the one the type list left. The travel note
// keeps both as they were.
void FRMDEVVEN::limpiarFactura() {
  if (!variante_.viajes && facId_ != 0) liqret_ = 0;
  facId_ = 0;
  facAno_ = 0;
  filasFactura_ = 0;
  if (!variante_.viajes) text("TXTTOTDESC1").setValue(0);
}

void FRMDEVVEN::ADICIONAR_LINEA_BLANCO() {
  Grid& g = grid("TABMOV");
  const int r = g.rows();
  g.setRows(r + 1);
  g.setValue(r, 0, r);
  g.setValue(r, 5, 1);
  for (int c : {2, 3, 4, 6, 7, 8, 10, 11, 14, 15, 16}) g.setValue(r, c, 0);
  for (int c : {1, 9, 12, 13}) g.setTextMatrix(r, c, "");
  for (int c = 17; c <= 25; ++c) g.setTextMatrix(r, c, "");
  if (variante_.viajes) g.setValue(r, 26, 0);
}

// "Cant. Dev." and "Valor Unitario" of every line; the product code of a
// line typed here until a product is accepted on it (a refused code may be
// typed again): a line never holds a product that was not checked.
void FRMDEVVEN::antesDeEditar(EventArgs& a) {
  codigoNuevo_ = false;
  if (a.row <= 0) {
    a.cancel = true;
    return;
  }
  const bool tecleada = facId_ == 0 || a.row >= filasFactura_;
  if (a.col == 1) {
    codigoNuevo_ = tecleada && !aceptadas_.contains(a.row);
    a.cancel = !codigoNuevo_;
  } else {
    a.cancel = !(a.col == 6 || a.col == 8);
  }
}

void FRMDEVVEN::despuesDeEditar(int r, int col) {
  Grid& g = grid("TABMOV");
  if (col == 1) {
    if (!codigoNuevo_) return;
    VALIDA_ARTICULO();
    CONTABILIZAR_DEVOLUCION();
    return;
  }
  if (col != 6) return;
  // The invoiced quantity, the unit value and the unit cost count by their
  // magnitude: the line takes its sign from the quantity returned alone.
  const Decimal facturada = g.value(r, 5).abs().truncate(3);
  Decimal devuelta = g.value(r, 6).truncate(3);
  if (devuelta > facturada) {
    msgBox("La cantidad a devolver debeser menor o igual a la cantidad facturada",
           "Teskal - Valida Entrada", mb::kCritical);
    devuelta = facturada;
  }
  // A negative quantity would turn the note into more of the sale: stock
  // out again and a note of negative values.
  if (devuelta.isNegative()) {
    msgBox("La cantidad a devolver no puede ser negativa", "Teskal - Valida Entrada",
           mb::kCritical);
    devuelta = Decimal();
  }
  g.setValue(r, 6, devuelta);
  g.setValue(r, 11, devuelta.mul(g.value(r, 8).abs().truncate(2), Decimal::kScale).truncate(2));
  g.setValue(r, 16, devuelta.mul(g.value(r, 15).abs().truncate(2), Decimal::kScale).truncate(2));
  CONTABILIZAR_DEVOLUCION();
  TOTALIZAR_COMPROBANTE();
}

// The product typed on a blank line: its flags, VAT code and rate, and the
// VAT account the note's kind takes (the code's returns account on a credit
// note, its general account on a debit note).
void FRMDEVVEN::VALIDA_ARTICULO() {
  Grid& g = grid("TABMOV");
  const int r = g.row();
  if (g.col() != 1 || r <= 0) return;
  records::Text<20> codigo(g.textMatrix(r, 1));
  common::Mensaje mensaje;
  ARTICULO_VAL_T a;
  if (!common::articuloDeInventario(conexion_, codigo, a, mensaje)) {
    msgBox("No Existe la referencia", "Teskal - Valida Campo Registro", mb::kCritical);
    return;
  }
  aceptadas_.insert(r);
  label("LblNomArt").setCaption(a.art_nombre.trimmed());
  g.setValue(r, 2, a.art_controlex.value());
  g.setValue(r, 3, a.art_serie.value());
  g.setValue(r, 4, a.art_lote.value());
  g.setTextMatrix(r, 9, a.art_iva.trimmed());
  g.setValue(r, 10, common::impliedValue(a.por, 2));
  g.setTextMatrix(r, 17, clase_ == "C" ? a.puc_iva_dev.trimmed() : a.puc_gen.trimmed());
  if (variante_.viajes) g.setTextMatrix(r, 31, a.art_nombre.trimmed());
}

// The selected line's row, lot, product and warehouse names, and, for a line
// typed on the note, its VAT rate as the product master gives it now. A line
// of the invoice keeps the rate it was invoiced at: the note gives back the
// VAT the invoice charged, whatever the product's rate is today.
void FRMDEVVEN::MOSTRAR_DATOS_DETALLE() {
  Grid& g = grid("TABMOV");
  const int r = g.row();
  if (r <= 0) return;
  label("LblRow").setCaption(std::to_string(r));
  label("LblIdDet").setCaption(g.textMatrix(r, 12));
  {
    data::Recordset p(conexion_,
                      "SELECT a.art_nombre, IFNULL(i.por, 0) AS por FROM mae_productos a LEFT "
                      "JOIN mae_iva i ON i.empresa = a.empresa AND i.cod = a.art_iva WHERE "
                      "a.empresa = ? AND a.art_codigo = ?",
                      {linkageEmpresa().codigo.value(), recortar(g.textMatrix(r, 1))});
    if (p.eof()) {
      label("LblNomArt").setCaption("** No Existe Producto **");
    } else {
      label("LblNomArt").setCaption(p["art_nombre"].str());
      if (facId_ == 0 || r >= filasFactura_) {
        const Decimal por = p["por"].decimal().truncate(2);
        g.setValue(r, 10, por);
        if (por.isZero()) g.setTextMatrix(r, 9, "");
      }
    }
  }
  common::cabecera::nombreBodega(*this, conexion_, g.value(r, 7).abs().toInt64() % 10000);
}

// Reason "2" (the invoice annulled) returns the whole invoice; it needs one.
void FRMDEVVEN::motivoElegido() {
  if (combo("CboMotivo").text().substr(0, 1) != "2") return;
  if (facId_ == 0) {
    msgBox("Seleccione primero la factura", "Teskal - Valida Campo", mb::kCritical);
    // The travel note keeps the reason chosen.
    if (!variante_.viajes) combo("CboMotivo").setListIndex(-1);
    return;
  }
  try {
    devolucionTotal();
  } catch (const data::DbError& e) {
    common::reportDbError("DEVOLUCION-TOTAL", e);
  }
}

}  // namespace teskal::sales
