#pragma once
// The production monitor's company on the manufacturing tests' one (PlantTest):
// customer orders (PD) with lines of the cakes' family TOR on either side of
// the year end and in March, a voided order and a finished line; TOR's five
// production states, of which the ordinary user follows 10 and 30; 22 list
// parameters of TOR besides a text and a check one (parameter 101 carries the
// production state, 102 has 25 values and a hostile one); warehouses of each role; the voucher
// types the monitor needs (PD orders, EM and SP/SQ of raw materials); and lots
// of two raw materials in warehouse 7.
#include <memory>
#include <string>
#include <vector>

#include "common/records/capture_records.h"
#include "common/records/lookup_records.h"
#include "common/records/production_records.h"
#include "lookups/contract/seekform_llamada.h"
#include "plant/frmmonitor.h"
#include "plant/plant_fixture.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace teskal::plant::testing {

// The search of raw materials answers with the code set here.
class BusquedaMp : public forms::Form, public lookups::Eleccion {
 public:
  explicit BusquedaMp(std::string codigo) : Form("SEEKFORM"), codigo_(std::move(codigo)) {
    on(forms::Event::Opened, [this] {
      tipo_ = seekformEntrada().tipo.trimmed();
      if (!codigo_.empty()) seekformSalida().codigo = codigo_;
      close();
    });
  }
  bool elegido() const override { return !codigo_.empty(); }
  static inline std::string tipo_;

 private:
  std::string codigo_;
};

class MonitorTest : public PlantTest {
 protected:
  void SetUp() override {
    PlantTest::SetUp();
    tablasDelAnio(2024);
    for (const char* t :
         {"mae_prod_fam", "mae_prod_gru", "mae_produccion_estados", "mae_produccion_estadosfam",
          "mae_produccion_estadosfamcbo", "mae_produccion_estadosusr", "mae_bodegas",
          "movinv_fab_estados", "movinv_cab_2024", "movinv_det_2024", "movinv_lot_2024",
          "movinv_ent_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_pedc, com_inv_sdp, "
        "com_inv_tip_doc, com_controla, com_prox) VALUES "
        "(1, 'PD', 'PEDIDO DE CLIENTE', 0, 1, 0, '', 1, 1), "
        "(1, 'EM', 'ENTRADA DE MATERIAS PRIMAS', 1, 0, 1, 'Entrada', 1, 1), "
        "(1, 'SQ', 'SALIDA A PLANTA', 1, 0, 1, 'Salida', 1, 1), "
        "(1, 'SP', 'CONSUMO DE MATERIAS PRIMAS', 1, 0, 1, 'Salida', 1, 1), "
        "(1, 'EA', 'ENTRADA DE ALMACEN', 1, 0, 0, 'Entrada', 1, 1)");
    // The monitor takes the first order type the database gives: OP alone.
    root().execute(
        "UPDATE mae_comprobantes SET com_inv_odp = 0 WHERE empresa = 1 AND com_cod = "
        "'OM'");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, bodMP, bodPP, bodPT) VALUES "
        "(1, 7, 'MATERIAS PRIMAS PLANTA', 1, 0, 0), (1, 8, 'AUXILIAR DE MATERIAS', 1, 0, 0), "
        "(1, 9, 'EN PROCESO', 0, 1, 0), (1, 10, 'PRODUCTO TERMINADO', 0, 0, 1), "
        "(2, 7, 'OTRA EMPRESA', 1, 1, 1)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'TOR', 'TORTAS'), "
        "(1, 'PAN', 'TRIGO - PANES'), (1, 'SIN', 'SIN ESTADOS')");
    root().execute(
        "INSERT INTO mae_prod_gru (empresa, cod, nombre) VALUES (1, 'G1', 'CUMPLEAÑOS'), "
        "(1, 'G2', 'BODAS'), (1, 'G3', 'SIN PRODUCTOS')");
    root().execute(
        "UPDATE mae_productos SET art_fam = 'TOR', art_gru = 'G1' WHERE art_codigo = "
        "'TOR-02'");
    root().execute(
        "UPDATE mae_productos SET art_fam = 'PAN', art_gru = 'G1' WHERE art_codigo = "
        "'PAN-01'");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_gru, art_peso, "
        "art_controlex) VALUES (1, 'TOR-03', 'Torta de boda tres pisos', 'TOR', 'G2', 3, 1), "
        "(1, 'MP-AZU', 'Azúcar refinada', '', '', 0, 1)");
    // Five states of TOR (colours 0x00BBGGRR), one of PAN.
    root().execute(
        "INSERT INTO mae_produccion_estados (empresa, estp_cod, estp_nom, estp_col, "
        "estp_col_font, estp_inout) VALUES (1, 10, 'Horneado', 255, 16777215, 1), "
        "(1, 20, 'Decorado', 65280, 0, 0), (1, 30, 'Empacado', 16711680, 16777215, 0), "
        "(1, 40, 'Revisado', 65535, 0, 0), (1, 50, 'Despachado', 8421504, 0, 0), "
        "(1, 60, 'Amasado', 255, 0, 0)");
    root().execute(
        "INSERT INTO mae_produccion_estadosfam (empresa, estpf_cod, estpf_fam) VALUES "
        "(1, 10, 'TOR'), (1, 20, 'TOR'), (1, 30, 'TOR'), (1, 40, 'TOR'), (1, 50, 'TOR'), "
        "(1, 60, 'PAN')");
    root().execute(
        "INSERT INTO mae_produccion_estadosfamcbo (estpf_cod, estpf_codfam, estpf_codcbo, "
        "estpf_valcbo) VALUES (20, 'TOR', 101, 'Grande'), (20, 'TOR', 101, 'Mediana')");
    // TOR's parameters: 22 lists, a text and a check box; one list not enabled
    // and one not offered as a filter.
    root().execute(
        "INSERT INTO mae_prod_famp1 (id, empresa, fam, titulo, lineas, tipo, habilita, filtrar, "
        "opciones, estprod) VALUES "
        "(101, 1, 'TOR', 'Tamaño', 1, 'C', 1, 1, 'Pequeña,Mediana,Grande', 1), "
        "(102, 1, 'TOR', 'Sabor', 1, 'C', 1, 1, ?, 0), "
        "(90, 1, 'TOR', 'Mensaje', 3, 'T', 1, 1, '', 0), "
        "(91, 1, 'TOR', 'Con velas', 1, 'K', 1, 1, '', 0), "
        "(92, 1, 'TOR', 'Apagado', 1, 'C', 0, 1, 'A,B', 0), "
        "(93, 1, 'TOR', 'Interno', 1, 'C', 1, 0, 'A,B', 0)",
        {sabores()});
    for (int id = 103; id <= 122; ++id)
      root().execute(
          "INSERT INTO mae_prod_famp1 (id, empresa, fam, titulo, lineas, tipo, habilita, "
          "filtrar, opciones) VALUES (?, 1, 'TOR', ?, 1, 'C', 1, 1, 'Si,No')",
          {id, "Detalle " + std::to_string(id)});
    // Orders: PD 7 on 2024-12-30, PD 8 on 2025-01-02, PD 9 and 10 (invoiced)
    // today, PD 11 voided today.
    root().execute(
        "INSERT INTO movinv_cab_2024 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, "
        "cab_estado, cab_suc, cab_ven, cab_comenta) VALUES (70, 1, 'PD', '7', '2024-12-30', "
        "800100200, 'Activo', 'S01', 71654321, 'Fin de año')");
    root().execute(
        "INSERT INTO movinv_det_2024 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total) "
        "VALUES (701, 70, 'TOR-02', 1, 2, 90000)");
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_hor, "
        "cab_nit, cab_estado, cab_suc, cab_ven, cab_comenta) VALUES "
        "(80, 1, 'PD', '8', '2025-01-02', '09:15:00', 800100200, 'Activo', 'S01', 0, ''), "
        "(90, 1, 'PD', '9', '2025-03-18', '10:00:00', 52111222, 'Activo', 'S02', 71654321, "
        "'Entregar en la mañana'), "
        "(100, 1, 'PD', '10', '2025-03-18', '11:00:00', 800100200, 'Factura', 'S02', 0, ''), "
        "(110, 1, 'PD', '11', '2025-03-18', '12:00:00', 800100200, 'Anulado', 'S02', 0, '')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total) "
        "VALUES (801, 80, 'TOR-03', 1, 1, 250000), (901, 90, 'TOR-02', 1, 3, 135000), "
        "(902, 90, 'TOR-02', 1, 1, 45000), (903, 90, 'TOR-03', 1, 2, 500000), "
        "(904, 90, 'PAN-01', 1, 10, 30000), (905, 90, 'TOR-02', 1, 4, 180000), "
        "(906, 90, 'TOR-02', 1, 5, 225000), (1001, 100, 'TOR-02', 1, 1, 45000), "
        "(1101, 110, 'TOR-02', 1, 1, 45000)");
    root().execute(
        "INSERT INTO movinv_ent_2025 (cab_id, ena_fec, ena_hor) VALUES (90, '2025/03/20', "
        "'10:30')");
    // States: 901 in 10 (followed), 902 in 20 (not followed), 905 in 30,
    // 906 finished.
    root().execute(
        "INSERT INTO movinv_fab_estados (estp_ano, estp_id_det, estp_est_ant, estp_est_act) "
        "VALUES (2025, 901, 0, 10), (2025, 902, 0, 10), (2025, 902, 10, 20), (2025, 905, 0, 30), "
        "(2025, 906, 50, 999999), (2024, 901, 0, 40)");
    // Lot answers: 901 "Grande" and flavour V25, 903 "Pequeña", 801 a hostile
    // value, 701 flavour V03.
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_famp1_id, lot_famp1_combo) VALUES "
        "(90, 901, 101, 'Grande'), (90, 901, 102, 'V25'), (90, 903, 101, 'Pequeña'), "
        "(80, 801, 102, ?)",
        {kHostil});
    root().execute(
        "INSERT INTO movinv_lot_2024 (cab_id, det_id, lot_famp1_id, lot_famp1_combo) VALUES "
        "(70, 701, 102, 'V03')");
    // Raw materials in warehouse 7: flour in lots L1 (10 for 100.00, expiring
    // in June) and L2 (3 for 10.00, one taken out, expiring in May); sugar in
    // lot A1; flour in warehouse 8 and in a voided voucher.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (200, 1, 'EA', '1', '2025-03-01', 'Activo'), (201, 1, 'SA', '1', '2025-03-02', "
        "'Activo'), (202, 1, 'EA', '2', '2025-03-03', 'Anulado')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total) "
        "VALUES (2001, 200, 'MP-HAR', 7, 13, 110), (2002, 200, 'MP-AZU', 7, 5, 50), "
        "(2003, 200, 'MP-HAR', 8, 4, 40), (2011, 201, 'MP-HAR', 7, -1, 3.33), "
        "(2021, 202, 'MP-HAR', 7, 50, 500)");
    root().execute(
        "INSERT INTO movinv_lot_2025 (cab_id, det_id, lot_lote, lot_fecprod, lot_fecven, "
        "lot_cantidad) VALUES (200, 2001, 'L1', '2025-01-10', '2025-06-30', 10), "
        "(200, 2001, 'L2', '2025-01-05', '2025-05-01', 3), "
        "(200, 2002, 'A1', '2025-02-01', '2026-02-01', 5), "
        "(200, 2003, 'L9', '2025-01-10', '2025-06-30', 4), "
        "(201, 2011, 'L2', '2025-01-05', '2025-05-01', 1), "
        "(202, 2021, 'L7', '2025-01-10', '2025-04-30', 50)");
    usuarioOrdinario();
    grant(usuario_, "bod", "", "", "7");
    grant(usuario_, "bod", "", "", "8");
    root().execute(
        "INSERT INTO mae_produccion_estadosusr (estpf_cod, estpf_usr) VALUES (10, ?), (30, ?), "
        "(60, ?), (20, 'otro')",
        {usuario_, usuario_, usuario_});
    fecha(20250318);
    // The day a finished line is posted on: the server's.
    data::fixServerDay("2025-03-18");
  }
  void TearDown() override {
    data::fixServerDay("");
    PlantTest::TearDown();
  }

  // The value with which FRMFAB calls the monitor.
  static void fecha(int yyyymmdd) {
    linkageFrmmovcap().fecha = static_cast<unsigned long long>(yyyymmdd);
  }

  static std::string sabores() {
    std::string s;
    for (int i = 1; i <= 25; ++i)
      s += (i > 1 ? ",V" : "V") + std::string(i < 10 ? "0" : "") + std::to_string(i);
    return s + "," + kHostil;
  }

  static constexpr const char* kHostil = "x'); DELETE --;\"";

  // The monitor opened, its raw materials taken from the auxiliary warehouse
  // (8), as the user chooses it.
  std::shared_ptr<forms::Form> abrir() {
    auto r = h.open("FRMMONITOR", "PLANTDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    if (r && r.form->isOpen() && r.form->combo("cbobods").listCount() > 1)
      forms::headless::choose(*r.form, "cbobods", "0008 | AUXILIAR DE MATERIAS");
    return r.form;
  }
  static FRMMONITOR& monitor(forms::Form& f) { return static_cast<FRMMONITOR&>(f); }

  // The ids of TABMOV's lines, shown or not.
  static std::vector<long long> lineas(const forms::Form& f, bool soloVisibles = false) {
    std::vector<long long> ids;
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (!soloVisibles || !g.rowHidden(r)) ids.push_back(g.value(r, 0).toInt64());
    return ids;
  }
  static int filaDe(const forms::Form& f, long long id) {
    const auto& g = f.grid("TABMOV");
    for (int r = 1; r < g.rows(); ++r)
      if (g.value(r, 0).toInt64() == id) return r;
    return -1;
  }

  // Flour and sugar stock-controlled in the raw materials' family, with its
  // accounts, and sugar also in the first raw-material warehouse (8): six for
  // 30.00.
  void materiasPrimas() {
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_fab_mp, puc_fab_pp) VALUES "
        "(1, 'MPR', 'MATERIAS PRIMAS', '140505', '141005')");
    root().execute(
        "UPDATE mae_productos SET art_fam = 'MPR', art_controlex = 1 WHERE art_codigo IN "
        "('MP-HAR', 'MP-AZU')");
    root().execute(
        "INSERT INTO movinv_det_2025 (det_id, cab_id, det_cod, det_bod, det_cantidad, det_total) "
        "VALUES (2004, 200, 'MP-AZU', 8, 6, 30)");
  }

  // The monitor opened with these lines ticked in "Marcar".
  std::shared_ptr<forms::Form> abrirMarcando(const std::vector<long long>& ids) {
    auto f = abrir();
    for (long long id : ids) {
      const int r = filaDe(*f, id);
      EXPECT_GT(r, 0) << id;
      if (r > 0) {
        EXPECT_TRUE(forms::headless::toggleCell(*f, "TABMOV", r, FRMMONITOR::kColMarcar)) << id;
      }
    }
    return f;
  }

  // The first column of each row of `sql`, as the root reads it.
  std::vector<std::string> filas(const std::string& sql) {
    std::vector<std::string> v;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) v.push_back(rs[0].str());
    return v;
  }
  // A 2025 line's moves: order type, number, state before and after.
  std::vector<std::string> historia(long long id) {
    return filas(
        "SELECT CONCAT_WS('|', estp_tip_odp, estp_num_odp, estp_est_ant, estp_est_act) FROM "
        "movinv_fab_estados WHERE estp_ano = 2025 AND estp_id_det = " +
        std::to_string(id) + " ORDER BY estp_id");
  }
};

}  // namespace teskal::plant::testing
