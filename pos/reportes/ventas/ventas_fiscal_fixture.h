#pragma once
// The point of sale's fiscal report tests: company 7 with two registers of
// one branch (CAJA01, CAJA02), the invoice type FP and a non-invoice type NV,
// families BEB and ASE, and the reports form opened as the sale screen
// opens it. The sales (each builder returns the header's id):
//   5 March 2024 at CAJA01: FP 7 (water 19 % VAT included, juice 5 % with a
//     discount; cash and voucher), FP 8 (soap at 0 % with 1,234.99 of
//     discount; card), FP 14 (soda 19 %; cash), FP 15 voided (paid in cash),
//     NV 000123 (not an invoice); at CAJA02: FP 9 (juice; cash);
//   20 March 2024 at CAJA01: FP 10 (soda; cash);
//   30 December 2023 at CAJA01: FP 3, and 2 January 2024: FP 4.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/paths.h"
#include "pos/pos_test_support.h"
#include "pos/reportes/familias_reportes.h"
#include "pos/reportes/frmreportes.h"
#include "tests/support/report_program_test.h"

namespace teskal::pos::reportes::testing {

inline constexpr long long kEmpresaPos = 7;

class FiscalPosTest : public pos::testing::PosTest {
 protected:
  static void SetUpTestSuite() {
    PosTest::SetUpTestSuite();
    data::Connection c(connectionText());
    for (int y : {2023, 2024}) c.execute("CALL sp_crear_tablas_anio(?)", {y});
  }

  void SetUp() override {
    PosTest::SetUp();
    auto& r = root();
    for (const char* anio : {"2023", "2024"})
      for (const char* t : {"movinv_fpg_", "movinv_ven_", "movinv_det_", "movinv_cab_"})
        r.execute(std::string("DELETE FROM ") + t + anio);
    for (const char* t : {"mae_comprobantes", "mae_productos", "mae_prod_fam"})
      r.execute(std::string("DELETE FROM ") + t + " WHERE empresa = 7");
    r.execute("UPDATE empresas SET nit = 900123456, dv = 7 WHERE cod = 7");
    r.execute(
        "INSERT INTO mae_cajapos (id, empresa, caja_descripcion, caja_fac, caja_ter, caja_zon, "
        "caja_bod, caja_cta_efectivo, caja_com_abrecaja) VALUES ('CAJA02', 7, 'Caja dos', 'FP', "
        "222222222222, 'Z1', 3, '110505', '')");
    r.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac) VALUES "
        "(7, 'FP', 'Factura punto de venta', 1), (7, 'NV', 'Nota de venta', 0)");
    r.execute(
        "INSERT INTO mae_prod_fam (empresa, cod, nombre) VALUES (7, 'BEB', 'Bebidas'), "
        "(7, 'ASE', 'Aseo')");
    r.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_fam) VALUES "
        "(7, 'P1', 'Agua', 'BEB'), (7, 'P2', 'Jugo', 'BEB'), (7, 'P3', 'Jabón', 'ASE'), "
        "(7, 'P4', 'Gaseosa', 'BEB')");
    auto& e = linkageEmpresa();
    e.elegida = "S";
    e.nombre = "DEMO SAS";
    e.codigo = "000000007";
    linkageCaja().caja = "CAJA01";
  }
  void TearDown() override {
    restoreRoutines({"sp_rep_fiscal"});
    form_.reset();
    PosTest::TearDown();
  }

  std::string venta(const char* caja, const char* tipo, const char* num, const char* fecha,
                    const char* estado = "Activo") {
    const std::string anio = std::string(fecha).substr(0, 4);
    root().execute("INSERT INTO movinv_cab_" + anio +
                       " (empresa, cab_tip, cab_num, cab_fec, cab_estado, cab_comenta, cab_suc) "
                       "VALUES (7, ?, ?, ?, ?, ?, 'S01')",
                   {tipo, num, fecha, estado, caja});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    anio_ = anio;
    return rs["id"].str();
  }
  // A line: the product, its quantity (sold: negative), VAT rate and whether
  // its amount includes it, the amount, the discount and the VAT it was
  // invoiced with (by default the one on the amount left after the discount,
  // to cents, as the till saves it).
  void linea(const std::string& cab, const char* cod, const char* cantidad, const char* poriva,
             int inciva, const char* total, const char* descuento = "0",
             const char* iva = nullptr) {
    root().execute(
        "INSERT INTO movinv_det_" + anio_ +
            " (cab_id, det_cod, det_bod, det_cantidad, det_poriva, det_inciva) "
            "VALUES (?, ?, 1, ?, ?, ?)",
        {cab, cod, data::Value::decimal(cantidad), data::Value::decimal(poriva), inciva});
    data::Recordset rs(root(), "SELECT LAST_INSERT_ID() AS id");
    const data::Value total_ = data::Value::decimal(total);
    const data::Value descuento_ = data::Value::decimal(descuento);
    const data::Value tasa = data::Value::decimal(poriva);
    root().execute(
        "INSERT INTO movinv_ven_" + anio_ +
            " (cab_id, det_id, ven_cod, ven_cantidad, ven_total, ven_desc_val, ven_iva_val) "
            "VALUES (?, ?, ?, 1, ?, ?, IFNULL(?, ROUND((? - ?) / IF(? = 1, 1 + ? / 100, 1) * ? "
            "/ 100, 2)))",
        {cab, rs["id"].str(), cod, total_, descuento_,
         iva ? data::Value::decimal(iva) : data::Value(), total_, descuento_, inciva, tasa, tasa});
  }
  void pago(const std::string& cab, const char* tipo, const char* valor) {
    root().execute("INSERT INTO movinv_fpg_" + anio_ +
                       " (cab_id, fpg_fpago, fpg_tipo, fpg_puc, fpg_valor) "
                       "VALUES (?, 'Contado', ?, '110505', ?)",
                   {cab, tipo, data::Value::decimal(valor)});
  }

  void ventas() {
    std::string c = venta("CAJA01", "FP", "7", "2024-03-05");
    linea(c, "P1", "-2", "19", 1, "2380.00");
    linea(c, "P2", "-1", "5", 0, "1000.00", "100.00");
    pago(c, "Efectivo", "3000.00");
    pago(c, "Bono Reg", "325.00");
    c = venta("CAJA01", "FP", "8", "2024-03-05");
    linea(c, "P3", "-3", "0", 0, "5000.00", "1234.99");
    pago(c, "T. Crédito", "3765.01");
    c = venta("CAJA01", "FP", "14", "2024-03-05");
    linea(c, "P4", "-1", "19", 0, "10000.00");
    pago(c, "Efectivo", "11900.00");
    c = venta("CAJA01", "FP", "15", "2024-03-05", "Anulado");
    linea(c, "P1", "-1", "19", 1, "1190.00");
    pago(c, "Efectivo", "1190.00");
    c = venta("CAJA01", "NV", "000123", "2024-03-05");
    linea(c, "P2", "-1", "5", 0, "300.00");
    c = venta("CAJA02", "FP", "9", "2024-03-05");
    linea(c, "P2", "-1", "5", 0, "500.00");
    pago(c, "Efectivo", "525.00");
    c = venta("CAJA01", "FP", "10", "2024-03-20");
    linea(c, "P4", "-1", "19", 0, "1000.00");
    pago(c, "Efectivo", "1190.00");
    c = venta("CAJA01", "FP", "3", "2023-12-30");
    linea(c, "P4", "-1", "19", 0, "2000.00");
    pago(c, "Efectivo", "2380.00");
    c = venta("CAJA01", "FP", "4", "2024-01-02");
    linea(c, "P4", "-1", "19", 0, "4000.00");
    pago(c, "Efectivo", "4760.00");
  }

  // The reports form as the sale screen opens it.
  FRMREPORTES& abrir() {
    auto r = h.open("FRMREPORTES", pos::kLibrary);
    EXPECT_TRUE(r) << r.message;
    form_ = std::dynamic_pointer_cast<FRMREPORTES>(r.form);
    return *form_;
  }
  // The title's node clicked; a title the tree has no node for (one a report
  // family adds) chosen through the form's own selection, as a click would.
  void elegirNodo(const std::string& titulo) {
    if (!form_) abrir();
    for (const auto& n : form_->tree("TvReportes").nodes())
      if (n.text == titulo) {
        forms::headless::clickNode(*form_, "TvReportes", n.key);
        return;
      }
    form_->elegirTitulo(titulo, true);
  }
  // The title's node clicked, then the dates its panel leaves open picked.
  void elegir(const std::string& titulo, forms::Date desde = {2024, 3, 5},
              forms::Date hasta = {2024, 3, 5}) {
    elegirNodo(titulo);
    for (const auto& [picker, d] : {std::pair{"DTPicker1", desde}, std::pair{"DTPicker2", hasta}})
      if (form_->control(picker).enabled()) forms::headless::pickDate(*form_, picker, d.text());
  }
  void generar() { forms::headless::click(*form_, "AMCButton1"); }
  // A check box of the panel left marked or not: clicked when it is not so.
  void marcar(const char* casilla, bool on) {
    if ((form_->check(casilla).value() != 0) != on) forms::headless::click(*form_, casilla);
  }

  // The data file the report program was started on, its lines in UTF-8
  // (blanks at their end removed); the file and the call removed for the next run.
  std::vector<std::string> correr(const char* dorado = nullptr) {
    generar();
    const std::filesystem::path kwd = impresiones_.llamada();
    EXPECT_FALSE(kwd.empty()) << (h.messages.empty() ? "" : h.messages.back().text);
    if (kwd.empty()) return {};
    const std::string bytes = leer(kwd);
    if (dorado) {
      const auto ruta = std::filesystem::path(familiaDorada_) / "golden" / dorado;
      if (getenv("TESKAL_GOLDEN_WRITE"))
        std::filesystem::copy_file(kwd, ruta, std::filesystem::copy_options::overwrite_existing);
      EXPECT_EQ(bytes, leer(ruta)) << dorado;
    }
    std::filesystem::remove(kwd);
    std::filesystem::remove(impresiones_.carpeta() / "llamada");
    std::vector<std::string> lineas;
    std::stringstream s(bytes);
    for (std::string l; std::getline(s, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      std::string u;
      for (char ch : l)
        if (static_cast<unsigned char>(ch) == 0xAC)
          u += "¬";
        else if (static_cast<unsigned char>(ch) == 0xF3)
          u += "ó";
        else if (static_cast<unsigned char>(ch) == 0xE9)
          u += "é";
        else
          u += ch;
      while (!u.empty() && u.back() == ' ') u.pop_back();
      lineas.push_back(u);
    }
    return lineas;
  }
  // The data files runs left in the session's temporary folder, where
  // TRAETEMP names them.
  static std::vector<std::filesystem::path> archivosDatos() {
    std::error_code ec;
    std::vector<std::filesystem::path> kwd;
    for (const auto& e :
         std::filesystem::recursive_directory_iterator(teskal::os::sharedTempFolder(), ec))
      if (e.path().extension() == ".KWD") kwd.push_back(e.path());
    return kwd;
  }
  static void quitarArchivos() {
    std::error_code ec;
    for (const auto& k : archivosDatos()) std::filesystem::remove(k, ec);
  }
  static bool hayArchivos() { return !archivosDatos().empty(); }
  static std::string leer(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The records of one section.
  static std::vector<std::string> seccion(const std::vector<std::string>& l, const char* marca) {
    std::vector<std::string> r;
    for (const std::string& x : l)
      if (x.rfind(marca, 0) == 0) r.push_back(x);
    return r;
  }

  teskal::testing::ImpresionesDePrueba impresiones_;
  std::shared_ptr<FRMREPORTES> form_;
  std::string anio_ = "2024";
  std::string familiaDorada_ =
      REPORTING_DIR "/ventas";  // the family folder whose golden/ holds the files
};

}  // namespace teskal::pos::reportes::testing
