#pragma once
// FRMDEVVEN, "Nota Débito/Crédito": a credit or debit note against one of a
// customer's invoices, most often the return of its goods, or against none
// ("SINFAC", products typed on blank lines). The form keeps no work rows: the
// note's lines are the rows of TABMOV (one per invoice line, lot and serial
// still to return, as sp_nc_productos gives them), its accounting preview the
// grid VsFlexContab, rebuilt whole from the lines at every confirmed edit, and
// its totals the boxes of "TOTALES DE LA NOTA". The sales browser calls it by
// name for class "DFC" and waits until it closes. The travel agency's note
// (FRMDEVVENAV, sales/devolucion/frmdevvenav.h) is this form with a wider
// grid and the invoices of two years.
#include <set>
#include <span>
#include <string>

#include "common/documento/cabecera_captura.h"
#include "common/validacion/valart.h"
#include "common/validacion/valter.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::sales {

class FRMDEVVEN;

// What sets a return form apart from the ordinary note.
struct VarianteDevolucion {
  const char* nombre;
  const char* titulo;
  // TABMOV's own columns from `desde` on, over the return note's.
  std::span<const forms::GridColumn> columnas;
  int desde;
  bool dosAnios;  // the invoice list takes the year before the note's too
  bool viajes;    // the travel columns (principal, ticket stock, name), the travel save
};

extern const VarianteDevolucion kVarianteDevVen;

class FRMDEVVEN : public forms::Form {
 public:
  FRMDEVVEN() : FRMDEVVEN(kVarianteDevVen) {}
  explicit FRMDEVVEN(const VarianteDevolucion& variante);

  // The document date as the form holds it, yyyymmdd.
  const std::string& fechaDocumento() const { return fecha_; }

  // The note's kind as the chosen voucher type gives it: "C" credit, "D" debit.
  const std::string& claseNota() const { return clase_; }
  // The invoice chosen (0 none), its customer branch and its type's
  // withholding flag, as the later steps read them.
  long long facturaElegida() const { return facId_; }
  long long sucursalCliente() const { return nitSuc_; }
  int liquidaRetenciones() const { return liqret_; }
  // The customer is exempt from VAT: the note shows and stores none.
  bool exentoIva() const { return tercero_.TER_EXENTO_IVA.value() == 1; }
  // The self-withholding account and rate the opening found (blank and 0 when
  // the company has none).
  const std::string& cuentaCree() const { return ctaCree_; }
  const Decimal& tarifaCree() const { return tarifaCree_; }
  // The travel agency's note, whose save differs in a few steps.
  bool viajes() const { return variante_.viajes; }
  // The chosen voucher type's entry, laid out by positions: the travel
  // note's is the entry's text, the sales note's its hidden record.
  std::string entradaTipo() const;
  // The save token of the capture on screen: the same for every try until a
  // save stores it.
  std::string& tokenGrabacion() { return token_; }

 private:
  // frmdevven.cpp: controls, events, opening, header.
  void controles();
  void rejillas();
  void eventos();
  void abrir();
  void CARGAR_CBOCOM();
  void tipoElegido();
  void validarDia();
  void VALIDA_TERCERO();
  void VALIDA_SUCURSAL();
  void buscarMaestro();
  void CARGAR_CBOFAC();
  void guardar();

  // frmdevven_lineas.cpp: the invoice's lines, their edits and display.
  void MOSTRAR_DETALLES_FACTURA();
  void limpiarFactura();
  void ADICIONAR_LINEA_BLANCO();
  void antesDeEditar(forms::EventArgs& a);
  void despuesDeEditar(int fila, int col);
  void VALIDA_ARTICULO();
  void MOSTRAR_DATOS_DETALLE();
  void motivoElegido();

  // frmdevven_contable.cpp: accounts, preview, totals, discount.
  void CARGAR_CBOPUC();
  void SACAR_DATOS_CREE();
  void SACAR_CUENTA_DESC();
  void CONTABILIZAR_DEVOLUCION();
  void ADICIONAR_A_TABCTB(int fila, bool& sinVentas, bool& sinInventario, bool& sinCostos);
  void devolucionTotal();
  void TOTALIZAR_COMPROBANTE();
  void descuentoCondicionado();
  // The product's accounts for the note's year; blank when it has no
  // accounting parameters, never another product's.
  CUENTAS_ART_T cuentasArticulo(const std::string& codigo);
  int ano() const;

  const VarianteDevolucion& variante_;
  data::Connection conexion_;
  std::string fecha_;  // yyyymmdd of the note
  std::string campo_;  // the header field last entered
  std::string tipo_;   // the chosen voucher type's code
  std::string clase_;  // its note kind
  bool numerar_ = false;
  TERCERO_VAL_T tercero_;
  long long nit_ = 0;         // the customer last validated
  long long facId_ = 0;       // cab_id of the chosen invoice
  int facAno_ = 0;            // its year
  int filasFactura_ = 0;      // the grid's rows loaded from it (title row included)
  long long nitSuc_ = 0;      // its customer branch
  int liqret_ = 0;            // com_fac_liqret of its type
  bool codigoNuevo_ = false;  // the product cell being edited takes a new code
  std::set<int> aceptadas_;   // rows typed here whose product was accepted
  std::string ctaCree_;
  Decimal tarifaCree_;
  std::string token_;
};

}  // namespace teskal::sales
