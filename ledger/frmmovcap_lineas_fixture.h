/*
 * Puts the database and the shared linkage records into a known state before each test, then opens
 * FRMMOVCAP on them through the headless driver. A test mostly starts at nuevo(), which goes
 * through abrir() and elegirTipo(), and types its lines with cuenta() and lineaSimple(). The
 * outcome is read from two sides: the grid with fila(), the tables with numero() and texto().
 * concuerdan() joins both, pairing a grid row with its tmp_detalle row by the id in column 17. The
 * linkage has to be filled before the form opens, because mode, id and date reach it that way.
 */
#pragma once
// The capture form on the real database with a small chart of 2024 whose
// accounts each open one part of the line, the masters they ask for, and the
// helpers to type a line as the user does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/session/session_records.h"
#include "ledger/frmmovcap.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/test_database.h"

namespace teskal::ledger::testing {

namespace hl = forms::headless;
using forms::Form;

// Accounts of the chart, padded as the chart keeps them.
inline constexpr const char* kCaja = "11050500000000000000";
inline constexpr const char* kClientes = "13050500000000000000";   // third party, document
inline constexpr const char* kRetencion = "23654000000000000000";  // third party, base
inline constexpr const char* kBancos = "11100500000000000000";     // bank data
inline constexpr const char* kGastos = "51050500000000000000";     // branch, centre, project
inline constexpr const char* kProveedores =
    "22050500000000000000";  // third party, branch, document

class CapturaTest : public teskal::testing::DatabaseTest {
 protected:
  // Old rows go before the new ones are inserted, so the same keys can be inserted again after a
  // test that ended halfway. The masters are cleared just for company 1, the 2024 chart and two
  // third parties, while work headers, voucher types and permissions are emptied whole.
  void SetUp() override {
    c.open(connectionText());
    // Goes first, since a trigger left by an interrupted run would refuse writes to the work
    // tables.
    c.execute("DROP TRIGGER IF EXISTS tr_falla");
    for (const char* t : {"tmp_cabeza", "mae_comprobantes", "usu_permisos"})
      c.execute(std::string("DELETE FROM ") + t);
    for (const char* t : {"mae_sucursales", "mae_centros", "mae_proyectos"})
      c.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 1");
    c.execute("DELETE FROM mae_puc WHERE empresa = 1 AND puc_ano = 2024");
    c.execute("DELETE FROM mae_terceros WHERE TER_NIT IN (900123, 800555)");
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_controla) VALUES "
        "(1, 'NC', 'Nota contable', 1, 0), (1, 'CA', 'Causación', 1, 1)");
    // Caja has no flag set, which makes it the account for plain lines. The 2.5 on Retención is
    // the percentage the form proposes: a base of 200000 gives a value of 5000.
    c.execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ter, puc_suc, puc_cen, "
        "puc_proy, puc_doc, puc_bp, puc_tipo_banco, puc_por) VALUES "
        "(1, 2024, '11050500000000000000', 'Caja', 0, 0, 0, 0, 0, 0, 0, 0), "
        "(1, 2024, '13050500000000000000', 'Clientes', 1, 0, 0, 0, 1, 0, 0, 0), "
        "(1, 2024, '23654000000000000000', 'Retención', 1, 0, 0, 0, 0, 1, 0, 2.5), "
        "(1, 2024, '11100500000000000000', 'Bancos', 0, 0, 0, 0, 0, 0, 1, 0), "
        "(1, 2024, '51050500000000000000', 'Gastos', 0, 1, 1, 1, 0, 0, 0, 0), "
        "(1, 2024, '22050500000000000000', 'Proveedores', 1, 1, 0, 0, 1, 0, 0, 0)");
    c.execute("UPDATE mae_puc SET puc_desc = '1122' WHERE empresa = 1 AND puc_ano = 2024");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900123, 'Cliente Uno'), "
        "(800555, 'Proveedor Dos')");
    c.execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'Centro')");
    c.execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'ADM', 'Administración')");
    c.execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'P1', 'Sede nueva')");
    // The accessors hand out shared records that keep their values from one test to the next, so
    // they are written again here.
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Ferretería Andina";
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    linkageFormatoFec().orden = "AMD";
  }
  void TearDown() override { c.execute("DROP TRIGGER IF EXISTS tr_falla"); }

  std::shared_ptr<Form> abrir(const char* modo = "N", std::int64_t id = 0,
                              const char* fecha = "20240327") {
    linkageFrmmovcap().modo = modo;
    linkageFrmmovcap().id = id;
    linkageFrmmovcap().fecha = fecha;
    // A failed open is reported but does not stop the test: EXPECT_TRUE lets the caller go on with
    // whatever form the result holds.
    auto r = h.open("FRMMOVCAP", "LEDGERDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // A new voucher of type NC, number 55, ready for its first line.
  std::shared_ptr<Form> nuevo() {
    auto f = abrir();
    elegirTipo(*f, "NC");
    hl::type(*f, "TxtNum", "55");
    return f;
  }
  static void elegirTipo(Form& f, const std::string& tipo) {
    const auto& items = f.combo("CboCom").items();
    // An item matches when it starts with the code and a blank, so "NC" does not pick one starting
    // "NCX". Without a match the combo keeps its choice and nothing is reported.
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i].substr(0, tipo.size() + 1) == tipo + " ") hl::chooseIndex(f, "CboCom", i);
  }
  // The account typed and confirmed with Enter.
  static void cuenta(Form& f, const std::string& codigo) {
    hl::type(f, "TxtCta", codigo);
    hl::press(f, forms::vk::kReturn);
  }
  // A line of an account without further parts.
  static void lineaSimple(Form& f, const std::string& codigo, const std::string& valor, bool debito,
                          const std::string& concepto = "") {
    // The account goes first because checking it resets other boxes. The concept is typed even
    // when empty, to replace one left over.
    cuenta(f, codigo);
    hl::type(f, "TxtConc", concepto);
    hl::click(f, debito ? "OptDeb" : "OptCre");
    hl::type(f, "TxtValor", valor);
    hl::click(f, "CMDADD");
  }

  long long numero(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(c, sql, p);
    // -1 marks a query without rows, which a count of zero cannot be mistaken for.
    return rs.eof() ? -1 : rs[0].decimal().toInt64();
  }
  std::string texto(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(c, sql, p);
    return rs.eof() ? "<none>" : rs[0].str();
  }
  static std::vector<std::string> fila(const Form& f, int r) {
    const forms::Grid& g = f.grid("TABMOVCTB");
    std::vector<std::string> out;
    for (int col = 0; col < g.cols(); ++col) out.push_back(g.textMatrix(r, col));
    return out;
  }
  static std::string recortado(const std::string& t) {
    // Leading blanks alone are cut; a text made up of blanks gives an empty string.
    const auto i = t.find_first_not_of(' ');
    return i == std::string::npos ? "" : t.substr(i);
  }
  // An edited amount as the database writes it: "$1,500.00" gives "1500.00".
  static std::string monto(const std::string& t) {
    std::string out;
    for (char ch : t)
      if (ch != ' ' && ch != ',' && ch != '$') out += ch;
    return out;
  }

  // Every grid line has its work row, with its account and amounts, and no
  // work row of the capture is missing from the grid.
  void concuerdan(const Form& f) {
    const forms::Grid& g = f.grid("TABMOVCTB");
    // The cast is unchecked, so the form must be a FRMMOVCAP. Row 0 holds the titles, hence rows()
    // - 1 below: a grid of 3 rows needs 2 work rows.
    const auto id = static_cast<const FRMMOVCAP&>(f).capturaId();
    EXPECT_EQ(numero("SELECT COUNT(*) FROM tmp_detalle WHERE tmp_id = ?", {id}), g.rows() - 1);
    for (int r = 1; r < g.rows(); ++r) {
      data::Recordset rs(c,
                         "SELECT tmp_cta, tmp_debito, tmp_credito FROM tmp_detalle "
                         "WHERE tmp_id = ? AND tmp_id_det = ?",
                         {id, g.value(r, 17).toInt64()});
      // ASSERT leaves this helper alone; the test that called it carries on.
      ASSERT_FALSE(rs.eof()) << "grid row " << r << " has no work row";
      EXPECT_EQ(rs["tmp_cta"].str(), g.textMatrix(r, 1));
      EXPECT_EQ(monto(g.textMatrix(r, 9)), rs["tmp_debito"].str()) << "row " << r;
      EXPECT_EQ(monto(g.textMatrix(r, 10)), rs["tmp_credito"].str()) << "row " << r;
    }
  }

  data::Connection c;
  hl::Headless h;
};

}  // namespace teskal::ledger::testing
