// The import run: the four voucher types and the two warehouses first, then
// every grid row with a product code as one unit of work holding all its
// documents. A row refused or failed rolls back alone and the run goes on;
// a run with refusals closes listing the refused ones with their reasons
// under "Revise estas filas:".
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/validacion.h"
#include "plant/frmimpor.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr const char* kTituloCorrida = "Teskal - Importación de información";

FRMIMPOR::DocumentosFila& documentosPrueba() {
  static FRMIMPOR::DocumentosFila documentos;
  return documentos;
}

long long empresaCorrida() { return static_cast<long long>(linkageEmpresa().codigo.value()); }

}  // namespace

void FRMIMPOR::documentosDePrueba(DocumentosFila documentos) {
  documentosPrueba() = std::move(documentos);
}

void FRMIMPOR::actualizarTablas() {
  if (grid("TABMOV").rows() <= 1) return;
  button("CMD-SALVAR").setEnabled(false);
  IMPORTA_VELMORIS();
}

void FRMIMPOR::IMPORTA_VELMORIS() {
  // The hourglass from the voucher types on: it stands while a missing
  // warehouse is told and the list takes the focus, and is back to normal
  // before the closing message. The button stays disabled whatever the end:
  // a new reading enables it.
  std::optional<BusyPointer> espera(std::in_place);
  if (!SACAR_TIPOS_COMPROBANTES()) return;
  const auto rehusar = [&](const std::string& texto, const char* lista) {
    msgBox(texto, kTituloCorrida, mb::kExclamation);
    combo(lista).setFocus();
    espera.reset();
  };
  const std::string terminado = combo("cbobode").text();
  if (common::enBlanco(terminado))
    return rehusar("Debe seleccionar una Bodega para dar ingreso a los productos fabricados",
                   "cbobode");
  const std::string materias = combo("cbobods").text();
  if (common::enBlanco(materias))
    return rehusar("Debe seleccionar una Bodega para dar salida a las materias primas necesarias",
                   "cbobods");
  bodegaTerminado_ = std::atoi(terminado.substr(0, 4).c_str());
  bodegaMaterias_ = std::atoi(materias.substr(0, 4).c_str());

  auto& g = grid("TABMOV");
  std::vector<std::string> rechazadas;
  {
    for (int fila = 1; fila < g.rows(); ++fila) {
      // A dispatch without its product stays in the grid for its code and a
      // later run.
      if (common::enBlanco(celda(fila, columnas_.codigo))) continue;
      ocupado_ = true;
      g.setRow(fila);
      ocupado_ = false;
      std::string motivo;
      try {
        data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
          unidad_ = &tx;
          articulosFila_.clear();
          grid("TABMOV3").setRows(1);
          paso_ = "MOSTRAR-COMPOSICION";
          componer(fila);
          documentos(fila);
        });
        unidad_ = nullptr;
      } catch (const FilaRechazada& r) {
        motivo = r.motivo;
      } catch (const data::DbError& e) {
        // Told at once in the standard box; the row is rolled back and the
        // closing summary lists it, so a failure never ends in "éxito".
        common::reportDbError(kInformeImportacion, paso_, e);
        motivo = data::errorMessage(paso_, e);
      }
      unidad_ = nullptr;
      // The next row's lines start from an empty account grid.
      grid("TABMOV3").setRows(1);
      if (!motivo.empty())
        rechazadas.push_back(common::cortar(celda(fila, columnas_.remision), 25) + ": " + motivo);
    }
  }
  espera.reset();
  if (rechazadas.empty()) {
    msgBox("El proceso de importación se ha realizado con éxito", kTituloCorrida, mb::kInformation);
    return;
  }
  std::string texto = "Revise estas filas:";
  for (const std::string& r : rechazadas) texto += "\n" + r;
  msgBox(texto, kTituloCorrida, mb::kExclamation);
}

// The company's voucher type of each kind (the first by code) and its
// numbering, and the transport product.
bool FRMIMPOR::SACAR_TIPOS_COMPROBANTES() {
  struct Clase {
    const char* bandera;
    TipoComprobante Tipos::*tipo;
  };
  static const Clase kClases[] = {
      {"com_inv_odp", &Tipos::orden},
      {"com_inv_edp", &Tipos::entrada},
      {"com_inv_sdp", &Tipos::salida},
      {"com_rem", &Tipos::remision},
  };
  Tipos t;
  t.transporte = tipos_.transporte;
  try {
    for (const Clase& c : kClases) {
      data::Recordset rs(conexion_,
                         std::string("SELECT com_cod, com_controla FROM mae_comprobantes WHERE "
                                     "empresa = ? AND ") +
                             c.bandera + " = 1 ORDER BY com_cod LIMIT 1",
                         {empresaCorrida()});
      // A kind the company has no type of stays blank, numbered by nothing.
      if (rs.eof()) continue;
      t.*c.tipo = {common::sinBlancosFinales(rs["com_cod"].str()),
                   static_cast<int>(rs["com_controla"].int64())};
    }
    data::Recordset rs(conexion_,
                       "SELECT art_codigo FROM mae_productos WHERE empresa = ? AND art_transporte "
                       "= 1 ORDER BY art_codigo LIMIT 1",
                       {empresaCorrida()});
    if (!rs.eof()) t.transporte = common::sinBlancosFinales(rs["art_codigo"].str());
  } catch (const data::DbError& e) {
    common::reportDbError("SACAR-TIPOS-COMPROBANTES", e);
    return false;
  }
  tipos_ = t;
  return true;
}

FRMIMPOR::Articulo FRMIMPOR::VALIDA_ARTICULO(const std::string& codigo, bool cuentaInventario) {
  const auto conCuenta = [&](const Articulo& a) {
    // Its account is posted: a product without one would post to no account.
    if (cuentaInventario && a.cuentas.puc_inv.trimmed().empty())
      throw FilaRechazada{"** Producto sin parámetros contables **"};
    return a;
  };
  if (unidad_)
    if (const auto i = articulosFila_.find(codigo); i != articulosFila_.end())
      return conCuenta(i->second);
  Articulo a;
  records::Text<20> cod(codigo);
  records::Text<500> resultado;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  VALART(records::Text<3>("INV"), conexion_, linkageEmpresa().codigo, cod, resultado, valido,
         mensaje);
  // Only a code the master does not hold refuses the row; a product out of
  // use is written as the check left it.
  if (valido.str() == "N" && mensaje.trimmed() == "** No Existe el Producto **")
    throw FilaRechazada{"Producto no existe: " + common::sinBlancosFinales(codigo)};
  a.codigo = cod.trimmed();
  a.datos.assign(resultado.str());
  records::Text<20> propio(a.codigo);
  records::Text<500> cuentas;
  VALART(records::Text<3>("PUC"), conexion_, linkageEmpresa().codigo, propio, cuentas, valido,
         mensaje);
  a.cuentas.assign(cuentas.str());
  if (unidad_) articulosFila_.emplace(codigo, a);
  return conCuenta(a);
}

// The documents of a row (frmimpor_documentos.cpp), or the tests' stand-in.
void FRMIMPOR::documentos(int fila) {
  if (documentosPrueba()) return documentosPrueba()(*this, fila);
  documentosDespacho(*unidad_, fila);
}

}  // namespace teskal::plant
