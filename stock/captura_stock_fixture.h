#pragma once
// What the receipt and issue captures' tests share: a line typed as the user
// does, a line loaded for change, the third party's header typed, the
// search, serial and lot windows stood in by fillers, the counts and texts
// read back, on the movement tables of 2025.
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/headless/headless.h"
#include "tests/support/session_test.h"

namespace teskal::stock {

// The box entered and typed in, as the user does.
inline void teclear(forms::Form& f, std::string_view caja, const std::string& valor) {
  forms::headless::focus(f, caja);
  forms::headless::type(f, caja, valor);
}

// What a line of a product with serials or lots is refused with when its
// window leaves none, or when the product does not keep stock.
inline constexpr const char* kSinSeries = "No se ingresaron Series. Repita el proceso.";
inline constexpr const char* kSinLotes = "No se ingresaron Lotes de Producción. Repita el proceso.";
inline constexpr const char* kSeriesInv =
    "Para controlar Series, el producto debe controlar Inventarios. Informe al Administrador.";
inline constexpr const char* kLotesInv =
    "Para controlar Lotes de Producción, el producto debe controlar Inventarios. Informe al "
    "Administrador.";

// The search window stood in by one that, while `elige`, answers the kind of
// master asked with what `eleccion` fills in.
inline void buscadorQueElige(forms::headless::Headless& h, const bool& elige,
                             std::function<void(SEEKFORM_LINKAGE_SALIDA_T&)> eleccion) {
  h.standIn("SEEKFORM", "SEEKFORM", [&elige, eleccion] {
    auto form = std::make_unique<forms::Form>("SEEKFORM");
    form->on(forms::Event::Opened, [&elige, eleccion] {
      if (!elige) return;
      auto& s = seekformSalida();
      s.tipo = seekformEntrada().tipo;
      eleccion(s);
    });
    return form;
  });
}

// The capture line 3 of capture 7 (and its neighbour 4) the lot and serial
// dialogs open on, the only capture left.
inline void lineaDeCapturaSiete(data::Connection& c) {
  c.execute("DELETE FROM tmp_cabeza");
  c.execute(
      "INSERT INTO tmp_cabeza (tmp_id, tmp_empresa, tmp_modulo, tmp_usuario) VALUES "
      "(7, 1, 'inv', 'ana')");
  c.execute(
      "INSERT INTO tmp_detalle_inv (tmp_id_det, tmp_id, tmp_cod) VALUES (3, 7, 'PL'), "
      "(4, 7, 'PL')");
}

// The lot or serial window's hand-off `lk` on that capture line, for
// `cantidad` of `producto` under the key `clave`, not yet accepted.
template <class Entrega>
void enLineaSiete(Entrega& lk, const char* producto, const char* nombre, unsigned cantidad,
                  const char* clave) {
  lk.clear();
  lk.producto = producto;
  lk.nombre = nombre;
  lk.cantidad = cantidad;
  lk.tmpId = 7u;
  lk.idDet = 3u;
  lk.aceptado = "N";
  lk.seleccion = clave;
}

// The first field of each row `sql` answers, as text.
inline std::vector<std::string> textos(data::Connection& c, const std::string& sql,
                                       std::initializer_list<data::Value> valores = {}) {
  data::Recordset rs(c, sql, valores);
  std::vector<std::string> r;
  for (; !rs.eof(); rs.moveNext()) r.push_back(rs.field(std::size_t{0}).str());
  return r;
}

class CapturaStockTest : public teskal::testing::SessionTest {
 protected:
  // The movement tables of 2025, the year the cases write in.
  static void SetUpTestSuite() {
    SessionTest::SetUpTestSuite();
    data::Connection c(connectionText());
    c.execute("CALL sp_crear_tablas_anio(2025)");
  }

  // A line typed; End in the comment box adds it. The cost goes in TxtCosUni,
  // or in TxtValUni when `valorSiSinCosto` and the cost box is hidden once the
  // code and quantity are in.
  static void teclearLinea(forms::Form& f, const std::string& codigo, const std::string& cantidad,
                           const std::string& costo, const std::string& bodega,
                           bool valorSiSinCosto) {
    namespace hl = forms::headless;
    teclear(f, "TxtCod", codigo);
    teclear(f, "TxtCantidad", cantidad);
    if (!costo.empty()) {
      const char* caja =
          !valorSiSinCosto || f.text("TxtCosUni").visible() ? "TxtCosUni" : "TxtValUni";
      teclear(f, caja, costo);
    }
    if (f.text("TxtBod").enabled()) {
      teclear(f, "TxtBod", bodega);
    }
    hl::focus(f, "TxtConc");
    hl::keyUp(f, 35);
  }

  // The grid's row `fila` loaded for change: the grid moves to it from
  // another row since the last field, then the double click.
  static void cargarFila(forms::Form& f, int fila) {
    namespace hl = forms::headless;
    hl::clickCell(f, "TABMOV", fila == 1 ? 2 : 1, 1);
    hl::clickCell(f, "TABMOV", fila, 1);
    hl::dblClickCell(f, "TABMOV", fila, 1);
  }

  // Number 100, branch 01 and the third party 800100200 typed in the header.
  static void teclearTercero(forms::Form& f) {
    namespace hl = forms::headless;
    teclear(f, "TxtNum", "100");
    teclear(f, "txtSuc", "01");
    teclear(f, "TxtIDProvee", "800100200");
  }

  // The serial window `dialogo` stood in by one that leaves `n` serials
  // (`insertar`: key and serial) and accepts or not.
  void guionSeries(const char* dialogo, const char* insertar, bool acepta, int n) {
    h.script(dialogo, [this, insertar, acepta, n](forms::Form&) {
      ++llamadas_;
      for (int i = 1; i <= n; ++i)
        root().execute(insertar, {lkSerie().seleccion.trimmed(), "S-" + std::to_string(i)});
      if (acepta) lkSerie().aceptado = "S";
    });
  }
  // The lot window `dialogo` stood in by one that leaves lot `lote` for the
  // quantity asked (`insertar`: key, lot and quantity) and accepts or not.
  void guionLotes(const char* dialogo, const char* insertar, bool acepta, const std::string& lote) {
    h.script(dialogo, [this, insertar, acepta, lote](forms::Form&) {
      ++llamadas_;
      cantidades_.push_back(static_cast<long long>(lkLote().cantidad.value()));
      root().execute(insertar, {lkLote().seleccion.trimmed(), lote,
                                static_cast<long long>(lkLote().cantidad.value())});
      if (acepta) lkLote().aceptado = "S";
    });
  }

  long long contar(const std::string& sql, std::initializer_list<data::Value> v = {}) {
    data::Recordset rs(root(), sql, v);
    return rs.field(std::size_t{0}).decimal().toInt64();
  }
  std::string texto(const std::string& sql, std::initializer_list<data::Value> v = {}) {
    data::Recordset rs(root(), sql, v);
    return rs.eof() ? "" : rs.field(std::size_t{0}).str();
  }

  int llamadas_ = 0;
  std::vector<long long> cantidades_;
};

}  // namespace teskal::stock
