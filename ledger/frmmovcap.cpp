// The capture form's controls and the map of their events.
#include "ledger/frmmovcap.h"

#include "common/documento/menu_captura.h"
#include "common/forms/pictures.h"
#include "ledger/columnas_linea.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::ledger {

using namespace forms;

namespace {

// The line fields: caption, entry field, name label, row.
struct CampoLinea {
  // Disabled together with its entry field while the field is closed.
  const char* etiqueta;
  const char* caption;
  const char* campo;
  // Null where no name is shown for the code; the entry field then takes the whole width.
  const char* nombre;
  // Longest text accepted. 0 doesn't mean unlimited: it makes the field a right-aligned number, as
  // for TxtTer.
  int largo;
  bool abierto;  // open before an account asks for it
};
// The order here is the order on screen: rows start at 176 and step by 20, so TxtCta is at 176,
// TxtTer at 196 and TxtConc, the sixth, at 276.
constexpr CampoLinea kCamposLinea[] = {
    {"LBL-CTA", "Cuenta", "TxtCta", "LblNomCta", 20, true},
    {"LBL-TER", "Tercero", "TxtTer", "LblNomTer", 0, false},
    {"LBL-SUC", "Sucursal", "TxtSuc", "LblNomSuc", 5, false},
    {"LBL-CEN", "Centro C", "TxtCen", "LblNomCen", 5, false},
    {"LBL-PROY", "Proyecto", "TxtProy", "LblNomProy", 5, false},
    {"LBL-CONC", "Concepto", "TxtConc", nullptr, 100, true},
};

// The three side panels: title, then three captioned fields.
struct Panel {
  const char* titulo;
  const char* caption;
  // The whole panel hangs from this: frame at top - 4, title at top, captions at top + 18, fields
  // at top + 34. The frame is 62 high, so tops 72 apart leave a gap of 10.
  int top;
  struct {
    const char* etiqueta;
    const char* caption;
    // Null marks an unused slot, as the empty third entry of the base and percentage panel;
    // controlesLinea skips it.
    const char* campo;
  } campos[3];
};
// Their order also numbers the frames, CmShape5 to CmShape7.
constexpr Panel kPaneles[] = {
    {"LBL-TITDC",
     "Documento de Control",
     168,
     {{"LBL-DCCOM", "Comp.", "TxtDCCom"},
      {"LBL-DCNUM", "Número", "TxtDCNum"},
      {"LBL-DCFEC", "Fecha Venc.", "TxtDCFec"}}},
    {"LBL-BP",
     "Base / Porcentaje",
     240,
     {{"LBL-BPBASE", "Valor Base", "TxtBPBase"}, {"LBL-BPPOR", "%", "TxtBPPor"}, {}}},
    {"LBL-BAN",
     "Control Registro de Bancos",
     312,
     {{"LBL-BANCOM", "Comp.", "TxtBanCom"},
      {"LBL-BANNUM", "Número", "TxtBanNum"},
      {"LBL-BANFEC", "Fecha Pago", "TxtBanFec"}}},
};

// The work id and the flags (ID Tmp to BC) are the form's, not a person's.
constexpr GridColumn kColumnas[] = {
    {"Número Doc Ctr", 1305, "", false, Align::Right},
    {"Fec.Vence", 1005, "", false, Align::Center},
    {"Débitos", 1800, "#,###.##", false, Align::Right},
    {"Créditos", 1800, "#,###.##", false, Align::Right},
    {"Concepto o Comentarios de Registro", 4995, "", false, Align::Left},
    {"Base", 1500, "#,###.##", false, Align::Right},
    {"%", 705, "#,###.###", false, Align::Right},
    {"Doc Bco", 600, "", false, Align::Left},
    {"Número Doc Bco", 1305, "", false, Align::Right},
    {"Fec.Pago", 1005, "", false, Align::Center},
    {"ID Tmp", 1500, "", true, Align::Right},
    {"DC", 300, "True/False", true, Align::Center},
    {"BP", 300, "True/False", true, Align::Center},
    {"BC", 300, "True/False", true, Align::Center},
    {"ID Det", 1500, "", false, Align::Right},
    {"Tipo Linea", 1305},
};

// A closed entry field is transparent, an open one opaque.
void abrirCampo(Control& c, bool abierto) {
  c.setEnabled(abierto);
  // The cast gives null for anything but a text box, so a label passed here, such as a panel
  // title, is only enabled or disabled.
  if (auto* campo = dynamic_cast<TextBox*>(&c)) campo->setTransparent(!abierto);
}

}  // namespace

// The order of the steps matters: the controls and menus must exist before eventos, which attaches
// handlers to them by name.
FRMMOVCAP::FRMMOVCAP() : Form("FRMMOVCAP") {
  setCaption("Captura/Modifica Comprobantes de Movimiento Contable");
  setIcon("ICOCTB");
  setSize(923, 703);
  setResizable(false);
  controles();
  controlesLinea();
  rejilla();
  menus();
  eventos();
}

// The id is kept in the hidden numeric field TxtTmpId, not in a member. It is 0 from construction
// until a capture's id is put there.
std::int64_t FRMMOVCAP::capturaId() const { return text("TxtTmpId").value().toInt64(); }

void FRMMOVCAP::controles() {
  add<Shape>("CmShape1", {0, 0, 923, 53});
  auto& salvar = add<PictureButton>("CMD-SALVAR", {3, 3, 42, 42});
  salvar.setPictures(common::picture("guardar.png"));
  salvar.setToolTip("Actualizar Tablas");

  add<Shape>("CmShape2", {14, 77, 892, 70});
  add<Label>("CmStatic1", {24, 68, 200, 16}).setCaption("Identificación del Comprobante");
  add<Label>("LBL-COM", {24, 92, 80, 16}).setCaption("Comprobante");
  // A drop-down list lets the user pick a voucher type but not type one.
  add<ComboBox>("CboCom", {24, 110, 420, 21}).setStyle(ComboBox::Style::DropDownList);
  auto& lblNum = add<Label>("LBL-NUM", {456, 92, 80, 16});
  lblNum.setCaption("Número");
  lblNum.setEnabled(false);
  auto& num = add<TextBox>("TxtNum", {456, 110, 160, 21});
  num.setMaxLength(20);
  num.setAlignment(Align::Right);
  // The number starts closed, and its label is disabled with it just above; the two states are set
  // separately, so a change to one needs the other.
  abrirCampo(num, false);
  add<Label>("LBL-FEC", {640, 80, 120, 14}).setCaption("Fecha");
  const struct {
    const char* etiqueta;
    const char* caption;
    const char* campo;
    const char* mascara;
    int left, width;
  } fecha[] = {{"LBL-ANO", "Año", "TXTANO", "9999", 640, 50},
               {"LBL-MES", "Mes", "TXTMES", "99", 696, 34},
               {"LBL-DIA", "Día", "TXTDIA", "99", 736, 34}};
  for (const auto& p : fecha) {
    add<Label>(p.etiqueta, {p.left, 94, p.width, 14}).setCaption(p.caption);
    auto& t = add<TextBox>(p.campo, {p.left, 110, p.width, 21});
    t.setNumeric(p.mascara);
    t.setAlignment(Align::Center);
    // Off for all three parts here; the day gets its tab stop back after the loop, so Tab skips
    // year and month and stops at the day, whose LostFocus runs validarDia.
    t.setTabStop(false);
    t.setTransparent(true);
  }
  text("TXTDIA").setTabStop(true);

  // State the procedures share; never shown.
  const char* ocultos[] = {"TxtTmpId", "TxtDate"};
  // Though hidden, these are read and written by name like any other field, so renaming one breaks
  // its users only at run time.
  for (const char* n : ocultos) add<TextBox>(n).setVisible(false);
  text("TxtTmpId").setNumeric("99999999999999");
  text("TxtTmpId").setValue(0);
  text("TxtDate").setText("2024/03/27");
  for (const char* n : {"ChkNumAuto", "chksidc", "ChkSiBP", "ChkSiBc"})
    add<CheckBox>(n).setVisible(false);
  // Starts the report program after a save.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_UNICODETEXT");
  dde.setVisible(false);
  check("ChkNumAuto").setCaption("Numera Autom.");
  // Labels used as variables: their captions hold the value as text. An empty LblRow is what
  // sinFila leaves behind.
  for (const char* n : {"LblRow", "LblRowEdit", "LblIdDet"}) add<Label>(n).setVisible(false);
  add<ListBox>("LstBorrar").setVisible(false);
  // The member keepAlive_ is built with this same name before the constructor's body runs; only
  // the interval is set here.
  timer("KeepAlive").setInterval(1000);
}

void FRMMOVCAP::controlesLinea() {
  add<Shape>("CmShape3", {14, 161, 892, 223});
  add<Label>("CmStatic2", {24, 152, 200, 16}).setCaption("Campos de Registro Contable");
  int y = 176;
  for (const CampoLinea& c : kCamposLinea) {
    auto& etiqueta = add<Label>(c.etiqueta, {24, y, 70, 16});
    etiqueta.setCaption(c.caption);
    etiqueta.setEnabled(c.abierto);
    // Both widths end at the same right edge: 96 + 480 = 576 for the concept, and for the others a
    // name label from 230, 346 wide, also ending at 576.
    auto& t = add<TextBox>(c.campo, {96, y, c.nombre ? 130 : 480, 19});
    if (c.largo > 0)
      t.setMaxLength(c.largo);
    else {
      t.setNumeric("ZZ,ZZZ,ZZZ,ZZZ,ZZ9");
      t.setAlignment(Align::Right);
    }
    // The same flag that enabled the label above, so caption and field start in the same state.
    abrirCampo(t, c.abierto);
    if (c.nombre) add<Label>(c.nombre, {230, y, 346, 16});
    y += 20;
  }
  add<Label>("LBL-TIPOVAL", {24, 304, 70, 16}).setCaption("Tipo Reg.");
  add<OptionButton>("OptDeb", {96, 302, 70, 18}).setCaption("Débito");
  add<OptionButton>("OptCre", {170, 302, 70, 18}).setCaption("Crédito");
  add<Label>("LBL-VALOR", {24, 326, 70, 16}).setCaption("Valor");
  auto& valor = add<TextBox>("TxtValor", {96, 324, 160, 19});
  valor.setNumeric("$$$$$$,$$$,$$$,$$9.99");
  valor.setAlignment(Align::Right);

  const struct {
    const char* nombre;
    const char* pista;
    int left;
    const char* dibujo;
  } botones[] = {
      {"CMDADD", "Adicionar Registro Contable al Comprobante", 319, "linea_adicionar"},
      {"CMDMOD", "Modificar Datos del Registro Seleccionado", 379, "linea_modificar"},
      {"CMDRET", "Retirar Registro Contable Seleccionado del Comprobante", 439, "linea_retirar"}};
  // Pictured like the other captures' line buttons: a button without a
  // picture shows its tool tip instead, cut to the button's square.
  // Each group of the line has its frame: the buttons, then the three panels.
  add<Shape>("CmShape8", {313, 316, 180, 60});
  for (const auto& b : botones) {
    auto& boton = add<PictureButton>(b.nombre, {b.left, 322, 48, 48});
    boton.setToolTip(b.pista);
    // A std::string, because two C strings can't be joined with +.
    const std::string dibujo = b.dibujo;
    // The second and third pictures are left empty; only the first and the fourth are given, for
    // instance linea_adicionar.png and linea_adicionar_gris.png.
    boton.setPictures(common::picture(dibujo + ".png"), {}, {},
                      common::picture(dibujo + "_gris.png"));
  }
  // Modifying starts disabled, unlike adding and removing, which stay enabled here.
  pictureButton("CMDMOD").setEnabled(false);
  pictureButton("CMDRET").setTabStop(false);

  // Three panels take CmShape5, 6 and 7. CmShape4 and CmShape8 belong to the grid and the line
  // buttons, so a fourth panel would need another numbering.
  int marco = 5;
  for (const Panel& p : kPaneles) {
    add<Shape>("CmShape" + std::to_string(marco++), {600, p.top - 4, 300, 62});
    abrirCampo(add<Label>(p.titulo, {606, p.top, 290, 16}), false);
    label(p.titulo).setCaption(p.caption);
    int x = 606;
    // Fields start at 606, 704 and 802; the last ends at 802 + 92 = 894, inside the frame's right
    // edge of 900.
    for (const auto& c : p.campos) {
      if (!c.campo) continue;
      auto& etiqueta = add<Label>(c.etiqueta, {x, p.top + 18, 95, 14});
      etiqueta.setCaption(c.caption);
      etiqueta.setEnabled(false);
      abrirCampo(add<TextBox>(c.campo, {x, p.top + 34, 92, 19}), false);
      x += 98;
    }
  }
  for (const char* n : {"TxtDCCom", "TxtBanCom"}) text(n).setMaxLength(5);
  for (const char* n : {"TxtDCNum", "TxtBanNum"}) {
    text(n).setMaxLength(20);
    text(n).setAlignment(Align::Right);
  }
  for (const char* n : {"TxtDCFec", "TxtBanFec"}) {
    text(n).setMaxLength(10);
    // The mask is ten characters long with its slashes, the same as the length limit, and gives
    // the yyyy/mm/dd form that Linea keeps its dates in.
    text(n).setNumeric("9999/99/99");
    text(n).setAlignment(Align::Center);
  }
  text("TxtBPBase").setNumeric("$$,$$$,$$$,$$$,$$9.99");
  text("TxtBPPor").setNumeric("ZZ9.999");
  for (const char* n : {"TxtBPBase", "TxtBPPor"}) text(n).setAlignment(Align::Right);
}

void FRMMOVCAP::rejilla() {
  add<Shape>("CmShape4", {14, 390, 892, 302});
  add<Label>("CmStatic3", {24, 382, 240, 16}).setCaption("Registros Contables en el Comprobante");
  auto& g = add<Grid>("TABMOVCTB", {24, 415, 872, 176});
  g.setToolTip("Seleccione un registro para ver sus datos, modificarlos o eliminar la entrada");
  g.setSelectionMode(Grid::SelectionMode::ByRow);
  // Must come before the settings below, which address the columns by number.
  columnasLinea(g, {}, kColumnas);
  g.setColFormat(0, "0");  // the row's number, a whole number
  // Every title is centred but those of columns 14 and 15, in the general
  // alignment of a text: to the left.
  for (int c = 0; c < g.cols(); ++c)
    g.setCellAlignment(0, c, c == 14 || c == 15 ? Align::Left : Align::Center);
  // Only the line type is picked in the grid, from its list.
  g.setEditable(true);
  // Closes columns 0 to 21, so 22 has to remain the first column left open. Inserting a column
  // before it means changing this limit, and also the 14 and 15 used for the titles.
  for (int c = 0; c < 22; ++c) g.setColEditable(c, false);
  // Row 0 holds the titles, so one row means a grid without lines.
  g.setRows(1);

  const char* nombres[][2] = {{"LBL-CTA1", "Nom.Cuenta"},
                              {"LBL-TER1", "Nom.Tercero"},
                              {"LBL-SUC1", "Nom.Sucursal"},
                              {"LBL-CEN1", "Nom.Centro C"},
                              {"LBL-PROY1", "Nom.Proyecto"}};
  // Paired by position with the captions in nombres; both lists need the same order and the five
  // entries the loop counts.
  const char* valores[] = {"LblNomCta1", "LblNomTer1", "LblNomSuc1", "LblNomCen1", "LblNomProy1"};
  for (int i = 0; i < 5; ++i) {
    add<Label>(nombres[i][0], {24, 596 + i * 18, 80, 16}).setCaption(nombres[i][1]);
    add<Label>(valores[i], {106, 596 + i * 18, 420, 16});
  }
  add<Label>("LBL-CTA2", {540, 600, 70, 16}).setCaption("Balance");
  add<Label>("LBL-TER2", {540, 622, 70, 16}).setCaption("Diferencia");
  // Two columns, debits at 614 and credits at 756, on the two rows captioned above: the balance at
  // 600 and the difference at 622.
  const struct {
    const char* nombre;
    int left, top;
  } totales[] = {{"LblTDeb", 614, 600},
                 {"LblTCre", 756, 600},
                 {"LblDifDeb", 614, 622},
                 {"LblDifCre", 756, 622}};
  for (const auto& t : totales) {
    add<Label>(t.nombre, {t.left, t.top, 138, 16}).setAlignment(Align::Right);
  }
}

void FRMMOVCAP::menus() {
  // The shared menu goes first, since the entry added next hangs from MnuEdicion.
  common::menuCaptura(*this, common::CopiasCaptura::Anterior);
  addMenu("mnudiferencia", "Trae valor diferencia", "MnuEdicion").setShortcut('D', shift::kCtrl);
}

void FRMMOVCAP::eventos() {
  on(Event::Opened, &FRMMOVCAP::abrir);
  on(Event::Closed, &FRMMOVCAP::cerrar);
  on("MNU-SALIR", Event::Click, [this] { close(); });
  // The button goes through salvarDesdeBoton while the menu entry calls ACTUALIZAR_TABLAS
  // directly, so anything put in the former doesn't apply to saving from the menu.
  on("CMD-SALVAR", Event::Click, &FRMMOVCAP::salvarDesdeBoton);
  on("MNU-SALVAR", Event::Click, [this] { ACTUALIZAR_TABLAS(); });

  on("CboCom", Event::GotFocus, [this] { sinFila(), campo_ = "COM"; });
  on("TxtNum", Event::GotFocus, [this] { sinFila(), campo_ = "NUM"; });
  // Year and month empty LblRow but leave campo_ as it was; of the date's parts only the day sets
  // it, to FEC.
  on("TXTANO", Event::GotFocus, &FRMMOVCAP::sinFila);
  on("TXTMES", Event::GotFocus, &FRMMOVCAP::sinFila);
  on("TXTDIA", Event::GotFocus, [this] { sinFila(), campo_ = "FEC"; });
  on("TABMOVCTB", Event::Click, &FRMMOVCAP::MOSTRAR_DATOS_DETALLE);
  on("CboCom", Event::SelChange, &FRMMOVCAP::tipoElegido);
  on("CboCom", Event::LostFocus, &FRMMOVCAP::validarTipo);
  on("TxtNum", Event::LostFocus, &FRMMOVCAP::validarNumero);
  on("TXTDIA", Event::LostFocus, &FRMMOVCAP::validarDia);

  // A master code is checked when left with text, or on Enter whatever it holds.
  const struct {
    const char* campo;
    const char* codigo;
  } maestros[] = {{"TxtCta", "CTA"},
                  {"TxtTer", "TER"},
                  {"TxtSuc", "SUC"},
                  {"TxtCen", "CEN"},
                  {"TxtProy", "PROY"}};
  for (const auto& m : maestros) {
    // Copied into strings that the handlers capture by value: the table and the loop variable are
    // gone by the time an event fires.
    const std::string campo = m.campo, codigo = m.codigo;
    on(campo, Event::GotFocus, [this, codigo] { lineaEnfocada(codigo.c_str()); });
    // Shared by Enter and by leaving the field, so one entry can be checked twice. The account has
    // its own routine; the other four codes go through VALIDA_MAESTRO.
    auto validarCampo = [this, codigo] {
      if (codigo == "CTA")
        VALIDA_CUENTA();
      else
        VALIDA_MAESTRO(codigo.c_str());
    };
    on(campo, Event::Return, validarCampo);
    on(campo, Event::LostFocus, [this, campo, validarCampo] {
      // Blanks alone count as empty: "   " finds nothing and is skipped, while " 11" finds
      // position 1 and is checked.
      if (text(campo).text().find_first_not_of(' ') != std::string::npos) validarCampo();
    });
  }
  // Five fields share the code NO, so campo_ can't tell them apart while one of them has the
  // focus.
  const struct {
    const char* campo;
    const char* codigo;
  } otros[] = {{"TxtConc", "CONC"},   {"TxtValor", "VAL"},   {"TxtDCCom", "DCCOM"},
               {"TxtDCNum", "DCNUM"}, {"TxtDCFec", "DCFEC"}, {"TxtBanCom", "NO"},
               {"TxtBanNum", "NO"},   {"TxtBanFec", "NO"},   {"TxtBPBase", "NO"},
               {"TxtBPPor", "NO"}};
  for (const auto& o : otros) {
    const std::string codigo = o.codigo;
    on(o.campo, Event::GotFocus, [this, codigo] { lineaEnfocada(codigo.c_str()); });
  }
  // Bound to Enter only: leaving either field with Tab or the mouse doesn't start the calculation
  // from here.
  for (const char* n : {"TxtBPBase", "TxtBPPor"})
    on(n, Event::Return, &FRMMOVCAP::CALCULAR_BASEPOR);
  // campo_ keeps its code here: going from TxtValor to OptDeb leaves it at VAL.
  for (const char* n : {"OptDeb", "OptCre"}) on(n, Event::GotFocus, &FRMMOVCAP::sinFila);

  // Lines added, changed, removed and taken back; the Edit menu.
  on("CMDADD", Event::Click, &FRMMOVCAP::ADICIONAR_REGISTRO);
  on("CMDMOD", Event::Click, &FRMMOVCAP::MODIFICAR_REGISTRO);
  on("CMDRET", Event::Click, &FRMMOVCAP::ELIMINAR_REGISTRO_FLEXGRID);
  on("TABMOVCTB", Event::DblClick, &FRMMOVCAP::filaDobleClic);
  on("MnuBuscar", Event::Click, &FRMMOVCAP::buscarEnMaestros);
  on("MnuCV", Event::Click, &FRMMOVCAP::copiarDatoAnterior);
  // Lets the form see a key before the focused control does, so copiarConTecla works from
  // whichever field the user is in.
  setKeyPreview(true);
  on(Event::KeyDown, &FRMMOVCAP::copiarConTecla);
  on("mnudiferencia", Event::Click, &FRMMOVCAP::traerDiferencia);
}

void FRMMOVCAP::lineaEnfocada(const char* codigo) {
  sinFila();
  // Copies the characters, so the pointer a handler passes needs to live only for this call.
  campo_ = codigo;
}

void FRMMOVCAP::sinFila() { label("LblRow").setCaption(""); }

}  // namespace teskal::ledger
