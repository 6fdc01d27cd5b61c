// The production states master on a fresh database, driven headless: the
// lists it offers, a state created and changed with its families, users and
// parameter values, a save that fails half-way, and the delete taking its rows.
#include "masters/sectores/frmmaepres.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/forms/item_fijo.h"
#include "common/maestro/borrar_maestro.h"
#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "masters/maestro_fixture.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"

namespace teskal::masters {

using common::parteItem;
namespace {

namespace hl = forms::headless;

// Fixture for the tests below. SetUp loads a small known world, abrir fills the shared entry
// record and opens the form on it, and the static helpers read or mark its lists by visible text.
// What the form wrote is read back through root() with plain SQL, not through the form, so a
// display mistake cannot hide a storage one.
class FrmmaepresTest : public testing::MaestroTest {
 protected:
  void SetUp() override {
    MaestroTest::SetUp();
    // The form's four tables are emptied too, because the tests count rows over whole tables and
    // find a new state's code without knowing it beforehand.
    for (const char* t :
         {"mae_produccion_estados", "mae_produccion_estadosfam", "mae_produccion_estadosusr",
          "mae_produccion_estadosfamcbo", "mae_prod_fam", "mae_prod_famp1"})
      root().execute(std::string("DELETE FROM ") + t);
    // OTR belongs to company 2: a family list that ignored the company would show a fourth item.
    root().execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (1, 'PAN', 'PANADERÍA'), "
        "(1, 'BEB', 'BEBIDAS'), (1, 'TOR', 'TORTAS'), (2, 'OTR', 'DE OTRA EMPRESA')");
    // Only list parameters that take part in production states offer values.
    root().execute(
        "INSERT INTO mae_prod_famp1 (id, empresa, fam, titulo, tipo, estprod, opciones) VALUES "
        "(501, 1, 'TOR', 'COBERTURA', 'C', 1, "
        "'CHOCOLATE,AREQUIPE, FRESA,,UNA COBERTURA DE TRES LECHES,B,C,D,E,NOVENA,DECIMA'), "
        "(502, 1, 'TOR', 'TAMAÑO', 'C', 1, 'GRANDE,PEQUEÑA'), "
        "(503, 1, 'TOR', 'NOTA', 'T', 1, 'NO,OFRECE'), "
        "(504, 1, 'TOR', 'EMPAQUE', 'C', 0, 'CAJA'), "
        "(505, 1, 'PAN', 'CORTE', 'C', 1, 'TAJADO,ENTERO')");
    // The users: administrators, and those with a production right of this company.
    root().execute(
        "INSERT INTO usuarios (id, nombre, tipo) VALUES ('zoe', 'ZOE ADMINISTRA', 'A'), "
        "('beto', 'BETO HORNERO', 'U'), ('caro', 'CARO DE OTRA', 'U'), "
        "('dani', 'DANI VENTAS', 'U'), ('alba', 'ALBA PRODUCCIÓN', 'U')");
    // Each row tries one edge of the user list. 60 and 69 are both ends of the accepted range,
    // beto's two rights must not list him twice, and zoe qualifies both as administrator and by
    // right. dani's 6 and 15 lie outside the range, though 6 would pass a test of the first digit
    // alone, and caro's right is in company 2.
    root().execute(
        "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1) VALUES (1, 'beto', 'op', '61'), "
        "(1, 'beto', 'op', '65'), (1, 'zoe', 'op', '60'), (2, 'caro', 'op', '62'), "
        "(1, 'dani', 'op', '15'), (1, 'dani', 'op', '6'), (1, 'alba', 'op', '69')");
  }

  // The entry record is filled before the form opens, so set it here and not afterwards. The code
  // travels as nine digits, 40 as "000000040", and only in mode "E"; in any other mode it goes
  // blank and the codigo argument is ignored. The row number goes in ano and comes back in the
  // answer as four digits, 7 as "0007".
  std::shared_ptr<FRMMAEPRES> abrir(const std::string& modo = "N", long long codigo = 0,
                                    int fila = 0) {
    variablesAEnviar().modo = modo;
    char nueve[16];
    std::snprintf(nueve, sizeof nueve, "%09lld", codigo);
    variablesAEnviar().codigo = modo == "E" ? std::string(nueve) : std::string();
    variablesAEnviar().ano = fila;
    return h.open<FRMMAEPRES>();
  }
  // Takes only the first column of each row, so a query that checks several columns has to join
  // them with CONCAT. Where more than one row can come back, give it an ORDER BY, since the
  // comparison is by position.
  std::vector<std::string> filas(const std::string& sql) {
    std::vector<std::string> r;
    data::Recordset rs(root(), sql);
    for (; !rs.eof(); rs.moveNext()) r.push_back(rs[0].str());
    return r;
  }
  // The marker text tells a missing row from a stored empty value. With several rows only the
  // first is seen.
  std::string valor(const std::string& sql) {
    const auto r = filas(sql);
    return r.empty() ? "(ninguna fila)" : r[0];
  }
  // Each line is the mark, "x " or two blanks, followed by the first ancho characters of the item,
  // so an expected text is ancho + 2 long: width 3 gives "x BEB". Whatever the item carries beyond
  // that width is not compared.
  static std::vector<std::string> visibles(const forms::Form& f, const char* lista, int ancho) {
    std::vector<std::string> r;
    const auto& l = f.get<forms::ListBox>(lista);
    for (int i = 0; i < l.listCount(); ++i)
      r.push_back(std::string(l.selected(i) ? "x " : "  ") + parteItem(l.list(i), 1, ancho));
    return r;
  }
  // The first 20 characters of an item hold its code, in the family list as in the user list. A
  // code that is not there records a failure without stopping the test, and the -1 then reaches
  // the caller's mark.
  static int posicion(const forms::Form& f, const char* lista, const std::string& codigo) {
    const auto& l = f.get<forms::ListBox>(lista);
    for (int i = 0; i < l.listCount(); ++i)
      if (records::Text<20>(parteItem(l.list(i), 1, 20)).trimmed() == codigo) return i;
    ADD_FAILURE() << codigo << " no está en " << lista;
    return -1;
  }
  // The values of the list marked, by their visible text.
  static void marcarValores(forms::Form& f, const std::vector<std::string>& textos) {
    // The 40 characters compared are the parameter's title in 20 and the value in 20, which is why
    // callers pass texts padded in the middle. A text that matches no item marks nothing and
    // raises no failure here; it shows up later in the check of the stored values.
    const auto& l = f.get<forms::ListBox>("LstFamCbo");
    for (int i = 0; i < l.listCount(); ++i)
      for (const std::string& t : textos)
        if (records::Text<40>(parteItem(l.list(i), 1, 40)).trimmed() == t)
          hl::mark(f, "LstFamCbo", i, true);
  }
  // Expects a save that succeeds: one message, then a closed form. The message is cleared so that
  // the next count starts from zero. A failed ASSERT leaves only this helper, and the calling test
  // goes on.
  void guardar(forms::Form& f) {
    hl::click(f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comando");
    h.messages.clear();
    EXPECT_FALSE(f.isOpen());
  }
  // HEX prints no leading zeros, so a stored 0x00FFFF reads "FFFF" and black reads "0". CONCAT_WS
  // skips a NULL column, which would leave the text one field short and fail the comparison.
  std::string estado(long long codigo) {
    return valor(
        "SELECT CONCAT_WS('|', empresa, estp_nom, HEX(estp_col), HEX(estp_col_font), "
        "estp_inout) FROM mae_produccion_estados WHERE estp_cod = " +
        std::to_string(codigo));
  }
  // The brackets make blanks at either end of a value visible, as in "[ FRESA]", and the ordering
  // keeps the result independent of the order the rows were inserted in.
  std::vector<std::string> valores(long long codigo) {
    return filas(
        "SELECT CONCAT(estpf_codfam, ':', estpf_codcbo, ':[', estpf_valcbo, ']') FROM "
        "mae_produccion_estadosfamcbo WHERE estpf_cod = " +
        std::to_string(codigo) + " ORDER BY estpf_codfam, estpf_codcbo, estpf_valcbo");
  }
};

using Lista = std::vector<std::string>;

TEST_F(FrmmaepresTest, OffersTheCompanysFamiliesAndItsProductionUsersByName) {
  auto f = abrir();
  EXPECT_EQ(f->caption(), "Maestro de Estados de Producción");
  EXPECT_FALSE(f->text("TXT-COD").visible());
  EXPECT_EQ(visibles(*f, "LstFam", 30),
            (Lista{"  BEB                  BEBIDAS  ", "  PAN                  PANADERÍA",
                   "  TOR                  TORTAS   "}));
  // Listed once however many rights; rights outside 60-69 or of another company do not count.
  EXPECT_EQ(visibles(*f, "LstUsu", 20),
            (Lista{"  alba                ", "  beto                ", "  zoe                 "}));
  // The value list follows a click on a family, so it starts empty.
  EXPECT_EQ(f->get<forms::ListBox>("LstFamCbo").listCount(), 0);
}

// The order of the clicks matters here: each click on a family refills or empties the one value
// list, and only what is marked in it at the moment of the save is stored.
TEST_F(FrmmaepresTest, ANewStateKeepsItsColoursFamiliesUsersAndParameterValues) {
  auto f = abrir();
  hl::type(*f, "TXT-NOM", "DECORACIÓN");
  h.colors.push_back(0x3366CC);  // background: red 0x33, green 0x66, blue 0xCC
  hl::click(*f, "Colorpik");
  // Yellow has red and green full and no blue, so with red and blue swapped for storage it becomes
  // 0x00FFFF, read back below as "FFFF".
  h.colors.push_back(0xFFFF00);
  hl::click(*f, "Colorpik1");
  EXPECT_EQ(f->button("cmdEj").backColor(), 0x3366CC);
  EXPECT_EQ(f->button("cmdEj").foreColor(), 0xFFFF00);
  hl::click(*f, "ChkInOut");

  // Marking a family shows its list parameters' values; unmarking it empties the list.
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "TOR"), true);
  // COBERTURA's option text has eleven pieces and eight of them show: the empty one between two
  // commas is skipped, and NOVENA and DECIMA are left out. The long value is cut at 20 characters,
  // to "UNA COBERTURA DE TRE", while " FRESA" keeps its leading blank. With TAMAÑO's two values
  // that makes the ten counted further down.
  EXPECT_EQ(visibles(*f, "LstFamCbo", 40), (Lista{"  COBERTURA           CHOCOLATE           ",
                                                  "  COBERTURA           AREQUIPE            ",
                                                  "  COBERTURA            FRESA              ",
                                                  "  COBERTURA           UNA COBERTURA DE TRE",
                                                  "  COBERTURA           B                   ",
                                                  "  COBERTURA           C                   ",
                                                  "  COBERTURA           D                   ",
                                                  "  COBERTURA           E                   ",
                                                  "  TAMAÑO              GRANDE              ",
                                                  "  TAMAÑO              PEQUEÑA             "}));
  marcarValores(*f, {"COBERTURA            FRESA", "TAMAÑO              GRANDE"});
  // TOR stays marked, yet PAN's values replace its values in the list: the last family marked is
  // the one shown.
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "PAN"), true);
  EXPECT_EQ(visibles(*f, "LstFamCbo", 40), (Lista{"  CORTE               TAJADO              ",
                                                  "  CORTE               ENTERO              "}));
  marcarValores(*f, {"CORTE               ENTERO"});
  // Unmarking empties the list even though TOR is still marked; the form does not fall back to
  // another family.
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "PAN"), false);
  EXPECT_EQ(f->get<forms::ListBox>("LstFamCbo").listCount(), 0);
  // BEB has no parameters, so marking it shows nothing.
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "BEB"), true);
  EXPECT_EQ(f->get<forms::ListBox>("LstFamCbo").listCount(), 0);
  // Back on a family, its values are marked as stored: none for a new state;
  // the marks made before are gone, and only the family shown is saved.
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "BEB"), false);
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "TOR"), false);
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "TOR"), true);
  EXPECT_EQ(f->get<forms::ListBox>("LstFamCbo").listCount(), 10);
  EXPECT_EQ(f->get<forms::ListBox>("LstFamCbo").selectedCount(), 0);
  marcarValores(*f, {"COBERTURA            FRESA", "TAMAÑO              GRANDE"});
  hl::mark(*f, "LstUsu", posicion(*f, "LstUsu", "beto"), true);
  hl::mark(*f, "LstUsu", posicion(*f, "LstUsu", "zoe"), true);
  guardar(*f);

  // The table began empty, so its single row is the new state, and the code the form assigned can
  // be read from it.
  const auto codigos = filas("SELECT estp_cod FROM mae_produccion_estados");
  ASSERT_EQ(codigos.size(), 1u);
  const long long codigo = std::stoll(codigos[0]);
  EXPECT_GT(codigo, 0);
  char nueve[16];
  std::snprintf(nueve, sizeof nueve, "%09lld", codigo);
  // The answer's fields are the mode, the row, the nine-digit code and the name: "S" for a state
  // just added, "E" for a changed one.
  EXPECT_EQ(devuelto(), "S|0000|" + std::string(nueve) + "|DECORACIÓN");
  // Colours as 0x00BBGGRR.
  EXPECT_EQ(estado(codigo), "1|DECORACIÓN|CC6633|FFFF|1");
  EXPECT_EQ(filas("SELECT CONCAT(empresa, estpf_fam) FROM mae_produccion_estadosfam WHERE "
                  "estpf_cod = " +
                  std::to_string(codigo)),
            (Lista{"1TOR"}));
  EXPECT_EQ(filas("SELECT estpf_usr FROM mae_produccion_estadosusr WHERE estpf_cod = " +
                  std::to_string(codigo) + " ORDER BY estpf_usr"),
            (Lista{"beto", "zoe"}));
  EXPECT_EQ(valores(codigo), (Lista{"TOR:501:[ FRESA]", "TOR:502:[GRANDE]"}));

  // The next state gets the next code.
  f = abrir();
  hl::type(*f, "TXT-NOM", "EMPAQUE");
  guardar(*f);
  // This second state is saved with nothing but a name, so the row also shows the defaults: white
  // background, black letters and the box unchecked.
  EXPECT_EQ(valor("SELECT MAX(estp_cod) FROM mae_produccion_estados"), std::to_string(codigo + 1));
  EXPECT_EQ(estado(codigo + 1), "1|EMPAQUE|FFFFFF|0|0");
}

TEST_F(FrmmaepresTest, AChangedStateReplacesTheValuesShownAndKeepsTheOthers) {
  // The colours are stored with red in the lowest byte: 255 is 0x0000FF, pure red, and 16711680 is
  // 0xFF0000, pure blue. The form's buttons hold them the other way round, as 0xFF0000 and
  // 0x0000FF.
  root().execute(
      "INSERT INTO mae_produccion_estados (empresa, estp_cod, estp_nom, estp_col, estp_col_font, "
      "estp_inout) VALUES (1, 40, 'HORNEADO', 255, 16711680, 1)");
  root().execute(
      "INSERT INTO mae_produccion_estadosfam (empresa, estpf_cod, estpf_fam) VALUES (1, 40, "
      "'TOR'), (1, 40, 'PAN'), (1, 40, 'BEB')");
  root().execute(
      "INSERT INTO mae_produccion_estadosusr (estpf_cod, estpf_usr) VALUES (40, 'alba'), "
      "(40, 'ya_no_esta')");
  // "Pequeña" stored in another case than its option still marks it, as the
  // database compares it.
  root().execute(
      "INSERT INTO mae_produccion_estadosfamcbo VALUES (40, 'TOR', 501, 'CHOCOLATE'), "
      "(40, 'TOR', 502, 'Pequeña'), (40, 'PAN', 505, 'TAJADO'), (40, 'BEB', 999, 'FRIA')");

  auto f = abrir("E", 40, 7);
  EXPECT_EQ(f->text("TXT-NOM").text(), "HORNEADO");
  EXPECT_TRUE(f->text("TXT-COD").readOnly());
  EXPECT_EQ(f->button("cmdEj").backColor(), 0xFF0000);  // stored 0x0000FF: red
  EXPECT_EQ(f->button("cmdEj").foreColor(), 0x0000FF);
  EXPECT_EQ(f->check("ChkInOut").value(), 1);
  EXPECT_EQ(visibles(*f, "LstFam", 3), (Lista{"x BEB", "x PAN", "x TOR"}));
  EXPECT_EQ(visibles(*f, "LstUsu", 4), (Lista{"x alba", "  beto", "  zoe "}));
  // Three families come marked from the database, but marks set while loading do not count as
  // clicks, so no values are shown yet.
  EXPECT_EQ(f->get<forms::ListBox>("LstFamCbo").listCount(), 0);

  // The drinks unmarked; the cakes' values shown, with the stored ones
  // marked, and changed; the bread's never shown. (Unmarking a family after
  // the change would empty the list, and the cakes' values would stay.)
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "BEB"), false);
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "TOR"), false);
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "TOR"), true);
  const auto& lista = f->get<forms::ListBox>("LstFamCbo");
  ASSERT_EQ(lista.selectedCount(), 2);
  EXPECT_TRUE(lista.selected(0));  // CHOCOLATE
  // COBERTURA fills positions 0 to 7 and GRANDE is 8, so 9 is the last item. The save writes the
  // list's own text, which turns the stored "Pequeña" into "PEQUEÑA".
  EXPECT_TRUE(lista.selected(9));  // PEQUEÑA
  hl::mark(*f, "LstFamCbo", 0, false);
  marcarValores(*f, {"COBERTURA           AREQUIPE"});
  hl::type(*f, "TXT-NOM", "HORNEADO Y DECORADO");
  hl::click(*f, "ChkInOut");
  guardar(*f);

  EXPECT_EQ(devuelto(), "E|0007|000000040|HORNEADO Y DECORADO");
  // The colours were not touched and must survive the round trip through the screen's byte order;
  // the last 0 is the box that the click cleared.
  EXPECT_EQ(estado(40), "1|HORNEADO Y DECORADO|FF|FF0000|0");
  EXPECT_EQ(filas("SELECT estpf_fam FROM mae_produccion_estadosfam WHERE estpf_cod = 40 ORDER "
                  "BY estpf_fam"),
            (Lista{"PAN", "TOR"}));
  // A user no longer offered is dropped.
  EXPECT_EQ(filas("SELECT estpf_usr FROM mae_produccion_estadosusr WHERE estpf_cod = 40"),
            (Lista{"alba"}));
  // The drinks' values, never shown, stay with the family unmarked.
  EXPECT_EQ(valores(40), (Lista{"BEB:999:[FRIA]", "PAN:505:[TAJADO]", "TOR:501:[AREQUIPE]",
                                "TOR:502:[PEQUEÑA]"}));
  // The change updated row 40 and added no second state.
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_produccion_estados"), "1");
}

// The trigger refuses zoe's row only, so the state, its family and its parameter value are
// accepted by the database and have to be undone. The form must stay open with its data, because
// the retry saves from it as it stands.
TEST_F(FrmmaepresTest, AFailureHalfWayWritesNothingAndARetryStoresOnce) {
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE INSERT ON mae_produccion_estadosusr FOR EACH ROW "
      "IF NEW.estpf_usr = 'zoe' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
      "'Falla de prueba'; END IF");
  auto f = abrir();
  hl::type(*f, "TXT-NOM", "CORTE");
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "PAN"), true);
  marcarValores(*f, {"CORTE               TAJADO"});
  for (const char* u : {"beto", "zoe"}) hl::mark(*f, "LstUsu", posicion(*f, "LstUsu", u), true);
  // Clicked directly, since guardar would expect the success message and a closed form.
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("Falla de prueba"), std::string::npos);
  h.messages.clear();
  EXPECT_TRUE(f->isOpen());
  EXPECT_EQ(f->text("TXT-NOM").text(), "CORTE");
  // The outgoing record is still its 87 blanks, so the caller is not told of a state that was not
  // stored.
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  for (const char* t : {"mae_produccion_estados", "mae_produccion_estadosfam",
                        "mae_produccion_estadosusr", "mae_produccion_estadosfamcbo"})
    EXPECT_EQ(valor(std::string("SELECT COUNT(*) FROM ") + t), "0") << t;

  root().execute("DROP TRIGGER prueba_falla");
  // Nothing is typed or marked again: the same open form supplies the name, the family, the value
  // and both users.
  guardar(*f);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_produccion_estados"), "1");
  const std::string codigo = valor("SELECT estp_cod FROM mae_produccion_estados");
  EXPECT_EQ(valores(std::stoll(codigo)), (Lista{"PAN:505:[TAJADO]"}));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_produccion_estadosusr"), "2");
}

TEST_F(FrmmaepresTest, LeavingWithoutSavingHandsBackNothing) {
  auto f = abrir();
  hl::type(*f, "TXT-NOM", "SIN GUARDAR");
  hl::menu(*f, "MNU-SALIR");
  EXPECT_FALSE(f->isOpen());
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_produccion_estados"), "0");
}

// From an ordinary user's own session account: the lists, a save, and the
// browser's delete, which takes the state's row alone.
TEST_F(FrmmaepresTest, AnOrdinarySessionListsSavesAndDeletes) {
  // Signing in comes before opening, so that the form works under the ordinary user's account from
  // its first query.
  signIn(uniqueId("pres"), "U");
  auto f = abrir();
  EXPECT_EQ(f->get<forms::ListBox>("LstFam").listCount(), 3);
  ASSERT_EQ(f->get<forms::ListBox>("LstUsu").listCount(), 3);
  hl::type(*f, "TXT-NOM", "AMASADO");
  hl::mark(*f, "LstFam", posicion(*f, "LstFam", "PAN"), true);
  marcarValores(*f, {"CORTE               ENTERO"});
  hl::mark(*f, "LstUsu", posicion(*f, "LstUsu", "beto"), true);
  guardar(*f);
  const std::string codigo = valor("SELECT estp_cod FROM mae_produccion_estados");
  EXPECT_EQ(valores(std::stoll(codigo)), (Lista{"PAN:505:[ENTERO]"}));

  // A separate connection built from the session's own connection text, so the delete runs with
  // that user's rights and not with root's.
  data::Connection sesion(conexionAdo().texto.trimmed());
  EXPECT_EQ(common::borrarMaestro(sesion, common::Maestro::EstadoProduccion, 1, codigo, 0),
            common::Borrado::Borrado);
  EXPECT_EQ(valor("SELECT COUNT(*) FROM mae_produccion_estados"), "0");
  for (const char* t :
       {"mae_produccion_estadosfam", "mae_produccion_estadosusr", "mae_produccion_estadosfamcbo"})
    EXPECT_EQ(valor(std::string("SELECT COUNT(*) FROM ") + t), "1") << t;
}

}  // namespace
}  // namespace teskal::masters
