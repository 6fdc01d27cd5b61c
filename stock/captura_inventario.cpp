/*
 * Draws the controls of inventory capture forms, moves their lines between boxes, grid and
 * temporary tables, and reads those tables back when a document is saved. Named controls hold the
 * shared state: TxtTmpId has the capture's header id, LblRow and LblIdDet the chosen line, and
 * grid column 10 each line's id. A line passes through product checks, the series and lot dialogs
 * and a copy of the chosen rows under its id. Saving locks the temporary header, reads it with its
 * series and lots, and deletes it at the end. Database failures are either reported here or thrown
 * to the caller, method by method.
 */
#include "stock/captura_inventario.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/tablas_anio.h"
#include "common/documento/cabecera_captura.h"
#include "common/documento/etiqueta_barras.h"
#include "common/documento/menu_captura.h"
#include "common/forms/db_error_message.h"
#include "common/forms/db_error_record.h"
#include "common/forms/open_form.h"
#include "common/forms/pictures.h"
#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "common/text/calendario.h"
#include "common/text/pucmsk.h"
#include "common/text/text_routines.h"
#include "common/validacion/val_organizacion.h"
#include "common/validacion/valcen.h"
#include "common/validacion/validacion.h"
#include "common/validacion/valter.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/server_today.h"
#include "platform/os/legal_time.h"

namespace teskal::stock {

// A box a person cannot type in takes the panel's colour (transparent).

void cajasTotales(forms::Form& f, std::span<const Caja> lista) {
  // The boxes must exist before the loop, which finds each one again by name to adjust it.
  cajas(f, lista);
  for (const Caja& c : lista) {
    // An entry with an empty mask keeps the state and label position that cajas gave it. The mask
    // pointer is dereferenced, so it must be a string, possibly empty, and not null.
    if (!*c.mascara) continue;
    f.text(c.nombre).setReadOnly(true);
    // The label goes to the left of its box with a gap of 4: a box at left 760, top 560 gets a
    // label at 648, 563 that is 108 wide and so ends at 756.
    f.label(c.etiqueta).setRect({c.rect.left - 112, c.rect.top + 3, 108, 16});
  }
}

// TxtIDProvee serves two kinds of counterpart. camposDelTipo narrows and relabels it when the
// voucher type wants a warehouse instead of a third party, and buscarEnMaestros fills it for both
// TER and BD1.
void cajasTerceroYOrganizacion(forms::Form& f) {
  static constexpr Caja kCajas[] = {
      {"LBL-IDPROVEE",
       "ID Proveedor",
       "TxtIDProvee",
       "ZZZZZ,ZZZ,ZZZ,ZZ9",
       "Identificación del proveedor. Presione <F7> para buscar.",
       {24, 158, 130, 21}},
      common::cabecera::en(common::cabecera::kConcepto, {24, 214, 420, 21}),
      common::cabecera::en(common::cabecera::kSucursal, {456, 158, 60, 21}),
      {"LblCen",
       "Cen.C.",
       "txtCen",
       "",
       "Identificación del Centro de Costos. Presione <F7> para buscar.",
       {530, 158, 60, 21}},
      common::cabecera::en(common::cabecera::kProyecto, {604, 158, 60, 21}),
  };
  cajas(f, kCajas);
}

// One row means titles only: row 0 holds them and the lines start at row 1, which is why the row
// checks further down refuse 0. The reference returned lets the caller finish the grid's
// alignment, hints and visibility.
forms::Grid& rejilla(forms::Form& f, const char* nombre, forms::Rect rect,
                     std::span<const forms::GridColumn> columnas) {
  auto& g = f.add<forms::Grid>(nombre, rect);
  forms::setColumns(g, columnas);
  g.setRows(1);
  g.setEditable(false);
  return g;
}

// Unlike rejilla, this grid accepts editing, because a person ticks the boxes of column 10. The
// columns passed in must therefore number at least eleven, and they are set before the type of
// column 10.
forms::Grid& rejillaMarcada(forms::Form& f, forms::Rect rect,
                            std::span<const forms::GridColumn> columnas) {
  auto& g = f.add<forms::Grid>("TABMOV", rect);
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  g.setRows(1);
  g.setFixedRows(1);
  g.setFixedCols(0);
  forms::setColumns(g, columnas);
  g.setColType(10, forms::Grid::ColType::CheckBox);
  g.setEditable(true);
  return g;
}

// The flag handed to leerEtiqueta depends on the kind of the session's company. The literal goes
// through a record text first, so both sides of the comparison are the str() of a text field.
bool leerEtiquetaQuorvantis(const std::string& texto) {
  return common::leerEtiqueta(texto,
                              linkageEmpresa().tipo.str() == records::Text<20>("Quorvantis").str());
}

// Columns 0, 1 and 5 take the account, its type and its value in armarVistaContable, which writes
// zeros in 2 to 4. A change of order here has to be made there too. The caller chooses the
// account's alignment and whether the grid shows.
forms::Grid& rejillaContable(forms::Form& f, forms::Align cuenta) {
  static constexpr forms::GridColumn kContab[] = {
      {"cuenta", 960, ""},        {"tipo", 390, ""},           {"base", 1395, "Currency"},
      {"tope", 1200, "Currency"}, {"porc", 960, "#,##0.0000"}, {"valor", 1395, "Currency"}};
  forms::Grid& g = rejilla(f, "VsFlexContab", {14, 544, 440, 130}, kContab);
  g.setColAlignment(0, cuenta);
  return g;
}

// All four controls start hidden. camposDelTipo shows or hides the same four names when the
// voucher type says whether accounts apply, so a control added here must be added to its list as
// well.
void cajasContablesMovimiento(forms::Form& f) {
  using namespace forms;
  f.add<Shape>("CmShape9", {676, 124, 236, 100});
  f.add<Label>("CmStatic5", {684, 130, 200, 16}).setCaption("Datos Contables");
  f.add<Label>("LBL-PUC", {684, 150, 200, 14}).setCaption("Cuenta PUC Origen");
  f.add<ComboBox>("CboPuc", {684, 166, 220, 21}).setStyle(ComboBox::Style::DropDownList);
  f.combo("CboPuc").setToolTip("Seleccione la cuenta PUC en la que se causa la cuenta por pagar");
  for (const char* n : {"CmShape9", "CmStatic5", "LBL-PUC", "CboPuc"})
    f.control(n).setVisible(false);
}

// Invisible controls used as the form's working memory. TxtTipo, TxtSerie and TxtLote carry the
// product's classes from productoEnCajas or cargarLineaMovimiento to clasesDeCajas, and the three
// labels carry the selected row, the row being changed and the line's id.
void cajasDeTrabajo(forms::Form& f, std::span<const char* const> otras) {
  using namespace forms;
  for (const char* n : {"TxtTmpId", "TxtDate", "TxtTipo", "TxtSerie", "TxtLote"})
    f.add<TextBox>(n).setVisible(false);
  for (const char* n : otras) f.add<TextBox>(n).setVisible(false);
  f.text("TxtTmpId").setNumeric("99999999999999");
  // Zero stands for a capture whose header is not written yet. fijarCabecera puts the real id here
  // with the first line, and cabeceraDelFormulario reads it when saving.
  f.text("TxtTmpId").setValue(0);
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) {
    f.add<Label>(n).setVisible(false);
    f.label(n).setNumeric("ZZZZZZZZZZZ9");
  }
  f.add<ListBox>("LstBorrar").setVisible(false);
  f.list("LstBorrar").setFormat("9(11)");
}

void cajasLineaMovimiento(forms::Form& f, const char* pistaCosto) {
  using namespace forms;
  namespace cab = common::cabecera;
  // The line's boxes carry no captions of their own: the grid's titles name
  // them.
  static constexpr cab::Campo codigo = cab::conEtiqueta(cab::kCodigo, "");
  static constexpr cab::Campo bodega = cab::conEtiqueta(cab::kBodega, "");
  static constexpr cab::Campo cantidad = cab::conEtiqueta(cab::kCantidad, "");
  static constexpr cab::Campo valor = cab::conEtiqueta(cab::kValor, "");
  static constexpr cab::Campo comentario = cab::conEtiqueta(cab::kComentario, "");
  // Built on each call because its hint comes from the caller, while the other fields are
  // constants. The array below holds its address, which is good only until this method returns.
  const cab::Campo costo{"", "", "TxtCosUni", "zzz,zzz,zzz,zz9.99", pistaCosto};
  const cab::Celda linea[] = {{&codigo, 130}, {&bodega, 44}, {&cantidad, 110},
                              {&costo, 110},  {&valor, 120}, {&comentario, 200}};
  f.add<Label>("CmStatic3", {24, 238, 200, 16}).setCaption("Detalle de Productos");
  cab::fila(f, 24, 270, linea);
  f.add<Label>("LBL-CTA", {24, 296, 80, 14}).setCaption("Nom.Producto");
  f.add<Label>("LblNomArt", {104, 296, 250, 14});
  f.add<Label>("LBL-TER1", {360, 296, 60, 14}).setCaption("Nom.Bod.");
  f.add<Label>("LblNomBod", {420, 296, 150, 14});
}

// The subtotal and IVA boxes are created with the total and then hidden, so code that looks them
// up by name finds them although a person sees just the TOTAL.
void totalesMovimiento(forms::Form& f, const char* titulo) {
  static constexpr Caja kTotales[] = {
      {"LBLSUBTOT", "Subtotal", "TxtSubTot", "-----,---,---,--9.99", "", {760, 560, 130, 21}},
      {"LBLTOTIVA", "IVA", "TxtTotIva", "---,---,--9.99", "", {760, 586, 130, 21}},
      {"LBL-TOTAL", "TOTAL", "TxtTOTAL", "-----,---,---,--9.99", "", {760, 612, 130, 21}},
  };
  f.add<forms::Label>("LblTotal", {600, 540, 200, 16}).setCaption(titulo);
  cajasTotales(f, kTotales);
  common::cabecera::firmasEnFila(f, 24, 714, 140);
  for (const char* n : {"LBLSUBTOT", "TxtSubTot", "LBLTOTIVA", "TxtTotIva"})
    f.control(n).setVisible(false);
}

void totalEntrada(forms::Form& f) {
  static constexpr Caja kTotal[] = {
      {"LBL-TOTAL", "TOTAL", "TxtTOTAL", "-----,---,---,--9.99", "", {760, 612, 130, 21}}};
  f.add<forms::Shape>("CmShape4", {590, 536, 320, 104});
  f.add<forms::Label>("CmStatic4", {600, 540, 200, 16}).setCaption("Total Costo Entrada");
  cajasTotales(f, kTotal);
  common::cabecera::firmasEnFila(f, 24, 714, 140);
}

// Column positions are a contract with the line methods. Columns 1 to 4, 9 and 10 are written as
// fixed numbers there, while warehouse and quantity, here 5 and 6, reach them through
// ColumnasLinea.
void rejillasMovimiento(forms::Form& f) {
  static constexpr forms::GridColumn kTabmov[] = {
      {"Fila", 495, ""},
      {"Código Producto", 1800, ""},
      {"I", 210, ""},
      {"S", 210, ""},
      {"L", 210, ""},
      {"Bdga", 495, ""},
      {"Cantidad", 1200, "#,##0.000"},
      {"Costo Unitario", 1395, "Currency"},
      {"Total Artículo", 2055, "Currency"},
      {"Concepto o Comentarios", 4005, ""},
      {"iddettmp", 960, ""},
      {"valoru", 960, ""},
      {"valort", 960, ""},
      {"por iva", 960, ""},
  };
  auto& g = rejilla(f, "TABMOV", {14, 322, 892, 212}, kTabmov);
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  // The line's work values, which the form reads and a person does not.
  for (int c = 11; c < 14; ++c) g.setColHidden(c, true);
  g.setColAlignment(5, forms::Align::Right);
  rejillaContable(f, forms::Align::General).setVisible(false);
}

// The warehouse stands at column 8 and the quantity at 5, unlike rejillasMovimiento, so the
// ColumnasLinea used with this grid must say so. Code, classes, comment and id keep the same
// places in both grids.
void rejillasEntrada(forms::Form& f) {
  using forms::Align;
  static constexpr forms::GridColumn kTabmov[] = {
      {"Fila", 495, "", false, Align::Right},
      {"Código Producto", 1800, "", false, Align::Left},
      {"I", 210, "", false, Align::Center},
      {"S", 210, "", false, Align::Center},
      {"L", 210, "", false, Align::Center},
      {"Cantidad", 1200, "#,##0.000", false, Align::Right},
      {"Costo Unitario", 1395, "Currency", false, Align::Right},
      {"Total Artículo", 2055, "Currency", false, Align::Right},
      {"Bdga", 495, "0000"},
      {"Concepto o Comentarios", 4005, "", false, Align::Left},
      {"iddettmp", 960, ""},
  };
  // The line buttons stand one below the other at the grid's right.
  auto& g = rejilla(f, "TABMOV", {14, 322, 842, 212}, kTabmov);
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  rejillaContable(f, Align::Left).setVisible(false);
}

void barraCaptura(forms::Form& f, std::span<const common::ItemMenu> edicion) {
  using namespace forms;
  // On the form's menu bar, so a person finds the save, the exit and the
  // edit commands (the price list of a purchase among them) and their keys.
  common::menuCaptura(f, common::CopiasCaptura::Ninguna);
  // A key of 0 means the command has no shortcut; it still gets its menu item.
  for (const common::ItemMenu& i : edicion) {
    MenuItem& item = f.addMenu(i.nombre, i.caption, "MnuEdicion");
    if (i.tecla != 0) item.setShortcut(i.tecla, i.mayus);
  }
  f.add<Shape>("CmShape1", {0, 0, 923, 53});
  auto& salvar = f.add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
}

// Reads a whole number from a caption or cell without failing: text that does not parse gives 0,
// and sign and decimals are dropped, so "-12.9" gives 12. Callers take 0 as no row or no id.
long long numeroEntero(const std::string& texto) {
  const Decimal d = Decimal::parse(texto).value_or(Decimal(0));
  return d.abs().truncate(0).toInt64();
}

void cajasComprobante(forms::Form& f) {
  common::cabecera::cajasComprobante(f, forms::Rect{720, 66, 120, 14});
  // An ordinary check box here: the type's choice ticks it, nothing reads it.
  f.check("ChkNumAuto").setEnabled(true);
  // The year and month come from the desk: read-only, transparent.
  for (const char* n : {"TXTANO", "TXTMES"}) {
    f.text(n).setReadOnly(true);
    f.text(n).setTransparent(true);
  }
}

// The two steps decide the direction: a paso of 50 with a pasoAbajo of 0 puts the buttons in a row
// at left, left+50 and left+100, and the reverse stacks them.
void botonesLinea(forms::Form& f, int left, int top, int paso, int pasoAbajo) {
  const struct {
    const char *nombre, *pista, *dibujo;
  } botones[] = {{"CMDADD", "Adicionar Registro Detalle al Comprobante", "linea_adicionar"},
                 {"CMDMOD", "Modificar Datos del Registro Seleccionado", "linea_modificar"},
                 {"CMDRET", "Retirar Registro Seleccionado del Comprobante", "linea_retirar"}};
  for (const auto& b : botones) {
    auto& boton = f.add<forms::PictureButton>(b.nombre, {left, top, 44, 40});
    const std::string dibujo = b.dibujo;
    boton.setPictures(common::picture(dibujo + ".png"), {}, {},
                      common::picture(dibujo + "_gris.png"));
    boton.setToolTip(b.pista);
    left += paso;
    top += pasoAbajo;
  }
  // Matches the state modoCambioLinea(f, false) leaves: a line can be added or removed, and
  // changing waits until one has been loaded into the boxes.
  f.pictureButton("CMDMOD").setEnabled(false);
}

// Today and the time of day are the forms' own, the server's clock in
// Colombian legal time.
std::string claveEntrega(const std::string& usuario, const char* clase) {
  using namespace std::chrono;
  const auto ahora = forms::now();
  const std::tm tm = ::os::horaLegal(system_clock::to_time_t(ahora));
  // Takes the milliseconds within the second and drops the last digit: a remainder of 567 gives
  // 56. It is always two digits at most, as the format below expects.
  const auto centesimas = duration_cast<milliseconds>(ahora.time_since_epoch()).count() % 1000 / 10;
  char marca[32];
  // The year is rebuilt from its last two digits, so tm_year 125 gives 25 and then 2025. The stamp
  // has 16 digits: four for the year and two for each of the six other parts.
  std::snprintf(marca, sizeof marca, "%04d%02d%02d%02d%02d%02d%02d", tm.tm_year % 100 + 2000,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                static_cast<int>(centesimas));
  // With a three-letter class the fixed parts take 25 characters, so a user name of up to 25 keeps
  // the stamp whole. Past that the cut at 50 takes digits from the end of the stamp, the
  // hundredths first.
  return ("tmp_" + usuario + "_" + clase + "_" + marca).substr(0, 50);
}

// Both grids go back to their title row in every mode. Only mode N also clears the linkage's id
// and puts the focus on the voucher type; another mode keeps the id it came with.
void capturaLista(forms::Form& f) {
  f.grid("TABMOV").setRows(1);
  f.grid("VsFlexContab").setRows(1);
  LINKAGE_FRMMOVCAP_T& l = linkageFrmmovcap();
  if (l.modo.str() != "N") return;
  l.id = 0;
  f.combo("CboCom").setFocus();
}

// Expects eight digits, yyyymmdd; a shorter or non-numeric text makes substr or stoi throw. A day
// of 00 means the person picks the day: "20250300" shows 2025, 3 and 1 with the day box open,
// while "20250317" shows 17 and locks it.
std::string fechaDelEscritorio(forms::Form& f, bool conservaDiaCero) {
  std::string fecha = linkageFrmmovcap().fecha.str();
  const bool diaAbierto = fecha.substr(6, 2) == "00";
  std::string mostrada = fecha;
  if (diaAbierto) mostrada.replace(6, 2, "01");
  f.text("TXTANO").setValue(std::stoi(fecha.substr(0, 4)));
  f.text("TXTMES").setValue(std::stoi(fecha.substr(4, 2)));
  f.text("TXTDIA").setValue(std::stoi(mostrada.substr(6, 2)));
  forms::TextBox& dia = f.text("TXTDIA");
  dia.setReadOnly(!diaAbierto);
  dia.setTabStop(diaAbierto);
  dia.setTransparent(!diaAbierto);
  if (!diaAbierto) dia.setForeColor(f.text("TXTANO").foreColor());
  // With an open day the caller chooses what it gets back: "20250300" as it came, or "20250301",
  // which agrees with the boxes. With a fixed day both are the same.
  return conservaDiaCero ? fecha : mostrada;
}

namespace {

// A box the voucher type switches off is drawn transparent, one it switches on opaque.
void cajaDelTipo(forms::TextBox& t, bool usada) {
  t.setEnabled(usada);
  t.setTransparent(!usada);
}

}  // namespace

// Only the character '0' switches the flag off; anything else, a blank included, counts as on.
void numeracionDelTipo(forms::Form& f, char controla) {
  common::cabecera::numeracion(f, controla != '0');
}

// Fits the header to the voucher type. destino decides what TxtIDProvee holds: "Nit" a third
// party, "Bodega" a warehouse, "na" nothing, in which case its box, label and name are hidden.
// With another value those three controls stay as the previous type left them.
void camposDelTipo(forms::Form& f, const std::string& destino, const char* etiquetaBodega, bool suc,
                   bool cen, bool proy, bool contable) {
  // The name stands after the box, whose width the counterpart's kind sets.
  if (destino == "Nit") {
    f.text("TxtIDProvee").setWidth(130);
    f.label("LblNomProvee").setLeft(265);
    f.label("LBL-IDPROVEE").setCaption("ID Tercero");
    f.text("TxtIDProvee").setToolTip("Identificación del proveedor. Presione <F7> para buscar.");
  } else if (destino == "Bodega") {
    f.text("TxtIDProvee").setWidth(50);
    f.label("LblNomProvee").setLeft(182);
    f.label("LBL-IDPROVEE").setCaption(etiquetaBodega);
    f.text("TxtIDProvee")
        .setToolTip("Identificación de la Bodega que envía. Presione <F7> para buscar.");
  }
  if (destino == "na") f.text("TxtIDProvee").setWidth(130);
  if (destino == "Nit" || destino == "Bodega" || destino == "na")
    for (const char* n : {"LBL-IDPROVEE", "TxtIDProvee", "LblNomProvee"})
      f.control(n).setVisible(destino != "na");
  cajaDelTipo(f.text("txtSuc"), suc);
  cajaDelTipo(f.text("txtCen"), cen);
  cajaDelTipo(f.text("TxtProy"), proy);
  for (const char* n : {"CmShape9", "CmStatic5", "LBL-PUC", "CboPuc"})
    f.control(n).setVisible(contable);
}

// Fills the combo with the year's auxiliary accounts marked for inventory, in code order. enBlanco
// puts an empty choice first. A database error is reported here and does not reach the caller; the
// combo then keeps the items added so far.
void cargarCuentasInventario(forms::Form& f, data::Connection& conexion, long long ano,
                             bool enBlanco) {
  forms::ComboBox& cbo = f.combo("CboPuc");
  cbo.clear();
  if (enBlanco) cbo.addItem("");
  try {
    for (data::Recordset rs(conexion,
                            "SELECT puc_cod, puc_desc, puc_nom FROM mae_puc WHERE empresa = ? "
                            "AND puc_ano = ? AND puc_ma = 'Aux' AND puc_tipo_inv = 1 "
                            "ORDER BY puc_cod",
                            {linkageEmpresa().codigo.value(), ano});
         !rs.eof(); rs.moveNext()) {
      records::Text<20> mostrada;
      records::Digits<3> largo;
      PUCMSK(records::Text<20>(rs["puc_cod"].str()), records::Text<20>(rs["puc_desc"].str()),
             mostrada, largo);
      // PUCMSK gives the masked code and the length that counts, so the field is cut to that
      // length before the bar and the name. Whoever reads the choice back can split it at the bar.
      cbo.addItem(mostrada.str().substr(0, largo.value()) + "|" +
                  records::Text<60>(rs["puc_nom"].str()).str());  // the name's whole field
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Carga Cuentas", e);
  }
}

namespace {

// Writes the header's boxes over an existing row. The one date goes into both tmp_fecha and
// tmp_tven, the identification loses sign and decimals, and texts are cut to their columns'
// widths: 18 for the number, 5 for each code and 8192 for the concept.
void escribirCabeceraMovimiento(forms::Form& f, data::Connection& conexion, std::int64_t id,
                                const std::string& fecha) {
  const auto caja = [&f](const char* n) { return f.text(n).text(); };
  conexion.execute(
      "UPDATE tmp_cabeza SET tmp_numero = ?, tmp_fecha = ?, tmp_nit = ?, tmp_conc = ?, "
      "tmp_tven = ?, tmp_suc = ?, tmp_cen = ?, tmp_proy = ? WHERE tmp_id = ?",
      {records::Text<18>(caja("TxtNum")).trimmed(), fechaIso(fecha),
       f.text("TxtIDProvee").value().abs().truncate(0).toInt64(),
       common::primeros(caja("TxtConcepto"), 8192), fechaIso(fecha),
       records::Text<5>(caja("txtSuc")).trimmed(), records::Text<5>(caja("txtCen")).trimmed(),
       records::Text<5>(caja("TxtProy")).trimmed(), id});
}

}  // namespace

// Inserts the row with its key data first, then fills the rest through escribirCabeceraMovimiento,
// so the box-to-column rules live in one place. It opens no transaction and lets DbError pass, so
// the caller decides what happens when the second statement fails.
std::int64_t crearCabeceraMovimiento(forms::Form& f, data::Connection& conexion, const char* modulo,
                                     const std::string& tipo, const std::string& fecha) {
  conexion.execute(
      "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_fecha) "
      "VALUES (?, ?, ?, ?, ?)",
      {linkageEmpresa().codigo.value(), std::string(modulo), linkageUsuario().usuario.trimmed(),
       tipo, fechaIso(fecha)});
  // Must be read straight after the insert and on the same connection, since another insert there
  // would replace the identity.
  const auto id = static_cast<std::int64_t>(conexion.lastIdentity());
  escribirCabeceraMovimiento(f, conexion, id, fecha);
  return id;
}

// previo is the header id from before the line was written. When it was 0 this line created the
// header, so the id is kept and the type and number are locked, as the stored header already
// carries them. Later lines change nothing.
void fijarCabecera(forms::Form& f, std::int64_t previo, std::int64_t tmpId) {
  if (previo != 0) return;
  f.text("TxtTmpId").setValue(tmpId);
  f.combo("CboCom").setEnabled(false);
  f.text("TxtNum").setEnabled(false);
}

// Leaves column 0 and the cost and total columns untouched; the caller fills them, since their
// places differ between grids. The id in column 10 is what later changes and removals use to find
// the stored row.
void ponerFilaMovimiento(forms::Grid& g, int fila, const ProductoLinea& l,
                         const std::string& comenta, std::int64_t idDet, const ColumnasLinea& c) {
  g.setTextMatrix(fila, 1, l.codigo);
  g.setTextMatrix(fila, 2, std::to_string(l.tipo));
  g.setTextMatrix(fila, 3, std::to_string(l.serie));
  g.setTextMatrix(fila, 4, std::to_string(l.lote));
  g.setValue(fila, c.bodega, Decimal(l.bodega));
  g.setValue(fila, c.cantidad, l.cantidad);
  g.setTextMatrix(fila, 9, comenta);
  g.setTextMatrix(fila, 10, std::to_string(idDet));
}

// Cuts by position, without checking: "20250317" gives "2025-03-17". The text needs its eight
// characters, and one shorter than six makes substr throw.
std::string fechaIso(const std::string& yyyymmdd) {
  return yyyymmdd.substr(0, 4) + "-" + yyyymmdd.substr(4, 2) + "-" + yyyymmdd.substr(6, 2);
}

std::string fechaConBarras(const std::string& yyyymmdd) {
  return yyyymmdd.substr(0, 4) + "/" + yyyymmdd.substr(4, 2) + "/" + yyyymmdd.substr(6, 2);
}

// The upper limit is the length of that month in that year, so 29 is accepted for February 2024
// and refused for February 2023.
bool diaValido(int ano, int mes, int dia) {
  return dia >= 1 && dia <= common::diasDelMes(ano, mes);
}

bool fechaDigitada(forms::Form& f, std::string& fecha) {
  // The remainders keep each part within its places in yyyymmdd: four digits for the year, two for
  // month and day. 2025, 3 and 7 are joined below as 20250307.
  const int ano = static_cast<int>(f.text("TXTANO").value().abs().toInt64() % 10000);
  const int mes = static_cast<int>(f.text("TXTMES").value().abs().toInt64() % 100);
  const int dia = static_cast<int>(f.text("TXTDIA").value().abs().toInt64() % 100);
  // The date as typed is the form's even when the check refuses it.
  fecha = std::to_string(ano * 10000 + mes * 100 + dia);
  if (!diaValido(ano, mes, dia)) {
    forms::msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro",
                  forms::mb::kCritical);
    f.text("TXTDIA").setFocus();
    return false;
  }
  return true;
}

// A blank identification is refused without a message from here. The name's label changes only
// once the third party has been accepted, so after a refusal this method leaves the earlier
// caption in place.
bool validarTercero(forms::Form& f) {
  if (records::Text<18>(f.text("TxtIDProvee").text()).isBlank()) return false;
  const auto nit =
      static_cast<std::uint64_t>(f.text("TxtIDProvee").value().abs().truncate(0).toInt64());
  TERCERO_VAL_T t;
  if (!common::cabecera::terceroValido(f, "TxtIDProvee", nit, t)) return false;
  f.label("LblNomProvee").setCaption(t.TER_NOMBRE.trimmed());
  return true;
}

// Each branch needs its own record type, which validarCodigo fills through the validator passed
// with it. Any campo other than SUC or CEN is treated as the project.
bool validarOrganizacion(forms::Form& f, const std::string& campo) {
  using common::cabecera::validarCodigo;
  if (campo == "SUC") {
    SUCURSAL_VAL_T s;
    return validarCodigo(f, "txtSuc", "LblNomSuc", s, VALSUC);
  }
  if (campo == "CEN") {
    CENTRO_VAL_T c;
    return validarCodigo(f, "txtCen", "LblNomCen", c, VALCEN);
  }
  PROYECTO_VAL_T p;
  return validarCodigo(f, "TxtProy", "LblNomProy", p, VALPROY);
}

// Opens the search dialog for the field in campo and copies the choice to that field's box and
// name label. A campo missing from the table opens nothing. TER and BD1 share a box but differ in
// which output field holds the answer.
void buscarEnMaestros(forms::Form& f, std::string& campo, const std::string& ano) {
  struct Busqueda {
    const char* campo;
    const char* caja;
    const char* nombre;
  };
  static constexpr Busqueda kBusquedas[] = {
      {"TER", "TxtIDProvee", "LblNomProvee"}, {"BD1", "TxtIDProvee", "LblNomProvee"},
      {"ART", "TxtCod", "LblNomArt"},         {"BOD", "TxtBod", "LblNomBod"},
      {"SUC", "txtSuc", "LblNomSuc"},         {"CEN", "txtCen", "LblNomCen"},
      {"PROY", "TxtProy", "LblNomProy"}};
  const Busqueda* b = nullptr;
  for (const Busqueda& k : kBusquedas)
    if (campo == k.campo) b = &k;
  if (!b) return;
  // campo is the caller's own variable, so its value is kept aside and written back after the
  // dialog. Whatever changes it while the dialog is open does not last.
  const std::string copia = campo;
  seekformEntrada().tipo = copia;
  seekformEntrada().ano = ano;
  auto& salida = seekformSalida();
  // The output record is shared between searches. Emptied first, it has a blank tipo unless this
  // search fills it, which is how the test below tells a choice from a dialog closed without one.
  salida.clear();
  const bool mostrada = common::callForm(f, "SEEKFORM", "SEEKFORM.dll");
  campo = copia;
  if (!mostrada || salida.tipo.isBlank()) return;
  std::string valor;
  if (copia == "TER")
    valor = std::to_string(salida.nit.value());
  else if (copia == "BOD" || copia == "BD1")
    valor = std::to_string(salida.bodega.value());
  else
    valor = salida.codigo.trimmed();
  f.text(b->caja).setText(valor);
  f.label(b->nombre).setCaption(salida.nombre.trimmed());
}

// Shows the selected line's product and warehouse names and records its row and id in the hidden
// labels. Those two are set before the queries, so they hold even if a query fails. A DbError goes
// to the caller; eventosLinea reports it when this runs as the grid's detail action.
void mostrarDetalleLinea(forms::Form& f, data::Connection& conexion, int colId, int colBodega) {
  const forms::Grid& g = f.grid("TABMOV");
  const int fila = g.row();
  if (fila <= 0 || fila >= g.rows()) return;
  f.label("LblRow").setCaption(std::to_string(fila));
  f.label("LblIdDet").setCaption(g.textMatrix(fila, colId));
  const long long empresa = linkageEmpresa().codigo.value();
  data::Recordset p(conexion,
                    "SELECT art_nombre FROM mae_productos WHERE empresa = ? AND art_codigo = ?",
                    {empresa, records::Text<20>(g.textMatrix(fila, 1)).trimmed()});
  f.label("LblNomArt").setCaption(p.eof() ? "** No Existe Producto **" : p["art_nombre"].str());
  // The warehouse is taken as at most four digits, without sign. Zero means the line has none: the
  // name is cleared and the table is not asked.
  const long long bodega = g.value(fila, colBodega).abs().truncate(0).toInt64() % 10000;
  if (bodega == 0) {
    f.label("LblNomBod").setCaption("");
    return;
  }
  data::Recordset b(conexion, "SELECT nombre FROM mae_bodegas WHERE empresa = ? AND cod = ?",
                    {empresa, bodega});
  f.label("LblNomBod").setCaption(b.eof() ? "** No Existe Bodega **" : b["nombre"].str());
}

void eventosLinea(forms::Form& f, const AccionesLinea& acciones) {
  using forms::Event;
  f.on("CMDADD", Event::Click, acciones.adicionar);
  f.on("CMDMOD", Event::Click, acciones.modificar);
  f.on("CMDRET", Event::Click, acciones.retirar);
  f.on("TABMOV", Event::DblClick, acciones.cargar);
  // The lambda keeps its own copy of the action, so it does not depend on acciones after this
  // method ends. Only this event reports database errors here; the other four actions have to deal
  // with their own.
  f.on("TABMOV", Event::RowColChange, [detalle = acciones.detalle] {
    try {
      detalle();
    } catch (const data::DbError& e) {
      common::reportDbError("Muestra Datos Detalle", e);
    }
  });
}

// Switches between two exclusive states: adding and removing with the grid open, or changing one
// line with the grid locked. The lock keeps the selection on the line whose data is in the boxes.
void modoCambioLinea(forms::Form& f, bool cambio) {
  f.pictureButton("CMDADD").setEnabled(!cambio);
  f.pictureButton("CMDRET").setEnabled(!cambio);
  f.grid("TABMOV").setEnabled(!cambio);
  f.pictureButton("CMDMOD").setEnabled(cambio);
}

// Takes the row from LblRow, the one mostrarDetalleLinea last showed, and not from the grid's
// current row. It returns 0 after the message when that row is not a line, which no valid answer
// can be, because row 0 holds the titles.
int filaParaCambio(forms::Form& f, const char* titulo) {
  forms::Grid& g = f.grid("TABMOV");
  const int fila = static_cast<int>(numeroEntero(f.label("LblRow").caption()));
  f.label("LblRowEdit").setCaption(std::to_string(fila));
  if (fila > 0 && fila < g.rows()) return fila;
  forms::msgBox("Debe seleccionar un registro de la lista", titulo, forms::mb::kCritical);
  g.setFocus();
  return 0;
}

// Tells whether the code differs from the last one accepted, and then makes it the last one. The
// comparison has to come before the assignment.
bool productoEnCajas(forms::Form& f, const ARTICULO_VAL_T& a, const std::string& codigo,
                     std::string& codigoArt) {
  const bool otro = codigo != codigoArt;
  codigoArt = codigo;
  f.label("LblNomArt").setCaption(a.art_nombre.trimmed());
  f.text("TxtTipo").setText(a.art_controlex.str());
  f.text("TxtSerie").setText(a.art_serie.str());
  f.text("TxtLote").setText(a.art_lote.str());
  // The product's cost is proposed only for a new code. Checking the same code again leaves a cost
  // the person has typed.
  if (otro) f.text("TxtCosUni").setValue(common::impliedValue(a.art_costo, 2));
  return otro;
}

// Reads back the three hidden boxes as single digits: the remainder by 10 keeps the last one.
// pedirSeriesLotes asks for series or lots where these are 1.
void clasesDeCajas(forms::Form& f, int& tipo, int& serie, int& lote) {
  const auto digito = [&](const char* caja) {
    return static_cast<int>(f.text(caja).value().abs().truncate(0).toInt64() % 10);
  };
  tipo = digito("TxtTipo");
  serie = digito("TxtSerie");
  lote = digito("TxtLote");
}

// The way back from ponerFilaMovimiento: same columns, from grid to boxes. The quantity keeps its
// sign and three decimals, while classes and warehouse lose both sign and decimals. The cost box
// is left to the caller.
void cargarLineaMovimiento(forms::Form& f, int fila, const ColumnasLinea& c) {
  const forms::Grid& g = f.grid("TABMOV");
  f.text("TxtCod").setText(g.textMatrix(fila, 1));
  for (auto [caja, col] : {std::pair{"TxtTipo", 2}, {"TxtSerie", 3}, {"TxtLote", 4}})
    f.text(caja).setValue(g.value(fila, col).abs().truncate(0));
  f.text("TxtCantidad").setValue(g.value(fila, c.cantidad).truncate(3));
  f.text("TxtBod").setValue(g.value(fila, c.bodega).abs().truncate(0));
  f.text("TxtConc").setText(g.textMatrix(fila, 9));
}

// Starts a change once the boxes are loaded. The id is read from column 10 of the given row, and a
// cell without a number gives 0.
void entrarCambioLinea(forms::Form& f, int fila) {
  modoCambioLinea(f, true);
  f.label("LblIdDet")
      .setCaption(std::to_string(numeroEntero(f.grid("TABMOV").textMatrix(fila, 10))));
  f.text("TxtCod").setFocus();
}

// Ends a change whether or not it was saved. With LblRow blank, filaParaCambio refuses until a row
// is selected again, so an old row number cannot be changed by mistake.
void salirCambioLinea(forms::Form& f) {
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) f.label(n).setCaption("");
  modoCambioLinea(f, false);
  f.text("TxtCod").setFocus();
}

namespace {

// The change's own refusal: its work row is gone.
struct LineaPerdida {};

}  // namespace

// Runs escribir inside one unit of work, with the line's row locked so that no other session can
// change or delete it meanwhile. A missing row or a database error runs descartar, shows its
// message and returns false. Other exceptions pass through without descartar.
bool reescribirLinea(data::Connection& conexion, std::int64_t tmpId, std::int64_t idDet,
                     const char* titulo, const std::function<void()>& escribir,
                     const std::function<void()>& descartar) {
  try {
    data::runUnitOfWork(conexion, [&](data::Transaction&) {
      data::Recordset rs(conexion,
                         "SELECT tmp_id_det FROM tmp_detalle_inv WHERE tmp_id = ? AND "
                         "tmp_id_det = ? FOR UPDATE",
                         {tmpId, idDet});
      // Thrown rather than returned, so the unit of work ends by an exception and escribir is not
      // run for a row that no longer exists.
      if (rs.eof()) throw LineaPerdida{};
      escribir();
    });
  } catch (const LineaPerdida&) {
    // The discard comes before the message, so the temporary rows do not wait for the person to
    // answer the box.
    descartar();
    forms::msgBox("El ID del registro se ha perdido", titulo, forms::mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    descartar();
    common::reportDbError("Modifica Registro", e);
    return false;
  }
  return true;
}

// Deletes the selected line's stored row and returns its grid row, or 0 when nothing was deleted.
// The grid itself is not changed: the caller takes the returned row out and redoes its totals.
int retirarLinea(forms::Form& f, data::Connection& conexion, std::int64_t tmpId,
                 const char* sinFila, bool idSinFila) {
  using namespace forms;
  Grid& g = f.grid("TABMOV");
  constexpr const char* kTitulo = "Teskal - Valida Retiro de Productos";
  const int fila = g.row();
  const bool enLinea = fila >= 1 && fila < g.rows();
  const std::int64_t idDet = enLinea ? numeroEntero(g.textMatrix(fila, 10)) : 0;
  // The issue shows the id read, 0 too; the receipt shows a line row's cell
  // and leaves the label alone without one.
  if (idSinFila)
    f.label("LblIdDet").setCaption(std::to_string(idDet));
  else if (enLinea)
    f.label("LblIdDet").setCaption(g.textMatrix(fila, 10));
  // Covers both cases without a stored line: the selection is on the titles or out of range, or
  // the cell in column 10 has no number.
  if (idDet == 0) {
    msgBox(sinFila, kTitulo, mb::kYesNo + mb::kCritical);
    return 0;
  }
  if (msgBox("Está seguro de eliminar el registro ?", kTitulo, mb::kYesNo + mb::kQuestion) !=
      mb::kYes)
    return 0;
  try {
    conexion.execute("DELETE FROM tmp_detalle_inv WHERE tmp_id = ? AND tmp_id_det = ?",
                     {tmpId, idDet});
  } catch (const data::DbError& e) {
    common::reportDbError("Retira Registro", e);
    return 0;
  }
  return fila;
}

namespace {

// The dialog ready for the line, from its warehouse.
template <class LK>
void preparar(LK& lk, const ProductoLinea& l, const std::string& nombre, std::int64_t tmpId,
              std::int64_t idDet, const std::string& seleccion) {
  // The dialogs receive the quantity without its sign, so an outgoing line of -3 asks for 3. The
  // warehouse is set afterwards and separately, which lets pedirSeriesLotes put the old one back.
  prepararDialogo(lk, l.codigo, nombre, l.cantidad.abs(), tmpId, idDet, seleccion);
  lk.bodega = l.bodega;
}

}  // namespace

// Asks for series first and lots second, each only when its class is 1, and returns true when the
// line may go on. A product with either class but without inventory control (tipo other than 1) is
// refused. A refusal runs descartar before its message, which also covers series already taken
// when the lots are the ones refused.
bool pedirSeriesLotes(forms::Form& f, const char* titulo, const ProductoLinea& l,
                      std::int64_t tmpId, std::int64_t idDet, const DialogosSeriesLotes& dialogos,
                      SeleccionLinea seleccion, const std::function<void()>& descartar) {
  // An empty key means nothing was chosen: copiarSeleccion and descartarSeleccion skip that part.
  // Clearing first keeps a class that is not asked for from carrying an earlier line's key.
  seleccion.series.clear();
  seleccion.lotes.clear();
  seleccion.loteDeBarras = false;
  const std::string usuario = linkageUsuario().usuario.trimmed();
  const std::string nombre = f.label("LblNomArt").caption();
  auto para = [&](const char* texto) {
    descartar();
    forms::msgBox(texto, titulo, forms::mb::kCritical);
    return false;
  };
  if (l.serie == 1 && l.tipo == 1) {
    auto& lk = lkSerie();
    seleccion.series = claveEntrega(usuario, "ser");
    // Saved because preparar overwrites the warehouse in the shared record; it is put back when
    // this form's series dialog is not to receive the line's.
    const auto bodega = lk.bodega.value();
    preparar(lk, l, nombre, tmpId, idDet, seleccion.series);
    if (!dialogos.bodegaEnSeries) lk.bodega = bodega;
    f.call(dialogos.series);
    if (lk.aceptado.str() != "S") return para("No se ingresaron Series. Repita el proceso.");
  } else if (l.serie == 1) {
    return para(
        "Para controlar Series, el producto debe controlar Inventarios. Informe al "
        "Administrador.");
  }
  if (l.lote == 1 && l.tipo == 1) {
    auto& lk = lkLote();
    seleccion.lotes = claveEntrega(usuario, "lot");
    const auto bodega = lk.bodega.value();
    preparar(lk, l, nombre, tmpId, idDet, seleccion.lotes);
    if (!dialogos.bodegaEnLotes) lk.bodega = bodega;  // the receipt's keeps what it held
    if (dialogos.loteDeEtiqueta) {
      seleccion.loteDeBarras = true;  // written with the line, from LINKAGE-BARRAS
      // No dialog runs on this path, so the acceptance is set by hand for the test below to pass.
      lk.aceptado = "S";
    } else {
      // LK-LOTE carries whole units: the lots add up to the fraction too.
      lkLoteCantidad().cantidad = l.cantidad.abs();
      f.call(dialogos.lotes);
      // The record is shared, so the quantity is cleared as soon as the dialog returns and cannot
      // be taken for that of a later line.
      lkLoteCantidad().cantidad.clear();
    }
    if (lk.aceptado.str() != "S")
      return para("No se ingresaron Lotes de Producción. Repita el proceso.");
  } else if (l.lote == 1) {
    return para(
        "Para controlar Lotes de Producción, el producto debe controlar Inventarios. Informe "
        "al Administrador.");
  }
  return true;
}

// Returns true when the line may go on, that is, when none of its series is already in stock. The
// check applies only to inventory products with series, a positive quantity and a selection key;
// other lines pass without a query. A wrong date stops it with fechaDigitada's own message.
bool seriesFueraDeBodega(forms::Form& f, data::Connection& conexion, const char* titulo,
                         const ProductoLinea& l, const std::string& seleccion) {
  if (l.serie != 1 || l.tipo != 1 || l.cantidad <= Decimal() || seleccion.empty()) return true;
  std::string fecha;
  if (!fechaDigitada(f, fecha)) return false;
  const int ano = std::stoi(fecha.substr(0, 4));
  std::string repetida;
  try {
    // Joins typed and picked series, then nets each one's movements for this product and warehouse
    // up to the date: +1 for a line with positive quantity, -1 otherwise. In, out and in again
    // adds to 1 and is reported; in and out adds to 0 and passes, as does a series with no
    // movements. Only the first in order is returned.
    data::Recordset rs(
        conexion,
        data::substituteYear(
            "SELECT t.serie FROM (SELECT tmp_serie AS serie FROM tmp_captura_ser WHERE "
            "tmp_tabla = ? UNION SELECT tmp_serie FROM tmp_sel_ser WHERE tmp_sel = ?) t WHERE "
            "(SELECT SUM(IF(d.det_cantidad > 0, 1, -1)) FROM movinv_det_YYYY d JOIN "
            "movinv_cab_YYYY c ON c.cab_id = d.cab_id JOIN mae_comprobantes m ON m.empresa = "
            "c.empresa AND m.com_cod = c.cab_tip JOIN movinv_ser_YYYY s ON s.cab_id = d.cab_id "
            "AND s.det_id = d.det_id WHERE c.empresa = ? AND c.cab_estado IN ('Activo', "
            "'Retorno', 'Factura') AND d.det_de_remision = 0 AND (m.com_inv = 1 OR m.com_fac = 1 "
            "OR m.com_rem = 1 OR m.com_not = 1) AND d.det_cod = ? AND d.det_bod = ? AND "
            "s.ser_serie = t.serie AND c.cab_fec <= ?) > 0 ORDER BY t.serie LIMIT 1",
            ano),
        {seleccion, seleccion, static_cast<long long>(linkageEmpresa().codigo.value()), l.codigo,
         l.bodega, fecha});
    if (!rs.eof()) repetida = rs["serie"].str();
  } catch (const data::DbError& e) {
    // A missing table of that year is taken as a year without movements, so no series can be in
    // stock and the line passes. Any other database error is reported and stops the line.
    if (!common::faltaTablaDelAno(e, ano, {"movinv_cab_", "movinv_det_", "movinv_ser_"})) {
      common::reportDbError("Valida Series", e);
      return false;
    }
  }
  if (repetida.empty()) return true;
  forms::msgBox("La serie " + repetida + " ya está en existencia en la bodega " +
                    std::to_string(l.bodega) + ". Repita el proceso.",
                titulo, forms::mb::kCritical);
  return false;
}

// Deletes the rows the dialogs left under the selection's keys. Table and column names come from
// filas and are joined into the SQL, while the keys go as parameters. An error is reported and not
// thrown, so this can run inside another refusal, and the keys are cleared in either case.
void descartarSeleccion(data::Connection& conexion, const FilasDeDialogos& filas,
                        SeleccionLinea seleccion) {
  const std::string series =
      std::string("DELETE FROM ") + filas.series + " WHERE " + filas.claveSeries + " = ?";
  try {
    if (!seleccion.series.empty()) conexion.execute(series, {seleccion.series});
    if (!seleccion.lotes.empty()) {
      // A null lotesTecleados means the form has no table of typed lots, so only the picked ones
      // are deleted.
      if (filas.lotesTecleados)
        conexion.execute(
            std::string("DELETE FROM ") + filas.lotesTecleados + " WHERE tmp_tabla = ?",
            {seleccion.lotes});
      conexion.execute("DELETE FROM tmp_sel_lot WHERE tmp_sel = ?", {seleccion.lotes});
    }
  } catch (const data::DbError& e) {
    common::reportDbError("Retira Selección", e);
  }
  seleccion.series.clear();
  seleccion.lotes.clear();
  seleccion.loteDeBarras = false;
}

// Moves the chosen rows under the line's id: the line's old rows go, the new ones are copied and
// the selection is emptied. Errors are thrown, so it should run in the same unit of work as the
// line, for instance within reescribirLinea; otherwise a failure midway would leave the line
// without its rows.
void copiarSeleccion(data::Connection& conexion, const FilasDeDialogos& filas,
                     const SeleccionLinea& seleccion, std::int64_t tmpId, std::int64_t idDet) {
  if (!seleccion.series.empty()) {
    conexion.execute("DELETE FROM tmp_detalle_ser WHERE tmp_id = ? AND tmp_id_det = ?",
                     {tmpId, idDet});
    conexion.execute(
        std::string("INSERT INTO tmp_detalle_ser (tmp_id, tmp_id_det, tmp_serie, tmp_marca, "
                    "tmp_motor, tmp_chasis, tmp_color, tmp_anof, tmp_anom) SELECT ?, ?, "
                    "tmp_serie, tmp_marca, tmp_motor, tmp_chasis, tmp_color, tmp_anof, tmp_anom "
                    "FROM ") +
            filas.series + " WHERE " + filas.claveSeries + " = ? ORDER BY tmp_id",
        {tmpId, idDet, seleccion.series});
    conexion.execute(
        std::string("DELETE FROM ") + filas.series + " WHERE " + filas.claveSeries + " = ?",
        {seleccion.series});
  }
  if (!seleccion.lotes.empty()) {
    // Runs even when the lot came from a label. The key is then set but no dialog has stored rows
    // under it, so nothing is copied, and the label's lot has to be written after this call or it
    // would be deleted here.
    conexion.execute("DELETE FROM tmp_detalle_lot WHERE tmp_id = ? AND tmp_id_det = ?",
                     {tmpId, idDet});
    const std::string insertar =
        "INSERT INTO tmp_detalle_lot (tmp_id, tmp_id_det, tmp_lote, tmp_fecprod, tmp_fecven, "
        "tmp_cantidad) SELECT ?, ?, tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad FROM ";
    // Picked and typed lots share one key, which is why it is passed twice. UNION ALL keeps two
    // rows that are equal in every column; a plain UNION would merge them and lose one quantity.
    if (filas.lotesTecleados)
      conexion.execute(insertar +
                           "(SELECT tmp_id, tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad "
                           "FROM tmp_sel_lot WHERE tmp_sel = ? UNION ALL SELECT tmp_id, "
                           "tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad FROM " +
                           filas.lotesTecleados + " WHERE tmp_tabla = ?) l ORDER BY tmp_id",
                       {tmpId, idDet, seleccion.lotes, seleccion.lotes});
    else
      conexion.execute(insertar + "tmp_sel_lot WHERE tmp_sel = ? ORDER BY tmp_id",
                       {tmpId, idDet, seleccion.lotes});
    conexion.execute("DELETE FROM tmp_sel_lot WHERE tmp_sel = ?", {seleccion.lotes});
    if (filas.lotesTecleados)
      conexion.execute(std::string("DELETE FROM ") + filas.lotesTecleados + " WHERE tmp_tabla = ?",
                       {seleccion.lotes});
  }
}

// The order matters: a failed save leaves the form open with its data, and after a good one
// printing comes before the form closes.
void actualizarTablas(forms::Form& f, const std::function<bool()>& grabar,
                      const std::function<void()>& imprimir) {
  if (!grabar()) return;
  imprimir();
  f.close();
}

void ofrecerImpresion(const char* metodo, const std::string& tipo, const std::string& numero,
                      int fecha, unsigned long long cabId, const char* fallo,
                      const common::ArranqueReportes& arranque,
                      std::optional<objects::Object*> impresor) {
  constexpr const char* kTitulo = "Teskal - Valida Impresión";
  if (forms::msgBox("Desea Imprimir el comprobante ?", kTitulo,
                    forms::mb::kYesNo + forms::mb::kQuestion) != forms::mb::kYes)
    return;
  common::TextosImpresion textos{kTitulo, fallo};
  // textos keeps only a pointer, so arranque must live until the printing call below returns. It
  // does, being the caller's object.
  textos.arranque = &arranque;
  textos.impresor = impresor;
  common::imprimirComprobante(metodo, linkageEmpresa().codigo.value(), tipo, numero,
                              static_cast<unsigned long long>(fecha), cabId, common::Logo::Registro,
                              textos);
}

// Takes the date as a number: 20250317 / 10000 gives the year 2025 for the table names. The range
// is tested first, so a date of 0, which cabeceraDeLaCaptura gives for a null one, is refused
// without a query. A null titulo makes the refusal silent.
bool hayTablasDelAno(data::Connection& conexion, int fecha, const char* titulo) {
  if (fecha < 19000101 || fecha > 99991231 ||
      !common::hayTablas(
          conexion, fecha / 10000,
          {"movinv_cab_", "movinv_det_", "movinv_ser_", "movinv_lot_", "movctb_cab_"})) {
    if (titulo) forms::msgBox("Año Sin Tablas de Movimiento", titulo, forms::mb::kCritical);
    return false;
  }
  return true;
}

// Stops at the first missing item, so the order of the list decides which control gets the focus.
// The message is the same for all of them.
bool datosCompletos(forms::Form& f, std::span<const DatoRequerido> datos, const char* titulo) {
  for (const DatoRequerido& d : datos) {
    if (!d.falta) continue;
    forms::msgBox("Faltan datos para completar la grabación", titulo, forms::mb::kCritical);
    f.get<forms::Control>(d.foco).setFocus();
    return false;
  }
  return true;
}

// The step takes exactly 20 characters, cut or padded with blanks: "ESCRIBIR-CABEZA" has 15 and
// gets 5 blanks before the dash.
std::string mensajeFallaGrabacion(const std::string& contexto, const std::string& descripcion) {
  std::string paso = contexto.substr(0, 20);
  paso.resize(20, ' ');
  return "Se generó error en el Método " + paso + "-  Error Id. " + descripcion;
}

// The standard text: a failure before the server answered names the whole
// error record.
void avisarFallaGrabacion(const std::string& contexto, const data::DbError& e) {
  forms::msgBox(common::errorMessageWithRecord(contexto, e), common::kTituloBaseDatos,
                forms::mb::kCritical);
}

// contexto is a reference on purpose: the save's steps, such as bloquearCaptura and
// borrarCapturaGrabada, change that same string as they go, and the error message reads it after
// the failure to name the step reached. A rejected voucher shows its own text instead. Exceptions
// of other types pass to the caller.
bool escribirDocumento(const std::string& contexto, const char* titulo,
                       const std::function<void()>& escribir) {
  try {
    escribir();
  } catch (const common::ComprobanteRechazado& e) {
    forms::msgBox(e.what(), titulo, forms::mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    avisarFallaGrabacion(contexto, e);
    return false;
  }
  return true;
}

bool tablasDelAnoEnGrabacion(data::Connection& conexion, std::string& contexto, int fecha,
                             const char* titulo) {
  // Set before the query so that a failure in it is reported under this step.
  contexto = "ESCRIBIR-CABEZA";
  try {
    return hayTablasDelAno(conexion, fecha, titulo);
  } catch (const data::DbError& e) {
    avisarFallaGrabacion(contexto, e);
    return false;
  }
}

// Checks each account once per object and keeps the accepted ones, so many lines on one account
// cost one validation. A blank or refused account throws ComprobanteRechazado, which
// escribirDocumento shows as a message. Refused accounts are not kept and would be checked again.
const CUENTA_VAL_T& CuentasDelAsiento::operator()(const std::string& cuenta) {
  if (auto it = cuentas_.find(cuenta); it != cuentas_.end()) return it->second;
  if (common::recortar(cuenta).empty())
    throw common::ComprobanteRechazado(
        "Una fila con valor del comprobante no tiene cuenta contable");
  records::Text<1> grupo, valido("S");
  CUENTA_VAL_T r;
  common::Mensaje mensaje;
  VALPUC(records::Text<3>("MOV"), records::Text<200>(conexionAdo().texto.trimmed()),
         linkageEmpresa().codigo, records::Text<4>(std::to_string(ano_)), records::Text<20>(cuenta),
         grupo, r, valido, mensaje);
  if (!(valido == "S"))
    throw common::ComprobanteRechazado("Cuenta " + cuenta + ": " + mensaje.trimmed());
  return cuentas_.emplace(cuenta, r).first->second;
}

// Must be called inside the save's transaction, as the lock lasts only until that ends. A second
// save of the same capture waits here; once the first has deleted the header through
// borrarCapturaGrabada and committed, it finds no row and is rejected, so the document is not
// written twice.
void bloquearCaptura(data::Connection& conn, std::string& contexto, long long tmpId,
                     long long empresa) {
  contexto = "LEER-TMP-CABEZA";
  data::Recordset rs(conn,
                     "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? AND tmp_empresa = ? "
                     "FOR UPDATE",
                     {tmpId, empresa});
  if (rs.eof()) throw common::ComprobanteRechazado("La captura ya fue grabada o eliminada");
}

// Fills only what comes from the form and the session. tmpId and empresa must be set before
// filaDeCabecera, which uses them to find the stored row that supplies the rest.
void cabeceraDelFormulario(forms::Form& f, movimiento::Cabecera& c) {
  using common::primeros;
  c.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  c.tmpId = f.text("TxtTmpId").value().toInt64();
  c.usuario = linkageUsuario().usuario.trimmed();
  c.elaboro = primeros(f.text("TxtElaboro").text(), 20);
  c.reviso = primeros(f.text("TxtReviso").text(), 20);
  c.aprobo = primeros(f.text("TxtAprobo").text(), 20);
}

// columnas is joined straight after a comma, so it cannot be empty, and it must include
// com_controla if cabeceraDeLaCaptura is to read the row. With conTipo a capture whose voucher
// type does not exist gives no row; without it the row comes with the type's columns null.
data::Recordset filaDeCabecera(data::Connection& conn, const movimiento::Cabecera& c,
                               const char* columnas, bool conTipo) {
  return data::Recordset(
      conn,
      std::string("SELECT t.tmp_comp, t.tmp_numero, DATE_FORMAT(t.tmp_fecha, '%Y%m%d') AS f, "
                  "t.tmp_nit, t.tmp_conc, t.tmp_suc, t.tmp_cen, t.tmp_proy, ") +
          columnas + (conTipo ? " FROM tmp_cabeza t JOIN" : " FROM tmp_cabeza t LEFT JOIN") +
          " mae_comprobantes c ON c.empresa = t.tmp_empresa AND "
          "c.com_cod = t.tmp_comp WHERE t.tmp_id = ? AND t.tmp_empresa = ?",
      {c.tmpId, c.empresa});
}

// The recordset must be standing on a row. enteros keeps the three codes as stored and takes only
// trailing blanks off the number; otherwise all four go through recortar. A null date becomes 0,
// and the document is numbered automatically only when com_controla is 1, so a null there counts
// as no.
void cabeceraDeLaCaptura(data::Recordset& rs, movimiento::Cabecera& c, bool enteros) {
  using common::recortar;
  const auto codigo = [&](const char* columna) {
    return enteros ? rs[columna].str() : recortar(rs[columna].str());
  };
  c.numero = enteros ? common::sinBlancosFinales(rs["tmp_numero"].str())
                     : recortar(rs["tmp_numero"].str());
  c.fecha = rs["f"].isNull() ? 0 : static_cast<int>(rs["f"].int64());
  c.suc = codigo("tmp_suc");
  c.cen = codigo("tmp_cen");
  c.proy = codigo("tmp_proy");
  c.numerar = !rs["com_controla"].isNull() && rs["com_controla"].int64() == 1;
}

// The last step of a save, in the same transaction as bloquearCaptura: if the save fails and rolls
// back, the capture is still there to try again.
void borrarCapturaGrabada(data::Connection& conn, std::string& contexto, long long tmpId) {
  contexto = "ELIMINAR-TEMPORAL";
  conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {tmpId});
}

// lineaDe translates the capture's line ids to positions in the document. With {41: 0, 42: 1}, a
// series stored under 42 gets linea 1, and one under 43 is skipped because its line is not part of
// the document. An empty map returns at once without a query.
std::vector<common::SerieDocumento> seriesDeCaptura(
    data::Connection& conn, long long tmpId, const std::map<long long, std::size_t>& lineaDe) {
  using common::sinBlancosFinales;
  std::vector<common::SerieDocumento> series;
  if (lineaDe.empty()) return series;
  data::Recordset rs(conn,
                     "SELECT tmp_id_det, tmp_serie, tmp_marca, tmp_motor, tmp_chasis, "
                     "tmp_color, tmp_anof, tmp_anom FROM tmp_detalle_ser WHERE tmp_id = ? "
                     "ORDER BY tmp_id_det, tmp_reg",
                     {tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    const auto it = lineaDe.find(rs["tmp_id_det"].int64());
    if (it == lineaDe.end()) continue;
    series.push_back({.linea = it->second,
                      .serie = sinBlancosFinales(rs["tmp_serie"].str()),
                      .marca = sinBlancosFinales(rs["tmp_marca"].str()),
                      .motor = sinBlancosFinales(rs["tmp_motor"].str()),
                      .chasis = sinBlancosFinales(rs["tmp_chasis"].str()),
                      .color = sinBlancosFinales(rs["tmp_color"].str()),
                      .anof = rs["tmp_anof"].int64(),
                      .anom = rs["tmp_anom"].int64()});
  }
  return series;
}

std::vector<common::LoteDocumento> lotesDeCaptura(data::Connection& conn, long long tmpId,
                                                  const std::map<long long, std::size_t>& lineaDe) {
  std::vector<common::LoteDocumento> lotes;
  if (lineaDe.empty()) return lotes;
  data::Recordset rs(conn,
                     "SELECT tmp_id_det, tmp_lote, tmp_fecprod, tmp_fecven, tmp_cantidad "
                     "FROM tmp_detalle_lot WHERE tmp_id = ? ORDER BY tmp_id_det, tmp_reg",
                     {tmpId});
  for (; !rs.eof(); rs.moveNext()) {
    const auto it = lineaDe.find(rs["tmp_id_det"].int64());
    if (it == lineaDe.end()) continue;
    // Null dates stay null instead of becoming empty texts, so a lot without a production or
    // expiry date is passed on as having none.
    lotes.push_back(
        {.linea = it->second,
         .lote = common::sinBlancosFinales(rs["tmp_lote"].str()),
         .fecprod =
             rs["tmp_fecprod"].isNull() ? data::Value() : data::Value(rs["tmp_fecprod"].str()),
         .fecven = rs["tmp_fecven"].isNull() ? data::Value() : data::Value(rs["tmp_fecven"].str()),
         .cantidad = rs["tmp_cantidad"].decimal()});
  }
  return lotes;
}

// Returns an empty text both when the product is refused and when it has no inventory account.
// Used as the cuenta of contabilizarLineas, either case ends in the blank account that sets off
// its warning.
std::string cuentaInventario(data::Connection& conexion, const std::string& codigo) {
  records::Text<20> cod(codigo);
  records::Text<500> r;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALART(records::Text<3>("PUC"), conexion, linkageEmpresa().codigo, cod, r, valido, mensaje);
  if (valido.str() != "S") return {};
  CUENTAS_ART_T p;
  // VALART answers in a general 500-character text, which is laid over the accounts record to
  // reach its fields.
  p.assign(r.str());
  return p.puc_inv.trimmed();
}

// Pairs grid row r with costos[r - 1], so the costs must be in the grid's order. The loop ends at
// the shorter of the two, which leaves lines without a cost out of the view.
void contabilizarLineas(forms::Form& f, const std::vector<Decimal>& costos,
                        std::vector<std::string>& vistas,
                        const std::function<std::string(const std::string&)>& cuenta,
                        const std::string& avisar) {
  const forms::Grid& g = f.grid("TABMOV");
  std::vector<std::pair<std::string, Decimal>> lineas;
  for (int r = 1; r < g.rows() && r <= static_cast<int>(costos.size()); ++r)
    lineas.emplace_back(cuenta(records::Text<20>(g.textMatrix(r, 1)).trimmed()), costos[r - 1]);
  const bool abreBlanca = armarVistaContable(f.grid("VsFlexContab"), lineas, vistas);
  // avisar works as a switch: its text is not shown, and an empty one silences the warning. The
  // warning comes when the blank account first enters vistas, so it is not repeated for later
  // lines while vistas is kept.
  if (abreBlanca && !avisar.empty())
    forms::msgBox(
        "Este producto no tiene cuenta de Inventarios. Esto afecta los cálculos finales del "
        "documento",
        "Teskal - Valida cuentas contables del producto", forms::mb::kInformation);
}

// Sums the lines by account and rebuilds the grid with one row per account in vistas. That list
// belongs to the caller and grows from call to call, which keeps the rows in order of first
// appearance. The result says whether this call added the blank account.
bool armarVistaContable(forms::Grid& v, const std::vector<std::pair<std::string, Decimal>>& lineas,
                        std::vector<std::string>& vistas) {
  std::map<std::string, std::pair<Decimal, int>> sumas;
  bool abreBlanca = false;
  for (const auto& [cta, costo] : lineas) {
    auto& [suma, n] = sumas[cta];
    suma += costo;
    ++n;
    if (std::find(vistas.begin(), vistas.end(), cta) == vistas.end()) {
      vistas.push_back(cta);
      abreBlanca = abreBlanca || cta.empty();
    }
  }
  v.setRows(1 + static_cast<int>(vistas.size()));
  int r = 1;
  for (const std::string& cta : vistas) {
    // An account whose lines are gone stays in vistas; the lookup then creates a zero sum for it,
    // and its row shows 0 instead of disappearing.
    const auto [suma, n] = sumas[cta];
    v.setTextMatrix(r, 0, cta);
    v.setTextMatrix(r, 1, "ST");
    for (int c = 2; c < 5; ++c) v.setValue(r, c, Decimal(0));
    // A single line keeps its sign, while several show the size of their sum: -50 alone gives -50,
    // but -50 and -30 give 80.
    v.setValue(r, 5, n == 1 ? suma : suma.abs());
    ++r;
  }
  return abreBlanca;
}

}  // namespace teskal::stock
