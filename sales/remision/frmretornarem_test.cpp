// The return of delivered goods headless on an ordinary user's session: a
// note's pending lines and lots, the barcode reading, and the save as one
// unit of work (the receipt copied from the note, the note's lines, lots and
// kits, its state), repeated and refused saves leaving everything as it was.
#include "sales/remision/frmretornarem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/objects/object.h"
#include "tests/support/filas_documento.h"
#include "tests/support/report_program_test.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

// Each entry's number (positions 1-18) and customer's name (20-69).
std::vector<std::string> numeroYCliente(const ComboBox& c) {
  std::vector<std::string> v;
  for (const auto& e : c.items())
    v.push_back(common::sinBlancosFinales(e.substr(0, 18)) + "|" +
                common::sinBlancosFinales(e.substr(19, 50)));
  return v;
}

class RetornaRemTest : public teskal::testing::SessionTest {
 protected:
  // The customer's entry: its name, and its id out of sight at 100-115.
  static std::string obras() { return "Obras" + std::string(94, ' ') + "0000000800100200"; }
  // The form works in the year of its working date, the day it opens.
  static constexpr Date kHoy{2024, 3, 10};
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(?)", {static_cast<long long>(kHoy.year)});
  }
  void SetUp() override {
    SessionTest::SetUp();
    fixToday(kHoy);
    a_ = std::to_string(kHoy.year);
    for (const char* t : {"mae_comprobantes", "mae_productos", "mae_terceros", "usu_permisos",
                          "movinv_kit", "movctb_bloqueo"})
      root().execute(std::string("DELETE FROM ") + t);
    for (const char* t : {"movinv_lot_", "movinv_det_", "movinv_cab_"})
      root().execute(std::string("DELETE FROM ") + t + a_);
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_inv, "
        "com_rem_retorno, com_controla, com_prox) VALUES (1, 'RM', 'Remisión', 1, 0, 0, 0, 1), "
        "(1, 'ER', 'Entrada por retorno', 0, 1, 1, 1, 120), (1, 'EM', 'Retorno manual', 0, 1, 1, "
        "0, 1), (1, 'EI', 'Entrada', 0, 1, 0, 0, 1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras) VALUES "
        "(1, 'P1', 'Lámina', '7701'), (1, 'PL', 'Pintura', '7702'), (1, 'PK', 'Tornillo', '')");
    // The warehouse the note's lines, and so their returns, name.
    root().execute("INSERT IGNORE INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 3, 'Obra')");
    root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800100200, 'Obras')");
    root().execute("INSERT INTO movinv_cab_" + a_ +
                   " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, cab_suc) "
                   "VALUES (10, 1, 'RM', 'R-10', '" +
                   a_ + "-01-15', 800100200, 'Activo', 'S1')");
    root().execute(
        "INSERT INTO movinv_det_" + a_ +
        " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_kit, det_num_kit) "
        "VALUES (100, 10, 'P1', 3, -3, 10.40, '', ''), (101, 10, 'PL', 3, -5, 2, '', ''), "
        "(102, 10, 'PK', 3, -2, 1, 'KT', 'K1')");
    root().execute("INSERT INTO movinv_lot_" + a_ +
                   " (lot_id, cab_id, det_id, lot_lote, lot_cantidad) VALUES (500, 10, 101, "
                   "'L-1', -2), (501, 10, 101, 'L-2', -3)");
    root().execute(
        "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, cantidad) "
        "VALUES (1, 'KT', 'K1', 3, 'PK', '', '9999-12-31', 5)");
    signIn("ret" + std::to_string(::getpid()), "U");
    // A user of the company numbers its vouchers.
    grant(linkageUsuario().usuario.trimmed(), "emp", "1", "");
    // The sales module, whose right the note's marks ask for.
    grant(linkageUsuario().usuario.trimmed(), "op", "5", "");
  }
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMRETORNAREM", "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    // Opened: both grids at their title rows and the focus on the type.
    EXPECT_EQ(r.form->grid("TABMOV").rows(), 1);
    EXPECT_EQ(r.form->grid("TABMOV1").rows(), 1);
    EXPECT_EQ(r.form->focused(), &r.form->control("CboCom"));
    hl::chooseIndex(*r.form, "CboCom", 0);
    EXPECT_EQ(r.form->combo("Cbonum").listCount(), 1);
    // The note by its number (1-18) and customer (20-69), its codes out of
    // sight further right; the customers by name.
    EXPECT_EQ(numeroYCliente(r.form->combo("Cbonum")), std::vector<std::string>{"R-10|Obras"});
    const auto clientes = r.form->combo("Cbocli").items();
    EXPECT_NE(std::find(clientes.begin(), clientes.end(), obras()), clientes.end());
    hl::chooseIndex(*r.form, "Cbonum", 0);
    return r.form;
  }
  static void retorno(Form& f, const char* tipo) {
    const auto& c = f.combo("CboComRet");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind(tipo, 0) == 0) return hl::chooseIndex(f, "CboComRet", i);
  }
  std::vector<std::string> filas(const std::string& sql) {
    std::vector<std::string> v;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) {
      std::string s;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) s += (i ? " " : "") + rs[i].str();
      v.push_back(s);
    }
    return v;
  }
  std::string a_;
};

TEST_F(RetornaRemTest, MarkedRowsLotsAndAKitAreReturnedInOneSave) {
  auto f = abrir();
  auto& g = f->grid("TABMOV");
  // The return date takes its mask; the hidden control starts the report
  // program.
  EXPECT_EQ(f->text("TxtFec").editMask(), "9999/99/99");
  EXPECT_EQ(f->control("CmDDE1").kind(), Kind::DataExchange);
  EXPECT_FALSE(f->control("CmDDE1").visible());
  ASSERT_EQ(g.rows(), 5);              // P1, PL by its two lots, PK
  EXPECT_EQ(g.textMatrix(4, 6), "1");  // the kit line comes returned whole
  EXPECT_EQ(g.value(4, 5), Decimal(2));
  // Barcodes: one unit each, within what was delivered.
  for (int i = 0; i < 3; ++i) {
    hl::focus(*f, "TxtBarras");
    hl::type(*f, "TxtBarras", "7701");
    hl::press(*f, vk::kReturn);
  }
  EXPECT_EQ(g.value(1, 5), Decimal(3));
  EXPECT_EQ(f->grid("TABMOV1").rows(), 4);
  hl::focus(*f, "TxtBarras");
  hl::type(*f, "TxtBarras", "7701");
  hl::press(*f, vk::kReturn);
  EXPECT_EQ(h.messages.back().text,
            "Este producto ya fue leido o no se encuentra en los productos remisionados");
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 2, 5, "2.001"));
  EXPECT_EQ(h.messages.back().text,
            "La cantidad a validar no puede ser mayor a la cantidad original en el documento");
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 2, 5, "-3"));  // a negative return passes
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 5, "2"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 6, "1"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 5, "1"));  // not marked: stays out
  // One screw used: the kit row, not marked, is no receipt line, and its kit
  // still loses only what did not come back.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 4, 5, "1"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 4, 6, "0"));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 4, "9"));

  // No return type: refused, nothing written.
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un comprobante para retorno de productos");
  retorno(*f, "ER");
  EXPECT_FALSE(f->text("TxtNum2").enabled());
  EXPECT_TRUE(f->text("TxtNum2").transparent());
  EXPECT_EQ(f->text("TxtNum2").backColor(), forms::kDefaultColor);
  h.answers.push_back(mb::kNo);  // no print
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante de retorno ?");
  const std::string cab = "movinv_cab_" + a_, det = "movinv_det_" + a_, lot = "movinv_lot_" + a_;
  EXPECT_EQ(filas("SELECT cab_tip, cab_num, cab_leg_tip, cab_leg_num, cab_estado, cab_suc, "
                  "cab_comenta FROM " +
                  cab + " WHERE cab_id <> 10"),
            (std::vector<std::string>{"ER 120 RM R-10 Activo S1 AUT-RETORNO REMISIONADOSRM R-10"}));
  EXPECT_EQ(filas("SELECT d.det_cod, d.det_cantidad, d.det_total, IFNULL(l.lot_lote, '-'), "
                  "IFNULL(l.lot_cantidad, 0) FROM " +
                  det + " d LEFT JOIN " + lot +
                  " l ON l.det_id = d.det_id WHERE d.cab_id <> 10 ORDER BY d.det_id"),
            (std::vector<std::string>{"P1 3.0000 31.00 - 0.0000", "PL 2.0000 4.00 L-1 2.0000"}));
  EXPECT_EQ(filas("SELECT det_id, det_cantidad_leg, det_com_leg, det_num_leg FROM " + det +
                  " WHERE cab_id = 10 ORDER BY det_id"),
            (std::vector<std::string>{"100 3.0000 ER 120", "101 2.0000 ER 120", "102 0.0000  "}));
  EXPECT_EQ(filas("SELECT lot_id, lot_leg FROM " + lot + " WHERE cab_id = 10 ORDER BY lot_id"),
            (std::vector<std::string>{"500 2.0000", "501 0.0000"}));
  EXPECT_EQ(filas("SELECT cab_estado, cab_leg_tip, cab_leg_num FROM " + cab + " WHERE cab_id = 10"),
            (std::vector<std::string>{"Retorno ER 120"}));
  EXPECT_EQ(filas("SELECT cantidad FROM movinv_kit"), (std::vector<std::string>{"4.0000"}));
  EXPECT_EQ(filas("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'ER'"),
            (std::vector<std::string>{"121"}));

  // The same save again: the note is no longer open; nothing more is written.
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.back().text, "La remisión ya no tiene pendiente esa cantidad");
  EXPECT_EQ(filas("SELECT COUNT(*) FROM " + cab), (std::vector<std::string>{"2"}));
  EXPECT_EQ(filas("SELECT cantidad FROM movinv_kit"), (std::vector<std::string>{"4.0000"}));
}

// A reading adds one whole unit to the first line of its barcode with room,
// a fraction typed there dropped; one that finds no room stays in the box.
// The type chosen takes the customer's choice off and lists every
// customer's notes of that type.
// The print class as far as the return's print needs it: its method hands
// back a blank path.
struct ImpresionSinArchivo : objects::Object {
  ImpresionSinArchivo() {
    method("IMPINVOTRO", 8, [](const objects::Args&) { return 0LL; });
  }
};

// The return's print starts the report program through the form's control on
// whatever path the print class gave, a blank one too: then with no file,
// and nothing told.
TEST_F(RetornaRemTest, APrintWithoutAPathStartsTheReportProgramWithNoFile) {
  objects::registerClass<ImpresionSinArchivo>("PRINTKIT.CLSIMPDOC");
  teskal::testing::ImpresionesDePrueba impresion;
  auto f = abrir();
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "1"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 6, "1"));
  retorno(*f, "ER");
  h.answers.push_back(mb::kYes);
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante de retorno ?");
  EXPECT_TRUE(impresion.iniciado());
  EXPECT_EQ(impresion.argumentos(), std::vector<std::string>{});
}

TEST_F(RetornaRemTest, ChoosingTheTypeTakesTheCustomerOff) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_inv, "
      "com_rem_retorno, com_controla, com_prox) VALUES (1, 'RX', 'Remisión otra', 1, 0, 0, 0, 1)");
  // A customer's name shows its first 50 characters.
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (991, ?)",
                 {std::string(60, 'N')});
  auto r = h.open("FRMRETORNAREM", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  const auto tipo = [&](const char* codigo) {
    const auto& c = f.combo("CboCom");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind(codigo, 0) == 0) return hl::chooseIndex(f, "CboCom", i);
    ADD_FAILURE() << codigo;
  };
  tipo("RM");
  const auto& clientes = f.combo("Cbocli");
  bool largo = false;
  for (int i = 0; i < clientes.listCount(); ++i)
    largo |= clientes.list(i).substr(0, 51) == std::string(50, 'N') + " ";
  EXPECT_TRUE(largo);
  for (int i = 0; i < clientes.listCount(); ++i)
    if (clientes.list(i) == obras()) hl::chooseIndex(f, "Cbocli", i);
  ASSERT_NE(clientes.listIndex(), -1);
  tipo("RX");
  EXPECT_EQ(clientes.listIndex(), -1);
  tipo("RM");
  EXPECT_EQ(numeroYCliente(f.combo("Cbonum")), std::vector<std::string>{"R-10|Obras"});
  EXPECT_TRUE(f.has("CmShape1") && f.has("CmShape3"));
}

// Each list tests a line as its own statement does: the list by type adds
// what was legalised (kept unsigned) to the line's quantity, the list by
// customer takes it off, and the grid shows the sum by its size. On a
// note's issue lines the first is what is left, the second holds every open
// note (one taken whole gives an empty grid); lines stored positive read the
// same way (10 taken 10: listed by type with 20, not by customer; 10 taken
// -10: by customer only, with an empty grid). The notes come in the order
// they were stored, not by number.
TEST_F(RetornaRemTest, EachListTestsALineAsItsOwnStatementDoes) {
  root().execute("INSERT INTO movinv_cab_" + a_ +
                 " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) VALUES "
                 "(11, 1, 'RM', 'R-11', '" +
                 a_ + "-01-16', 800100200, 'Activo'), (12, 1, 'RM', 'R-12', '" + a_ +
                 "-01-17', 800100200, 'Activo'), (13, 1, 'RM', 'R-09', '" + a_ +
                 "-01-18', 800100200, 'Activo'), (14, 1, 'RM', 'R-14', '" + a_ +
                 "-01-19', 800100200, 'Activo'), (15, 1, 'RM', 'R-15', '" + a_ +
                 "-01-20', 800100200, 'Activo')");
  root().execute("INSERT INTO movinv_det_" + a_ +
                 " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, det_kit, "
                 "det_num_kit) VALUES (110, 11, 'P1', 3, -10, 10, '', ''), "
                 "(120, 12, 'P1', 3, -10, 4, '', ''), (130, 13, 'P1', 3, -5, 0, '', ''), "
                 "(140, 14, 'P1', 3, 10, 10, '', ''), (150, 15, 'P1', 3, 10, -10, '', '')");
  auto r = h.open("FRMRETORNAREM", "SALESDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  auto& f = *r.form;
  const auto numeros = [&] {
    std::vector<std::string> v;
    for (const auto& e : numeroYCliente(f.combo("Cbonum"))) v.push_back(e.substr(0, 4));
    return v;
  };
  const auto& clientes = f.combo("Cbocli");
  const struct {
    bool porCliente;
    std::vector<std::string> notas;
    // What each note's grid offers, by the note's place in the list ("" none).
    std::vector<std::string> pendiente;
  } casos[] = {
      {false, {"R-10", "R-12", "R-09", "R-14"}, {"", "6.000", "5.000", "20.000"}},
      {true, {"R-10", "R-11", "R-12", "R-09", "R-15"}, {"", "", "6.000", "5.000", ""}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.porCliente);
    hl::chooseIndex(f, "CboCom", 0);
    if (c.porCliente)
      for (int i = 0; i < clientes.listCount(); ++i)
        if (clientes.list(i) == obras()) hl::chooseIndex(f, "Cbocli", i);
    EXPECT_EQ(numeros(), c.notas);
    for (std::size_t i = 1; i < c.notas.size(); ++i) {
      SCOPED_TRACE(c.notas[i]);
      hl::chooseIndex(f, "Cbonum", static_cast<int>(i));
      const auto& g = f.grid("TABMOV");
      EXPECT_EQ(g.rows(), c.pendiente[i].empty() ? 1 : 2);
      if (g.rows() == 2) {
        EXPECT_EQ(g.value(1, 4).toString(3), c.pendiente[i]);
      }
    }
  }
  // A return type that numbers itself turns the number box off and leaves
  // its text.
  hl::type(f, "TxtNum2", "55");
  retorno(f, "ER");
  EXPECT_FALSE(f.text("TxtNum2").enabled());
  EXPECT_EQ(f.text("TxtNum2").text(), "55");
}

TEST_F(RetornaRemTest, AReadingTakesAWholeUnitAndARefusedOneStays) {
  auto f = abrir();
  auto& g = f->grid("TABMOV");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "1.75"));
  const auto leer = [&](const char* codigo) {
    hl::focus(*f, "TxtBarras");
    hl::type(*f, "TxtBarras", codigo);
    hl::press(*f, vk::kReturn);
  };
  leer("7701");
  EXPECT_EQ(g.value(1, 5), Decimal(2));
  EXPECT_EQ(f->text("TxtBarras").text(), "");
  // The paint's lots: L-1 (2 units) fills first, then L-2.
  for (int i = 0; i < 3; ++i) leer("7702");
  EXPECT_EQ(g.value(2, 5), Decimal(2));
  EXPECT_EQ(g.value(3, 5), Decimal(1));
  const auto& lecturas = f->grid("TABMOV1");
  ASSERT_EQ(lecturas.rows(), 5);
  EXPECT_EQ(lecturas.textMatrix(4, 3), "L-2");
  h.messages.clear();
  leer("9999");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text,
            "Este producto ya fue leido o no se encuentra en los productos remisionados");
  EXPECT_EQ(f->text("TxtBarras").text(), "9999");
  EXPECT_EQ(lecturas.rows(), 5);
}

TEST_F(RetornaRemTest, RefusedSavesWriteNothingAndAnEmptyReturnOnlyClosesTheNote) {
  auto f = abrir();
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "1"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 6, "1"));
  retorno(*f, "EM");
  EXPECT_TRUE(f->text("TxtNum2").enabled());
  EXPECT_FALSE(f->text("TxtNum2").transparent());
  const struct {
    const char* numero;
    std::string fecha;
    const char* mensaje;
  } casos[] = {
      {"7", std::to_string(kHoy.year - 1) + "/12/31",
       "La fecha del retorno debe ser del año de la remisión"},
  };
  for (const auto& c : casos) {
    hl::type(*f, "TxtNum2", c.numero);
    hl::type(*f, "TxtFec", c.fecha);
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(h.messages.back().text, c.mensaje);
    EXPECT_TRUE(f->isOpen());
  }
  EXPECT_EQ(filas("SELECT COUNT(*), MAX(cab_estado) FROM movinv_cab_" + a_),
            (std::vector<std::string>{"1 Activo"}));
  // A typed number already used by the type is refused too.
  root().execute("INSERT INTO movinv_cab_" + a_ +
                 " (cab_id, empresa, cab_tip, cab_num, cab_fec) VALUES (11, 1, 'EM', '7', '" + a_ +
                 "-01-02')");
  hl::type(*f, "TxtNum2", "7");
  hl::type(*f, "TxtFec", a_ + "/02/01");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El número del comprobante de retorno ya existe");
  // And so is the counter's next number once the counter is set back by hand.
  root().execute("INSERT INTO movinv_cab_" + a_ +
                 " (cab_id, empresa, cab_tip, cab_num, cab_fec) VALUES (12, 1, 'ER', '120', '" +
                 a_ + "-01-03')");
  root().execute("UPDATE mae_comprobantes SET com_prox = 120 WHERE com_cod = 'ER'");
  retorno(*f, "ER");
  const auto antes = h.messages.size();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().text, "El número del comprobante de retorno ya existe");
  EXPECT_EQ(filas("SELECT COUNT(*) FROM movinv_cab_" + a_ + " WHERE cab_tip = 'ER'"),
            (std::vector<std::string>{"1"}));
  retorno(*f, "EM");

  // Nothing came back: the note turns 'Retorno', with no receipt, and its
  // kit keeps what it held; the date box, read by no step, is not checked.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 6, "0"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 4, 6, "0"));
  hl::type(*f, "TxtFec", std::to_string(kHoy.year - 1) + "/12/31");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(filas("SELECT cab_estado, cab_leg_tip, cab_leg_num FROM movinv_cab_" + a_ +
                  " WHERE cab_id = 10"),
            (std::vector<std::string>{"Retorno  "}));
  EXPECT_EQ(filas("SELECT COUNT(*) FROM movinv_cab_" + a_), (std::vector<std::string>{"3"}));
  EXPECT_EQ(filas("SELECT cantidad FROM movinv_kit"), (std::vector<std::string>{"5.0000"}));
}

// A type numbered by hand takes the number as typed, a blank one too; the
// readings' log shows a lot by its first 20 characters.
TEST_F(RetornaRemTest, AHandNumberLeftBlankIsStoredBlankAndTheLogShowsTheLotsFirst20) {
  root().execute("UPDATE movinv_lot_" + a_ +
                 " SET lot_lote = 'LOTE-DE-VEINTICINCO-LETRA' WHERE lot_id = 500");
  auto f = abrir();
  hl::focus(*f, "TxtBarras");
  hl::type(*f, "TxtBarras", "7702");
  hl::press(*f, vk::kReturn);
  ASSERT_EQ(f->grid("TABMOV1").rows(), 2);
  EXPECT_EQ(f->grid("TABMOV1").textMatrix(1, 3), "LOTE-DE-VEINTICINCO-");
  retorno(*f, "EM");
  hl::type(*f, "TxtFec", a_ + "/02/01");
  h.answers.push_back(mb::kNo);  // no print
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante de retorno ?");
  EXPECT_EQ(filas("SELECT cab_tip, CONCAT('[', cab_num, ']') FROM movinv_cab_" + a_ +
                  " WHERE cab_id <> 10"),
            (std::vector<std::string>{"EM []"}));
  EXPECT_EQ(filas("SELECT lot_leg FROM movinv_lot_" + a_ + " WHERE lot_id = 500"),
            (std::vector<std::string>{"1.0000"}));
}

// The receipt carries the note's data into every column it had, in its
// header, lines and lots and in no other table of the schema; a return dated
// in a locked month is refused with the period's message and writes nothing,
// the note and its kit included.
TEST_F(RetornaRemTest, TheReceiptCopiesTheNoteAndALockedMonthTakesNone) {
  const std::string cab = "movinv_cab_" + a_, det = "movinv_det_" + a_, lot = "movinv_lot_" + a_;
  root().execute("UPDATE " + cab +
                 " SET cab_trm = 3950.25, cab_cen = 'C1', cab_proy = 'PR', cab_zon = 'Z1', "
                 "cab_ven = 77, cab_ctrl_doc = 'PD', cab_ctrl_num = '45', cab_ctrl_ven = '" +
                 a_ + "-04-30' WHERE cab_id = 10");
  root().execute("UPDATE " + det +
                 " SET det_codiva = '01', det_poriva = 19, det_inciva = 1, det_comenta = "
                 "'Obra norte', det_inv = 1, det_lot = 1 WHERE det_id = 101");
  root().execute("UPDATE " + lot + " SET lot_fecprod = '" + a_ + "-01-05', lot_fecven = '" +
                 std::to_string(kHoy.year + 1) + "-06-30' WHERE lot_id = 500");
  root().execute("INSERT INTO movctb_bloqueo (empresa, blq_ano, blq_mar) VALUES (1, " + a_ +
                 ", 1)");
  auto f = abrir();
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "2"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 6, "1"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 5, "1.5"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 6, "1"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 4, 5, "1"));  // one screw used
  retorno(*f, "ER");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El período " + a_ + "/03 está bloqueado");
  EXPECT_EQ(filas("SELECT COUNT(*) FROM " + cab), (std::vector<std::string>{"1"}));
  EXPECT_EQ(filas("SELECT COUNT(*) FROM " + det + " WHERE cab_id <> 10 OR det_cantidad_leg <> 0"),
            (std::vector<std::string>{"0"}));
  EXPECT_EQ(filas("SELECT COUNT(*) FROM " + lot + " WHERE cab_id <> 10 OR lot_leg <> 0"),
            (std::vector<std::string>{"0"}));
  EXPECT_EQ(filas("SELECT cab_estado FROM " + cab + " WHERE cab_id = 10"),
            (std::vector<std::string>{"Activo"}));
  EXPECT_EQ(filas("SELECT cantidad FROM movinv_kit"), (std::vector<std::string>{"5.0000"}));
  EXPECT_EQ(filas("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'ER'"),
            (std::vector<std::string>{"120"}));

  root().execute("DELETE FROM movctb_bloqueo");
  h.answers.push_back(mb::kNo);  // no print
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Desea Imprimir el comprobante de retorno ?");
  const std::vector<std::string> ids = filas("SELECT cab_id FROM " + cab + " WHERE cab_id <> 10");
  ASSERT_EQ(ids.size(), 1u);
  const long long recibo = std::stoll(ids.front());
  EXPECT_EQ(teskal::testing::filasEnElEsquema(root(), kHoy.year, recibo),
            (std::vector<std::string>{det, lot, cab}));
  const std::string yo = linkageUsuario().usuario.trimmed();
  EXPECT_EQ(filas("SELECT empresa, cab_tip, cab_num, cab_fec, cab_bod1, cab_bod2, cab_leg_tip, "
                  "cab_leg_num, cab_nit, cab_trm, cab_suc, cab_cen, cab_proy, cab_zon, cab_ven, "
                  "cab_comenta, cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_elaboro = '" +
                  yo +
                  "', CONCAT('[', cab_reviso, cab_aprobo, cab_contrato_lumbrasca, "
                  "IFNULL(cab_forma_pago, 'null'), ']'), cab_estado, crea_usuario = '" +
                  yo + "', modif_usuario = '" + yo + "', crea_fecha IS NOT NULL FROM " + cab +
                  " WHERE cab_id <> 10"),
            (std::vector<std::string>{"1 ER 120 " + a_ +
                                      "-03-10 0 0 RM R-10 800100200 3950.25 S1 C1 PR Z1 77 "
                                      "AUT-RETORNO REMISIONADOSRM R-10 PD 45 " +
                                      a_ + "-04-30 1 [] Activo 1 1 1"}));
  EXPECT_EQ(filas("SELECT det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_codiva, "
                  "det_poriva, det_inciva, det_comenta, det_inv, det_ser, det_lot, det_total_us, "
                  "det_desc_por, det_desc_val, det_cantidad_leg, CONCAT('[', det_com_leg, "
                  "det_num_leg, ']'), crea_usuario = '" +
                  yo + "' FROM " + det + " WHERE cab_id <> 10 ORDER BY det_id"),
            (std::vector<std::string>{
                "P1 3 2.0000 10.4000 21.00  0.00 0  1 0 0 0.00 0.000 0.00 0.0000 [] 1",
                "PL 3 1.5000 2.0000 3.00 01 19.00 1 Obra norte 1 0 1 0.00 0.000 0.00 0.0000 [] 1",
                "PK 3 1.0000 1.0000 1.00  0.00 0  1 0 0 0.00 0.000 0.00 0.0000 [] 1"}));
  EXPECT_EQ(
      filas("SELECT l.lot_lote, l.lot_fecprod, l.lot_fecven, l.lot_cantidad, l.lot_leg FROM " +
            lot + " l WHERE l.cab_id <> 10"),
      (std::vector<std::string>{"L-1 " + a_ + "-01-05 " + std::to_string(kHoy.year + 1) +
                                "-06-30 1.5000 0.0000"}));
  EXPECT_EQ(filas("SELECT cab_estado, cab_leg_tip, cab_leg_num FROM " + cab + " WHERE cab_id = 10"),
            (std::vector<std::string>{"Retorno ER 120"}));
  EXPECT_EQ(filas("SELECT cantidad FROM movinv_kit"), (std::vector<std::string>{"4.0000"}));
}

// A note's line of -10 in two lots, 3 of lot A already invoiced: what is
// left of each lot is measured in magnitudes, whether the note stored its
// lots without sign (as it does) or with the line's sign (older notes), and
// the save checks it again against what another invoice took meanwhile.
// What the receipt takes of the note is marked by the kernel's operation,
// which checks the session's own user: without the sales module in the
// company the save is refused with its reason and writes nothing, the
// receipt neither; the note keeps what it had pending (the stock module's
// option, which saves the receipt, does not mark the note).
TEST_F(RetornaRemTest, AUserWithoutTheSalesModuleReturnsNothing) {
  root().execute("DELETE FROM usu_permisos WHERE op_tipo = 'op'");
  root().execute(
      "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) VALUES "
      "(1, ?, 'op', '43', '', '')",
      {linkageUsuario().usuario.trimmed()});
  const std::string cab = "movinv_cab_" + a_, det = "movinv_det_" + a_, lot = "movinv_lot_" + a_;
  auto f = abrir();
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 2, 5, "-3"));  // a negative return passes
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 5, "2"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 6, "1"));
  retorno(*f, "ER");
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.back().text.find(
                "Su usuario no tiene permiso para retornar remisiones en la empresa"),
            std::string::npos)
      << h.messages.back().text;
  EXPECT_EQ(filas("SELECT COUNT(*) FROM " + cab), (std::vector<std::string>{"1"}));
  EXPECT_EQ(filas("SELECT COUNT(*) FROM " + det + " WHERE cab_id <> 10 OR det_cantidad_leg <> 0"),
            (std::vector<std::string>{"0"}));
  EXPECT_EQ(filas("SELECT COUNT(*) FROM " + lot + " WHERE cab_id <> 10 OR lot_leg <> 0"),
            (std::vector<std::string>{"0"}));
  EXPECT_EQ(filas("SELECT cab_estado FROM " + cab + " WHERE cab_id = 10"),
            (std::vector<std::string>{"Activo"}));
  EXPECT_EQ(filas("SELECT cantidad FROM movinv_kit"), (std::vector<std::string>{"5.0000"}));
  EXPECT_EQ(filas("SELECT com_prox FROM mae_comprobantes WHERE com_cod = 'ER'"),
            (std::vector<std::string>{"120"}));
  EXPECT_TRUE(f->isOpen());
}

TEST_F(RetornaRemTest, ALotOffersWhatIsLeftOfItAfterAnInvoiceTookPartOfIt) {
  const std::string cab = "movinv_cab_" + a_, det = "movinv_det_" + a_, lot = "movinv_lot_" + a_;
  for (const int signoLote : {1, -1}) {
    SCOPED_TRACE(signoLote);
    root().execute("DELETE FROM " + lot);
    root().execute("DELETE FROM " + det);
    root().execute("DELETE FROM " + cab + " WHERE cab_id <> 10");
    root().execute("UPDATE " + cab + " SET cab_estado = 'Activo' WHERE cab_id = 10");
    root().execute("UPDATE mae_comprobantes SET com_prox = 120 WHERE com_cod = 'ER'");
    root().execute("INSERT INTO " + det +
                   " (det_id, cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, "
                   "det_cosuni, det_kit, det_num_kit) VALUES (103, 10, 'PL', 3, -10, 3, 2, '', "
                   "'')");
    root().execute(
        "INSERT INTO " + lot +
            " (lot_id, cab_id, det_id, lot_lote, lot_cantidad, lot_leg) VALUES (510, 10, "
            "103, 'A', ?, 3), (511, 10, 103, 'B', ?, 0)",
        {6LL * signoLote, 4LL * signoLote});
    auto f = abrir();
    auto& g = f->grid("TABMOV");
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 3), "A");
    EXPECT_EQ(g.value(1, 4), Decimal(3));
    EXPECT_EQ(g.value(2, 4), Decimal(4));
    EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 5, "3.001"));
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "3"));
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 6, "1"));
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 5, "4"));
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 6, "1"));
    retorno(*f, "ER");
    // Meanwhile another invoice takes one more of lot A.
    root().execute("UPDATE " + lot + " SET lot_leg = 4 WHERE lot_id = 510");
    root().execute("UPDATE " + det + " SET det_cantidad_leg = 4 WHERE det_id = 103");
    hl::menu(*f, "MNU-SALVAR");
    EXPECT_EQ(h.messages.back().text, "La remisión ya no tiene pendiente esa cantidad");
    EXPECT_EQ(filas("SELECT COUNT(*) FROM " + cab), (std::vector<std::string>{"1"}));
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "2"));
    h.answers.push_back(mb::kNo);  // no print
    hl::menu(*f, "MNU-SALVAR");
    EXPECT_EQ(filas("SELECT lot_id, lot_leg FROM " + lot + " WHERE cab_id = 10 ORDER BY lot_id"),
              (std::vector<std::string>{"510 6.0000", "511 4.0000"}));
    EXPECT_EQ(filas("SELECT det_cantidad_leg FROM " + det + " WHERE det_id = 103"),
              (std::vector<std::string>{"10.0000"}));
    EXPECT_EQ(filas("SELECT l.lot_lote, l.lot_cantidad FROM " + lot + " l JOIN " + det +
                    " d ON d.det_id = l.det_id WHERE d.cab_id <> 10 ORDER BY l.lot_lote"),
              (std::vector<std::string>{"A 2.0000", "B 4.0000"}));
    f->close();
  }
}

}  // namespace
}  // namespace teskal::sales
