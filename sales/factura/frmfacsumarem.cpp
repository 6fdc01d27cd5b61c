/*
 * Gathers a customer's pending delivery notes or orders so that the marked ones go into one new
 * document. The group record brings the origin, the working year and the file path. Loading a
 * customer fills TABMOV; each change of marks runs CONSOLIDAR_REMISIONES, which rebuilds the
 * grouped lines of TABMOV1, a filter per year and lineas_, the source line ids behind each grid
 * row. Saving writes the lines that pass entra to the file, and only then puts the customer,
 * branch, project, seller and filters in the same record. Byte positions there and in the list
 * entries tie writers to readers.
 */
#include "sales/factura/frmfacsumarem.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/comprobante/tablas_anio.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/linea_previa.h"
#include "common/forms/db_error_message.h"
#include "common/forms/item_fijo.h"
#include "common/forms/menu_archivo.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/os/record_codec.h"
#include "sales/documento/archivo_grurem.h"
#include "sales/documento/captura_ventas.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/legaliza_seleccion.h"

namespace teskal::sales {

using namespace forms;

namespace {

// Characters [pos, pos + len) of the entry chosen in `c`, as the list lays
// them out: blanks without a choice.
std::string elegido(const ComboBox& c, std::size_t pos, std::size_t len) {
  // The positions must match those the loader of the list gave itemFijo, so a change of layout has
  // to be made at both ends.
  const int i = c.listIndex();
  return common::parteItem(i >= 0 ? c.list(i) : std::string(), pos, len);
}

// Length of each filter field, which fixes the layout of the group record: the working year's
// filter starts at byte 48, the previous year's at 48 + 18192 = 18240, and the path at 18240 +
// 18192 = 36432.
constexpr std::size_t kFiltro = 18192;
// Stands for a year with nothing marked: a complete condition on id 0. It cannot be an empty text,
// because filtroDe returns that to mean too many ids.
constexpr const char* kSinFiltro = "AND (cb.cab_id=0)|";

// Bytes [desde, desde + n) of the group record (1-based), replaced.
void escribir(std::size_t desde, const std::string& valor, std::size_t n) {
  legaliza::escribirEn(lkLegalizaGrurem().datos, desde, valor, n);
}

using common::relleno;
using common::sinBlancosFinales;

long long empresa() { return static_cast<long long>(linkageEmpresa().codigo.value()); }

// A filter of these header ids, each as 11 digits: " AND (cb.cab_id=id OR
// cb.cab_id=id)|", which the readers parse (grabar::idsDeCondicion); empty
// when it would not fit its field (727 ids fit).
std::string filtroDe(const std::vector<long long>& ids) {
  if (ids.empty()) return kSinFiltro;
  // An id takes 21 characters, each OR 4 and the ends 8, so n ids need 25n + 4: 727 take 18179 of
  // the 18192, and 728 would need 18204.
  std::string f = " AND (";
  char id[16];
  for (std::size_t i = 0; i < ids.size(); ++i) {
    std::snprintf(id, sizeof id, "%011lld", ids[i] % 100'000'000'000LL);
    f += std::string(i > 0 ? " OR " : "") + "cb.cab_id=" + id;
  }
  f += ")|";
  return f.size() > kFiltro ? std::string() : f;
}

// FECHA-CORTE: the 8 digits of the field (the number yyyymmdd) as year, "/",
// month, "/", day, as typed.
std::string textoCorte(const Decimal& campo) {
  // Padding to eight digits keeps the cuts below in place: 20250318 becomes "2025/03/18" and zero
  // becomes "0000/00/00".
  char t[16];
  std::snprintf(t, sizeof t, "%08lld",
                static_cast<long long>(campo.abs().truncate(0).toInt64() % 100'000'000));
  const std::string d = t;
  return d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
}

// A document date as it comes back: the connection gives it day first for
// "DMA", and FORMAFEC puts the year first again, so the list always shows
// (and the consolidation reads) the year in characters 1-4.
std::string fechaMostrada(const data::Field& campo) {
  // Ten characters keep the date alone should a time follow it.
  records::Text<10> f(campo.str().substr(0, 10));
  if (linkageFormatoFec().orden.trimmed() == "DMA") FORMAFEC(f);
  return f.str();
}

// Digits of a grid amount: the magnitude, cut to two decimals.
template <std::size_t N>
void importe(records::Digits<N>& campo, const Decimal& v) {
  // 12.345 goes in as the digits 1234, and a negative amount goes in as its magnitude.
  common::detail::setImplied(campo, v.abs().truncate(2), 2);
}

}  // namespace

FRMFACSUMAREM::FRMFACSUMAREM() : Form("FRMFACSUMAREM") {
  setCaption("Facturar grupo de remisiones");
  setSize(900, 600);
  common::menuArchivo(*this, {{"MNU-SALVAR", "&Actualizar Tablas"}}, common::TeclaSalir::Ninguna);
  // The frames around the voucher type, the documents and the lines.
  add<Shape>("CmShape1", {6, 4, 600, 50});
  add<Shape>("CmShape3", {6, 80, 882, 208});
  add<Shape>("CmShape13", {6, 290, 882, 226});
  // In the form's order: its tab order.
  add<Label>("LBL-COM", {12, 32, 90, 18}).setCaption("Comprobante");
  add<Label>("CmStatic1", {12, 8, 400, 18}).setCaption("Seleccione Comprobante para Facturar");
  add<ComboBox>("CboCom", {100, 30, 300, 21})
      .setToolTip("Seleccione el tipo de comprobante a legalizar");
  add<CommandButton>("CMD-SALVAR", {738, 556, 150, 30}).setCaption("Actualizar Tablas");
  add<Label>("CmStatic3", {12, 84, 400, 18}).setCaption("Seleccione remisiones a facturar");
  auto& docs = add<Grid>("TABMOV", {12, 104, 560, 180});
  docs.setToolTip("Seleccione un registro para ver sus datos y/o marcar para facturar");
  static constexpr forms::GridColumn cab[] = {
      {"Id", 990, ""},   {"Número", 1095, ""}, {"Fecha", 960, ""}, {"Num Origen", 1095, ""},
      {"Fact", 495, ""}, {"Placa", 960, ""},   {"Proy", 960, ""}};
  common::cabecera::columnas(docs, cab);
  docs.setFixedRows(1);
  docs.setEditable(true);
  docs.setColType(4, Grid::ColType::CheckBox);
  add<Label>("LBL-CLI", {12, 58, 90, 18}).setCaption("Cliente");
  add<Label>("CmStatic4", {12, 292, 400, 18}).setCaption("Detalles consolidados en la factura");
  auto& det = add<Grid>("TABMOV1", {12, 312, 876, 200});
  static constexpr forms::GridColumn col[] = {{"Cod", 990, ""},
                                              {"Descripción del producto", 4005, ""},
                                              {"Cantidad", 1305, "#,##0.0000"},
                                              {"Bod", 840, ""},
                                              {"Ok", 300, ""},
                                              {"Saldo Disp.", 1455, ""},
                                              {"Costo Unitario", 1500, "#,###.##"},
                                              {"CostoTotal", 1500, "#,###.##"},
                                              {"Valor Unitario", 1500, "Currency"},
                                              {"Valor Total", 1500, "Currency"},
                                              {"S", 255, ""},
                                              {"L", 255, ""},
                                              {"Serie/Lote", 1500, ""},
                                              {"Proy", 765, ""}};
  common::cabecera::columnas(det, col);
  det.setFixedRows(1);
  det.setEditable(true);
  det.setColType(4, Grid::ColType::CheckBox);
  add<Label>("LBL-PROD", {580, 160, 80, 18}).setCaption("Productos");
  add<ComboBox>("CboProd", {580, 180, 300, 21})
      .setToolTip("Seleccione un producto para marcar las remisiones que lo contengan");
  add<Label>("LBL-SUC", {12, 524, 70, 18}).setCaption("Sucursal");
  add<ComboBox>("CboSuc", {80, 522, 200, 21}).setToolTip("Seleccione la Sucursal de facturación");
  add<Label>("LBL-PROY", {290, 524, 70, 18}).setCaption("Proyecto");
  add<ComboBox>("CboProy", {360, 522, 200, 21})
      .setToolTip("Seleccione un proyecto a aplicar la venta si es necesario");
  add<Label>("LBL-VEN", {570, 524, 70, 18}).setCaption("Vendedor");
  add<ComboBox>("CboVen", {640, 522, 248, 21})
      .setToolTip("Seleccione un vendedor para asignar la venta generada");
  add<Label>("LBL-COM1", {620, 58, 80, 18}).setCaption("fecha Corte");
  auto& fecha = add<TextBox>("txtFecha", {700, 56, 90, 21});
  fecha.setNumeric("99999999");
  fecha.setDateFormats("yyyyMMdd", "yyyyMMdd");  // the cut date as the number yyyymmdd
  fecha.setToolTip("Digite la fecha hasta la que incluye remisiones pendientes por facturar");
  auto& nit = add<TextBox>("TXTNIT", {100, 56, 140, 21});
  nit.setNumeric("zzzzzzzzzzzzzzz9");
  nit.setToolTip("<F7> para seleccionar el cliente");
  add<Label>("lblcli", {248, 58, 360, 18});
  add<Label>("lbldocs", {660, 110, 50, 18}).setCaption("0");
  add<Label>("lbldocs1", {580, 110, 80, 18}).setCaption("Documentos");
  add<Label>("lbldocs2", {580, 134, 80, 18}).setCaption("Marcados");
  add<Label>("lbldocsM", {660, 134, 50, 18}).setCaption("0");

  on(Event::Opened, &FRMFACSUMAREM::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("CboCom", Event::SelChange, &FRMFACSUMAREM::elegirComprobante);
  on("CboProd", Event::SelChange, &FRMFACSUMAREM::marcarPorProducto);
  // Each list keeps its code at fixed characters of the entry, out of sight.
  on("CboSuc", Event::SelChange, [this] { sucursal_ = elegido(combo("CboSuc"), 150, 5); });
  on("CboProy", Event::SelChange, [this] { proyecto_ = elegido(combo("CboProy"), 150, 5); });
  on("CboVen", Event::SelChange, [this] {
    // The loader writes the id as 18 digits from character 100, and this takes the last 16 of them
    // from 102: 000000000800100200 is read as 0000000800100200, which stoll turns into 800100200.
    // The empty test keeps stoll from throwing when nothing is chosen.
    const std::string id = sinBlancosFinales(elegido(combo("CboVen"), 102, 16));
    vendedor_ = id.empty() ? 0 : std::stoll(id);
  });
  // Return and leaving the field both empty the list, even when the date has not changed; Return
  // in TXTNIT fills it again.
  on("txtFecha", Event::Return, &FRMFACSUMAREM::vaciarDocumentos);
  on("txtFecha", Event::LostFocus, &FRMFACSUMAREM::vaciarDocumentos);
  on("TXTNIT", Event::Return, &FRMFACSUMAREM::VALIDA_TERCERO);
  on("TXTNIT", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kF7) buscarCliente();
  });
  // Column 4 is the mark; the other cells show stored data and refuse typing.
  on("TABMOV", Event::BeforeEdit, [](EventArgs& a) { a.cancel = a.col != 4; });
  on("TABMOV", Event::AfterEdit, [this](EventArgs& a) { editarMarca(a.row); });
  // The warehouse and the unit value can be typed. "Ok" is refused, so a line's tick comes from
  // the consolidation or from the stock check.
  on("TABMOV1", Event::BeforeEdit, [](EventArgs& a) { a.cancel = a.col != 3 && a.col != 8; });
  on("TABMOV1", Event::AfterEdit, [this](EventArgs& a) { consultarSaldo(a.row); });
  // The cell chosen: its row is the one the stock check ticks, and the row's
  // first twelve cells become the selection.
  on("TABMOV1", Event::RowColChange, [this] {
    Grid& g = grid("TABMOV1");
    filaDetalle_ = g.row();
    if (filaDetalle_ >= 1 && filaDetalle_ < g.rows())
      g.setSelection(filaDetalle_, 0, filaDetalle_, 11);
  });
  on("CMD-SALVAR", Event::Click, &FRMFACSUMAREM::guardar);
  on("MNU-SALVAR", Event::Click, &FRMFACSUMAREM::guardar);
  on("MNU-SALIR", Event::Click, [this] { close(); });
}

void FRMFACSUMAREM::abrir() {
  const auto& g = lkLegalizaGrurem().datos;
  origen_ = g.sub(1, 1)[0];
  const std::string ano = g.sub(2, 4);
  ruta_ = sinBlancosFinales(g.sub(36432, 256));
  // Both filters are blanked on opening, so a dialog closed without saving does not hand back the
  // selection of an earlier use.
  escribir(48, {}, kFiltro);
  escribir(18240, {}, kFiltro);
  // The year goes into table names: four digits or nothing is read. A blank
  // path is told by the save, which has nowhere to write.
  if (ano.find_first_not_of("0123456789") != std::string::npos) {
    msgBox("Datos de entrada incompletos", "Teskal - Valida Datos", mb::kCritical);
    close();
    return;
  }
  anoMov_ = std::atoi(ano.c_str());
  const Date hoy = Date::today();
  char t[16];
  std::snprintf(t, sizeof t, "%04d%02d%02d", hoy.year, hoy.month, hoy.day);
  text("txtFecha").setText(t);
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    // The form stays open after a failed connection, with its lists unfilled.
    common::reportDbError("ABRIR CONEXION", e);
    return;
  }
  // Must come before the first date is read and use the same order fechaMostrada tests, since that
  // order decides whether the text comes day first.
  conexion_.setDateOrder(linkageFormatoFec().orden.trimmed());
  CARGAR_CBOCOM();
  CARGAR_CBOSUC();
  CARGAR_CBOPROY();
  CARGAR_CBOVEN();
  COLCOMBO_BODEGAS();
  grid("TABMOV").setRows(1);
  combo("CboProd").clear();
  combo("CboCom").setFocus();
}

// Delivery-note and order types for the invoice, order types for the note.
void FRMFACSUMAREM::CARGAR_CBOCOM() {
  auto& c = combo("CboCom");
  c.clear();
  std::string sql = "SELECT com_cod, com_nom, com_rem FROM mae_comprobantes WHERE empresa = ?";
  // An origin other than R or F adds no condition, so every type of the company is listed.
  if (origen_ == 'R')
    sql += " AND (com_pedc = 1)";
  else if (origen_ == 'F')
    sql += " AND (com_pedc = 1 OR com_rem = 1)";
  sql += " ORDER BY com_nom";
  // A failure names its stage: opening the query or reading its rows.
  const char* etapa = "ABRIR RECORDSET";
  try {
    data::Recordset rs(conexion_, sql, {empresa()});
    etapa = "CARGANDO DATOS";
    for (; !rs.eof(); rs.moveNext()) {
      // The code fills characters 1 to 5 and the delivery-note flag is character 100, the two
      // places elegirComprobante reads.
      c.addItem(common::itemFijo({{1, relleno(rs["com_cod"].str(), 5)},
                                  {7, "|"},
                                  {9, common::nombreItem(rs["com_nom"].str(), 60)},
                                  {100, rs["com_rem"].int64() == 1 ? "1" : "0"}}));
    }
  } catch (const data::DbError& e) {
    common::reportDbError(etapa, e);
  }
}

void FRMFACSUMAREM::CARGAR_CBOSUC() {
  // The name takes the start of the entry and the code goes to character 150, where the SelChange
  // handler picks up its five characters.
  auto& c = combo("CboSuc");
  c.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_sucursales WHERE empresa = ? ORDER BY nombre",
                       {empresa()});
    for (; !rs.eof(); rs.moveNext()) {
      c.addItem(common::itemFijo(
          {{1, common::nombreItem(rs["nombre"].str(), 60)}, {150, relleno(rs["cod"].str(), 5)}}));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOSUC", e);
  }
}

void FRMFACSUMAREM::CARGAR_CBOPROY() {
  // Same layout as the branch list: the code at character 150 is what the handler keeps in
  // proyecto_.
  auto& c = combo("CboProy");
  c.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_proyectos WHERE empresa = ? ORDER BY nombre",
                       {empresa()});
    for (; !rs.eof(); rs.moveNext()) {
      c.addItem(common::itemFijo(
          {{1, common::nombreItem(rs["nombre"].str(), 60)}, {150, relleno(rs["cod"].str(), 5)}}));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOPROY", e);
  }
}

// Sellers are third parties, shared by every company.
void FRMFACSUMAREM::CARGAR_CBOVEN() {
  auto& c = combo("CboVen");
  c.clear();
  try {
    data::Recordset rs(conexion_,
                       "SELECT TER_NIT, TER_NOMBRE FROM vtercerosvinc WHERE vinc_nombre = "
                       "'Vendedor' ORDER BY TER_NOMBRE");
    for (; !rs.eof(); rs.moveNext()) {
      // The fixed width is what lets the SelChange handler find the id by position.
      char id[24];
      std::snprintf(id, sizeof id, "%018lld", static_cast<long long>(rs["TER_NIT"].int64()));
      c.addItem(common::itemFijo({{1, common::nombreItem(rs["TER_NOMBRE"].str(), 50)}, {100, id}}));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOVEN", e);
  }
}

void FRMFACSUMAREM::COLCOMBO_BODEGAS() {
  // Grows into a text such as "#1;1-Central|#2;2-Norte", one entry per warehouse with the code
  // before the semicolon. Entries go in whole: reading stops at the one that would take the list
  // past 8192 characters. After a failed query the column still gets what was read.
  std::string lista;
  try {
    data::Recordset rs(conexion_,
                       "SELECT cod, nombre FROM mae_bodegas WHERE empresa = ? AND controlinv = 1 "
                       "AND bodpt = 1 ORDER BY cod",
                       {empresa()});
    for (; !rs.eof(); rs.moveNext()) {
      const std::string cod = rs["cod"].str();
      std::string item(lista.empty() ? "#" : "|#");
      item.append(cod).append(";").append(cod).append("-").append(rs["nombre"].str());
      if (lista.size() + item.size() > 8192) break;
      lista += item;
    }
  } catch (const data::DbError& e) {
    common::reportDbError("COLCOMBO-BODEGAS", e);
  }
  grid("TABMOV1").setColComboList(3, lista);
}

// CARGA_REMISIONES calls this too, so its query uses the type shown at that moment. esRemision_
// later decides whether consolidated lines arrive ticked or wait for a stock check.
void FRMFACSUMAREM::elegirComprobante() {
  const std::string t = combo("CboCom").text();
  tipo_ = sinBlancosFinales(t.substr(0, 5));
  esRemision_ = elegido(combo("CboCom"), 100, 1) == "1";
}

// The search text and the answer are shared records, cleared first so that nothing from an earlier
// search is taken for this one. The id found is only put in the box: the check and the listing
// wait for Return there.
void FRMFACSUMAREM::buscarCliente() {
  seekformEntrada().tipo = "TER";
  char ano[8];
  std::snprintf(ano, sizeof ano, "%04d", anoMov_ % 10000);
  seekformEntrada().ano = ano;
  lkTextoCadena().texto = "";  // the search starts from no text
  seekformSalida().clear();
  if (!common::callForm(*this, "SEEKFORM", "SEEKFORM.dll")) return;
  text("TXTNIT").setText(std::to_string(seekformSalida().nit.value()));
}

// A customer that fails the check leaves the listed documents and the name as they were; a valid
// one has its documents loaded at once.
void FRMFACSUMAREM::VALIDA_TERCERO() {
  nit_ = text("TXTNIT").value().abs().truncate(0).toInt64();
  TERCERO_VAL_T tercero;
  if (!captura::terceroValido(*this, "TXTNIT", static_cast<std::uint64_t>(nit_), tercero)) return;
  label("lblcli").setCaption(tercero.TER_NOMBRE.trimmed());
  CARGA_REMISIONES();
}

// A new cut date drops the listed documents.
void FRMFACSUMAREM::vaciarDocumentos() {
  grid("TABMOV").setRows(1);
  combo("CboProd").clear();
}

void FRMFACSUMAREM::CARGA_REMISIONES() {
  const std::string corte = textoCorte(text("txtFecha").value());
  // While the flag is up marcarPorProducto does nothing, so a selection change caused by refilling
  // CboProd marks no document. Fin lowers it on every way out, early returns included.
  cargando_ = true;
  struct Fin {
    bool& b;
    ~Fin() { b = false; }
  } fin{cargando_};
  // Starting values that ACTUALIZAR_TABLAS recognises as nothing consolidated yet: a lone bar for
  // the working year and a text without a bar for the previous one.
  filtro_ = "|";
  filtroAnt_.clear();
  elegirComprobante();
  nit_ = text("TXTNIT").value().abs().truncate(0).toInt64();
  auto& g = grid("TABMOV");
  auto& prod = combo("CboProd");
  g.setRows(1);
  prod.clear();
  // Choosing this entry clears the marks of all the listed documents.
  prod.addItem("Ninguno");
  label("lbldocs").setCaption("0");
  try {
    data::Recordset rs(conexion_, "CALL sp_ventas_grurem(?, ?, ?, ?)",
                       {empresa(), nit_, tipo_, corte});
    for (; !rs.eof(); rs.moveNext()) {
      // Row 0 is the heading, so the index of the new row is also the number of documents listed
      // so far.
      const int r = g.rows();
      g.setRows(r + 1);
      const std::string fecha = fechaMostrada(rs["cab_fec"]);
      g.setValue(r, 0, Decimal(rs["cab_id"].int64()));
      g.setTextMatrix(r, 1, rs["cab_num"].str());
      g.setTextMatrix(r, 2, fecha);
      g.setTextMatrix(r, 3, rs["cab_eds"].str().substr(0, 20));
      g.setTextMatrix(r, 4, "0");
      g.setTextMatrix(r, 5, rs["placa"].str().substr(0, 10));
      g.setTextMatrix(r, 6, rs["proy"].str().substr(0, 5));
      label("lbldocs").setCaption(std::to_string(r));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGA-REMISIONES", e);
    // The product list then keeps "Ninguno" alone.
    return;
  }
  try {
    if (!common::hayTablas(conexion_, anoMov_, {"movinv_cab_"})) return;
    // Products come from the working year's tables, up to the same cut date as the documents. A
    // code that mae_productos lacks is still listed, named ***.
    data::Recordset rs(
        conexion_,
        data::substituteYear(
            "SELECT dt.det_cod AS det_cod, IFNULL(MAX(art.art_nombre), '***') AS art_nombre "
            "FROM movinv_det_YYYY dt INNER JOIN movinv_cab_YYYY cb ON dt.cab_id = cb.cab_id "
            "LEFT OUTER JOIN mae_productos art ON cb.empresa = art.empresa AND dt.det_cod = "
            "art.art_codigo WHERE cb.empresa = ? AND cb.cab_nit = ? AND cb.cab_tip = ? AND "
            "cb.cab_fec <= ? AND cb.cab_estado IN ('Retorno', 'Activo') GROUP BY dt.det_cod "
            "ORDER BY art_nombre",
            anoMov_),
        {empresa(), nit_, tipo_, corte});
    for (; !rs.eof(); rs.moveNext()) {
      prod.addItem(common::itemFijo({{1, common::nombreItem(rs["art_nombre"].str(), 100)},
                                     {150, relleno(rs["det_cod"].str(), 20)}}));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGA-REMISIONES", e);
  }
}

// Element i belongs to grid row i + 1, because the heading is skipped; ponerMarcas relies on the
// same shift.
std::vector<std::string> FRMFACSUMAREM::marcas() const {
  const auto& g = grid("TABMOV");
  std::vector<std::string> m;
  for (int r = 1; r < g.rows(); ++r) m.push_back(g.textMatrix(r, 4));
  return m;
}

// Puts back a copy taken by marcas. The second limit stops at the end of the copy if the grid has
// more rows than it.
void FRMFACSUMAREM::ponerMarcas(const std::vector<std::string>& m) {
  auto& g = grid("TABMOV");
  for (int r = 1; r < g.rows() && r - 1 < static_cast<int>(m.size()); ++r)
    g.setTextMatrix(r, 4, m[r - 1]);
}

// Runs when the cell already holds its new value, so a refused consolidation is undone by flipping
// the cell: a document just marked goes from "1" back to "0".
void FRMFACSUMAREM::editarMarca(int fila) {
  auto& g = grid("TABMOV");
  if (CONSOLIDAR_REMISIONES()) return;
  g.setTextMatrix(fila, 4, g.textMatrix(fila, 4) == "1" ? "0" : "1");
}

void FRMFACSUMAREM::marcarPorProducto() {
  if (cargando_) return;
  auto& g = grid("TABMOV");
  // This copy lets a failed query or a refused consolidation put the marks back as they were.
  const auto antes = marcas();
  const std::string t = combo("CboProd").text();
  if (sinBlancosFinales(t) == "Ninguno" || sinBlancosFinales(t) == "Todos") {
    for (int r = 1; r < g.rows(); ++r)
      g.setTextMatrix(r, 4, sinBlancosFinales(t) == "Todos" ? "1" : "0");
  } else {
    // A product adds marks: the documents that contain it are set, and the others keep the mark
    // they had.
    const std::string cod = sinBlancosFinales(elegido(combo("CboProd"), 150, 20));
    try {
      if (!common::hayTablas(conexion_, anoMov_, {"movinv_cab_"})) return;
      std::map<long long, std::size_t> fila;  // a group's first line, its row
      data::Recordset rs;
      rs.open(
          conexion_,
          data::substituteYear(
              "SELECT cb.cab_num FROM movinv_det_YYYY dt INNER JOIN movinv_cab_YYYY cb ON "
              "dt.cab_id = cb.cab_id WHERE cb.empresa = ? AND cb.cab_nit = ? AND cb.cab_tip = ? "
              "AND dt.det_cod = ? AND cb.cab_estado IN ('Retorno', 'Activo')",
              anoMov_),
          {empresa(), nit_, tipo_, cod});
      for (; !rs.eof(); rs.moveNext()) {
        const std::string num = rs["cab_num"].str();
        for (int r = 1; r < g.rows(); ++r)
          if (g.textMatrix(r, 1) == num) {
            g.setTextMatrix(r, 4, "1");
            break;
          }
      }
    } catch (const data::DbError& e) {
      common::reportDbError("CboProd", e);
      // Putting the marks back is enough: no consolidation has run since they changed, so the
      // grouped lines still match them.
      ponerMarcas(antes);
      return;
    }
  }
  if (!CONSOLIDAR_REMISIONES()) ponerMarcas(antes);
}

// Works everything out again from the marks instead of adding or removing one document. The result
// tells only whether the marks fit the filters; a database failure is reported and does not make
// it false.
bool FRMFACSUMAREM::CONSOLIDAR_REMISIONES() {
  const auto& g = grid("TABMOV");
  std::vector<long long> actuales, anteriores;
  for (int r = 1; r < g.rows(); ++r) {
    if (g.textMatrix(r, 4) != "1") continue;
    // The date's year tells which year's tables hold the document, and so which filter must name
    // it. A document dated in a third year goes to neither list and is not counted as marked.
    const int ano = std::atoi(g.textMatrix(r, 2).substr(0, 4).c_str());
    const long long id = g.value(r, 0).abs().truncate(0).toInt64();
    if (ano == anoMov_ - 1)
      anteriores.push_back(id);
    else if (ano == anoMov_)
      actuales.push_back(id);
  }
  const std::string fAnt = filtroDe(anteriores);
  const std::string fAct = filtroDe(actuales);
  // Tested before anything is replaced, so after a refusal the filters, the count and the grouped
  // lines still match the earlier marks that the callers put back.
  if (fAnt.empty() || fAct.empty()) {
    msgBox("Demasiados documentos marcados", "Teskal - Valida Datos", mb::kCritical);
    return false;
  }
  filtroAnt_ = fAnt;
  filtro_ = fAct;
  marcados_ = static_cast<int>(actuales.size() + anteriores.size());
  label("lbldocsM").setCaption(std::to_string(marcados_));
  auto& det = grid("TABMOV1");
  det.setRows(1);
  // Entry 0 stands for the heading row, so that lineas_[r] holds the sources of grid row r. Each
  // row added below must add its entry too, or the two drift apart.
  lineas_.assign(1, {});
  try {
    // The years are queried apart, so a product marked in both gives at least one row for each.
    for (const auto& [ano, ids] : {std::pair{anoMov_, &actuales}, {anoMov_ - 1, &anteriores}}) {
      if (ids->empty() || !common::hayTablas(conexion_, ano, {"movinv_cab_"})) continue;
      std::string lista;
      // Values are bound in the order of the question marks, the company first and then the ids.
      // Both queries below keep that order and share this list.
      std::vector<data::Value> p{empresa()};
      for (long long id : *ids) {
        lista += lista.empty() ? "?" : ", ?";
        p.emplace_back(id);
      }
      std::map<long long, std::size_t> fila;  // a group's first line, its row
      data::Recordset rs;
      // Cost and sale are shared out by the quantity kPorLegalizar yields: where it gives 4 for a
      // line of 10 with a total of 500, the group receives 500 x 4 / 10 = 200. Lines that differ
      // in warehouse, tax columns or project stay apart, so one product can fill several rows.
      rs.open(
          conexion_,
          data::substituteYear(
              "SELECT dt.det_cod AS det_cod, IFNULL(MAX(art.art_nombre), '***') AS art_nombre, "
              "SUM(" +
                  std::string(legaliza::kPorLegalizar) + ") AS det_cantidad, SUM(dt.det_total * " +
                  legaliza::kPorLegalizar +
                  " / dt.det_cantidad) AS det_total, "
                  "IFNULL(SUM(vn.ven_total * " +
                  legaliza::kPorLegalizar +
                  " / dt.det_cantidad), 0) "
                  "AS ven_total, MIN(dt.det_id) AS primera, dt.det_bod AS det_bod, "
                  "IFNULL(MAX(art.art_serie), 0) AS art_serie, IFNULL(MAX(art.art_lote), 0) AS "
                  "art_lote, cb.cab_proy AS cab_proy FROM movinv_det_YYYY dt INNER JOIN "
                  "movinv_cab_YYYY cb ON dt.cab_id = cb.cab_id INNER JOIN movinv_ven_YYYY vn ON "
                  "vn.cab_id = dt.cab_id AND vn.det_id = dt.det_id LEFT OUTER JOIN mae_productos "
                  "art "
                  "ON cb.empresa = art.empresa AND dt.det_cod = art.art_codigo WHERE cb.empresa = "
                  "? "
                  "AND cb.cab_estado = 'Activo' AND " +
                  std::string(legaliza::kPendiente) + " AND cb.cab_id IN (" + lista +
                  ") GROUP BY dt.det_cod, dt.det_bod, dt.det_codiva, dt.det_poriva, "
                  "dt.det_inciva, cb.cab_proy ORDER BY MIN(dt.det_id)",
              ano),
          std::span<const data::Value>(p));
      for (; !rs.eof(); rs.moveNext()) {
        const Decimal cantidad = rs["det_cantidad"].decimal();
        const Decimal total = rs["det_total"].decimal();
        const Decimal venta = rs["ven_total"].decimal();
        // A group whose quantities cancel out has no unit figures.
        Decimal costo, valor;
        if (!cantidad.isZero()) {
          // Cut and not rounded: 100 over 3 gives 33.33. The unit figure times the quantity can
          // therefore fall short of the total, which travels in its own column.
          costo = total.div(cantidad, 6).truncate(2);
          valor = venta.div(cantidad, 6).truncate(2);
        }
        const int r = det.rows();
        det.setRows(r + 1);
        det.setTextMatrix(r, 0, rs["det_cod"].str());
        det.setTextMatrix(r, 1, rs["art_nombre"].str());
        det.setValue(r, 2, cantidad);
        det.setTextMatrix(r, 3, rs["det_bod"].str());
        // Delivery-note lines arrive ticked, with their own quantity as the available stock. Order
        // lines start unticked at zero and wait for consultarSaldo.
        det.setTextMatrix(r, 4, esRemision_ ? "1" : "0");
        det.setValue(r, 5, esRemision_ ? cantidad.abs() : Decimal());
        det.setValue(r, 6, costo.abs());
        // This total keeps its sign, unlike the amounts beside it; importe drops the sign when the
        // file is written.
        det.setValue(r, 7, total);
        det.setValue(r, 8, valor.abs());
        det.setValue(r, 9, venta.abs());
        det.setTextMatrix(r, 10, rs["art_serie"].int64() == 1 ? "1" : "0");
        det.setTextMatrix(r, 11, rs["art_lote"].int64() == 1 ? "1" : "0");
        det.setTextMatrix(r, 13, rs["cab_proy"].str());
        // The source year stays with the row because the save sorts each row's line ids into the
        // condition of their year.
        det.setRowData(r, ano);
        fila[rs["primera"].int64()] = static_cast<std::size_t>(r);
        lineas_.emplace_back();
      }
      // The source lines each group sums, read row by row: a list the server
      // builds is cut at its length limit and would leave lines unmarked.
      data::Recordset ln;
      ln.open(conexion_,
              data::substituteYear(
                  "SELECT dt.det_id AS det_id, MIN(dt.det_id) OVER (PARTITION BY dt.det_cod, "
                  "dt.det_bod, dt.det_codiva, dt.det_poriva, dt.det_inciva, cb.cab_proy) AS "
                  "primera FROM movinv_det_YYYY dt INNER JOIN movinv_cab_YYYY cb ON dt.cab_id = "
                  "cb.cab_id WHERE cb.empresa = ? AND cb.cab_estado = 'Activo' AND " +
                      std::string(legaliza::kPendiente) + " AND cb.cab_id IN (" + lista +
                      ") ORDER BY dt.det_id",
                  ano),
              std::span<const data::Value>(p));
      // A line whose group has no row in the grid is passed over.
      for (; !ln.eof(); ln.moveNext())
        if (const auto g = fila.find(ln["primera"].int64()); g != fila.end())
          lineas_[g->second].push_back(ln["det_id"].int64());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CONSOLIDAR-REMISIONES", e);
  }
  return true;
}

// Orders: the line's stock in its warehouse over the working year (its code
// as its 20 characters); enough stock ticks "Ok", and nothing here clears it.
void FRMFACSUMAREM::consultarSaldo(int fila) {
  auto& det = grid("TABMOV1");
  // Delivery-note lines skip the check, so editing one leaves its tick and its costs alone.
  if (esRemision_ || fila < 1 || fila >= det.rows()) return;
  Decimal saldo, costou, costot;
  std::string codigo = det.textMatrix(fila, 0).substr(0, 20);
  codigo.resize(20, ' ');
  try {
    data::Recordset rs(conexion_, "CALL sp_consulta_saldoinv(?, ?, ?, ?)",
                       {empresa(), anoMov_, codigo,
                        det.value(fila, 3).abs().truncate(0).toInt64() % 100'000'000'000});
    // An answer without rows counts as no stock: the figures stay at zero and are shown that way.
    if (!rs.eof()) {
      saldo = rs["tmp_saldo"].decimal();
      costou = rs["tmp_costou"].decimal();
      costot = rs["tmp_costot"].decimal();
    }
  } catch (const data::DbError& e) {
    common::reportDbError("sp_consulta_saldoinv", e);
    return;
  }
  det.setTextMatrix(fila, 5, saldo.toString(4));
  // The costs of the stock query replace those the consolidation brought from the order, cut to
  // two decimals.
  det.setValue(fila, 6, costou.abs().truncate(2));
  det.setValue(fila, 7, costot.truncate(2));
  // Stock equal to the quantity is enough: 10 on hand for a line of 10 ticks it, while 9 leaves
  // the tick as it was.
  if (saldo >= det.value(fila, 2) && filaDetalle_ >= 1 && filaDetalle_ < det.rows())
    det.setTextMatrix(filaDetalle_, 4, "1");
}

void FRMFACSUMAREM::guardar() {
  // No closes the dialog without saving, and the filters stay as abrir blanked them. Yes closes it
  // only after a successful save; the && keeps the save from running after No.
  if (msgBox("Solo se cargarán al documento los productos con saldo disponible; desea continuar?",
             "TeskalERP - Valida documeto", mb::kYesNo | mb::kQuestion) == mb::kYes &&
      !ACTUALIZAR_TABLAS())
    return;  // the file failed: the dialog stays open with its marks
  close();
}

// The file first, under a name of its own and then renamed: a failure leaves
// the caller blank filters and no file.
bool FRMFACSUMAREM::ACTUALIZAR_TABLAS() {
  // Covers a save with nothing consolidated: the starting values set by CARGA_REMISIONES become
  // the condition on id 0, so both fields carry a filter that ends in a bar.
  if (filtro_.find('|') == std::string::npos || filtro_ == "|") filtro_ = kSinFiltro;
  if (filtroAnt_.find('|') == std::string::npos) filtroAnt_ = kSinFiltro;
  // After each filter, the lines of its documents the file carries: a line
  // left out (its stock short) is not the caller's to mark.
  std::vector<long long> actuales, anteriores;
  const auto& det = grid("TABMOV1");
  // entra is the same test escribirArchivo applies, so the ids gathered here are those behind the
  // records in the file. The two must go on sharing it.
  for (int r = 1; r < det.rows(); ++r)
    if (entra(r)) {
      auto& ids = det.rowData(r) == anoMov_ ? actuales : anteriores;
      ids.insert(ids.end(), lineas_[static_cast<std::size_t>(r)].begin(),
                 lineas_[static_cast<std::size_t>(r)].end());
    }
  // The line condition shares its field with the filter before it: a filter of two ids takes 54
  // characters and leaves 18138. An empty answer is treated as a condition that did not fit, and
  // the save stops before writing anything.
  const std::string lAct = grabar::condicionLineas(actuales, kFiltro - filtro_.size());
  const std::string lAnt = grabar::condicionLineas(anteriores, kFiltro - filtroAnt_.size());
  if (lAct.empty() || lAnt.empty()) {
    msgBox("Demasiados documentos marcados", "Teskal - Valida Datos", mb::kCritical);
    return false;
  }
  if (!escribirArchivo()) return false;
  char id[24];
  // From here the fields lie end to end: the customer's 16 digits at byte 6, branch and project of
  // five characters at 22 and 27, the seller's 16 digits at 32, and the filters from 48.
  std::snprintf(id, sizeof id, "%016lld", nit_ % 10'000'000'000'000'000LL);
  escribir(6, id, 16);
  escribir(22, sucursal_, 5);
  escribir(27, proyecto_, 5);
  std::snprintf(id, sizeof id, "%016lld", vendedor_ % 10'000'000'000'000'000LL);
  escribir(32, id, 16);
  escribir(48, filtro_ + lAct, kFiltro);
  escribir(18240, filtroAnt_ + lAnt, kFiltro);
  return true;
}

// A consolidated line goes to the caller when it has a product, a quantity,
// its "Ok" and the source lines it sums.
bool FRMFACSUMAREM::entra(int fila) const {
  const auto& det = grid("TABMOV1");
  // The size test comes first because the save uses this row number to index lineas_ once the line
  // is accepted.
  return fila < static_cast<int>(lineas_.size()) &&
         !sinBlancosFinales(det.textMatrix(fila, 0)).empty() && det.textMatrix(fila, 4) == "1" &&
         !det.value(fila, 2).isZero();
}

// One 207-byte record per consolidated line, for the invoice and the
// delivery note alike.
bool FRMFACSUMAREM::escribirArchivo() {
  const auto& det = grid("TABMOV1");
  std::vector<std::optional<std::string>> registros;
  for (int r = 1; r < det.rows(); ++r) {
    if (!entra(r)) continue;
    REG_GRUREM_T x;
    reservadosEnCero(x);
    // The number is the grid row, so it skips where a line stays out: if row 2 is not ticked, the
    // records carry 1 and 3.
    x.linea = static_cast<std::uint64_t>(r);
    x.producto = sinBlancosFinales(det.textMatrix(r, 0));
    // Issued quantities can be negative in the grid; the file carries magnitudes.
    x.cantidad = det.value(r, 2).abs();
    x.bodega = static_cast<std::uint32_t>(det.value(r, 3).abs().toInt64() % 10000);
    importe(x.costo, det.value(r, 6));
    importe(x.total, det.value(r, 7));
    importe(x.valor, det.value(r, 8));
    importe(x.valorTotal, det.value(r, 9));
    // The working year goes in even when the row's sources belong to the year before; their own
    // year shows only in which of the two filters names them.
    x.ano = static_cast<std::uint32_t>(anoMov_);
    x.proyecto = det.textMatrix(r, 13);
    registros.push_back(os::encodeRecord(x));
  }
  // The list may be empty and is still handed on. The result decides whether the group record is
  // filled in and the dialog may close.
  return legaliza::escribirArchivo(ruta_, kArchivoGrurem, registros);
}

}  // namespace teskal::sales
