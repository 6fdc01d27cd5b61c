// The ledger auxiliaries run headless from the reports form: their data
// files against golden copies, the report program's arguments through a
// stand-in, the empty result, failures, the third-party condition and the
// pictures.
#include "reporting/contabilidad/auxiliares.h"

#include <sstream>

#include "erp/reports/despacho_reportes.h"
#include "erp/reports/informe_fixture.h"
#include "platform/records/mask.h"

namespace teskal::erp::reports::testing {
namespace {

namespace fs = std::filesystem;

class AuxiliaresTest : public InformeTest {
 protected:
  static void SetUpTestSuite() {
    InformeTest::SetUpTestSuite();
    // No fixture object exists at suite level, so the year's tables are made over a connection of
    // its own, which closes at the end of this block.
    data::Connection c;
    c.open(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2031)");
  }
  // The base goes first because root() and the other helpers are its own. The year's rows outlive
  // a test, so they are deleted before fixture() inserts again; otherwise every balance would grow
  // from test to test. The form is opened last, over data already complete.
  void SetUp() override {
    InformeTest::SetUp();
    for (const char* t : {"movctb_det_2031", "movctb_cab_2031", "movctb_bas_2031",
                          "movctb_doc_2031", "movctb_bco_2031"})
      root().execute(std::string("DELETE FROM ") + t);
    simularPrograma("tka");
    fixture();
    f = abrir();
  }
  // Returns the new voucher's id, which linea() and the base and document rows need as their key.
  std::string cabeza(const char* tipo, const char* num, const char* fecha,
                     const char* estado = "Activo") {
    root().execute(
        "INSERT INTO movctb_cab_2031 (empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (?, ?, ?, ?, ?)",
        {kEmpresa, tipo, num, fecha, estado});
    // LAST_INSERT_ID() belongs to the connection, so it is asked through root() right after the
    // insert, before another insert replaces it.
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  // Writes one line under a voucher made by cabeza() and returns its own id. Debit and credit come
  // as text and become decimals, so 1234567.89 reaches the table with no binary rounding.
  std::string linea(const std::string& mov, const char* cta, const char* deb, const char* cre,
                    std::uint64_t ter, const char* proy, const char* cen, const char* concepto) {
    root().execute(
        "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_ter, lmov_proy, lmov_cen, "
        "lmov_concepto, lmov_debito, lmov_credito) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {mov, cta, ter, proy, cen, concepto, data::Value::decimal(deb), data::Value::decimal(cre)});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }

  // Two accounts by two keys, an opening voucher, movements, a closing
  // voucher, an annulled one and a kind 'S' voucher inside the period.
  void fixture() {
    // The last column tells the three kinds apart: 'S' for opening, 'M' for ordinary movements,
    // 'C' for closing. The vouchers below use these codes to put each kind inside or outside the
    // period.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb_mov) VALUES "
        "(?, 'AP', 'Apertura', 'S'), (?, 'CE', 'Egreso', 'M'), (?, 'CI', 'Cierre', 'C')",
        {kEmpresa, kEmpresa, kEmpresa});
    // The chart holds account codes filled with zeros to 20 characters, while the lines below
    // carry the short '1105' and '2205'. The two accounts also differ in nature and in puc_bp.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_nat, puc_bp) VALUES "
        "(?, 2031, RPAD('1105', 20, '0'), 'Caja general', 'Deb', 0), "
        "(?, 2031, RPAD('2205', 20, '0'), 'Proveedores nacionales', 'Cre', 1)",
        {kEmpresa, kEmpresa});
    // The third id has fourteen digits, and the tests also use it as an entry of the third-party
    // filter.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (5, 'Ana Peña'), "
        "(7, 'Distribuidora de Alimentos y Bebidas del Caribe SAS'), "
        "(99999999999999, 'Tercero de catorce dígitos')");
    root().execute(
        "INSERT INTO mae_proyectos (empresa, cod, nombre, nit) VALUES (?, 'P1', 'Obra norte', 7), "
        "(?, 'P2', 'Obra sur', 0)",
        {kEmpresa, kEmpresa});
    root().execute(
        "INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'C1', 'Ventas'), "
        "(?, 'C2', 'Planta')",
        {kEmpresa, kEmpresa});
    // Dated before the panel's period, which starts on 2031/02/01, so these lines can only count
    // towards an opening balance.
    const std::string ap = cabeza("AP", "1", "2031-01-01");
    linea(ap, "1105", "1000", "0", 5, "P1", "C1", "Apertura");
    linea(ap, "2205", "0", "1000", 5, "P1", "C1", "Apertura");
    // Also before the period. With the opening voucher, account 1105 enters February at 1000 - 100
    // = 900 and 2205 at -1000 + 100 = -900. By third party, 1105 splits into 1000 for 5 and -100
    // for 7.
    const std::string m1 = cabeza("CE", "1", "2031-01-20");
    linea(m1, "1105", "0", "100", 7, "P1", "C1", "Anticipo");
    linea(m1, "2205", "100", "0", 7, "P2", "C2", "Anticipo");
    // The main movement of the period. Its two lines differ in third party, project and centre, so
    // each grouping separates them differently.
    const std::string m2 = cabeza("CE", "2", "2031-02-10");
    linea(m2, "1105", "0", "1234567.89", 7, "P1", "C1",
          "Pago de la factura de compra número 4455 del proveedor");
    const std::string l = linea(m2, "2205", "1234567.89", "0", 99999999999999, "P2", "C2", "Pago");
    // The values go by position, so this insert depends on the table's column order: voucher,
    // line, base 2000, rate 15. Only the 2205 line gets a base and a document.
    root().execute("INSERT INTO movctb_bas_2031 VALUES (?, ?, 2000, 15)", {m2, l});
    root().execute(
        "INSERT INTO movctb_doc_2031 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (?, ?, 'FC', "
        "'88')",
        {m2, l});
    // An opening kind dated inside the period, with a single line of 25 and no counterpart.
    const std::string s = cabeza("AP", "2", "2031-02-15");
    linea(s, "1105", "25", "0", 5, "P1", "C1", "Ajuste de apertura");
    // The amount 777 occurs nowhere else in these vouchers, so it stands out in a data file should
    // an annulled voucher be counted.
    const std::string an = cabeza("CE", "3", "2031-02-16", "Anulado");
    linea(an, "1105", "777", "0", 5, "P1", "C1", "Anulado");
    // Half a unit checks that cents survive the balances.
    const std::string m3 = cabeza("CE", "4", "2031-03-01");
    linea(m3, "1105", "0", "0.5", 5, "P1", "C2", "Redondeo");
    // Falls on the last day of the panel's period, so the closing check box decides whether its 50
    // is taken: auxgen2 and auxgen2_sin_cierre differ in that box alone.
    const std::string ci = cabeza("CI", "1", "2031-12-31");
    linea(ci, "2205", "50", "0", 5, "P1", "C1", "Cierre");
  }

  // The panel as a person leaves it before "Generar Informe".
  void panel(const char* titulo, bool cierre, const char* terceros = "") {
    // The title is clicked before anything else because it decides which fields are enabled, and
    // the state of TxtTer is read further down.
    clic(*f, titulo);
    forms::headless::pickDate(*f, "DTPicker1", "2031/02/01");
    forms::headless::pickDate(*f, "DTPicker2", "2031/12/31");
    // The range 1 to 3 covers both fixture accounts, 1105 and 2205.
    forms::headless::type(*f, "TxtCtaIni", "1");
    forms::headless::type(*f, "TxtCtaFin", "3");
    marcar(*f, "ChkCierre", cierre);
    // The third parties, emptied where the title offers them.
    if (*terceros || f->text("TxtTer").enabled()) forms::headless::type(*f, "TxtTer", terceros);
  }
  void compararConDorado(const std::string& nombre) {
    // The base must be named. This overload hides the base's, and where a path converts to
    // std::string by itself, as on POSIX, an unqualified call would come back here without end.
    // The name "auxproy" gives contabilidad/golden/auxproy.kwd.
    InformeTest::compararConDorado(fs::path(REPORTING_DIR) / "contabilidad" / "golden" /
                                   (nombre + ".kwd"));
  }
};

// All cases run on the same open form, so what one leaves in the panel is there for the next. The
// cases that choose a list row therefore come last for their title.
TEST_F(AuxiliaresTest, EachMemberWritesItsGoldenDataFile) {
  struct Caso {
    const char* dorado;
    const char* titulo;
    bool cierre;
    const char* terceros;
    const char* lista;  // the list whose row is chosen, if any
    const char* fila;
    bool exportable;
  };
  const Caso casos[] = {
      {"auxgen2", "Auxiliar General 2", true, "", nullptr, "", false},
      {"auxgen2_sin_cierre", "Auxiliar General 2", false, "", nullptr, "", false},
      {"auxproy", "Auxiliar por Proyecto", true, "", nullptr, "", false},
      {"auxproy_exportable", "Auxiliar por Proyecto", true, "", nullptr, "", true},
      {"auxproy_p1", "Auxiliar por Proyecto", false, "5", "CboProy", "P1", false},
      {"auxter", "Auxiliar por Tercero", true, "", nullptr, "", false},
      {"auxter_lista", "Auxiliar por Tercero", false, "7, 99999999999999,x", nullptr, "", false},
      {"auxcen", "Auxiliar por Centro de Costos", true, "", nullptr, "", false},
      {"auxcen_c1", "Auxiliar por Centro de Costos", true, "", "CboCen", "C1", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    panel(c.titulo, c.cierre, c.terceros);
    if (c.lista) elegir(c.lista, c.fila);
    // Set in each case, not just when true: the exportable run would otherwise leave the box
    // checked for those after it.
    marcar(*f, "ChkExporta", c.exportable);
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    // Emptied so that a message from one case does not fail the following ones as well.
    h.messages.clear();
    compararConDorado(c.dorado);
    EXPECT_EQ(forms::mousePointer(), 0);
  }
}

// The auxiliary by third party reads the year's lines as its caller: an
// ordinary user's session gets the same file.
TEST_F(AuxiliaresTest, AnOrdinaryUserGetsTheAuxiliaryByThirdParty) {
  // The form from SetUp was opened under the earlier session. It is closed before the sign-in and
  // opened again only once the user's rights are written.
  f->close();
  const std::string id = uniqueId("aux");
  signIn(id, "U");
  // The reports opened to the user, as its rights form gives them.
  for (const char* opcion : {"R1", "R2", "R2/1", "R2/2", "R2/3", "R2/4", "R2/5", "R3", "R3/1",
                             "R3/2", "R3/3", "R3/4", "R4", "R5", "R6", "R6/1", "R9", "R9/1"}) {
    const std::string o = opcion;
    const auto barra = o.find('/');
    // An option splits at the bar: "R2/1" is stored as 'R2' and '1', while "R2" has no bar and
    // gets an empty second key.
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES (?, ?, 'op', "
        "?, ?)",
        {kEmpresa, id, o.substr(0, barra), barra == std::string::npos ? "" : o.substr(barra + 1)});
  }
  // Called after the permission rows are in and before the form is opened for this user.
  root().execute("CALL SP_DERECHOS_CUENTA(?)", {id});
  f = abrir();
  for (const auto& [dorado, terceros] :
       {std::pair{"auxter", ""}, std::pair{"auxter_lista", "7, 99999999999999,x"}}) {
    SCOPED_TRACE(dorado);
    // The closing box must match the run that the golden file stands for: checked for auxter,
    // unchecked for auxter_lista. The name is wrapped in a string_view because comparing two char
    // pointers would compare addresses, not text.
    panel("Auxiliar por Tercero", std::string_view(dorado) == "auxter", terceros);
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    compararConDorado(dorado);
  }
}

// The hourglass is up while the routine runs, though it gives no rows.
TEST_F(AuxiliaresTest, AnEmptyResultTellsSoAndLeavesNoFileAndNoProgram) {
  // No fixture line belongs to third party 12345, so the query finds nothing.
  panel("Auxiliar por Tercero", true, "12345");
  // Cleared after the panel is set, so the list compared below holds only the pointer changes made
  // by the run itself.
  h.pointers.clear();
  f->generar();
  EXPECT_EQ(h.pointers, (std::vector<int>{forms::pointer::kHourglass, 0}));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "No hay registros en la consulta");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Reportes");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  EXPECT_EQ(forms::mousePointer(), 0);
}

TEST_F(AuxiliaresTest, EdgesOfThePanelReachTheReportAsTheyStand) {
  // A quote in an account text is part of the account, nothing more.
  panel("Auxiliar por Tercero", true);
  forms::headless::type(*f, "TxtCtaIni", "1'");
  f->generar();
  EXPECT_TRUE(h.messages.empty());
  ASSERT_EQ(archivos().size(), 1u);
  // The quote has to come through as typed, at the start of its padded field and followed by the
  // end account.
  EXPECT_NE(leer(archivos()[0]).find("|1'                  |3   "), std::string::npos);
  EXPECT_FALSE(llamada().empty());
  // Both traces of the first run are removed, since the second half again expects exactly one data
  // file and reads the call afresh.
  fs::remove(archivos()[0]);
  fs::remove(folder() / "llamada.txt");
  // An exportable result of opening and closing rows only: the headings, and
  // the program is still started.
  panel("Auxiliar por Proyecto", false, "5");
  // With third party 5, project P1 and account 2205, the fixture has just the opening voucher,
  // which is before the period, and the closing one, left out by the unchecked box. No movement
  // remains to be exported.
  forms::headless::type(*f, "TxtCtaIni", "2205");
  forms::headless::type(*f, "TxtCtaFin", "2205");
  elegir("CboProy", "P1");
  marcar(*f, "ChkExporta", true);
  f->generar();
  EXPECT_TRUE(h.messages.empty());
  ASSERT_EQ(archivos().size(), 1u);
  std::string argumento = "[";
  argumento.append(archivos()[0].string()).append("]\n");
  EXPECT_EQ(llamada(), argumento);
  std::istringstream in(leer(archivos()[0]));
  std::vector<std::string> lineas;
  for (std::string l; std::getline(in, l);) lineas.push_back(l);
  // The headings are the third and last line: no opening or closing row was written under them.
  ASSERT_EQ(lineas.size(), 3u);
  EXPECT_EQ(lineas[0].substr(0, 34), "TEMPLATE=REPORTES\\CTBAUXPROYEX.KWX");
  EXPECT_EQ(lineas[2].substr(0, 10), "|proyecto|");
}

// Finds a member by its procedure name, comparing text and not pointers. A name that is not there
// throws, so a misspelling ends the test at once. Callers copy the result before altering it,
// which leaves the shared list as it was.
const MiembroAuxiliar& miembro(const char* nombre) {
  for (const auto& m : miembrosAuxiliares())
    if (std::string_view(m.procedimiento) == nombre) return m;
  throw std::logic_error(nombre);
}

// Each case breaks a copy of the member in one place. A procedure that does not exist fails on
// opening the result, so the message names OpenRS; an extra column fails on the first row, so it
// names that column.
TEST_F(AuxiliaresTest, AFailureEndsTheRunNamingTheStepAndALaterRunWorks) {
  struct Caso {
    const char* nombre;
    const char* almacenado;
    const char* columna;  // a column the result lacks, read last
    const char* metodo;
  };
  const Caso casos[] = {
      {"procedimiento ausente", "sp_reporte_inexistente", nullptr, "OpenRS"},
      {"columna ausente al primer registro", "sp_reporte_auxter", "tmp_inexistente",
       "tmp_inexistente"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    panel("Auxiliar por Tercero", true);
    MiembroAuxiliar m = miembro("REPORTE-MOV-AUXTER");
    m.almacenado = c.almacenado;
    // Added at the end, so the member's real columns are read first and the failure comes with a
    // row already in progress.
    if (c.columna) m.columnas.push_back({c.columna, TipoColumna::Texto, 5});
    h.messages.clear();
    EXPECT_FALSE(correrAuxiliar(*f, m));
    ASSERT_EQ(h.messages.size(), 1u);
    const std::string esperado = std::string("Se generó error en el Método ") + c.metodo;
    // Just the start of the message is compared; what follows the step's name is left free.
    EXPECT_EQ(h.messages[0].text.substr(0, esperado.size()), esperado);
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_TRUE(archivos().empty());
    EXPECT_EQ(forms::mousePointer(), 0);
  }
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  // The same form then makes an ordinary run, which shows that the failures left nothing behind to
  // hinder it.
  h.messages.clear();
  panel("Auxiliar por Tercero", true);
  f->generar();
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(archivos().size(), 1u);
}

// Rows the database could not hold (an 18-digit id), walked by the frame: a
// stored procedure of the test gives them in the member's columns.
TEST_F(AuxiliaresTest, TheFrameGroupsTotalsAndShowsAsTheRowsSay) {
  root().execute("DROP PROCEDURE IF EXISTS sp_prueba_auxter");
  // The parameters must match the call made for the real procedure, seven for this member. Column
  // names come from the first SELECT of the union, and o fixes the row order, which a union alone
  // does not promise.
  root().execute(
      "CREATE PROCEDURE sp_prueba_auxter(IN e INT, IN a VARCHAR(10), IN b VARCHAR(10), "
      "IN c VARCHAR(20), IN d VARCHAR(20), IN t VARCHAR(1000), IN k VARCHAR(1)) "
      "SELECT x.* FROM (SELECT 1 AS o, '1105' AS tmp_cta, 'Caja' AS tmp_nom_cta, '' AS tmp_suc, "
      "'' AS tmp_cen, '' AS tmp_proy, '' AS tmp_tipo, '' AS tmp_num, '' AS tmp_fec, "
      "CAST(123456789012345678 AS DECIMAL(18)) AS tmp_nit, 'Largo' AS tmp_nom_nit, "
      "'Saldo Anterior' AS tmp_concepto, 0.00 AS tmp_deb, 0.00 AS tmp_cre, -5.00 AS tmp_sal, "
      "'' AS tmp_adic1, '' AS tmp_adic2 "
      "UNION ALL SELECT 2, '1105', 'Caja', '', '', '', 'CE', '9', '2031/02/01', "
      "123456789012345678, 'Largo', 'Saldo Final y algo', 0, 1234567.89, -1234567.89, '', '' "
      "UNION ALL SELECT 3, '1105', 'Caja', '', '', '', '', '', '', 123456789012345678, 'Largo', "
      "'Saldo Final', 0, 0, -0.5, '', '' "
      "UNION ALL SELECT 4, '1105', 'Caja', '', '', '', 'CE', '10', '2031/02/02', 5, 'Ana', "
      "'Pago', 10, 0, 10, '', '' "
      "UNION ALL SELECT 5, '1105', 'Caja', '', '', '', 'CE', '11', '2031/02/03', 5, 'Ana', "
      "'Pago', 0, -10, -10, '', '' "
      "UNION ALL SELECT 6, '1105', 'Caja', '', '', '', '', '', '', 5, 'Ana', 'Saldo Final', 0, 4, "
      "0, '', '' "
      "UNION ALL SELECT 7, '1105', 'Caja', '', '', '', 'CE', '12', '2031/02/04', 7, 'Beto', "
      "'Pago', 1, 0, 1, '', '' "
      "UNION ALL SELECT 8, '1105', 'Caja', '', '', '', 'CE', '13', '2031/02/05', 5, 'Ana', "
      "'Pago', 2, 0, 2, '', '') x ORDER BY x.o");
  panel("Auxiliar por Tercero", true);
  MiembroAuxiliar m = miembro("REPORTE-MOV-AUXTER");
  // Only the source of the rows changes; columns, grouping and layout stay those of the real
  // member.
  m.almacenado = "sp_prueba_auxter";
  ASSERT_TRUE(correrAuxiliar(*f, m));
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  std::vector<std::string> lineas;
  std::istringstream in(leer(kwd[0]));
  for (std::string l; std::getline(in, l);) {
    // The carriage return goes first, since it would stop the trimming of blanks. For a line of
    // blanks alone find_last_not_of gives npos, and npos + 1 is 0, so the line becomes empty.
    l = l.substr(0, l.find('\r'));
    lineas.push_back(l.substr(0, l.find_last_not_of(' ') + 1));  // the line's padding off
  }
  // Template, company, selection, then the groups.
  ASSERT_EQ(lineas.size(), 3u + 6 + 4 + 2 + 2);
  EXPECT_EQ(lineas[0], "TEMPLATE=REPORTES\\CTBAUXTER.KWX");
  EXPECT_EQ(lineas[2], "|Terceros|** Todos **|");
  // These helpers cut fixed columns: debit at 95 and credit at 119, 23 wide, and balance at 143,
  // 22 wide, with one separator between them. Amounts are aligned to the right, so trimming the
  // line's end took nothing from them.
  auto seccion = [&](std::size_t i) { return lineas[i].substr(0, 9); };
  auto saldo = [&](std::size_t i) { return lineas[i].substr(143, 22); };
  auto debito = [&](std::size_t i) { return lineas[i].substr(95, 23); };
  auto credito = [&](std::size_t i) { return lineas[i].substr(119, 23); };
  // An id of 18 significant digits never equals the 16 kept: each row a group.
  const std::vector<std::string> secciones = {
      "|titter|1", "|detalsa|", "|titter|1", "|detalle|", "|titter|1", "|detalsf|", "|titter|1",
      "|detalle|", "|detalle|", "|detalsf|", "|titter|1", "|detalle|", "|titter|1", "|detalle|"};
  for (std::size_t i = 0; i < secciones.size(); ++i)
    EXPECT_EQ(lineas[3 + i].substr(0, 9), secciones[i]) << i;
  EXPECT_EQ(lineas[3].substr(130, 18), "123456789012345678");
  EXPECT_EQ(saldo(4), std::string(17, ' ') + "-5.00");
  // "Saldo Final y algo" is an ordinary row; a balance of -1234567.89 shown whole.
  EXPECT_EQ(saldo(6), std::string(9, ' ') + "-1,234,567.89");
  EXPECT_EQ(credito(6), std::string(11, ' ') + "1,234,567.89");
  // A closing row shows its own balance, and the group's totals.
  EXPECT_EQ(saldo(8), std::string(17, ' ') + "-0.50");
  EXPECT_EQ(debito(8), std::string(19, ' ') + "0.00");
  // Third party 5: totals of its rows, closing balance as given (zero). The
  // credit field is unsigned: a credit of -10 is held, shown and added as 10.
  EXPECT_EQ(credito(11), std::string(18, ' ') + "10.00");
  EXPECT_EQ(saldo(10), std::string(17, ' ') + "10.00");
  EXPECT_EQ(saldo(11), std::string(18, ' ') + "0.00");
  // The group's debits are 10 + 0 + 0, closing row included.
  EXPECT_EQ(debito(12), std::string(18, ' ') + "10.00");
  EXPECT_EQ(credito(12), std::string(18, ' ') + "14.00");  // 10 + 4, not -10 + 4
  // The balance is not worked out from the totals, which would give 10 - 14 = -4; the row's own
  // zero is shown.
  EXPECT_EQ(saldo(12), std::string(18, ' ') + "0.00");
  // 5 again after 7: a group of its own, totals from zero.
  EXPECT_EQ(seccion(15), "|titter|1");
  EXPECT_EQ(lineas[15].substr(130, 18), "000000000000000005");
  // This last group has no closing row, so it ends with its detail line and no totals are written
  // for it.
  EXPECT_EQ(saldo(16), std::string(18, ' ') + "2.00");
}

// A line's base and the base total are unsigned of 14 integer digits: a
// negative base adds its magnitude, a base of 15 integer digits its lower 14,
// and a total past 14 digits keeps its lower 14.
TEST_F(AuxiliaresTest, TheBaseTotalIsUnsignedInFourteenDigits) {
  struct Caso {
    const char* bases;  // the two lines' bases
    const char* total;  // the closing row's shown base total
  };
  const Caso casos[] = {
      {"-300.00, 1000.00", "1,300.00"},
      {"123456789012345.67, 300.00", "23,456,789,012,645.67"},
      {"99999999999999.99, 0.01", "0.00"},
  };
  // Traced: 300 + 1000 = 1,300.00; 123456789012345.67 is held as 23456789012345.67 and 300 is
  // added; 99999999999999.99 + 0.01 needs a fifteenth digit, which is lost, leaving 0.00.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.bases);
    const std::string bases = c.bases;
    const std::string b1 = bases.substr(0, bases.find(','));
    // Skips the comma and the blank after it, so the case texts must keep that exact form.
    const std::string b2 = bases.substr(bases.find(',') + 2);
    root().execute("DROP PROCEDURE IF EXISTS sp_prueba_auxgen");
    // The bases are pasted into the text as literals. The cast on the first one makes room for 15
    // integer digits and two decimals. This member's call has six parameters, without the
    // third-party condition.
    root().execute(
        "CREATE PROCEDURE sp_prueba_auxgen(IN e INT, IN a VARCHAR(10), IN b VARCHAR(10), "
        "IN c VARCHAR(20), IN d VARCHAR(20), IN k VARCHAR(1)) "
        "SELECT x.tmp_cta, 'Retención' AS tmp_nom_cta, 'Cre' AS tmp_nat, 1 AS tmp_bp, "
        "'' AS tmp_suc, '' AS tmp_cen, '' AS tmp_proy, x.tmp_tipo, x.tmp_num, x.tmp_fec, "
        "5 AS tmp_nit, 'Ana' AS tmp_nom_nit, x.tmp_concepto, x.tmp_base, 0 AS tmp_por, "
        "0 AS tmp_deb, x.tmp_cre, 0 AS tmp_sal, '' AS tmp_adic1, '' AS tmp_adic2 FROM ("
        "SELECT 1 AS o, '2365' AS tmp_cta, 'CE' AS tmp_tipo, '1' AS tmp_num, "
        "'2031/02/01' AS tmp_fec, 'Pago' AS tmp_concepto, CAST(" +
        b1 +
        " AS DECIMAL(20,2)) AS tmp_base, 10.00 AS tmp_cre "
        "UNION ALL SELECT 2, '2365', 'CE', '2', '2031/02/02', 'Pago', " +
        b2 +
        ", 5 "
        "UNION ALL SELECT 3, '2365', '', '', '', 'Saldo Final', 0, 0) x ORDER BY x.o");
    panel("Auxiliar General 2", true);
    MiembroAuxiliar m = miembro("REPORTE-MOV-AUXGEN2");
    m.almacenado = "sp_prueba_auxgen";
    ASSERT_TRUE(correrAuxiliar(*f, m));
    const auto kwd = archivos();
    ASSERT_EQ(kwd.size(), 1u);
    std::vector<std::string> lineas;
    std::istringstream in(leer(kwd[0]));
    for (std::string l; std::getline(in, l);) lineas.push_back(l.substr(0, l.find('\r')));
    // The next case also expects a single data file, so this one and the program's trace are
    // removed.
    fs::remove(kwd[0]);
    fs::remove(folder() / "llamada.txt");
    ASSERT_EQ(lineas.size(), 2u + 1 + 3);
    ASSERT_EQ(lineas[5].substr(0, 9), "|detalsf|");
    // The base total occupies columns 250 to 271; the length is checked first so that a short line
    // fails here and is not cut silently.
    ASSERT_GE(lineas[5].size(), 272u);
    EXPECT_EQ(lineas[5].substr(250, 22),
              std::string(22 - std::string(c.total).size(), ' ') + c.total);
  }
}

// The company record carries the session's tax id, which the company choice
// filled, whatever the reports form's own copy holds (blank when its opening
// found no company row).
TEST_F(AuxiliaresTest, TheCompanyRecordCarriesTheSessionsTaxId) {
  // The two sources are given different contents after the form has opened, so the line can only
  // match if the session's were used.
  linkageOtrosEmpresa().nit = "         900,123,456";
  linkageOtrosEmpresa().dv = 7;
  datosEmpresaInforme().nitEditado = "";
  datosEmpresaInforme().dv = 0;
  panel("Auxiliar por Tercero", true);
  f->generar();
  ASSERT_EQ(archivos().size(), 1u);
  std::istringstream in(leer(archivos()[0]));
  std::string l;
  // If no company record turns up, the failed read leaves l empty, the search below finds nothing,
  // and the test stops there.
  while (std::getline(in, l) && !l.starts_with("|EMPRESA|")) {
  }
  // The search starts at 9, just past "|EMPRESA|", and so finds the bar that closes the company
  // name. From it, 24 characters take in that bar, the 20 of the number, "-7" and the closing bar.
  const std::size_t nit = l.find('|', 9);
  ASSERT_NE(nit, std::string::npos) << l;
  EXPECT_EQ(l.substr(nit, 24), "|         900,123,456-7|");
}

// The base total shown on an account's closing row stays on the rows of the
// account that follow it; the next account starts blank.
TEST_F(AuxiliaresTest, TheBaseTotalShownAtTheCloseLastsToTheAccountsEnd) {
  root().execute("DROP PROCEDURE IF EXISTS sp_prueba_auxgen");
  // Account 2365 has a movement with base 1000, its closing row, and then another movement with
  // base 500; account 2370 follows with base 700 and no closing row.
  root().execute(
      "CREATE PROCEDURE sp_prueba_auxgen(IN e INT, IN a VARCHAR(10), IN b VARCHAR(10), "
      "IN c VARCHAR(20), IN d VARCHAR(20), IN k VARCHAR(1)) "
      "SELECT x.tmp_cta, x.tmp_nom_cta, x.tmp_nat, x.tmp_bp, '' AS tmp_suc, '' AS tmp_cen, "
      "'' AS tmp_proy, x.tmp_tipo, x.tmp_num, x.tmp_fec, 5 AS tmp_nit, 'Ana' AS tmp_nom_nit, "
      "x.tmp_concepto, x.tmp_base, 0 AS tmp_por, x.tmp_deb, x.tmp_cre, x.tmp_sal, "
      "'' AS tmp_adic1, '' AS tmp_adic2 FROM ("
      "SELECT 1 AS o, '2365' AS tmp_cta, 'Retención' AS tmp_nom_cta, 'Cre' AS tmp_nat, 1 AS "
      "tmp_bp, "
      "'CE' AS tmp_tipo, '1' AS tmp_num, '2031/02/01' AS tmp_fec, 'Pago' AS tmp_concepto, "
      "1000.00 AS tmp_base, 0.00 AS tmp_deb, 25.00 AS tmp_cre, -25.00 AS tmp_sal "
      "UNION ALL SELECT 2, '2365', 'Retención', 'Cre', 1, '', '', '', 'Saldo Final', 0, 0, 0, -25 "
      "UNION ALL SELECT 3, '2365', 'Retención', 'Cre', 1, 'CE', '2', '2031/02/02', 'Pago', "
      "500, 0, 10, -10 "
      "UNION ALL SELECT 4, '2370', 'Aportes', 'Cre', 1, 'CE', '3', '2031/02/03', 'Pago', "
      "700, 0, 5, -5) x ORDER BY x.o");
  panel("Auxiliar General 2", true);
  MiembroAuxiliar m = miembro("REPORTE-MOV-AUXGEN2");
  m.almacenado = "sp_prueba_auxgen";
  ASSERT_TRUE(correrAuxiliar(*f, m));
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  std::vector<std::string> lineas;
  std::istringstream in(leer(kwd[0]));
  for (std::string l; std::getline(in, l);) lineas.push_back(l.substr(0, l.find('\r')));
  // Template, company, then each account's title and rows.
  ASSERT_EQ(lineas.size(), 2u + 4 + 2);
  // A line too short for the column gives an empty text, which equals neither the blanks nor the
  // amount, so it fails the comparison and substr does not throw.
  auto base = [&](std::size_t i) {
    return lineas[i].size() < 272 ? std::string() : lineas[i].substr(250, 22);
  };
  const std::string mil = std::string(14, ' ') + "1,000.00";
  const std::string blanco(22, ' ');
  struct Caso {
    std::size_t linea;
    const char* seccion;
    std::string base;
  };
  for (const Caso& c : {Caso{3, "|detalle|", blanco}, Caso{4, "|detalsf|", mil},
                        Caso{5, "|detalle|", mil}, Caso{7, "|detalle|", blanco}}) {
    SCOPED_TRACE(c.linea);
    EXPECT_EQ(lineas[c.linea].substr(0, 9), c.seccion);
    EXPECT_EQ(base(c.linea), c.base);
  }
}

TEST(CondicionTerceros, TakesTheDigitEntriesOfTheFirstTen) {
  struct Caso {
    const char* texto;
    const char* condicion;
  };
  // An entry counts only if it is all digits once its blanks are trimmed: "12a" and "4-5" are
  // passed over, and "1 2" fails for its inner blank. The 24-digit entry is cut to its first 20
  // digits, and the eleventh and twelfth entries are dropped.
  const Caso casos[] = {
      {"", ""},
      {"   ", ""},
      {",, ,", ""},
      {"123", " and ( lmov_ter = 123)"},
      {"123, 456", " and ( lmov_ter = 123 or lmov_ter = 456)"},
      {",123,,456,", " and ( lmov_ter = 123 or lmov_ter = 456)"},
      {"12a, 4-5, 7", " and ( lmov_ter = 7)"},
      {"abc", ""},
      {"1,2,3,4,5,6,7,8,9,10,11,12",
       " and ( lmov_ter = 1 or lmov_ter = 2 or lmov_ter = 3 or lmov_ter = 4 or lmov_ter = 5 or "
       "lmov_ter = 6 or lmov_ter = 7 or lmov_ter = 8 or lmov_ter = 9 or lmov_ter = 10)"},
      {"123456789012345678901234", " and ( lmov_ter = 12345678901234567890)"},
      {"1 2", ""},
      {"123456789012345678", " and ( lmov_ter = 123456789012345678)"},
      {"\t123, 45\t, 67", " and ( lmov_ter = 67)"},  // a tab is no blank
  };
  for (const Caso& c : casos)
    EXPECT_EQ(condicionTerceros(c.texto, EntradasNoNumericas::Omitir).texto, c.condicion)
        << c.texto;
  // Ten ids of eighteen digits are never cut.
  std::string diez;
  // Each id repeats one digit, 1 to 9 and then 1 again. The full condition is 19 + 180 + 9 * 15 =
  // 334 characters, so a cut anywhere would change the size.
  for (int i = 0; i < 10; ++i) diez += (i ? "," : "") + std::string(18, char('1' + i % 9));
  EXPECT_EQ(condicionTerceros(diez, EntradasNoNumericas::Omitir).texto.size(),
            std::string(" and ( lmov_ter = )").size() + 10 * 18 +
                9 * std::string(" or lmov_ter = ").size());
  // The refusing policy says so instead of passing the entry over.
  const auto r = condicionTerceros("12, 3x", EntradasNoNumericas::Rechazar);
  EXPECT_TRUE(r.rechazada);
  EXPECT_EQ(r.texto, "");
  EXPECT_FALSE(condicionTerceros("12, 3", EntradasNoNumericas::Rechazar).rechazada);
}

// Amounts take 23 positions and drop the sign, so -3 shows as 3.00; balances take 22 and keep it.
// With its commas and decimals, 123,456,789,012,345.67 takes up all 22.
TEST(PicturesAuxiliares, AmountsAndBalances) {
  EXPECT_EQ(montoMostrado(Decimal::fromString("1234567.89")),
            std::string(11, ' ') + "1,234,567.89");
  EXPECT_EQ(montoMostrado(Decimal()), std::string(19, ' ') + "0.00");
  EXPECT_EQ(montoMostrado(Decimal::fromString("-3")), std::string(19, ' ') + "3.00");
  EXPECT_EQ(saldoMostrado(Decimal::fromString("-1234.5")), std::string(13, ' ') + "-1,234.50");
  EXPECT_EQ(saldoMostrado(Decimal::fromString("-0.5")), std::string(17, ' ') + "-0.50");
  EXPECT_EQ(saldoMostrado(Decimal()), std::string(18, ' ') + "0.00");
  EXPECT_EQ(saldoMostrado(Decimal::fromString("123456789012345.67")).size(), 22u);
}

// The amounts' picture is laid out by hand: it must agree with the general
// picture on the cases that matter (groups, leading zeros, the cut to 16
// digits, dropped decimals, signs).
TEST(PicturesAuxiliares, AmountsAgreeWithTheirPicture) {
  // The picture has 16 integer positions. Of 12345678901234567.89 the leading 1 is lost, and
  // 100000000000000000000.5 keeps only zeros and shows 0.50. Decimals are cut, not rounded: 0.999
  // gives 0.99.
  for (const char* v : {"0",
                        "0.01",
                        "-0.01",
                        "0.999",
                        "7",
                        "-3",
                        "999.99",
                        "1000",
                        "-1000.5",
                        "123456",
                        "1234567.89",
                        "100000000",
                        "999999999999.99",
                        "1000000000000",
                        "-1234567890123.45",
                        "9999999999999999.99",
                        "1000000000000000",
                        "12345678901234567.89",
                        "100000000000000000000.5",
                        "0000.10"})
    EXPECT_EQ(montoMostrado(Decimal::fromString(v)),
              records::formatMask(Decimal::fromString(v), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZ9.99"))
        << v;
}

}  // namespace
}  // namespace teskal::erp::reports::testing
