// The documents of an imported dispatch, written inside the row's unit of
// work through the inventory document kernel, in the run's order: the
// production order, the raw-material issue, the finished-product entry, the
// delivery note (frmimpor_remisiones.cpp), the mark with the times, the
// ledger voucher and the mixer-time note (frmimpor_remisiones.cpp). A type
// numbered by the system takes its counter; one that is not, the remission,
// refused when the year holds it, but for the issue, which takes either as
// it is.
#include <cstdint>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/documento/documento_inventario.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/frmimpor.h"
#include "plant/grabar_edp.h"
#include "platform/data/db_error.h"
#include "platform/data/transaction.h"
#include "platform/forms/grid.h"

namespace teskal::plant {

namespace {

// A "Fecha" cell as yyyymmdd: the digits at 1-4, 6-7 and 9-10, whatever
// separates them (0 when they are not all digits). A number that is no day
// goes on as read: the server refuses its documents, as it refuses a year
// without movement tables, and the row is rolled back and listed.
int fechaDeCelda(const std::string& texto) {
  if (texto.size() < 10) return 0;
  const std::string d = texto.substr(0, 4) + texto.substr(5, 2) + texto.substr(8, 2);
  for (char c : d)
    if (c < '0' || c > '9') return 0;
  return std::stoi(d);
}

}  // namespace

FRMIMPOR::Despacho FRMIMPOR::despacho(int fila) {
  const Columnas& m = columnas_;
  Despacho d;
  d.fecha = fechaDeCelda(celda(fila, m.fecha));
  const std::string remision = celda(fila, m.remision);
  d.numero = common::cortar(remision, 18);
  d.remision = common::cortar(remision, 20);
  // The tax id before the first "_", or the whole cell without one.
  d.nit = nitDeCelda(celda(fila, m.nit));
  d.codigo = common::cortar(celda(fila, m.codigo), 20);
  // Cubic metres that are no number fail their read, told as any failure
  // of the order's quantity.
  const std::string metros = common::recortar(celda(fila, m.metros));
  const auto leidos = Decimal::parse(metros);
  if (!leidos && !metros.empty()) {
    paso_ = "det_cantidad";
    throw data::DbError::client(13, "No coinciden los tipos: " + metros);
  }
  d.metros = leidos.value_or(Decimal(0)).truncate(4);
  d.cliente = common::cortar(celda(fila, m.idCliente), 100);
  d.mixer = common::cortar(celda(fila, m.idMixer), 500);
  return d;
}

common::DocumentoGrabado FRMIMPOR::grabar(data::Transaction& tx, const common::Documento& doc) {
  try {
    return common::grabarDocumento(tx, doc, pasoDocumento_);
  } catch (const data::DbError&) {
    paso_ = pasoDocumento_.c_str();
    throw;
  } catch (const common::NumeroUsado&) {
    throw FilaRechazada{"El número " + doc.numero + " ya existe para el tipo " + doc.tipo};
  } catch (const common::ComprobanteRechazado& e) {
    throw FilaRechazada{e.what()};
  }
}

void FRMIMPOR::acumular(const std::string& cuenta, Lado lado, const Decimal& valor) {
  auto& g = grid("TABMOV3");
  const int propia = lado == Lado::Debito ? 1 : 2, otra = 3 - propia;
  bool hallada = false;
  for (int r = 1; r < g.rows(); ++r) {
    if (common::sinBlancosFinales(g.textMatrix(r, 0)) != cuenta) continue;
    if (!g.value(r, otra).isZero()) continue;
    hallada = true;
    g.setValue(r, propia, g.value(r, propia) + valor);
  }
  if (hallada) return;
  const int r = g.rows();
  g.setRows(r + 1);
  g.setTextMatrix(r, 0, cuenta);
  g.setValue(r, propia, valor);
  g.setValue(r, otra, Decimal(0));
}

common::DocumentoGrabado FRMIMPOR::CREAR_ODP(data::Transaction& tx, const Despacho& d) {
  const Articulo a = VALIDA_ARTICULO(d.codigo);
  const std::string comentario = "ODP IMPORTADA DE PLANTA VELMORIS REM No. " + d.remision;
  common::Documento doc{.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value()),
                        .usuario = linkageUsuario().usuario.trimmed(),
                        .tipo = tipos_.orden.codigo,
                        .numero = d.numero,
                        .numerar = tipos_.orden.controla == 1,
                        // A counter of 0 gives a blank number and moves to 1.
                        .numeroEnBlanco = true,
                        .fecha = d.fecha,
                        .nit = static_cast<std::uint64_t>(d.nit),
                        .comenta = comentario,
                        .ctrlVence = d.fecha,
                        .otros = {{"cab_odc", d.remision}, {"cab_estado", std::string("Fabrica")}},
                        .lineas = {a.linea(0, d.metros, Decimal(0), Decimal(0), comentario)},
                        .laterales = {{.tabla = "movinv_odp_YYYY",
                                       .paso = "odp_ped",
                                       .porLinea = true,
                                       .filas = {{.linea = 0,
                                                  .campos = {{"odp_suc", std::string(5, ' ')},
                                                             {"odp_nom", d.cliente},
                                                             {"odp_ped", d.remision}}}}}},
                        // A failure names the last step or column set before it.
                        .pasos = {.cabeza = "cab_estado", .lineas = "crea_fecha"}};
  return grabar(tx, doc);
}

namespace {

std::uint32_t empresaFila() { return static_cast<std::uint32_t>(linkageEmpresa().codigo.value()); }

}  // namespace

common::LineaDocumento FRMIMPOR::Articulo::linea(int bod, const Decimal& cantidad,
                                                 const Decimal& cosuni, const Decimal& total,
                                                 const std::string& comenta) const {
  return {.cod = codigo,
          .bod = bod,
          .cantidad = cantidad,
          .cosuni = cosuni,
          .total = total,
          .codiva = datos.art_iva.trimmed(),
          .poriva = Decimal::fromScaled(static_cast<std::int64_t>(datos.por.value()), 2),
          .comenta = comenta,
          .otros = {{"det_inciva", static_cast<long long>(datos.art_inc_iva.value())}}};
}

Decimal FRMIMPOR::Articulo::costoPromedio(data::Connection& conn, int fecha, int bodega) const {
  const Saldo s = saldoDe(conn, empresaFila(), fecha, codigo, bodega);
  if (s.cantidad > Decimal(0)) return s.costo.divTruncate(s.cantidad, 4);
  return Decimal::fromScaled(static_cast<std::int64_t>(datos.art_costo.value()), 2);
}

common::DocumentoGrabado FRMIMPOR::CREAR_SMP(data::Transaction& tx, const Despacho& d, Trabajo& t) {
  common::Documento doc{.empresa = empresaFila(),
                        .usuario = linkageUsuario().usuario.trimmed(),
                        .tipo = tipos_.salida.codigo,
                        .numero = d.numero,
                        .numerar = tipos_.salida.controla == 1,
                        // The number as the counter or the remission gives
                        // it: whatever the year holds, and blank from a
                        // counter of 0 or a blank remission.
                        .numeroLibre = false,
                        .numeroEnBlanco = true,
                        .fecha = d.fecha,
                        .comenta = "AUT - CONSUMO DE MATERIAS PRIMAS S/REM. No. " + d.remision,
                        .otros = {{"cab_odc", d.remision},
                                  {"cab_bod1", bodegaTerminado_},
                                  {"cab_estado", std::string("Activo")}},
                        // A failure names the last step or column set before it.
                        .pasos = {.periodo = "ESCRIBIR-CABEZA TAB1",
                                  .numero = "SACAR-PROXIMO-COMPRO",
                                  .cabeza = "cab_estado",
                                  .lineas = "crea_fecha",
                                  .idsLineas = "crea_fecha"}};
  t.costo = Decimal(0);
  // The credits go to the grid once the lines are costed; a refused line
  // leaves none of them, as the row rolls back.
  std::vector<std::pair<std::string, Decimal>> creditos;
  const auto& comp = grid("TABMOV1");
  for (int r = 1; r < comp.rows(); ++r) {
    paso_ = "det_cod";
    const Articulo a = VALIDA_ARTICULO(common::cortar(comp.textMatrix(r, kCompCodigo), 20));
    // A real quantity that is no number fails its read, told as any failure
    // of the step in force: the warehouse, the last column set before it.
    paso_ = "det_bod";
    const std::string real = common::recortar(comp.textMatrix(r, kCompReal));
    const auto leida = Decimal::parse(real);
    if (!leida && !real.empty()) throw data::DbError::client(13, "No coinciden los tipos: " + real);
    const Decimal cantidad = -leida.value_or(Decimal(0)).truncate(4);
    Decimal cosuni, total;
    if (a.datos.art_controlex.value() == 1) {
      paso_ = "det_cantidad";
      cosuni = a.costoPromedio(tx.connection(), d.fecha, bodegaMaterias_);
      total = cosuni.mulTruncate(cantidad, 2);
      t.costo += total;
    }
    doc.lineas.push_back(
        a.linea(bodegaMaterias_, cantidad, cosuni, total,
                "CONSUMO " + common::cortar(comp.textMatrix(r, kCompImportacion), 247)));
    creditos.emplace_back(a.cuentas.puc_inv.trimmed(), total.abs());
  }
  // A formula without lines gives the header alone.
  doc.sinLineas = doc.lineas.empty();
  const common::DocumentoGrabado g = grabar(tx, doc);
  for (const auto& [cuenta, valor] : creditos) acumular(cuenta, Lado::Credito, valor);
  return g;
}

common::DocumentoGrabado FRMIMPOR::CREAR_EPT(data::Transaction& tx, const Despacho& d, Trabajo& t) {
  paso_ = "ESCRIBIR-DETALLES EP";
  const Articulo a = VALIDA_ARTICULO(d.codigo);
  t.costo = -t.costo;
  const std::string comentario = "AUT - ENTRADA PRODUCTO FABRICADO S/ODP No. " + d.remision;
  common::Documento doc{
      .empresa = empresaFila(),
      .usuario = linkageUsuario().usuario.trimmed(),
      .tipo = tipos_.entrada.codigo,
      .numero = d.numero,
      .numerar = tipos_.entrada.controla == 1,
      // A counter of 0 gives a blank number and moves to 1.
      .numeroEnBlanco = true,
      .fecha = d.fecha,
      .comenta = comentario,
      .otros = {{"cab_odc", d.remision},
                {"cab_bod1", bodegaMaterias_},
                {"cab_estado", std::string("Activo")}},
      // A dispatch of no cubic metres enters at no unit cost.
      .lineas = {a.linea(bodegaTerminado_, d.metros,
                         d.metros.isZero() ? Decimal(0) : t.costo.divTruncate(d.metros, 4).abs(),
                         t.costo, comentario)},
      .pasos = {.periodo = "ESCRIBIR-CABEZA EPT",
                .cabeza = "ESCRIBIR-CABEZA EPT",
                .lineas = "ESCRIBIR-DETALLES EP"}};
  t.entrada = grabar(tx, doc);
  acumular(a.cuentas.puc_inv.trimmed(), Lado::Debito, t.costo);
  return t.entrada;
}

// The times of the dispatch and its mark, in the row's unit: the remission
// counts as imported only when the row commits, and once per company.
void FRMIMPOR::ACTUALIZAR_FAB_IMPORTA(int fila, Trabajo& t) {
  const Columnas& m = columnas_;
  const std::string remision = common::cortar(celda(fila, m.remision), 20);
  // The times as the grid shows them, through their "#0:00".
  const auto hora = [&](int col) { return common::cortar(mostrada(fila, col), 5); };
  t.inicio = hora(m.inicio);
  // A remission imported before is refused by the mark's key, reported as
  // any failure of the step.
  paso_ = "ACTUALIZAR-FAB-IMPOR";
  conexion_.execute(
      "INSERT INTO movinv_fab_importa (empresa, num, hor_sal, hor_ent, hor_ini, hor_fin) "
      "VALUES (?, ?, ?, ?, ?, ?)",
      {static_cast<long long>(empresaFila()), remision, hora(m.salida), hora(m.llegada), t.inicio,
       hora(m.fin)});
}

void FRMIMPOR::documentosDespacho(data::Transaction& tx, int fila) {
  const Despacho d = despacho(fila);
  Trabajo t;
  CREAR_ODP(tx, d);
  CREAR_SMP(tx, d, t);
  CREAR_EPT(tx, d, t);
  CREAR_REM(tx, d);
  ACTUALIZAR_FAB_IMPORTA(fila, t);
  CONTABILIZAR_EDP(tx, d, t);
  CREAR_REM_MIXER(tx, fila, d, t);
}

}  // namespace teskal::plant
