#pragma once
// The reception on the small workshop (taller_fixture.h) with a fifth part
// (45 PITO) and the user's access to both companies: a reception made ready
// to save (customer, receiver, equipment 31, reason 21, a comment), the
// photo dialog's camera as a fake writing a fixed frame, and what the saves
// left in the tables.
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/forms/camera.h"
#include "tests/support/report_program_test.h"
#include "workshop/taller_fixture.h"

namespace teskal::workshop::testing {

class FrmMovTest : public TallerTest {
 protected:
  void SetUp() override {
    TallerTest::SetUp();
    root().execute(
        "INSERT INTO taller_partes_estado (epar_id, empresa, epar_nom, epar_can) VALUES "
        "(45, 1, 'PITO', 1)");
    root().execute(
        "INSERT INTO taller_consecutivos (empresa, con_id, con_entrada) VALUES (1, 1, 125)");
    for (int empresa : {1, 2})
      root().execute(
          "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) "
          "VALUES (?, ?, 'emp', ?, '', '')",
          {empresa, usuario_, std::to_string(empresa)});
    seekformSalida().clear();
    fotos_ = folder() / "fotos";
    std::filesystem::create_directories(fotos_);
    root().execute("UPDATE taller_grupos SET gru_path = ? WHERE gru_id = 11", {fotos_.string()});
    forms::setCameraGrabber([this](const std::string& ruta, std::string& error) {
      if (!camaraFunciona_) {
        error = "La cámara no respondió";
        return false;
      }
      std::ofstream(ruta, std::ios::binary) << "BM-fotograma-fijo";
      return true;
    });
  }
  void TearDown() override {
    forms::setCameraGrabber({});
    TallerTest::TearDown();
  }

 public:
  std::shared_ptr<forms::Form> recepcion() {
    auto r = h.open("FRMMOV", "REPAIRDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // A box typed in and left, as the user does.
  // A box typed in and left, as the user does; a box that takes the focus
  // back keeps it.
  static void digitar(forms::Form& f, const char* caja, const std::string& texto) {
    hl::focus(f, caja);
    hl::type(f, caja, texto);
    try {
      hl::focus(f, "TXT-QUIEN");
    } catch (const std::logic_error&) {
    }
  }
  // Everything a save needs, typed; no message left.
  void preparar(forms::Form& f, const std::string& placa = "KLM45E") {
    digitar(f, "TXT-NITCLI", "901245873");
    digitar(f, "TXT-NITING", "52413987");
    digitar(f, "TXT-PLACAID", placa);
    hl::chooseIndex(f, "CBO-DESTINO", 2);  // MANTENIMIENTO, reason 21
    hl::type(f, "TXT-MOTIVO", "Ruido en la transmisión");
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
  }
  std::string cuenta(const std::string& tabla, int empresa = 1) {
    return valor("SELECT COUNT(*) FROM " + tabla + " WHERE empresa = ?", {empresa});
  }
  std::string contador(int empresa = 1) {
    return valor("SELECT con_entrada FROM taller_consecutivos WHERE empresa = ? AND con_id = 1",
                 {empresa});
  }

  std::filesystem::path fotos_;
  bool camaraFunciona_ = true;
};

}  // namespace teskal::workshop::testing
