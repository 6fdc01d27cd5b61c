/*
 * Sets up the data and the workbook on which the import form's tests run, together with small
 * helpers to drive the form and look into its grid. SetUp fills the tables so that, joined with
 * the rows of libro(), they meet the conditions the reading and the documents tell apart. A test
 * takes or alters libro(), passes it through escribir and leer, then finds rows by remission
 * instead of by position. Table rows, workbook rows and cargadas() depend on one another, so a
 * change to one has to be followed through the others.
 */
#pragma once
// The batch-plant import on the manufacturing tests' company (PlantTest):
// concretes made from cement and sand (sand's quantity is taken from the
// workbook's "Arena" column, its import code), one discontinued and one of a
// family without accounts; the voucher types of the four kinds; warehouses of
// both companies; remissions already imported (one of 25 characters, one
// whose 20 first characters a longer remission shares, one of the other
// company); values kept provisionally; an ordinary user granted warehouse
// 7. The workbook has its rows in every state the reading tells apart.
#include <filesystem>
#include <memory>
#include <string>

#include "plant/frmimpor.h"
#include "plant/plant_fixture.h"
#include "platform/os/os_test_support.h"
#include "tests/support/libro_xlsx.h"

namespace teskal::plant::testing {

class ImportacionTest : public PlantTest {
 protected:
  static constexpr const char* kLarga = "REM-ABCDEFGHIJKLMNOPQRSTU";    // 25 characters
  static constexpr const char* kMarcada = "REM-ZZZZZZZZZZZZZZZZZZZZZ";  // 25, marked by 20

  void SetUp() override {
    PlantTest::SetUp();
    // Emptied first, so that the marks, provisional values, warehouses and families are exactly
    // those inserted below; the voucher types and products are added to what their tables already
    // hold.
    for (const char* t : {"mae_bodegas", "mae_prod_fam", "tmp_fab_importa", "movinv_fab_importa"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_sdp, com_rem, "
        "com_controla, com_prox) VALUES (1, 'SP', 'CONSUMO DE MATERIAS PRIMAS', 1, 1, 0, 1, 1), "
        "(1, 'RM', 'REMISION', 1, 0, 1, 1, 1)");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, bodMP, bodPP, bodPT) VALUES "
        "(1, 7, 'PLANTA NORTE', 1, 0, 0), (1, 10, 'CONCRETOS DESPACHADOS', 0, 0, 1), "
        "(2, 3, 'OTRA EMPRESA', 1, 1, 1)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES "
        "(1, 'CON', 'CONCRETOS', '14300501'), (1, 'MPC', 'MATERIAS PRIMAS', '14050501'), "
        "(1, 'SIN', 'SIN CUENTAS', '')");
    // The reading looks a formula up in art_nombre within the company and takes art_ubicacion as
    // the type: "CONCRETO 3000 PSI" gives CON-3000 and CONCRETO, and the OTRA of company 2 would
    // show a lost company filter. CON-5000, of family SIN, is what gets R-0010 refused.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_ubicacion, "
        "art_fam, art_controlex, art_descontinuado, art_transporte) VALUES "
        "(1, 'CON-3000', 'CONCRETO 3000 PSI', '', 'CONCRETO', 'CON', 1, 0, 0), "
        "(1, 'CON-4000', 'CONCRETO 4000 PSI', '', 'CONCRETO', 'CON', 1, 1, 0), "
        "(1, 'CON-5000', 'CONCRETO 5000 PSI', '', 'ESPECIAL', 'SIN', 1, 0, 0), "
        "(1, 'MP-CEM', 'Cemento gris', '', '', 'MPC', 1, 0, 0), "
        "(1, 'MP-ARE', 'Arena de río', 'Arena', '', 'MPC', 1, 0, 0), "
        "(1, 'TRA-MIX', 'Tiempo de mixer', '', '', 'MPC', 0, 0, 1), "
        "(2, 'CON-3000', 'CONCRETO 3000 PSI', '', 'OTRA', 'CON', 1, 0, 0)");
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_codigo_mp, mp_cantidad) VALUES "
        "(1, 'CON-3000', 'MP-CEM', 0.333), (1, 'CON-3000', 'MP-ARE', 0.8), "
        "(1, 'CON-3000', 'MP-XXX', 1)");
    // The mark is cut to 20 characters because the reading compares only that many, so the 25 of
    // kMarcada still match. R-0003 is marked for company 2 alone and must still load for company
    // 1.
    root().execute(
        "INSERT INTO movinv_fab_importa (empresa, num) VALUES (1, 'R-0002'), (1, LEFT(?, 20)), "
        "(2, 'R-0003')",
        {kMarcada});
    // Id, remission and company must all match. R-0003 finds no product by its formula and gets
    // CON-3000 and its hours from here; the NO of R-0008 leaves CON-4000 standing. The last two
    // rows miss R-0001, one by its id 99, the other by its company.
    root().execute(
        "INSERT INTO tmp_fab_importa (empresa, id_xls, num_rem, codteskal, tipteskal, hor_sal, "
        "hor_ent, hor_ini, hor_fin) VALUES (1, 3, 'R-0003', 'CON-3000', 'CONCRETO', '07:00', "
        "'07:40', '07:45', '08:30'), (1, 8, 'R-0008', 'NO', 'X', '01:00', '', '', ''), "
        "(1, 99, 'R-0001', 'CON-5000', 'X', '', '', '', ''), "
        "(2, 1, 'R-0001', 'CON-5000', 'X', '', '', '', '')");
    // An ordinary user's session, granted the plant's raw-material warehouse.
    usuarioOrdinario();
    grant(usuario_, "bod", "", "", "7");
  }

  void TearDown() override {
    FRMIMPOR::documentosDePrueba({});
    PlantTest::TearDown();
  }

  static teskal::testing::FilasLibro encabezado() {
    teskal::testing::FilasLibro f(1);
    for (const char* h :
         {"Id", "Remision", "BatchStatus", "Fecha", "Hora", "NIT", "idCliente", "IdMixer", "Dif",
          "NombreFormula", "MetrosCubicos", "Arena", "Humedad", "DescripcionFormula"})
      f[0].emplace_back(std::string(h));
    return f;
  }
  // One dispatch: id, remission, state, formula.
  static std::vector<teskal::testing::CeldaLibro> fila(double id, const std::string& remision,
                                                       const std::string& estado,
                                                       const std::string& formula) {
    using S = std::string;
    // The cells follow the order of encabezado(), and tests change them by index: 5 is the NIT, 10
    // the cubic metres. Serial 45734 is 2025-03-18, the date the order is expected to carry.
    return {id,         S(remision),
            S(estado),  teskal::testing::Fecha{45734},
            S("08:15"), S("800100200_1"),
            55.0,       S("MX-01"),
            0.0,        S(formula),
            7.5,        6.125,
            S("3%"),    S("Descripción de la fórmula")};
  }
  // Index 0 is the header, so l[3] is R-0003 and l[6] the long remission.
  static teskal::testing::FilasLibro libro() {
    auto f = encabezado();
    f.push_back(fila(1, "R-0001", "Realizado", "CONCRETO 3000 PSI"));
    f.push_back(fila(2, "R-0002", "Realizado", "CONCRETO 3000 PSI"));
    f.push_back(fila(3, "R-0003", "Realizado", "CONCRETO SIN PRODUCTO"));
    f.push_back(fila(4, "R-0004", "Cancelado", "CONCRETO 3000 PSI"));
    f.push_back(fila(5, kMarcada, "Realizado", "CONCRETO 3000 PSI"));
    f.push_back(fila(6, kLarga, "Realizado", "CONCRETO 3000 PSI"));
    // Skipped for its small initial: the state is compared exactly with "Realizado".
    f.push_back(fila(7, "R-0007", "realizado", "CONCRETO 3000 PSI"));
    f.push_back(fila(8, "R-0008", "Realizado", "CONCRETO 4000 PSI"));
    f.push_back(fila(9, "R-0009", "Realizado", "CONCRETO SIN PRODUCTO"));
    f.push_back(fila(10, "R-0010", "Realizado", "CONCRETO 5000 PSI"));
    // The blank id ends the reading here, so R-0012 is never reached although it would otherwise
    // qualify.
    f.push_back({std::string(""), std::string("R-0011"), std::string("Realizado")});
    f.push_back(fila(12, "R-0012", "Realizado", "CONCRETO 3000 PSI"));
    return f;
  }
  // The remissions the reading loads of libro(), in order.
  static std::vector<std::string> cargadas() {
    // R-0002 and kMarcada drop out as already imported, R-0004 and R-0007 by their state.
    return {"R-0001", "R-0003", kLarga, "R-0008", "R-0009", "R-0010"};
  }

  // Calls that keep the default name write to the same path within a test.
  std::string escribir(const teskal::testing::FilasLibro& filas, const char* nombre = "p.xlsx") {
    const std::string ruta = (dir_ / nombre).string();
    teskal::testing::escribirXlsx(ruta, filas);
    return ruta;
  }

  std::shared_ptr<forms::Form> abrir() {
    auto r = h.open("FRMIMPOR", "PLANTDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The path is queued before the click, since the reading asks for its workbook at once and
  // returns with nothing changed when it gets none.
  void leer(forms::Form& f, const std::string& ruta) {
    h.files.push_back(ruta);
    forms::headless::click(f, "CMD-EXCEL");
  }
  static FRMIMPOR& importa(forms::Form& f) { return static_cast<FRMIMPOR&>(f); }

  static std::vector<std::string> remisiones(const forms::Form& f) {
    std::vector<std::string> r;
    const auto& g = f.grid("TABMOV");
    const int c = static_cast<const FRMIMPOR&>(f).columnas().remision;
    // Row 0 holds the headers, so the data starts at 1.
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, c));
    return r;
  }
  // Gives the first match, or -1 when the remission was not loaded; check it before using it as a
  // row.
  static int filaDe(const forms::Form& f, const std::string& remision) {
    const auto& g = f.grid("TABMOV");
    const int c = static_cast<const FRMIMPOR&>(f).columnas().remision;
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, c) == remision) return i;
    return -1;
  }

  os::testing::TempDir dir_;
};

}  // namespace teskal::plant::testing
