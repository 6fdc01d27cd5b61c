// A click on a node prepares the parameter panel: what each master-data and
// ledger movement title makes usable, what a heading leaves, and what
// survives from one click to the next.
#include <set>

#include "erp/reports/catalogo_reportes.h"
#include "erp/reports/familias_reportes.h"
#include "erp/reports/frmreportes_fixture.h"
#include "erp/reports/pasos_panel.h"
#include "platform/data/recordset.h"

namespace teskal::erp::reports::testing {
namespace {

namespace hl = forms::headless;

using Nombres = std::set<std::string>;

// Union of two sets, with the left one taken by value as the result. A name in both counts once,
// so groups of controls that share a container can be added freely and in any order.
Nombres operator+(Nombres a, const Nombres& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// What a click leaves usable whatever the node. The expectations add it to a title's own set, and
// after a heading it is the whole of what remains.
const Nombres kSiempre = {"GrpExtension", "ChkLogo"};
// Like the sets below, this one names its container too, because controlesUsables reports a group
// as well as its children. A set without its group would not equal what the form returns.
const Nombres kOrden = {"GrpOrden", "OptCodigo", "OptNombre"};
const Nombres kExporta = {"GrpExtension", "ChkExporta"};
const Nombres kCierre = {"GrpExtension", "ChkCierre"};
// The full date range. A report with a cut-off date opens just the first label and picker, so it
// cannot use this set.
const Nombres kFechas = {"GrpFechas", "LblFecini", "LblFecFin", "DTPicker1", "DTPicker2"};
const Nombres kCuentas = {"GrpDatos", "LblCtaIni", "TxtCtaIni", "LblCtaFin", "TxtCtaFin"};
const Nombres kTerceros = {"GrpDatos", "LblTer", "TxtTer"};
const Nombres kClasificacion = {"GrpDatos", "LblFam", "CboFam", "LblGru",
                                "CboGru",   "LblSub", "CboSub"};
const Nombres kTipoCom = {"GrpDatos", "LblTipoCom", "CboTipoCom"};

// Adds to the company of ReportesTest the rows that the panel's lists are filled from, chosen so
// that a wrong filter or a wrong order shows in the expected entries.
class PanelTest : public ReportesTest {
 protected:
  void SetUp() override {
    // Must run first: it empties most of the tables filled below and inserts the company these
    // rows belong to.
    ReportesTest::SetUp();
    // The form's day, which its year and dates start from.
    forms::fixToday({2025, 3, 18});
    auto& r = root();
    // Two vouchers have com_ctb set and FV has only com_fac, so a list of ledger vouchers must
    // leave FV out. CD goes in before AJ, so a list in insertion order would fail too.
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_fac) VALUES "
        "(?, 'CD', 'Comprobante Diario', 1, 0), (?, 'FV', 'Factura de Venta', 0, 1), "
        "(?, 'AJ', 'Ajustes', 1, 0)",
        {kEmpresa, kEmpresa, kEmpresa});
    // The row of company 8 is there to be left out: the branch list must show 01 and 02 alone.
    r.execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, '01', 'Principal'), "
        "(?, '02', 'Norte'), (8, '09', 'Otra empresa')",
        {kEmpresa, kEmpresa});
    r.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'ADM', 'Administración')",
              {kEmpresa});
    r.execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (?, 'P1', 'Puente')",
              {kEmpresa});
    // Inserted against the order of their names, so that Aseo comes first in the list only if it
    // is sorted.
    r.execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (?, 'BEB', 'Bebidas'), "
        "(?, 'ASE', 'Aseo')",
        {kEmpresa, kEmpresa});
    r.execute("INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (?, 'G1', 'Gaseosas')",
              {kEmpresa});
    r.execute("INSERT INTO mae_prod_sub (empresa, cod, nombre) VALUES (?, 'S1', 'Latas')",
              {kEmpresa});
    // One product in each family: with ASE chosen, the product list must hold JAB and not COLA.
    r.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) VALUES "
        "(?, 'JAB', 'Jabón', 'ASE'), (?, 'COLA', 'Cola', 'BEB')",
        {kEmpresa, kEmpresa});
    // Shared state outside the form, emptied so that each test starts from the same point.
    linkageDefaultInv().clear();
  }

  // The panel's controls a user can reach after the click: enabled, in
  // enabled containers, not hidden.
  static Nombres usables(const FrmReportes& f) {
    const auto u = controlesUsables(f);
    return Nombres(u.begin(), u.end());
  }
};

// All the cases go through one open form, so each click must also undo what the title before it
// opened. "Comprobantes", for example, comes after "Terceros" and must lose the export box and the
// third-party type group.
TEST_F(PanelTest, EachTitleMakesUsableWhatItsReportReads) {
  // The set holds what the title adds to kSiempre, which is joined in at the comparison and not
  // written in the rows.
  struct Caso {
    const char* titulo;
    Nombres usables;
  };
  // A single date: the first picker serves as the cut-off and the second stays closed.
  const Nombres kCorte{"GrpFechas", "LblFecini", "DTPicker1"};
  // The three lists that several financial statements share. It carries GrpDatos itself, since
  // "Estado de Resultados" adds it to the dates without the accounts.
  const Nombres kListasEstados{"GrpDatos", "LblSuc",  "CboSuc", "LblCen",
                               "CboCen",   "LblProy", "CboProy"};
  // Each row is a sum of sets in which shared containers count once. "Auxiliar por Sucursal" comes
  // to 18 names with kSiempre: 2 from it, the export and closing boxes, 5 for the dates, 5 for the
  // accounts, 2 more for the third party (GrpDatos is already in) and 2 for the branch.
  const Caso casos[] = {
      {"Cuentas Contables", Nombres{"GrpFechas", "LblAno", "TxtAno", "VsbAno"}},
      {"Terceros", kOrden + kExporta + Nombres{"GrpTipTer", "CboTipTer"}},
      {"Comprobantes", kOrden},
      {"Sucursales", kOrden},
      {"Centros de Costo", kOrden},
      {"Proyectos", kOrden},
      {"Productos", kExporta + kOrden},
      {"Productos - Cuentas Contables", kClasificacion},
      {"Productos - Códigos de Barras",
       kOrden + kClasificacion +
           Nombres{"LblFormato", "CboFormato", "LblProd", "CboProd", "OptProdCod", "OptProdNom",
                   "LblNumIni", "TxtNumIni", "LblNumFin", "TxtNumFin"}},
      {"Productos Fabricados/Kit", kOrden + kExporta + kClasificacion},
      {"Lista de Precios", kOrden + kExporta + kClasificacion + Nombres{"LblZon", "CboZon"}},
      {"Rangos de Precios", kOrden + kExporta + kClasificacion + Nombres{"ChkGrupos"}},
      {"Totales de Movimiento", kCierre + kFechas + kTipoCom},
      {"Comprobantes de Movimiento",
       kCierre + kExporta + kFechas + kTipoCom + Nombres{"ChkLinea2Mov"}},
      {"Errores en Comprobantes de Movimiento", kFechas},
      {"Auxiliar General 1", kExporta + kCierre + kFechas + kCuentas},
      {"Auxiliar General 2", kExporta + kCierre + kFechas + kCuentas},
      {"Auxiliar por Tercero", kExporta + kCierre + kFechas + kCuentas + kTerceros},
      {"Auxiliar por Sucursal",
       kExporta + kCierre + kFechas + kCuentas + kTerceros + Nombres{"LblSuc", "CboSuc"}},
      {"Auxiliar por Centro de Costos",
       kExporta + kCierre + kFechas + kCuentas + kTerceros + Nombres{"LblCen", "CboCen"}},
      {"Auxiliar por Proyecto",
       kExporta + kCierre + kFechas + kCuentas + kTerceros + Nombres{"LblProy", "CboProy"}},
      {"Anexo al Auxiliar por Cuenta-Tercero", kOrden + kFechas + kExporta + kCierre + kCuentas},
      {"Anexo al Auxiliar por Tercero-Cuenta",
       kOrden + kFechas + kExporta + kCierre + kCuentas + kTerceros},
      {"Anexo al Auxiliar por Cuenta-Sucursal",
       kOrden + kFechas + kExporta + kCierre + kCuentas + kTerceros},
      {"Anexo al Auxiliar por Sucursal-Cuenta",
       kOrden + kFechas + kExporta + kCierre + kCuentas + kTerceros + Nombres{"LblSuc", "CboSuc"}},
      {"Anexo al Auxiliar por Cuenta-Centro de C",
       kOrden + kFechas + kExporta + kCierre + kCuentas + kTerceros},
      {"Anexo al Auxiliar por Centro de C-Cuenta",
       kOrden + kFechas + kExporta + kCierre + kCuentas + kTerceros + Nombres{"LblCen", "CboCen"}},
      // The financial statements.
      {"Balance de Prueba", kFechas + kCierre + kCuentas + kListasEstados},
      {"Balance de Prueba por Niveles",
       kFechas + kCierre + kCuentas + kListasEstados +
           Nombres{"GrpNivel", "LblNivel", "TxtNivel", "VsbNivel"}},
      {"Balance de Prueba Comparativo", kCorte + kCuentas + kCierre + kListasEstados},
      {"Balance de Prueba con Terceros", kFechas + kCierre + kCuentas + kTerceros + kListasEstados},
      {"Balance General", kCorte + kCierre},
      {"Estado de Resultados", kFechas + kListasEstados},
      // Titles and headings without a row of their own here: the reset alone.
      {"Proyección Compras de Mercancía", Nombres{}},
  };
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    clic(*f, c.titulo);
    // The sets must be equal, so a control left open by mistake fails just as a missing one does.
    EXPECT_EQ(usables(*f), kSiempre + c.usables);
    EXPECT_EQ(f->label("LBLTITREP").caption(), c.titulo);
    EXPECT_EQ(camposInformes().titulo.trimmed(), c.titulo);
    EXPECT_TRUE(camposInformes().esTitulo);
    // usables needs a group both enabled and visible, so a group that is disabled but still shown
    // would pass the comparison above. This line requires it to be hidden as well.
    EXPECT_EQ(f->control("GrpTipTer").visible(), c.usables.contains("GrpTipTer"));
    // Inputs a user can reach are white, the others grey.
    for (const char* g : {"GrpTipTer", "GrpFechas", "GrpNivel", "GrpDatos", "GrpCert"})
      for (const auto* ctl : f->childrenOf(&f->control(g)))
        if (ctl->kind() == forms::Kind::TextBox || ctl->kind() == forms::Kind::ComboBox) {
          // Looking in the row's own set is enough, without kSiempre, because that holds no text
          // box or list. Labels and date pickers are not checked for colour.
          EXPECT_EQ(ctl->backColor(), c.usables.contains(ctl->name()) ? f->blanco() : f->gris())
              << ctl->name();
        }
  }
}

// The NIIF statements still built as "Reporte en construcción" ask for their
// cut-off date (the statement of financial position its closing box too).
TEST_F(PanelTest, TheNiifStatementsAskForTheirCutOffDate) {
  // Set before the form opens, over the "PCGA" that SetUp writes for every test, because the
  // titles clicked below must be in its tree.
  linkageEmpresa().tipo_ctb = "NIIF";
  auto f = abrir();
  // Includes kSiempre already, so these sets are compared as they stand.
  const Nombres corte = kSiempre + Nombres{"GrpFechas", "LblFecini", "DTPicker1"};
  const std::pair<const char*, Nombres> casos[] = {
      {"Estado de Situación Financiera", corte + kCierre},
      {"Estado de Cambios en el Patrimonio Neto", corte},
      {"Estado de Flujos de Efectivo", corte}};
  for (const auto& [titulo, esperado] : casos) {
    SCOPED_TRACE(titulo);
    clic(*f, titulo);
    EXPECT_EQ(usables(*f), esperado);
    // The label of the initial date is reused for the cut-off, so its caption has to change with
    // the title.
    EXPECT_EQ(f->label("LblFecini").caption(), "Corte");
  }
}

TEST_F(PanelTest, HeadingsResetThePanelAndOneNamedLikeATitleTakesItsPanel) {
  auto f = abrir();
  // Opens many controls first, so that the first heading has something to reset.
  clic(*f, "Auxiliar por Sucursal");
  for (const char* h : {"Informes de Maestros", "Reportes de Contabilidad",
                        "Informes de Movimiento Contable", "Cuentas por Cobrar"}) {
    SCOPED_TRACE(h);
    // Finds the node by text alone, since clic accepts title keys only and would fail on a
    // heading. The esTitulo check below confirms that a heading was reached.
    hl::clickNode(*f, "TvReportes", clave(*f, h));
    EXPECT_EQ(usables(*f), kSiempre);
    EXPECT_EQ(f->label("LBLTITREP").caption(), h);
    EXPECT_FALSE(camposInformes().esTitulo);
    EXPECT_EQ(camposInformes().metodoError.trimmed(), "CLICK NODO");
  }
  // The family named like the payables listing takes that title's panel.
  clic(*f, "Cuentas por Pagar");
  // The panel and the list as the title leaves them, kept to compare with the heading's. The click
  // that follows moves to another title, so the heading has to set up the panel again and cannot
  // just inherit it.
  const auto listado = usables(*f);
  const auto tipos = items(*f, "CboTipoCom");
  clic(*f, "Auxiliar por Sucursal");
  for (const auto& n : f->tree("TvReportes").nodes())
    if (n.text == "Cuentas por Pagar" && !esClaveDeTitulo(n.key)) {
      // Two nodes carry this text, and the key tells them apart: the title was clicked above, the
      // heading is clicked here.
      hl::clickNode(*f, "TvReportes", n.key);
      EXPECT_EQ(usables(*f), listado);
      EXPECT_EQ(items(*f, "CboTipoCom"), tipos);
    }
  // Without this the equality above would prove little, as a title that opened nothing would match
  // any heading that only resets.
  EXPECT_NE(listado, kSiempre);
}

TEST_F(PanelTest, ListsHoldTheCompanysRows) {
  auto f = abrir();
  clic(*f, "Totales de Movimiento");
  // FV is missing because its com_ctb is 0. The code is padded to five characters before " - ", so
  // AJ is followed by four spaces in all.
  EXPECT_EQ(items(*f, "CboTipoCom"),
            (std::vector<std::string>{"", "AJ    - Ajustes", "CD    - Comprobante Diario"}));
  // Positions count from one, so 1 is the blank entry; 0, as in CboTipTer below, means that
  // nothing is chosen.
  EXPECT_EQ(f->combo("CboTipoCom").position(), 1);
  EXPECT_EQ(camposInformes().familiaComprobante.trimmed(), "CTB");

  clic(*f, "Auxiliar por Sucursal");
  EXPECT_EQ(items(*f, "CboSuc"),
            (std::vector<std::string>{"", "01    - Principal", "02    - Norte"}));
  EXPECT_EQ(f->label("LblSuc").caption(), "Sucursal");
  EXPECT_TRUE(items(*f, "CboTipoCom").empty());  // the reset emptied it

  clic(*f, "Auxiliar por Centro de Costos");
  EXPECT_EQ(items(*f, "CboCen"), (std::vector<std::string>{"", "ADM   - Administración"}));
  EXPECT_EQ(f->label("LblCen").caption(), "Centro");
  EXPECT_TRUE(items(*f, "CboSuc").empty());

  clic(*f, "Terceros");
  // A blank, then every kind of link a third party may have.
  data::Recordset tipos(root(), "SELECT COUNT(*) FROM ref_tervinculos");
  // Compared with the count of the reference table, plus one for the blank, so the test follows
  // the table when its rows change.
  EXPECT_EQ(items(*f, "CboTipTer").size(), static_cast<std::size_t>(tipos[0].int64()) + 1);
  EXPECT_EQ(items(*f, "CboTipTer")[0], "");
  EXPECT_EQ(f->combo("CboTipTer").position(), 0);

  clic(*f, "Productos - Cuentas Contables");
  // Codes of the product classification are padded to 20 characters, not five: ASE and 17 spaces,
  // then " - ".
  EXPECT_EQ(items(*f, "CboFam"),
            (std::vector<std::string>{"", std::string("ASE") + std::string(17, ' ') + " - Aseo",
                                      std::string("BEB") + std::string(17, ' ') + " - Bebidas"}));
  EXPECT_EQ(f->combo("CboFam").position(), 2);  // the first family by name
  EXPECT_EQ(f->combo("CboGru").position(), 0);

  clic(*f, "Lista de Precios");
  EXPECT_EQ(f->label("LblZon").caption(), "Lista");
  EXPECT_EQ(items(*f, "CboZon"), (std::vector<std::string>{"", "Lista 1", "Lista 2", "Lista 3",
                                                           "Lista 4", "Lista 5", "Lista 6"}));
  // With the flag "S" each of the three lists gains an entry to group by that level alone. In the
  // family list it is also the one chosen; in the other two it is looked up right after the blank.
  EXPECT_EQ(f->combo("CboFam").text(), "Agrupar solo Familias");
  EXPECT_EQ(items(*f, "CboGru")[1], "Agrupar solo Grupos");
  EXPECT_EQ(items(*f, "CboSub")[1], "Agrupar solo Subgrupos");
  EXPECT_EQ(camposInformes().marcaListaPrecios, "S");

  // The next title starts from the flag "N": no grouping entries.
  clic(*f, "Rangos de Precios");
  EXPECT_EQ(camposInformes().marcaListaPrecios, "N");
  // The blank, ASE and BEB: the grouping entry is gone, so the list was filled afresh and not
  // added to.
  EXPECT_EQ(items(*f, "CboFam").size(), 3u);
  EXPECT_EQ(
      items(*f, "CboGru"),
      (std::vector<std::string>{"", std::string("G1") + std::string(18, ' ') + " - Gaseosas"}));

  // A list the next title leaves closed keeps its entries and its choice;
  // one the reset empties has none.
  hl::chooseIndex(*f, "CboFam", 1);
  const std::string familia = f->combo("CboFam").text();
  clic(*f, "Ventas Acumuladas por Cliente");
  EXPECT_FALSE(f->combo("CboFam").enabled());
  EXPECT_EQ(f->combo("CboFam").listIndex(), 1);
  EXPECT_EQ(f->combo("CboFam").text(), familia);
}

TEST_F(PanelTest, TitleSettingsAndCaptions) {
  auto f = abrir();
  // The final number starts as 1000 in the twelve characters of its picture.
  EXPECT_EQ(f->text("TxtNumFin").text(), "        1000");
  // The leading spaces of the picture do not get in the way of reading the number.
  EXPECT_EQ(f->text("TxtNumFin").value(), Decimal(1000));
  clic(*f, "Cuentas Contables");
  // This title gives the year its own caption. The next click must bring back "Año de
  // Movimientos", even though that title does not open the year.
  EXPECT_EQ(f->label("LblAno").caption(), "Año del PUC");
  EXPECT_EQ(f->text("TxtAno").text(), "2025");
  // The text box and its scroll bar must agree; both start from the year of the fixed day.
  EXPECT_EQ(f->scrollBar("VsbAno").value(), 2025);

  clic(*f, "Productos - Códigos de Barras");
  EXPECT_EQ(f->label("LblAno").caption(), "Año de Movimientos");
  EXPECT_EQ(f->label("LblNumIni").caption(), "Cantidad x Producto");
  EXPECT_EQ(f->label("LblNumFin").caption(), "Cant x línea");
  // The title puts its own number over the 1000 the form opened with, and without the padding.
  EXPECT_EQ(f->text("TxtNumFin").text(), "2");
  EXPECT_EQ(f->fileList("FilFormato").pattern(), "MAEBAR*.KWX");
  // The product list opens narrowed to the family chosen, the first by name.
  EXPECT_EQ(items(*f, "CboProd"),
            (std::vector<std::string>{"", std::string("JAB") + std::string(17, ' ') + " - Jabón"}));

  clic(*f, "Errores en Comprobantes de Movimiento");
  // The barcode title renamed these two labels, so finding the general captions here shows that
  // the reset restores them.
  EXPECT_EQ(f->label("LblNumIni").caption(), "Código/Número Inicial");
  EXPECT_EQ(f->label("LblNumFin").caption(), "Número Final");
  EXPECT_EQ(camposInformes().familiaComprobante.trimmed(), "CTB");
  // The voucher family is set although this title does not open the voucher list: setting the one
  // does not fill the other.
  EXPECT_TRUE(items(*f, "CboTipoCom").empty());
  EXPECT_EQ(f->check("ChkDetallado").caption(), "Reporte Detallado");
  EXPECT_EQ(f->text("TxtHoy").text(), "2025/03/18");
}

// A form left open past midnight keeps the day it opened on: the clicks read
// their dates from it and never write it.
TEST_F(PanelTest, TheDayTheFormOpenedOnLastsEveryClick) {
  auto f = abrir();
  EXPECT_EQ(f->text("TxtHoy").text(), "2025/03/18");
  // Moves the clock while the form is open. A click that asked for today again would now give
  // dates in April.
  forms::fixToday({2025, 4, 2});
  // A title, a family heading, the title again.
  for (const char* t : {"Totales de Movimiento", "Informes de Maestros", "Totales de Movimiento"}) {
    SCOPED_TRACE(t);
    // The middle node is a heading, so the key is looked up by text alone and not among titles
    // only.
    hl::clickNode(*f, "TvReportes", clave(*f, t));
    EXPECT_EQ(f->text("TxtHoy").text(), "2025/03/18");
  }
  // The range runs from the first of the month to the day the form opened, here 1 to 18 March.
  // Read from the moved clock it would be 1 to 2 April.
  EXPECT_EQ(f->datePicker("DTPicker1").date(), (forms::Date{2025, 3, 1}));
  EXPECT_EQ(f->datePicker("DTPicker2").date(), (forms::Date{2025, 3, 18}));
}

// The reset closes inputs without emptying them, so what the user typed is there again when a
// later title opens them. The dates are the exception, as the title's steps write them on every
// click.
TEST_F(PanelTest, TypedValuesTicksAndTheLevelSurviveClicks) {
  auto f = abrir();
  clic(*f, "Balance de Prueba por Niveles");
  // Done while this title has the level open. None of the titles clicked afterwards uses it, yet
  // the value must still be 4 at the end.
  hl::scroll(*f, "VsbNivel", 4);
  clic(*f, "Auxiliar por Tercero");
  hl::type(*f, "TxtCtaIni", "1105");
  hl::type(*f, "TxtTer", "45,67");
  hl::click(*f, "ChkExporta");
  // A date far from the preset, so that the last check can tell a date that was written again from
  // one that was kept.
  hl::pickDate(*f, "DTPicker2", "2026/02/03");
  // A title that uses none of the inputs just filled, so they all close before the third-party
  // ledger opens them again.
  clic(*f, "Comprobantes");
  EXPECT_FALSE(f->text("TxtCtaIni").enabled());
  EXPECT_EQ(f->text("TxtCtaIni").text(), "1105");
  clic(*f, "Auxiliar por Tercero");
  EXPECT_EQ(f->text("TxtCtaIni").text(), "1105");
  EXPECT_EQ(f->text("TxtTer").text(), "45,67");
  EXPECT_EQ(f->check("ChkExporta").value(), 1);
  EXPECT_EQ(f->text("TxtNivel").text(), "4");
  // The date range is preset again by its step.
  EXPECT_EQ(f->datePicker("DTPicker2").date(), (forms::Date{2025, 3, 18}));
}

TEST_F(PanelTest, EveryNodeOfTheTreeTakesItsClick) {
  // Both settings go in before the form opens, so that the tree is the one counted below, 131
  // nodes in all. Adding or removing a node changes that sum.
  linkageEmpresa().tipo_ctb = "NIIF";
  linkageEmpresa().tipo = "zaraveva";
  auto f = abrir();
  const auto nodos = f->tree("TvReportes").nodes();
  EXPECT_EQ(nodos.size(), 9u + 9u + 113u);
  for (const auto& n : nodos) {
    SCOPED_TRACE(n.text);
    hl::clickNode(*f, "TvReportes", n.key);
    EXPECT_EQ(f->label("LBLTITREP").caption(), n.text);
    // The flag must follow the kind of key, not the text, since a heading and a title can share a
    // text.
    EXPECT_EQ(camposInformes().esTitulo, esClaveDeTitulo(n.key));
    EXPECT_TRUE(f->check("ChkLogo").effectivelyEnabled());
  }
  // Not one of the clicks may end in a message to the user.
  EXPECT_TRUE(h.messages.empty());
}

TEST(FilaDeTitulo, MatchesTheWholeTitleOnly) {
  // A plain test has no fixture to register the report families, so it does so itself before the
  // lookup.
  registrarFamiliasReportes();
  struct Caso {
    std::string texto;
    const char* fila;  // null: none
  };
  // Trailing spaces are ignored, but leading spaces and letter case count, and a longer or shorter
  // text is no match. In the last long case "Terceros" takes 8 characters and the spaces 92, so
  // the "x" is number 101 and is cut off.
  const Caso casos[] = {
      {"Productos", "Productos"},
      {"Productos   ", "Productos"},
      {"Productos sobre saldo Máximo", "Productos sobre saldo Máximo"},
      {"productos", nullptr},
      {" Productos", nullptr},
      {"Comprobantes", "Comprobantes"},
      {"Comprobantes de Movimiento", "Comprobantes de Movimiento"},
      {"Anexo al Auxiliar por Cuenta-Centro de C", "Anexo al Auxiliar por Cuenta-Centro de C"},
      {"Anexo al Auxiliar por Cuenta-Centro de Costos", nullptr},
      // Only the first 100 characters count.
      {"Terceros" + std::string(92, ' ') + "x", "Terceros"},
      {"", nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    const FilaTitulo* f = filaDeTitulo(c.texto.substr(0, 100));
    if (!c.fila)
      EXPECT_EQ(f, nullptr);
    else
      EXPECT_TRUE(f && f->titulo == c.fila);
  }
}

// Rows refer to titles and steps by plain strings, so a misspelt one still compiles. This test
// ties every row to a title and every step name to a step that exists.
TEST(FilasTitulo, EveryStepTheRowsNameExistsAndEveryRowIsATreeTitle) {
  registrarFamiliasReportes();
  std::set<std::string> titulos;
  // Titles hang from a family directly or from one of its subfamilies, so both levels are
  // gathered.
  for (const auto& fam : arbolReportes()) {
    for (const auto& t : fam.titulos) titulos.insert(t.texto);
    for (const auto& s : fam.subfamilias)
      for (const auto& t : s.titulos) titulos.insert(t.texto);
  }
  EXPECT_EQ(titulos.size(), 114u);  // "Estado de Resultados" stands twice
  // A lower bound, so that new rows can be added without touching the test.
  EXPECT_GE(filasTitulo().size(), 27u);
  // One row stands for a title no node carries: only the panel knows it.
  titulos.insert("Resumen Inventario de Productos Discrimina Bodegas");
  for (const FilaTitulo& f : filasTitulo()) {
    EXPECT_TRUE(titulos.contains(f.titulo)) << f.titulo;
    for (const auto& p : f.pasos) EXPECT_NE(pasoPanel(p), nullptr) << f.titulo << ": " << p;
  }
}

TEST_F(PanelTest, TheTreeDrawsItsLinesAndTheListsKeepTheirDroppedDownHeights) {
  auto f = abrir();
  const auto& arbol = f->tree("TvReportes");
  EXPECT_TRUE(arbol.lines());
  EXPECT_TRUE(arbol.rootLines());
  EXPECT_EQ(arbol.indentation(), 12);
  // Only the first entry spells out std::pair; the braces after it take their type from that one,
  // so it must stay first or pass the spelling on.
  for (auto [lista, desplegada] : {std::pair{"CboTipTer", 135},
                                   {"CboTipCer", 135},
                                   {"CboTipoCom", 121},
                                   {"CboEstado", 130},
                                   {"CboSuc", 152},
                                   {"CboCen", 165},
                                   {"CboProy", 180},
                                   {"CboVen", 185},
                                   {"CboZon", 170},
                                   {"CboFam", 155},
                                   {"CboGru", 135},
                                   {"CboSub", 100},
                                   {"CboProd", 93},
                                   {"CboFormato", 168}}) {
    EXPECT_EQ(f->combo(lista).dropDownHeight(), desplegada) << lista;
    // The dropped-down height is kept apart from the control's own, which stays at 21 for every
    // list while closed.
    EXPECT_EQ(f->combo(lista).height(), 21) << lista << " closed";
  }
  // The grey swatch is the desktop's button face (headless: its fixed
  // default); the panel's inputs open disabled in their own back colour.
  EXPECT_EQ(f->shape("ColorGrey").backColor(), forms::kDefaultButtonFace);
  // It only lends its colour and is never seen.
  EXPECT_FALSE(f->shape("ColorGrey").visible());
  for (const char* c : {"CboTipTer", "TxtCtaIni", "CboFormato"}) {
    EXPECT_FALSE(f->control(c).enabled()) << c;
    // The grey of a closed input arrives with the first click on a node, not with the opening.
    EXPECT_NE(f->control(c).backColor(), forms::kDefaultButtonFace) << c;
  }
}

// The form's own methods do nothing and its events are never raised: a
// handler added to either is not run by the opening, a click of a title or
// the methods.
TEST_F(PanelTest, TheFormsOwnMethodsDoNothingAndItsEventsAreNeverRaised) {
  auto f = abrir();
  int corridos = 0;
  // The events are lists of handlers, so adding one that counts is enough to notice if either is
  // raised.
  f->Event1.push_back([&] { ++corridos; });
  f->Event2.push_back([&] { ++corridos; });
  const auto mensajes = h.messages.size();
  const std::string titulo = f->label("LBLTITREP").caption();
  f->Method1();
  f->Method2();
  EXPECT_EQ(f->label("LBLTITREP").caption(), titulo);
  EXPECT_EQ(h.messages.size(), mensajes);
  clic(*f, "Totales de Movimiento");
  // Shows that the click did take effect, so a count of zero means the events stayed silent and
  // not that nothing happened.
  EXPECT_NE(f->label("LBLTITREP").caption(), titulo);
  EXPECT_EQ(corridos, 0);
}

}  // namespace
// The view stacks controls in the order they are declared: every shape lies
// behind each control of the form's own surface that it overlaps.
TEST_F(PanelTest, TheShapesLieBehindWhatTheyOverlap) {
  auto f = abrir();
  const auto& controles = f->controls();
  // Strict comparisons: rectangles that only touch do not overlap. One from 0 to 10 and another
  // starting at 10 give 10 < 10, which is false.
  auto corta = [](const forms::Rect& a, const forms::Rect& b) {
    return a.left < b.left + b.width && b.left < a.left + a.width && a.top < b.top + b.height &&
           b.top < a.top + a.height;
  };
  for (std::size_t i = 0; i < controles.size(); ++i) {
    const forms::Control& forma = *controles[i];
    if (forma.kind() != forms::Kind::Shape || !forma.visible()) continue;
    // Controls before the shape in the list are those it would be drawn over, so only they are
    // compared; later ones lie on top of it and may overlap.
    for (std::size_t j = 0; j < i; ++j) {
      const forms::Control& c = *controles[j];
      // A control inside a container is not on the form's own surface, so its rectangle is not
      // compared with the shape's. Hidden controls cannot be covered, and shapes may overlap one
      // another.
      if (c.container() || !c.visible() || c.kind() == forms::Kind::Shape) continue;
      EXPECT_FALSE(corta(c.rect(), forma.rect())) << forma.name() << " over " << c.name();
    }
  }
}
}  // namespace teskal::erp::reports::testing
