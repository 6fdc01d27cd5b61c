#pragma once
// The inventory query on a small stock, opened by name as the main menu opens
// it, by an ordinary user on their own database account. Year 2024, cut-off
// day 2024-06-14:
//   P-001 plain (barcode 7700001, VAT 19 %): warehouse 1 in 10 (1000.00),
//     out 3 on an invoice to a third party, a cancelled issue of 2, a
//     "Retorno" of 1, an entry of 4 after the cut-off day, a line of a
//     voucher type of no kind; warehouse 7 (not in the master) in 5.
//   P-002 plain whose barcode is "P-001" (barcode 7700002, no VAT tariff).
//   L-001 lots (VAT 8.50 %): in 10 as lots A 4 + B 6, out 3 of A stored
//     positive, out 1 of B stored negative, a line without lot rows, a lot C
//     entered after the cut-off day.
//   S-001 serials (prices include VAT): in 3 (S1 S2 S3), S1 out, S1 back in,
//     S2 out after the cut-off day, an entry line without serial rows.
//   LS-001 lots and serials: in 2 with one lot and two serials, in 2 with two
//     lots and two serials.
// Year 2019 has no tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "stockview/kardex_records.h"
#include "tests/support/consulta_test.h"

namespace teskal::stockview {

namespace hl = forms::headless;
using namespace forms;

using teskal::testing::Busqueda;

struct Lot {
  const char* lote;
  const char* vence;
  const char* cantidad;
};
struct Ser {
  const char* serie;
  const char* motor;
};

// One document with one line; the line's lot and serial rows. Gives the
// line's id.
inline long long linea(data::Connection& c, const char* tipo, const char* num, const char* fecha,
                       const char* hora, const char* producto, int bodega, const char* cantidad,
                       const char* total, const std::vector<Lot>& lotes = {},
                       const std::vector<Ser>& series = {}, const char* estado = "Activo",
                       long long nit = 0, int bod1 = 0) {
  c.execute(
      "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, "
      "cab_estado, cab_bod1, cab_comenta) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)",
      {tipo, num, fecha, hora, nit, estado, static_cast<long long>(bod1),
       std::string("Doc ") + tipo + num});
  const long long cab = static_cast<long long>(c.lastIdentity());
  c.execute(
      "INSERT INTO movinv_det_2024 (cab_id, det_cod, det_bod, det_cantidad, det_total) "
      "VALUES (?, ?, ?, ?, ?)",
      {cab, producto, static_cast<long long>(bodega), cantidad, total});
  const long long det = static_cast<long long>(c.lastIdentity());
  for (const Lot& l : lotes)
    c.execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (?, ?, ?, '2024-01-01', ?, ?)",
        {cab, det, l.lote, l.vence, l.cantidad});
  for (const Ser& s : series)
    c.execute(
        "INSERT INTO movinv_ser_2024 (cab_id, det_id, ser_serie, ser_marca, ser_motor) "
        "VALUES (?, ?, ?, 'AKT', ?)",
        {cab, det, s.serie, s.motor});
  return det;
}

inline void cargar(data::Connection& c) {
  for (int anio : {2019, 2024})
    for (const char* t : {"movinv_det_", "movinv_cab_", "movinv_lot_", "movinv_ser_"})
      c.execute("DROP TABLE IF EXISTS " + std::string(t) + std::to_string(anio));
  c.execute("CALL sp_crear_tablas_anio(2024)");
  for (const char* t : {"mae_productos", "mae_comprobantes", "mae_terceros", "mae_iva",
                        "mae_bodegas", "mae_productos_unif", "mae_productos_mod"})
    c.execute(std::string("DELETE FROM ") + t);
  c.execute(
      "INSERT INTO mae_iva (empresa, cod, por, puc_gen) VALUES (1, '19', 19, '240801'), "
      "(1, '08', 8.5, '240802')");
  c.execute(
      "INSERT INTO mae_bodegas (empresa, cod, nombre, comprobantes, controlinv) VALUES "
      "(1, 1, 'BODEGA PRINCIPAL', 0, 1), (1, 2, 'BODEGA NORTE', 0, 1)");
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_fac, "
      "com_inv_tip_inf) VALUES (1, 'EA', 'ENTRADA', 1, 0, 'na'), (1, 'SA', 'SALIDA', 1, 0, "
      "'Nit'), (1, 'TR', 'TRASLADO', 1, 0, 'Bodega'), (1, 'FV', 'FACTURA', 0, 1, ''), "
      "(1, 'XX', 'SIN CLASE', 0, 0, '')");
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800100200, 'Distribuidora "
      "del Norte')");
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_barras, art_fam, "
      "art_gru, art_sub, art_presentacion, art_talla, art_color, art_ubicacion, "
      "art_controlex, art_serie, art_lote, art_sobremedidas, art_inc_iva, art_iva, "
      "art_pre_vta1, art_pre_vta2, art_pre_vta3, art_pre_vta4, art_pre_vta5, art_pre_vta6, "
      "art_costo) VALUES "
      "(1, 'P-001', 'TORNILLO', '7700001', 'FER', 'TOR', 'ACE', 'UND', 'M6', 'GRIS', 'A1', 1, "
      "0, 0, 0, 0, '19', 1000, 99.99, 500, 600, 700, 800, 10), "
      "(1, 'P-002', 'TUERCA', 'P-001', 'FER', '', '', '', '', '', '', 1, 0, 0, 0, 0, '', 50, "
      "0, 0, 0, 0, 0, 2), "
      "(1, 'L-001', 'PINTURA', '7700003', '', '', '', '', '', '', '', 1, 0, 1, 0, 0, '08', "
      "100, 0, 0, 0, 0, 0, 20), "
      "(1, 'S-001', 'MOTO', '7700004', '', '', '', '', '', '', '', 1, 1, 0, 0, 1, '19', 5000, "
      "0, 0, 0, 0, 0, 3000), "
      "(1, 'LS-001', 'BATERIA', '7700005', '', '', '', '', '', '', '', 1, 1, 1, 1, 0, '', 10, "
      "0, 0, 0, 0, 0, 5)");
  c.execute(
      "INSERT INTO mae_productos_unif (empresa, unif_cod, unif_unif) VALUES "
      "(1, 'P-001', 'P-002')");
  c.execute(
      "INSERT INTO mae_productos_mod (empresa, mod_cod, mod_mod) VALUES "
      "(1, 'P-001', 'L-001'), (1, 'P-001', 'S-001')");

  linea(c, "EA", "1", "2024-01-10", "08:00:00", "P-001", 1, "10", "1000.00");
  linea(c, "FV", "1", "2024-02-01", "09:00:00", "P-001", 1, "-3", "-300.00", {}, {}, "Activo",
        800100200);
  linea(c, "SA", "2", "2024-02-01", "08:00:00", "P-001", 1, "-2", "-200.00", {}, {}, "Anulado");
  linea(c, "FV", "2", "2024-03-01", "10:00:00", "P-001", 1, "1", "100.00", {}, {}, "Retorno",
        800100200);
  linea(c, "EA", "3", "2024-07-01", "08:00:00", "P-001", 1, "4", "400.00");
  linea(c, "XX", "1", "2024-01-12", "08:00:00", "P-001", 1, "100", "1.00");
  linea(c, "TR", "1", "2024-01-11", "08:00:00", "P-001", 7, "5", "50.00", {}, {}, "Activo", 0, 2);

  linea(c, "EA", "10", "2024-01-05", "08:00:00", "L-001", 1, "10", "1000.00",
        {{"A", "2025-01-31", "4"}, {"B", "2025-03-31", "6"}});
  linea(c, "SA", "11", "2024-02-05", "08:00:00", "L-001", 1, "-3", "-300.00",
        {{"A", "2025-01-31", "3"}}, {}, "Activo", 800100200);
  linea(c, "SA", "12", "2024-02-06", "08:00:00", "L-001", 1, "-1", "-100.00",
        {{"B", "2025-03-31", "-1"}});
  linea(c, "EA", "13", "2024-02-07", "08:00:00", "L-001", 1, "2", "200.00");
  linea(c, "EA", "14", "2024-08-01", "08:00:00", "L-001", 1, "5", "500.00",
        {{"C", "2025-06-30", "5"}});

  linea(c, "EA", "20", "2024-01-02", "08:00:00", "S-001", 1, "3", "9000.00", {},
        {{"S1", "M1"}, {"S2", "M2"}, {"S3", "M3"}});
  linea(c, "SA", "21", "2024-02-02", "08:00:00", "S-001", 1, "-1", "-3000.00", {}, {{"S1", "M1"}});
  linea(c, "EA", "22", "2024-03-02", "08:00:00", "S-001", 1, "1", "3000.00", {}, {{"S1", "M1b"}});
  linea(c, "SA", "23", "2024-07-02", "08:00:00", "S-001", 1, "-1", "-3000.00", {}, {{"S2", "M2"}});
  linea(c, "EA", "24", "2024-04-02", "08:00:00", "S-001", 1, "2", "6000.00");

  linea(c, "EA", "30", "2024-01-03", "08:00:00", "LS-001", 1, "2", "20.00",
        {{"X", "2025-05-31", "2"}}, {{"B1", "E1"}, {"B2", "E2"}});
  linea(c, "EA", "31", "2024-01-04", "08:00:00", "LS-001", 1, "2", "20.00",
        {{"Y", "2025-05-31", "1"}, {"Z", "2025-06-30", "1"}}, {{"B3", "E3"}, {"B4", "E4"}});
}

class StockViewTest : public teskal::testing::ConsultaTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    forms::fixToday({2024, 6, 14});
    cargar(root());
    linkageEmpresa().codigo = 1;
    linkageFormatoFec().orden = "DMA";  // never consulted: dates show year first
    usuarioComun(usuario_);
    // The stock card's options, as the menu asks them (C and C3).
    for (const char* op : {"C", "C3"}) grant(usuario_, "op", op, "");
  }

  std::shared_ptr<Form> abrir() { return abrirConsulta("FRMSTOCKVIEW", "STOCKVIEW.DLL"); }

  const std::string usuario_ = uniqueId("consinv");
};

}  // namespace teskal::stockview
