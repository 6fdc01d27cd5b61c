#pragma once
// FRMMOVCAP, "Captura/Modifica Comprobantes de Movimiento Contable": one
// accounting voucher captured line by line, new, copied from a stored one or
// changed. The caller fills LINKAGE-FRMMOVCAP and waits until it closes.
//
// The lines live in the capture's work rows (tmp_cabeza, tmp_detalle) while
// the user works, so a capture never stored can be resumed at the next
// opening; closing deletes the work header and with it its lines.
#include <memory>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/token_grabacion.h"
#include "common/session/keep_alive.h"
#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/objects/object.h"
#include "platform/records/decimal.h"

namespace teskal::ledger {

class FRMMOVCAP : public forms::Form {
 public:
  FRMMOVCAP();

  // The voucher date the form works with, yyyymmdd.
  const std::string& fecha() const { return fecha_; }
  std::int64_t capturaId() const;

 private:
  void controles();
  void controlesLinea();
  void rejilla();
  void menus();
  void eventos();

  void abrir();
  void cerrar();
  void CARGAR_CBOCOM();
  long long capturasPendientes();
  void ELIMINAR_TEMPORAL();
  void CARGAR_TEMPORALES();
  void CALCULA_TOTAL_COMP();
  void MOSTRAR_DATOS_DETALLE();
  std::string nombreDe(const std::string& sql, std::initializer_list<data::Value> params,
                       const char* faltante);

  void bloquearDia(bool bloqueado);
  void tipoElegido();
  void validarTipo();
  void validarNumero();
  void validarDia();
  void sinFila();

  void lineaEnfocada(const char* codigo);
  void abrirGrupo(std::initializer_list<const char*> controles, bool abierto);
  bool validar(const char* metodo, const objects::Args& args, records::Text<1>& valido,
               common::Mensaje& mensaje);
  void VALIDA_CUENTA();
  void VALIDA_MAESTRO(const char* codigo);
  void CALCULAR_BASEPOR();

  // Saving and printing (frmmovcap_grabar.cpp).
  void salvarDesdeBoton();
  void ACTUALIZAR_TABLAS();
  // After the voucher is stored (`averiguado`: found by its token after a
  // lost answer): the number shown, the printout offered, the form closed.
  void guardado(bool averiguado, const common::ComprobanteGrabado& grabado, const std::string& tipo,
                int fecha);
  bool VERIFICAR_EXISTE_NUM(const std::string& tipo, const std::string& numero, int ano,
                            bool& repetido);
  // "... ya existe ... Desea grabar de todas formas ?": true on Yes.
  bool preguntarRepetido(const std::string& fecha);
  bool IMPRIMIR(std::uint32_t id, const std::string& tipo, const std::string& numero, int fecha);
  bool esCambio() const;
  void retomarCambio(std::int64_t captura, std::uint32_t movId, int ano);

  data::Connection conexion_;
  // A failure the server reports is told and ends the capture, its work header
  // removed as on closing; short code 1 and a missing table are passed over.
  common::KeepAlive keepAlive_{*this,
                               "KeepAlive",
                               conexion_,
                               {.routine = "sp_keepalive",
                                .answer = {},
                                .reopened = {},
                                .failure = common::KeepAliveFailure::CloseOnServerError,
                                .wholeErrorRecord = true}};
  std::unique_ptr<objects::Object> validador_;  // MASTERCHECK.CLSVALMAE
  std::string fecha_;                           // W-FECHA
  std::string modulo_ = "conta";                // W-MODULO
  std::string campo_;                           // the entry field last focused
  bool adicionando_ = false;                    // W-ADICIONANDO
  bool validandoCuenta_ = false;
  int clicsSalvar_ = 0;
  bool salvando_ = false;
  // A resumed capture of a change: the stored voucher's id and year.
  std::uint32_t movId_ = 0;
  int movAno_ = 0;
  // A new voucher's save token, from its first try until it is stored, with
  // the type and date that try saved.
  common::TokenGrabacion intento_;
  std::string tipoIntento_;
  int fechaIntento_ = 0;

  // --- Lines added, changed, removed and taken back; a stored voucher loaded
  // for change or copy; the Edit menu.
  //
  // A line as the entry fields give it, checked, and as the grid and the work
  // rows take it.
  struct Linea {
    std::string cuenta, sucursal, centro, proyecto, concepto;
    std::int64_t tercero = 0;
    bool terceroVisible = false;  // the third party shows in the grid
    Decimal debito, credito;
    int siDoc = 0, siBas = 0, siBco = 0;
    std::string docTipo, docNum, docFecha;  // due date, yyyy/mm/dd
    Decimal base, porcentaje;
    std::string bcoTipo, bcoNum, bcoFecha;  // payment date, yyyy/mm/dd
    std::int64_t idLineaGuardada = 0;       // lmov_id of the stored line, 0 for none
  };
  // W-REGISTRO-ANTERIOR: the last line added, changed or loaded.
  struct RegistroAnterior {
    std::string cuenta, sucursal, centro, proyecto, concepto;
    std::int64_t tercero = 0;
    Decimal valor;
  };

  void MODIFICAR_MOVIMIENTO();
  void ADICIONAR_REGISTRO();
  void MODIFICAR_REGISTRO();
  void ELIMINAR_REGISTRO_FLEXGRID();
  void MOSTRAR_CAMPOS_ROW();
  void filaDobleClic();
  bool leerLinea(Linea& l);
  std::string fechaDeCampo(const char* campo);
  // The line's grid row. A fresh row of a stored voucher (`soloMarcadas`)
  // shows the control document, base and bank parts only where the account
  // asks for them; a typed line shows them all.
  void escribirFila(int fila, const Linea& l, bool soloMarcadas = false);
  void crearCabecera(std::int64_t movId, int movAno);
  std::int64_t guardarLineaTmp(std::int64_t captura, const Linea& l);
  void limpiarCampos();
  void buscarEnMaestros();
  void buscarDocumento();
  void copiarDatoAnterior();
  void copiarConTecla(forms::EventArgs& a);
  void traerDiferencia();

  RegistroAnterior anterior_;
};

}  // namespace teskal::ledger
