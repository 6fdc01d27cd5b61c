#pragma once
// FRMMOV, "Movimiento Ingreso a Concesionario": the reception of a vehicle or
// item of equipment into the workshop. The customer and the receiver by tax
// id (or the master search, F7), the equipment by its engine number, plate
// or serial (created through FRMEQUIPO when none is found), the reason, the
// remarks on each inspected part and up to five photos; the save numbers the
// order from the company's counter and stores it whole or not at all, then
// offers its entry voucher.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::workshop {

// A whole number right-aligned in `ancho` places without leading zeros
// (blanks for 0), and the same with leading zeros.
std::string textoSinCeros(std::int64_t n, std::size_t ancho);
std::string textoConCeros(std::int64_t n, std::size_t ancho);
// The same for a number stored as text (the equipment's years): its digits,
// blank as 0.
std::string textoConCeros(std::string_view texto, std::size_t ancho);
// "yyyy/mm/dd" from a typed date (eight digits, with or without slashes);
// empty when they do not make a real date.
std::string fechaTaller(const std::string& texto);
// "yyyy/mm/dd" from a date box's value taken as the whole number yyyymmdd (its
// last eight digits), whether or not they make a real date.
std::string fechaDeCaja(const std::string& texto);
// "hh:mm:00" from the delivery box's value: times 100, the fraction dropped,
// hours and minutes as its four digits, unchecked (10.75 is 10:75:00).
std::string horaEntrega(const Decimal& valor);

class FRMMOV : public forms::Form {
 public:
  FRMMOV();

  void ALMACENAR_REGISTRO();
  // The entry voucher of order NUMERO-OT to the report program.
  void IMPRIMIR_COMPROBANTE();
  std::int64_t numeroOT() const { return numeroOT_; }

 private:
  void abrir();
  void activado();
  void verListaMaestro();
  void validarTercero(const char* caja, const char* nombre, bool devolverFoco);
  void identificarEquipo();
  // Shows the equipment found; false when none matched.
  bool mostrarEquipo(const std::string& where, std::initializer_list<data::Value> valores);
  void elegirFoto(int n);
  void archivoFoto(int n);
  void tomarFoto();
  void limpiar();

  data::Connection conexion_;  // CONEXION-ADO
  std::uint32_t empresa_ = 0;
  std::string tipoBusqueda_;  // TIPO-BUSQUEDA: "TER", "ING" or none
  std::string placaId_;       // PLACA-ID
  std::string rutaFotos_;     // RUTA-FOTOS: the identified equipment's group folder
  std::string fotoSel_ = "_1";
  std::string archivoFoto_;  // ARCHIVO-FOTO: the file dialog's last choice
  std::int64_t numeroOT_ = 0;
  // The step in progress that a database failure names, one for all the
  // form's procedures; each sets it before its own reads and writes.
  std::string contexto_;
};

}  // namespace teskal::workshop
