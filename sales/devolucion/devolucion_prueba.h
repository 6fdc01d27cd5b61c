/*
 * Seeds a database with sales invoices and the notes that return them, then drives the note forms
 * headlessly and turns what they show into strings a test can compare. The base SetUp empties the
 * tables, fills the masters and then the documents, marks what the notes returned, and signs in
 * the user last; the derived SetUp adds 2030 documents on top. Rows are written over root(), while
 * the forms take their context from the shared linkage records, which are reset here for each
 * test. Company 1, the year 2031 and the fixed date must agree throughout, because table names,
 * chart rows and linkage records all repeat them.
 */
#pragma once
// The sales note's fixture, shared by the tests of the ordinary note and of
// the travel agency's (sales/devolucion): a company with note types, accounts,
// products with lots and serials, an invoice with its voucher and the earlier
// notes against it (one voided), an ordinary user signed in; and the helpers
// that open a note up to its invoice and read its grids and totals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/sales_dialog_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "sales/devolucion/frmdevven.h"
#include "sales/devolucion/frmdevvenav.h"
#include "tests/support/session_test.h"

namespace teskal::sales::testing {

namespace hl = forms::headless;

// GoogleTest builds a new object for each test, so the ids and the headless host below start
// fresh, while the database rows and the linkage records outlive it. That is why SetUp deletes and
// reassigns instead of assuming a clean start.
class FrmDevVenTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The withholding rates come from today's year of the chart: the notes'.
    teskal::forms::fixToday({2031, 3, 15});
    // Comes before the deletes and inserts below, which name the _2031 tables directly.
    tablasDelAnio(2031);
    // The setting belongs to the connection, so the deletes have to run on this same root() for it
    // to apply. With the checks off, parents such as the invoice headers can be emptied before
    // their lines, and the list needs no particular order.
    root().execute("SET foreign_key_checks = 0");
    for (const char* t :
         {"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_terceros", "mae_bodegas",
          "mae_puc", "mae_iva", "mae_sucursales", "movinv_rel_facturas", "mae_autoret_especial",
          "movinv_cab_2031", "movinv_det_2031", "movinv_ven_2031", "movinv_lot_2031",
          "movinv_ser_2031", "movctb_cab_2031", "movctb_det_2031", "movctb_bas_2031"})
      root().execute(std::string("DELETE FROM ") + t);
    // Back on before the inserts, so a seed row that breaks a declared foreign key fails here and
    // not later inside a form.
    root().execute("SET foreign_key_checks = 1");
    // The company table is not among those emptied, so the row may already exist. IGNORE keeps it
    // in that case, and the UPDATE that follows sets the flag either way.
    root().execute("INSERT IGNORE INTO empresas (cod) VALUES (1)");
    root().execute("UPDATE empresas SET autoret = 1 WHERE cod = 1");
    root().execute(
        "INSERT INTO mae_autoret_especial (empresa, are_por, are_puc_anticipo, are_puc_autoret) "
        "VALUES (1, 0.4, '135595', '236575')");
    // The signed-in company has to be the one written as 1 in the seed rows.
    linkageEmpresa().codigo = 1;
    // FV and FS differ in com_fac_liqret (1 and 0), which gives tests one invoice type with
    // withholdings and one without. NC and ND differ in class and in com_controla. Of the three
    // note types, NC and ND are granted to the user further down and NX is not.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
        "com_fac_tiponot, com_controla, com_fac_liqret) VALUES "
        "(1, 'FV', 'Factura', 1, 0, '', 1, 1), (1, 'FS', 'Factura sin retenciones', 1, 0, '', 1, "
        "0), (1, 'NC', 'Nota crédito', 0, 1, 'C', 1, 0), (1, 'ND', 'Débito a mano', 0, 1, 'D', "
        "0, 0), (1, 'NX', 'Aa nota sin clase', 0, 1, '', 1, 0)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_vdev, puc_inv, puc_cos, "
        "puc_ant_renta, puc_ant_iva, puc_ant_ica, puc_ret_renta, puc_ret_iva, puc_ret_ica) VALUES "
        "(1, 'F1', 'Ferretería', '417505', '143505', '613505', '135515', '135517', '135518', "
        "'135515', '135517', '135518'), "
        "(1, 'F2', 'Sin ventas', '', '143505', '613505', '135515', '135517', '135518', '135515', "
        "'135517', '135518')");
    // RPAD fills the codes to twenty digits, so 135515 is stored as 13551500000000000000, while
    // families and voucher lines keep the short form. The flags are spread to tell filters apart:
    // one receivable account, one cash account, three that serve as means of payment, and two
    // discount accounts of which one is 'aux' and the other 'M'.
    root().execute(
        "INSERT INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom, puc_desc, puc_ma, puc_por, "
        "puc_base, puc_tipo_cxc, puc_tipo_caja, puc_tipo_fpago, puc_tipo_desc) VALUES "
        "(1, 2031, RPAD('135515', 20, '0'), 'Retefuente', '11220000000000000000', 'aux', 2.5, "
        "100000, 0, 0, 0, 0),"
        "(1, 2031, RPAD('135517', 20, '0'), 'ReteIVA', '11220000000000000000', 'aux', 15, 0, 0, "
        "0, 0, 0),"
        "(1, 2031, RPAD('135518', 20, '0'), 'ReteICA', '11220000000000000000', 'aux', 0.966, 0, "
        "0, 0, 0, 0),"
        "(1, 2031, RPAD('130505', 20, '0'), 'Clientes nacionales', '11220000000000000000', "
        "'aux', 0, 0, 1, 0, 1, 0),"
        "(1, 2031, RPAD('110505', 20, '0'), 'Caja general', '11220000000000000000', 'aux', 0, 0, "
        "0, 1, 1, 0),"
        "(1, 2031, RPAD('220505', 20, '0'), 'Proveedores', '11220000000000000000', 'aux', 0, 0, "
        "0, 0, 1, 0),"
        "(1, 2031, RPAD('530535', 20, '0'), 'Descuentos', '112222', 'aux', 0, 0, 0, 0, 0, 1),"
        "(1, 2031, RPAD('530505', 20, '0'), 'Descuentos mayor', '112222', 'M', 0, 0, 0, 0, 0, 1)");
    root().execute(
        "INSERT INTO mae_iva (empresa, cod, nombre, por, puc_gen, puc_dev) VALUES "
        "(1, '19', 'General', 19, '240805', '240810'), (1, '05', 'Reducido', 5, '240805', '')");
    // Each product stands for one case: P1 is plain, PS carries serials, PL carries lots, PX
    // belongs to the family without a sales account, and PN names a family that mae_prod_fam does
    // not hold.
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_serie, "
        "art_lote, art_controlex) VALUES (1, 'P1', 'Martillo', 'F1', '19', 0, 0, 1), "
        "(1, 'PS', 'Taladro', 'F1', '19', 1, 0, 1), (1, 'PL', 'Pintura', 'F1', '05', 0, 1, 1), "
        "(1, 'PX', 'Sin ventas', 'F2', '19', 0, 0, 1), (1, 'PN', 'Sin familia', 'NOFAM', '19', 0, "
        "0, 1)");
    root().execute("INSERT INTO mae_bodegas (empresa, cod, nombre) VALUES (1, 1, 'Principal')");
    root().execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, 'BOG', 'Bogotá'), (1, "
        "'MED', 'Medellín')");
    // The first customer has the withholding flags set and the second has them all at 0, so the
    // same sale can be tried with and without them. The third is marked discontinued.
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE, TER_AGENTE_RETENEDOR, TER_EXENTO_IVA, "
        "TER_GRANCONTRIBUYENTE, TER_RESPONSABLE_ICA, ter_descontinuado) VALUES "
        "(800100200, 'Ferretería del Valle', 1, 0, 1, 1, 0), (900900900, 'Otro cliente', 0, 0, "
        "0, 0, 0), (700700700, 'Inhabilitado', 0, 0, 0, 0, 1)");

    // The invoice returned against: ten hammers, two drills by serial, six
    // tins in two lots and one product without sales account; its voucher.
    fac_ = cab("FV", "A-1", "2031-03-02", 800100200);
    linea(fac_, "P1", 10, 10000, 6000, "19", 19);
    // The line id is kept because both serials hang from this one line of quantity 2. The trailing
    // 1, 0 are the serial and lot flags, matching the product's own.
    const long long ps = linea(fac_, "PS", 2, 400000, 300000, "19", 19, 1, 0);
    root().execute(
        "INSERT INTO movinv_ser_2031 (cab_id, det_id, ser_serie, ser_marca, ser_anof) VALUES "
        "(?, ?, 'S-1', 'Bosch', 2030), (?, ?, 'S-2', 'Bosch', 2031)",
        {fac_, ps, fac_, ps});
    // The two lots, -4 and -2, add up to the line's stored quantity of -6. Keep that sum if either
    // changes.
    const long long pl = linea(fac_, "PL", 6, 60000, 30000, "05", 5, 0, 1);
    root().execute(
        "INSERT INTO movinv_lot_2031 (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) VALUES "
        "(?, ?, 'L1', '2032-06-30', -4), (?, ?, 'L2', '2032-07-31', -2)",
        {fac_, pl, fac_, pl});
    linea(fac_, "PX", 1, 5000, 2000, "19", 19);
    // The header comes first because each voucher line carries its id in mov_id.
    const long long mov = asiento(fac_);
    for (const auto& [cta, tip, deb, cre] :
         {std::tuple{"130505", "CXC", 560000, 0}, std::tuple{"417505", "ST", 0, 475000},
          std::tuple{"240805", "IV", 0, 88000}, std::tuple{"135515", "RF", 11875, 0},
          std::tuple{"143505", "IN", 0, 338000}, std::tuple{"613505", "CS", 338000, 0},
          std::tuple{"530535", "DSC", 1500, 0}})
      root().execute(
          "INSERT INTO movctb_det_2031 (mov_id, lmov_cta, lmov_tiplin, lmov_debito, "
          "lmov_credito) VALUES (?, ?, ?, ?, ?)",
          {mov, cta, tip, deb, cre});
    // Selecting the RF line just inserted supplies its lmov_id without a separate read, and since
    // there is one such line, one base row results. The numbers agree: 475000, the sum of the four
    // sales, at 2.5 percent gives the 11875 debited above.
    root().execute(
        "INSERT INTO movctb_bas_2031 (mov_id, lmov_id, lbas_base, lbas_por) SELECT mov_id, "
        "lmov_id, 475000, 2.5 FROM movctb_det_2031 WHERE mov_id = ? AND lmov_tiplin = 'RF'",
        {mov});
    // Earlier notes: one by its control document, one by the registry, one voided.
    const long long n1 = cab("NC", "1", "2031-03-05", 800100200, "FV", "A-1");
    // Of the ten hammers, this note takes three and the next takes two, leaving five.
    linea(n1, "P1", -3, 3000, 1800, "19", 19);
    const long long n1s = linea(n1, "PS", -1, 200000, 150000, "19", 19, 1, 0);
    root().execute("INSERT INTO movinv_ser_2031 (cab_id, det_id, ser_serie) VALUES (?, ?, 'S-1')",
                   {n1, n1s});
    // One tin goes back to L1, so the lot row is +1 against the invoice's -4. That leaves three in
    // L1 and two in L2.
    const long long n1l = linea(n1, "PL", -1, 10000, 5000, "05", 5, 0, 1);
    root().execute(
        "INSERT INTO movinv_lot_2031 (cab_id, det_id, lot_lote, lot_cantidad) VALUES (?, ?, "
        "'L1', 1)",
        {n1, n1l});
    const long long n2 = cab("NC", "2", "2031-03-06", 800100200);
    linea(n2, "P1", -2, 2000, 1200, "19", 19);
    // This note has no control document, so these rows are its link to the invoice: both carry the
    // note's id, one naming the note itself and the other naming FV A-1.
    root().execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac) VALUES (1, 2031, "
        "?, 'NC', '2'), (1, 2031, ?, 'FV', 'A-1')",
        {n2, n2});
    // The voided quantity is chosen to show up if it is counted: 3 + 2 + 5 would use up all ten
    // hammers, where the active notes leave five.
    const long long n3 = cab("NC", "3", "2031-03-07", 800100200, "FV", "A-1", "Anulado");
    linea(n3, "P1", -5, 5000, 3000, "19", 19);
    // A second invoice returned whole, one of another customer, a voided one.
    const long long a2 = cab("FV", "A-2", "2031-03-01", 800100200);
    linea(a2, "P1", 1, 1000, 600, "19", 19);
    const long long n4 = cab("NC", "4", "2031-03-08", 800100200, "FV", "A-2");
    linea(n4, "P1", -1, 1000, 600, "19", 19);
    // What the notes returned, kept on the invoices' units as their saves keep it.
    for (const long long n : {n1, n2, n3, n4})
      root().execute("CALL sp_kernel_marcar_devuelto(1, 2031, ?, 1)", {n});
    linea(cab("FV", "B-1", "2031-03-01", 900900900), "P1", 1, 1000, 600, "19", 19);
    linea(cab("FV", "A-9", "2031-03-01", 800100200, "", "", "Anulado"), "P1", 1, 1000, 600, "19",
          19);
    // A different invoice type and an earlier month than the others. Its id is kept for tests that
    // need this document.
    a3_ = cab("FS", "A-3", "2031-02-10", 800100200);
    linea(a3_, "P1", 1, 1000, 600, "19", 19);

    // A new name each time keeps grants stored for an earlier test's user from applying to this
    // one.
    usuario_ = uniqueId("dvv");
    signIn(usuario_, "U");
    grant(usuario_, "com", "", "", "NC");
    grant(usuario_, "com", "", "", "ND");
    grant(usuario_, "emp", "", "");
    grant(usuario_, "op", "55", "");
    // These records are shared across forms and tests, so each one is set or cleared here;
    // otherwise a value left by the previous test would reach the next form. The date is the fixed
    // today written as a number, 20310315.
    linkageFrmmovven().modo = "N";
    linkageFrmmovven().fecha = 20310315;
    linkageDefaultInv().clear();
    lkDescuentoFactura().clear();
  }

  long long cab(const char* tip, const char* num, const char* fec, long long nit,
                const char* ctrlTip = "", const char* ctrlNum = "", const char* estado = "Activo") {
    // Branch, customer branch, cost centre, project, zone and seller are constants, so a test can
    // check that they reach the note. The two control fields tie a note to its invoice; left at
    // their defaults, the document stands alone.
    root().execute(
        "INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_nit_suc, "
        "cab_ctrl_doc, cab_ctrl_num, cab_suc, cab_cen, cab_proy, cab_zon, cab_ven, cab_estado) "
        "VALUES (1, ?, ?, ?, ?, 3, ?, ?, 'MED', 'C1', 'PR1', 'Z1', 79123456, ?)",
        {tip, num, fec, nit, ctrlTip, ctrlNum, estado});
    return root().lastIdentity();
  }
  // An invoice line (quantity and cost stored issued, negative) and its sale.
  long long linea(long long cab, const char* cod, int cant, long long venta, long long costo,
                  const char* iva, int por, int ser = 0, int lot = 0) {
    // The sign of cant tells the document: 10 is an invoice line stored as -10, and -3 is a note
    // line stored as 3. Unit amounts divide by the absolute quantity in integers, so 6000 over 10
    // gives 600. Pass totals that divide exactly, and never a quantity of zero.
    root().execute(
        "INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total, det_codiva, det_poriva, det_inv, det_ser, det_lot) VALUES (?, ?, 1, ?, ?, ?, "
        "?, ?, 1, ?, ?)",
        {cab, cod, -cant, costo / (cant < 0 ? -cant : cant), -costo, iva, por, ser, lot});
    // Read before the next insert, which would replace the last identity. This is the id that
    // serials and lots refer to.
    const long long det = root().lastIdentity();
    root().execute(
        "INSERT INTO movinv_ven_2031 (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, "
        "ven_total) VALUES (?, ?, ?, ?, ?, ?)",
        {cab, det, cod, cant < 0 ? -cant : cant, venta / (cant < 0 ? -cant : cant), venta});
    return det;
  }
  // Type, number and date are fixed to those of invoice A-1, so the helper suits that document
  // alone. The voucher points back to it through mov_origen 'ven' and the invoice's id.
  long long asiento(long long cab) {
    root().execute(
        "INSERT INTO movctb_cab_2031 (empresa, mov_origen, mov_origen_id, mov_tipo, mov_num, "
        "mov_fec) VALUES (1, 'ven', ?, 'FV', 'A-1', '2031-03-02')",
        {cab});
    return root().lastIdentity();
  }

  std::vector<std::string> filas(const std::string& sql,
                                 std::initializer_list<data::Value> v = {}) {
    std::vector<std::string> out;
    // Opens its own connection from the application's connection string, separate from root(), and
    // closes it on return. Each row becomes one string with its fields joined by a bar, such as
    // "NC|5"; a query without rows gives an empty vector.
    data::Connection sesion(conexionAdo().texto.trimmed());
    for (data::Recordset rs(sesion, sql, v); !rs.eof(); rs.moveNext()) {
      std::string f;
      for (std::size_t i = 0; i < rs.fieldCount(); ++i) f += (i ? "|" : "") + rs.field(i).str();
      out.push_back(f);
    }
    return out;
  }

  // The ordinary note, or the travel one (F = FRMDEVVENAV).
  template <class F = FRMDEVVEN>
  std::shared_ptr<F> abrir() {
    return h.open<F>();
  }
  static void elegir(FRMDEVVEN& f, const char* combo, const std::string& inicio) {
    const auto& items = f.combo(combo).items();
    // Matches by prefix and takes the first hit, so "A-1" would also accept "A-10" if that were
    // listed earlier. A missing item is a non-fatal failure: the test goes on with the combo
    // unchanged.
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (items[i].rfind(inicio, 0) == 0) return hl::chooseIndex(f, combo, i);
    ADD_FAILURE() << combo << " has no " << inicio;
  }
  // The note opened up to the customer's invoice.
  template <class F = FRMDEVVEN>
  std::shared_ptr<F> hastaFactura(const char* tipo = "NC", long long nit = 800100200,
                                  const std::string& factura = "A-1") {
    // The order follows a user's: note type, then customer, then invoice. Moving the focus to
    // TxtConcepto leaves the customer field, so the form can react to the number before CboFac is
    // searched. An empty factura stops there, with the customer entered and no invoice chosen.
    auto f = abrir<F>();
    elegir(*f, "CboCom", tipo);
    hl::focus(*f, "TxtIDCliente");
    hl::type(*f, "TxtIDCliente", std::to_string(nit));
    hl::focus(*f, "TxtConcepto");
    if (!factura.empty()) elegir(*f, "CboFac", factura);
    return f;
  }
  // Either form up to its invoice: the travel note when `viajes`. The
  // preview and the totals are one computation for both.
  std::shared_ptr<FRMDEVVEN> nota(bool viajes, const char* tipo = "NC", long long nit = 800100200,
                                  const std::string& factura = "A-1") {
    // The travel form converts to a pointer to the ordinary one, so a test can run the same checks
    // on both by switching this flag.
    if (viajes) return hastaFactura<FRMDEVVENAV>(tipo, nit, factura);
    return hastaFactura(tipo, nit, factura);
  }
  // Row 0 is the heading and is skipped. Columns 12 and 18 are joined without a space between
  // them, so a row where both are blank shows two spaces in a row. Quantities print with three
  // decimals and amounts with two, and expected strings must match exactly.
  static std::vector<std::string> lineas(const FRMDEVVEN& f) {
    std::vector<std::string> v;
    const forms::Grid& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      v.push_back(g.textMatrix(r, 1) + " " + g.value(r, 5).toString(3) + " " + g.textMatrix(r, 12) +
                  g.textMatrix(r, 18) + " " + g.value(r, 11).toString(2) + " " +
                  g.value(r, 16).toString(2) + " " + g.textMatrix(r, 17) + " " +
                  g.textMatrix(r, 25));
    return v;
  }
  // The preview as "cuenta tipo base porc valor" lines.
  static std::vector<std::string> contable(const FRMDEVVEN& f) {
    std::vector<std::string> v;
    const forms::Grid& g = f.grid("VsFlexContab");
    for (int r = 1; r < g.rows(); ++r)
      v.push_back(g.textMatrix(r, 0) + " " + g.textMatrix(r, 1) + " " + g.value(r, 2).toString(2) +
                  " " + g.value(r, 4).toString(2) + " " + g.value(r, 5).toString(2));
    return v;
  }
  // Gives eight numbers with two decimals, in the order of the list, separated by spaces. A
  // changed order or an added box alters each expected string that uses it.
  static std::string totales(const FRMDEVVEN& f) {
    std::string t;
    for (const char* n : {"TXTSUBTOT", "TXTTOTIVA", "TxtRf", "Txtrcree", "TxtRfv", "TxtRfC",
                          "TXTTOTDESC1", "TxtTOTAL"})
      t += (t.empty() ? "" : " ") + f.text(n).value().toString(2);
    return t;
  }
  // Reading also empties the list, so a second call returns an empty string until the form shows
  // something new. Brackets keep the messages apart: two of them read "[a][b]".
  std::string mensajes() {
    std::string m;
    for (const auto& x : h.messages) m += "[" + x.text + "]";
    h.messages.clear();
    return m;
  }
  // Finds the first row with the product code and, when extra is given, with that text in column
  // 12 or 18, which separates rows that share a product. Returns 0 when none matches; that is the
  // heading row, so check it before using the result.
  static int fila(const FRMDEVVEN& f, const std::string& cod, const std::string& extra = "") {
    const forms::Grid& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (g.textMatrix(r, 1) == cod &&
          (extra.empty() || g.textMatrix(r, 12) == extra || g.textMatrix(r, 18) == extra))
        return r;
    return 0;
  }

  // The forms are opened through this host, which also collects the messages they show.
  forms::headless::Headless h;
  std::string usuario_;
  // Header ids of invoices A-1 and A-3 in movinv_cab_2031.
  long long fac_ = 0, a3_ = 0;
};

// The travel agency's note on the same company: a note type the user may not
// use, a ticket and an airport tax, last year's ticket invoice (the ticket by
// its lot, the IATA route, with its ticket stock; the tax collected for a
// principal) and an invoice of last year returned whole by a note of this one.
class FrmDevVenAvTest : public FrmDevVenTest {
 protected:
  // The base goes first: it empties the shared masters, and the rows added here would be lost if
  // it ran after them.
  void SetUp() override {
    FrmDevVenTest::SetUp();
    tablasDelAnio(2030);
    for (const char* t : {"movinv_cab_2030", "movinv_det_2030", "movinv_ven_2030",
                          "movinv_lot_2030", "movinv_ser_2030"})
      root().execute(std::string("DELETE FROM ") + t);
    // No grant is added for NE, so the user signed in by the base lacks it although its class and
    // control flag equal those of NC.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_not, "
        "com_fac_tiponot, com_controla) VALUES (1, 'NE', 'Nota crédito sin permiso', 0, 1, 'C', "
        "1)");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, art_serie, "
        "art_lote, art_controlex) VALUES (1, 'TK', 'Tiquete aéreo', 'F1', '19', 0, 1, 0), "
        "(1, 'TS', 'Tasa aeroportuaria', 'F1', '19', 0, 0, 0)");
    // Last year's ticket invoice: a ticket by its lot (the IATA code) with its
    // ticket stock, an airport tax collected for the airline.
    tiquetes_ = cabDe(2030, "FV", "120", "2030-11-20");
    // The stock id is larger than a 32-bit integer can hold, so a narrowing anywhere on its way
    // would change the number.
    const long long tk =
        lineaDe(2030, tiquetes_, "TK", 1, 850000, 0, 12345678901LL, "76543210", "AV", "0012345");
    root().execute(
        "INSERT INTO movinv_lot_2030 (cab_id, det_id, lot_lote, lot_fecven, lot_cantidad) VALUES "
        "(?, ?, 'BOG-MIA', '2030-12-24', -1)",
        {tiquetes_, tk});
    // Here the principal's number is filled and the stock fields are not, the reverse of the
    // ticket line above.
    lineaDe(2030, tiquetes_, "TS", 1, 120000, 860007336, 0, "", "", "");
    // One returned whole by a note of this year: left out.
    const long long d95 = cabDe(2030, "FV", "95", "2030-10-01");
    lineaDe(2030, d95, "TS", 1, 50000, 0, 0, "", "", "");
    // cab_odc holds the id of the returned invoice and cab_odc_fec its date. Each year has its own
    // header table, so an id alone does not say which one it belongs to; the date supplies 2030.
    root().execute(
        "INSERT INTO movinv_cab_2031 (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_ctrl_doc, "
        "cab_ctrl_num, cab_odc, cab_odc_fec, cab_estado) VALUES (1, 'NC', '30', '2031-01-05', "
        "800100200, 'FV', '95', ?, '2030-10-01', 'Activo')",
        {d95});
    const long long n = root().lastIdentity();
    root().execute(
        "INSERT INTO movinv_det_2031 (cab_id, det_cod, det_bod, det_cantidad) VALUES (?, 'TS', 1, "
        "1)",
        {n});
    // The year passed is the note's, 2031, although the invoice it returns is in the 2030 tables.
    root().execute("CALL sp_kernel_marcar_devuelto(1, 2031, ?, 1)", {n});
  }

  long long cabDe(int ano, const char* tip, const char* num, const char* fec) {
    // The year is joined into the SQL because a table name cannot be a bound parameter. The
    // branch, centre, zone and seller differ from those cab() writes, which shows which invoice a
    // note took them from.
    root().execute("INSERT INTO movinv_cab_" + std::to_string(ano) +
                       " (empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_nit_suc, cab_suc, "
                       "cab_cen, cab_zon, cab_ven, cab_estado) VALUES (1, ?, ?, ?, 800100200, 1, "
                       "'BOG', 'C2', 'Z2', 79555000, 'Activo')",
                   {tip, num, fec});
    return root().lastIdentity();
  }
  long long lineaDe(int ano, long long cab, const char* cod, int cant, long long venta,
                    long long mandante, long long stockId, const char* iata, const char* serie,
                    const char* num) {
    const std::string y = std::to_string(ano);
    // Unlike linea(), this takes a positive cant alone: it is negated for the stock line, and
    // stored and divided by as it is for the sale. The lot flag is set for TK and cleared for
    // other codes, and no cost is written.
    root().execute(
        "INSERT INTO movinv_det_" + y +
            " (cab_id, det_cod, det_bod, det_cantidad, det_codiva, det_poriva, "
            "det_inv, det_lot, det_mandante, det_stock_id, det_stock_iata, "
            "det_stock_serie, det_stock_num) VALUES (?, ?, 1, ?, '19', 19, 0, ?, ?, ?, "
            "?, ?, ?)",
        {cab, cod, -cant, std::string(cod) == "TK" ? 1 : 0, mandante, stockId, iata, serie, num});
    const long long det = root().lastIdentity();
    root().execute("INSERT INTO movinv_ven_" + y +
                       " (cab_id, det_id, ven_cod, ven_cantidad, ven_valuni, ven_total) VALUES "
                       "(?, ?, ?, ?, ?, ?)",
                   {cab, det, cod, cant, venta / cant, venta});
    return det;
  }
  static std::string columnas(const FRMDEVVEN& f, int r, std::initializer_list<int> cols) {
    std::string t;
    // The bar is added once there is text before it, so blanks at the start leave no mark: "", "x"
    // gives "x", while "x", "", "y" gives "x||y".
    for (int c : cols) t += (t.empty() ? "" : "|") + f.grid("TABMOV").textMatrix(r, c);
    return t;
  }

  // Header id of the ticket invoice; it belongs to movinv_cab_2030, not to the 2031 table.
  long long tiquetes_ = 0;
};

}  // namespace teskal::sales::testing
