#pragma once
// FRMCNG, "Captura/Modifica Comprobantes de Consignación": a bank deposit,
// cash items of a cash account paid into a bank account. Each line writes a
// work row of the capture (cash side); the save posts them with one payment
// line ("pag") on the bank account for their sum, in one transaction.
#include <string>

#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::treasury {

class FRMCNG : public forms::Form {
 public:
  FRMCNG();

  void ACTUALIZAR_TABLAS();
  void ADICIONAR_REGISTRO();
  void ELIMINAR_REGISTRO_FLEXGRID();
  long long temporal() const;
  Decimal total() const;

 private:
  void abrir();
  void cerrar();
  void CARGAR_CBOCOM();
  void CARGAR_CBOCTA(const char* combo, const char* condicion);
  void CBOSALDOS_CAJA();
  // Asks whether to go on when the typed type and number exist in the year;
  // false when the user said No (or the year cannot be asked).
  bool VALIDA_EXISTE_NUMERO();
  // The number typed is one the year holds and the user chose to store it again.
  bool numeroRepetido_ = false;
  void elegirTipo();
  void salirNumero();
  void salirDia();
  void copiarDato();
  // The year, month and day boxes as yyyymmdd; 0 when the day is not in the month.
  int fechaCaptura() const;
  int fechaDeCajas() const;
  int anio() const;
  void faltanDatos(const char* foco);

  data::Connection conexion_;
  // A failure the server reports, a lost connection or an answer without
  // activa, is told and
  // closes the deposit (its lines stay).
  // A fault found on this side is told with its error record and it stays.
  common::KeepAlive keepAlive_{*this,
                               "KeepAlive",
                               conexion_,
                               {.routine = "sp_keepalive",
                                .answer = {},
                                .reopened = {},
                                .failure = common::KeepAliveFailure::CloseOnServerError,
                                .columns = {"activa"},
                                .wholeErrorRecord = true,
                                .lostClosesForm = true,
                                .onlyLossCloses = true,
                                .reopenClosed = false}};
  std::string marca_;  // the field that last had the focus: "COM", "NUM", "FEC", "VAL", "CONC"
  std::string conceptoAnterior_;
  Decimal valorAnterior_;
  // The working date, yyyymmdd: the browser's (day 01 for a whole month),
  // then the boxes' at each leaving of the day; its year the year box's at
  // each check of the number.
  int fechaTrabajo_ = 0;
  int filaGrilla_ = 0;
};

}  // namespace teskal::treasury
