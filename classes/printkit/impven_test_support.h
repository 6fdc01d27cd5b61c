/*
 * Gives the sales print tests their data and the means to read back what a print wrote. ImpVenTest
 * fills the master tables once per suite, and for each test sets up a temporary folder and the
 * print object. The functions read a finished data file at three levels: its raw lines, its parsed
 * records, which can be narrowed to one section, and the texts drawn on its first page.
 */
#pragma once
// The sales print tests' database: two companies (the second of the
// "zelquor" kind), customers, a seller, products of own and third-party
// income, and the voucher types; each test adds its documents of 2024.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "classes/printkit/clsimpdoc.h"
#include "platform/data/connection.h"
#include "platform/objects/object.h"
#include "platform/os/os_test_support.h"
#include "platform/report/data_file.h"
#include "platform/report/layout.h"
#include "platform/report/shipped_templates.h"
#include "tests/support/carpetas_compartidas.h"
#include "tests/support/test_database.h"

namespace teskal::printkit::testing {

namespace fs = std::filesystem;

// Each record of a data file as "SECTION|field|field|...", fields without
// their surrounding blanks; the template line as "TEMPLATE=name".
inline std::vector<std::string> registros(const fs::path& ruta) {
  std::string error;
  auto reader = report::DataFileReader::open(ruta, error);
  EXPECT_TRUE(reader) << error;
  std::vector<std::string> out;
  // The failure is already recorded at this point; returning the empty list keeps the code below
  // from using a reader that did not open.
  if (!reader) return out;
  out.push_back("TEMPLATE=" + reader->templateName());
  while (auto line = reader->next()) {
    if (line->kind != report::Line::Kind::Record) continue;
    std::string r = line->record.section;
    // field counts from 1, hence the bounds of this loop.
    for (std::size_t i = 1; i <= line->record.fields.size(); ++i) {
      r += '|';
      r += line->record.field(i);
    }
    out.push_back(r);
  }
  return out;
}

// The file's lines as written.
inline std::vector<std::string> lineas(const fs::path& ruta) {
  std::ifstream in(ruta, std::ios::binary);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) {
    // Binary mode leaves the CR of a CR LF ending in the line, so it is dropped here and both
    // kinds of ending compare alike.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// The records of one section.
inline std::vector<std::string> de(const std::vector<std::string>& todos,
                                   const std::string& seccion) {
  // The bar is part of the prefix, so asking for "tot" does not bring the "tot2023" records. The
  // input is what `registros` gives, where a record has no leading bar.
  std::vector<std::string> out;
  for (const auto& r : todos)
    if (r.rfind(seccion + "|", 0) == 0) out.push_back(r);
  return out;
}

// The texts the file's first page draws, laid out with the templates the
// program ships.
inline std::vector<report::TextItem> piezas(const fs::path& ruta) {
  os::testing::TempDir reportes;
  // Each temporary stream closes at the end of its statement, so the templates are complete on
  // disk before the report opens.
  for (const report::ShippedTemplate& s : report::shippedTemplates())
    std::ofstream(reportes.path() / std::string(s.name), std::ios::binary) << s.text;
  std::string error;
  auto r = report::Report::open(ruta, error, {reportes.path()});
  EXPECT_TRUE(r) << error;
  if (!r || !r->indexTo(10)) return {};
  // The texts are copied out, since the report and the template folder both end with this
  // function.
  return r->page(0)->texts;
}

// Only what they say.
inline std::vector<std::string> dibujados(const fs::path& ruta) {
  std::vector<std::string> out;
  for (const report::TextItem& t : piezas(ruta)) out.push_back(t.text);
  return out;
}

// The rows made in SetUpTestSuite are shared by the suite's tests, so a test that changes one
// affects those after it; the folder and the object are new for each test.
class ImpVenTest : public teskal::testing::DatabaseTest {
 protected:
  static void SetUpTestSuite() {
    DatabaseTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2024)");
    c.execute(
        "INSERT INTO empresas (cod, nit, dv, rsocial, direccion, telefono, fax, email, "
        "departamento, municipio, reg_iva, granc, autoret, actividad1) VALUES "
        "(1, 901458732, 8, 'COMERCIALIZADORA ANDINA S.A.S.', 'CALLE 72 No. 10-34', "
        "'6017458200', '6017458201', 'ventas@andina.co', '11', '001', 'C', 1, 1, '4690'), "
        "(2, 0, 0, 'TALLER EXTERNO', '', '', '', '', '', '', '', 0, 0, '')");
    c.execute("UPDATE empresas SET tipo = 'zelquor' WHERE cod = 2");
    c.execute(
        "INSERT INTO mae_terceros (TER_NIT, TER_DV, TER_NOMBRE, TER_DIR, TER_TEL, TER_CONTACTO, "
        "TER_EMAIL, TER_EXENTO_IVA, ter_pagare) VALUES "
        "(830125447, 3, 'SUPERMERCADOS LA COLINA', 'CRA 15 No. 93-60', '6016221100', "
        "'Luisa Pardo', 'compras@colina.co', 1, 'PG-77'), "
        "(79555111, 0, 'ANDRES VELEZ', '', '', '3104445566', '', 0, ''), "
        "(900777888, 1, 'DISTRIBUCIONES DEL PRINCIPAL', '', '', '', '', 0, '')");
    c.execute(
        "INSERT INTO mae_productos (empresa, art_codigo, art_nombre, art_presentacion, art_gru, "
        "art_ing_ter) VALUES "
        "(1, 'P100', 'CAFE MOLIDO 500 G', 'BOLSA', 'ABARROTES', 0), "
        "(1, 'P200', 'MOTOCICLETA 125', 'UNIDAD', 'VEHICULOS', 1), "
        "(1, 'P300', 'SERVICIO TECNICO', '', '', 1), "
        "(2, 'S1', 'REPUESTO', '', '', 0)");
    // The first type runs from 20240131 to 20250131, 366 days, so leerTipo gives it 12 months.
    // Dates stored as 0 come out of fechaConBarras as "0000/00/00".
    c.execute(
        "INSERT INTO mae_comprobantes (empresa, com_cod, com_nom, com_plantillaf, com_fac_res, "
        "com_fac_pref, com_fac_fec, com_fac_ven, com_fac_ini, com_fac_fin) VALUES "
        "(1, 'FV', 'FACTURA ELECTRONICA DE VENTA', 'COMFAC.KWX', '18764000001234', 'SETP', "
        "20240131, 20250131, 1, 5000), "
        "(1, 'CT', 'COTIZACION', 'COMFACCOT.KWX', '', '', 0, 0, 0, 0), "
        "(1, 'PV', 'TIQUETE POS', 'COMFACPOS.KWX', '18764000009999', 'POS', 20240301, "
        "20250301, 1, 99999), "
        "(2, 'FV', 'FACTURA', 'COMFAC.KWX', '', '', 0, 0, 0, 0)");
    // Only company 1 has a branch; for company 2 escribirSucursal finds no row and writes the
    // branch code followed by blank fields.
    c.execute(
        "INSERT INTO mae_sucursales (empresa, cod, nombre, direccion, telefono, depto, muni) "
        "VALUES (1, '01', 'PRINCIPAL', 'CALLE 72 No. 10-34', '6017458200', '11', '001')");
  }

  void SetUp() override {
    ::setenv("TESKAL_TEMP_ROOT", temp.path().c_str(), 1);
    // The shared temp folders, as choosing a company makes them.
    teskal::testing::carpetasCompartidas();
    // Created once the variable and the folders are in place. The assertion keeps the test body
    // from running with a null object.
    obj = objects::create("PRINTKIT.CLSIMPDOC");
    ASSERT_TRUE(obj) << objects::lastObjectError();
  }
  void TearDown() override { ::unsetenv("TESKAL_TEMP_ROOT"); }

  fs::path carpeta() const { return temp.path() / "temp" / "teskalkwx"; }
  // Counts every entry of the folder, or gives 0 when it is not there, so a test can tell whether
  // a print left a file behind.
  std::size_t archivos() const {
    std::error_code ec;
    if (!fs::is_directory(carpeta(), ec)) return 0;
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(carpeta()), fs::directory_iterator()));
  }

  // Declared before obj and so destroyed after it: the object does not outlive its folder.
  os::testing::TempDir temp;
  std::unique_ptr<objects::Object> obj;
};

}  // namespace teskal::printkit::testing
