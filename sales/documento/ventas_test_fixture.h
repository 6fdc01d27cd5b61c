#pragma once
// A session on a fresh database with this year's and last year's sales
// tables emptied, for the browsers' tests: documents, users and the
// browser opened by name as the library offers it.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "sales/navegador/frmven.h"
#include "tests/support/session_test.h"

namespace teskal::sales::testing {

class VentasTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The browser starts on today: a day the test fixes, whatever the machine's date.
    forms::fixToday({2025, 3, 18});
    const forms::Date hoy = forms::Date::today();
    anio_ = hoy.year;
    mes_ = hoy.month;
    for (int a : {anio_ - 1, anio_}) {
      tablasDelAnio(a);
      for (const char* t : {"movinv_cab_", "movinv_det_", "movinv_ven_", "movctb_cab_",
                            "movctb_det_", "movctb_doc_", "movctb_bas_", "movctb_bco_"})
        root().execute(std::string("DELETE FROM ") + t + std::to_string(a));
    }
    for (const char* t : {"mae_comprobantes", "mae_terceros", "mae_terceros_suc", "movinv_cab_fe",
                          "movinv_rel_facturas", "movinv_leg", "movctb_bloqueo"})
      root().execute(std::string("DELETE FROM ") + t);
    linkageEmpresa().codigo = 1;
    linkageEmpresa().nombre = "Comercial Andina";
    linkageVer().version = "TeskalERP 2026.1";
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_rem, com_cot, "
        "com_pedc) VALUES (1, 'FV', 'Factura de venta', 1, 0, 0, 0), "
        "(1, 'RM', 'Remisión', 0, 1, 0, 0), (1, 'CT', 'Cotización', 0, 0, 1, 0), "
        "(1, 'PD', 'Pedido', 0, 0, 0, 1)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800100200, "
        "'Distribuidora del Valle')");
  }

  std::string fecha(int anio, int mes, int d) const {
    char t[40];
    std::snprintf(t, sizeof t, "%04d-%02d-%02d", anio, mes, d);
    return t;
  }
  std::string dia(int d) const { return fecha(anio_, mes_, d); }
  std::string y() const { return std::to_string(anio_); }

  void doc(long long id, const char* tip, const char* num, const std::string& fec,
           const char* estado = "Activo", int anio = 0) {
    root().execute("INSERT INTO movinv_cab_" + std::to_string(anio ? anio : anio_) +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
                       "cab_estado) VALUES (?, 1, ?, ?, ?, '10:00:00', 800100200, ?)",
                   {id, tip, num, fec, estado});
  }

  // The administrator, or a user of that kind, on the user's own account.
  void usuario(const std::string& id, const char* tipo, const char* suc = "") {
    signIn(id, tipo, suc);
  }

  std::shared_ptr<forms::Form> abrir(const char* forma = "FRMVEN") {
    auto r = h.open(forma, "SALESDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  static FRMVEN& ven(const std::shared_ptr<forms::Form>& f) { return static_cast<FRMVEN&>(*f); }

  // The class listed for the whole month of that date, or for its day.
  void listar(forms::Form& f, const char* boton, int mes, int d, bool mesCompleto) {
    forms::headless::click(f, boton);
    if ((f.check("ChkMes").value() == 1) != mesCompleto) forms::headless::click(f, "ChkMes");
    char t[40];
    std::snprintf(t, sizeof t, "%04d/%02d/%02d", anio_, mes, d);
    forms::headless::pickDate(f, "Calendario", t);
  }
  // The grid row listing document `id`; 0 when it is not listed.
  static int fila(const forms::Form& f, long long id) {
    const auto& g = f.grid("tabven");
    for (int i = 1; i < g.rows(); ++i)
      if (g.value(i, 10).toInt64() == id) return i;
    return 0;
  }
  // Clicks a cell of the document's row, another cell than the current one,
  // so the grid moves its current cell as a user's click does.
  void seleccionar(forms::Form& f, long long id) {
    const int r = fila(f, id);
    ASSERT_GT(r, 0) << "document " << id << " not listed";
    forms::headless::clickCell(f, "tabven", r, f.grid("tabven").col() == 1 ? 2 : 1);
  }

  // The rows of the tables, as text, in a fixed order.
  std::string contenido(const std::vector<std::string>& tablas) {
    std::string todo;
    for (const auto& t : tablas) {
      todo += "[" + t + "]";
      data::Recordset rs(root(), "SELECT * FROM " + t + " ORDER BY 1");
      for (; !rs.eof(); rs.moveNext()) {
        for (std::size_t i = 0; i < rs.fieldCount(); ++i) todo += rs.field(i).str() + "|";
        todo += "\n";
      }
    }
    return todo;
  }
  long long cuenta(const std::string& sql, std::initializer_list<data::Value> v = {}) {
    data::Recordset rs(root(), "SELECT COUNT(*) AS n FROM " + sql, v);
    return rs["n"].int64();
  }

  int anio_ = 0;
  int mes_ = 0;
};

}  // namespace teskal::sales::testing
