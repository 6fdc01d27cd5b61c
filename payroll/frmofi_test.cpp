// The official data form: a new year prefilled from the reference rows in
// force on its 1 January, the official value beside a box that differs, the
// save and a reload giving what was shown, the incapacity bands, the mail
// password, the provision rates' six decimals, the checks, a failure leaving
// nothing, and "Fechas de Pago".
#include <gtest/gtest.h>

#include <string>

#include "common/records/lookup_records.h"
#include "payroll/nomina_fixture.h"
#include "payroll/payroll_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/secret_box.h"
#include "platform/records/decimal.h"

namespace teskal::payroll {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kGuardadoOfi = "El registro se ha guardado con éxito";
constexpr const char* kClave = "Clave'2025\\x";

// The boxes a save writes and a reload shows again (the password apart).
constexpr const char* kCajasOfi[] = {
    "TxtHI",     "TxtHF",     "txtHMes", "TxtSM",      "TxtST",       "TxtSTL",      "TxtSMI",
    "TxtFP",     "Txtuvt",    "Txtsena", "TxtNitSena", "Txticbf",     "TxtNitICBF",  "Txtccf",
    "TxtNitCCF", "TxtNitARL", "Txtexcl", "Txtces",     "Txtpri",      "Txtvac",      "Txtint",
    "Txtsal1",   "Txtsal2",   "Txtpen1", "Txtpen2",    "TxtMailHost", "TxtMailPort", "TxtMailUsr"};

class FrmOfiTest : public NominaTest {
 protected:
  void SetUp() override {
    NominaTest::SetUp();
    root().execute("DROP TRIGGER IF EXISTS t_falla_incap");
    root().execute("DELETE FROM nom_fijos_incap");
    root().execute(
        "INSERT INTO nom_fijos (empresa, ano, sal_minimo, aux_trans, val_uvt, nit_sena, mail_host, "
        "mail_port, mail_usr, mail_pwd) VALUES (1, 2025, 1423500, 200000, 49799, 899999034, "
        "'smtp.andinas.co', '465', 'nomina@andinas.co', ?)",
        {os::sealSecret(kClave)});
    root().execute(
        "INSERT INTO nom_fijos_incap (empresa, ano, inc_id, inc_tipo, inc_dia_desde, "
        "inc_dia_hasta, inc_pct_pago, inc_pct_cobro, inc_tercero) VALUES (1, 2025, 1, 'INC', 1, "
        "2, 100, 0, 0), (1, 2025, 2, 'INC', 3, 90, 66.67, 66.67, 800100100)");
  }
  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS t_falla_incap");
    NominaTest::TearDown();
  }
  std::shared_ptr<Form> abrir(const char* modo, int ano) {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = "";
    variablesAEnviar().ano = ano;
    auto r = h.open("FRMOFI", "PAYDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // A new year typed and confirmed.
  std::shared_ptr<Form> nuevo(int ano) {
    auto f = abrir("N", 0);
    hl::type(*f, "TxtAno", std::to_string(ano));
    hl::focus(*f, "TxtHI");
    return f;
  }
  // A box's number against the reference's.
  void mismoNumero(Form& f, const char* caja, const std::string& sql) {
    const auto enCaja = Decimal::parse(f.text(caja).text());
    const auto enRef = Decimal::parse(valor(sql));
    ASSERT_TRUE(enCaja && enRef) << caja << " " << f.text(caja).text();
    EXPECT_EQ(*enCaja, *enRef) << caja << " " << f.text(caja).text();
  }
  std::string incapacidades(int empresa, int ano) {
    return valor(
        "SELECT GROUP_CONCAT(CONCAT_WS(':', inc_id, inc_tipo, inc_dia_desde, "
        "inc_dia_hasta, inc_pct_pago, inc_pct_cobro, inc_tercero) ORDER BY inc_id "
        "SEPARATOR ' ') FROM nom_fijos_incap WHERE empresa = " +
        std::to_string(empresa) + " AND ano = " + std::to_string(ano));
  }
  // Every text the form shows: captions, boxes and cells.
  std::string pantalla(Form& f) {
    std::string s;
    for (const char* c : kCajasOfi) s += f.text(c).text() + "\n";
    s += f.text("TxtMailPwd").text() + "\n";
    const auto& g = f.grid("TABINCAP");
    for (int r = 0; r < g.rows(); ++r)
      for (int c = 0; c < g.cols(); ++c) s += g.textMatrix(r, c) + "\n";
    return s;
  }
};

TEST_F(FrmOfiTest, UnAnoNuevoSeLlenaConLosValoresOficiales) {
  struct Caso {
    int ano;
    const char* nocturno;
    const char* horasMes;
  };
  enterCompany(usuario_, 2);    // as the login lets the user into it
  linkageEmpresa().codigo = 2;  // a company without official data
  for (const Caso& c : {Caso{2025, "21:00", "230"}, Caso{2026, "19:00", "220"}}) {
    SCOPED_TRACE(c.ano);
    auto f = nuevo(c.ano);
    const std::string a = std::to_string(c.ano);
    const std::string d = "'" + a + "-01-01'";
    const std::string vigente = " AND vigencia_desde <= " + d +
                                " AND (vigencia_hasta IS NULL OR vigencia_hasta >= " + d + ")";
    mismoNumero(*f, "TxtSM", "SELECT smmlv_cop FROM ref_nom_salario_minimo WHERE anio = " + a);
    mismoNumero(*f, "TxtST",
                "SELECT auxilio_transporte_cop FROM ref_nom_salario_minimo WHERE anio = " + a);
    mismoNumero(*f, "Txtuvt", "SELECT valor FROM ref_uvt WHERE anio = " + a);
    for (const auto& [caja, codigo] : {std::pair{"Txtsal1", "SALUD-EMPLEADOR"},
                                       {"Txtsal2", "SALUD-TRABAJADOR"},
                                       {"Txtpen1", "PENSION-EMPLEADOR"},
                                       {"Txtpen2", "PENSION-TRABAJADOR"},
                                       {"Txtsena", "SENA-EMPLEADOR"},
                                       {"Txticbf", "ICBF-EMPLEADOR"},
                                       {"Txtccf", "CCF-EMPLEADOR"}})
      mismoNumero(*f, caja,
                  std::string("SELECT tarifa_porcentaje FROM ref_nom_aportes WHERE codigo = '") +
                      codigo + "'" + vigente);
    for (const auto& [caja, codigo] : {std::pair{"Txtces", "CESANTIAS"},
                                       {"Txtpri", "PRIMA-SERVICIOS"},
                                       {"Txtvac", "VACACIONES"},
                                       {"Txtint", "INTERESES-CESANTIAS"}})
      mismoNumero(*f, caja,
                  std::string("SELECT TRUNCATE(tarifa_porcentaje, 4) FROM ref_nom_prestaciones "
                              "WHERE codigo = '") +
                      codigo + "'" + vigente);
    EXPECT_EQ(f->text("TxtSTL").text(), "2");
    EXPECT_EQ(f->text("TxtSMI").text(), "10");
    EXPECT_EQ(f->text("TxtFP").text(), "30");
    EXPECT_EQ(f->text("Txtexcl").text(), "10");
    EXPECT_EQ(f->text("TxtHI").text(), "06:00");
    EXPECT_EQ(f->text("TxtHF").text(), c.nocturno);
    EXPECT_EQ(f->text("txtHMes").text(), c.horasMes);
    // Nothing differs from the reference: no official value shown.
    EXPECT_FALSE(f->label("LblOfTxtsena").visible());
    // A typed rate that differs shows the official one; the save is not blocked.
    hl::type(*f, "Txtsena", "3");
    EXPECT_TRUE(f->label("LblOfTxtsena").visible());
    EXPECT_EQ(f->label("LblOfTxtsena").caption(), "valor oficial: 2");
    hl::type(*f, "TxtHF", "20:00");
    EXPECT_EQ(f->label("LblOfTxtHF").caption(), std::string("valor oficial: ") + c.nocturno);
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(h.messages.back().text, kGuardadoOfi);
    EXPECT_EQ(valor("SELECT CONCAT_WS('|', ap_sena, hor_fin_d, hor_mes, aux_trans_lim) FROM "
                    "nom_fijos WHERE empresa = 2 AND ano = " +
                    a),
              std::string("3.0000|20:00|") + c.horasMes + ".00|2.00");
  }
}

// What a save wrote, a reload shows as it was shown; the stored rates keep
// their six decimals unless edited; the bands go with the row.
TEST_F(FrmOfiTest, GuardarYVolverAAbrirMuestraLoMismo) {
  root().execute("UPDATE nom_fijos SET cp_ces = 8.333333 WHERE empresa = 1 AND ano = 2025");
  auto f = abrir("E", 2025);
  EXPECT_EQ(f->text("TxtAno").text(), "2025");
  EXPECT_TRUE(f->text("TxtAno").readOnly());
  EXPECT_EQ(f->text("Txtces").text(), "8.3333");
  EXPECT_EQ(f->text("TxtNitSena").text(), "899999034");
  ASSERT_EQ(f->grid("TABINCAP").rows(), 4);  // titles, two bands, a blank row
  EXPECT_EQ(f->grid("TABINCAP").textMatrix(2, 4), "66.67");
  hl::type(*f, "TxtSM", "1423600");
  hl::type(*f, "Txtpri", "8.5000");
  hl::editCell(*f, "TABINCAP", 3, 0, "3");
  hl::editCell(*f, "TABINCAP", 3, 1, "LMA");
  hl::editCell(*f, "TABINCAP", 3, 2, "1");
  hl::editCell(*f, "TABINCAP", 3, 3, "126");
  hl::editCell(*f, "TABINCAP", 3, 4, "100.00");
  hl::editCell(*f, "TABINCAP", 3, 5, "0.00");
  hl::editCell(*f, "TABINCAP", 3, 6, "0");
  EXPECT_EQ(f->grid("TABINCAP").rows(), 5);
  const std::string mostrado = pantalla(*f);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, kGuardadoOfi);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', sal_minimo, cp_ces, cp_pri) FROM nom_fijos WHERE "
                  "empresa = 1 AND ano = 2025"),
            "1423600.00|8.333333|8.500000");
  EXPECT_EQ(incapacidades(1, 2025),
            "1:INC:1:2:100.00:0.00:0 2:INC:3:90:66.67:66.67:800100100 3:LMA:1:126:100.00:0.00:0");
  auto g = abrir("E", 2025);
  EXPECT_EQ(pantalla(*g), mostrado);

  // A new year starts from the bands of the year before.
  g->close();
  auto n = nuevo(2026);
  EXPECT_EQ(n->grid("TABINCAP").textMatrix(3, 1), "LMA");
  hl::click(*n, "CMD-SALVAR");
  EXPECT_EQ(incapacidades(1, 2026), incapacidades(1, 2025));
}

// The stored password never comes back: a placeholder stands for it, a save
// without a new one keeps it, a typed one is sealed; neither shows anywhere.
TEST_F(FrmOfiTest, LaClaveDelCorreoSeGuardaSellada) {
  const std::string sellada =
      valor("SELECT mail_pwd FROM nom_fijos WHERE empresa = 1 AND ano = 2025");
  auto f = abrir("E", 2025);
  EXPECT_EQ(f->text("TxtMailPwd").passwordChar(), '*');
  EXPECT_EQ(pantalla(*f).find("Clave"), std::string::npos);
  EXPECT_FALSE(f->text("TxtMailPwd").text().empty());
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(valor("SELECT mail_pwd FROM nom_fijos WHERE empresa = 1 AND ano = 2025"), sellada);

  auto g = abrir("E", 2025);
  hl::type(*g, "TxtMailPwd", "Nueva.2025");
  hl::click(*g, "CMD-SALVAR");
  const std::string nueva =
      valor("SELECT mail_pwd FROM nom_fijos WHERE empresa = 1 AND ano = 2025");
  EXPECT_EQ(nueva.find("Nueva"), std::string::npos);
  EXPECT_EQ(os::openSecret(nueva), "Nueva.2025");
  for (const auto& m : h.messages) EXPECT_EQ(m.text.find("Nueva"), std::string::npos);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM aud_log WHERE INSTR(descripcion, 'Nueva') > 0"), "0");
}

TEST_F(FrmOfiTest, RechazaLoQueNoEsNumeroYNoDejaNadaAlFallar) {
  struct Caso {
    const char* nombre;
    const char* caja;
    const char* texto;
    const char* mensaje;
    bool cajaRehusa;  // a number box that refuses the text at the first click
  };
  for (const Caso& c : {
           Caso{"tarifa con coma", "Txtsena", "2,5", "El campo SENA no es un número", true},
           Caso{"letras", "TxtSM", "1.4M", "El campo Salario Mínimo Legal no es un número", true},
           Caso{"año de cinco dígitos", "TxtAno", "20260",
                "El Año debe tener cuatro dígitos, entre 1900 y 2099", false},
           Caso{"hora", "TxtHF", "8pm", "La Hora Final debe ser una hora como 06:00", false},
       }) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto f = nuevo(2026);
    hl::type(*f, c.caja, c.texto);
    // The box says so and keeps the focus; a second click reaches the save's own check.
    if (c.cajaRehusa) {
      EXPECT_ANY_THROW(hl::click(*f, "CMD-SALVAR"));
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].title, "Teskal");
      h.messages.clear();
    }
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text.rfind(c.mensaje, 0), 0u) << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    f->close();
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_fijos WHERE empresa = 1"), "2");

  // The bands fail to store: the row is not written either, the form stays.
  root().execute(
      "CREATE TRIGGER t_falla_incap BEFORE INSERT ON nom_fijos_incap FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  h.messages.clear();
  auto f = nuevo(2026);
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_fijos WHERE empresa = 1 AND ano = 2026"), "0");
}

TEST_F(FrmOfiTest, FechasDePagoAbreFrmFecPrimaConElAno) {
  h.standIn("PAYDESK.DLL", "FRMFECPRIMA");
  auto f = abrir("E", 2025);
  EXPECT_TRUE(f->button("CMD-SALVAR1").visible());
  EXPECT_EQ(f->button("CMD-SALVAR1").caption(), "Fechas de Pago");
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_FALSE(h.shown.empty());
  EXPECT_EQ(h.shown.back().name, "FRMFECPRIMA");
  EXPECT_TRUE(h.shown.back().modal);
  EXPECT_EQ(linkagePrimas().ano.str(), "2025");
  EXPECT_TRUE(f->isOpen());
}

}  // namespace
}  // namespace teskal::payroll
