// The panel steps and list loaders on a small company: dates, year, cut-off,
// the end account, the branch rules, each list's entry layout, and the
// warehouse range.
#include "erp/reports/listas_panel.h"

#include <algorithm>
#include <fstream>

#include "erp/reports/frmreportes_fixture.h"
#include "erp/reports/pasos_panel.h"
#include "platform/forms/headless/setup.h"

namespace teskal::erp::reports::testing {
namespace {

namespace hl = forms::headless;

// a, n blanks, b.
std::string rellenado(std::string_view a, std::size_t n, std::string_view b) {
  // Lengths are counted in bytes and the blanks are not trimmed, so a column can be checked by
  // arithmetic: "Grande" and 94 blanks fill columns 1 to 100, and b begins at 101.
  std::string s(a);
  s.append(n, ' ').append(b);
  return s;
}

// Opens a new form for each test once the base fixture is ready. Tests set the form's today, the
// shared report fields and the database rows first, then run panel steps by name and look at the
// controls and fields they leave.
class PasosTest : public ReportesTest {
 protected:
  void SetUp() override {
    ReportesTest::SetUp();
    f = abrir();
  }
  // The result of the lookup is dereferenced at once, so a name given here must be one that
  // pasoPanel knows.
  void paso(const char* nombre) { (*pasoPanel(nombre))(*f); }
  // The form's today, which it keeps in a hidden box.
  void hoy(const char* fecha) { hl::setup::text(f->text("TxtHoy"), fecha); }
  std::shared_ptr<FrmReportes> f;
};

TEST_F(PasosTest, DateStepsFollowTodayAtMonthEndsAndLeapDays) {
  struct Caso {
    const char* hoy;
    const char* desde;
  };
  // The start is the first of today's month and the end is today itself. In the third case today
  // is the first, so both pickers hold the same date.
  for (const Caso& c : {Caso{"2024/02/29", "2024/02/01"}, Caso{"2025/01/31", "2025/01/01"},
                        Caso{"2026/03/01", "2026/03/01"}, Caso{"2023/12/31", "2023/12/01"}}) {
    SCOPED_TRACE(c.hoy);
    // A picker left on the 31st must still take a short month's dates.
    hl::setup::date(f->datePicker("DTPicker1"), {2023, 1, 31});
    hl::setup::date(f->datePicker("DTPicker2"), {2023, 1, 31});
    hoy(c.hoy);
    // Three step names must give the same range. The pickers are set to the 31st once per case, so
    // the first step starts from there and the other two from the dates it left.
    for (const char* nombre : {"FILTRO-FECHAS", "HABILITAR-FECHAS", "HABILITA-FECHAS"}) {
      paso(nombre);
      EXPECT_EQ(f->datePicker("DTPicker1").value(), c.desde);
      EXPECT_EQ(f->datePicker("DTPicker2").value(), c.hoy);
    }
    limpiarParametros(*f);
    // The cut-off uses the start picker alone: it takes today, its caption changes and the end
    // picker is disabled. The reset before it removes what the range steps left on the panel.
    paso("FILTRO-CORTE");
    EXPECT_EQ(f->datePicker("DTPicker1").value(), c.hoy);
    EXPECT_EQ(f->label("LblFecini").caption(), "Corte");
    EXPECT_FALSE(f->datePicker("DTPicker2").enabled());
    // The report year is the first four characters of today, so "2024/02/29" gives "2024".
    EXPECT_EQ(camposInformes().ano.str(), std::string(c.hoy).substr(0, 4));
    paso("FILTRO-CERTIFICADOS");
    EXPECT_EQ(f->datePicker("DTPicker3").value(), c.hoy);
    EXPECT_EQ(items(*f, "CboTipCer"), (std::vector<std::string>{"Renta", "IVA", "CREE", "ICA"}));
    // Position 0 means that nothing is chosen: the list is filled but the user still has to pick a
    // certificate.
    EXPECT_EQ(f->combo("CboTipCer").position(), 0);
    // The reset puts the start date's caption back.
    limpiarParametros(*f);
    EXPECT_EQ(f->label("LblFecini").caption(), "Desde ");
  }
}

TEST_F(PasosTest, YearStepAndThePickersChangeKeepTheReportYear) {
  hoy("2024/02/29");
  paso("FILTRO-ANO");
  EXPECT_EQ(f->scrollBar("VsbAno").value(), 2024);
  EXPECT_EQ(f->text("TxtAno").text(), "2024");
  EXPECT_EQ(f->text("TxtAno").backColor(), f->blanco());
  // Moving the bar rewrites the year box, here from 2024 to 2031.
  hl::scroll(*f, "VsbAno", 2031);
  EXPECT_EQ(f->text("TxtAno").text(), "2031");
  paso("FILTRO-FECHAS");
  // A new start date carries its year into the report year as well, which replaces the one the
  // year step and the bar had set.
  hl::pickDate(*f, "DTPicker1", "2027/03/07");
  EXPECT_EQ(camposInformes().ano.str(), "2027");
  EXPECT_EQ(camposInformes().fechaInicial.str(), "2027/03/07");
  paso("FILTRO-NIVEL");
  hl::scroll(*f, "VsbNivel", 1);
  EXPECT_EQ(f->text("TxtNivel").text(), "1");
  // The level shown stops at 12, although the bar is asked for 40.
  hl::scroll(*f, "VsbNivel", 40);
  EXPECT_EQ(f->text("TxtNivel").text(), "12");
}

TEST_F(PasosTest, SmallEventsKeepTheirFieldsAndOthersRunNothing) {
  paso("FILTRO-ESTADOS");
  EXPECT_EQ(items(*f, "CboEstado").size(), 6u);
  EXPECT_EQ(f->combo("CboEstado").text(), "");
  hl::choose(*f, "CboEstado", "Sin despachar, Sin Facturar");
  // The field has a fixed width: the 27 characters of the entry are followed by three blanks, 30
  // in all. A comparison with its text must count them.
  EXPECT_EQ(camposInformes().estadoPedido.str(), "Sin despachar, Sin Facturar   ");
  clic(*f, "Terceros");
  // Moving to another report blanks the field, so a state chosen for one report does not carry
  // over to the next.
  EXPECT_TRUE(camposInformes().estadoPedido.isBlank());

  camposInformes().familiaComprobante = "CTB";
  paso("FILTRO-COMPROBANTES");
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb) VALUES "
      "(?, 'NC', 'Nota contable de ajustes por diferencia en cambio', 1)",
      {kEmpresa});
  // The step ran once before the voucher type existed; this second run reads the table again and
  // picks up the new row. Its entry is at index 1, and the tooltip repeats the full text of the
  // chosen entry, which may be wider than the box.
  paso("FILTRO-COMPROBANTES");
  hl::chooseIndex(*f, "CboTipoCom", 1);
  EXPECT_EQ(f->combo("CboTipoCom").toolTip(),
            "NC    - Nota contable de ajustes por diferencia en cambio");

  // A change of the end date, or Return in the first account, runs nothing.
  paso("FILTRO-FECHAS");
  paso("FILTRO-CUENTAS");
  // This date serves as a marker. If a change of the end date ran the handler of the start date,
  // the field would be overwritten and the next check would fail.
  camposInformes().fechaInicial = "2020/01/01";
  hl::pickDate(*f, "DTPicker2", "2021/05/06");
  EXPECT_EQ(camposInformes().fechaInicial.str(), "2020/01/01");
  // The first account stays as typed. Only the end account is filled up on Return, as
  // TheEndAccountIsFilledWithNines shows.
  hl::type(*f, "TxtCtaIni", "11");
  hl::focus(*f, "TxtCtaIni");
  hl::press(*f, forms::vk::kReturn);
  EXPECT_EQ(f->text("TxtCtaIni").text(), "11");
}

// The voucher types a family lists: the electronic notes alone, with the
// invoices, or every type of the company for a family with no condition.
TEST_F(PasosTest, EachVoucherFamilyListsItsTypes) {
  // The debit note's mark is a lower-case 'd' and the credit note's an upper-case 'C'; both must
  // count as notes. The type CD is neither invoice nor note, so only the family without a
  // condition lists it.
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_fac_tiponot) VALUES "
      "(?, 'FV', 'Factura', 1, ''), (?, 'NC', 'Nota crédito', 0, 'C'), "
      "(?, 'ND', 'Nota débito', 0, 'd'), (?, 'CD', 'Diario', 0, '')",
      {kEmpresa, kEmpresa, kEmpresa, kEmpresa});
  struct Caso {
    const char* familia;
    std::vector<std::string> codigos;
  };
  const Caso casos[] = {
      {"NOT", {"NC", "ND"}},
      {"FAC", {"FV", "NC", "ND"}},
      {"XYZ", {"CD", "FV", "NC", "ND"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.familia);
    camposInformes().familiaComprobante = c.familia;
    paso("FILTRO-COMPROBANTES");
    std::vector<std::string> codigos;
    // The blank entry is left out, and two characters are enough because the codes inserted here
    // are two letters long. Sorting afterwards keeps the check independent of the list's order.
    for (const std::string& e : items(*f, "CboTipoCom"))
      if (!e.empty()) codigos.push_back(e.substr(0, 2));
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, c.codigos);
  }
}

TEST_F(PasosTest, TheEndAccountIsFilledWithNines) {
  paso("FILTRO-CUENTAS");
  struct Caso {
    const char* escrito;
    const char* queda;
  };
  // The result has 20 characters. "1105" gains sixteen nines, a blank inside the code also becomes
  // a nine ("11 05" begins "11905"), an empty box becomes twenty nines, and a 21st digit is cut
  // off.
  for (const Caso& c :
       {Caso{"1105", "11059999999999999999"}, Caso{"11 05", "11905999999999999999"},
        Caso{"", "99999999999999999999"}, Caso{"12345678901234567890", "12345678901234567890"},
        Caso{"123456789012345678901", "12345678901234567890"}}) {
    hl::type(*f, "TxtCtaFin", c.escrito);
    hl::focus(*f, "TxtCtaFin");
    hl::press(*f, forms::vk::kReturn);
    EXPECT_EQ(f->text("TxtCtaFin").text(), c.queda) << c.escrito;
  }
}

TEST_F(PasosTest, TaxFormsFollowTheYearOnlyForTheirTitle) {
  root().execute(
      "INSERT INTO mae_trib_cab (empresa, trib_id, trib_formato, trib_version, trib_ano, "
      "trib_nombre) VALUES (?, 12, '1001', '10', 2024, 'Pagos y abonos'), "
      "(?, 3, '2', '', 2023, 'Formulario dos'), (?, 40, '1001', '9', 2023, 'Pagos anterior')",
      {kEmpresa, kEmpresa, kEmpresa});
  hoy("2024/05/01");
  camposInformes().titulo = "Formularios/Formatos Tributarios";
  paso("FILTRO-FORMULARIOS");
  EXPECT_EQ(f->label("LblTipoCom").caption(), "Formularios/Formatos Tributarios");
  ASSERT_EQ(items(*f, "CboTipoCom").size(), 3u);
  EXPECT_EQ(f->combo("CboTipoCom").position(), 0);
  const std::string e = items(*f, "CboTipoCom")[0];
  // Columns count from 1. The first 20 show the format and its version; this row has no version,
  // so its year 2023 is shown instead. The id follows at 130 with eleven digits, the format at 145
  // and the version at 170, where code can read them back without parsing the visible text.
  EXPECT_EQ(entrada::campo(e, 1, 20), "2 (ver-2023)");
  EXPECT_EQ(entrada::campo(e, 21, 100), "Formulario dos");
  EXPECT_EQ(entrada::campo(e, 130, 11), "00000000003");
  EXPECT_EQ(entrada::campo(e, 145, 20), "2");
  // The rows come out with ids 3, 40 and 12, so the list is neither in trib_id order nor in text
  // order of the format, which would put "1001" before "2".
  EXPECT_EQ(entrada::campo(items(*f, "CboTipoCom")[1], 1, 20), "1001 (ver-9)");
  EXPECT_EQ(entrada::campo(items(*f, "CboTipoCom")[2], 170, 5), "10");

  paso("FILTRO-ANO");  // the year's boxes, as a title with a year offers them
  hl::type(*f, "TxtAno", "2024");
  // Under this exact title, a move of the bar also sets the report year and loads the list again
  // with nothing chosen. The forms of 2023 and 2024 are still listed under 2030.
  hl::scroll(*f, "VsbAno", 2030);
  EXPECT_EQ(camposInformes().ano.str(), "2030");
  EXPECT_EQ(items(*f, "CboTipoCom").size(), 3u);
  EXPECT_EQ(f->combo("CboTipoCom").position(), 0);

  // A title that merely begins with the tax title does not count. The list is emptied by hand so
  // that a reload would show, and the report year must stay at 2030 while the bar goes to 2031.
  camposInformes().titulo = "Formularios/Formatos Tributarios y otros";
  f->combo("CboTipoCom").clear();
  hl::scroll(*f, "VsbAno", 2031);
  EXPECT_TRUE(items(*f, "CboTipoCom").empty());
  EXPECT_EQ(camposInformes().ano.str(), "2030");
}

TEST_F(PasosTest, TheBranchListFollowsTheUsersOwnBranch) {
  root().execute(
      "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, '01', 'Principal'), "
      "(?, '02', 'Norte'), (?, '03', 'Sur')",
      {kEmpresa, kEmpresa, kEmpresa});
  struct Caso {
    const char* tipo;
    const char* propia;
    const char* titulo;
    std::vector<std::string> filas;
    int elegida;
  };
  const std::string usr = "USR   - REGISTROS DE USUARIO";
  // With no branch of their own, users get a blank entry and all branches. With one, type U gets
  // that row alone and type A also the blank. An own branch that is not in the table leaves the
  // list empty and nothing chosen. The USR entry is added for "Cierre de Ventas" exactly, not for
  // the longer title that begins with it.
  const Caso casos[] = {
      {"U",
       "",
       "Auxiliar por Sucursal",
       {"", "02    - Norte", "01    - Principal", "03    - Sur"},
       1},
      {"U", "02", "Auxiliar por Sucursal", {"02    - Norte"}, 1},
      {"A", "02", "Auxiliar por Sucursal", {"", "02    - Norte"}, 1},
      {"U", "77", "Auxiliar por Sucursal", {}, 0},
      {"U",
       "",
       "Cierre de Ventas",
       {"", "02    - Norte", "01    - Principal", "03    - Sur", usr},
       1},
      {"U",
       "",
       "Cierre de Ventas Detallado",
       {"", "02    - Norte", "01    - Principal", "03    - Sur"},
       1},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + "/" + c.propia + "/" + c.titulo);
    // The step's result depends on these three shared values, so they must be set before it runs.
    // The reset between them and the step clears what the previous case left on the panel.
    linkageUsuario().tipo = c.tipo;
    linkageDefaultInv().sucursal = c.propia;
    camposInformes().titulo = c.titulo;
    limpiarParametros(*f);
    paso("FILTRO-SUCURSALES");
    // The list is sorted as it shows; what counts is which rows it holds.
    auto filas = items(*f, "CboSuc");
    auto esperadas = c.filas;
    std::sort(filas.begin(), filas.end());
    std::sort(esperadas.begin(), esperadas.end());
    EXPECT_EQ(filas, esperadas);
    EXPECT_EQ(f->combo("CboSuc").position(), c.elegida);
  }
}

TEST_F(PasosTest, EntryLayoutsCutLongValuesAndPadShortOnes) {
  const std::string nombre120(120, 'n');
  const std::string n100(100, 'n');
  root().execute("INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (?, 'NORTE', ?)",
                 {kEmpresa, nombre120.substr(0, 100)});
  root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (?, 'P', 'Puente')",
                 {kEmpresa});
  root().execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (?, 1, 'Central'), "
      "(?, 12, 'Norte')",
      {kEmpresa, kEmpresa});
  root().execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (?, '12345678901234567890', 'F')",
      {kEmpresa});
  root().execute(
      "INSERT INTO presup_cab (empresa, cab_id, presup_ano, presup_nom) VALUES "
      "(?, 7, 2024, 'Gastos'), (?, 123456, 2024, 'Inversión'), (?, 8, 2023, 'Viejo')",
      {kEmpresa, kEmpresa, kEmpresa});
  // Only third parties linked with tvinc_vincid 5 should be listed as sellers, so number 55,
  // linked with 2, must not appear.
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (12345678, 'Vendedora'), "
      "(99999999999999, 'Grande'), (55, 'Solo empleado')");
  root().execute(
      "INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES (12345678, 5), "
      "(99999999999999, 5), (55, 2)");

  paso("FILTRO-ZONAS");
  EXPECT_EQ(items(*f, "CboZon"),
            (std::vector<std::string>{"", std::string("NORTE - ").append(n100)}));
  paso("FILTRO-PROYECTOS");
  EXPECT_EQ(items(*f, "CboProy"), (std::vector<std::string>{"", "P     - Puente"}));
  paso("FILTRO-BODEGAS");
  // Warehouse numbers are padded to four digits, so 1 shows as 0001. The step captions CboCen as
  // the last warehouse but leaves it empty until a first one is chosen.
  EXPECT_EQ(items(*f, "CboSuc"), (std::vector<std::string>{"", "0001 - Central", "0012 - Norte"}));
  EXPECT_TRUE(items(*f, "CboCen").empty());
  EXPECT_EQ(f->label("LblSuc").caption(), "Bodega Inicial");
  EXPECT_EQ(f->label("LblCen").caption(), "Bodega Final");
  paso("FILTRO-FAMILIAS");
  EXPECT_EQ(items(*f, "CboFam")[1], "12345678901234567890 - F");
  paso("FILTRO-VENDEDORES");
  // The name takes 100 columns and the number follows with 18 digits: 12345678 gets ten leading
  // zeros, and 99999999999999 gets four.
  EXPECT_EQ(items(*f, "CboVen"),
            (std::vector<std::string>{"", rellenado("Grande", 94, "000099999999999999"),
                                      rellenado("Vendedora", 91, "000000000012345678")}));
  // The budget list follows the report year, so the budget of 2023 stays out of both runs.
  camposInformes().ano = 2024;
  // The filter step and the budget titles' step name the list each its way.
  for (const auto& [nombre, caption] : {std::pair{"FILTRO-PRESUPUESTOS", "Presupuestos"},
                                        {"HABILITAR-PRESUPUESTO", "Presupuesto"}}) {
    SCOPED_TRACE(nombre);
    paso(nombre);
    EXPECT_EQ(f->label("LblTipoCom").caption(), caption);
    EXPECT_EQ(items(*f, "CboTipoCom"),
              (std::vector<std::string>{"0007 - Gastos", "123456 - Inversión"}));
    EXPECT_EQ(f->combo("CboTipoCom").position(), 0);
  }
  // A budget id has at least four digits but is never cut: 7 shows as 0007, and 123456 is read
  // back whole.
  EXPECT_EQ(entrada::idPresupuesto(items(*f, "CboTipoCom")[1]), 123456u);

  // Layouts by themselves: over-long values are cut at their columns.
  EXPECT_EQ(entrada::codigoNombre("ABCDEFG", nombre120), std::string("ABCDE - ").append(n100));
  EXPECT_EQ(entrada::clasificacion(std::string(25, 'c'), "x"), std::string(20, 'c') + " - x");
  EXPECT_EQ(entrada::productoPorNombre(nombre120, "COD"), n100 + " - COD");
  EXPECT_EQ(entrada::nombreCodigo("Vendedor", "5"), rellenado("Vendedor", 92, "5"));
  EXPECT_EQ(entrada::bodega(1, "Central"), "0001 - Central");
  // Unlike a budget id, a warehouse number above four digits keeps its last four, so 12345 shows
  // as 2345.
  EXPECT_EQ(entrada::bodega(12345, "X"), "2345 - X");
  EXPECT_EQ(entrada::vendedor("V", 123456789012345678ull),
            rellenado("V", 99, "123456789012345678"));
  // The name fills columns 1 to 100, " - " takes 101 to 103, the code has 20 columns from 104, and
  // after another " - " the levels begin at 127. The six digits of 110505 therefore need 14 blanks
  // behind them.
  EXPECT_EQ(entrada::cuenta("Caja", "110505", "CG"),
            rellenado("Caja", 96, " - 110505") + std::string(14, ' ') + " - CG");
  EXPECT_EQ(entrada::campo(entrada::cuenta("Caja", "110505", "CG"), 104, 20), "110505");
  // An empty entry gives an empty value, so a cut can be made when the blank row is chosen.
  EXPECT_EQ(entrada::campo("", 1, 20), "");
}

TEST_F(PasosTest, TheLastWarehouseListFollowsTheFirstForItsTitles) {
  root().execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (?, 1, 'Central'), "
      "(?, 5, 'Norte'), (?, 12, 'Sur')",
      {kEmpresa, kEmpresa, kEmpresa});
  struct Caso {
    const char* titulo;
    bool rellena;
  };
  // The title is compared whole, but a trailing blank makes no difference: "Saldo de Mercancías "
  // still fills the list, while "Saldo de Mercancías Separa" does not.
  for (const Caso& c :
       {Caso{"Saldo de Mercancías", true}, Caso{"Auxiliar - Kárdex", true},
        // The two limits' panels show the range but keep the last warehouse list
        // empty: their reports take a blank last warehouse as every one after the first.
        Caso{"Productos bajo saldo Mínimo", false}, Caso{"Productos sobre saldo Máximo", false},
        Caso{"Auxiliar por Sucursal", false}, Caso{"Saldo de Mercancías ", true},
        Caso{"Saldo de Mercancías Separa", false}}) {
    SCOPED_TRACE(c.titulo);
    camposInformes().titulo = c.titulo;
    limpiarParametros(*f);
    paso("FILTRO-BODEGAS");
    // The last warehouse may be the first one itself or a later one, so choosing 5 leaves out
    // warehouse 1 and keeps 5 and 12 after the blank.
    hl::choose(*f, "CboSuc", "0005 - Norte");
    if (c.rellena)
      EXPECT_EQ(items(*f, "CboCen"), (std::vector<std::string>{"", "0005 - Norte", "0012 - Sur"}));
    else
      EXPECT_TRUE(items(*f, "CboCen").empty());
    if (!c.rellena) continue;
    hl::chooseIndex(*f, "CboSuc", 0);  // blank: every warehouse
    EXPECT_EQ(items(*f, "CboCen").size(), 4u);
  }
}

TEST_F(PasosTest, TheProductListFollowsFamilyAndOrder) {
  root().execute(
      "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (?, 'ASE', 'Aseo'), "
      "(?, 'BEB', 'Bebidas')",
      {kEmpresa, kEmpresa});
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) VALUES "
      "(?, 'B2', 'Agua', 'BEB'), (?, 'B1', 'Zumo', 'BEB'), (?, 'A1', 'Jabón', 'ASE')",
      {kEmpresa, kEmpresa, kEmpresa});
  paso("FILTRO-FAMILIAS");
  paso("FILTRO-GRUPOS");
  paso("FILTRO-PRODUCTOS");
  // The code's place depends on the order option: by code it opens the entry, by name it comes at
  // 104, after 100 columns of name and " - ".
  auto codigos = [&] {
    std::vector<std::string> r;
    for (const auto& e : items(*f, "CboProd"))
      r.push_back(f->option("OptProdCod").value() ? entrada::campo(e, 1, 20)
                                                  : entrada::campo(e, 104, 20));
    return r;
  };
  // A1 is the only product of ASE, so the steps have left that family in effect before the test
  // chooses one.
  EXPECT_EQ(codigos(), (std::vector<std::string>{"", "A1"}));
  hl::choose(*f, "CboFam", items(*f, "CboFam")[2]);
  EXPECT_EQ(codigos(), (std::vector<std::string>{"", "B1", "B2"}));
  hl::click(*f, "OptProdNom");
  EXPECT_EQ(codigos(), (std::vector<std::string>{"", "B2", "B1"}));  // Agua before Zumo
  EXPECT_EQ(f->combo("CboProd").position(), 0);
  hl::chooseIndex(*f, "CboFam", 0);
  // The blank family lifts the filter: the three products and the blank entry make four.
  EXPECT_EQ(codigos().size(), 4u);
  // A family text that is no code lists nothing.
  forms::headless::setup::addItem(f->combo("CboFam"), "Agrupar solo Familias");
  hl::choose(*f, "CboFam", "Agrupar solo Familias");
  EXPECT_EQ(codigos(), std::vector<std::string>{""});
}

TEST_F(PasosTest, CashAndBankAccountsOfTheStartDatesYear) {
  // Each row beyond the expected ones breaks one condition of the cash list: 110510 is not marked
  // as cash, 1105 is a summary account, and "Caja vieja" belongs to 2023.
  root().execute(
      "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_tipo_caja, "
      "puc_tipo_banco) VALUES (?, 2024, '110505', 'Caja general', 'CG', 'Aux', 1, 0), "
      "(?, 2024, '110510', 'Caja menor', 'CM', 'Aux', 0, 0), "
      "(?, 2024, '1105', 'Caja', '', 'May', 1, 0), "
      "(?, 2023, '110505', 'Caja vieja', '', 'Aux', 1, 0), "
      "(?, 2024, '111005', 'Banco uno', 'B1', 'Aux', 0, 1), "
      "(?, 2024, '112005', 'Ahorros', 'B2', 'Aux', 0, 1)",
      {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
  paso("FILTRO-FECHAS");  // the cash titles' dates come first
  hl::pickDate(*f, "DTPicker1", "2024/06/01");
  paso("FILTRO-CAJAS");
  EXPECT_EQ(f->label("LblTipoCom").caption(), "Cuentas de Caja");
  ASSERT_EQ(items(*f, "CboTipoCom").size(), 1u);
  // The entry shows the name, the code at 104 and its levels at 127.
  EXPECT_EQ(entrada::campo(items(*f, "CboTipoCom")[0], 1, 100), "Caja general");
  EXPECT_EQ(entrada::campo(items(*f, "CboTipoCom")[0], 104, 20), "110505");
  EXPECT_EQ(entrada::campo(f->combo("CboTipoCom").code(0), 104, 20), "110505");
  // Positions count from 1, with 0 for nothing chosen, while code() counts rows from 0. Position 1
  // here is the single cash account.
  EXPECT_EQ(f->combo("CboTipoCom").position(), 1);
  EXPECT_EQ(camposInformes().ano.str(), "2024");
  paso("FILTRO-BANCOS");
  ASSERT_EQ(items(*f, "CboTipoCom").size(), 2u);
  // Ahorros comes first although its code, 112005, is the higher one, so the bank list is ordered
  // by name and not by code.
  EXPECT_EQ(entrada::campo(f->combo("CboTipoCom").code(0), 1, 100), "Ahorros");
  hl::pickDate(*f, "DTPicker1", "2030/06/01");
  paso("FILTRO-CAJAS");
  EXPECT_TRUE(items(*f, "CboTipoCom").empty());
  EXPECT_EQ(f->combo("CboTipoCom").position(), 0);  // row 1 of none: nothing chosen
}

TEST_F(PasosTest, LabelTemplatesComeFromTheReportsFolderInAnyCase) {
  const auto carpeta = folder() / "programa";
  std::filesystem::create_directories(carpeta / "Reportes");
  // OTRO.KWX has the wrong beginning and MAEBAR.TXT the wrong extension, so neither is listed. The
  // other two match whatever their case, and keep it in the list.
  for (const char* n : {"MAEBAR01.KWX", "maebar02.kwx", "OTRO.KWX", "MAEBAR.TXT"})
    std::ofstream(carpeta / "Reportes" / n) << "page size=letter\n";
  // The program folder may be given with or without its final slash.
  for (std::string ruta : {carpeta.string(), carpeta.string() + "/"}) {
    SCOPED_TRACE(ruta);
    linkagePathTeskal().ruta = ruta;
    f->combo("CboFormato").clear();
    paso("FILTRO-FORMATOS");
    EXPECT_EQ(items(*f, "CboFormato"), (std::vector<std::string>{"MAEBAR01.KWX", "maebar02.kwx"}));
    EXPECT_EQ(f->combo("CboFormato").position(), 0);
  }
  limpiarParametros(*f);
  EXPECT_TRUE(items(*f, "CboFormato").empty());
}

}  // namespace
}  // namespace teskal::erp::reports::testing
