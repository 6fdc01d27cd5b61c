#pragma once
// FRMDOCMUESTRAS, "Documentos de Muestra": the sample document the document
// modules are made after. The browser lists a year's documents of a voucher
// type the user may work with; the capture keeps its lines on work rows keyed
// by its temporary id. The save numbers the document from its type, writes it
// and posts its voucher in one unit of work; a stored document is voided,
// deleted (with its voucher) or printed through the print kit.
#include <cstdint>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::samples {

class FRMDOCMUESTRAS : public forms::Form {
 public:
  FRMDOCMUESTRAS();

 private:
  void abrir();
  void cerrar();
  void TIPOS();
  void LISTAR();
  void MOSTRAR(std::uint32_t id);
  void elegir();
  void nuevo();
  void agregarLinea();
  void LINEAS();
  void LINEAS(const char* sql, std::uint64_t clave);
  bool VALIDAR();
  void grabar();
  void anular();
  void borrar();
  common::ComprobantePosteado posteado() const;
  void imprimir();
  void avisar(const std::string& texto);
  std::string tipo() const;
  int ano() const;

  data::Connection conexion_;  // CONEXION-ADO
  // A connection lost under a tick is opened again without a word.
  common::KeepAlive keepAlive_{*this, "Timer1", conexion_, common::reopeningLostSilently()};
  std::uint32_t empresa_ = 0;
  std::uint64_t captura_ = 0;  // tmp_id of the capture's work rows
  std::uint32_t id_ = 0;       // the document shown; 0 a new one
  std::uint32_t comprobante_ = 0;
  int fecha_ = 0;  // of the document shown
  bool anulado_ = false;
};

}  // namespace teskal::samples
