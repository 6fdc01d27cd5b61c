// The employee master: opening new and for a change, the lists and their
// codes, the place cascade, the minimum wage, the save of the three tables in
// one transaction, the photograph, and what the server enforces.
#include "payroll/frmempl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/list_items.h"
#include "payroll/empleados_fixture.h"
#include "platform/data/recordset.h"

namespace teskal::payroll {
namespace {

// A value as a text box of `ancho` characters shows a stored one: blanks
// after it up to the field's width.
std::string alAncho(const std::string& valor, std::size_t ancho) {
  std::size_t caracteres = 0;
  for (unsigned char c : valor) caracteres += (c & 0xC0) != 0x80;
  return valor + std::string(ancho - caracteres, ' ');
}

using namespace forms;
namespace hl = forms::headless;
using common::Item;
using common::posiciones;

// The text of a list's entries, one a line (their trailing blanks dropped).
std::string textosDeLista(const ComboBox& c) {
  std::string s;
  for (const auto& e : c.items()) s += e + "\n";
  return s;
}
// An entry with its name at 1 and its code at `pos`.
std::string entradaLista(const std::string& nombre, std::size_t pos, const std::string& codigo) {
  return Item<512>().poner(1, 100, nombre).poner(pos, codigo.size(), codigo).texto();
}
std::string entradaLugar(const std::string& nombre, const std::string& codigo) {
  return Item<64>().poner(1, 50, nombre).poner(60, codigo.size(), codigo).texto();
}

class FrmEmplTest : public EmpleadosTest {
 protected:
  void TearDown() override {
    for (const char* t : {"t_falla_terceros", "t_falla_empleados", "t_falla_vinculo"})
      root().execute(std::string("DROP TRIGGER IF EXISTS ") + t);
    EmpleadosTest::TearDown();
  }
  // A new person typed on the general tab and a contract chosen.
  // A new employee's screen filled in, every list chosen but `sinElegir`.
  void llenarNuevo(Form& f, std::string_view sinElegir = {}) {
    if (sinElegir != "CBO-TIPO")
      hl::choose(f, "CBO-TIPO",
                 Item<64>()
                     .poner(1, 2, "13")
                     .poner(3, 1, "-")
                     .poner(4, 50, "Cédula de ciudadanía")
                     .texto());
    hl::type(f, "TXT-NIT", "71,234,567");
    hl::type(f, "TXT-1AP", "PÉREZ");
    hl::type(f, "TXT-2AP", "O'NEILL");
    hl::type(f, "TXT-1N", "JUAN");
    hl::type(f, "TXT-2N", "CARLOS");
    hl::type(f, "TXT-DIR", "CALLE 1 No. 2-3");
    hl::click(f, "OpgenM");
    hl::pickDate(f, "FecNac", "1990/07/20");
    hl::choose(f, "CBO-PAISR", entradaLugar("Colombia", "169"));
    hl::choose(f, "CBO-DEPR", entradaLugar("ANTIOQUIA", "05"));
    hl::selectTab(f, "FrmTab", 1);
    hl::choose(f, "CBO-TIPOCTO", "Término Fijo");
    hl::pickDate(f, "FecIni", "2025/03/01");
    hl::pickDate(f, "FecFin", "2026/02/28");
    hl::choose(f, "CBO-PERP", "Mensual");
    if (sinElegir != "CBO-ARL") hl::choose(f, "CBO-ARL", f.combo("CBO-ARL").list(1));
    hl::choose(f, "CBO-EPS", entradaLista("EPS SANA", 200, "000000000800100100"));
    hl::type(f, "TxtValSal", "1,600,000.90");
  }
  std::string tercero(const std::string& columnas, const char* nit) {
    return valor("SELECT CONCAT_WS('|', " + columnas +
                 ") FROM mae_terceros WHERE TER_NIT = " + nit);
  }
  std::string empleado(const std::string& columnas, int empresa, const char* nit) {
    return valor("SELECT CONCAT_WS('|', " + columnas + ") FROM nom_mae_empleados WHERE empresa = " +
                 std::to_string(empresa) + " AND nit = " + nit);
  }
};

TEST_F(FrmEmplTest, AbreParaUnNuevo) {
  for (const char* modo : {"N", " ", "X"}) {
    auto f = abrir(modo, "           52000111");
    ASSERT_TRUE(f->isOpen()) << modo;
    EXPECT_EQ(f->caption(), "Maestro de Empleados");
    EXPECT_EQ(f->text("TXT-NIT").text(), "0");
    EXPECT_TRUE(f->text("TXT-NIT").enabled());
    EXPECT_EQ(f->text("TXT-1AP").text(), "");
    EXPECT_EQ(f->combo("CBO-TIPOCTO").listIndex(), -1);
    EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
    // The image bank's control, never seen.
    EXPECT_EQ(f->control("Img2Sql21").kind(), forms::Kind::ImageTransfer);
    EXPECT_FALSE(f->control("Img2Sql21").visible());
    // The two pages; the other tabs of the strip are not offered.
    EXPECT_TRUE(f->tabs("FrmTab").tabVisible(1));
    for (int t = 2; t < 5; ++t) EXPECT_FALSE(f->tabs("FrmTab").tabVisible(t));
    EXPECT_EQ(f->tabs("FrmTab").tabToolTip(0), "Información general del tercero");
    EXPECT_EQ(f->tabs("FrmTab").tabToolTip(1), "Información y condiciones del contrato de trabajo");
    // The tab order is the form's, not the order the controls are made in.
    for (const auto& [antes, despues] : {std::pair{"TXT-TEL", "TXT-EMAIL"},
                                         {"TXT-EMAIL", "TXT-TEL2"},
                                         {"CBO-MUNR", "CBO-FOTO"},
                                         {"CBO-FOTO", "CBO-ESTADO"},
                                         {"CBO-TIPOCTO", "FecIni"},
                                         {"FecFin", "CBO-PERP"},
                                         {"CBO-TIPSAL", "TxtValSal"},
                                         {"TxtValSal", "CBO-ARL"},
                                         {"CBO-TIPBCO", "TxtNumBco"},
                                         {"TxtNumBco", "CBO-ESTLAB"},
                                         {"CBO-ESTLAB", "chkEspecial"}})
      EXPECT_LT(f->control(antes).tabIndex(), f->control(despues).tabIndex()) << despues;
    f->close();
  }
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

// A right-aligned number and the same with commas name the same person; the
// stored employee fills every control.
TEST_F(FrmEmplTest, AbreUnEmpleadoParaCambiar) {
  for (const char* codigo : {"            52000111", "          52,000,111"}) {
    auto f = abrir("E", codigo);
    ASSERT_TRUE(f->isOpen());
    EXPECT_EQ(f->text("TXT-NIT").text(), "52000111");
    EXPECT_FALSE(f->text("TXT-NIT").enabled());
    EXPECT_EQ(posiciones(f->combo("CBO-TIPO").text(), 1, 2), "13");
    EXPECT_EQ(f->text("TXT-1N").text(), alAncho("ANDREA", 60));
    EXPECT_EQ(f->text("TXT-1AP").text(), alAncho("GÓMEZ", 60));
    EXPECT_EQ(f->text("TXT-2AP").text(), alAncho("ROJAS", 60));
    EXPECT_EQ(f->text("TXT-TEL2").text(), alAncho("3001112233", 20));
    EXPECT_EQ(f->text("TXT-EMAIL").text(), alAncho("andrea@correo.co", 50));
    EXPECT_TRUE(f->option("OpgenF").value());
    EXPECT_EQ(f->datePicker("FecNac").value(), "1980/03/05");
    // Residence: the country's departments, then the department's towns.
    EXPECT_EQ(f->combo("CBO-PAISR").text(), entradaLugar("Colombia", "169"));
    EXPECT_EQ(f->combo("CBO-DEPR").text(), entradaLugar("ANTIOQUIA", "05"));
    EXPECT_EQ(posiciones(f->combo("CBO-MUNR").text(), 60, 3), "001");
    EXPECT_EQ(posiciones(f->combo("CBO-DEPN").text(), 60, 2), "11");
    EXPECT_EQ(posiciones(f->combo("CBO-MUNN").text(), 60, 3), "001");
    EXPECT_EQ(f->combo("CBO-ESTADO").text(), "Vacaciones");
    EXPECT_EQ(f->combo("CBO-TIPOCTO").text(), "Término Fijo");
    EXPECT_EQ(f->datePicker("FecIni").value(), "2023/02/01");
    EXPECT_EQ(f->datePicker("FecFin").value(), "2025/12/31");
    EXPECT_EQ(f->combo("CBO-PERP").text(), "Mensual");
    EXPECT_EQ(f->combo("CBO-SUC").text(), entradaLista("MEDELLÍN", 200, "MEDEL"));
    EXPECT_EQ(f->combo("CBO-CENC").text(), entradaLista("PLANTA", 200, "20"));
    EXPECT_EQ(posiciones(f->combo("CBO-EPS").text(), 200, 18), "000000000800100100");
    EXPECT_EQ(posiciones(f->combo("CBO-PENS").text(), 1, 15), "PORVENIR FUTURO");
    EXPECT_EQ(posiciones(f->combo("CBO-CESA").text(), 1, 15), "PORVENIR FUTURO");
    EXPECT_EQ(f->combo("CBO-TIPSAL").text(), "Convencional");
    EXPECT_EQ(f->text("TxtValSal").text(), "2750000");
    EXPECT_EQ(f->check("chkEspecial").value(), 1);
    EXPECT_EQ(posiciones(f->combo("CBO-ARL").text(), 1, 1), "3");
    EXPECT_EQ(f->combo("CBO-BCO").text(), entradaLista("DAVIVIENDA", 200, "00000001051"));
    EXPECT_EQ(f->combo("CBO-TIPBCO").text(), "Corriente");
    EXPECT_EQ(f->text("TxtNumBco").text(), alAncho("0550-1234", 50));
    EXPECT_EQ(f->combo("CBO-ESTLAB").text(), "Vigente");
    f->close();
  }
  EXPECT_TRUE(h.messages.empty());
}

// The dates come in the session's order: a day-first session has them
// turned year first before the pickers take them.
TEST_F(FrmEmplTest, LasFechasSiguenElOrdenDeLaSesion) {
  for (const char* orden : {"AMD", "DMA"}) {
    SCOPED_TRACE(orden);
    linkageFormatoFec().orden = orden;
    auto f = abrir("E", "52000111");
    ASSERT_TRUE(f->isOpen());
    EXPECT_EQ(f->datePicker("FecNac").value(), "1980/03/05");
    EXPECT_EQ(f->datePicker("FecIni").value(), "2023/02/01");
    EXPECT_EQ(f->datePicker("FecFin").value(), "2025/12/31");
    f->close();
  }
  linkageFormatoFec().orden = "AMD";
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
}

// A third party employed by another company only: its person shows, no
// employee data of the other company.
TEST_F(FrmEmplTest, ElTerceroDeOtraEmpresaSinSuEmpleado) {
  auto f = abrir("E", "900500600");
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TXT-1N").text(), alAncho("MARTA", 60));
  EXPECT_FALSE(f->text("TXT-NIT").enabled());
  EXPECT_EQ(f->text("TxtNumBco").text(), "");
  EXPECT_EQ(f->text("TxtValSal").text(), "0");
}

TEST_F(FrmEmplTest, UnTerceroQueNoExisteCierra) {
  for (const char* codigo : {"99887766", ""}) {
    auto f = abrir("E", codigo);
    EXPECT_FALSE(f->isOpen()) << codigo;
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "No existe el registro solicitado");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Registro");
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
    h.messages.clear();
  }
}

// Either connection failing: the standard message and the form closes.
TEST_F(FrmEmplTest, UnaConexionQueFallaCierra) {
  const std::string ado = conexionAdo().texto.str(), img = conexionImg().texto.str();
  for (int cual = 0; cual < 2; ++cual) {
    (cual == 0 ? conexionAdo().texto : conexionImg().texto) =
        "Driver={MariaDB};Server=127.0.0.1;Port=1;Database=nada;Uid=nadie;Pwd=x;";
    auto f = abrir("N");
    EXPECT_FALSE(f->isOpen()) << cual;
    ASSERT_EQ(h.messages.size(), 1u) << cual;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    EXPECT_NE(h.messages[0].text.find("Se generó error en el Método "), std::string::npos);
    h.messages.clear();
    conexionAdo().texto = ado;
    conexionImg().texto = img;
  }
}

// The minimum wage of the server's year; another company without its row
// gets zero, without a message.
TEST_F(FrmEmplTest, ActualizarSmlv) {
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", 1);
  hl::type(*f, "TxtValSal", "1000");
  hl::menu(*f, "PopSMLV1");
  EXPECT_EQ(f->text("TxtValSal").text(), "1423500");
  EXPECT_EQ(f->text("TxtValSal").displayText(), " $1,423,500");
  f->close();
  linkageEmpresa().codigo = 2;
  auto g = abrir("N");
  hl::selectTab(*g, "FrmTab", 1);
  hl::type(*g, "TxtValSal", "1000");
  h.messages.clear();
  hl::menu(*g, "PopSMLV1");
  EXPECT_EQ(g->text("TxtValSal").value(), Decimal());
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmEmplTest, LasListasYSusCodigos) {
  auto f = abrir("N");
  // The identification types without the companies' NIT ("31").
  const auto& tipos = f->combo("CBO-TIPO").items();
  EXPECT_FALSE(tipos.empty());
  for (const auto& t : tipos) EXPECT_NE(posiciones(t, 1, 2), "31") << t;
  EXPECT_EQ(valor("SELECT COUNT(*) - 1 FROM ref_teridtipos"), std::to_string(tipos.size()));
  EXPECT_EQ(f->combo("CBO-PAISN").items(), f->combo("CBO-PAISR").items());
  EXPECT_EQ(f->combo("CBO-DEPN").listCount(), 0);
  const struct {
    const char* lista;
    std::string textos;
  } casos[] = {
      {"CBO-ESTADO", "Activo\nLicencia\nVacaciones\nRetirado\n"},
      {"CBO-TIPOCTO",
       "Término Indefinido\nTérmino Fijo\nPrestación de Servicios\nObra o Labor\nAprendizaje "
       "Formación SENA\nAprendizaje Práctica SENA\nAprendizaje Formación o Práctica "
       "Universitaria\nTérmino Indefinido sin ST\n"},
      {"CBO-PERP", "Quincenal\nMensual\n"},
      {"CBO-TIPSAL", "Convencional\nIntegral\n"},
      {"CBO-ESTLAB", "Vigente\nPensionado\n"},
      {"CBO-TIPBCO", "\nAhorros\nCorriente\n"},
      // Company 1's branches by name (not company 2's), the centres with
      // payroll accounts once each.
      {"CBO-SUC", entradaLista("BOGOTÁ PRINCIPAL", 200, "BOG") + "\n" +
                      entradaLista("MEDELLÍN", 200, "MEDEL") + "\n"},
      {"CBO-CENC",
       entradaLista("ADMINISTRACIÓN", 200, "10") + "\n" + entradaLista("PLANTA", 200, "20") + "\n"},
      {"CBO-BCO", entradaLista("", 200, "00000000000") + "\n" +
                      entradaLista("BANCOLOMBIA", 200, "00000001007") + "\n" +
                      entradaLista("DAVIVIENDA", 200, "00000001051") + "\n"},
      {"CBO-EPS", entradaLista("EPS SANA", 200, "000000000800100100") + "\n"},
      {"CBO-PENS", entradaLista("PORVENIR FUTURO", 200, "000000000800200200") + "\n"},
      {"CBO-CESA", entradaLista("PORVENIR FUTURO", 200, "000000000800200200") + "\n"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(textosDeLista(f->combo(c.lista)), c.textos) << c.lista;
    EXPECT_EQ(f->combo(c.lista).listIndex(), -1) << c.lista;
  }
  // The ARL classes with the rates in force, the class digit at 1.
  const auto& arl = f->combo("CBO-ARL").items();
  ASSERT_EQ(arl.size(), 5u);
  EXPECT_EQ(arl[0].substr(0, 13), "1 ( 0.5220%) ");
  EXPECT_EQ(arl[4].substr(0, 13), "5 ( 6.9600%) ");
  EXPECT_NE(arl[0].find("Riesgos laborales, clase de riesgo I"), std::string::npos);
  // Only the pictures of "Nómina", their ids at 100.
  const auto& fotos = f->combo("CBO-FOTO").items();
  ASSERT_EQ(fotos.size(), 2u);
  EXPECT_EQ(posiciones(fotos[0], 1, 50),
            Item<64>().poner(1, 50, "ana.png").texto() + std::string(43, ' '));
  EXPECT_EQ(std::stoul(posiciones(fotos[1], 100, 11)), std::stoul(foto("beto.png")));
}

// A list that cannot be read is told under its step; the form still opens.
TEST_F(FrmEmplTest, UnaListaQueFallaSeDice) {
  root().execute("RENAME TABLE ref_bancos TO ref_bancos_x");
  auto f = abrir("N");
  root().execute("RENAME TABLE ref_bancos_x TO ref_bancos");
  EXPECT_TRUE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Se generó error en el Método ref_bancos"), std::string::npos);
  EXPECT_EQ(f->combo("CBO-BCO").listCount(), 0);
  EXPECT_GT(f->combo("CBO-TIPBCO").listCount(), 0);
}

// Birth and residence apart; a department's towns; a country without
// departments, or a department without towns, leaves the list as it was.
TEST_F(FrmEmplTest, ElPaisElDepartamentoYElMunicipio) {
  root().execute(
      "INSERT INTO ref_departamentos (dep_codigo, dep_nombre, dep_pais) VALUES ('E1', 'PICHINCHA', "
      "'239')");
  auto f = abrir("N");
  hl::choose(*f, "CBO-PAISN", entradaLugar("Colombia", "169"));
  EXPECT_EQ(f->combo("CBO-DEPN").listCount(), 33);
  EXPECT_EQ(f->combo("CBO-DEPR").listCount(), 0);
  hl::choose(*f, "CBO-DEPN", entradaLugar("ANTIOQUIA", "05"));
  EXPECT_EQ(std::to_string(f->combo("CBO-MUNN").listCount()),
            valor("SELECT COUNT(*) FROM ref_municipios WHERE mun_departamento = '05'"));
  EXPECT_EQ(posiciones(f->combo("CBO-MUNN").list(0), 1, 9), "ABEJORRAL");
  EXPECT_EQ(f->combo("CBO-MUNR").listCount(), 0);
  const auto antioquia = f->combo("CBO-MUNN").items();
  hl::choose(*f, "CBO-PAISN", entradaLugar("Chile", "211"));
  EXPECT_EQ(f->combo("CBO-DEPN").listCount(), 33);
  EXPECT_EQ(f->combo("CBO-MUNN").items(), antioquia);
  hl::choose(*f, "CBO-PAISN", entradaLugar("Ecuador", "239"));
  ASSERT_EQ(f->combo("CBO-DEPN").listCount(), 1);
  EXPECT_EQ(f->combo("CBO-MUNN").items(), antioquia);
  hl::choose(*f, "CBO-DEPN", entradaLugar("PICHINCHA", "E1"));
  EXPECT_EQ(f->combo("CBO-MUNN").items(), antioquia);
  root().execute("DELETE FROM ref_departamentos WHERE dep_codigo = 'E1'");
}

// A new person: its third party with check digit and display name, its
// employee row, its link once; the form closes after the message.
TEST_F(FrmEmplTest, GuardaUnNuevo) {
  auto f = abrir("N");
  llenarNuevo(*f);
  h.pointers.clear();
  hl::click(*f, "CMD-SALVAR1");
  // The save sets no pointer of its own.
  EXPECT_TRUE(h.pointers.empty()) << h.pointers.front();
  ASSERT_EQ(h.messages.size(), 1u) << h.messages[0].text;
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comando");
  EXPECT_EQ(h.messages[0].style, 64);
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(tercero("TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_1NOMBRE, TER_2NOMBRE, TER_1APELLIDO, "
                    "TER_2APELLIDO, TER_DIR, TER_PAIS, TER_DEPTO, TER_MUNI",
                    "71234567"),
            // Neither the check digit nor the display name: the master's.
            "0|13||JUAN|CARLOS|PÉREZ|O'NEILL|CALLE 1 No. 2-3|169|05|");
  EXPECT_EQ(
      empleado("estado, sexo, nac_fec, tip_contrato, fec_ini, IFNULL(fec_fin, '-'), "
               "per_pago, cod_suc, cod_cen, nit_eps, nit_pen, tip_sal, "
               "val_sal, cat_arl, bco_bco, bco_tip, estado_lab, liq_especial",
               1, "71234567"),
      "A|M|1990-07-20|F|2025-03-01|2026-02-28|M|     |     |800100100|0|C|1600000.00|2|0|A|V|0");
  // The places of birth no entry was chosen for: trimmed by the insert.
  EXPECT_EQ(empleado("CONCAT('[', nac_pais, nac_dep, nac_mun, ']')", 1, "71234567"), "[]");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(tvinc_vincid) FROM tervinculo WHERE tvinc_terid = "
                  "71234567"),
            "2");
  // Saved again from a change: still one link, the display name as it was.
  h.messages.clear();
  auto g = abrir("E", "71234567");
  hl::type(*g, "TXT-DIR", "CALLE 9");
  hl::click(*g, "CMD-SALVAR1");
  EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM tervinculo WHERE tvinc_terid = 71234567"), "1");
  EXPECT_EQ(tercero("TER_DV, TER_NOMBRE, TER_DIR", "71234567"), "0||CALLE 9");
  // The update writes them as their whole fields.
  EXPECT_EQ(empleado("CONCAT('[', nac_pais, '|', nac_dep, '|', nac_mun, ']')", 1, "71234567"),
            "[   |  |   ]");
}

// Stored codes no entry holds: the lists searched by selecting end on their
// last entry, those searched by reading keep their selection.
TEST_F(FrmEmplTest, LosCodigosQueNingunaEntradaTiene) {
  root().execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_1NOMBRE, TER_1APELLIDO) "
      "VALUES (12345678, 0, 'ZZ', 'LUIS', 'MORA')");
  root().execute(
      "INSERT INTO nom_mae_empleados (empresa, nit, tip_contrato, cod_suc, val_sal) VALUES (1, "
      "12345678, 'Q', 'NADA', 1500000)");
  // A letter no entry has, and a word of the contract's old names: neither
  // is a caption of the list.
  for (const char* contrato : {"Q", "INDEF"}) {
    root().execute("UPDATE nom_mae_empleados SET tip_contrato = ? WHERE nit = 12345678",
                   {std::string(contrato)});
    auto f = abrir("E", "12345678");
    ASSERT_TRUE(f->isOpen());
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    struct Caso {
      const char* lista;
      int indice;  // -1: no entry selected, as the form opened
    };
    const auto ultima = [&](const char* l) { return f->combo(l).listCount() - 1; };
    const Caso casos[] = {
        {"CBO-TIPO", ultima("CBO-TIPO")},
        {"CBO-TIPOCTO", ultima("CBO-TIPOCTO")},
        {"CBO-SUC", -1},
    };
    for (const Caso& c : casos)
      EXPECT_EQ(f->combo(c.lista).listIndex(), c.indice) << contrato << " " << c.lista;
    EXPECT_EQ(f->text("TXT-NIT").text(), "12345678");
    EXPECT_EQ(f->text("TxtValSal").text(), "1500000");
  }
}

// A failed read of the employee whose code word is 1 is passed over without
// a message; any other is told under its step and ends the display.
TEST_F(FrmEmplTest, UnaFallaDeCodigoUnoNoSeDice) {
  root().execute("RENAME TABLE nom_mae_empleados TO nom_mae_empleados_prueba");
  struct Restaurar {
    data::Connection& r;
    ~Restaurar() {
      r.execute("DROP VIEW IF EXISTS nom_mae_empleados");
      r.execute("DROP FUNCTION IF EXISTS f_falla_empleado");
      r.execute("RENAME TABLE nom_mae_empleados_prueba TO nom_mae_empleados");
    }
  } restaurar{root()};
  struct Caso {
    const char* falla;
    const char* mensaje;  // null: nothing said
  };
  const Caso casos[] = {
      {"SET MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'", nullptr},
      {"SET MESSAGE_TEXT = 'falla de prueba'", "falla de prueba"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.falla);
    root().execute(std::string("CREATE OR REPLACE FUNCTION f_falla_empleado() RETURNS INT "
                               "NOT DETERMINISTIC BEGIN SIGNAL SQLSTATE '45000' ") +
                   c.falla + "; RETURN 1; END");
    root().execute(
        "CREATE OR REPLACE SQL SECURITY DEFINER VIEW nom_mae_empleados AS SELECT * FROM "
        "nom_mae_empleados_prueba WHERE f_falla_empleado() = 1");
    h.messages.clear();
    auto f = abrir("E", "52000111");
    ASSERT_TRUE(f->isOpen());
    // The person is shown either way; the employee is not.
    EXPECT_EQ(f->text("TXT-1N").text(), alAncho("ANDREA", 60));
    EXPECT_EQ(f->text("TxtNumBco").text(), "");
    if (!c.mensaje) {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    } else {
      ASSERT_EQ(h.messages.size(), 1u);
      // The step and the description each at their 256 characters.
      EXPECT_EQ(h.messages[0].text, "Se generó error en el Método " +
                                        alAncho("Abre RecordSet empl", 256) + "-  Error Id. " +
                                        alAncho(c.mensaje, 256));
    }
    f->close();
    // A failure of the display, told or passed over, leaves its title to the
    // form's next message: here the failure comes with any number asked.
    root().execute(
        "CREATE OR REPLACE SQL SECURITY DEFINER VIEW nom_mae_empleados AS SELECT p.* FROM "
        "(SELECT f_falla_empleado() AS x) d JOIN nom_mae_empleados_prueba p ON d.x = 1");
    h.messages.clear();
    auto n = abrir("N");
    hl::type(*n, "TXT-NIT", "0");
    hl::focus(*n, "CBO-TIPO");
    hl::click(*n, "CMD-SALVAR1");
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "El Número de Identificación debe ser Diferente de 0");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Base de Datos");
    n->close();
  }
}

// A failure before the server answers (a lost connection) names the step at
// its 256 characters and the whole error record; the display ends there.
TEST_F(FrmEmplTest, UnaConexionPerdidaDiceElRegistroDeError) {
  auto f = abrir("N");
  const auto hilo = static_cast<FRMEMPL&>(*f).conexion().threadId();
  root().execute("KILL CONNECTION " + std::to_string(hilo));
  for (;;) {
    data::Recordset rs(root(), "SELECT COUNT(*) FROM information_schema.processlist WHERE id = ?",
                       {static_cast<long long>(hilo)});
    if (rs[0].int64() == 0) break;
  }
  h.messages.clear();
  hl::type(*f, "TXT-NIT", "52000111");
  hl::focus(*f, "CBO-TIPO");
  ASSERT_EQ(h.messages.size(), 1u);
  const std::string& texto = h.messages[0].text;
  const std::string inicio =
      "Se generó error en el Método " + alAncho("Abre RecordSet", 256) + "-  Error No. 1 ";
  EXPECT_EQ(texto.rfind(inicio, 0), 0u) << texto;
  // the status 80004005 as its bytes and as nine digits signed on the last
  EXPECT_NE(texto.find("  @ 14746725yHY000 "), std::string::npos) << texto;
  EXPECT_EQ(f->text("TXT-1N").text(), "");
  EXPECT_TRUE(f->isOpen());
}

// Leaving the number shows the person of its whole part without sign; a
// text that is no number asks for 0, which no one has.
TEST_F(FrmEmplTest, SalirDelNumeroMuestraSuParteEnteraSinSigno) {
  for (const auto& [escrito, nombre] :
       {std::pair{"-52000111", "ANDREA"}, {"52000111.75", "ANDREA"}, {"", ""}}) {
    SCOPED_TRACE(escrito);
    h.messages.clear();
    auto f = abrir("N");
    hl::type(*f, "TXT-NIT", escrito);
    hl::focus(*f, "CBO-TIPO");
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(f->text("TXT-1N").text(), *nombre ? alAncho(nombre, 60) : "");
    EXPECT_EQ(f->text("TXT-NIT").enabled(), !*nombre);
    f->close();
  }
}

// The identification types by their code; the photographs in the key order
// of their link to the category, not by name.
TEST_F(FrmEmplTest, LasListasSinOrdenPedidoVanPorSuClave) {
  bank().execute(
      "INSERT INTO bco_img (img_nom, img_tipo, img_datos) VALUES ('aaa.png', 'image/png', "
      "UNHEX(?))",
      {kFotoPng});
  bank().execute(
      "INSERT INTO bco_rel_catimg (rel_img, rel_cat) SELECT LAST_INSERT_ID(), id FROM bco_cat "
      "WHERE cat_nom = 'Nómina'");
  auto f = abrir("N");
  std::vector<std::string> fotos;
  for (const auto& e : f->combo("CBO-FOTO").items()) fotos.push_back(posiciones(e, 1, 7));
  EXPECT_EQ(fotos, (std::vector<std::string>{"ana.png", "beto.pn", "aaa.png"}));
  std::vector<std::string> tipos;
  for (const auto& e : f->combo("CBO-TIPO").items()) tipos.push_back(posiciones(e, 1, 2));
  ASSERT_FALSE(tipos.empty());
  EXPECT_TRUE(std::is_sorted(tipos.begin(), tipos.end()));
  f->close();
  bank().execute("DELETE FROM bco_img WHERE img_nom = 'aaa.png'");
}

// The third party of another company: only the form's columns change, its
// type, check digit and display name stay, whatever the names do; the other
// company's employee row is not touched.
TEST_F(FrmEmplTest, GuardaElTerceroDeOtraEmpresa) {
  const std::string otra = empleado("estado, val_sal, bco_num", 2, "900500600");
  auto f = abrir("N");
  hl::type(*f, "TXT-NIT", "900500600");
  hl::focus(*f, "CBO-TIPO");  // leaving the number shows the stored person
  EXPECT_EQ(f->text("TXT-1N").text(), alAncho("MARTA", 60));
  EXPECT_FALSE(f->text("TXT-NIT").enabled());
  hl::type(*f, "TXT-TEL", "6025551212");
  hl::selectTab(*f, "FrmTab", 1);
  hl::choose(*f, "CBO-ARL", f->combo("CBO-ARL").list(0));
  hl::type(*f, "TxtValSal", "3000000");
  hl::click(*f, "CMD-SALVAR1");
  EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
  EXPECT_EQ(tercero("TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_RSOCIAL, TER_CUPO_LOCAL, "
                    "TER_VENDEDOR, TER_ZP, TER_TEL, TER_EMAIL",
                    "900500600"),
            "7|13|LÓPEZ DÍAZ MARTA|MARTA LÓPEZ CONSULTORA|5000000.00|1001|760001|6025551212|"
            "marta@otra.co");
  EXPECT_EQ(empleado("estado, val_sal, bco_num", 2, "900500600"), otra);
  EXPECT_EQ(empleado("val_sal, cat_arl", 1, "900500600"), "3000000.00|1");
  // A change of the names writes the names alone: the display name is the
  // master's to make again.
  auto g = abrir("E", "900500600");
  hl::type(*g, "TXT-2N", "ELENA");
  hl::click(*g, "CMD-SALVAR1");
  EXPECT_EQ(tercero("TER_DV, TER_NOMBRE, TER_2NOMBRE", "900500600"), "7|LÓPEZ DÍAZ MARTA|ELENA");
}

// A failure at any of the three statements leaves nothing written, says
// the step, and the form stays open with what was typed.
TEST_F(FrmEmplTest, UnaFallaEnCualquierPasoNoDejaNada) {
  const struct {
    const char* trigger;
    const char* paso;
    const char* descripcion;
  } casos[] = {
      {"CREATE TRIGGER t_falla_terceros BEFORE INSERT ON mae_terceros FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'tercero rechazado'",
       "Almacena Datos Generales", "tercero rechazado"},
      {"CREATE TRIGGER t_falla_empleados BEFORE INSERT ON nom_mae_empleados FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'empleado rechazado'",
       "Almacena Datos Nómina", "empleado rechazado"},
      {"CREATE TRIGGER t_falla_vinculo BEFORE INSERT ON tervinculo FOR EACH ROW "
       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'vínculo rechazado'",
       "Almacena Vínculo", "vínculo rechazado"},
  };
  for (const auto& c : casos) {
    root().execute(c.trigger);
    auto f = abrir("N");
    llenarNuevo(*f);
    hl::click(*f, "CMD-SALVAR1");
    EXPECT_TRUE(f->isOpen()) << c.paso;
    ASSERT_EQ(h.messages.size(), 1u) << c.paso;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
    // The step and the description each at their 256 characters.
    EXPECT_EQ(h.messages[0].text, "Se generó error en el Método " + alAncho(c.paso, 256) +
                                      "-  Error Id. " + alAncho(c.descripcion, 256));
    EXPECT_EQ(f->text("TXT-1N").text(), "JUAN");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_terceros WHERE TER_NIT = 71234567"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM nom_mae_empleados WHERE nit = 71234567"), "0");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tervinculo WHERE tvinc_terid = 71234567"), "0");
    for (const char* t : {"t_falla_terceros", "t_falla_empleados", "t_falla_vinculo"})
      root().execute(std::string("DROP TRIGGER IF EXISTS ") + t);
    // The same click once the server takes it saves it all.
    h.messages.clear();
    hl::click(*f, "CMD-SALVAR1");
    EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito") << c.paso;
    EXPECT_EQ(valor("SELECT COUNT(*) FROM tervinculo WHERE tvinc_terid = 71234567"), "1");
    root().execute("DELETE FROM nom_mae_empleados WHERE nit = 71234567");
    root().execute("DELETE FROM tervinculo WHERE tvinc_terid = 71234567");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 71234567");
    h.messages.clear();
  }
}

// What the save refuses before it writes. A salary that is not a number
// keeps the focus in its box the first time (the toolkit says why); the
// save then refuses it naming the field.
TEST_F(FrmEmplTest, RehusaLoQueNoSirve) {
  for (const char* nit : {"0", ""}) {
    auto f = abrir("N");
    llenarNuevo(*f);
    hl::selectTab(*f, "FrmTab", 0);
    hl::type(*f, "TXT-NIT", nit);
    hl::click(*f, "CMD-SALVAR1");
    ASSERT_EQ(h.messages.size(), 1u) << nit;
    EXPECT_EQ(h.messages[0].text, "El Número de Identificación debe ser Diferente de 0");
    EXPECT_EQ(h.messages[0].title, "SALVAR : Mensaje");
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->focused() ? f->focused()->name() : "", "TXT-NIT");
    h.messages.clear();
  }
  for (const char* salario : {"1.500.000", "15OO"}) {
    auto f = abrir("N");
    llenarNuevo(*f);
    hl::type(*f, "TxtValSal", salario);
    // Refused at the box, however often the save is clicked, told once.
    EXPECT_ANY_THROW(hl::click(*f, "CMD-SALVAR1"));
    EXPECT_ANY_THROW(hl::click(*f, "CMD-SALVAR1"));
    ASSERT_EQ(h.messages.size(), 1u) << salario;
    EXPECT_EQ(h.messages[0].title, "Teskal");
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_terceros WHERE TER_NIT = 71234567"), "0");
    h.messages.clear();
  }
  // No ARL class chosen: class 0; no branch nor cost centre: five blanks.
  {
    auto f = abrir("N");
    llenarNuevo(*f, "CBO-ARL");
    hl::click(*f, "CMD-SALVAR1");
    EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
    EXPECT_EQ(
        empleado("cat_arl, CONCAT('[', cod_suc, ']'), CONCAT('[', cod_cen, ']')", 1, "71234567"),
        "0|[     ]|[     ]");
    root().execute("DELETE FROM nom_mae_empleados WHERE nit = 71234567");
    root().execute("DELETE FROM tervinculo WHERE tvinc_terid = 71234567");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT = 71234567");
  }
  // A new person without its kind of id is stored with the list's two blanks.
  h.messages.clear();
  auto f = abrir("N");
  llenarNuevo(*f, "CBO-TIPO");
  hl::click(*f, "CMD-SALVAR1");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(valor("SELECT CONCAT('[', TER_CLASE_NIT, ']') FROM mae_terceros WHERE TER_NIT = "
                  "71234567"),
            "[  ]");
}

// Each contract type, the special settlement and the salary type shown as
// stored and stored as shown.
TEST_F(FrmEmplTest, CadaTipoDeContratoSeMuestraYSeGuarda) {
  const struct {
    const char* letra;
    const char* palabra;
    int especial;
  } casos[] = {{"I", "Término Indefinido", 0},
               {"F", "Término Fijo", 1},
               {"P", "Prestación de Servicios", 0},
               {"O", "Obra o Labor", 1},
               {"A", "Aprendizaje Formación SENA", 0},
               {"R", "Aprendizaje Práctica SENA", 1},
               {"U", "Aprendizaje Formación o Práctica Universitaria", 0},
               {"Y", "Término Indefinido sin ST", 1}};
  for (const auto& c : casos) {
    root().execute(
        "UPDATE nom_mae_empleados SET tip_contrato = ?, liq_especial = ?, tip_sal = ? "
        "WHERE empresa = 1 AND nit = 52000111",
        {c.letra, c.especial, c.especial ? "I" : "C"});
    auto f = abrir("E", "52000111");
    EXPECT_EQ(f->combo("CBO-TIPOCTO").text(), c.palabra);
    EXPECT_EQ(f->check("chkEspecial").value(), c.especial) << c.letra;
    EXPECT_EQ(f->combo("CBO-TIPSAL").text(), c.especial ? "Integral" : "Convencional");
    root().execute(
        "UPDATE nom_mae_empleados SET tip_contrato = '', liq_especial = 1 - ? WHERE nit "
        "= 52000111",
        {c.especial});
    hl::click(*f, "CMD-SALVAR1");
    EXPECT_EQ(
        empleado("tip_contrato, liq_especial, tip_sal", 1, "52000111"),
        std::string(c.letra) + "|" + std::to_string(c.especial) + "|" + (c.especial ? "I" : "C"));
  }
}

// A picture chosen is shown, stored and shown again; an id the bank does
// not hold shows none.
TEST_F(FrmEmplTest, LaFotografia) {
  auto f = abrir("E", "52000111");
  hl::choose(*f, "CBO-FOTO", f->combo("CBO-FOTO").list(1));
  const std::string archivo = f->image("imgFoto").picture();
  EXPECT_EQ(std::filesystem::path(archivo).filename(), "beto.png");
  EXPECT_TRUE(std::filesystem::exists(archivo));
  hl::click(*f, "CMD-SALVAR1");
  EXPECT_EQ(empleado("foto", 1, "52000111"), foto("beto.png"));
  auto g = abrir("E", "52000111");
  EXPECT_EQ(posiciones(g->combo("CBO-FOTO").text(), 1, 8), "beto.png");
  EXPECT_EQ(std::filesystem::path(g->image("imgFoto").picture()).filename(), "beto.png");
  g->close();
  root().execute("UPDATE nom_mae_empleados SET foto = 999999 WHERE nit = 52000111");
  auto k = abrir("E", "52000111");
  EXPECT_EQ(k->combo("CBO-FOTO").listIndex(), -1);
  EXPECT_EQ(k->image("imgFoto").picture(), "");
  // Saved again, the id stays as stored.
  hl::click(*k, "CMD-SALVAR1");
  EXPECT_EQ(empleado("foto", 1, "52000111"), "999999");

  // A picture folder that cannot be made shows no picture and says nothing.
  const char* antes = std::getenv("TESKAL_TEMP_ROOT");
  const std::string raiz = antes ? antes : "";
  const auto archivoRaiz = std::filesystem::temp_directory_path() / uniqueId("raiz");
  std::FILE* tapa = std::fopen(archivoRaiz.c_str(), "w");
  ASSERT_NE(tapa, nullptr);
  std::fclose(tapa);
  ::setenv("TESKAL_TEMP_ROOT", archivoRaiz.c_str(), 1);
  auto m = abrir("E", "52000111");
  h.messages.clear();
  hl::choose(*m, "CBO-FOTO", m->combo("CBO-FOTO").list(1));
  if (antes)
    ::setenv("TESKAL_TEMP_ROOT", raiz.c_str(), 1);
  else
    ::unsetenv("TESKAL_TEMP_ROOT");
  std::filesystem::remove(archivoRaiz);
  EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  EXPECT_EQ(m->image("imgFoto").picture(), "");
  EXPECT_TRUE(m->isOpen());
}

// A failure of the image bank during a choice: a missing table is passed
// over and the chosen name's file is shown, as an earlier choice may have
// left it; a statement the bank refuses is told under the method set last
// and closes the form.
TEST_F(FrmEmplTest, UnaFallaDelBancoDeImagenesAlElegir) {
  struct Volver {
    data::Connection& c;
    const char* sql;
    ~Volver() { c.execute(sql); }
  };
  {
    auto f = abrir("E", "52000111");
    bank().execute("RENAME TABLE bco_img TO bco_img_fuera");
    Volver volver{bank(), "RENAME TABLE bco_img_fuera TO bco_img"};
    h.messages.clear();
    hl::choose(*f, "CBO-FOTO", f->combo("CBO-FOTO").list(0));
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    EXPECT_EQ(std::filesystem::path(f->image("imgFoto").picture()).filename(), "ana.png");
    EXPECT_TRUE(f->isOpen());
  }
  auto f = abrir("E", "52000111");
  bank().execute("ALTER TABLE bco_img RENAME COLUMN img_datos TO img_datos_fuera");
  Volver volver{bank(), "ALTER TABLE bco_img RENAME COLUMN img_datos_fuera TO img_datos"};
  h.messages.clear();
  hl::choose(*f, "CBO-FOTO", f->combo("CBO-FOTO").list(1));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método ", 0), 0u) << h.messages[0].text;
  EXPECT_NE(h.messages[0].text.find("-  Error Id. "), std::string::npos) << h.messages[0].text;
  EXPECT_FALSE(f->isOpen());
}

// The server's side: the change is in the audit log with the columns
// changed and no salary; a user without a payroll right reaches no
// employee from its own account.
TEST_F(FrmEmplTest, ElServidorAuditaYNiegaSinDerecho) {
  root().execute("DELETE FROM aud_log WHERE tabla = 'nom_mae_empleados'");
  auto f = abrir("E", "52000111");
  hl::selectTab(*f, "FrmTab", 1);
  hl::type(*f, "TxtValSal", "2900000");
  hl::type(*f, "TxtNumBco", "0550-9999");
  hl::click(*f, "CMD-SALVAR1");
  // The cost centre stored short takes its five characters.
  EXPECT_EQ(valor("SELECT CONCAT(evento, '|', codigo, '|', descripcion) FROM aud_log WHERE "
                  "tabla = 'nom_mae_empleados'"),
            "Modificación|52000111| (cambió: val_sal, cod_cen, bco_num)");
  const std::string otro = uniqueId("sinnom");
  createUser(otro, "Sin nómina", "U", 0, "", "Clave.2024");
  data::Connection sesion(userConnectionText(otro, "Clave.2024"));
  EXPECT_THROW(data::Recordset(sesion, "SELECT nit FROM nom_mae_empleados"), data::DbError);
  EXPECT_THROW(sesion.execute("UPDATE nom_mae_empleados SET val_sal = 1"), data::DbError);
  EXPECT_NO_THROW(data::Recordset(sesion, "SELECT codigo FROM ref_bancos"));
  EXPECT_NO_THROW(data::Recordset(sesion, "SELECT arl_nivel FROM ref_nom_arl"));
}

}  // namespace
}  // namespace teskal::payroll
