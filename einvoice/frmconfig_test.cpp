// The electronic-invoicing settings, opened by name as the desk opens them.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/fe/pin.h"
#include "common/fe/proceso.h"
#include "einvoice/fe_fixture.h"
#include "platform/os/secret_box.h"

namespace teskal::einvoice::testing {
namespace {

using namespace forms;

// Runs the form against a real database: the form connects as the user in conexionAdo(), while
// root() prepares and inspects rows whatever that user's rights are. Tests that need an ordinary
// user replace the connection text before opening the form.
class FeSettings : public FeTest {
 protected:
  void SetUp() override {
    FeTest::SetUp();
    // Only an administrator's session writes the settings.
    admin_ = uniqueId("feadm");
    createUser(admin_, "Administrador", "A", 0, "", "Clave.2024");
    // The form reads this text when it opens, so changing it later does not affect a form already
    // open.
    conexionAdo().texto = userConnectionText(admin_, "Clave.2024");
  }
  // A failed open is recorded with its message but does not stop the test, so callers check the
  // pointer where they need it.
  std::shared_ptr<Form> abrirConfig() {
    auto r = h.open("FRMCONFIG", "EINVDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The row of company 1 as text by column name, or an empty map when there is none. Reading it as
  // root shows the secrets as stored, still sealed.
  std::map<std::string, std::string> fila() {
    data::Recordset rs(root(), "SELECT * FROM fe_config WHERE empresa = 1");
    std::map<std::string, std::string> r;
    if (rs.eof()) return r;
    for (std::size_t i = 0; i < rs.fieldCount(); ++i) r[rs.field(i).name()] = rs.field(i).str();
    return r;
  }
  // Counts rows by company, to tell a second insert from an update of the first.
  long long filas() {
    data::Recordset rs(root(), "SELECT COUNT(*) FROM fe_config WHERE empresa = 1");
    return rs[0].int64();
  }
  std::string admin_;
};

// Follows one company through three saves: the first inserts, the next changes one secret, and the
// last rewrites the row unchanged.
TEST_F(FeSettings, ANewCompanySavesOneRowAndTheNextSaveUpdatesIt) {
  auto f = abrirConfig();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->text("txtid").text(), "0");
  EXPECT_EQ(f->text("TxtPuerto").text(), "465");
  for (const char* t : {"TxtTiempoFirma", "TxtTiempoDian", "TxtTiempoMail"}) {
    EXPECT_EQ(f->text(t).text(), "100000");
    // text() gives the plain digits and displayText() the numeric picture, so both are checked.
    EXPECT_NE(f->text(t).displayText().find("100,000"), std::string::npos);
  }
  for (const char* t : {"Txtsmtp", "TxtMailUsr", "TxtMailPwd", "Txtswpin", "TxtNav", "Txtcertnom"})
    EXPECT_EQ(f->text(t).text(), "") << t;
  for (const char* t : {"TxtMailPwd", "Txtswpin", "Txtcertpwd1", "Txtcertpwd2"})
    EXPECT_EQ(f->text(t).passwordChar(), '*') << t;

  hl::type(*f, "Txtsmtp", "smtp.constructor.co");
  // The quote and the backslash would break a statement built from the typed text; here they must
  // come back unchanged.
  hl::type(*f, "TxtMailPwd", "cla've\\2030");
  // 100 characters fit the box, but the column's width in kCajas is 64, so the saved secret must
  // be cut.
  hl::type(*f, "Txtcertpwd1", std::string(100, 'p'));
  hl::type(*f, "TxtNav", "C:\\Archivos\\Navegador\\nav.exe");
  hl::type(*f, "Txtcertnom", "C:\\certs\\empresa.p12");
  // A backslash in a field that is not a path, to show below that only paths have their slashes
  // turned.
  hl::type(*f, "Txtswurl", "https://vpfe.dian.gov.co\\ws");
  // The three waits cover a thousands separator, a fraction and a sign: they are stored as 1500,
  // 99 and 2500.
  hl::type(*f, "TxtTiempoFirma", "1,500");
  hl::type(*f, "TxtTiempoDian", "99.9");
  hl::type(*f, "TxtTiempoMail", "-2500");
  hl::type(*f, "Txtswamb", "2");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Datos");
  EXPECT_EQ(h.messages[0].style, mb::kInformation);
  EXPECT_FALSE(f->isOpen());

  auto r = fila();
  EXPECT_EQ(r["fe_mail_host"], "smtp.constructor.co");
  // The passwords are stored sealed, cut to the box's width before.
  EXPECT_TRUE(os::isSealed(r["fe_mail_pwd"]));
  EXPECT_EQ(os::openSecret(r["fe_mail_pwd"]), "cla've\\2030");
  EXPECT_TRUE(os::isSealed(r["fe_cert_pwdpri"]));
  EXPECT_EQ(os::openSecret(r["fe_cert_pwdpri"]), std::string(64, 'p'));
  // A secret left blank is stored as an empty text, not as a sealed empty one.
  EXPECT_EQ(r["fe_cert_pwdpub"], "");
  EXPECT_EQ(r["fe_navegador"], "C:/Archivos/Navegador/nav.exe");
  EXPECT_EQ(r["fe_cert_ruta"], "C:/certs/empresa.p12");
  EXPECT_EQ(r["fe_sw_url"], "https://vpfe.dian.gov.co\\ws");
  EXPECT_EQ(r["fe_mail_port"], "465");
  EXPECT_EQ(r["fe_espera_firma"], "1500");
  EXPECT_EQ(r["fe_espera_dian"], "99");
  EXPECT_EQ(r["fe_espera_mail"], "2500");
  EXPECT_EQ(r["fe_sw_pin"], "");
  const std::string id = r["fe_id"];
  EXPECT_NE(id, "0");

  // The form has no box for this column. Giving it a value now lets the check after the next save
  // prove that the update leaves it alone.
  root().execute("UPDATE fe_config SET fe_sw_cltec = 'clave-software' WHERE empresa = 1");
  f = abrirConfig();
  EXPECT_EQ(f->text("txtid").text(), id);
  EXPECT_EQ(f->text("TxtNav").text(), "C:\\Archivos\\Navegador\\nav.exe");
  EXPECT_EQ(f->text("Txtcertnom").text(), "C:\\certs\\empresa.p12");
  // The password has 11 characters, and the mask shows one star for each.
  EXPECT_EQ(f->text("TxtMailPwd").displayText(), std::string(11, '*'));
  EXPECT_EQ(f->text("TxtMailPwd").text(), "cla've\\2030");
  EXPECT_EQ(f->text("Txtcertpwd1").text(), std::string(64, 'p'));
  EXPECT_EQ(f->focused(), &f->control("Txtsmtp"));
  hl::type(*f, "Txtswpin", "12'34");
  // The menu and the button run the same save.
  hl::menu(*f, "MNU-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El registro se ha actualizado con éxito");
  r = fila();
  EXPECT_TRUE(os::isSealed(r["fe_sw_pin"]));
  EXPECT_EQ(os::openSecret(r["fe_sw_pin"]), "12'34");
  EXPECT_EQ(r["fe_sw_cltec"], "clave-software");
  // The same fe_id proves that the row was updated in place, not replaced.
  EXPECT_EQ(r["fe_id"], id);
  // Saved again as it stands: still an update of the one row.
  f = abrirConfig();
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(h.messages.back().text, "El registro se ha actualizado con éxito");
  EXPECT_EQ(filas(), 1);
}

// The validation stops the save before the statement runs: one message, the focus on the wrong
// wait, no row, and the other typed values still in their boxes.
TEST_F(FeSettings, AWaitThatIsNotANumberIsRefusedAndNothingIsWritten) {
  auto f = abrirConfig();
  hl::type(*f, "Txtsmtp", "smtp.x.co");
  // The box keeps the focus on such a text; the menu saves without leaving it.
  hl::type(*f, "TxtTiempoDian", "1.500,5");
  hl::menu(*f, "MNU-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El tiempo de espera debe ser un número de milisegundos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->focused(), &f->control("TxtTiempoDian"));
  EXPECT_EQ(filas(), 0);
  EXPECT_EQ(f->text("Txtsmtp").text(), "smtp.x.co");
}

// Both forms open before either saves, so both hold id 0. The second save meets the first one's
// row, updates it and says so, and its server name is the one that remains.
TEST_F(FeSettings, TwoSessionsSavingACompanyWithoutARowMakeOneRow) {
  auto a = abrirConfig();
  auto b = abrirConfig();
  hl::type(*a, "Txtsmtp", "primero.co");
  hl::type(*b, "Txtsmtp", "segundo.co");
  hl::click(*a, "CMD-SALVAR");
  hl::click(*b, "CMD-SALVAR");
  EXPECT_EQ(filas(), 1);
  EXPECT_EQ(fila()["fe_mail_host"], "segundo.co");
  EXPECT_EQ(h.messages.back().text, "El registro se ha actualizado con éxito");
  // The other company's row is never touched.
  root().execute("INSERT INTO fe_config (empresa, fe_mail_host) VALUES (2, 'otra.co')");
  auto c = abrirConfig();
  hl::type(*c, "Txtsmtp", "tercero.co");
  hl::click(*c, "CMD-SALVAR");
  data::Recordset rs(root(), "SELECT fe_mail_host FROM fe_config WHERE empresa = 2");
  EXPECT_EQ(rs[0].str(), "otra.co");
}

// This user can open the form but not write. The refusal comes from the database, not from a check
// in the form, so the typed text must survive it.
TEST_F(FeSettings, AnOrdinaryUsersSaveIsRefusedByTheDatabaseAndTheFormStays) {
  conexionAdo().texto = userConnectionText(usuario_, "Clave.2024");
  auto f = abrirConfig();
  ASSERT_TRUE(f->isOpen());
  hl::type(*f, "Txtsmtp", "smtp.x.co");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(filas(), 0);
}

// An ordinary user sees the settings but never the passwords or the PIN,
// which the database does not grant it.
TEST_F(FeSettings, AnOrdinaryUserSeesNoPasswordNorPin) {
  // Written as root and sealed as the form would do it, so that the blank boxes below come from
  // the missing right and not from missing values.
  root().execute(
      "INSERT INTO fe_config (empresa, fe_mail_host, fe_cert_pwdpri, fe_sw_pin) VALUES (1, "
      "'smtp.x.co', ?, ?)",
      {os::sealSecret("clave-p12"), os::sealSecret("12345")});
  conexionAdo().texto = userConnectionText(usuario_, "Clave.2024");
  auto f = abrirConfig();
  ASSERT_TRUE(f->isOpen());
  // The denied query for the secrets must pass without a message, while the rest of the row is
  // shown.
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(f->text("Txtsmtp").text(), "smtp.x.co");
  EXPECT_EQ(f->text("Txtcertpwd1").text(), "");
  EXPECT_EQ(f->text("Txtswpin").text(), "");
}

// One PIN, "PIN de registro", for the invoicing and the payroll software:
// the settings offer no other and keep no other.
TEST_F(FeSettings, OnePinServesTheInvoicesAndThePayroll) {
  auto f = abrirConfig();
  EXPECT_FALSE(f->has("TxtswpinNom"));
  EXPECT_EQ(f->text("Txtswpin").toolTip(), "PIN de registro");
  // The pattern matches the column and any longer name that starts the same way, so a second PIN
  // column would make the count 2.
  data::Recordset rs(root(),
                     "SELECT COUNT(*) AS n FROM information_schema.columns WHERE table_schema = "
                     "DATABASE() AND table_name = 'fe_config' AND column_name LIKE 'fe_sw_pin%'");
  EXPECT_EQ(rs["n"].int64(), 1);
}

// The PINs typed in the settings are stored sealed; the program opens them
// for whoever signs, and a note saved next gets the CUDE the PIN itself
// gives, as before the PIN was sealed.
TEST_F(FeSettings, APinTypedIsSealedAndTheNextNoteHashesTheSamePin) {
  // Compares two ways to the same code: the database's procedure given the plain PIN, and the
  // program's own path, which starts from the sealed one.
  auto f = abrirConfig();
  hl::type(*f, "Txtswpin", "75'31");
  hl::type(*f, "Txtswid", "sw-facturas");
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
  const auto r = fila();
  EXPECT_TRUE(os::isSealed(r.at("fe_sw_pin")));
  EXPECT_EQ(r.at("fe_sw_pin").find("75'31"), std::string::npos);
  // A note of 2030 with one line of 100 and its VAT.
  root().execute("INSERT IGNORE INTO empresas (cod, rsocial) VALUES (1, 'Andina SAS')");
  root().execute("UPDATE empresas SET nit = 900123456 WHERE cod = 1");
  root().execute(
      "INSERT INTO movinv_cab_2030 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit) VALUES "
      "(1, 'NC', '5', '2030-05-02', '10:00:00', 900111222)");
  // Kept at once, because the next insert changes lastIdentity().
  const long long cab = static_cast<long long>(root().lastIdentity());
  root().execute(
      "INSERT INTO movinv_det_2030 (cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
      "det_poriva) VALUES (?, 'P1', 1, 1, '19', 19)",
      {cab});
  // Here lastIdentity() is the id of the detail line just inserted, which ties the sale to it.
  root().execute(
      "INSERT INTO movinv_ven_2030 (cab_id, det_id, ven_cod, ven_cantidad, ven_total, "
      "ven_desc_val, ven_baseimp, ven_concepto) VALUES (?, ?, 'P1', 1, 100, 0, 100, '')",
      {cab, root().lastIdentity()});
  std::string esperado;
  {
    // The doubled quote is SQL's way to write 75'31 inside a literal.
    data::Recordset rs(root(), "CALL sp_fe_cude(1, 2030, ?, '75''31')", {cab});
    esperado = rs["cude"].str();
  }
  // 96 characters are the 384 bits of a SHA-384 in hexadecimal; the check also keeps an empty
  // result from matching later.
  ASSERT_EQ(esperado.size(), 96u);

  // Without the right to sign the note's code is refused, not made with
  // another PIN.
  {
    data::Connection sinFirma(userConnectionText(usuario_, "Clave.2024"));
    EXPECT_THROW(
        common::fe::calcularCodigo(sinFirma, 1, 2030, static_cast<std::uint64_t>(cab), true),
        data::DbError);
  }
  // The signer (the sales and electronic invoicing right) gets them opened.
  grant(usuario_, "op", "5", "");
  data::Connection firma(userConnectionText(usuario_, "Clave.2024"));
  EXPECT_EQ(common::fe::pinSoftware(firma, 1), "75'31");
  const auto codigo =
      common::fe::calcularCodigo(firma, 1, 2030, static_cast<std::uint64_t>(cab), true);
  ASSERT_TRUE(codigo);
  EXPECT_EQ(codigo->codigo, esperado);
}

// Checks positions that the constructor computes, such as 730 - 165 = 565 for a label and 185 + 85
// = 270 for "milisegundos", along with those it moves afterwards.
TEST_F(FeSettings, TheLabelsAndTheSaveButtonStandWhereTheFormPutsThem) {
  auto f = abrirConfig();
  ASSERT_TRUE(f);
  // Label caption, its row and its left edge.
  const struct {
    const char* etiqueta;
    int arriba, izq;
  } casos[] = {{"Ambiente FE (1/2)", 524, 20}, {"Ambiente Nom (1/2)", 524, 230},
               {"Tiempo de espera", 524, 565}, {"Puerto", 100, 500},
               {"Nómina", 499, 516},           {"Contraseña Pública", 658, 461},
               {"milisegundos", 225, 270},     {"milisegundos", 524, 815},
               {"milisegundos", 684, 271},     {"Servidor SMTP", 100, 20}};
  for (const auto& c : casos) {
    // Stays -1 when no control has that caption on that row, so a missing label fails the
    // comparison. The row is needed because some captions repeat.
    int encontrada = -1;
    for (const auto& ctl : f->controls())
      if (ctl->caption() == c.etiqueta && ctl->top() == c.arriba + 3) encontrada = ctl->left();
    EXPECT_EQ(encontrada, c.izq) << c.etiqueta << " " << c.arriba;
  }
  const auto& salvar = f->button("CMD-SALVAR");
  EXPECT_EQ(salvar.caption(), "");
  EXPECT_FALSE(salvar.picture().empty());
  EXPECT_EQ(salvar.toolTip(), "Actualizar Tablas");
}

TEST_F(FeSettings, F7InTheBrowserBoxPicksTheProgram) {
  auto f = abrirConfig();
  hl::focus(*f, "Txtswurl");
  // F7 in another box and F5 in the browser box must both do nothing.
  hl::keyUp(*f, vk::kF7);
  hl::focus(*f, "TxtNav");
  hl::keyUp(*f, vk::kF5);
  EXPECT_TRUE(h.dialogs.empty());
  // The path has 7 + 300 + 4 = 311 characters, so the 256 checked below show the cut.
  h.files = {"C:\\Nav\\" + std::string(300, 'n') + ".exe"};
  hl::keyUp(*f, vk::kF7, shift::kShift);
  ASSERT_EQ(h.dialogs.size(), 1u);
  EXPECT_EQ(h.dialogs[0].title, "Programa ejecutable Navegador Web");
  EXPECT_EQ(h.dialogs[0].filter, "Programa ejecutable EXE|*.exe");
  EXPECT_EQ(f->text("TxtNav").text().size(), 256u);
  // Cancelled: the box keeps its path.
  hl::keyUp(*f, vk::kF7, shift::kCtrl);
  EXPECT_EQ(h.dialogs.size(), 2u);
  EXPECT_EQ(f->text("TxtNav").text().size(), 256u);
}

}  // namespace
}  // namespace teskal::einvoice::testing
