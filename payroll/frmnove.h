#pragma once
// FRMNOVE, "Mantenimiento de Novedades de Nómina": the novelties of one
// batch (company, year, frequency and period), one per row of TABMOV, kept
// in step with the database from the keyboard: Insert adds a row, End stores
// the current one (its header first when the batch has none, its incapacity
// or vacation after, all in one unit of work), Delete removes it after the
// question. The pop-up menu opens the capture by concept on the batch.
#include <cstdint>

#include "payroll/novedades.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMNOVE : public forms::Form {
 public:
  FRMNOVE();

 private:
  void abrir();
  void cerrar();
  void cambiaFrecuencia();
  void cambiaPeriodo();
  void tabmovKeyUp(forms::EventArgs& a);
  void tabmovMouseUp(forms::EventArgs& a);
  void mnuConcepto();

  void COLCOMBO_EMPLEADOS();
  void COLCOMBO_CONCEPTOS();
  void MOSTRAR_CBOFREC(char letra);
  void CARGAR_CBOPER();
  void MOSTRAR_REGISTRO();
  void agregarFila();
  // Stores the current row; false when it was refused or failed.
  bool ALMACENAR_NOVEDAD();
  void ELIMINAR_NOVEDAD();
  // The batch as the year, frequency and period boxes hold it, read as the
  // store reads it: 0 for a year that is no number or a period not chosen.
  // The header's routine refuses a batch that is none.
  LoteNovedades loteLeido();
  // The batch chosen in those boxes; false when one of them is missing or
  // wrong.
  bool loteElegido(LoteNovedades& lote);
  void fijarLote();

  data::Connection conexion_;  // CONEXION-FORMA
  bool cargando_ = false;      // CARGANDO-FORMA
};

}  // namespace teskal::payroll
