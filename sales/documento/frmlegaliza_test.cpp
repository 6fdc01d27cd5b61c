// The legalisation dialog and the delivery note's transfer dialog headless on
// an ordinary user's session: the types each offers, the pending lines (a
// line taken beyond its quantity is not pending), the quantity checks, and
// the records their callers read back.
#include "sales/documento/frmlegaliza.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/documento/linea_previa.h"
#include "common/session/session_records.h"
#include "common/validacion/validacion.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremision.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr long long kClienteRemisiones = 800100200;

class LegalizaTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"mae_comprobantes", "mae_productos", "mae_terceros", "usu_permisos",
                          "movinv_lot_2024", "movinv_det_2024", "movinv_cab_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_pedc, com_cot) "
        "VALUES (1, 'RM', 'Remisión', 1, 0, 0), (1, 'PC', 'Pedido', 0, 1, 0), "
        "(1, 'CT', 'Cotización', 0, 0, 1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES "
        "(1, 'P1', 'Lámina'), (1, 'PL', 'Pintura')");
    root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'Obras del Norte')",
                   {kClienteRemisiones});
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_estado, cab_suc, cab_zon, cab_ven) VALUES "
        "(10, 1, 'RM', 'R-10', '2024-05-01', ?, 'Activo', 'S1', 'Z1', 71000), "
        "(11, 1, 'RM', 'R-11', '2024-05-01', ?, 'Activo', 'S1', 'Z1', 71000), "
        "(20, 1, 'CT', 'C-20', '2024-05-01', ?, 'Activo', 'S2', 'Z2', 71000)",
        {kClienteRemisiones, kClienteRemisiones, kClienteRemisiones});
    root().execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
        "det_cantidad_leg) VALUES (100, 10, 'PL', 3, -5, 1), (101, 10, 'P1', 3, -2, 0), "
        "(110, 11, 'P1', 3, -1, 2), (200, 20, 'P1', 3, 4, 1), (201, 20, 'PL', 3, 2, 3)");
    root().execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_cantidad) VALUES "
        "(10, 100, 'L-1', -2), (10, 100, 'L-2', -3)");
    signIn("lgz" + std::to_string(::getpid()), "U");
    grant(linkageUsuario().usuario.trimmed(), "op", "54", "");
    const auto dir = std::filesystem::temp_directory_path() / ("lgz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ruta_ = (dir / "templegaliza.tmp").string();
    std::filesystem::remove(ruta_);
  }
  std::shared_ptr<Form> abrir(const char* forma, const char* banderas) {
    std::string d(340, ' ');
    d.replace(0, 3, banderas);
    d.replace(4, 4, "2024");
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
  std::string ruta_;
};

// One row per lot row of a pending line (a line without any, one with a
// blank lot), each beside the line's whole pending quantity; the notes in the
// order they were stored, carrying their zone; one record per line, its
// first row with a quantity, so no line is handed back twice.
TEST_F(LegalizaTest, TheTransferShowsOneRowPerLotAndHandsBackEachLineOnce) {
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_estado, cab_suc, cab_zon, cab_ven) VALUES "
      "(12, 1, 'RM', 'R-09', '2024-04-01', ?, 'Activo', 'S3', 'Z3', 71000)",
      {kClienteRemisiones});
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
      "det_cantidad_leg) VALUES (120, 12, 'P1', 3, -1, 0)");
  auto f = abrir("FRMPASAREM", "001");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->combo("CboCom").listCount(), 1);  // delivery-note types only
  elegir(*f, "CboCom", "RM");
  // R-11 was taken beyond its quantity: nothing is pending.
  const auto& notas = f->combo("Cbonum");
  ASSERT_EQ(notas.listCount(), 2);
  EXPECT_EQ(notas.list(0).substr(0, 4), "R-10");
  EXPECT_EQ(notas.list(1).substr(0, 4), "R-09");
  elegir(*f, "Cbonum", "R-10");
  auto& g = f->grid("TABMOV");
  std::vector<std::string> filas;
  for (int r = 1; r < g.rows(); ++r)
    filas.push_back(g.textMatrix(r, 1) + "|" + g.textMatrix(r, 3) + "|" +
                    g.value(r, 4).toString(3) + "|" + g.value(r, 5).toString(3) + "|" +
                    g.textMatrix(r, 6) + "|" + g.value(r, 7).toString(0));
  EXPECT_EQ(filas, (std::vector<std::string>{"PL|L-1|4.000|0.000|0|100", "PL|L-2|4.000|0.000|0|100",
                                             "P1||2.000|0.000|0|101"}));

  for (const char* mal : {"4.001", "-4.001"}) {  // by size
    EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 5, mal));
    EXPECT_EQ(h.messages.back().text,
              "La cantidad a trasladar no puede ser mayor a la cantidad disponible en el "
              "documento");
    EXPECT_EQ(g.textMatrix(1, 6), "0");
  }
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 6, "1"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "3"));
  EXPECT_EQ(g.textMatrix(1, 6), "1");
  // The other lot row of the line is checked against the same whole quantity.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 5, "4"));
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 3, 5, "0"));  // ticked, but nothing to take
  EXPECT_EQ(g.textMatrix(3, 6), "1");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(lkLegaliza().datos.sub(48, 5), "Z1   ");  // the note's zone

  // Keyed by the line id in bytes 12-22, the quantity in 54-69, the lot
  // bytes left at zero.
  std::vector<REG_LINEA_PREVIA_T> leidos;
  ASSERT_TRUE(leerLineasPrevias(ruta_, leidos));
  std::vector<std::string> vistos;
  for (const REG_LINEA_PREVIA_T& r : leidos) {
    const std::string bytes = *os::encodeRecord(r);
    vistos.push_back(bytes.substr(11, 11) + " " + bytes.substr(22, 11) + " " +
                     bytes.substr(53, 16));
  }
  EXPECT_EQ(vistos, (std::vector<std::string>{"00000000100 00000000000 0000000000030000"}));
  os::KeyedFile porLinea(ruta_, kArchivoLineaPrevia);
  EXPECT_TRUE(porLinea.open(os::OpenMode::Input).ok());
}

TEST_F(LegalizaTest, TheLegalisationOffersTheCallersKindsAndHandsBackPendingQuantities) {
  const struct {
    const char* banderas;
    int tipos;
  } casos[] = {{"100", 1}, {"110", 2}, {"111", 3}};
  for (const auto& c : casos) {
    auto f = abrir("FRMLEGALIZA", c.banderas);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->combo("CboCom").listCount(), c.tipos) << c.banderas;
    hl::menu(*f, "MNU-SALIR");
  }
  // Saved with no document chosen: the file is made empty and the record
  // takes the blank choice.
  const auto vacio = [&] {
    os::KeyedFile a(ruta_, kArchivoLineaPrevia);
    std::string b;
    return a.open(os::OpenMode::Input) == "00" && a.readNext(b) == "10";
  };
  std::filesystem::remove(ruta_);
  auto f = abrir("FRMLEGALIZA", "100");
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_TRUE(vacio());
  EXPECT_EQ(lkLegaliza().datos.sub(32, 16), std::string(16, '0'));
  hl::menu(*f, "MNU-SALIR");

  f = abrir("FRMLEGALIZA", "100");
  elegir(*f, "CboCom", "CT");
  elegir(*f, "Cbonum", "C-20");
  auto& g = f->grid("TABMOV");
  // The line legalised beyond its quantity is not offered.
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.value(1, 3), Decimal(3));
  EXPECT_EQ(g.value(1, 4), Decimal(3));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 4, "3.5"));
  EXPECT_EQ(h.messages.back().text,
            "La cantidad a validar no puede ser mayor a la cantidad original en el documento");
  EXPECT_TRUE(g.value(1, 4).isZero());
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 3, "1"));
  // The quantities are compared without their signs: a negative one larger
  // than what is pending is refused; within it, it is taken, and handed back
  // as nothing, since only a quantity above 0 goes back.
  EXPECT_FALSE(hl::editCell(*f, "TABMOV", 1, 4, "-3.5"));
  EXPECT_TRUE(g.value(1, 4).isZero());
  const std::size_t dichos = h.messages.size();
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "-2.5"));
  EXPECT_EQ(h.messages.size(), dichos);
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_TRUE(vacio());
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "2.5"));
  // The mark may be taken off, and the row still goes back by its quantity.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 5, "0"));
  hl::click(*f, "CMD-SALVAR");
  const auto& lg = lkLegaliza().datos;
  EXPECT_EQ(lg.sub(9, 5), "CT   ");
  EXPECT_EQ(lg.sub(32, 16), "0000000800100200");
  EXPECT_EQ(lg.sub(48, 5), "S2   ");
  EXPECT_EQ(lg.sub(74, 11), "00000000020");
  // The order reads the prior-document line file, as the invoice's dialogs
  // write it: keyed by the line id, bytes 12-22.
  os::KeyedFile a(ruta_, os::KeyedLayout{218, 11, 11});
  ASSERT_EQ(a.open(os::OpenMode::Input), "00");
  std::string b;
  ASSERT_EQ(a.readNext(b), "00");
  REG_LINEA_PREVIA_T r;
  os::decodeRecord(b, r);
  // Only the line id and the quantity are written.
  EXPECT_EQ(r.cabId.value(), 0U);
  EXPECT_EQ(r.detId.value(), 200U);
  EXPECT_EQ(r.cantidad.value(), Decimal::fromString("2.5"));
  EXPECT_EQ(r.ano.value(), 0U);
  EXPECT_EQ(a.readNext(b), "10");
  // Its button carries its caption; its lists a fixed font and the entries
  // their fixed positions.
  EXPECT_EQ(f->button("CMD-SALVAR").caption(), "Actualizar Tablas");
  for (const char* lista : {"CboCom", "Cbocli", "Cbonum"})
    EXPECT_EQ(f->combo(lista).font().name, "Courier New") << lista;
}

// The pending documents come in the order they were stored, whatever their
// numbers, in both dialogs.
TEST_F(LegalizaTest, ThePendingDocumentsComeInTheOrderTheyWereStored) {
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_estado, cab_suc, cab_zon, cab_ven) VALUES (12, 1, 'RM', 'R-05', '2024-05-01', ?, "
      "'Activo', 'S1', 'Z1', 71000)",
      {kClienteRemisiones});
  root().execute(
      "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, "
      "det_cantidad_leg) VALUES (120, 12, 'P1', 3, -4, 0)");
  for (const auto& [forma, banderas] :
       {std::pair{"FRMLEGALIZA", "111"}, std::pair{"FRMPASAREM", "001"}}) {
    SCOPED_TRACE(forma);
    auto f = abrir(forma, banderas);
    ASSERT_TRUE(f);
    elegir(*f, "CboCom", "RM");
    const auto& c = f->combo("Cbonum");
    std::vector<std::string> numeros;
    for (int i = 0; i < c.listCount(); ++i) numeros.push_back(c.list(i).substr(0, 4));
    EXPECT_EQ(numeros, (std::vector<std::string>{"R-10", "R-05"}));
    hl::menu(*f, "MNU-SALIR");
  }
}

// Each dialog's lists and grid as its window shows them: a class's first 60
// characters of name and a customer's first 50; the product's code and name left-aligned; the
// legalisation's captioned button without a tool tip.
TEST_F(LegalizaTest, EachDialogShowsItsListsAndGridAsItsWindowHasThem) {
  const std::string clase(70, 'C');
  const std::string cliente(60, 'N');
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_pedc, com_cot) "
      "VALUES (1, 'ZZ', ?, 1, 0, 1)",
      {clase});
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (991, ?)", {cliente});
  const struct {
    const char* forma;
    const char* banderas;
    const char* pista;
  } casos[] = {{"FRMPASAREM", "001", "Actualizar Tablas"}, {"FRMLEGALIZA", "100", ""}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.forma);
    auto f = abrir(c.forma, c.banderas);
    ASSERT_TRUE(f);
    const auto& tipos = f->combo("CboCom");
    std::vector<std::string> entradas;
    for (int i = 0; i < tipos.listCount(); ++i) entradas.push_back(tipos.list(i));
    EXPECT_NE(std::find(entradas.begin(), entradas.end(), "ZZ    | " + clase.substr(0, 60)),
              entradas.end());
    const auto& clientes = f->combo("Cbocli");
    std::vector<std::string> nombres;
    for (int i = 0; i < clientes.listCount(); ++i)
      nombres.push_back(clientes.list(i).substr(0, 50));
    EXPECT_NE(std::find(nombres.begin(), nombres.end(), cliente.substr(0, 50)), nombres.end());
    for (int col : {1, 2})
      EXPECT_EQ(f->grid("TABMOV").colAlignment(col), forms::Align::Left) << col;
    EXPECT_EQ(f->find("CMD-SALVAR")->toolTip(), c.pista);
    f->close();
  }
}

}  // namespace
}  // namespace teskal::sales
