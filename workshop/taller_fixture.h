#pragma once
// A small workshop for the workshop's tests, on an ordinary user's own
// account holding the workshop's right: company 1 with two groups
// (REPARTO 11, PARTICULARES 12), three reasons (21 to 23), an equipment of
// each group (31 REPARTO, 32 PARTICULARES; the serial product M-150), four
// parts (41 to 44) and order 7, received on 2024/03/04 for reason 21 and
// equipment 31 (plate KLM45E) of customer 901245873, with its entry and two
// comments and a remark on part 41. Company 2 has a group of its own (13)
// and order 7 too, of the same day and plate, which no list of company 1
// may show. Reason 22, equipment 32, part 42 and group 12 are used by
// nothing but 32's group.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/report/informe_comun.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/records/fields.h"
#include "tests/support/session_test.h"

namespace teskal::workshop::testing {

namespace hl = forms::headless;

// The name the next voucher will get from TRAETEMP (one is taken to know it).
inline std::filesystem::path nombreSiguiente() {
  const std::filesystem::path antes = common::nombreArchivoInforme('R');
  if (antes.empty()) return {};
  char siguiente[32];
  std::snprintf(siguiente, sizeof siguiente, "$%07d.KWD",
                std::stoi(antes.filename().string().substr(1, 7)) + 1);
  return antes.parent_path() / siguiente;
}

// A data file's lines, their trailing blanks dropped (none: no file).
inline std::vector<std::string> lineasDe(const std::filesystem::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::vector<std::string> lineas;
  for (std::string l; std::getline(in, l);)
    lineas.push_back(l.substr(0, l.find_last_not_of(" \r") + 1));
  return lineas;
}

// For the object's life the view vtaller_mov lacks `columna` (the whole view
// stands aside under another name): a voucher reading that column fails
// before the server is asked, with a failure of kind "1".
class VistaSinColumna {
 public:
  VistaSinColumna(data::Connection& root, const std::string& columna) : root_(root) {
    std::string columnas;
    data::Recordset rs(root,
                       "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                       "DATABASE() AND TABLE_NAME = 'vtaller_mov' AND COLUMN_NAME <> ? "
                       "ORDER BY ORDINAL_POSITION",
                       {columna});
    for (; !rs.eof(); rs.moveNext())
      columnas += (columnas.empty() ? "`" : ", `") + rs[0].str() + "`";
    root.execute("RENAME TABLE vtaller_mov TO vtaller_mov_entera");
    root.execute("CREATE VIEW vtaller_mov AS SELECT " + columnas + " FROM vtaller_mov_entera");
  }
  ~VistaSinColumna() {
    root_.execute("DROP VIEW vtaller_mov");
    root_.execute("RENAME TABLE vtaller_mov_entera TO vtaller_mov");
  }
  VistaSinColumna(const VistaSinColumna&) = delete;
  VistaSinColumna& operator=(const VistaSinColumna&) = delete;

 private:
  data::Connection& root_;
};

class TallerTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    for (const char* t : {"taller_lpartes", "taller_lestpar", "taller_lmovimiento",
                          "taller_movimiento", "taller_consecutivos", "taller_equipos",
                          "taller_partes_estado", "taller_motivos", "taller_grupos"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute("DELETE FROM mae_productos WHERE art_codigo IN ('M-150', 'M-200', 'REP-1')");
    root().execute("DELETE FROM mae_terceros WHERE TER_NIT IN (901245873, 52413987)");
    root().execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, TER_TEL) "
        "VALUES (901245873, 3, '31', 'LOGÍSTICA ANDES TRANSPORTES S.A.S.', 'AV 68 No. 17-50', "
        "'6014567788'), (52413987, 6, '13', 'GÓMEZ RESTREPO MARÍA FERNANDA', '', '')");
    root().execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_serie) VALUES "
        "(1, 'M-150', 'MOTOCICLETA 150 CC', 1), (1, 'M-200', 'MOTOCICLETA 200 CC', 1), "
        "(1, 'REP-1', 'FILTRO DE ACEITE', 0), (2, 'M-150', 'OTRA MOTO', 1)");
    root().execute(
        "INSERT INTO taller_grupos (gru_id, empresa, gru_nombre, gru_path) VALUES "
        "(11, 1, 'REPARTO', '/fotos/reparto'), (12, 1, 'PARTICULARES', ''), "
        "(13, 2, 'AAA OTRA EMPRESA', '')");
    root().execute(
        "INSERT INTO taller_motivos (mot_id, empresa, mot_motivo) VALUES "
        "(21, 1, 'MANTENIMIENTO'), (22, 1, 'GARANTÍA'), (23, 1, 'COLISIÓN')");
    root().execute(
        "INSERT INTO taller_equipos (eq_id, empresa, eq_ref, eq_motor, eq_placa, eq_serie, "
        "eq_marca, eq_grupo, eq_fecg) VALUES "
        "(31, 1, 'M-150', 'MOT-31', 'KLM45E', 'SER-31', 'ANDINA', 11, '2025-03-03'), "
        "(32, 1, 'M-150', 'MOT-32', 'XYZ12F', NULL, 'ANDINA', 12, NULL), "
        "(33, 2, 'M-150', 'MOT-33', 'KLM45E', 'SER-33', 'OTRA', 13, NULL)");
    root().execute(
        "INSERT INTO taller_partes_estado (epar_id, empresa, epar_nom, epar_can) VALUES "
        "(41, 1, 'ESPEJOS', 2), (42, 1, 'LLANTAS', 2), (43, 1, 'BATERÍA', 1), (44, 1, 'BAÚL', 1)");
    root().execute(
        "INSERT INTO taller_movimiento (empresa, mov_id, mov_fecha, mov_motivo, mov_ter, "
        "mov_placa, mov_ing) VALUES (1, 7, '2024-03-04', 21, 901245873, 31, 52413987), "
        "(2, 8, '2024-03-04', 0, 901245873, 33, 0)");
    root().execute(
        "INSERT INTO taller_lmovimiento (empresa, lmov_id, lmov_fecha, lmov_hora, lmov_comenta, "
        "lmov_ing, lmov_tipomov) VALUES "
        "(1, 7, '2024-03-04', '09:05:00', 'Ruido en el motor', 52413987, 'E'), "
        "(1, 7, '2024-03-04', '14:30:00', CONCAT('Primera línea', CHAR(13), CHAR(10), "
        "'segunda'), 52413987, 'C'), "
        "(1, 7, '2024-03-06', '08:00:00', 'Listo', 52413987, 'C'), "
        "(2, 8, '2024-03-04', '10:00:00', 'De la otra empresa', 0, 'E')");
    root().execute(
        "INSERT INTO taller_lestpar (empresa, lepar_id, lepar_cod, lepar_com) VALUES "
        "(1, 7, 41, 'Rayado')");
    linkageEmpresa().codigo = 1;
    variablesAEnviar().clear();
    variablesExternas().clear();
    signIn(usuario_, "U");
    grant(usuario_, "op", "S", "");
  }

  void TearDown() override {
    root().execute("DROP TRIGGER IF EXISTS prueba_falla");
    SessionTest::TearDown();
  }

 public:  // tables of cases reach these
  // A record form as the browser calls it: mode, code and the list's row.
  std::shared_ptr<forms::Form> abrir(const std::string& forma, const std::string& modo = "N",
                                     const std::string& codigo = "", int fila = 0) {
    variablesAEnviar().modo = modo;
    variablesAEnviar().codigo = codigo;
    variablesAEnviar().ano = fila;
    auto r = h.open(forma, "REPAIRDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  std::string valor(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs.eof() ? "(ninguna fila)" : rs[0].str();
  }
  // Seconds of the day, Colombian legal time of the server's real clock.
  long segundosLegales() {
    return std::stol(valor("SELECT TIME_TO_SEC(TIME(teskalf_hora_legal()))"));
  }
  // Whether a time of day read between `antes` and `despues` (past midnight too).
  static bool entre(long antes, long hora, long despues) {
    return antes <= despues ? antes <= hora && hora <= despues : hora >= antes || hora <= despues;
  }
  // What a record form answered: "flag|row|code|text".
  static std::string devuelto() {
    const ResultadoRegistro r(variablesExternas(), ResultadoRegistro::Forma::Maestro);
    return r.resultado() + "|" + r.fila() + "|" + records::Text<20>(r.codigo()).trimmed() + "|" +
           records::Text<60>(r.texto()).trimmed();
  }
  // The one message of a completed save, taken.
  void guardado() {
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].text, "El registro se ha guardado con éxito");
    EXPECT_EQ(h.messages[0].title, "Teskal - Valida Comando");
    EXPECT_EQ(h.messages[0].style, forms::mb::kInformation);
    h.messages.clear();
  }

  const std::string usuario_ = uniqueId("taller");
};

}  // namespace teskal::workshop::testing
