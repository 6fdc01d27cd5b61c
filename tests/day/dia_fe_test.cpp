// The demo's administrator opens "Facturación Electrónica" from the main menu
// and goes over the month's electronic documents: support documents (none
// yet), the invoices by state, the payroll (none yet) and the documents received, filtered by
// state; marks a row; reads the settings; copies the newest numbering
// resolution onto the invoice type and checks the invoices' numbering. SQL
// only reads the results.
#include "tests/day/dia_fixture.h"
#include "tests/support/barra_menu.h"

namespace teskal::dia {
namespace {

class DiaFeTest : public DiaTest {
 protected:
  static std::vector<std::string> numeros(const Form& f) {
    std::vector<std::string> r;
    const Grid& g = f.grid("TABMOV");
    for (int i = 1; i < g.rows(); ++i) r.push_back(g.textMatrix(i, 2));
    return r;
  }
};

TEST_F(DiaFeTest, TheAdministratorGoesOverTheMonthsElectronicDocuments) {
  auto menu = ingresarAlMenu();
  ASSERT_TRUE(menu) << mensajes();
  hl::click(*menu, "CMD-FACELEC");
  auto fe = abierto("FRMFE");
  ASSERT_TRUE(fe);
  ASSERT_TRUE(fe->isOpen()) << mensajes();
  using V = std::vector<std::string>;
  // Nothing listed until the dates are typed.
  EXPECT_EQ(fe->text("TxtDesde").text(), "");
  EXPECT_EQ(numeros(*fe), V{});
  fechasDelMes(*fe);
  EXPECT_EQ(fe->text("TxtDesde").displayText(), "01/06/" + anio());
  // The first type by name: the support documents', none yet (each is built
  // from a payable, docs/einvoice_desk.md).
  EXPECT_EQ(fe->combo("cboCom").text().rfind("DSP", 0), 0u) << fe->combo("cboCom").text();
  EXPECT_EQ(numeros(*fe), V{});

  // Every invoice of the authority's range has its record: the accepted
  // ones, the invoicing reports' among them, and the voided one never sent.
  elegir(*fe, "cboCom", "FV");
  const V facturas{"990000000", "990000001", "990000002", "990000003"};
  EXPECT_EQ(numeros(*fe), facturas);
  hl::click(*fe, "optDian");
  EXPECT_EQ(numeros(*fe), (V{"990000001"}));
  hl::click(*fe, "optMail");
  EXPECT_EQ(numeros(*fe), V{});
  hl::click(*fe, "optTodos");
  EXPECT_EQ(numeros(*fe), facturas);
  // Their CUFE is the one their XML states.
  for (const char* id : {"9431", "9432"}) {
    data::Recordset cufe(root(), "CALL sp_fe_cufe(1, ?, ?)", {anio(), id});
    EXPECT_EQ(valor("SELECT fe_cufe FROM movinv_cab_fe WHERE cab_id = ?", {id}),
              cufe["cufe"].str());
  }
  EXPECT_EQ(fe->grid("TABMOV").textMatrix(1, 18), "1");
  EXPECT_TRUE(hl::editCell(*fe, "TABMOV", 2, 7, "1"));
  EXPECT_TRUE(fe->option("optMarca").value());

  elegir(*fe, "cboCom", "Proveedores");
  EXPECT_EQ(numeros(*fe), (V{"LOG-4512", "PAP-778"}));
  EXPECT_EQ(fe->grid("TABMOV").textMatrix(0, 4), "Nit Prov");
  EXPECT_FALSE(fe->option("optTodos").visible());
  // The month's payroll is not consolidated yet: it is the user's to send.
  elegir(*fe, "cboCom", "NM");
  EXPECT_EQ(numeros(*fe), V{});
  EXPECT_EQ(fe->grid("TABMOV").textMatrix(0, 4), "Nit Cli");

  h.script("FRMCONFIG", [](Form& c) {
    EXPECT_EQ(c.text("Txtsmtp").text(), "smtp.andinasuministros.com.co");
    EXPECT_EQ(c.text("TxtNav").text(), "C:\\Archivos de programa\\Navegador\\navegador.exe");
    EXPECT_EQ(c.text("Txtcertpwd1").displayText(), std::string(10, '*'));
    hl::menu(c, "MNU-SALIR");
  });
  hl::menu(*fe, "mnuConfig");

  elegir(*fe, "cboCom", "FV");
  hl::clickCell(*fe, "TABMOV", 1, 2);
  h.script("FRMDIANRESOL", [](Form& r) {
    ASSERT_EQ(r.grid("TABMOV").rows(), 3);
    EXPECT_EQ(r.grid("TABMOV").textMatrix(1, 0), "18760000001");
    hl::click(r, "cmd-salvar");
  });
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuVerResol");
  EXPECT_EQ(valor("SELECT CONCAT(com_fac_fec, ' ', com_fac_ven) FROM mae_comprobantes WHERE "
                  "empresa = 1 AND com_cod = 'FV'"),
            "20190119 20990119");
  h.script("FRMCTRLNUM", [](Form& n) {
    const Grid& g = n.grid("TABMOV");
    ASSERT_GE(g.rows(), 6);
    EXPECT_EQ(g.textMatrix(1, 1), "990000000");
    EXPECT_EQ(g.textMatrix(2, 1), "990000004");  // the invoicing reports' invoices too
    EXPECT_EQ(g.textMatrix(5, 0), "Faltantes");
    EXPECT_EQ(g.textMatrix(5, 1), "0");
  });
  teskal::testing::elegirDelMenuEmergente(h, *fe, "TABMOV", "mnuCtrlNum");
  EXPECT_EQ(mensajes(), "[El comprobante se ha actualizado con éxito] ");
  fe->close();
  menu->close();
}

}  // namespace
}  // namespace teskal::dia
