// The sales note's frame: its controls and events, the opening, the header
// checks and the customer's invoices.
#include "sales/frmdevven.h"

#include <span>
#include <string>
#include <vector>

#include "common/capture_records.h"
#include "common/db_error_message.h"
#include "common/lookup_records.h"
#include "common/open_form.h"
#include "common/pictures.h"
#include "common/session_records.h"
#include "common/tablas_anio.h"
#include "common/text_routines.h"
#include "common/val_organizacion.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "sales/frmdevven_grabar.h"

namespace teskal::sales {

using namespace forms;

namespace {

// One grid column as rejillas applies it: heading, width, display format and whether it is hidden.
// An empty formato leaves the format unset.
struct Columna {
  const char* titulo;
  int ancho;
  const char* formato;
  bool oculta;
};
// The index is the column number, so the order is tied to code that uses numbers: rejillas opens
// 1, 6 and 8 for editing (product, returned quantity, unit value). The 26 entries must match
// setCols(26) and the loop bound; with fewer, the loop would read past the end.
constexpr Columna kTabmov[] = {
    {"Fila", 480, "", false},
    {"Código Producto", 1800, "", false},
    {"I", 210, "", false},
    {"S", 210, "", false},
    {"L", 210, "", false},
    {"Cant.Fact.", 1200, "#,##0.000", false},
    {"Cant. Dev.", 1080, "#,##0.000", false},
    {"Bdga", 495, "0000", false},
    {"Valor Unitario", 1395, "Currency", false},
    {"IVA", 405, "", false},
    {"% IVA", 600, "#,###.##", false},
    {"Total Artículo", 2055, "Currency", false},
    {"Lote", 1245, "", false},
    {"venc lote", 960, "", false},
    {"inciva", 960, "", true},
    {"Costo", 960, "", true},
    {"costoventa", 960, "", true},
    {"Cta IVA", 960, "", true},
    {"Serie", 2505, "", false},
    {"Marca", 960, "", false},
    {"Motor", 960, "", false},
    {"Chasis", 960, "", false},
    {"Color", 960, "", false},
    {"Año Fab", 960, "", false},
    {"Año Mod", 960, "", false},
    {"Cuenta Dev", 1365, "", false},
};
constexpr Columna kContab[] = {
    {"cuenta", 960, "", false},         {"tipo", 390, "", false},
    {"base", 1395, "Currency", false},  {"tope", 1200, "Currency", false},
    {"porc", 960, "#,##0.0000", false}, {"valor", 1395, "Currency", false}};

constexpr const char* kTituloCampo = "Teskal - Valida Campo Registro";

using common::recortar;

// Returns exactly n bytes, cutting or filling with blanks: "AB" at 5 becomes "AB" and three
// blanks, "ABCDEFG" becomes "ABCDE". The combo entries depend on it, because their parts are read
// back by position. An accented letter in UTF-8 takes two of the n bytes.
std::string relleno(std::string t, std::size_t n) {
  t = t.substr(0, n);
  if (t.size() < n) t.append(n - t.size(), ' ');
  return t;
}

}  // namespace

// Controls are made before eventos, which attaches handlers to them by name; both grids come from
// rejillas, the rest from controles.
FRMDEVVEN::FRMDEVVEN() : Form("FRMDEVVEN") {
  setCaption("Nota Débito/Crédito");
  setIcon("ICO-VEN");
  setSize(923, 790);
  setResizable(false);
  controles();
  rejillas();
  eventos();
}

void FRMDEVVEN::controles() {
  addMenu("MNU-ARCHIVO", "&Archivo");
  addMenu("MNU-SALVAR", "&Actualizar Tablas", "MNU-ARCHIVO").setShortcut('S', shift::kCtrl);
  addMenu("Separator1", "-", "MNU-ARCHIVO");
  addMenu("MNU-SALIR", "&Salir", "MNU-ARCHIVO").setShortcut('X', shift::kCtrl);
  addMenu("MnuEdicion", "&Edición");
  addMenu("MnuBuscar", "Buscar en Maestros", "MnuEdicion").setShortcut(vk::kF7);
  addMenu("MnuVence", "Calcular Vencimiento", "MnuEdicion").setShortcut('D', shift::kCtrl);
  // A top-level menu that eventos opens as a popup on a right click over TxtTOTAL.
  addMenu("MenuPop", "MenuPop");
  addMenu("MnuDesCond", "Descuento Condicionado", "MenuPop");

  add<Shape>("CmShape1", {0, 0, 923, 53});
  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");
  add<Label>("lblEstadoProc", {60, 16, 500, 16}).setCaption("mensaje");
  label("lblEstadoProc").setVisible(false);

  add<Label>("CmStatic1", {24, 60, 220, 16}).setCaption("Identificación del Comprobante");
  add<Label>("LBL-COM", {24, 80, 80, 16}).setCaption("Comprobante");
  add<ComboBox>("CboCom", {24, 98, 420, 21}).setStyle(ComboBox::Style::DropDownList);
  add<Label>("LBL-NUM", {456, 80, 80, 16}).setCaption("Número");
  add<TextBox>("TxtNum", {456, 98, 140, 21}).setMaxLength(18);
  add<CheckBox>("ChkNumAuto", {600, 98, 110, 18}).setCaption("Numera Autom.");
  // Shows the numbering mode without letting the user change it; tipoElegido sets it from the
  // chosen type.
  check("ChkNumAuto").setEnabled(false);
  add<Label>("LBL-FEC", {720, 66, 120, 14}).setCaption("Fecha");
  const struct {
    const char *etiqueta, *caption, *campo, *mascara;
    int left, width;
  } fecha[] = {{"LBL-ANO", "Año", "TXTANO", "9999", 720, 50},
               {"LBL-MES", "Mes", "TXTMES", "99", 776, 34},
               {"LBL-DIA", "Día", "TXTDIA", "99", 816, 34}};
  for (const auto& p : fecha) {
    add<Label>(p.etiqueta, {p.left, 82, p.width, 14}).setCaption(p.caption);
    auto& t = add<TextBox>(p.campo, {p.left, 98, p.width, 21});
    t.setNumeric(p.mascara);
    t.setAlignment(Align::Center);
  }

  add<Label>("CmStatic2", {24, 124, 200, 16}).setCaption("Datos Generales");
  add<Label>("LBL-IDCLIENTE", {24, 142, 120, 14}).setCaption("ID Cliente");
  auto& id = add<TextBox>("TxtIDCliente", {24, 158, 130, 21});
  // Room for 14 digits, as many as VALIDA_TERCERO keeps.
  id.setNumeric("ZZZZZ,ZZZ,ZZZ,ZZ9");
  id.setAlignment(Align::Right);
  id.setToolTip("Identificación del Cliente. Presione <F7> para buscar.");
  add<Label>("LblNomProvee", {160, 162, 290, 16});
  add<Label>("LBL-CTA4", {24, 184, 120, 14}).setCaption("Concepto");
  add<TextBox>("TxtConcepto", {24, 200, 420, 21});
  add<Label>("LblFac", {456, 142, 120, 14}).setCaption("Factura");
  add<ComboBox>("CboFac", {456, 158, 300, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("CboFac").setToolTip("Seleccione la Factura del Cliente que desea devolver productos");
  add<Label>("LblMotivo", {766, 142, 120, 14}).setCaption("Motivo");
  add<ComboBox>("CboMotivo", {766, 158, 140, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("CboMotivo").setToolTip("Seleccione el motivo que genera la transacción");
  add<Label>("LBL-IDCLIENTE1", {456, 184, 66, 14}).setCaption("Sucursal");
  add<TextBox>("TxtSuc", {456, 200, 64, 21}).setMaxLength(5);
  add<Label>("LblNomSuc", {456, 224, 200, 14});
  const struct {
    const char *caption, *nombre;
    int left;
  } copias[] = {{"Cen.C.", "TxtCen", 526},
                {"Proyecto", "TxtProy", 596},
                {"Zona", "TxtZon", 666},
                {"Vendedor", "Txtven", 736}};
  for (const auto& c : copias) {
    add<Label>(std::string("LBL-") + c.nombre, {c.left, 184, 66, 14}).setCaption(c.caption);
    // The std::string makes this compare the text; two const char pointers would compare
    // addresses. Txtven gets a width of 120, the other three 64.
    auto& t =
        add<TextBox>(c.nombre, {c.left, 200, c.nombre == std::string("Txtven") ? 120 : 64, 21});
    t.setReadOnly(true);
    t.setTabStop(false);
  }
  text("Txtven").setNumeric("zzzzzzzzzzzzzz");
  // Hidden boxes serve as storage: abrir leaves the server's date in TxtDate, and VALIDA_TERCERO
  // puts the customer's TER_AGENTE_RETENEDOR in TxtAgRet.
  for (const char* n : {"TxtTmpId", "TxtAgRet", "TxtDate", "TxtCtaDesc", "TxtCosUni"})
    add<TextBox>(n).setVisible(false);
  text("TxtTmpId").setNumeric("99999999999999");
  text("TxtTmpId").setValue(0);
  add<ListBox>("LstBorrar").setVisible(false);

  add<Label>("CmStatic3", {24, 242, 200, 16}).setCaption("Detalle de Productos");
  add<Label>("LblRow", {220, 242, 60, 16});
  add<Label>("LblRowEdit").setVisible(false);
  add<Label>("LblIdDet", {290, 242, 160, 16});
  add<Label>("LBL-CTA", {460, 242, 90, 16}).setCaption("Nom.Producto");
  add<Label>("LblNomArt", {550, 242, 200, 16});
  add<Label>("LBL-TER1", {760, 242, 70, 16}).setCaption("Nom.Bodega");
  add<Label>("LblNomBod", {830, 242, 90, 16});

  add<Label>("CmStatic4", {588, 548, 200, 16}).setCaption("TOTALES DE LA NOTA");
  const struct {
    const char *etiqueta, *caption, *nombre;
  } totales[] = {
      {"LBL-SUBTOT", "Sub Total", "TXTSUBTOT"},       {"LBL-TOTIVA", "IVA", "TXTTOTIVA"},
      {"LBL-rf", "Retención en la Fuente", "TxtRf"},  {"LBL-rcree", "Art. 114-1 ET", "Txtrcree"},
      {"LBL-RFV", "Retención IVA", "TxtRfv"},         {"LBL-RFC", "Retención ICA", "TxtRfC"},
      {"LBL-TOTDESC1", "Descto Cond", "TXTTOTDESC1"}, {"LBL-TOTAL", "TOTAL NOTA", "TxtTOTAL"}};
  // Each total goes 22 below the one before, so the eight boxes run from 566 to 720.
  int top = 566;
  for (const auto& t : totales) {
    add<Label>(t.etiqueta, {580, top + 3, 148, 16}).setCaption(t.caption);
    auto& caja = add<TextBox>(t.nombre, {730, top, 150, 21});
    caja.setNumeric("-----,---,---,--9.99");
    caja.setAlignment(Align::Right);
    caja.setReadOnly(true);
    caja.setValue(0);
    top += 22;
  }
  const struct {
    const char *etiqueta, *caption, *nombre;
    int left;
  } firmas[] = {{"LBL-ELABORO", "Elaboró", "TxtElaboro", 24},
                {"LBL-REVISO", "Revisó", "TxtReviso", 170},
                {"LBL-APROBO", "Aprobó", "TxtAprobo", 316}};
  for (const auto& f : firmas) {
    add<Label>(f.etiqueta, {f.left, 720, 140, 14}).setCaption(f.caption);
    add<TextBox>(f.nombre, {f.left, 736, 140, 21});
  }
  add<Label>("CmStatic5", {24, 652, 300, 16}).setCaption("CUENTA POR PAGAR A CLIENTE");
  add<Label>("LblPuc", {24, 672, 80, 14}).setCaption("Cuenta PUC");
  add<ComboBox>("CboPuc", {110, 670, 420, 21}).setStyle(ComboBox::Style::DropDownList);
  combo("CboPuc").setToolTip("Seleccione cuenta a la que abonará el valor de la devolución");
}

void FRMDEVVEN::rejillas() {
  auto& g = add<Grid>("TABMOV", {14, 262, 892, 280});
  g.setToolTip("Seleccione un registro para ver sus datos y marcar devolución");
  g.setCols(26);
  g.setRows(1);
  for (int c = 0; c < 26; ++c) {
    g.setHeader(c, kTabmov[c].titulo);
    g.setColWidth(c, kTabmov[c].ancho);
    if (*kTabmov[c].formato) g.setColFormat(c, kTabmov[c].formato);
    if (kTabmov[c].oculta) g.setColHidden(c, true);
    // Opens the product, returned quantity and unit value cells; antesDeEditar is still asked
    // before an edit begins.
    g.setColEditable(c, c == 1 || c == 6 || c == 8);
  }
  g.setEditable(true);
  auto& v = add<Grid>("VsFlexContab", {14, 548, 540, 100});
  v.setCols(6);
  v.setRows(1);
  v.setFixedCols(0);
  v.setEditable(false);
  for (int c = 0; c < 6; ++c) {
    v.setHeader(c, kContab[c].titulo);
    v.setColWidth(c, kContab[c].ancho);
    if (*kContab[c].formato) v.setColFormat(c, kContab[c].formato);
  }
}

// Ties the controls to the methods. Focus handlers record the current field in campo_ ("COM",
// "NUM", "FEC", "TER", "SUC"), and the customer check, the branch check and the F7 search act by
// that code rather than by the control that raised the event.
void FRMDEVVEN::eventos() {
  on(Event::Opened, &FRMDEVVEN::abrir);
  on(Event::Closed, [this] { conexion_.close(); });
  on("MNU-SALIR", Event::Click, [this] { close(); });
  // MNU-SALVAR and MnuVence do nothing: the note is saved from its button only.
  on("CMD-SALVAR", Event::Click, &FRMDEVVEN::guardar);
  // An empty code clears LblRow but leaves campo_ as it was, which is what the year and month
  // boxes ask for. Handlers capture foco by copy, since this local is gone by the time they run.
  const auto foco = [this](const char* codigo) {
    label("LblRow").setCaption("");
    if (*codigo) campo_ = codigo;
  };
  on("CboCom", Event::GotFocus, [foco] { foco("COM"); });
  on("CboCom", Event::SelChange, &FRMDEVVEN::tipoElegido);
  // Without a selection the focus is sent back, as the type decides the numbering and the list of
  // reasons.
  on("CboCom", Event::LostFocus, [this] {
    if (combo("CboCom").listIndex() >= 0) return;
    msgBox("Debe seleccionar un Comprobante de la lista", "Teskal - Valida Campo", mb::kCritical);
    combo("CboCom").setFocus();
  });
  on("TxtNum", Event::GotFocus, [foco] { foco("NUM"); });
  // tipoElegido disables the box when numbering is automatic, and a blank number then passes.
  on("TxtNum", Event::LostFocus, [this] {
    if (!text("TxtNum").enabled() || !records::Text<18>(text("TxtNum").text()).isBlank()) return;
    msgBox("** Debe dar un número de comprobante **", "Teskal - Valida Comprobante", mb::kCritical);
    text("TxtNum").setFocus();
  });
  on("TXTANO", Event::GotFocus, [foco] { foco(""); });
  on("TXTMES", Event::GotFocus, [foco] { foco(""); });
  on("TXTDIA", Event::GotFocus, [foco] { foco("FEC"); });
  on("TXTDIA", Event::LostFocus, &FRMDEVVEN::validarDia);
  // The list belongs to the customer entered before, so it is emptied here and filled again by
  // VALIDA_TERCERO once the new one is accepted.
  on("TxtIDCliente", Event::GotFocus, [this, foco] {
    foco("TER");
    combo("CboFac").clear();
  });
  on("TxtIDCliente", Event::LostFocus, &FRMDEVVEN::VALIDA_TERCERO);
  on("TxtIDCliente", Event::Return, &FRMDEVVEN::VALIDA_TERCERO);
  // A default branch that is not blank replaces the box's text on each entry, before
  // VALIDA_SUCURSAL reads it.
  on("TxtSuc", Event::GotFocus, [this, foco] {
    if (const std::string s = linkageDefaultInv().sucursal.trimmed(); !s.empty())
      text("TxtSuc").setText(s);
    foco("SUC");
  });
  on("TxtSuc", Event::LostFocus, &FRMDEVVEN::VALIDA_SUCURSAL);
  on("TxtSuc", Event::Return, &FRMDEVVEN::VALIDA_SUCURSAL);
  on("MnuBuscar", Event::Click, &FRMDEVVEN::buscarMaestro);
  on("CboFac", Event::SelChange, &FRMDEVVEN::MOSTRAR_DETALLES_FACTURA);
  on("CboMotivo", Event::SelChange, &FRMDEVVEN::motivoElegido);
  on("TABMOV", Event::BeforeEdit, &FRMDEVVEN::antesDeEditar);
  on("TABMOV", Event::AfterEdit, [this](EventArgs& a) { despuesDeEditar(a.row, a.col); });
  on("TABMOV", Event::KeyUp, [this](EventArgs& a) {
    if (a.keyCode == vk::kInsert) ADICIONAR_LINEA_BLANCO();
  });
  // Row 0 is the heading and has no detail to show.
  on("TABMOV", Event::RowColChange, [this] {
    if (grid("TABMOV").row() <= 0) return;
    try {
      MOSTRAR_DATOS_DETALLE();
    } catch (const data::DbError& e) {
      common::reportDbError("MOSTRAR-DATOS-DETALLE", e);
    }
  });
  on("TxtTOTAL", Event::MouseUp, [this](EventArgs& a) {
    if (a.button == mouse::kRight) popupMenu("MenuPop");
  });
  on("MnuDesCond", Event::Click, &FRMDEVVEN::descuentoCondicionado);
}

// Relies on fecha_ starting with the four digits of the year: "20240315" gives 2024. std::stoi
// throws on an empty text, so abrir has to set the date before this is called.
int FRMDEVVEN::ano() const { return std::stoi(fecha_.substr(0, 4)); }

// The form's connection, the browser's date, the lists and the looked-up
// accounts. A connection or a list that cannot be read closes the form: a
// note could not be made without them.
void FRMDEVVEN::abrir() {
  try {
    conexion_.open(conexionAdo().texto.trimmed());
  } catch (const data::DbError& e) {
    common::reportDbError("Abrir Conexión", e);
    close();
    return;
  }
  auto& l = linkageFrmmovven();
  fecha_ = l.fecha.str();
  text("TXTANO").setValue(std::stoi(fecha_.substr(0, 4)));
  text("TXTMES").setValue(std::stoi(fecha_.substr(4, 2)));
  // Day 00 leaves the day to the user: "20240300" becomes "20240301" and the box accepts typing.
  // With another day, such as "20240315", the box shows 15 and is read-only.
  const bool diaAbierto = fecha_.substr(6, 2) == "00";
  if (diaAbierto) fecha_.replace(6, 2, "01");
  text("TXTDIA").setValue(std::stoi(fecha_.substr(6, 2)));
  text("TXTDIA").setReadOnly(!diaAbierto);
  text("TXTDIA").setTabStop(diaAbierto);
  if (!diaAbierto) text("TXTDIA").setForeColor(text("TXTANO").foreColor());
  // Names the step under way; the catch reports it, so it has to change before the call it
  // describes.
  const char* paso = "CARGAR-CBOCOM";
  try {
    CARGAR_CBOCOM();
    paso = "CARGAR-CBOPUC";
    CARGAR_CBOPUC();
    paso = "Fecha del Servidor";
    // The date comes from the database server, not from this machine. A SELECT without a table
    // gives one row, so no eof() test is needed.
    data::Recordset rs(conexion_, "SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d') AS hoy");
    text("TxtDate").setText(rs["hoy"].str());
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    close();
    return;
  }
  // Without these two the note still can be made: told, and left blank.
  try {
    // A failure in SACAR_DATOS_CREE skips SACAR_CUENTA_DESC too, since both share this try.
    paso = "SACAR-DATOS-CREE";
    SACAR_DATOS_CREE();
    paso = "SACAR-CUENTA-DESC";
    SACAR_CUENTA_DESC();
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
  }
  grid("TABMOV").setRows(1);
  // Mode "N" starts a new note: its id goes back to 0 and the user begins at the note type.
  if (l.modo == "N") {
    l.id = 0;
    combo("CboCom").setFocus();
  }
  text("TxtSuc").setText(linkageDefaultInv().sucursal.trimmed());
}

// The company's note types (credit or debit); a user who is not an
// administrator sees only those granted to them. Entry: code (1-5), "|" at
// 7, name (9-68), numbering flag (70), branch, centre and project flags
// (72-74) and the note kind (75).
void FRMDEVVEN::CARGAR_CBOCOM() {
  ComboBox& cbo = combo("CboCom");
  cbo.clear();
  std::string sql =
      "SELECT com_cod, com_nom, com_controla, com_suc, com_cen, com_proy, com_fac_tiponot FROM "
      "mae_comprobantes WHERE empresa = ? AND com_not = 1 AND com_fac_tiponot IN ('D', 'C')";
  // Values follow the order of the question marks: the company, then, for a user of another type
  // than "A", the company again and the user for the subquery. Text and values have to grow
  // together.
  std::vector<data::Value> params{linkageEmpresa().codigo.value()};
  if (linkageUsuario().tipo != "A") {
    sql +=
        " AND com_cod IN (SELECT op_com FROM usu_permisos WHERE empresa = ? AND id = ? AND "
        "op_tipo = 'com')";
    params.emplace_back(linkageEmpresa().codigo.value());
    params.emplace_back(linkageUsuario().usuario.trimmed());
  }
  sql += " ORDER BY com_nom";
  data::Recordset rs;
  rs.open(conexion_, sql, std::span<const data::Value>(params));
  // The remainder by 10 keeps each flag to one digit, and relleno keeps code and name to their
  // widths, so the flags stay where tipoElegido reads them: a com_controla of 12 would enter as 2.
  for (; !rs.eof(); rs.moveNext())
    cbo.addItem(
        relleno(rs["com_cod"].str(), 5) + " | " + relleno(rs["com_nom"].str(), 60) + " " +
        std::to_string(rs["com_controla"].int64() % 10) + " " +
        std::to_string(rs["com_suc"].int64() % 10) + std::to_string(rs["com_cen"].int64() % 10) +
        std::to_string(rs["com_proy"].int64() % 10) + relleno(rs["com_fac_tiponot"].str(), 1));
}

// The numbering of the chosen type, its note kind and the reasons of that
// kind: the authority's debit note concepts for "D", its credit note ones
// otherwise.
void FRMDEVVEN::tipoElegido() {
  // Padding to 75 makes e[69] and e[74] exist even with nothing selected; numbering is then off
  // and the kind falls to "C". Indexes start at 0, so position 70 of the entry is e[69].
  const std::string e = relleno(combo("CboCom").text(), 75);
  tipo_ = recortar(e.substr(0, 5));
  numerar_ = e[69] != ' ' && e[69] != '0';
  label("LBL-NUM").setEnabled(!numerar_);
  text("TxtNum").setEnabled(!numerar_);
  // A number typed earlier is dropped, since an automatically numbered type takes none from the
  // user.
  if (numerar_) text("TxtNum").setText("");
  check("ChkNumAuto").setValue(numerar_ ? 1 : 0);
  clase_ = e[74] == 'D' ? "D" : "C";
  ComboBox& motivo = combo("CboMotivo");
  // Emptied before the read, so a failed query leaves no reasons of the other kind.
  motivo.clear();
  try {
    for (data::Recordset rs(conexion_,
                            "SELECT id, descr FROM ref_dian_fetablasref WHERE tablaref = ? "
                            "ORDER BY id",
                            {clase_ == "D" ? "14.2.5" : "14.2.4"});
         !rs.eof(); rs.moveNext())
      motivo.addItem(rs["id"].str().substr(0, 1) + " - " + relleno(rs["descr"].str(), 60));
  } catch (const data::DbError& e) {
    common::reportDbError("CARGAR-CBOMOTIVO", e);
  }
}

// The day of the month typed, the month itself from 1 to 12, by the
// calendar's own leap years.
void FRMDEVVEN::validarDia() {
  const int a = static_cast<int>(text("TXTANO").value().abs().toInt64() % 10000);
  const int mes = static_cast<int>(text("TXTMES").value().abs().toInt64() % 100);
  const int dia = static_cast<int>(text("TXTDIA").value().abs().toInt64() % 100);
  static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool bisiesto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
  // A month outside 1 to 12 gives length 0, which refuses whatever day was typed and keeps
  // kDias[mes - 1] within the table. February has 29 days in 2024 and 2000, 28 in 1900.
  const int largo = mes < 1 || mes > 12 ? 0 : (mes == 2 && bisiesto ? 29 : kDias[mes - 1]);
  if (dia < 1 || dia > largo) {
    msgBox("Día fuera del rango permitido", "Teskal - Valida Campos Registro", mb::kCritical);
    text("TXTDIA").setFocus();
    return;
  }
  // Arithmetic keeps the zeros of month and day: 2024, 3 and 5 give 20240305. A refused day
  // returns before this, so fecha_ keeps the last accepted date.
  fecha_ = std::to_string(a * 10000 + mes * 100 + dia);
}

// Checks the customer typed and, once accepted, loads its invoices. It runs on leaving the box and
// on Return, and does nothing unless campo_ says the customer box was the last field recorded.
void FRMDEVVEN::VALIDA_TERCERO() {
  if (campo_ != "TER") return;
  records::Digits<18> nit;
  nit = text("TxtIDCliente").value().abs().toInt64() % 100000000000000LL;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  // VALTER works on a copy; a refused customer leaves tercero_ and nit_ as they were.
  TERCERO_VAL_T t = tercero_;
  t.pide_vendedor = "N";
  VALTER(records::Text<3>("MOV"), conexionAdo().texto, nit, t, valido, mensaje);
  if (valido.str() != "S") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtIDCliente").setFocus();
    return;
  }
  tercero_ = t;
  // Set before CARGAR_CBOFAC, which passes nit_ to the procedure.
  nit_ = static_cast<long long>(nit.value());
  label("LblNomProvee").setCaption(t.TER_NOMBRE.trimmed());
  text("TxtAgRet").setValue(static_cast<int>(t.TER_AGENTE_RETENEDOR.value()));
  try {
    CARGAR_CBOFAC();
  } catch (const data::DbError& e) {
    common::reportDbError("CALL sp_nc_combofacturas", e);
  }
}

void FRMDEVVEN::VALIDA_SUCURSAL() {
  if (campo_ != "SUC") return;
  records::Text<5> codigo(text("TxtSuc").text());
  SUCURSAL_VAL_T s;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALSUC(records::Text<3>("MOV"), conexionAdo().texto, linkageEmpresa().codigo, codigo, s, valido,
         mensaje);
  // Here "N" refuses and another answer passes, whereas VALIDA_TERCERO accepts "S" alone.
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), kTituloCampo, mb::kCritical);
    text("TxtSuc").setFocus();
    return;
  }
  label("LblNomSuc").setCaption(s.nombre.trimmed());
}

// F7 in the customer box: the third parties of the year shown; a search
// closed without a choice leaves the box and the name as they were. The
// other fields search nothing.
void FRMDEVVEN::buscarMaestro() {
  if (campo_ != "TER") return;
  // The focus handlers write campo_, so it is put back after the search, and leaving the box still
  // runs VALIDA_TERCERO.
  const std::string campo = campo_;
  seekformEntrada().tipo = "TER";
  seekformEntrada().ano = text("TXTANO").value().abs().toInt64() % 10000;
  auto& salida = seekformSalida();
  // Cleared so a tax id of 0 afterwards means nothing was chosen.
  salida.clear();
  common::callForm(*this, "SEEKFORM", "SEEKFORM.dll");
  campo_ = campo;
  if (salida.nit.value() == 0) return;
  // Fills the box and the name alone; tercero_, nit_ and the invoices follow when VALIDA_TERCERO
  // runs.
  text("TxtIDCliente").setValue(static_cast<long long>(salida.nit.value()));
  label("LblNomProvee").setCaption(salida.nombre.trimmed());
}

// "SINFAC" first, then the customer's invoices of the note's year that still
// have something to return. Entry: number (1-18), type (20-24), date year
// first (26-35), id in ten digits (37-46). A year without movement tables
// has no invoices.
void FRMDEVVEN::CARGAR_CBOFAC() {
  ComboBox& cbo = combo("CboFac");
  cbo.clear();
  // Built to the same widths as an invoice entry: 18 + 1 + 5 + 1 + 10 + 1 = 36 characters, then
  // the ten digits of the id, here zero for no invoice.
  cbo.addItem(relleno("SINFAC", 36) + "0000000000");
  try {
    for (data::Recordset rs(conexion_, "CALL sp_nc_combofacturas(?, ?, ?)",
                            {linkageEmpresa().codigo.value(), ano(), nit_});
         !rs.eof(); rs.moveNext()) {
      std::string id = std::to_string(rs["cab_id"].int64());
      // Pads on the left to ten digits: 123 becomes 0000000123. For a longer id the test avoids a
      // subtraction that would wrap round in an unsigned size, and no zeros are added.
      id.insert(0, id.size() < 10 ? 10 - id.size() : 0, '0');
      cbo.addItem(relleno(rs["cab_num"].str(), 18) + " " + relleno(rs["cab_tip"].str(), 5) + " " +
                  relleno(rs["cab_fec"].str(), 10) + " " + id);
    }
  } catch (const data::DbError& e) {
    // A missing table of the year is passed over, and "SINFAC" stays in the list. Another error
    // goes on to VALIDA_TERCERO, which reports it.
    if (!common::faltaTablaDelAno(e, ano(), {"movinv_cab_"})) throw;
  }
}

// ACTUALIZAR_TABLAS gets the form itself and the connection opened in abrir, so the save works on
// the same connection as the lists.
void FRMDEVVEN::guardar() { ACTUALIZAR_TABLAS(*this, conexion_); }

}  // namespace teskal::sales
