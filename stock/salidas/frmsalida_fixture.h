#pragma once
// A company with three issue types (to a third party, a transfer between
// warehouses, one without destination), products of every flag combination,
// a kit of three components, warehouses that control stock, that do not and
// a consignment one, and stock of 2025 for the products; the issue capture
// opened on it for 2025-06-10, with the pickers standing in as fillers of the
// pick rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "stock/captura_stock_fixture.h"
#include "stock/salidas/frmsalida.h"

namespace teskal::stock {

class SalidaTest : public CapturaStockTest {
 protected:
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS tr_falla_salida");
    SessionTest::TearDown();
  }
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"mae_comprobantes", "mae_productos", "mae_prod_fam", "mae_terceros", "mae_bodegas",
          "mae_puc", "mae_centros", "mae_proyectos", "tmp_cabeza", "tmp_sel_ser", "tmp_sel_lot",
          "movinv_kit", "movinv_det_2025", "movinv_cab_2025"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("INSERT INTO empresas (cod) VALUES (1)");
    linkageEmpresa().codigo = 1;
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    linkageDefaultInv().bodega = "0003";
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_compra, "
        "com_inv_tip_doc, com_controla, com_inv_tip_inf, com_suc, com_cen, com_proy, "
        "com_inv_ctb) VALUES "
        "(1, 'SA', 'Salida a tercero', 1, 0, 'Salida', 0, 'Nit', 1, 0, 0, 1), "
        "(1, 'TR', 'Traslado entre bodegas', 1, 0, 'Salida', 1, 'Bodega', 0, 1, 1, 0), "
        "(1, 'CO', 'Consumo interno', 1, 0, 'Salida', 1, 'na', 0, 0, 0, 0), "
        "(1, 'CM', 'Compras', 1, 1, 'Entrada', 0, 'Nit', 0, 0, 0, 0), "
        "(1, 'EI', 'Entrada', 1, 0, 'Entrada', 0, 'Nit', 0, 0, 0, 0)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv) VALUES "
        "(1, 'F1', 'Aceros', '143505'), (1, 'F2', 'Pinturas', '143510'), (1, 'F0', 'Sin', '')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_iva, "
        "art_controlex, art_serie, art_lote, art_costo, art_tipoprod) VALUES "
        "(1, 'P1', 'Lámina', 'F1', '01', 1, 0, 0, 10, 'PT'), "
        "(1, 'P2', 'Varilla', 'F1', '01', 1, 0, 0, 4, 'PT'), "
        "(1, 'PS', 'Taladro', 'F1', '01', 1, 1, 0, 80, 'PT'), "
        "(1, 'PL', 'Pintura', 'F2', '01', 1, 0, 1, 5, 'PT'), "
        "(1, 'PSL', 'Motor pintado', 'F2', '01', 1, 1, 1, 50, 'PT'), "
        "(1, 'NS', 'Serie suelta', 'F1', '01', 0, 1, 0, 1, 'PT'), "
        "(1, 'NL', 'Lote suelto', 'F1', '01', 0, 0, 1, 1, 'PT'), "
        "(1, 'NN', 'Servicio', 'F0', '01', 0, 0, 0, 7, 'PT'), "
        "(1, 'CERO', 'Agotado', 'F1', '01', 1, 0, 0, 3, 'PT'), "
        "(1, 'KT', 'Kit de obra', 'F1', '01', 0, 0, 0, 0, 'KT')");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_NOMBRE) VALUES (800100200, 'Obras del Norte')");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, controlinv, comprobantes, consigna) "
        "VALUES (1, 3, 'Norte', 1, 0, 0), (1, 4, 'Sur', 0, 1, 0), (1, 7, 'Consignación', 1, 0, 1)");
    root().execute("INSERT INTO mae_sucursales (empresa, cod, nombre) VALUES (1, '01', 'Centro')");
    root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, 'C1', 'Ventas')");
    root().execute("INSERT INTO mae_proyectos (empresa, cod, nombre) VALUES (1, 'PR1', 'Obra')");
    // Stock of 2025 in warehouse 3 (and 7): ten of each product but CERO.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_fec, cab_estado) VALUES "
        "(1, 1, 'EI', '2025-03-01', 'Activo')");
    for (const char* p : {"P1", "P2", "PS", "PL", "PSL"})
      for (int bod : {3, 7})
        root().execute(
            "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
            "det_total) VALUES (1, ?, ?, 10, 9, 90)",
            {std::string(p), bod});
    // Kit KT number K1: a plain part, a serial part and a lot part.
    root().execute(
        "INSERT INTO movinv_kit (empresa, codkit, numkit, bod, prod, lote, vence, "
        "cantidad) VALUES (1, 'KT', 'K1', 3, 'P1', '', '9999-12-31', 2), "
        "(1, 'KT', 'K1', 3, 'PS', '', '9999-12-31', 1), "
        "(1, 'KT', 'K1', 3, 'PL', 'L7', '2026-12-15', 3)");
    linkageFrmmovcap().modo = "N";
    linkageFrmmovcap().fecha = 20250610;
    for (const char* n : {"FRMSSERIES", "FRMSLOTES", "FRMSLOTESQUOV"}) h.standIn("", n);
    h.standIn("SALESDESK", "FRMKITSEL");
  }

  // The capture with the chosen type; for "SA" its number, branch and
  // third party typed.
  std::shared_ptr<FRMSALIDA> abrir(const char* tipo = "SA") {
    namespace hl = forms::headless;
    auto f = h.open<FRMSALIDA>();
    auto& cbo = f->combo("CboCom");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(tipo, 0) == 0) hl::chooseIndex(*f, "CboCom", i);
    if (std::string(tipo) == "SA") {
      teclearTercero(*f);
    }
    hl::focus(*f, "TxtConcepto");
    return f;
  }

  // A line typed as the user does; the value box takes the cost where the
  // cost box is hidden.
  void linea(FRMSALIDA& f, const std::string& codigo, const std::string& cantidad,
             const std::string& costo = "", const std::string& bodega = "3") {
    teclearLinea(f, codigo, cantidad, costo, bodega, true);
  }

  // The serial picker: accepted with `n` serials in the pick of its key, or
  // closed (leaving `n` rows behind when it is not 0, as a picker refusing a
  // wrong count might).
  void series(bool acepta, int n = 2) {
    guionSeries("FRMSSERIES", "INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)", acepta,
                n);
  }
  void lotes(bool acepta, const char* picker = "FRMSLOTES", const std::string& lote = "L1") {
    guionLotes(picker, "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES (?, ?, ?)",
               acepta, lote);
  }

  long long seleccionesVivas() {
    return contar("SELECT (SELECT COUNT(*) FROM tmp_sel_ser) + (SELECT COUNT(*) FROM tmp_sel_lot)");
  }
};

}  // namespace teskal::stock
