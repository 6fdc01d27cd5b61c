#pragma once
// FRMIMPOR, "Importación de Ordenes de Producción": the dispatches a batch
// plant reports in a workbook, turned into the system's production documents.
// FRMFAB's menu item "Importar ODP Velmoris" opens it. The reading
// (frmimpor_lectura.cpp), through the form's hidden spreadsheet control
// Excel1, loads the "Realizado" rows not yet imported, with the product
// named by their formula and the values kept provisionally for them; the
// user completes each row's product code and times and may keep them in
// tmp_fab_importa ("Salvar datos provisional"); the run
// (frmimpor_corrida.cpp) writes each coded row's documents in one unit of
// work of its own and tells how many remissions were imported and which were
// refused and why. The composition panel (frmimpor_composicion.cpp) shows the
// formula of the chosen row and its delivery.
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "common/documento/documento_inventario.h"
#include "common/forms/db_error_message.h"
#include "common/validacion/valart.h"
#include "platform/data/connection.h"
#include "platform/data/transaction.h"
#include "platform/forms/form.h"
#include "platform/records/decimal.h"

namespace teskal::common {
class HojaCalculo;
}

namespace teskal::plant {

// The window's database-error report, for its handlers and the run alike: a
// warning whose code word is 1 passed over, a missing table ended quietly, a
// failure of kind 1 told with its whole error record.
inline constexpr common::DbErrorReport kInformeImportacion{
    .passOverCode1 = true, .silentMissingTable = true, .wholeRecord = true};

// One statement of a handler: a warning whose code word is 1 is passed over
// and the handler goes on after it; any other failure goes to its caller.
template <class Paso>
void sinAviso(Paso&& paso) {
  common::runStep({.passOverCode1 = true}, paso);
}

// A row the run cannot import: its unit rolls back and the closing message
// lists it with this reason.
struct FilaRechazada {
  std::string motivo;
};

class FRMIMPOR : public forms::Form {
 public:
  // Columns of the composition grid TABMOV1.
  static constexpr int kCompCodigo = 0, kCompNombre = 1, kCompFormula = 2, kCompImportacion = 3,
                       kCompReal = 4;

  // Where the reading found the columns: workbook columns from 1, grid
  // columns from 0; -1 (0 for the workbook's) is a column not found.
  struct Columnas {
    int libroEstado = 0, libroRemision = 0, libroFormula = 0, ultimaLibro = 0;
    int id = -1, remision = -1, fecha = -1, hora = -1, nit = -1, idCliente = -1, idMixer = -1,
        metros = -1, codigo = -1, tipo = -1, salida = -1, llegada = -1, inicio = -1, fin = -1;
  };
  struct TipoComprobante {
    std::string codigo;  // blank: the company has none
    int controla = 0;    // 1: numbered from its com_prox
  };
  // The voucher types of a run and the transport product.
  struct Tipos {
    TipoComprobante orden, entrada, salida, remision;
    std::string transporte;
  };
  // A product as the run's documents write it (VALIDA-ARTICULO).
  struct Articulo {
    std::string codigo;
    ARTICULO_VAL_T datos;
    CUENTAS_ART_T cuentas;
    // A line of it with its VAT code, percentage and flag.
    common::LineaDocumento linea(int bod, const Decimal& cantidad, const Decimal& cosuni,
                                 const Decimal& total, const std::string& comenta) const;
    // Its stock's average cost in the warehouse up to `fecha`, four decimals
    // cut (TRAESALDO); the master cost when there is no stock.
    Decimal costoPromedio(data::Connection& conn, int fecha, int bodega) const;
  };

  // The documents of one grid row, inside the row's unit of work on the
  // form's connection: everything they write commits together or not at all.
  // A refusal throws FilaRechazada; a database failure its data::DbError.
  using DocumentosFila = std::function<void(FRMIMPOR&, int fila)>;
  // Tests put a stand-in for the documents; an empty one restores the form's.
  static void documentosDePrueba(DocumentosFila documentos);

  FRMIMPOR();

  const Columnas& columnas() const { return columnas_; }
  bool ocupado() const { return ocupado_; }
  int filaActual() const { return filaActual_; }
  const Decimal& metrosCubicos() const { return metros_; }
  const Tipos& tipos() const { return tipos_; }
  int bodegaTerminado() const { return bodegaTerminado_; }
  int bodegaMaterias() const { return bodegaMaterias_; }
  data::Connection& conexion() { return conexion_; }
  // The text of the row's cell under a mapped column (blank when unmapped).
  std::string celda(int fila, int columna) const;
  // The cell as the grid shows it, through its column's format.
  std::string mostrada(int fila, int columna) const;
  // A "NIT" cell's tax id: its digits before the first underscore (the
  // last 18); 0 when they are no number.
  static long long nitDeCelda(const std::string& texto);

  // The company's product `codigo` with its accounts of the current year;
  // unknown, FilaRechazada. With `cuentaInventario` the row posts its
  // inventory account, so a product without one refuses the row too.
  Articulo VALIDA_ARTICULO(const std::string& codigo, bool cuentaInventario = true);

  // A dispatch row as its documents read it; a cell they cannot take
  // refuses the row (FilaRechazada).
  struct Despacho {
    int fecha = 0;         // yyyymmdd, from the "Fecha" cell
    std::string numero;    // the remission's first 18 characters
    std::string remision;  // its first 20
    long long nit = 0;     // the "NIT" cell up to its underscore
    std::string codigo;    // "CodigoTeskal"
    Decimal metros;        // "MetrosCubicos", four decimals, never 0
    std::string cliente;   // "idCliente", 100 characters
    std::string mixer;     // "IdMixer"
  };
  Despacho despacho(int fila);
  // What the documents of a row hand on to the later ones: made anew for
  // every row, so no row reads what the one before left.
  struct Trabajo {
    Decimal costo;                     // the total (negative), the entry's (positive)
    common::DocumentoGrabado entrada;  // the finished-product entry, whose number the voucher takes
    std::string inicio;                // "Hora Inicio" as the times kept it
  };
  // Each document of the row in the unit `tx`, in the run's order.
  common::DocumentoGrabado CREAR_ODP(data::Transaction& tx, const Despacho& d);
  common::DocumentoGrabado CREAR_SMP(data::Transaction& tx, const Despacho& d, Trabajo& t);
  common::DocumentoGrabado CREAR_EPT(data::Transaction& tx, const Despacho& d, Trabajo& t);
  common::DocumentoGrabado CREAR_REM(data::Transaction& tx, const Despacho& d);
  void ACTUALIZAR_FAB_IMPORTA(int fila, Trabajo& t);
  common::ComprobanteGrabado CONTABILIZAR_EDP(data::Transaction& tx, const Despacho& d,
                                              const Trabajo& t);
  // None (cabId 0) when the row charges no mixer time.
  common::DocumentoGrabado CREAR_REM_MIXER(data::Transaction& tx, int fila, const Despacho& d,
                                           const Trabajo& t);
  // The seven documents of the row (the run's own, which the tests' stand-in
  // may call).
  void documentosDespacho(data::Transaction& tx, int fila);
  // The unit of work of the row the run is writing (null between rows).
  data::Transaction* unidad() { return unidad_; }

 private:
  void abrir();
  void CARGAR_BODEGAS();
  // The reading (frmimpor_lectura.cpp).
  void leerLibro();
  void encabezados(const common::HojaCalculo& hoja);
  void filas(const common::HojaCalculo& hoja);
  void SACAR_TMP_XLS(int fila);
  void ADICIONAR_REGISTRO();
  void despuesDeEditar(int fila, int col);
  void salvarProvisional();
  // The run (frmimpor_corrida.cpp).
  void actualizarTablas();
  void IMPORTA_VELMORIS();
  bool SACAR_TIPOS_COMPROBANTES();
  void documentos(int fila);
  // A document through the inventory kernel, its refusals as the row's.
  common::DocumentoGrabado grabar(data::Transaction& tx, const common::Documento& doc);
  // A line of the account grid TABMOV3: the amount added to the line of the
  // account on the side named (the other side 0), or a new line; a zero
  // amount too, on its side.
  enum class Lado { Debito, Credito };
  void acumular(const std::string& cuenta, Lado lado, const Decimal& valor);
  // The panel (frmimpor_composicion.cpp): the handler tells a failure; the
  // run's own call throws it.
  void MOSTRAR_COMPOSICION();
  void componer(int fila);

  data::Connection conexion_;
  std::string archivo_;
  Columnas columnas_;
  bool ocupado_ = false;
  const char* paso_ = "";  // the step a database failure is told under
  int filaActual_ = 0;
  Decimal metros_;
  Tipos tipos_;
  int bodegaTerminado_ = 0, bodegaMaterias_ = 0;
  data::Transaction* unidad_ = nullptr;
  // The products a row's unit of work has checked, by code: its order,
  // entry and delivery note write the same product.
  std::map<std::string, Articulo> articulosFila_;
  std::string pasoDocumento_;  // the kernel's step, which paso_ points into
};

}  // namespace teskal::plant
