#pragma once
// FRMKIT, the kit administration form: puts stock of component products, lot
// by lot, into numbered kits of a kit product ('KT') and shows what each kit
// holds (movinv_kit). No stock moves: a lot placed in kits is only subtracted
// from what the form offers as available.
//
// CboKit and CboBod choose the kit product and the warehouse; TABKIT0 lists
// the kit numbers (Insert adds a row to type a new one), TABKIT1 the
// components with what the chosen kit holds, TABKIT2 the kit's lines of the
// chosen component (Delete removes one) and TABKIT3 that component's stock
// by lot in the warehouse (Insert asks a quantity with FRMPIDECANTIDAD and
// adds it to the kit).
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/value.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMKIT : public forms::Form {
 public:
  FRMKIT();

 private:
  void abrir();
  void CARGAR_CBOKIT();
  void CARGAR_CBOBOD();
  void MOSTRAR_PRODUCTOS_KIT();
  void MOSTRAR_KITS();
  void MOSTRAR_TABKIT1();
  void listarComponentes(const char* sql, std::span<const data::Value> valores, bool delKit);
  void MOSTRAR_TABKIT2();
  void MOSTRAR_INVENTARIO();
  // The displays `pasos` in order; a failure of the database stops them and
  // is told under `metodo`.
  void mostrar(const char* metodo, std::initializer_list<void (FRMKIT::*)()> pasos);
  void kitElegido();
  void bodegaElegida();
  void filaKit(int fila);
  void filaComponente(int fila);
  void nuevoKit();
  void adicionar();
  void eliminar();
  void vaciarDetalle();
  std::string codigoKit() const;
  long long codigoBodega() const;
  int anio() const;

  data::Connection conexion_;
  std::vector<std::string> kits_;   // code of each CboKit item
  std::vector<long long> bodegas_;  // code of each CboBod item
  int kitsListados_ = 0;            // TABKIT0 rows read from the table
  int filaKit_ = 0;                 // selected kit row (0: none)
  int filaComponente_ = 0;          // selected component row (0: none)
  bool llenandoKits_ = false;
  bool llenandoComponentes_ = false;
  // What TABKIT2 and TABKIT3 were listed for: an addition or a deletion
  // works on these, never on what the boxes show since.
  struct Listado {
    std::string kit, numero, componente;
    long long bodega = 0;
    bool lineas = false, inventario = false;
  } listado_;
};

}  // namespace teskal::stock
