#pragma once
// FRMVEN, "Ventas": the sales document browser. It lists the documents of one
// class (quotations, customer orders, delivery notes, invoices, returns), one
// voucher type or all, one day or a whole month, narrowed by customer or
// number, and opens the capture and tool forms of the library by name. At
// every listing the commands follow the class's rights and the month's lock.
// From the list it voids, deletes, reprints and opens a quotation or order
// for change, and prints an invoice's annex.
//
// FRMVENAV is the second browser of the same layout, which no form of the
// system opens: the same class with the differences of its Variante.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "common/documento/documento_inventario.h"
#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"
#include "platform/objects/object.h"

namespace teskal::sales {

// What tells the two browsers apart.
struct Variante {
  const char* nombre;
  bool filtrosCliente;          // TXTNIT, and TXTABRENUM searching a number
  bool anexo;                   // the invoices' pop-up menu with the annex
  bool sucursalCliente;         // columns 14-18 and the customer branch edited in 17
  bool formasAgencia;           // the New button opens the travel-agency forms for "zaraveva"
  bool recargaTipos;            // activation rebuilds the voucher types ("Todos" again)
  bool chequeoAlAbrir;          // "&Chequear facturas" on at design, asked at opening
  bool soloFacturaElectronica;  // FeId only from the 'fv' electronic rows
  bool bloqueoPermanente;       // a locked month listed keeps its lock until closing
  bool copiaConFechaDelFiltro;  // a copy names the picker's date, not the document's
  const char* tituloOrigen;
  const char* tituloNumeroOrigen;
  const char* tituloDevoluciones;
  const char* ayudaNumero;
};

extern const Variante kVarianteVen;
extern const Variante kVarianteVenAv;

class FRMVEN : public forms::Form {
 public:
  FRMVEN() : FRMVEN(kVarianteVen) {}
  explicit FRMVEN(const Variante& variante);

  // The list procedure; the class buttons, voucher-type choice, date, month
  // box and filters all end here.
  void MOSTRAR_MOVINV();
  void MOSTRAR_CBOCOM();
  const std::string& documentClass() const { return documentClass_; }
  bool bloqueado() const { return bloqueado_; }

 private:
  void abrir();
  void cerrar();
  void activar();
  void eventos();
  void elegirClase(const char* clase);
  void mostrarHerramientasClase();
  // Rights of the current class asked again; all granted for an administrator.
  void leerDerechos();
  void aplicarDerechos();
  // Enables the governed commands by the class's rights and the month's lock.
  void VERIFICAR_BLOQUEADO(int anio, int mes);
  // The first browser's question of the month: nothing when it failed (told
  // under its step) or gave no row.
  // Today's date of TxtHoy, which shows it as day/month/year, as yyyymmdd.
  std::string hoy() const;
  bool administrador() const;
  void nuevo(bool menu);
  void tomarFila(bool conId);
  void llamar(const char* forma);
  void cambiarSucursal(forms::EventArgs& a);
  void fijarKeepAlive();
  void DATOS_EMPRESA();
  void MODIFICAR_COMPROBANTE();
  // The selected document, or a message that there is none.
  bool haySeleccion();
  // frmven_anula.cpp
  void ANULA_COMPROBANTE();
  void ELIMINAR_COMPROBANTE();
  // The kernel's write `escritura` (given the step to name), or none when it
  // was refused or failed: a year without tables said, any other told.
  std::optional<bool> escribir(const std::function<bool(std::string&)>& escritura);
  // The selected document once the user confirms `accion` ("Anular",
  // "eliminar") on it; none when there is no selection or no confirmation.
  std::optional<common::DocumentoVenta> documentoConfirmado(const char* accion);
  // The failure names a table of the year that was never made (for a session
  // account, one it has no rights on).
  static bool sinTablasDelAnio(const data::DbError& e, int anio);
  // frmven_imprime.cpp
  void IMPRIMIR_COMPROBANTE();
  void imprimirAnexo();

  const Variante& variante_;
  data::Connection conexion_;  // CONEXION-ADO
  // A failure the server reports is told and closes the browser; short code 1
  // and a missing table are passed over, the unspecified failure, a lost
  // connection among them, opens the connection anew without a word. A fault
  // found on this side is told with its error record and the browser stays.
  common::KeepAlive keepAlive_{*this,
                               "KeepAlive",
                               conexion_,
                               {.routine = "sp_keepalive",
                                .answer = {},
                                .reopened = {},
                                .failure = common::KeepAliveFailure::CloseOnServerError,
                                .columns = {"activa"},
                                .reopenOnFailed = true,
                                .wholeErrorRecord = true,
                                .lostClosesForm = true,
                                .onlyLossCloses = true,
                                .reopenClosed = false}};
  std::unique_ptr<objects::Object> impresora_;  // PRINTKIT.CLSIMPDOC
  std::string documentClass_;
  bool comboLoading_ = true;  // until the opening fills the voucher types
  bool listLoading_ = false;
  // The Delete key's press the menu item took (see the key handlers).
  bool suprPulsada_ = false;
  bool suprDelMenu_ = false;
  bool suprAtendida_ = false;
  bool bloqueado_ = false;
  long long fechaFiltro_ = 0;  // yyyymmdd of the picker as the last listing read it
  // Items "1" new, "3" void, "4" delete, "5" print, "6" system date, "7" check.
  std::array<bool, 8> derechos_{};

 public:
  // The selected document (0: none).
  int selectedRow = 0;
  std::string selectedType;
  std::string selectedNumber;
  std::string selectedDate;    // as the list shows it, year first
  std::string selectedLegTip;  // the type of what it legalised
  long long selectedId = 0;
  long long selectedFeId = 0;
};

class FRMVENAV : public FRMVEN {
 public:
  FRMVENAV() : FRMVEN(kVarianteVenAv) {}
};

}  // namespace teskal::sales
