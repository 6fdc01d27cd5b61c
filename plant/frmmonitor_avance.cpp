// The production monitor's marking and save: a marked line not yet in
// production adds its product to the order grid, every marked line its raw
// materials to the raw-material grid; the save makes the production order
// and advances each marked line, each in its own unit of work, posting the
// lines that finish (plant/avance_produccion.h).
#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include "common/comprobante/comprobante_contable.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/avance_produccion.h"
#include "plant/comprobantes_produccion.h"
#include "plant/frmmonitor.h"
#include "plant/grabar_edp.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/server_clock.h"
#include "platform/forms/backend.h"

namespace teskal::plant {

using namespace forms;

namespace {

constexpr const char* kTituloAvance = "TeskalERP - Avance de producción";
constexpr const char* kTituloExistencias = "TeskalERP - Valida existencias";
constexpr int kColSiOdp = 17, kColCtrlMp = 21, kColPeso = 22;

std::uint32_t empresaActual() {
  return static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
}

bool sinProduccion(const std::string& estado) {
  const std::string t = common::sinBlancosFinales(estado);
  return t == "Activo" || t == "Factura";
}

// A cell's number without decimals and sign, below `modulo`.
long long entero(const Decimal& d, long long modulo) { return d.abs().toInt64() % modulo; }

// The date box's "yyyy/mm/dd" as yyyymmdd: its digits at 1-4, 6-7 and 9-10.
int fechaDeTexto(const std::string& t) {
  if (t.size() < 10) return 0;
  return std::atoi((t.substr(0, 4) + t.substr(5, 2) + t.substr(8, 2)).c_str());
}

}  // namespace

void FRMMONITOR::marcarLinea(int fila) {
  auto& mov = grid("TABMOV");
  if (fila < 1 || fila >= mov.rows()) return;
  cantidadFila_ = mov.value(fila, kColCantidad).abs().truncate(2);
  // The summary takes the line's quantity with its four decimals and its
  // sign.
  const Decimal cantidad = mov.value(fila, kColCantidad).truncate(4);
  const bool marcada = entero(mov.value(fila, kColMarcar), 100) == 1;
  const std::string codigo = mov.textMatrix(fila, kColCodigo);
  if (sinProduccion(mov.textMatrix(fila, kColEstado))) {
    auto& odp = grid("TABODP");
    int r = 1;
    while (r < odp.rows() && odp.textMatrix(r, 0) != codigo) ++r;
    if (marcada) {
      if (r == odp.rows()) {
        odp.setRows(r + 1);
        odp.setTextMatrix(r, 0, codigo);
        odp.setTextMatrix(r, 1, mov.textMatrix(fila, 7));
        odp.setValue(r, 2, Decimal());
      }
      odp.setValue(r, 2, odp.value(r, 2) + cantidad);
      mov.setValue(fila, kColSiOdp, Decimal(1));
    } else {
      if (r < odp.rows()) {
        // Below zero stays, for the user to see.
        const Decimal resto = odp.value(r, 2) - cantidad;
        if (resto.isZero())
          odp.removeRow(r);
        else
          odp.setValue(r, 2, resto);
      }
      mov.setValue(fila, kColSiOdp, Decimal());
    }
  }
  const bool porLotes = entero(mov.value(fila, kColCtrlMp), 10) == 1;
  // The weight first: only the lines not kept by lots share their materials
  // by weight. A clearing may take the total below zero; it is written as it
  // comes.
  if (!porLotes) {
    auto& peso = text("TxtPeso");
    Decimal total = Decimal::parse(common::recortar(peso.text())).value_or(Decimal());
    const Decimal linea = mov.value(fila, kColPeso);
    total = marcada ? total + linea : total - linea;
    peso.setText(total.truncate(6).toString(6));
  }
  const long long estado = estadoDeTexto(mov.textMatrix(fila, kColEstado));
  const std::string producto = common::sinBlancosFinales(codigo);
  if (marcada)
    MOSTRAR_MATERIAS_PRIMAS(producto, cantidad, porLotes, estado);
  else
    RETIRAR_MATERIAS_PRIMAS(producto, cantidad, porLotes, estado);
}

namespace {

// The components of a product's formula for one production state, in their
// key's order.
std::vector<MateriaFormula> formulaDeEstado(data::Connection& conn, std::uint32_t empresa,
                                            const std::string& producto, long long estado) {
  std::vector<MateriaFormula> formula;
  data::Recordset rs(conn,
                     "SELECT f.mp_codigo_mp, IFNULL(p.art_nombre, '') AS art_nombre, "
                     "f.mp_cantidad FROM mae_productos_mp f LEFT JOIN mae_productos p ON "
                     "p.empresa = f.empresa AND p.art_codigo = f.mp_codigo_mp WHERE f.empresa = ? "
                     "AND f.mp_codigo = RTRIM(?) AND f.mp_estp = ? ORDER BY f.empresa, "
                     "f.mp_codigo, f.mp_estp, f.mp_codigo_mp",
                     {empresa, producto, estado});
  for (; !rs.eof(); rs.moveNext())
    formula.push_back({.codigo = rs["mp_codigo_mp"].str(),
                       .nombre = rs["art_nombre"].str(),
                       .presentacion = {},
                       .controla = 0,
                       .cantidad = rs["mp_cantidad"].decimal()});
  return formula;
}

}  // namespace

// A line kept by lots brings the lots of its own product in the process
// warehouse, for its quantity. Any other line brings each material of its
// state's formula once, merged by code into the first row of it that is not
// a lot (quantity per unit times the line's, in "Cant Formula" and "Cant
// Real", with the material's stock in the raw-material warehouse).
void FRMMONITOR::MOSTRAR_MATERIAS_PRIMAS(const std::string& producto, const Decimal& cantidad,
                                         bool porLotes, long long estado) {
  bodegaMp_ = std::max(0, bodegaDeEntrada(combo("cbobods").text()));
  bodegaProceso_ = std::max(0, bodegaDeEntrada(combo("cbobodp").text()));
  if (porLotes) {
    MOSTRAR_FORMULA(producto, bodegaProceso_, cantidad, false);
    return;
  }
  std::vector<MateriaFormula> formula;
  try {
    formula = formulaDeEstado(conexion_, empresaActual(), producto, estado);
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-MATERIAS-PRIMAS", e);
    return;
  }
  auto& mp = grid("TABMP");
  for (const MateriaFormula& m : formula) {
    const Decimal necesita = cantidad.mulTruncate(m.cantidad, Decimal::kScale);
    int r = 1;
    while (r < mp.rows() &&
           (entero(mp.value(r, 8), 10) == 1 || mp.textMatrix(r, kMpCodigo) != m.codigo))
      ++r;
    if (r < mp.rows()) {
      const Decimal real = mp.value(r, kMpReal) + necesita;
      mp.setValue(r, kMpFormula, mp.value(r, kMpFormula) + necesita);
      mp.setValue(r, kMpReal, real);
      if (real.isZero()) mp.removeRow(r);
      continue;
    }
    Saldo saldo;
    try {
      saldo = saldoDe(conexion_, empresaActual(), fechaTrabajo_, m.codigo, bodegaMp_);
    } catch (const data::DbError& e) {
      common::reportDbError("MOSTRAR-MATERIAS-PRIMAS", e);
      return;
    }
    mp.setRows(r + 1);
    mp.setTextMatrix(r, kMpCodigo, m.codigo);
    mp.setTextMatrix(r, 1, common::primeros(m.nombre, 50));
    mp.setValue(r, kMpFormula, necesita);
    mp.setValue(r, kMpReal, necesita);
    mp.setValue(r, kMpSaldo, saldo.cantidad);
    mp.setValue(r, 7, saldo.costo);
    mp.setTextMatrix(r, 8, "0");
    RESALTAR_CANT_REAL(r);
  }
}

// A cleared line kept by lots takes its quantity off every row of its
// product, and every row whose "Cant Formula" is then zero goes. Every
// cleared line then takes its state's formula off the first row of each
// material's code, lot or not; a row whose "Cant Real" reaches zero goes.
// What falls below zero stays, for the user to see.
void FRMMONITOR::RETIRAR_MATERIAS_PRIMAS(const std::string& producto, const Decimal& cantidad,
                                         bool porLotes, long long estado) {
  auto& mp = grid("TABMP");
  if (porLotes) {
    for (int r = 1; r < mp.rows(); ++r)
      if (mp.textMatrix(r, kMpCodigo) == producto)
        mp.setValue(r, kMpFormula, mp.value(r, kMpFormula) - cantidad);
    for (int r = 1; r < mp.rows();)
      if (mp.value(r, kMpFormula).isZero())
        mp.removeRow(r);
      else
        ++r;
  }
  std::vector<MateriaFormula> formula;
  try {
    formula = formulaDeEstado(conexion_, empresaActual(), producto, estado);
  } catch (const data::DbError& e) {
    common::reportDbError("MOSTRAR-FORMULA", e);
    return;
  }
  for (const MateriaFormula& m : formula) {
    const Decimal quita = cantidad.mulTruncate(m.cantidad, Decimal::kScale);
    int r = 1;
    while (r < mp.rows() && mp.textMatrix(r, kMpCodigo) != m.codigo) ++r;
    if (r == mp.rows()) continue;
    const Decimal real = mp.value(r, kMpReal) - quita;
    mp.setValue(r, kMpFormula, mp.value(r, kMpFormula) - quita);
    mp.setValue(r, kMpReal, real);
    if (real.isZero()) mp.removeRow(r);
  }
}

PanelEstados FRMMONITOR::panelEstados() {
  PanelEstados p;
  for (int n = 1; n <= kSlots; ++n) {
    SlotEstado& s = p[n - 1];
    const std::string k = std::to_string(n);
    s.codigo = codEstadoBoton_[n - 1];
    s.enUso = button("cmdEst" + k).visible();
    s.flag = static_cast<int>(
        entero(Decimal::parse(common::recortar(text("TxtMP" + k).text())).value_or(Decimal()), 10));
    const std::string valores = label("EstCbo" + k).caption();
    for (std::size_t i = 0; s.filtros.size() < 5;) {
      const std::size_t coma = valores.find(',', i);
      s.filtros.push_back(common::primeros(valores.substr(i, coma - i), 100));
      if (coma == std::string::npos) break;
      i = coma + 1;
    }
  }
  return p;
}

// The lots of the line's product in the raw-material grid, in their order,
// must cover its quantity with what the user set to take ("Valida Real");
// each lot counted keeps in "Valida Real" what is left of it for the run's
// later lines, and in "Valida Lote" what is left of its balance.
bool FRMMONITOR::VALIDAR_EXISTENCIAS_MP(const std::string& producto, const Decimal& cantidad) {
  auto& mp = grid("TABMP");
  Decimal falta = cantidad;
  for (int r = 1; r < mp.rows(); ++r) {
    if (entero(mp.value(r, 8), 10) != 1 || mp.textMatrix(r, kMpCodigo) != producto) continue;
    Decimal libre = mp.value(r, kMpValidaReal).truncate(2);
    if (libre <= Decimal()) continue;
    const Decimal toma = libre <= falta ? libre : falta;
    libre = (libre - toma).truncate(2);
    falta -= toma;
    mp.setValue(r, kMpValidaReal, libre);
    mp.setValue(r, kMpValidaLote, mp.value(r, kMpValidaLote) - toma);
    if (falta.isZero()) break;
  }
  return falta.isZero();
}

// What a line kept by lots takes of its product's lots in the grid, in
// their order: each lot with a real quantity typed gives a needs row of all
// of it, from the process warehouse at "Costo" over "Saldo" cut to cents,
// and the line consumes it up to its quantity; `reales` gets each lot's
// "Cant Real" after the line, for the grid once the line is saved.
void FRMMONITOR::REGISTRAR_CONSUMO_MP(const std::string& producto, const Decimal& cantidad,
                                      std::vector<ConsumoLinea>& consumos,
                                      std::map<int, Decimal>& reales) {
  const auto& mp = grid("TABMP");
  Decimal falta = cantidad;
  for (int r = 1; r < mp.rows(); ++r) {
    if (entero(mp.value(r, 8), 10) != 1 || mp.textMatrix(r, kMpCodigo) != producto) continue;
    Decimal real = mp.value(r, kMpReal).truncate(2);
    if (real <= Decimal()) continue;
    const Decimal saldo = mp.value(r, kMpSaldo).truncate(2);
    const Decimal toma = mp.value(r, kMpReal).truncate(4);
    const Decimal unitario =
        saldo.isZero() ? Decimal() : mp.value(r, 7).truncate(2).divTruncate(saldo, 2);
    consumos.push_back({.codigo = producto,
                        .bodega = bodegaProceso_,
                        .cantidad = toma,
                        .cosuni = unitario,
                        .costo = toma.mulTruncate(unitario, 2),
                        .lote = mp.textMatrix(r, kMpLote),
                        .fecprod = mp.textMatrix(r, 11),
                        .fecven = mp.textMatrix(r, 5),
                        .simp = 0});
    if (real <= falta) {
      falta -= real;
      real = Decimal();
    } else {
      real = (real - falta).truncate(2);
      falta = Decimal();
    }
    reales[r] = real;
    if (falta.isZero()) break;
  }
}

// What a line not kept by lots takes of each material gathered in the
// raw-material grid: of every row not of lots ("PP" 0), and of every lot
// added by a search from the raw-material warehouse with a real quantity
// typed, its share by weight of that "Cant Real" (rounded to 4 decimals), at
// the row's unit cost cut to cents; false when a share needs a zero balance
// or a zero total weight. The lots of a line kept by lots (its product's, in
// process) are that line's own: one taken here as well would be consumed
// twice, and from a warehouse it is not in.
bool FRMMONITOR::consumoPorPeso(const Decimal& peso, const Decimal& cantidad,
                                std::vector<ConsumoLinea>& consumos) {
  const auto& mp = grid("TABMP");
  const auto& mov = grid("TABMOV");
  const Decimal total =
      Decimal::parse(common::recortar(text("TxtPeso").text())).value_or(Decimal()).truncate(4);
  const auto deLineaPorLotes = [&](const std::string& codigo) {
    for (int f = 1; f < mov.rows(); ++f)
      if (entero(mov.value(f, kColCtrlMp), 10) == 1 &&
          common::sinBlancosFinales(mov.textMatrix(f, kColCodigo)) == codigo)
        return true;
    return false;
  };
  for (int r = 1; r < mp.rows(); ++r) {
    const std::string codigo = common::sinBlancosFinales(mp.textMatrix(r, kMpCodigo));
    const bool lote = entero(mp.value(r, 8), 10) == 1;
    if (lote && (deLineaPorLotes(codigo) || mp.value(r, kMpReal).truncate(2) <= Decimal()))
      continue;
    const Decimal real = mp.value(r, kMpReal).truncate(4);
    const Decimal saldo = mp.value(r, kMpSaldo).truncate(2);
    // A row of no real quantity gives its needs row of nothing, whatever its
    // balance.
    if (!real.isZero() && (total.isZero() || saldo.isZero())) return false;
    const Decimal parte = real.isZero() ? Decimal() : cantidadPorPeso(real, peso, total);
    const Decimal unitario =
        saldo.isZero() ? Decimal() : mp.value(r, 7).truncate(2).divTruncate(saldo, 2);
    ConsumoLinea c{.codigo = codigo,
                   .bodega = bodegaMp_,
                   .cantidad = parte,
                   .cosuni = unitario,
                   .costo = parte.mulTruncate(unitario, 2),
                   .simp = 1};
    if (lote) {
      c.lote = mp.textMatrix(r, kMpLote);
      c.fecprod = mp.textMatrix(r, 11);
      c.fecven = mp.textMatrix(r, 5);
    }
    consumos.push_back(std::move(c));
    // Such a line consumes nothing of its need, so only a line of no
    // quantity has met it after a lot, and stops there.
    if (lote && cantidad.isZero()) break;
  }
  return true;
}

// One production order of the products not yet in production, dated as the
// form's date box stands (an advance and a posting of finished lines move
// it); false when it is refused or fails, so nothing advances.
bool FRMMONITOR::CREAR_ODP() {
  auto& odp = grid("TABODP");
  OrdenMonitor orden{.empresa = empresaActual(),
                     .usuario = linkageUsuario().usuario.trimmed(),
                     .nombreUsuario = linkageUsuario().nombre.trimmed(),
                     .nitUsuario = linkageUsuario().nit.value(),
                     .tipo = tipoOdp_,
                     .numerar = controlaOdp_ == 1,
                     .fecha = fechaDeTexto(txtFecha_)};
  for (int r = 1; r < odp.rows(); ++r)
    orden.productos.push_back({odp.textMatrix(r, 0), odp.value(r, 2)});
  std::string paso;
  try {
    const OdpGrabada g = crearOdpMonitor(conexion_, orden, paso);
    numeroOdp_ = g.numero;
  } catch (const common::ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloAvance, mb::kCritical);
    return false;
  } catch (const data::DbError& e) {
    common::reportDbError(paso, e);
    return false;
  }
  odp.setRows(1);
  return true;
}

void FRMMONITOR::avanzar() {
  if (grid("TABODP").rows() > 1 && !CREAR_ODP()) return;
  PROCESAR_AVANCE_PRODUCCION();
}

// A line advanced: its new state shown, its mark cleared.
void FRMMONITOR::mostrarAvance(int fila, const EstadoSiguiente& siguiente) {
  auto& mov = grid("TABMOV");
  mov.setValue(fila, kColEstado, Decimal(siguiente.estado));
  COLOREAR_FILA(fila);
  mov.setValue(fila, kColMarcar, Decimal());
  mov.setValue(fila, kColCtrlMp, Decimal(siguiente.flag));
}

void FRMMONITOR::PROCESAR_AVANCE_PRODUCCION() {
  auto& mov = grid("TABMOV");
  const PanelEstados panel = panelEstados();
  // The finished goods enter the warehouse the list offered first when the
  // form opened, whatever entry it shows now.
  bodegaMp_ = std::max(0, bodegaDeEntrada(combo("cbobods").text()));
  bodegaProceso_ = std::max(0, bodegaDeEntrada(combo("cbobodp").text()));
  // A finished line is posted on the server's day, in Colombian time.
  int diaPosteo = 0;
  try {
    const std::tm hoy = data::horaLegalDelServidor(conexion_);
    diaPosteo = (hoy.tm_year + 1900) * 10000 + (hoy.tm_mon + 1) * 100 + hoy.tm_mday;
  } catch (const data::DbError& e) {
    common::reportDbError("Fecha del Servidor", e);
    return;
  }
  bool cambiadas = false;
  // The lines this run finishes: advanced and posted together at its end.
  std::vector<AvanceLinea> terminan;
  std::vector<int> filasTerminan;
  auto& pf = grid("TABPF");
  pf.setRows(1);
  const int ultima = mov.rows() - 1;
  for (int fila = 1; fila <= ultima; ++fila) {
    // Every row visited dates the form's next order, marked or not.
    txtFecha_ = common::primeros(mov.textMatrix(fila, kColFecha), 10);
    if (entero(mov.value(fila, kColMarcar), 100) != 1) continue;
    // The line in hand is the one a later Insert of raw materials takes its
    // quantity from.
    cantidadFila_ = mov.value(fila, kColCantidad).abs().truncate(2);
    AvanceLinea l{
        .empresa = empresaActual(),
        .usuario = linkageUsuario().usuario.trimmed(),
        .ano = std::atoi(common::primeros(mov.textMatrix(fila, kColFecha), 4).c_str()),
        .idDet = static_cast<std::uint32_t>(entero(mov.value(fila, kColId), 100000000000)),
        .fila = fila,
        .producto = common::sinBlancosFinales(mov.textMatrix(fila, kColCodigo)),
        .estadoGrid = estadoDeTexto(mov.textMatrix(fila, kColEstado)),
        .fecha = diaPosteo,
        .tipoEntrada = tipoEdp_,
        .tipoSalida = tipoSdp_,
        .bodegaPt = bodegaPt_,
        .bodegaProceso = bodegaProceso_};
    // The history names the form's order as it stands; the needs rows the
    // line's own order.
    l.tipoOdp = tipoOdp_;
    l.numeroOdp = numeroOdp_;
    l.tipoPedido = mov.textMatrix(fila, kColTipo);
    l.numeroPedido = mov.textMatrix(fila, kColNumero);
    l.siguiente = siguienteEstado(l.estadoGrid, mov.textMatrix(fila, kColFiltro), panel);
    std::string paso = "VALIDAR-EXISTENCIAS-MP";
    try {
      if (entero(mov.value(fila, kColCtrlMp), 10) == 1) {
        const Decimal cantidad = mov.value(fila, kColCantidad).abs().truncate(2);
        if (!VALIDAR_EXISTENCIAS_MP(l.producto, cantidad)) {
          msgBox("No hay existencias para cumplir el pedido o no ha seleccionado el producto",
                 kTituloExistencias, mb::kCritical);
          continue;
        }
        std::map<int, Decimal> reales;
        REGISTRAR_CONSUMO_MP(l.producto, cantidad, l.consumos, reales);
        if (l.siguiente.estado != kEstadoTerminado) avanzarLinea(conexion_, l, paso);
        // The run's later lines see what this one left of each lot.
        auto& mp = grid("TABMP");
        for (const auto& [r, real] : reales) mp.setValue(r, kMpReal, real);
      } else {
        paso = "GRABAR-CONSUMO-MP";
        if (!consumoPorPeso(mov.value(fila, kColPeso).truncate(4),
                            mov.value(fila, kColCantidad).abs().truncate(2), l.consumos)) {
          msgBox("El saldo o el peso de la línea es cero; no se puede calcular el consumo",
                 kTituloExistencias, mb::kCritical);
          continue;
        }
        if (l.siguiente.estado != kEstadoTerminado) avanzarLinea(conexion_, l, paso);
      }
      if (l.siguiente.estado == kEstadoTerminado) {
        pf.setRows(pf.rows() + 1);
        pf.setTextMatrix(pf.rows() - 1, 0, std::to_string(l.idDet));
        terminan.push_back(std::move(l));
        filasTerminan.push_back(fila);
        continue;
      }
    } catch (const EstadoCambiado& e) {
      msgBox(e.what(), kTituloAvance, mb::kCritical);
      cambiadas = true;
      continue;
    } catch (const common::ComprobanteRechazado& e) {
      msgBox("Fila " + std::to_string(fila) + ": " + e.what(), kTituloAvance, mb::kCritical);
      continue;
    } catch (const data::DbError& e) {
      // The run ends here: the lines before keep their advance, the grids
      // stay as they are.
      common::reportDbError(paso + " fila " + std::to_string(fila), e);
      if (cambiadas) MOSTRAR_PEDIDOS();
      return;
    }
    mostrarAvance(fila, l.siguiente);
  }
  // The finished lines, listed in TABPF, are posted together; they leave the
  // list.
  if (pf.rows() > 1) {
    // The posting's day stays the form's working date.
    fechaTrabajo_ = diaPosteo;
    txtFecha_ = common::textoFecha(diaPosteo);
    std::string paso = "REGISTRAR-SALIDA-PRODUCCION";
    // The busy pointer only while the finished lines are posted.
    setMousePointer(pointer::kHourglass);
    // A stop leaves the hourglass: only the posting's normal end sets it back.
    try {
      REGISTRAR_SALIDA_PRODUCCION(conexion_, terminan, paso);
      for (std::size_t i = 0; i < terminan.size(); ++i)
        mostrarAvance(filasTerminan[i], terminan[i].siguiente);
      setMousePointer(pointer::kDefault);
    } catch (const EstadoCambiado& e) {
      msgBox(e.what(), kTituloAvance, mb::kCritical);
      cambiadas = true;
    } catch (const common::ComprobanteRechazado& e) {
      msgBox(e.what(), kTituloAvance, mb::kCritical);
    } catch (const data::DbError& e) {
      common::reportDbError(paso, e);
    }
  }
  grid("TABMP").setRows(1);
  for (int fila = mov.rows() - 1; fila >= 1; --fila)
    if (estadoDeTexto(mov.textMatrix(fila, kColEstado)) == kSinEstado) mov.removeRow(fila);
  text("TxtPeso").setText("0.000000");
  if (cambiadas) MOSTRAR_PEDIDOS();
}

}  // namespace teskal::plant
