// The prior-document dialog headless on an ordinary user's session: the
// documents of each prior kind over the invoice's year and the one before,
// a document's pending lines with its lot rows, the quantity checks, and the
// header and line file the invoice reads back.
#include "sales/factura/frmlegalizavstd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/documento/linea_previa.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/documento/legaliza_seleccion.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr long long kClienteLegaliza = 800100200;

class LegalizaVStdTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2023)");
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"mae_comprobantes", "mae_productos", "mae_terceros", "usu_permisos"})
      root().execute(std::string("DELETE FROM ") + t);
    for (const char* a : {"2023", "2024"})
      for (const char* t : {"movinv_lot_", "movinv_ven_", "movinv_det_", "movinv_cab_"})
        root().execute(std::string("DELETE FROM ") + t + a);
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_pedc, com_cot, "
        "com_fac, com_fe_cltec) VALUES (1, 'RM', 'Remisión', 1, 0, 0, 0, ''), "
        "(1, 'PC', 'Pedido', 0, 1, 0, 0, ''), (1, 'CT', 'Cotización', 0, 0, 1, 0, ''), "
        "(1, 'FV', 'Factura', 0, 0, 0, 1, ''), (1, 'FE', 'Factura electrónica', 0, 0, 0, 1, "
        "'01'), (1, 'EI', 'Entrada', 0, 0, 0, 0, '')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (1, 'P1', 'Lámina'), "
        "(1, 'PL', 'Pintura')");
    root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'Obras del Norte')",
                   {kClienteLegaliza});
    signIn("leg" + std::to_string(::getpid()), "U");
    grant(linkageUsuario().usuario.trimmed(), "op", "54", "");
    const auto dir =
        std::filesystem::temp_directory_path() / ("legstd-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ruta_ = (dir / "templegaliza.tmp").string();
    std::filesystem::remove(ruta_);
  }

  long long linea(int ano, long long cab, const char* cod, const char* cant, const char* leg,
                  const char* valuni) {
    const std::string a = std::to_string(ano);
    root().execute("INSERT INTO movinv_det_" + a +
                       " (cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg) VALUES (?, ?, "
                       "3, ?, ?)",
                   {cab, cod, cant, leg});
    data::Recordset id(root(), "SELECT LAST_INSERT_ID()");
    const long long det = id[0].int64();
    root().execute("INSERT INTO movinv_ven_" + a +
                       " (cab_id, det_id, ven_cod, ven_valuni) VALUES (?, ?, ?, ?)",
                   {cab, det, cod, valuni});
    return det;
  }
  void cabecera(int ano, long long id, const char* tipo, const char* num, const char* estado) {
    root().execute("INSERT INTO movinv_cab_" + std::to_string(ano) +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, "
                       "cab_suc, cab_proy, cab_ven) VALUES (?, 1, ?, ?, ?, ?, ?, 'S1', 'PRY12', "
                       "71000)",
                   {id, tipo, num, std::to_string(ano) + "-05-01", kClienteLegaliza, estado});
  }

  std::shared_ptr<Form> abrir(const std::string& ano = "2024",
                              const char* forma = "FRMLEGALIZAVSTD") {
    std::string d(340, ' ');
    d.replace(0, 4, "1111");
    d.replace(4, 4, ano);
    d.replace(31, 16, std::string(16, '0'));
    d.replace(84, ruta_.size(), ruta_);
    lkLegaliza().datos = records::Text<340>(d);
    auto r = h.open(forma, "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static void elegir(Form& f, const char* control, const std::string& prefijo) {
    const auto& c = f.combo(control);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).rfind(prefijo, 0) == 0) return hl::chooseIndex(f, control, i);
    ADD_FAILURE() << control << " sin " << prefijo;
  }
  static std::vector<std::string> numeros(const Form& f) {
    std::vector<std::string> v;
    for (const auto& e : f.combo("Cbonum").items())
      v.push_back(common::sinBlancosFinales(e.substr(0, 18)));
    return v;
  }
  // The lot number the record carries (bytes 74-103).
  static std::string lote(const REG_LINEA_PREVIA_T& r) {
    std::string l = r.libre1.str().substr(0, 30);
    l.erase(l.find_last_not_of(std::string(" \0", 2)) + 1);
    return l;
  }
  std::vector<std::string> registros() {
    std::vector<REG_LINEA_PREVIA_T> leidos;
    std::vector<std::string> v;
    if (!leerLineasPrevias(ruta_, leidos)) return v;
    for (const REG_LINEA_PREVIA_T& r : leidos) {
      v.push_back(std::to_string(r.cabId.value()) + " " + std::to_string(r.lotId.value() != 0) +
                  " " + r.cantidad.value().toString(4) + " b" + std::to_string(r.bodega.value()) +
                  " " + r.precio.value().toString(2) + " " + std::to_string(r.ano.value()) +
                  (lote(r).empty() ? "" : " " + lote(r)));
    }
    return v;
  }
  std::string ruta_;
};

TEST_F(LegalizaVStdTest, EachPriorKindListsItsPendingDocumentsOverTwoYears) {
  cabecera(2024, 10, "RM", "R-10", "Activo");
  linea(2024, 10, "P1", "-3", "0", "100");
  cabecera(2024, 11, "RM", "R-11", "Activo");  // taken whole: not listed
  linea(2024, 11, "P1", "-1", "1", "100");
  cabecera(2024, 12, "RM", "R-12", "Factura");
  linea(2024, 12, "P1", "-1", "0", "100");
  cabecera(2023, 13, "RM", "R-13", "Activo");
  linea(2023, 13, "P1", "-2", "1", "100");
  // Stored after R-10 with a lower number and an earlier date: each year's
  // notes come in the order they were stored.
  cabecera(2024, 14, "RM", "R-05", "Activo");
  linea(2024, 14, "P1", "-1", "0", "100");
  root().execute("UPDATE movinv_cab_2024 SET cab_fec = '2024-01-02' WHERE cab_id = 14");
  cabecera(2024, 20, "PC", "P-20", "Factura");  // an order keeps what is pending
  linea(2024, 20, "P1", "4", "1", "100");
  cabecera(2024, 21, "PC", "P-21", "Factura");  // taken whole: not listed
  linea(2024, 21, "P1", "4", "4", "100");
  cabecera(2024, 30, "CT", "C-30", "Activo");
  linea(2024, 30, "P1", "1", "0", "100");
  cabecera(2024, 31, "CT", "C-31", "Activo");  // taken whole by an order
  linea(2024, 31, "P1", "2", "2", "100");
  cabecera(2024, 40, "FV", "F-40", "Anulado");
  linea(2024, 40, "P1", "-1", "0", "100");
  auto f = abrir();
  ASSERT_TRUE(f);
  // Electronic invoice types and plain vouchers are not offered.
  EXPECT_EQ(f->combo("CboCom").listCount(), 4);
  const struct {
    const char* tipo;
    bool conCliente;
    std::vector<std::string> numeros;
  } casos[] = {{"RM", false, {"R-10", "R-05", "R-13"}},
               {"PC", false, {"P-20"}},
               {"CT", false, {"C-30"}},
               {"FV", false, {}},
               {"RM", true, {"R-10", "R-12", "R-05", "R-13"}},
               {"FV", true, {"F-40"}}};
  for (const auto& c : casos) {
    elegir(*f, "CboCom", c.tipo);
    if (c.conCliente) elegir(*f, "Cbocli", "Obras del Norte");
    EXPECT_EQ(numeros(*f), c.numeros) << c.tipo << " " << c.conCliente;
  }
  // An entry: the number in 1-18, the customer's name in 20-69, then out
  // of sight the id, branch, seller, customer, the year of its tables and
  // the project's first four characters.
  elegir(*f, "CboCom", "RM");
  elegir(*f, "Cbocli", "Obras del Norte");
  ASSERT_EQ(f->combo("Cbonum").listCount(), 4);
  EXPECT_EQ(f->combo("Cbonum").list(3),
            "R-13" + std::string(15, ' ') + "Obras del Norte" + std::string(35 + 30, ' ') +
                "00000000013" + std::string(9, ' ') + "S1   " + std::string(5, ' ') +
                "0000000000071000" + std::string(4, ' ') + "0000000800100200 2023PRY1");
  // The customer by name, its id out of sight at 100-115.
  EXPECT_EQ(
      f->combo("Cbocli").items(),
      std::vector<std::string>{"Obras del Norte" + std::string(84, ' ') + "0000000800100200"});
}

// A type's long accented name is shown by its first 60 letters, never with a
// letter cut in two, and the type is still the one chosen.
TEST_F(LegalizaVStdTest, ALongAccentedTypeNameIsShownByItsLetters) {
  const std::string nombre =
      "Remisiones de materiales y equipos despachados a obras de Cúcuta y Popayán";
  root().execute("UPDATE mae_comprobantes SET com_nom = ? WHERE com_cod = 'RM'", {nombre});
  cabecera(2024, 10, "RM", "R-10", "Activo");
  linea(2024, 10, "P1", "-3", "0", "100");
  auto f = abrir();
  ASSERT_TRUE(f);
  elegir(*f, "CboCom", "RM");
  EXPECT_EQ(f->combo("CboCom").text(), "RM    | " + common::primeros(nombre, 60));
  EXPECT_EQ(numeros(*f), (std::vector<std::string>{"R-10"}));
}

// Choosing the type takes the customer's choice off and lists every
// customer's documents; choosing a customer narrows the list.
TEST_F(LegalizaVStdTest, ChoosingTheTypeListsEveryCustomer) {
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900999001, 'Taller Uno')");
  cabecera(2024, 12, "RM", "R-12", "Activo");
  linea(2024, 12, "P1", "-1", "0", "100");
  cabecera(2024, 13, "RM", "R-13", "Activo");
  linea(2024, 13, "P1", "-1", "0", "100");
  root().execute("UPDATE movinv_cab_2024 SET cab_nit = 900999001 WHERE cab_id = 13");
  auto f = abrir();
  ASSERT_TRUE(f);
  EXPECT_EQ(f->combo("Cbocli").listIndex(), -1);
  elegir(*f, "CboCom", "RM");
  EXPECT_EQ(numeros(*f), (std::vector<std::string>{"R-12", "R-13"}));
  elegir(*f, "Cbocli", "Taller Uno");
  EXPECT_EQ(numeros(*f), std::vector<std::string>{"R-13"});
  elegir(*f, "CboCom", "PC");
  EXPECT_EQ(f->combo("Cbocli").listIndex(), -1);
  elegir(*f, "CboCom", "RM");
  EXPECT_EQ(numeros(*f), (std::vector<std::string>{"R-12", "R-13"}));
}

TEST_F(LegalizaVStdTest, TheChosenLinesWithTheirLotsAndEditsReachTheInvoice) {
  cabecera(2024, 10, "RM", "R-10", "Activo");
  const long long lotes = linea(2024, 10, "PL", "-5", "0", "250.50");
  root().execute(
      "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_cantidad) VALUES (10, ?, "
      "'L-1', -2), (10, ?, 'L-2', -3)",
      {lotes, lotes});
  // A line of an issue offers what was not taken of it.
  linea(2024, 10, "P1", "-4", "1", "100");
  linea(2024, 10, "P1", "-1", "0", "100");
  auto f = abrir();
  ASSERT_TRUE(f);
  elegir(*f, "CboCom", "RM");
  elegir(*f, "Cbonum", "R-10");
  EXPECT_EQ(lkLegaliza().datos.sub(74, 11), "00000000010");
  // A row per line: the lot line shows its first lot row.
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.textMatrix(1, 3), "L-1");
  EXPECT_EQ(g.value(1, 4), Decimal(2));
  EXPECT_EQ(g.value(2, 4), Decimal(3));
  EXPECT_EQ(g.value(3, 4), Decimal(1));
  EXPECT_EQ(g.value(2, 9), Decimal::parse("100").value());

  // More than pending, by size: refused, the cell back to 0.
  for (const char* mal : {"3.001", "-3.001"}) {
    EXPECT_FALSE(hl::editCell(*f, "TABMOV", 2, 5, mal)) << mal;
    EXPECT_EQ(h.messages.back().text,
              "La cantidad a validar no puede ser mayor a la cantidad original en el documento");
    EXPECT_TRUE(g.value(2, 5).isZero());
  }
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 2, 5, "-1.5"));  // handed back without its sign
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 2, 9, "120"));
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 2, 10, "4"));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 2, 4, "9"));
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 3, 6, "0"));  // the last line left out

  hl::menu(*f, "MNU-SALVAR");  // stays open and may be written again
  EXPECT_EQ(f->state(), Form::State::Open);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(f->state(), Form::State::Closed);
  const auto& lg = lkLegaliza().datos;
  EXPECT_EQ(lg.sub(9, 5), "RM   ");
  EXPECT_EQ(lg.sub(32, 16), "0000000800100200");
  EXPECT_EQ(lg.sub(48, 5), "S1   ");
  EXPECT_EQ(lg.sub(53, 5), "PRY12");
  EXPECT_EQ(lg.sub(58, 16), "0000000000071000");
  EXPECT_EQ(registros(), (std::vector<std::string>{"10 1 2.0000 b3 250.50 2024 L-1",
                                                   "10 0 1.5000 b4 120.00 2024"}));
  // The file keyed by the line id, bytes 12-22.
  os::KeyedFile porLinea(ruta_, os::KeyedLayout{218, 11, 11});
  EXPECT_EQ(porLinea.open(os::OpenMode::Input), "00");
}

TEST_F(LegalizaVStdTest, LeavingOrAMissingYearHandsBackNoDocument) {
  cabecera(2024, 10, "RM", "R-10", "Activo");
  linea(2024, 10, "P1", "-3", "0", "100");
  auto f = abrir();
  ASSERT_TRUE(f);
  elegir(*f, "CboCom", "RM");
  elegir(*f, "Cbonum", "R-10");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_EQ(lkLegaliza().datos.sub(32, 16), std::string(16, '0'));
  EXPECT_FALSE(std::filesystem::exists(ruta_));

  // 2041 and the year before have no tables: nothing to list.
  f = abrir("2041");
  elegir(*f, "CboCom", "RM");
  EXPECT_TRUE(numeros(*f).empty());
  // A year that is no four digits reads nothing: the dialog closes unsaid.
  for (const char* ano : {"20X4", "    "}) {
    h.messages.clear();
    f = abrir(ano);
    EXPECT_EQ(f->state(), Form::State::Closed);
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(lkLegaliza().datos.sub(32, 16), std::string(16, '0'));
  }
  // Any four digits open the dialog, an early year too.
  f = abrir("1850");
  EXPECT_NE(f->state(), Form::State::Closed);
}

// What a lot row already gave up (returned from the note or taken before)
// is not offered again, whether the lots are kept unsigned as the delivery
// note writes them or with the line's sign: the invoice's dialog shows a row
// per line with its first lot row, the returned notes' a row per lot row.
// An order's line (kept positive) and a delivery note's (negative) offer
// what no earlier document took of them; the calling invoice's unsaved lines
// take nothing yet (the day walk-through of a second load).
TEST_F(LegalizaVStdTest, ALineOffersWhatTheBooksHaveNotTaken) {
  cabecera(2024, 20, "PC", "P-20", "Activo");
  const long long as = linea(2024, 20, "AS", "3", "0", "100");
  const long long pa = linea(2024, 20, "PA", "1", "0", "200");
  cabecera(2024, 10, "RM", "R-10", "Activo");
  const long long rm = linea(2024, 10, "P1", "-5", "0", "100");
  struct Caso {
    const char* nombre;
    const char* tipo;
    const char* numero;
    std::vector<std::pair<long long, const char*>> legalizado;  // det_cantidad_leg stored
    std::vector<std::string> filas;
  };
  const std::vector<Caso> casos = {
      {"nothing taken", "PC", "P-20", {}, {"AS 3.000", "PA 1.000"}},
      {"part taken", "PC", "P-20", {{as, "1"}}, {"AS 2.000", "PA 1.000"}},
      {"a line taken whole", "PC", "P-20", {{pa, "1"}}, {"AS 3.000"}},
      {"all taken", "PC", "P-20", {{as, "3"}, {pa, "1"}}, {}},
      {"a note part taken", "RM", "R-10", {{rm, "2"}}, {"P1 3.000"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("UPDATE movinv_det_2024 SET det_cantidad_leg = 0");
    for (const auto& [det, leg] : c.legalizado)
      root().execute("UPDATE movinv_det_2024 SET det_cantidad_leg = ? WHERE det_id = ?",
                     {leg, det});
    auto f = abrir();
    ASSERT_TRUE(f);
    elegir(*f, "CboCom", c.tipo);
    const auto lista = numeros(*f);
    const bool listado = std::find(lista.begin(), lista.end(), c.numero) != lista.end();
    EXPECT_EQ(listado, c.nombre != std::string("all taken"));
    if (listado) elegir(*f, "Cbonum", c.numero);
    const auto& g = f->grid("TABMOV");
    std::vector<std::string> filas;
    for (int r = 1; r < g.rows(); ++r)
      filas.push_back(g.textMatrix(r, 1) + " " + g.value(r, 4).toString(3));
    EXPECT_EQ(filas, c.filas);
    f->close();
  }
}

TEST_F(LegalizaVStdTest, ALotRowOffersOnlyWhatIsLeftOfIt) {
  cabecera(2024, 10, "RM", "R-10", "Activo");
  const long long pl = linea(2024, 10, "PL", "-10", "3", "80");
  const long long p1 = linea(2024, 10, "P1", "-5", "2", "100");
  const long long p2 = linea(2024, 10, "P1", "-4", "1", "100");
  root().execute(
      "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_cantidad, lot_leg) VALUES "
      "(10, ?, 'L-1', 4, 3), (10, ?, 'L-2', 6, 0), "  // partly returned, untouched
      "(10, ?, 'L-3', 2, 2), (10, ?, 'L-4', 3, 0), "  // one lot used up
      "(10, ?, 'L-5', -4, 1)",                        // a lot kept with the line's sign
      {pl, pl, p1, p1, p2});
  const struct {
    const char* forma;
    const char* estado;
    std::vector<std::string> filas, registros;  // the returned notes' hand no warehouse
  } pasos[] = {{"FRMLEGALIZAVSTD",
                "Activo",
                {"L-1 1.000 1.000", "L-5 3.000 3.000"},
                {"10 1 3.0000 b3 100.00 2024 L-5"}},
               {"FRMLEGALIZAV",
                "Retorno",
                {"L-1 1.000 1.000", "L-2 6.000 6.000", "L-4 3.000 3.000", "L-5 3.000 3.000"},
                {"0 1 6.0000 b0 80.00 2024 L-2", "0 1 3.0000 b0 100.00 2024 L-4",
                 "0 1 3.0000 b0 100.00 2024 L-5"}}};
  for (const auto& p : pasos) {
    SCOPED_TRACE(p.forma);
    root().execute("UPDATE movinv_cab_2024 SET cab_estado = ? WHERE cab_id = 10", {p.estado});
    auto f = abrir("2024", p.forma);
    ASSERT_TRUE(f);
    elegir(*f, "CboCom", "RM");
    elegir(*f, "Cbonum", "R-10");
    const auto& g = f->grid("TABMOV");
    for (int col : {1, 2}) EXPECT_EQ(g.colAlignment(col), forms::Align::Left) << col;
    std::vector<std::string> filas;
    for (int r = 1; r < g.rows(); ++r)
      filas.push_back(g.textMatrix(r, 3) + " " + g.value(r, 4).toString(3) + " " +
                      g.value(r, 5).toString(3));
    EXPECT_EQ(filas, p.filas);
    EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 5, "1.001"));
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(registros(), p.registros) << "the refused lot row went to 0 and stays out";
  }
}

}  // namespace
}  // namespace teskal::sales

namespace teskal::sales {
namespace {

// FRMLEGALIZAV: only returned delivery notes, and each lot row of a line
// reaches the invoice as its own record with its own lot.
TEST_F(LegalizaVStdTest, TheReturnedNotesDialogHandsEachLotRowOfALine) {
  cabecera(2024, 10, "RM", "R-10", "Activo");
  linea(2024, 10, "P1", "-3", "0", "100");
  cabecera(2023, 11, "RM", "R-11", "Retorno");
  const long long det = linea(2023, 11, "PL", "-5", "0", "80");
  root().execute(
      "INSERT INTO movinv_lot_2023 (cab_id, det_id, lot_lote, lot_cantidad) VALUES (11, ?, "
      "'L-1', 2), (11, ?, 'L-2', 3)",
      {det, det});
  // Taken whole: not listed.
  cabecera(2024, 12, "RM", "R-12", "Retorno");
  linea(2024, 12, "P1", "-2", "2", "100");
  auto f = abrir("2024", "FRMLEGALIZAV");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->caption(), "Facturación de Comprobantes Elaborados");
  EXPECT_TRUE(f->has("CmShape1") && f->has("CmShape3"));
  for (int col : {1, 2}) EXPECT_EQ(f->grid("TABMOV").colAlignment(col), forms::Align::Left) << col;
  EXPECT_EQ(f->find("CMD-SALVAR")->toolTip(), "");  // its caption says it
  ASSERT_EQ(f->combo("CboCom").listCount(), 1);
  elegir(*f, "CboCom", "RM");
  EXPECT_EQ(numeros(*f), (std::vector<std::string>{"R-11"}));
  elegir(*f, "Cbonum", "R-11");
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  EXPECT_EQ(g.cols(), 10);
  EXPECT_EQ(g.colWidth(9), 1485);  // "Valor Unitario"
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 5, "2"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(lkLegaliza().datos.sub(53, 5), "     ");
  EXPECT_EQ(registros(), (std::vector<std::string>{"0 1 2.0000 b0 80.00 2023 L-1",
                                                   "0 1 2.0000 b0 80.00 2023 L-2"}));
  EXPECT_TRUE(f->button("CMD-SALVAR").caption() == "Actualizar Tablas");
  EXPECT_EQ(f->combo("Cbonum").font().name, "Courier New");
}

// Saving the returned notes' dialog before any document was chosen writes
// the form's blank fields and leaves the file empty; the invoice's dialog
// hands nothing back.
TEST_F(LegalizaVStdTest, SavingBeforeChoosingADocument) {
  for (const char* forma : {"FRMLEGALIZAV", "FRMLEGALIZAVSTD"}) {
    SCOPED_TRACE(forma);
    {
      os::KeyedFile viejo(ruta_, kArchivoLineaPrevia);
      ASSERT_EQ(viejo.open(os::OpenMode::Output), "00");
      REG_LINEA_PREVIA_T r;
      r.detId = 7u;
      ASSERT_EQ(viejo.write(os::encodeRecord(r).value()), "00");
      viejo.close();
    }
    auto f = abrir("2024", forma);
    ASSERT_TRUE(f);
    elegir(*f, "CboCom", "RM");
    std::string d = lkLegaliza().datos.str();
    d.replace(8, 5, "XXXXX");
    lkLegaliza().datos = records::Text<340>(d);
    hl::click(*f, "CMD-SALVAR");
    const bool retornos = std::string(forma) == "FRMLEGALIZAV";
    EXPECT_EQ(lkLegaliza().datos.sub(9, 5), retornos ? "RM   " : "XXXXX");
    EXPECT_EQ(registros().size(), retornos ? 0u : 1u);
  }
}

}  // namespace
}  // namespace teskal::sales
