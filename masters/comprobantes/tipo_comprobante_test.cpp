// The voucher-type forms on a fresh database, driven headless: each kind of
// voucher type created, shown and changed, the template lists, the answer to
// the masters browser and the counters that documents advance.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/comprobantes/frmmaecom.h"
#include "masters/comprobantes/frmmaecomf.h"
#include "masters/comprobantes/frmmaecomi.h"
#include "masters/frmmae.h"
#include "platform/data/recordset.h"
#include "platform/forms/grid.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::masters {
namespace {

namespace hl = forms::headless;

// Fixture of the voucher-type forms. A test opens a form with abrir, drives its controls through
// the headless host `h`, and then reads what the save left in two places: the table row, with
// columna, and the answer record, with respuesta. Both the linkage records and the table are
// shared, so SetUp puts them in a known state before each test.
class TipoComprobanteTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // The tests reuse codes such as FV and CE under company 1, so a row left by another test would
    // turn a new type into a change and alter the result flag.
    root().execute("DELETE FROM mae_comprobantes");
    linkageEmpresa().codigo = 1;
    linkageEmpresa().tipo_ctb = "PCGA";
    variablesAEnviar().clear();
    // Filled with 87 x's, the width of the answer record, so that a form that did not blank the
    // record before using it would leave x's in the compared answers.
    variablesExternas().assign(std::string(87, 'x'));
    // The program folder with its final separator; the templates beside it.
    const auto reportes = folder() / "programa" / "REPORTES";
    std::filesystem::create_directories(reportes);
    // One or two files for each form's lists, plus OTRO.KWX, which must appear in none of them.
    // The lower-case comctb2.kwx is there to be listed beside COMCTB.KWX, so the pattern must not
    // depend on case.
    for (const char* n : {"COMCTB.KWX", "comctb2.kwx", "COMTES.KWX", "COMFAC.KWX", "COMFACPOS.KWX",
                          "COMINV.KWX", "OTRO.KWX"})
      std::ofstream(reportes / n) << "x";
    // The final separator matters: one test compares the folder a form restores on closing with
    // this exact text.
    linkagePathTeskal().ruta = (folder() / "programa").string() + "/";
  }

  // Opens form F as its caller would. Mode N with a blank code gives an empty form for a new type;
  // mode E with a code gives that stored type, already shown.
  template <class F>
  std::shared_ptr<F> abrir(const std::string& modo = "N", const std::string& codigo = "") {
    // The request must be complete before the form opens, since opening is when the form takes it.
    // The year 2025 is what a change carries back in its answer; a creation answers 0000 instead.
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = 2025;
    return h.open<F>();
  }

  // Reads one column of a type of company 1 as text, straight from the table. `col` becomes part
  // of the statement, so it has to be a column name written in the test; the code is bound as a
  // parameter.
  std::string columna(const std::string& col, const std::string& cod) {
    data::Recordset rs(root(),
                       "SELECT " + col + " FROM mae_comprobantes WHERE empresa = 1 AND com_cod = ?",
                       {cod});
    // The marker keeps a missing row apart from a row whose column is empty, which a blank string
    // could not do.
    return rs.eof() ? "<ninguna>" : rs[0].str();
  }

  static std::string respuesta() { return variablesExternas().str(); }
  // The answer of a completed save: name, code at 62, flag at 83, year.
  static std::string esperada(const std::string& nombre, const std::string& cod,
                              const std::string& flag, const std::string& ano) {
    // Each replace puts in as many characters as it takes out, so the record stays 87 long.
    // Offsets count from 0: the code at 61 is position 62, the flag at 82 is position 83, and the
    // year fills 84 to 87.
    std::string r(87, ' ');
    r.replace(0, nombre.size(), nombre);
    r.replace(61, cod.size(), cod);
    r.replace(82, 1, flag);
    r.replace(83, 4, ano);
    return r;
  }
  // Looks only at the last message, so a test need not clear earlier ones first. A failed ASSERT
  // here returns from this helper alone; the test that called it goes on.
  void guardadoConExito() {
    ASSERT_FALSE(h.messages.empty());
    EXPECT_EQ(h.messages.back().text, "El registro se ha guardado con éxito");
    EXPECT_EQ(h.messages.back().title, "Teskal - Valida Comando");
    EXPECT_EQ(h.messages.back().style, forms::mb::kInformation);
  }
};

// Opens the three forms side by side and checks their lists, shortcuts and folders. The answer
// record is read right after each opening, because the next form to open writes over it.
TEST_F(TipoComprobanteTest, TheTemplateListsHoldTheFolderFilesOfTheirPatternsSorted) {
  // The function only works on text, so these folders need not exist. A final slash or backslash
  // is dropped before /REPORTES is added, so both spellings of a folder give the same path.
  EXPECT_EQ(TipoComprobante::carpetaPlantillas("/opt/teskal/"), "/opt/teskal/REPORTES");
  EXPECT_EQ(TipoComprobante::carpetaPlantillas("/opt/teskal"), "/opt/teskal/REPORTES");
  EXPECT_EQ(TipoComprobante::carpetaPlantillas("C:\\Teskal\\"), "C:\\Teskal/REPORTES");

  auto f = abrir<FRMMAECOM>();
  EXPECT_EQ(f->combo("CBO-PLANT").items(), (std::vector<std::string>{"COMCTB.KWX", "comctb2.kwx"}));
  EXPECT_EQ(f->combo("CBO-PLANT2").items(), std::vector<std::string>{"COMTES.KWX"});
  // Filling a list chooses nothing: -1 means the user has to pick a template.
  EXPECT_EQ(f->combo("CBO-PLANT").listIndex(), -1);
  // Blanked, then the names pass through it: the last one stays, its
  // result flag blank.
  auto nombre = [](const std::string& n) { return n + std::string(87 - n.size(), ' '); };
  // The second list is filled after the first, so its only file is the last name moved through the
  // record: 10 characters and 77 blanks.
  EXPECT_EQ(respuesta(), nombre("COMTES.KWX"));
  auto v = abrir<FRMMAECOMF>();
  EXPECT_EQ(v->combo("CBO-PLANT").items(),
            (std::vector<std::string>{"COMFAC.KWX", "COMFACPOS.KWX"}));
  EXPECT_EQ(respuesta(), nombre("COMFACPOS.KWX"));
  auto i = abrir<FRMMAECOMI>();
  EXPECT_EQ(i->combo("CBO-PLANT").items(), std::vector<std::string>{"COMINV.KWX"});
  // The panels' captions are disabled with their frames; "Generar Movimiento
  // Contable" comes after the "Acumular" row, inside the first panel.
  for (const char* n : {"CmShape1", "CmShape2", "CmStatic1", "CmStatic2"})
    EXPECT_FALSE(i->control(n).enabled()) << n;
  EXPECT_GT(i->control("ChkCtb").top(), i->control("ChkSuc").top());
  EXPECT_LT(i->control("ChkCtb").top() + i->control("ChkCtb").rect().height,
            i->control("CmShape1").top() + i->control("CmShape1").rect().height);
  // Ctrl+S and Ctrl+X save and leave the sales and inventory forms; the
  // accounting form's items have no shortcut.
  for (const forms::Form* g :
       {static_cast<const forms::Form*>(f.get()), static_cast<const forms::Form*>(v.get()),
        static_cast<const forms::Form*>(i.get())}) {
    // The accounting form, `f`, is the one without shortcuts; comparing the pointers picks it out
    // of the three.
    const bool atajos = g != f.get();
    EXPECT_EQ(g->menu("MNU-SALVAR").shortcutKey(), atajos ? 'S' : 0) << g->name();
    EXPECT_EQ(g->menu("MNU-SALIR").shortcutKey(), atajos ? 'X' : 0) << g->name();
  }
  // Closing points the template list back at the program folder, as the path holds it.
  const std::string programa = (folder() / "programa").string() + "/";
  for (forms::Form* g : {static_cast<forms::Form*>(f.get()), static_cast<forms::Form*>(v.get()),
                         static_cast<forms::Form*>(i.get())}) {
    // While a form is open its file list points at the template folder, without a final separator.
    // After closing it must hold the program path exactly as given, separator included.
    EXPECT_EQ(g->fileList("FIL-PLANT").folder(), (folder() / "programa" / "REPORTES").string());
    hl::closeBox(*g);
    EXPECT_EQ(g->fileList("FIL-PLANT").folder(), programa) << g->name();
  }

  // No folder: empty lists and no message.
  linkagePathTeskal().ruta = (folder() / "no-existe").string();
  // Changed only now, after the three forms have closed, because their closing check needs the
  // former path.
  auto sin = abrir<FRMMAECOM>();
  EXPECT_EQ(sin->combo("CBO-PLANT").listCount(), 0);
  EXPECT_TRUE(h.messages.empty());
}

// Follows one new type from typed controls to stored columns, with each switch that opens further
// controls used on the way: numbering, accounting and the support document.
TEST_F(TipoComprobanteTest, ANewAccountingTypeWithSupportDocumentIsStoredWhole) {
  auto f = abrir<FRMMAECOM>();
  EXPECT_FALSE(f->text("TXT-PROX").visible());
  // With the company's accounting type PCGA the form offers ChkSyncNiif and hides chkEsfa. With
  // NIIF the two change places, as the next test shows.
  EXPECT_TRUE(f->check("ChkSyncNiif").visible());
  EXPECT_FALSE(f->check("chkEsfa").visible());
  EXPECT_FALSE(f->text("TXT-NUMRES").enabled());
  hl::type(*f, "TXT-COD", "DS");
  hl::type(*f, "TXT-NOM", "DOCUMENTO SOPORTE ELECTRONICO DE ADQUISICIONES A NO OBLIGADOS");
  // The next number has to be made visible before it can be typed, so the numbering switch comes
  // first.
  hl::click(*f, "ChkCtrl");
  EXPECT_TRUE(f->text("TXT-PROX").visible());
  // A number column keeps the whole part without its sign: -1234.99 loses the minus and the .99
  // and is stored as 1234.
  hl::type(*f, "TXT-PROX", "-1234.99");
  hl::choose(*f, "CBO-PLANT", "comctb2.kwx");
  hl::choose(*f, "CBO-PLANT2", "COMTES.KWX");
  // A panel out of use is cross-hatched with a dashed frame; in use, solid.
  for (const char* panel : {"CmShape3", "CmShape4"}) {
    EXPECT_TRUE(f->shape(panel).hatched()) << panel;
    EXPECT_TRUE(f->shape(panel).dashed()) << panel;
  }
  hl::click(*f, "ChkCtb");
  // The closing and balance options can be used only once ChkCtb is on, so OptSaldo is clicked
  // after it; it is stored as S in com_ctb_mov.
  EXPECT_TRUE(f->option("OptCierre").enabled());
  hl::click(*f, "OptSaldo");
  hl::click(*f, "ChkCxP");
  // Opens the resolution's boxes. Without this click TXT-NUMRES stays disabled, as checked when
  // the form opened.
  hl::click(*f, "Chkfedsop");
  EXPECT_TRUE(f->text("TXT-NUMRES").enabled());
  for (const char* panel : {"CmShape3", "CmShape4"}) {
    EXPECT_FALSE(f->shape(panel).hatched()) << panel;
    EXPECT_FALSE(f->shape(panel).dashed()) << panel;
  }
  hl::type(*f, "TXT-NUMRES", "18764000001234");
  hl::type(*f, "TXT-PREFRES", "DS");
  // Dates are stored as the number yyyymmdd: 2026 * 10000 + 3 * 100 + 18 = 20260318. TXT-FECRES is
  // left alone on purpose, and the date it opens with is stored as 20240318.
  hl::pickDate(*f, "TXT-FECVEN", "2026/03/18");
  hl::type(*f, "TXT-INIRES", "1");
  hl::type(*f, "TXT-FINRES", "5000");
  hl::type(*f, "TXT-cltec", "clave-tecnica");
  hl::type(*f, "TXT-ENVIO", "7");
  hl::click(*f, "AMCButton1");

  guardadoConExito();
  EXPECT_FALSE(f->isOpen());
  // The answer carries only the first 40 characters of the name, while the column below holds it
  // whole. Flag S with year 0000 marks a created type.
  EXPECT_EQ(respuesta(), esperada("DOCUMENTO SOPORTE ELECTRONICO DE ADQUISI", "DS", "S", "0000"));
  EXPECT_EQ(columna("com_nom", "DS"),
            "DOCUMENTO SOPORTE ELECTRONICO DE ADQUISICIONES A NO OBLIGADOS");
  // Besides what was typed, the list covers values nobody touched: com_sync_niif is stored as 1
  // without a click, so its box opens ticked, while com_cde and com_inv come out as 0.
  for (const auto& [col, valor] :
       std::vector<std::pair<std::string, std::string>>{{"com_controla", "1"},
                                                        {"com_prox", "1234"},
                                                        {"com_plantilla", "comctb2.kwx"},
                                                        {"com_plantillaf", "COMTES.KWX"},
                                                        {"com_ctb", "1"},
                                                        {"com_cxp", "1"},
                                                        {"com_cde", "0"},
                                                        {"com_ctb_mov", "S"},
                                                        {"com_fe_dsop", "1"},
                                                        {"com_sync_niif", "1"},
                                                        {"com_fac_res", "18764000001234"},
                                                        {"com_fac_pref", "DS"},
                                                        {"com_fac_fec", "20240318"},
                                                        {"com_fac_ven", "20260318"},
                                                        {"com_fac_ini", "1"},
                                                        {"com_fac_fin", "5000"},
                                                        {"com_fe_cltec", "clave-tecnica"},
                                                        {"com_fe_envio", "7"},
                                                        {"com_inv", "0"}})
    EXPECT_EQ(columna(col, "DS"), valor) << col;
}

// Changes only the name of a stored type and then checks that the rest of the row came through,
// including values the form cannot show.
TEST_F(TipoComprobanteTest,
       AStoredAccountingTypeIsShownLockedAndChangedKeepingTheOperativeTemplate) {
  // Set before the form opens, since the accounting type decides which of the two boxes is
  // visible.
  linkageEmpresa().tipo_ctb = "NIIF";
  // COMTES-VIEJA.KWX is deliberately not among the files SetUp creates, and com_comimp has no
  // control in the form. Both must survive the save.
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, "
      "com_plantilla, com_plantillaf, com_comimp, com_ctb, com_ctb_mov, com_niif_esfa, "
      "com_fe_dsop, com_fac_res, com_fac_fec, com_fe_cltec, com_fe_envio) VALUES "
      "(1, 'CE', 'EGRESOS', 1, 500, 'COMCTB.KWX', 'COMTES-VIEJA.KWX', 'IMP.KWX', 1, 'C', 1, 1, "
      "'R1', 20230102, 'secreta', 12)");
  auto f = abrir<FRMMAECOM>("E", "CE");
  EXPECT_EQ(f->text("TXT-COD").text(), "CE");
  // The code is the row's key. Locked and out of the tab order, it cannot be retyped, so the save
  // goes to the row that was shown.
  EXPECT_TRUE(f->text("TXT-COD").readOnly());
  EXPECT_FALSE(f->text("TXT-COD").tabStop());
  EXPECT_TRUE(f->text("TXT-PROX").visible());
  EXPECT_EQ(f->text("TXT-PROX").text(), "500");
  EXPECT_EQ(f->combo("CBO-PLANT").text(), "COMCTB.KWX");
  EXPECT_EQ(f->combo("CBO-PLANT2").listIndex(), -1) << "a template no longer in the folder";
  EXPECT_TRUE(f->option("OptCierre").value());
  EXPECT_TRUE(f->option("OptCierre").enabled());
  EXPECT_FALSE(f->check("ChkSyncNiif").visible());
  EXPECT_TRUE(f->check("chkEsfa").visible());
  EXPECT_EQ(f->check("chkEsfa").value(), 1);
  EXPECT_TRUE(f->text("TXT-NUMRES").enabled()) << "the support-document panel follows the row";
  EXPECT_EQ(f->datePicker("TXT-FECRES").value(), "2023/01/02");
  EXPECT_EQ(f->text("TXT-cltec").passwordChar(), '*');

  hl::type(*f, "TXT-NOM", "EGRESOS DE CAJA");
  // The menu item is used here instead of the button, so both ways into the save are covered by
  // the tests.
  hl::menu(*f, "MNU-SALVAR");
  guardadoConExito();
  // The type was already stored, so the flag is E and the year is the one the request carried,
  // 2025.
  EXPECT_EQ(respuesta(), esperada("EGRESOS DE CAJA", "CE", "E", "2025"));
  EXPECT_EQ(columna("com_nom", "CE"), "EGRESOS DE CAJA");
  // The list had nothing chosen because the file is gone. In the accounting form this template is
  // not written while nothing is chosen; writing it would have blanked the stored name.
  EXPECT_EQ(columna("com_plantillaf", "CE"), "COMTES-VIEJA.KWX");
  EXPECT_EQ(columna("com_comimp", "CE"), "IMP.KWX");
  // The key box shows only asterisks, yet a save that does not touch it must store the same key
  // again.
  EXPECT_EQ(columna("com_fe_cltec", "CE"), "secreta");
  EXPECT_EQ(columna("com_ctb_mov", "CE"), "C");
}

// The report program prints a template stored without its extension with
// that file; the forms show it chosen, and a save keeps it.
TEST_F(TipoComprobanteTest, ATemplateStoredWithoutItsExtensionIsShownAsItsFile) {
  struct Caso {
    const char* guardado;
    const char* mostrado;  // "": none chosen
  };
  // A name without extension matches its file in either case: comfacpos finds COMFACPOS.KWX. A
  // name with another extension is not completed, and COMFA shows that the start of a file name is
  // not enough for a match.
  for (const Caso& c :
       {Caso{"COMFAC", "COMFAC.KWX"}, Caso{"comfacpos", "COMFACPOS.KWX"},
        Caso{"COMFAC.KWX", "COMFAC.KWX"}, Caso{"COMFAC.TXT", ""}, Caso{"COMFA", ""}}) {
    SCOPED_TRACE(c.guardado);
    root().execute("DELETE FROM mae_comprobantes");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_plantillaf) "
        "VALUES (1, 'FV', 'FACTURA', 1, ?)",
        {std::string(c.guardado)});
    auto f = abrir<FRMMAECOMF>("E", "FV");
    if (*c.mostrado)
      EXPECT_EQ(f->combo("CBO-PLANT").text(), c.mostrado);
    else
      EXPECT_EQ(f->combo("CBO-PLANT").listIndex(), -1);
    hl::closeBox(*f);
    // Closed by the window: the stored name is what was left in the answer.
    const std::string guardado = c.guardado;
    // Closing by the window box leaves the record as it stood, unlike the exit item, which blanks
    // it.
    EXPECT_EQ(respuesta(), guardado + std::string(87 - guardado.size(), ' '));
  }

  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_ctb, com_plantilla) VALUES "
      "(1, 'CG', 'GENERAL', 1, 'COMCTB')");
  auto g = abrir<FRMMAECOM>("E", "CG");
  EXPECT_EQ(g->combo("CBO-PLANT").text(), "COMCTB.KWX");
  hl::type(*g, "TXT-NOM", "COMPROBANTE GENERAL");
  hl::menu(*g, "MNU-SALVAR");
  guardadoConExito();
  // The save writes the text of the list item shown, so a type stored as COMCTB holds COMCTB.KWX
  // afterwards.
  EXPECT_EQ(columna("com_plantilla", "CG"), "COMCTB.KWX");
}

// A stored sales type shows its kind by the first flag that holds (an
// invoice when none does), and its two tax boxes only while it reckons the
// taxes by product.
TEST_F(TipoComprobanteTest, AShownSalesTypeTakesItsKindByTheFirstFlagAndItsTaxBoxesByTheSwitch) {
  struct Caso {
    const char* banderas;  // com_pedc, com_cot, com_rem, com_not, com_fac_tiponot, com_fac
    const char* tipo;
  };
  // Each case shows a step of the order. The client order wins over com_fac, and the quotation
  // over the delivery note. A note needs an exact capital letter in com_fac_tiponot, so a
  // lower-case c falls through to the invoice, as does a row with no flag at all.
  for (const Caso& c :
       {Caso{"1, 0, 0, 0, '', 1", "Pedido de Cliente"}, Caso{"0, 1, 1, 0, '', 0", "Cotización"},
        Caso{"0, 0, 0, 1, 'C', 0", "Nota Crédito"}, Caso{"0, 0, 0, 1, 'c', 0", "Factura de Venta"},
        Caso{"0, 0, 0, 0, '', 0", "Factura de Venta"}}) {
    SCOPED_TRACE(c.banderas);
    root().execute("DELETE FROM mae_comprobantes");
    // The flags go into the statement as text because each case gives six SQL values at once; they
    // are literals of this test.
    root().execute(std::string("INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, "
                               "com_pedc, com_cot, com_rem, com_not, com_fac_tiponot, com_fac) "
                               "VALUES (1, 'FV', 'VENTA', ") +
                   c.banderas + ")");
    auto f = abrir<FRMMAECOMF>("E", "FV");
    EXPECT_EQ(f->combo("CBO-TIPOCOM").text(), c.tipo);
    hl::closeBox(*f);
  }
  // Both tax flags are stored as 1 in each round. With com_fac_ivainc at 0 the boxes must still
  // show 0 and be disabled, so the display follows the switch and not the stored flags.
  for (const int porProducto : {0, 1}) {
    SCOPED_TRACE(porProducto);
    root().execute("DELETE FROM mae_comprobantes");
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_fac_ivainc, "
        "com_fac_siiva, com_fac_siinc) VALUES (1, 'FV', 'VENTA', 1, ?, 1, 1)",
        {porProducto});
    auto f = abrir<FRMMAECOMF>("E", "FV");
    for (const char* n : {"ChkSIIVA", "ChkSIINC"}) {
      EXPECT_EQ(f->check(n).value(), porProducto) << n;
      EXPECT_EQ(f->check(n).enabled(), porProducto == 1) << n;
    }
    hl::closeBox(*f);
  }
}

// The form remembers the counters it showed. An untouched counter leaves the stored one alone,
// while a changed one is accepted only if the row still holds the value shown. Three forms in turn
// work on the same row.
TEST_F(TipoComprobanteTest, ACounterADocumentAdvancedIsKeptOrTheChangeRefused) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_controla, com_prox, "
      "com_fac, com_fe_envio) VALUES (1, 'FV', 'FACTURA', 1, 100, 1, 40)");
  {
    // Untouched counters: the documents' numbers stay.
    auto f = abrir<FRMMAECOMF>("E", "FV");
    // Stands in for documents saved while the form is open. It has to come after the opening: the
    // form showed 100 and 40, and the row now holds 103 and 43.
    root().execute("UPDATE mae_comprobantes SET com_prox = 103, com_fe_envio = 43");
    hl::type(*f, "TXT-NOM", "FACTURA DE VENTA");
    hl::click(*f, "AMCButton1");
    guardadoConExito();
    // The box still says 100, the number shown, so it counts as unchanged. Writing it back would
    // hand out numbers 100 to 102 a second time.
    EXPECT_EQ(columna("com_prox", "FV"), "103");
    EXPECT_EQ(columna("com_fe_envio", "FV"), "43");
    EXPECT_EQ(columna("com_nom", "FV"), "FACTURA DE VENTA");
  }
  {
    // A changed next number over one a document moved on: refused, the stored one shown.
    auto f = abrir<FRMMAECOMF>("E", "FV");
    // This form opened with 103. The typed 90 differs from it and the row has moved to 104, so
    // both sides changed and the save must not choose between them.
    root().execute("UPDATE mae_comprobantes SET com_prox = 104");
    hl::type(*f, "TXT-PROX", "90");
    hl::type(*f, "TXT-NOM", "OTRO NOMBRE");
    h.messages.clear();
    hl::click(*f, "AMCButton1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find("el próximo número es ahora 104"), std::string::npos);
    EXPECT_TRUE(f->isOpen());
    // The box now shows the stored number, which becomes the value the next save compares with.
    // The refusal covers the whole row: the new name was not stored either.
    EXPECT_EQ(f->text("TXT-PROX").text(), "104");
    EXPECT_EQ(columna("com_nom", "FV"), "FACTURA DE VENTA");
    // No answer: the kind's text, the save's work field, stays.
    EXPECT_EQ(respuesta(), "Factura de Venta" + std::string(71, ' '));
    // Saved again, the number the user now sets over the one shown.
    hl::type(*f, "TXT-PROX", "200");
    // The row still holds the 104 last shown, so this time 200 is accepted. The name typed before
    // the refusal was still in its box and goes in with it.
    hl::click(*f, "AMCButton1");
    guardadoConExito();
    EXPECT_EQ(columna("com_prox", "FV"), "200");
    EXPECT_EQ(columna("com_nom", "FV"), "OTRO NOMBRE");
  }
  {
    // The accounting form over the same row, to show that the sending counter follows the same
    // rule there. Chkfedsop is clicked first because it enables the box.
    auto f = abrir<FRMMAECOM>("E", "FV");
    root().execute("UPDATE mae_comprobantes SET com_fe_envio = 44");
    hl::click(*f, "Chkfedsop");
    hl::type(*f, "TXT-ENVIO", "1");
    h.messages.clear();
    hl::click(*f, "AMCButton1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find("el control de envío es ahora 44"), std::string::npos);
    // As with the next number, the typed 1 gives way to the stored 44, both on the form and in the
    // table.
    EXPECT_EQ(f->text("TXT-ENVIO").text(), "44");
    EXPECT_EQ(columna("com_fe_envio", "FV"), "44");
  }
}

// An ordinary user changes the invoicing range only with the voucher types'
// right; without it the save says so and nothing of it is stored, while the
// type's other settings still save when the range is left as it was.
TEST_F(TipoComprobanteTest, TheInvoicingRangeNeedsTheVoucherTypesRight) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_fac, "
      "com_fac_pref, com_fac_ini, com_fac_fin) VALUES (1, 'FV', 'FACTURA', 10, 1, 'FE', 1, 100)");
  // The audit log is searched by table and column at the end, so a user name made for this test
  // tells its entry from others.
  const std::string id = uniqueId("com");
  signIn(id, "U");
  grant(id, "emp", "", "");
  {
    auto f = abrir<FRMMAECOMF>("E", "FV");
    // The range end and the name are changed together, so that the refusal can be seen to hold
    // back both.
    hl::type(*f, "TXT-FINRES", "5000");
    hl::type(*f, "TXT-NOM", "FACTURA NUEVA");
    h.messages.clear();
    hl::click(*f, "AMCButton1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find("no tiene permiso para cambiar el prefijo"),
              std::string::npos)
        << h.messages[0].text;
    EXPECT_EQ(columna("com_fac_fin", "FV"), "100");
    EXPECT_EQ(columna("com_nom", "FV"), "FACTURA");
    // With the range end back at the stored 100 nothing protected differs any more, and the same
    // user can save the name still in its box.
    hl::type(*f, "TXT-FINRES", "100");
    hl::click(*f, "AMCButton1");
    guardadoConExito();
    EXPECT_EQ(columna("com_nom", "FV"), "FACTURA NUEVA");
  }
  // The only thing that changes between the refused save and the accepted one is this grant; the
  // form is opened anew after it.
  grant(id, "op", "18", "");
  auto f = abrir<FRMMAECOMF>("E", "FV");
  hl::type(*f, "TXT-FINRES", "5000");
  hl::click(*f, "AMCButton1");
  guardadoConExito();
  EXPECT_EQ(columna("com_fac_fin", "FV"), "5000");
  // The entry must carry the signed-in user, and not the database account the test itself uses.
  data::Recordset rs(root(),
                     "SELECT usuario FROM aud_log WHERE tabla = 'mae_comprobantes' AND "
                     "descripcion LIKE '%com_fac_fin%'");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["usuario"].str(), id);
}

// The document kernel asks a save the module right by the type's class: a
// user without the voucher types' right keeps an invoice type an invoice one
// (he could else save invoices with the stock right), and still saves its
// other settings.
TEST_F(TipoComprobanteTest, TheDocumentClassNeedsTheVoucherTypesRight) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_prox, com_fac) "
      "VALUES (1, 'FV', 'FACTURA', 10, 1)");
  const std::string id = uniqueId("cla");
  signIn(id, "U");
  grant(id, "emp", "", "");
  // A right over another part of the program is given on purpose: it must not be enough to change
  // the document class.
  grant(id, "op", "4", "");
  {
    auto f = abrir<FRMMAECOMF>("E", "FV");
    hl::choose(*f, "CBO-TIPOCOM", "Remisión");
    hl::type(*f, "TXT-NOM", "REMISION");
    h.messages.clear();
    hl::click(*f, "AMCButton1");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_NE(h.messages[0].text.find("no tiene permiso para cambiar la clase de documento"),
              std::string::npos)
        << h.messages[0].text;
    // Three columns read as one text: com_fac 1, com_rem 0 and the old name, so nothing of the
    // refused save was stored.
    EXPECT_EQ(columna("com_fac", "FV") + columna("com_rem", "FV") + columna("com_nom", "FV"),
              "10FACTURA");
    // Choosing the stored kind again removes the protected change. The name typed earlier,
    // REMISION, is still in the box and is what gets saved.
    hl::choose(*f, "CBO-TIPOCOM", "Factura de Venta");
    hl::click(*f, "AMCButton1");
    guardadoConExito();
    EXPECT_EQ(columna("com_nom", "FV"), "REMISION");
  }
  grant(id, "op", "18", "");
  auto f = abrir<FRMMAECOMF>("E", "FV");
  hl::choose(*f, "CBO-TIPOCOM", "Remisión");
  hl::click(*f, "AMCButton1");
  guardadoConExito();
  EXPECT_EQ(columna("com_fac", "FV") + columna("com_rem", "FV"), "01");
  data::Recordset rs(root(),
                     "SELECT usuario FROM aud_log WHERE tabla = 'mae_comprobantes' AND "
                     "descripcion LIKE '%com_rem%'");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs["usuario"].str(), id);
}

// A type has one document kind, kept in several columns. Choosing a kind must therefore set its
// own column and clear the others, along with the note's letter when the kind is not a note.
TEST_F(TipoComprobanteTest, EachSalesKindStoresItsOneDocumentKind) {
  struct Caso {
    const char* tipo;
    const char* fac;
    const char* nota;
    const char* tiponot;
    const char* rem;
    const char* cot;
    const char* pedc;
  };
  for (const Caso& c : {Caso{"Factura de Venta", "1", "0", "", "0", "0", "0"},
                        Caso{"Nota Débito", "0", "1", "D", "0", "0", "0"},
                        Caso{"Nota Crédito", "0", "1", "C", "0", "0", "0"},
                        Caso{"Remisión", "0", "0", "", "1", "0", "0"},
                        Caso{"Cotización", "0", "0", "", "0", "1", "0"},
                        Caso{"Pedido de Cliente", "0", "0", "", "0", "0", "1"}}) {
    SCOPED_TRACE(c.tipo);
    root().execute("DELETE FROM mae_comprobantes");
    // What the accounting form left stays: its template and flags.
    root().execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantilla, com_ctb, com_fac, "
        "com_not, com_fac_tiponot, com_rem, com_cot, com_pedc) VALUES "
        "(1, 'V1', 'VIEJO', 'COMCTB.KWX', 1, 1, 1, 'D', 1, 1, 1)");
    // Opened for a new type, with the stored code typed but not confirmed by Enter. The old values
    // are never shown, and the save itself finds that the code exists.
    auto f = abrir<FRMMAECOMF>();
    hl::type(*f, "TXT-COD", "V1");
    hl::choose(*f, "CBO-TIPOCOM", c.tipo);
    hl::type(*f, "TXT-NOM", c.tipo);
    hl::click(*f, "AMCButton1");
    guardadoConExito();
    // Positions count from 1 here: 83 is the flag and the next four are the year.
    EXPECT_EQ(variablesExternas().sub(83, 5), "E2025") << "the code was stored: a change";
    EXPECT_EQ(columna("com_fac", "V1"), c.fac);
    EXPECT_EQ(columna("com_not", "V1"), c.nota);
    EXPECT_EQ(columna("com_fac_tiponot", "V1"), c.tiponot);
    EXPECT_EQ(columna("com_rem", "V1"), c.rem);
    EXPECT_EQ(columna("com_cot", "V1"), c.cot);
    EXPECT_EQ(columna("com_pedc", "V1"), c.pedc);
    EXPECT_EQ(columna("com_plantilla", "V1"), "COMCTB.KWX");
    EXPECT_EQ(columna("com_ctb", "V1"), "1");

    // Shown again, the kind is chosen and its rules applied.
    auto g = abrir<FRMMAECOMF>("E", "V1");
    EXPECT_EQ(g->combo("CBO-TIPOCOM").text(), c.tipo);
    const std::string tipo = c.tipo;
    // What each kind opens up: the resolution only for the invoice; the sending counter for the
    // invoice and both notes; the product tax switch for the invoice and the client order.
    EXPECT_EQ(g->text("TXT-NUMRES").enabled(), tipo == "Factura de Venta");
    EXPECT_EQ(g->text("TXT-ENVIO").enabled(), tipo == "Factura de Venta" || c.nota[0] == '1');
    EXPECT_EQ(g->check("ChkIVAINC").enabled(),
              tipo == "Factura de Venta" || tipo == "Pedido de Cliente");
    hl::closeBox(*g);
  }
}

// A new invoice type with its resolution. The kind has to be chosen before the resolution's boxes
// are filled, since the number box is disabled until then, although the expiry date and the batch
// switch can already be used.
TEST_F(TipoComprobanteTest, ANewInvoiceTypeWithResolutionOptionsAndTaxSwitch) {
  auto f = abrir<FRMMAECOMF>();
  EXPECT_EQ(f->combo("CBO-TIPOCOM").items(),
            (std::vector<std::string>{"Cotización", "Factura de Venta", "Nota Crédito",
                                      "Nota Débito", "Pedido de Cliente", "Remisión"}));
  EXPECT_FALSE(f->text("TXT-NUMRES").enabled());
  EXPECT_TRUE(f->datePicker("TXT-FECVEN").enabled());
  EXPECT_TRUE(f->check("Chkfelote").enabled());
  hl::type(*f, "TXT-COD", "FE");
  hl::choose(*f, "CBO-TIPOCOM", "Factura de Venta");
  EXPECT_TRUE(f->text("TXT-NUMRES").enabled());
  hl::type(*f, "TXT-NOM", "FACTURA ELECTRONICA");
  hl::choose(*f, "CBO-PLANT", "COMFACPOS.KWX");
  // Turning the tax switch on sets the boxes that depend on it: ChkSIINC comes on by itself and
  // ChkSIIVA stays off.
  hl::click(*f, "ChkIVAINC");
  EXPECT_EQ(f->check("ChkSIIVA").value(), 0);
  EXPECT_EQ(f->check("ChkSIINC").value(), 1);
  hl::click(*f, "Chkkwx");
  // The third decimal is cut, not rounded: 3.456 is stored as 3.45, where rounding would give
  // 3.46.
  hl::type(*f, "TXT-ANCHO", "3.456");
  hl::type(*f, "TXT-NUMRES", "18764012345678");
  hl::type(*f, "TXT-PREFRES", "FE");
  hl::type(*f, "TXT-INIRES", "1");
  hl::type(*f, "TXT-FINRES", "100000");
  hl::type(*f, "TXT-ENVIO", "0");
  hl::click(*f, "Chkfelote");
  hl::click(*f, "AMCButton1");
  guardadoConExito();
  // The template goes to com_plantillaf and com_plantilla stays blank, since this form has no
  // control for it. The numbering was never switched on, so the next number is stored as 1.
  for (const auto& [col, valor] :
       std::vector<std::pair<std::string, std::string>>{{"com_fac", "1"},
                                                        {"com_plantillaf", "COMFACPOS.KWX"},
                                                        {"com_plantilla", ""},
                                                        {"com_fac_ivainc", "1"},
                                                        {"com_fac_siiva", "0"},
                                                        {"com_fac_siinc", "1"},
                                                        {"com_use_kwx", "1"},
                                                        {"com_kwx_ancho", "3.45"},
                                                        {"com_fac_res", "18764012345678"},
                                                        {"com_fac_fin", "100000"},
                                                        {"com_fac_fec", "20240318"},
                                                        {"com_fe_lote", "1"},
                                                        {"com_prox", "1"},
                                                        {"com_sync_niif", "1"}})
    EXPECT_EQ(columna(col, "FE"), valor) << col;
}

// Covers an entry created from nothing and an issue saved over a sales type. One row can belong to
// both families, so the inventory form must leave the sales columns as they are.
TEST_F(TipoComprobanteTest, InventoryEntryAndIssueKeepTheSalesColumnsAndWriteTheirTemplate) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_plantillaf) VALUES "
      "(1, 'SA', 'SALIDA', 1, 'COMFAC.KWX')");
  auto f = abrir<FRMMAECOMI>();
  // These three options are already chosen in a new form. They are not clicked below, and are
  // stored as Entrada, Nit and Sugerido.
  EXPECT_TRUE(f->option("OpEntrada").value());
  EXPECT_TRUE(f->option("OpTer").value());
  EXPECT_TRUE(f->option("OpCosUl").value());
  hl::type(*f, "TXT-COD", "EA");
  hl::type(*f, "TXT-NOM", "ENTRADA DE ALMACEN");
  hl::choose(*f, "CBO-PLANT", "COMINV.KWX");
  hl::click(*f, "ChkSuc");
  hl::click(*f, "ChkCtb");
  hl::click(*f, "ChkCompra");
  hl::type(*f, "TXT-AUT", "AU");
  hl::click(*f, "AMCButton1");
  guardadoConExito();
  // ChkCtb has the same name as the accounting form's box but another column: here it writes
  // com_inv_ctb, and com_ctb stays 0.
  for (const auto& [col, valor] :
       std::vector<std::pair<std::string, std::string>>{{"com_inv", "1"},
                                                        {"com_inv_tip_doc", "Entrada"},
                                                        {"com_inv_tip_inf", "Nit"},
                                                        {"com_inv_obt_cos", "Sugerido"},
                                                        {"com_suc", "1"},
                                                        {"com_inv_ctb", "1"},
                                                        {"com_ctb", "0"},
                                                        {"com_inv_compra", "1"},
                                                        {"com_inv_automatica", "AU"},
                                                        {"com_plantillaf", "COMINV.KWX"}})
    EXPECT_EQ(columna(col, "EA"), valor) << col;

  // The issue typed over a sales type: its code shows it, the sales columns
  // stay, and its template, not among the inventory ones, is written blank.
  auto s = abrir<FRMMAECOMI>();
  hl::type(*s, "TXT-COD", "SA");
  // The key goes to the control that has the focus, and only Enter in the code box makes the form
  // look the code up.
  hl::focus(*s, "TXT-COD");
  hl::press(*s, forms::vk::kReturn);
  EXPECT_EQ(s->text("TXT-NOM").text(), "SALIDA");
  // Once the type is shown the code is locked, as when the form is opened with a stored type.
  EXPECT_TRUE(s->text("TXT-COD").readOnly());
  // Entered again, the code shows the stored values again over a change not
  // yet saved.
  hl::type(*s, "TXT-NOM", "CAMBIADO");
  hl::focus(*s, "TXT-COD");
  hl::press(*s, forms::vk::kReturn);
  EXPECT_EQ(s->text("TXT-NOM").text(), "SALIDA");
  hl::click(*s, "OpSalida");
  hl::click(*s, "OpBod");
  hl::click(*s, "OpCosPro");
  hl::click(*s, "AMCButton1");
  guardadoConExito();
  EXPECT_EQ(variablesExternas().sub(62, 5), "SA   ");
  // com_inv and com_fac are both 1 now. COMFAC.KWX is not in the inventory list, so nothing was
  // chosen, and this form writes that blank over the stored name.
  for (const auto& [col, valor] :
       std::vector<std::pair<std::string, std::string>>{{"com_inv", "1"},
                                                        {"com_fac", "1"},
                                                        {"com_inv_tip_doc", "Salida"},
                                                        {"com_inv_tip_inf", "Bodega"},
                                                        {"com_inv_obt_cos", "Promedio"},
                                                        {"com_plantillaf", ""}})
    EXPECT_EQ(columna(col, "SA"), valor) << col;
}

// The sales form writes its template list as it stands, blank included; its
// kind's text is the save's work field, left in VARIABLES-EXTERNAS when the
// save fails.
TEST_F(TipoComprobanteTest, ASalesSaveWritesABlankTemplateAndAFailedOneLeavesTheKind) {
  root().execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_plantillaf) VALUES "
      "(1, 'FV', 'FACTURA', 1, 'COMFAC-VIEJA.KWX')");
  auto f = abrir<FRMMAECOMF>("E", "FV");
  EXPECT_EQ(f->combo("CBO-PLANT").listIndex(), -1) << "a template no longer in the folder";
  hl::menu(*f, "MNU-SALVAR");
  guardadoConExito();
  // The accounting form would have kept a name whose file is gone. Here an unchanged save clears
  // it.
  EXPECT_EQ(columna("com_plantillaf", "FV"), "");

  // Makes the database refuse any new row in this table, which is the failure the save has to
  // report. The change saved just before needed the table without it.
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_comprobantes FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto g = abrir<FRMMAECOMF>();
  hl::type(*g, "TXT-COD", "NC");
  hl::choose(*g, "CBO-TIPOCOM", "Nota Crédito");
  hl::type(*g, "TXT-NOM", "NO QUEDA");
  h.messages.clear();
  hl::click(*g, "AMCButton1");
  // Dropped before the first ASSERT: a failed ASSERT leaves the test at once, and a trigger left
  // behind would break the inserts of the tests that follow.
  root().execute("DROP TRIGGER prueba_falla");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(g->isOpen());
  const std::string tipo = "Nota Crédito";
  // The kind is compared by its own length and the rest must be blank, so the test does not have
  // to count how many bytes the accented letter takes.
  EXPECT_EQ(respuesta().substr(0, tipo.size()), tipo);
  EXPECT_EQ(respuesta().find_first_not_of(' ', tipo.size()), std::string::npos)
      << "no result flag, no year";
}

// The save checks nothing first: each of the three forms stores a blank code
// as the code of blanks.
TEST_F(TipoComprobanteTest, ATypeWithoutACodeIsSavedUnderTheBlankCode) {
  // Each entry opens a different form class but returns the common base, so a single loop body can
  // drive the three.
  const std::vector<std::function<std::shared_ptr<forms::Form>()>> formas = {
      [&] { return abrir<FRMMAECOM>(); }, [&] { return abrir<FRMMAECOMF>(); },
      [&] { return abrir<FRMMAECOMI>(); }};
  for (const auto& abre : formas) {
    // Without this the second form would find the first one's blank code and make a change instead
    // of a creation.
    root().execute("DELETE FROM mae_comprobantes");
    auto f = abre();
    SCOPED_TRACE(f->name());
    h.messages.clear();
    hl::type(*f, "TXT-COD", "   ");
    hl::type(*f, "TXT-NOM", "SIN CODIGO");
    hl::click(*f, "AMCButton1");
    // TRIM finds the row whether the code was stored as blanks or as an empty text.
    data::Recordset rs(root(), "SELECT com_nom FROM mae_comprobantes WHERE TRIM(com_cod) = ''");
    ASSERT_FALSE(rs.eof()) << (h.messages.empty() ? "" : h.messages[0].text);
    EXPECT_EQ(rs[0].str(), "SIN CODIGO");
    if (f->isOpen()) f->close();
  }
}

// The inventory form has neither the dark band nor the sending counter; the other two have both.
TEST_F(TipoComprobanteTest, EachFormHasItsOwnTopAndASendingCounterThatStartsEmpty) {
  struct Caso {
    std::function<std::shared_ptr<forms::Form>()> abre;
    bool banda, envio;
  };
  const std::vector<Caso> casos = {{[&] { return abrir<FRMMAECOM>(); }, true, true},
                                   {[&] { return abrir<FRMMAECOMF>(); }, true, true},
                                   {[&] { return abrir<FRMMAECOMI>(); }, false, false}};
  for (const Caso& c : casos) {
    root().execute("DELETE FROM mae_comprobantes");
    auto f = c.abre();
    SCOPED_TRACE(f->name());
    EXPECT_EQ(f->has("CmShape5"), c.banda);
    EXPECT_EQ(f->has("TXT-ENVIO"), c.envio);
    // The counter box opens empty and is left so, yet the column must read 0 after the save. The
    // inventory form, which has no such box, has to end with the same 0.
    if (c.envio) {
      EXPECT_EQ(f->text("TXT-ENVIO").text(), "");
    }
    hl::type(*f, "TXT-COD", "ZZ");
    hl::type(*f, "TXT-NOM", "SIN ENVIO");
    hl::click(*f, "AMCButton1");
    EXPECT_EQ(columna("com_fe_envio", "ZZ"), "0");
    if (f->isOpen()) f->close();
  }
}

// The sales form's rows: the pairs that share a row, in the order of rows.
TEST_F(TipoComprobanteTest, TheSalesFormPutsItsPairsOnSharedRows) {
  auto f = abrir<FRMMAECOMF>();
  const std::vector<std::vector<const char*>> filas = {
      {"TXT-COD", "CBO-TIPOCOM"}, {"TXT-NOM"}, {"ChkCtrl"}, {"CBO-PLANT"}};
  const std::vector<std::vector<const char*>> resolucion = {
      {"TXT-NUMRES", "LBL-PREFRES", "TXT-PREFRES"},
      {"TXT-FECRES", "LBL-FECVEN", "TXT-FECVEN"},
      {"TXT-INIRES", "LBL-HASTA", "TXT-FINRES"},
      {"TXT-cltec"},
      {"TXT-ENVIO"},
      {"Chkfelote"}};
  for (const auto* panel : {&filas, &resolucion}) {
    // Starts again for each panel, since the rows of one say nothing about the height of the
    // other.
    int arriba = 0;
    for (const auto& fila : *panel) {
      const int top = f->control(fila[0]).top();
      EXPECT_GT(top, arriba) << fila[0];
      // Controls of a row may differ by up to 2 units, because labels and boxes are not set at
      // exactly the same height; the next row must start lower than this one.
      for (const char* n : fila) EXPECT_LE(std::abs(f->control(n).top() - top), 2) << n;
      arriba = top;
    }
  }
}

TEST_F(TipoComprobanteTest, LeavingAnswersTheResultRecordAndAFailedSaveKeepsTheForm) {
  auto f = abrir<FRMMAECOMI>();
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  // The exit item blanks the whole record, even the COMINV.KWX that the opening had left there, so
  // the caller finds no flag and no code.
  EXPECT_EQ(respuesta(), std::string(87, ' '));

  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_comprobantes FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Falla de prueba'");
  auto g = abrir<FRMMAECOM>();
  hl::type(*g, "TXT-COD", "XX");
  hl::type(*g, "TXT-NOM", "NO QUEDA");
  hl::click(*g, "AMCButton1");
  // Removed before the ASSERT below, which would leave the test and the trigger with it.
  root().execute("DROP TRIGGER prueba_falla");
  // Exactly one message: leaving the first form reported nothing, and the failed save reported
  // once.
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
  EXPECT_TRUE(g->isOpen());
  // The form stays open with its text so that the user can try again without retyping, while the
  // table holds no part of the row.
  EXPECT_EQ(g->text("TXT-NOM").text(), "NO QUEDA");
  EXPECT_EQ(columna("com_cod", "XX"), "<ninguna>");
  // No answer: what the opening moved through it stays, its result flag blank.
  EXPECT_EQ(respuesta(), "COMTES.KWX" + std::string(77, ' '));
}

// The masters browser reaches each form by its category and lists what it saved.
TEST_F(TipoComprobanteTest, TheMastersBrowserOpensEachVoucherTypeAndTaxForm) {
  // Emptied as well because this test goes through the tax forms too, and their codes must be new
  // for the browser to list them as just saved.
  for (const char* t : {"mae_iva", "mae_ico", "mae_tributos", "mae_trib_cab", "usuarios"})
    root().execute(std::string("DELETE FROM ") + t);
  root().execute("INSERT INTO usuarios (id, nombre, clave, tipo) VALUES ('ana', 'ana', 'x', 'A')");
  linkageEmpresa().elegida = "S";
  linkageUsuario().usuario = "ana";
  linkageUsuario().tipo = "A";
  struct Caso {
    const char* boton;
    const char* forma;
    const char* codigo;
    const char* grabar;
  };
  // The six categories that open a form with TXT-COD and TXT-NOM. The voucher forms save with
  // AMCButton1 and the tax forms with CMD-SALVAR, so each case names its own button.
  for (const Caso& c : {Caso{"AMCButton2", "FRMMAECOM", "CG", "AMCButton1"},
                        Caso{"AMCButton10", "FRMMAECOMF", "FV", "AMCButton1"},
                        Caso{"AMCButton9", "FRMMAECOMI", "EA", "AMCButton1"},
                        Caso{"AMCButton18", "FRMMAEIVA", "19", "CMD-SALVAR"},
                        Caso{"AMCButton22", "FRMMAEICO", "08", "CMD-SALVAR"},
                        Caso{"AMCButton30", "FRMMAETRIBUTO", "BO", "CMD-SALVAR"}}) {
    SCOPED_TRACE(c.forma);
    auto b = std::dynamic_pointer_cast<FRMMAE>(h.open("FRMMAE", "MASTERDESK.DLL").form);
    ASSERT_TRUE(b);
    hl::click(*b, c.boton);
    const std::string codigo = c.codigo, grabar = c.grabar;
    // The script must be in place before MNU-NUEVO is clicked, because that click is what opens
    // the form and runs it. The two strings are captured by value, so the script does not depend
    // on the loop variable.
    h.script(c.forma, [codigo, grabar](forms::Form& f) {
      hl::type(f, "TXT-COD", codigo);
      hl::type(f, "TXT-NOM", "NUEVO " + codigo);
      hl::click(f, grabar);
    });
    hl::menu(*b, "MNU-NUEVO");
    EXPECT_EQ(h.count(c.forma), 1);
    const auto& g = b->grid("TAB-MAE");
    bool listado = false;
    // Row 0 is skipped as the grid's heading; the code is in column 0.
    for (int i = 1; i < g.rows(); ++i) listado = listado || g.textMatrix(i, 0) == codigo;
    EXPECT_TRUE(listado) << "the browser lists the saved " << codigo;
    hl::closeBox(*b);
  }
  // The tax forms' category: a new tax form stored from the browser.
  auto b = std::dynamic_pointer_cast<FRMMAE>(h.open("FRMMAE", "MASTERDESK.DLL").form);
  // Kept out of the table of cases because this form's controls have other names and it also asks
  // for a year.
  hl::click(*b, "AMCButton25");
  h.script("FRMTRIBUTARIA", [](forms::Form& f) {
    hl::type(f, "txtCod", "300");
    hl::type(f, "txtAno", "2024");
    hl::type(f, "txtNom", "IVA");
    hl::click(f, "CMD-SALVAR");
  });
  hl::menu(*b, "MNU-NUEVO");
  EXPECT_EQ(h.count("FRMTRIBUTARIA"), 1);
  // The type created in the first case is still there, so the later forms did not disturb it.
  EXPECT_EQ(columna("com_nom", "CG"), "NUEVO CG");
  data::Recordset rs(root(), "SELECT trib_nombre FROM mae_trib_cab WHERE empresa = 1");
  ASSERT_FALSE(rs.eof());
  EXPECT_EQ(rs[0].str(), "IVA");
}

TEST_F(TipoComprobanteTest, WithoutItsConnectionTheFormSaysSoAndCloses) {
  // Replaced before opening, since the form connects as it opens. The driver does not exist, so
  // the attempt fails without needing any server.
  conexionAdo().texto = "DRIVER=nada;SERVER=127.0.0.1;PORT=1;UID=x;PWD=y;DATABASE=z";
  auto f = abrir<FRMMAECOMF>();
  // The form must not stay open without a connection. One message is expected, so the failure is
  // reported once and not again by the steps that would have used the database.
  EXPECT_FALSE(f->isOpen());
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Datos");
}

}  // namespace
}  // namespace teskal::masters
