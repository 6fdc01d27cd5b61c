// The batch-plant import on the demo company, driven through the forms
// headless as a person drives them: the administrator opens "Producción y
// Fabricación" from the main menu, "Importar ODP Velmoris" from its menu,
// reads the demo's plant workbook, types the times of a dispatch and the
// product of the one whose formula the company does not make, and keeps
// them provisionally; read again, the workbook brings them back. SQL only
// reads the results.
#include <cstdlib>
#include <string>
#include <utility>

#include "common/text/text_routines.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

// A fixture of its own, so the day runs in a process of its own.
class DiaImportacionPlantaTest : public DiaTest {
 protected:
  static std::string libro() {
    return (fs::path(std::getenv("TESKAL_DB_ROOT")) / "demo" / "remisiones_planta.xls").string();
  }
};

TEST_F(DiaImportacionPlantaTest, TheDemoWorkbookIsReadAndItsValuesKept) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-PRODUCCION");
  auto fab = abierto("FRMFAB");
  ASSERT_TRUE(fab) << mensajes();

  const auto remisiones = [](const Form& f) {
    std::string r;
    const auto& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i) {
      // A kept code comes back at its full width: its blanks are not seen.
      std::string codigo = g.textMatrix(i, 10);
      codigo.erase(codigo.find_last_not_of(' ') + 1);
      r += (i > 1 ? "," : "") + g.textMatrix(i, 1) + ":" + codigo;
    }
    return r;
  };
  h.script("FRMIMPOR", [&](Form& f) {
    h.files.push_back(libro());
    hl::click(f, "CMD-EXCEL");
    // The cancelled dispatch is left out; the 5000 PSI has no product.
    EXPECT_EQ(remisiones(f), "PL-2401:CR-3000,PL-2402:CR-4000,PL-2404:CR-3000,PL-2405:")
        << mensajes();
    EXPECT_TRUE(f.button("CMD-SALVAR").enabled());
    hl::clickCell(f, "TABMOV", 1, 1);
    EXPECT_EQ(f.grid("TABMOV1").rows(), 4);
    EXPECT_EQ(f.grid("TABMOV2").textMatrix(4, 1), "DISTRIBUIDORA EL PORVENIR S.A.S.");
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 12, "07:15"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, 13, "07:55"));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 4, 10, "CR-4000"));
    EXPECT_EQ(f.grid("TABMOV").textMatrix(4, 11), "CONCRETO");
    hl::click(f, "CMD-DISK");
  });
  hl::menu(*fab, "MnuImportaVelm");
  EXPECT_EQ(h.pendingScripts(), 0);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT_WS(':', id_xls, RTRIM(num_rem), RTRIM(codteskal), "
                  "RTRIM(hor_sal), RTRIM(hor_ent)) ORDER BY id_xls) FROM tmp_fab_importa WHERE "
                  "empresa = 1"),
            "101:PL-2401:CR-3000:07:15:07:55,102:PL-2402:CR-4000::,104:PL-2404:CR-3000::,"
            "105:PL-2405:CR-4000::");

  // Opened again, the same workbook comes back with what was kept.
  h.script("FRMIMPOR", [&](Form& f) {
    h.files.push_back(libro());
    hl::click(f, "CMD-EXCEL");
    EXPECT_EQ(remisiones(f), "PL-2401:CR-3000,PL-2402:CR-4000,PL-2404:CR-3000,PL-2405:CR-4000");
    EXPECT_EQ(f.grid("TABMOV").textMatrix(1, 13), "07:55");
  });
  hl::menu(*fab, "MnuImportaVelm");
  EXPECT_EQ(h.pendingScripts(), 0);
}

// The run: the four dispatches imported into the demo's day, each with its
// order, issue, entry, delivery note and voucher, and the one whose mixer
// stayed past the customer's hour with its mixer-time note; the person finds
// them in the desk's list, the delivery-note browser and the ledger's.
TEST_F(DiaImportacionPlantaTest, TheDemoWorkbookIsImported) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-PRODUCCION");
  auto fab = abierto("FRMFAB");
  ASSERT_TRUE(fab) << mensajes();
  const std::string y = anio();
  const auto proximo = [&](const char* tipo) {
    return std::stoi(
        valor("SELECT com_prox FROM mae_comprobantes WHERE empresa = 1 AND com_cod = ?", {tipo}));
  };
  const int op = proximo("OP"), rm = proximo("RM");

  h.script("FRMIMPOR", [&](Form& f) {
    h.files.push_back(libro());
    hl::click(f, "CMD-EXCEL");
    ASSERT_EQ(f.grid("TABMOV").rows(), 5) << mensajes();
    // PL-2401's mixer: 90 minutes from arrival to end, an hour allowed.
    for (const auto& [col, hora] : {std::pair{12, "07:15"}, std::pair{13, "07:55"},
                                    std::pair{14, "08:05"}, std::pair{15, "09:25"}})
      EXPECT_TRUE(hl::editCell(f, "TABMOV", 1, col, hora));
    EXPECT_TRUE(hl::editCell(f, "TABMOV", 4, 10, "CR-4000"));
    elegir(f, "cbobode", "0021");
    elegir(f, "cbobods", "0020");
    const std::size_t antes = h.messages.size();
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(antes), "[El proceso de importación se ha realizado con éxito] ");
  });
  hl::menu(*fab, "MnuImportaVelm");
  EXPECT_EQ(h.pendingScripts(), 0);

  const auto documentos = [&](const std::string& donde) {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT_WS(':', cab_tip, TRIM(cab_num), cab_odc) ORDER BY "
        "cab_id) FROM movinv_cab_" +
        y + " WHERE empresa = 1 AND cab_odc LIKE 'PL-24%' AND " + donde);
  };
  // One order and one delivery note a dispatch, in the workbook's order, and
  // PL-2401's mixer-time note numbered after its delivery note.
  const char* remisiones[] = {"PL-2401", "PL-2401", "PL-2402", "PL-2404", "PL-2405"};
  std::string ordenes, notas;
  for (int i = 0; i < 5; ++i) {
    if (i != 1)
      ordenes += (ordenes.empty() ? "OP:" : ",OP:") + std::to_string(op + (i ? i - 1 : 0)) + ":" +
                 remisiones[i];
    notas += (i ? ",RM:" : "RM:") + std::to_string(rm + i) + ":" + remisiones[i];
  }
  EXPECT_EQ(documentos("cab_tip = 'OP'"), ordenes);
  EXPECT_EQ(documentos("cab_tip = 'RM'"), notas);
  // The raw materials go out by the consumption type, the company's first by
  // code flagged for raw materials, not by the monitor's entry type.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(DISTINCT cab_tip) FROM movinv_cab_" + y +
                  " WHERE empresa = 1 AND cab_comenta LIKE 'AUT - CONSUMO DE MATERIAS PRIMAS%' "
                  "AND cab_odc LIKE 'PL-24%'"),
            "SP");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movinv_fab_importa WHERE empresa = 1 AND num LIKE "
                  "'PL-24%'"),
            "4");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_" + y +
                  " WHERE empresa = 1 AND mov_origen = 'fab' AND mov_tipo = 'EP' AND "
                  "mov_concepto LIKE '%PL-24%'"),
            "4");
  // Each voucher moves the raw materials' stock into the concrete's.
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(DISTINCT CONCAT(d.lmov_cta, IF(d.lmov_debito > 0, ' D', "
                  "' C')) ORDER BY d.lmov_cta) FROM movctb_cab_" +
                  y + " c JOIN movctb_det_" + y +
                  " d ON d.mov_id = c.id WHERE c.empresa = 1 AND c.mov_origen = 'fab' AND "
                  "c.mov_concepto LIKE '%PL-24%'"),
            "140505 C,143005 D");

  // The desk's month lists the orders.
  hl::click(*fab, "ChkMes");
  const auto listado = [](const Form& f, const char* grilla, int tipo, int num,
                          const std::string& t, const std::string& numero) {
    const auto& g = f.grid(grilla);
    for (int i = 1; i < g.rows(); ++i)
      if (common::recortar(g.textMatrix(i, tipo)) == t &&
          common::recortar(g.textMatrix(i, num)) == numero)
        return true;
    return false;
  };
  EXPECT_TRUE(listado(*fab, "TAB-MOVINV", 0, 1, "OP", std::to_string(op))) << mensajes();
  fab->close();

  // The delivery notes in the sales browser.
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven) << mensajes();
  for (int i : {0, 1, 4})
    EXPECT_TRUE(listado(*ven, "tabven", 1, 2, "RM", std::to_string(rm + i))) << i;
  ven->close();

  // The entries' vouchers in the ledger's month.
  hl::menu(*menu, "MNU-MOVCTB");
  auto ctb = abierto("FRMMOVCTB");
  ASSERT_TRUE(ctb) << mensajes();
  if (ctb->check("ChkMes").value() != 1) hl::click(*ctb, "ChkMes");
  const std::string ep = valor("SELECT TRIM(cab_num) FROM movinv_cab_" + y +
                               " WHERE cab_tip = 'EP' AND cab_odc = 'PL-2401'");
  EXPECT_TRUE(listado(*ctb, "TABMOV", 0, 1, "EP", ep)) << ep;
  ctb->close();
}

}  // namespace
}  // namespace teskal::dia
