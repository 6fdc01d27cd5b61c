#include "plant/frmmpedp.h"

#include <algorithm>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/cabecera_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/records/lookup_records.h"
#include "common/session/abrir_conexion.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "lookups/contract/seekform_llamada.h"
#include "plant/comprobantes_produccion.h"
#include "plant/listas_produccion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/records/fields.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr forms::GridColumn kProductos[] = {{"Código Producto", 1800, "#,###.##"},
                                            {"Nombre Producto", 6000},
                                            {"Peso Ref", 960, "#,##0.0000"},
                                            {"Cantidad Producida", 1575, "#,##0.0000"},
                                            {"Costo Unitario", 1335},
                                            {"Costo Total", 1500, "#,###.##"},
                                            {"Cuenta PP", 1215},
                                            {"Presentación", 1200},
                                            {"Duración", 750, "#,##0"},
                                            {"Tipo", 960},
                                            {"ctrl peso", 960}};
constexpr forms::GridColumn kMaterias[] = {{"Código Materia Prima", 1950},
                                           {"Nombre Materia Prima", 4500},
                                           {"Presentación", 1260},
                                           {"I", 195},
                                           {"Cant a Consumir", 1275, "#,##0.0000"},
                                           {"Cant Disponible", 1260, "#,##0.0000"},
                                           {"Lote", 1245},
                                           {"Fec Prod", 960},
                                           {"Fec Venc", 960},
                                           {"Costo Saldo", 1395, "#,###.##"},
                                           {"Costo Uni Cons", 1200, "#,###.##"},
                                           {"Costo Tot Cons", 1395, "#,###.##"},
                                           {"Cuenta MP", 1305},
                                           {"Bod Sal", 960}};

// The columns of TABMOV and TABMP the procedures read.
enum { kPfCodigo = 0, kPfNombre, kPfPeso, kPfCantidad, kPfUnitario, kPfTotal, kPfCuenta };
enum { kMpCantidad = 4, kMpDisponible = 5, kMpCostoSaldo = 9, kMpUnitario, kMpTotal };

// A group's entry: its name in 1-60, its code in 100-119.
constexpr std::size_t kEntradaGrupo = 119;

constexpr const char* kTituloProductos = "TeskalERP - Valida productos fabricados";
constexpr const char* kTituloMaterias = "TeskalERP - Valida disponibilidad de Materias Primas";

std::uint32_t empresaSesion() {
  return static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
}

// The code the user picks in the master search of `tipo`; blank when none.
std::string elegirDelMaestro(Form& f, const char* tipo) {
  auto& entrada = seekformEntrada();
  entrada.tipo = tipo;
  entrada.ano = 0;
  if (!lookups::buscarEnMaestro(f)) return {};
  return seekformSalida().codigo.trimmed();
}

bool esBorrar(int tecla, int shift) {
  return tecla == vk::kDelete ||
         (tecla == vk::kBack && (shift == shift::kCtrl || shift == shift::kAlt));
}

}  // namespace

FRMMPEDP::FRMMPEDP() : Form("FRMMPEDP") {
  setCaption("Transformación de Materias Primas");
  setSize(1000, 640);

  // The two items without keys of their own.
  common::menuArchivo(*this, {{"MNU-SALVAR", "&Actualizar Tablas"}}, common::TeclaSalir::Ninguna,
                      "MNU-SEP1");

  // Starts the report program.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_UNICODETEXT");
  dde.setVisible(false);
  add<Frame>("CmShape2", {8, 30, 984, 112}).setCaption("Datos Generales");
  const auto etiqueta = [&](const char* nombre, const char* texto, Rect r) {
    add<Label>(nombre, r).setCaption(texto);
  };
  add<TextBox>("TxtFecha", {150, 50, 140, 21}).setText("2024/03/05");
  etiqueta("LBL-IDCLIENTE7", "Grupo Base Materias Primas", {310, 52, 170, 17});
  add<ComboBox>("cbogrupomp", {480, 50, 500, 21})
      .setToolTip("Seleccione el grupo que contiene las materias primas comunes");
  listasProduccion(
      *this,
      {{"LBL-IDCLIENTE3", "Comprobante Entrada", {16, 80, 130, 17}, {150, 78, 330, 21}},
       {"LBL-IDCLIENTE4", "Comprobante Salida", {496, 80, 130, 17}, {630, 78, 350, 21}},
       {"LBL-IDCLIENTE6", "Bod Productos en Proceso", {16, 108, 150, 17}, {150, 106, 330, 21}},
       {"LBL-IDCLIENTE5", "Bod Materias Primas", {496, 108, 130, 17}, {630, 106, 350, 21}}});

  add<Frame>("CmShape3", {8, 148, 984, 200}).setCaption("Detalle de Productos Fabricados");
  auto& tab = add<Grid>("TABMOV", {16, 168, 968, 172});
  common::cabecera::columnas(tab, kProductos);
  tab.setEditable(true);
  for (int c : {int{kPfPeso}, int{kPfCantidad}, int{kPfUnitario}, int{kPfTotal}, 8})
    tab.setColAlignment(c, Align::Right);

  add<Label>("CmStatic4", {8, 354, 300, 17}).setCaption("Materias Primas");
  auto& mp = add<Grid>("TABMP", {8, 374, 984, 170});
  common::cabecera::columnas(mp, kMaterias);
  mp.setEditable(true);
  for (int c :
       {int{kMpCantidad}, int{kMpDisponible}, int{kMpCostoSaldo}, int{kMpUnitario}, int{kMpTotal}})
    mp.setColAlignment(c, Align::Right);

  etiqueta("lbl-totmp", "Total Costo Materias Primas", {16, 556, 180, 17});
  auto& totMp = add<TextBox>("txtTotMP", {200, 554, 150, 21});
  etiqueta("lbl-totpf", "Total Costo Entrada", {370, 556, 130, 17});
  auto& totPf = add<TextBox>("txtTotPF", {500, 554, 150, 21});
  for (TextBox* t : {&totMp, &totPf}) {
    t->setNumeric("$$$,$$$,$$$,$$9.99");
    t->setText("$0.00");
  }
  // The colour of the columns that take typing.
  auto& codcol = add<Shape>("codcol", {670, 558, 14, 14});
  codcol.setFilled(true);
  codcol.setBackColor(0xFFFFC0);

  auto& salvar = add<PictureButton>("CMD-SALVAR", {842, 590, 150, 34});
  salvar.setCaption("Actualizar Tablas");

  on(Event::Opened, &FRMMPEDP::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALVAR", Event::Click, &FRMMPEDP::GENERAR_MOVIMIENTO_INVENTARIOS);
  on("CMD-SALVAR", Event::Click, &FRMMPEDP::GENERAR_MOVIMIENTO_INVENTARIOS);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  on("cbogrupomp", Event::SelChange, &FRMMPEDP::cambioGrupo);
  // Only what was produced and what is consumed take typing.
  on("TABMOV", Event::BeforeEdit, [](EventArgs& a) {
    if (a.row == 0 || a.col != kPfCantidad) a.cancel = true;
  });
  on("TABMOV", Event::AfterEdit, [this](EventArgs& a) { despuesProductos(a.row, a.col); });
  on("TABMOV", Event::KeyUp, [this](EventArgs& a) { teclaProductos(a.keyCode, a.shift); });
  on("TABMP", Event::BeforeEdit, [](EventArgs& a) {
    if (a.row == 0 || a.col != kMpCantidad) a.cancel = true;
  });
  on("TABMP", Event::AfterEdit, [this](EventArgs& a) { despuesMaterias(a.row, a.col); });
  on("TABMP", Event::KeyUp, [this](EventArgs& a) { teclaMaterias(a.keyCode, a.shift); });
}

void FRMMPEDP::abrir() {
  if (!common::abrirConexion(*this, conexion_)) return;
  // The working day; the movement date stays the one the form opened with.
  const Date hoy = Date::today();
  fecha_ = hoy.year * 10000 + hoy.month * 100 + hoy.day;
  text("TxtFecha").setText(common::textoFecha(fecha_));
  cargarListas();
  grid("TABMOV").setRows(1);
  grid("TABMP").setRows(1);
}

// Each list shows its first entry.
void FRMMPEDP::cargarListas() {
  cargarListasProduccion(*this, conexion_, RolBodega::EnProceso, RolBodega::MateriasOEnProceso,
                         true);
  CARGAR_CBOGRUPOS();
}

void FRMMPEDP::CARGAR_CBOGRUPOS() {
  auto& cbo = combo("cbogrupomp");
  cbo.clear();
  // The first entry, blank, is no group.
  cbo.addItem(std::string(kEntradaGrupo, ' '));
  try {
    data::Recordset rs(
        conexion_, "SELECT cod, nombre FROM mae_prod_gru WHERE empresa = ? ORDER BY nombre, cod",
        {empresaSesion()});
    for (; !rs.eof(); rs.moveNext()) {
      records::Text<kEntradaGrupo> e;
      e.setSub(1, 60, rs["nombre"].str());
      e.setSub(100, 20, rs["cod"].str());
      cbo.addItem(e.str());
    }
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOGRUPOS", e);
  }
  cbo.setListIndex(0);
}

// The group's raw materials in the chosen warehouse, lot by lot.
// The group's lots take the place of every row; the products and the
// totals stay as they were until the next costing.
void FRMMPEDP::cambioGrupo() {
  grid("TABMP").setRows(1);
  const std::string entrada = combo("cbogrupomp").text();
  if (common::enBlanco(entrada)) return;
  const std::string grupo =
      common::recortar(records::Text<kEntradaGrupo>(entrada).str().substr(99, 20));
  agregarLotes("CARGAR-GRUPOMP", "CALL sp_consulta_saldolote(?, ?, ?, ?)", "tmp_lcant", grupo);
}

// `saldo` names the lot's balance in the procedure's rows: the group's and
// the product's procedures name it each their own way.
void FRMMPEDP::agregarLotes(const char* metodo, const char* llamada, const char* saldo,
                            const std::string& clave) {
  // No warehouse chosen asks for warehouse 0, which holds no lot; the
  // posting refuses the empty list.
  const int bodega = std::max(0, bodegaDeEntrada(combo("cbobods").text()));
  auto& mp = grid("TABMP");
  // Only added lines are marked: an Insert that brings none leaves the
  // current cell where it was.
  bool anadidas = false;
  try {
    data::Recordset rs(conexion_, llamada, {empresaSesion(), fecha_ / 10000, clave, bodega});
    for (; !rs.eof(); rs.moveNext()) {
      anadidas = true;
      const int r = mp.rows();
      mp.setRows(r + 1);
      mp.setTextMatrix(r, 0, rs["tmp_codmp"].str());
      mp.setTextMatrix(r, 1, rs["tmp_nommp"].str());
      mp.setTextMatrix(r, 2, rs["tmp_unidad"].str());
      mp.setValue(r, kMpCantidad, Decimal());
      mp.setValue(r, kMpDisponible, rs[saldo].decimal().truncate(4));
      mp.setValue(r, kMpCostoSaldo, rs["tmp_costot"].decimal().truncate(2));
      mp.setTextMatrix(r, 6, rs["tmp_lote"].str());
      mp.setTextMatrix(r, 7, common::primeros(rs["tmp_fecp"].str(), 10));
      mp.setTextMatrix(r, 8, common::primeros(rs["tmp_fecv"].str(), 10));
      mp.setTextMatrix(r, 3, std::to_string(rs["tmp_controlex"].int64()));
      mp.setTextMatrix(r, 12, rs["tmp_pucmp"].str());
      mp.setTextMatrix(r, 13, std::to_string(bodega));
    }
  } catch (const data::DbError& e) {
    common::reportDbError(metodo, e);
  }
  if (anadidas) marcarEditable("TABMP", kMpCantidad);
}

void FRMMPEDP::marcarEditable(const char* tabla, int col) {
  auto& g = grid(tabla);
  const int color = control("codcol").backColor();
  for (int r = 1; r < g.rows(); ++r) g.setCellBackColor(r, col, color);
  g.setRowCol(0, 0);
}

void FRMMPEDP::teclaProductos(int tecla, int shift) {
  auto& tab = grid("TABMOV");
  if (esBorrar(tecla, shift)) {
    // The title row is not a product.
    if (tab.row() < 1 || tab.row() >= tab.rows()) return;
    tab.removeRow(tab.row());
    COSTEAR_FABRICADOS();
    return;
  }
  if (tecla != vk::kInsert) return;
  const std::string codigo = elegirDelMaestro(*this, "FPF");
  if (codigo.empty()) return;

  // The product's two records as the master check leaves them, its verdict
  // not asked: one it refuses is added with what the records hold (the
  // posting refuses a product the master does not have).
  ARTICULO_VAL_T art;
  CUENTAS_ART_T cuentas;
  for (const char* modo : {"INV", "PUC"}) {
    records::Digits<9> emp;
    emp = empresaSesion();
    records::Text<20> cod(codigo);
    records::Text<500> resultado;
    records::Text<1> valido("S");
    common::Mensaje mensaje;
    VALART(records::Text<3>(modo), conexion_, emp, cod, resultado, valido, mensaje);
    if (*modo == 'I')
      art.assign(resultado.str());
    else
      cuentas.assign(resultado.str());
  }
  const int r = tab.rows();
  tab.setRows(r + 1);
  tab.setRow(r);
  tab.setTextMatrix(r, kPfCodigo, codigo);
  tab.setTextMatrix(r, kPfNombre, seekformSalida().nombre.trimmed());
  tab.setValue(r, kPfCantidad, Decimal());
  tab.setValue(r, kPfUnitario, Decimal());
  tab.setValue(r, kPfPeso, Decimal::fromScaled(static_cast<std::int64_t>(art.art_peso.value()), 4));
  const std::string tipo = common::sinBlancosFinales(art.art_tipoprod.str());
  tab.setTextMatrix(
      r, kPfCuenta,
      common::recortar(tipo == "PF" ? cuentas.puc_fab_pp.str() : cuentas.puc_fab_mp.str()));
  tab.setTextMatrix(r, 7, common::sinBlancosFinales(art.art_presentacion.str()));
  tab.setValue(r, 8, Decimal(static_cast<std::int64_t>(art.art_durap.value())));
  tab.setTextMatrix(r, 9, tipo);
  tab.setTextMatrix(r, 10, std::to_string(art.art_fab_peso.value()));
  COSTEAR_FABRICADOS();
  marcarEditable("TABMOV", kPfCantidad);
}

void FRMMPEDP::despuesProductos(int fila, int col) {
  auto& tab = grid("TABMOV");
  const Decimal cantidad = tab.value(fila, kPfCantidad).abs().truncate(4);
  if (cantidad.isZero()) {
    msgBox("Asigne cantidad producida o retire el producto de la lista", kTituloProductos,
           mb::kCritical);
    tab.setRowCol(fila, col);
    return;
  }
  COSTEAR_FABRICADOS();
  TOTALIZAR_COSTOS();
  // The edited row takes what the spreading left over, so both totals agree.
  const Decimal diferencia = totMp_ - totPf_;
  if (diferencia.isZero()) return;
  const Decimal total = tab.value(fila, kPfTotal).truncate(2) + diferencia;
  tab.setValue(fila, kPfUnitario, total.divTruncate(cantidad, 2));
  tab.setValue(fila, kPfTotal, total);
  TOTALIZAR_COSTOS();
}

void FRMMPEDP::teclaMaterias(int tecla, int shift) {
  auto& mp = grid("TABMP");
  if (esBorrar(tecla, shift)) {
    if (mp.row() < 1 || mp.row() >= mp.rows()) return;
    mp.removeRow(mp.row());
    TOTALIZAR_COSTOS();
    COSTEAR_FABRICADOS();
    return;
  }
  if (tecla != vk::kInsert) return;
  const std::string codigo = elegirDelMaestro(*this, "ART");
  if (codigo.empty()) return;
  agregarLotes("CARGAR-LOTESMP", "CALL sp_consulta_saldolotecod(?, ?, ?, ?)", "tmp_lcan", codigo);
}

void FRMMPEDP::despuesMaterias(int fila, int col) {
  auto& mp = grid("TABMP");
  const Decimal consumir = mp.value(fila, kMpCantidad).truncate(4);
  const Decimal disponible = mp.value(fila, kMpDisponible).truncate(4);
  const Decimal saldo = mp.value(fila, kMpCostoSaldo).truncate(2);
  const Decimal unitario =
      disponible > Decimal() ? saldo.div(disponible, Decimal::kScale).truncate(2).abs() : Decimal();
  mp.setValue(fila, kMpUnitario, unitario);
  // The whole balance takes the lot's whole cost, with no remainder.
  mp.setValue(fila, kMpTotal,
              consumir == disponible ? saldo : consumir.mul(unitario, Decimal::kScale).truncate(2));
  const char* mensaje = nullptr;
  if (disponible.isZero())
    mensaje = "Este producto NO tiene cantidad disponible";
  else if (consumir > disponible)
    mensaje = "La cantidad disponible NO es suficiente para el consumo";
  else if (consumir.isZero())
    mensaje = "Asigne cantidad a consumir o retire el producto de la lista";
  if (mensaje) {
    mp.setValue(fila, kMpCantidad, Decimal());
    msgBox(mensaje, kTituloMaterias, mb::kCritical);
    mp.setRowCol(fila, col);
  }
  TOTALIZAR_COSTOS();
  COSTEAR_FABRICADOS();
}

// The raw materials' cost: only the lots with something to consume count.
Decimal FRMMPEDP::totalConsumido() const {
  const auto& mp = grid("TABMP");
  Decimal total;
  for (int r = 1; r < mp.rows(); ++r)
    if (mp.value(r, kMpCantidad) > Decimal()) total += mp.value(r, kMpTotal).truncate(2);
  return total;
}

void FRMMPEDP::TOTALIZAR_COSTOS() {
  totMp_ = totalConsumido();
  totPf_ = Decimal();
  const auto& tab = grid("TABMOV");
  for (int r = 1; r < tab.rows(); ++r) totPf_ += tab.value(r, kPfTotal).truncate(2);
  text("txtTotMP").setValue(totMp_);
  text("txtTotPF").setValue(totPf_);
}

// The materials' cost spread over the products by reference weight times
// quantity produced; without any weight nobody gets a share (the edit of a
// quantity then puts the whole cost on its row).
void FRMMPEDP::COSTEAR_FABRICADOS() {
  auto& tab = grid("TABMOV");
  const Decimal materias = totalConsumido();
  Decimal base;
  for (int r = 1; r < tab.rows(); ++r)
    base += tab.value(r, kPfPeso)
                .abs()
                .truncate(4)
                .mulTruncate(tab.value(r, kPfCantidad).abs().truncate(4), 4);
  const Decimal porPeso = base > Decimal() ? materias.divTruncate(base, 4) : Decimal();
  for (int r = 1; r < tab.rows(); ++r) {
    const Decimal cantidad = tab.value(r, kPfCantidad).abs().truncate(4);
    Decimal total, unitario;
    if (base > Decimal()) {
      // Weight times quantity has eight decimals and enters whole: both taken in
      // hundredths it fits in four, and the cost is cut once, to cents.
      const Decimal centesimas = Decimal(100);
      const Decimal pesoPorCantidad =
          tab.value(r, kPfPeso)
              .abs()
              .truncate(4)
              .mulTruncate(centesimas, 4)
              .mulTruncate(cantidad.mulTruncate(centesimas, 4), Decimal::kScale);
      total = porPeso.mulTruncate(pesoPorCantidad, Decimal::kScale).divTruncate(Decimal(10000), 2);
    }
    if (cantidad > Decimal()) unitario = total.divTruncate(cantidad, 2).abs();
    tab.setValue(r, kPfUnitario, unitario);
    tab.setValue(r, kPfTotal, total);
  }
}

}  // namespace teskal::plant
