#include "plant/grabar_edp.h"

#include <algorithm>
#include <map>
#include <set>
#include <string_view>

#include "common/documento/documento_inventario.h"
#include "common/documento/traesaldo.h"
#include "common/text/text_routines.h"
#include "common/validacion/valart.h"
#include "plant/comprobantes_produccion.h"
#include "platform/data/fixed_text.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/records/fields.h"

namespace teskal::plant {
namespace {

using common::ComprobanteRechazado;

// The products the master holds by their own code, read for every code of
// the posting in one statement. A code found otherwise (in another case, by
// a barcode) is left to VALART, which says why when it is none.
std::set<std::string> existentes(data::Connection& conn, std::uint32_t empresa,
                                 const std::set<std::string>& codigos) {
  std::set<std::string> hallados;
  if (codigos.empty()) return hallados;
  std::string sql = "SELECT art_codigo FROM mae_productos WHERE empresa = ? AND art_codigo IN (";
  std::vector<data::Value> valores{empresa};
  for (const std::string& c : codigos) {
    sql += valores.size() == 1 ? "?" : ", ?";
    valores.emplace_back(c);
  }
  sql += ")";
  data::Recordset rs;
  rs.open(conn, sql, valores);
  for (; !rs.eof(); rs.moveNext()) hallados.insert(rs["art_codigo"].str());
  return hallados;
}

// The product or raw material a line carries names a master that exists:
// VALART "INV" says so of one the master does not hold by its code.
void validarArticulo(data::Connection& conn, std::uint32_t empresa, const char* que,
                     const std::string& codigo, const std::set<std::string>& hallados) {
  if (!hallados.count(codigo)) consultarArticulo(conn, empresa, "INV", que, codigo);
}

// A type and number as the order keeps them: 5 and 20 characters, blanks kept.
std::string tipoYNumero(const std::string& tipo, const std::string& numero) {
  return records::Text<5>(tipo).str() + " - " + records::Text<20>(numero).str();
}

// Both headers' comment is the form's comment text: 8192 characters,
// blank-filled.
std::string comentario(std::string_view texto) { return data::fitText(texto, 8192); }

}  // namespace

std::map<std::string, std::vector<MateriaFormula>> formulasDe(
    data::Connection& conn, std::uint32_t empresa, const std::vector<std::string>& productos) {
  std::map<std::string, std::vector<MateriaFormula>> formulas;
  if (productos.empty()) return formulas;
  std::string sql =
      "SELECT p.art_codigo, f.mp_codigo_mp, m.art_nombre AS mp_nombre, m.art_presentacion, "
      "m.art_controlex, SUM(f.mp_cantidad) AS mp_cantidad FROM mae_productos p "
      "JOIN mae_productos_mp f ON f.empresa = p.empresa AND f.mp_codigo = p.art_codigo "
      "JOIN mae_productos m ON m.empresa = f.empresa AND m.art_codigo = f.mp_codigo_mp "
      "WHERE p.empresa = ? AND p.art_codigo IN (";
  std::vector<data::Value> valores{empresa};
  for (std::size_t i = 0; i < productos.size(); ++i) {
    sql += i ? ", ?" : "?";
    valores.emplace_back(productos[i]);
  }
  sql +=
      ") GROUP BY p.art_codigo, f.mp_codigo_mp, m.art_nombre, m.art_presentacion, "
      "m.art_controlex ORDER BY p.art_codigo, mp_nombre, f.mp_codigo_mp";
  data::Recordset rs;
  rs.open(conn, sql, valores);
  for (; !rs.eof(); rs.moveNext())
    formulas[rs["art_codigo"].str()].push_back(
        {.codigo = rs["mp_codigo_mp"].str(),
         .nombre = rs["mp_nombre"].str(),
         .presentacion = rs["art_presentacion"].str(),
         .controla = static_cast<int>(rs["art_controlex"].int64()),
         .cantidad = rs["mp_cantidad"].decimal().truncate(4)});
  return formulas;
}

std::vector<MateriaFormula> formulaDe(data::Connection& conn, std::uint32_t empresa,
                                      const std::string& producto) {
  auto formulas = formulasDe(conn, empresa, {producto});
  return formulas.empty() ? std::vector<MateriaFormula>{} : std::move(formulas.begin()->second);
}

Saldo saldoDe(data::Connection& conn, std::uint32_t empresa, int fecha, const std::string& producto,
              int bodega) {
  records::Digits<9> emp;
  emp = empresa;
  records::Digits<8> f;
  f = static_cast<unsigned long long>(fecha);
  records::Digits<4> bod;
  bod = static_cast<unsigned long long>(bodega < 0 ? 0 : bodega);
  records::Num<16, 2> saldo, costo;
  records::Digits<16> cosuni;
  records::Text<1> hay("N");
  if (auto error = TRAESALDO(conn, emp, f, records::Text<20>(producto), bod, saldo, costo, cosuni,
                             records::Digits<11>(), hay))
    throw *error;
  return {saldo.value(), costo.value()};
}

EntradaGrabada grabarEntradaProduccion(data::Connection& conn, const EntradaProduccion& e,
                                       std::string& paso) {
  EntradaGrabada g;
  const int ano = e.fecha / 10000;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    g = {};
    // The order is locked and read again: the one posting that finds it in
    // process legalises it; a second one waits, then is told. Until the
    // first header, a failure keeps the name the last posting left.
    {
      data::Recordset rs(conn,
                         data::substituteYear("SELECT cab_estado FROM movinv_cab_YYYY WHERE "
                                              "cab_id = ? AND empresa = ? AND cab_tip = ? AND "
                                              "cab_num = ? FOR UPDATE",
                                              e.ordenAno),
                         {e.ordenId, e.empresa, e.ordenTipo, e.ordenNumero});
      const std::string estado = rs.eof() ? "" : common::sinBlancosFinales(rs["cab_estado"].str());
      if (estado != "Proceso" && estado != "Activo")
        throw OrdenCambiada("La orden de producción " + e.ordenTipo + " " + e.ordenNumero +
                            " ya fue legalizada, anulada o eliminada por otro usuario");
    }
    if (e.productos.empty())
      throw ComprobanteRechazado(
          "No hay producción en la entrada. Revise cantidad producida y existencias en materias "
          "primas");

    struct Producido {
      const ProductoProducido* p;
      Decimal cantidad;
      std::vector<MateriaFormula> formula;
    };
    std::vector<std::string> codigos;
    for (const ProductoProducido& p : e.productos) codigos.push_back(p.codigo);
    // A product's formula is read under its entry line's name.
    paso = "ALMACENAR-DETALLE-IN";
    std::map<std::string, std::vector<MateriaFormula>> formulas =
        formulasDe(conn, e.empresa, codigos);
    std::set<std::string> aValidar(codigos.begin(), codigos.end());
    for (const auto& [producto, formula] : formulas)
      for (const MateriaFormula& m : formula)
        if (m.controla == 1) aValidar.insert(m.codigo);
    const std::set<std::string> hallados = existentes(conn, e.empresa, aValidar);
    std::vector<Producido> producidos;
    std::set<std::string> validadas;  // materials shared by products are checked once
    for (const ProductoProducido& p : e.productos) {
      // The quantity as the line holds it: three decimals, without sign.
      const Decimal cantidad = p.cantidad.abs().truncate(3);
      validarArticulo(conn, e.empresa, "Producto", p.codigo, hallados);
      // A code typed in another case or padded is matched by the server: read alone.
      const auto f = formulas.find(p.codigo);
      Producido x{&p, cantidad,
                  f != formulas.end() ? f->second : formulaDe(conn, e.empresa, p.codigo)};
      for (const MateriaFormula& m : x.formula)
        if (m.controla == 1 && validadas.insert(m.codigo).second)
          validarArticulo(conn, e.empresa, "Materia prima", m.codigo, hallados);
      if (x.formula.empty()) g.sinFormula.push_back(p.codigo);
      producidos.push_back(std::move(x));
    }

    // Both vouchers: a counter of 0 gives a blank number, and the headers'
    // stamps carry the date alone.
    const auto deLaEntrada = [](common::Documento& d) {
      d.numeroEnBlanco = true;
      d.fechaSola = true;
    };
    const auto legaliza = [&](common::Documento& d, int bod1) {
      d.otros.push_back({"cab_bod1", data::Value(bod1)});
      d.otros.push_back({"cab_leg_tip", data::Value(e.ordenTipo)});
      d.otros.push_back({"cab_leg_num", data::Value(e.ordenNumero)});
    };

    // The finished products enter at their production cost.
    common::Documento entrada = comprobanteProduccion(e.empresa, e.usuario, e.tipoEntrada, e.fecha);
    deLaEntrada(entrada);
    entrada.comenta = comentario(e.concepto);
    legaliza(entrada, e.bodegaMaterias);
    entrada.pasos = {.periodo = "ESCRIBIR-CABEZA",
                     .cabeza = "SACAR-PROXIMO-COMPRO",
                     .lineas = "ALMACENAR-DETALLE-IN"};
    for (const Producido& x : producidos) {
      const Decimal costo = x.p->costo.truncate(2);
      entrada.lineas.push_back({.cod = x.p->codigo,
                                .bod = e.bodegaProductos,
                                .cantidad = x.cantidad,
                                // A marked row of no quantity: no unit cost.
                                .cosuni = x.cantidad.isZero()
                                              ? Decimal()
                                              : costo.div(x.cantidad, Decimal::kScale).truncate(2),
                                .total = costo});
    }
    // A material this posting also enters into the warehouse it leaves from:
    // its balance before the entry, to tell whether the entry's lines count
    // in it. A product's exit lines see the entry lines of the rows up to its
    // own, as when each row's lines are written in turn.
    struct Pendiente {
      Saldo antes{}, despues{};
      Decimal cantidad{}, costo{};  // entry lines of the rows not reached yet
    };
    std::map<std::string, Pendiente> pendientes;
    if (e.bodegaProductos == e.bodegaMaterias)
      for (const Producido& x : producidos)
        for (const MateriaFormula& m : x.formula)
          if (m.controla == 1 && !pendientes.count(m.codigo) &&
              std::any_of(producidos.begin(), producidos.end(),
                          [&](const Producido& y) { return y.p->codigo == m.codigo; }))
            pendientes[m.codigo].antes =
                saldoDe(conn, e.empresa, e.fecha, m.codigo, e.bodegaMaterias);
    for (std::size_t k = 0; k < producidos.size(); ++k) {
      const auto it = pendientes.find(producidos[k].p->codigo);
      if (it == pendientes.end()) continue;
      it->second.cantidad += entrada.lineas[k].cantidad;
      it->second.costo += entrada.lineas[k].total;
    }
    const common::DocumentoGrabado hechaEntrada = common::grabarDocumento(tx, entrada, paso);
    g.entradaId = hechaEntrada.cabId;
    g.entradaNumero = hechaEntrada.numero;

    // The stock-controlled raw materials leave at their average cost. The
    // balance of each is read once, after the entry's lines, and carried past
    // this posting's own lines, as the stock routine would read it before
    // each of them (less the entry lines of the rows after it).
    paso = "ALMACENAR-DETALLE-MP";
    common::Documento salida = comprobanteProduccion(e.empresa, e.usuario, e.tipoSalida, e.fecha);
    deLaEntrada(salida);
    salida.comenta = comentario("AUT - CONSUMO DE MATERIAS PRIMAS");
    legaliza(salida, e.bodegaProductos);
    salida.pasos = {.periodo = "ESCRIBIR-CABEZA SALI",
                    .cabeza = "SACAR-PROXIMO-COMPRO",
                    .lineas = "ALMACENAR-DETALLE-MP"};
    std::map<std::string, Saldo> saldos;
    for (std::size_t k = 0; k < producidos.size(); ++k) {
      const Producido& x = producidos[k];
      // This row's entry line is written before its exit lines.
      if (auto p = pendientes.find(x.p->codigo); p != pendientes.end()) {
        p->second.cantidad -= entrada.lineas[k].cantidad;
        p->second.costo -= entrada.lineas[k].total;
      }
      for (const MateriaFormula& m : x.formula) {
        if (m.controla != 1) continue;
        auto it = saldos.find(m.codigo);
        if (it == saldos.end()) {
          it = saldos
                   .emplace(m.codigo, saldoDe(conn, e.empresa, e.fecha, m.codigo, e.bodegaMaterias))
                   .first;
          if (auto p = pendientes.find(m.codigo); p != pendientes.end())
            p->second.despues = it->second;
        }
        Saldo s = it->second;
        // The entry lines of later rows are not there yet, when the stock
        // counts the entry's lines at all.
        if (auto p = pendientes.find(m.codigo);
            p != pendientes.end() && (p->second.despues.cantidad != p->second.antes.cantidad ||
                                      p->second.despues.costo != p->second.antes.costo)) {
          s.cantidad -= p->second.cantidad;
          s.costo -= p->second.costo;
        }
        const Decimal consumo = -x.cantidad.mul(m.cantidad, Decimal::kScale).truncate(4);
        // As the stock routine gives it: quantity and cost in cents.
        const Decimal cantidadSaldo = s.cantidad.truncate(2);
        const Decimal unitario =
            cantidadSaldo.isZero()
                ? Decimal()
                : s.costo.truncate(2).div(cantidadSaldo, Decimal::kScale).truncate(2).abs();
        const Decimal total = unitario.mul(consumo, Decimal::kScale).truncate(2);
        salida.lineas.push_back({.cod = m.codigo,
                                 .bod = e.bodegaMaterias,
                                 .cantidad = consumo,
                                 .cosuni = unitario,
                                 .total = total});
        it->second.cantidad += consumo;
        it->second.costo += total;
      }
    }
    // Products with nothing to consume still leave their exit voucher, empty.
    if (salida.lineas.empty()) salida.sinLineas = true;
    // Both headers carry the entry's time.
    salida.horaDe = hechaEntrada.cabId;
    paso = "ESCRIBIR-CABEZA SALI";
    const common::DocumentoGrabado hechaSalida = common::grabarDocumento(tx, salida, paso);
    g.salidaId = hechaSalida.cabId;
    g.salidaNumero = hechaSalida.numero;

    // The order's mark and link are told under the last product's last line:
    // its exit line when it consumed stock, else its entry line.
    const auto consumeStock = [](const Producido& x) {
      return std::any_of(x.formula.begin(), x.formula.end(),
                         [](const MateriaFormula& m) { return m.controla == 1; });
    };
    paso = consumeStock(producidos.back()) ? "ALMACENAR-DETALLE-MP" : "ALMACENAR-DETALLE-IN";
    const std::string formaPago = tipoYNumero(e.tipoEntrada, g.entradaNumero) + "|" +
                                  tipoYNumero(e.tipoSalida, g.salidaNumero);
    // The order marked and the entry linked to its exit, by the kernel's
    // operation.
    long long marcada = 0;
    {
      data::Recordset rs(
          conn, "CALL sp_kernel_orden_fabricada(?, ?, ?, ?, ?, ?, ?)",
          {e.empresa, e.ordenAno, e.ordenId, formaPago, ano, g.entradaId, g.salidaId});
      marcada = rs["orden"].int64();
    }
    if (marcada != 1)
      throw OrdenCambiada("La orden de producción " + e.ordenTipo + " " + e.ordenNumero +
                          " ya fue legalizada, anulada o eliminada por otro usuario");
  });
  return g;
}

}  // namespace teskal::plant
