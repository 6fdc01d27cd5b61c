#pragma once
// The frame of the voucher correction tools (FRMCAMSUC, FRMHABREM,
// FRMCAMVEND, FRMCAMCTA, FRMCAMEST, FRMCAMFEC): a year, a voucher type of the
// member's kinds and one voucher of that type from the year's headers; the
// member's new value; a confirmation, the member's checks, then its change in one unit of
// work, with the voucher read again and locked, its accounting period
// checked and the rows it touched counted. A change that matched no row
// (no voucher chosen, one gone meanwhile) writes nothing and ends with the
// success as any other. Another year refills the types and leaves the
// vouchers listed, unless the member empties them.
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "erp/cierres/ano_herramienta.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"

namespace teskal::erp {

inline constexpr const char* kTituloValidaDatos = "Teskal - Valida datos";
inline constexpr const char* kTituloConfirmaCambio = "Teskal - Valida proceso";
inline constexpr const char* kTituloResultadoCambio = "Teskal - Resultado Proceso";
inline constexpr const char* kConfirmaCambio =
    "Está seguro de realizar los cambios sobre las tablas de movimiento ?";
inline constexpr const char* kCambioExitoso = "El proceso se ha ejecutado con éxito";
inline constexpr const char* kAnoCero = "El año de los movimientos debe ser diferente de 0";
inline constexpr const char* kSinTipo =
    "Debe seleccionar un tipo de comprobante para filtrar movimientos";

// A change refused inside its unit of work: the unit is rolled back and the
// text shown with the stop icon.
class CambioRechazado : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The number typed in an id box as the box reads it ("800,100,200"): its
// whole part without sign, the last 14 digits; 0 when empty, nothing when
// the text is no number.
std::optional<long long> idDigitado(const std::string& texto);

// The text without its blanks at either end.
std::string recortado(const std::string& s);

// A date or date-time column as the tools list it, at most `ancho`
// characters: as the server gives it in the installation's date order
// (LINKAGE-FORMATO-FEC); with "DMA" its date turned year first (FORMAFEC),
// with any other order as read.
std::string fechaListada(data::Recordset& rs, const char* columna, std::size_t ancho);

// What a change did: the rows its statements touched.
struct Cambio {
  std::uint64_t filas = 0;
};

// Runs `cambio` in one unit of work and tells the user the outcome: a
// refusal, the standard database message, or the success (a change that
// touched nothing too). True only after the success. `paso`, when given, names the step the change
// had reached in the database message; otherwise it is "PROCESO-CAMBIO".
// `informe` is how the form words that message.
bool aplicarCambio(data::Connection& conn, const std::function<Cambio()>& cambio,
                   const std::string* paso = nullptr, const common::DbErrorReport& informe = {});

class CorreccionComprobante : public forms::Form {
 public:
  // A voucher's header as a change reads it again.
  struct Cabeza {
    std::uint32_t id = 0;
    int fecha = 0;
    std::string valor;
  };

 protected:
  // `tipos` is the condition of the member's voucher types after the
  // company's, on mae_comprobantes (fixed text, no outside value).
  CorreccionComprobante(std::string name, std::string caption, std::string tipos);

  // The member's voucher list: the items of the year's vouchers of the type.
  virtual std::vector<std::string> comprobantes(int ano, const std::string& tipo) = 0;
  // A voucher was chosen (its item).
  virtual void elegido(const std::string& item) { (void)item; }
  // The member's checks of its own boxes after the question; false after
  // showing the refusal.
  virtual bool revisar(int ano) {
    (void)ano;
    return true;
  }
  // The change, inside the unit of work; throws CambioRechazado to refuse.
  // With no voucher chosen (`item` blank) it touches nothing.
  virtual Cambio cambiar(int ano, const std::string& tipo, const std::string& item) = 0;
  // The member's boxes blanked after a change.
  virtual void limpiar() {}

  // Lays out the frame's controls, the date box named `fecha`; the member's
  // own go below `alto`.
  void dibujarMarco(int ancho, int alto, const char* fecha = "txtfecha");
  // The headers of a type and number in the year's inventory and sales
  // (movinv_cab_) or accounting (movctb_cab_) table, locked for the change:
  // their id, date (yyyymmdd) and the value of `columna` (the code's own).
  std::vector<Cabeza> cabezasInventario(int ano, const std::string& tipo, const std::string& numero,
                                        const char* columna);
  std::vector<Cabeza> cabezasContables(int ano, const std::string& tipo, const std::string& numero,
                                       const char* columna);
  // The accounting vouchers of a type as the state and date members list
  // them: the number in characters 1 to 20, the date (fechaListada) in 100 to 109.
  std::vector<std::string> comprobantesConFecha(int ano, const std::string& tipo);
  // Refuses the change when the month of `fecha` (yyyymmdd) takes no postings.
  void periodoAbierto(int fecha);
  // Characters [desde, desde + largo) of `item` (0-based), blanks trimmed.
  static std::string campo(const std::string& item, std::size_t desde, std::size_t largo);

  data::Connection conexion_;
  std::uint32_t empresa_ = 0;
  // Set by a member whose voucher items hold ids of the list's year: the
  // vouchers go when the year changes.
  bool vaciarListaConAno_ = false;

 private:
  void abrir();
  void cerrar();
  void cambioAno();
  void MOSTRAR_CBOTIP();
  void MOSTRAR_CBONUM();
  void aceptar();
  void PROCESO_CAMBIO(int ano);

  std::string tipos_;
  std::string fecha_;  // the date box, source of the first year
  int anoLista_ = 0;   // the year the voucher list reads
};

}  // namespace teskal::erp
