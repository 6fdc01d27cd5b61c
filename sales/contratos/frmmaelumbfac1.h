#pragma once
// FRMMAELUMBFAC1, "Liquidación Facturas sobre contratos de renta y/o
// servicio": one month of a rental or service contract billed as a sales
// invoice. The month's charges come from the contract and its machines'
// readings (FRMMAELUMBNOV); the form previews the taxes and withholdings and
// saves the invoice with its voucher, marking the readings billed.
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_fe.h"

namespace teskal::sales {

namespace lumb {

struct Rango {
  long long desde = 0, hasta = 0;
  Decimal valor;
};

struct Contrato {
  std::string tipo;
  bool global = false, copiado = false;
  long long incluidas = 0;
  Decimal valorGlobal;
  Rango rangos[3];
};

// One machine of the contract with the month's unbilled reading, if any.
struct Equipo {
  std::string nombre, serie;
  long long incluidas = 0;
  Decimal anterior, actual, creditos;
  Decimal cargo, valorCopia;
};

// A row of the billing grid.
struct Cargo {
  std::string descripcion, serie, periodo;
  long long incluidas = 0;
  Decimal anterior, actual, creditos;
  long long tomadas = 0;
  Decimal valorCopia, total;
  bool global = false;  // a global value's row: its total is the contract's global value
};

// The month's charges: each machine's basic charge and, by the contract's
// kind, its excess copies, the global value and the global ranges.
std::vector<Cargo> cargos(const Contrato& c, const std::vector<Equipo>& equipos,
                          const std::string& periodo);
// The rows' totals cut to cents one by one, then rounded to whole pesos.
Decimal subtotal(const std::vector<Cargo>& cargos);

// The customer's tax flags as the contract item carries them.
struct Banderas {
  int agente = 0, ica = 0, gran = 0, exento = 0;
};

// What the preview needs of the billing product and of the year.
struct Parametros {
  std::string cuentaIva;
  Decimal porIva;  // 2 decimals
  std::string ingreso, anticipoRenta, anticipoIva, anticipoIca;
  Decimal topeRenta, porRenta, porAnticipoIva, porIca;
  std::string cuentaCree1, cuentaCree2;
  Decimal tarifaCree;
};

struct FilaContable {
  std::string cuenta, tipo;
  Decimal base, tope, porc, valor;
};

struct Vista {
  std::vector<FilaContable> filas;
  Decimal iva, renta, reteIva, ica, cree, total;
};

Vista vistaContable(const Decimal& subtotal, const Parametros& p, const Banderas& b);

}  // namespace lumb

class FRMMAELUMBFAC1 : public forms::Form {
 public:
  FRMMAELUMBFAC1();

  void MOSTRAR_DATOS_CONTRATO();
  void ADICIONAR_TABCTB();
  void GENERAR_INFORME();

 private:
  void abrir();
  void COMBO_CONTRATOS();
  void COMBO_COMPROBANTE();
  void COMBO_PRODUCTO();
  void COMBO_CXC();
  void SACAR_DATOS_CREE();
  void INICIALIZA_FORMULARIO();
  void mostrarCargos();
  // The contract's machines with the month's unbilled readings; throws data::DbError.
  // `paso`, when given, names the step a failure stops at.
  std::vector<lumb::Equipo> leerEquipos(std::string* paso = nullptr);
  // The save; false when it was refused or failed (the form keeps its choices).
  bool ACTUALIZAR_TABLAS();
  // After the commit: the electronic hand-off when the type is electronic,
  // the print in mode "lumb " and the report program.
  void IMPRIMIR_COMPROBANTE();
  // The saved invoice's print data file; blank with `falla` saying why.
  std::string escribirImpresion(std::string& falla);

  data::Connection conexion_;
  bool cargando_ = false;
  int fecha_ = 0;  // the working date, yyyymmdd
  std::string contrato_, periodo_, zona_;
  std::string sucFactura_;  // the branch the last invoice took from TxtSuc
  unsigned long long nit_ = 0, vendedor_ = 0;
  int ano_ = 0, mes_ = 0;
  lumb::Banderas banderas_;
  lumb::Contrato datos_;
  std::vector<lumb::Cargo> cargos_;
  lumb::Vista vista_;
  std::string cuentaCree1_, cuentaCree2_;
  Decimal tarifaCree_;
  int diasCredito_ = 0;
  // The invoice just saved, for the print.
  std::string tipoGrabado_, numeroGrabado_;
  unsigned cabGrabado_ = 0;
  int fechaGrabada_ = 0;
  bool electronica_ = false;
  fe::Registro registro_;
};

}  // namespace teskal::sales
