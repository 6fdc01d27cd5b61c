#include "common/forms/db_error_message.h"

#include <gtest/gtest.h>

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

// A form that asks for it tells a failure of kind "1" with its whole record:
// kind, short code, status, the status as a sign and nine digits, status
// text and description; any other failure as the standard message.
TEST(DbErrorMessage, TheWholeRecordWhereTheFormAsksForIt) {
  EXPECT_EQ(errorMessageWithRecord("KeepAlive", kSinConexion),
            "Se generó error en el Método KeepAlive           -  Error No. 1 2013 -2147467259 "
            "-147467259 HY000 Lost connection");
  EXPECT_EQ(errorMessageWithRecord("Abre RS", kDuplicado),
            data::errorMessage("Abre RS", kDuplicado));
  forms::headless::Headless h;
  EXPECT_EQ(reportDbErrorWithRecord({.passOverCode1 = true}, "m", kAviso), DbErrorCourse::GoOn);
  EXPECT_EQ(reportDbErrorWithRecord({}, "m", kSinConexion), DbErrorCourse::Shown);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, errorMessageWithRecord("m", kSinConexion));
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
      {&kSinConexion, "-  Error No. 1 2013 -2147467259 -147467259 HY000 Lo"},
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

}  // namespace
}  // namespace teskal::common
