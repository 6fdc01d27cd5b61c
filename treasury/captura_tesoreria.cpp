/*
 * Keeps the state a treasury capture shares between its boxes and its work rows in the database.
 * The box TxtTmpId carries the id of the work header in tmp_cabeza: zero until a first line is
 * stored, then reused by each later line, and set back to zero when the header is deleted. Before
 * a save, the voucher number is looked up unless the save itself is to give it. Steps leave their
 * name in contexto_, which a failure message can then quote.
 */
#include "treasury/captura_tesoreria.h"

#include <string>
#include <string_view>

#include "common/comprobante/comprobante_contable.h"
#include "common/forms/db_error_message.h"
#include "common/report/imprimir_documento.h"
#include "common/session/session_records.h"
#include "common/text/list_items.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "treasury/frmrdc_textos.h"
#include "treasury/textos_impresion.h"
#include "treasury/tipos_tesoreria.h"

namespace teskal::treasury {

using namespace forms;
using common::sinBlancosFinales;

CapturaTesoreria::CapturaTesoreria(std::string nombre, const char* modulo, Lado lado,
                                   const char* concepto, std::string* campo, bool esRecibo)
    : Form(std::move(nombre)),
      keepAlive_(
          *this, "KeepAlive", conexion_,
          {.routine = "sp_keepalive",
           .answer = {},
           .reopened = {},
           .failure = common::KeepAliveFailure::CloseOnServerError,
           .columns = esRecibo ? std::vector<std::string>{} : std::vector<std::string>{"activa"},
           .lostClosesForm = true,
           .onlyLossCloses = true,
           .reopenClosed = false,
           .stepNamed = [this](const std::string& paso) { contexto_ = paso; },
           .whileMessageShown = esRecibo}),
      campo_(campo ? *campo : campoPropio_),
      modulo_(modulo),
      lado_(lado),
      concepto_(concepto) {}

// Keeps the last four digits, so 12024 reads as 2024 and the year times 10000 still fits a
// yyyymmdd date.
int CapturaTesoreria::anio() const {
  return static_cast<int>(text("TXTANO").value().toInt64() % 10000);
}

bool CapturaTesoreria::VALIDA_EXISTE_NUMERO() {
  contexto_ = "VERIFICAR-EXISTE-NUM";
  // Cleared before each look-up: ACTUALIZAR_TABLAS reads it after a false answer to tell a failed
  // query from a refused number.
  numeroFallo_ = false;
  // The year typed replaces the date's own, month and day kept: 20240405 with 2025 in the box
  // becomes 20250405.
  fecha_ = anio() * 10000 + fecha_ % 10000;
  return numeroLibre(*this, conexion_, anio(), numeroRepetido_, true, &numeroFallo_);
}

bool CapturaTesoreria::numeroParaGrabar() {
  if (!cambio_ && check("ChkNumAuto").value() == 1 &&
      common::sinBlancosFinales(text("TxtNum").text()).empty())
    return true;
  return VALIDA_EXISTE_NUMERO();
}

// A number the save gives is shown on a transparent box, a typed one (and a
// stored voucher's) on an opaque one.
void CapturaTesoreria::elegirTipo() {
  tipoElegido(*this, cambio_);
  text("TxtNum").setTransparent(!cambio_ && check("ChkNumAuto").value() == 1);
}

long long CapturaTesoreria::temporal() const {
  return text("TxtTmpId").value().toInt64() % 100000000000LL;
}

// A failure the form reports and survives; true when it was reported.
bool CapturaTesoreria::reportarFalla(const char* metodo, const std::exception& e,
                                     const char* titulo) {
  const auto* db = dynamic_cast<const data::DbError*>(&e);
  if (db) {
    if (titulo) {
      // A payment row's failure: the standard message, "pago " before the step.
      constexpr std::string_view kInicio = "Se generó error en el Método ";
      std::string texto = data::errorMessage(metodo, *db);
      // The position is counted in bytes from kInicio, so this holds only while errorMessage opens
      // with that same text; on a shorter text insert would throw.
      texto.insert(kInicio.size(), "pago ");
      msgBox(texto, titulo, mb::kCritical);
    } else {
      common::reportDbError(metodo, *db);
    }
    return true;
  }
  msgBox(std::string("Se generó error en el Método ") + metodo + "-  Error Id." + e.what(),
         titulo ? titulo : common::kTituloBaseDatos, mb::kCritical);
  return true;
}

// Stores one line through `escribir`, which receives the work header's id and returns the line's.
// Header and first line go in one unit of work, so a line that fails leaves no header without
// lines. Returns 0 after a failure already told, which ADICIONAR_REGISTRO takes as nothing stored.
long long CapturaTesoreria::guardarFila(bool conTerceroYConcepto, const char* titulo,
                                        const std::function<long long(long long)>& escribir,
                                        bool nombraPasos) {
  long long captura = temporal();
  // Decided before the work starts, since `captura` is no longer zero once the header is inserted.
  const bool nueva = captura == 0;
  long long id = 0;
  const char* paso = "ADICIONAR-A-CABTEMPO";
  // Without nombraPasos contexto_ stays as the caller set it, and the failure message quotes that
  // instead of the step.
  const auto empieza = [&](const char* nombre) {
    paso = nombre;
    if (nombraPasos) contexto_ = nombre;
  };
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction&) {
      // Read from the box again, not kept from outside: were this body run a second time, an id
      // from an undone insert would not pass for a stored header.
      captura = temporal();
      empieza("ADICIONAR-A-CABTEMPO");
      if (captura == 0) {
        conexion_.execute(
            "INSERT INTO tmp_cabeza (tmp_empresa, tmp_modulo, tmp_usuario, tmp_comp, tmp_numero, "
            "tmp_fecha, tmp_nit, tmp_conc) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {static_cast<long long>(linkageEmpresa().codigo.value()), std::string(modulo_),
             linkageUsuario().usuario.trimmed(),
             sinBlancosFinales(combo("CboCom").selectedCode().substr(0, 5)), text("TxtNum").text(),
             rdc::fechaTexto(fecha_),
             conTerceroYConcepto
                 ? text("TxtRecDe").value().abs().truncate(0).toInt64() % 100000000000000LL
                 : 0LL,
             conTerceroYConcepto && *concepto_ ? text(concepto_).text() : std::string()});
        // Taken before `escribir` runs, because an insert there could replace the connection's
        // last identity.
        captura = static_cast<long long>(conexion_.lastIdentity());
      }
      empieza("ADICIONAR-A-DETTEMPO");
      id = escribir(captura);
    });
  } catch (const std::exception& e) {
    reportarFalla(nombraPasos ? paso : contexto_.c_str(), e, titulo);
    return 0;
  }
  // Only after the work succeeded: a failure leaves the box at zero and the type and number open,
  // so the next try inserts the header again. From here on both are locked, as the header already
  // holds them.
  if (nueva) {
    text("TxtTmpId").setText(std::to_string(captura));
    combo("CboCom").setEnabled(false);
    text("TxtNum").setEnabled(false);
  }
  return id;
}

void eliminarTemporal(forms::Form& f, data::Connection& conexion, long long captura) {
  if (captura == 0 || !conexion.isOpen()) return;
  try {
    conexion.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {captura});
    // Reached only when the delete went through; after a failure the id stays in the box, and the
    // caller still goes on, as cerrarGuardado does to close the form.
    f.text("TxtTmpId").setText("0");
  } catch (const data::DbError& e) {
    common::reportDbError("ELIMINAR-TEMPORAL", e);
  }
}

void imprimirRecibo(forms::Form& f, long long idComprobante, const std::string& tipo,
                    const std::string& numero, int fecha) {
  common::imprimirComprobante("IMPMOVRDC", linkageEmpresa().codigo.value(), tipo, numero,
                              static_cast<unsigned long long>(fecha),
                              static_cast<unsigned long long>(idComprobante),
                              common::Logo::Registro, textosImpresion(arranqueTesoreria(f)));
}

}  // namespace teskal::treasury
