#pragma once
// Test fixture of the search forms: a fresh database with a few masters of
// company 1 (and one of company 2, which must never show), the headless
// toolkit, the session records pointing at the database, and the search form
// opened by name from its library as the modules open it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "platform/data/connection.h"
#include "platform/data/fixed_server_day.h"
#include "platform/data/recordset.h"
#include "platform/forms/fixed_today.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/test_database.h"

namespace teskal::lookups::testing {

using Filas = std::vector<std::vector<std::string>>;

class SeekformTest : public teskal::testing::DatabaseTest {
 protected:
  void SetUp() override {
    seekformEntrada().clear();
    seekformEntradaOd().clear();
    seekformSalida().clear();
    lkSeekformSaldo().clear();
    linkageEventos().clear();
    variablesAEnviar().clear();
    lkTextoCadena().clear();
    conexionAdo().clear();
    linkageEmpresa().clear();
    conexionAdo().texto = connectionText();
    linkageEmpresa().codigo = 1;

    root_.open(connectionText());
    for (const char* t :
         {"mae_sucursales", "mae_bodegas", "mae_centros", "mae_proyectos", "mae_zonas", "mae_puc",
          "mae_productos", "mae_comprobantes", "mae_terceros", "tervinculo", "ref_av_aeropuertos"})
      root_.execute(std::string("DELETE FROM ") + t);
    // The form's day, which its stock is read at.
    forms::fixToday({2025, 3, 18});
    data::fixServerDay("2025-03-18");
    anio_ = forms::Date::today().year;
    root_.execute("CALL sp_crear_tablas_anio(?)", {anio_});
    for (const char* t : {"movinv_det_", "movinv_cab_"})
      root_.execute("DELETE FROM " + std::string(t) + std::to_string(anio_));
  }

  void TearDown() override {
    forms::fixToday({});
    data::fixServerDay("");
    root_.close();
  }

  // Opens the search in a mode, as a module does before its call.
  std::shared_ptr<forms::Form> abrir(const std::string& modo, int anio = 0,
                                     const std::string& texto = "") {
    seekformEntrada().tipo = modo;
    seekformEntrada().ano = anio;
    lkTextoCadena().texto = texto;
    auto r = h.open("SEEKFORM", "SEEKFORM.dll");
    EXPECT_TRUE(r) << r.message;
    return r.form;
  }

  // Types the text, chooses the option and releases F6 (or F7) in the grid,
  // where only the form's own key up searches: one search.
  static void buscar(forms::Form& f, const std::string& texto, bool porCodigo = false,
                     int tecla = forms::vk::kF6) {
    forms::headless::type(f, "TxtCod", texto);
    forms::headless::click(f, porCodigo ? "rb-cod" : "rb-nom");
    forms::headless::focus(f, "TABMOV");
    forms::headless::keyUp(f, tecla);
  }

  // The data rows of the grid (the heading row left out).
  static Filas filas(const forms::Form& f) {
    const forms::Grid& g = f.grid("TABMOV");
    Filas out;
    for (int r = 1; r < g.rows(); ++r) {
      out.emplace_back();
      for (int c = 0; c < g.cols(); ++c) out.back().push_back(g.textMatrix(r, c));
    }
    return out;
  }

  static std::vector<std::string> titulos(const forms::Form& f) {
    const forms::Grid& g = f.grid("TABMOV");
    std::vector<std::string> out;
    for (int c = 0; c < g.cols(); ++c) out.push_back(g.textMatrix(0, c));
    return out;
  }

  // A saved document of this year: voucher type, date, state and lines of
  // (product, warehouse, quantity).
  struct Linea {
    std::string producto;
    int bodega;
    std::string cantidad;
    std::string legalizada = "0";
  };
  void documento(const std::string& tipo, const std::string& fecha, const std::string& estado,
                 const std::vector<Linea>& lineas, int empresa = 1) {
    const std::string y = std::to_string(anio_);
    root_.execute("INSERT INTO movinv_cab_" + y +
                      " (empresa, cab_tip, cab_fec, cab_estado) VALUES (?, ?, ?, ?)",
                  {empresa, tipo, data::Value::date(fecha), estado});
    const auto id = root_.lastIdentity();
    for (const Linea& l : lineas)
      root_.execute("INSERT INTO movinv_det_" + y +
                        " (cab_id, det_cod, det_bod, det_cantidad, det_cantidad_leg) VALUES "
                        "(?, ?, ?, ?, ?)",
                    {id, l.producto, l.bodega, data::Value::decimal(l.cantidad),
                     data::Value::decimal(l.legalizada)});
  }

  std::string hoy() const { return "2025-03-18"; }

  data::Connection& root() { return root_; }
  int anio() const { return anio_; }

  forms::headless::Headless h;

 private:
  data::Connection root_;
  int anio_ = 0;
};

}  // namespace teskal::lookups::testing
