#pragma once
// The report builder's small ledger: year 2031 of companies 1 and 2. Company
// 1's chart (levels 1, 1, 2, 2, 2) lacks the group "13" and the accounts
// 11050501 and 41350501 that have lines; its types are 'SI' opening, 'CC'
// movement, 'CI' closing, and 'XX' is missing from mae_comprobantes. An
// opening voucher on January 1, a movement before the period (February) and
// in it (March, with branch, cost centre, project and third parties), a
// voided voucher, a closing voucher on March 31, a voucher after the period
// and one of company 2. After March, for the statements of April and May:
// an opening voucher of April 5, income and expenses of the profit and loss
// sections ("Bru" 41, "Ope" 51, "Otr" 42 and 53, "Net" 54), the withholdings
// of the three kinds (2365 income tax, with a sub-account, 2367 VAT, with a
// sub-account that is no withholding account, 2368 stamp tax) and a line on
// 360005 (May), whose level "3600" finds the chart row of "36" (the chart
// pads its codes with zeros). A line of the missing type, or on an account
// the chart lacks, counts nowhere in the trial balances. Third party 900 and 902 are in the master,
// 901 is not. runStoreproc calls the builder as the reports do.
#include <string>
#include <utility>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "reporting/storeproc.h"
#include "tests/support/comprobante_prueba.h"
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
      int ter = 0;
      const char* grugyp = "";
      const char* tipoimp = "";  // a withholding account's kind, by its code
    } plan[] = {
        {"1", "ACTIVO", "Deb", "May", "Bal"},
        {"11", "DISPONIBLE", "Deb", "May", "Bal"},
        {"1105", "CAJA", "Deb", "May", "Bal"},
        {"110505", "CAJA GENERAL", "Deb", "Aux", "Bal"},
        {"1305", "CLIENTES", "Deb", "May", "Bal", 1},
        {"130505", "CLIENTES NACIONALES", "Deb", "Aux", "Bal", 1},
        {"2", "PASIVO", "Cre", "May", "Bal"},
        {"23", "CUENTAS POR PAGAR", "Cre", "May", "Bal"},
        {"2365", "RETENCION EN LA FUENTE", "Cre", "May", "Bal"},
        {"236540", "COMPRAS", "Cre", "Aux", "Bal", 1, "", "06"},
        {"23654001", "COMPRAS DEVUELTAS", "Cre", "Aux", "Bal", 0, "", "06"},
        {"2367", "IMPUESTO A LAS VENTAS RETENIDO", "Cre", "May", "Bal"},
        {"236701", "IVA RETENIDO", "Cre", "Aux", "Bal", 0, "", "05"},
        {"23670101", "IVA POR APLICAR", "Cre", "Aux", "Bal"},
        {"2368", "IMPUESTO DE TIMBRE", "Cre", "May", "Bal"},
        {"236801", "TIMBRE RETENIDO", "Cre", "Aux", "Bal", 0, "", "21"},
        {"3", "PATRIMONIO", "Cre", "May", "Bal"},
        {"36", "RESULTADOS DEL EJERCICIO", "Cre", "May", "Bal"},
        {"3605", "UTILIDAD DEL EJERCICIO", "Cre", "Aux", "Bal"},
        {"360005", "UTILIDADES RETENIDAS", "Cre", "Aux", "Bal"},
        {"4", "INGRESOS", "Cre", "May", "GyP", 0, "Bru"},
        {"41", "OPERACIONALES", "Cre", "May", "GyP", 0, "Bru"},
        {"4135", "COMERCIO", "Cre", "May", "GyP", 0, "Bru"},
        {"413505", "VENTAS", "Cre", "Aux", "GyP", 0, "Bru"},
        {"42", "NO OPERACIONALES", "Cre", "May", "GyP", 0, "Otr"},
        {"4210", "FINANCIEROS", "Cre", "May", "GyP", 0, "Otr"},
        {"421005", "INTERESES", "Cre", "Aux", "GyP", 0, "Otr"},
        {"5", "GASTOS", "Deb", "May", "GyP", 0, "Ope"},
        {"51", "ADMINISTRACION", "Deb", "May", "GyP", 0, "Ope"},
        {"5105", "PERSONAL", "Deb", "May", "GyP", 0, "Ope"},
        {"510506", "SUELDOS", "Deb", "Aux", "GyP", 0, "Ope"},
        {"53", "NO OPERACIONALES", "Deb", "May", "GyP", 0, "Otr"},
        {"5305", "FINANCIEROS", "Deb", "May", "GyP", 0, "Otr"},
        {"530505", "GASTOS BANCARIOS", "Deb", "Aux", "GyP", 0, "Otr"},
        {"54", "IMPUESTO DE RENTA", "Deb", "May", "GyP", 0, "Net"},
        {"5405", "IMPUESTO DE RENTA", "Deb", "May", "GyP", 0, "Net"},
        {"540505", "RENTA Y COMPLEMENTARIOS", "Deb", "Aux", "GyP", 0, "Net"},
    };
    for (int empresa : {1, 2})
      for (const auto& p : plan)
        c.execute(
            "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, "
            "puc_gru, puc_ter, puc_grugyp, puc_tipo_impuesto, puc_tipoimp) "
            "VALUES (?, 2031, RPAD(?, 20, '0'), '11222', ?, ?, ?, ?, ?, ?, ?, ?)",
            {empresa, p.cod, p.nom, p.nat, p.ma, p.gru, p.ter, p.grugyp, *p.tipoimp ? 1 : 0,
             p.tipoimp});
    for (const auto& [nit, nombre] :
         {std::pair{900, "CLIENTE NOVECIENTOS"}, {902, "PROVEEDOR NOVECIENTOS DOS"}})
      c.execute(
          "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (?, ?) "
          "ON DUPLICATE KEY UPDATE TER_NOMBRE = VALUES(TER_NOMBRE)",
          {nit, nombre});
    c.execute("DELETE FROM mae_terceros WHERE TER_NIT = 901");
    for (int empresa : {1, 2})
      for (const auto& [cod, kind] : {std::pair{"SI", "S"}, {"CC", "M"}, {"CI", "C"}})
        c.execute(
            "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) "
            "VALUES (?, ?, ?, 1, ?)",
            {empresa, cod, cod, kind});
    for (const char* t : {"movctb_det_2031", "movctb_cab_2031"})
      c.execute(std::string("DELETE FROM ") + t);

    const auto voucher = [&](int empresa, const char* tipo, const char* fecha, const char* estado,
                             const std::vector<teskal::testing::LineaPrueba>& lineas) {
      teskal::testing::comprobantePrueba(c, empresa, tipo, fecha, estado, lineas);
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
    voucher(1, "SI", "2031-04-05", "Activo", {{"110505", "5", "0"}, {"421005", "0", "5"}});
    voucher(1, "CC", "2031-04-10", "Activo",
            {{"110505", "100", "0"},
             {"530505", "20", "0"},
             {"540505", "10", "0"},
             {"41350501", "0", "100"},
             {"421005", "0", "30"}});
    voucher(1, "CC", "2031-04-20", "Activo",
            {{"510506", "10000", "0"},
             {"23654001", "200", "0"},
             {"236540", "0", "1500", 902},
             {"236701", "0", "1499.99"},
             {"23670101", "0", "100"},
             {"236801", "0", "600"},
             {"110505", "0", "6500.01"}});
    voucher(1, "CC", "2031-05-15", "Activo", {{"110505", "70", "0"}, {"360005", "0", "70"}});
  }

  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t : {"rep_corridas", "rep_balpru", "rep_balpru_ter", "rep_balgen", "rep_gyp",
                          "rep_trirf", "rep_cuentas", "rep_cuentas_ter", "rep_niveles"})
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
                       const std::string& tipo = "MYSQL", int compania = 1) {
    if (conexion.empty()) conexion = connectionText();
    records::Digits<9> empresa;
    empresa = compania;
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

  // The rows of a run (those `donde` keeps when given), each as its columns
  // joined by "|", in the order given.
  std::vector<std::string> rows(const Corrida& r, const std::string& columnas,
                                const std::string& orden, const std::string& donde = "TRUE") {
    std::vector<std::string> out;
    data::Recordset rs(root(),
                       "SELECT CONCAT_WS('|', " + columnas + ") AS fila FROM " +
                           records::Text<50>(r.tabla).trimmed() + " WHERE corrida = ? AND (" +
                           donde + ") ORDER BY " + orden,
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
