#pragma once
// FRMPEDIDO2, "Captura Pedidos de Clientes": a customer order captured line
// by line into the capture's work rows (tmp_cabeza, tmp_detalle_inv, the
// production data in tmp_detalle_lot and the measures in tmp_detalle_med),
// with its delivery and patient data and an advance; or a stored order
// loaded into work rows to be changed. The library offers it by name; its
// caller fills LINKAGE-FRMMOVVEN first. The save is grabar::escribirPedido.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "sales/documento/documento_venta_grabar.h"
#include "sales/documento/documento_venta_linea.h"
#include "sales/pedido/pedido_grabar.h"

namespace teskal::sales {

class FRMPEDIDO2 : public forms::Form {
 public:
  FRMPEDIDO2();

  std::int64_t tmpId() const;

  // The voucher type's list item: code, "|", name, numbering, the branch,
  // cost-centre and project flags, and at 100-102 the three tax flags.
  static std::string itemTipo(const std::string& cod, const std::string& nom, int controla, int suc,
                              int cen, int proy, int ivainc, int siiva, int siinc);

  // Quantity times unit value, in whole units (half up).
  static Decimal valorLinea(const Decimal& cantidad, const Decimal& unitario);
  // A line's base and tax as the totals take them.
  struct BaseImpuesto {
    Decimal base, impuesto;
  };
  static BaseImpuesto baseImpuesto(const Decimal& valor, const Decimal& poriva, int inciva,
                                   const Decimal& porinc, int incinc);

  void TOTALIZAR_PRODUCTO();

 protected:
  // FRMPEDIDO is the same capture with zone and project boxes, the engine's
  // totals and lines changed in the grid: it adds its controls and rebinds
  // what differs.
  explicit FRMPEDIDO2(const char* nombre);

  void controles();
  void controlesLinea();
  void eventos();

  void abrir();
  virtual void cerrar();
  void CARGAR_CBOCOM();
  void CARGAR_CUENTAS_CAJA();
  void CARGAR_TIPOS_PAGO();
  void tipoElegido();
  void excluidoCambiado();
  void validarDia();
  void enfocado(const char* campo);
  void buscarMaestro();
  virtual void VALIDA_TERCERO();
  void VALIDA_SUCURSAL();
  void VALIDA_VENDEDOR();
  void VALIDA_ARTICULO();
  void datosEntrega();
  void datosPaciente();
  bool MODIFICAR_COMPROBANTE();

  std::int64_t crearCabeza(const std::optional<std::string>& proyecto = std::nullopt,
                           bool zonaYCentro = true);
  virtual bool chequearLinea(linea::FilaTmp& f);
  // The title of a line's missing-data message: here the check's own word
  // ("NUM", "TER", ...).
  virtual const char* tituloFaltante(const char* palabra) const { return palabra; }
  void limpiarLinea();
  bool ADICIONAR_REGISTRO();
  void MODIFICAR_REGISTRO();
  void MOSTRAR_DATOS_DETALLE();
  void ELIMINAR_REGISTRO_TABMOV();
  void filaGrilla(const linea::FilaTmp& f, std::int64_t idDet, const std::string& iddet,
                  const std::string& idven);
  virtual void TOTALIZAR_COMPROBANTE(const Decimal& valor, const Decimal& poriva, int inciva,
                                     const Decimal& porinc, int incinc, int signo);
  void LEGALIZAR();
  bool cargarLineasCotizacion(const std::vector<grabar::Fuente>& porCargar);
  void ACTUALIZAR_TABLAS();
  bool chequearGrabacion(const std::string& tipo);
  void IMPRIMIR_COMPROBANTE(const std::string& numero, std::uint32_t cabId,
                            const std::optional<grabar::Recibo>& recibo);

  static constexpr const char* kTituloCaptura =
      "Teskal - Valida Captura de Registros en Inventario";

  data::Connection conexion_;
  common::KeepAlive keepAlive_;
  std::string fecha_;  // yyyymmdd: the order date
  std::string campo_;  // the field kind last entered
  std::string tipo_;   // the chosen voucher type's code
  std::string item_;   // its list item
  bool numeraAuto_ = false;
  std::string impuestos_ = "000";  // the tax flags applied to the products checked
  bool cargando_ = false;
  bool cambio_ = false;  // a stored order opened for change, left as it was stored
  bool agregando_ = false;
  int filaActual_ = 0;
  std::string zona_, centro_;  // of the branch last checked
  std::string sucursalLeida_;  // that branch's code
  int lpSucursal_ = -1;        // and its price list (-1: no branch checked)
  // What the last customer check gave the delivery data.
  std::string dirCliente_, telCliente_, ciuCliente_;
  // The product last checked.
  bool sobremedidas_ = false, otrosPed_ = false;
  std::string familia_, ctaIva_;
  std::string validado_;         // the code that passed the product check in this line
  std::string archivo_;          // the legalisation work file
  std::string metodo_;           // the step the opening recorded last, for a failure's report
  bool lineasDeRutina_ = false;  // the save reads the lines through sp_totales_tmplinea
  // F7 gives the order date the year of TXTANO as well as the search.
  bool busquedaDaAno_ = false;
  // The quotation line each legalised work line came from, by its work id.
  std::map<std::int64_t, grabar::Fuente> fuentes_;
  // A new order's save token: every try of this capture carries it, so a
  // retry after a lost commit answer never stores the order twice.
  std::string token_;
};

}  // namespace teskal::sales
