// The concepts form: a new concept under the company's next code (also when
// two users create one at once), a change, a code that vanished meanwhile,
// the checks; and the cost-centre accounts form: new, change, the credit
// account kept, an account outside the chart stored and then refused by the
// posting.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "common/records/lookup_records.h"
#include "common/text/list_items.h"
#include "payroll/nomina_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;
using common::Item;

constexpr const char* kGuardado = "El registro se ha guardado con éxito";

std::string entradaTipo(const std::string& nombre, const std::string& codigo) {
  return Item<512>().poner(1, 100, nombre).poner(200, 5, codigo).texto();
}

class MaestrosConceptosTest : public NominaTest {
 protected:
  void SetUp() override {
    NominaTest::SetUp();
    root().execute(
        "INSERT IGNORE INTO ref_nom_tipos (tnom_tip, tnom_nom) VALUES ('HEXT', 'Horas extras')");
  }
  void TearDown() override {
    root().execute("DELETE FROM ref_nom_tipos WHERE tnom_tip = 'HEXT'");
    NominaTest::TearDown();
  }
  std::shared_ptr<Form> abrir(const char* forma, const char* modo, const std::string& codigo) {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = 0;
    auto r = h.open(forma, "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  std::string concepto(int cod) {
    return valor(
        "SELECT CONCAT_WS('|', nconc_nom, nconc_tnom, nconc_tipo_cal, nconc_tipo_val, "
        "nconc_recurrente, nconc_nat, nconc_cta, nconc_valbase) FROM nom_mae_conc WHERE empresa "
        "= 1 AND nconc_cod = " +
        std::to_string(cod));
  }
  std::string cuentas(const char* centro, const char* tipo) {
    return valor(std::string("SELECT CONCAT(cen_ctb_deb, '|', cen_ctb_cre) FROM nom_mae_ctbcen "
                             "WHERE empresa = 1 AND cen_cod = '") +
                 centro + "' AND cen_tnom = '" + tipo + "'");
  }
};

TEST_F(MaestrosConceptosTest, ConceptoNuevoTomaElSiguienteCodigo) {
  auto f = abrir("FRMCONC", "N", "");
  EXPECT_EQ(f->caption(), "Conceptos de Pagos y Descuentos Nómina");
  EXPECT_EQ(f->text("TxtCod").text(), "0");
  EXPECT_FALSE(f->text("TxtValBase").enabled());
  EXPECT_FALSE(f->text("TxtCta").visible());
  // The kinds by name, each carrying its code at 200.
  ASSERT_GE(f->combo("CboTNom").listCount(), 15);
  hl::type(*f, "TxtNom", "HORAS EXTRAS NOCTURNAS   ");
  hl::choose(*f, "CboTNom", entradaTipo("Horas extras", "HEXT"));
  hl::click(*f, "OpManual");
  hl::click(*f, "OpTipHora");
  EXPECT_TRUE(f->text("TxtValBase").enabled());
  hl::type(*f, "TxtValBase", "2.5");
  hl::click(*f, "ChkRecu");
  hl::click(*f, "OpDed");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kGuardado);
  EXPECT_FALSE(f->isOpen());
  // The highest code is 99: the next is 100, whatever codes below are free.
  EXPECT_EQ(concepto(100), "HORAS EXTRAS NOCTURNAS|HEXT |M|H|1|-||2.5000");
  // The settlement pays the hour at its base in per cent.
  EXPECT_EQ(valor("SELECT nconc_horas_base FROM nom_mae_conc WHERE empresa = 1 AND nconc_cod = "
                  "100"),
            "250.00");

  // A company without concepts starts at 1, with a blank name allowed.
  enterCompany(usuario_, 2);  // as the login lets the user into it
  linkageEmpresa().codigo = 2;
  auto g = abrir("FRMCONC", "N", "");
  hl::choose(*g, "CboTNom", entradaTipo("Devengados", "DEV"));
  hl::click(*g, "MNU-SALVAR");
  EXPECT_EQ(valor("SELECT CONCAT(nconc_cod, '|', nconc_nom, '|', nconc_cta, '|', nconc_valbase) "
                  "FROM nom_mae_conc WHERE empresa = 2"),
            "1|||1.0000");
}

// An hours concept saved as a new user saves it, its base untouched, pays
// the ordinary hour: the settlement's hour base is stored with it (the legal
// surcharges by date are the settlement's).
// The name box takes any length; the save keeps the first 100 characters,
// letters of two bytes counted as one, with no busy pointer.
TEST_F(MaestrosConceptosTest, ElNombreGuardaSusPrimerosCienCaracteres) {
  std::string nombre;
  for (int i = 0; i < 60; ++i) nombre += "Ñ";
  const std::string escrito = nombre + std::string(45, 'B');
  auto f = abrir("FRMCONC", "N", "");
  hl::type(*f, "TxtNom", escrito);
  EXPECT_EQ(f->text("TxtNom").text(), escrito);
  hl::choose(*f, "CboTNom", entradaTipo("Devengados", "DEV"));
  h.pointers.clear();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.pointers.empty()) << "the save sets no pointer of its own";
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kGuardado);
  EXPECT_EQ(valor("SELECT nconc_nom FROM nom_mae_conc WHERE empresa = 1 AND nconc_cod = 100"),
            nombre + std::string(40, 'B'));
}

TEST_F(MaestrosConceptosTest, UnConceptoPorHorasGuardaSuBaseDeHora) {
  auto f = abrir("FRMCONC", "N", "");
  hl::type(*f, "TxtNom", "HORAS EXTRAS NOCTURNAS");
  hl::choose(*f, "CboTNom", entradaTipo("Devengados", "DEV"));
  hl::click(*f, "OpManual");
  hl::click(*f, "OpTipHora");
  EXPECT_EQ(f->text("TxtValBase").value(), Decimal(1));
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kGuardado);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', nconc_tipo_val, nconc_valbase, nconc_horas_base) FROM "
                  "nom_mae_conc WHERE empresa = 1 AND nconc_cod = 100"),
            "H|1.0000|100.00");
  // Changed to a value concept, the hour base stays as it was.
  h.messages.clear();
  auto g = abrir("FRMCONC", "E", "100");
  hl::click(*g, "OpTipValor");
  hl::click(*g, "CMD-SALVAR");
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', nconc_tipo_val, nconc_horas_base) FROM nom_mae_conc "
                  "WHERE empresa = 1 AND nconc_cod = 100"),
            "V|100.00");
  // Nothing checks the base: twelve hours' worth is stored as typed.
  h.messages.clear();
  auto k = abrir("FRMCONC", "E", "100");
  hl::click(*k, "OpTipHora");
  hl::type(*k, "TxtValBase", "12");
  hl::click(*k, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kGuardado);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', nconc_tipo_val, nconc_valbase, nconc_horas_base) FROM "
                  "nom_mae_conc WHERE empresa = 1 AND nconc_cod = 100"),
            "H|12.0000|1200.00");
}

// Salir hands back what the saves left: blanks and year "0000" once a save
// was tried, the caller's record untouched by a form closed otherwise.
TEST_F(MaestrosConceptosTest, SalirDevuelveElRegistroDeResultado) {
  const std::string antes = std::string(60, 'T') + std::string(20, 'C') + "XYS2024";
  variablesExternas().assign(antes);
  auto f = abrir("FRMCONC", "N", "");
  hl::click(*f, "CMD-SALVAR");  // refused: no kind chosen
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(variablesExternas().sub(1, 87), antes);
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(variablesExternas().sub(1, 87), std::string(83, ' ') + "0000");

  variablesExternas().assign(antes);
  auto g = abrir("FRMCONC", "N", "");
  hl::click(*g, "CMD-SALVAR");
  g->close();
  EXPECT_EQ(variablesExternas().sub(1, 87), antes);
}

// A second user's new concept, not yet committed, holds the company's
// concepts: this save waits for it and then takes the code after its code.
TEST_F(MaestrosConceptosTest, DosUsuariosCreandoALaVezTomanDosCodigos) {
  data::Connection otro(connectionText());
  otro.execute("START TRANSACTION");
  data::Recordset bloqueo(otro,
                          "SELECT nconc_cod FROM nom_mae_conc WHERE empresa = 1 ORDER BY "
                          "nconc_cod DESC LIMIT 1 FOR UPDATE");
  otro.execute(
      "INSERT INTO nom_mae_conc (empresa, nconc_cod, nconc_nom, nconc_tnom) VALUES (1, 100, "
      "'DEL OTRO USUARIO', 'DEV')");
  std::thread confirma([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    otro.execute("COMMIT");
  });
  auto f = abrir("FRMCONC", "N", "");
  hl::type(*f, "TxtNom", "MÍO");
  hl::choose(*f, "CboTNom", entradaTipo("Devengados", "DEV"));
  hl::click(*f, "CMD-SALVAR");
  confirma.join();
  EXPECT_EQ(h.messages.back().text, kGuardado);
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(nconc_cod, ':', nconc_nom) ORDER BY nconc_cod) "
                  "FROM nom_mae_conc WHERE empresa = 1 AND nconc_cod >= 100"),
            "100:DEL OTRO USUARIO,101:MÍO");
}

TEST_F(MaestrosConceptosTest, CambioYCodigoDesaparecido) {
  auto f = abrir("FRMCONC", "E", "51");
  EXPECT_EQ(f->text("TxtCod").text(), "51");
  EXPECT_EQ(f->text("TxtNom").text(), "APORTE PENSIÓN EMPLEADO");
  EXPECT_TRUE(f->option("OpDed").value());
  EXPECT_EQ(common::posiciones(f->combo("CboTNom").text(), 200, 5), "DED  ");
  hl::type(*f, "TxtNom", "PENSIÓN OBLIGATORIA");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, kGuardado);
  // The hidden account is written back as stored; the kind at its five
  // characters.
  EXPECT_EQ(concepto(51), "PENSIÓN OBLIGATORIA|DED  |A|V|0|-|238030|0.0000");

  // Another user deletes the concept while it is open: the save adds it
  // again, as a code that does not exist is added.
  h.messages.clear();
  auto g = abrir("FRMCONC", "E", "70");
  root().execute("DELETE FROM nom_mae_conc WHERE empresa = 1 AND nconc_cod = 70");
  hl::type(*g, "TxtNom", "INCAPACIDAD");
  hl::click(*g, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kGuardado);
  EXPECT_FALSE(g->isOpen());
  EXPECT_EQ(concepto(70).rfind("INCAPACIDAD|", 0), 0u) << concepto(70);
}

TEST_F(MaestrosConceptosTest, ConceptoRechazaSinTipoONumeroInvalido) {
  struct Caso {
    const char* nombre;
    const char* base;
    bool tipo;
    const char* mensaje;
    bool cajaRehusa;  // the number box refuses the text at the first click
  };
  for (const Caso& c : {Caso{"sin tipo", "1", false, "Debe seleccionar un Tipo de Concepto", false},
                        Caso{"base con coma decimal", "2,5", true, nullptr, true}}) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto f = abrir("FRMCONC", "N", "");
    if (c.tipo) hl::choose(*f, "CboTNom", entradaTipo("Devengados", "DEV"));
    hl::click(*f, "OpTipHora");
    hl::type(*f, "TxtValBase", c.base);
    // The box says so and keeps the focus until the text is mended: a second
    // click is refused too, without a second message.
    if (c.cajaRehusa) {
      EXPECT_ANY_THROW(hl::click(*f, "CMD-SALVAR"));
      EXPECT_ANY_THROW(hl::click(*f, "CMD-SALVAR"));
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].title, "Teskal");
      EXPECT_NE(h.messages[0].text.find(c.base), std::string::npos) << h.messages[0].text;
    } else {
      hl::click(*f, "CMD-SALVAR");
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
    }
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_mae_conc WHERE empresa = 1"), "6");
    f->close();
  }
}

TEST_F(MaestrosConceptosTest, CentroNuevoYCambioConservanLaCuentaCredito) {
  auto f = abrir("FRMCEN", "N", "");
  EXPECT_EQ(f->caption(), "Centros de Costo Nómina");
  EXPECT_EQ(f->combo("CboCen").toolTip(), "Seleccione el Centro de Costos a dar parámetros");
  EXPECT_EQ(f->text("TxtCTA").toolTip(),
            "Cuenta débito para los conceptos del tipo en el centro de costos");
  // The company's centres by name.
  ASSERT_EQ(f->combo("CboCen").listCount(), 2);
  EXPECT_EQ(f->combo("CboCen").list(0), entradaTipo("ADMINISTRACIÓN", "10"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un Centro de Costos");
  hl::choose(*f, "CboCen", entradaTipo("PLANTA", "20"));
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "Debe seleccionar un Tipo de Concepto");
  hl::choose(*f, "CboTNom", entradaTipo("Neto a pagar", "NETO"));
  // The box takes more than the column: the first 20 characters are stored,
  // blank-padded like every text of the row.
  hl::type(*f, "TxtCTA", "2505051234567890ABCDEFGHI");
  EXPECT_EQ(f->text("TxtCTA").text(), "2505051234567890ABCDEFGHI");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, kGuardado);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(cuentas("20", "NETO"), "2505051234567890ABCD|" + std::string(20, ' '));
  EXPECT_EQ(valor("SELECT CONCAT('[', cen_cod, '][', cen_tnom, ']') FROM nom_mae_ctbcen WHERE "
                  "empresa = 1 AND cen_cod = '20' AND cen_tnom = 'NETO'"),
            "[20   ][NETO ]");

  // A change: the key fixed, the debit account shown, the credit kept.
  auto g = abrir("FRMCEN", "E", "10   NETO ");
  EXPECT_FALSE(g->combo("CboCen").enabled());
  EXPECT_EQ(common::posiciones(g->combo("CboTNom").text(), 200, 5), "NETO ");
  EXPECT_EQ(g->label("LblCTA").caption(), "Cuenta Contable");
  hl::type(*g, "TxtCTA", "237005");
  hl::click(*g, "MNU-SALVAR");
  EXPECT_EQ(cuentas("10", "NETO"), "237005              |250510");

  // A new row over a stored key changes its debit only.
  auto n = abrir("FRMCEN", "N", "");
  hl::choose(*n, "CboCen", entradaTipo("ADMINISTRACIÓN", "10"));
  hl::choose(*n, "CboTNom", entradaTipo("Neto a pagar", "NETO"));
  hl::type(*n, "TxtCTA", "250510");
  hl::click(*n, "CMD-SALVAR");
  EXPECT_EQ(cuentas("10", "NETO"), "250510              |250510");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_mae_ctbcen WHERE cen_cod = '10' AND cen_tnom = "
                  "'NETO'"),
            "1");

  // Salir hands back the result record: blanks, and the year "0000" once a
  // save was tried.
  variablesExternas().assign(std::string(87, 'x'));
  auto s = abrir("FRMCEN", "N", "");
  hl::click(*s, "CMD-SALVAR");
  hl::menu(*s, "MNU-SALIR");
  EXPECT_FALSE(s->isOpen());
  EXPECT_EQ(variablesExternas().str(), std::string(83, ' ') + "0000");
}

// An account that is not in the chart is stored as typed; the posting of the
// settlement then refuses it, naming the employee and the concept.
// A centre whose code is blank is a chosen entry like any other.
TEST_F(MaestrosConceptosTest, UnCentroDeCodigoEnBlancoSeGuarda) {
  root().execute("INSERT INTO mae_centros (empresa, cod, nombre) VALUES (1, '', 'GENERAL')");
  auto f = abrir("FRMCEN", "N", "");
  hl::choose(*f, "CboCen", entradaTipo("GENERAL", ""));
  hl::choose(*f, "CboTNom", entradaTipo("Neto a pagar", "NETO"));
  hl::type(*f, "TxtCTA", "250505");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, kGuardado);
  EXPECT_EQ(cuentas("", "NETO"), "250505              |" + std::string(20, ' '));
}

TEST_F(MaestrosConceptosTest, CuentaFueraDelPlanSeGuardaYLaContabilizacionLaRechaza) {
  auto f = abrir("FRMCEN", "N", "");
  hl::choose(*f, "CboCen", entradaTipo("PLANTA", "20"));
  hl::choose(*f, "CboTNom", entradaTipo("Devengados", "DEV"));
  hl::type(*f, "TxtCTA", "519999");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, kGuardado);
  EXPECT_EQ(cuentas("20", "DEV"), "519999              |" + std::string(20, ' '));

  auto nom = h.open("FRMNOM", "PAYDESK.DLL");
  ASSERT_TRUE(nom);
  hl::click(*nom.form, "AMCLIQNOM");
  const auto& g = nom.form->grid("TABMOV");
  for (int fila = 1; fila < g.rows(); ++fila)
    if (g.textMatrix(fila, 0) == "101") hl::clickCell(*nom.form, "TABMOV", fila, 1);
  h.popupChoices.push_back("MnuCtbNom");
  hl::mouseUp(*nom.form, "TABMOV", mouse::kRight);
  const std::string m = h.messages.back().text;
  EXPECT_NE(m.find("La cuenta 519999 del concepto 1 SUELDO BÁSICO del empleado 1002 BETO GIL no "
                   "está en el plan de cuentas de 2024"),
            std::string::npos)
      << m;
  EXPECT_EQ(valor("SELECT COUNT(*) FROM movctb_cab_2024"), "0");
}

}  // namespace
}  // namespace teskal::payroll
