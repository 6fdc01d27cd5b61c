// The grouping dialog headless on an ordinary user's session: the pending
// documents of a customer over two years, their consolidation, and what the
// invoice and the delivery note read back (the filters through the invoice
// save's parser, the line file through the readers' record layouts); a
// cancelled group, an oversized marking and incomplete input.
#include "sales/factura/frmfacsumarem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/documento/linea_previa.h"
#include "common/forms/item_fijo.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "common/validacion/validacion.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/archivo_grurem.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremision.h"
#include "tests/support/session_test.h"

namespace teskal::sales {
namespace {

using namespace forms;

// Each entry of a list as "name|code": what stands before the code's
// characters and the code, both without trailing blanks.
std::vector<std::string> partes(const ComboBox& c, std::size_t pos, std::size_t len) {
  std::vector<std::string> r;
  for (int i = 0; i < c.listCount(); ++i) {
    std::string nombre = common::parteItem(c.list(i), 1, pos - 1);
    std::string codigo = common::parteItem(c.list(i), pos, len);
    nombre.erase(nombre.find_last_not_of(' ') + 1);
    codigo.erase(codigo.find_last_not_of(' ') + 1);
    r.push_back(nombre + "|" + codigo);
  }
  return r;
}
namespace hl = forms::headless;

constexpr long long kClienteGrupo = 800100200;

class FacSumaRemTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2023)");
    c.execute("CALL sp_crear_tablas_anio(2024)");
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"mae_comprobantes", "mae_productos", "mae_terceros", "mae_bodegas", "tmp_cabeza",
          "usu_permisos", "movinv_det_2024", "movinv_cab_2024", "movinv_ven_2024",
          "movinv_det_2023", "movinv_cab_2023", "movinv_ven_2023"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_rem, com_pedc, com_inv) "
        "VALUES (1, 'RM', 'Remisión', 1, 0, 0), (1, 'PC', 'Pedido de cliente', 0, 1, 0), "
        "(1, 'FV', 'Factura', 0, 0, 0), (1, 'EI', 'Entrada', 0, 0, 1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_serie, art_lote) VALUES "
        "(1, 'P1', 'Lámina', 0, 0), (1, 'PL', 'Pintura', 0, 1)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, 'Obras del Norte'), "
        "(800100300, 'Otro cliente')",
        {kClienteGrupo});
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, bodpt) VALUES (1, 3, 'Norte', "
        "1, 1), (1, 4, 'Sur', 1, 1), (1, 5, 'Materias primas', 1, 0)");
    root().execute("DELETE FROM mae_sucursales WHERE empresa = 1");
    root().execute("DELETE FROM mae_proyectos WHERE empresa = 1");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, 'S9', 'Sede Ñuñoa')");
    root().execute(
        "INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'PR7', 'Obra Éxito')");
    signIn("gru" + std::to_string(::getpid()), "U");
    grant(linkageUsuario().usuario.trimmed(), "op", "54", "");
    std::filesystem::create_directories(folder());
    ruta_ = (folder() / "grurem.tmp").string();
  }
  static std::filesystem::path folder() {
    return std::filesystem::temp_directory_path() / ("grurem-" + std::to_string(::getpid()));
  }

  struct Linea {
    const char* cod;
    const char* cantidad;
    const char* legalizada;
    const char* costo;  // det_total
    const char* venta;  // ven_total
  };
  void documento(int ano, long long id, const char* tipo, const char* num, const char* fecha,
                 long long nit, const char* estado, const std::vector<Linea>& lineas) {
    const std::string a = std::to_string(ano);
    root().execute("INSERT INTO movinv_cab_" + a +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado, "
                       "cab_proy, cab_odc) VALUES (?, 1, ?, ?, ?, ?, ?, 'PR1', 'OC-1')",
                   {id, tipo, num, fecha, nit, estado});
    for (const Linea& l : lineas) {
      root().execute("INSERT INTO movinv_det_" + a +
                         " (cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, det_total) "
                         "VALUES (?, ?, 3, ?, ?, ?)",
                     {id, l.cod, l.cantidad, l.legalizada, l.costo});
      root().execute("INSERT INTO movinv_ven_" + a +
                         " (cab_id, det_id, ven_cod, ven_total) VALUES (?, LAST_INSERT_ID(), ?, ?)",
                     {id, l.cod, l.venta});
    }
  }

  // The caller's preset: kind, year and the line file, created empty.
  std::shared_ptr<Form> abrir(char origen, const std::string& ano = "2024") {
    auto& g = lkLegalizaGrurem().datos;
    std::string d(36687, ' ');
    d[0] = origen;
    d.replace(1, 4, ano);
    d.replace(36431, ruta_.size(), ruta_);
    g = records::Text<36687>(d);
    if (!ruta_.empty()) {
      std::filesystem::remove(ruta_);
      os::KeyedFile f(ruta_, origen == 'F' ? kArchivoLineaPrevia : kArchivoGrurem);
      f.open(os::OpenMode::Output);
      f.close();
    }
    auto r = h.open("FRMFACSUMAREM", "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  void cliente(Form& f, const std::string& tipo, long long nit = kClienteGrupo,
               const std::string& corte = "20241231") {
    const auto& c = f.combo("CboCom");
    for (int i = 0; i < c.listCount(); ++i)
      if (c.list(i).substr(0, 5) == (tipo + "     ").substr(0, 5)) hl::chooseIndex(f, "CboCom", i);
    hl::focus(f, "txtFecha");
    hl::type(f, "txtFecha", corte);
    hl::focus(f, "TXTNIT");
    hl::type(f, "TXTNIT", std::to_string(nit));
    hl::press(f, vk::kReturn);
  }
  // The listed documents' numbers, in order.
  static std::vector<std::string> columna(const Grid& g, int col) {
    std::vector<std::string> v;
    for (int r = 1; r < g.rows(); ++r) v.push_back(g.textMatrix(r, col));
    return v;
  }
  // The invoice's file, 207-byte records: product, quantity, warehouse, unit
  // cost, unit value, year and project, read as the invoice reads them.
  std::vector<std::string> lineasFactura() {
    std::vector<std::string> v;
    {
      os::KeyedFile f(ruta_, kArchivoGrurem);
      if (f.open(os::OpenMode::Input) != "00") return v;
      std::string b;
      EXPECT_EQ(f.readNext(b), "00");
      EXPECT_EQ(b.size(), 207u);
      EXPECT_EQ(b.substr(11, 11), std::string(11, '\0')) << "reserved bytes 12-22";
    }
    std::vector<REG_LINEA_PREVIA_T> lineas;
    EXPECT_TRUE(leerGrurem(ruta_, lineas));
    for (const REG_LINEA_PREVIA_T& r : lineas)
      v.push_back(r.producto.trimmed() + " " + r.cantidad.value().toString(4) + " b" +
                  std::to_string(r.bodega.value()) + " " +
                  common::impliedValue(r.costo, 2).toString(2) + " " +
                  r.precio.value().toString(2) + " " + std::to_string(r.ano.value()) + " " +
                  r.proyecto.trimmed());
    return v;
  }
  std::string filtro(std::size_t desde) { return lkLegalizaGrurem().datos.sub(desde, 18192); }
  std::string ruta_;
};

// A voucher-type list that cannot be read is told under its stage; the
// dialog stays open.
TEST_F(FacSumaRemTest, AVoucherTypeListThatCannotBeReadNamesItsStage) {
  root().execute("RENAME TABLE mae_comprobantes TO mae_comprobantes_fuera");
  auto f = abrir('F');
  root().execute("RENAME TABLE mae_comprobantes_fuera TO mae_comprobantes");
  ASSERT_TRUE(f);
  EXPECT_TRUE(f->isOpen());
  ASSERT_FALSE(h.messages.empty());
  EXPECT_NE(h.messages.front().text.find("ABRIR RECORDSET"), std::string::npos)
      << h.messages.front().text;
}

// The controls stand in the form's order (its tab order), with the three
// frames that group them.
TEST_F(FacSumaRemTest, TheControlsStandInTheFormsOrderInsideTheirFrames) {
  auto f = abrir('F');
  ASSERT_TRUE(f);
  const std::vector<std::string> orden = {
      "LBL-COM",   "CmStatic1", "CboCom",   "CMD-SALVAR", "CmStatic3", "TABMOV", "LBL-CLI",
      "CmStatic4", "TABMOV1",   "LBL-PROD", "CboProd",    "LBL-SUC",   "CboSuc", "LBL-PROY",
      "CboProy",   "LBL-VEN",   "CboVen",   "LBL-COM1",   "txtFecha",  "TXTNIT", "lblcli",
      "lbldocs",   "lbldocs1",  "lbldocs2", "lbldocsM"};
  std::vector<std::string> hallado;
  for (const auto& c : f->controls())
    if (std::find(orden.begin(), orden.end(), c->name()) != orden.end())
      hallado.push_back(c->name());
  EXPECT_EQ(hallado, orden);
  for (const char* n : {"CmShape1", "CmShape3", "CmShape13"}) EXPECT_TRUE(f->has(n)) << n;
}

// F7 in the customer box searches the third parties from a blank text and
// puts the chosen one's number in the box, loading nothing yet.
TEST_F(FacSumaRemTest, F7SearchesTheCustomerFromABlankText) {
  auto f = abrir('F');
  lkTextoCadena().texto = "texto de otra forma";
  std::string texto = "?";
  h.standIn("SEEKFORM", "SEEKFORM", [&texto] {
    auto form = std::make_unique<Form>("SEEKFORM");
    form->on(Event::Opened, [&texto] {
      texto = lkTextoCadena().texto.trimmed();
      seekformSalida().nit = static_cast<unsigned long long>(kClienteGrupo);
    });
    return form;
  });
  hl::focus(*f, "TXTNIT");
  hl::keyUp(*f, vk::kF7);
  EXPECT_EQ(texto, "");
  EXPECT_EQ(f->text("TXTNIT").text(), std::to_string(kClienteGrupo));
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
}

TEST_F(FacSumaRemTest, AGroupOverTwoYearsIsHandedToTheInvoice) {
  documento(2024, 10, "RM", "R-10", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-2", "0", "-20", "2000"}, {"PL", "-1", "0", "-5", "700"}});
  documento(2024, 11, "RM", "R-11", "2024-03-05", kClienteGrupo, "Activo",
            {{"P1", "-1", "0", "-10", "1300"}});
  // A line without its sale row is not consolidated: PL stays R-10's one unit.
  root().execute(
      "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg, "
      "det_total) VALUES (11, 'PL', 3, -5, 0, -25)");
  documento(2023, 12, "RM", "R-12", "2023-11-20", kClienteGrupo, "Activo",
            {{"P1", "-4", "0", "-40", "4000.02"}});
  // Not pending: another customer, invoiced whole, taken beyond its
  // quantity, after the cut date, voided.
  documento(2024, 13, "RM", "R-13", "2024-03-01", 800100300, "Activo",
            {{"P1", "-1", "0", "0", "1"}});
  documento(2024, 14, "RM", "R-14", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-1", "1", "0", "1"}});
  documento(2024, 15, "RM", "R-15", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-1", "2", "0", "1"}});
  documento(2024, 16, "RM", "R-16", "2024-12-31", kClienteGrupo, "Activo",
            {{"P1", "-1", "0", "0", "1"}});
  documento(2024, 17, "RM", "R-17", "2024-03-01", kClienteGrupo, "Anulado",
            {{"P1", "-1", "0", "0", "1"}});

  auto f = abrir('F');
  ASSERT_TRUE(f);
  // The invoice is offered delivery-note and order types.
  EXPECT_EQ(f->combo("CboCom").listCount(), 2);
  cliente(*f, "RM", kClienteGrupo, "20241230");
  EXPECT_EQ(f->label("lblcli").caption(), "Obras del Norte");
  auto& docs = f->grid("TABMOV");
  EXPECT_EQ(columna(docs, 1), (std::vector<std::string>{"R-12", "R-10", "R-11"}));
  EXPECT_EQ(f->label("lbldocs").caption(), "3");
  // The lists show names, each with its code at fixed characters, out of
  // sight, where the choice is read back from.
  EXPECT_EQ(partes(f->combo("CboProd"), 150, 20),
            (std::vector<std::string>{"Ninguno|", "Lámina|P1", "Pintura|PL"}));
  EXPECT_EQ(partes(f->combo("CboSuc"), 150, 5), (std::vector<std::string>{"Sede Ñuñoa|S9"}));
  EXPECT_EQ(common::parteItem(f->combo("CboCom").list(0), 6, 3), " | ");
  EXPECT_EQ(f->text("txtFecha").dateDisplayFormat(), "yyyyMMdd");
  for (int i = 0; i < f->combo("CboVen").listCount(); ++i)
    EXPECT_EQ(
        common::parteItem(f->combo("CboVen").list(i), 100, 18).find_first_not_of("0123456789"),
        std::string::npos);
  hl::chooseIndex(*f, "CboSuc", 0);
  hl::chooseIndex(*f, "CboProy", 0);

  for (int r = 1; r <= 3; ++r) ASSERT_TRUE(hl::editCell(*f, "TABMOV", r, 4, "1"));
  EXPECT_EQ(f->label("lbldocsM").caption(), "3");
  auto& det = f->grid("TABMOV1");
  ASSERT_EQ(det.rows(), 4);
  // 2 units for 2,000.00 and 1 for 1,300.00: one line of 3 at 1,100.00, its
  // quantity summed with the sign the notes store it with; the year before
  // its own line, its value cut (4,000.02 / 4).
  EXPECT_EQ(det.value(1, 2), Decimal(-3));
  EXPECT_EQ(det.value(1, 8), Decimal(1100));
  EXPECT_EQ(det.textMatrix(1, 4), "1");
  EXPECT_EQ(det.textMatrix(2, 11), "1");
  EXPECT_EQ(det.value(3, 8), Decimal(1000));
  // Only a delivery-note type's lines need no stock check; editing the
  // price keeps the line.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 1, 8, "1200"));
  EXPECT_FALSE(hl::editCell(*f, "TABMOV1", 1, 2, "9"));

  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(f->state(), Form::State::Closed);
  EXPECT_EQ(lkLegalizaGrurem().datos.sub(6, 16), "0000000800100200");
  EXPECT_EQ(lkLegalizaGrurem().datos.sub(22, 10), "S9   PR7  ");
  EXPECT_EQ(grabar::idsDeCondicion(filtro(48)), (std::vector<std::uint32_t>{10, 11}));
  EXPECT_EQ(grabar::idsDeCondicion(filtro(18240)), (std::vector<std::uint32_t>{12}));
  // Each id as 11 digits, one equality each, in the rows' order.
  const std::string actual = filtro(48);
  EXPECT_EQ(actual.substr(0, actual.find('|') + 1),
            " AND (cb.cab_id=00000000010 OR cb.cab_id=00000000011)|");
  const std::string anterior = filtro(18240);
  EXPECT_EQ(anterior.substr(0, anterior.find('|') + 1), " AND (cb.cab_id=00000000012)|");
  EXPECT_EQ(lineasFactura(), (std::vector<std::string>{"P1 3.0000 b3 10.00 1200.00 2024 PR1",
                                                       "PL 1.0000 b3 5.00 700.00 2024 PR1",
                                                       "P1 4.0000 b3 10.00 1000.00 2024 PR1"}));
  EXPECT_FALSE(std::filesystem::exists(ruta_ + ".nuevo"));
}

TEST_F(FacSumaRemTest, OrdersForTheDeliveryNoteTakeOnlyLinesWithStock) {
  documento(2024, 20, "PC", "P-20", "2024-04-01", kClienteGrupo, "Activo",
            {{"P1", "5", "0", "50", "5000"}, {"PL", "2", "0", "10", "900"}});
  documento(2024, 21, "EI", "E-21", "2024-01-01", 0, "Activo", {{"P1", "5", "0", "45", "0"}});
  // After the cut date, still the year's stock.
  documento(2024, 22, "EI", "E-22", "2024-09-01", 0, "Activo", {{"P1", "1", "0", "45", "0"}});
  // A branch's and a project's names show their first 60 characters.
  root().execute("UPDATE mae_sucursales SET nombre = REPEAT('s', 70) WHERE empresa = 1");
  root().execute("UPDATE mae_proyectos SET nombre = REPEAT('p', 70) WHERE empresa = 1");
  auto f = abrir('R');
  ASSERT_TRUE(f);
  EXPECT_EQ(partes(f->combo("CboSuc"), 150, 5),
            std::vector<std::string>{std::string(60, 's') + "|S9"});
  EXPECT_EQ(partes(f->combo("CboProy"), 150, 5),
            std::vector<std::string>{std::string(60, 'p') + "|PR7"});
  EXPECT_EQ(f->combo("CboCom").listCount(), 1);  // orders only
  cliente(*f, "PC", kClienteGrupo, "20240601");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "1"));
  auto& det = f->grid("TABMOV1");
  ASSERT_EQ(det.rows(), 3);
  EXPECT_EQ(det.textMatrix(1, 4), "0");
  // The stock equals the quantity: ticked; PL has none: left out.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 1, 3, "3"));
  EXPECT_EQ(det.textMatrix(1, 5), "6.0000");
  EXPECT_EQ(det.textMatrix(1, 4), "1");
  // The stock routine takes the company, the year, the code as its 20
  // characters and the warehouse.
  {
    data::Recordset rs(root(), "CALL sp_consulta_saldoinv(1, 2024, 'P1                  ', 3)");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["tmp_saldo"].decimal(), Decimal(6));
  }
  // The cell chosen selects its row's first twelve cells.
  EXPECT_EQ(det.selection().row1, 1);
  EXPECT_EQ(det.selection().row2, 1);
  EXPECT_EQ(det.selection().col1, 0);
  EXPECT_EQ(det.selection().col2, 11);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 2, 3, "3"));
  EXPECT_EQ(det.textMatrix(2, 4), "0");
  // Another warehouse with less stock does not clear the tick.
  ASSERT_TRUE(hl::editCell(*f, "TABMOV1", 1, 3, "4"));
  EXPECT_EQ(det.textMatrix(1, 4), "1");

  h.answers.push_back(mb::kYes);
  hl::menu(*f, "MNU-SALVAR");
  // The delivery note gets the invoice's 207-byte records.
  os::KeyedFile a(ruta_, kArchivoGrurem);
  ASSERT_EQ(a.open(os::OpenMode::Input), "00");
  std::string b;
  ASSERT_EQ(a.readNext(b), "00");
  EXPECT_EQ(b.size(), 207u);
  REG_GRUREM_T r;
  os::decodeRecord(b, r);
  EXPECT_EQ(r.linea.value(), 1u);
  EXPECT_EQ(r.producto.trimmed(), "P1");
  EXPECT_EQ(r.cantidad.value(), Decimal(5));
  EXPECT_EQ(r.bodega.value(), 4u);
  EXPECT_EQ(common::impliedValue(r.valor, 2), Decimal(1000));
  EXPECT_EQ(common::impliedValue(r.valorTotal, 2), Decimal(5000));
  EXPECT_EQ(r.proyecto.trimmed(), "PR1");
  EXPECT_EQ(a.readNext(b), "10");
  EXPECT_EQ(grabar::idsDeCondicion(filtro(48)), (std::vector<std::uint32_t>{20}));
  EXPECT_EQ(grabar::idsDeCondicion(filtro(18240)), (std::vector<std::uint32_t>{}));
  // Only P1's order line is named: PL, without stock, stays the order's.
  data::Recordset p1(root(),
                     "SELECT det_id FROM movinv_det_2024 WHERE cab_id = 20 AND det_cod = 'P1'");
  ASSERT_FALSE(p1.eof());
  EXPECT_EQ(grabar::lineasDeCondicion(filtro(48)),
            std::optional<std::vector<std::uint32_t>>(
                std::vector<std::uint32_t>{static_cast<std::uint32_t>(p1[0].int64())}));
}

TEST_F(FacSumaRemTest, AGroupThatCancelsOutHasNoUnitFiguresAndStaysOutOfTheFile) {
  documento(2024, 10, "RM", "R-10", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-2", "0", "-20", "2000"},
             {"P1", "2", "0", "20", "-2000"},
             {"PL", "-1", "0", "-5", "700"}});
  auto f = abrir('F');
  ASSERT_TRUE(f);
  cliente(*f, "RM");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "1"));
  auto& det = f->grid("TABMOV1");
  ASSERT_EQ(det.rows(), 3);
  EXPECT_TRUE(det.value(1, 2).isZero());
  EXPECT_TRUE(det.value(1, 6).isZero());
  EXPECT_TRUE(det.value(1, 8).isZero());
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(lineasFactura(), (std::vector<std::string>{"PL 1.0000 b3 5.00 700.00 2024 PR1"}));
}

// What an earlier document took of a note's line is not consolidated again:
// the rest of a line taken in part, its cost and sale totals in proportion,
// and nothing of a line taken whole; each year's filter then names the lines
// that reached the file.
TEST_F(FacSumaRemTest, OnlyWhatIsLeftOfEachLineIsConsolidatedAndNamed) {
  documento(2024, 10, "RM", "R-10", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-4", "1", "-40", "4000"},
             {"P1", "-2", "2", "-20", "2000"},
             {"PL", "-1", "0", "-5", "700"}});
  auto f = abrir('F');
  ASSERT_TRUE(f);
  cliente(*f, "RM");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "1"));
  auto& det = f->grid("TABMOV1");
  ASSERT_EQ(det.rows(), 3);
  EXPECT_EQ(det.value(1, 2), Decimal(-3));
  EXPECT_EQ(det.value(1, 7), Decimal(-30));
  EXPECT_EQ(det.value(1, 9), Decimal(3000));
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(lineasFactura(), (std::vector<std::string>{"P1 3.0000 b3 10.00 1000.00 2024 PR1",
                                                       "PL 1.0000 b3 5.00 700.00 2024 PR1"}));
  std::vector<std::uint32_t> tomadas;
  data::Recordset rs(root(),
                     "SELECT det_id FROM movinv_det_2024 WHERE cab_id = 10 AND det_cantidad_leg "
                     "< ABS(det_cantidad) ORDER BY det_id");
  for (; !rs.eof(); rs.moveNext()) tomadas.push_back(static_cast<std::uint32_t>(rs[0].int64()));
  ASSERT_EQ(tomadas.size(), 2u);
  EXPECT_EQ(grabar::lineasDeCondicion(filtro(48)),
            std::optional<std::vector<std::uint32_t>>(tomadas));
  EXPECT_EQ(grabar::lineasDeCondicion(filtro(18240)),
            std::optional<std::vector<std::uint32_t>>(std::vector<std::uint32_t>{}));
}

// Every line a group sums is handed to the invoice, read row by row: a list
// built by the server would be cut at its length limit. (The limit is the
// server's, shared by every suite on it, so the test does not lower it.)
TEST_F(FacSumaRemTest, AGroupOfManyLinesHandsEveryLine) {
  documento(2024, 10, "RM", "R-10", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-1", "0", "-10", "1000"},
             {"P1", "-1", "0", "-10", "1000"},
             {"P1", "-1", "0", "-10", "1000"},
             {"P1", "-1", "0", "-10", "1000"}});
  auto f = abrir('F');
  ASSERT_TRUE(f);
  cliente(*f, "RM");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "1"));
  ASSERT_EQ(f->grid("TABMOV1").rows(), 2);
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(lineasFactura(), (std::vector<std::string>{"P1 4.0000 b3 10.00 1000.00 2024 PR1"}));
  std::vector<std::uint32_t> todas;
  data::Recordset rs(root(),
                     "SELECT det_id FROM movinv_det_2024 WHERE cab_id = 10 ORDER BY det_id");
  for (; !rs.eof(); rs.moveNext()) todas.push_back(static_cast<std::uint32_t>(rs[0].int64()));
  ASSERT_EQ(todas.size(), 4u);
  EXPECT_EQ(grabar::lineasDeCondicion(filtro(48)),
            std::optional<std::vector<std::uint32_t>>(todas));
}

TEST_F(FacSumaRemTest, ACancelledGroupHandsBackBlankFiltersAndTheEmptyFile) {
  documento(2024, 10, "RM", "R-10", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-2", "0", "-20", "2000"}});
  for (const bool salir : {true, false}) {
    auto f = abrir('F');
    ASSERT_TRUE(f);
    cliente(*f, "RM");
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "1"));
    if (salir) {
      hl::menu(*f, "MNU-SALIR");
    } else {
      h.answers.push_back(mb::kNo);
      hl::click(*f, "CMD-SALVAR");
    }
    EXPECT_EQ(f->state(), Form::State::Closed);
    EXPECT_TRUE(lkLegalizaGrurem().datos.sub(48, 36384).find_first_not_of(' ') ==
                std::string::npos);
    EXPECT_TRUE(lineasFactura().empty());
  }
}

TEST_F(FacSumaRemTest, AFileThatCannotBeWrittenIsToldAndHandsBackNothing) {
  documento(2024, 10, "RM", "R-10", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-2", "0", "-20", "2000"}});
  auto f = abrir('F');
  ASSERT_TRUE(f);
  cliente(*f, "RM");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "1"));
  // The file's folder is gone: the new file cannot be made.
  std::filesystem::remove_all(folder());
  h.answers.push_back(mb::kYes);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().title, "ERROR: Archivo temporal");
  EXPECT_EQ(h.messages.back().text.rfind("Error en archivo temporal No. ", 0), 0u);
  EXPECT_TRUE(f->isOpen());
  EXPECT_TRUE(lkLegalizaGrurem().datos.sub(48, 36384).find_first_not_of(' ') == std::string::npos);
}

TEST_F(FacSumaRemTest, AMarkingBeyondTheFilterIsRefusedAndTheMarksStay) {
  root().execute(
      "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
      "cab_estado) SELECT seq, 1, 'RM', CONCAT('R-', seq), '2024-02-01', ?, 'Activo' FROM "
      "seq_1000000_to_1002099",
      {kClienteGrupo});
  root().execute(
      "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad) SELECT seq, 'P1', 3, "
      "-1 FROM seq_1000000_to_1002099");
  // 727 of them also hold PL, so marking PL marks exactly as many as fit.
  root().execute(
      "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad) SELECT seq, 'PL', 3, "
      "-1 FROM seq_1000000_to_1000726");
  auto f = abrir('F');
  ASSERT_TRUE(f);
  cliente(*f, "RM");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2101);
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "1"));
  hl::chooseIndex(*f, "CboProd", 1);  // every document holds P1
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, "Demasiados documentos marcados");
  const auto marcas = columna(f->grid("TABMOV"), 4);
  EXPECT_EQ(std::count(marcas.begin(), marcas.end(), "1"), 1);
  EXPECT_EQ(f->label("lbldocsM").caption(), "1");
  // 727 ids of 11 digits fit.
  hl::chooseIndex(*f, "CboProd", 0);
  const auto avisos = h.messages.size();
  hl::chooseIndex(*f, "CboProd", 2);  // Pintura
  EXPECT_EQ(h.messages.size(), avisos);
  const auto pintura = columna(f->grid("TABMOV"), 4);
  EXPECT_EQ(std::count(pintura.begin(), pintura.end(), "1"), 727);
  EXPECT_EQ(f->label("lbldocsM").caption(), "727");
  auto& dialogo = static_cast<FRMFACSUMAREM&>(*f);
  EXPECT_TRUE(dialogo.CONSOLIDAR_REMISIONES());
  const auto ids = grabar::idsDeCondicion(dialogo.filtro());
  ASSERT_TRUE(ids);
  EXPECT_EQ(ids->size(), 727u);
}

// The session's date order is the order in which the server hands dates
// back ("DMA" day first, anything else year first). Either way the list shows
// the documents' dates year first, as they come back (FORMAFEC keeps the
// day-first text's "/"), so the marked documents fall into the right year's
// filter; the cut date is typed as yyyymmdd and bound as a date.
TEST_F(FacSumaRemTest, DatesInEachSessionOrder) {
  documento(2024, 10, "RM", "R-10", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-2", "0", "-20", "2000"}});
  documento(2024, 11, "RM", "R-11", "2024-03-16", kClienteGrupo, "Activo",
            {{"P1", "-1", "0", "-10", "1000"}});  // after the cut
  documento(2023, 12, "RM", "R-12", "2023-11-05", kClienteGrupo, "Activo",
            {{"P1", "-4", "0", "-40", "4000"}});
  const struct {
    const char* orden;
    std::vector<std::string> fechas;
  } casos[] = {{"AMD", {"2023-11-05", "2024-03-01"}},
               {"DMA", {"2023/11/05", "2024/03/01"}},
               {"   ", {"2023-11-05", "2024-03-01"}}};
  for (const auto& [orden, fechas] : casos) {
    SCOPED_TRACE(orden);
    linkageFormatoFec().orden = orden;
    auto f = abrir('F');
    ASSERT_TRUE(f);
    cliente(*f, "RM", kClienteGrupo, "20240315");
    const auto& docs = f->grid("TABMOV");
    EXPECT_EQ(columna(docs, 1), (std::vector<std::string>{"R-12", "R-10"}));
    EXPECT_EQ(columna(docs, 2), fechas);
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "1"));
    ASSERT_TRUE(hl::editCell(*f, "TABMOV", 2, 4, "1"));
    auto& dialogo = static_cast<FRMFACSUMAREM&>(*f);
    EXPECT_EQ(grabar::idsDeCondicion(dialogo.filtro()), (std::vector<std::uint32_t>{10}));
    EXPECT_EQ(grabar::idsDeCondicion(dialogo.filtroAnterior()), (std::vector<std::uint32_t>{12}));
    EXPECT_EQ(f->grid("TABMOV1").rows(), 3);
    hl::menu(*f, "MNU-SALIR");
  }
  linkageFormatoFec().orden = "AMD";
}

// Leaving the cut date empties the documents and products, whatever it
// holds, and the consolidated lines stay; the load sends the date as its
// digits give it, with no check of its own: a day the month lacks still
// bounds the documents by its text.
TEST_F(FacSumaRemTest, ACutDateIsSentAsTypedAndLeavingItEmptiesTheLists) {
  documento(2024, 10, "RM", "R-10", "2024-02-29", kClienteGrupo, "Activo",
            {{"P1", "-2", "0", "-20", "2000"}});
  documento(2024, 11, "RM", "R-11", "2024-03-01", kClienteGrupo, "Activo",
            {{"P1", "-1", "0", "-10", "1000"}});
  auto f = abrir('F');
  ASSERT_TRUE(f);
  // The warehouses of finished goods with stock control only.
  EXPECT_EQ(f->grid("TABMOV1").colComboList(3), "#3;3-Norte|#4;4-Sur");
  cliente(*f, "RM", kClienteGrupo, "20241231");
  ASSERT_TRUE(hl::editCell(*f, "TABMOV", 1, 4, "1"));
  const auto& docs = f->grid("TABMOV");
  const auto igual = [&] {
    EXPECT_EQ(columna(docs, 1), (std::vector<std::string>{"R-10", "R-11"}));
    EXPECT_EQ(columna(docs, 4), (std::vector<std::string>{"1", "0"}));
    EXPECT_EQ(f->label("lbldocsM").caption(), "1");
    EXPECT_EQ(f->grid("TABMOV1").rows(), 2);
    EXPECT_EQ(f->combo("CboProd").listCount(), 2);
  };
  igual();
  for (const char* otra : {"20240230", "0"}) {
    SCOPED_TRACE(otra);
    h.messages.clear();
    hl::focus(*f, "txtFecha");
    hl::type(*f, "txtFecha", otra);
    hl::focus(*f, "TXTNIT");  // leaving the field
    EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
    EXPECT_EQ(docs.rows(), 1);
    EXPECT_EQ(f->combo("CboProd").listCount(), 0);
    EXPECT_EQ(f->grid("TABMOV1").rows(), 2);
  }
  // Loaded with the 30th of February: no message, the 29th's note listed.
  cliente(*f, "RM", kClienteGrupo, "20240230");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(columna(docs, 1), (std::vector<std::string>{"R-10"}));
  // The routine takes the company, the customer, the type and the cut date's
  // text; its year is the cut date's.
  data::Recordset rs(root(), "CALL sp_ventas_grurem(1, ?, 'RM', '2024/02/30')", {kClienteGrupo});
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["cab_num"].str(), "R-10");
  rs.moveNext();
  EXPECT_TRUE(rs.eof());
}

TEST_F(FacSumaRemTest, IncompleteInputClosesHandingBackNothing) {
  for (const char* ano : {"20X4", "    "}) {
    auto f = abrir('F', ano);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->state(), Form::State::Closed) << ano;
    EXPECT_EQ(h.messages.back().text, "Datos de entrada incompletos");
  }
  // Only a year that is not four digits is refused: an early year opens, and
  // a blank path is the save's to tell.
  auto f = abrir('F', "1850");
  EXPECT_NE(f->state(), Form::State::Closed);
  ruta_.clear();
  f = abrir('F');
  EXPECT_NE(f->state(), Form::State::Closed);
  // A year without movement tables has no documents.
  ruta_ = (folder() / "grurem.tmp").string();
  f = abrir('F', "2040");
  cliente(*f, "RM");
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_EQ(f->combo("CboProd").listCount(), 1);
}

}  // namespace
}  // namespace teskal::sales
