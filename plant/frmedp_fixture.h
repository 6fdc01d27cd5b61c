#pragma once
// The production entry's company, over the manufacturing tests' one: the
// entry and exit voucher types (EP and SP numbered, EQ from 57 and SQ from
// 12, EX without counter, EN not granted), raw-material warehouses 1 and 2
// and finished-goods ones 5 and 6 (the user granted raw materials of 1 and
// of 7, which is neither), the family with its accounts, formulas, the
// raw materials' stock in warehouse 1, and the orders: OP 125 of three
// products (one without formula), OP 126 without lines, OP 127 already
// made, and OP 124 of the year before. An ordinary user's session.
#include <string>

#include "plant/plant_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::plant::testing {

class EntradaProduccionTest : public PlantTest {
 protected:
  static constexpr long long kOrden = 501;
  static constexpr long long kOrdenAnterior = 401;

  void SetUp() override {
    PlantTest::SetUp();
    tablasDelAnio(2024);
    for (const char* t : {"mae_bodegas", "mae_prod_fam", "movinv_cab_2024", "movinv_det_2024"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_inv, com_inv_edp, "
        "com_inv_sdp, com_inv_tip_doc, com_controla, com_prox) VALUES "
        "(1, 'SP', 'SALIDA A PRODUCCION', 1, 0, 1, 'Salida', 1, 1), "
        "(1, 'EQ', 'ENTRADA PLANTA DOS', 1, 1, 0, 'Entrada', 1, 57), "
        "(1, 'SQ', 'SALIDA PLANTA DOS', 1, 0, 1, 'Salida', 1, 12), "
        "(1, 'EX', 'ENTRADA SIN CONSECUTIVO', 1, 1, 0, 'Entrada', 1, 0), "
        "(1, 'EN', 'ENTRADA NO PERMITIDA', 1, 1, 0, 'Entrada', 1, 1), "
        "(1, 'IN', 'INVENTARIO INICIAL', 1, 0, 0, 'Entrada', 1, 1)");
    root().execute(
        "INSERT INTO mae_bodegas (empresa, cod, nombre, bodMP, bodPP, bodPT) VALUES "
        "(1, 1, 'MATERIAS PRIMAS CENTRAL', 1, 0, 0), (1, 2, 'MATERIAS PRIMAS NORTE', 1, 0, 0), "
        "(1, 5, 'PRODUCTO TERMINADO', 0, 0, 1), (1, 6, 'DESPACHOS', 0, 0, 1), "
        "(1, 7, 'GENERAL', 0, 0, 0), (1, 8, 'EN PROCESO', 0, 1, 0), (2, 9, 'OTRA', 1, 0, 1)");
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre, puc_inv, puc_cos, puc_fab_mp, puc_fab_pt) "
        "VALUES (1, 'PAN', 'PANADERIA', '143005', '613505', '140505', '143005')");
    root().execute("UPDATE mae_productos SET art_fam = 'PAN', art_controlex = 1 WHERE empresa = 1");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam, art_presentacion, "
        "art_controlex, art_descontinuado) VALUES "
        "(1, 'GAL-03', 'Galletas de avena', 'PAN', 'PAQUETE', 1, 0), "
        "(1, 'MP-SAL', 'Sal refinada', 'PAN', 'KILO', 1, 0), "
        "(1, 'MP-AGU', 'Agua tratada', 'PAN', 'LITRO', 0, 0), "
        "(1, 'MP-CAC', 'Cacao en polvo', 'PAN', 'KILO', 1, 0), "
        "(1, 'MP-VIE', 'Levadura descontinuada', 'PAN', 'KILO', 1, 1), "
        "(1, 'MP-SFA', 'Azúcar sin familia', '', 'KILO', 1, 0)");
    root().execute(
        "UPDATE mae_productos SET art_presentacion = 'BULTO' WHERE art_codigo = 'MP-HAR'");
    // Pan: flour on two lines (0.5 and 0.25), salt, and water not stock-controlled.
    // Torta: flour and cacao, which is short.
    root().execute(
        "INSERT INTO mae_productos_mp (empresa, mp_codigo, mp_estp, mp_codigo_mp, mp_cantidad) "
        "VALUES (1, 'PAN-01', 0, 'MP-HAR', 0.5), (1, 'PAN-01', 1, 'MP-HAR', 0.25), "
        "(1, 'PAN-01', 0, 'MP-SAL', 0.01), (1, 'PAN-01', 0, 'MP-AGU', 1), "
        "(1, 'TOR-02', 0, 'MP-HAR', 0.3), (1, 'TOR-02', 0, 'MP-CAC', 0.2)");
    // Stock in warehouse 1: flour 100 costing 250.00, salt 10 costing 10.00,
    // cacao 0.5 costing 8.00; flour 40 costing 120.00 in warehouse 2.
    root().execute(
        "INSERT INTO movinv_cab_2025 (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_estado) "
        "VALUES (301, 1, 'IN', '1', '2025-01-02', 'Activo')");
    root().execute(
        "INSERT INTO movinv_det_2025 (cab_id, det_cod, det_bod, det_cantidad, det_cosuni, "
        "det_total) VALUES (301, 'MP-HAR', 1, 100, 2.5, 250), (301, 'MP-SAL', 1, 10, 1, 10), "
        "(301, 'MP-CAC', 1, 0.5, 16, 8), (301, 'MP-HAR', 2, 40, 3, 120)");
    orden(kOrden, 2025, "125", "2025-03-10", "Proceso",
          {{"PAN-01", "10"}, {"TOR-02", "4"}, {"GAL-03", "-6"}});
    orden(502, 2025, "126", "2025-03-11", "Activo", {});
    orden(503, 2025, "127", "2025-03-12", "Fabrica", {{"PAN-01", "1"}});
    orden(kOrdenAnterior, 2024, "124", "2024-12-20", "Activo", {{"PAN-01", "2"}});
    usuarioOrdinario({"OP", "OM", "EP", "SP", "EQ", "SQ", "EX"});
    for (const char* b : {"1", "7"}) grant(usuario_, "bod", "", "", b);
  }

  struct Linea {
    const char* cod;
    const char* cantidad;
  };
  void orden(long long id, int ano, const char* num, const char* fec, const char* estado,
             std::initializer_list<Linea> lineas) {
    const std::string a = std::to_string(ano);
    root().execute("INSERT INTO movinv_cab_" + a +
                       " (cab_id, empresa, cab_tip, cab_num, cab_fec, cab_nit, cab_estado) "
                       "VALUES (?, 1, 'OP', ?, ?, 71654321, ?)",
                   {id, num, fec, estado});
    for (const Linea& l : lineas)
      root().execute("INSERT INTO movinv_det_" + a +
                         " (cab_id, det_cod, det_bod, det_cantidad) VALUES (?, ?, 0, ?)",
                     {id, l.cod, l.cantidad});
  }

  // The form opened by the desk's call: mode "N", id 0, the date.
  std::shared_ptr<forms::Form> abrir(unsigned long long fecha = 20250318,
                                     const char* nombre = "FRMEDP") {
    auto& entrada = linkageFrmmovcap();
    entrada.modo = "N";
    entrada.id = 0;
    entrada.fecha = fecha;
    auto r = h.open(nombre, "PLANTDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  // The entry of `lista` that begins with `codigo`, chosen.
  static void elegir(forms::Form& f, const char* lista, const std::string& codigo) {
    const auto& cbo = f.combo(lista);
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).rfind(codigo, 0) == 0) return forms::headless::chooseIndex(f, lista, i);
    ADD_FAILURE() << codigo << " no está en " << lista;
  }
  // The order "OP 125" and, after it, the given voucher types and warehouses.
  static void elegirOrden(forms::Form& f, const std::string& numero, const char* entrada = "EP",
                          const char* salida = "SP", const char* productos = "0005",
                          const char* materias = "0001") {
    const auto& cbo = f.combo("cboodp");
    for (int i = 0; i < cbo.listCount(); ++i)
      if (cbo.list(i).substr(6, 18).find(numero + " ") == 0) {
        forms::headless::chooseIndex(f, "cboodp", i);
        break;
      }
    elegir(f, "cbocome", entrada);
    elegir(f, "cbocoms", salida);
    elegir(f, "cbobode", productos);
    elegir(f, "cbobods", materias);
  }
  static void producir(forms::Form& f, int fila, const std::string& cantidad) {
    forms::headless::editCell(f, "TABMOV", fila, 4, cantidad);
  }
};

}  // namespace teskal::plant::testing
