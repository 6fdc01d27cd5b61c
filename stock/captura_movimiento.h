#pragma once
// The form the receipt and the issue captures (FRMENTRADA, FRMSALIDA) are
// built on: its connection, the capture's date and voucher type, the line
// entry's state and the preview's costs, and the steps that are the same in
// both: the header checks that store the header once passed, the line
// detail, the change and the removal of a line after they commit, the
// preview rebuilt from the lines, and the save's command. What each capture
// lays out, checks and writes of its own stays in it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/session/keep_alive.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"
#include "stock/captura_inventario.h"

namespace teskal::stock {

class CapturaMovimiento : public forms::Form {
 public:
  std::int64_t capturaId() const;

  // The attributes of the chosen voucher type, as its list item carries them.
  struct DatosTipo {
    std::string codigo;   // com_cod, 5 characters at most
    char controla = '0';  // '0': the number is typed
    std::string destino;  // "Nit", "Bodega" or "na"
    bool suc = false, cen = false, proy = false, contable = false;
  };

  // A voucher-type list item: code, "|", name and the attributes at fixed
  // positions; and the attributes read back from one.
  static std::string itemTipo(const std::string& cod, const std::string& nom, char controla,
                              const std::string& destino, int suc, int cen, int proy,
                              char contable);
  static DatosTipo leerItem(const std::string& item);
  // CboCom filled with the company's inventory voucher types (not purchases)
  // that `filtro`, a condition on mae_comprobantes, admits; an ordinary user
  // sees only those granted.
  static void cargarTipos(forms::Form& f, data::Connection& conexion, const char* filtro);

  // The voucher's total(s), rebuilt after every change of the lines.
  virtual void TOTALIZAR_COMPROBANTE() = 0;

  // ACTUALIZAR-TABLAS: the save of the capture, the printout and the closing.
  void ACTUALIZAR_TABLAS();

 protected:
  // The form `nombre` under `titulo`, of the captures' fixed size. `modulo`
  // ("ent", "sal") marks the capture's header row; `filas` are where its
  // dialogs leave a line's serials and lots.
  CapturaMovimiento(std::string nombre, const char* titulo, const char* modulo,
                    FilasDeDialogos filas);

  // The events both captures answer alike: closing, leaving, the voucher's
  // type, number and date, the counterpart's and the organisation's boxes,
  // the header's texts and account, the master search, the save, and the
  // product box's focus.
  void eventosCabecera();

  // The capture's header row goes, and its lines, serials and lots with it.
  void cerrar();
  // The year's auxiliary inventory accounts (the after a blank entry).
  void CARGAR_PUC();
  // Gregorian months; a month the desk could not have passed is refused too.
  void validarDia();
  void VALIDA_TERCERO();
  void VALIDA_SUCURSAL();
  void VALIDA_CENTRO();
  void VALIDA_PROYECTO();
  void buscarMaestro();
  void enfocado(const char* campo);

  std::int64_t crearCabecera();
  // The dialog rows of an entry that stops, or whose write failed.
  void descartarSeleccion();
  void MOSTRAR_DATOS_DETALLE();
  // A new line written in one transaction, then shown: the capture's header
  // on its first line, then `escribir` with the header's id and the line
  // linked in LblIdDet (it writes the line and answers its work row), and
  // the dialogs' rows copied to it. A database fault discards the dialogs'
  // rows and leaves the form as it was (false). Once committed, `poner` fills
  // the new grid row, the line's cost goes to the preview and the boxes are
  // cleared.
  bool agregarLinea(const std::function<std::int64_t(std::int64_t, std::int64_t)>& escribir,
                    const Decimal& costo, const std::string& codigo,
                    const std::function<void(int, std::int64_t)>& poner);
  // A Quorvantis label typed in the product box: the box takes the label's
  // product and the line's lot comes from the label (true).
  bool etiquetaEnCodigo();
  // The grid's line LblRow names loaded into the line boxes for its change
  // (none is refused under `titulo`): product, kinds, quantity, warehouse,
  // comment, its unit cost and value from the columns `colCosto` and
  // `colValor`, its product taken as checked and the row as the one under
  // change. The row (0: none), which entrarCambioLinea then opens.
  int cargarCambio(const char* titulo, int colCosto, int colValor);
  // The line under change rewritten: `leer` takes it from the boxes, with
  // its serials and lots picked again for its work row; `escribir` updates
  // that row in the one transaction of reescribirLinea, the dialogs' rows
  // copied after it; once committed, `poner` fills its grid row and the
  // change is over with the line's `costo` and `codigo` (which `leer` fills).
  void modificarLinea(const std::function<bool(std::int64_t)>& leer,
                      const std::function<void(std::int64_t, std::int64_t)>& escribir,
                      const std::function<void(int, std::int64_t)>& poner, const Decimal& costo,
                      const std::string& codigo);
  // The line under change rewritten in the grid row `fila` (its work row
  // committed): its cost in the preview, the totals, and the change over.
  void cambioGrabado(int fila, const Decimal& costo, const std::string& codigo);
  // The grid's current line removed once the user confirms (`sinFila`: no
  // line chosen), then the preview and the totals.
  void retirarRegistro(const char* sinFila, bool idSinFila);
  // The preview rebuilt from every line; `avisar` names the product of the
  // line just recorded, warned when it opens the blank-account row.
  void contabilizar(const std::string& avisar = {});
  // The product's inventory account, read once per capture.
  const std::string& cuenta(const std::string& codigo);

  virtual void limpiarLinea() = 0;
  // The line's serial and lot rows replaced by the dialogs' rows, which then
  // go, in the transaction that writes the line.
  virtual void copiarSeleccion(std::int64_t tmpId, std::int64_t idDet) = 0;
  virtual bool grabar() = 0;
  virtual void IMPRIMIR_COMPROBANTE() = 0;

  static constexpr const char* kTituloAdicion =
      "Teskal - Valida Captura de Registros en Inventario";
  static constexpr const char* kTituloCambio =
      "Teskal - Valida Modificación de Registros en Inventario";

  const char* modulo_;
  const FilasDeDialogos filas_;
  data::Connection conexion_;
  // A failure is told on every tick; after one the server raised, or a lost
  // connection, the form closes (a missing table ends the tick silently); a
  // fault found on this side is told with the whole error record.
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
  std::string fecha_;                       // the voucher's date, yyyymmdd
  std::string campo_;                       // the field last entered
  DatosTipo tipo_;                          // the chosen voucher type
  bool barras_ = false;                     // the line's lot comes in LINKAGE-BARRAS
  bool loteDeBarras_ = false;               // the line entry's lot is written from it
  bool adicionando_ = false;                // the grid is being filled: no line detail shown
  int filaCambio_ = 0;                      // the grid row under change
  std::string codigoArt_;                   // the product the check last accepted
  Decimal porIvaArt_;                       // and its VAT percent
  std::string tablaSer_, tablaLot_;         // the line entry's dialog keys, while it runs
  std::vector<Decimal> costos_;             // per grid line (row - 1): the cost the preview takes
  std::vector<std::string> cuentasVistas_;  // the preview's accounts, as first seen
  std::map<std::string, std::string> cuentas_;  // product: inventory account
  // Where TABMOV holds a line's warehouse and quantity.
  ColumnasLinea columnas_ = kColumnasSalida;
  std::string contexto_;  // the save step in progress
};

}  // namespace teskal::stock
