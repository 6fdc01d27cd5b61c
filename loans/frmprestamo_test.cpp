// The loan form called by name as the credits list calls it, driven headless
// by an ordinary user on the small credits company: a new credit and a stored
// one on the three pages, what closes it or leaves it for reading only, the
// parties, the co-debtors' grid, the amounts and the refinancings.
#include "loans/frmprestamo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/text/list_items.h"
#include "loans/credit_records.h"
#include "loans/prestamo_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::loans {
namespace {

using namespace forms;
namespace hl = forms::headless;
using common::posiciones;

constexpr const char* kRegistro = "Teskal - Valida Registro";

class FrmPrestamoTest : public PrestamoTest {
 protected:
  // The loan form as FRMCRED calls it: mode and code in VARIABLES-A-ENVIAR.
  std::shared_ptr<Form> abrir(const std::string& modo, const std::string& codigo = "") {
    auto& enviar = variablesAEnviar();
    enviar.modo = modo;
    enviar.codigo = codigo;
    enviar.ano = 0;
    variablesExternas().assign("X");
    auto r = h.open("FRMPRESTAMO", "LOANDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The code FRMCRED sends for a stored credit.
  static std::string codigo(int numero) {
    std::string n = std::to_string(numero);
    return std::string(9, ' ') + std::string(11 - n.size(), '0') + n;
  }
  static std::vector<std::string> items(const Form& f, const char* combo) {
    return f.combo(combo).items();
  }
  static std::vector<std::string> fila(const Form& f, const char* g, int r) {
    std::vector<std::string> celdas;
    const auto& grid = f.grid(g);
    for (int c = 0; c < grid.cols(); ++c) celdas.push_back(grid.displayText(r, c));
    return celdas;
  }
  // An entry confirmed with Enter.
  static void confirmar(Form& f, const std::string& caja, const std::string& texto) {
    hl::type(f, caja, texto);
    hl::focus(f, caja);
    hl::press(f, 13);
  }
  static std::string externas() { return variablesExternas().str(); }
  // A numeric box as it shows, without the picture's leading blanks.
  static std::string mostrado(const Form& f, const char* caja) {
    std::string t = f.text(caja).displayText();
    return t.erase(0, t.find_first_not_of(' '));
  }
};

TEST_F(FrmPrestamoTest, ANewCreditOpensOnTheServersDateWithTheCompanysLists) {
  auto f = abrir("N");
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->caption(), "Administrar Préstamos");
  const auto& tabs = f->tabs("FrmTab");
  ASSERT_EQ(tabs.tabCount(), 3);
  EXPECT_EQ(tabs.tabCaption(0), "Deudor");
  EXPECT_EQ(tabs.tabCaption(1), "Codeudores");
  EXPECT_EQ(tabs.tabCaption(2), "Préstamo");
  EXPECT_EQ(tabs.tabToolTip(0), "Información del Deudor");
  EXPECT_EQ(tabs.tabToolTip(1), "Información de los Codeudores");
  EXPECT_EQ(tabs.tabToolTip(2), "Información y condiciones del Préstamo");
  // "Cuota" as "#", every other instalment column "#,###".
  for (int c = 0; c < 10; ++c)
    EXPECT_EQ(f->grid("TABCUOTAS").colFormat(c), c == 0 ? "#" : "#,###") << c;
  EXPECT_EQ(f->datePicker("TXT-FECDES").value(),
            valor("SELECT DATE_FORMAT(CURDATE(), '%Y/%m/%d')"));
  EXPECT_EQ(items(*f, "CBO-ESTADO"), (std::vector<std::string>{"Activo", "Anulado", "Castigado",
                                                               "Abogado", "Retirado", "Pagado"}));
  // Policies by name, the id at 200-217; families and brands of company 1 by code.
  const auto politicas = items(*f, "CBO-INVER");
  ASSERT_EQ(politicas.size(), 2u);
  EXPECT_EQ(posiciones(politicas[0], 1, 100),
            "ACCIONISTAS FUNDADORES" + std::string(100 - 22, ' '));
  EXPECT_EQ(posiciones(politicas[0], 200, 18), "000000000000000001");
  EXPECT_EQ(posiciones(politicas[1], 1, 16), "ALFA INVERSIONES");
  EXPECT_EQ(posiciones(politicas[1], 200, 18), "000000000000000002");
  const auto familias = items(*f, "CBO-TIPOGAR");
  ASSERT_EQ(familias.size(), 2u);
  EXPECT_EQ(posiciones(familias[0], 1, 20), "AUTOMOVIL           ");
  EXPECT_EQ(posiciones(familias[1], 1, 20), "MOTOCICLETA         ");
  EXPECT_EQ(posiciones(familias[1], 100, 20), "41559501            ");
  EXPECT_EQ(items(*f, "CBO-MARCA"), (std::vector<std::string>{"AKT", "YAMAHA"}));
  // Both pages' identity types, without "31"; no list has a choice.
  const auto tipos = items(*f, "CBO-TIPO");
  EXPECT_EQ(tipos, items(*f, "CBO-TIPO-COD"));
  EXPECT_FALSE(tipos.empty());
  for (const auto& t : tipos) EXPECT_NE(t.substr(0, 2), "31");
  EXPECT_EQ(posiciones(tipos[0], 1, 3), "11-");
  EXPECT_FALSE(items(*f, "CBO-PAISR").empty());
  EXPECT_EQ(items(*f, "CBO-PAISR"), items(*f, "CBO-PAISR-COD"));
  for (const char* c : {"CBO-ESTADO", "CBO-INVER", "CBO-TIPOGAR", "CBO-MARCA", "CBO-TIPO",
                        "CBO-PAISR", "CBO-DEPR", "CBO-MUNR"})
    EXPECT_EQ(f->combo(c).listIndex(), -1) << c;
  EXPECT_TRUE(items(*f, "CBO-DEPR").empty());

  EXPECT_EQ(f->text("TXT-NUMID").text(), "0");
  EXPECT_FALSE(f->text("TXT-NUMID").readOnly());
  EXPECT_FALSE(f->control("CMD-REFIN").visible());
  EXPECT_FALSE(f->control("TXT-CTBID").visible());
  EXPECT_FALSE(f->control("TXT-ROW").visible());
  EXPECT_TRUE(f->control("CMD-CALC").enabled());
  EXPECT_TRUE(f->control("CMD-SALVAR1").enabled());
  EXPECT_EQ(mostrado(*f, "TXT-VALOR1"), "$0");
  EXPECT_EQ(f->grid("TABCUOTAS").rows(), 1);
  EXPECT_EQ(f->grid("TABCODEUDORES").rows(), 4);
  EXPECT_EQ(fila(*f, "TABCODEUDORES", 0)[2], "Num ID");
  EXPECT_EQ(externas(), std::string(87, ' '));
  EXPECT_TRUE(h.messages.empty());
  // Closing the form leaves the exchange area as the form left it.
  variablesExternas().assign("RESULTADO" + std::string(78, ' '));
  hl::closeBox(*f);
  EXPECT_EQ(externas(), "RESULTADO" + std::string(78, ' '));

  // A lower-case "e" or a blank mode is a new credit too; company 2 has its own lists.
  for (const char* modo : {"e", " "}) {
    SCOPED_TRACE(modo);
    auto g = abrir(modo, codigo(7));
    EXPECT_EQ(g->text("TXT-NUMID").text(), "0");
    EXPECT_EQ(g->combo("CBO-ESTADO").listIndex(), -1);
    hl::closeBox(*g);
  }
  linkageEmpresa().codigo = 2;
  auto otra = abrir("N");
  EXPECT_EQ(items(*otra, "CBO-MARCA"), std::vector<std::string>{"KENWORTH"});
  EXPECT_EQ(posiciones(items(*otra, "CBO-TIPOGAR").at(0), 1, 6), "CAMION");
  EXPECT_EQ(posiciones(items(*otra, "CBO-INVER").at(0), 1, 19), "SOCIOS OTRA EMPRESA");
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmPrestamoTest, AStoredCreditFillsTheThreePages) {
  auto f = abrir("E", codigo(12));
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->text("TXT-NUMID").text(), "12");
  EXPECT_TRUE(f->text("TXT-NUMID").readOnly());
  EXPECT_EQ(f->combo("CBO-ESTADO").text(), "Abogado");

  // The debtor's page from the third parties, the places through their lists.
  EXPECT_EQ(f->text("TXT-NIT").value(), Decimal(52413987));
  EXPECT_EQ(mostrado(*f, "TXT-NIT"), "52,413,987");
  EXPECT_EQ(f->text("TXT-1AP").text(), "GÓMEZ");
  EXPECT_EQ(f->text("TXT-2AP").text(), "RESTREPO");
  EXPECT_EQ(f->text("TXT-1N").text(), "MARÍA");
  EXPECT_EQ(f->text("TXT-2N").text(), "FERNANDA");
  EXPECT_EQ(f->text("TXT-TEL2").text(), "6024441122");
  EXPECT_EQ(f->text("TXT-FECNAC").value(), Decimal(19850412));
  EXPECT_EQ(mostrado(*f, "TXT-FECNAC"), "1985/04/12");
  EXPECT_EQ(posiciones(f->combo("CBO-TIPO").text(), 1, 2), "13");
  EXPECT_EQ(posiciones(f->combo("CBO-PAISR").text(), 60, 3), "169");
  EXPECT_EQ(posiciones(f->combo("CBO-DEPR").text(), 60, 2), "76");
  EXPECT_EQ(posiciones(f->combo("CBO-MUNR").text(), 60, 3), "001");
  EXPECT_EQ(posiciones(f->combo("CBO-MUNR").text(), 1, 16), "SANTIAGO DE CALI");

  // Co-debtors 1 and 3 in their own rows; the panel left empty.
  EXPECT_EQ(fila(*f, "TABCODEUDORES", 1),
            (std::vector<std::string>{"1", "13", "80,234,561", "PÉREZ", "CASTRO", "JUAN", "CARLOS",
                                      "169", "76", "001", "CRA 7 No. 32-16", "3157894561", "",
                                      "jcperez@correo.co", "1990/05/17"}));
  EXPECT_EQ(f->grid("TABCODEUDORES").value(1, 2), Decimal(80234561));
  EXPECT_EQ(fila(*f, "TABCODEUDORES", 2)[3], "");
  EXPECT_EQ(fila(*f, "TABCODEUDORES", 3)[2], "1,020,304,050");
  EXPECT_EQ(fila(*f, "TABCODEUDORES", 3)[8], "11");
  EXPECT_EQ(fila(*f, "TABCODEUDORES", 3)[14], "");
  EXPECT_EQ(f->text("TXT-ROW").text(), "0");
  EXPECT_EQ(f->text("TXT-NIT-COD").text(), "0");
  EXPECT_EQ(f->text("TXT-1AP-COD").text(), "");
  EXPECT_EQ(f->combo("CBO-PAISR-COD").listIndex(), -1);

  // The loan page.
  EXPECT_EQ(f->text("TXT-GARID").value() > Decimal(0), true);
  EXPECT_EQ(posiciones(f->combo("CBO-TIPOGAR").text(), 1, 9), "AUTOMOVIL");
  EXPECT_EQ(f->combo("CBO-MARCA").text(), "AKT");
  EXPECT_EQ(posiciones(f->combo("CBO-INVER").text(), 1, 16), "ALFA INVERSIONES");
  EXPECT_EQ(f->text("TXT-LINEA").text(), "SPARK GT");
  EXPECT_EQ(f->text("TXT-ANO").text(), "2023");
  EXPECT_EQ(mostrado(*f, "TXT-VALOR1"), "$9,000,000");
  EXPECT_EQ(f->text("TXT-GASMAT").value(), Decimal(400000));
  EXPECT_EQ(f->text("TXT-CTAINI").value(), Decimal(2000000));
  EXPECT_EQ(f->text("TXT-OTROS").value(), Decimal(100000));
  EXPECT_EQ(f->text("TXT-TOTAL").value(), Decimal(7400000));
  EXPECT_EQ(f->datePicker("TXT-FECDES").value(), "2024/07/01");
  EXPECT_EQ(f->text("TXT-CUOTAS").value(), Decimal(3));
  EXPECT_EQ(f->text("TXT-TASA").value(), Decimal::fromScaled(1755, 3));
  EXPECT_EQ(f->text("TXT-MORA").value(), Decimal::fromScaled(25, 1));
  for (const char* c : {"chkvalor1", "chkgasmat", "chkctaini", "chkotros"})
    EXPECT_EQ(f->check(c).value(), 0) << c;
  const auto& cuotas = f->grid("TABCUOTAS");
  ASSERT_EQ(cuotas.rows(), 4);
  EXPECT_EQ(
      fila(*f, "TABCUOTAS", 1),
      (std::vector<std::string>{"1", "2,530,000", "2024/08/01", "7,400,000", "2,400,000", "130,000",
                                "5,000,000", "2,400,000", "130,000", "2,530,000"}));
  EXPECT_EQ(cuotas.textMatrix(2, 2), "2024/09/01");
  EXPECT_EQ(cuotas.textMatrix(3, 2), "2024/10/01");
  EXPECT_FALSE(f->control("CMD-REFIN").visible());
  EXPECT_TRUE(f->control("TXT-VALOR1").enabled());

  // The last 11 characters name the credit, each by its low four bits: blanks
  // count as 0 and "G" (0x47) as 7.
  hl::closeBox(*f);
  auto g = abrir("E", std::string(9, 'X') + "     00000G");
  EXPECT_EQ(g->text("TXT-NUMID").text(), "7");
  EXPECT_EQ(g->combo("CBO-ESTADO").text(), "Activo");
  EXPECT_EQ(posiciones(g->combo("CBO-TIPOGAR").text(), 1, 11), "MOTOCICLETA");
  EXPECT_EQ(g->combo("CBO-MARCA").text(), "YAMAHA");
  EXPECT_EQ(g->datePicker("TXT-FECDES").value(), "2024/03/15");
  EXPECT_EQ(g->text("TXT-CTBID").value(), Decimal(501));
  EXPECT_EQ(g->grid("TABCUOTAS").rows(), 4);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmPrestamoTest, ACreditThatIsNotThereClosesTheFormWithNothingShown) {
  struct Caso {
    const char* nombre;
    int empresa;
    std::string codigo;
  };
  const Caso casos[] = {
      {"another company's credit", 2, codigo(9)},
      {"a number no credit has", 1, codigo(44)},
      {"the number left-aligned, so its last 11 characters are blank", 1, "7"},
      {"a number in the first nine characters", 1, "000000007  "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    linkageEmpresa().codigo = c.empresa;
    auto f = abrir("E", c.codigo);
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "No existe el registro solicitado");
    EXPECT_EQ(h.messages[0].title, kRegistro);
    EXPECT_EQ(h.messages[0].style, mb::kCritical);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(externas(), std::string(87, ' '));
    EXPECT_EQ(f->combo("CBO-ESTADO").listIndex(), -1);
    EXPECT_EQ(f->text("TXT-1AP").text(), "");
    EXPECT_EQ(f->text("TXT-TOTAL").value(), Decimal(0));
    EXPECT_EQ(f->grid("TABCUOTAS").rows(), 1);
  }
}

TEST_F(FrmPrestamoTest, EachPartyThatIsNotThereIsToldTheLoadGoesOnAndTheFormCloses) {
  root().execute("UPDATE cred_creditos_cab SET cred_codeudor2 = 71222333 WHERE id1 = 12");
  struct Caso {
    const char* nombre;
    int credito;
    const char* sinCambio;  // UPDATE that removes a party, or empty
    std::size_t mensajes;
    const char* deudor;  // TXT-1AP after the load
  };
  const Caso casos[] = {
      {"a debtor who is no third party", 8, "", 1, ""},
      {"one co-debtor missing", 12, "", 1, "GÓMEZ"},
      {"the debtor and a co-debtor missing", 12,
       "UPDATE cred_creditos_cab SET cred_deudor = 71999888 WHERE id1 = 12", 2, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    if (*c.sinCambio) root().execute(c.sinCambio);
    h.messages.clear();
    auto f = abrir("E", codigo(c.credito));
    ASSERT_EQ(h.messages.size(), c.mensajes);
    for (const auto& m : h.messages) EXPECT_EQ(m.text, "No existe el registro solicitado");
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(externas(), std::string(87, ' '));
    EXPECT_EQ(f->text("TXT-1AP").text(), c.deudor);
    // The rest of the credit was shown before the form closed.
    EXPECT_FALSE(f->text("TXT-TOTAL").value().isZero());
    EXPECT_GT(f->grid("TABCUOTAS").rows(), 1);
  }
}

TEST_F(FrmPrestamoTest, AStoredValueTheListsNoLongerOfferLeavesItsListEmptyAndTheFormOpen) {
  // Credit 9's brand HONDA is gone; then a policy and a family are.
  struct Caso {
    const char* nombre;
    const char* cambio;
    const char* lista;
  };
  const Caso casos[] = {
      {"brand", "", "CBO-MARCA"},
      {"policy", "UPDATE cred_creditos_cab SET cred_accionista = 99 WHERE id1 = 7", "CBO-INVER"},
      {"family", "UPDATE cred_creditos_gar SET gar_prod = 'CUATRIMOTO' WHERE cred_id = 7",
       "CBO-TIPOGAR"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    if (*c.cambio) root().execute(c.cambio);
    auto f = abrir("E", codigo(*c.cambio ? 7 : 9));
    EXPECT_TRUE(h.messages.empty());
    ASSERT_TRUE(f->isOpen());
    EXPECT_EQ(f->combo(c.lista).listIndex(), -1);
    // Shown whole and open to changes as any other credit.
    EXPECT_FALSE(f->text("TXT-1AP").text().empty());
    for (const char* ctl :
         {"TXT-NIT", "TXT-1AP", "CBO-ESTADO", "TXT-NIT-COD", "CMD-add", "TABCODEUDORES",
          "CBO-TIPOGAR", "CBO-MARCA", "CBO-INVER", "TXT-VALOR1", "chkvalor1", "TXT-TOTAL",
          "TXT-FECDES", "TXT-TASA", "TXT-SERIE", "CMD-SALVAR1"})
      EXPECT_TRUE(f->control(ctl).enabled()) << ctl;
    hl::closeBox(*f);
    EXPECT_FALSE(f->isOpen());
  }
}

TEST_F(FrmPrestamoTest, AFailureOfTheOpeningIsToldAndTheFormStaysOpen) {
  {
    root().execute("RENAME TABLE cred_pol_cab TO cred_pol_cab_fuera");
    struct Volver {
      data::Connection& c;
      ~Volver() { c.execute("RENAME TABLE cred_pol_cab_fuera TO cred_pol_cab"); }
    } volver{root()};
    // The policies' list is told and the opening goes on: the other lists,
    // the accounts and the credit.
    auto f = abrir("E", codigo(7));
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, common::kTituloBaseDato);
    EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método COMBOTERCEROS", 0), 0u)
        << h.messages[0].text;
    EXPECT_TRUE(f->isOpen());
    EXPECT_EQ(f->combo("CBO-INVER").listCount(), 0);
    EXPECT_GT(f->combo("CBO-MARCA").listCount(), 0);
    EXPECT_NE(f->text("TXT-1AP").text(), "");
    EXPECT_GT(f->grid("TABCUOTAS").rows(), 1);
    hl::closeBox(*f);
  }

  // The schedule cannot be read: what the load showed before it stays.
  root().execute("RENAME TABLE cred_creditos_det TO cred_creditos_det_fuera");
  struct VolverDet {
    data::Connection& c;
    ~VolverDet() { c.execute("RENAME TABLE cred_creditos_det_fuera TO cred_creditos_det"); }
  } volverDet{root()};
  h.messages.clear();
  auto d = abrir("E", codigo(12));
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text.rfind("Se generó error en el Método Abre RecordSet det", 0), 0u)
      << h.messages[0].text;
  EXPECT_TRUE(d->isOpen());
  EXPECT_EQ(d->text("TXT-1AP").text(), "GÓMEZ");
  EXPECT_EQ(d->text("TXT-TOTAL").value(), Decimal(7400000));
  EXPECT_EQ(d->grid("TABCUOTAS").rows(), 1);
  hl::closeBox(*d);

  // No connection: told, and the form stays open with its defaults.
  h.messages.clear();
  conexionAdo().texto = userConnectionText(usuario_, "otra-clave");
  auto g = abrir("N");
  ASSERT_GE(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, common::kTituloBaseDato);
  EXPECT_TRUE(g->isOpen());
  hl::closeBox(*g);
}

// The save's refusal of a debtor id of 0 has its own title, whatever title
// the form's last message left, in this opening or an earlier one.
TEST_F(FrmPrestamoTest, TheRefusedSaveShowsItsOwnTitleWhateverMessageCameBefore) {
  const auto rehusado = [this](Form& f) {
    h.messages.clear();
    hl::click(f, "CMD-SALVAR1");
    EXPECT_EQ(h.messages.size(), 1u);
    if (h.messages.empty()) return std::string();
    EXPECT_EQ(h.messages[0].text, "El Número de Identificación debe ser Diferente de 0");
    EXPECT_EQ(h.messages[0].style, mb::kCritical);
    return h.messages[0].title;
  };
  // After a co-debtor added with no row chosen, in the same opening and in
  // the next.
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", 1);
  h.messages.clear();
  hl::click(*f, "CMD-add");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida fila code");
  EXPECT_EQ(rehusado(*f), "SALVAR : Mensaje");
  hl::selectTab(*f, "FrmTab", 1);
  hl::click(*f, "CMD-add");
  hl::closeBox(*f);
  f = abrir("N");
  EXPECT_EQ(rehusado(*f), "SALVAR : Mensaje");
  hl::closeBox(*f);
  // After a database failure reported while opening.
  {
    root().execute("RENAME TABLE cred_pol_cab TO cred_pol_cab_fuera");
    struct Volver {
      data::Connection& c;
      ~Volver() { c.execute("RENAME TABLE cred_pol_cab_fuera TO cred_pol_cab"); }
    } volver{root()};
    h.messages.clear();
    f = abrir("N");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, common::kTituloBaseDato);
  }
  EXPECT_EQ(rehusado(*f), "SALVAR : Mensaje");
}

TEST_F(FrmPrestamoTest, TheRefinancingsAreCountedAndShownForTheCreditOnly) {
  // None for credit 12; two for credit 7 (company 2's row of number 7 not counted).
  auto f = abrir("E", codigo(12));
  EXPECT_FALSE(f->control("CMD-REFIN").visible());
  hl::closeBox(*f);

  f = abrir("E", codigo(7));
  ASSERT_TRUE(f->control("CMD-REFIN").visible());
  hl::selectTab(*f, "FrmTab", 2);
  // The view of the library, called with the credit; the form stays.
  hl::click(*f, "CMD-REFIN");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(h.count("FRMVERREFIN"), 1);
  EXPECT_TRUE(h.shown.back().modal);
  EXPECT_EQ(frmverrefinLinkageEntrada().str(), "00000000007");
  EXPECT_TRUE(f->isOpen());

  frmverrefinLinkageEntrada().clear();
  h.standIn("LOANDESK", "FRMVERREFIN");
  std::string recibido;
  h.script("FRMVERREFIN", [&](Form&) { recibido = frmverrefinLinkageEntrada().str(); });
  hl::click(*f, "CMD-REFIN");
  EXPECT_EQ(recibido, "00000000007");
  EXPECT_TRUE(h.shown.back().modal);
  EXPECT_TRUE(h.messages.empty());
}

TEST_F(FrmPrestamoTest, AConfirmedIdFillsItsOwnPageOrLeavesItForANewParty) {
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", 1);
  hl::type(*f, "TXT-1AP-COD", "ESCRITO");
  hl::selectTab(*f, "FrmTab", 0);
  confirmar(*f, "TXT-NIT", "52413987");
  EXPECT_EQ(f->text("TXT-1N").text(), "MARÍA");
  EXPECT_EQ(f->text("TXT-EMAIL").text(), "mfgomez@correo.co");
  EXPECT_EQ(posiciones(f->combo("CBO-MUNR").text(), 60, 3), "001");
  // The other page, the state and the grid do not move.
  EXPECT_EQ(f->text("TXT-1AP-COD").text(), "ESCRITO");
  EXPECT_EQ(f->combo("CBO-PAISR-COD").listIndex(), -1);
  EXPECT_EQ(f->combo("CBO-ESTADO").listIndex(), -1);
  EXPECT_EQ(f->grid("TABCODEUDORES").textMatrix(1, 3), "");

  // Not stored: no message, and the page keeps what was there.
  confirmar(*f, "TXT-NIT", "99887766");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TXT-NIT").value(), Decimal(99887766));
  EXPECT_EQ(f->text("TXT-1N").text(), "MARÍA");

  // A type the list leaves out ("31") leaves no type chosen.
  hl::selectTab(*f, "FrmTab", 1);
  confirmar(*f, "TXT-NIT-COD", "79555111");
  EXPECT_EQ(f->text("TXT-1AP-COD").text(), "RÍOS");
  EXPECT_EQ(f->combo("CBO-TIPO-COD").listIndex(), -1);
  EXPECT_EQ(f->text("TXT-FECNAC-COD").value(), Decimal(0));
  EXPECT_EQ(posiciones(f->combo("CBO-DEPR-COD").text(), 60, 2), "76");

  // On a stored credit a typed id that is not there, on either page, is told
  // and the form closes with what it held unsaved.
  hl::closeBox(*f);
  for (const char* caja : {"TXT-NIT", "TXT-NIT-COD"}) {
    SCOPED_TRACE(caja);
    auto g = abrir("E", codigo(12));
    ASSERT_TRUE(g && g->isOpen());
    h.messages.clear();
    hl::selectTab(*g, "FrmTab", std::string(caja) == "TXT-NIT" ? 0 : 1);
    confirmar(*g, caja, "99887766");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "No existe el registro solicitado");
    EXPECT_EQ(h.messages[0].title, kRegistro);
    EXPECT_EQ(h.messages[0].style, mb::kCritical);
    EXPECT_FALSE(g->isOpen());
    EXPECT_EQ(externas(), std::string(87, ' '));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_terceros WHERE TER_NIT = 99887766"), "0");
  }
}

// Only a confirmed entry works: leaving a box with the focus looks nothing up,
// ticks nothing and recomputes nothing.
TEST_F(FrmPrestamoTest, LeavingABoxWithoutConfirmingItDoesNothing) {
  auto f = abrir("N");
  hl::type(*f, "TXT-NIT", "52413987");
  hl::focus(*f, "TXT-1AP");
  EXPECT_EQ(f->text("TXT-1N").text(), "");
  EXPECT_EQ(f->text("TXT-EMAIL").text(), "");

  hl::selectTab(*f, "FrmTab", 2);
  struct Caso {
    const char* caja;
    const char* check;
  };
  const Caso casos[] = {{"TXT-VALOR1", "chkvalor1"},
                        {"TXT-GASMAT", "chkgasmat"},
                        {"TXT-CTAINI", "chkctaini"},
                        {"TXT-OTROS", "chkotros"}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caja);
    hl::type(*f, "TXT-TOTAL", "123");
    hl::type(*f, c.caja, "7000000");
    hl::focus(*f, "TXT-CUOTAS");
    EXPECT_EQ(f->check(c.check).value(), 0);
    EXPECT_EQ(f->text("TXT-TOTAL").value(), Decimal(123));
  }
  EXPECT_TRUE(h.messages.empty());
  // The co-debtors' rows open empty, each holding the id 0, shown blank.
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(f->grid("TABCODEUDORES").textMatrix(r, 2), "0") << r;
    EXPECT_EQ(fila(*f, "TABCODEUDORES", r), std::vector<std::string>(15, "")) << r;
  }
}

TEST_F(FrmPrestamoTest, CoDebtorsGoToTheChosenRowWithTheirChecks) {
  auto f = abrir("N");
  confirmar(*f, "TXT-NIT", "52413987");  // the debtor
  hl::selectTab(*f, "FrmTab", 1);
  auto& g = f->grid("TABCODEUDORES");
  auto elegir = [&](int r) { hl::clickCell(*f, "TABCODEUDORES", r, 3); };
  auto llenar = [&](const std::string& nit, const char* nombre, const char* apellido) {
    confirmar(*f, "TXT-NIT-COD", nit);
    if (*nombre || *apellido) {
      hl::type(*f, "TXT-1N-COD", nombre);
      hl::type(*f, "TXT-1AP-COD", apellido);
    }
  };
  auto vaciar = [&] {
    for (const char* c : {"TXT-1AP-COD", "TXT-2AP-COD", "TXT-1N-COD", "TXT-2N-COD", "TXT-DIR-COD",
                          "TXT-TEL-COD", "TXT-TEL2-COD", "TXT-EMAIL-COD", "TXT-FECNAC-COD"})
      hl::type(*f, c, "");
  };
  struct Caso {
    const char* nombre;
    int fila;  // 0: no row chosen
    std::string nit;
    const char* primerNombre;
    const char* primerApellido;
    const char* mensaje;  // "" when accepted
    const char* titulo;
  };
  const Caso casos[] = {
      {"no row chosen", 0, "80234561", "", "", "Debe seleccionar una fila para asignar el codeudor",
       "TeskalERP - Valida fila code"},
      {"one", 1, "80234561", "", "", "", ""},
      // The same id in another row, and the debtor's own, are taken.
      {"the same id again", 2, "80234561", "", "", "", ""},
      {"the debtor", 2, "52413987", "", "", "", ""},
      {"no first name", 2, "55555555", "", "NUEVO", "Faltan datos para completar la operación",
       "TeskalERP - Valida datos bás"},
      {"a new party typed by hand", 2, "55555555", "LUIS", "NUEVO", "", ""},
      {"the third", 3, "1020304050", "", "", "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    h.messages.clear();
    if (c.fila > 0) elegir(c.fila);
    llenar(c.nit, c.primerNombre, c.primerApellido);
    const auto antes = fila(*f, "TABCODEUDORES", c.fila > 0 ? c.fila : 1);
    hl::click(*f, "CMD-add");
    if (*c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, c.titulo);
      EXPECT_EQ(h.messages[0].style, mb::kCritical);
      EXPECT_EQ(fila(*f, "TABCODEUDORES", c.fila > 0 ? c.fila : 1), antes);
      EXPECT_EQ(f->text("TXT-NIT-COD").value(), Decimal(std::stoll(c.nit)));  // nothing lost
      hl::click(*f, "CMD-add");  // the panel was kept: the same refusal
      EXPECT_EQ(h.messages.size(), 2u);
      vaciar();  // the user clears the panel before the next one
    } else {
      EXPECT_TRUE(h.messages.empty()) << ::testing::PrintToString(h.messages.size());
      EXPECT_EQ(g.value(c.fila, 2), Decimal(std::stoll(c.nit)));
      EXPECT_EQ(g.textMatrix(c.fila, 0), std::to_string(c.fila));
      // The panel is empty for the next one, its birth date too.
      EXPECT_EQ(f->text("TXT-ROW").text(), "0");
      EXPECT_EQ(f->text("TXT-NIT-COD").text(), "0");
      EXPECT_EQ(f->text("TXT-1N-COD").text(), "");
      EXPECT_EQ(f->text("TXT-FECNAC-COD").text(), "");
      EXPECT_EQ(f->combo("CBO-TIPO-COD").listIndex(), -1);
      EXPECT_EQ(f->combo("CBO-MUNR-COD").listIndex(), -1);
    }
  }
  // The first one's birth date did not reach the typed one's row.
  EXPECT_EQ(g.textMatrix(1, 14), "1990/05/17");
  EXPECT_EQ(g.textMatrix(2, 14), "");
  EXPECT_EQ(g.textMatrix(2, 5), "LUIS");
  EXPECT_EQ(g.textMatrix(3, 3), "LÓPEZ");

  // Three rows and no more: a fourth replaces a chosen row whole; a second
  // click without choosing again is refused.
  h.messages.clear();
  elegir(1);
  llenar("79555111", "", "");
  hl::click(*f, "CMD-add");
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(g.value(1, 2), Decimal(79555111));
  EXPECT_EQ(g.textMatrix(1, 1), "");  // its type is not offered
  EXPECT_EQ(g.textMatrix(1, 3), "RÍOS");
  EXPECT_EQ(g.textMatrix(1, 14), "");
  EXPECT_EQ(g.textMatrix(3, 3), "LÓPEZ");
  llenar("80234561", "", "");
  hl::click(*f, "CMD-add");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "Debe seleccionar una fila para asignar el codeudor");

  // Delete empties the chosen row only; another key or no row does nothing.
  elegir(3);
  hl::keyUp(*f, 'A');
  EXPECT_EQ(g.textMatrix(3, 3), "LÓPEZ");
  hl::keyUp(*f, 46);
  EXPECT_EQ(fila(*f, "TABCODEUDORES", 3), std::vector<std::string>(15, ""));
  EXPECT_EQ(f->text("TXT-ROW").text(), "3");
  EXPECT_EQ(g.textMatrix(2, 5), "LUIS");
}

TEST_F(FrmPrestamoTest, TheDisbursementAddsTheTickedAmountsLessTheInitialInstalment) {
  auto f = abrir("N");
  hl::selectTab(*f, "FrmTab", 2);
  struct Caso {
    const char* nombre;
    long long valor, gastos, inicial, otros;
    int ticks[4];  // chkvalor1, chkgasmat, chkctaini, chkotros
    long long total;
  };
  const Caso casos[] = {
      {"all four", 50000000, 1200000, 10000000, 800000, {1, 1, 1, 1}, 42000000},
      {"vehicle and initial only", 50000000, 1200000, 10000000, 800000, {1, 0, 1, 0}, 40000000},
      {"none", 50000000, 1200000, 10000000, 800000, {0, 0, 0, 0}, 0},
      {"other payments without their tick", 50000000, 0, 0, 800000, {1, 0, 0, 0}, 50000000},
      {"initial equal to value and expenses", 9000000, 1000000, 10000000, 0, {1, 1, 1, 0}, 0},
      // Nothing is refused: the sum goes below zero as it stands.
      {"initial above value and expenses", 9000000, 1000000, 10000001, 500000, {1, 1, 1, 0}, -1},
      {"other payments cover it", 9000000, 1000000, 10000001, 500000, {1, 1, 1, 1}, 499999},
  };
  const char* cajas[] = {"TXT-VALOR1", "TXT-GASMAT", "TXT-CTAINI", "TXT-OTROS"};
  const char* checks[] = {"chkvalor1", "chkgasmat", "chkctaini", "chkotros"};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    // The amounts typed (leaving a box may tick it), the ticks then set by
    // hand, a total typed over, then "Otros pagos" confirmed.
    const long long valores[] = {c.valor, c.gastos, c.inicial, c.otros};
    for (int k = 0; k < 4; ++k) hl::type(*f, cajas[k], std::to_string(valores[k]));
    for (int k = 0; k < 4; ++k)
      if (f->check(checks[k]).value() != c.ticks[k]) hl::click(*f, checks[k]);
    hl::type(*f, "TXT-TOTAL", "123");
    h.messages.clear();
    hl::focus(*f, "TXT-OTROS");
    hl::press(*f, 13);  // TXT-OTROS confirmed: its box is left as it is
    EXPECT_EQ(f->check("chkotros").value(), c.ticks[3]);
    EXPECT_TRUE(h.messages.empty());
    EXPECT_EQ(f->text("TXT-TOTAL").value(), Decimal(c.total));
  }

  // Confirming an amount ticks its own box; clicking a box recomputes.
  for (const char* k : cajas) hl::type(*f, k, "0");
  for (const char* k : checks)
    if (f->check(k).value() == 1) hl::click(*f, k);
  h.messages.clear();
  confirmar(*f, "TXT-VALOR1", "20000000");
  EXPECT_EQ(f->check("chkvalor1").value(), 1);
  EXPECT_EQ(f->text("TXT-TOTAL").value(), Decimal(20000000));
  confirmar(*f, "TXT-CTAINI", "5000000");
  EXPECT_EQ(f->check("chkctaini").value(), 1);
  EXPECT_EQ(f->text("TXT-TOTAL").value(), Decimal(15000000));
  hl::type(*f, "TXT-OTROS", "250000");
  hl::click(*f, "chkotros");
  EXPECT_EQ(f->text("TXT-TOTAL").value(), Decimal(15250000));
  EXPECT_EQ(mostrado(*f, "TXT-TOTAL"), "$15,250,000");
  hl::click(*f, "chkvalor1");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->text("TXT-TOTAL").value(), Decimal(-4750000));  // 250,000 less 5,000,000
  hl::click(*f, "chkctaini");
  EXPECT_EQ(f->text("TXT-TOTAL").value(), Decimal(250000));

  // The total box empties when it holds zero; the serial fills a blank chassis.
  hl::type(*f, "TXT-TOTAL", "0");
  hl::focus(*f, "TXT-SERIE");
  hl::focus(*f, "TXT-TOTAL");
  EXPECT_EQ(f->text("TXT-TOTAL").text(), "");
  // Leaving the serial without Enter copies nothing.
  hl::type(*f, "TXT-SERIE", "S-0");
  hl::focus(*f, "TXT-TOTAL");
  EXPECT_EQ(f->text("TXT-CHASIS").text(), "");
  confirmar(*f, "TXT-SERIE", "S-1001");
  EXPECT_EQ(f->text("TXT-CHASIS").text(), "S-1001");
  confirmar(*f, "TXT-SERIE", "S-2002");
  EXPECT_EQ(f->text("TXT-CHASIS").text(), "S-1001");
}

TEST_F(FrmPrestamoTest, TheRefinancingTablesAreTheCreditsModulesAndAudited) {
  // The ordinary user reads them with the credits' right.
  data::Connection sesion;
  sesion.open(conexionAdo().texto.trimmed());
  data::Recordset rs(sesion, "SELECT COUNT(*) FROM cred_creditos_cabr WHERE empresa = 1");
  EXPECT_EQ(rs[0].int64(), 2);
  data::Recordset det(sesion, "SELECT COUNT(*) FROM cred_creditos_detr");
  EXPECT_EQ(det[0].int64(), 0);
  // A user without that right reads them (treasury and the reports read the
  // credits) but cannot write them.
  const std::string otro = uniqueId("sincred");
  signIn(otro, "U");
  data::Connection ajena;
  ajena.open(conexionAdo().texto.trimmed());
  data::Recordset lee(ajena, "SELECT COUNT(*) FROM cred_creditos_cabr");
  EXPECT_EQ(lee[0].int64(), 3);
  for (const char* sql : {"INSERT INTO cred_creditos_cabr (empresa, id_cred) VALUES (1, 7)",
                          "INSERT INTO cred_creditos_detr (credr_id, cred_cuota) VALUES (1, 1)",
                          "DELETE FROM cred_creditos_cabr"}) {
    SCOPED_TRACE(sql);
    try {
      ajena.execute(sql);
      ADD_FAILURE() << "written";
    } catch (const data::DbError& e) {
      EXPECT_EQ(e.code(), 1142);
    }
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM information_schema.triggers WHERE trigger_schema = "
                  "DATABASE() AND event_object_table IN ('cred_creditos_cabr', "
                  "'cred_creditos_detr')"),
            "6");
}

}  // namespace
}  // namespace teskal::loans
