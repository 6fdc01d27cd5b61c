#pragma once
// FRMCONSMOV, "Copia/Consulta Movimientos de Taller": the company's work
// orders from a date on, narrowed by group, plate and number; the one chosen
// with its history of events, its reception photos, the remarks on its
// inspected parts and the invoices raised for it. From it the order's entry
// voucher is reprinted (its "Ingreso" line chosen) or its exit voucher
// printed, and an active order voided. FRMFOTO shows one photo large.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::workshop {

class FRMCONSMOV : public forms::Form {
 public:
  FRMCONSMOV();

  void MOSTRAR_LISTA_PLACAS();
  void MOSTRAR_DATOS_PLACA();
  void ANULA_COMPROBANTE();
  // The entry voucher when the chosen history line is the entry, else the exit voucher.
  void imprimir();

 private:
  void abrir();
  void LIMPIAR_DATOS_PLACA();
  void mostrarFacturas(std::int64_t orden);
  void verFoto(const std::string& imagen);
  std::int64_t ordenMostrada() const;

  data::Connection conexion_;  // CONEXION-ADO
  std::uint32_t empresa_ = 0;
  bool cargando_ = false;              // SW-CARGANDO
  std::string fechaDesde_;             // FECHA-DESDE: yyyy/mm/dd of the last list
  std::string lineaDetalle_;           // LINEA-DETALLE: the history line last chosen or built
  std::vector<std::int64_t> ordenes_;  // the order of each line of LST-PLACAS
  std::uint32_t empresaMostrada_ = 0;  // the company of the order shown
};

}  // namespace teskal::workshop
