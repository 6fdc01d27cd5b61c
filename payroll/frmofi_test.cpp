// The official data form: a typed year looked up as typed, one without a row
// changing nothing, the save and a reload giving what was shown, the
// incapacity bands, the mail password, the provision rates' six decimals, the
// checks, a failure leaving nothing, and "Fechas de Pago".
#include <gtest/gtest.h>

#include <stdexcept>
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
  // A new year typed and confirmed, with the minimum wage its save asks for.
  std::shared_ptr<Form> nuevo(int ano) {
    auto f = abrir("N", 0);
    hl::type(*f, "TxtAno", std::to_string(ano));
    hl::focus(*f, "TxtHI");
    hl::type(*f, "TxtSM", "1750905");
    return f;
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

// A typed year is read as a number, its fraction and sign dropped and its
// The "%" labels by their names beside their boxes, the headings in place.
TEST_F(FrmOfiTest, LasEtiquetasDePorcentajeYLosTitulos) {
  auto f = abrir("N", 0);
  EXPECT_EQ(f->label("LblFP1").top(), f->text("TxtFP").top());
  EXPECT_EQ(f->label("LblPorc1").top(), f->text("Txtsena").top());
  for (const char* n : {"Lblporc2", "Lblporc3", "LblPorc4", "Lblporc5", "Lblporc6", "Lblporc11",
                        "LblPorc7", "LblPorc9", "Lblporc8", "Lblporc10"})
    EXPECT_EQ(f->label(n).caption(), "%") << n;
  EXPECT_FALSE(f->has("LblPorc12"));
  const struct {
    const char* titulo;
    int x, y;
  } titulos[] = {{"LblAppf", 496, 101},
                 {"LblPRESTAC", 496, 286},
                 {"LblSS", 496, 451},
                 {"LblTIncap", 496, 581}};
  for (const auto& t : titulos) {
    EXPECT_EQ(f->label(t.titulo).left(), t.x) << t.titulo;
    EXPECT_EQ(f->label(t.titulo).top(), t.y) << t.titulo;
  }
  // The panels' headings in the form's own font.
  for (const char* n : {"LblGen", "LBLCORREO", "LblAppf", "LblPRESTAC", "LblSS", "LblTIncap"})
    EXPECT_FALSE(f->label(n).font().bold) << n;
  // The year box has a plain border, every other box the sunken edge.
  int cajas = 0;
  for (const auto& c : f->controls())
    if (const auto* t = dynamic_cast<const TextBox*>(c.get())) {
      EXPECT_EQ(t->plainBorder(), t->name() == "TxtAno") << t->name();
      ++cajas;
    }
  EXPECT_GT(cajas, 20);
}

// last four digits kept; a year without a row changes nothing and says nothing.
TEST_F(FrmOfiTest, ElAnoEscritoSeBuscaTalCualYSinFilaNadaCambia) {
  root().execute("INSERT INTO nom_fijos (empresa, ano, sal_minimo) VALUES (1, 24, 1000)");
  struct Caso {
    const char* escrito;
    const char* salario;  // TxtSM afterwards; "" the design value
    bool fijo;            // a stored row is shown
  };
  for (const Caso& c :
       {Caso{"2026", "", false}, Caso{"12025", "1423500", true}, Caso{"-2025", "1423500", true},
        Caso{"24", "1000", true}, Caso{"0002025", "1423500", true},
        Caso{"2025.75", "1423500", true}, Caso{"", "", false}}) {
    SCOPED_TRACE(c.escrito);
    h.messages.clear();
    auto f = abrir("N", 0);
    const std::string antes = pantalla(*f);
    hl::type(*f, "TxtAno", c.escrito);
    hl::focus(*f, "TxtHI");
    EXPECT_TRUE(h.messages.empty());
    EXPECT_FALSE(f->has("LblOfTxtsena"));
    EXPECT_EQ(f->text("TxtSM").text(), c.salario);
    if (!c.fijo) {
      EXPECT_EQ(pantalla(*f), antes);
    }
    f->close();
  }
  // A year shown is fixed until the form closes: read-only and out of the
  // tab order. Before that the box takes one year after another, Return
  // alone reading nothing.
  auto f = abrir("E", 2025);
  EXPECT_TRUE(f->text("TxtAno").readOnly());
  EXPECT_FALSE(f->text("TxtAno").tabStop());
  EXPECT_THROW(hl::type(*f, "TxtAno", "24"), std::logic_error);
  // Going through the locked box and out of it again reads nothing: what was
  // typed over the stored row stays.
  hl::type(*f, "TxtSM", "1500000");
  hl::focus(*f, "TxtAno");
  hl::focus(*f, "TxtHI");
  EXPECT_EQ(f->text("TxtSM").text(), "1500000");
  auto g = nuevo(2026);
  EXPECT_FALSE(g->text("TxtAno").readOnly());
  hl::type(*g, "TxtAno", "24");
  hl::press(*g, vk::kReturn);
  EXPECT_EQ(g->text("TxtSM").text(), "1750905");  // as typed
  hl::focus(*g, "TxtHI");
  EXPECT_EQ(g->text("TxtAno").text(), "24");
  EXPECT_EQ(g->text("TxtSM").text(), "1000");
  EXPECT_TRUE(g->text("TxtAno").readOnly());
  EXPECT_FALSE(g->text("TxtAno").tabStop());
}

// What a save wrote, a reload shows as it was shown; a stored rate's six
// decimals become the four its box shows; the bands go with the row.
TEST_F(FrmOfiTest, GuardarYVolverAAbrirMuestraLoMismo) {
  root().execute("UPDATE nom_fijos SET cp_ces = 8.333333 WHERE empresa = 1 AND ano = 2025");
  auto f = abrir("E", 2025);
  EXPECT_EQ(f->text("TxtAno").text(), "2025");
  EXPECT_EQ(f->text("Txtces").text(), "8.3333");
  EXPECT_EQ(f->text("Txtces").displayText(), " 8.333300");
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
  h.pointers.clear();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.pointers.empty()) << "the save sets no pointer of its own";
  EXPECT_EQ(h.messages.back().text, kGuardadoOfi);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', sal_minimo, cp_ces, cp_pri) FROM nom_fijos WHERE "
                  "empresa = 1 AND ano = 2025"),
            "1423600.00|8.333300|8.500000");
  EXPECT_EQ(incapacidades(1, 2025),
            "1:INC:1:2:100.00:0.00:0 2:INC:3:90:66.67:66.67:800100100 3:LMA:1:126:100.00:0.00:0");
  auto g = abrir("E", 2025);
  EXPECT_EQ(pantalla(*g), mostrado);

  // A new year starts from nothing: no bands of the year before.
  g->close();
  auto n = nuevo(2026);
  EXPECT_EQ(n->grid("TABINCAP").textMatrix(1, 1), "");
}

// Mode "E" shows the year it is given, 0 included: a save with the year box
// empty stores the year 0000, and the legal-data list offers it.
TEST_F(FrmOfiTest, ElModoEMuestraTambienElAnoCero) {
  root().execute("INSERT INTO nom_fijos (empresa, ano, sal_minimo) VALUES (1, 0, 900)");
  auto f = abrir("E", 0);
  EXPECT_EQ(f->text("TxtSM").text(), "900");
  EXPECT_TRUE(f->text("TxtAno").readOnly());
}

// A band's cell that is not a number is saved as 0, without a word; the
// type is stored as typed.
TEST_F(FrmOfiTest, UnaCeldaDeBandaQueNoEsNumeroSeGuardaComoCero) {
  auto f = nuevo(2026);
  const char* celdas[] = {"uno", "INC", "1,5", "90", "cien", "66.67", "NIT"};
  for (int col = 0; col < 7; ++col) hl::editCell(*f, "TABINCAP", 1, col, celdas[col]);
  h.messages.clear();
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, kGuardadoOfi);
  EXPECT_EQ(incapacidades(1, 2026), "1:INC:0:90:0.00:66.67:0");
}

// A tax id of more than 14 digits shows only its last 14.
TEST_F(FrmOfiTest, UnNitDeMasDeCatorceDigitosMuestraLosUltimosCatorce) {
  root().execute(
      "UPDATE nom_fijos SET nit_sena = 123456789012345678 WHERE empresa = 1 AND ano = 2025");
  auto f = abrir("E", 2025);
  EXPECT_EQ(f->text("TxtNitSena").text(), "56789012345678");
}

// The save hands back its result record (blanks, year "0000"); Salir hands
// it back again in a later opening; closing the window hands back nothing.
TEST_F(FrmOfiTest, SalirDevuelveElRegistroDeResultadoDelGuardado) {
  const std::string antes = std::string(60, 'T') + std::string(20, 'C') + "XYS2024";
  const std::string vacio = std::string(83, ' ') + "0000";
  variablesExternas().assign(antes);
  auto f = abrir("E", 2025);
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, kGuardadoOfi);
  EXPECT_EQ(variablesExternas().sub(1, 87), vacio);

  variablesExternas().assign(antes);
  auto g = abrir("E", 2025);
  g->close();
  EXPECT_EQ(variablesExternas().sub(1, 87), antes);
  auto k = abrir("E", 2025);
  hl::menu(*k, "MNU-SALIR");
  EXPECT_FALSE(k->isOpen());
  EXPECT_EQ(variablesExternas().sub(1, 87), vacio);
}

// The stored password never comes back: a placeholder stands for it, a save
// without a new one keeps it, a typed one is sealed; neither shows anywhere.
// Every box is saved as it reads: a number with four decimals,
// cut, a blank one as 0, the whole-number columns without their fraction, the
// hours' first five characters padded with blanks, as typed; the boxes take
// any length, the port keeps its first five.
TEST_F(FrmOfiTest, SeGuardaLoQueLeenLasCajas) {
  root().execute(
      "UPDATE nom_fijos SET cp_ces = 8.333333, ap_sena = 2, ap_excl = 10 WHERE empresa = 1 AND "
      "ano = 2025");
  auto f = abrir("E", 2025);
  hl::type(*f, "TxtHI", "6.00");
  hl::type(*f, "TxtHF", "18:30:45");
  EXPECT_EQ(f->text("TxtHF").text(), "18:30:45");
  hl::type(*f, "TxtMailPort", "587 25");
  EXPECT_EQ(f->text("TxtMailPort").text(), "587 25");
  hl::type(*f, "Txtsena", "");
  hl::type(*f, "TxtSTL", "2.50");
  hl::type(*f, "Txtvac", "4.166667");  // six decimals typed, four kept
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, kGuardadoOfi);
  EXPECT_EQ(valor("SELECT CONCAT_WS('|', CONCAT('[', hor_ini_d, ']'), hor_fin_d, "
                  "IFNULL(ap_sena, 'NULL'), aux_trans_lim, ap_excl, cp_ces, cp_vac) FROM "
                  "nom_fijos WHERE empresa = 1 AND ano = 2025"),
            "[6.00 ]|18:30|0.0000|2.00|10.00|8.333300|4.166600");
  EXPECT_EQ(valor("SELECT CONCAT('[', mail_port, ']') FROM nom_fijos WHERE empresa = 1 AND "
                  "ano = 2025"),
            "[587 2]");
  // A reload shows the hour as a time, a one-digit hour after a blank.
  auto g = abrir("E", 2025);
  EXPECT_EQ(g->text("TxtHI").text(), " 6:00");
  EXPECT_EQ(g->text("Txtsena").text(), "0");
}

// The hours show as stored, in five characters: a one-digit hour after a
// blank, two digits as they are.
TEST_F(FrmOfiTest, LaHoraSeMuestraConLosDigitosGuardados) {
  for (const auto& [guardada, mostrada] :
       {std::pair{"6:00", " 6:00"}, {"06:00", "06:00"}, {"6.30", " 6:30"}, {"20:00", "20:00"}}) {
    SCOPED_TRACE(guardada);
    root().execute("UPDATE nom_fijos SET hor_ini_d = ? WHERE empresa = 1 AND ano = 2025",
                   {std::string(guardada)});
    auto f = abrir("E", 2025);
    EXPECT_EQ(f->text("TxtHI").text(), mostrada);
    f->close();
  }
}

// The mail texts keep their first 256 (the port its first 5) characters,
// however many bytes a letter takes, and the columns hold them: the server
// and the user as typed, the password sealed.
TEST_F(FrmOfiTest, LosTextosDelCorreoSeCortanPorCaracteres) {
  const auto letras = [](const char* letra, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += letra;
    return s;
  };
  auto f = abrir("E", 2025);
  hl::type(*f, "TxtMailHost", letras("€", 300));
  hl::type(*f, "TxtMailPort", "ñ58700");
  hl::type(*f, "TxtMailUsr", letras("u", 255) + "ññ");
  hl::type(*f, "TxtMailPwd", letras("𝄞", 260));
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(h.messages.empty());
  EXPECT_EQ(h.messages.back().text, kGuardadoOfi);
  EXPECT_EQ(valor("SELECT mail_host FROM nom_fijos WHERE empresa = 1 AND ano = 2025"),
            letras("€", 256));
  EXPECT_EQ(valor("SELECT mail_port FROM nom_fijos WHERE empresa = 1 AND ano = 2025"), "ñ5870");
  EXPECT_EQ(valor("SELECT mail_usr FROM nom_fijos WHERE empresa = 1 AND ano = 2025"),
            letras("u", 255) + "ñ");
  EXPECT_EQ(
      os::openSecret(valor("SELECT mail_pwd FROM nom_fijos WHERE empresa = 1 AND ano = 2025")),
      letras("𝄞", 256));
}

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
  };
  for (const Caso& c : {
           Caso{"tarifa con coma", "Txtsena", "2,5"},
           Caso{"letras", "TxtSM", "1.4M"},
       }) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto f = nuevo(2026);
    hl::type(*f, c.caja, c.texto);
    // The box says so and keeps the focus until the text is mended: a second
    // click is refused too, without a second message.
    EXPECT_ANY_THROW(hl::click(*f, "CMD-SALVAR"));
    EXPECT_ANY_THROW(hl::click(*f, "CMD-SALVAR"));
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, "Teskal");
    EXPECT_NE(h.messages[0].text.find(c.texto), std::string::npos) << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    f->close();
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_fijos WHERE empresa = 1"), "2");

  // Neither the year nor the hours are checked: five digits keep their last
  // four, an hour is stored as its first five characters.
  {
    h.messages.clear();
    auto f = nuevo(2026);
    hl::type(*f, "TxtAno", "20260");
    hl::type(*f, "TxtHF", "8pm");
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, kGuardadoOfi);
    EXPECT_EQ(valor("SELECT CONCAT('[', hor_fin_d, ']') FROM nom_fijos WHERE empresa = 1 AND "
                    "ano = 260"),
              "[8pm  ]");
  }

  // The bands fail to store: the row is not written either, the form stays.
  root().execute(
      "CREATE TRIGGER t_falla_incap BEFORE INSERT ON nom_fijos_incap FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  h.messages.clear();
  auto f = nuevo(2026);
  hl::editCell(*f, "TABINCAP", 1, 1, "INC");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos);
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_fijos WHERE empresa = 1 AND ano = 2026"), "0");
}

// The save checks no box: a minimum wage left blank or typed as 0 is stored
// as 0, like any other box; the figures the form proposes for a new year are
// its own design values.
TEST_F(FrmOfiTest, ElSalarioMinimoSeGuardaComoLoLeeLaCaja) {
  struct Caso {
    const char* nombre;
    const char* modo;
    int ano;              // opened on, or typed when mode "N"
    const char* salario;  // typed into "Salario Mínimo Legal"; nullptr leaves it as shown
    const char* guardado;
  };
  for (const Caso& c : {
           Caso{"año nuevo sin tocar nada", "N", 2027, nullptr, "0.00"},
           Caso{"salario en cero", "N", 2028, "0", "0.00"},
           Caso{"salario borrado de un año guardado", "E", 2025, "", "0.00"},
           Caso{"año nuevo con su salario", "N", 2029, "1900000", "1900000.00"},
       }) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    auto f = abrir(c.modo, c.ano);
    if (std::string_view(c.modo) == "N") {
      hl::type(*f, "TxtAno", std::to_string(c.ano));
      hl::focus(*f, "TxtHI");
      // What a new year shows before anything is typed.
      EXPECT_EQ(f->text("TxtHI").text(), "06:00");
      EXPECT_EQ(f->text("TxtHF").text(), "20:00");
      EXPECT_EQ(f->text("txtHMes").text(), "235");
      EXPECT_EQ(f->text("Txtint").displayText(), " 1.000000");
      EXPECT_EQ(f->text("TxtSM").text(), "");
    }
    if (c.salario) hl::type(*f, "TxtSM", c.salario);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, kGuardadoOfi);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(valor("SELECT sal_minimo FROM nom_fijos WHERE empresa = 1 AND ano = " +
                    std::to_string(c.ano)),
              c.guardado);
  }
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
