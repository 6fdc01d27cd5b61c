#pragma once
// FRMINV, the inventory module's desk: the vouchers of one class (purchases,
// purchase returns, other receipts, other issues), one voucher type or all,
// of a day or a whole month; the physical count documents; the kits. From it
// vouchers are started in their capture forms, annulled, deleted, printed,
// their products' labels printed, a consignment legalisation reversed, and
// the cost and consignment tools opened. At every voucher listing the
// commands follow the class's rights and the month's lock.
#include <array>
#include <string>
#include <vector>

#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::stock {

class FRMINV : public forms::Form {
 public:
  FRMINV();

  const std::string& clase() const { return clase_; }
  bool bloqueado() const { return bloqueado_; }

  // The list of the current class (vouchers, count documents or kits).
  void listar();
  void MOSTRAR_MOVINV();
  void MOSTRAR_MOVFIS();
  void MOSTRAR_MOVKIT();

 private:
  struct Kit {
    std::string codigo;
    std::string numero;
  };
  struct Seleccion {
    long long id = 0;
    std::string fecha;  // the date cell, year first
    std::string tipo;
    std::string numero;
    int fila = 0;
  };

  void abrir();
  void activar();
  void elegirClase(const char* clase);
  void MOSTRAR_CBOCOM();
  void OCULTAR_CBOCOM();
  // Rights of one option group asked again (all granted for kind "A").
  void derechosDe(const char* grupo);
  bool VALIDA_PERMISO(const char* opcion, const char* accion);
  void DATOS_EMPRESA();
  // The commands set from the rights and, after a voucher listing, the lock.
  // The rights' state of the commands; the month's lock too unless told
  // otherwise.
  void aplicarControles(bool sinBloqueo = false);
  void VERIFICAR_BLOQUEADO(int anio, int mes);
  void tomarFecha();
  // The value of TxtHoy, as the number yyyymmdd.
  long long valorHoy() const;
  int anioCalendario() const;

  // The voucher actions (frminv_acciones.cpp).
  Seleccion seleccionada();
  // The chosen voucher, once `pregunta` (if any) is answered yes; none chosen
  // is told. Id 0: the action stops.
  Seleccion elegida(const char* pregunta = nullptr);
  void pedirNuevo();
  void nuevo();
  void nuevoDelMenu();
  void MODIFICAR_COMPROBANTE();
  void ELIMINAR_COMPROBANTE();
  void ANULA_COMPROBANTE();
  void IMPRIMIR_COMPROBANTE();
  void imprimirEtiquetas();
  void REVERSA_LEGALIZACION();

  data::Connection conexion_;  // CONEXION-FORMA
  // A failure the server reports, a lost connection too, is told and ends the
  // desk; short code 1 and a missing table are passed over; a fault found on
  // this side is told with its error record and the desk stays.
  common::KeepAlive keepAlive_{*this,
                               "KeepAlive",
                               conexion_,
                               {.routine = "sp_keepalive",
                                .answer = {},
                                .reopened = {},
                                .failure = common::KeepAliveFailure::CloseOnServerError,
                                .wholeErrorRecord = true,
                                .textWidth = 512,
                                .lostClosesForm = true,
                                .onlyLossCloses = true,
                                .reopenClosed = false}};
  std::string clase_ = "COM";  // CLASE-COMP
  bool abriendo_ = false;      // SW-ABRIENDO
  bool refrescar_ = true;      // SW-REFRESCAR
  bool bloqueado_ = false;
  long long fechaFiltro_ = 0;  // FECHA-FILTRO, yyyymmdd (day 00: the month)
  // Actions "1" new, "3" annul, "4" delete, "5" print, "6" system date.
  std::array<bool, 7> derechos_{};
  std::vector<Kit> kits_;  // the kit of each row of the kit list
};

}  // namespace teskal::stock
