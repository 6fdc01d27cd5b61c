#include "plant/grabar_mpedp.h"

#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "common/comprobante/origenes.h"
#include "common/documento/documento_inventario.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "plant/comprobantes_produccion.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/records/fields.h"

namespace teskal::plant {
namespace {

using common::ComprobanteRechazado;

// The product must be known and in use (VALART "INV").
void validarArticulo(data::Connection& conn, std::uint32_t empresa, const char* que,
                     const std::string& codigo) {
  consultarArticulo(conn, empresa, "INV", que, codigo);
}

// 'yyyy/mm/dd' as the lot tables take it; blank: none.
data::Value fechaLote(const std::string& texto) {
  const std::string f = common::recortar(texto);
  if (f.empty()) return {};
  std::string iso = f;
  for (char& c : iso)
    if (c == '/') c = '-';
  return data::Value(iso);
}

// The lots to consume, locked, and their balance read again: a lot another
// user consumed since it was listed refuses the posting. The locking read
// comes first in the unit of work, so the balance is read after whoever
// held the lots committed. Lots are compared without their trailing blanks,
// as the server compares them.
void verificarLotes(data::Connection& conn, const Transformacion& t, int ano) {
  using Clave = std::tuple<std::string, int, std::string, std::string, std::string>;
  std::map<Clave, Decimal> consumo;
  std::set<std::pair<std::string, int>> materiales;
  for (const MateriaConsumida& m : t.materias) {
    if (m.cantidad <= Decimal()) continue;
    consumo[{m.codigo, m.bodega, common::sinBlancosFinales(m.lote), common::recortar(m.fecprod),
             common::recortar(m.fecven)}] += m.cantidad;
    materiales.insert({m.codigo, m.bodega});
  }
  for (const auto& material : materiales)
    conn.execute(
        data::substituteYear("SELECT l.cab_id FROM movinv_lot_YYYY l JOIN movinv_det_YYYY d ON "
                             "d.cab_id = l.cab_id AND d.det_id = l.det_id WHERE d.det_cod = ? AND "
                             "d.det_bod = ? FOR UPDATE",
                             ano),
        {material.first, material.second});
  std::map<Clave, Decimal> saldos;
  for (const auto& material : materiales) {
    data::Recordset rs(conn, "CALL sp_consulta_saldolotecod(?, ?, ?, ?)",
                       {t.empresa, ano, material.first, material.second});
    for (; !rs.eof(); rs.moveNext())
      saldos[{material.first, material.second, common::sinBlancosFinales(rs["tmp_lote"].str()),
              rs["tmp_fecp"].str(), rs["tmp_fecv"].str()}] = rs["tmp_lcan"].decimal();
  }
  for (const auto& [clave, cantidad] : consumo) {
    const auto s = saldos.find(clave);
    const Decimal saldo = s == saldos.end() ? Decimal() : s->second;
    if (cantidad > saldo)
      throw ComprobanteRechazado("El lote " + std::get<2>(clave) + " de la materia prima " +
                                 std::get<0>(clave) + " ya no tiene la cantidad a consumir (" +
                                 cantidad.toString(4) + "): su saldo es " + saldo.toString(4) +
                                 ". Otro usuario lo consumió; retire la materia prima y "
                                 "agréguela de nuevo");
  }
}

// The number the entry takes from its type's counter, the counter locked
// until the posting ends so the kernel gives it the same: a counter of 0 gives
// a blank number (and moves to 1). Its lots are named after it.
std::string numeroDeLaTransformacion(data::Transaction& tx, std::uint32_t empresa,
                                     const std::string& tipo) {
  {
    data::Recordset rs(tx.connection(),
                       "SELECT 1 FROM mae_comprobantes WHERE empresa = ? AND com_cod = ?",
                       {empresa, tipo});
    if (rs.eof())
      throw ComprobanteRechazado("El comprobante " + common::sinBlancosFinales(tipo) +
                                 " no existe en la empresa");
  }
  data::Recordset rs(tx.connection(), "CALL SP_NUMERO_COMPROBANTE(?, ?)", {empresa, tipo});
  const std::int64_t n = rs["numero"].int64();
  return n == 0 ? std::string() : std::to_string(n);
}

// The part of a voucher type or number before its first blank.
std::string hastaBlanco(const std::string& s) { return s.substr(0, s.find(' ')); }

}  // namespace

std::string conceptoTransformacion(bool entrada, const Decimal& cantidad,
                                   const std::string& presentacion, const std::string& nombre) {
  // Nine integer digits at most, the units digit always shown.
  const Decimal c = cantidad.abs().truncate(4);
  std::string numero = c.toString(4);
  const std::size_t punto = numero.find('.');
  if (punto > 9) numero = numero.substr(punto - 9);
  records::Text<14> q;
  q.setSub(15 - static_cast<int>(numero.size()), static_cast<int>(numero.size()), numero);
  return std::string(entrada ? "ENTRADA DE " : "CONSUMO DE ") + q.str() + " " +
         records::Text<20>(presentacion).str() + " DE " + records::Text<50>(nombre).str();
}

TransformacionGrabada grabarTransformacion(data::Connection& conn, const Transformacion& t,
                                           std::string& paso) {
  TransformacionGrabada g;
  const int ano = t.fecha / 10000;
  // Room for any int the compiler cannot rule out; a real date takes 10.
  char fecha[40];
  std::snprintf(fecha, sizeof fecha, "%04d/%02d/%02d", ano, t.fecha / 100 % 100, t.fecha % 100);
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    g = {};
    paso = "VERIFICA-LOTES";
    verificarLotes(conn, t, ano);

    paso = "VALIDA-ARTICULOS";
    // A material consumed from several lots is checked once: the same code
    // answers the same within the transaction.
    std::set<std::pair<std::string, std::string>> vistos;
    const auto validar = [&](const char* que, const std::string& codigo) {
      if (vistos.insert({que, codigo}).second) validarArticulo(conn, t.empresa, que, codigo);
    };
    for (const ProductoTransformado& p : t.productos) validar("Producto", p.codigo);
    for (const MateriaConsumida& m : t.materias) validar("Materia prima", m.codigo);

    // The finished products enter at the cost the form spread over them, each
    // with its lot named after the entry, expiring after its shelf life.
    paso = "SACAR-PROXIMO-COMPRO";
    common::Documento entrada = comprobanteProduccion(t.empresa, t.usuario, t.tipoEntrada, t.fecha);
    const std::string numeroEntrada = numeroDeLaTransformacion(tx, t.empresa, t.tipoEntrada);
    // Both inventory vouchers: a counter of 0 gives a blank number, and the
    // headers' stamps carry the date alone.
    const auto deLaTransformacion = [](common::Documento& d) {
      d.numeroEnBlanco = true;
      d.fechaSola = true;
    };
    deLaTransformacion(entrada);
    entrada.comenta = "Proceso de producción";
    entrada.otros.push_back({"cab_bod1", data::Value(t.bodegaMaterias)});
    entrada.otros.push_back({"cab_leg_tip", data::Value(std::string("pf1"))});
    entrada.pasos = {.periodo = "ESCRIBIR-CABEZA",
                     .cabeza = "SACAR-PROXIMO-COMPRO",
                     .lineas = "ALMACENAR-DETALLE-IN",
                     .lotes = "ALMACENAR-LOTE-PT"};
    const std::string lote = hastaBlanco(t.tipoEntrada) + "-" + hastaBlanco(numeroEntrada);
    // The expiry by shelf life, read once a shelf life.
    std::map<int, std::string> vencimientos;
    for (const ProductoTransformado& p : t.productos) {
      paso = "ALMACENAR-LOTE-PT";
      const int dias = p.duracion < 0 ? -p.duracion % 1000 : p.duracion % 1000;
      auto [vence, nueva] = vencimientos.try_emplace(dias);
      if (nueva) {
        data::Recordset rs(conn, "SELECT DATE_FORMAT(teskalfsumadias(?, ?), '%Y-%m-%d') AS v",
                           {std::string(fecha), dias});
        vence->second = rs["v"].str();
      }
      entrada.lotes.push_back({.linea = entrada.lineas.size(),
                               .lote = lote,
                               .fecprod = fechaLote(fecha),
                               .fecven = fechaLote(vence->second),
                               .cantidad = p.cantidad.abs().truncate(4)});
      entrada.lineas.push_back({.cod = p.codigo,
                                .bod = p.tipo == "PF" ? t.bodegaEntrada : t.bodegaMaterias,
                                .cantidad = p.cantidad.abs().truncate(4),
                                .cosuni = p.cosuni.truncate(2),
                                .total = p.total.truncate(2),
                                .lot = 1});
    }
    paso = "ESCRIBIR-CABEZA";
    const common::DocumentoGrabado hechaEntrada = common::grabarDocumento(tx, entrada, paso);
    g.entradaId = hechaEntrada.cabId;
    g.entradaNumero = hechaEntrada.numero;

    // The raw materials leave by lot, at the cost the form gave them.
    common::Documento salida = comprobanteProduccion(t.empresa, t.usuario, t.tipoSalida, t.fecha);
    deLaTransformacion(salida);
    salida.comenta = "CONSUMO DE MATERIAS PRIMAS";
    salida.otros.push_back({"cab_bod1", data::Value(t.bodegaEntrada)});
    salida.otros.push_back({"cab_leg_tip", data::Value(std::string("mp1"))});
    records::Digits<11> entradaId;
    entradaId = static_cast<unsigned long long>(g.entradaId);
    salida.otros.push_back({"cab_leg_num", data::Value(entradaId.str())});
    salida.pasos = {.periodo = "ESCRIBIR-CABEZA SALI",
                    .cabeza = "SACAR-PROXIMO-COMPRO",
                    .lineas = "ALMACENAR-DETALLE-MP",
                    .lotes = "ALMACENAR-LOTE-MP"};
    for (const MateriaConsumida& m : t.materias) {
      if (m.cantidad <= Decimal()) continue;  // a negative row moves no stock
      salida.lotes.push_back({.linea = salida.lineas.size(),
                              .lote = m.lote,
                              .fecprod = fechaLote(m.fecprod),
                              .fecven = fechaLote(m.fecven),
                              .cantidad = m.cantidad.truncate(4)});
      salida.lineas.push_back({.cod = m.codigo,
                               .bod = m.bodega,
                               .cantidad = -m.cantidad.truncate(4),
                               .cosuni = m.cosuni.abs().truncate(2),
                               .total = -m.total.truncate(2),
                               .lot = 1});
    }
    // Without a material to consume the exit is its header alone.
    salida.sinLineas = salida.lineas.empty();
    // The exit's time is the one the entry's header was written at.
    salida.horaDe = hechaEntrada.cabId;
    paso = "ESCRIBIR-CABEZA SALI";
    const common::DocumentoGrabado hechaSalida = common::grabarDocumento(tx, salida, paso);
    g.salidaId = hechaSalida.cabId;
    g.salidaNumero = hechaSalida.numero;

    // One voucher for both: a debit per product, a credit per material row,
    // to the accounts the grids hold, under the exit's type and number, found
    // again by the entry's id.
    paso = "CONTABILIZAR REGISTR";
    common::Comprobante c;
    c.empresa = t.empresa;
    c.origen = common::origen::kFabricacion;
    c.origenId = g.entradaId;
    c.tipo = t.tipoSalida;
    c.numero = g.salidaNumero;
    c.numeroEnBlanco = true;  // the exit's blank number is the voucher's too
    c.sinLineas = true;       // posted as the grids stand, of no value too
    c.fecha = t.fecha;
    c.usuario = t.usuario;
    for (std::size_t i = 0; i < t.productos.size(); ++i) {
      const ProductoTransformado& p = t.productos[i];
      c.lineas.push_back(
          {.cuenta = p.cuenta,
           .concepto = conceptoTransformacion(true, p.cantidad, p.presentacion, p.nombre),
           .debito = p.total.truncate(2).abs()});
    }
    for (std::size_t i = 0; i < t.materias.size(); ++i) {
      const MateriaConsumida& m = t.materias[i];
      c.lineas.push_back(
          {.cuenta = m.cuenta,
           .concepto = conceptoTransformacion(false, m.cantidad, m.presentacion, m.nombre),
           .credito = m.total.truncate(2).abs()});
    }
    // The header and its id are told as the accounting's, its lines apart.
    tx.connection().execute("SET @kernel_paso = NULL");
    try {
      g.movId = common::grabarComprobante(tx, c).id;
    } catch (const data::DbError&) {
      data::Recordset rs(tx.connection(), "SELECT IFNULL(@kernel_paso, '') AS paso");
      if (rs["paso"].str() == "lineas") paso = "ALMACENAR-DETCTB";
      throw;
    }
  });
  return g;
}

}  // namespace teskal::plant
