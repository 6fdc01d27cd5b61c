#pragma once
// MNUPOS, the sale screen: the start form of the point of sale, open all day
// on one terminal, which is one cash register. Its opened event runs the
// start-up (mnupos_inicio.cpp): splash, connection record file, login on the
// user's own account, the register's company, the register's lock, status
// line and caption, the copy rights, the purge of the register's unfinished
// sale, the register's settings and the keep-alive. A start-up that fails
// closes the screen, which ends the program.
//
// The register is held by a named lock of the server on the screen's
// connection for as long as it runs (and taken again after a reconnect), so a
// second terminal set to the same register is refused instead of clearing the
// first one's sale.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/session/keep_alive.h"
#include "common/session/lease.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/objects/object.h"
#include "platform/records/records.h"
#include "pos/venta_pos.h"

namespace teskal::pos {

// A register without an account for a means of payment collects it on this one.
inline constexpr const char* kCuentaCaja = "110505201";

// What the register's row of mae_cajapos gives every sale of this terminal.
struct CajaPos {
  records::Text<5> fac;     // voucher type of the sales
  records::Digits<18> ter;  // default customer
  records::Text<100> nombre_ter;
  records::Text<5> zon;
  records::Digits<4> bod;
  records::Text<5> sucursal;
  records::Text<5> centro;
  records::Text<20> cta_efectivo;
  records::Text<20> cta_tdeb;
  records::Text<20> cta_tcre;
  records::Text<20> cta_bonos;
  records::Text<20> cta_chq;
  records::Text<20> cta_cdto;
  records::Text<20> cta_separa;
  records::Text<255> nom_impresora;
  records::Text<80> com_abrecaja;  // the drawer's command line; blanks: none
  records::Digits<1> comx;
};

class MNUPOS : public forms::Form {
 public:
  MNUPOS();

  // The designed caption, to which the start-up appends the company.
  static constexpr const char* kCaption =
      "Teskal - POS - Sistema de Facturación Punto de Venta Ver. 2018.1";

  // The status line: server, user, company kind and register, each piece up
  // to its last non-blank character (the server less its ";|").
  static std::string textoEstado(const records::Text<90>& servidor, const records::Text<50>& nombre,
                                 const records::Text<20>& id, const records::Text<20>& tipo,
                                 const records::Text<20>& caja);
  // The caption: the designed one's first 72 characters, then the company.
  static std::string textoCaption(const std::string& disenado, const records::Text<70>& nombre,
                                  const records::Digits<9>& codigo);

  // A stock balance as the refusal shows it: 21 characters, right-aligned,
  // thousands separated, two decimals.
  static std::string saldoEditado(const Decimal& saldo);

  char cargado() const { return cargado_; }
  char pwdCajon() const { return pwdCajon_; }
  const CajaPos& caja() const { return caja_; }
  const records::Digits<8>& fechaTrabajo() const { return fechaTrabajo_; }
  const std::string& ahora() const { return ahora_; }
  data::Connection& conexion() { return conexion_; }

  // Clears the screen for the next sale and deletes the register's work rows.
  void INICIALIZAR_FORMULARIO();
  // Opens the drawer with the register's command; after the drawer button
  // (drawer-password flag S) only when the register's password is typed.
  void ABRIR_CAJA();
  // One keep-alive call, as the timer makes it; false when it failed (told).
  bool MANTENER_CONEXION();
  // Prints the ticket of the last sale recorded on the screen's report control.
  void IMPRIMIR_COMPROBANTE();
  // The copy command: asks the invoice in FRMCOPIA and opens its copy in the
  // report program; a blank number prints nothing.
  void COPIA_FACTURA();

  // The payment being added to VSFPago, as a payment button or the change
  // fills it for ADICIONAR_PAGO, which never clears it.
  struct PagoPendiente {
    records::Text<10> forma;
    records::Num<14, 2> valor;
    records::Text<100> documento;
    records::Text<10> tipo;
    records::Text<20> cuenta;
  };
  PagoPendiente& pago() { return pago_; }
  // Appends the pending payment to VSFPago (nothing for a zero amount) and
  // re-totals.
  void ADICIONAR_PAGO();
  // Finishes the sale: checks, change, the recording in one transaction, then
  // the change message, the drawer, the clearing and the ticket.
  void ACTUALIZAR_TABLAS_CONSP();
  // Hears each step of the recording about to run ("periodo", "captura",
  // "numero", "sp_graba_pos", "movinv_fpg", "pos_bonos", "movctb", "borrar",
  // "COMMIT" before the commit, "Confirmado" after it); what it throws is a
  // failure of that step. For watching or breaking the recording.
  void setPasoGrabacion(std::function<void(const std::string&)> paso) {
    pasoGrabacion_ = std::move(paso);
  }

  // The sales' voucher type (the register's, until a sale or a line sets it)
  // and the number of the last sale recorded, which the ticket prints.
  records::Text<5>& tipoFactura() { return tipoFactura_; }
  records::Text<18>& ultimaVenta() { return ultimaVenta_; }

  // Product entry: the code or barcode in TxtProducto becomes a line of the
  // sale, stored first in the work rows, then shown; a refusal or a failure
  // leaves the sale as it was.
  void VALIDA_ARTICULO();
  // The line at TABMOV's current row: its figures shown in the entry area.
  void MOSTRAR_DATOS_DETALLE();
  // The discount typed in TxtDesc (a value, or a percentage ending in "%")
  // given to the line of TxtRow: its work row first, then the grids.
  void APLICAR_DESCUENTO();
  // The line at TABMOV's current row removed: its work row first, then the grids.
  void ELIMINAR_REGISTRO_TABMOV();
  // The logged-in user's name from the third parties, into TxtVendedor;
  // false after a failure the server reported, told (the screen then closes).
  bool SACAR_NOMBRE_VENDEDOR();
  // The paid total of the payment grid's rows, into TxtTotalRec.
  void TOTALIZAR_PAGOS();

  // The sale being captured: its lines, its accounting lines and its totals,
  // as the grids TABMOV and VsFlexContab and the total boxes show them.
  const VentaPos& venta() const { return venta_; }

 private:
  void construir();  // the header, then the three below
  void controlesProducto();
  void controlesLineas();
  void controlesTotales();
  void iniciar();
  bool LEER_CONEXION();
  bool CONECTAR_USUARIO();
  void SACAR_DATOS_EMPRESA();
  bool TOMAR_CAJA(bool alIniciar);
  void VALIDAR_PERMISOS();
  // Deletes this register's unfinished sale; false when it failed (told).
  bool BORRAR_TEMPORALES();
  void SACAR_DATOS_CAJA();
  void SACAR_BASE_CAJA();
  void leerKeepAlive(data::Recordset& rs);
  // The year of today's date, which the product check reads the product in.
  int anioActual() const;
  void conectarComandos();
  void ADICIONAR_REGISTRO(const ProductoPos& producto);
  // Writes TABMOV's row of a line, the whole accounting grid and the totals.
  void mostrarLinea(int fila);
  void mostrarContable();
  // Takes the line out of the accounting lines and clears the entry area.
  void RETIRAR_DE_TABCTB(int fila);
  void limpiarEntrada();
  void avisarCuentas(const std::vector<std::string>& tipos);
  void buscarTercero(const char* tipo, const char* caja, const char* nombre);
  void buscarProducto();
  // A failed data step (short code 1 and a missing table untold; one before
  // the server answered told; any other told and the screen closed). True
  // when the procedure goes on with its next step (short code 1).
  bool fallaDatos(const std::string& paso, const data::DbError& e);
  void cerrar();
  // The data file the print class writes for an invoice; blank when it
  // failed (told).
  std::string archivoComprobante(const records::Text<5>& tipo, const records::Text<18>& numero,
                                 const records::Digits<8>& fecha);

  // CMD-TOTALFAC, CMDFIN and F8: one recording at a time.
  void totalizar();
  void pagoEfectivo();
  void pagoTarjeta(const char* form, const records::Text<20>& cuenta, const char* medio);
  // The recording's transaction and what follows its commit.
  struct Venta;
  // Reads the grids into the sale and its voucher and checks the voucher;
  // false when refused (told), nothing written.
  bool prepararVenta(Venta& v);
  // What a refused voucher names: the products behind a line without an
  // account of that kind, and those discounted beyond their value.
  std::string productosDeLinea(const std::string& tipo) const;
  std::string descuentosExcedidos() const;
  bool grabarVenta(Venta& v);
  void terminarVenta(const Venta& v);
  // After the connection was lost: whether the sale of the pending token is
  // stored (reconnecting first); its document goes into `v`.
  bool ventaGrabada(Venta& v);
  void paso(const std::string& nombre);

  data::Connection conexion_;
  common::KeepAlive keepAlive_;
  char cargado_ = 'N';   // S while the start-up may go on and the settings are loaded
  char pwdCajon_ = 'N';  // S when the next opening of the drawer asks the password
  std::string paso_;     // the step a failure message names
  records::Text<90> servidor_;
  CajaPos caja_;
  records::Digits<8> fechaTrabajo_;
  std::string ahora_;  // the server's date and time of the last keep-alive
  bool cajaTomada_ = false;
  // The register held for this terminal on every node of the servers.
  std::optional<common::Lease> bloqueoCaja_;
  records::Text<5> tipoFactura_;
  // The sale's customer: the register's, then the box's at each product entry.
  long long clienteVenta_ = 0;
  records::Text<18> ultimaVenta_;
  std::unique_ptr<objects::Object> impresora_;  // PRINTKIT.CLSIMPDOC
  PagoPendiente pago_;
  bool grabando_ = false;
  // The capture token of the sale being recorded, kept until the screen is
  // cleared: when a recording's outcome is unknown the next one looks it up.
  std::string tokenPendiente_;
  std::uint64_t tmpPendiente_ = 0;  // the work header that token belongs to
  std::function<void(const std::string&)> pasoGrabacion_;
  VentaPos venta_;
  int filaSel_ = 0;  // the TABMOV row being worked on
};

}  // namespace teskal::pos
