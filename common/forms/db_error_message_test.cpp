#include "common/forms/db_error_message.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/forms/db_error_record.h"
#include "platform/forms/headless/headless.h"

namespace teskal::common {
namespace {

const data::DbError kFaltaTabla("42", 1146, "42S02", data::kStatusTableMissing,
                                "Table 'x' doesn't exist");
const data::DbError kAviso("01", 65537, "01000", data::kStatusFailed, "Warning");  // code word 1
const data::DbError kSinConexion = data::DbError::client(2013, "Lost connection");
const data::DbError kDuplicado("23", 1062, "23000", data::kStatusIntegrity, "Duplicate entry");
const data::DbError kCodigoUnoCliente = data::DbError::client(1, "uno");

std::string blancos(std::size_t n) { return std::string(n, ' '); }

// A failure of kind "1" told with its whole record shows the record's 528
// characters at positions 63-590: kind, short code (2 bytes, high byte
// first) and status (4 bytes) with a blank for a byte that shows nothing,
// the status in nine digits with its sign on the last, status text and
// description each at 256; a form that builds its text in 512 characters
// cuts there, its blanks kept. Failures the server answered keep the
// standard text.
TEST(DbErrorMessage, TheWholeRecordAsLaidOut) {
  const std::string lead = "Se generó error en el Método KeepAlive           -  Error No. ";
  const std::string registro =
      "1 \u00DD  @ 14746725yHY000" + blancos(251) + "Lost connection" + blancos(241);
  const data::DbError legible("1", 0x4142, "HY000", 0x41424344, std::string(300, 'd'));
  const struct {
    DbErrorReport form;
    const data::DbError* error;
    std::string text;
  } casos[] = {
      {{.wholeRecord = true}, &kSinConexion, lead + registro},
      {{.wholeRecord = true, .textWidth = 512},
       &kSinConexion,
       lead + "1 \u00DD  @ 14746725yHY000" + blancos(251) + "Lost connection" + blancos(163)},
      {{.wholeRecord = true},
       &legible,
       lead + "1ABABCD094861636HY000" + blancos(251) + std::string(256, 'd')},
      {{.wholeRecord = true, .textWidth = 8192}, &kSinConexion, lead + registro},
      {{.wideRecord = true},
       &kSinConexion,
       "Se generó error en el Método KeepAlive" + blancos(247) + "-  Error No. " + registro},
      {{.cutAt = 38}, &kSinConexion, lead + "1 \u00DD  @ 14746725yHY000"},
      {{.wholeRecord = true, .textWidth = 512},
       &kDuplicado,
       "Se generó error en el Método KeepAlive           -  Error Id. Duplicate entry"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(dbErrorMessage(c.form, "KeepAlive", *c.error), c.text) << c.text.substr(0, 80);
  // 590 characters in all, 512 where the form builds its text in 512.
  const auto caracteres = [](const std::string& t) {
    return std::count_if(t.begin(), t.end(), [](char ch) { return (ch & 0xC0) != 0x80; });
  };
  EXPECT_EQ(caracteres(dbErrorMessage({.wholeRecord = true}, "m", kSinConexion)), 590);
  EXPECT_EQ(caracteres(dbErrorMessage({.wholeRecord = true, .textWidth = 512}, "m", kSinConexion)),
            512);

  EXPECT_EQ(errorMessageWithRecord("KeepAlive", kSinConexion), lead + registro);
  EXPECT_EQ(errorMessageWithRecord("Abre RS", kDuplicado),
            data::errorMessage("Abre RS", kDuplicado));
  forms::headless::Headless h;
  EXPECT_EQ(reportDbErrorWithRecord({.passOverCode1 = true}, "m", kAviso), DbErrorCourse::GoOn);
  EXPECT_EQ(reportDbErrorWithRecord({.textWidth = 512}, "KeepAlive", kSinConexion),
            DbErrorCourse::Shown);
  EXPECT_EQ(reportDbError({.silentMissingTable = true, .wholeRecord = true}, "m", kFaltaTabla),
            DbErrorCourse::Silent);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, casos[1].text);
}

// A form that names only the kind of a failure of kind "1" shows "1" after
// "-  Error No. "; a failure the server answered keeps the standard text.
TEST(DbErrorMessage, TheKindAloneWhereTheFormAsksForIt) {
  const DbErrorReport tipo{.kindAfterErrorNo = true};
  EXPECT_EQ(dbErrorMessage(tipo, "gru_nombre", kSinConexion),
            "Se generó error en el Método gru_nombre          -  Error No. 1");
  EXPECT_EQ(dbErrorMessage(tipo, "gru_nombre", kDuplicado),
            data::errorMessage("gru_nombre", kDuplicado));
  EXPECT_EQ(dbErrorMessage({}, "gru_nombre", kSinConexion),
            data::errorMessage("gru_nombre", kSinConexion));
}

// A form that cuts its texts shows the first characters of the error record
// (kind "1") or of the description; shorter texts stand whole.
TEST(DbErrorMessage, TheRecordOrDescriptionCutWhereTheFormAsksForIt) {
  const DbErrorReport corto{.cutAt = 38};
  const data::DbError largo("42", 1054, "42S22", data::kStatusFailed,
                            "Unknown column 'presup_nom' in 'field list'");
  const struct {
    const data::DbError* error;
    std::string cola;
  } casos[] = {
      {&kSinConexion, "-  Error No. 1 \u00DD  @ 14746725yHY000"},
      {&largo, "-  Error Id. Unknown column 'presup_nom' in 'field"},
      {&kDuplicado, "-  Error Id. Duplicate entry"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(dbErrorMessage(corto, "Abre RS", *c.error),
              "Se generó error en el Método Abre RS             " + c.cola)
        << c.error->what();
}

TEST(DbErrorMessage, ShowsTheStandardMessageWhateverTheError) {
  forms::headless::Headless h;
  // Without a form's choices every failure is shown, code 1 and missing tables too.
  const data::DbError* errores[] = {&kFaltaTabla, &kSinConexion, &kAviso};
  for (const auto* e : errores) reportDbError("Graba Registro", *e);
  ASSERT_EQ(h.messages.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(h.messages[i].text, data::errorMessage("Graba Registro", *errores[i]));
    EXPECT_EQ(h.messages[i].title, "Teskal - Valida Base de Datos");
    EXPECT_EQ(h.messages[i].style, forms::mb::kCritical);
  }
}

TEST(DbErrorMessage, EachFormTakesItsOwnCourse) {
  const DbErrorReport usual{};
  const DbErrorReport aviso{.title = kTituloBaseDato, .passOverCode1 = true};
  const DbErrorReport escritorio{.passOverCode1 = true, .silentMissingTable = true};
  const DbErrorReport vista{
      .passOverCode1 = true, .silentMissingTable = true, .passOverFailedStatus = true};
  const data::DbError kSenal("45", 1644, "45000", data::kStatusFailed, "falla");
  struct Caso {
    const DbErrorReport* form;
    const data::DbError* error;
    DbErrorCourse course;
  };
  const Caso casos[] = {
      {&usual, &kAviso, DbErrorCourse::Shown},
      {&usual, &kFaltaTabla, DbErrorCourse::Shown},
      {&aviso, &kAviso, DbErrorCourse::GoOn},
      {&aviso, &kFaltaTabla, DbErrorCourse::Shown},
      {&aviso, &kDuplicado, DbErrorCourse::Shown},
      {&escritorio, &kAviso, DbErrorCourse::GoOn},
      {&escritorio, &kFaltaTabla, DbErrorCourse::Silent},
      // A failure before the server answered is always shown, whatever its number.
      {&escritorio, &kCodigoUnoCliente, DbErrorCourse::Shown},
      {&escritorio, &kSinConexion, DbErrorCourse::Shown},
      {&escritorio, &kSenal, DbErrorCourse::Shown},
      // The unspecified status is passed over, whoever raised it.
      {&vista, &kSenal, DbErrorCourse::GoOn},
      {&vista, &kSinConexion, DbErrorCourse::GoOn},
      {&vista, &kFaltaTabla, DbErrorCourse::Silent},
      {&vista, &kDuplicado, DbErrorCourse::Shown},
  };
  for (const Caso& c : casos) {
    forms::headless::Headless h;
    EXPECT_EQ(reportDbError(*c.form, "Lectura Campos", *c.error), c.course) << c.error->what();
    if (c.course != DbErrorCourse::Shown) {
      EXPECT_TRUE(h.messages.empty());
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, data::errorMessage("Lectura Campos", *c.error));
    EXPECT_EQ(h.messages[0].title, std::string(c.form->title));
  }
}

TEST(DbErrorMessage, NamesTheStepInForce) {
  forms::headless::Headless h;
  DbStep paso(DbErrorReport{.title = kTituloBaseDato, .passOverCode1 = true});
  paso("Crea RS");
  paso("ter_pagare");
  EXPECT_EQ(paso.report(kAviso), DbErrorCourse::GoOn);
  EXPECT_EQ(paso.report(kDuplicado), DbErrorCourse::Shown);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text,
            "Se generó error en el Método ter_pagare          -  Error Id. Duplicate entry");
  EXPECT_EQ(h.messages[0].title, "Teskal - Valida Base de Dato");
}

// A procedure run step by step takes the form's course at each step: passed
// over, the step's result stays as it was and the next step runs; a missing
// table the form ends on quietly ends it with nothing shown; any other is
// reported under the name of the step that failed, and the procedure ends.
TEST(DbErrorMessage, EachStepTakesTheFormsCourseAndTheNextOneRuns) {
  const DbErrorReport listado{.passOverCode1 = true, .silentMissingTable = true};
  enum class Fin { Completo, Silencio, Mostrado };
  const struct {
    const DbErrorReport* form;
    const data::DbError* error;
    Fin fin;
    std::vector<std::string> pasos;  // the steps whose work was done
  } casos[] = {
      {&listado, &kAviso, Fin::Completo, {"Crea RS", "MoveNext"}},
      {&listado, &kFaltaTabla, Fin::Silencio, {"Crea RS"}},
      {&listado, &kDuplicado, Fin::Mostrado, {"Crea RS"}},
      {&listado, &kSinConexion, Fin::Mostrado, {"Crea RS"}},
      // Without the form's choices every failure is told and ends it.
      {nullptr, &kAviso, Fin::Mostrado, {"Crea RS"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.error->what());
    forms::headless::Headless h;
    DbStep paso(c.form ? *c.form : DbErrorReport{});
    std::vector<std::string> hechos;
    const auto hacer = [&](const char* nombre) { hechos.emplace_back(nombre); };
    Fin fin = Fin::Completo;
    bool leido = true;
    try {
      paso.run("Crea RS", [&] { hacer("Crea RS"); });
      leido = paso.run("Abre RS", [&] { throw *c.error; });
      paso.run("MoveNext", [&] { hacer("MoveNext"); });
    } catch (const QuietEnd&) {
      fin = Fin::Silencio;
    } catch (const data::DbError& e) {
      EXPECT_EQ(paso.report(e), DbErrorCourse::Shown);
      fin = Fin::Mostrado;
    }
    EXPECT_EQ(fin, c.fin);
    EXPECT_EQ(hechos, c.pasos);
    if (fin == Fin::Completo) {
      EXPECT_FALSE(leido);
    }
    if (fin != Fin::Mostrado) {
      EXPECT_TRUE(h.messages.empty());
      continue;
    }
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, data::errorMessage("Abre RS", *c.error));
  }
}

}  // namespace
}  // namespace teskal::common
