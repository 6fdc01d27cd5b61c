/*
 * Stores a rejected answer with a long accented message in a test database, has evaluar read it
 * back by row id, and checks both the verdict and the cut message.
 */
#include "common/fe/proceso.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/records/utf8.h"
#include "tests/support/respuestas_dian.h"
#include "tests/support/test_database.h"

namespace {

using namespace teskal::common::fe;

class EvaluarTest : public teskal::testing::DatabaseTest {};

std::string repetido(const std::string& t, int veces) {
  std::string r;
  for (int i = 0; i < veces; ++i) r += t;
  return r;
}

// The answer's texts are cut to their widths in characters: an accented
// message longer than its width keeps its first 1024 letters whole, and the
// judgement reads the same answer.
TEST_F(EvaluarTest, AnAccentedAnswerIsCutByCharactersAndJudged) {
  teskal::data::Connection c(connectionText());
  // The phrase has 40 characters, so 40 copies make 1600, past the 1024 limit. Four in each copy
  // take two bytes in UTF-8, so a cut at 1024 bytes would keep only 931 characters and fail the
  // size check.
  const std::string mensaje = repetido("Rechazo: número de resolución inválido é", 40);
  c.execute(
      "INSERT INTO movinv_cab_fe (empresa, cab_ano, cab_id, fe_cufe, fe_qr_txt, fe_xml_firmado, "
      "fe_dian_resp_envio, fe_dian_resp_consulta, fe_app_response, fe_contenedor, img_nom, "
      "pdf_nom, fe_xml_nom, crea_fecha) VALUES (1, 2024, 7, 'abc', '', '', ?, '', '', '', '', "
      "'', '', NOW())",
      {teskal::testing::respuestaDian("false", "99", mensaje, {}, "abc")});
  // Belongs to the insert above, so read it before another insert on this connection.
  const auto id = c.lastIdentity();
  const Evaluacion ev = evaluar(c, id);
  ASSERT_TRUE(ev.respuesta.has_value());
  EXPECT_EQ(ev.estado, Estado::Rechazado);
  const std::u32string letras = teskal::records::decodeUtf8(ev.respuesta->mensaje);
  EXPECT_EQ(letras.size(), 1024u);
  // Encoding the decoded letters must give back the same bytes.
  EXPECT_EQ(teskal::records::encodeUtf8(letras), ev.respuesta->mensaje);
  EXPECT_EQ(ev.respuesta->mensaje,
            teskal::records::encodeUtf8(teskal::records::decodeUtf8(mensaje).substr(0, 1024)));
}

}  // namespace
