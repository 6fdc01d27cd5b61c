#pragma once
// FRMMPEDP, "Transformación de Materias Primas": production without an order,
// called by the production monitor. The user lists the finished products made
// (TABMOV, searched among the products that are made) and the raw-material
// lots consumed (TABMP, a whole group's or one material's), types what was
// produced and what is consumed of each lot; the form costs the products from
// the lots by reference weight, and saving posts the entry, the exit and the
// accounting voucher (grabar_mpedp.h), offers the labels and closes.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::plant {

class FRMMPEDP : public forms::Form {
 public:
  FRMMPEDP();

  int fechaMovimiento() const { return fecha_; }  // yyyymmdd
  const Decimal& totalMaterias() const { return totMp_; }
  const Decimal& totalProductos() const { return totPf_; }

 private:
  void abrir();
  void cargarListas();
  void CARGAR_CBOGRUPOS();
  void cambioGrupo();

  void teclaProductos(int tecla, int shift);
  void despuesProductos(int fila, int col);
  void teclaMaterias(int tecla, int shift);
  void despuesMaterias(int fila, int col);
  // The lots of the statement's rows appended to TABMP.
  void agregarLotes(const char* metodo, const char* llamada, const char* saldo,
                    const std::string& clave);
  void marcarEditable(const char* tabla, int col);

  void TOTALIZAR_COSTOS();
  void COSTEAR_FABRICADOS();
  Decimal totalConsumido() const;

  // The posting and the labels (frmmpedp_grabar.cpp).
  void GENERAR_MOVIMIENTO_INVENTARIOS();
  void imprimirEtiquetas(unsigned entradaId);

  data::Connection conexion_;
  int fecha_ = 0;  // the movement date, fixed when the form opens
  Decimal totMp_, totPf_;
};

}  // namespace teskal::plant
