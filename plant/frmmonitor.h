#pragma once
// FRMMONITOR, "Monitor pedidos y órdenes de producción": the customer-order
// lines of one product family on their way through its production states,
// which FRMFAB's monitor button opens with the calendar's date in
// LINKAGE-FRMMOVCAP. The lines are filtered by delivery dates, production
// group, order number and the family's list parameters (sp_monitor_produccion),
// coloured by their state and hidden where the user does not follow that
// state; the state panel shows or hides the lines of one state. The
// raw-material grid takes lots of a searched material (sp_consulta_mplotesdisp)
// and the quantities really used, checked against each lot's balance. The
// save makes a production order of the marked lines not yet in production
// and advances each marked line to its next state, posting the lines that
// finish (frmmonitor_avance.cpp, plant/avance_produccion.h).
//
// The opening closes the form, with its message, when the company lacks the
// raw-material entry or issue type; a list or type reading that fails is
// told and ends the opening, the form left open.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "plant/avance_produccion.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::plant {

class FRMMONITOR : public forms::Form {
 public:
  static constexpr int kSlots = 15;
  // The state of a slot that holds none, and of a finished line.
  static constexpr long long kSinEstado = 999999;
  // Columns of TABMOV read by name.
  static constexpr int kColId = 0, kColTipo = 1, kColNumero = 2, kColFecha = 3, kColCodigo = 6,
                       kColCantidad = 8, kColEstado = 9, kColMarcar = 12, kColFiltro = 19,
                       kColIdCab = 20, kColPintadas = 20;
  // Columns of TABMP.
  static constexpr int kMpCodigo = 0, kMpFormula = 2, kMpReal = 3, kMpLote = 4, kMpSaldo = 6,
                       kMpValidaReal = 9, kMpValidaLote = 10;

  FRMMONITOR();

  // The working fields, as the procedures left them.
  int minutosRefresco() const { return minutosRefresco_; }
  int contadorMinutos() const { return contadorMinutos_; }
  int fechaTrabajo() const { return fechaTrabajo_; }
  const std::string& txtFecha() const { return txtFecha_; }
  int bodegaPt() const { return bodegaPt_; }
  int bodegaProceso() const { return bodegaProceso_; }
  int bodegaMp() const { return bodegaMp_; }
  const std::string& tipoOdp() const { return tipoOdp_; }
  const std::string& tipoEdp() const { return tipoEdp_; }
  const std::string& tipoSdp() const { return tipoSdp_; }
  const std::string& tipoEntradaMp() const { return tipoEntradaMp_; }
  long long idParametroEstado() const { return idParametroEstado_; }
  // The value list of each row of TABCBOX (a blank item first, "|" between).
  const std::vector<std::string>& opcionesFiltro() const { return opciones_; }
  const std::array<long long, kSlots>& estadosPanel() const { return codEstadoBoton_; }

  // A line's state as the panel reads its "Estado": "Activo" and "Factura"
  // (not yet in production) and anything that is not a number are 0; a
  // number without its decimals and sign.
  static long long estadoDeTexto(const std::string& texto);

 private:
  int anoTrabajo() const { return fechaTrabajo_ / 10000; }
  void ponerAnoTrabajo(int ano) { fechaTrabajo_ = ano * 10000 + fechaTrabajo_ % 10000; }
  // The code of the family chosen in cbofam, from its item's positions.
  std::string familiaElegida();
  std::string grupoElegido() const;
  void mostrarAvance(int fila, const EstadoSiguiente& siguiente);
  void controles();
  void eventos();
  void abrir();
  bool tiposDeProduccion();
  bool cargarBodegas();
  bool CARGAR_FAMILIAS();
  void cambioFamilia();
  // false when the list's query failed (told)
  bool MOSTRAR_FILTROS();
  bool CARGAR_GRUPOS();
  void MOSTRAR_ESTADOS();
  void MOSTRAR_PEDIDOS();
  void COLOREAR_FILA(int fila);
  void porEstado(long long estado, bool mostrar);
  void clicEstado(int slot);
  void clicBotonEstado(int slot);
  void tickTimer();
  void cambioIntervalo();
  void verPedido();
  void avanzar();
  // The raw-material grid (frmmonitor_mp.cpp).
  void teclaMp(int tecla, int shift);
  void MOSTRAR_FORMULA(const std::string& codigo, int bodega, const Decimal& cantidad,
                       bool aCentavos);
  void AGREGAR_LOTE_MP(const std::string& codigo, const std::string& nombre,
                       const std::string& lote, const std::string& fecprod,
                       const std::string& fecven, const Decimal& disponible, const Decimal& costo,
                       const Decimal& cantidad, bool aCentavos);
  void RESALTAR_CANT_REAL(int hasta);
  void validarCantidadReal(int fila, int col);
  // The marking and the save (frmmonitor_avance.cpp).
  void marcarLinea(int fila);
  void MOSTRAR_MATERIAS_PRIMAS(const std::string& producto, const Decimal& cantidad, bool porLotes,
                               long long estado);
  void RETIRAR_MATERIAS_PRIMAS(const std::string& producto, const Decimal& cantidad, bool porLotes,
                               long long estado);
  PanelEstados panelEstados();
  bool VALIDAR_EXISTENCIAS_MP(const std::string& producto, const Decimal& cantidad);
  void REGISTRAR_CONSUMO_MP(const std::string& producto, const Decimal& cantidad,
                            std::vector<ConsumoLinea>& consumos, std::map<int, Decimal>& reales);
  bool consumoPorPeso(const Decimal& peso, const Decimal& cantidad,
                      std::vector<ConsumoLinea>& consumos);
  bool CREAR_ODP();
  void PROCESAR_AVANCE_PRODUCCION();

  data::Connection conexion_;
  bool listo_ = false;  // the opening has filled the lists
  int minutosRefresco_ = 0;
  int contadorMinutos_ = 0;
  // yyyymmdd; its first four digits are the working year, which a list
  // reload replaces alone.
  int fechaTrabajo_ = 0;
  std::string txtFecha_;  // yyyy/mm/dd
  std::string fecDesde_, fecHasta_;
  int bodegaPt_ = 0, bodegaProceso_ = 0, bodegaMp_ = 0;
  std::string tipoOdp_, tipoEdp_, tipoSdp_, tipoEntradaMp_;
  int controlaOdp_ = 0;
  std::string codFamilia_;
  long long idParametroEstado_ = 0;
  std::vector<std::string> opciones_;
  std::array<long long, kSlots> codEstadoBoton_{};
  int filaSeleccionada_ = 0;
  Decimal cantidadFila_;
  std::string numeroOdp_;  // of the last order the save made
};

}  // namespace teskal::plant
