/*
 * Before each test, fills the database with two companies' charts, masters and vouchers, then
 * opens the reports form over them. The amounts posted in the books are the source of the figures
 * the tests expect, so changing one voucher changes several reports. The remaining helpers drive
 * the form: one picks a title and its dates, others check the output file, a refused run or
 * leftover work rows.
 */
#pragma once
// The financial statements' test base: year 2025 of a PCGA company (the
// reports' company 7) and its NIIF twin (company 8), both charts of four
// levels (1, 2, 4, 6 digits). The PCGA account 110510 is mapped into the
// NIIF 110505; the NIIF 110599 has no PCGA account. PCGA books: an opening
// voucher on January 1, movements in February and March (branch 01, cost
// centre C1, project P1, third parties 900 and 902 of the master and 901 not
// in it), an annulled voucher and a closing voucher on March 31; year 2024
// closes the year before the NIIF opening. NIIF books: their own opening and
// two movements. A 2016 chart of the pair for the reclassification.
#include <string>
#include <vector>

#include "erp/reports/informe_fixture.h"
#include "platform/forms/fixed_today.h"
#include "reporting/estados/estados.h"
#include "tests/support/comprobante_prueba.h"

namespace teskal::erp::reports::testing {

namespace fs = std::filesystem;

inline constexpr std::uint64_t kNiif = 8;

class EstadosBase : public InformeTest {
 protected:
  static void SetUpTestSuite() {
    InformeTest::SetUpTestSuite();
    data::Connection c;
    c.open(connectionText());
    // The tables carry the year in their names and must exist before SetUp() empties them.
    for (int anio : {2024, 2025}) c.execute("CALL sp_crear_tablas_anio(?)", {anio});
  }
  void SetUp() override {
    InformeTest::SetUp();
    // A table name cannot be a bound parameter, so the year is joined into the text.
    for (int anio : {2024, 2025})
      for (const char* t : {"movctb_det_", "movctb_cab_", "movctb_totmes_"})
        root().execute(std::string("DELETE FROM ") + t + std::to_string(anio));
    for (const char* t : {"rep_corridas", "rep_balpru", "rep_balpru_ter", "rep_balgen", "rep_gyp"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM empresas WHERE cod = ?", {kNiif});
    // emp_pcga holds the PCGA company's code and is what ties the twin to it.
    root().execute(
        "INSERT INTO empresas (cod, clasenit, rsocial, nit, dv, tipo_ctb, emp_pcga) "
        "VALUES (?, '31', 'Comercial Andina NIIF', 900123456, 7, 'NIIF', ?)",
        {kNiif, kEmpresa});
    simularPrograma("est");
    linkageOtrosEmpresa().nit = "         900,123,456";
    linkageOtrosEmpresa().dv = 7;
    linkageFormatoFec().orden = "AMD";
    // Accounts and voucher types go in before the vouchers that use them.
    planes();
    maestros();
    libros();
    forms::fixToday({2025, 3, 31});
    // Opened last, over finished data, session values and date; a test that changes the session
    // afterwards opens the form again.
    f = abrir();
  }

  // Filled by position, so the order of the fields matters. The code is written short, without its
  // padding.
  struct Cuenta {
    const char* cod;
    const char* nom;
    const char* nat;
    const char* ma;
    const char* gru;
    // 1 on 130505 and 220505, the accounts whose lines in libros() name a third party.
    int ter = 0;
    // Left empty on balance sheet accounts. It follows ter, so an income or expense account has to
    // write its 0 first.
    const char* grugyp = "";
  };
  // Codes are stored padded with zeros on the right to 20 characters: "1105" becomes 1105 and
  // sixteen zeros. Any other statement that looks an account up must pad the same way.
  void plan(std::uint64_t empresa, int anio, const std::vector<Cuenta>& cuentas) {
    for (const Cuenta& p : cuentas)
      root().execute(
          "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_desc, puc_nom, puc_nat, puc_ma, "
          "puc_gru, puc_ter, puc_grugyp) VALUES (?, ?, RPAD(?, 20, '0'), '1122', ?, ?, ?, ?, ?, ?)",
          {empresa, anio, p.cod, p.nom, p.nat, p.ma, p.gru, p.ter, p.grugyp});
  }
  void planes() {
    const std::vector<Cuenta> comun = {
        {"1", "ACTIVO", "Deb", "May", "Bal"},
        {"11", "DISPONIBLE", "Deb", "May", "Bal"},
        {"1105", "CAJA", "Deb", "May", "Bal"},
        {"110505", "CAJA GENERAL", "Deb", "Aux", "Bal"},
        {"110510", "CAJA MENOR", "Deb", "Aux", "Bal"},
        {"13", "DEUDORES", "Deb", "May", "Bal"},
        {"1305", "CLIENTES", "Deb", "May", "Bal"},
        {"130505", "CLIENTES NACIONALES", "Deb", "Aux", "Bal", 1},
        {"2", "PASIVO", "Cre", "May", "Bal"},
        {"22", "PROVEEDORES", "Cre", "May", "Bal"},
        {"2205", "NACIONALES", "Cre", "May", "Bal"},
        {"220505", "PROVEEDORES NACIONALES DE BIENES Y SERVICIOS PARA LA OPERACION", "Cre", "Aux",
         "Bal", 1},
        {"3", "PATRIMONIO", "Cre", "May", "Bal"},
        {"36", "RESULTADOS DEL EJERCICIO", "Cre", "May", "Bal"},
        {"3605", "UTILIDAD DEL EJERCICIO", "Cre", "May", "Bal"},
        {"360505", "UTILIDAD DEL PERIODO", "Cre", "Aux", "Bal"},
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
        {"6", "COSTOS", "Deb", "May", "GyP", 0, "Bru"},
        {"61", "COSTO DE VENTAS", "Deb", "May", "GyP", 0, "Bru"},
        {"6135", "COMERCIO", "Deb", "May", "GyP", 0, "Bru"},
        {"613505", "COSTO DE MERCANCIAS", "Deb", "Aux", "GyP", 0, "Bru"},
    };
    for (int anio : {2024, 2025}) {
      plan(kEmpresa, anio, comun);
      plan(kNiif, anio, comun);
      plan(kNiif, anio, {{"110599", "EQUIVALENTES AL EFECTIVO NIIF", "Deb", "Aux", "Bal"}});
      // Runs after the insert, since it updates the PCGA row just made. With the mapping, the 2024
      // balances of 700 in 110505 and 300 in 110510 reach the NIIF opening as 1000 in 110505.
      root().execute(
          "UPDATE mae_puc SET puc_ctbnalniif = '110505' WHERE empresa = ? AND puc_ano = ? "
          "AND puc_cod = RPAD('110510', 20, '0')",
          {kEmpresa, anio});
    }
    // The PCGA side has one account more, 11. The reclassification goes by the NIIF chart, so this
    // year gives a single row, account 1.
    plan(kEmpresa, 2016,
         {{"1", "ACTIVO", "Deb", "May", "Bal"}, {"11", "DISPONIBLE", "Deb", "May", "Bal"}});
    plan(kNiif, 2016, {{"1", "ACTIVO", "Deb", "May", "Bal"}});
  }
  void maestros() {
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (900, 'CLIENTE NOVECIENTOS'), "
        "(902, 'PROVEEDOR NOVECIENTOS DOS')");
    // The kind tells opening (S), movement (M) and closing (C) vouchers apart. The first std::pair
    // is spelled out because it gives the braced list its element type.
    for (std::uint64_t empresa : {kEmpresa, kNiif})
      for (const auto& [cod, kind] : {std::pair{"SI", "S"}, {"CC", "M"}, {"CI", "C"}})
        root().execute(
            "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) "
            "VALUES (?, ?, ?, 1, ?)",
            {empresa, cod, cod, kind});
    // Emptied first so that the company has exactly the three branches below; no voucher names 09.
    root().execute("DELETE FROM mae_sucursales WHERE empresa = ?", {kEmpresa});
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, '01', 'Centro'), "
        "(?, '02', 'Norte'), (?, '09', 'Sin movimiento')",
        {kEmpresa, kEmpresa, kEmpresa});
    root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'C1', 'Ventas')",
                   {kEmpresa});
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (?, 'P1', 'Puente')",
                   {kEmpresa});
  }

  void comprobante(std::uint64_t empresa, const char* tipo, const char* fecha,
                   const std::vector<teskal::testing::LineaPrueba>& lineas,
                   const char* estado = "Activo") {
    teskal::testing::comprobantePrueba(root(), empresa, tipo, fecha, estado, lineas);
  }
  void libros() {
    // Year 2024 has no closing voucher, so its 300 of sales stay in 413505: the year ends with
    // assets of 1000 against liabilities of 700.
    comprobante(kEmpresa, "CC", "2024-06-01", {{"110505", "700", "0"}, {"220505", "0", "700"}});
    comprobante(kEmpresa, "CC", "2024-07-01", {{"110510", "300", "0"}, {"413505", "0", "300"}});
    comprobante(
        kEmpresa, "SI", "2025-01-01",
        {{"110505", "1000", "0"}, {"130505", "500", "0", 900}, {"220505", "0", "1500", 902}});
    // Both lines carry branch 01, but only the debit has the cost centre and the project.
    comprobante(kEmpresa, "CC", "2025-02-10",
                {{"110505", "200", "0", 0, "01", "C1", "P1"}, {"413505", "0", "200", 0, "01"}});
    comprobante(kEmpresa, "CC", "2025-03-05",
                {{"130505", "300", "0", 901}, {"413505", "0", "300"}});
    // If annulled vouchers were counted, cash and sales would each be 9999 too high.
    comprobante(kEmpresa, "CC", "2025-03-10", {{"110505", "9999", "0"}, {"413505", "0", "9999"}},
                "Anulado");
    // Leaves 110510 at -50 for 2025. At March 31 account 110505 holds 1000 + 200 - 120 + 30 =
    // 1110, so the two mapped together give 1060.
    comprobante(kEmpresa, "CC", "2025-03-12",
                {{"510506", "50", "0", 0, "02"}, {"110510", "0", "50", 0, "02"}});
    comprobante(kEmpresa, "CC", "2025-03-15", {{"613505", "120", "0"}, {"110505", "0", "120"}});
    comprobante(kEmpresa, "CC", "2025-03-20", {{"110505", "30", "0"}, {"421005", "0", "30"}});
    // Reverses the year's result accounts: 500 of sales plus 30 of interest, less 50 of wages and
    // 120 of cost, is the 360 of profit. A change to an active 2025 movement in those accounts
    // must be carried here, or they no longer close at zero.
    comprobante(kEmpresa, "CI", "2025-03-31",
                {{"413505", "500", "0"},
                 {"421005", "30", "0"},
                 {"510506", "0", "50"},
                 {"613505", "0", "120"},
                 {"360505", "0", "360"}});
    // The 40 in 110599 has its other side in 220505, 1540 against the 1500 of the PCGA books.
    comprobante(kNiif, "SI", "2025-01-01",
                {{"110505", "1000", "0"},
                 {"110599", "40", "0"},
                 {"130505", "500", "0", 900},
                 {"220505", "0", "1540", 902}});
    comprobante(kNiif, "CC", "2025-02-10", {{"110505", "200", "0"}, {"413505", "0", "200"}});
    // Paid from 110505, not 110510. After the mapping both books hold 1150 there at March 12 and
    // part only with the later PCGA vouchers. With no closing here, sales of 200 and wages of 50
    // stay open, a profit of 150.
    comprobante(kNiif, "CC", "2025-03-12", {{"510506", "50", "0"}, {"110505", "0", "50"}});
  }

  // The title chosen, its dates set.
  void panel(const char* titulo, const char* desde = "2025/01/01",
             const char* hasta = "2025/03/31") {
    // The title comes first, because it decides whether the account range tested below is enabled.
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", desde);
    forms::headless::pickDate(*f, "DTPicker2", hasta);
    if (f->text("TxtCtaIni").enabled()) {  // the titles with an account range
      forms::headless::type(*f, "TxtCtaIni", "1");
      // Twenty nines, as long as a padded code, so the range from "1" takes in the whole chart.
      forms::headless::type(*f, "TxtCtaFin", "99999999999999999999");
    }
  }
  std::vector<std::string> compararConDorado(const std::string& nombre) {
    // This method hides the base's of the same name, so the call has to be qualified to reach it.
    return InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "estados" / "golden" / nombre);
  }
  // Runs and expects the one message given, no file and the program not started.
  void sinArchivo(const std::string& texto, const std::string& titulo, int estilo) {
    f->generar();
    // Counts all messages held, so none may be pending from before. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, texto);
    EXPECT_EQ(h.messages[0].title, titulo);
    EXPECT_EQ(h.messages[0].style, estilo);
    // Cleared so that a later run in the same test counts from zero.
    h.messages.clear();
    EXPECT_TRUE(archivos().empty());
    EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
    EXPECT_EQ(forms::mousePointer(), 0);
  }
  // Rows the builder left behind: none once a report is over.
  std::size_t filasDeCorridas() {
    // Adds up the same five tables that SetUp() empties; a work table added to one list belongs in
    // the other.
    data::Recordset rs(root(),
                       "SELECT (SELECT COUNT(*) FROM rep_corridas) + (SELECT COUNT(*) FROM "
                       "rep_balpru) + (SELECT COUNT(*) FROM rep_balpru_ter) + (SELECT COUNT(*) "
                       "FROM rep_balgen) + (SELECT COUNT(*) FROM rep_gyp) AS n");
    return static_cast<std::size_t>(rs["n"].int64());
  }
};

// An amount field as the records print it: right-aligned in `ancho`.
inline std::string monto(const std::string& v, std::size_t ancho = 23) {
  // v may not be longer than ancho, since the subtraction is unsigned and would wrap. For example,
  // "1690.00" in 17 gets ten blanks before its seven characters.
  return std::string(ancho - v.size(), ' ') + v;
}

}  // namespace teskal::erp::reports::testing
