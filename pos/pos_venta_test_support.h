#pragma once
// A started sale screen with a sale on it, for the payments and the recording:
// the register CAJA01 of company 7 selling with its own voucher type FP
// (numbered from 100), an ordinary user as cashier (the company's right
// only), a stand-in print class, and a sale put on the screen as product
// entry leaves it (work rows, lines grid, accounting grid, total).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/records/pos_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/report_viewer.h"
#include "platform/objects/object.h"
#include "pos/mnupos.h"
#include "pos/pos_test_support.h"

namespace teskal::pos::testing {

// The print class: each ticket asked is written down.
struct Tiquetes {
  static inline std::vector<std::string> pedidos;  // "type|number"
  static inline std::filesystem::path archivo;
};

class ImpresionTiquete : public objects::Object {
 public:
  ImpresionTiquete() {
    method("IMPVENPOS", 6, [](const objects::Args& a) -> long long {
      Tiquetes::pedidos.push_back(a[2].get<records::Text<5>>().trimmed() + "|" +
                                  a[3].get<records::Text<18>>().trimmed());
      a[5].get<records::Text<256>>() = Tiquetes::archivo.string();
      return 0;
    });
  }
};

// A row of the accounting grid: account, kind, base, percentage, value and
// the document, base and bank flags.
struct FilaContable {
  const char* cuenta;
  const char* tipo;
  const char* base;
  const char* porc;
  const char* valor;
  int doc = 0, bas = 0, bco = 0;
};

struct LineaCaptura {
  const char* codigo;
  const char* cantidad;
  const char* valoru;
  const char* valort;
  const char* cosuni;
  const char* costo;
};

// The database lives for the whole test program: what an earlier test
// recorded goes first; then company 7's type FP, numbered from 100.
inline void tipoDeVentas(data::Connection& root) {
  data::Recordset rs(root, "SELECT YEAR(CURDATE())");
  const std::string y = rs[0].str();
  for (const char* t : {"movinv_cab", "movinv_det", "movinv_ven", "movinv_fpg", "movctb_cab",
                        "movctb_det", "movctb_doc", "movctb_bas", "movctb_bco"})
    root.execute(std::string("DELETE FROM ") + t + "_" + y);
  root.execute("DELETE FROM pos_bonos");
  // The accounts the sales post to, movement accounts of the year's chart.
  for (const char* cuenta :
       {"110505", "110510", "111005", "111010", "130505", "135515", "135517", "135518",
        "143505", "236540", "236740", "236840", "240801", "240802", "240805", "240810",
        "413505", "413510", "417505", "419999", "530535", "613505", "999999"})
    root.execute(
        "INSERT IGNORE INTO mae_puc (empresa, puc_ano, puc_cod, puc_nom) VALUES (7, ?, "
        "RPAD(?, 20, '0'), 'Cuenta')",
        {y, cuenta});
  root.execute("DELETE FROM mae_comprobantes WHERE empresa = 7");
  root.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_ctb, com_controla, "
      "com_prox) VALUES (7, 'FP', 'FACTURA POS', 1, 1, 1, 100)");
}

class VentaPosTest : public PosTest {
 protected:
  void SetUp() override {
    PosTest::SetUp();
    objects::registerClass<ImpresionTiquete>("PRINTKIT.CLSIMPDOC");
    Tiquetes::pedidos.clear();
    Tiquetes::archivo = folder() / "tiquete.KWD";
    std::ofstream(Tiquetes::archivo) << "|TIQUETE|\n";
    forms::setReportPrinter([this](const forms::ReportPrintRequest&, std::string&) {
      ++impresos;
      return true;
    });
    tipoDeVentas(root());
    root().execute(
        "UPDATE mae_cajapos SET caja_cta_tdeb = '111005', caja_cta_tcre = '111010', "
        "caja_cta_bonos = '110510' WHERE id = 'CAJA01'");
    escribir(registro());
    usuario = uniqueId("cajera");
    cajero(usuario, "U", 52123456);
    h.script("FRMBASEDIA", [](forms::Form&) {});
    f = std::make_shared<MNUPOS>();
    h.show(f);
    ASSERT_TRUE(f->isOpen()) << (h.messages.empty() ? "" : h.messages[0].text);
    h.messages.clear();
    ano = static_cast<int>(f->fechaTrabajo().value() / 10000);
    const std::string d = f->fechaTrabajo().str();
    fecha = d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);
  }
  void TearDown() override {
    forms::setReportPrinter({});
    if (f) f->conexion().close();
    PosTest::TearDown();
  }

  // The sale of the usual case: 2 x 20,000.00 plus 19 % VAT, cost 24,000.00;
  // total 47,600.00.
  static std::vector<FilaContable> contableUsual() {
    return {{"413505", "ST", "0", "0", "40000"},
            {"240805", "IV", "40000", "19", "7600", 0, 1, 0},
            {"143505", "IN", "0", "0", "24000"},
            {"613505", "CS", "0", "0", "24000"}};
  }

  // Puts a sale on the screen as product entry leaves it.
  long long capturar(const std::string& total = "47600",
                     const std::vector<FilaContable>& contable = contableUsual(),
                     const std::vector<LineaCaptura>& lineas = {
                         {"P1", "2", "20000", "40000", "12000", "24000"}}) {
    ++capturas_;
    root().execute(
        "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_token, tmp_usuario, tmp_comp, "
        "tmp_fecha, tmp_nit, tmp_conc, tmp_suc, tmp_cen, tmp_zon, tmp_ven) VALUES (7, 'pos', ?, "
        "?, 'FP', ?, 222222222222, 'CAJA01', 'S01', 'C01', 'Z1', 52123456)",
        {"token-" + std::to_string(capturas_), usuario, fecha});
    const long long tmp = static_cast<long long>(root().lastIdentity());
    // The screen as product entry fills it: no one types these.
    namespace setup = forms::headless::setup;
    auto& mov = f->grid("TABMOV");
    setup::rows(mov, 1 + static_cast<int>(lineas.size()));
    int r = 1;
    // The products the lines name, as product entry finds them.
    for (const auto& l : lineas) {
      root().execute(
          "INSERT IGNORE INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (7, ?, ?)",
          {l.codigo, l.codigo});
      root().execute(
          "INSERT INTO tmp_detalle_inv (tmp_id, tmp_cod, tmp_cantidad, tmp_cosuni, tmp_total, "
          "tmp_valoru, tmp_valort, tmp_codiva, tmp_poriva, tmp_bod, tmp_inv) VALUES (?, ?, ?, ?, "
          "?, ?, ?, '01', 19, 3, 1)",
          {tmp, l.codigo, Decimal::fromString(l.cantidad), Decimal::fromString(l.cosuni),
           Decimal::fromString(l.costo), Decimal::fromString(l.valoru),
           Decimal::fromString(l.valort)});
      setup::cell(mov, r, 1, l.codigo);
      setup::cell(mov, r, 5, l.cantidad);
      setup::cell(mov, r, 10, l.valort);
      ++r;
    }
    auto& ctb = f->grid("VsFlexContab");
    setup::rows(ctb, 1 + static_cast<int>(contable.size()));
    r = 1;
    for (const auto& c : contable) {
      setup::cell(ctb, r, 0, c.cuenta);
      setup::cell(ctb, r, 1, c.tipo);
      setup::cell(ctb, r, 2, c.base);
      setup::cell(ctb, r, 4, c.porc);
      setup::cell(ctb, r, 5, c.valor);
      setup::cell(ctb, r, 6, std::to_string(c.doc));
      setup::cell(ctb, r, 7, std::to_string(c.bas));
      setup::cell(ctb, r, 8, std::to_string(c.bco));
      ++r;
    }
    setup::text(f->text("TxtTmpId"), std::to_string(tmp));
    setup::text(f->text("TxtTOTAL"), total);
    return tmp;
  }

  void efectivo(const std::string& valor) {
    // Typed over the amount the dialog opens with, as the cashier does.
    h.script("FRMEFECTIVO", [valor](forms::Form& d) {
      forms::headless::typeKeys(d, valor);
      forms::headless::keyUp(d, forms::vk::kEnd);
    });
    forms::headless::click(*f, "CMD-EFECTIVO");
  }
  // A card or voucher payment accepted in its dialog.
  void tarjeta(const char* boton, const char* dialogo, const std::string& valor,
               const std::string& texto) {
    h.script(dialogo, [valor, texto](forms::Form& d) {
      forms::headless::typeKeys(d, valor);
      forms::headless::type(d, "TxtConcepto", texto);
      forms::headless::keyUp(d, forms::vk::kEnd);
    });
    forms::headless::click(*f, boton);
  }
  void grabar() { forms::headless::click(*f, "CMD-TOTALFAC"); }

  std::string tabla(const std::string& base) const { return base + "_" + std::to_string(ano); }
  long long contar(const std::string& sql, std::initializer_list<data::Value> p = {}) {
    data::Recordset rs(root(), sql, p);
    return rs[0].int64();
  }
  // Each row of the query as its columns joined by "|".
  std::vector<std::string> filas(const std::string& sql,
                                 std::initializer_list<data::Value> p = {}) {
    std::vector<std::string> out;
    data::Recordset rs(root(), "SELECT CONCAT_WS('|', " + sql, p);
    for (; !rs.eof(); rs.moveNext()) out.push_back(rs[0].str());
    return out;
  }
  // Nothing of any sale is stored.
  void nadaGrabado() {
    for (const char* t : {"movinv_cab", "movinv_det", "movinv_ven", "movinv_fpg", "movctb_cab",
                          "movctb_det", "movctb_doc", "movctb_bas", "movctb_bco"})
      EXPECT_EQ(contar("SELECT COUNT(*) FROM " + tabla(t)), 0) << t;
    EXPECT_EQ(contar("SELECT COUNT(*) FROM pos_bonos"), 0);
  }
  long long proximo() {
    return contar("SELECT com_prox FROM mae_comprobantes WHERE empresa = 7 AND com_cod = 'FP'");
  }

  std::shared_ptr<MNUPOS> f;
  std::string usuario;
  int ano = 0;
  std::string fecha;  // the working date, yyyy/mm/dd
  int impresos = 0;

 private:
  int capturas_ = 0;
};

}  // namespace teskal::pos::testing
