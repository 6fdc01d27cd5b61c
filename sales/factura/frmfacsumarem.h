#pragma once
// FRMFACSUMAREM, "Facturar grupo de remisiones": several pending documents of
// one customer (delivery notes or customer orders) marked and consolidated by
// product, warehouse, tax and project into the lines of the caller's new
// document. The caller (the invoice, "F", or the delivery note, "R") presets
// LK-LEGALIZA-GRUREM with its kind, year and the path of the line file; the
// update hands back the customer, branch, project, seller, the two id filters
// of the marked documents (this year and the year before), each followed by
// the lines of its documents that reached the file, and the file.
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::sales {

class FRMFACSUMAREM : public forms::Form {
 public:
  FRMFACSUMAREM();

  void CARGA_REMISIONES();
  void VALIDA_TERCERO();
  // Rebuilds the filters, the count and the consolidated lines from the
  // marks; false (and nothing changed) when the filters would not fit.
  bool CONSOLIDAR_REMISIONES();
  // False when the file failed; the record's output is then left blank.
  bool ACTUALIZAR_TABLAS();

  // The filter of the marked documents of a year ("AND cb.cab_id IN (...)|").
  const std::string& filtro() const { return filtro_; }
  const std::string& filtroAnterior() const { return filtroAnt_; }

 private:
  void abrir();
  void CARGAR_CBOCOM();
  void CARGAR_CBOSUC();
  void CARGAR_CBOPROY();
  void CARGAR_CBOVEN();
  void COLCOMBO_BODEGAS();
  void elegirComprobante();
  void marcarPorProducto();
  void editarMarca(int fila);
  void consultarSaldo(int fila);
  void guardar();
  bool entra(int fila) const;
  bool escribirArchivo();
  void buscarCliente();
  void vaciarDocumentos();
  std::vector<std::string> marcas() const;
  void ponerMarcas(const std::vector<std::string>& m);

  data::Connection conexion_;
  char origen_ = ' ';
  int anoMov_ = 0;
  int filaDetalle_ = 0;  // the TABMOV1 row last chosen
  std::string tipo_;
  bool esRemision_ = false;
  long long nit_ = 0;
  std::string sucursal_, proyecto_;
  long long vendedor_ = 0;
  std::string filtro_, filtroAnt_;
  // The source lines (det_id) of each row of TABMOV1, by row.
  std::vector<std::vector<long long>> lineas_;
  int marcados_ = 0;
  std::string ruta_;
  bool cargando_ = false;
};

}  // namespace teskal::sales
