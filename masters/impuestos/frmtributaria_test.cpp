// The tax-form form and its two pickers on a fresh database: a new tax form
// with DIAN lines and account ranges, the refused header check closing the
// form with nothing stored, a stored form shown, changed and stored in one transaction, and
// work rows that belong to one opening.
#include "masters/impuestos/frmtributaria.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/impuestos/frmtricta.h"
#include "masters/impuestos/frmtriref.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "tests/support/session_test.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;
using forms::vk::kDelete;
using forms::vk::kInsert;

class FrmtributariaTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"mae_trib_cab", "mae_trib_det", "mae_trib_cta", "tmp_trib_cta", "mae_puc"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "EMPRESA DE PRUEBA";
    linkageUsuario().usuario = "ana";
    variablesAEnviar().clear();
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_gru, "
        "puc_ma) VALUES "
        "(1, 2024, '24000000000000000000', '11000000000000000000', 'IMPUESTOS', 'Cre', 'Bal', "
        "'May'),"
        "(1, 2024, '24080000000000000000', '11200000000000000000', 'IVA', 'Cre', 'Bal', 'May'),"
        "(1, 2024, '24080100000000000000', '11220000000000000000', 'IVA GENERADO', 'Cre', 'Bal', "
        "'Aux'),"
        "(1, 2024, '24080500000000000000', '11220000000000000000', 'IVA DESCONTABLE', 'Deb', "
        "'Bal', 'Aux'),"
        "(1, 2024, '41000000000000000000', '11000000000000000000', 'INGRESOS', 'Cre', 'GyP', "
        "'May'),"
        "(1, 2023, '11000000000000000000', '11000000000000000000', 'OTRO AÑO', 'Deb', 'Bal', "
        "'May')");
  }

  std::shared_ptr<FRMTRIBUTARIA> abrir(const std::string& modo = "N", const std::string& id = "") {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = id;
    // By name, as the masters browser opens it: the pickers are of its library.
    return std::dynamic_pointer_cast<FRMTRIBUTARIA>(h.open("FRMTRIBUTARIA", "MASTERDESK.DLL").form);
  }

  // The picker's answers: the reference line of row `fila`; the account rows.
  void renglon(int fila) {
    h.script("FRMTRIREF", [fila](forms::Form& f) { hl::dblClickCell(f, "TABRENGLON", fila, 0); });
  }
  void cuentas(std::vector<int> filas) {
    h.script("FRMTRICTA", [filas](forms::Form& f) {
      // Rows a person chooses with Ctrl.
      for (int r : filas) hl::clickCell(f, "TABCUENTAS", r, 0, forms::shift::kCtrl);
    });
  }

  std::string consulta(const std::string& sql) {
    data::Recordset rs(root(), sql);
    std::string out;
    for (; !rs.eof(); rs.moveNext()) {
      if (!out.empty()) out += ';';
      out += rs[0].str();
    }
    return out;
  }
};

TEST_F(FrmtributariaTest, TheAccountPickerGivesTheFirstRunOfSelectedRows) {
  EXPECT_EQ(consulta("SELECT teskalmskcod2('24080100000000000000', '11220000000000000000')"),
            "240801");
  struct Caso {
    std::vector<int> filas;
    const char* desde;
    const char* hasta;
  };
  // Rows: 24, 2408, 240801, 240805, 41.
  for (const Caso& c :
       {Caso{{}, "", "99999999999999999999"}, Caso{{2}, "2408", "24089999999999999999"},
        Caso{{2, 3, 5}, "2408", "24080199999999999999"},
        Caso{{3, 4}, "240801", "24080599999999999999"}}) {
    cuentas(c.filas);
    auto f = abrir();
    hl::type(*f, "txtAno", "2024");
    hl::focus(*f, "TABCUENTA");
    hl::keyUp(*f, kInsert);
    EXPECT_EQ(lkTrictaSalida().desde.trimmed(), c.desde);
    EXPECT_EQ(lkTrictaSalida().hasta.str(), c.hasta);
  }
}

TEST_F(FrmtributariaTest, ANewTaxFormWithLinesAndRangesThroughBothPickers) {
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Formatos y Formularios Tributarios - EMPRESA DE PRUEBA");
  hl::type(*f, "txtCod", "300");
  hl::type(*f, "txtAno", "2024");
  hl::focus(*f, "txtAno");
  hl::press(*f, forms::vk::kReturn);
  auto& lineas = f->grid("TABRENGLON");
  ASSERT_GT(lineas.rows(), 2) << "the DIAN lines of form 300 in 2024";
  EXPECT_EQ(lineas.textMatrix(1, 1), "27");
  // Only the lines the user adds are kept: start from an empty grid.
  hl::setup::rows(lineas, 1);

  // The line picker closed without a choice adds nothing.
  hl::focus(*f, "TABRENGLON");
  hl::keyUp(*f, kInsert);
  EXPECT_EQ(lineas.rows(), 1);
  renglon(2);
  hl::keyUp(*f, kInsert);
  ASSERT_EQ(lineas.rows(), 2);
  EXPECT_EQ(lineas.textMatrix(1, 1), "28");
  cuentas({3});
  hl::focus(*f, "TABCUENTA");
  hl::keyUp(*f, kInsert);
  cuentas({4});
  hl::keyUp(*f, kInsert);
  auto& rangos = f->grid("TABCUENTA");
  ASSERT_EQ(rangos.rows(), 3);
  EXPECT_EQ(rangos.textMatrix(1, 0), "240801");
  EXPECT_TRUE(hl::editCell(*f, "TABCUENTA", 1, 2, "Créditos"));
  EXPECT_FALSE(rangos.colEditable(0));

  hl::type(*f, "txtNom", "DECLARACION DE IVA");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(consulta("SELECT CONCAT_WS('|', empresa, trib_formato, trib_version, trib_ano, "
                     "trib_nombre) FROM mae_trib_cab"),
            "1|300||2024|DECLARACION DE IVA");
  EXPECT_EQ(consulta("SELECT dtrib_renglon FROM mae_trib_det"), "28");
  EXPECT_EQ(consulta("SELECT CONCAT_WS('|', ctrib_ctai, ctrib_ctaf, ctrib_tacum) FROM "
                     "mae_trib_cta ORDER BY ctrib_id"),
            "240801|24080199999999999999|Créditos;240805|24080599999999999999|");
  EXPECT_EQ(consulta("SELECT COUNT(*) FROM tmp_trib_cta"), "0") << "closing takes its work rows";
}

// A range added before any line is chosen is shown and kept as a work row of
// line 0, which the store never reads.
// A refused header shows the last failing check's message, stores nothing
// and closes the form, its work rows with it.
TEST_F(FrmtributariaTest, ARefusedHeaderStoresNothingAndClosesTheForm) {
  struct Caso {
    const char* codigo;
    const char* ano;
    const char* nombre;
    const char* mensaje;
  };
  const Caso casos[] = {
      {"", "2024", "IVA", "Debe dar un código de formato o formulario"},
      {"300", "", "IVA", "Debe dar el año de vigencia del formato o formulario"},
      {"300", "2024", "", "Debe dar un nombre o descripción del formato o formulario"},
      {"", "2024", "", "Debe dar un nombre o descripción del formato o formulario"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    auto f = abrir();
    hl::type(*f, "txtCod", "300");
    hl::type(*f, "txtAno", "2024");
    renglon(1);
    hl::focus(*f, "TABRENGLON");
    hl::keyUp(*f, kInsert);
    cuentas({3});
    hl::focus(*f, "TABCUENTA");
    hl::keyUp(*f, kInsert);
    ASSERT_EQ(consulta("SELECT COUNT(*) FROM tmp_trib_cta"), "1");
    hl::type(*f, "txtCod", c.codigo);
    hl::type(*f, "txtAno", c.ano);
    hl::type(*f, "txtNom", c.nombre);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.mensaje);
    EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida información");
    EXPECT_EQ(h.messages[0].style, 16);
    h.messages.clear();
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM mae_trib_cab"), "0");
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM mae_trib_det"), "0");
    EXPECT_EQ(consulta("SELECT COUNT(*) FROM tmp_trib_cta"), "0");
  }
}

TEST_F(FrmtributariaTest, ARangeAddedWithNoLineChosenIsShownButNeverStored) {
  auto f = abrir();
  hl::type(*f, "txtCod", "300");
  hl::type(*f, "txtAno", "2024");
  hl::type(*f, "txtNom", "SIN RENGLON");
  cuentas({3});
  hl::focus(*f, "TABCUENTA");
  hl::keyUp(*f, kInsert);
  const auto& rangos = f->grid("TABCUENTA");
  ASSERT_EQ(rangos.rows(), 2);
  EXPECT_EQ(rangos.textMatrix(1, 0), "240801");
  EXPECT_EQ(consulta("SELECT tmp_row FROM tmp_trib_cta"), "0");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(consulta("SELECT COUNT(*) FROM mae_trib_cab"), "1");
  EXPECT_EQ(consulta("SELECT COUNT(*) FROM mae_trib_cta"), "0");
}

// A version that names no resolution of the reference (the company's own
// "1") matches no reference line, whatever the year: the stored form's lines
// are not shown, the picker offers none, and storing leaves them as they are.
TEST_F(FrmtributariaTest, AVersionTheReferenceDoesNotHoldShowsNoLinesAndKeepsThem) {
  root().execute(
      "INSERT INTO mae_trib_cab (empresa, trib_id, trib_formato, trib_version, trib_ano, "
      "trib_nombre) VALUES (1, 6, '350', '1', 2024, 'RETENCIONES')");
  root().execute(
      "INSERT INTO mae_trib_det (trib_id, dtrib_id, dtrib_renglon) VALUES (6, 20, '31'), "
      "(6, 21, '36')");
  auto f = abrir("E", "6");
  auto& lineas = f->grid("TABRENGLON");
  EXPECT_EQ(lineas.rows(), 1) << "the title row alone";
  int ofrecidos = -1;
  h.script("FRMTRIREF", [&](forms::Form& d) { ofrecidos = d.grid("TABRENGLON").rows() - 1; });
  hl::focus(*f, "TABRENGLON");
  hl::keyUp(*f, kInsert);
  EXPECT_EQ(ofrecidos, 0);
  EXPECT_EQ(lineas.rows(), 1);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(consulta("SELECT GROUP_CONCAT(dtrib_renglon ORDER BY dtrib_id) FROM mae_trib_det "
                     "WHERE trib_id = 6"),
            "31,36");
  EXPECT_TRUE(h.messages.empty());
}

// Without a version the picker lists the form's lines of the year; with one,
// the lines of that version (up to its first blank) whatever their year.
TEST_F(FrmtributariaTest, ThePickerListsByYearWithoutAVersionAndByVersionWithOne) {
  struct Caso {
    const char* formulario;
    const char* version;
    const char* contar;
  };
  for (const Caso& c : {
           Caso{"350", "", "dian_ano = 2024 AND dian_form = 350"},
           Caso{"350 ", "", "dian_ano = 2024 AND dian_form = 350"},
           Caso{"1001", "10", "dian_ver = '10' AND dian_form = 1001"},
           Caso{"1001", "10 otra", "dian_ver = '10' AND dian_form = 1001"},
           Caso{"350", "1", "FALSE"},
           Caso{" 350", "", "FALSE"},
       }) {
    SCOPED_TRACE(std::string(c.formulario) + "/" + c.version);
    auto& e = lkTrirefEntrada();
    e.ano = 2024;
    e.formulario = c.formulario;
    e.version = c.version;
    lkTrirefSalida().descripcion = "ANTES";
    auto d = h.open("FRMTRIREF", "MASTERDESK.DLL").form;
    const auto& g = d->grid("TABRENGLON");
    EXPECT_EQ(std::to_string(g.rows() - 1),
              consulta(std::string("SELECT COUNT(*) FROM ref_dian_formularios WHERE ") + c.contar));
    EXPECT_EQ(lkTrirefSalida().renglon.trimmed(), "0");
    hl::closeBox(*d);
    EXPECT_EQ(lkTrirefSalida().descripcion.trimmed(), "ANTES");
  }
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmtributariaTest, AStoredTaxFormIsShownChangedAndStoredWhole) {
  root().execute(
      "INSERT INTO mae_trib_cab (empresa, trib_id, trib_formato, trib_version, trib_ano, "
      "trib_nombre) VALUES (1, 5, '300', '', 2024, 'IVA')");
  root().execute(
      "INSERT INTO mae_trib_det (trib_id, dtrib_id, dtrib_renglon) VALUES (5, 10, '27'), "
      "(5, 11, '28')");
  root().execute(
      "INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum) VALUES "
      "(10, '2408', '24089999999999999999', 'Base'), (11, '240801', '24080199999999999999', "
      "'Saldo'), (11, '240805', '24080599999999999999', 'Saldo')");
  auto f = abrir("E", "5");
  EXPECT_EQ(f->text("txtNom").text(), "IVA");
  // Locked in the id's colours, the box's own.
  for (const char* n : {"TxtID", "txtCod", "txtVer", "txtAno", "txtNom"}) {
    EXPECT_TRUE(f->text(n).readOnly()) << n;
    EXPECT_EQ(f->text(n).backColor(), forms::kDefaultColor) << n;
  }
  auto& lineas = f->grid("TABRENGLON");
  ASSERT_EQ(lineas.rows(), 3);
  EXPECT_EQ(lineas.textMatrix(2, 0), "11");

  // A second opening of the same user has its own work rows.
  auto otra = abrir("E", "5");
  EXPECT_EQ(consulta("SELECT COUNT(*) FROM tmp_trib_cta"), "6");
  hl::closeBox(*otra);
  EXPECT_EQ(consulta("SELECT COUNT(*) FROM tmp_trib_cta"), "3");

  // Confirming the locked year does nothing; confirming the locked code
  // builds the value columns' list again, with what the reference holds now.
  hl::focus(*f, "txtAno");
  hl::press(*f, forms::vk::kReturn);
  EXPECT_EQ(lineas.rows(), 3);
  EXPECT_EQ(f->grid("TABCUENTA").colComboList(4), "");
  root().execute(
      "INSERT INTO ref_dian_valores (formato, version, valor, nombre) VALUES ('300', '', "
      "'99', 'PRUEBA'), ('300', '', '10', 'OTRA')");
  struct Quita {
    data::Connection& c;
    ~Quita() {
      c.execute("DELETE FROM ref_dian_valores WHERE formato = '300' AND valor IN ('10', '99')");
    }
  } quita{root()};
  hl::focus(*f, "txtCod");
  hl::press(*f, forms::vk::kReturn);
  EXPECT_EQ(f->grid("TABCUENTA").colComboList(4), "#10;OTRA|#99;PRUEBA");

  hl::clickCell(*f, "TABRENGLON", 2, 1);
  auto& rangos = f->grid("TABCUENTA");
  ASSERT_EQ(rangos.rows(), 3);
  hl::clickCell(*f, "TABCUENTA", 1, 0);
  hl::keyUp(*f, kDelete);
  EXPECT_EQ(rangos.rows(), 2);
  hl::clickCell(*f, "TABRENGLON", 1, 1);
  hl::keyUp(*f, kDelete);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(consulta("SELECT dtrib_id FROM mae_trib_det"), "11");
  EXPECT_EQ(consulta("SELECT CONCAT_WS('|', dtrib_id, ctrib_ctai) FROM mae_trib_cta "
                     "ORDER BY ctrib_id"),
            "10|2408;11|240805")
      << "a removed line leaves its ranges";
}

TEST_F(FrmtributariaTest, AFailedStoreIsToldAndLeavesNothingHalfWritten) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_trib_det FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto f = abrir();
  hl::type(*f, "txtCod", "300");
  hl::type(*f, "txtAno", "2024");
  hl::type(*f, "txtNom", "IVA");
  renglon(1);
  hl::focus(*f, "TABRENGLON");
  hl::keyUp(*f, kInsert);
  hl::click(*f, "CMD-SALVAR");
  root().execute("DROP TRIGGER prueba_falla");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_NE(h.messages[0].text.find("Graba Renglones Form"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(consulta("SELECT COUNT(*) FROM mae_trib_cab"), "0");
  EXPECT_EQ(f->grid("TABRENGLON").rows(), 2);
}

// The boxes take what is typed, whatever its length: the form uses the first
// 10 characters of the code and the version and 255 of the name; the row
// number of the line shown stands in its own box.
TEST_F(FrmtributariaTest, TheHeaderBoxesTakeLongerTextsAndTheLineNumberIsShown) {
  auto f = abrir();
  const struct {
    const char* caja;
    std::string texto;
  } casos[] = {
      {"txtCod", "300 formato"}, {"txtVer", "version 12"}, {"txtNom", std::string(260, 'N')}};
  for (const auto& c : casos) {
    hl::type(*f, c.caja, c.texto);
    EXPECT_EQ(f->text(c.caja).text(), c.texto) << c.caja;
  }
  EXPECT_TRUE(f->text("TxtRenglon").visible());
}

// The reference lines and a line's ranges pass a server warning (code 1)
// over; the reference lines end without a word on a missing table; any other
// failure is told.
TEST_F(FrmtributariaTest, TheLoadsPassAWarningOverAndTheLinesAMissingTable) {
  root().execute("CREATE OR REPLACE TABLE prueba_modo (m INT NOT NULL)");
  root().execute(
      "CREATE OR REPLACE FUNCTION prueba_falla() RETURNS INT READS SQL DATA BEGIN "
      "IF (SELECT m FROM prueba_modo) = 1 THEN "
      "SIGNAL SQLSTATE '45000' SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'; END IF; "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla'; RETURN 0; END");
  // The table `tabla` read through a view that fails as `modo` says; 0: missing.
  struct Tabla {
    data::Connection& c;
    std::string tabla;
    Tabla(data::Connection& c, std::string t, int modo) : c(c), tabla(std::move(t)) {
      c.execute("RENAME TABLE " + tabla + " TO " + tabla + "_fuera");
      if (modo == 0) return;
      c.execute("INSERT INTO prueba_modo VALUES (?)", {modo});
      c.execute("CREATE VIEW " + tabla + " AS SELECT * FROM " + tabla +
                "_fuera WHERE prueba_falla() = 0");
    }
    ~Tabla() {
      c.execute("DROP VIEW IF EXISTS " + tabla);
      c.execute("RENAME TABLE " + tabla + "_fuera TO " + tabla);
      c.execute("DELETE FROM prueba_modo");
    }
  };
  struct Limpia {
    data::Connection& c;
    ~Limpia() {
      c.execute("DROP FUNCTION IF EXISTS prueba_falla");
      c.execute("DROP TABLE IF EXISTS prueba_modo");
    }
  } limpia{root()};
  const struct {
    int modo;
    bool dicho;
  } casos[] = {{0, false}, {1, false}, {2, true}};
  auto f = abrir();
  hl::type(*f, "txtCod", "300");
  hl::type(*f, "txtAno", "2024");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modo);
    h.messages.clear();
    {
      Tabla t(root(), "ref_dian_formularios", c.modo);
      hl::focus(*f, "txtAno");
      hl::press(*f, forms::vk::kReturn);
    }
    EXPECT_EQ(h.messages.size(), c.dicho ? 1u : 0u);
    EXPECT_EQ(f->grid("TABRENGLON").rows(), 1);
  }
  f->close();

  // A stored form, its line's range in the work rows.
  root().execute(
      "INSERT INTO mae_trib_cab (empresa, trib_id, trib_formato, trib_version, trib_ano, "
      "trib_nombre) VALUES (1, 6, '350', '', 2024, 'RETENCIONES')");
  root().execute(
      "INSERT INTO mae_trib_det (trib_id, dtrib_id, dtrib_renglon) VALUES (6, 20, '31')");
  root().execute(
      "INSERT INTO mae_trib_cta (dtrib_id, ctrib_ctai, ctrib_ctaf, ctrib_tacum, ctrib_tval) "
      "VALUES (20, '2408', '2408', 'Saldo', '')");
  auto g = abrir("E", "6");
  ASSERT_EQ(g->grid("TABRENGLON").rows(), 2);
  for (const auto& c : casos) {
    if (c.modo == 0) continue;
    SCOPED_TRACE(c.modo);
    h.messages.clear();
    Tabla t(root(), "tmp_trib_cta", c.modo);
    hl::clickCell(*g, "TABRENGLON", 1, 1);
    EXPECT_EQ(h.messages.size(), c.dicho ? 1u : 0u);
  }
}

// Only the store names its steps; a failure elsewhere carries the name the
// store left, blank before any store.
TEST_F(FrmtributariaTest, AFailureOutsideTheStoreNamesTheStepTheStoreLastSet) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON tmp_trib_cta FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  root().execute(
      "CREATE TRIGGER prueba_falla_det BEFORE INSERT ON mae_trib_det FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto f = abrir();
  hl::type(*f, "txtCod", "300");
  hl::type(*f, "txtAno", "2024");
  hl::type(*f, "txtNom", "IVA");
  renglon(1);
  hl::focus(*f, "TABRENGLON");
  hl::keyUp(*f, kInsert);
  auto rango = [&] {
    cuentas({3});
    hl::focus(*f, "TABCUENTA");
    hl::keyUp(*f, kInsert);
  };
  rango();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método " + std::string(20, ' '), 0), 0u)
      << h.messages[0].text;
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 2u);
  rango();
  root().execute("DROP TRIGGER prueba_falla");
  root().execute("DROP TRIGGER prueba_falla_det");
  ASSERT_EQ(h.messages.size(), 3u);
  EXPECT_EQ(h.messages[2].text.rfind("Se generó error en el Método Graba Renglones Form", 0), 0u)
      << h.messages[2].text;
}

}  // namespace
}  // namespace teskal::masters
