// The movement reports run headless from the reports form: their data files
// against golden copies, the report program's arguments through a stand-in,
// the empty results, a failure mid-run and the error check's statement.
#include "reporting/contabilidad/movimientos.h"

#include "erp/reports/despacho_reportes.h"
#include "erp/reports/movimientos/movimientos_fixture.h"
#include "tests/support/routines.h"

namespace teskal::erp::reports::testing {
namespace {

// The tests share one set of vouchers and pick their part of it by the dates they type: February
// for the totals, the listing and the auxiliary, March for the error check, and April, where
// nothing is posted, for the empty results. A voucher added inside one of these ranges changes
// sums, row counts and golden files together. Ids follow the order of insertion, so new rows
// belong after the existing ones.
class MovimientosTest : public MovimientosBase {
 protected:
  // February: the listing and the totals; March: one voucher per fault kind
  // of the error check.
  void fixture() override {
    // Type CI carries 'C' in com_ctb_mov, the mark of a closing voucher, which the totals leave
    // out unless closing is asked for.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_ctb_mov) VALUES "
        "(?, 'AP', 'Apertura', 1, 'S'), (?, 'CE', 'Egreso', 1, 'M'), (?, 'CI', 'Cierre', 1, 'C')",
        {kEmpresa, kEmpresa, kEmpresa});
    // Codes are stored padded with zeros to 20 characters, while the voucher lines below carry the
    // short code, such as 1105. The flags decide which faults a line can have: 1105 and 2205 need
    // a third party, 1110 a branch, 4135 a centre and a project, 5105 none of them. The lower-case
    // 'aux' of 5105 must still pass as a detail account, since voucher 27 is expected to raise no
    // fault.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_ma, puc_ter, puc_suc, "
        "puc_cen, puc_proy, puc_doc, puc_bp, puc_tipo_banco) VALUES "
        "(?, 2032, RPAD('11', 20, '0'), 'Disponible', 'May', 0, 0, 0, 0, 0, 0, 0), "
        "(?, 2032, RPAD('1105', 20, '0'), 'Caja general', 'Aux', 1, 0, 0, 0, 1, 0, 0), "
        "(?, 2032, RPAD('1110', 20, '0'), 'Bancos', 'Aux', 0, 1, 0, 0, 0, 0, 1), "
        "(?, 2032, RPAD('2205', 20, '0'), 'Proveedores nacionales', 'Aux', 1, 0, 0, 0, 1, 1, 0), "
        "(?, 2032, RPAD('4135', 20, '0'), 'Comercio al por mayor y al por menor', 'Aux', 0, 0, "
        "1, 1, 0, 0, 0), "
        "(?, 2032, RPAD('5105', 20, '0'), 'Gastos de personal', 'aux', 0, 0, 0, 0, 0, 0, 0)",
        {kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa, kEmpresa});
    // Here the two prefixes reach 2205 and 4135; the other accounts keep the column's default.
    root().execute(
        "UPDATE mae_puc SET puc_nat = 'Cre' WHERE empresa = ? AND LEFT(puc_cod, 1) IN ('2', '4')",
        {kEmpresa});
    // Just these two third parties are added; voucher 24 relies on 123456789012 not being among
    // them.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (5, 'Ana Peña'), "
        "(7, 'Distribuidora de Alimentos y Bebidas del Caribe SAS')");
    // Branches the company already had go first, leaving S1 as its only one, so that ZZ is
    // unknown.
    root().execute("DELETE FROM mae_sucursales WHERE empresa = ?", {kEmpresa});
    root().execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (?, 'S1', 'Centro')",
                   {kEmpresa});
    root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (?, 'C1', 'Ventas')",
                   {kEmpresa});
    root().execute(
        "INSERT INTO mae_proyectos (empresa, cod, nombre, nit) VALUES (?, 'P1', 'Obra norte', 0)",
        {kEmpresa});

    const std::string v1 = cabeza("CE", "12", "2032-02-05");
    // The line's id is kept because its document, base and bank rows refer to both the voucher and
    // the line.
    const std::string d = linea(v1, {"1105", "1000", "0", 5, "", "", "", "Anticipo"});
    root().execute(
        "INSERT INTO movctb_doc_2032 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num, ldoc_vence) "
        "VALUES (?, ?, 'FC', '88', '2032-03-01')",
        {v1, d});
    const std::string b = linea(v1, {"2205", "0", "1000", 7, "", "", "", "Anticipo"});
    // With no column list, the values depend on the order and number of the table's columns.
    root().execute("INSERT INTO movctb_bas_2032 VALUES (?, ?, 2000, 2.5)", {v1, b});
    root().execute(
        "INSERT INTO movctb_doc_2032 (mov_id, lmov_id, ldoc_tipdoc, ldoc_num) VALUES (?, ?, 'OC', "
        "'2032-17')",
        {v1, b});
    // The number holds a space on purpose: the listing is expected to print it as A7. Its debit of
    // 500.50 against a credit of 500 is February's whole difference of 0.50.
    const std::string v2 = cabeza("CE", "A 7", "2032-02-06");
    const std::string k = linea(v2, {"1110", "500.50", "0", 0, "S1", "", "", "Consignación"});
    root().execute(
        "INSERT INTO movctb_bco_2032 (mov_id, lmov_id, lbco_tipo, lbco_num, lbco_fec) VALUES "
        "(?, ?, 'CH', '123', '2032-02-06')",
        {v2, k});
    linea(v2, {"1105", "0", "500", 0, "", "", "", "Consignación"});
    // Dated before the two vouchers above but inserted after them, so a listing ordered by id
    // instead of date would fail.
    const std::string v3 = cabeza("AP", "1", "2032-02-01");
    linea(v3, {"1105", "10", "0", 5, "", "", "", "Apertura"});
    linea(v3, {"4135", "0", "10", 0, "", "C1", "P1", "Apertura"});
    const std::string v4 = cabeza("CE", "4", "2032-02-08");
    // One line with 20 on both sides balances by itself.
    linea(v4, {"11", "20", "20", 0, "", "", "", "Traslado con débito y crédito"});
    // An annulled voucher with no credit: if a report counted it, February's difference would be
    // 777.50 instead of 0.50.
    const std::string v5 = cabeza("CE", "9", "2032-02-07", "Anulado");
    linea(v5, {"11", "777", "0"});
    // Falls before the February ranges, so its unmatched debit of 1 must not reach their totals.
    const std::string v6 = cabeza("CE", "3", "2032-01-15");
    linea(v6, {"1105", "1", "0", 5});
    // The closing voucher balances at 50, so including it changes the account rows but not the
    // grand difference.
    const std::string v7 = cabeza("CI", "1", "2032-02-29");
    linea(v7, {"2205", "50", "0", 7});
    linea(v7, {"1105", "0", "50", 5});

    // March: one fault a voucher, so the order of the rows is fixed.
    auto falla = [&](const char* num, const char* dia, const L& l) {
      // Writes the faulty line, then a sound one on 1105 with third party 5 for the opposite side.
      // Voucher 20 debits 1 to account 11 and credits 1 to 1105: it balances, so the error check
      // lists the fault and no difference row.
      const std::string v = cabeza("CE", num, dia);
      linea(v, l);
      const bool debito = std::string_view(l.deb) != "0";
      linea(v, {"1105", debito ? "0" : l.deb, debito ? l.deb : l.cre, 5});
    };
    falla("20", "2032-03-02", {"11", "1", "0"});
    falla("21", "2032-03-03", {"1999", "2", "0"});
    falla("22", "2032-03-04", {"", "3", "0"});
    // 2205 needs a third party and gets 0, which the report shows as blanks.
    falla("23", "2032-03-05", {"2205", "4", "0", 0});
    falla("24", "2032-03-06", {"2205", "5", "0", 123456789012});
    falla("25", "2032-03-07", {"1110", "6", "0", 0, "ZZ"});
    // Two faults in one line, expected as a single row naming both.
    falla("26", "2032-03-08", {"4135", "7", "0", 0, "", "C9", "P9"});
    falla("27", "2032-03-09", {"5105", "8", "0", 0, "ZZ", "C9", "P9"});  // requires nothing
    falla("28", "2032-03-10", {"4135", "9", "0", 0, "", "C1", "P1"});    // all present
    // Off by a single cent, 1000 against 999.99, which the check must still report.
    const std::string u = cabeza("CE", "29", "2032-03-20");
    linea(u, {"1105", "1000", "0", 5});
    linea(u, {"2205", "0", "999.99", 7});
    // Posted to a heading account and unbalanced, yet annulled, so neither fault may be listed.
    const std::string n = cabeza("CE", "30", "2032-03-21", "Anulado");
    linea(n, {"11", "15", "0"});
  }
};

// Runs the totals three times on one form and checks the last row by character position, besides
// the golden copy.
TEST_F(MovimientosTest, TotalsByAccountWithTheirGrandTotals) {
  struct Caso {
    const char* dorado;
    const char* tipo;
    bool cierre;
    const char* hasta;
    const char* marca;  // the grand totals' flag
    const char* diferencia;
  };
  const Caso casos[] = {
      {"ctbmovrs", "", false, "2032/02/29", "*** DIFERENCIA ***", "0.50"},
      // One balanced voucher: the rows' differences cancel.
      {"ctbmovrs_ap", "AP", false, "2032/02/29", "", "0.00"},
      {"ctbmovrs_cierre", "", true, "2032/02/29", "*** DIFERENCIA ***", "0.50"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    panel("Totales de Movimiento", "2032/02/01", c.hasta);
    // For an empty type the combo is left as the panel set it, which is expected to mean no
    // filter.
    if (*c.tipo) elegir("CboTipoCom", c.tipo);
    marcar(*f, "ChkCierre", c.cierre);
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l = compararConDorado(c.dorado);
    // Stops here on a short file, before the fixed rows and the last one are read.
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBMOVRS.KWX");
    EXPECT_EQ(l[2], "|NITEMPRESA|         900,123,456-7|");
    const std::string& total = l.back();
    EXPECT_EQ(total.substr(0, 8), "|totrep|");
    // The flag fills 100 characters after the 8 of the row's tag, blank when debits equal credits.
    EXPECT_EQ(total.substr(8, 100), std::string(c.marca) + std::string(100 - strlen(c.marca), ' '));
    // The amount is right-aligned in 23 characters: 0.50 gets 19 blanks in front.
    const std::string dif = std::string(23 - strlen(c.diferencia), ' ') + c.diferencia;
    EXPECT_EQ(total.substr(157, 23), dif);
    EXPECT_EQ(forms::mousePointer(), 0);
  }
}

// The second case also switches the session's date order, so one loop covers both the extra line
// and the two ways a date is printed.
TEST_F(MovimientosTest, VoucherListingWithAndWithoutTheSecondLine) {
  struct Caso {
    const char* dorado;
    bool linea2;
    const char* orden;
  };
  const Caso casos[] = {
      {"ctbmovd1", false, "AMD"},
      {"ctbmovd1_linea2", true, "DMA"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    linkageFormatoFec().orden = c.orden;
    panel("Comprobantes de Movimiento", "2032/02/01", "2032/02/29");
    marcar(*f, "ChkCierre", true);
    marcar(*f, "ChkLinea2Mov", c.linea2);
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l = compararConDorado(c.dorado);
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBMOVD1.KWX");
    EXPECT_EQ(l[1], std::string("|EMPRESA|Comercial Andina|2032/02/01|2032/02/29|") +
                        std::string(120, ' ') + "|");
    // Vouchers by date: AP 1 (01), CE 12 (05), CE A 7 (06), CE 4 (08), CI 1 (29).
    std::vector<std::string> cabezas;
    for (const auto& x : l)
      if (x.rfind("|cabmov|", 0) == 0) cabezas.push_back(x);
    // CE 9 is annulled and CE 3 belongs to January, which leaves five headers; CI 1 is among them
    // because ChkCierre is on.
    ASSERT_EQ(cabezas.size(), 5u);
    // Under DMA the date is expected with slashes, under AMD with hyphens, year first in both.
    const std::string fecha = std::string(c.orden) == "DMA" ? "2032/02/06" : "2032-02-06";
    // The third header is the voucher stored as "A 7": its type is padded to 5 characters, and its
    // number loses the space and is right-aligned in 18, 16 blanks and A7.
    EXPECT_EQ(cabezas[2],
              std::string("|cabmov|CE   |") + std::string(16, ' ') + "A7|" + fecha + "|");
    bool diferencia = false;
    for (const auto& x : l)
      if (x.rfind("|totmov|*** DIFERENCIA ***", 0) == 0) diferencia = true;
    EXPECT_TRUE(diferencia);
    EXPECT_EQ(forms::mousePointer(), 0);
  }
}

// Rows come by date, so positions 3 to 9 are vouchers 20 to 26 and the last is 29. Vouchers 27 and
// 28 have no row: one account requires nothing, and the other finds its centre and project.
TEST_F(MovimientosTest, ErrorCheckListsEachFaultAndTheUnbalancedVoucher) {
  panel("Errores en Comprobantes de Movimiento", "2032/03/01", "2032/03/31");
  f->generar();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  const auto l = compararConDorado("ctbmoverror");
  ASSERT_EQ(l.size(), 3u + 8);  // seven faulty lines, one unbalanced voucher
  EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBMOVERROR.KWX");
  EXPECT_EQ(l[1], "|EMPRESA|Comercial Andina|2032/03/01|2032/03/31|");
  // The fault text starts at column 61: 10 characters of tag, 6 of type, 19 of number, 11 of date
  // and 15 of a blank field, each with its closing bar. It ends at the next bar.
  auto fallas = [&](std::size_t i) {
    const std::string& x = l[i];
    return x.substr(61, x.find('|', 61) - 61);
  };
  // Pads with blanks and also cuts what is too long: at 30 characters the centre's message ends in
  // "de cost", while the other messages fit.
  auto ancho = [](std::string s, std::size_t n) {
    s.resize(n, ' ');
    return s;
  };
  EXPECT_EQ(fallas(3),
            ancho("11", 20) + std::string(" - ") + ancho("*** Cuenta Mayor ***", 30) + " / ");
  EXPECT_EQ(fallas(4), ancho("1999", 20) + std::string(" - ") +
                           ancho("** no existe la cuenta **", 30) + " / ");
  EXPECT_EQ(fallas(5),
            ancho("", 20) + std::string(" - ") + ancho("** no existe la cuenta **", 30) + " / ");
  // A third party of 0 prints as 18 blanks; the next one, with 12 digits, is right-aligned in the
  // same 18.
  EXPECT_EQ(fallas(6), std::string(18, ' ') + ancho("** no existe el tercero **", 30) + " / ");
  EXPECT_EQ(fallas(7),
            std::string("      123456789012") + ancho("** no existe el tercero **", 30) + " / ");
  EXPECT_EQ(fallas(8), std::string("ZZ   ") + ancho("** no existe la sucursal **", 30) + " / ");
  // Both faults share the row, each closed by its own " / ".
  EXPECT_EQ(fallas(9), std::string("C9   ") + ancho("** no existe el centro de costos **", 30) +
                           " / " + std::string("P9   ") + ancho("** no existe el proyecto **", 30) +
                           " / ");
}

// Starting on the 20th leaves the faulty vouchers out, so the file holds three heading rows and
// the one for voucher 29. The row describes the voucher and not a line, so its line columns stay
// blank. The number is left-aligned here, unlike in the listing.
TEST_F(MovimientosTest, TheUnbalancedVoucherRow) {
  panel("Errores en Comprobantes de Movimiento", "2032/03/20", "2032/03/31");
  f->generar();
  const auto kwd = archivos();
  ASSERT_EQ(kwd.size(), 1u);
  const auto l = lineas(leer(kwd[0]));
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[3], std::string("|registro|CE   |29") + std::string(16, ' ') + "|2032-03-20|" +
                      std::string(14, ' ') + std::string("|") + std::string(20, ' ') + " - " +
                      "** Diferencia Deb-Cre **      " + std::string(" / |") +
                      std::string(20, ' ') + "|" + std::string(18, ' ') + "|     |     |     |");
}

// The account range 1 to 3 keeps 4135 out. The third case also checks that a filter list with a
// stray blank and an empty entry is accepted.
TEST_F(MovimientosTest, AuxiliaryByBranchGroupsByAccountAndBranch) {
  struct Caso {
    const char* dorado;
    const char* sucursal;  // the CboSuc row, blank for the first
    const char* terceros;
    bool cierre;
  };
  const Caso casos[] = {
      {"ctbauxsuc", "", "", true},
      {"ctbauxsuc_s1", "S1", "", false},
      {"ctbauxsuc_terceros", "", " 7,, 5", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dorado);
    panel("Auxiliar por Sucursal", "2032/02/01", "2032/02/29");
    forms::headless::type(*f, "TxtCtaIni", "1");
    forms::headless::type(*f, "TxtCtaFin", "3");
    // Typed even when empty, so that no case depends on what the box held before.
    forms::headless::type(*f, "TxtTer", c.terceros);
    marcar(*f, "ChkCierre", c.cierre);
    if (*c.sucursal) elegir("CboSuc", c.sucursal);
    f->generar();
    EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    const auto l = compararConDorado(c.dorado);
    ASSERT_GE(l.size(), 4u);
    EXPECT_EQ(l[0], "TEMPLATE=REPORTES\\CTBAUXSUC.KWX");
    EXPECT_EQ(l[1], std::string("|EMPRESA|Comercial Andina|         900,123,456-7|1") +
                        std::string(19, ' ') + std::string("|3") + std::string(19, ' ') +
                        "|2032/02/01|2032/02/29|");
    EXPECT_EQ(l[2].substr(0, 10), "|sucursal|");
    // The last case follows the one for S1, so reading "** Todas **" there shows that the earlier
    // branch was not carried over.
    if (!*c.sucursal) {
      EXPECT_EQ(l[2], "|sucursal|** Todas **|");
    }
    EXPECT_EQ(l[3].substr(0, 8), "|titcta|");
    EXPECT_EQ(forms::mousePointer(), 0);
  }
}

// The message names the entry without its leading blank. No data file and no recorded call means
// the run was refused before it took a file or started the report program.
TEST_F(MovimientosTest, AuxiliaryByBranchRefusesAThirdPartyThatIsNotANumber) {
  panel("Auxiliar por Sucursal", "2032/02/01", "2032/02/29");
  forms::headless::type(*f, "TxtTer", "5, 7x");
  f->generar();
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El tercero 7x no es un número de identificación válido");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Reportes");
  EXPECT_EQ(h.messages[0].style, 16);
  EXPECT_TRUE(archivos().empty());
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
}

TEST(TerceroNoNumerico, TheFirstEntryThatIsNotAnId) {
  struct Caso {
    const char* texto;
    const char* malo;
  };
  // Blanks around an entry and empty entries are accepted, a blank inside one is not. Of several
  // bad entries the first is answered, x2 before y. In the last case ten ids come before zz, and
  // the eleventh entry is not looked at.
  const Caso casos[] = {
      {"", ""},
      {" 123, 456", ""},
      {",,123", ""},
      {"12 3", "12 3"},
      {"1,x2,y", "x2"},
      {"123-4", "123-4"},
      {"1,2,3,4,5,6,7,8,9,10,zz", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(terceroNoNumerico(c.texto), c.malo) << c.texto;
}

// The two ledgers show the hourglass while their routine runs, rows or not;
// the others only once rows come back. The totals and the listing test no
// empty result: they start the report program all the same, on the name the
// run took, with no file and no message.
TEST_F(MovimientosTest, EmptyResultsTellSoOrStartTheProgramAllTheSame) {
  struct Caso {
    const char* titulo;
    const char* texto;  // empty: no message, the report program started
    const char* titulo_mensaje;
    int estilo;
    std::vector<int> punteros;
  };
  // The pointer changes a ledger's run must record: the hourglass, then back to 0.
  const std::vector<int> reloj = {forms::pointer::kHourglass, 0};
  const Caso casos[] = {
      {"Totales de Movimiento", "", "", 0, {}},
      {"Comprobantes de Movimiento", "", "", 0, {}},
      {"Errores en Comprobantes de Movimiento",
       "No hay registros en el informe",
       "Teskal - Valida Reportes",
       64,
       {}},
      {"Auxiliar por Sucursal", "No hay registros en la consulta", "Teskal - Valida Reportes", 16,
       reloj},
      {"Auxiliar General 1", "No hay registros para mostrar en el informe",
       "Teskal - Generación de Informes", 16, reloj},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.titulo);
    h.messages.clear();
    // The first two titles start the program and leave this record behind; kept, it would fail the
    // later cases, which expect none.
    fs::remove(folder() / "llamada.txt");
    panel(c.titulo, "2032/04/01", "2032/04/30");
    if (f->text("TxtCtaIni").enabled()) {           // the titles with an account range
      forms::headless::type(*f, "TxtCtaIni", "8");  // no account there has an opening either
      forms::headless::type(*f, "TxtCtaFin", "9");
    }
    // Drops what opening the panel may have recorded, so that just the run's own changes are
    // compared.
    h.pointers.clear();
    f->generar();
    EXPECT_EQ(h.pointers, c.punteros);
    EXPECT_TRUE(archivos().empty());
    EXPECT_EQ(forms::mousePointer(), 0);
    if (*c.texto == '\0') {
      // The streamed text is evaluated only when the expectation fails, and then there is a
      // message to index.
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      EXPECT_NE(llamada().find(".KWD"), std::string::npos);
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, c.texto);
    EXPECT_EQ(h.messages[0].title, c.titulo_mensaje);
    EXPECT_EQ(h.messages[0].style, c.estilo);
    EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  }
}

// The listing's call carries its five arguments, and its rows need only the
// columns it reads; a voucher's totals hold 16 integer digits, and the
// difference is told from what they hold.
TEST_F(MovimientosTest, VoucherListingCallsWithFiveArgumentsAndTotalsOfSixteenDigits) {
  // A destructor puts the real routine back however the test ends, including an ASSERT that
  // returns early; the other tests call the same routine in the shared database.
  struct Restaurar {
    data::Connection& c;
    ~Restaurar() { teskal::testing::restoreRoutines(c, {"sp_reporte_ctbcomprobantesmov"}); }
  } restaurar{root()};
  // Builds a one-row SELECT with the listing's columns; rows with the same id belong to one
  // voucher.
  const auto fila = [](int id, const char* deb, const char* cre) {
    return "SELECT " + std::to_string(id) +
           " AS id, 'CE' AS mov_tipo, '1' AS mov_num, '2032-02-05' AS mov_fec, '1105' AS "
           "lmov_cta, 'Caja' AS puc_nom, 'Aux' AS puc_ma, 0 AS puc_ter, 0 AS puc_suc, 0 AS "
           "puc_cen, 0 AS puc_proy, 0 AS lmov_ter, '' AS ter_nom, 'Linea' AS lmov_concepto, "
           "CAST(" +
           deb + " AS DECIMAL(18,2)) AS lmov_debito, CAST(" + cre +
           " AS DECIMAL(18,2)) AS lmov_credito";
  };
  // Voucher 1 adds 1.00 to sixteen nines, giving 10000000000000000, one digit too many; the held
  // total is 0, equal to its credit. Voucher 2 has 5.00 against 3.00.
  root().execute(
      "CREATE OR REPLACE PROCEDURE sp_reporte_ctbcomprobantesmov(IN e INT UNSIGNED, IN a DATE, "
      "IN b DATE, IN t VARCHAR(5), IN k VARCHAR(1)) SQL SECURITY INVOKER " +
      fila(1, "9999999999999999.00", "0") + " UNION ALL " + fila(1, "1.00", "0") + " UNION ALL " +
      fila(2, "5.00", "3.00"));
  panel("Comprobantes de Movimiento", "2032/02/01", "2032/02/29");
  const auto l = correr();
  EXPECT_TRUE(h.messages.empty()) << (h.messages.empty() ? "" : h.messages[0].text);
  std::vector<std::string> totales;
  for (const auto& x : l)
    if (x.rfind("|totmov|", 0) == 0) totales.push_back(x.substr(0, 26));
  // Voucher 1 shows no flag, since what its total holds equals the credit; voucher 2 does. The 26
  // characters compared are the tag's 8 and the flag's 18.
  EXPECT_EQ(totales, (std::vector<std::string>{"|totmov|" + std::string(18, ' '),
                                               "|totmov|*** DIFERENCIA ***"}));
}

TEST_F(MovimientosTest, AFailureMidRunNamesTheColumnAndLeavesWhatItWrote) {
  // A year without tables makes the error check's statement fail to open,
  // and the routines of the totals and the listing, as TeskalPOS's do.
  for (const char* t : {"Errores en Comprobantes de Movimiento", "Totales de Movimiento",
                        "Comprobantes de Movimiento"}) {
    SCOPED_TRACE(t);
    h.messages.clear();
    panel(t, "2019/03/01", "2019/03/31");
    f->generar();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método OpenRS", 0), 0u)
        << h.messages[0].text;
    // The routines say why in words.
    if (std::string(t) != "Errores en Comprobantes de Movimiento") {
      EXPECT_NE(h.messages[0].text.find("Año Sin Tablas de Movimiento"), std::string::npos)
          << h.messages[0].text;
    }
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_TRUE(archivos().empty());
  }
  // A stand-in whose second row carries a debit that is not a number.
  h.messages.clear();
  root().execute("DROP PROCEDURE IF EXISTS sp_prueba_totales");
  // Quoted amounts make tdeb a text column, so 'x' reaches the report instead of failing in the
  // database.
  root().execute(
      "CREATE PROCEDURE sp_prueba_totales(IN e INT, IN a DATE, IN b DATE, IN t "
      "VARCHAR(5), IN k VARCHAR(1)) "
      "SELECT '1105' AS lmov_cta, 'Caja' AS puc_nom, 'Aux' AS puc_ma, '1.00' AS tdeb, "
      "'0.00' AS tcre, '1.00' AS dif UNION ALL SELECT '1110', 'Bancos', 'Aux', 'x', '0', '0'");
  panel("Totales de Movimiento", "2032/02/01", "2032/02/29");
  // Called directly, since the form's button would use the real routine's name.
  EXPECT_FALSE(reporteMovTotales(*f, {}, "sp_prueba_totales"));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método tdeb", 0), 0u)
      << h.messages[0].text;
  // What the run wrote stays under the name it took, closed.
  ASSERT_EQ(archivos().size(), 1u);
  // The first row reached the file; nothing of the second did, not even its account, although only
  // its debit is bad.
  EXPECT_NE(leer(archivos()[0]).find("1105"), std::string::npos);
  EXPECT_EQ(leer(archivos()[0]).find("1110"), std::string::npos);
  EXPECT_FALSE(fs::exists(folder() / "llamada.txt"));
  EXPECT_EQ(forms::mousePointer(), 0);
}

// Checks the totals routine against a plain sum of the lines, first on the starting rows and again
// after changes made directly in the tables. For the closing type alone the rows are 1105 with
// -50.00 and 2205 with 50.00.
TEST_F(MovimientosTest, TotalsOfWholeMonthsEqualTheSumsOfTheLines) {
  struct Caso {
    const char* desde;
    const char* hasta;
    const char* tipo;
    const char* cierre;
  };
  const Caso casos[] = {
      {"2032-02-01", "2032-02-29", "", "N"},    {"2032-02-01", "2032-03-31", "", "S"},
      {"2032-01-01", "2032-02-29", "AP ", "S"}, {"2032-01-01", "2032-12-31", "CI", "S"},
      {"2032-02-02", "2032-03-31", "", "S"},  // a partial month reads the lines
  };
  // Turns rows into text with two decimals, so amounts compare by value and not by the scale each
  // query returns. It reads the recordset to its end.
  auto filas = [](data::Recordset& rs) {
    std::vector<std::string> r;
    for (; !rs.eof(); rs.moveNext())
      r.push_back(rs["lmov_cta"].str() + "|" + rs["tdeb"].decimal().toString(2) + "|" +
                  rs["tcre"].decimal().toString(2) + "|" + rs["dif"].decimal().toString(2));
    return r;
  };
  auto comparar = [&](const Caso& c) {
    SCOPED_TRACE(std::string(c.desde) + " " + c.hasta + " " + c.tipo + c.cierre);
    data::Recordset sp;
    sp.open(root(), "CALL sp_reporte_ctbtotalesmov(?, ?, ?, ?, ?)",
            {kEmpresa, c.desde, c.hasta, c.tipo, c.cierre});
    // The type is bound twice, to test for blank and to match, and is trimmed, so "AP " finds AP.
    // Type 'C' vouchers count only with 'S'.
    data::Recordset plano(
        root(),
        "SELECT d.lmov_cta, SUM(d.lmov_debito) AS tdeb, SUM(d.lmov_credito) AS tcre, "
        "SUM(d.lmov_debito - d.lmov_credito) AS dif FROM movctb_cab_2032 c "
        "JOIN movctb_det_2032 d ON d.mov_id = c.id "
        "JOIN mae_comprobantes m ON m.empresa = c.empresa AND m.com_cod = c.mov_tipo "
        "WHERE c.empresa = ? AND c.mov_estado = 'Activo' AND c.mov_fec BETWEEN ? AND ? "
        "AND (TRIM(?) = '' OR c.mov_tipo = TRIM(?)) AND (m.com_ctb_mov <> 'C' OR ? = 'S') "
        "GROUP BY d.lmov_cta ORDER BY d.lmov_cta",
        {kEmpresa, c.desde, c.hasta, c.tipo, c.tipo, c.cierre});
    const auto esperado = filas(plano);
    // Two empty results would also be equal and prove nothing.
    EXPECT_FALSE(esperado.empty());
    EXPECT_EQ(filas(sp), esperado);
  };
  for (const Caso& c : casos) comparar(c);
  // After an annulment, a changed line and a deleted voucher the totals still agree.
  root().execute(
      "UPDATE movctb_cab_2032 SET mov_estado = 'Anulado' WHERE mov_tipo = 'CE' AND mov_num = '12'");
  // Reaches two vouchers, CE A 7 in February and CE 25 in March, so more than one month has to
  // follow.
  root().execute("UPDATE movctb_det_2032 SET lmov_debito = 333 WHERE lmov_cta = '1110'");
  // Lines go before their header, because the delete finds them through it.
  root().execute(
      "DELETE d FROM movctb_det_2032 d JOIN movctb_cab_2032 c ON c.id = d.mov_id "
      "WHERE c.mov_tipo = 'CE' AND c.mov_num = '29'");
  root().execute("DELETE FROM movctb_cab_2032 WHERE mov_tipo = 'CE' AND mov_num = '29'");
  for (const Caso& c : casos) comparar(c);
}

TEST(SentenciaErrores, YearPlaceholdersAndBoundValuesOnly) {
  const std::string s = sentenciaErrores();
  EXPECT_EQ(std::count(s.begin(), s.end(), '?'), 6);
  EXPECT_EQ(s.find("EMPRESAXX"), std::string::npos);
  EXPECT_NE(s.find("ifnull(puc_nom,'** No Existe la Cuenta **') as puc_nom"), std::string::npos);
  // The sort has to close the statement: the error check's test reads its rows by position.
  EXPECT_EQ(s.substr(s.size() - 35), "order by mov_fec, mov_tipo, mov_num");
}

TEST(PicturesMovimientos, SignedDifference) {
  // The result is 23 characters wide, with the sign right before the first digit: -0.01 takes 5
  // and leaves 18 blanks. Zero has no sign.
  EXPECT_EQ(diferenciaMostrada(Decimal::fromString("-0.01")), std::string(18, ' ') + "-0.01");
  EXPECT_EQ(diferenciaMostrada(Decimal()), std::string(19, ' ') + "0.00");
  EXPECT_EQ(diferenciaMostrada(Decimal::fromString("-1234567.5")),
            std::string(10, ' ') + "-1,234,567.50");
}

}  // namespace
}  // namespace teskal::erp::reports::testing
