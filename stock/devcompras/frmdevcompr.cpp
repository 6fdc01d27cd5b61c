// The purchase return's frame: its controls and events, the opening, the
// header checks, the supplier's invoices and the chosen invoice's rows, and
// the edit of the quantities to return.
#include "stock/devcompras/frmdevcompr.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/comprobante/comprobante_capturado.h"
#include "common/comprobante/tablas_anio.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"

namespace teskal::stock {

// A serial's row repeats its line's whole quantity, but the serial is one unit.
Decimal facturadaDeFila(const forms::Grid& g, int fila) {
  const Decimal facturada = g.value(fila, 5).truncate(3);
  if (common::recortar(g.textMatrix(fila, 18)).empty()) return facturada;
  return std::min(facturada, Decimal(1));
}

using namespace forms;

namespace {

using common::primeros;
using common::recortar;
using common::relleno;

// The invoice lines with their lots and serials, one record per pair.
constexpr const char* kLineas =
    "SELECT c.cab_suc, c.cab_cen, c.cab_proy, c.cab_zon, c.cab_ven, d.det_cod, "
    "ROUND((ABS(d.det_total) - ABS(d.det_desc_val)) / NULLIF(ABS(d.det_cantidad), 0), 2) "
    "AS det_cosuni, ABS(d.det_total) - d.det_desc_val AS det_total, d.det_codiva, "
    "IFNULL(i.puc_rec, '') AS cta_iva, d.det_poriva, d.det_inciva, d.det_bod, d.det_inv, "
    "d.det_ser, d.det_lot, IFNULL(l.lot_lote, '') AS lot_lote, "
    "DATE_FORMAT(IFNULL(l.lot_fecven, c.cab_fec), '%Y%m%d') AS lot_fecven, "
    "IFNULL(l.lot_cantidad, ABS(d.det_cantidad)) AS lot_cantidad, "
    "IFNULL(s.ser_serie, '') AS ser_serie, IFNULL(s.ser_marca, '') AS ser_marca, "
    "IFNULL(s.ser_motor, '') AS ser_motor, IFNULL(s.ser_chasis, '') AS ser_chasis, "
    "IFNULL(s.ser_color, '') AS ser_color, IFNULL(s.ser_anof, 0) AS ser_anof, "
    "IFNULL(s.ser_anom, 0) AS ser_anom "
    "FROM movinv_cab_YYYY c JOIN movinv_det_YYYY d ON d.cab_id = c.cab_id "
    "LEFT JOIN movinv_lot_YYYY l ON l.cab_id = d.cab_id AND l.det_id = d.det_id "
    "LEFT JOIN mae_iva i ON i.empresa = c.empresa AND i.cod = d.det_codiva "
    "LEFT JOIN movinv_ser_YYYY s ON s.cab_id = d.cab_id AND s.det_id = d.det_id "
    "WHERE c.empresa = ? AND c.cab_id = ? ORDER BY d.det_id, l.lot_id, s.ser_id";

}  // namespace

FRMDEVCOMPR::FRMDEVCOMPR() : Form("FRMDEVCOMPR") {
  setCaption("Devoluciones en Ventas");
  setIcon("ICO-INV");
  setSize(923, 760);
  setResizable(false);
  controles();
  rejillas();
  eventos();
}

void FRMDEVCOMPR::controles() {
  // On the form's menu bar, where a person finds the commands and their keys.
  common::menuArchivo(*this, {{"MNU-SALVAR", "&Actualizar Tablas"}}, common::TeclaSalir::Ninguna);
  addMenu("MnuEdicion", "&Edición", "CfMenu1");
  addMenu("MnuBuscar", "Buscar en Maestros", "MnuEdicion").setShortcut(vk::kF7);
  addMenu("MnuVence", "Calcular Vencimiento", "MnuEdicion");

  // The panels' and the signatures' frames, drawn beneath their controls.
  for (auto [n, r] : {std::pair{"CmShape1", Rect{8, 56, 907, 64}},
                      {"CmShape2", Rect{8, 122, 907, 100}},
                      {"CmShape3", Rect{8, 224, 907, 308}},
                      {"CmShape4", Rect{574, 536, 341, 150}},
                      {"CmShape9", Rect{8, 622, 560, 64}},
                      {"CmShape6", Rect{18, 688, 146, 42}},
                      {"CmShape7", Rect{164, 688, 146, 42}},
                      {"CmShape8", Rect{310, 688, 146, 42}}})
    add<Shape>(n, r);
  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  common::cabecera::cajasComprobante(*this, Rect{720, 66, 120, 14});
  // The return's numbering box stands enabled as designed: it only shows
  // whether the type numbers itself, and no step reads it.
  check("ChkNumAuto").setEnabled(true);

  common::cabecera::datosGenerales(*this, "ID Proveedor");
  static constexpr common::cabecera::Copia kCopias[] = {{"", "TxtSuc", 456},
                                                        {"", "TxtCen", 526},
                                                        {"", "TxtProy", 596},
                                                        {"", "TxtZon", 666},
                                                        {"", "Txtven", 736}};
  common::cabecera::copias(*this, kCopias, false);
  for (const char* n : {"TxtTmpId", "TxtAgRet", "TxtDate"}) add<TextBox>(n).setVisible(false);
  text("TxtTmpId").setNumeric("99999999999999");
  text("TxtTmpId").setValue(0);
  text("TxtDate").setText("2024/04/01");

  common::cabecera::etiquetasDetalle(*this, 228);
  add<Label>("LblRowEdit").setVisible(false);
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) label(n).setNumeric("ZZZ,ZZ9");
  // Held by the form and read by none of its procedures.
  auto& costo = add<TextBox>("TxtCosUni");
  costo.setToolTip("Costo unitario de compra");
  costo.setNumeric("zzz,zzz,zzz,zz9.99");
  costo.setVisible(false);
  add<ListBox>("LstBorrar").setVisible(false);
  add<DataExchange>("CmDDE1").setVisible(false);  // starts the report program

  add<Label>("CmStatic4", {588, 540, 200, 16}).setCaption("Totales de la Devolución");
  static constexpr common::cabecera::Total kTotales[] = {
      {"LBL-SUBTOT", "Sub Total", "TXTSUBTOT"},      {"LBL-TOTIVA", "IVA", "TXTTOTIVA"},
      {"LBL-rf", "Retención en la Fuente", "TxtRf"}, {"LBL-RFV", "Retención IVA", "TxtRfv"},
      {"LBL-RFC", "Retención ICA", "TxtRfC"},        {"LBL-TOTAL", "TOTAL NOTA", "TxtTOTAL"}};
  // Boxes a person may type in, as designed: the save's voucher must still
  // balance against the lines.
  common::cabecera::totales(*this, kTotales, 560, 120, false);
  common::cabecera::firmas(*this, 690);
  common::cabecera::cuentaPorPagar(*this, "CUENTA POR PAGAR A PROVEEDOR", 626);
}

void FRMDEVCOMPR::rejillas() {
  auto& g = add<Grid>("TABMOV", {14, 248, 892, 280});
  g.setToolTip("Seleccione un registro para ver sus datos y marcar devolución");
  common::cabecera::columnasDevolucion(g, 960, 2010);
  // The data aligned as the form lays the columns out; the titles centred.
  using enum Align;
  constexpr Align kAlineacion[] = {Right,   Left,    Center,  Center,  Center,  Right,   Right,
                                   General, Right,   Left,    Right,   Right,   Left,    Center,
                                   General, General, General, General, General, General, General,
                                   General, General, Center,  Center};
  for (int c = 0; c < g.cols(); ++c) {
    g.setColEditable(c, c == 6);
    g.setColAlignment(c, kAlineacion[c]);
    g.setCellAlignment(0, c, Center);
  }
  g.setEditable(true);
  common::cabecera::rejillaContable(*this, {14, 540, 540, 80});
  // "cuenta" to the left; every title centred but that of "tipo", general as
  // its column.
  Grid& v = grid("VsFlexContab");
  v.setColAlignment(0, Left);
  for (int c = 0; c < v.cols(); ++c) v.setCellAlignment(0, c, c == 1 ? General : Center);
}

void FRMDEVCOMPR::eventos() {
  on(Event::Opened, &FRMDEVCOMPR::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALIR", Event::Click, [this] { close(); });
  const auto limpiarFila = [this] { label("LblRow").setCaption(""); };
  on("CboCom", Event::GotFocus, [this, limpiarFila] {
    limpiarFila();
    campo_ = "COM";
  });
  on("CboCom", Event::SelChange, &FRMDEVCOMPR::tipoElegido);
  on("CboCom", Event::LostFocus,
     [this] { common::exigirComprobante(*this, combo("CboCom").listIndex() >= 0); });
  on("TxtNum", Event::GotFocus, [this, limpiarFila] {
    limpiarFila();
    campo_ = "NUM";
  });
  on("TxtNum", Event::LostFocus, [this] { common::exigirNumero(*this); });
  on("TXTANO", Event::GotFocus, limpiarFila);
  on("TXTMES", Event::GotFocus, limpiarFila);
  on("TXTDIA", Event::GotFocus, [this, limpiarFila] {
    limpiarFila();
    campo_ = "FEC";
  });
  on("TXTDIA", Event::LostFocus, &FRMDEVCOMPR::validarDia);
  on("TxtIDCliente", Event::GotFocus, [this, limpiarFila] {
    limpiarFila();
    combo("CboFac").clear();
    campo_ = "TER";
  });
  on("TxtIDCliente", Event::LostFocus, &FRMDEVCOMPR::VALIDA_TERCERO);
  on("TxtIDCliente", Event::Return, &FRMDEVCOMPR::VALIDA_TERCERO);
  on("MnuBuscar", Event::Click, &FRMDEVCOMPR::buscarMaestro);
  on("CboFac", Event::SelChange, &FRMDEVCOMPR::MOSTRAR_DETALLES_FACTURA);
  on("TABMOV", Event::BeforeEdit, [](EventArgs& a) { a.cancel = a.row <= 0 || a.col != 6; });
  on("TABMOV", Event::AfterEdit, [this](EventArgs& a) { cantidadEditada(a.row); });
  on("TABMOV", Event::RowColChange, [this] {
    if (grid("TABMOV").row() <= 0) return;
    try {
      MOSTRAR_DATOS_DETALLE();
    } catch (const data::DbError& e) {
      common::reportDbError("Muestra Datos Detalle", e);
    }
  });
  on("CMD-SALVAR", Event::Click, &FRMDEVCOMPR::ACTUALIZAR_TABLAS);
  on("MNU-SALVAR", Event::Click, &FRMDEVCOMPR::ACTUALIZAR_TABLAS);
}

void FRMDEVCOMPR::abrir() {
  if (!common::abrirConexion(*this, conexion_, "Abrir Conexión")) return;
  auto& l = linkageFrmmovcap();
  fecha_ = l.fecha.str();
  text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
  text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
  const bool diaAbierto = fecha_.substr(6, 2) == "00";
  text("TXTDIA").setValue(diaAbierto ? 1 : std::stoi(fecha_.substr(6, 2)));
  text("TXTDIA").setReadOnly(!diaAbierto);
  text("TXTDIA").setTabStop(diaAbierto);
  text("TXTDIA").setTransparent(!diaAbierto);
  if (!diaAbierto) text("TXTDIA").setForeColor(text("TXTANO").foreColor());
  try {
    CARGAR_CBOCOM();
    CARGAR_CBOPUC();
  } catch (const data::DbError& e) {
    // The failure ends the opening: the grids and the focus stay as they are.
    common::reportDbError("Abrir Forma", e);
    return;
  }
  grid("TABMOV").setRows(1);
  grid("VsFlexContab").setFixedCols(0);
  if (l.modo == "N") {
    l.id = 0;
    combo("CboCom").setFocus();
  }
}

// The supplier-note types of the company; another user than an
// administrator sees only those granted to them.
void FRMDEVCOMPR::CARGAR_CBOCOM() {
  ComboBox& cbo = combo("CboCom");
  cbo.clear();
  data::Recordset rs;
  common::cabecera::leerTipos(
      rs, conexion_, "com_cod, com_nom, com_controla, com_suc, com_cen, com_proy", "com_notp = 1");
  // Code, the name's first 60 characters and the flags at their positions,
  // which are read back.
  for (; !rs.eof(); rs.moveNext()) {
    const std::string entrada = common::cabecera::itemTipoNota(rs);
    cbo.addNamed(entrada, entrada);
  }
}

void FRMDEVCOMPR::tipoElegido() {
  const std::string e = combo("CboCom").selectedCode();
  tipo_ = recortar(e.substr(0, 5));
  const char digito = e.size() >= 70 ? e[69] : ' ';
  numerar_ = digito != ' ' && digito != '0';
  common::cabecera::numeracion(*this, numerar_);
}

// The typed year, month and day are the date first; only then is the day
// checked (a refused day stays the date until it is typed again).
void FRMDEVCOMPR::validarDia() {
  const auto parte = [this](const char* caja, long long modulo) {
    return text(caja).value().abs().toInt64() % modulo;
  };
  char fecha[16];
  std::snprintf(fecha, sizeof fecha, "%04lld%02lld%02lld", parte("TXTANO", 10000),
                parte("TXTMES", 100), parte("TXTDIA", 100));
  fecha_ = fecha;
  common::cabecera::fechaTecleada(*this);
}

void FRMDEVCOMPR::VALIDA_TERCERO() {
  if (campo_ != "TER") return;
  const auto nit = common::cabecera::validarTerceroDeNota(*this, tercero_);
  if (!nit) return;
  nit_ = static_cast<std::uint64_t>(*nit);
  try {
    CARGAR_CBOFAC();
  } catch (const data::DbError& e) {
    common::reportDbError("Cargar Facturas", e);
  }
}

// F7 in the supplier box: the third parties of the year shown, which becomes
// the year of the return's date too; a search closed without a choice leaves
// 0 and no name.
void FRMDEVCOMPR::buscarMaestro() {
  if (campo_ != "TER") return;
  std::string ano = std::to_string(text("TXTANO").value().abs().toInt64() % 10000);
  ano.insert(0, 4 - ano.size(), '0');
  fecha_.replace(0, 4, ano);
  common::cabecera::buscarTercero(*this, campo_, common::cabecera::SinEleccion::Borra);
}

// The supplier's active purchases of the return's year and the year before,
// in one statement so the server orders them by type and number as it
// compares those texts; a year without movement tables adds nothing. A
// return's type is a purchase type too (the desk offers it so), but a return
// is nothing to return against.
void FRMDEVCOMPR::CARGAR_CBOFAC() {
  ComboBox& cbo = combo("CboFac");
  cbo.clear();
  const int ano = std::stoi(fecha_.substr(0, 4));
  std::string sql;
  std::vector<data::Value> params;
  for (int a : {ano - 1, ano}) {
    if (!common::hayTablas(conexion_, a, {"movinv_cab_"})) continue;
    if (!sql.empty()) sql += " UNION ";
    sql += data::substituteYear(
        "SELECT c.cab_ctrl_doc AS cab_tip, c.cab_ctrl_num AS cab_num, "
        "DATE_FORMAT(c.cab_fec, '%Y/%m/%d') AS f, c.cab_id FROM movinv_cab_YYYY c "
        "JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.cab_tip "
        "WHERE c.cab_nit = ? AND m.com_inv_compra = 1 AND m.com_notp = 0 AND "
        "c.empresa = ? AND c.cab_estado = 'Activo'",
        a);
    params.push_back(nit_);
    params.push_back(linkageEmpresa().codigo.value());
  }
  if (sql.empty()) return;
  data::Recordset rs;
  rs.open(conexion_, sql + " ORDER BY cab_tip, cab_num", params);
  for (; !rs.eof(); rs.moveNext()) {
    std::string id = std::to_string(rs["cab_id"].int64());
    id.insert(0, id.size() < 10 ? 10 - id.size() : 0, '0');
    // Type, number, date and the header's id at their positions, which are
    // read back.
    const std::string entrada = relleno(rs["cab_tip"].str(), 5) + " " +
                                relleno(rs["cab_num"].str(), 18) + " " +
                                relleno(rs["f"].str(), 10) + " " + id;
    cbo.addNamed(entrada, entrada);
  }
}

void FRMDEVCOMPR::MOSTRAR_DETALLES_FACTURA() {
  Grid& g = grid("TABMOV");
  g.setRows(1);
  const std::string e = relleno(combo("CboFac").selectedCode(), 46);
  const long long id = std::atoll(e.substr(36, 10).c_str());
  const int ano = std::atoi(e.substr(25, 4).c_str());
  text("TxtTmpId").setValue(id);
  retfte_ = 0;
  try {
    data::Recordset rs(conexion_, data::substituteYear(kLineas, ano),
                       {linkageEmpresa().codigo.value(), id});
    g.setRows(1 + static_cast<int>(rs.recordCount()));
    // The fields are read in the query's order, which finds each at once.
    for (int r = 1; !rs.eof(); ++r, rs.moveNext()) {
      if (r == 1) {
        text("TxtSuc").setText(recortar(rs["cab_suc"].str()));
        text("TxtCen").setText(recortar(rs["cab_cen"].str()));
        text("TxtProy").setText(recortar(rs["cab_proy"].str()));
        text("TxtZon").setText(recortar(rs["cab_zon"].str()));
        text("Txtven").setValue(rs["cab_ven"].int64() % 100000000000000LL);
      }
      g.setValue(r, 0, r);
      g.setTextMatrix(r, 1, recortar(rs["det_cod"].str()));
      const data::Field cosuni = rs["det_cosuni"];
      const Decimal costo = cosuni.isNull() ? Decimal() : cosuni.decimal();
      g.setValue(r, 8, costo);
      g.setValue(r, 15, costo);
      const Decimal total = rs["det_total"].decimal().truncate(2);
      g.setValue(r, 11, total);
      g.setValue(r, 16, total);
      g.setTextMatrix(r, 9, recortar(rs["det_codiva"].str()));
      g.setTextMatrix(r, 17, recortar(rs["cta_iva"].str()));
      g.setValue(r, 10, rs["det_poriva"].decimal().abs().truncate(2));
      g.setValue(r, 14, rs["det_inciva"].int64());
      g.setValue(r, 7, rs["det_bod"].int64());
      g.setValue(r, 2, rs["det_inv"].int64());
      g.setValue(r, 3, rs["det_ser"].int64());
      g.setValue(r, 4, rs["det_lot"].int64());
      g.setTextMatrix(r, 12, recortar(rs["lot_lote"].str()));
      g.setTextMatrix(r, 13, rs["lot_fecven"].str());
      g.setValue(r, 5, rs["lot_cantidad"].decimal().truncate(3));
      g.setValue(r, 6, 0);
      g.setTextMatrix(r, 18, recortar(rs["ser_serie"].str()));
      g.setTextMatrix(r, 19, recortar(rs["ser_marca"].str()));
      g.setTextMatrix(r, 20, recortar(rs["ser_motor"].str()));
      g.setTextMatrix(r, 21, recortar(rs["ser_chasis"].str()));
      g.setTextMatrix(r, 22, recortar(rs["ser_color"].str()));
      g.setValue(r, 23, rs["ser_anof"].int64());
      g.setValue(r, 24, rs["ser_anom"].int64());
    }
    rs.close();
    // Every 'RF' line of the year's vouchers whose origin id is the invoice's.
    data::Recordset rf(
        conexion_,
        data::substituteYear(
            "SELECT COUNT(*) FROM movctb_det_YYYY d JOIN movctb_cab_YYYY c ON c.id = d.mov_id "
            "WHERE c.mov_origen_id = ? AND d.lmov_tiplin = 'RF'",
            ano),
        {id});
    retfte_ = static_cast<int>(rf[0].int64());
    rf.close();
  } catch (const data::DbError& e) {
    common::reportDbError("Mostrar Detalles Factura", e);
  }
  // Every row comes with nothing to return: the accounting grid is empty.
  cuentasArt_.clear();
  tabctb_.clear();
  dibujarTabctb();
  TOTALIZAR_COMPROBANTE();
}

// Above the invoiced quantity: told, and the invoiced quantity returned; any
// other quantity, zero or negative too, is taken as typed.
void FRMDEVCOMPR::cantidadEditada(int r) {
  Grid& g = grid("TABMOV");
  const Decimal facturada = facturadaDeFila(g, r);
  Decimal devuelta = g.value(r, 6).truncate(3);
  if (devuelta > facturada) {
    msgBox("La cantidad a devolver debeser menor o igual a la cantidad facturada",
           "Teskal - Valida Entrada", mb::kCritical);
    devuelta = facturada;
    g.setValue(r, 6, devuelta);
  }
  g.setValue(r, 11, devuelta.mul(g.value(r, 8).abs().truncate(2), Decimal::kScale).truncate(2));
  g.setValue(r, 16, devuelta.mul(g.value(r, 15).abs().truncate(2), Decimal::kScale).truncate(2));
  CONTABILIZAR_DEVOLUCION();
  TOTALIZAR_COMPROBANTE();
}

void FRMDEVCOMPR::MOSTRAR_DATOS_DETALLE() {
  const Grid& g = grid("TABMOV");
  const int r = g.row();
  if (r <= 0) return;
  label("LblRow").setCaption(std::to_string(r));
  label("LblIdDet").setCaption(g.textMatrix(r, 12));
  data::Recordset p(conexion_,
                    "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
                    {linkageEmpresa().codigo.value(), g.textMatrix(r, 1)});
  label("LblNomArt").setCaption(p.eof() ? "** No Existe Producto **" : p["art_nombre"].str());
  common::cabecera::nombreBodega(*this, conexion_, g.value(r, 7).abs().toInt64() % 10000);
}

}  // namespace teskal::stock
