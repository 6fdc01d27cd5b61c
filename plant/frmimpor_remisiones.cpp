// The delivery notes of an imported dispatch and its ledger voucher: the
// dispatched product out of the finished-product warehouse at its stock
// cost, to the customer of the "NIT" cell; the voucher of the production
// entry from the account grid the issue and the entry filled; and the note
// of the mixer time the customer is charged past the allowance.
#include <cstdint>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/documento/documento_inventario.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "plant/frmimpor.h"
#include "platform/data/recordset.h"
#include "platform/data/transaction.h"
#include "platform/forms/grid.h"

namespace teskal::plant {

namespace {

std::uint32_t empresaNota() { return static_cast<std::uint32_t>(linkageEmpresa().codigo.value()); }

Decimal deDos(const records::Digits<12>& d) {
  return Decimal::fromScaled(static_cast<std::int64_t>(d.value()), 2);
}

// The note of `cantidad` (positive) of the product at its first list price:
// its line, an issue, and the line's sale values.
common::Documento nota(const FRMIMPOR::Articulo& a, const FRMIMPOR::Despacho& d, int bodega,
                       const Decimal& cantidad, const Decimal& cosuni, const Decimal& costo,
                       const std::string& comentario) {
  const Decimal precio = deDos(a.datos.art_pre_vta1);
  const Decimal total = precio.mul(cantidad, 6).truncate(2);
  // A price with its VAT in: the base drops the rate's decimals (19.50 is 119).
  const long long tasa = static_cast<long long>(a.datos.por.value()) / 100;
  const Decimal base = a.datos.art_inc_iva.value() == 1
                           ? total.mul(Decimal(100), 6).divTruncate(Decimal(100 + tasa), 2)
                           : total;
  // A counter of 0 gives a blank number and moves to 1.
  return {.empresa = empresaNota(),
          .usuario = linkageUsuario().usuario.trimmed(),
          .numeroEnBlanco = true,
          .fecha = d.fecha,
          .nit = static_cast<std::uint64_t>(d.nit),
          .comenta = comentario,
          .ctrlNumero = d.mixer,
          .otros = {{"cab_odc", d.remision}, {"cab_estado", std::string("Activo")}},
          .lineas = {a.linea(bodega, -cantidad, cosuni, -costo, comentario)},
          .laterales = {{.tabla = "movinv_ven_YYYY",
                         .paso = "ven_concepto",
                         .porLinea = true,
                         .filas = {{.linea = 0,
                                    .campos = {{"ven_mon", std::string("COP")},
                                               {"ven_valuni", precio},
                                               {"ven_valuni_mon", precio},
                                               {"ven_total", total},
                                               {"ven_total_mon", total},
                                               {"ven_baseimp", base},
                                               {"ven_concepto", comentario}}}}}},
          // A failure names the last step or column set before it.
          .pasos = {.periodo = "ESCRIBIR-CABEZA REM",
                    .numero = "SACAR-PROXIMO-COMPRO",
                    .cabeza = "modif_usuario",
                    .lineas = "modif_usuario",
                    .idsLineas = "TRAE-PROXIMO-ID DETA"}};
}

}  // namespace

common::DocumentoGrabado FRMIMPOR::CREAR_REM(data::Transaction& tx, const Despacho& d) {
  // A delivery note goes to a customer the company knows.
  paso_ = "cab_nit";
  {
    data::Recordset rs(tx.connection(), "SELECT 1 FROM mae_terceros WHERE TER_NIT = ?", {d.nit});
    if (rs.eof()) throw FilaRechazada{"El cliente de la remisión no existe"};
  }
  paso_ = "det_cod";
  const Articulo a = VALIDA_ARTICULO(d.codigo);
  Decimal cosuni, costo;
  if (a.datos.art_controlex.value() == 1) {
    paso_ = "det_cantidad";
    cosuni = a.costoPromedio(tx.connection(), d.fecha, bodegaTerminado_);
    // The unit cost cut to four decimals times the quantity, cut to the cent.
    costo = cosuni.mulTruncate(d.metros, 2);
  }
  common::Documento doc = nota(a, d, bodegaTerminado_, d.metros, cosuni, costo,
                               "ENTREGADO A CLIENTE S/REM No. " + d.remision);
  doc.tipo = tipos_.remision.codigo;
  doc.numero = d.numero;
  doc.numerar = tipos_.remision.controla == 1;
  return grabar(tx, doc);
}

common::ComprobanteGrabado FRMIMPOR::CONTABILIZAR_EDP(data::Transaction& tx, const Despacho& d,
                                                      const Trabajo& t) {
  auto& g = grid("TABMOV3");
  const std::string concepto = "AUT - ENTRADA PRODUCTO FABRICADO S/ODP No. " + d.remision;
  common::Comprobante v{.empresa = empresaNota(),
                        .origen = common::origen::kFabricacion,
                        .origenId = t.entrada.cabId,
                        .tipo = tipos_.entrada.codigo,
                        .numero = t.entrada.numero,
                        // The entry's number as it is, whatever other
                        // voucher of the type carries it.
                        .numeroRepetido = true,
                        // A blank one too, from a counter of 0.
                        .numeroEnBlanco = true,
                        .fecha = d.fecha,
                        .usuario = linkageUsuario().usuario.trimmed(),
                        .concepto = concepto,
                        // The grid's lines as they stand: none, the header
                        // alone; a material that cost nothing, a line of no
                        // value.
                        .sinLineas = true};
  for (int r = 1; r < g.rows(); ++r)
    v.lineas.push_back({.cuenta = common::cortar(g.textMatrix(r, 0), 20),
                        .concepto = concepto,
                        .debito = g.value(r, 1).truncate(2),
                        .credito = g.value(r, 2).truncate(2),
                        .tipoLinea = "det"});
  // The header and its id are told under the header's step, a line under
  // the lines': the voucher's routine says where it failed.
  paso_ = "ACTUALIZAR-CABECERA-";
  tx.connection().execute("SET @kernel_paso = NULL");
  try {
    const common::ComprobanteGrabado c = common::grabarComprobante(tx, v);
    g.setRows(1);
    return c;
  } catch (const common::ComprobanteRechazado& e) {
    throw FilaRechazada{e.what()};
  } catch (const data::DbError&) {
    try {
      data::Recordset rs(tx.connection(), "SELECT IFNULL(@kernel_paso, '') AS paso");
      if (rs["paso"].str() == "lineas") paso_ = "ACTUALIZAR-DETALLE-C";
    } catch (const data::DbError&) {
      // The session can no longer say: the header's step stands.
    }
    throw;
  }
}

namespace {

// The text up to its first blank.
std::string hastaElBlanco(const std::string& s) { return s.substr(0, s.find(' ')); }

// The mixer note's number: the remission's first 18 characters with the part
// before its first blank and "-T" written over their start; what does not
// fit is dropped and the positions after the suffix keep the remission's.
std::string numeroMixer(const std::string& remision) {
  std::string n = remision.substr(0, 18);
  n.resize(18, ' ');
  const std::string sufijo = (hastaElBlanco(common::cortar(remision, 20)) + "-T").substr(0, 18);
  n.replace(0, sufijo.size(), sufijo);
  return common::sinBlancosFinales(n);
}

// A time cell's first five characters, blank-padded.
std::string cinco(const std::string& s) {
  std::string h = s.substr(0, 5);
  h.resize(5, ' ');
  return h;
}

}  // namespace

common::DocumentoGrabado FRMIMPOR::CREAR_REM_MIXER(data::Transaction& tx, int fila,
                                                   const Despacho& d, const Trabajo& t) {
  const Columnas& m = columnas_;
  // The times as the grid shows them, through their "#0:00", as the mark
  // took the start time.
  const auto hora = [&](int col) {
    const std::string h = cinco(mostrada(fila, col));
    return common::enBlanco(h) ? std::string("00:00") : h;
  };
  const std::string llegada = hora(m.llegada), fin = hora(m.fin);
  paso_ = "SACAR-LIMITE-TIEMPO";
  std::string limite;
  {
    data::Recordset rs(tx.connection(),
                       "SELECT TER_TIEMPO_MIXER FROM mae_terceros WHERE TER_NIT = ?", {d.nit});
    if (!rs.eof()) limite = common::primeros(rs["TER_TIEMPO_MIXER"].str(), 5);
  }
  Decimal cantidad;
  {
    data::Recordset rs(tx.connection(), "CALL sp_calcula_tiempomixer(?, ?, ?)",
                       {llegada, fin, limite});
    if (!rs.eof()) cantidad = rs["cantidad"].decimal().truncate(2);
  }
  if (!(cantidad > Decimal(0))) return {};
  if (tipos_.transporte.empty()) throw FilaRechazada{"No existe producto de transporte"};
  paso_ = "ESCRIBIR-DETALLES RE";
  // The mixer note posts nothing: the transport product needs no account.
  const Articulo a = VALIDA_ARTICULO(tipos_.transporte, false);
  std::string idMixer = common::primeros(d.mixer, 7);
  idMixer.resize(7, ' ');
  const std::string comentario = "ENTREGA A CLI S/REM No. " + hastaElBlanco(d.remision) +
                                 "|MIXER: " + idMixer + "|TIEMPOS: " + llegada + "-" +
                                 cinco(t.inicio) + "-" + fin;
  common::Documento doc = nota(a, d, 0, cantidad, Decimal(0), Decimal(0), comentario);
  doc.tipo = tipos_.remision.codigo;
  doc.numero = numeroMixer(celda(fila, m.remision));
  doc.numerar = tipos_.remision.controla == 1;
  return grabar(tx, doc);
}

}  // namespace teskal::plant
