// The sales reports' routines from an ordinary user's session (invoker's
// rights on the year's tables are enough): the order routines, the summary
// by payment form, the profit per voucher and the vouchers with their lines,
// on an invoice paid in two forms and a credit note, whose figures come
// negative.
#include "common/text/text_routines.h"
#include "erp/reports/ventas/ventas_fixture.h"

namespace teskal::erp::reports::testing {
namespace {

// Data goes in through root() and the routines are called through sesion_, the session of the user
// created in SetUp, so a routine that needed more than that user's rights would fail here. The
// fixture's figures hang together: the invoice is 6000 + 1140 = 7140, paid as 3570 + 3570, and the
// note is 1500 + 285 = 1785. Changing one means recomputing the expected rows of several tests.
class VentasRutinasTest : public VentasBase {
 protected:
  void SetUp() override {
    VentasBase::SetUp();
    // Marks NC as a note (com_not = 1). Its amounts are stored positive below and expected
    // negative in the tests, so the sign has to come from the routines, not from the data.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_not, com_fac_tiponot) "
        "VALUES (?, 'NC', 'Nota crédito', 1, 'C')",
        {kEmpresa});
    // Takes the first FV row without naming company or number, so it counts on a single invoice in
    // the 2024 table at this point.
    data::Recordset fv(root(), "SELECT cab_id FROM movinv_cab_2024 WHERE cab_tip = 'FV'");
    const std::string factura = fv["cab_id"].str();
    // The hour 09:05:33 is expected back as 90533, without its leading zero; the zone is what the
    // 'norte' filter looks for.
    root().execute(
        "UPDATE movinv_cab_2024 SET cab_zon = 'NORTE', cab_hor = '09:05:33' WHERE cab_id = ?",
        {factura});
    root().execute("UPDATE movinv_det_2024 SET det_cosuni = 900 WHERE cab_id = ?", {factura});
    // One tax row per line of the invoice, each with the fixed 6000 at 19 % = 1140, which fits an
    // invoice of one line. The note gets no such row, and the summary expects 0.00 as its iva
    // although its line carries 285.
    root().execute(
        "INSERT INTO movinv_imp_2024 (cab_id, det_id, imp_tipotot, imp_codimp, imp_porimp, "
        "imp_baseimp, imp_valor) SELECT cab_id, det_id, 'IVA', '19', 19, 6000, 1140 FROM "
        "movinv_det_2024 WHERE cab_id = ?",
        {factura});
    root().execute(
        "INSERT INTO movinv_fpg_2024 (cab_id, fpg_fpago, fpg_puc, fpg_dias, fpg_valor) VALUES "
        "(?, 'Contado', '110505', 0, 3570), (?, 'Credito', '130505', 30, 3570)",
        {factura, factura});
    const std::string nota = cabeza("NC", "1", "2024-03-08", kCliente1, kVendedor, "");
    linea(nota, "P1", "1", "0", "1500", "1500", "285");
    root().execute("UPDATE movinv_det_2024 SET det_cosuni = 900 WHERE cab_id = ?", {nota});
    root().execute(
        "INSERT INTO movinv_fpg_2024 (cab_id, fpg_fpago, fpg_puc, fpg_dias, fpg_valor) VALUES "
        "(?, 'Contado', '110505', 0, 1785)",
        {nota});
    // The user has to exist before the session opens, and uniqueId must give the same name in both
    // calls.
    createUser(uniqueId("vera"), "Vera Ventas", "U", 0, "", "Clave.2024");
    sesion_.open(userConnectionText(uniqueId("vera"), "Clave.2024"));
  }
  void TearDown() override {
    // The user's session is closed before the base class takes its own fixture down.
    sesion_.close();
    VentasBase::TearDown();
  }
  // Runs the query in the ordinary user's session and turns each row into one string, the named
  // columns joined by ';' in the order given and without trailing blanks. Row order is kept, so
  // comparisons also check the routine's sorting.
  std::vector<std::string> filas(const std::string& sql,
                                 std::initializer_list<const char*> columnas) {
    std::vector<std::string> r;
    data::Recordset rs(sesion_, sql);
    for (; !rs.eof(); rs.moveNext()) {
      std::string fila;
      for (const char* col : columnas)
        fila += (fila.empty() ? "" : ";") + common::sinBlancosFinales(rs[col].str());
      r.push_back(fila);
    }
    return r;
  }
  const std::string e = std::to_string(kEmpresa);
  data::Connection sesion_;
};

// The invoice has two payment lines and therefore comes out twice. Its subtotal, iva and cxc
// repeat on both rows and just fpg_valor belongs to the form, so adding up the subtotal column
// would count the invoice double.
TEST_F(VentasRutinasTest, SummaryByPaymentFormOneRowPerPaymentLineGroupedByForm) {
  const auto todas = filas(
      "CALL sp_reporte_ven_resumenfpago(" + e + ", '2024/03/01', '2024/03/31', '', '', 0, '')",
      {"fpg_fpago", "cab_tip", "cab_num", "cab_hor", "cab_nit", "subtotal", "iva", "cxc",
       "fpg_valor", "fpg_puc", "ter_nombre"});
  EXPECT_EQ(
      todas,
      (std::vector<std::string>{
          "Contado;FV;1;90533;800100200;6000.00;1140.00;3570.00;3570.00;110505;Cliente Uno",
          "Contado;NC;1;0;800100200;-1500.00;0.00;0.00;-1785.00;110505;Cliente Uno",
          "Credito;FV;1;90533;800100200;6000.00;1140.00;3570.00;3570.00;130505;Cliente Uno"}));
  // The withholdings and the conditional discount are the sale's voucher's.
  root().execute(
      "INSERT INTO movctb_cab_2024 (empresa, mov_tipo, mov_num, mov_fec, mov_estado, "
      "mov_origen, mov_origen_id) SELECT empresa, cab_tip, cab_num, cab_fec, 'Activo', 'ven', "
      "cab_id FROM movinv_cab_2024 WHERE cab_tip = 'FV'");
  // Read before the next insert, because the accounting lines below need the identity of the
  // header just written.
  const auto mov = root().lastIdentity();
  // The line type decides the column: RF 150 comes back in rf, RV 171 in rv, RC 41.40 in rc and
  // DSC 60 in descuento2. The ST line is in none of the columns checked.
  root().execute(
      "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_tiplin, lmov_debito, lmov_credito) "
      "VALUES (?, '135515', 'RF', 150, 0), (?, '135517', 'RV', 171, 0), (?, '135518', 'RC', "
      "41.40, 0), (?, '530535', 'DSC', 60, 0), (?, '413595', 'ST', 0, 6000)",
      {mov, mov, mov, mov, mov});
  // The voucher's withholdings repeat on both rows of the invoice, while the note, which has no
  // accounting voucher here, shows zeros.
  EXPECT_EQ(filas("CALL sp_reporte_ven_resumenfpago(" + e +
                      ", '2024/03/01', '2024/03/31', '', '', 0, '')",
                  {"cab_tip", "rf", "rv", "rc", "descuento2", "icui"}),
            (std::vector<std::string>{"FV;150.00;171.00;41.40;60.00;0", "NC;0.00;0.00;0.00;0.00;0",
                                      "FV;150.00;171.00;41.40;60.00;0"}));
  // The filters: type, customer, seller, zone; orders are not invoices.
  EXPECT_EQ(
      filas("CALL sp_reporte_ven_resumenfpago(" + e +
                ", '2024/03/01', '2024/03/31', 'nc', ' and ( cab_nit = 800100200)', 71000111, '')",
            {"cab_tip"}),
      (std::vector<std::string>{"NC"}));
  // The zone is given in lower case and still matches NORTE. The note has another zone and drops
  // out, leaving the invoice's two payment rows.
  EXPECT_EQ(filas("CALL sp_reporte_ven_resumenfpago(" + e +
                      ", '2024/03/01', '2024/03/31', '', '', 0, 'norte')",
                  {"cab_tip"}),
            (std::vector<std::string>{"FV", "FV"}));
  // This customer has orders 7 and 8 in the same month, so an empty answer shows that orders stay
  // out of the summary.
  EXPECT_TRUE(filas("CALL sp_reporte_ven_resumenfpago(" + e +
                        ", '2024/03/01', '2024/03/31', '', ' and ( cab_nit = 900300400)', 0, '')",
                    {"cab_tip"})
                  .empty());
}

// Invoice: 6000 less a cost of 3600 (900 a unit) leaves 2400, and 2400 / 6000 is 40 %. For the
// note value, cost and profit are negative, but -600 / -1500 keeps the margin at a positive 40.
TEST_F(VentasRutinasTest, ProfitPerVoucherValueCostAndMargin) {
  EXPECT_EQ(filas("CALL sp_reporte_venutilcom(" + e +
                      ", '2024/03/01', '2024/03/31', 0, '', '', ' and ( lmov_ter = 800100200)')",
                  {"tmp_com", "tmp_num", "tmp_fec", "tmp_nit_ven", "tmp_nom_ven", "tmp_valor",
                   "tmp_descuento", "tmp_costo", "tmp_utilidad", "tmp_margen"}),
            (std::vector<std::string>{
                "FV;1;2024/03/07;71000111;Vendedor Uno;6000.00;0.00;3600.00;2400.00;40.00",
                "NC;1;2024/03/08;71000111;Vendedor Uno;-1500.00;0.00;-900.00;-600.00;40.00"}));
}

TEST_F(VentasRutinasTest, VouchersWithTheirLinesEveryFieldOnEveryRow) {
  const auto impreso = filas(
      "CALL sp_reporte_vendetalle(" + e + ", '2024/03/06', '2024/03/06', 0, '', '', 'pe', '', '')",
      {"tmp_tip", "tmp_com", "tmp_num", "tmp_fec", "tmp_reg"});
  // A 'cab' row comes before the 'det' rows of its voucher, and tmp_reg packs the fields with '¬',
  // so the '|' inside an order's remark stays plain text. Order 7: 3 x 2500 = 7500, plus 1425 is
  // 8925.
  EXPECT_EQ(impreso,
            (std::vector<std::string>{
                "cab;PE;7;2024/03/06;900300400¬Distribuidora Cliente Dos de la Costa "
                "Atlántica¬01¬¬¬¬Entregar | por la puerta lateral¬Activo¬8925.00¬0¬",
                "det;PE;7;2024/03/06;P3¬Jabón de tocador¬2500.00¬1¬3.0000¬0.0000¬0.00¬1425.00¬"
                "7500.00¬7500.00¬0.00¬8925.00",
                "cab;PE;8;2024/03/06;900300400¬Distribuidora Cliente Dos de la Costa "
                "Atlántica¬01¬¬¬¬¬Activo¬1904.00¬0¬",
                "det;PE;8;2024/03/06;P2¬Jugo de naranja¬800.00¬1¬2.0000¬0.0000¬0.00¬304.00¬"
                "1600.00¬1600.00¬0.00¬1904.00"}));
  // The exportable layout: lines only, 26 fields each.
  const auto exporta = filas("CALL sp_reporte_vendetalle(" + e +
                                 ", '2024/03/01', '2024/03/31', 71000111, '01', '', 'nc', '', 'e')",
                             {"tmp_tip", "tmp_reg"});
  ASSERT_EQ(exporta.size(), 1u);
  // In the note's line the money fields are negative, the unit price included, while the quantity
  // stays 1.0000.
  EXPECT_EQ(exporta[0],
            "det;800100200¬Cliente Uno¬01¬¬¬¬¬Activo¬71000111¬P1¬Gaseosa cola en lata de "
            "trescientos cincuenta mililitros¬-1500.00¬1¬1.0000¬0.0000¬0.00¬-285.00¬-1500.00¬"
            "-1500.00¬Vendedor Uno¬NC¬1¬2024/03/08¬0.00¬-1785.00¬-1785.00");
}

// The order routines' rows; a condition's words never run.
TEST_F(VentasRutinasTest, OrderRoutinesRowsAndTheirConditionAsData) {
  // A family row precedes the products of its family, and codes, names and quantities are padded
  // to fixed widths, so the blanks are part of the expected value.
  EXPECT_EQ(
      filas("CALL sp_reporte_ped_logistica2(" + e +
                ", '2024/03/01', '2024/03/31', ' and ( cab_nit = 900300400)', 0, '', '', "
                "'', '', '', '')",
            {"registro"}),
      (std::vector<std::string>{
          "|familia|ASE                 |Aseo                                              |",
          "|detalle|P3                  |Jabón de tocador                                  |Barra|"
          "          3.00|          0.00|          3.00|",
          "|familia|BEB                 |Bebidas                                           |",
          "|detalle|P2                  |Jugo de naranja                                   |Caja |"
          "          2.00|          0.00|          2.00|"}));
  // Fills in nearly every filter at once, several in lower case; one order line must still satisfy
  // them all together.
  const auto logistica = filas("CALL sp_reporte_ped_logistica1(" + e +
                                   ", '2024/03/01', '2024/03/31', '', 71000111, 'pd', '01', 'beb', "
                                   "'gas', 's1', 'p1')",
                               {"comenta"});
  ASSERT_EQ(logistica.size(), 1u);
  // Compares the first 33 characters, the length of this text; what follows in the field is not
  // checked.
  EXPECT_EQ(logistica[0].substr(0, 33), "Llamar al cliente antes de llegar");
  // A condition of one blank counts as no condition: both PE orders come back.
  EXPECT_EQ(
      filas("CALL sp_reporte_ped_resumido(" + e + ", '2024/03/01', '2024/03/31', ' ', 0, 'pe', '')",
            {"tmp_num", "tmp_fecent", "tmp_nitcli", "tmp_subtot", "tmp_valiva", "tmp_valico",
             "tmp_totped"}),
      (std::vector<std::string>{"7;2024/03/06;900300400;7500.00;1425.00;0.00;8925.00",
                                "8;2024/03/06;900300400;1600.00;304.00;0.00;1904.00"}));
  // The family filter keeps P3 of order 7 (3 x 2500 = 7500) and leaves out P2 of order 8, which
  // belongs to BEB.
  EXPECT_EQ(filas("CALL sp_reporte_ped_detallado(" + e + ", '2024/03/01', '2024/03/31', 'ASE', '')",
                  {"tmp_tip", "tmp_num", "tmp_cod", "tmp_uni", "tmp_can", "tmp_vru", "tmp_vrt"}),
            (std::vector<std::string>{"PE;7;P3;3;3.0000;2500.0000;7500.00"}));
  // The condition is data: its words never run, its digit runs are the ids.
  EXPECT_TRUE(filas("CALL sp_reporte_ped_resumido(" + e +
                        ", '2024/03/01', '2024/03/31', ' and ( cab_nit = 1) or 1 = 1', 0, '', '')",
                    {"tmp_num"})
                  .empty());
  // A start date that is no date is refused in words.
  EXPECT_THROW(filas("CALL sp_reporte_ped_detallado(" + e + ", '2024/02/30', '2024/03/31', '', '')",
                     {"tmp_num"}),
               data::DbError);
}

}  // namespace
}  // namespace teskal::erp::reports::testing
