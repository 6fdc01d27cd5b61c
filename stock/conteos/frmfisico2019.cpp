/*
 * Shows one stored count sheet in a grid, a warehouse at a time, and writes each edit back to its
 * line as soon as the cell is left. The sheet's id comes from the shared linkage record, and the
 * warehouse and order come from the controls, so a change in either reloads the grid from the
 * database. Shared helpers work out differences and vouchers; the code here feeds them grid rows
 * and the connection opened when the form opens. Loading the sheet also keeps its count date,
 * which the adjustments need later, so they can run only after a line has been shown.
 */
#include "stock/conteos/frmfisico2019.h"

#include <cctype>
#include <cstdio>
#include <string>

#include "common/forms/db_error_message.h"
#include "common/records/capture_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/conteos/fisico_conteo.h"

namespace teskal::stock {

using namespace forms;

FRMFISICO2019::FRMFISICO2019() : Form("FRMFISICO2019") {
  setCaption("Captura Otras Salidas de Inventario");
  setSize(900, 560);
  menuConteo(*this, false);
  add<Shape>("CmShape1", {8, 4, 200, 60});
  add<Label>("CmStatic1", {16, 8, 190, 16}).setCaption("Identificación del Comprobante");
  add<Label>("LBL-NUM", {16, 30, 60, 17}).setCaption("Número");
  add<TextBox>("TxtNum", {80, 26, 110, 21});
  add<Label>("LBL-BOD", {220, 14, 70, 17}).setCaption("Bodega");
  add<ComboBox>("CboBod", {300, 10, 300, 21});
  add<Label>("LBL-COMPENT", {220, 40, 70, 17}).setCaption("Compr. Aj +");
  add<ComboBox>("CboCOMPENT", {300, 36, 300, 21})
      .setToolTip("Seleccione comprobante para Entradas por Ajuste");
  add<Label>("LBL-COMPSAL", {220, 66, 70, 17}).setCaption("Compr. Aj -");
  add<ComboBox>("CboCOMPSAL", {300, 62, 300, 21})
      .setToolTip("Seleccione comprobante para Salidas por Ajuste");
  auto& orden = add<Frame>("Frame1", {620, 4, 270, 86});
  orden.setCaption("Órden de Presentación");
  orden.setToolTip("Seleccione el órden de presentación de la planilla");
  const struct {
    const char* nombre;
    int izquierda;
    const char* texto;
    const char* ayuda;
  } opciones[] = {
      {"OptFam", 632, "Fam,Cod", "Orden de Salida por Familia, Grupo, Subgrupo y Código"},
      {"OptCod", 716, "Código", "Orden de salida por código del producto"},
      {"OptNom", 800, "Nombre", "Órden de salida por nombre del producto"}};
  for (const auto& o : opciones) {
    auto& b = add<OptionButton>(o.nombre, {o.izquierda, 24, 80, 20});
    b.setCaption(o.texto);
    b.setToolTip(o.ayuda);
  }
  option("OptFam").setValue(true);
  add<Shape>("CmShape3", {8, 96, 884, 456});
  add<Label>("CmStatic3", {16, 100, 300, 16}).setCaption("Productos y Conteos");
  constexpr const char* kFormatoConteo = "#,##0.00000";
  // The handlers address these columns by position: 4 to 7 are the counts, 8 the difference, 9 the
  // number of the deciding count, 10 the adjustment mark and 11 the comment. Moving a column means
  // changing those indexes too.
  static constexpr GridColumn columnas[] = {
      {"ID", 765, "", false, Align::Right},
      {"Código Producto", 1800, "", false, Align::Left},
      {"Nombre del Producto", 4005, "", false, Align::Left},
      {"Saldo", 1530, kFormatoConteo, false, Align::Right},
      {"Conteo 1", 1425, kFormatoConteo, false, Align::Right},
      {"Conteo 2", 1425, kFormatoConteo, false, Align::Right},
      {"Conteo 3", 1425, kFormatoConteo, false, Align::Right},
      {"Conteo 4", 1425, kFormatoConteo, false, Align::Right},
      {"Diferencia", 1425, kFormatoConteo, false, Align::Right},
      {"Col", 300, "", false, Align::Center},
      {"Ajustar", 645, "", false, Align::Center},
      {"Comentarios", 4005, "", false, Align::Left}};
  auto& tabmov = rejillaMarcada(*this, {16, 114, 868, 430}, columnas);
  for (int c = 0; c < tabmov.cols(); ++c) tabmov.setCellAlignment(0, c, Align::Center);

  on(Event::Opened, &FRMFISICO2019::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  // Selection changes made while abrir fills the list are ignored, so the sheet isn't queried with
  // the lists half loaded.
  on("CboBod", Event::SelChange, [this] {
    if (!cargando_) MUESTRA_PLANILLA();
  });
  for (const char* o : {"OptFam", "OptCod", "OptNom"})
    on(o, Event::Click, &FRMFISICO2019::MUESTRA_PLANILLA);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("mnu-caldif", Event::Click, &FRMFISICO2019::recalcular);
  on("MnuGenAj", Event::Click, &FRMFISICO2019::generarAjustes);
  // Leaves open the four counts, the adjustment mark and the comment. The difference and the
  // deciding column are computed, so typing there is refused.
  on("TABMOV", Event::BeforeEdit,
     [](EventArgs& e) { e.cancel = e.col <= 3 || e.col == 8 || e.col == 9; });
  on("TABMOV", Event::AfterEdit, &FRMFISICO2019::despuesDeEditar);
}

void FRMFISICO2019::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // The box only displays the number: the query reads the id from the linkage record, so typing
  // here doesn't switch sheets.
  text("TxtNum").setText(std::to_string(linkageFisico().id.value()));
  grid("TABMOV").setRows(1);
  const long long empresa = linkageEmpresa().codigo.value();
  cargando_ = true;
  try {
    ComboBox& bod = combo("CboBod");
    bod.clear();
    data::Recordset rs(
        conexion_, "SELECT cod, nombre FROM mae_bodegas WHERE empresa = ? ORDER BY cod", {empresa});
    for (; !rs.eof(); rs.moveNext()) {
      char t[16];
      // The four-digit prefix is what bodega() parses back: code 12 becomes "0012-Norte Ibagué".
      // Changing its width breaks that reading.
      std::snprintf(t, sizeof t, "%04lld", static_cast<long long>(rs["cod"].int64() % 10000));
      bod.addItem(std::string(t) + "-" + records::Text<50>(rs["nombre"].str()).trimmed());
    }
    rs.close();
    if (bod.listCount() > 0) bod.setListIndex(0);
    for (const auto& [nombre, direccion] :
         {std::pair{"CboCOMPENT", "Entrada"}, std::pair{"CboCOMPSAL", "Salida"}}) {
      ComboBox& cbo = combo(nombre);
      cbo.clear();
      // Only inventory types of this company marked 'na' qualify, so a purchase type marked 'Nit'
      // stays out of both lists.
      data::Recordset c(conexion_,
                        "SELECT com_cod, com_nom FROM mae_comprobantes WHERE empresa = ? AND "
                        "com_inv = TRUE AND com_inv_tip_doc = ? AND com_inv_tip_inf = 'na' ORDER "
                        "BY com_cod",
                        {empresa, std::string(direccion)});
      // Code and name keep their padding here, unlike the warehouse names, so an entry has fixed
      // positions: 5 for the code, the dash, then 50 for the name, 56 in all.
      for (; !c.eof(); c.moveNext())
        cbo.addItem(records::Text<5>(c["com_cod"].str()).str() + "-" +
                    records::Text<50>(c["com_nom"].str()).str());
      if (cbo.listCount() > 0) cbo.setListIndex(0);
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-LISTAS", e);
  }
  // Also reached after a database error, since the catch above doesn't return; otherwise later
  // warehouse choices would go on being ignored.
  cargando_ = false;
  MUESTRA_PLANILLA();
}

// Reads the warehouse back from the entry's text, "0012-Norte Ibagué" giving 12. An empty list or
// a prefix that isn't four digits gives -1, which callers take as no warehouse chosen.
long long FRMFISICO2019::bodega() const {
  const std::string t = combo("CboBod").text();
  if (t.size() < 4) return -1;
  for (int i = 0; i < 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(t[i]))) return -1;
  return std::stoll(t.substr(0, 4));
}

// The sheet's lines of the chosen warehouse, in the order of the option chosen.
void FRMFISICO2019::MUESTRA_PLANILLA() {
  Grid& g = grid("TABMOV");
  g.setRows(1);
  const long long bod = bodega();
  if (bod < 0) return;
  // A bound parameter can't name a sort column, so the order is joined to the SQL as text, and it
  // is one of these three literals.
  const char* orden = option("OptFam").value()   ? "p.art_fam, p.art_gru, p.art_sub, d.fis_codigo"
                      : option("OptCod").value() ? "d.fis_codigo"
                                                 : "p.art_nombre";
  try {
    // The inner join to the products drops a line whose code isn't in the company's product table.
    // Such a line isn't shown, and generarAjustes, which walks the grid, doesn't pass it on.
    data::Recordset rs(conexion_,
                       std::string("SELECT c.fis_fecha, d.det_id, d.fis_codigo, p.art_nombre, "
                                   "d.fis_saldo, d.fis_c1, d.fis_c2, d.fis_c3, d.fis_c4, "
                                   "d.fis_diferencia, d.fis_coldif, d.fis_concepto FROM "
                                   "movinv_det_fis d INNER JOIN movinv_cab_fis c ON d.cab_id = "
                                   "c.cab_id INNER JOIN mae_productos p ON c.empresa = p.empresa "
                                   "AND d.fis_codigo = p.art_codigo WHERE c.cab_id = ? AND "
                                   "d.fis_bod = ? ORDER BY ") +
                           orden,
                       {static_cast<long long>(linkageFisico().id.value()), bod});
    for (; !rs.eof(); rs.moveNext()) {
      // The date belongs to the sheet's header, so each row repeats the same value; a warehouse
      // without lines leaves the earlier one in place.
      fecha_ = rs["fis_fecha"].str();
      llenarFila(g, rs);
      // This form keeps 10 characters of a comment; a longer one stored by
      // the other count form shows cut.
      g.setTextMatrix(g.rows() - 1, 11, common::primeros(rs["fis_concepto"].str(), 10));
    }
  } catch (const data::DbError& e) {
    common::reportDbError("MUESTRA-PLANILLA", e);
  }
}

// The edited count decides; the whole row is stored at once.
void FRMFISICO2019::despuesDeEditar(EventArgs& e) {
  Grid& g = grid("TABMOV");
  if (e.row < 1) return;
  // A count column recomputes the difference from that count; the mark and the comment leave it to
  // marcarAjuste.
  if (e.col >= 4 && e.col <= 7)
    aplicarConteo(g, e.row, e.col);
  else
    marcarAjuste(g, e.row);
  // Read only after the row is recomputed, so the new difference is what gets stored. With stock
  // 10, typing -2 in the fourth count gives -12, while fis_c4 is stored as 2.
  LineaConteo l = leerLinea(g, e.row);
  // The counts are stored as magnitudes (the difference keeps a count's
  // sign) and the comment as its first 10 characters.
  for (Decimal& c : l.c) c = c.abs();
  l.concepto = records::Text<10>(g.textMatrix(e.row, 11)).str();
  // Tested before the UPDATE, so a refused difference leaves the stored line untouched.
  if (!diferenciaCabe(l.diferencia)) {
    msgBox("La diferencia excede el tamaño permitido (8 enteros)", "Teskal - Valida Información",
           mb::kCritical);
    return;
  }
  try {
    conexion_.execute(
        "UPDATE movinv_det_fis SET fis_c1 = ?, fis_c2 = ?, fis_c3 = ?, fis_c4 = ?, fis_diferencia "
        "= ?, fis_concepto = ?, fis_coldif = ? WHERE det_id = ?",
        {l.c[0], l.c[1], l.c[2], l.c[3], l.diferencia, l.concepto, l.coldif, l.id});
  } catch (const data::DbError& ex) {
    common::reportDbError("ACTUALIZAR-CONTEO", ex);
  }
}

// FRMFISICO passes the cursor's column; kDecisivo instead lets each line's counts decide. With
// stock 10, counts 12, 9, 0, 0 settle on the second, difference -1, and 12, 9, 10, 10 on the
// fourth, difference 0.
void FRMFISICO2019::recalcular() { recalcularDiferencias(conexion_, grid("TABMOV"), kDecisivo); }

void FRMFISICO2019::generarAjustes() {
  Ajuste a;
  if (!tiposDeAjuste(*this, a)) return;
  const long long bod = bodega();
  // The date stays empty until a line has been shown, and the substr and stoi calls below would
  // throw on a short one.
  if (bod < 0 || fecha_.size() < 10) return;
  a.entrada = {.anio = std::stoi(fecha_.substr(0, 4)),
               .mes = std::stoi(fecha_.substr(5, 2)),
               .dia = std::stoi(fecha_.substr(8, 2)),
               .bodega = bod};
  // Both vouchers share one date and warehouse, whereas in FRMFISICO the issue may take a
  // different held date.
  a.salida = a.entrada;
  // Warehouse 12 thus ends the voucher number in 0012, as in FIS-20250131-0012.
  a.digitosBodega = 4;
  Grid& g = grid("TABMOV");
  for (int f = 1; f < g.rows(); ++f) {
    std::string cod = g.textMatrix(f, 1).substr(0, 20);
    // On an all-blank code find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
    // string is erased.
    cod.erase(cod.find_last_not_of(' ') + 1);
    // The grid shows five decimals but four are passed on: 2.12345 goes as 2.1234. Rows with no
    // difference are passed too.
    a.filas.push_back({cod, g.value(f, 8).truncate(4)});
  }
  ajustar(conexion_, a);
}

}  // namespace teskal::stock
