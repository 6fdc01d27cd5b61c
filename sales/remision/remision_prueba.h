#pragma once
// What the delivery note's capture tests and its save tests do alike: a
// line typed as the user does, the serial and lot pickers answered, and the
// transfer file a dialog leaves behind.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "common/documento/linea_previa.h"
#include "common/records/document_records.h"
#include "common/records/lookup_records.h"
#include "platform/forms/headless/headless.h"
#include "platform/os/record_codec.h"
#include "platform/os/record_file.h"
#include "sales/documento/archivo_grurem.h"
#include "sales/documento/documento_venta_records.h"
#include "sales/remision/frmremision.h"
#include "tests/support/session_test.h"

namespace teskal::sales::testing {

class RemisionPrueba : public teskal::testing::SessionTest {
 protected:
  // Leaves the box the user is in; false when its check refused the value
  // and kept the focus (there or in the box it names).
  static bool salir(FRMREMISION& f, const char* hacia = "TxtConcepto") {
    try {
      forms::headless::focus(f, hacia);
      return true;
    } catch (const std::logic_error&) {
      return false;
    }
  }
  // A line typed as the user does; End in the comment box adds it (or in
  // the line's box whose check kept the focus).
  static void linea(FRMREMISION& f, const std::string& codigo, const std::string& cantidad) {
    namespace hl = forms::headless;
    hl::focus(f, "TxtCod");
    hl::type(f, "TxtCod", codigo);
    hl::focus(f, "TxtCantidad");
    hl::type(f, "TxtCantidad", cantidad);
    if (f.text("TxtBod").enabled()) {
      hl::focus(f, "TxtBod");
      hl::type(f, "TxtBod", "3");
    }
    salir(f, "TxtConc");
    hl::keyUp(f, 35);
  }

  // The serial picker chooses S-1 and S-2, and accepts when `acepta`.
  void series(bool acepta = true) {
    h.script("FRMSSERIES", [this, acepta](forms::Form&) {
      for (const char* s : {"S-1", "S-2"})
        root().execute("INSERT INTO tmp_sel_ser (tmp_sel, tmp_serie) VALUES (?, ?)",
                       {lkSerie().seleccion.trimmed(), std::string(s)});
      if (acepta) lkSerie().aceptado = "S";
    });
  }
  // The lot picker takes the whole quantity from L1, and accepts when `acepta`.
  void lotes(bool acepta = true) {
    h.script("FRMSLOTES", [this, acepta](forms::Form&) {
      root().execute(
          "INSERT INTO tmp_sel_lot (tmp_sel, tmp_lote, tmp_cantidad) VALUES (?, 'L1', ?)",
          {lkLote().seleccion.trimmed(), static_cast<long long>(lkLote().cantidad.value())});
      if (acepta) lkLote().aceptado = "S";
    });
  }

  // What a dialog saves into the transfer file at `ruta`: records by key.
  static void escribirArchivo(std::string ruta, const std::vector<REG_GRUREM_T>& regs) {
    ruta.erase(ruta.find_last_not_of(' ') + 1);
    os::KeyedFile f(ruta, kArchivoGrurem);
    ASSERT_TRUE(f.open(os::OpenMode::Output).ok());
    for (const auto& r : regs) ASSERT_TRUE(f.write(*os::encodeRecord(r)).ok());
    f.close();
  }
  // What the moving dialog saves at `ruta`: the lines moved, keyed by line.
  static void escribirMovidas(std::string ruta, const std::vector<REG_LINEA_PREVIA_T>& regs) {
    ruta.erase(ruta.find_last_not_of(' ') + 1);
    os::KeyedFile f(ruta, kArchivoLineaPrevia);
    ASSERT_TRUE(f.open(os::OpenMode::Output).ok());
    for (const auto& r : regs) ASSERT_TRUE(f.write(*os::encodeRecord(r)).ok());
    f.close();
  }
  static REG_LINEA_PREVIA_T movida(long long linea, long long cantidad4) {
    REG_LINEA_PREVIA_T r;
    r.detId = static_cast<unsigned long long>(linea);
    r.cantidad = Decimal(cantidad4).div(Decimal(10000), 4);
    return r;
  }
  static REG_GRUREM_T registro(long long llave, const char* producto, long long cantidad4,
                               int bodega = 0, long long costo2 = 0, long long valor2 = 0) {
    REG_GRUREM_T r;
    r.clear();
    reservadosEnCero(r);
    r.linea = static_cast<unsigned long long>(llave);
    r.producto = producto;
    r.cantidad = Decimal(cantidad4).div(Decimal(10000), 4);
    r.bodega = static_cast<unsigned>(bodega);
    r.costo = static_cast<unsigned long long>(costo2);
    r.total = 0u;
    r.valor = static_cast<unsigned long long>(valor2);
    r.ano = 2024u;
    return r;
  }
};

}  // namespace teskal::sales::testing
