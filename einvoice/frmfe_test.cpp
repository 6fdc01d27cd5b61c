// The desk opened by name as the main menu opens it, on an ordinary user's
// own account: its opening, its voucher-type list, its event map and the
// grid's own events.
#include "einvoice/frmfe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "einvoice/fe_fixture.h"
#include "lookups/contract/seekform_llamada.h"
#include "platform/forms/input.h"
#include "tests/support/barra_menu.h"

namespace teskal::einvoice::testing {
namespace {

using namespace forms;

// The entry of a voucher type at its positions: code 1-5, kind 100, prefix 101-105.
struct Entrada {
  std::string codigo, nombre;
  // The kind is one letter: the list test expects S, F and N for the company's own types and P for
  // the suppliers' entry.
  char tipo;
  std::string prefijo;
};
// Splits an entry back into its fields. The positions count characters, not bytes, so the text is
// decoded first: the "ó" of "exportación" takes two bytes in UTF-8 and would push the kind and the
// prefix one place to the right.
Entrada partes(const std::string& e) {
  const std::u32string u = records::decodeUtf8(e);
  // Takes a position counted from 1, as the layout states it, and drops the blanks that pad the
  // field: "DS   " comes back as "DS".
  auto cut = [&u](std::size_t desde, std::size_t n) {
    std::string s = records::encodeUtf8(u.substr(desde - 1, n));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  // The suppliers' entry has no code of its own, and cutting five characters would give "Prove",
  // so the whole word stands as its code. Its kind is still read at position 100, and at() throws
  // if the entry is shorter than that.
  if (e.rfind("Proveedores", 0) == 0) return {"Proveedores", "", static_cast<char>(u.at(99)), ""};
  // Positions 6 to 8 hold the separator " | ", so the name starts at 9. An entry that ends at the
  // kind, 100 characters long, has an empty prefix.
  return {cut(1, 5), cut(9, 60), static_cast<char>(u.at(99)), u.size() > 100 ? cut(101, 5) : ""};
}

class FeDesk : public FeTest {};

// Opens the desk once for each company type, then with no settings row, then with no settings
// table. In all of these the desk must open silently on the same voucher type.
TEST_F(FeDesk, OpensOnTheFirstTypeWithTheTravelAgencyItemsForATravelAgencyOnly) {
  root().execute("INSERT INTO fe_config (empresa, fe_espera_firma) VALUES (1, 2500)");
  // Only the second value counts as a travel agency. The others are its near misses: empty, the
  // same word with more after it, and the same letters in capitals.
  for (const char* tipo : {"", "zaraveva", "zaraveva-sur", "ZARAVEVA"}) {
    SCOPED_TRACE(tipo);
    // The linkage records are shared with the desk and read as it opens, so they are filled before
    // that.
    linkageEmpresa().tipo = tipo;
    // Both records are given leftovers from some earlier use. Finding them blank once the desk is
    // open shows that the opening itself clears them.
    linkageListaSel().lista = "1,2";
    linkageFeCufe().cufe = "abc";
    auto f = abrirSinFechas();
    ASSERT_TRUE(f && f->isOpen());
    EXPECT_EQ(f->caption(), "Facturación Electrónica");
    EXPECT_TRUE(linkageListaSel().lista.trimmed().empty());
    EXPECT_TRUE(linkageFeCufe().cufe.trimmed().empty());
    // Exactly "zaraveva", blanks after it.
    const bool agencia = std::string(tipo) == "zaraveva";
    EXPECT_EQ(f->menu("mnuConexSql").visible(), agencia);
    EXPECT_EQ(f->menu("mnuImporta").visible(), agencia);
    // The opening sets no date: the boxes stay empty until the user types.
    EXPECT_EQ(f->text("TxtDesde").text(), "");
    EXPECT_EQ(f->text("TxtHasta").text(), "");
    EXPECT_EQ(partes(f->combo("cboCom").selectedCode()).codigo, "DS");
    EXPECT_FALSE(f->button("CMD-LISTA").visible());
    EXPECT_TRUE(h.messages.empty());
    f->close();
  }
  // A company without settings opens the same, with nothing to say; so does
  // one whose settings the database cannot read (the table gone here).
  root().execute("DELETE FROM fe_config");
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_TRUE(h.messages.empty());
  f->close();
  // With the table renamed, reading the settings fails outright instead of finding no row, which
  // is a different path from the one just checked.
  root().execute("RENAME TABLE fe_config TO fe_config_aparte");
  // Puts the table back on leaving the test, also when an ASSERT returns early; otherwise the
  // table would stay renamed in the database. It is declared after f, so it is destroyed first and
  // the table is back before the last desk goes.
  struct Devolver {
    data::Connection& c;
    ~Devolver() { c.execute("RENAME TABLE fe_config_aparte TO fe_config"); }
  } devolver{root()};
  f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  // The text after << is evaluated only when the check fails, so front() is not reached with an
  // empty message list.
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(partes(f->combo("cboCom").selectedCode()).codigo, "DS");
}

// The date boxes hold the eight digits year-month-day the user types and
// show them day/month/year. Opened, they are empty: the listing's dates are
// none, which the listing passes over in silence, and nothing is listed
// until a date range is typed.
// The controls stand in the order of the form's description, and Tab
// follows it: from the first date box to the list, then the type list.
TEST_F(FeDesk, TheControlsStandInTheOrderOfTheFormsDescription) {
  auto f = abrirSinFechas();
  ASSERT_TRUE(f && f->isOpen());
  // The expected order, name by name. A control moved in the form's constructor changes both this
  // order and the way Tab travels.
  const std::vector<std::string> descripcion = {
      "txtMensaje", "TxtDesde",    "TABMOV",      "CmShape2",  "cboCom",      "lblFiltros",
      "CmStatic1",  "CmShape3",    "CmStatic2",   "CmStatic3", "TxtHasta",    "CmShape4",
      "lblTipoCom", "CmShape5",    "lblTipoCom1", "txtNum",    "TXTROW",      "lblEstadoProc",
      "CmTimer1",   "lblLotes",    "lblConteo",   "CmShape6",  "lblTipoCom2", "optTodos",
      "optDian",    "optMail",     "CmShape7",    "lblProg",   "optPrograma", "optMarca",
      "CmShape8",   "lblTipoCom3", "txtNit",      "lblLotes1", "optQRPDF",    "optLista",
      "CMD-LISTA"};
  // Controls whose names are not in the description are passed over, so others may stand between
  // these. A listed control that is missing, doubled or out of place makes the two lists differ.
  std::vector<std::string> orden;
  for (const auto& c : f->controls())
    if (std::find(descripcion.begin(), descripcion.end(), c->name()) != descripcion.end())
      orden.push_back(c->name());
  EXPECT_EQ(orden, descripcion);
  hl::focus(*f, "TxtDesde");
  std::vector<std::string> vistos;
  // Two presses from TxtDesde must land on the grid and then on the type list, which shows that
  // the shape standing between them takes no focus. With nothing focused an empty name is noted,
  // so the comparison fails instead of the test crashing.
  for (int i = 0; i < 2; ++i) {
    hl::press(*f, vk::kTab);
    vistos.push_back(f->focused() ? f->focused()->name() : "");
  }
  EXPECT_EQ(vistos, (std::vector<std::string>{"TABMOV", "cboCom"}));
}

TEST_F(FeDesk, TheDateBoxesOpenEmptyAndShowTheTypedDateDayFirst) {
  // The document is of DS, the type selected on opening, so any date range the desk filled in by
  // itself that covered this day would show it.
  documento(2030, "DS", "7", "2030-05-03", 900111222);
  auto f = abrirSinFechas();
  ASSERT_TRUE(f && f->isOpen());
  // rows() counts the header, so 1 means that no document is listed.
  EXPECT_EQ(f->grid("TABMOV").rows(), 1);
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  // Typing the range is what makes the listing run: 3 May lies between 1 and 20 May, and column 2
  // then holds the document's number.
  fechas(*f, "20300501", "20300520");
  EXPECT_EQ(columna(f->grid("TABMOV"), 2), std::vector<std::string>{"7"});
  auto& desde = f->text("TxtDesde");
  // The box keeps the digits as typed and changes only what it shows, so code that reads text()
  // gets year, month, day.
  EXPECT_EQ(desde.text(), "20300501");
  EXPECT_EQ(desde.displayText(), "01/05/2030");
  EXPECT_EQ(f->text("TxtHasta").displayText(), "20/05/2030");
  // The box takes digits only, eight at most.
  for (const char* t : {"2030/05/01", "01-05-2030", "203005011"}) {
    SCOPED_TRACE(t);
    // Slashes and hyphens are refused, and so is the ninth digit of "203005011". A refused text
    // leaves the earlier date whole, not cut or partly replaced.
    EXPECT_FALSE(forms::input::type(desde, t));
    EXPECT_EQ(desde.text(), "20300501");
  }
}

// Reads the whole type list, checking the stored entry and the text shown for each one, and then
// the order and the kinds together.
TEST_F(FeDesk, ListsTheCompanysElectronicTypesByNameThenTheSuppliers) {
  // LG tests two limits at once: its name is longer than the 60 characters the entry has room for,
  // and it carries a key and a prefix with no other flag, which makes it kind F.
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fe_cltec, com_fac_pref) "
      "VALUES (1, 'LG', ?, 'k', 'PRE')",
      {std::string(
          "Factura de exportación con un nombre que pasa de sesenta caracteres del todo")});
  auto f = abrir();
  ASSERT_TRUE(f);
  std::vector<std::pair<std::string, char>> tipos;
  const auto& cbo = f->combo("cboCom");
  for (int i = 0; i < cbo.listCount(); ++i) {
    const Entrada p = partes(cbo.code(i));
    tipos.emplace_back(p.codigo, p.tipo);
    // A person reads the code and the name; the kind and the prefix stay in
    // the entry, out of sight.
    if (p.tipo != 'P') {
      // at(6) counts from 0, so this is position 7, the middle of the separator.
      EXPECT_EQ(records::decodeUtf8(cbo.code(i)).at(6), U'|');
      // The code is padded to five characters before the bar so that the names line up: FV shows
      // as "FV   ", then " | " and its name.
      EXPECT_EQ(cbo.list(i), (p.codigo + "     ").substr(0, 5) + " | " + p.nombre);
    } else {
      EXPECT_EQ(cbo.list(i), "Proveedores");
    }
  }
  // N over S over F; notes listed as F without a key; the other company's
  // types, a note of another kind and a type without a flag never.
  EXPECT_EQ(tipos, (std::vector<std::pair<std::string, char>>{{"DS", 'S'},
                                                              {"LG", 'F'},
                                                              {"FV", 'F'},
                                                              {"NE", 'N'},
                                                              {"NC", 'F'},
                                                              {"ND", 'F'},
                                                              {"Proveedores", 'P'}}));
  // Index 1 is LG, second in the order just checked. Its name stops after "car", exactly 60
  // characters though 61 bytes, so a cut made by bytes would lose the "r".
  const Entrada largo = partes(f->combo("cboCom").code(1));
  EXPECT_EQ(largo.nombre, "Factura de exportación con un nombre que pasa de sesenta car");
  EXPECT_EQ(largo.prefijo, "PRE");
  EXPECT_EQ(partes(f->combo("cboCom").code(2)).prefijo, "FE");
  f->close();

  // Without any type of its own the company still gets the suppliers' entry, and the desk opens
  // with that one selected.
  root().execute("DELETE FROM mae_comprobantes WHERE empresa = 1");
  f = abrir();
  EXPECT_EQ(f->combo("cboCom").items().size(), 1u);
  EXPECT_EQ(partes(f->combo("cboCom").selectedCode()).tipo, 'P');
}

// Checks first which handlers are registered, without firing them, and then that a few actions
// with no handler leave the desk as it was.
TEST_F(FeDesk, RegistersEveryPairOfItsEventMapAndNothingElseActs) {
  auto f = abrir();
  ASSERT_TRUE(f);
  // An empty name stands for the form itself. mnuVerTer is listed twice, the second time with its
  // menu's name in front, so that the item of PopupPrv is the one looked up. A handler added to or
  // taken from the desk should be added to or taken from here too.
  const std::vector<std::pair<const char*, Event>> pares = {{"", Event::Opened},
                                                            {"", Event::Closed},
                                                            {"TxtDesde", Event::Return},
                                                            {"TxtHasta", Event::Return},
                                                            {"txtNum", Event::Return},
                                                            {"txtNit", Event::Return},
                                                            {"MNU-SALIR", Event::Click},
                                                            {"optTodos", Event::Click},
                                                            {"optDian", Event::Click},
                                                            {"optMail", Event::Click},
                                                            {"optQRPDF", Event::Click},
                                                            {"mnuRecargar", Event::Click},
                                                            {"CMD-LISTA", Event::Click},
                                                            {"cboCom", Event::SelChange},
                                                            {"optPrograma", Event::Click},
                                                            {"optMarca", Event::Click},
                                                            {"optLista", Event::Click},
                                                            {"TABMOV", Event::RowColChange},
                                                            {"TABMOV", Event::BeforeEdit},
                                                            {"TABMOV", Event::AfterEdit},
                                                            {"TABMOV", Event::MouseUp},
                                                            {"TABMOV", Event::KeyUp},
                                                            {"TABMOV", Event::KeyDown},
                                                            {"txtNit", Event::KeyUp},
                                                            {"txtNit", Event::MouseUp},
                                                            {"CmTimer1", Event::Timer},
                                                            {"mnuConfig", Event::Click},
                                                            {"mnuConexSql", Event::Click},
                                                            {"mnuImpDb", Event::Click},
                                                            {"mnuimpxls", Event::Click},
                                                            {"mnuLotes", Event::Click},
                                                            {"mnuentregalotes", Event::Click},
                                                            {"mnusolomail", Event::Click},
                                                            {"mnusolopdf", Event::Click},
                                                            {"mnuexportapdf", Event::Click},
                                                            {"mnuremaill", Event::Click},
                                                            {"mnuFimaLot", Event::Click},
                                                            {"mnu030Lot", Event::Click},
                                                            {"mnu032Lot", Event::Click},
                                                            {"mnu033Lot", Event::Click},
                                                            {"mnuFirmar", Event::Click},
                                                            {"mnuVerDian", Event::Click},
                                                            {"mnuValidar", Event::Click},
                                                            {"mnuEvaluaSoap", Event::Click},
                                                            {"mnuConsultaZip", Event::Click},
                                                            {"mnuGenQr", Event::Click},
                                                            {"mnuEmailCom", Event::Click},
                                                            {"mnuGenXml", Event::Click},
                                                            {"mnuXmlFirmaDian", Event::Click},
                                                            {"mnuVerPdf", Event::Click},
                                                            {"mnuVerXml", Event::Click},
                                                            {"mnuVerQr", Event::Click},
                                                            {"mnuVerMail", Event::Click},
                                                            {"mnuVerResol", Event::Click},
                                                            {"mnuKwxPdf", Event::Click},
                                                            {"mnuVerAttach", Event::Click},
                                                            {"mnuGenAd", Event::Click},
                                                            {"mnupaq2", Event::Click},
                                                            {"mnuVerXmlF", Event::Click},
                                                            {"mnumarcarsel", Event::Click},
                                                            {"mnunomarcarsel", Event::Click},
                                                            {"mnuRemail", Event::Click},
                                                            {"mnuCtrlNum", Event::Click},
                                                            {"Menu8", Event::Click},
                                                            {"mnuVerTer", Event::Click},
                                                            {"mnuprvcufe", Event::Click},
                                                            {"mnuprvxls", Event::Click},
                                                            {"mnu0321", Event::Click},
                                                            {"mnu0322", Event::Click},
                                                            {"mnu0331", Event::Click},
                                                            {"mnu0332", Event::Click},
                                                            {"mnu0301", Event::Click},
                                                            {"mu0302", Event::Click},
                                                            {"mnuVerHttp", Event::Click},
                                                            {"mnuReclamo01", Event::Click},
                                                            {"mnuReclamo02", Event::Click},
                                                            {"mnuReclamo03", Event::Click},
                                                            {"mnuReclamo04", Event::Click},
                                                            {"mnu0315", Event::Click},
                                                            {"PopupPrv.mnuVerTer", Event::Click},
                                                            {"mnumarcar", Event::Click},
                                                            {"mnudesmarcar", Event::Click}};
  // *c is the first character, zero for an empty name, and then handles() is asked with a null
  // control, meaning the form's own event.
  for (const auto& [c, e] : pares)
    EXPECT_TRUE(f->handles(*c ? &f->control(c) : nullptr, e)) << c << " " << eventName(e);
  // "Importar Facturas" only opens its two origins: a submenu's Click comes
  // as it opens, where an import would start at every look at them.
  for (const char* c :
       {"mnuprvcxp", "mnuprvinv", "Separator1", "lblFiltros", "TXTROW", "txtMensaje", "mnuImporta"})
    EXPECT_FALSE(f->handles(&f->control(c), Event::Click)) << c;

  // A left-button release on the grid and the unmapped items change nothing.
  documento(2030, "DS", "7", "2030-05-03", 900111222);
  // The document was stored after the desk opened, so the list has to be reloaded before the grid
  // has its second row: the header and number 7.
  hl::menu(*f, "mnuRecargar");
  ASSERT_EQ(f->grid("TABMOV").rows(), 2);
  // The right button is the one that opens the popup menu, as the next test shows; the left one
  // must open none.
  hl::mouseUp(*f, "TABMOV", mouse::kLeft);
  EXPECT_TRUE(h.popups.empty());
  // The popup depends on the kind listed, and mnuprvcxp belongs to the suppliers' menu, so the
  // suppliers are chosen first.
  elegir(*f, "Proveedores");
  const int filas = f->grid("TABMOV").rows();
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuprvcxp");
  // The one popup noted is the one opened to reach the item. Had the left-button release opened
  // another, there would be two.
  EXPECT_EQ(h.popups, std::vector<std::string>{"PopupPrv"});
  EXPECT_TRUE(h.messages.empty());
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->grid("TABMOV").rows(), filas);
  // Archivo, Salir leaves the desk.
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
}

// Goes through the grid as a user does: editing cells, selecting and marking rows, and opening the
// popup menu. The steps build on each other, as each one starts from the marks and the selection
// left before it.
TEST_F(FeDesk, TheGridTakesOnlyTheMarkAndShowsTheMenuOfTheKindListed) {
  documento(2030, "FV", "11", "2030-05-03", 900111222);
  documento(2030, "FV", "12", "2030-05-04", 900111222);
  auto f = abrir();
  elegir(*f, "FV");
  auto& g = f->grid("TABMOV");
  ASSERT_EQ(g.rows(), 3);
  // Two data cells of the first document and the first column of the second are tried, and none
  // accepts the edit. The option staying on optPrograma shows that a refused edit has no side
  // effect either.
  for (auto [fila, col] : {std::pair{1, 2}, std::pair{1, 18}, std::pair{2, 0}})
    EXPECT_FALSE(hl::editCell(*f, "TABMOV", fila, col, "1")) << fila << "," << col;
  EXPECT_TRUE(f->option("optPrograma").value());
  // Column 7 holds the mark. Writing 0 is accepted but leaves the option alone; only writing 1
  // moves it to optMarca.
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 2, 7, "0"));
  EXPECT_TRUE(f->option("optPrograma").value());
  EXPECT_TRUE(hl::editCell(*f, "TABMOV", 2, 7, "1"));
  EXPECT_TRUE(f->option("optMarca").value());

  hl::clickCell(*f, "TABMOV", 2, 3);
  // TXTROW follows the current row, counted with the header as row 0, so the second document gives
  // "2".
  EXPECT_EQ(f->text("TXTROW").text(), "2");

  // Marking the selected rows: rows a person adds and takes away with Ctrl.
  hl::click(*f, "optPrograma");
  // Row 2 is still selected from the click before, so Ctrl adds row 1 to it. The option was set
  // back to optPrograma first, so that finding optMarca afterwards is due to this marking.
  hl::clickCell(*f, "TABMOV", 1, 3, shift::kCtrl);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnumarcarsel");
  EXPECT_EQ(columna(g, 7), (std::vector<std::string>{"1", "1"}));
  EXPECT_TRUE(f->option("optMarca").value());
  // Ctrl on a row already selected takes it out. Only row 1 stays selected, so it alone loses its
  // mark and the column reads 0, 1.
  hl::clickCell(*f, "TABMOV", 2, 3, shift::kCtrl);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnunomarcarsel");
  EXPECT_EQ(columna(g, 7), (std::vector<std::string>{"0", "1"}));

  // Choosing the marking items opened popups too; they are cleared so that the list holds just the
  // three that follow.
  h.popups.clear();
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  elegir(*f, "Proveedores");
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  elegir(*f, "NE");
  hl::mouseUp(*f, "TABMOV", mouse::kRight);
  // One popup for each right click, in order: FV and NE share PopupFe, and the suppliers have
  // PopupPrv.
  EXPECT_EQ(h.popups, (std::vector<std::string>{"PopupFe", "PopupPrv", "PopupFe"}));

  // The list button only with "Lista externa".
  hl::click(*f, "optLista");
  EXPECT_TRUE(f->button("CMD-LISTA").visible());
  hl::click(*f, "optMarca");
  EXPECT_FALSE(f->button("CMD-LISTA").visible());
}

// Tries the delete with the wrong keys, with a No, with two Yes answers, on an accepted record,
// and on one accepted after it was listed. Records are checked in the database and not only in the
// grid.
TEST_F(FeDesk, AltDeleteRemovesAPendingRecordAfterTwoQuestionsAndNeverAnAcceptedOne) {
  const long long pendiente = documento(2030, "FV", "21", "2030-05-03", 900111222);
  // The last value, "true", goes into the record's final state and is what makes it accepted.
  const long long aceptado =
      documento(2030, "FV", "22", "2030-05-04", 900111222, {1, 1, 1, 1, 1, 1, "true"});
  // Records are taken away by one who holds the company's electronic documents.
  grant(usuario_, "op", "5", "");
  auto f = abrir();
  elegir(*f, "FV");
  // Asks the database by id, so the answer is 1 or 0 whatever the grid shows.
  auto cuantos = [this](long long id) {
    data::Recordset rs(root(), "SELECT COUNT(*) FROM movinv_cab_fe WHERE id = ?", {id});
    return rs[0].int64();
  };
  // The delete acts on the current row, so number 21 is made current first.
  hl::clickCell(*f, "TABMOV", 1, 2);
  // Delete alone, with Shift or with Ctrl asks nothing and deletes nothing.
  for (int s : {0, shift::kShift, shift::kCtrl}) hl::keyUp(*f, vk::kDelete, s);
  EXPECT_TRUE(h.messages.empty());
  // Answered No at the second question: nothing goes.
  h.answers = {mb::kYes, mb::kNo};
  // The answers are used up in order, Yes and then No. Two messages show that the second question
  // was reached before the refusal.
  hl::keyUp(*f, vk::kDelete, shift::kAlt);
  EXPECT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(cuantos(pendiente), 1);
  h.answers = {mb::kYes, mb::kYes};
  // Ctrl held along with Alt does not stop the delete, while Ctrl alone did nothing above.
  hl::keyUp(*f, vk::kDelete, shift::kAlt + shift::kCtrl);
  // Messages 0 and 1 belong to the attempt answered No, so this attempt's questions are 2 and 3.
  EXPECT_EQ(h.messages.at(2).text, "Desea eliminar el registro ?");
  EXPECT_EQ(h.messages.at(3).text, "Está seguro de eliminar el registro ?");
  EXPECT_EQ(h.messages.at(3).title, "TeskalERP - Confirma acción");
  EXPECT_EQ(cuantos(pendiente), 0);
  auto& g = f->grid("TABMOV");
  // The grid is brought up to date after the delete: the header and number 22, which has moved up
  // to row 1.
  ASSERT_EQ(g.rows(), 2);
  EXPECT_EQ(g.textMatrix(1, 2), "22");

  hl::clickCell(*f, "TABMOV", 1, 2);
  const auto antes = h.messages.size();
  hl::keyUp(*f, vk::kDelete, shift::kAlt);
  // An accepted record gets one notice and no question, so no answers are prepared here.
  ASSERT_EQ(h.messages.size(), antes + 1);
  EXPECT_EQ(h.messages.back().style, mb::kInformation);
  EXPECT_EQ(cuantos(aceptado), 1);
  EXPECT_EQ(g.rows(), 2);

  // A row accepted by another session after the listing stays too.
  root().execute("UPDATE movinv_cab_fe SET fe_final = 'true' WHERE id = ?", {pendiente});
  const long long otro = documento(2030, "FV", "23", "2030-05-05", 900111222);
  hl::menu(*f, "mnuRecargar");
  // The change is made behind the desk's back, after the reload, so the grid still holds number 23
  // as pending. The delete therefore has to go by the stored state and not by the listed one.
  root().execute("UPDATE movinv_cab_fe SET fe_final = 'true' WHERE id = ?", {otro});
  hl::clickCell(*f, "TABMOV", 2, 2);
  // Both answers are Yes, so the record's survival cannot be put down to a refusal by the user.
  h.answers = {mb::kYes, mb::kYes};
  hl::keyUp(*f, vk::kDelete, shift::kAlt);
  EXPECT_EQ(cuantos(otro), 1);
  EXPECT_EQ(g.rows(), 3);
}

// Each dialog is scripted before the menu item that opens it, and the checks inside the script run
// while that dialog is open. What the desk passes over is seen there, and what comes back is seen
// afterwards in the table and the grid.
TEST_F(FeDesk, TheDialogsGetTheRowsValuesAndTheMailComesBackToTheMaster) {
  documento(2030, "FV", "31", "2030-05-03", 900111222);
  auto f = abrir();
  elegir(*f, "FV");
  // No row chosen yet: the header is no document.
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuVerDian");
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuVerMail");
  // The two counts add up to 0, so neither dialog opened while the header was the current row.
  EXPECT_EQ(h.count("FRMVERSOAP") + h.count("FRMVEREMAIL"), 0);
  hl::clickCell(*f, "TABMOV", 1, 2);

  h.script("FRMVERSOAP", [](Form& s) {
    // The value arrives padded to its full width: 11 characters of text and 8181 blanks make 8192.
    EXPECT_EQ(s.text("TxtSoap").text(), "<consulta/>" + std::string(8181, ' '));
  });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuVerDian");
  EXPECT_EQ(h.count("FRMVERSOAP"), 1);

  // Unchanged: the master stays; changed: the master and the cell.
  h.script("FRMVEREMAIL", [](Form& m) { hl::click(m, "cmd-salvar"); });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuVerMail");
  h.script("FRMVEREMAIL", [](Form& m) {
    // The address is 22 characters long and comes padded with 178 blanks to 200. That the text is
    // still the old one also shows that saving it unchanged did no harm.
    EXPECT_EQ(m.text("TxtEmail").text(), "compras@constructor.co" + std::string(178, ' '));
    // The apostrophe would end a quoted SQL text early, so an address with one shows that it is
    // stored whole.
    hl::type(m, "TxtEmail", "o'brien@constructor.co");
    hl::click(m, "cmd-salvar");
  });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuVerMail");
  data::Recordset rs(root(), "SELECT TER_EMAIL FROM mae_terceros WHERE TER_NIT = 900111222");
  EXPECT_EQ(rs[0].str(), "o'brien@constructor.co");
  // Column 23 shows the new address without a reload, and without the padding blanks.
  EXPECT_EQ(f->grid("TABMOV").textMatrix(1, 23), "o'brien@constructor.co");

  h.script("FRMCTRLNUM", [](Form&) {
    // The type is handed over at its full five characters, and the dates with slashes, unlike the
    // bare digits kept in the boxes.
    EXPECT_EQ(linkageControlConsecutivo().tipo.str(), "FV   ");
    EXPECT_EQ(linkageControlConsecutivo().desde.str(), "2030/05/01");
    EXPECT_EQ(linkageControlConsecutivo().hasta.str(), "2030/05/20");
  });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuCtrlNum");
  h.script("FRMDIANRESOL", [](Form&) { EXPECT_EQ(linkageFePrefijo().prefijo.str(), "FE   "); });
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuVerResol");
  hl::menu(*f, "mnuConfig");
  EXPECT_EQ(h.count("FRMCTRLNUM") + h.count("FRMDIANRESOL") + h.count("FRMCONFIG"), 3);
  // A script still waiting would mean that its dialog never opened and its checks never ran.
  EXPECT_EQ(h.pendingScripts(), 0);
}

TEST_F(FeDesk, TheStepsNotYetHereSaySoAndAnAcceptedDocumentIsNotSentAgain) {
  documento(2030, "FV", "41", "2030-05-03", 900111222, {1, 1, 1, 1, 1, 1, "true"});
  // The type is set before the desk opens, because mnuConexSql is shown or hidden at that moment.
  linkageEmpresa().tipo = "zaraveva";  // the travel agency's origin connection
  auto f = abrir();
  elegir(*f, "FV");
  hl::clickCell(*f, "TABMOV", 1, 2);
  teskal::testing::elegirDelMenuEmergente(h, *f, "TABMOV", "mnuFirmar");
  // An ASSERT, since the next lines read messages[0] and must not do so on an empty list.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "El comprobante electrónico ya ha sido validado y aceptado.");
  EXPECT_EQ(h.messages[0].title, "TeskalERP - Valida comprobante en DIAN");
  // The origin connection's settings are the desk's own form now.
  hl::menu(*f, "mnuConexSql");
  EXPECT_EQ(h.count("FRMCONEXAV"), 1);
  // Still the one message from the signing attempt, so opening the connection form adds none.
  EXPECT_EQ(h.messages.size(), 1u);
  EXPECT_TRUE(f->isOpen());
}

// The third-party search answers the customer's tax id into the filter.
class Busqueda : public Form, public lookups::Eleccion {
 public:
  // Stands in for the search window: on opening it leaves its answer in the shared output record
  // and closes at once, so the caller carries on as if a user had chosen. The handler runs after
  // the constructor has returned, so it keeps its own copy of nit.
  explicit Busqueda(long long nit, bool elegido = true) : Form("SEEKFORM"), elegido_(elegido) {
    on(Event::Opened, [this, nit] {
      EXPECT_EQ(seekformEntrada().tipo.trimmed(), "TER");
      seekformSalida().nit = nit;
      close();
    });
  }
  // Tells a real pick from a window merely closed; the test below uses both cases.
  bool elegido() const override { return elegido_; }

 private:
  bool elegido_;
};

TEST_F(FeDesk, F7InTheTaxIdBoxSearchesTheThirdParties) {
  h.standIn("SEEKFORM", "SEEKFORM", [] { return std::make_unique<Busqueda>(900111222); });
  auto f = abrir();
  hl::focus(*f, "txtNit");
  hl::keyUp(*f, vk::kF6);
  EXPECT_EQ(h.count("SEEKFORM"), 0);
  // Text from another search is left in the shared record on purpose, so that finding it blank
  // later shows that the desk clears it.
  lkTextoCadena().texto = "texto de otra busqueda";
  hl::keyUp(*f, vk::kF7);
  EXPECT_EQ(h.count("SEEKFORM"), 1);
  EXPECT_EQ(f->text("txtNit").text(), "900111222");
  // Third parties of the listing's year, with no text left from another search.
  EXPECT_EQ(seekformEntrada().tipo.trimmed(), "TER");
  // The year is the first four digits of the starting date, so a box holding "20300501" gives
  // 2030.
  EXPECT_EQ(std::to_string(seekformEntrada().ano.value()), f->text("TxtDesde").text().substr(0, 4));
  EXPECT_TRUE(lkTextoCadena().texto.trimmed().empty());
  // Closed without a pick: the box takes whatever code the search left.
  h.standIn("SEEKFORM", "SEEKFORM", [] { return std::make_unique<Busqueda>(0, false); });
  hl::keyUp(*f, vk::kF7);
  EXPECT_EQ(f->text("txtNit").text(), "0");
}

}  // namespace
}  // namespace teskal::einvoice::testing
