// The policies form called by name as the credits list calls it, driven
// headless by an ordinary user on the small credits company: the list and
// the shareholders, the save's checks and writes, a failure and its retry,
// and the delete.
#include "loans/frmpolitica.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/records/lookup_records.h"
#include "loans/politicas_fixture.h"
#include "platform/forms/headless/headless.h"

namespace teskal::loans {
namespace {

using namespace forms;
namespace hl = forms::headless;

constexpr const char* kValidaPolitica = "Valida datos política";

class FrmPoliticaTest : public PoliticasTest {
 protected:
  std::shared_ptr<Form> abrir() {
    auto r = h.open("FRMPOLITICA", "LOANDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // The policy list as "id|name" rows, each name up to its last letter.
  static std::vector<std::string> lista(const Form& f) {
    std::vector<std::string> filas;
    const auto& g = f.grid("TABPOL");
    for (int r = 1; r < g.rows(); ++r) {
      std::string nombre = g.textMatrix(r, 1);
      nombre.erase(nombre.find_last_not_of(' ') + 1);
      filas.push_back(g.textMatrix(r, 0) + "|" + nombre);
    }
    return filas;
  }
  // A stored name as "characters|name up to its last letter".
  std::string nombreGuardado(const std::string& id) {
    return valor(
        "SELECT CONCAT(CHAR_LENGTH(pol_nom), '|', RTRIM(pol_nom)) FROM cred_pol_cab "
        "WHERE pol_id = " +
        id);
  }
  // The shareholder lines as "shown name|share" rows.
  static std::vector<std::string> accionistas(const Form& f) {
    std::vector<std::string> filas;
    const auto& g = f.grid("TABACCION");
    for (int r = 1; r < g.rows(); ++r)
      filas.push_back(g.displayText(r, 0) + "|" + g.displayText(r, 1));
    return filas;
  }
  static void teclaLista(Form& f, const char* grilla, int tecla) {
    hl::focus(f, grilla);
    hl::keyUp(f, tecla);
  }
  // A new policy typed in: Insert on the list, the name, one line per share.
  static void nueva(Form& f, const std::string& nombre,
                    const std::vector<std::pair<std::string, std::string>>& filas) {
    hl::clickCell(f, "TABPOL", 0, 0);
    teclaLista(f, "TABPOL", 45);
    hl::type(f, "TXTNOM", nombre);
    for (const auto& [nit, por] : filas) {
      teclaLista(f, "TABACCION", 45);
      const int r = f.grid("TABACCION").rows() - 1;
      if (!nit.empty()) {
        EXPECT_TRUE(hl::editCell(f, "TABACCION", r, 0, nit)) << nit;
      }
      if (!por.empty()) hl::editCell(f, "TABACCION", r, 1, por);
    }
  }
  std::string cabeceras() { return valor("SELECT COUNT(*) FROM cred_pol_cab"); }
};

TEST_F(FrmPoliticaTest, ListsTheCompanysPoliciesAndOnlyShareholdersByName) {
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_EQ(f->caption(), "Políticas con Accionistas");
  const auto& pol = f->grid("TABPOL");
  EXPECT_EQ(pol.textMatrix(0, 0), "#");
  EXPECT_EQ(pol.textMatrix(0, 1), "Descripción");
  EXPECT_EQ(pol.colWidth(0), 1050);
  EXPECT_EQ(pol.colWidth(1), 7005);
  // Company 2's policy 3 is not listed.
  EXPECT_EQ(lista(*f),
            (std::vector<std::string>{"1|ACCIONISTAS FUNDADORES", "2|SOCIOS MINORITARIOS"}));
  const auto& acc = f->grid("TABACCION");
  EXPECT_EQ(acc.textMatrix(0, 0), "Accionista");
  EXPECT_EQ(acc.textMatrix(0, 1), "% Participa");
  EXPECT_EQ(acc.colFormat(1), "#,##0.0000");
  // By name; the employee who is no shareholder is not offered.
  const std::vector<std::pair<std::string, std::string>> esperados = {
      {"900100002", "ALFA CAPITAL S.A.S."},
      {"900100004", "BETA SOCIOS S.A.S."},
      {"900100001", "INVERSIONES CAUCA S.A.S."},
      {"900100003", "MONTOYA DE O'BRIEN LUCÍA"}};
  EXPECT_EQ(acc.colListItems(0), esperados);
  // Where the controls stand: left, top, and the size where it is given.
  struct Lugar {
    const char* control;
    int left, top, width, height;  // 0: not given
  };
  for (const Lugar& l : {Lugar{"LBL-TIPO1", 20, 15, 0, 0}, Lugar{"TABPOL", 20, 47, 557, 213},
                         Lugar{"LBL-TIPO2", 20, 290, 0, 0}, Lugar{"CMD-SALVAR", 529, 313, 42, 42},
                         Lugar{"LBLNOM", 20, 330, 0, 0}, Lugar{"TXTNOM", 180, 330, 336, 0},
                         Lugar{"TABACCION", 20, 375, 565, 145}}) {
    SCOPED_TRACE(l.control);
    const auto& r = f->control(l.control).rect();
    EXPECT_EQ(r.left, l.left);
    EXPECT_EQ(r.top, l.top);
    if (l.width) {
      EXPECT_EQ(r.width, l.width);
    }
    if (l.height) {
      EXPECT_EQ(r.height, l.height);
    }
  }
  // Locked until a policy is opened or started.
  EXPECT_TRUE(f->text("TXTNOM").readOnly());
  EXPECT_FALSE(f->label("LBLNOM").enabled());
  EXPECT_FALSE(acc.enabled());
  EXPECT_FALSE(f->control("CMD-SALVAR").enabled());
  EXPECT_TRUE(h.messages.empty());

  // The heading row and no row at all open nothing.
  hl::dblClickCell(*f, "TABPOL", 0, 1);
  EXPECT_TRUE(f->text("TXTNOM").readOnly());
  hl::closeBox(*f);
  linkageEmpresa().codigo = 2;
  auto otra = abrir();
  EXPECT_EQ(lista(*otra), std::vector<std::string>{"3|SOCIOS OTRA EMPRESA"});
}

TEST_F(FrmPoliticaTest, MoreShareholdersThanAJoinedTextHoldsAreAllOffered) {
  // 300 long names: far past both GROUP_CONCAT's default 1024 and 8192 characters.
  std::string valores, vinculos;
  for (int i = 0; i < 300; ++i) {
    const std::string nit = std::to_string(900100100 + i);
    valores += std::string(i ? "," : "") + "(" + nit + ", 1, '31', 'SOCIO " +
               std::to_string(1000 + i) +
               " INVERSIONES Y PARTICIPACIONES DEL SUROCCIDENTE S.A.S.')";
    vinculos += std::string(i ? "," : "") + "(" + nit + ", 1)";
  }
  root().execute("INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE) VALUES " +
                 valores);
  root().execute("INSERT INTO tervinculo (tvinc_terid, tvinc_vincid) VALUES " + vinculos);
  auto f = abrir();
  const auto items = f->grid("TABACCION").colListItems(0);
  ASSERT_EQ(items.size(), 304u);
  EXPECT_EQ(items[3].second, "MONTOYA DE O'BRIEN LUCÍA");
  EXPECT_EQ(items.back(),
            (std::pair<std::string, std::string>{
                "900100399", "SOCIO 1299 INVERSIONES Y PARTICIPACIONES DEL SUROCCIDENTE S.A.S."}));
}

// Each case from the same company: a new policy typed in and saved, and the
// message it gives or the lines it stores.
TEST_F(FrmPoliticaTest, TheSaveChecksTheNameTheLinesAndTheHundredPerCent) {
  struct Caso {
    const char* nombre;
    std::string politica;
    std::vector<std::pair<std::string, std::string>> filas;
    const char* mensaje;  // nullptr: saved
    const char* titulo;
    std::string guardadas;
  };
  const char* kCien = "El porcentaje total de participaciòn de accionistas debe ser igual a 100";
  const std::vector<Caso> casos = {
      {"50 y 50",
       "MITAD Y MITAD",
       {{"900100001", "50"}, {"900100002", "50.0000"}},
       nullptr,
       "",
       "900100001:50.0000,900100002:50.0000"},
      {"50, 25 y 25",
       "TRES SOCIOS",
       {{"900100004", "50"}, {"900100001", "25"}, {"900100003", "25.0000"}},
       nullptr,
       "",
       "900100004:50.0000,900100001:25.0000,900100003:25.0000"},
      {"un tercio tres veces",
       "TERCIOS",
       {{"900100001", "33.3333"}, {"900100002", "33.3333"}, {"900100003", "33.3333"}},
       kCien,
       kValidaPolitica,
       ""},
      {"100.0001",
       "DE MAS",
       {{"900100001", "60"}, {"900100002", "40.0001"}},
       kCien,
       kValidaPolitica,
       ""},
      // Only the total is checked: a share of 0, negative or blank is stored.
      {"una parte en cero",
       "CERO",
       {{"900100001", "60"}, {"900100002", "40"}, {"900100003", "0"}},
       nullptr,
       "",
       "900100001:60.0000,900100002:40.0000,900100003:0.0000"},
      {"una parte negativa",
       "NEGATIVA",
       {{"900100001", "60"}, {"900100002", "45"}, {"900100003", "-5"}},
       nullptr,
       "",
       "900100001:60.0000,900100002:45.0000,900100003:-5.0000"},
      {"una parte en blanco",
       "BLANCO",
       {{"900100001", "100"}, {"900100002", ""}},
       nullptr,
       "",
       "900100001:100.0000,900100002:0.0000"},
      {"una línea sin accionista",
       "SIN SOCIO",
       {{"900100001", "60"}, {"", "40"}},
       nullptr,
       "",
       "900100001:60.0000,0:40.0000"},
      {"el mismo accionista dos veces",
       "REPETIDO",
       {{"900100001", "60"}, {"900100001", "40"}},
       nullptr,
       "",
       "900100001:60.0000,900100001:40.0000"},
      {"sin nombre",
       "   ",
       {{"900100001", "100"}},
       "Debe dar un nombre o descripción a la política",
       kValidaPolitica,
       ""},
      // The checks in order: a blank name is said before the empty grid.
      {"sin nombre ni líneas",
       "",
       {},
       "Debe dar un nombre o descripción a la política",
       kValidaPolitica,
       ""},
      {"sin líneas",
       "VACIA",
       {},
       "Debe seleccionar al menos un accionista para la política",
       kValidaPolitica,
       ""},
      {"un apóstrofo",
       "O'BRIEN Y SOCIOS",
       {{"900100003", "100"}},
       nullptr,
       "",
       "900100003:100.0000"},
      // The name goes as its whole field, blank-filled to 256 characters
      // (letters, not bytes); blanks in front stay.
      {"letras con tilde",
       "ÑANDÚ, PEÑA Y CÍA",
       {{"900100003", "100"}},
       nullptr,
       "",
       "900100003:100.0000"},
      {"blancos delante", "  SANGRÍA", {{"900100003", "100"}}, nullptr, "", "900100003:100.0000"},
      {"el campo lleno",
       std::string(255, 'X') + "Á",
       {{"900100003", "100"}},
       nullptr,
       "",
       "900100003:100.0000"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nombre);
    root().execute("DELETE FROM cred_pol_det WHERE pol_id > 3");
    root().execute("DELETE FROM cred_pol_cab WHERE pol_id > 3");
    h.messages.clear();
    auto f = abrir();
    nueva(*f, c.politica, c.filas);
    hl::click(*f, "CMD-SALVAR");
    if (c.mensaje) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].text, c.mensaje);
      EXPECT_EQ(h.messages[0].title, c.titulo);
      EXPECT_EQ(h.messages[0].style, mb::kCritical);
      EXPECT_EQ(politicas(), "1:ACCIONISTAS FUNDADORES,2:SOCIOS MINORITARIOS");
      // Nothing lost: still open with what was typed.
      EXPECT_FALSE(f->text("TXTNOM").readOnly());
      EXPECT_EQ(f->text("TXTNOM").text(), c.politica);
      EXPECT_EQ(f->grid("TABACCION").rows(), static_cast<int>(c.filas.size()) + 1);
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
      const std::string id = valor("SELECT MAX(pol_id) FROM cred_pol_cab");
      EXPECT_EQ(politicas(),
                "1:ACCIONISTAS FUNDADORES,2:SOCIOS MINORITARIOS," + id + ":" + c.politica);
      EXPECT_EQ(lineas(std::stoll(id)), c.guardadas);
      EXPECT_EQ(nombreGuardado(id), "256|" + c.politica);
      // Added at the end of the list with its id; the editing area locked and blank.
      EXPECT_EQ(lista(*f).back(), id + "|" + c.politica);
      EXPECT_TRUE(f->text("TXTNOM").readOnly());
      EXPECT_EQ(f->text("TXTNOM").text(), "");
      EXPECT_EQ(f->grid("TABACCION").rows(), 1);
      EXPECT_FALSE(f->control("CMD-SALVAR").enabled());
    }
    hl::closeBox(*f);
  }
}

TEST_F(FrmPoliticaTest, AnOpenedPolicyIsChangedInPlaceOrCopiedWithInsert) {
  auto f = abrir();
  hl::clickCell(*f, "TABPOL", 2, 1);
  hl::dblClickCell(*f, "TABPOL", 2, 1);
  EXPECT_EQ(f->text("TXTNOM").text(), "SOCIOS MINORITARIOS");
  EXPECT_EQ(accionistas(*f), (std::vector<std::string>{"MONTOYA DE O'BRIEN LUCÍA|33.3333",
                                                       "BETA SOCIOS S.A.S.|66.6667"}));
  EXPECT_FALSE(f->text("TXTNOM").readOnly());
  EXPECT_TRUE(f->grid("TABACCION").enabled());
  EXPECT_EQ(f->text("TXTNOM").backColor(), 0xFFFFFF);

  // Insert and Delete on the lines: one empty line at the end, the active one removed.
  teclaLista(*f, "TABACCION", 45);
  EXPECT_EQ(f->grid("TABACCION").rows(), 4);
  hl::editCell(*f, "TABACCION", 3, 0, "900100001");
  hl::editCell(*f, "TABACCION", 3, 1, "66.6667");
  // A tax id that is not a shareholder's is not taken.
  EXPECT_FALSE(hl::editCell(*f, "TABACCION", 3, 0, "900100009"));
  hl::clickCell(*f, "TABACCION", 2, 0);
  teclaLista(*f, "TABACCION", 46);
  hl::type(*f, "TXTNOM", "SOCIOS MINORITARIOS II");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty());
  EXPECT_EQ(politicas(), "1:ACCIONISTAS FUNDADORES,2:SOCIOS MINORITARIOS II");
  EXPECT_EQ(lineas(2), "900100003:33.3333,900100001:66.6667");
  // Who changed the shares is logged, the header's and the lines' changes alike.
  EXPECT_EQ(valor("SELECT COUNT(DISTINCT tabla) FROM aud_log WHERE tabla IN ('cred_pol_cab', "
                  "'cred_pol_det')"),
            "2");
  EXPECT_EQ(lista(*f),
            (std::vector<std::string>{"1|ACCIONISTAS FUNDADORES", "2|SOCIOS MINORITARIOS II"}));
  EXPECT_EQ(nombreGuardado("2"), "256|SOCIOS MINORITARIOS II");
  // Opened again, in this list and in a new one: the box shows the name to
  // its last letter, so more can be typed at its end.
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    if (vez == 1) {
      hl::closeBox(*f);
      f = abrir();
    }
    hl::clickCell(*f, "TABPOL", 2, 1);
    hl::dblClickCell(*f, "TABPOL", 2, 1);
    EXPECT_EQ(f->text("TXTNOM").text(), "SOCIOS MINORITARIOS II");
  }
  hl::type(*f, "TXTNOM", f->text("TXTNOM").text() + "I");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_EQ(nombreGuardado("2"), "256|SOCIOS MINORITARIOS III");

  // Insert while a policy is open: saving makes a copy, the opened one unchanged.
  hl::clickCell(*f, "TABPOL", 1, 1);
  hl::dblClickCell(*f, "TABPOL", 1, 1);
  teclaLista(*f, "TABPOL", 45);
  hl::click(*f, "CMD-SALVAR");
  const std::string id = valor("SELECT MAX(pol_id) FROM cred_pol_cab");
  EXPECT_NE(id, "3");
  EXPECT_EQ(lineas(std::stoll(id)), "900100001:60.0000,900100002:40.0000");
  EXPECT_EQ(lineas(1), "900100001:60.0000,900100002:40.0000");
  EXPECT_EQ(lista(*f).size(), 3u);
  EXPECT_EQ(lista(*f).back(), id + "|ACCIONISTAS FUNDADORES");
}

// A statement that fails after the header, and one after the first line:
// nothing stays, the form keeps what was typed, and the retry stores one header.
TEST_F(FrmPoliticaTest, AFailedSaveLeavesNothingAndARetryStoresOneHeader) {
  const std::pair<const char*, const char*> fallas[] = {
      {"tras la cabecera", "1 = 1"},
      {"tras una línea", "NEW.pol_nit = 900100002"},
  };
  for (const auto& [caso, condicion] : fallas) {
    SCOPED_TRACE(caso);
    root().execute("DELETE FROM cred_pol_det WHERE pol_id > 3");
    root().execute("DELETE FROM cred_pol_cab WHERE pol_id > 3");
    root().execute(
        std::string("CREATE TRIGGER prueba_falla BEFORE INSERT ON cred_pol_det FOR EACH ROW "
                    "IF ") +
        condicion + " THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'; END IF");
    h.messages.clear();
    auto f = abrir();
    nueva(*f, "NUEVA", {{"900100001", "70"}, {"900100002", "30"}});
    hl::click(*f, "CMD-SALVAR");
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
    EXPECT_EQ(cabeceras(), "3");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM cred_pol_det"), "5");
    EXPECT_EQ(f->text("TXTNOM").text(), "NUEVA");
    EXPECT_EQ(f->grid("TABACCION").rows(), 3);
    EXPECT_EQ(lista(*f).size(), 2u);

    root().execute("DROP TRIGGER prueba_falla");
    hl::click(*f, "CMD-SALVAR");
    EXPECT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(cabeceras(), "4");
    const std::string id = valor("SELECT MAX(pol_id) FROM cred_pol_cab");
    EXPECT_EQ(lineas(std::stoll(id)), "900100001:70.0000,900100002:30.0000");
    EXPECT_EQ(lista(*f).back(), id + "|NUEVA");
    hl::closeBox(*f);
  }
}

TEST_F(FrmPoliticaTest, APolicyACreditNamesIsKeptAndAnotherGoesWithItsLines) {
  auto f = abrir();
  hl::clickCell(*f, "TABPOL", 1, 0);
  teclaLista(*f, "TABPOL", 46);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, "La política está asignada a créditos y no se puede eliminar");
  EXPECT_EQ(h.messages[0].style, mb::kCritical);
  EXPECT_EQ(lista(*f).size(), 2u);
  EXPECT_EQ(lineas(1), "900100001:60.0000,900100002:40.0000");

  // An annulled credit names it all the same.
  root().execute("UPDATE cred_creditos_cab SET cred_accionista = 2 WHERE id1 = 9");
  hl::clickCell(*f, "TABPOL", 2, 0);
  teclaLista(*f, "TABPOL", 46);
  EXPECT_EQ(h.messages.size(), 2u);
  root().execute("UPDATE cred_creditos_cab SET cred_accionista = 0 WHERE id1 = 9");

  // A failed delete keeps the row and the policy.
  root().execute(
      "CREATE TRIGGER prueba_falla BEFORE DELETE ON cred_pol_cab FOR EACH ROW "
      "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falla de prueba'");
  teclaLista(*f, "TABPOL", 46);
  ASSERT_EQ(h.messages.size(), 3u);
  EXPECT_EQ(h.messages[2].title, common::kTituloBaseDatos);
  EXPECT_EQ(lista(*f).size(), 2u);
  EXPECT_EQ(lineas(2), "900100003:33.3333,900100004:66.6667");
  root().execute("DROP TRIGGER prueba_falla");

  teclaLista(*f, "TABPOL", 46);
  EXPECT_EQ(h.messages.size(), 3u);
  EXPECT_EQ(lista(*f), std::vector<std::string>{"1|ACCIONISTAS FUNDADORES"});
  EXPECT_EQ(politicas(), "1:ACCIONISTAS FUNDADORES");
  EXPECT_EQ(lineas(2), "-");
  EXPECT_EQ(politicas(2), "3:SOCIOS OTRA EMPRESA");

  // Another company's policy is out of reach even by its id.
  hl::closeBox(*f);
  linkageEmpresa().codigo = 2;
  auto otra = abrir();
  root().execute("UPDATE cred_pol_cab SET empresa = 1 WHERE pol_id = 3");
  hl::clickCell(*otra, "TABPOL", 1, 0);
  teclaLista(*otra, "TABPOL", 46);
  EXPECT_EQ(politicas(), "1:ACCIONISTAS FUNDADORES,3:SOCIOS OTRA EMPRESA");
  EXPECT_EQ(lineas(3), "900100001:100.0000");
}

// The save writes the policy under its id: one deleted meanwhile is stored
// again with the lines shown.
TEST_F(FrmPoliticaTest, APolicyDeletedWhileOpenIsWrittenAgainUnderItsId) {
  auto f = abrir();
  hl::clickCell(*f, "TABPOL", 2, 1);
  hl::dblClickCell(*f, "TABPOL", 2, 1);
  root().execute("DELETE FROM cred_pol_det WHERE pol_id = 2");
  root().execute("DELETE FROM cred_pol_cab WHERE pol_id = 2");
  hl::click(*f, "CMD-SALVAR");
  EXPECT_TRUE(h.messages.empty()) << h.messages.front().text;
  EXPECT_EQ(politicas(), "1:ACCIONISTAS FUNDADORES,2:SOCIOS MINORITARIOS");
  EXPECT_EQ(lineas(2), "900100003:33.3333,900100004:66.6667");
  EXPECT_TRUE(f->text("TXTNOM").readOnly());
}

// Each load takes the report's courses: a server warning (code 1) shows
// nothing and the load goes on (an opened policy's area is unlocked), a table
// that is not there ends it quietly, any other failure is told; the form
// stays open.
TEST_F(FrmPoliticaTest, EachLoadPassesAWarningOverEndsQuietlyOnAMissingTableAndTellsTheRest) {
  enum class Falla { Aviso, SinTabla, Otra };
  struct Caso {
    const char* objeto;  // the table or view the load reads
    Falla falla;
    bool dice;                // one message, with the standard title
    std::size_t politicas;    // rows in the policy list
    std::size_t accionistas;  // shareholders offered
    bool abierta;             // policy 2's double click unlocks its area
  };
  const Caso casos[] = {
      {"cred_pol_cab", Falla::Aviso, false, 0, 4, false},
      {"cred_pol_cab", Falla::SinTabla, false, 0, 4, false},
      {"cred_pol_cab", Falla::Otra, true, 0, 4, false},
      {"vtercerosvinc", Falla::Aviso, false, 2, 0, true},
      {"vtercerosvinc", Falla::SinTabla, false, 2, 0, true},
      {"vtercerosvinc", Falla::Otra, true, 2, 0, true},
      {"cred_pol_det", Falla::Aviso, false, 2, 4, true},
      {"cred_pol_det", Falla::SinTabla, false, 2, 4, false},
      {"cred_pol_det", Falla::Otra, true, 2, 4, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.objeto) + " " + std::to_string(static_cast<int>(c.falla)));
    const std::string objeto = c.objeto, fuera = objeto + "_fuera";
    root().execute("RENAME TABLE " + objeto + " TO " + fuera);
    struct Volver {
      data::Connection& r;
      std::string objeto, fuera;
      ~Volver() {
        r.execute("DROP VIEW IF EXISTS " + objeto);
        r.execute("DROP FUNCTION IF EXISTS f_falla_politica");
        r.execute("RENAME TABLE " + fuera + " TO " + objeto);
      }
    } volver{root(), objeto, fuera};
    if (c.falla != Falla::SinTabla) {
      root().execute(
          std::string("CREATE FUNCTION f_falla_politica() RETURNS INT NOT DETERMINISTIC BEGIN "
                      "SIGNAL SQLSTATE '45000' SET ") +
          (c.falla == Falla::Aviso ? "MYSQL_ERRNO = 1, MESSAGE_TEXT = 'aviso'"
                                   : "MESSAGE_TEXT = 'falla de prueba'") +
          "; RETURN 1; END");
      root().execute("CREATE SQL SECURITY DEFINER VIEW " + objeto + " AS SELECT * FROM " + fuera +
                     " WHERE f_falla_politica() = 1");
    }
    h.messages.clear();
    auto f = abrir();
    ASSERT_TRUE(f && f->isOpen());
    if (f->grid("TABPOL").rows() > 2) {
      hl::clickCell(*f, "TABPOL", 2, 1);
      hl::dblClickCell(*f, "TABPOL", 2, 1);
    }
    if (c.dice) {
      ASSERT_EQ(h.messages.size(), 1u);
      EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
      EXPECT_NE(h.messages[0].text.find("falla de prueba"), std::string::npos)
          << h.messages[0].text;
    } else {
      EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    }
    EXPECT_EQ(lista(*f).size(), c.politicas);
    EXPECT_EQ(f->grid("TABACCION").colListItems(0).size(), c.accionistas);
    EXPECT_EQ(!f->text("TXTNOM").readOnly(), c.abierta);
    EXPECT_EQ(f->control("CMD-SALVAR").enabled(), c.abierta);
    if (c.politicas == 2) {
      // The policy's name is shown before its lines are read; a failure at
      // the lines' query read none of them.
      EXPECT_EQ(f->text("TXTNOM").text(), "SOCIOS MINORITARIOS");
      EXPECT_EQ(f->text("TXTROWMOD").value().toInt64(), 2);
      EXPECT_EQ(f->grid("TABACCION").rows(), objeto == "cred_pol_det" ? 1 : 3);
    }
    EXPECT_TRUE(f->isOpen());
    f->close();
  }
}

// A line load that fails while another policy is open replaces what was
// shown, as a load does, but locks the editing area: the other policy's lines
// are gone, and half a policy's lines are never saved as the whole.
TEST_F(FrmPoliticaTest, ALineLoadThatFailsWhileAPolicyIsOpenLocksTheArea) {
  auto f = abrir();
  hl::clickCell(*f, "TABPOL", 1, 1);
  hl::dblClickCell(*f, "TABPOL", 1, 1);
  ASSERT_FALSE(f->text("TXTNOM").readOnly());
  ASSERT_EQ(f->grid("TABACCION").rows(), 3);

  root().execute("RENAME TABLE cred_pol_det TO cred_pol_det_fuera");
  struct Volver {
    data::Connection& r;
    ~Volver() {
      r.execute("DROP VIEW IF EXISTS cred_pol_det");
      r.execute("DROP FUNCTION IF EXISTS f_falla_politica");
      r.execute("RENAME TABLE cred_pol_det_fuera TO cred_pol_det");
    }
  } volver{root()};
  root().execute(
      "CREATE FUNCTION f_falla_politica() RETURNS INT NOT DETERMINISTIC BEGIN SIGNAL SQLSTATE "
      "'45000' SET MESSAGE_TEXT = 'falla de prueba'; RETURN 1; END");
  root().execute(
      "CREATE SQL SECURITY DEFINER VIEW cred_pol_det AS SELECT * FROM cred_pol_det_fuera "
      "WHERE f_falla_politica() = 1");
  h.messages.clear();
  hl::clickCell(*f, "TABPOL", 2, 1);
  hl::dblClickCell(*f, "TABPOL", 2, 1);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
  EXPECT_EQ(f->text("TXTNOM").text(), "SOCIOS MINORITARIOS");
  EXPECT_EQ(f->text("TXTROWMOD").value().toInt64(), 2);
  EXPECT_EQ(f->grid("TABACCION").rows(), 1);
  EXPECT_TRUE(f->text("TXTNOM").readOnly());
  EXPECT_FALSE(f->grid("TABACCION").enabled());
  EXPECT_FALSE(f->control("CMD-SALVAR").enabled());
}

// The shareholder list is one answer even with no shareholder linked: an
// opening with no policy and no shareholder still blanks VARIABLES-EXTERNAS.
TEST_F(FrmPoliticaTest, TheShareholderListBlanksTheExternalVariablesEvenWhenEmpty) {
  root().execute("DELETE FROM cred_pol_cab WHERE empresa = 1");
  root().execute("DELETE FROM tervinculo WHERE tvinc_vincid = 1");
  variablesExternas().assign(std::string(87, 'X'));
  auto f = abrir();
  ASSERT_TRUE(f && f->isOpen());
  EXPECT_TRUE(lista(*f).empty());
  EXPECT_TRUE(f->grid("TABACCION").colListItems(0).empty());
  EXPECT_EQ(variablesExternas().str(), std::string(87, ' '));
}

// The road a user takes: the credits list's "Políticas Accionistas" opens the
// form, and a refinanced credit's loan form opens its refinancings.
TEST_F(FrmPoliticaTest, TheCreditsMenuOpensThePoliciesAndTheLoanFormTheView) {
  h.script("FRMPOLITICA", [&](Form& p) {
    nueva(p, "DESDE EL MENU", {{"900100001", "60"}, {"900100002", "40"}});
    hl::click(p, "CMD-SALVAR");
  });
  int filas = 0;
  h.script("FRMPRESTAMO", [&](Form& p) {
    h.script("FRMVERREFIN", [&](Form& v) { filas = v.grid("TABCUOTAS").rows(); });
    hl::selectTab(p, "FrmTab", 2);
    hl::click(p, "CMD-REFIN");
  });
  auto r = h.open("FRMCRED", "LOANDESK.DLL");
  ASSERT_TRUE(r) << r.message;
  hl::menu(*r.form, "mnuPol");
  const std::string id = valor("SELECT MAX(pol_id) FROM cred_pol_cab");
  EXPECT_EQ(nombreGuardado(id), "256|DESDE EL MENU");
  EXPECT_EQ(lineas(std::stoll(id)), "900100001:60.0000,900100002:40.0000");

  hl::clickCell(*r.form, "TABMOV", 1, 1);  // credit 7
  hl::dblClickCell(*r.form, "TABMOV", 1, 1);
  EXPECT_EQ(h.count("FRMVERREFIN"), 1);
  EXPECT_EQ(filas, 1 + 2 + 3 + 1 + 2 + 4);
  EXPECT_EQ(h.pendingScripts(), 0);
}

// The server keeps the policies from a user without the credits right: the
// form lists them, but a save or a delete is refused and writes nothing.
TEST_F(FrmPoliticaTest, AUserWithoutTheCreditsRightReadsButWritesNothing) {
  signIn(uniqueId("sincred"), "U");
  auto f = abrir();
  EXPECT_EQ(lista(*f).size(), 2u);
  nueva(*f, "SIN DERECHO", {{"900100001", "100"}});
  hl::click(*f, "CMD-SALVAR");
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].title, common::kTituloBaseDatos);
  hl::clickCell(*f, "TABPOL", 2, 0);
  teclaLista(*f, "TABPOL", 46);
  ASSERT_EQ(h.messages.size(), 2u);
  EXPECT_EQ(h.messages[1].title, common::kTituloBaseDatos);
  EXPECT_EQ(lista(*f).size(), 2u);
  EXPECT_EQ(politicas(), "1:ACCIONISTAS FUNDADORES,2:SOCIOS MINORITARIOS");
  EXPECT_EQ(lineas(2), "900100003:33.3333,900100004:66.6667");
}

}  // namespace
}  // namespace teskal::loans
