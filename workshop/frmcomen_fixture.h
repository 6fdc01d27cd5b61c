#pragma once
// The comments, delivery and query of work orders on the small workshop
// (taller_fixture.h), with the user's access to both companies and company
// 1's heading. Company 1's order 1 (2024/03/05, equipment 32 of group
// PARTICULARES, plate XYZ12F) has its entry, two comments (the first with
// two installed parts) and remarks on parts 41 and 42; its invoice FVT 1001
// of 2024 names it as the order list writes it (nine characters, blanks
// before the number) and its accounting voucher has two receivable ("CXC")
// lines; FVT 1004 names it as "1", unpadded. Order 3 of company 1 is voided; company 2's order 1 is
// delivered.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/records/cp1252.h"
#include "platform/records/utf8.h"
#include "tests/support/report_program_test.h"
#include "workshop/taller_fixture.h"

namespace teskal::workshop::testing {

class SalidaTallerTest : public TallerTest {
 protected:
  void SetUp() override {
    TallerTest::SetUp();
    for (int empresa : {1, 2})
      root().execute(
          "INSERT INTO usu_permisos (empresa, id, op_tipo, op_id_1, op_id_2, op_com) "
          "VALUES (?, ?, 'emp', ?, '', '')",
          {empresa, usuario_, std::to_string(empresa)});
    seekformSalida().clear();
    root().execute("DELETE FROM empresas WHERE cod = 1");
    root().execute(
        "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
        "logotipo) VALUES (1, 901458732, 8, '31', 'TALLER ANDINO S.A.S.', 'CALLE 72 No. 10-34', "
        "'6017458200', '/logos/andino.jpg')");
    root().execute(
        "INSERT INTO taller_movimiento (empresa, mov_id, mov_fecha, mov_motivo, mov_ter, "
        "mov_placa, mov_ing, mov_estado, mov_fecentrega, mov_horentrega, mov_quien, "
        "mov_foto2) VALUES "
        "(1, 1, '2024-03-05', 22, 52413987, 32, 52413987, 'Activo', '2024-03-08', '17:30:00', "
        "'Ana Ruiz', '/fotos/frente.jpg'), "
        "(1, 3, '2024-03-05', 21, 901245873, 31, 52413987, 'Anulado', NULL, NULL, '', ''), "
        "(2, 2, '2024-03-05', 0, 901245873, 33, 0, 'Entregado', NULL, NULL, '', '')");
    root().execute(
        "INSERT INTO taller_lmovimiento (empresa, lmov_id, lmov_fecha, lmov_hora, "
        "lmov_km, lmov_comenta, lmov_ing, lmov_tipomov) VALUES "
        "(1, 1, '2024-03-05', '08:10:00', 3120, 'Ruido en la caja', 52413987, 'E'), "
        "(1, 1, '2024-03-05', '15:45:00', 3120, CONCAT('Piñón', CHAR(13), CHAR(10), "
        "'cambiado'), 52413987, 'C'), "
        "(1, 1, '2024-03-06', '09:00:00', 3125, 'Prueba de ruta', 0, 'C'), "
        "(1, 3, '2024-03-05', '10:00:00', 0, 'Anulada', 0, 'E'), "
        "(2, 2, '2024-03-05', '11:00:00', 0, 'De la otra empresa', 0, 'E')");
    root().execute(
        "INSERT INTO taller_lpartes (empresa, lpar_mov_id, lpar_lmov_id, lpar_cod, lpar_can, "
        "lpar_vru) SELECT 1, 1, lmov_reg, p.cod, p.can, p.vru FROM taller_lmovimiento, "
        "(SELECT 'REP-1' AS cod, 2 AS can, 18000 AS vru UNION ALL SELECT 'M-200', 1, 0) p "
        "WHERE empresa = 1 AND lmov_id = 1 AND lmov_tipomov = 'C' ORDER BY lmov_reg LIMIT 2");
    root().execute(
        "INSERT INTO taller_lestpar (empresa, lepar_id, lepar_cod, lepar_com) VALUES "
        "(1, 1, 41, 'Sin espejo izquierdo'), (1, 1, 42, 'Gastadas')");
    tablasDelAnio(2024);
    root().execute("DELETE FROM movinv_cab_2024 WHERE cab_tip = 'FVT'");
    root().execute("DELETE FROM movctb_det_2024 WHERE mov_id = 9101");
    root().execute("DELETE FROM movctb_cab_2024 WHERE id = 9101");
    root().execute(
        "INSERT INTO movinv_cab_2024 (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_odc) "
        "VALUES (1, 'FVT', '1001', '2024-03-08', 'Activo', '        1'), "
        "(1, 'FVT', '1002', '2024-03-08', 'Anulado', '        1'), "
        "(2, 'FVT', '1003', '2024-03-08', 'Activo', '        1'), "
        "(1, 'FVT', '1004', '2024-03-08', 'Activo', '1')");
    root().execute(
        "INSERT INTO movctb_cab_2024 (id, empresa, mov_tipo, mov_num, mov_fec, mov_estado) "
        "VALUES (9101, 1, 'FVT', '1001', '2024-03-08', 'Activo')");
    root().execute(
        "INSERT INTO movctb_det_2024 (mov_id, lmov_cta, lmov_debito, lmov_credito, "
        "lmov_tiplin) VALUES (9101, '130505', 500000, 0, 'CXC'), "
        "(9101, '130505', 250000, 0, 'CXC'), (9101, '413501', 0, 750000, 'det')");
    ultimo_ = std::stoll(valor("SELECT MAX(lmov_reg) FROM taller_lmovimiento"));
  }

 public:
  std::shared_ptr<forms::Form> abrirForma(const char* nombre) {
    auto r = h.open(nombre, "REPAIRDESK.DLL");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }
  // A box typed in and left; a box that takes the focus back keeps it.
  static void digitar(forms::Form& f, const char* caja, const std::string& texto) {
    hl::focus(f, caja);
    hl::type(f, caja, texto);
    try {
      hl::focus(f, "TXT-COM");
    } catch (const std::logic_error&) {
    }
  }
  // The comments form with order `orden` loaded and its responsible given.
  std::shared_ptr<forms::Form> comentarios(int orden = 1) {
    auto f = abrirForma("FRMCOMEN");
    hl::focus(*f, "TXT-ORDEN");
    hl::type(*f, "TXT-ORDEN", std::to_string(orden));
    hl::press(*f, forms::vk::kReturn);
    digitar(*f, "TXT-NITING", "52413987");
    hl::type(*f, "TXT-FECHA", "2024/03/07");
    return f;
  }
  std::string cuenta(const std::string& tabla, int empresa = 1) {
    return valor("SELECT COUNT(*) FROM " + tabla + " WHERE empresa = ?", {empresa});
  }
  // The data file the report program was started on, line by line, its
  // trailing blanks dropped; every line's width in `largos`.
  std::vector<std::string> lineasImpresas(std::vector<std::size_t>* largos = nullptr) {
    std::vector<std::string> lineas;
    std::ifstream in(impresiones_.llamada(), std::ios::binary);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (largos) largos->push_back(l.size());
      l.erase(l.find_last_not_of(' ') + 1);
      lineas.push_back(records::decode1252(l));
    }
    return lineas;
  }
  // `s` cut or blank-filled to `n` characters.
  static std::string t(const std::string& s, std::size_t n) {
    std::u32string c = records::decodeUtf8(s);
    c.resize(n, U' ');
    return records::encodeUtf8(c);
  }

  // The events the tests store: those after the fixture's.
  std::string nuevos() const { return "lmov_reg > " + std::to_string(ultimo_); }

  teskal::testing::ImpresionesDePrueba impresiones_;
  long long ultimo_ = 0;
};

}  // namespace teskal::workshop::testing
