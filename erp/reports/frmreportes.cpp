// FrmReportes: the controls as the form is designed, and its event map.
#include "erp/reports/frmreportes.h"

#include "common/forms/pictures.h"
#include "erp/erp_forms.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/report_viewer.h"
#include "platform/forms/tree_view.h"
#include "reporting/controles_informes.h"

using namespace teskal;
using namespace teskal::forms;

namespace teskal::erp::reports {
namespace {

// Used for the report title's text and for the ground behind the tree. Its three bytes are equal,
// so it reads the same whether red or blue comes first.
constexpr int kGrisClaro = 0xE6E6E6;

// Adds one titled group to the form and returns it, so that a caller can go on setting it, as
// GrpTipTer does to start hidden. Each group is declared ahead of the controls that name it as
// their container.
Frame& grupo(Form& f, const char* nombre, Rect r, const char* caption, bool habilitado) {
  auto& g = f.add<Frame>(nombre, r);
  g.setCaption(caption);
  g.setEnabled(habilitado);
  return g;
}

}  // namespace

// Builds the controls first and wires the events after. The starting values set in
// declararControles, such as VsbAno at 2000 or OptCodigo chosen, are therefore in place before any
// handler of this form is attached and run none of them.
FrmReportes::FrmReportes() : PanelInformes("FrmReportes") {
  setLibrary(kLibrary);
  declararControles();

  on(Event::Opened, &FrmReportes::abrir);
  on(Event::Closed, &FrmReportes::cerrar);
  on("KeepAlive", Event::Timer, &FrmReportes::mantenerConexion);
  // A click on any of these sets campoBusqueda to "NO", replacing the "CT1", "CT2" or "TER" that
  // an account or third-party box left there. The field then follows the last place the user
  // touched, which is what a search has to go by.
  for (const char* c : {"CmStatic1", "CmStatic2", "TvReportes", "GrpOrden", "OptCodigo",
                        "OptNombre", "GrpFechas", "DTPicker1", "DTPicker2", "TxtAno", "GrpDatos",
                        "CboTipoCom", "GrpTipTer", "CboTipTer", "ChkLinea2Mov"})
    on(c, Event::Click, &FrmReportes::noBuscar);
  // Only this event needs the key of the node, so a lambda takes it out of the arguments for
  // nodoClick. The plain Click of the tree is wired separately, to noBuscar.
  on("TvReportes", Event::NodeClick, [this](EventArgs& a) { nodoClick(a.nodeKey); });
  on("DTPicker1", Event::Change, &FrmReportes::fechaInicialChange);
  on("VsbAno", Event::Change, &FrmReportes::anoChange);
  on("CboTipoCom", Event::SelChange, &FrmReportes::tipoComSelChange);
  on("AMCButton1", Event::Click, &FrmReportes::generar);
  // The three boxes that a master search can serve, each with its own code in campoBusqueda. A box
  // added here needs a code of its own as well: the last branch gives "TER" to every name that is
  // not one of the two account boxes.
  for (const char* c : {"TxtCtaIni", "TxtCtaFin", "TxtTer"}) {
    // The comparison goes through string_view so that it tests the text; two plain char pointers
    // would compare addresses.
    const std::string campo = c == std::string_view("TxtCtaIni")   ? "CT1"
                              : c == std::string_view("TxtCtaFin") ? "CT2"
                                                                   : "TER";
    // The code is captured by copy because the handler outlives this turn of the loop, where campo
    // is a local.
    auto fijar = [campo] { camposInformes().campoBusqueda = campo; };
    // Both events are needed. Clicking the CmStatic1 label sets "NO" without moving the focus, so
    // a click back in the same box raises no GotFocus, and only its Click puts the code back.
    on(c, Event::GotFocus, fijar);
    on(c, Event::Click, fijar);
  }
  on("TxtCtaFin", Event::Return, &FrmReportes::ctaFinReturn);
  // The visible button and the hidden one share a handler, so a click and F7 search in the same
  // way.
  on("AMCBBuscar", Event::Click, &FrmReportes::buscarMaestro);
  on("CmdBuscar", Event::Click, &FrmReportes::buscarMaestro);
  // F7 clicks the hidden "Buscar" button: the toolkit takes no key for a
  // hidden button, so the form looks at the key first.
  setKeyPreview(true);
  on(Event::KeyDown, [this](EventArgs& a) {
    // Only a bare F7 is taken; with a modifier held, the key goes on untouched.
    if (a.keyCode != vk::kF7 || a.shift != 0) return;
    // Cleared before the click is raised, so the key counts as used by the time the search runs.
    // The raised Click reaches buscarMaestro without passing through noBuscar, and campoBusqueda
    // still names the box the user was in.
    a.keyCode = 0;
    raise(&control("CmdBuscar"), Event::Click);
  });
  on("VsbNivel", Event::Change, &FrmReportes::nivelChange);
  on("CboSuc", Event::SelChange, &FrmReportes::sucursalSelChange);
  // Family, group and the choice of code or name all lead to the same handler. CboSub has no event
  // of its own here.
  on("CboFam", Event::SelChange, &FrmReportes::productosChange);
  on("CboGru", Event::SelChange, &FrmReportes::productosChange);
  on("OptProdCod", Event::Click, &FrmReportes::productosChange);
  on("OptProdNom", Event::Click, &FrmReportes::productosChange);
  on("CboEstado", Event::SelChange, &FrmReportes::estadoSelChange);
}

// Declares everything in an order that matters: the backgrounds before what is drawn on them, each
// group before its contents, and the disabling and tab order last, since both walk over controls
// that must already exist. The shared reporting helpers add controls too: AMCButton1, AMCBBuscar
// and VsbNivel are wired or ordered by name in this file but not added in it, so a renaming there
// has to be followed here.
void FrmReportes::declararControles() {
  reporting::declararVentana(*this);

  // The band, the buttons and the hidden helpers.
  reporting::declararBanda(*this, true);
  auto& buscar = add<CommandButton>("CmdBuscar", {125, 5, 30, 25});
  buscar.setCaption("Buscar");
  buscar.setVisible(false);
  auto& hoy = add<TextBox>("TxtHoy", {167, 10, 72, 30});
  hoy.setDateMode(true);
  hoy.setVisible(false);
  // The day the form opened: the panel's dates start from it all the session.
  hoy.setText(Date::today().text());
  // The two swatches are never seen. They hold the panel's colours, which blanco() and gris() read
  // back from their back colour, so a change here reaches every step that paints with those
  // methods.
  auto& blancoSw = add<Shape>("ColorWhite", {245, 10, 25, 25});
  blancoSw.setBackColor(0xFFFFFF);
  blancoSw.setVisible(false);
  auto& grisSw = add<Shape>("ColorGrey", {275, 10, 25, 25});
  // The grey comes from the system's button face instead of a fixed number, so it follows the
  // user's Windows colours.
  grisSw.setBackColor(systemColor(SystemColor::ButtonFace));
  grisSw.setVisible(false);
  add<ReportViewer>("Kwx1", {312, 13, 36, 36}).setVisible(false);
  // Starts the report program on each report's data file.
  auto& dde = add<DataExchange>("CmDDE1");
  dde.setFormat("CF_TEXT");
  dde.setVisible(false);
  auto& keepAlive = add<Timer>("KeepAlive");
  keepAlive.setInterval(30000);
  // Starts off: mantenerConexion does not run from the timer until something enables it.
  keepAlive.setEnabled(false);
  auto& archivos = add<FileListBox>("FilFormato", {412, 4, 127, 55});
  // Keeps to the files whose names start with MAEBAR and end in .KWX; the hidden control serves as
  // a list of them, not as something to pick from.
  archivos.setPattern("MAEBAR*.KWX");
  archivos.setVisible(false);
  auto& titulo = add<Label>("LBLTITREP", {449, 30, 625, 30});
  titulo.setCaption("TITULO INFORME");
  titulo.setFont({"MS Shell Dlg", 15.75, true, true});
  titulo.setForeColor(kGrisClaro);
  titulo.setTransparent(true);

  // The tree.
  auto& fondo = add<Shape>("CmShape1", {15, 60, 425, 620});
  fondo.setBackColor(kGrisClaro);
  fondo.setFilled(true);
  // Both panels lie behind everything drawn on them, the headings too.
  auto& panel = add<Shape>("CmShape2", {450, 60, 630, 620});
  panel.setBackColor(0xD0D0D0);
  panel.setFilled(true);
  for (auto [nombre, x, y, w, texto] :
       {std::tuple{"CmStatic1", 31, 75, 280, "Seleccione el Informe"},
        std::tuple{"CmStatic2", 455, 60, 610, "Parámetros"}}) {
    // Both headings get the same height, font and colour; only name, place, width and text come
    // from the tuples.
    auto& l = add<Label>(nombre, {x, y, w, 25});
    l.setCaption(texto);
    l.setFont({"MS Shell Dlg", 14.25, true});
    l.setForeColor(0x1E1E1E);
    l.setTransparent(true);
    // The tree is added in the middle of the loop, straight after its own heading and before the
    // "Parámetros" one, which fixes its place in the order of the form's controls.
    if (std::string_view(nombre) == "CmStatic1") {
      // imagelist1: 1 the report sheet, 2 on dark blue, 3 the play symbol, 4 on olive.
      auto& arbol = add<TreeView>("TvReportes", {30, 100, 395, 570});
      arbol.setImages({common::picture("informes_arbol.png"), 24, 0xC0C0C0});
      arbol.setLines(true);
      arbol.setRootLines(true);
      arbol.setIndentation(12);
    }
  }

  // The panel.
  grupo(*this, "GrpOrden", {465, 85, 185, 45}, "Orden de Salida", false);
  // Places inside a group count from the group's corner: 10, 25 in a group at 465, 85 lands at
  // 475, 110 on the form. Moving a group moves its contents with it.
  reporting::rotuloPanel<OptionButton>(*this, "OptCodigo", {10, 25, 75, 20}, "GrpOrden", "Código")
      .setValue(true);
  reporting::rotuloPanel<OptionButton>(*this, "OptNombre", {100, 25, 70, 20}, "GrpOrden", "Nombre");
  option("OptCodigo").setEnabled(false);
  option("OptNombre").setEnabled(false);

  // Hidden as well as disabled, unlike the other groups, and its list is hidden by itself too;
  // showing it takes both.
  grupo(*this, "GrpTipTer", {810, 85, 255, 45}, "Tipo de Tercero", false).setVisible(false);
  auto& tipTer = reporting::listaPanel(*this, "CboTipTer", {10, 20, 240, 135}, "GrpTipTer", true,
                                       nullptr, false);
  tipTer.setVisible(false);
  tipTer.setEnabled(false);

  grupo(*this, "GrpExtension", {460, 135, 605, 60}, "Extensión del Informe", true);
  // One row for each check box of the extension group: its place, caption, starting mark and tip.
  // A null tip means none, as for ChkExporta.
  struct Marca {
    const char* nombre;
    Rect r;
    const char* caption;
    bool marcada;
    const char* tip;
  };
  for (const Marca& m :
       {Marca{"ChkExporta", {10, 20, 135, 20}, "Formato Exportable", false, nullptr},
        Marca{"ChkDetallado",
              {145, 20, 125, 20},
              "Reporte Detallado",
              true,
              "Marque si desea el informe con detalle de documentos y/ o productos"},
        Marca{"ChkGrupos",
              {270, 20, 135, 20},
              "Agrupar por Familias",
              true,
              "Marque si desea el informe subtotalizado por familias, grupos y subgrupos"},
        Marca{"ChkCierre",
              {410, 20, 190, 20},
              "Incluir Comprobante de Cierre",
              false,
              "Marque si desea que el informe incluya los datos de Cierre del período anual"},
        Marca{"ChkLogo",
              {10, 40, 215, 20},
              "Imprimir Logotipo de la Empresa",
              true,
              "Marque si desea que en el informe se imprma el Logotipo de la empresa. La imagen "
              "de logotipo debe ser especificada en los datos de creación de la empresa"},
        Marca{"ChkCero",
              {270, 40, 215, 20},
              "Imprimir Productos con saldo 0",
              false,
              "Marque si desea que en el informe se impriman los productos que tienen saldo 0 y "
              "costo 0"}}) {
    auto& c = reporting::rotuloPanel<CheckBox>(*this, m.nombre, m.r, "GrpExtension", m.caption);
    c.setValue(m.marcada ? 1 : 0);
    if (m.tip) c.setToolTip(m.tip);
    // The logo is the one option open from the start. The others show their starting mark but
    // cannot be changed until something enables them.
    c.setEnabled(std::string_view(m.nombre) == "ChkLogo");
  }

  grupo(*this, "GrpFechas", {460, 200, 345, 85}, "Filtros por Fechas", false);
  reporting::rotuloPanel<Label>(*this, "LblAno", {10, 35, 120, 20}, "GrpFechas",
                                "Año de Movimientos");
  auto& ano = add<TextBox>("TxtAno", {130, 35, 40, 20}, "GrpFechas");
  ano.setNumeric("9999");
  auto& vsbAno = add<ScrollBar>("VsbAno", {170, 35, 15, 20}, "GrpFechas");
  vsbAno.setVertical(true);
  // The lower end is also the starting value, so the bar opens at 2000 and cannot go below it. The
  // top, 9999, is the largest year that fits the four-digit picture of TxtAno.
  vsbAno.setRange(2000, 9999);
  vsbAno.setValue(2000);
  reporting::rotuloPanel<Label>(*this, "LblFecini", {190, 25, 55, 20}, "GrpFechas", "Desde ");
  reporting::rotuloPanel<Label>(*this, "LblFecFin", {190, 50, 55, 20}, "GrpFechas", "Hasta");
  grupo(*this, "GrpCert", {820, 200, 115, 85}, "Certificados R/Fte", false);
  // The first two pickers are the period's ends; the third, in a group of its own, is the issue
  // date of the certificates.
  for (auto [nombre, r, g] : {std::tuple{"DTPicker1", Rect{245, 25, 95, 20}, "GrpFechas"},
                              std::tuple{"DTPicker2", Rect{245, 50, 95, 20}, "GrpFechas"},
                              std::tuple{"DTPicker3", Rect{5, 35, 95, 20}, "GrpCert"}}) {
    auto& p = add<DatePicker>(nombre, r, g);
    p.setFormat("yyyy/MM/dd");
    p.setRange({1601, 1, 1}, {9999, 12, 31});
    // A fixed date for all three, not today's: the current day is kept in TxtHoy.
    p.setDate({2011, 1, 4});
  }
  datePicker("DTPicker3")
      .setToolTip("Digite o seleccione la fecha de expedición de los certificados");
  reporting::rotuloPanel<Label>(*this, "LblFecExp", {5, 15, 105, 20}, "GrpCert",
                                "Fecha expedición");
  reporting::rotuloPanel<Label>(*this, "LblTipCer", {5, 50, 105, 20}, "GrpCert",
                                "Tipo Certificado");
  reporting::listaPanel(*this, "CboTipCer", {5, 65, 105, 135}, "GrpCert", false,
                        "Seleccione tipo de cetificado a generar", false);

  grupo(*this, "GrpNivel", {950, 200, 115, 85}, "Nivel de Cuenta", false);
  reporting::declararNivelCuenta(*this);

  grupo(*this, "GrpDatos", {459, 296, 605, 375}, "Filtros por Datos", false);
  const char* d = "GrpDatos";
  reporting::rotuloPanel<Label>(*this, "LblTipoCom", {10, 25, 130, 20}, d, "Tipo de Comprobante");
  reporting::listaPanel(*this, "CboTipoCom", {140, 25, 460, 121}, d, false);
  reporting::rotuloPanel<CheckBox>(*this, "ChkLinea2Mov", {140, 50, 195, 20}, d,
                                   "Incluye Línea 2 de Movimiento");
  reporting::rotuloPanel<Label>(*this, "LblEstado", {10, 75, 130, 20}, d, "Estado");
  reporting::listaPanel(*this, "CboEstado", {140, 75, 141, 130}, d, true);
  reporting::rotuloPanel<Label>(*this, "LblCtaIni", {10, 95, 130, 20}, d, "Cuenta Incial");
  // With "1" here and twenty nines in TxtCtaFin, the two boxes start on the widest span of
  // accounts.
  reporting::cajaPanel(*this, "TxtCtaIni", {140, 95, 100, 20}, d, "1", 20);
  reporting::rotuloPanel<Label>(*this, "LblCtaFin", {255, 95, 90, 20}, d, "Cuenta Final");
  reporting::cajaPanel(*this, "TxtCtaFin", {345, 95, 100, 20}, d, "99999999999999999999", 20);
  reporting::rotuloPanel<Label>(*this, "LblTer", {10, 115, 130, 20}, d, "Tercero(s)");
  reporting::cajaPanel(*this, "TxtTer", {140, 115, 460, 20}, d, "", 0)
      .setToolTip("Digite el ID del tercero a consultar; para más de un ID, separe con , (coma)");
  reporting::rotuloPanel<Label>(*this, "LblSuc", {10, 135, 130, 20}, d, "Sucursal");
  // Narrower than the lists below it, to leave room for ChkDSuc on the same row: 140 plus 405 ends
  // at 545, the check box starts at 550 and ends at 600, where the other lists end.
  reporting::listaPanel(*this, "CboSuc", {140, 135, 405, 152}, d, true,
                        "Seleccione la sucursal para filtrar el informe solicitado");
  reporting::rotuloPanel<CheckBox>(*this, "ChkDSuc", {550, 135, 50, 20}, d, "Discr")
      .setToolTip("Marque si desea discriminar la sucursal en el informe");
  // One row for each label and list pair that shares the same layout. The rows step down by 20,
  // from 155 to 275, while alto runs from 100 to 185 and so reaches past the rows below.
  struct Filtro {
    const char* etiqueta;
    const char* caption;
    const char* combo;
    int y, alto;
    bool ordenada;
    const char* tip;
  };
  // The first four lists pass true for ordenada; family, group and subgroup pass false.
  for (const Filtro& f :
       {Filtro{"LblCen", "Centro de Costos", "CboCen", 155, 165, true,
               "Seleccione el centro de costos para filtrar el informe solicitado"},
        Filtro{"LblProy", "Proyecto", "CboProy", 175, 180, true,
               "Seleccione el proyecto para filtrar el informe solicitado"},
        Filtro{"LblVen", "Vendedor", "CboVen", 195, 185, true,
               "Seleccione el vendedor para filtrar el informe solicitado"},
        Filtro{"LblZon", "Zona", "CboZon", 215, 170, true,
               "Seleccione la zona para filtrar el informe solicitado"},
        Filtro{"LblFam", "Familia", "CboFam", 235, 155, false,
               "Seleccione la familia de productos para filtrar el informe solicitado"},
        Filtro{"LblGru", "Grupo", "CboGru", 255, 135, false,
               "Seleccione el grupo de productos para filtrar el informe solicitado"},
        Filtro{"LblSub", "SubGrupo", "CboSub", 275, 100, false,
               "Seleccione el Subgrupo de productos para filtrar el informe solicitado"}}) {
    reporting::rotuloPanel<Label>(*this, f.etiqueta, {10, f.y, 130, 20}, d, f.caption);
    reporting::listaPanel(*this, f.combo, {140, f.y, 460, f.alto}, d, f.ordenada, f.tip);
  }
  reporting::rotuloPanel<Label>(*this, "LblProd", {10, 295, 130, 20}, d, "Producto")
      .setToolTip("Seleccione un Producto para la consulta");
  reporting::listaPanel(*this, "CboProd", {140, 295, 350, 93}, d, true,
                        "Seleccione un producto para filtrar el informe");
  // This pair sits in GrpDatos and the Código and Nombre pair in GrpOrden, so each pair keeps its
  // own choice and both can start with the code chosen.
  reporting::rotuloPanel<OptionButton>(*this, "OptProdCod", {490, 295, 50, 22}, d, "Cód")
      .setValue(true);
  reporting::rotuloPanel<OptionButton>(*this, "OptProdNom", {540, 295, 50, 22}, d, "Nom")
      .setToolTip("Seleccione si desea ordenar productos por nombre");
  reporting::rotuloPanel<Label>(*this, "LblNumIni", {10, 315, 130, 20}, d, "Código/Número Inicial");
  reporting::cajaPanel(*this, "TxtNumCod", {140, 315, 63, 20}, d, "", 30);
  reporting::cajaPanel(*this, "TxtNumIni", {206, 315, 123, 20}, d, "1", 20);
  reporting::rotuloPanel<Label>(*this, "LblNumFin", {339, 315, 75, 20}, d, "Número Final");
  // 1000 as the twelve characters of its picture.
  auto& numFin =
      reporting::cajaPanel(*this, "TxtNumFin", {414, 315, 75, 20}, d, "        1000", 20);
  // The picture has twelve places, the same as the padded text above. A new default has to be
  // padded in the same way: 500 would take nine blanks.
  numFin.setNumeric("zzzzzzzzzzzz");
  numFin.setAlignment(Align::Right);
  reporting::rotuloPanel<Label>(*this, "LblFormato", {10, 335, 130, 20}, d, "Formato");
  reporting::listaPanel(*this, "CboFormato", {140, 337, 147, 168}, d, true,
                        "Seleccione el formato o plantilla a utilizar para el informe");

  // Every control of the panel but the extension group starts disabled, with
  // the back colour it was given.
  for (const char* g : {"GrpOrden", "GrpTipTer", "GrpFechas", "GrpCert", "GrpNivel", "GrpDatos"})
    for (Control* c : childrenOf(&control(g))) c->setEnabled(false);

  // Clears every tab stop first, those of the shared helpers' controls included, so that only the
  // names listed below can be reached with Tab.
  for (const auto& c : controls()) c->setTabStop(false);
  int orden = 0;
  for (const char* c :
       {"TvReportes", "OptCodigo", "OptNombre",  "CboTipTer",    "ChkExporta", "ChkDetallado",
        "ChkGrupos",  "ChkCierre", "ChkLogo",    "ChkCero",      "VsbAno",     "DTPicker2",
        "CboTipCer",  "VsbNivel",  "CboTipoCom", "ChkLinea2Mov", "CboEstado",  "TxtCtaIni",
        "TxtCtaFin",  "TxtTer",    "CboSuc",     "ChkDSuc",      "CboCen",     "CboProy",
        "CboVen",     "CboZon",    "CboFam",     "CboGru",       "CboSub",     "CboProd",
        "TxtNumCod",  "TxtNumIni", "TxtNumFin",  "CboFormato",   "TxtHoy"}) {
    control(c).setTabStop(true);
    // The index is the place in the list: TvReportes gets 0, OptCodigo 1 and TxtHoy, the last, 34.
    // A control put in the middle moves all those after it by one, with no numbers to edit.
    control(c).setTabIndex(orden++);
  }
}

}  // namespace teskal::erp::reports
