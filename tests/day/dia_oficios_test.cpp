// A day in the companies of particular trades of the demo: the administrator
// chooses each one at login and opens its trade's masters from "Maestros":
// the travel agency's distribution systems and destinations, the rental's
// contracts with their machines, the sterilisation centre's instruments and
// the building's unit models and units; on the demo company, a production
// state. SQL only reads the results.
#include "tests/day/dia_fixture.h"

namespace teskal::dia {
namespace {

class DiaOficiosTest : public DiaTest {
 protected:
  std::shared_ptr<Form> maestros(MNUCTB& menu) {
    hl::menu(menu, "MNU-MAESTRO");
    auto mae = abierto("FRMMAE");
    EXPECT_TRUE(mae);
    return mae;
  }
  static std::vector<std::string> codigos(const Form& mae) {
    std::vector<std::string> r;
    const auto& g = mae.grid("TAB-MAE");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, 0));
    return r;
  }
  // Edit on the row of that code, the record form checked by `revisar`.
  void editar(Form& mae, const char* form, const std::string& codigo,
              std::function<void(Form&)> revisar) {
    const int fila = filaDeMaestro(mae, codigo);
    ASSERT_GT(fila, 0) << codigo;
    h.script(form, std::move(revisar));
    hl::clickCell(mae, "TAB-MAE", fila, 0);
    const int antes = h.count(form);
    hl::click(mae, "AMCButton7");
    EXPECT_EQ(h.count(form), antes + 1) << form << " " << mensajes();
  }
  // The trade buttons a company sees, among those of every trade.
  static std::vector<std::string> botonesDeOficio(const Form& mae) {
    std::vector<std::string> r;
    for (const char* b : {"AMCButton20", "AMCButton21", "AMCButton27", "AMCButton28", "AMCButton29",
                          "AMCButton23", "AMCButton24"})
      if (mae.control(b).visible()) r.push_back(b);
    return r;
  }
};

using Lista = std::vector<std::string>;

TEST_F(DiaOficiosTest, TheTravelAgencysDistributionSystemsTripTypesAndDestinations) {
  auto menu = ingresarEn("11");
  auto mae = maestros(*menu);
  ASSERT_TRUE(mae);
  EXPECT_EQ(botonesDeOficio(*mae),
            (Lista{"AMCButton27", "AMCButton28", "AMCButton29", "AMCButton23", "AMCButton24"}));
  hl::click(*mae, "AMCButton27");
  // The numbered codes are the ones the ticket dialog lists.
  EXPECT_EQ(codigos(*mae), (Lista{"1", "2", "AMA", "SAB", "TRP"}));
  editar(*mae, "FRMMAEGDS", "TRP",
         [](Form& f) { EXPECT_EQ(f.text("TXT-NOM").text(), "TRAVELPORT"); });
  hl::click(*mae, "AMCButton28");
  EXPECT_EQ(codigos(*mae).size(), 3u);
  editar(*mae, "FRMMAETIPV", "CRU",
         [](Form& f) { EXPECT_EQ(f.text("TXT-NOM").text(), "CRUCERO"); });

  // A new destination of the agency's own.
  hl::click(*mae, "AMCButton29");
  EXPECT_EQ(codigos(*mae).size(), 4u);
  h.script("FRMMAEDEST", [](Form& f) {
    hl::type(f, "TXT-COD", "PUJ");
    hl::type(f, "TXT-NOM", "PUNTA CANA");
    hl::click(f, "AMCButton1");
  });
  const std::size_t antes = h.messages.size();
  hl::click(*mae, "AMCButton6");
  EXPECT_EQ(mensajes(antes), "[El registro se ha guardado con éxito] ");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(empresa) FROM mae_destino WHERE cod = 'PUJ'"), "11");
  EXPECT_GT(filaDeMaestro(*mae, "PUJ"), 0);
  mae->close();
}

TEST_F(DiaOficiosTest, TheRentalsContractsWithTheirMachines) {
  auto menu = ingresarEn("12");
  auto mae = maestros(*menu);
  ASSERT_TRUE(mae);
  EXPECT_EQ(botonesDeOficio(*mae), (Lista{"AMCButton20", "AMCButton23", "AMCButton24"}));
  hl::click(*mae, "AMCButton20");
  // By the customer's name: the contract without a customer first.
  EXPECT_EQ(codigos(*mae), (Lista{"1002", "1001"}));
  EXPECT_EQ(mae->grid("TAB-MAE").textMatrix(2, 1), "DISTRIBUIDORA EL PORVENIR S.A.S.");
  editar(*mae, "FRMMAELUMB", "1001", [](Form& f) {
    EXPECT_EQ(f.text("TXT-COD").text(), "1001");
    EXPECT_EQ(f.combo("CboTipo").text(), "Arrendamiento");
    const auto& g = f.grid("VSFLEXEQ");
    std::vector<std::string> series;
    for (int r = 1; r < g.rows(); ++r)
      for (int c = 0; c < g.cols(); ++c)
        if (g.textMatrix(r, c).starts_with("LMN-")) series.push_back(g.textMatrix(r, c));
    EXPECT_EQ(series, (Lista{"LMN-20-0457", "LMN-30-0118"}));
  });
  mae->close();
}

TEST_F(DiaOficiosTest, TheSterilisationCentresInstruments) {
  auto menu = ingresarEn("13");
  auto mae = maestros(*menu);
  ASSERT_TRUE(mae);
  EXPECT_EQ(botonesDeOficio(*mae), (Lista{"AMCButton21", "AMCButton23", "AMCButton24"}));
  hl::click(*mae, "AMCButton21");
  EXPECT_EQ(codigos(*mae), (Lista{"PK14", "SC03", "TM16"}));
  editar(*mae, "FRMMAEQUOV", "TM16", [](Form& f) {
    EXPECT_EQ(f.text("TXT-NOM").text(), "TIJERA METZENBAUM 16 CM");
    EXPECT_EQ(f.text("TXT-FREC").value(), Decimal(30));
  });
  mae->close();
}

// The centre's inventory desk shows its kits; the kit form lists the kit's
// components and the lots they can be filled from.
TEST_F(DiaOficiosTest, TheSterilisationCentresKitsAndTheirLots) {
  auto menu = ingresarEn("13");
  auto desk = inventario(*menu);
  ASSERT_TRUE(desk) << mensajes();
  ASSERT_TRUE(desk->pictureButton("AMCBKIT").visible());
  hl::click(*desk, "AMCBKIT");
  EXPECT_EQ(desk->grid("tabinv").rows(), 2) << "el kit K-001 de la central";
  const auto fila = [](const Form& f, const char* grilla, int columna, const std::string& texto) {
    const auto& g = f.grid(grilla);
    for (int i = 1; i < g.rows(); ++i)
      if (g.textMatrix(i, columna) == texto) return i;
    return -1;
  };
  Lista lotes;
  h.script("FRMKIT", [&](Form& f) {
    elegir(f, "CboKit", "KIT DE PRIMEROS AUXILIOS");
    elegir(f, "CboBod", "BODEGA PRINCIPAL");
    const int guantes = fila(f, "TABKIT1", 0, "LS-001");
    ASSERT_GT(guantes, 0);
    hl::clickCell(f, "TABKIT1", guantes, 0);
    const auto& g = f.grid("TABKIT3");
    for (int i = 1; i < g.rows(); ++i) lotes.push_back(g.textMatrix(i, 1));
    hl::closeBox(f);
  });
  hl::click(*desk, "CMD-NUEVO");
  EXPECT_EQ(h.pendingScripts(), 0) << mensajes();
  std::sort(lotes.begin(), lotes.end());
  EXPECT_EQ(lotes, (Lista{"GN-2401", "GN-2402"}));
  hl::closeBox(*desk);
}

TEST_F(DiaOficiosTest, TheBuildingsUnitModelsAndUnitsByTower) {
  auto menu = ingresarEn("14");
  auto mae = maestros(*menu);
  ASSERT_TRUE(mae);
  EXPECT_EQ(botonesDeOficio(*mae), (Lista{"AMCButton23", "AMCButton24"}));
  hl::click(*mae, "AMCButton23");
  EXPECT_EQ(codigos(*mae), (Lista{"AP72", "PQ12"}));
  editar(*mae, "FRMMAECOE", "PQ12", [](Form& f) {
    EXPECT_TRUE(f.combo("CBO-TIPO").text().starts_with("Parqueadero"));
    EXPECT_EQ(f.text("TXT-COE").value(), Decimal::fromString("0.25"));
  });
  hl::click(*mae, "AMCButton24");
  EXPECT_TRUE(mae->control("CMD-INMWIZ").visible());
  elegir(*mae, "CBO-CAT", "TORRE A");
  EXPECT_EQ(codigos(*mae), (Lista{"TA101", "TA102", "TAP01"}));
  mae->close();
}

// On the demo company: a production state changed from its category, its
// colours, users and a parameter's values kept.
TEST_F(DiaOficiosTest, AProductionStateOfTheDemoCompany) {
  auto menu = ingresar();
  auto mae = maestros(*menu);
  ASSERT_TRUE(mae);
  hl::click(*mae, "AMCButton26");
  ASSERT_GT(filaDeMaestro(*mae, "2"), 0) << mensajes();
  editar(*mae, "FRMMAEPRES", "2", [this](Form& f) {
    EXPECT_EQ(f.text("TXT-NOM").text(), "EMPAQUE");
    const auto& fam = f.get<ListBox>("LstFam");
    int marcadas = 0;
    for (int i = 0; i < fam.listCount(); ++i) marcadas += fam.selected(i) ? 1 : 0;
    EXPECT_EQ(marcadas, 2);
    h.colors.push_back(0x00AA00);
    hl::click(f, "Colorpik");
    const auto& usu = f.get<ListBox>("LstUsu");
    ASSERT_EQ(usu.listCount(), 1);  // the administrator
    hl::mark(f, "LstUsu", 0, true);
    hl::type(f, "TXT-NOM", "EMPAQUE Y ROTULADO");
    hl::click(f, "CMD-SALVAR");
  });
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', estp_nom, HEX(estp_col)) FROM mae_produccion_estados "
                  "WHERE empresa = 1 AND estp_cod = 2"),
            "EMPAQUE Y ROTULADO|AA00");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(estpf_usr) FROM mae_produccion_estadosusr WHERE "
                  "estpf_cod = 2"),
            "admin");
  EXPECT_EQ(mae->grid("TAB-MAE").textMatrix(filaDeMaestro(*mae, "2"), 1), "EMPAQUE Y ROTULADO");
  mae->close();
}

}  // namespace
}  // namespace teskal::dia
