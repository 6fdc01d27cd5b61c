#pragma once
// A company with an electronic voucher type, its settings and a customer, and
// stored invoices of 2026 made of the lines a test gives, on the test server:
// what sp_fe_cufe, sp_fe_genxml and TAXWIRE read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/os/process.h"
#include "tests/support/test_database.h"

namespace teskal::taxwire::prueba {

inline constexpr int kEmpresa = 777;
inline constexpr const char* kClaveTecnica = "fc8eac422eba16e22ffd8c6f94b3f40a6e38162c";
inline constexpr const char* kNitEmpresa = "900123456";
inline constexpr const char* kNitCliente = "800199436";
// The software's PIN, which the program opens from the settings' sealed copy
// and hands to the routines that hash it; the settings here hold none.
inline constexpr const char* kPin = "12345";

struct Linea {
  std::string cod;
  std::string cantidad, base, descuento;  // base net of the line's discount
  std::string codiva, poriva, codico, porico;
  std::string concepto;
};

// The company, its customer, voucher types, settings and products on `c`'s
// database, and the tables of 2026.
inline void empresaDePrueba(data::Connection& c) {
  c.execute("CALL sp_crear_tablas_anio(2026)");
  c.execute(
      "INSERT INTO empresas (cod, nit, dv, clasenit, rsocial, direccion, telefono, "
      "departamento, municipio, email, resp_iva) VALUES (?, ?, 7, '31', ?, 'Calle 1 # 2-3', "
      "'6011234', '11', '001', 'ventas@andina.co', 1)",
      {kEmpresa, kNitEmpresa, "Andina & Cía <Pruebas> SAS"});
  c.execute(
      "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_CLASE_NIT, TER_NOMBRE, TER_DIR, "
      "TER_TEL, TER_DEPTO, TER_MUNI, TER_EMAIL, TER_RESPONSABLE_IVA) VALUES (?, 1, '31', ?, "
      "'Cra 8 # 20-14/40', '3001234567', '11', '001', 'compras@cliente.co', 1)",
      {kNitCliente, "Cliente \"Uno\" & Hijos"});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_fac_res, "
      "com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin, com_fe_cltec) "
      "VALUES (?, 'FE', 'Factura electrónica', 1, '18760000001', 'SETP', 20190119, "
      "20300119, 990000000, 995000000, ?)",
      {kEmpresa, kClaveTecnica});
  c.execute(
      "INSERT INTO fe_config (empresa, fe_sw_id, fe_sw_amb) VALUES (?, "
      "'56f2ae4e-9812-4fad-9255-08fcfcd5ccb0', '2')",
      {kEmpresa});
  // The software as the simulated authority registered it for the company.
  c.execute(
      "INSERT INTO fe_autoridad_software (nit, sw_id, sw_pin) VALUES (?, "
      "'56f2ae4e-9812-4fad-9255-08fcfcd5ccb0', ?)",
      {kNitEmpresa, kPin});
  c.execute(
      "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_fac, com_fac_pref) "
      "VALUES (?, 'NC', 'Nota crédito', 1, 'NC'), (?, 'ND', 'Nota débito', 1, 'ND')",
      {kEmpresa, kEmpresa});
  c.execute(
      "INSERT INTO mae_productos (empresa, art_codigo, art_nombre) VALUES (?, 'P1', "
      "'Producto uno'), (?, 'S1', 'Servicio <dos> & más')",
      {kEmpresa, kEmpresa});
}

// A stored invoice of 2026-03-15 10:53:10 with its lines; its header id.
inline std::uint64_t facturaDePrueba(data::Connection& conn, const std::string& numero,
                                     const std::vector<Linea>& lineas) {
  conn.execute(
      "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit) "
      "VALUES (?, 'FE', ?, '2026-03-15', '10:53:10', ?)",
      {kEmpresa, numero, kNitCliente});
  const std::uint64_t cab = conn.lastIdentity();
  for (const Linea& l : lineas) {
    conn.execute(
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
        "det_poriva, det_codico, det_porico) VALUES (?, ?, 1, -?, ?, ?, ?, ?)",
        {cab, l.cod, l.cantidad, l.codiva, l.poriva, l.codico, l.porico});
    const std::uint64_t det = conn.lastIdentity();
    conn.execute(
        "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_cod, ven_cantidad, ven_total, "
        "ven_desc_val, ven_baseimp, ven_concepto) VALUES (?, ?, ?, ?, ROUND(?, 2), ?, "
        "?, ?)",  // the total in cents, as the save rounds it
        {cab, det, l.cod, l.cantidad, l.base, l.descuento, l.base, l.concepto});
  }
  return cab;
}

// `texto` byte for byte as a builder made it before: the file at `ruta`
// keeps that text's SHA-256 (the server's SHA2), so a change of how it is
// built shows in any byte. A difference leaves the text made now in the
// tests' temporary folder.
inline void comoElGuardado(data::Connection& conn, const std::string& texto,
                           const std::string& ruta) {
  data::Recordset rs(conn, "SELECT SHA2(?, 256) AS h", {texto});
  const std::string huella = rs["h"].str();
  rs.close();
  std::ifstream f(ruta);
  std::string guardada;
  f >> guardada;
  if (f && guardada == huella) return;
  const std::string hecho =
      ::testing::TempDir() + std::filesystem::path(ruta).filename().string() + ".hecho";
  std::ofstream(hecho, std::ios::binary) << texto;
  ADD_FAILURE() << "el texto no es el guardado en " << ruta << " (su huella ahora: " << huella
                << "); el de ahora: " << hecho;
}

// The electronic record the save writes (CUFE and QR from sp_fe_cufe) and
// its XML from sp_fe_genxml; the record's id.
inline std::uint64_t registroDePrueba(data::Connection& conn, std::uint64_t cab) {
  data::Recordset rs(conn, "CALL sp_fe_cufe(?, 2026, ?)", {kEmpresa, cab});
  const std::string cufe = rs["cufe"].str(), qr = rs["codqr"].str();
  rs.close();
  conn.execute(
      "INSERT INTO movinv_cab_fe (cab_ano, cab_id, fe_cufe, fe_qr_txt, fe_xml_firmado, "
      "fe_dian_resp_envio, fe_dian_resp_consulta, fe_app_response, fe_contenedor, img_nom, "
      "pdf_nom, fe_xml_nom) VALUES (2026, ?, ?, ?, '', '', '', '', '', ?, ?, ?)",
      {cab, cufe, qr, "fv" + std::to_string(cab) + ".gif", "fv" + std::to_string(cab) + ".pdf",
       "fv" + std::to_string(cab) + ".xml"});
  const std::uint64_t id = conn.lastIdentity();
  conn.execute("CALL sp_fe_genxml(2026, ?, '01', ?)", {cab, kPin});
  return id;
}

class FacturaPrueba : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    empresaDePrueba(c);
  }

  static void TearDownTestSuite() {
    std::error_code ec;
    std::filesystem::remove_all(carpeta(), ec);
    DatabaseTest::TearDownTestSuite();
  }

  data::Connection& conn() {
    if (!conn_.isOpen()) conn_.open(connectionText());
    return conn_;
  }

  // A stored invoice of 2026-03-15 10:53:10 with its lines; its header id.
  std::uint64_t factura(const std::string& numero, const std::vector<Linea>& lineas) {
    return facturaDePrueba(conn(), numero, lineas);
  }

  // The electronic record of invoice `cab` with its XML; the record's id.
  std::uint64_t registro(std::uint64_t cab) { return registroDePrueba(conn(), cab); }

  // A note of type `tipo` ("NC" or "ND") of 2026-03-20 on invoice number
  // `factura` (type FE) with one line, and its electronic record; the
  // record's id (the header's in cab_).
  std::uint64_t nota(const std::string& tipo, const std::string& numero,
                     const std::string& factura) {
    conn().execute(
        "INSERT INTO movinv_cab_2026 (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit) "
        "VALUES (?, ?, ?, '2026-03-20', '08:05:00', ?)",
        {kEmpresa, tipo, numero, kNitCliente});
    const std::uint64_t cab = conn().lastIdentity();
    // The note's own registry row, as its save writes it, comes before the
    // row naming the invoice it corrects.
    conn().execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, ffac) "
        "VALUES (?, 2026, ?, ?, ?, '2026-03-20'), (?, 2026, ?, 'FE', ?, '2026-03-15')",
        {kEmpresa, cab, tipo, numero, kEmpresa, cab, factura});
    conn().execute(
        "INSERT INTO movinv_det_2026 (cab_id, det_cod, det_bod, det_cantidad, det_codiva, "
        "det_poriva) VALUES (?, 'P1', 1, 2, '19', 19)",
        {cab});
    conn().execute(
        "INSERT INTO movinv_ven_2026 (cab_id, det_id, ven_cod, ven_cantidad, ven_total, "
        "ven_desc_val, ven_baseimp, ven_concepto) VALUES (?, ?, 'P1', 2, 200, 5, 200, '')",
        {cab, conn().lastIdentity()});
    conn().execute("INSERT INTO movinv_cab_fe (cab_ano, cab_id, fe_xml_nom) VALUES (2026, ?, ?)",
                   {cab, "nc" + std::to_string(cab) + ".xml"});
    cab_ = cab;
    return conn().lastIdentity();
  }
  std::uint64_t cab_ = 0;

  std::string columna(std::uint64_t id, const std::string& col) {
    // col is one of the test's own column names.
    data::Recordset rs(conn(),
                       "SELECT IFNULL(" + col + ", '') AS v FROM movinv_cab_fe WHERE id = ?", {id});
    return rs.eof() ? "" : rs["v"].str();
  }

  // The suite's scratch folder, made again after a suite removed it.
  static std::filesystem::path carpeta() {
    static const std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("taxwire_" + std::to_string(::getpid()));
    std::filesystem::create_directories(p);
    return p;
  }

  static std::filesystem::path escribir(const std::string& nombre, const std::string& texto) {
    const auto p = carpeta() / nombre;
    std::ofstream(p, std::ios::binary) << texto;
    return p;
  }

  static std::string leer(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // xmllint's verdict on the document against a schema of the shipped folder.
  static os::ProcessResult xmllint(const std::string& xml, const std::string& esquema) {
    const auto f = escribir("validar.xml", xml);
    return os::runProcess(
        "/usr/bin/xmllint",
        {"--noout", "--schema", std::string(TAXWIRE_XSD) + "/" + esquema, f.string()},
        std::chrono::seconds(120));
  }

 private:
  data::Connection conn_;
};

}  // namespace teskal::taxwire::prueba
