#pragma once
// Pieces the dialogs that pick an earlier document for a capture share
// (legalisation, invoicing of earlier documents, work orders): the menu,
// the lists to choose from, the caller's entry in LK-LEGALIZA and what goes
// back in it, the quantity check and the transfer file; and the frame of
// the two that take one document's pending lines.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/os/record_file.h"
#include "platform/records/decimal.h"
#include "platform/records/fields.h"

namespace teskal::sales::legaliza {

// What later documents took of a line (dt), or what came back of it, is
// kept in det_cantidad_leg unsigned, whatever the line's sign (issues are
// stored negative, orders and quotations positive), as the return's save and
// the invoices' marking store it. What is left of a line, with its sign:
inline constexpr const char* kPorLegalizar =
    "(dt.det_cantidad - SIGN(dt.det_cantidad) * dt.det_cantidad_leg)";

// A line is pending while something is left of it.
inline constexpr const char* kPendiente = "ABS(dt.det_cantidad) > dt.det_cantidad_leg";

// The test a list of delivery notes states for a pending line: the
// legalised quantity added to the line's (on a note's issue lines, what is
// left of it) or taken from it (true of every issue line, so the list holds
// the note while it is open, and its grid shows what is left).
enum class Prueba { Suma, Resta };
inline constexpr const char* pendientePor(Prueba p) {
  return p == Prueba::Suma ? "dt.det_cantidad + dt.det_cantidad_leg <> 0"
                           : "dt.det_cantidad - dt.det_cantidad_leg <> 0";
}

// The session's company.
long long empresa();

// A record's bytes `desde` (from 1) on: `valor` blank-filled or cut to `n`.
template <std::size_t N>
void escribirEn(records::Text<N>& campo, std::size_t desde, const std::string& valor,
                std::size_t n) {
  std::string d = campo.str();
  std::string v = valor.substr(0, n);
  v.resize(n, ' ');
  d.replace(desde - 1, n, v);
  campo = records::Text<N>(d);
}

// LK-LEGALIZA's bytes `desde` (from 1) on, as escribirEn writes them.
void escribir(std::size_t desde, const std::string& valor, std::size_t n);

// `v` in `n` digits, zero-filled; its last `n` when longer.
std::string digitos(long long v, int n);

// The dialog's menu: Archivo with Actualizar Tablas and Salir.
void menu(forms::Form& f);

// "Actualizar Tablas" from the menu runs `actualizar`; from the button it
// closes the dialog when `actualizar` succeeds; "Salir" closes it.
void botones(forms::Form& f, std::function<bool()> actualizar);

// Under the title `titulo`, the lists of the document's class (CboCom), its
// customer (Cbocli) and its number (Cbonum).
void listas(forms::Form& f, const char* titulo);

// CMD-SALVAR captioned "Actualizar Tablas" and the three lists in Courier
// New, as the legalisation dialogs have them.
void captionYFuente(forms::Form& f);

// The caller's year and transfer file from LK-LEGALIZA into `ano` and
// `ruta`; a year that is not four digits is told and the dialog closed. Then
// the dialog's connection; a failure is told.
bool abrir(forms::Form& f, data::Connection& conexion, int& ano, std::string& ruta);

// The company's document classes `condicion` admits (a condition on
// mae_comprobantes, of the dialog's own text) in CboCom, by name: each its
// code, " | " and its name, cut to `nombre` characters (0: the whole name).
void cargarTipos(forms::Form& f, data::Connection& conexion, const std::string& condicion,
                 std::size_t nombre = 60);

// The code of the class chosen in CboCom.
std::string tipoElegido(const forms::Form& f);

// A Cbocli entry: the third party's name in 1-50 and, out of sight, its id
// in 16 digits at 100-115.
std::string entradaCliente(const std::string& nombre, long long nit);

// The third parties in Cbocli, each as entradaCliente lays it out; their
// ids, in the list's order, in `ids`.
void cargarClientes(forms::Form& f, data::Connection& conexion, std::vector<long long>& ids);

// The id of the customer chosen in Cbocli; 0 for none.
long long clienteElegido(const forms::Form& f, const std::vector<long long>& ids);

// A document Cbonum offers: its header id, number, branch, project, seller
// and customer, and the year of its tables.
struct Documento {
  long long id = 0;
  std::string numero, sucursal, proyecto;
  long long vendedor = 0, cliente = 0;
  int ano = 0;
};

// What a Cbonum entry carries at its fixed positions: the number (1-18),
// the customer's name (20-69), the id (100-110), branch (120-124), seller
// (130-145) and customer id (150-165), then, by the dialog, the year of its
// tables (167-170) and the project (171-174).
enum class Entrada { SinAno, ConAno, ConAnoYProyecto };
std::string itemDocumento(const Documento& d, const std::string& nombre, Entrada entrada);

// The document chosen in Cbonum (`documentos` in the list's order) into
// `elegido`, its header id written in LK-LEGALIZA; false when none is chosen.
bool elegir(const forms::Form& f, const std::vector<Documento>& documentos, Documento& elegido);

// The chosen document back in LK-LEGALIZA for the caller: its class `tipo`,
// number, customer, branch, its project when `conProyecto`, and seller.
void escribirElegido(const std::string& tipo, const Documento& d, bool conProyecto);

// The row's quantity in `colCantidad` (the text being typed when that is the
// cell edited) against what it has in `colPendiente`, both by their size:
// above it, `mensaje` is told, the quantity goes back to 0 and the edit is
// refused (false).
bool cantidadValida(forms::Grid& g, forms::EventArgs& a, int colPendiente, int colCantidad,
                    const char* mensaje);

// A row added to `g` for a pending lot row (or line) that `rs` read, with
// det_cod, art_nombre, lot_lote, det_id and lot_id: its number, code, name
// and lot, what is pending of it, the quantity taken and whether it is
// marked, and the line's and lot row's ids (columns 0 to 8); the row answered.
int filaPendiente(forms::Grid& g, const data::Recordset& rs, const Decimal& pendiente,
                  const Decimal& cantidad, bool marcada);

// The records, in the file's layout, written under a name of their own and
// then renamed to `ruta`. A failure (a
// record that could not be laid out, none) leaves no file and, with
// `avisar`, is told with its file status.
bool escribirArchivo(const std::string& ruta, const os::KeyedLayout& formato,
                     const std::vector<std::optional<std::string>>& registros, bool avisar = true);

// The frame FRMLEGALIZA and FRMLEGALIZAVSTD (and their variants) share: the
// caller's year and file, the lists of classes, customers and documents,
// the chosen document and the events that tie them. Each reads its own
// documents and lines and writes its own file.
class Dialogo : public forms::Form {
 public:
  virtual void CARGAR_CBOCOM() = 0;
  void CARGAR_CBOCLI();
  virtual bool ACTUALIZAR_TABLAS() = 0;

 protected:
  explicit Dialogo(std::string nombre);

  // Under the menu: the lists (titled `titulo`), the save button at
  // `salvar`, and the grid TABMOV at `rejilla` under the caption `lineas`;
  // the events bound.
  forms::Grid& controles(const char* titulo, forms::Rect salvar, const char* lineas,
                         forms::Rect rejilla);

  // Cbonum and the documents emptied; false while no class is chosen.
  bool vaciarDocumentos();
  // A document query's values: the company, the class and, when there is
  // one, the customer.
  std::vector<data::Value> valoresDocumentos(long long cliente) const;
  // The documents `rs` read from the tables of `ano` offered in Cbonum: its
  // cab_id, cab_num, the branch in `sucursal`, cab_ven, cab_nit, TER_NOMBRE
  // and, when `conProyecto`, cab_proy; each entry laid out as `entrada`.
  void ofrecerDocumentos(data::Recordset& rs, const char* sucursal, bool conProyecto, int ano,
                         Entrada entrada = Entrada::SinAno);

  virtual void cargarDocumentos(long long cliente) = 0;
  virtual void elegirDocumento() = 0;
  virtual void validarCantidad(forms::EventArgs& a) = 0;

  data::Connection conexion_;
  int ano_ = 0;
  std::string ruta_, tipo_;
  std::vector<long long> clientes_;  // the ids of Cbocli's entries
  std::vector<Documento> documentos_;
  Documento elegido_;
  bool hayElegido_ = false;  // FRMLEGALIZAVSTD's: a document was chosen

 private:
  void abrirDialogo();
  void elegirComprobante();
};

}  // namespace teskal::sales::legaliza
