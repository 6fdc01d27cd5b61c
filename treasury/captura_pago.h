#pragma once
// What the disbursement (FRMCDE) and the account payable (FRMCXP) do alike:
// a treasury voucher whose lines (what is paid or owed, the withholdings)
// live in the capture's work rows until the save posts them with one
// counterpart line (the bank or cash account paid from, the liability
// account), in one transaction through the one voucher writer. The frame
// around the header, the numbering and date checks, the lines with the
// totals strip, the save and the loader of a stored voucher are written once
// here; each form adds its own general box and its counterpart.
#include <optional>
#include <string>
#include <vector>

#include "common/comprobante/token_grabacion.h"
#include "platform/data/transaction.h"
#include "platform/records/decimal.h"
#include "treasury/captura_tesoreria.h"
#include "treasury/grabar_recibo.h"

namespace teskal::treasury {

class CapturaPago : public CapturaTesoreria {
 public:
  // The texts and names that tell the two forms apart.
  struct Textos {
    const char* marca;           // the voucher types' column: "com_cde", "com_cxp"
    const char* tercero;         // the header's third party: "Beneficiario", "Proveedor"
    const char* noExiste;        // the loader: no such voucher of this module
    const char* otroOrigen;      // the loader: a voucher another module posted
    const char* tipoNoOfrecido;  // the loader, after the type's code
    const char* sinContrapartida;
    const char* cuentaNoOfrecida;
    const char* preguntaImprimir;
    const char* impresion;  // the print kit's method
    // The print takes the logo's path alone (the payable); else the whole
    // logo record.
    bool logoRuta = false;
    // A blank voucher number only warned of when a line is added or changed
    // (the disbursement); else it refuses the line.
    bool numeroAvisa = false;
    // Every line saved takes the row last added, shown, changed or removed
    // as its order (the payable); else each line its place.
    bool ordenDeLaFila = false;
    // The lines' grid has no fixed column (the payable); else its "Fila" is.
    bool sinColumnaFija = false;
    // The line's third party picture.
    const char* formatoTercero = "zzzzzzzzzzzzz9";
    // The lines carry no bank data whatever their account (the payable);
    // else a bank account's line does.
    bool sinBancoEnLineas = false;
    // F7 in the control document takes the one document picked in the
    // balance finder into the line being typed (the payable); else every
    // document accepted there becomes a line.
    bool documentoEnLaLinea = false;
    // A stored voucher loaded puts the focus on the third party (the
    // payable); else the focus stays where it was.
    bool focoTrasCargar = false;
    // A report program that does not start is told and the form stays open
    // (the disbursement); else the print looks at nothing.
    bool avisaSiNoInicia = false;
    // The percentage's and the concept's boxes, in twips: the payable's are
    // its own; else as wide as their grid columns.
    int cajaPorcentaje = 700;
    int cajaConcepto = 5000;
    // The save at the end of the signatures' row (the payable); else at
    // the top left.
    bool salvarAlPie = false;
    // The line's picture buttons square (the payable); else wide.
    bool botonesCuadrados = false;
  };

 protected:
  CapturaPago(std::string nombre, const char* modulo, const char* concepto, const Textos& textos,
              std::string* campo = nullptr);

  // The whole form, called by each form's constructor: caption `titulo`, the
  // menus (menusCaptura), the identification box, the form's own general box
  // (from y 88 to 160), the lines, grid, totals and signatures, the events.
  void montar(const char* titulo);

  // What each form does on its own.
  virtual void controlesGenerales() = 0;
  virtual bool CARGAR_CUENTAS() = 0;   // the counterpart accounts' list; false after a failure
  virtual void iniciarCabecera() = 0;  // the general box at opening, fecha_ set
  // The opening's first step, before the connection: a caption that names
  // the company.
  virtual void titularApertura() {}
  // The counterpart line and the header's concept into `r` (its type, third
  // party and date already there); false when refused, told.
  virtual bool contrapartida(ReciboCaptura& r) = 0;
  // More work in the save's transaction, after the voucher is posted.
  virtual void trasGrabar(data::Transaction& tx, const ReciboCaptura& r) {
    (void)tx;
    (void)r;
  }
  // The stored counterpart line and header concept back in the general box;
  // false when its account is not in the list.
  virtual bool mostrarContrapartida(const LineaGuardada& k, const std::string& concepto) = 0;

  // The company's accounts of the voucher's year meeting `condicion` (a
  // fixed filter over mae_puc), by code, into `lista`; a failure reported
  // under `metodo`.
  bool listarCuentas(forms::ComboBox& lista, const char* condicion, const char* metodo);

  bool cambio() const { return cambio_; }
  // Entering a header or line box drops the grid row selected.
  void soltarFila();

 private:
  void controlesIdentificacion();
  void controlesDetalle();
  void eventos();
  void abrir();
  bool CARGAR_CBOCOM();

  // Lines and totals (captura_pago_lineas.cpp).
  bool ADICIONAR_REGISTRO() override;
  void MODIFICAR_REGISTRO();
  void ELIMINAR_REGISTRO_FLEXGRID();
  void MOSTRAR_CAMPOS_ROW();
  void seleccionar();
  // The subtotal and withholdings from sp_causacion_tes; a failure is told
  // under `paso`.
  bool causacion(const char* paso = "CAUSACION-TES");
  void sumarAPagar(const Decimal& valor);
  void buscarDocumento() override;
  // The document picked in BALANCEPICK into the line's value, document and
  // organisation boxes.
  void documentoElegido();

  // Save and the loader of a stored voucher (captura_pago_grabar.cpp).
  void ACTUALIZAR_TABLAS();
  void MODIFICAR_MOVIMIENTO() override;
  // The loader's steps: the stored header read and checked, its lines as
  // work rows and grid rows.
  std::optional<std::vector<LineaGuardada>> leerGuardado(long long id, int ano);
  void cargarLineas(long long id, int ano, const std::vector<LineaGuardada>& lineas);
  // The loader given up: `mensaje` told (when any), the work rows gone, closed.
  void cerrarGuardado(const std::string& mensaje);

  const char* modulo_;
  Textos textos_;
  int fila_ = 0;  // the row selected
  // The row last added, shown, changed or removed (entering a box does not
  // drop it): the order of every line the payable saves.
  int filaTrabajada_ = 0;
  int edicion_ = 0;  // the row open for change
};

}  // namespace teskal::treasury
