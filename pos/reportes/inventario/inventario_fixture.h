#pragma once
// The inventory reports' tests, on the invoicing fixture's company 7 (its
// warehouses 0003 Principal, 0007 Trastienda and 0012, families BEB with
// groups GAS/LAT and JUG and ASE, the note type NC flagged only as a note):
// the purchase type CO, the transfer TR, the opening type SI (counted as
// opening whatever its date), AJ with no inventory flag. Water P1, juice P2
// and soda P4 are stock-controlled, soap P3 is not. The movements of 2024:
//   SI 1 (2 Jan, 0003): P1 +10 at 100;  CO 1 (10 Feb, 0003): P1 +5 at 110,
//   P2 +20 at 50;  CO 2 (1 Mar, third party 1): P1 +3 at 120 and P3 +5 at 40
//   in 0003, P4 +12 at 800 in 0007 in lots L1 5 (exp. 31 May), L2 4 (1 Jun),
//   L3 1 (1 Jul), L4 2 (30 Jun);  FP 1 (5 Mar, 0003): P1 -2;  NC 9 (6 Mar,
//   0003): P1 +1;  TR 1 (7 Mar): P1 -4 from 0003 to 0007;  AJ 1 (8 Mar): P1
//   +100;  CO 3 voided (9 Mar): P1 +50;  FP 2 (10 Mar, 0007): P4 -3 out of
//   L4 (2) and L2 (1);  CO 4 (15 Apr, 0003): P1 +7.
// Limits: P1 maximum 17, P2 maximum 10 and minimum 25, P4 maximum 100 and
// minimum 9, P3 minimum 100.
#include <string>

#include "pos/reportes/ventas/ventas_facturacion_fixture.h"

namespace teskal::pos::reportes::testing {

class InventarioPosTest : public FacturacionPosTest {
 protected:
  void SetUp() override {
    FacturacionPosTest::SetUp();
    // The golden files are the report library's: an absolute folder, taken
    // as it stands in place of the point of sale's family folder.
    familiaDorada_ = REPORTING_DIR "/inventario";
    auto& r = root();
    r.execute("DELETE FROM movinv_lot_2024");
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_ctb_mov) VALUES (7, 'CO', 'Compra', 1, 1, 'M'), (7, 'TR', 'Traslado', 1, 0, 'M'), "
        "(7, 'SI', 'Saldo inicial', 1, 0, 'S'), (7, 'AJ', 'Ajuste libre', 0, 0, 'M')");
    r.execute(
        "UPDATE mae_productos SET art_controlex = IF(art_codigo = 'P3', 0, 1), "
        "art_presentacion = 'UND', art_costo = 95.5 WHERE empresa = 7");
    struct L {
      const char* cod;
      const char* max;
      const char* min;
    };
    for (const L& l :
         {L{"P1", "17", "0"}, L{"P2", "10", "25"}, L{"P4", "100", "9"}, L{"P3", "0", "100"}})
      r.execute(
          "UPDATE mae_productos SET art_can_max = ?, art_can_min = ? WHERE empresa = 7 AND "
          "art_codigo = ?",
          {data::Value::decimal(l.max), data::Value::decimal(l.min), l.cod});
  }

  std::string cabecera(const char* tipo, const char* num, const char* fecha,
                       const char* estado = "Activo", int bod1 = 0, int tercero = 0) {
    anio_ = std::string(fecha).substr(0, 4);
    root().execute("INSERT INTO movinv_cab_" + anio_ +
                       " (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_suc, cab_bod1, "
                       "cab_nit) VALUES (7, ?, ?, ?, ?, 'S01', ?, ?)",
                   {tipo, num, fecha, estado, bod1,
                    data::Value::decimal(tercero ? nitPrueba(tercero).c_str() : "0")});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  std::string mov(const std::string& cab, const char* cod, int bod, const char* cantidad,
                  const char* cosuni, int lote = 0) {
    const Decimal c = Decimal::fromString(cantidad), u = Decimal::fromString(cosuni);
    root().execute("INSERT INTO movinv_det_" + anio_ +
                       " (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, det_total, det_lot) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)",
                   {cab, cod, bod, c, u, c.mul(u, 4), lote});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    return rs["id"].str();
  }
  void lote(const std::string& cab, const std::string& det, const char* lote, const char* cantidad,
            const char* vence) {
    root().execute(
        "INSERT INTO movinv_lot_" + anio_ +
            " (cab_id, det_id, lot_lote, lot_cantidad, lot_fecven) VALUES (?, ?, ?, ?, ?)",
        {cab, det, lote, data::Value::decimal(cantidad), vence});
  }

  void inventario() {
    std::string c = cabecera("SI", "1", "2024-01-02");
    mov(c, "P1", 3, "10", "100");
    c = cabecera("CO", "1", "2024-02-10");
    mov(c, "P1", 3, "5", "110");
    mov(c, "P2", 3, "20", "50");
    c = cabecera("CO", "2", "2024-03-01", "Activo", 0, 1);
    mov(c, "P1", 3, "3", "120");
    mov(c, "P3", 3, "5", "40");
    std::string d = mov(c, "P4", 7, "12", "800", 1);
    lote(c, d, "L1", "5", "2024-05-31");
    lote(c, d, "L2", "4", "2024-06-01");
    lote(c, d, "L3", "1", "2024-07-01");
    lote(c, d, "L4", "2", "2024-06-30");
    c = cabecera("FP", "1", "2024-03-05");
    mov(c, "P1", 3, "-2", "110");
    c = cabecera("NC", "9", "2024-03-06");
    mov(c, "P1", 3, "1", "110");
    c = cabecera("TR", "1", "2024-03-07", "Activo", 7);
    mov(c, "P1", 3, "-4", "110");
    c = cabecera("TR", "1", "2024-03-07", "Activo", 3);
    mov(c, "P1", 7, "4", "110");
    c = cabecera("AJ", "1", "2024-03-08");
    mov(c, "P1", 3, "100", "1");
    c = cabecera("CO", "3", "2024-03-09", "Anulado");
    mov(c, "P1", 3, "50", "100");
    c = cabecera("FP", "2", "2024-03-10");
    d = mov(c, "P4", 7, "-3", "800", 1);
    lote(c, d, "L4", "2", "2024-06-30");
    lote(c, d, "L2", "1", "2024-06-01");
    c = cabecera("CO", "4", "2024-04-15");
    mov(c, "P1", 3, "7", "130");
  }

  // A list's entry chosen by its text's start ("0003", "P2").
  void escoger(const char* lista, const std::string& inicio) {
    forms::ComboBox& c = form_->combo(lista);
    for (int i = 0; i < c.listCount(); ++i)
      if (c.items()[static_cast<std::size_t>(i)].rfind(inicio, 0) == 0) {
        forms::headless::chooseIndex(*form_, lista, i);
        return;
      }
    ADD_FAILURE() << lista << " has no " << inicio;
  }
};

}  // namespace teskal::pos::reportes::testing
