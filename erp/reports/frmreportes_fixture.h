#pragma once
// A session for the reports form: the test database with one company, its
// session records, and helpers to open the form and read its tree and lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/records/lookup_records.h"
#include "common/session/session_records.h"
#include "erp/erp_forms.h"
#include "erp/reports/frmreportes.h"
#include "platform/forms/controls.h"
#include "platform/forms/headless/headless.h"
#include "platform/forms/headless/setup.h"
#include "platform/forms/tree_view.h"
#include "tests/support/session_test.h"

namespace teskal::erp::reports::testing {

inline constexpr std::uint64_t kEmpresa = 7;

// The whole of a file the reports wrote.
inline std::string leer(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Ticks or clears a check box as its user does: a click when it differs.
inline void marcar(FrmReportes& f, const char* casilla, bool on) {
  if ((f.check(casilla).value() == 1) != on) forms::headless::click(f, casilla);
}

class ReportesTest : public teskal::testing::SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    for (const char* t :
         {"mae_comprobantes", "mae_centros", "mae_proyectos", "mae_zonas", "mae_bodegas",
          "mae_prod_fam", "mae_prod_gru", "mae_prod_sub", "mae_productos", "mae_puc",
          "mae_trib_cab", "presup_cab", "tervinculo", "mae_terceros"})
      root().execute(std::string("DELETE FROM ") + t);
    root().execute(
        "INSERT INTO empresas (cod, clasenit, rsocial, nit, dv, direccion, telefono, fax, "
        "emp_pcga) VALUES (?, '31', 'Comercial Andina', 900123456, 7, 'Calle 1', '555', '556', 3)",
        {kEmpresa});
    registerErpForms();
    auto& e = linkageEmpresa();
    e.elegida = "S";
    e.nombre = "Comercial Andina";
    e.codigo = kEmpresa;
    e.tipo = "";
    e.tipo_ctb = "PCGA";
    linkageUsuario().usuario = "ana";
    linkageUsuario().tipo = "A";
    camposInformes() = CamposInformes{};
  }

  std::shared_ptr<FrmReportes> abrir() { return h.open<FrmReportes>(); }

  // The key of the first node with that text; fails the test when none.
  static std::string clave(const FrmReportes& f, const std::string& texto) {
    for (const auto& n : f.tree("TvReportes").nodes())
      if (n.text == texto) return n.key;
    ADD_FAILURE() << "no hay nodo " << texto;
    return {};
  }
  static std::string claveDeTitulo(const FrmReportes& f, const std::string& texto) {
    for (const auto& n : f.tree("TvReportes").nodes())
      if (n.text == texto && esClaveDeTitulo(n.key)) return n.key;
    ADD_FAILURE() << "no hay título " << texto;
    return {};
  }
  void clic(FrmReportes& f, const std::string& titulo) {
    forms::headless::clickNode(f, "TvReportes", claveDeTitulo(f, titulo));
  }
  // The panel's controls a user can reach: enabled, in enabled containers, shown.
  static std::set<std::string> controlesUsables(const FrmReportes& f) {
    std::set<std::string> r;
    for (const char* g : {"GrpOrden", "GrpExtension", "GrpTipTer", "GrpFechas", "GrpNivel",
                          "GrpDatos", "GrpCert"}) {
      const auto& grupo = f.control(g);
      if (grupo.enabled() && grupo.visible()) r.insert(g);
      for (const auto* c : f.childrenOf(&grupo))
        if (c->effectivelyEnabled() && c->effectivelyVisible()) r.insert(c->name());
    }
    return r;
  }
  static std::vector<std::string> items(const FrmReportes& f, const char* lista) {
    return f.combo(lista).items();
  }
};

}  // namespace teskal::erp::reports::testing
