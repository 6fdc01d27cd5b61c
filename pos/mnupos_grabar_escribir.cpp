// The unit of work of a point-of-sale sale (see mnupos_grabar.h).
#include <string>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/comprobante/periodo_contable.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "pos/columna_paso.h"
#include "pos/mnupos_grabar.h"

namespace teskal::pos::grabar {

using common::ComprobanteRechazado;
using common::primeros;
using common::sinBlancosFinales;
using common::textoJson;

namespace {

// Records a captured sale in one transaction: it locks the capture, takes the next number, stores
// the document through sp_graba_pos, then the payments, the vouchers used and the accounting
// voucher, and deletes the capture last. The order matters, because the later steps carry the id,
// type, number and date that the routine returns. Any exception undoes all of it, the number
// included, and leaves the capture ready for another try. When a commit's answer is lost,
// ventaDeToken tells from the sale's token whether it was stored.
constexpr unsigned kLlaveDuplicada = 1062;  // ER_DUP_ENTRY

// "2026/01/15" as 20260115.
int fechaEntera(const std::string& texto) {
  std::string d;
  for (char ch : texto)
    if (ch >= '0' && ch <= '9') d += ch;
  // Anything but eight digits gives 0: "2026/1/5" leaves "202615", six digits. Eight digits always
  // fit an int.
  return d.size() == 8 ? std::stoi(d) : 0;
}

}  // namespace

// Refusals leave as ComprobanteRechazado or BonoRepetido, other database failures as they were
// thrown. paso and tokenSalida are filled along the way, so after an exception the caller still
// has the last step begun and, once the capture was read, its token.
Grabada escribirVenta(data::Connection& conn, const Venta& v, std::string& tokenSalida,
                      std::string& paso, const std::function<void(const std::string&)>& observar) {
  const auto avisar = [&](const char* nombre) {
    // An empty observar is skipped, since calling it would throw. What the observer throws counts
    // as a failure of the work and undoes it.
    if (observar) observar(nombre);
  };
  const std::uint32_t empresa = v.empresa;
  const int ano = v.fecha / 10000;
  const std::string fechaTexto = common::textoFecha(v.fecha);
  Grabada g;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    g = Grabada{};
    avisar("periodo");
    paso = "Periodo Contable";
    if (const auto p = common::periodoContable(conn, empresa, v.fecha);
        p != common::Periodo::Abierto)
      throw ComprobanteRechazado(common::mensajePeriodo(p, v.fecha));

    avisar("captura");
    paso = "tmp_cabeza";
    std::string tipo, token;
    std::uint64_t tercero = 0;
    std::string sucursal, centro;
    {
      // FOR UPDATE holds the capture until the transaction ends. A second recording of the same
      // capture waits here, then finds the row deleted and is refused instead of storing the sale
      // twice.
      data::Recordset rs(conn,
                         "SELECT tmp_comp, tmp_nit, tmp_suc, tmp_cen, tmp_token FROM tmp_cabeza "
                         "WHERE tmp_id = ? AND tmp_empresa = ? AND tmp_modulo = 'pos' FOR UPDATE",
                         {v.tmpId, empresa});
      if (rs.eof()) throw ComprobanteRechazado("La venta ya fue grabada o no existe");
      tipo = rs["tmp_comp"].str();
      tercero = static_cast<std::uint64_t>(rs["tmp_nit"].int64());
      sucursal = rs["tmp_suc"].str();
      centro = rs["tmp_cen"].str();
      token = sinBlancosFinales(rs["tmp_token"].str());
    }
    if (token.empty()) {
      // A capture without a token gets one, so its outcome can be looked up.
      {
        data::Recordset rs(conn, "SELECT SHA2(CONCAT(UUID(), RAND()), 256) AS t");
        token = rs["t"].str();
      }
      // Stored before sp_graba_pos runs, because the routine receives only the capture's id and
      // the document takes its token from that row.
      conn.execute("UPDATE tmp_cabeza SET tmp_token = ? WHERE tmp_id = ?", {token, v.tmpId});
    }
    tokenSalida = token;

    avisar("numero");
    paso = "com_prox";
    // Taken inside the transaction, so a sale refused further on gives its number back and leaves
    // no gap.
    const std::string numero = common::siguienteNumero(tx, empresa, tipo);
    if (const auto fecha =
            common::fechaDeNumero(conn, empresa, tipo, numero, ano, common::kDocumentosInventario))
      throw ComprobanteRechazado(
          "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + *fecha);

    avisar("sp_graba_pos");
    paso = "sp_graba_pos";
    {
      data::Recordset rs(conn, "CALL sp_graba_pos(?, ?, ?, ?, ?, ?)",
                         {empresa, ano, fechaTexto, v.tmpId, v.usuario, numero});
      // No row: reading the document's id fails, told under its column.
      g.cabId = static_cast<std::uint32_t>(columnaNombrada(rs, paso, "cab_id").int64());
      g.tipo = columnaNombrada(rs, paso, "cab_tip").str();
      g.numero = columnaNombrada(rs, paso, "cab_num").str();
      g.fecha = columnaNombrada(rs, paso, "cab_fec").str();
    }
    const int fechaDoc = fechaEntera(g.fecha);

    avisar("movinv_fpg");
    paso = "ESCRIBIR-FORMA-DEPAG";
    // Written by the kernel's operation, which takes a sale's payments once.
    std::string pagos;
    // Builds the items of a JSON array in the order of v.pagos. A Contado payment keeps its tipo
    // and is dated as the document; any other kind gets an empty tipo and its own due date.
    for (const auto& p : v.pagos) {
      const bool contado = p.forma == "Contado";
      pagos += std::string(pagos.empty() ? "" : ",") + "{\"fpago\":" + textoJson(p.forma) +
               ",\"puc\":" + textoJson(p.cuenta) +
               ",\"tipo\":" + textoJson(contado ? p.tipo : std::string()) +
               ",\"dias\":" + std::to_string(p.dias) + ",\"valor\":" + p.valor.toString() +
               ",\"descr\":" + textoJson(sinBlancosFinales(primeros(p.descr, 100))) +
               ",\"fecchq\":" + textoJson(contado ? g.fecha : common::textoFecha(p.vence)) + "}";
    }
    if (!pagos.empty())
      conn.execute("CALL sp_kernel_pagos_pos(?, ?, ?, ?)",
                   {empresa, ano, g.cabId, "[" + pagos + "]"});

    avisar("pos_bonos");
    paso = "Update-FPAGO";
    for (const auto& p : v.pagos) {
      if (p.forma != "Contado" || p.tipo != "Bono Reg") continue;
      const std::string bono = sinBlancosFinales(p.documento);
      try {
        conn.execute(
            "INSERT INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac, "
            "bono_ffac) VALUES (?, ?, ?, ?, ?, ?)",
            {empresa, v.caja, bono, sinBlancosFinales(g.tipo), sinBlancosFinales(g.numero),
             g.fecha});
      } catch (const data::DbError& e) {
        // The table's unique key decides, not an earlier lookup, so two registers presenting one
        // voucher at once cannot both pass. Trailing blanks are already cut, so "B-7" and "B-7  "
        // within one sale also collide.
        if (e.number() == kLlaveDuplicada) throw BonoRepetido(bono);
        throw;
      }
    }

    avisar("movctb");
    paso = "CONTABILIZAR-FORMA-D";
    common::Comprobante c;
    c.empresa = empresa;
    c.origen = common::origen::kPuntoVenta;
    c.origenId = g.cabId;
    c.tipo = g.tipo;
    c.numero = g.numero;
    c.fecha = fechaDoc;
    c.usuario = v.usuario;
    c.tercero = tercero;
    c.concepto = v.caja;
    c.lineas = v.lineas;
    // Works on the copy in c, so v stays as captured. The capture's third party, branch and centre
    // replace whatever the lines held, and documento and banco are completed only where present.
    for (auto& l : c.lineas) {
      l.tercero = tercero;
      l.sucursal = sucursal;
      l.centro = centro;
      l.concepto = c.concepto;
      if (l.documento) {
        l.documento->tipo = g.tipo;
        l.documento->numero = g.numero;
      }
      if (l.banco) {
        l.banco->tipo = g.tipo;
        l.banco->numero = g.numero;
        l.banco->fecha = fechaDoc;
      }
    }
    common::grabarComprobante(tx, c);

    avisar("borrar");
    paso = "Borra Temporales";
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {v.tmpId});
    // Announced before the commit itself, which comes after this function returns; a throw here
    // still undoes everything.
    avisar("COMMIT");
  });
  return g;
}

// ano must be the year of the sale, since only that year's table is searched. No value means that
// no document there carries the token.
std::optional<Grabada> ventaDeToken(data::Connection& conn, std::uint32_t empresa, int ano,
                                    const std::string& token) {
  data::Recordset rs(conn,
                     data::substituteYear("SELECT cab_id, cab_tip, cab_num, DATE_FORMAT(cab_fec, "
                                          "'%Y/%m/%d') AS cab_fec FROM movinv_cab_YYYY "
                                          "WHERE empresa = ? AND cab_token = ?",
                                          ano),
                     {empresa, token});
  if (rs.eof()) return std::nullopt;
  Grabada g;
  g.cabId = static_cast<std::uint32_t>(rs["cab_id"].int64());
  g.tipo = rs["cab_tip"].str();
  g.numero = rs["cab_num"].str();
  g.fecha = rs["cab_fec"].str();
  return g;
}

}  // namespace teskal::pos::grabar
