#include "party/partyform.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "party/detalle.h"
#include "party/frmcreavinculo.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/test_database.h"

using namespace teskal;
namespace hl = teskal::forms::headless;
using party::posiciones;

namespace {

constexpr int kTabGeneral = 0, kTabVinculos = 1, kTabTributaria = 2, kTabVentas = 3,
              kTabSucursales = 4, kTabOtros = 5;

// Index of the first item whose characters pos1..pos1+len-1 are `code`.
// (the positions' trailing blanks do not count).
int indice(const forms::ItemList& l, std::size_t pos1, std::size_t len, const std::string& code) {
  for (int i = 0; i < l.listCount(); ++i)
    if (records::Text<512>(posiciones(l.list(i), pos1, len)).trimmed() == code) return i;
  return -1;
}

// Index of the first item whose hidden code is `code`.
int indice(const forms::ItemList& l, const std::string& code) { return l.findCode(code); }

class PartyFormTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    conexionAdo().clear();
    conexionAdo().texto = connectionText();
    linkageUsuario().clear();
    linkageUsuario().usuario = "cajero";
    linkageUsuario().tipo = "A";
    linkageEmpresa().clear();
    linkageEmpresa().codigo = 1;
    linkageFormatoFec().orden = "AMD";
    variablesAEnviar().clear();
    variablesExternas().clear();
    root.open(connectionText());
    for (const char* t :
         {"tervinculo", "mae_terceros_rut", "mae_terceros_suc", "aaa_ter_integra", "mae_terceros",
          "av_conex", "mae_polprec", "usu_permisos", "ref_tervinculos"})
      root.execute(std::string("DELETE FROM ") + t);
    root.execute(
        "INSERT INTO ref_tervinculos (vinc_id, vinc_nombre) VALUES (2, 'Empleado'), "
        "(5, 'Vendedor'), (6, 'Ingeniero')");
    root.execute("INSERT INTO mae_polprec (pol_cod) VALUES ('CONTADO'), ('CREDITO'), ('CREDITO')");
    root.execute("DROP TRIGGER IF EXISTS falla_integra");
    h.standIn("PARTYFORM", "FRMCREAVINCULO",
              [] { return std::unique_ptr<forms::Form>(std::make_unique<FRMCREAVINCULO>()); });
  }
  void TearDown() override {
    root.execute("DROP TRIGGER IF EXISTS falla_integra");
    root.close();
  }

  std::shared_ptr<PARTYFORM> abrir(const std::string& modo, const std::string& codigo = "",
                                   const std::string& ano = "0000") {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = records::Text<20>(std::string(20 - codigo.size(), ' ') + codigo);
    variablesAEnviar().ano = ano;
    return h.open<PARTYFORM>();
  }

  static void elegir(forms::Form& f, const char* combo, std::size_t pos1, std::size_t len,
                     const std::string& code) {
    int i = indice(f.combo(combo), pos1, len, code);
    ASSERT_GE(i, 0) << combo << " " << code;
    hl::chooseIndex(f, combo, i);
  }
  static void elegir(forms::Form& f, const char* combo, const std::string& code) {
    int i = indice(f.combo(combo), code);
    ASSERT_GE(i, 0) << combo << " " << code;
    hl::chooseIndex(f, combo, i);
  }

  // Everything a Colombian person needs to be saved; `sin` names a list left
  // unchosen, and with it the lists it fills (a country its departments, a
  // department its municipalities and postal zones).
  static void llenar(forms::Form& f, const std::string& nit, const std::string& tipo = "13",
                     std::string_view sin = "") {
    const bool pais = sin != "CBO-PAIS";
    const bool depto = pais && sin != "CBO-CIU";
    hl::selectTab(f, "FrmTab", kTabGeneral);
    if (sin != "CBO-TIPO") elegir(f, "CBO-TIPO", 1, 2, tipo);
    hl::type(f, "TXT-NIT", nit);
    hl::type(f, "TXT-1AP", "ROJO");
    hl::type(f, "TXT-2AP", "AZUL");
    hl::type(f, "TXT-1N", "LUNA");
    hl::type(f, "TXT-2N", "SOL MAR");
    hl::type(f, "TXT-DIR", "Calle 1 # 2-3");
    hl::type(f, "TXT-TEL", "6011234567");
    if (pais) elegir(f, "CBO-PAIS", "169");
    if (depto) elegir(f, "CBO-CIU", "11");
    if (depto && sin != "CBO-MUNI") elegir(f, "CBO-MUNI", "001");
    if (depto && sin != "CBO-ZP") hl::chooseIndex(f, "CBO-ZP", 0);
    hl::type(f, "TXT-EMAIL", "luna@example.com");
  }

  std::string valor(const std::string& sql) {
    data::Recordset rs(root, sql);
    return rs.eof() ? "<ninguno>" : rs[0].str();
  }
  long long cuenta(const std::string& tabla) {
    data::Recordset rs(root, "SELECT COUNT(*) AS n FROM " + tabla);
    return rs["n"].int64();
  }

  void guardarTercero(const std::string& nit) {
    auto f = abrir("N");
    llenar(*f, nit);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_FALSE(f->isOpen());
    h.messages.clear();
  }

  hl::Headless h;
  data::Connection root;
};

TEST_F(PartyFormTest, NewThirdPartyWithEveryDependentRow) {
  auto f = abrir("N");
  llenar(*f, "800197268", "31");
  hl::type(*f, "TXT-RAZONS", "Comercial O'Neill S.A.S.");
  EXPECT_EQ(f->text("TXT-DV").text(), "0");  // never focused: the save computes it

  hl::selectTab(*f, "FrmTab", kTabVinculos);
  hl::mark(*f, "LST-VINCD", indice(f->list("LST-VINCD"), "00000000005"), true);
  hl::selectTab(*f, "FrmTab", kTabTributaria);
  hl::click(*f, "CHK-IVA");
  hl::click(*f, "RBT-COMUN");
  hl::mark(*f, "LST-rut53", indice(f->list("LST-rut53"), "O-13"), true);
  hl::selectTab(*f, "FrmTab", kTabVentas);
  hl::type(*f, "TXT-PARTIC", "12");
  hl::type(*f, "TXT-FECNAC", "20240318");
  hl::click(*f, "CHK-POL-PRECIO");
  elegir(*f, "CBO-POL", 1, 20, "CREDITO");

  hl::selectTab(*f, "FrmTab", kTabSucursales);
  hl::focus(*f, "TABSUC");
  for (int i = 0; i < 3; ++i) hl::keyUp(*f, forms::vk::kInsert);
  auto& suc = f->grid("TABSUC");
  ASSERT_EQ(suc.rows(), 4);
  EXPECT_EQ(suc.textMatrix(3, 0), "0");
  EXPECT_EQ(suc.row(), 3);
  EXPECT_EQ(suc.col(), 1);
  hl::editCell(*f, "TABSUC", 1, 1, "B1");
  hl::editCell(*f, "TABSUC", 1, 2, "Bodega d'Norte");
  hl::editCell(*f, "TABSUC", 2, 1, "B2");  // no name: nothing is written
  hl::editCell(*f, "TABSUC", 3, 2, "Quitada antes de guardar");
  hl::clickCell(*f, "TABSUC", 3, 2);
  hl::keyUp(*f, forms::vk::kF4);
  EXPECT_TRUE(suc.rowHidden(3));

  hl::selectTab(*f, "FrmTab", kTabOtros);
  hl::focus(*f, "TABOTRONIT");
  hl::keyUp(*f, forms::vk::kInsert);
  hl::keyUp(*f, forms::vk::kInsert);
  hl::keyUp(*f, forms::vk::kInsert);
  hl::editCell(*f, "TABOTRONIT", 1, 0, "ERP-'7'");
  hl::editCell(*f, "TABOTRONIT", 2, 0, "SAP-1");

  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comando     ");
  EXPECT_EQ(h.messages[0].style, 64);

  const auto& v = variablesExternas();
  EXPECT_EQ(v.texto.trimmed(), "Comercial O'Neill S.A.S.");
  EXPECT_EQ(v.codigo.str(), "         800,197,268");
  EXPECT_EQ(v.otro.str(), "  ");
  EXPECT_EQ(v.resultado.str(), "S");
  EXPECT_EQ(v.ano.str(), "0000");

  EXPECT_EQ(valor("SELECT TER_DV FROM mae_terceros"), "4");
  EXPECT_EQ(valor("SELECT TER_NOMBRE FROM mae_terceros"), "Comercial O'Neill S.A.S.");
  EXPECT_EQ(valor("SELECT TER_REGIMEN FROM mae_terceros"), "C");
  EXPECT_EQ(valor("SELECT ter_partic FROM mae_terceros"), "12.00");
  EXPECT_EQ(valor("SELECT ter_fecnac FROM mae_terceros"), "2024-03-18");
  EXPECT_EQ(valor("SELECT ter_cod_pol FROM mae_terceros"), "CREDITO");
  EXPECT_EQ(valor("SELECT CONCAT(TER_PAIS, TER_DEPTO, TER_MUNI) FROM mae_terceros"), "16911001");
  EXPECT_EQ(valor("SELECT CONCAT(TER_FECCUPO, TER_HORACUPO, '[', TER_FOTO, ']') FROM mae_terceros"),
            "00[]");
  EXPECT_EQ(
      valor("SELECT GROUP_CONCAT(tvinc_vincid) FROM tervinculo WHERE tvinc_terid = 800197268"),
      "5");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(rut_id) FROM mae_terceros_rut WHERE nit = 800197268"),
            "O-13");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(tsuc_cod2, '|', tsuc_nom)) FROM mae_terceros_suc"),
            "B1|Bodega d'Norte");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(ter_int ORDER BY ter_int) FROM aaa_ter_integra "
                  "WHERE ter_Teskal = 800197268"),
            "ERP-'7',SAP-1");
}

TEST_F(PartyFormTest, ShowsAndChangesAStoredThirdParty) {
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_1NOMBRE, TER_1APELLIDO, "
      "TER_DIR, TER_TEL, TER_PAIS, TER_DEPTO, TER_MUNI, TER_ZP, TER_EMAIL, TER_RESPONSABLE_IVA, "
      "TER_REGIMEN, TER_CUPO_LOCAL, TER_FECCUPO, TER_HORACUPO, TER_FOTO, ter_fecnac, ter_partic, "
      "ter_serie_tkt) VALUES (123456789, 5, '13', 'LUNA', 'ROJO', 'Cra 7', '555', '169', '05', "
      "'001', '050001', 'a@b.co', 1, 'S', 1500000, 20240101, 930, 'foto.jpg', '1990-05-17', "
      "7.25, 42)");
  root.execute("INSERT INTO tervinculo VALUES (123456789, 2), (123456789, 6)");
  root.execute("INSERT INTO mae_terceros_rut VALUES (123456789, 'O-15'), (123456789, 'O-47')");
  root.execute(
      "INSERT INTO mae_terceros_suc (ter_nit, tsuc_cod2, tsuc_nom) VALUES "
      "(123456789, 'Z', 'Zeta'), (123456789, 'A', 'Alfa'), (123456789, 'M', 'Media')");
  root.execute("INSERT INTO aaa_ter_integra VALUES (123456789, 'X-1'), (123456789, 'X-2')");

  auto f = abrir("E", "123,456,789", "0017");
  ASSERT_TRUE(f->isOpen());
  EXPECT_EQ(posiciones(f->combo("CBO-TIPO").text(), 1, 2), "13");
  EXPECT_EQ(f->text("TXT-NIT").text(), "123456789");
  EXPECT_FALSE(f->control("TXT-NIT").enabled());
  EXPECT_EQ(f->control("TXT-NIT").backColor(), f->control("LBL-NIT").backColor());
  EXPECT_EQ(f->text("TXT-1N").text(), "LUNA");
  EXPECT_TRUE(f->control("TXT-1N").hasFocus());
  // The name in 1-50, the code from 60, as the entries are composed.
  EXPECT_EQ(f->combo("CBO-CIU").text(), "ANTIOQUIA" + std::string(50, ' ') + "05");
  EXPECT_EQ(f->combo("CBO-CIU").selectedCode(), "05");
  EXPECT_EQ(posiciones(f->combo("CBO-MUNI").text(), 1, 62),
            "MEDELLÍN" + std::string(51, ' ') + "001");
  EXPECT_EQ(f->combo("CBO-MUNI").selectedCode(), "001");
  EXPECT_EQ(posiciones(f->combo("CBO-ZP").text(), 1, 8), "050001  ");
  EXPECT_EQ(f->check("CHK-IVA").value(), 1);
  EXPECT_TRUE(f->control("GrpRegimen").enabled());
  EXPECT_TRUE(f->option("RBT-SIMPLIF").value());
  EXPECT_EQ(f->text("TXT-FECNAC").text(), "19900517");
  EXPECT_EQ(f->text("TXT-PARTIC").value(), Decimal::fromScaled(725, 2));
  // Shown as a whole number; the stored hundredths stay in the box and are saved.
  const std::string participacion = f->text("TXT-PARTIC").displayText();
  EXPECT_EQ(participacion.substr(participacion.find_first_not_of(' ')), "7");
  const auto& vinc = f->list("LST-VINCD");
  EXPECT_EQ(vinc.selectedCount(), 2);
  EXPECT_TRUE(vinc.selected(indice(vinc, "00000000006")));
  EXPECT_EQ(f->list("LST-rut53").selectedCount(), 2);
  const auto& suc = f->grid("TABSUC");
  ASSERT_EQ(suc.rows(), 4);
  EXPECT_EQ(suc.textMatrix(1, 2), "Alfa");
  EXPECT_EQ(suc.textMatrix(3, 2), "Zeta");
  EXPECT_EQ(f->grid("TABOTRONIT").rows(), 3);

  hl::type(*f, "TXT-2N", "MAR");
  hl::selectTab(*f, "FrmTab", kTabVinculos);
  hl::mark(*f, "LST-VINCD", indice(vinc, "00000000002"), false);
  hl::selectTab(*f, "FrmTab", kTabSucursales);
  hl::editCell(*f, "TABSUC", 1, 1, "CAMBIADO");  // a stored branch keeps its code
  hl::editCell(*f, "TABSUC", 1, 2, "Alfa Nueva");
  hl::clickCell(*f, "TABSUC", 3, 2);
  hl::keyUp(*f, forms::vk::kF4);  // Zeta goes
  hl::keyUp(*f, forms::vk::kInsert);
  hl::editCell(*f, "TABSUC", 4, 1, "N");
  hl::editCell(*f, "TABSUC", 4, 2, "Nueva");
  hl::selectTab(*f, "FrmTab", kTabOtros);
  hl::clickCell(*f, "TABOTRONIT", 1, 0);
  hl::keyUp(*f, forms::vk::kF4);
  hl::click(*f, "CMD-SALVAR");

  ASSERT_FALSE(f->isOpen());
  EXPECT_EQ(variablesExternas().resultado.str(), "E");
  EXPECT_EQ(variablesExternas().ano.str(), "0017");
  EXPECT_EQ(variablesExternas().texto.trimmed(), "ROJO LUNA MAR");
  EXPECT_EQ(variablesExternas().codigo.str(), "         123,456,789");
  EXPECT_EQ(valor("SELECT TER_NOMBRE FROM mae_terceros"), "ROJO LUNA MAR");
  // What the form has no control for stays as it was.
  EXPECT_EQ(valor("SELECT CONCAT(TER_FECCUPO, '|', TER_HORACUPO, '|', TER_FOTO) FROM mae_terceros"),
            "20240101|930|foto.jpg");
  EXPECT_EQ(valor("SELECT TER_DV FROM mae_terceros"), "5");  // not a NIT: kept as shown
  EXPECT_EQ(valor("SELECT ter_partic FROM mae_terceros"), "7.25");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(tvinc_vincid) FROM tervinculo"), "6");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(CONCAT(tsuc_cod2, ':', tsuc_nom) ORDER BY tsuc_nom) "
                  "FROM mae_terceros_suc"),
            "A:Alfa Nueva,M:Media,N:Nueva");
  EXPECT_EQ(valor("SELECT GROUP_CONCAT(ter_int) FROM aaa_ter_integra"), "X-2");
}

TEST_F(PartyFormTest, TheRequestCodeGivesTheKey) {
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_1NOMBRE) VALUES (1234, 'CUATRO'), "
      "(123456789, 'NUEVE')");
  struct Caso {
    const char* codigo;
    const char* nombre;  // null: not found
  };
  const Caso casos[] = {
      {"123,456,789", "NUEVE"},
      {"1,234", "CUATRO"},
      {"000000000000001234", "CUATRO"},
      // More than 15 digits: only the last 15 are looked up.
      {"7700,000000,0001,234", "CUATRO"},
      {"", nullptr},
      {"999", nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    h.messages.clear();
    variablesExternas().resultado = "X";
    auto f = abrir("E", c.codigo, "0003");
    if (c.nombre) {
      EXPECT_TRUE(f->isOpen());
      EXPECT_EQ(f->text("TXT-1N").text(), c.nombre);
      f->close();
    } else {
      EXPECT_FALSE(f->isOpen());
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, "No existe el registro solicitado");
      EXPECT_EQ(h.messages[0].title, "Teskal - Valida Registro");
      EXPECT_EQ(h.messages[0].style, 16);
      EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
    }
  }
  // The opening goes on after the message: an ordinary user without the
  // right gets the sales tab locked on the closed form too.
  linkageUsuario().tipo = "U";
  auto f = abrir("E", "999", "0003");
  EXPECT_FALSE(f->isOpen());
  EXPECT_FALSE(f->control("GrpTab4").enabled());
}

TEST_F(PartyFormTest, TheNewModeIgnoresTheCodeAndClosingSavesNothing) {
  root.execute("INSERT INTO mae_terceros (TER_NIT, TER_1NOMBRE) VALUES (1234, 'CUATRO')");
  for (const char* modo : {"N", " ", "X"}) {
    SCOPED_TRACE(modo);
    variablesExternas().resultado = "S";
    auto f = abrir(modo, "1,234", "0009");
    EXPECT_EQ(f->text("TXT-1N").text(), "");
    EXPECT_TRUE(f->control("TXT-NIT").enabled());
    hl::type(*f, "TXT-1N", "CAMBIO");
    hl::closeBox(*f);
    EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  }
  EXPECT_EQ(valor("SELECT TER_1NOMBRE FROM mae_terceros"), "CUATRO");
}

// The number is looked up when the box is left; Enter in it does nothing.
TEST_F(PartyFormTest, TypedNumberIsLookedUpWhenTheBoxIsLeft) {
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_CLASE_NIT, TER_1NOMBRE) VALUES (900123456, '13', "
      "'EXISTE')");
  root.execute("INSERT INTO mae_terceros_suc (ter_nit, tsuc_nom) VALUES (900123456, 'Unica')");

  auto f = abrir("N");
  hl::type(*f, "TXT-NIT", "900,123,456");
  hl::press(*f, forms::vk::kReturn);
  EXPECT_TRUE(f->text("TXT-1N").text().empty());
  EXPECT_TRUE(f->control("TXT-NIT").enabled());
  hl::type(*f, "TXT-DIR", "Cra 1");
  EXPECT_EQ(f->text("TXT-1N").text(), "EXISTE");
  EXPECT_FALSE(f->control("TXT-NIT").enabled());
  EXPECT_EQ(f->grid("TABSUC").rows(), 2);
  f->close();

  // A number nobody has: no message, what was typed stays, however often
  // the box is left.
  auto n = abrir("N");
  hl::type(*n, "TXT-1N", "TECLEADO");
  hl::type(*n, "TXT-NIT", "5550001");
  hl::focus(*n, "TXT-DIR");
  hl::focus(*n, "TXT-NIT");
  hl::focus(*n, "TXT-DIR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(n->text("TXT-1N").text(), "TECLEADO");
  EXPECT_TRUE(n->control("TXT-NIT").enabled());
}

// The display sets the two check boxes' values only: the regime group and
// the policy list stay as they were before the third party was shown.
TEST_F(PartyFormTest, ShowingSetsTheCheckBoxesAndLeavesWhatTheirClicksSwitch) {
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_CLASE_NIT, TER_1NOMBRE, TER_RESPONSABLE_IVA, "
      "ter_usa_pol) VALUES (7001, '13', 'SIN', 0, 0), (7002, '13', 'CON', 1, 1)");
  struct Caso {
    const char* nit;
    bool marcadasAntes;  // both boxes ticked by the user before the number
    int valor;           // of both boxes once shown
  };
  const Caso casos[] = {{"7001", true, 0}, {"7002", false, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nit);
    auto f = abrir("N");
    if (c.marcadasAntes) {
      hl::selectTab(*f, "FrmTab", kTabTributaria);
      hl::click(*f, "CHK-IVA");
      hl::selectTab(*f, "FrmTab", kTabVentas);
      hl::click(*f, "CHK-POL-PRECIO");
      elegir(*f, "CBO-POL", 1, 20, "CREDITO");
    }
    const bool grupo = f->control("GrpRegimen").enabled();
    const bool politica = f->control("CBO-POL").enabled();
    const std::string elegida = f->combo("CBO-POL").text();
    hl::selectTab(*f, "FrmTab", kTabGeneral);
    hl::type(*f, "TXT-NIT", c.nit);
    hl::type(*f, "TXT-DIR", "Cra 1");
    ASSERT_FALSE(f->control("TXT-NIT").enabled());
    EXPECT_EQ(f->check("CHK-IVA").value(), c.valor);
    EXPECT_EQ(f->check("CHK-POL-PRECIO").value(), c.valor);
    // A responsible one enables the group; a non-responsible one leaves it.
    EXPECT_EQ(f->control("GrpRegimen").enabled(), c.valor == 1 || grupo);
    EXPECT_EQ(f->control("CBO-POL").enabled(), politica);
    EXPECT_EQ(f->control("LBL-pol").enabled(), politica);
    EXPECT_EQ(f->combo("CBO-POL").text(), elegida);
    f->close();
  }
}

TEST_F(PartyFormTest, ANewFormThatFindsAStoredRowChangesItAndEchoesZeros) {
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_CLASE_NIT, TER_1NOMBRE) VALUES (52000111, '13', "
      "'ANTES')");
  auto f = abrir("N", "", "0042");
  llenar(*f, "52000111");
  hl::type(*f, "TXT-1N", "DESPUES");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(variablesExternas().resultado.str(), "E");
  EXPECT_EQ(variablesExternas().ano.str(), "0000");
  EXPECT_EQ(valor("SELECT TER_1NOMBRE FROM mae_terceros"), "DESPUES");
  EXPECT_EQ(cuenta("mae_terceros"), 1);
}

TEST_F(PartyFormTest, CheckDigitOfRealNits) {
  struct Caso {
    const char* nit;
    const char* dv;
  };
  const Caso casos[] = {{"800197268", "4"}, {"860034313", "7"}, {"899999068", "1"},
                        {"890900608", "9"}, {"860002964", "4"}, {"0", "0"}};
  auto f = abrir("N");
  elegir(*f, "CBO-TIPO", 1, 2, "31");
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nit);
    hl::type(*f, "TXT-NIT", c.nit);
    hl::focus(*f, "TXT-DV");
    EXPECT_EQ(f->text("TXT-DV").text(), c.dv);
  }
  // Another kind: the digit goes to 0 and the box and the business name are shut.
  hl::type(*f, "TXT-RAZONS", "Queda");
  elegir(*f, "CBO-TIPO", 1, 2, "13");
  EXPECT_EQ(f->text("TXT-DV").text(), "0");
  EXPECT_FALSE(f->control("TXT-DV").enabled());
  EXPECT_FALSE(f->control("TXT-RAZONS").enabled());
  EXPECT_EQ(f->text("TXT-RAZONS").text(), "Queda");
  EXPECT_EQ(f->control("TXT-DV").backColor(), f->control("LBL-NIT").backColor());
  elegir(*f, "CBO-TIPO", 1, 2, "31");
  EXPECT_TRUE(f->control("TXT-RAZONS").enabled());
  EXPECT_EQ(f->control("TXT-DV").backColor(), f->control("CBO-TIPO").backColor());
  // The marks stay beside surname, name and business name whatever the kind.
  for (const char* n : {"obl1ap", "obl1nom", "oblrs"}) EXPECT_TRUE(f->control(n).visible()) << n;
}

// A NIT's digit is computed when its box gets the focus; the save stores the
// digit the box shows for the number, typed over or not, and computes it for
// a number the box never showed one for. Other kinds of id keep what the box
// holds.
TEST_F(PartyFormTest, TheCheckDigitSavedIsTheOneTheBoxShows) {
  struct Caso {
    const char* que;
    const char* tipo;
    std::function<void(forms::Form&)> despues;  // after the form is filled
    const char* guardado;
  };
  const Caso casos[] = {
      {"typed over the computed one", "31",
       [](forms::Form& f) {
         hl::focus(f, "TXT-DV");
         EXPECT_EQ(f.text("TXT-DV").text(), "9");
         hl::type(f, "TXT-DV", "5");
       },
       "5"},
      {"the right digit typed", "31", [](forms::Form& f) { hl::type(f, "TXT-DV", "9"); }, "9"},
      {"the box never entered", "31", [](forms::Form&) {}, "9"},
      {"typed, then another number", "31",
       [](forms::Form& f) {
         hl::type(f, "TXT-DV", "5");
         hl::type(f, "TXT-NIT", "800197268");
         hl::focus(f, "TXT-1N");
       },
       "4"},
      {"typed, then another kind and back", "31",
       [&](forms::Form& f) {
         hl::type(f, "TXT-DV", "5");
         elegir(f, "CBO-TIPO", 1, 2, "13");
         elegir(f, "CBO-TIPO", 1, 2, "31");
       },
       "9"},
      {"a citizen's card", "13", [](forms::Form&) {}, "0"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    root.execute("DELETE FROM mae_terceros");
    auto f = abrir("N");
    llenar(*f, "890900608", c.tipo);
    c.despues(*f);
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(valor("SELECT MAX(TER_DV) FROM mae_terceros WHERE TER_NIT = 890900608 OR "
                    "TER_NIT = 800197268"),
              c.guardado);
    EXPECT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
    h.messages.clear();
  }

  // A stored NIT whose digit is not its own is shown and saved as stored; a
  // stored id of another kind keeps its own.
  root.execute("DELETE FROM mae_terceros");
  root.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_RSOCIAL) "
      "VALUES (890900608, 3, '31', 'GUARDADA'), (52413987, 5, '13', '')");
  auto f = abrir("N");
  llenar(*f, "890900608", "31");
  EXPECT_EQ(f->text("TXT-DV").text(), "3");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(valor("SELECT TER_DV FROM mae_terceros WHERE TER_NIT = 890900608"), "3");
  h.messages.clear();
  f = abrir("N");
  llenar(*f, "52413987", "13");
  EXPECT_EQ(f->text("TXT-DV").text(), "5");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_FALSE(f->isOpen()) << (h.messages.empty() ? "" : h.messages.back().text);
  EXPECT_EQ(valor("SELECT TER_DV FROM mae_terceros WHERE TER_NIT = 52413987"), "5");
}

TEST_F(PartyFormTest, EachCheckBeforeWriting) {
  struct Caso {
    const char* nombre;
    const char* sin;  // a list left unchosen
    std::function<void(forms::Form&)> preparar;
    const char* foco;  // null: the save goes through
    const char* texto = "Verifique campo obligatorio";
  };
  const char* kFueraDeRango = "\" está fuera del rango permitido";
  // Boxes typed over on their page, the general page in front again.
  auto teclear = [](int pagina, std::vector<std::pair<const char*, const char*>> cajas) {
    return [pagina, cajas](forms::Form& f) {
      hl::selectTab(f, "FrmTab", pagina);
      for (const auto& [caja, texto] : cajas) hl::type(f, caja, texto);
      hl::selectTab(f, "FrmTab", kTabGeneral);
    };
  };
  auto borrar = [&](const char* caja) { return teclear(kTabGeneral, {{caja, ""}}); };
  auto ventas = [&](const char* caja, const char* texto) {
    return teclear(kTabVentas, {{caja, texto}});
  };
  const std::function<void(forms::Form&)> nada = [](forms::Form&) {};
  const Caso casos[] = {
      {"sin tipo", "CBO-TIPO", nada, "CBO-TIPO"},
      {"persona solo con razón social", "", teclear(kTabGeneral, {{"TXT-1N", ""}, {"TXT-1AP", ""}}),
       "TXT-1N"},
      {"NIT sin ningún nombre", "",
       [&](forms::Form& f) {
         elegir(f, "CBO-TIPO", 1, 2, "31");
         teclear(kTabGeneral, {{"TXT-1N", ""}, {"TXT-1AP", ""}, {"TXT-RAZONS", ""}})(f);
       },
       "TXT-RAZONS"},
      {"NIT con solo la razón social", "",
       [&](forms::Form& f) {
         elegir(f, "CBO-TIPO", 1, 2, "31");
         teclear(kTabGeneral, {{"TXT-1N", ""}, {"TXT-1AP", ""}, {"TXT-RAZONS", "Solo Razón"}})(f);
       },
       nullptr},
      {"sin dirección", "", borrar("TXT-DIR"), "TXT-DIR"},
      {"sin teléfono", "", borrar("TXT-TEL"), "TXT-TEL"},
      {"sin país: ninguno de entrada", "CBO-PAIS", nada, "CBO-PAIS"},
      {"Colombia sin departamento", "CBO-CIU", nada, "CBO-CIU"},
      {"Colombia sin municipio", "CBO-MUNI", nada, "CBO-MUNI"},
      {"Colombia sin zona postal", "CBO-ZP", nada, "CBO-ZP"},
      {"otro país sin lugares", "CBO-CIU", [](forms::Form& f) { elegir(f, "CBO-PAIS", "249"); },
       nullptr},
      {"otro país sin correo", "",
       [&](forms::Form& f) {
         elegir(f, "CBO-PAIS", "249");
         borrar("TXT-EMAIL")(f);
       },
       "TXT-EMAIL"},
      {"varios vacíos: el primero", "", teclear(kTabGeneral, {{"TXT-DIR", ""}, {"TXT-EMAIL", ""}}),
       "TXT-DIR"},
      {"participación que no cabe", "", ventas("TXT-PARTIC", "1000000"), "TXT-PARTIC",
       "El valor del campo \"Porcentaje Participación"},
      {"serie de tiquetes de 12 dígitos", "", ventas("TXT-serietkt", "123456789012"),
       "TXT-serietkt", "El valor del campo \"Serie tiquetes"},
      {"sin fecha de nacimiento", "", ventas("TXT-FECNAC", ""), nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root.execute("DELETE FROM mae_terceros");
    h.messages.clear();
    auto f = abrir("N");
    // Typed before the kind: a person's kind shuts the box and keeps its text.
    hl::selectTab(*f, "FrmTab", kTabGeneral);
    hl::type(*f, "TXT-RAZONS", "Razón");
    llenar(*f, "71234567", "13", c.sin);
    hl::selectTab(*f, "FrmTab", kTabOtros);
    hl::click(*f, "CHK-ACT-EXT");
    hl::selectTab(*f, "FrmTab", kTabGeneral);
    c.preparar(*f);
    hl::click(*f, "CMD-SALVAR");
    if (!c.foco) {
      EXPECT_FALSE(f->isOpen());
      EXPECT_EQ(cuenta("mae_terceros"), 1);
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    const std::string texto = c.texto;
    EXPECT_EQ(h.messages[0].text, texto.starts_with("El valor") && !texto.ends_with("válido")
                                      ? texto + kFueraDeRango
                                      : texto);
    EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida Campos Ob");
    EXPECT_EQ(h.messages[0].style, 16);
    EXPECT_TRUE(f->control(c.foco).hasFocus());
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(cuenta("mae_terceros"), 0);
    EXPECT_EQ(variablesExternas().resultado.str(), " ");
    f->close();
  }
  // A birth date the calendar lacks goes to the server as typed, which
  // refuses it: the failure is told and nothing is stored.
  {
    root.execute("DELETE FROM mae_terceros");
    h.messages.clear();
    auto f = abrir("N");
    llenar(*f, "71234567", "13");
    ventas("TXT-FECNAC", "20240230")(*f);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_TRUE(h.messages[0].text.starts_with("Se generó error en el Método "))
        << h.messages[0].text;
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Dato");
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(cuenta("mae_terceros"), 0);
    f->close();
  }
  // A mandatory field missed while another tab is in front: that tab stays;
  // only a value refused as too wide brings its own tab forward.
  const struct {
    const char* caja;
    const char* texto;
    int pagina;  // the tab in front after the refusal
  } frente[] = {{"TXT-DIR", "", kTabOtros}, {"TXT-PARTIC", "1000000", kTabVentas}};
  for (const auto& k : frente) {
    SCOPED_TRACE(k.caja);
    root.execute("DELETE FROM mae_terceros");
    h.messages.clear();
    auto f = abrir("N");
    llenar(*f, "71234567", "13");
    hl::selectTab(*f, "FrmTab", k.caja == std::string("TXT-DIR") ? kTabGeneral : kTabVentas);
    hl::type(*f, k.caja, k.texto);
    hl::selectTab(*f, "FrmTab", kTabOtros);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(f->tabs("FrmTab").current(), k.pagina);
    EXPECT_EQ(cuenta("mae_terceros"), 0);
    f->close();
  }
  // A credit limit wider than its box is refused as the box is left, before any save.
  root.execute("DELETE FROM mae_terceros");
  h.messages.clear();
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", kTabVentas);
  hl::type(*f, "TXT-CUPL", "100000000000");
  EXPECT_THROW(hl::selectTab(*f, "FrmTab", kTabGeneral), std::logic_error);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El valor es mayor que el máximo permitido: 99,999,999,999");
  EXPECT_TRUE(f->control("TXT-CUPL").hasFocus());
  EXPECT_EQ(cuenta("mae_terceros"), 0);
  f->close();
}

TEST_F(PartyFormTest, WithoutItsDatabaseTheFormSaysSoAndCloses) {
  conexionAdo().texto = "DRIVER={MariaDB};SERVER=127.0.0.1;PORT=1;DATABASE=nada;UID=nadie;PWD=;";
  auto f = abrir("N");
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Dato");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Abre Conexion", 0), 0u);
}

TEST_F(PartyFormTest, TheSaveButtonRefusesANumberThatIsNotPositive) {
  for (const char* nit : {"", "0", "-5"}) {
    SCOPED_TRACE(nit);
    h.messages.clear();
    auto f = abrir("N");
    llenar(*f, "1");
    hl::type(*f, "TXT-NIT", nit);
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "El Número de Identificación debe ser Diferente de 0");
    EXPECT_EQ(h.messages[0].title, "SALVAR : Mensaje");
    EXPECT_TRUE(f->control("TXT-NIT").hasFocus());
    f->close();
  }
  EXPECT_EQ(cuenta("mae_terceros"), 0);
}

TEST_F(PartyFormTest, GridKeys) {
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", kTabOtros);
  hl::focus(*f, "TABOTRONIT");
  hl::keyUp(*f, forms::vk::kInsert);
  auto& o = f->grid("TABOTRONIT");
  EXPECT_EQ(o.rows(), 2);
  hl::clickCell(*f, "TABOTRONIT", 1, 0);
  hl::keyUp(*f, forms::vk::kDelete);  // Delete is not the grids' key
  EXPECT_FALSE(o.rowHidden(1));
  hl::keyUp(*f, forms::vk::kF4);
  EXPECT_TRUE(o.rowHidden(1));
  EXPECT_EQ(o.rows(), 2);  // hidden, not removed

  hl::selectTab(*f, "FrmTab", kTabSucursales);
  hl::focus(*f, "TABSUC");
  // Only the heading row: it is the current row, and F4 hides it as any
  // other; the save reads from row 1, so no stored branch is touched.
  hl::keyUp(*f, forms::vk::kF4);
  EXPECT_TRUE(f->grid("TABSUC").rowHidden(0));
}

// The link types come by their id, not by the name index the server could
// read them through.
TEST_F(PartyFormTest, TheLinkTypesAreListedByTheirId) {
  auto f = abrir("N");
  const auto& l = f->list("LST-VINCD");
  std::vector<std::string> codigos;
  for (int k = 0; k < l.listCount(); ++k) codigos.push_back(l.code(k));
  EXPECT_EQ(codigos, (std::vector<std::string>{"00000000002", "00000000005", "00000000006"}));
}

TEST_F(PartyFormTest, LinkTypeDialogSavedOrCancelledRebuildsTheListUnchecked) {
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", kTabVinculos);
  auto& l = f->list("LST-VINCD");
  hl::mark(*f, "LST-VINCD", indice(l, "00000000005"), true);
  hl::focus(*f, "LST-VINCD");

  h.script("FRMCREAVINCULO", [](forms::Form& d) {
    hl::type(d, "TXTVINCULO", "Proveedor d'Arte   ");
    hl::click(d, "CMD-ACEPTAR");
  });
  h.answers.push_back(forms::mb::kYes);
  hl::keyUp(*f, forms::vk::kInsert);
  EXPECT_EQ(valor("SELECT vinc_nombre FROM ref_tervinculos WHERE vinc_id > 6"), "Proveedor d'Arte");
  EXPECT_EQ(l.listCount(), 4);
  EXPECT_EQ(l.selectedCount(), 0);

  // Closed with its close box: nothing added, the marks made since are gone
  // too, and a save then stores no links.
  hl::mark(*f, "LST-VINCD", indice(l, "00000000005"), true);
  hl::keyUp(*f, forms::vk::kInsert);
  EXPECT_EQ(cuenta("ref_tervinculos"), 4);
  EXPECT_EQ(l.selectedCount(), 0);
}

TEST_F(PartyFormTest, LinkTypeDialogCases) {
  struct Caso {
    const char* nombre;
    int respuesta;
    const char* guardado;  // null: nothing inserted
    bool abierto;
  };
  const Caso casos[] = {
      {"Un vínculo de veinticinco", forms::mb::kYes, "Un vínculo de veinti", false},
      {"   ", forms::mb::kYes, nullptr, false},
      {"Rechazado", forms::mb::kNo, nullptr, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root.execute("DELETE FROM ref_tervinculos WHERE vinc_id > 6");
    h.answers.push_back(c.respuesta);
    auto d = h.open<FRMCREAVINCULO>();
    EXPECT_EQ(d->caption(), "Crea Vínculos de Terceros");
    hl::type(*d, "TXTVINCULO", c.nombre);
    // The box holds what was typed, and Enter presses no button.
    EXPECT_EQ(d->text("TXTVINCULO").text(), c.nombre);
    const auto antes = h.messages.size();
    hl::press(*d, forms::vk::kReturn);
    EXPECT_EQ(h.messages.size(), antes);
    hl::click(*d, "CMD-ACEPTAR");
    EXPECT_EQ(h.messages.back().text, "Está seguro de realizar los cambios ?");
    EXPECT_EQ(h.messages.back().style, 36);
    EXPECT_EQ(valor("SELECT vinc_nombre FROM ref_tervinculos WHERE vinc_id > 6"),
              c.guardado ? c.guardado : "<ninguno>");
    EXPECT_EQ(d->isOpen(), c.abierto);
    if (d->isOpen()) d->close();
  }
}

// Delete takes the link type out at once, without asking; one a third party
// holds stays, with its message. Whatever it did, with an entry chosen or
// not, the list is rebuilt with every entry unchecked.
TEST_F(PartyFormTest, DeletingALinkTypeRebuildsTheListAndRefusesAUsedOne) {
  root.execute("INSERT INTO tervinculo VALUES (1, 5)");
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", kTabVinculos);
  auto& l = f->list("LST-VINCD");
  EXPECT_EQ(l.toolTip(), "<Ins> Nuevo Vínculo - <Supr> Borra Vínculo ");
  struct Caso {
    const char* que;
    const char* elegido;  // null: no entry chosen
    bool aviso;
    int quedan;
  };
  const Caso casos[] = {
      {"no entry chosen", nullptr, false, 3},
      {"a type a third party holds", "00000000005", true, 3},
      {"a free type", "00000000006", false, 2},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.que);
    hl::mark(*f, "LST-VINCD", indice(l, "00000000002"), true);
    if (c.elegido) hl::chooseIndex(*f, "LST-VINCD", indice(l, c.elegido));
    const auto antes = h.messages.size();
    hl::keyUp(*f, forms::vk::kDelete);
    ASSERT_EQ(h.messages.size(), antes + (c.aviso ? 1 : 0));
    if (c.aviso) {
      EXPECT_EQ(h.messages.back().text, "El vínculo está asignado a terceros y no se puede borrar");
    }
    EXPECT_EQ(cuenta("ref_tervinculos"), c.quedan);
    EXPECT_EQ(l.listCount(), c.quedan);
    EXPECT_EQ(l.selectedCount(), 0);
  }
}

TEST_F(PartyFormTest, SalesTabLockedForAUserWithoutTheRight) {
  struct Caso {
    const char* tipo;
    bool permiso;
    bool bloqueada;
  };
  const Caso casos[] = {{"U", false, true},
                        {"U", true, false},
                        {"A", false, false},
                        {"X", false, false},
                        {" ", false, false}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + (c.permiso ? " con permiso" : ""));
    root.execute("DELETE FROM usu_permisos");
    if (c.permiso)
      root.execute(
          "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2) VALUES "
          "(1, 'cajero', 'op', '13', '4')");
    linkageUsuario().tipo = c.tipo;
    auto f = abrir("N");
    EXPECT_EQ(f->control("GrpTab4").enabled(), !c.bloqueada);
    EXPECT_EQ(f->control("LBL-CUPL").enabled(), !c.bloqueada);
    EXPECT_EQ(f->control("CHK-POL-PRECIO").enabled(), !c.bloqueada);
    EXPECT_TRUE(f->control("GrpTab1").enabled());
    EXPECT_EQ(f->control("CBO-POL").backColor() == f->control("bkdis").backColor(), c.bloqueada);
    for (const char* n : {"TXT-CUPL", "TXT-VENDE", "TXT-pagare"})
      EXPECT_EQ(f->text(n).transparent(), c.bloqueada) << n;
    f->close();
  }
}

TEST_F(PartyFormTest, AFailureHalfwayLeavesNothingWrittenAndTheFormOpen) {
  root.execute(
      "CREATE TRIGGER falla_integra BEFORE INSERT ON aaa_ter_integra FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  auto f = abrir("N");
  llenar(*f, "860034313", "31");
  hl::selectTab(*f, "FrmTab", kTabVinculos);
  hl::mark(*f, "LST-VINCD", 0, true);
  hl::selectTab(*f, "FrmTab", kTabTributaria);
  hl::mark(*f, "LST-rut53", 0, true);
  hl::selectTab(*f, "FrmTab", kTabSucursales);
  hl::focus(*f, "TABSUC");
  hl::keyUp(*f, forms::vk::kInsert);
  hl::editCell(*f, "TABSUC", 1, 2, "Principal");
  hl::selectTab(*f, "FrmTab", kTabOtros);
  hl::focus(*f, "TABOTRONIT");
  hl::keyUp(*f, forms::vk::kInsert);
  hl::editCell(*f, "TABOTRONIT", 1, 0, "OTRO-1");
  hl::click(*f, "CMD-SALVAR");

  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Dato");
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método rut_id", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("TABSUC").textMatrix(1, 2), "Principal");
  EXPECT_EQ(variablesExternas().resultado.str(), " ");
  for (const char* t : {"mae_terceros", "tervinculo", "mae_terceros_rut", "mae_terceros_suc"})
    EXPECT_EQ(cuenta(t), 0) << t;

  // Saving again once the fault is gone writes the branch once.
  root.execute("DROP TRIGGER falla_integra");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(cuenta("mae_terceros_suc"), 1);
  EXPECT_EQ(cuenta("aaa_ter_integra"), 1);
}

TEST_F(PartyFormTest, PlaceListsCascadeAndKeepTheirItemsWithoutRows) {
  auto f = abrir("N");
  // A new third party opens with no country chosen and no departments.
  EXPECT_EQ(f->combo("CBO-PAIS").listIndex(), -1);
  EXPECT_EQ(f->combo("CBO-CIU").listCount(), 0);
  elegir(*f, "CBO-PAIS", "169");
  EXPECT_EQ(f->combo("CBO-PAIS").text(), "Colombia" + std::string(51, ' ') + "169");
  const int deptos = f->combo("CBO-CIU").listCount();
  EXPECT_EQ(deptos, 33);
  EXPECT_EQ(posiciones(f->combo("CBO-CIU").list(0), 1, 61),
            "AMAZONAS" + std::string(51, ' ') + "91");
  elegir(*f, "CBO-CIU", "05");
  const auto& zp = f->combo("CBO-ZP");
  ASSERT_GT(zp.listCount(), 0);
  EXPECT_EQ(posiciones(zp.list(0), 1, 9), "050001   ");
  EXPECT_EQ(posiciones(zp.list(0), 10, 8), "MEDELLÍN");
  const int munis = f->combo("CBO-MUNI").listCount();
  // A country without departments leaves the lists as they were.
  elegir(*f, "CBO-PAIS", "249");
  EXPECT_EQ(f->combo("CBO-CIU").listCount(), deptos);
  EXPECT_EQ(f->combo("CBO-MUNI").listCount(), munis);
  EXPECT_EQ(f->list("LST-rut53").code(0).substr(0, 2), "O-");
  EXPECT_EQ(posiciones(f->list("LST-rut53").list(0), 200, 2), "O-");
  EXPECT_EQ(posiciones(f->list("LST-VINCD").list(0), 50, 11), f->list("LST-VINCD").code(0));
  EXPECT_EQ(f->list("LST-rut53").listCount(), 6);
  EXPECT_EQ(f->combo("CBO-POL").listCount(), 2);
}

}  // namespace
