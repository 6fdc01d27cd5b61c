// A physical count on the demo company, driven through the forms headless:
// the administrator opens the inventory desk from the main menu, starts a
// count of the main warehouse, counts two products and generates the
// adjustment vouchers. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaConteoTest : public DiaTest {};

TEST_F(DiaConteoTest, ACountOfTheMainWarehouseAndItsAdjustments) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  const std::string y = anio();

  auto desk = inventario(*menu, "AMCBFIS");
  ASSERT_TRUE(desk) << mensajes();

  h.script("FRMFISICO", [&](Form& f) {
    elegir(f, "CboBod", "BODEGA PRINCIPAL");
    elegir(f, "CboCOMPENT", "AJE");
    elegir(f, "CboCOMPSAL", "AJS");
    hl::type(f, "TxtComenta", "Conteo sorpresa");
    Grid& g = f.grid("TABMOV");
    const struct { const char *codigo, *conteo; } lineas[] = {{"AS-001", "7"}, {"CF-002", "3"}};
    hl::focus(f, "TABMOV");
    hl::keyUp(f, vk::kInsert);
    for (const auto& l : lineas) {
      const int fila = g.rows() - 1;
      ASSERT_TRUE(hl::editCell(f, "TABMOV", fila, 1, l.codigo)) << mensajes();
      ASSERT_TRUE(hl::editCell(f, "TABMOV", fila, 4, l.conteo));
      hl::keyUp(f, vk::kEnd);
    }
    EXPECT_NE(f.text("TxtNum").text(), "0") << mensajes();
    h.messages.clear();
    hl::menu(f, "MnuGenAj");
    EXPECT_EQ(mensajes(), "[El proceso ha finalizado] ");
    hl::menu(f, "MNU-SALIR");
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(fis_codigo, ':', CAST(fis_c1 AS SIGNED)) ORDER BY "
                  "det_id) FROM movinv_det_fis d JOIN movinv_cab_fis c ON c.cab_id = d.cab_id "
                  "WHERE c.fis_comenta = 'Conteo sorpresa'"),
            "AS-001:7,CF-002:3");
  // Each line took its book stock at the count's date, so the adjustments
  // leave the main warehouse holding what was counted.
  const std::string fecha = valor(
      "SELECT DATE_FORMAT(fis_fecha, '%Y%m%d') FROM movinv_cab_fis WHERE fis_comenta = "
      "'Conteo sorpresa'");
  const auto saldo = [&](const char* producto) {
    data::Recordset rs(root(), "CALL sp_consulta_saldoinv_fecha(1, ?, ?, 1, ?)",
                       {std::stoi(fecha.substr(0, 4)), std::string(producto), fecha});
    return rs.eof() ? std::string("<ninguno>") : rs["tmp_saldo"].decimal().toString(0);
  };
  EXPECT_EQ(saldo("AS-001") + " " + saldo("CF-002"), "7 3") << mensajes();
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(fis_codigo, ':', fis_c1 - fis_saldo = "
                  "fis_diferencia) ORDER BY det_id) FROM movinv_det_fis d JOIN movinv_cab_fis c "
                  "ON c.cab_id = d.cab_id WHERE c.fis_comenta = 'Conteo sorpresa'"),
            "AS-001:1,CF-002:1")
      << "each difference is the count over the stock the line took";
  // The adjustments move stock only: the books take them by a general
  // voucher of the accountant's.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + y + " WHERE mov_tipo IN ('AJE', 'AJS')"),
            "0");
}

}  // namespace
}  // namespace teskal::dia
