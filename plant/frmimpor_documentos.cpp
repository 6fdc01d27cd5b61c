// The documents of an imported dispatch, written inside the row's unit of
// work through the inventory document kernel: first the production order,
// in the state "Fabrica", of the delivered product at cost zero, numbered
// from its type's counter or with the remission when the type is not
// numbered.
#include <cstdint>
#include <string>

#include "common/comprobante_contable.h"
#include "common/documento_inventario.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "plant/frmimpor.h"
#include "platform/data/db_error.h"
#include "platform/data/transaction.h"

namespace teskal::plant {

namespace {

// A "Fecha" cell as yyyymmdd: the digits at 1-4, 6-7 and 9-10, whatever
// separates them; 0 when they are no date.
int fechaDeCelda(const std::string& texto) {
  if (texto.size() < 10) return 0;
  const std::string d = texto.substr(0, 4) + texto.substr(5, 2) + texto.substr(8, 2);
  for (char c : d)
    if (c < '0' || c > '9') return 0;
  const int f = std::stoi(d);
  const int mes = f / 100 % 100, dia = f % 100;
  return mes >= 1 && mes <= 12 && dia >= 1 && dia <= 31 ? f : 0;
}

}  // namespace

FRMIMPOR::Despacho FRMIMPOR::despacho(int fila) {
  const Columnas& m = columnas_;
  Despacho d;
  d.fecha = fechaDeCelda(celda(fila, m.fecha));
  if (d.fecha == 0) throw FilaRechazada{"La remisión no tiene una fecha válida"};
  const std::string remision = celda(fila, m.remision);
  d.numero = common::cortar(remision, 18);
  d.remision = common::cortar(remision, 20);
  const std::string nit = celda(fila, m.nit);
  if (nit.find('_') == std::string::npos)
    throw FilaRechazada{"El NIT no tiene el formato esperado"};
  d.nit = nitDeCelda(nit);
  d.codigo = common::cortar(celda(fila, m.codigo), 20);
  d.metros =
      Decimal::parse(common::recortar(celda(fila, m.metros))).value_or(Decimal(0)).truncate(4);
  if (d.metros == Decimal(0)) throw FilaRechazada{"La remisión no tiene metros cúbicos"};
  d.cliente = common::cortar(celda(fila, m.idCliente), 100);
  return d;
}

common::DocumentoGrabado FRMIMPOR::CREAR_ODP(data::Transaction& tx, const Despacho& d) {
  const Articulo a = VALIDA_ARTICULO(d.codigo, d.fecha / 10000);
  const std::string comentario = "ODP IMPORTADA DE PLANTA VELMORIS REM No. " + d.remision;
  common::Documento doc{
      .empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value()),
      .usuario = linkageUsuario().usuario.trimmed(),
      .tipo = tipos_.orden.codigo,
      .numero = d.numero,
      .numerar = tipos_.orden.controla == 1,
      .fecha = d.fecha,
      .nit = static_cast<std::uint64_t>(d.nit),
      .comenta = comentario,
      .ctrlVence = d.fecha,
      .otros = {{"cab_odc", d.remision}, {"cab_estado", std::string("Fabrica")}},
      .lineas = {{.cod = a.codigo,
                  .cantidad = d.metros,
                  .codiva = a.datos.art_iva.trimmed(),
                  .poriva = Decimal::fromScaled(static_cast<std::int64_t>(a.datos.por.value()), 2),
                  .comenta = comentario,
                  .otros = {{"det_inciva", static_cast<long long>(a.datos.art_inc_iva.value())}}}},
      .laterales = {{.tabla = "movinv_odp_YYYY",
                     .paso = "ALMACENAR-DETALLE-OD",
                     .porLinea = true,
                     .filas = {{.linea = 0,
                                .campos = {{"odp_suc", std::string()},
                                           {"odp_nom", d.cliente},
                                           {"odp_ped", d.remision}}}}}}};
  try {
    return common::grabarDocumento(tx, doc, pasoDocumento_);
  } catch (const data::DbError&) {
    paso_ = pasoDocumento_.c_str();
    throw;
  } catch (const common::NumeroUsado&) {
    throw FilaRechazada{"El número " + d.numero + " ya existe para el tipo " + doc.tipo};
  } catch (const common::ComprobanteRechazado& e) {
    throw FilaRechazada{e.what()};
  }
}

// Those after the production order are not written yet: until they are,
// the row is refused with that reason and its unit rolls back, so no run
// tells of remissions it did not import.
void FRMIMPOR::documentosDespacho(data::Transaction& tx, int fila) {
  CREAR_ODP(tx, despacho(fila));
  throw FilaRechazada{"los documentos de producción de la importación aún no están disponibles"};
}

}  // namespace teskal::plant
