// The day of a clerk who sends goods ahead of the invoice: from Ventas, a
// delivery note for the demo customer with a ream line and its delivery
// data; the note's totals follow its line; saved, it takes the reams out of
// the warehouse, keeps its delivery data, leaves its printout for the report
// program and no work rows behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/records/document_records.h"
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaRemisionTest : public DiaTest {
 protected:
  // The reams in warehouse 1 by the movements of the note's year.
  long long existencia() {
    return std::stoll(valor("SELECT CAST(IFNULL(SUM(det_cantidad), 0) AS SIGNED) FROM movinv_det_" +
                            ano_ + " WHERE det_cod = 'PA-001' AND det_bod = 1"));
  }
  std::string ano_ = "<ninguno>";
  long long antes_ = 0;
};

TEST_F(DiaRemisionTest, ADeliveryNoteWithALineAndItsDeliveryData) {
  auto menu = ingresar();
  ASSERT_TRUE(menu && menu->isOpen()) << mensajes();
  crearCliente(*menu);

  h.script("FRMENTREGA", [](Form& f) {
    hl::type(f, "TxtEntDir", "CARRERA 68 No. 13-40 BODEGA 3");
    hl::type(f, "TxtEntNom", "JULIÁN MORA");
    hl::click(f, "CMD-SALVAR");
  });
  h.script("FRMREMISION", [this](Form& f) {
    const std::size_t antes = h.messages.size();
    remisionDeDosResmas(f, "R-0001");
    ASSERT_EQ(mensajes(antes), "");
    // The box captioned "Sucursal" holds the customer's zone; checked, it
    // shows the zone's name, and the note goes under the zone's branch.
    EXPECT_EQ(f.label("lblsuc").caption(), "Sucursal");
    EXPECT_EQ(f.text("txtSuc").text(), "NORTE");
    hl::focus(f, "txtSuc");
    hl::press(f, vk::kReturn);
    EXPECT_EQ(f.label("LblNomZon").caption(), "BOGOTÁ NORTE");
    EXPECT_EQ(f.grid("TABMOV").rows(), 2);
    EXPECT_FALSE(f.text("TxtTOTAL").value().isZero());
    EXPECT_EQ(valor("SELECT tmp_suc FROM tmp_cabeza WHERE tmp_modulo = 'rem'"), "BOGOT");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_detalle_inv d JOIN tmp_cabeza c ON c.tmp_id = "
                    "d.tmp_id WHERE c.tmp_modulo = 'rem'"),
              "1");
    hl::click(f, "CMDENTA");
    EXPECT_EQ(lkEntregarA().direccion.trimmed(), "CARRERA 68 No. 13-40 BODEGA 3");
    ano_ = valor("SELECT YEAR(tmp_fecha) FROM tmp_cabeza WHERE tmp_modulo = 'rem'");
    antes_ = existencia();
    hl::click(f, "CMD-SALVAR");
    EXPECT_EQ(mensajes(antes), "");
    EXPECT_FALSE(f.isOpen());
  });
  auto ven = escritorioEn(*menu, "MNU-MOVFAC", "FRMVEN", "AMCBREM");
  ASSERT_TRUE(ven);
  hl::click(*ven, "CMD-NUEVO");
  ASSERT_EQ(h.count("FRMREMISION"), 1) << mensajes();
  ven->close();
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tmp_cabeza WHERE tmp_modulo = 'rem'"), "0");

  // The stored note: two reams out of warehouse 1, its delivery row, its printout.
  ASSERT_NE(ano_, "<ninguno>");
  EXPECT_EQ(existencia(), antes_ - 2);
  const std::string cab =
      valor("SELECT MAX(cab_id) FROM movinv_cab_" + ano_ + " WHERE cab_tip = 'RM' AND cab_nit = ?",
            {kCliente});
  EXPECT_EQ(
      valor("SELECT CONCAT(cab_suc, '|', cab_zon) FROM movinv_cab_" + ano_ + " WHERE cab_id = ?",
            {cab}),
      "BOGOT|NORTE");
  EXPECT_EQ(valor("SELECT CONCAT(det_cod, '|', det_bod, '|', det_cantidad) FROM movinv_det_" +
                      ano_ + " WHERE cab_id = ?",
                  {cab}),
            "PA-001|1|-2.0000");
  EXPECT_EQ(
      valor("SELECT CONCAT(ena_nom, '|', ena_dir) FROM movinv_ent_" + ano_ + " WHERE cab_id = ?",
            {cab}),
      "JULIÁN MORA|CARRERA 68 No. 13-40 BODEGA 3");
  std::vector<std::string> impresos;
  const fs::path carpeta = perfil_ / "temp" / "teskalkwx";
  if (fs::exists(carpeta))
    for (const auto& e : fs::directory_iterator(carpeta)) {
      if (e.path().extension() != ".KWD") continue;
      std::ifstream in(e.path());
      std::string primera;
      std::getline(in, primera);
      impresos.push_back(primera.substr(0, primera.find_last_not_of(" \r") + 1));
    }
  EXPECT_EQ(impresos, std::vector<std::string>{"TEMPLATE=REPORTES\\COMFACREM"});
}

}  // namespace
}  // namespace teskal::dia
