// The masters browser's categories of particular taxes and kinds of company:
// their buttons, lists, rights, record forms, deletes and the contract export.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "masters/frmmae_fixture.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/setup.h"

namespace teskal::masters::testing {
namespace {

using Filas = std::vector<std::string>;

// Shared ground for the tests below. SetUp empties the special tables, a test calls especiales()
// when it wants rows, sets the company kind with empresaDeTipo(), and then opens the form with
// abrir(). Order matters: the tests set the linkage's company before the form opens, since which
// buttons show depends on it. Changes and counts go through root(), so a test can look at the
// tables independently of what the form's grid says.
class FrmmaeEspeciales : public FrmmaeTest {
 protected:
  void SetUp() override {
    FrmmaeTest::SetUp();
    // Whole tables are emptied, not just company 1's rows, because several later counts have no
    // company filter. The base SetUp runs first; these deletes add to whatever it prepares.
    for (const char* t :
         {"mae_ico", "mae_tributos", "mae_productos_trib", "mae_trib_cab", "mae_trib_det",
          "mae_trib_cta", "mae_produccion_estados", "mae_produccion_estadosfam", "mae_gds",
          "mae_tipoviaje", "mae_destino", "mae_lumb_contratos", "mae_lumb_contratos_lineas",
          "proph_mae_coef", "proph_mae_inm", "mae_cajapos", "mae_instrumental",
          "mae_instrumental_mov"})
      root().execute(std::string("DELETE FROM ") + t);
    for (const char* f : {"FRMMAELUMB", "FRMMAEQUOV", "FRMMAECOE", "FRMMAEINM1", "FRMMAEPRES",
                          "FRMTRIBUTARIA", "FRMMAEGDS", "FRMMAETIPV", "FRMMAEDEST", "FRMMAEINMWZ"})
      h.standIn("MASTERDESK", f);
  }

  // Company 1's special masters, with a few rows of company 2 that no list of
  // company 1 may show.
  void especiales() {
    // The base rows come first: the zone NORTE, the families ALIMENTOS and BEBIDAS, the third
    // parties behind the contracts and the products P1 and P2 are not inserted here, yet the tests
    // below expect them.
    datos();
    // Order by code is 00, 05, 19 and by name EXCLUIDO, GENERAL, REDUCIDA, so the two options give
    // different lists. Company 2 repeats code 19 to catch a statement that forgets the company.
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, nombre) VALUES (1, '19', 'GENERAL'), "
        "(1, '05', 'REDUCIDA'), (1, '00', 'EXCLUIDO'), (2, '19', 'OTRA')");
    root().execute(
        "INSERT INTO mae_ico (empresa, cod, nombre) VALUES (1, '08', 'RESTAURANTES'), "
        "(1, '04', 'TELEFONIA')");
    // Three traps in one insert: 01X begins with 01, so a delete by prefix would take both;
    // CODLARGO is longer than the five characters the list shows; and company 2 owns an 01 too.
    root().execute(
        "INSERT INTO mae_tributos (empresa, codigo, nombre) VALUES (1, '01', 'BOLSAS'), "
        "(1, '01X', 'AZUCARADAS'), (1, 'CODLARGO', 'COMBUSTIBLE SOBRETASA'), (2, '01', 'OTRA')");
    // By format, 300 precedes 350; by name, IVA precedes RETENCION. Both orders therefore put id
    // 38 before 37, while an order by id would reverse them.
    root().execute(
        "INSERT INTO mae_trib_cab (empresa, trib_id, trib_formato, trib_version, trib_nombre) "
        "VALUES (1, 37, '350', '1', 'RETENCION EN LA FUENTE'), (1, 38, '300', '2', 'IVA'), "
        "(2, 39, '110', '1', 'RENTA OTRA')");
    root().execute(
        "INSERT INTO mae_trib_det (trib_id, dtrib_id, dtrib_renglon) VALUES (37, 1, '27'), "
        "(37, 2, '28'), (39, 3, '40')");
    root().execute(
        "INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf) VALUES (1, '2365', '2365'), "
        "(2, '2367', '2367'), (3, '2408', '2408')");
    // Codes 3 and 12 tell number order from text order, where "12" would come before "3". State 20
    // gets no family below, and state 12 gets two, so a plain join would list it twice.
    root().execute(
        "INSERT INTO mae_produccion_estados (empresa, estp_cod, estp_nom) VALUES (1, 3, 'CORTE'), "
        "(1, 12, 'ARMADO'), (1, 20, 'SIN FAMILIA'), (2, 3, 'OTRA')");
    // Company 2 puts its own state 3 in F2. Without the company in the condition, CORTE could turn
    // up under BEBIDAS, where only ARMADO belongs.
    root().execute(
        "INSERT INTO mae_produccion_estadosfam (empresa, estpf_cod, estpf_fam) VALUES "
        "(1, 3, 'F1'), (1, 12, 'F1'), (1, 12, 'F2'), (2, 3, 'F2')");
    // Codes and names run in opposite directions, so each order option gives a list of its own: A,
    // B by code and ALFA, ZETA by name.
    for (const char* t : {"mae_gds", "mae_tipoviaje", "mae_destino"})
      root().execute(std::string("INSERT INTO ") + t +
                     " (empresa, cod, nombre) VALUES (1, 'B', 'ALFA'), (1, 'A', 'ZETA')");
    // C-3 has third party 0, to show a contract without a name. C-2 is withdrawn: the list still
    // shows it, the export does not.
    root().execute(
        "INSERT INTO mae_lumb_contratos (empresa, cto_num, cto_estado, cto_nit) VALUES "
        "(1, 'C-1', 'Activo', 900000001), (1, 'C-2', 'Retirado', 123456789), "
        "(1, 'C-3', 'Activo', 0), (2, 'C-9', 'Activo', 900000001)");
    // The names are numbers kept as text. Sorted as text, "10" would precede "2"; the zone box
    // must show 2 first.
    root().execute(
        "INSERT INTO mae_zonas (empresa, cod, nombre) VALUES (1, 'Z10', '10'), (1, 'Z2', '2')");
    // Z2-099 goes in after Z2-101, so a list in insertion order would not match the expected one.
    root().execute(
        "INSERT INTO proph_mae_inm (empresa, cod, zona, numero, modelo) VALUES "
        "(1, 'Z2-101', 'Z2', '101', 'M1'), (1, 'Z10-5', 'Z10', '5', 'M2'), "
        "(1, 'Z2-099', 'Z2', '099', 'M1')");
    root().execute(
        "INSERT INTO proph_mae_coef (empresa, cod, nom) VALUES (1, 'M2', 'APARTAMENTO'), "
        "(1, 'M1', 'LOCAL')");
  }

  // Reads the first field of the first row, so the statement must return one; a COUNT(*) without
  // grouping does so even when nothing matches.
  long long cuenta(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return rs.field(std::size_t{0}).int64();
  }
  // Row 0 is the header. Each column becomes "title:width", so one comparison covers titles,
  // widths and number of columns; an untitled column of no width reads ":0".
  static Filas cabecera(const FRMMAE& f) {
    Filas r;
    const auto& g = f.grid("TAB-MAE");
    for (int c = 0; c < g.cols(); ++c)
      r.push_back(g.textMatrix(0, c) + ":" + std::to_string(g.colWidth(c)));
    return r;
  }
  static std::string registros(const FRMMAE& f) { return f.label("TxtRegistros").caption(); }
  // Changes the shared linkage record, not a form. The tests call it before abrir(), and a form
  // opened earlier is not expected to follow it.
  void empresaDeTipo(const char* tipo) { linkageEmpresa().tipo = tipo; }
};

// Each category by code and by name: title, columns and widths, rows.
TEST_F(FrmmaeEspeciales, EachSpecialListByCodeAndByName) {
  especiales();
  empresaDeTipo("zaraveva");
  struct Caso {
    const char* boton;
    const char* titulo;
    Filas columnas;
    Filas porCodigo, porNombre;
  };
  // Rows are written as filas() returns them, the first two cells joined by a bar. That is why the
  // tax forms show id and format, and why CODLARGO appears as CODLA, its first five characters. By
  // name, 01X AZUCARADAS comes before 01 BOLSAS.
  const Caso casos[] = {
      {"AMCButton18",
       "TARIFAS DE IVA",
       {"Código:500", "Descripción de la Tarifa de IVA:7900"},
       {"00|EXCLUIDO", "05|REDUCIDA", "19|GENERAL"},
       {"00|EXCLUIDO", "19|GENERAL", "05|REDUCIDA"}},
      {"AMCButton22",
       "TARIFAS DE IMPUESTO AL CONSUMO",
       {"Código:500", "Descripción de la Tarifa de IVA:7900"},
       {"04|TELEFONIA", "08|RESTAURANTES"},
       {"08|RESTAURANTES", "04|TELEFONIA"}},
      {"AMCButton30",
       "TRIBUTOS",
       {"Código:500", "Descripción del Tributo:7900"},
       {"01|BOLSAS", "01X|AZUCARADAS", "CODLA|COMBUSTIBLE SOBRETASA"},
       {"01X|AZUCARADAS", "01|BOLSAS", "CODLA|COMBUSTIBLE SOBRETASA"}},
      {"AMCButton25",
       "FORMULARIOS Y FORMATOS TRIBUTARIOS",
       {"ID:1000", "Código:1000", "Versión:1000", "Nombre:7400"},
       {"38|300", "37|350"},
       {"38|300", "37|350"}},
      {"AMCButton27",
       "SISTEMAS GLOBALES DE DISTRIBUCION",
       {"Código:1000", "Nombre del GDS:7400"},
       {"A|ZETA", "B|ALFA"},
       {"B|ALFA", "A|ZETA"}},
      {"AMCButton28",
       "TIPOS DE VIAJE",
       {"Código:1000", "Nombre del Tipo de Viaje:7400"},
       {"A|ZETA", "B|ALFA"},
       {"B|ALFA", "A|ZETA"}},
      {"AMCButton29",
       "DESTINOS",
       {"Código:1000", "Nombre del Destino:7400"},
       {"A|ZETA", "B|ALFA"},
       {"B|ALFA", "A|ZETA"}},
      {"AMCButton23",
       "MODELOS DE INMUEBLES",
       {"Código:1000", "Descripción del Coeficiente:7400"},
       {"M1|LOCAL", "M2|APARTAMENTO"},
       {"M2|APARTAMENTO", "M1|LOCAL"}},
  };
  // One form serves all the cases, so each category has to replace the title, columns and rows the
  // one before it left behind.
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    // The previous case ended ordered by name, and the option outlives a change of category, so it
    // is put back before the list is asked for.
    hl::click(*f, "OptCod");
    hl::click(*f, c.boton);
    EXPECT_EQ(f->label("LBL-MAE").caption(), c.titulo);
    EXPECT_EQ(cabecera(*f), c.columnas);
    EXPECT_EQ(filas(*f), c.porCodigo);
    EXPECT_EQ(registros(*f), std::to_string(c.porCodigo.size()));
    // The pattern's columns sit at the top left of their cells (the grid's
    // alignment code 0), not vertically centred.
    if (std::string(c.boton) != "AMCButton25") {
      // The tax forms are left out of this check: they show whatever alignment the list before
      // them left, which the next test pins.
      for (int col = 0; col < static_cast<int>(c.columnas.size()); ++col) {
        EXPECT_EQ(f->grid("TAB-MAE").colAlignment(col), forms::Align::LeftTop) << col;
      }
    }
    EXPECT_FALSE(f->control("CBO-CAT").visible());
    EXPECT_FALSE(f->control("TXT-ANO").visible());
    EXPECT_FALSE(f->menu("MnuLumbWeb").visible());
    // The option by itself lists the current category again; no category button is pressed between
    // the two orders.
    hl::click(*f, "OptNom");
    EXPECT_EQ(filas(*f), c.porNombre);
  }
  // The tax forms: four cells, the year box not filtering them.
  hl::click(*f, "OptCod");
  // Row 1 is form 300 and row 2 form 350, so the cells read below belong to id 37.
  hl::click(*f, "AMCButton25");
  const auto& g = f->grid("TAB-MAE");
  EXPECT_EQ(g.textMatrix(2, 2), "1");
  EXPECT_EQ(g.textMatrix(2, 3), "RETENCION EN LA FUENTE");
  EXPECT_EQ(f->label("LBL-CAT").caption(), "Categorías");
  hl::click(*f, "AMCButton30");
  EXPECT_EQ(f->label("LBL-CAT").caption(), "Tributos");
  // The travel agency's three leave it as it was.
  for (const char* boton : {"AMCButton27", "AMCButton28", "AMCButton29"}) {
    hl::click(*f, boton);
    EXPECT_EQ(f->label("LBL-CAT").caption(), "Tributos") << boton;
  }
}

// The other taxes name the step that failed; the tax forms name none of their
// own, so their count names the step the form set last, and their columns keep
// only the cell kinds.
TEST_F(FrmmaeEspeciales, TheOtherTaxesNameTheFailingStepAndTheTaxFormsTheLastOne) {
  especiales();
  auto f = abrir();
  // Only the name column goes missing, and only around the click. It is put back before the first
  // ASSERT, because a failed ASSERT leaves the test at once and would leave the table altered for
  // the tests that follow.
  root().execute("ALTER TABLE mae_tributos RENAME COLUMN nombre TO nombre_tributo");
  hl::click(*f, "AMCButton30");
  root().execute("ALTER TABLE mae_tributos RENAME COLUMN nombre_tributo TO nombre");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  // rfind from position 0 can match only at the start, so the text must begin with the named step;
  // whatever follows it is left open.
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método CARGA REGISTROS", 0), 0u)
      << h.messages[0].text;
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 1);

  // With the company column gone the count itself fails. The step it names was set by the failed
  // list above, so the two clicks must stay in this order.
  root().execute("ALTER TABLE mae_trib_cab RENAME COLUMN empresa TO empresa_x");
  hl::click(*f, "AMCButton25");
  root().execute("ALTER TABLE mae_trib_cab RENAME COLUMN empresa_x TO empresa");
  // Message 0 belongs to the other taxes, so message 1 is the first from the tax forms. Further
  // messages are allowed.
  ASSERT_GE(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].text.rfind("Se generó error en el Método CARGA REGISTROS", 0), 0u)
      << h.messages[1].text;

  hl::click(*f, "AMCButton18");  // the pattern's settings: left top, blank format
  hl::click(*f, "AMCButton25");
  const auto& g = f->grid("TAB-MAE");
  EXPECT_EQ(g.colType(0), forms::Grid::ColType::Number);
  EXPECT_EQ(g.colType(1), forms::Grid::ColType::Text);
  EXPECT_EQ(g.colAlignment(1), forms::Align::LeftTop);
}

// A server warning (code word 1) is shown neither by the count nor by the
// list: the other taxes read through a view that raises one.
TEST_F(FrmmaeEspeciales, AServerWarningOnTheCountIsNotShown) {
  especiales();
  // Undoes the table swap on any way out of the test, a failed ASSERT included. The view goes
  // first, since the real table cannot take its name back while the view holds it, and the
  // function goes last, once no view uses it.
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() {
      c.execute("DROP VIEW IF EXISTS mae_tributos");
      c.execute("RENAME TABLE mae_tributos_real TO mae_tributos");
      c.execute("DROP FUNCTION IF EXISTS teskal_prueba_aviso");
    }
  };
  // Reading the view calls the function, which signals error number 1 instead of returning. RETURN
  // 0 is not reached, but the server refuses a function without a RETURN.
  root().execute(
      "CREATE OR REPLACE FUNCTION teskal_prueba_aviso() RETURNS INT BEGIN SIGNAL SQLSTATE "
      "'45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; RETURN 0; END");
  root().execute("RENAME TABLE mae_tributos TO mae_tributos_real");
  // Declared as soon as the real table has been renamed, so a failure to create the view is undone
  // as well. The form is declared later and therefore destroyed before the tables are swapped
  // back.
  Restaurar restaurar{root()};
  root().execute(
      "CREATE VIEW mae_tributos AS SELECT * FROM mae_tributos_real WHERE teskal_prueba_aviso() = "
      "0");
  auto f = abrir();
  hl::click(*f, "AMCButton30");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // Just the header: the signal stops the rows from being read, and the user is told nothing.
  EXPECT_EQ(f->grid("TAB-MAE").rows(), 1);
}

// The travel agency's lists name no step of their own: a failed count names
// the step the form set last, here the other taxes' failed load.
TEST_F(FrmmaeEspeciales, TheTravelListsCountNamesTheStepSetLast) {
  especiales();
  empresaDeTipo("zaraveva");
  auto f = abrir();
  // First a failure in the other taxes, to leave their step behind in the form. The travel lists
  // then have something to repeat.
  root().execute("ALTER TABLE mae_tributos RENAME COLUMN nombre TO nombre_tributo");
  hl::click(*f, "AMCButton30");
  root().execute("ALTER TABLE mae_tributos RENAME COLUMN nombre_tributo TO nombre");
  ASSERT_EQ(h.messages.size(), 1u);
  // The first entry spells out std::pair to fix the element type; the bare braces after it are
  // converted to that type.
  for (const auto& [boton, tabla] : {std::pair{"AMCButton27", "mae_gds"},
                                     {"AMCButton28", "mae_tipoviaje"},
                                     {"AMCButton29", "mae_destino"}}) {
    SCOPED_TRACE(boton);
    // Messages are cleared on each turn so that message 0 is this list's own. The step held by the
    // form is not cleared, and all three lists are expected to name it.
    h.messages.clear();
    root().execute(std::string("ALTER TABLE ") + tabla + " RENAME COLUMN empresa TO empresa_x");
    hl::click(*f, boton);
    root().execute(std::string("ALTER TABLE ") + tabla + " RENAME COLUMN empresa_x TO empresa");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método CARGA REGISTROS", 0), 0u)
        << h.messages[0].text;
  }
}

// Contracts have one order whichever option is chosen, by the third party's name: an empty name,
// then BETA LTDA, then ZAPATA LUIS. By code, C-1 would come first. The export menu item appears
// with them.
TEST_F(FrmmaeEspeciales, ContractsAndInstrumentsKeepTheirOwnOrder) {
  especiales();
  empresaDeTipo("Lumbrasca");
  auto f = abrir();
  hl::click(*f, "AMCButton20");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "CONTRATOS DE RENTA");
  EXPECT_EQ(cabecera(*f),
            (Filas{"Código:2000", "Nombre o Descripción del Contrato:5400", "Estado:1000"}));
  // By third party's name, one without a third party first with no name.
  EXPECT_EQ(filas(*f), (Filas{"C-3|", "C-1|BETA LTDA", "C-2|ZAPATA LUIS"}));
  EXPECT_EQ(f->grid("TAB-MAE").textMatrix(3, 2), "Retirado");
  EXPECT_TRUE(f->menu("MnuLumbWeb").visible());
  hl::click(*f, "OptNom");
  EXPECT_EQ(filas(*f), (Filas{"C-3|", "C-1|BETA LTDA", "C-2|ZAPATA LUIS"}));
}

// Instruments by code whatever the order option, the third column empty.
TEST_F(FrmmaeEspeciales, InstrumentsListedByCode) {
  especiales();
  empresaDeTipo("Quorvantis");
  root().execute(
      "INSERT INTO mae_instrumental (empresa, cod, nombre, estado) VALUES "
      "(1, 'PINZA-02', 'ALFA PINZA', 'Disponible'), (1, 'BISTURI-10', 'ZETA BISTURI', "
      "'Remisionado'), (1, 'CODIGO-DE-VEINTE-CAR', 'SEPARADOR', 'Disponible'), "
      "(2, 'AAA', 'OTRA EMPRESA', 'Disponible')");
  auto f = abrir();
  // The names would give another order, with ALFA PINZA first, so this list can only come from the
  // codes. The twenty-character code must show whole, unlike the other taxes' codes, which are cut
  // to five.
  const Filas esperadas = {"BISTURI-10|ZETA BISTURI", "CODIGO-DE-VEINTE-CAR|SEPARADOR",
                           "PINZA-02|ALFA PINZA"};
  for (const char* orden : {"OptNom", "OptCod"}) {
    SCOPED_TRACE(orden);
    hl::click(*f, orden);
    hl::click(*f, "AMCButton21");
    EXPECT_EQ(f->label("LBL-MAE").caption(), "INSTRUMENTAL QUIRURGICO");
    EXPECT_EQ(cabecera(*f),
              (Filas{"Código:2000", "Nombre o Descripción del Instrumental:6400", ":0"}));
    EXPECT_EQ(filas(*f), esperadas);
    EXPECT_EQ(registros(*f), "3");
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(f->grid("TAB-MAE").textMatrix(r, 2), "");
    EXPECT_TRUE(f->menu("MnuLumbWeb").visible());
  }
  // The loop ended ordered by code. Changing the option with the list already on screen must leave
  // the rows as they are.
  hl::click(*f, "OptNom");
  EXPECT_EQ(filas(*f), esperadas);
}

// The count goes through the box's picture, with its thousands.
TEST_F(FrmmaeEspeciales, ALongListsCountShowsItsThousands) {
  especiales();
  empresaDeTipo("Quorvantis");
  // The recursive query counts from 1 to 40 and is crossed with itself: 40 x 40 = 1600
  // instruments, their codes kept apart by the pair of numbers.
  root().execute(
      "INSERT INTO mae_instrumental (empresa, cod, nombre, estado) "
      "WITH RECURSIVE n (i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
      "SELECT 1, CONCAT('I-', a.i, '-', b.i), 'PINZA', 'Disponible' FROM n a CROSS JOIN n b");
  auto f = abrir();
  hl::click(*f, "AMCButton21");
  EXPECT_EQ(registros(*f), "1,600");
}

// The points of sale: the button stays hidden; shown, it lists the company's
// registers by their whole code or by description.
TEST_F(FrmmaeEspeciales, PointsOfSaleByCodeAndByName) {
  especiales();
  // Names and codes again run in opposite directions, and CAJA09 belongs to company 2, so it must
  // not appear.
  root().execute(
      "INSERT INTO mae_cajapos (id, empresa, caja_descripcion) VALUES "
      "('CAJA02', 1, 'ALMACEN CENTRO'), ('CAJA01', 1, 'ZONA NORTE'), ('CAJA09', 2, 'OTRA')");
  auto f = abrir();
  ASSERT_FALSE(f->pictureButton("AMCButton19").visible());
  // No path of the form shows it; its Click still lists the registers.
  hl::setup::visible(f->pictureButton("AMCButton19"), true);
  hl::click(*f, "OptCod");
  hl::click(*f, "AMCButton19");
  // The code is two characters wide, so its trailing blank is part of the comparison.
  EXPECT_EQ(f->categoriaActual(), "1 ");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "PUNTOS DE VENTA");
  EXPECT_EQ(cabecera(*f), (Filas{"Código:1000", "Descripción del Punto de Venta:7400"}));
  EXPECT_EQ(filas(*f), (Filas{"CAJA01|ZONA NORTE", "CAJA02|ALMACEN CENTRO"}));
  EXPECT_EQ(registros(*f), "2");
  // The order options run no list for them: the rows stay as listed.
  root().execute("UPDATE mae_cajapos SET caja_descripcion = 'CAMBIADA' WHERE id = 'CAJA01'");
  hl::click(*f, "OptNom");
  EXPECT_EQ(filas(*f), (Filas{"CAJA01|ZONA NORTE", "CAJA02|ALMACEN CENTRO"}));
  // Pressing the button does read the table again, now with the name option in force: ALMACEN
  // CENTRO comes before CAMBIADA, so CAJA02 moves to the top.
  hl::click(*f, "AMCButton19");
  EXPECT_EQ(filas(*f), (Filas{"CAJA02|ALMACEN CENTRO", "CAJA01|CAMBIADA"}));
  EXPECT_TRUE(h.messages.empty());
}

// The family box decides the list: entry 0 is blank, 1 is ALIMENTOS and 2 is BEBIDAS. Choosing an
// entry or an order option lists again without pressing the category button.
TEST_F(FrmmaeEspeciales, ProductionStatesByFamily) {
  especiales();
  auto f = abrir();
  hl::click(*f, "AMCButton26");
  EXPECT_EQ(f->label("LBL-MAE").caption(), "ESTADOS DE PRODUCCION");
  EXPECT_TRUE(f->control("CBO-CAT").visible());
  EXPECT_TRUE(f->menu("MnuActPV").visible());
  // The first family by name, ALIMENTOS (F1), is listed at once.
  EXPECT_EQ(filas(*f), (Filas{"3|CORTE", "12|ARMADO"}));
  hl::click(*f, "OptNom");
  EXPECT_EQ(filas(*f), (Filas{"12|ARMADO", "3|CORTE"}));
  hl::chooseIndex(*f, "CBO-CAT", 2);  // BEBIDAS
  EXPECT_EQ(filas(*f), (Filas{"12|ARMADO"}));
  // The blank entry: each state with a family once, never one without.
  hl::click(*f, "OptCod");
  // State 12 belongs to F1 and F2 and must still give one row, so the count is 2 and not 3. State
  // 20 has no family row and stays out.
  hl::chooseIndex(*f, "CBO-CAT", 0);
  EXPECT_EQ(filas(*f), (Filas{"3|CORTE", "12|ARMADO"}));
  EXPECT_EQ(registros(*f), "2");
}

// The families are gone but the rows tying states to them remain. With nothing but the blank entry
// in the box, the states are listed from those rows at once, without a choice.
TEST_F(FrmmaeEspeciales, ProductionStatesOfACompanyWithoutFamilies) {
  especiales();
  root().execute("DELETE FROM mae_prod_fam WHERE empresa = 1");
  auto f = abrir();
  hl::click(*f, "AMCButton26");
  EXPECT_EQ(f->combo("CBO-CAT").listCount(), 1);
  EXPECT_EQ(filas(*f), (Filas{"3|CORTE", "12|ARMADO"}));
}

TEST_F(FrmmaeEspeciales, UnitsWaitForAZoneOrderedNumerically) {
  especiales();
  auto f = abrir();
  // Some other list has to be on screen first; otherwise there would be nothing to show that the
  // units' button leaves the grid alone.
  hl::click(*f, "AMCButton18");
  hl::click(*f, "AMCButton24");
  // The previous list stays until a zone is chosen.
  EXPECT_EQ(f->label("LBL-MAE").caption(), "TARIFAS DE IVA");
  EXPECT_EQ(f->label("LBL-CAT").caption(), "Zonas");
  EXPECT_TRUE(f->pictureButton("CMD-INMWIZ").visible());
  EXPECT_EQ(f->pictureButton("CMD-INMWIZ").top(), f->pictureButton("CMD-PUCLEG").top());
  auto& zonas = f->combo("CBO-CAT");
  // NORTE reads as 0, then "2" before "10".
  ASSERT_EQ(zonas.listCount(), 4);
  EXPECT_EQ(records::Text<50>(zonas.list(1)).trimmed(), "NORTE");
  EXPECT_EQ(records::Text<50>(zonas.list(2)).trimmed(), "2");
  EXPECT_EQ(records::Text<50>(zonas.list(3)).trimmed(), "10");
  // Entry 2 is the zone named "2", that is Z2, because the box is in number order. In text order
  // it would have been Z10.
  hl::chooseIndex(*f, "CBO-CAT", 2);
  EXPECT_EQ(f->label("LBL-MAE").caption(), "INMUEBLES");
  EXPECT_EQ(cabecera(*f),
            (Filas{"Código:1000", "Zona:1000", "Número:1000", "Modelo:1000", ":4400"}));
  // Whole codes, as the unit form is opened with them.
  EXPECT_EQ(filas(*f), (Filas{"Z2-099|Z2", "Z2-101|Z2"}));
  EXPECT_EQ(f->grid("TAB-MAE").textMatrix(1, 3), "M1");
  // The name option changes nothing for the units: 099 still heads the zone.
  hl::click(*f, "OptNom");
  EXPECT_EQ(f->grid("TAB-MAE").textMatrix(1, 2), "099");
  // The blank entry lifts the zone filter and brings the company's three units together.
  hl::chooseIndex(*f, "CBO-CAT", 0);
  EXPECT_EQ(filas(*f).size(), 3u);
  hl::click(*f, "CMD-INMWIZ");
  EXPECT_EQ(h.count("FRMMAEINMWZ"), 1);
}

// An empty list is not an error: the title and columns are still laid out and no message appears.
// The count box then reads "1" although the grid holds only its header, while elsewhere it gives
// the number of data rows.
TEST_F(FrmmaeEspeciales, AnEmptyOrMissingTableShowsTheHeaderAndOne) {
  especiales();
  // Company 3 owns none of the rows inserted above. The kind is set as well because the
  // instruments' button shows only for that one.
  linkageEmpresa().codigo = 3;
  empresaDeTipo("Quorvantis");
  auto f = abrir();
  for (const char* b :
       {"AMCButton18", "AMCButton22", "AMCButton30", "AMCButton25", "AMCButton23", "AMCButton21"}) {
    SCOPED_TRACE(b);
    hl::click(*f, b);
    EXPECT_EQ(f->grid("TAB-MAE").rows(), 1);
    EXPECT_EQ(registros(*f), "1");
  }
  EXPECT_EQ(f->label("LBL-MAE").caption(), "INSTRUMENTAL QUIRURGICO");
  EXPECT_EQ(f->grid("TAB-MAE").cols(), 3);
  EXPECT_TRUE(h.messages.empty());
}

// The buttons by company kind, in the right-hand column without overlapping.
TEST_F(FrmmaeEspeciales, TheCompanyKindShowsItsButtons) {
  struct Caso {
    const char* tipo;
    Filas visibles;
  };
  const Caso casos[] = {
      {"zaraveva", {"AMCButton27", "AMCButton28", "AMCButton29"}},
      {"Lumbrasca", {"AMCButton20"}},
      {"Quorvantis", {"AMCButton21"}},
      {"General", {}},
  };
  // The buttons that depend on the kind. Each one is checked against every kind, so a button left
  // visible for the wrong company fails too.
  const Filas propios = {"AMCButton20", "AMCButton21", "AMCButton27", "AMCButton28", "AMCButton29"};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    empresaDeTipo(c.tipo);
    auto f = abrir();
    for (const std::string& b : propios)
      EXPECT_EQ(f->pictureButton(b).visible(),
                std::find(c.visibles.begin(), c.visibles.end(), b) != c.visibles.end())
          << b;
    EXPECT_FALSE(f->pictureButton("AMCButton19").visible());
    // Tops of the buttons already seen in this column. Two of them do not overlap when their tops
    // are at least one height apart, so each new button is compared with all the earlier ones.
    std::vector<int> arriba;
    for (const Categoria& cat : categorias()) {
      const auto& b = f->pictureButton(cat.boton);
      // Hidden buttons may share a place, since they are not seen together; only the visible ones
      // in the column at left 800 count.
      if (!b.visible() || b.left() != 800) continue;
      for (int t : arriba) EXPECT_GE(std::abs(t - b.top()), b.height()) << cat.boton;
      arriba.push_back(b.top());
      EXPECT_LE(b.top() + b.height(), f->height()) << cat.boton;
    }
    for (const char* b : {"AMCButton23", "AMCButton24", "AMCButton25", "AMCButton26"})
      EXPECT_TRUE(f->pictureButton(b).visible()) << b;
    f->close();
  }
}

// A restricted user's add, edit and delete commands: each category's own on a
// form just opened; on one form, a refusal stays while it is open.
TEST_F(FrmmaeEspeciales, RightsPerCategory) {
  especiales();
  empresaDeTipo("zaraveva");
  usuario("luis", "U");
  for (const char* o : {"1F", "1G", "1H", "1K", "12"}) permiso(o, "");
  // The actions are 1 to add, 2 to edit and 3 to delete, as the cases below show. Tariffs and
  // other taxes share option 1F, and the travel lists share 12, so a single permission decides
  // several categories.
  permiso("1F", "2");
  permiso("1G", "3");
  for (const char* a : {"1", "2", "3"}) permiso("1H", a);
  permiso("1K", "1");
  permiso("12", "2");
  struct Caso {
    const char* boton;
    bool adicionar, editar, borrar;
  };
  // The delete menu item has to follow the delete button, or a refused user could still delete
  // from the menu.
  const auto comprobar = [](const FRMMAE& f, const Caso& c) {
    EXPECT_EQ(f.pictureButton("AMCButton6").enabled(), c.adicionar);
    EXPECT_EQ(f.pictureButton("AMCButton7").enabled(), c.editar);
    EXPECT_EQ(f.pictureButton("AMCButton8").enabled(), c.borrar);
    EXPECT_EQ(f.menu("MNU-BORRAR").enabled(), c.borrar);
  };
  // The models and the units have everything enabled although no permission was given for them:
  // they ask for none.
  const Caso casos[] = {
      {"AMCButton18", false, true, false}, {"AMCButton30", false, true, false},
      {"AMCButton22", false, false, true}, {"AMCButton25", true, true, true},
      {"AMCButton26", true, false, false}, {"AMCButton27", false, true, false},
      {"AMCButton29", false, true, false}, {"AMCButton23", true, true, true},
      {"AMCButton24", true, true, true},
  };
  // A new form for each case, because a refusal made by one category would otherwise carry over to
  // the next.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    auto f = abrir();
    hl::click(*f, c.boton);
    comprobar(*f, c);
    f->close();
  }
  // Here the order is the test. Option 1F does grant edit, yet AMCButton18 shows it disabled,
  // because the first click had already refused it: a category can take a command away but not
  // give it back.
  const Caso seguidos[] = {
      {"AMCButton22", false, false, true},   // 1G: delete only
      {"AMCButton25", false, false, true},   // 1H grants all: nothing comes back
      {"AMCButton18", false, false, false},  // 1F refuses delete
      {"AMCButton23", false, false, false},  // asks nothing, keeps what was left
  };
  auto f = abrir();
  for (const Caso& c : seguidos) {
    SCOPED_TRACE(std::string("seguidos ") + c.boton);
    hl::click(*f, c.boton);
    comprobar(*f, c);
  }
}

// Double click, Edit and the typed code send the row's record to its form.
TEST_F(FrmmaeEspeciales, EachRecordOpensInItsForm) {
  especiales();
  empresaDeTipo("zaraveva");
  struct Caso {
    const char* boton;
    const char* forma;
    int fila;
    const char* codigo;  // as VARIABLES-A-ENVIAR carries it
    bool tecleado;
  };
  // The rows assume the code order of a form just opened. A production state travels as nine
  // digits, so 12 becomes "000000012".
  const Caso casos[] = {
      {"AMCButton18", "FRMMAEIVA", 2, "05", true},
      {"AMCButton22", "FRMMAEICO", 1, "04", false},
      {"AMCButton30", "FRMMAETRIBUTO", 2, "01X", false},
      {"AMCButton25", "FRMTRIBUTARIA", 1, "38", false},
      {"AMCButton26", "FRMMAEPRES", 2, "000000012", false},
      {"AMCButton27", "FRMMAEGDS", 1, "A", false},
      {"AMCButton28", "FRMMAETIPV", 2, "B", false},
      {"AMCButton29", "FRMMAEDEST", 1, "A", false},
      {"AMCButton23", "FRMMAECOE", 1, "M1", false},
  };
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    hl::click(*f, c.boton);
    enviados.clear();
    ficha(c.forma);
    hl::dblClickCell(*f, "TAB-MAE", c.fila, 0);
    ficha(c.forma);
    hl::click(*f, "AMCButton7");
    records::Digits<4> fila;
    fila = c.fila;
    // The record is one letter, the code padded to twenty characters and the row in four digits.
    // For the first case: E, then 05 and eighteen blanks, then 0002.
    const std::string esperado = "E" + records::Text<20>(c.codigo).str() + fila.str();
    EXPECT_EQ(enviados, (Filas{esperado, esperado}));
    // Counts accumulate across the cases, so the typed code is judged by the difference. Only the
    // first case is expected to open its form that way; for the others the count must stay put.
    const int antes = h.count(c.forma);
    if (c.tecleado) ficha(c.forma);
    hl::type(*f, "TXT-CODAB", c.codigo);
    hl::click(*f, "CMD-CODAB");
    EXPECT_EQ(h.count(c.forma), antes + (c.tecleado ? 1 : 0));
  }
  // The units and contracts forms open by double click too.
  hl::click(*f, "AMCButton24");
  // Units are not listed until a zone is chosen. The blank entry brings them all, so that row 1
  // exists to be double-clicked.
  hl::chooseIndex(*f, "CBO-CAT", 0);
  ficha("FRMMAEINM1");
  hl::dblClickCell(*f, "TAB-MAE", 1, 0);
  EXPECT_EQ(h.count("FRMMAEINM1"), 1);
}

TEST_F(FrmmaeEspeciales, AnAnswerRewritesItsOwnRowAboveRow9999) {
  empresaDeTipo("zaraveva");
  // seq_1_to_10001 is MariaDB's built-in sequence table. LPAD gives every code five digits, so the
  // order by code is also the order by number and row n holds code n.
  root().execute(
      "INSERT INTO mae_gds (empresa, cod, nombre) SELECT 1, LPAD(seq, 5, '0'), CONCAT('GDS ', "
      "seq) FROM seq_1_to_10001");
  auto f = abrir();
  hl::click(*f, "AMCButton27");
  ASSERT_EQ(f->grid("TAB-MAE").rows(), 10002);
  hl::clickCell(*f, "TAB-MAE", 10001, 0);
  ficha("FRMMAEGDS", "CAMBIADO", "10001", "E");
  hl::click(*f, "AMCButton7");
  // Position 21 is past the letter and the twenty characters of code. Row 10001 does not fit in
  // four digits and travels as 0001, so the number sent back cannot by itself say which row to
  // rewrite.
  EXPECT_EQ(enviados.back().substr(21), "0001");
  EXPECT_EQ(f->grid("TAB-MAE").textMatrix(10001, 1), "CAMBIADO");
  // Row 1 is what 0001 would point to if taken literally; it must keep its own name.
  EXPECT_EQ(f->grid("TAB-MAE").textMatrix(1, 1), "GDS 1");
  EXPECT_EQ(f->grid("TAB-MAE").row(), 10001);
}

// Adds the delete sequence to the special masters' fixture. Row 0 is the header, so the rows
// passed to borrar() start at 1.
class FrmmaeBorrarEspecial : public FrmmaeEspeciales {
 protected:
  void borrar(FRMMAE& f, int fila) {
    hl::clickCell(f, "TAB-MAE", fila, 0);
    // The answer is queued before the click, because the question is asked and answered while the
    // click is still running.
    h.answers.push_back(forms::mb::kYes);
    hl::click(f, "AMCButton8");
  }
};

TEST_F(FrmmaeBorrarEspecial, EachSpecialDeleteTakesItsRecordOnly) {
  especiales();
  root().execute("INSERT INTO mae_produccion_estadosusr (estpf_cod, estpf_usr) VALUES (3, 'ana')");
  root().execute(
      "INSERT INTO mae_produccion_estadosfamcbo (estpf_cod, estpf_codfam, estpf_codcbo, "
      "estpf_valcbo) VALUES (3, 'F1', 1, 'A')");
  struct Caso {
    const char* boton;
    int fila;
    const char* quedan;  // the company's rows left
    long long filas;
  };
  // Each statement leaves out the code that should go, so deleting the wrong row lowers the count.
  // For IVA, row 1 is 00 and the statement counts 05 and 19, hence 2; had 05 gone instead, it
  // would give 1.
  const Caso casos[] = {
      {"AMCButton18", 1, "SELECT COUNT(*) FROM mae_iva WHERE empresa = 1 AND cod <> '00'", 2},
      {"AMCButton22", 2, "SELECT COUNT(*) FROM mae_ico WHERE cod <> '08'", 1},
      // "01" goes, "01X" beside it stays; company 2's "01" too.
      {"AMCButton30", 1, "SELECT COUNT(*) FROM mae_tributos WHERE codigo <> '01' OR empresa = 2",
       3},
      {"AMCButton26", 1, "SELECT COUNT(*) FROM mae_produccion_estados WHERE empresa = 1", 2},
  };
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    // The row numbers in the table hold for the code order only.
    hl::click(*f, "OptCod");
    hl::click(*f, c.boton);
    const int antes = f->grid("TAB-MAE").rows();
    borrar(*f, c.fila);
    EXPECT_EQ(f->grid("TAB-MAE").rows(), antes - 1);
    EXPECT_EQ(cuenta(c.quedan), c.filas);
  }
  // Three are left in the whole table: 05 and 19 of company 1, and company 2's own 19.
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_iva"), 3);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_tributos WHERE codigo = '01X'"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_tributos WHERE codigo = '01' AND empresa = 2"), 1);
  // The state went alone: its family, user and value rows stay; company 2's
  // state 3 stayed.
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_produccion_estadosfam WHERE estpf_cod = 3"), 2);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_produccion_estadosusr WHERE estpf_cod = 3"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_produccion_estadosfamcbo WHERE estpf_cod = 3"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_produccion_estados WHERE estp_cod = 3"), 1);
}

// An instrument goes by its whole code, only the company's; the history of
// its dispatches stays.
TEST_F(FrmmaeBorrarEspecial, AnInstrumentGoesByItsWholeCode) {
  especiales();
  empresaDeTipo("Quorvantis");
  // PINZA is the beginning of PINZA-02 and is also a code of company 2, so a delete by prefix or
  // without the company would take too much.
  root().execute(
      "INSERT INTO mae_instrumental (empresa, cod, nombre) VALUES (1, 'PINZA', 'PINZA'), "
      "(1, 'PINZA-02', 'PINZA DOS'), (2, 'PINZA', 'OTRA EMPRESA')");
  root().execute(
      "INSERT INTO mae_instrumental_mov (empresa, cod, mov_estado) VALUES (1, 'PINZA', "
      "'Remisionado')");
  auto f = abrir();
  hl::click(*f, "AMCButton21");
  ASSERT_EQ(filas(*f), (Filas{"PINZA|PINZA", "PINZA-02|PINZA DOS"}));
  borrar(*f, 1);
  EXPECT_EQ(filas(*f), (Filas{"PINZA-02|PINZA DOS"}));
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_instrumental WHERE empresa = 1 AND cod = 'PINZA'"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_instrumental WHERE cod = 'PINZA-02'"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_instrumental WHERE empresa = 2"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_instrumental_mov"), 1);
  EXPECT_TRUE(h.messages.size() == 1) << h.messages.back().text;  // the question only
}

// A tax form goes alone: its lines and their accounts are not touched.
TEST_F(FrmmaeBorrarEspecial, ATaxFormGoesAlone) {
  especiales();
  // Counted before the delete and compared afterwards, so the test does not depend on how many
  // lines and accounts especiales() inserts.
  const long long lineas = cuenta("SELECT COUNT(*) FROM mae_trib_det");
  const long long cuentas = cuenta("SELECT COUNT(*) FROM mae_trib_cta");
  auto f = abrir();
  hl::click(*f, "AMCButton25");
  // The row is confirmed before deleting: form 350, id 37, comes after 300.
  ASSERT_EQ(f->grid("TAB-MAE").textMatrix(2, 0), "37");
  borrar(*f, 2);
  EXPECT_EQ(filas(*f), (Filas{"38|300"}));
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_trib_cab WHERE trib_id = 37"), 0);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_trib_det"), lineas);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_trib_cta"), cuentas);
  // Company 2's form, typed in as another company's row, is never touched.
  hl::setup::cell(f->grid("TAB-MAE"), 1, 0, "39");
  // Only form 38 is left, and its cell now reads 39. The question is answered yes, and still
  // nothing of company 2 may go.
  borrar(*f, 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_trib_cab WHERE trib_id = 39"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_trib_det WHERE trib_id = 39"), 1);
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_trib_cta WHERE dtrib_id = 3"), 1);
}

// Nothing is looked for before the delete: a tariff, tax or subgroup that
// products name goes, and the products keep naming it.
TEST_F(FrmmaeBorrarEspecial, ARecordAProductNamesGoesAndTheProductKeepsItsCode) {
  especiales();
  // P1 names both the tariff and the consumption tax, and P2 the other tax through its own table,
  // so each delete below has a product pointing at its record.
  root().execute("UPDATE mae_productos SET art_iva = '19', art_ico = '08' WHERE art_codigo = 'P1'");
  root().execute(
      "INSERT INTO mae_productos_trib (empresa, trib_codigo, trib_codt) VALUES (1, 'P2', '01')");
  struct Caso {
    const char* boton;
    int fila;
    const char* quedan;  // the rows left of that table
    long long filas;
    const char* producto;  // the product still naming the code
  };
  // No order option is pressed here, so the rows rely on the code order of a form just opened: row
  // 3 of the tariffs is 19, the one P1 names.
  const Caso casos[] = {
      {"AMCButton18", 3, "SELECT COUNT(*) FROM mae_iva WHERE empresa = 1", 2,
       "SELECT COUNT(*) FROM mae_productos WHERE art_iva = '19'"},
      {"AMCButton22", 2, "SELECT COUNT(*) FROM mae_ico", 1,
       "SELECT COUNT(*) FROM mae_productos WHERE art_ico = '08'"},
      {"AMCButton30", 1, "SELECT COUNT(*) FROM mae_tributos WHERE empresa = 1", 2,
       "SELECT COUNT(*) FROM mae_productos_trib WHERE trib_codt = '01'"},
      {"AMCButton16", 1, "SELECT COUNT(*) FROM mae_prod_sub", 0,
       "SELECT COUNT(*) FROM mae_productos WHERE art_sub = 'S1'"},
  };
  auto f = abrir();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.boton);
    hl::click(*f, c.boton);
    const int antes = f->grid("TAB-MAE").rows();
    // Leaves the earlier questions out, so that exactly one message means this delete asked and
    // then reported nothing.
    h.messages.clear();
    borrar(*f, c.fila);
    EXPECT_EQ(h.messages.size(), 1u) << h.messages.back().text;  // the question only
    EXPECT_EQ(f->grid("TAB-MAE").rows(), antes - 1);
    EXPECT_EQ(cuenta(c.quedan), c.filas);
    EXPECT_GE(cuenta(c.producto), 1);
  }
}

// Clicks delete directly instead of calling borrar(), since no question is expected and an answer
// should not be queued. A row is selected first, so having nothing to delete cannot be the reason
// for the silence.
TEST_F(FrmmaeBorrarEspecial, CategoriesWithoutDeleteAskNothing) {
  especiales();
  empresaDeTipo("zaraveva");
  auto f = abrir();
  for (const char* b : {"AMCButton27", "AMCButton28", "AMCButton29", "AMCButton23"}) {
    hl::click(*f, b);
    hl::clickCell(*f, "TAB-MAE", 1, 0);
    hl::click(*f, "AMCButton8");
  }
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM proph_mae_coef"), 2);
}

// Gives each test an empty folder to export into. The process id is in its name, so test programs
// running at the same time do not share it.
class FrmmaeExportar : public FrmmaeEspeciales {
 protected:
  void SetUp() override {
    FrmmaeEspeciales::SetUp();
    carpeta =
        std::filesystem::temp_directory_path() / ("frmmae_exportar_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, before the folder is
    // made again.
    std::filesystem::remove_all(carpeta);
    std::filesystem::create_directories(carpeta);
  }
  void TearDown() override {
    std::filesystem::remove_all(carpeta);
    FrmmaeEspeciales::TearDown();
  }
  // Read as binary so the line ends are compared byte for byte. A file that cannot be opened also
  // gives an empty string, so a test that expects an empty file must check separately that it
  // exists.
  static std::string leer(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::filesystem::path carpeta;
};

TEST_F(FrmmaeExportar, TheActiveContractsLinesByServiceNumber) {
  especiales();
  empresaDeTipo("Lumbrasca");
  // The comma in the name must reach the file with a backslash before it, or it would read as one
  // more field.
  root().execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'EQ1', "
      "'IMPRESORA, LASER')");
  // The lines try one rule each. 1 carries a backslash and a line break to escape; 2 repeats
  // service S2 of the same contract and is not written; 3 names equipment with no product, so its
  // name is empty, and goes first because S1 precedes S2; 4 hangs from a withdrawn contract and 5
  // from company 2, so neither is written. The doubled backslashes pass first through C++ and then
  // through SQL: the stored serial is SER\1.
  root().execute(
      "INSERT INTO mae_lumb_contratos_lineas (lcto_id, empresa, cto_num, lcto_equipo, "
      "lcto_num_servicio, lcto_serie, lcto_contacto, lcto_telefono, lcto_ubicacion) VALUES "
      "(1, 1, 'C-1', 'EQ1', 'S2', 'SER\\\\1', 'ANA', '300', 'PISO 2\\nOFICINA'), "
      "(2, 1, 'C-1', 'EQ9', 'S2', 'SEGUNDA', 'X', 'X', 'X'), "
      "(3, 1, 'C-1', 'EQ9', 'S1', 'SER2', 'LUIS', '301', 'BODEGA'), "
      "(4, 1, 'C-2', 'EQ1', 'S0', 'RETIRADO', '', '', ''), "
      "(5, 2, 'C-9', 'EQ1', 'S0', 'OTRA', '', '', '')");
  auto f = abrir();
  hl::click(*f, "AMCButton20");
  const auto archivo = carpeta / "contratos.txt";
  // The path the save dialog will return. It is queued before the menu click, because the dialog
  // opens during it.
  h.files.push_back(archivo.string());
  hl::menu(*f, "MnuLumbWeb");
  EXPECT_EQ(h.dialogs.back().title, "Archivos para Exportación Contratos a Web");
  EXPECT_EQ(h.dialogs.back().filter, "Archivos de Texto|*.txt");
  EXPECT_EQ(leer(archivo),
            "900000001,EQ9,,SER2,S1,LUIS,301,BODEGA\n"
            "900000001,EQ1,IMPRESORA\\, LASER,SER\\\\1,S2,ANA,300,PISO 2\\\nOFICINA\n");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(forms::mousePointer(), forms::pointer::kDefault);

  // The path is offered again; cancelling writes nothing.
  std::filesystem::remove(archivo);
  // No path is queued this time, which stands for cancelling. The file was removed just before, so
  // finding one would mean the export had written it again.
  hl::menu(*f, "MnuLumbWeb");
  EXPECT_EQ(h.dialogs.back().fileName, archivo.string());
  EXPECT_FALSE(std::filesystem::exists(archivo));
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmmaeExportar, APathWithBackslashesIsWrittenAsChosenAndAFailedWriteIsTold) {
  especiales();
  empresaDeTipo("Lumbrasca");
  auto f = abrir();
  hl::click(*f, "AMCButton20");
  // On Linux a backslash is an ordinary character in a file name. Turned into a slash, the path
  // would point into a folder that does not exist.
  const auto archivo = carpeta / "con\\barra.txt";
  h.files.push_back(archivo.string());
  hl::menu(*f, "MnuLumbWeb");
  // Existence is checked on its own because leer() gives the same empty text for a missing file.
  EXPECT_TRUE(std::filesystem::exists(archivo));
  EXPECT_EQ(leer(archivo), "");  // no lines: the file is there, empty

  // The folder no_hay was never created, so the file cannot be opened for writing.
  h.files.push_back((carpeta / "no_hay" / "x.txt").string());
  hl::menu(*f, "MnuLumbWeb");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages.back().title, "Teskal - Exportación Contratos a Web");
  EXPECT_NE(h.messages.back().text.find("No se pudo escribir el archivo"), std::string::npos);
  // The pointer must return to normal after a failed write as well as after a good one.
  EXPECT_EQ(forms::mousePointer(), forms::pointer::kDefault);
}

// From an ordinary user's own session account: the new tables list and delete.
TEST_F(FrmmaeEspeciales, AnOrdinarySessionListsAndDeletes) {
  especiales();
  empresaDeTipo("zaraveva");
  // Signs in before granting, because the grants take the user's name from the linkage, and before
  // opening the form, which works with that session.
  signIn(uniqueId("mae"), "U");
  // Option 12 covers the travel lists and 1F the other taxes. Models and units get no grant, since
  // they ask for none.
  for (const char* o : {"12", "1F"})
    for (const char* a : {"", "1", "2", "3"}) grant(linkageUsuario().usuario.trimmed(), "op", o, a);
  auto f = abrir();
  hl::click(*f, "AMCButton27");
  EXPECT_EQ(filas(*f), (Filas{"A|ZETA", "B|ALFA"}));
  hl::click(*f, "AMCButton23");
  EXPECT_EQ(filas(*f).size(), 2u);
  hl::click(*f, "AMCButton24");
  hl::chooseIndex(*f, "CBO-CAT", 0);
  EXPECT_EQ(filas(*f).size(), 3u);
  // Row 1 is 01, leaving 01X and CODLARGO. The count is read through root(), so it shows what the
  // session's delete really did to the table.
  hl::click(*f, "AMCButton30");
  hl::clickCell(*f, "TAB-MAE", 1, 0);
  h.answers.push_back(forms::mb::kYes);
  hl::click(*f, "AMCButton8");
  EXPECT_EQ(cuenta("SELECT COUNT(*) FROM mae_tributos WHERE empresa = 1"), 2);
  EXPECT_TRUE(h.messages.size() == 1) << h.messages.back().text;
}

}  // namespace
}  // namespace teskal::masters::testing
