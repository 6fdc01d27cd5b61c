#pragma once
// The report builder's small ledger: year 2031 of companies 1 and 2. Company
// 1's chart (levels 1, 1, 2, 2, 2) lacks the group "13" and the account
// 11050501 that has a line; its types are 'SI' opening, 'CC' movement, 'CI'
// closing, and 'XX' is missing from mae_comprobantes. An opening voucher on
// January 1, a movement before the period (February) and in it (March, with
// branch, cost centre, project and third parties), a voided voucher, a
// closing voucher on March 31, a voucher after the period and one of company
// 2. runStoreproc calls the builder as the reports do.
#include <string>
#include <utility>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "reporting/storeproc.h"
#include "tests/support/session_test.h"

namespace teskal::reporting::testing {

inline constexpr const char* kDesde = "2031/03/01";
inline constexpr const char* kHasta = "2031/03/31";

class LibroBuilderTest : public teskal::testing::SessionTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2031)");
    for (const char* t : {"mae_puc", "mae_comprobantes"})
      c.execute(std::string("DELETE FROM ") + t + " WHERE empresa IN (1, 2)");
    const struct {
      const char* cod;
      const char* nom;
      const char* nat;
      const char* ma;
      const char* gru;
      int ter;
    } plan[] = {
        {"1", "ACTIVO", "Deb", "May", "Bal", 0},
        {"11", "DISPONIBLE", "Deb", "May", "Bal", 0},
        {"1105", "CAJA", "Deb", "May", "Bal", 0},
        {"110505", "CAJA GENERAL", "Deb", "Aux", "Bal", 0},
        {"1305", "CLIENTES", "Deb", "May", "Bal", 0},
        {"130505", "CLIENTES NACIONALES", "Deb", "Aux", "Bal", 1},
        {"2", "PASIVO", "Cre", "May", "Bal", 0},
        {"23", "CUENTAS POR PAGAR", "Cre", "May", "Bal", 0},
        {"2365", "RETENCION EN LA FUENTE", "Cre", "May", "Bal", 0},
        {"236540", "COMPRAS", "Cre", "Aux", "Bal", 1},
        {"3", "PATRIMONIO", "Cre", "May", "Bal", 0},
        {"36", "RESULTADOS DEL EJERCICIO", "Cre", "May", "Bal", 0},
        {"3605", "UTILIDAD DEL EJERCICIO", "Cre", "Aux", "Bal", 0},
        {"4", "INGRESOS", "Cre", "May", "GyP", 0},
        {"41", "OPERACIONALES", "Cre", "May", "GyP", 0},
        {"4135", "COMERCIO", "Cre", "May", "GyP", 0},
        {"413505", "VENTAS", "Cre", "Aux", "GyP", 0},
        {"5", "GASTOS", "Deb", "May", "GyP", 0},
        {"51", "ADMINISTRACION", "Deb", "May", "GyP", 0},
        {"5105", "PERSONAL", "Deb", "May", "GyP", 0},
        {"510506", "SUELDOS", "Deb", "Aux", "GyP", 0},
    };
    for (int empresa : {1, 2})
      for (const auto& p : plan)
        c.execute(
            "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, "
            "puc_gru, puc_ter) VALUES (?, 2031, RPAD(?, 20, '0'), '11222', ?, ?, ?, ?, ?)",
            {empresa, p.cod, p.nom, p.nat, p.ma, p.gru, p.ter});
    for (int empresa : {1, 2})
      for (const auto& [cod, kind] : {std::pair{"SI", "S"}, {"CC", "M"}, {"CI", "C"}})
        c.execute(
            "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) "
            "VALUES (?, ?, ?, 1, ?)",
            {empresa, cod, cod, kind});
    for (const char* t : {"movctb_det_2031", "movctb_cab_2031"})
      c.execute(std::string("DELETE FROM ") + t);

    struct L {
      const char* cta;
      const char* deb;
      const char* cre;
      long long ter = 0;
      const char* suc = "";
      const char* cen = "";
      const char* proy = "";
    };
    const auto voucher = [&](int empresa, const char* tipo, const char* fecha, const char* estado,
                             std::vector<L> lineas) {
      c.execute(
          "INSERT INTO movctb_cab_2031 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
          "VALUES (?, ?, '1', ?, ?)",
          {empresa, tipo, fecha, estado});
      const auto id = c.lastIdentity();
      for (const L& l : lineas)
        c.execute(
            "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, "
            "lmov_proy, lmov_debito, lmov_credito) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {id, l.cta, l.ter, l.suc, l.cen, l.proy, data::Value::decimal(l.deb),
             data::Value::decimal(l.cre)});
    };
    voucher(1, "SI", "2031-01-01", "Activo",
            {{"110505", "1000", "0"}, {"130505", "500", "0", 900}, {"236540", "0", "1500"}});
    voucher(1, "CC", "2031-02-10", "Activo", {{"110505", "200", "0"}, {"413505", "0", "200"}});
    voucher(1, "CC", "2031-03-05", "Activo",
            {{"110505", "300", "0", 0, "01", "A1"},
             {"413505", "0", "300", 0, "01"},
             {"130505", "50", "0", 901},
             {"236540", "0", "50", 901}});
    voucher(1, "XX", "2031-03-10", "Activo",
            {{"510506", "40", "0", 0, "", "", "P1"}, {"11050501", "0", "40"}});
    voucher(1, "CC", "2031-03-15", "Anulado", {{"110505", "9999", "0"}});
    voucher(1, "CI", "2031-03-31", "Activo", {{"413505", "500", "0"}, {"3605", "0", "500"}});
    voucher(1, "CC", "2031-04-02", "Activo", {{"110505", "1111", "0"}});
    voucher(2, "CC", "2031-03-06", "Activo", {{"110505", "777", "0"}});
  }

  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"rep_corridas", "rep_balpru", "rep_balgen", "rep_cuentas", "rep_niveles"})
      root().execute(std::string("DELETE FROM ") + t);
  }

  struct Corrida {
    std::string refusal;
    std::string tabla;
    std::string clave;
  };
  // One call as the reports make it, on `conexion` (the installing account
  // when blank).
  Corrida runStoreproc(const std::string& codigo, const std::string& condicion = "",
                       const std::string& desde = kDesde, const std::string& hasta = kHasta,
                       const std::string& usuario = "ADMIN", std::string conexion = "",
                       const std::string& tipo = "MYSQL") {
    if (conexion.empty()) conexion = connectionText();
    records::Digits<9> empresa;
    empresa = 1;
    records::Text<50> tabla("basura"), clave("basura");
    Corrida r;
    r.refusal =
        STOREPROC(records::Text<20>(tipo), records::Text<50>(codigo), records::Text<200>(conexion),
                  empresa, records::Text<10>(desde), records::Text<10>(hasta),
                  records::Text<20>("0"), records::Text<20>("99999999"), records::Text<20>(usuario),
                  records::Text<200>(condicion), tabla, clave);
    r.tabla = tabla.str();
    r.clave = clave.str();
    return r;
  }

  // The rows of a run, each as its columns joined by "|", in the order given.
  std::vector<std::string> rows(const Corrida& r, const std::string& columnas,
                                const std::string& orden) {
    std::vector<std::string> out;
    data::Recordset rs(root(),
                       "SELECT CONCAT_WS('|', " + columnas + ") AS fila FROM " +
                           records::Text<50>(r.tabla).trimmed() + " WHERE corrida = ? ORDER BY " +
                           orden,
                       {records::Text<50>(r.clave).trimmed()});
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs["fila"].str());
    return out;
  }

  long long count(const std::string& sql) {
    data::Recordset rs(root(), sql);
    return std::stoll(rs[0].str());
  }
};

}  // namespace teskal::reporting::testing
