// The invoice written in one transaction: nothing of it stays when any step
// fails, and a retry stores it once.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "common/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "sales/frmfactura_grabar.h"
#include "sales/frmfactura_grabar_pasos.h"

namespace teskal::sales::grabar {
namespace {

using common::ComprobanteRechazado;

using common::textoFecha;

using common::primeros;

// State of one run of the transaction. `contexto` belongs to the caller and is set before a step
// starts, so after an exception it still names the step that failed. `g` fills up as the steps
// run: numero first, then cabId, which the later inserts need.
struct Escritura {
  data::Connection& conn;
  const Factura& f;
  std::string& contexto;
  int ano;
  std::string sello;  // the server's time stamp of every audit column
  std::string hora;
  FacturaGrabada g;

  std::string tabla(const char* prefijo) const { return data::yearTable(prefijo, ano); }

  // FOR UPDATE holds the capture's row until the transaction ends. A second save of the same
  // capture waits here and, once the first has committed its delete, finds no row and is refused.
  void capturaVigente() {
    contexto = "LEER-TMP-CABEZA";
    data::Recordset rs(conn, "SELECT tmp_id FROM tmp_cabeza WHERE tmp_id = ? FOR UPDATE",
                       {f.tmpId});
    if (rs.eof()) throw ComprobanteRechazado("La captura ya fue grabada o eliminada");
  }

  // Updating the voucher type's row locks it until the transaction ends, so saves of one type pass
  // through the numbering one at a time. A refusal or a later failure rolls the counters back with
  // the rest.
  void numerar(data::Transaction& tx) {
    contexto = "SACAR-CONFIG-COMPROB";
    conn.execute(
        "UPDATE mae_comprobantes SET com_fe_envio = com_fe_envio + 1 WHERE empresa = ? AND "
        "com_cod = ?",
        {f.empresa, f.tipo});
    // The typed number stands unless the type numbers itself. Both kinds then go through
    // revisarNumero, so an automatic number past the end of the range is refused too.
    g.numero = f.numero;
    if (f.numerar) {
      contexto = "NUMERAR-FACTURA";
      g.numero = common::siguienteNumero(tx, f.empresa, f.tipo);
    }
    if (const std::string no = revisarNumero(conn, f, g.numero); !no.empty())
      throw ComprobanteRechazado(no);
  }

  void cabeza() {
    contexto = "ESCRIBIR-CABEZA";
    // The values are bound by position: 29 columns, two of them blank literals, take 27 values.
    // `sello` and the user go in twice, so creation and modification start out equal.
    conn.execute(
        "INSERT INTO " + tabla("movinv_cab_") +
            " (empresa, cab_tip, cab_num, cab_fec, cab_hor, cab_nit, cab_nit_suc, cab_comenta, "
            "cab_ctrl_doc, cab_ctrl_num, cab_ctrl_ven, cab_suc, cab_cen, cab_proy, cab_zon, "
            "cab_ven, cab_odc, cab_odc_fec, cab_leg_tip, cab_leg_num, cab_elaboro, cab_reviso, "
            "cab_aprobo, cab_banco_recaudo, cab_forma_pago, crea_fecha, modif_fecha, "
            "crea_usuario, modif_usuario) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {f.empresa,
         f.tipo,
         g.numero,
         textoFecha(f.fecha),
         hora,
         f.nit,
         f.nitSuc,
         f.concepto,
         textoFecha(f.fecha),
         f.suc,
         f.cen,
         f.proy,
         f.zon,
         f.vendedor,
         primeros(f.odc, 20),
         f.odcFec,
         f.legTip,
         f.legNum,
         f.elaboro,
         f.reviso,
         f.aprobo,
         primeros(f.banco, 50),
         f.formaPago,
         sello,
         sello,
         f.usuario,
         f.usuario});
    // Must be read before the next insert on this connection, which would replace the identity.
    // The rows of the other tables hang from this id.
    g.cabId = static_cast<std::uint32_t>(conn.lastIdentity());
  }

  // insertRows takes one flat list, eight values per payment in the order of the column names.
  // Payments of zero are stored as well, although asientoFactura gives them no voucher line.
  void pagos() {
    contexto = "ESCRIBIR-FORMA-DEPAG";
    std::vector<data::Value> filas;
    for (const Pago& p : f.pagos)
      for (data::Value v : {data::Value(g.cabId), data::Value(p.forma), data::Value(p.cuenta),
                            data::Value(p.tipo), data::Value(p.dias), data::Value(p.valor),
                            data::Value(p.descr), data::Value(textoFecha(p.vence))})
        filas.push_back(std::move(v));
    if (filas.empty()) return;
    conn.insertRows(tabla("movinv_fpg_"),
                    {"cab_id", "fpg_fpago", "fpg_puc", "fpg_tipo", "fpg_dias", "fpg_valor",
                     "fpg_descr", "fpg_fecchq"},
                    filas);
  }

  // This table is not split by year, so cab_ano has to go with cab_id to tell which year's header
  // is meant.
  void relacion() {
    contexto = "Inserta en movinv_re";
    conn.execute(
        "INSERT INTO movinv_rel_facturas (empresa, cab_ano, cab_id, tfac, nfac, fac_fec, "
        "fac_zona, fac_vendedor, fac_suc, fac_cen, fac_proy) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
        "?, ?)",
        {f.empresa, ano, g.cabId, f.tipo, g.numero, textoFecha(f.fecha), f.zon, f.vendedor, f.suc,
         f.cen, f.proy});
  }

  void entrega() {
    if (f.entrega.vacia()) return;
    contexto = "ESCRIBIR-ENTREGA";
    // The header id comes first and then the delivery fields, which must be ten and in the order
    // of the ena_ columns below.
    std::vector<data::Value> fila{g.cabId};
    for (const std::string& c : f.entrega.campos) fila.emplace_back(c);
    conn.insertRows(tabla("movinv_ent_"),
                    {"cab_id", "ena_emp", "ena_nom", "ena_dir", "ena_tel", "ena_ciu", "ena_fec",
                     "ena_hor", "ena_com", "ena_conduc", "ena_placa"},
                    fila);
  }

  // The lines with their rows, a statement per table: the stored lines'
  // ids are read back in their order and paired with the work lines.
  void detalles() {
    contexto = "ALMACENAR-DETALLE-IN";
    if (f.lineas.empty()) return;
    std::vector<data::Value> filas;
    // Stock moves with the opposite sign of the sale: selling 2 units with a cost total of 100
    // stores -2 and -100. The sale row further down keeps the quantity positive.
    for (const Linea& l : f.lineas)
      for (data::Value v :
           {data::Value(g.cabId), data::Value(l.cod), data::Value(l.bod), data::Value(-l.cantidad),
            data::Value(l.cosuni), data::Value(-l.total), data::Value(l.valdesc),
            data::Value(l.codiva), data::Value(l.poriva), data::Value(l.inciva),
            data::Value(l.codico), data::Value(l.porico), data::Value(l.incico),
            data::Value(primeros(l.comenta, 150)), data::Value(l.inv), data::Value(l.ser),
            data::Value(l.lot), data::Value(l.peso), data::Value(l.proy)})
        filas.push_back(std::move(v));
    conn.insertRows(
        tabla("movinv_det_"),
        {"cab_id", "det_cod", "det_bod", "det_cantidad", "det_cosuni", "det_total", "det_desc_val",
         "det_codiva", "det_poriva", "det_inciva", "det_codico", "det_porico", "det_incico",
         "det_comenta", "det_inv", "det_ser", "det_lot", "det_peso", "det_proy"},
        filas);
    std::vector<std::uint64_t> ids;
    {
      // The pairing is by position: ids[i] belongs to f.lineas[i] because the ids grow in the
      // order the rows were inserted.
      data::Recordset rs(
          conn, "SELECT det_id FROM " + tabla("movinv_det_") + " WHERE cab_id = ? ORDER BY det_id",
          {g.cabId});
      for (; !rs.eof(); rs.moveNext()) ids.push_back(static_cast<std::uint64_t>(rs[0].int64()));
    }
    // Every later step indexes `ids` by line, so a different count has to stop the save here.
    if (ids.size() != f.lineas.size())
      throw ComprobanteRechazado("Las líneas guardadas de la factura no corresponden a la captura");

    contexto = "ALMACENAR-DETALLE-VE";
    filas.clear();
    // The unit price fills three columns and the line total two. The IVA is worked out line by
    // line here, 200 x 19 / 100 = 38.00, while the voucher takes it from the summed base.
    for (std::size_t i = 0; i < f.lineas.size(); ++i) {
      const Linea& l = f.lineas[i];
      for (data::Value v :
           {data::Value(g.cabId), data::Value(ids[i]), data::Value(l.cod), data::Value(l.cantidad),
            data::Value(l.valoru), data::Value(l.valoru), data::Value(l.valoru),
            data::Value(l.valort), data::Value(l.valort), data::Value(l.pordesc),
            data::Value(l.valdesc), data::Value(l.baseimp),
            data::Value(l.baseimp.mul(l.poriva, 6).div(Decimal(100), 2)), data::Value(l.comenta)})
        filas.push_back(std::move(v));
    }
    conn.insertRows(tabla("movinv_ven_"),
                    {"cab_id", "det_id", "ven_cod", "ven_cantidad", "ven_preuni", "ven_valuni",
                     "ven_valuni_mon", "ven_total", "ven_total_mon", "ven_desc_por", "ven_desc_val",
                     "ven_baseimp", "ven_iva_val", "ven_concepto"},
                    filas);

    // [tmp_id_det, det_id] of the lines `cual` picks, as JSON for the server.
    const auto pares = [&](auto cual) {
      // Two lines give "[[7,31],[8,32]]". A size above 1 means a pair is already there and a comma
      // is needed; when no line is picked the result is "[]".
      std::string j = "[";
      for (std::size_t i = 0; i < f.lineas.size(); ++i)
        if (cual(f.lineas[i]))
          j += std::string(j.size() > 1 ? ",[" : "[") + std::to_string(f.lineas[i].idTmp) + "," +
               std::to_string(ids[i]) + "]";
      return j + "]";
    };
    const std::string todas = pares([](const Linea&) { return true; });
    contexto = "ALMACENAR-IMPUESTOS-";
    conn.execute("CALL sp_add_documento_taxes(?, ?, ?, ?, ?, 'V')",
                 {f.empresa, ano, f.tmpId, g.cabId, todas});
    // The work rows of each picked line in the lines' order, then their own.
    const auto copiar = [&](const std::string& destino, const char* columnas, const char* origen,
                            const char* valores, const std::string& lineas) {
      // Table and column names are joined into the statement because they cannot be bound; they
      // come from constants in this method, while the ids and the JSON are bound. FOR ORDINALITY
      // numbers the pairs, which keeps the lines' order, and a line without work rows adds
      // nothing.
      conn.execute("INSERT INTO " + destino + " (cab_id, det_id, " + columnas +
                       ") SELECT ?, p.det, " + valores +
                       " FROM JSON_TABLE(?, '$[*]' COLUMNS (orden FOR ORDINALITY, tmp "
                       "BIGINT UNSIGNED PATH '$[0]', det INT UNSIGNED PATH '$[1]')) p "
                       "JOIN " +
                       origen +
                       " t ON t.tmp_id = ? AND t.tmp_id_det = p.tmp ORDER BY p.orden, "
                       "t.tmp_reg",
                   {g.cabId, lineas, f.tmpId});
    };
    contexto = "ALMACENAR-DETALLE-PR";
    copiar(tabla("movinv_man_"), "man_cuenta, man_proy, man_ter, man_valor", "tmp_detalle_proy",
           "t.tmp_cuenta, t.tmp_cod_proy, t.tmp_nit, t.tmp_valor", todas);
    pasos::comentarios(conn, f, g.cabId, ids);
    // The same test picks the lines inside `pares`, so the statement is skipped exactly when its
    // list would be empty.
    if (std::any_of(f.lineas.begin(), f.lineas.end(), [](const Linea& l) { return l.ser == 1; })) {
      contexto = "ALMACENAR-DETALLE-SE";
      copiar(tabla("movinv_ser_"),
             "ser_serie, ser_marca, ser_motor, ser_chasis, ser_color, ser_anof, ser_anom",
             "tmp_detalle_ser",
             "t.tmp_serie, t.tmp_marca, t.tmp_motor, t.tmp_chasis, t.tmp_color, t.tmp_anof, "
             "t.tmp_anom",
             pares([](const Linea& l) { return l.ser == 1; }));
    }
    // Lot quantities change sign like det_cantidad, so the lots of a line agree in direction with
    // its stock movement.
    if (std::any_of(f.lineas.begin(), f.lineas.end(), [](const Linea& l) { return l.lot == 1; })) {
      contexto = "ALMACENAR-DETALLE-LO";
      copiar(tabla("movinv_lot_"), "lot_lote, lot_fecprod, lot_fecven, lot_cantidad",
             "tmp_detalle_lot", "t.tmp_lote, t.tmp_fecprod, t.tmp_fecven, -t.tmp_cantidad",
             pares([](const Linea& l) { return l.lot == 1; }));
    }
  }

  // The invoice's own control document: its number, or for instalment k
  // the number up to its first blank, "-" and k (its last two digits from 10).
  std::string numeroDocumento(const common::LineaComprobante& l) const {
    // Needs `l.documento` to be set, which contabilizar checks first. A mark is "-" with one to
    // three digits; other texts are returned unchanged.
    const std::string& marca = l.documento->numero;
    if (marca.empty()) return g.numero;
    if (marca.size() < 2 || marca[0] != '-' ||
        marca.find_first_not_of("0123456789", 1) != std::string::npos || marca.size() > 4)
      return marca;
    // For invoice 100, "-3" gives "100-3" and "-12" gives "100-12". "-105" gives "100-05", since
    // only the last two digits are kept.
    const int k = std::stoi(marca.substr(1));
    char cuota[8];
    std::snprintf(cuota, sizeof cuota, k < 10 ? "%d" : "%02d", k % 100);
    // Without a blank, find gives npos and substr takes the whole number. The result is cut to 20
    // bytes.
    return (g.numero.substr(0, g.numero.find(' ')) + "-" + cuota).substr(0, 20);
  }

  // Works on a copy of the voucher lines, so `f` keeps its marks and another run starts from the
  // same ones. Documents of another type keep the number they came with.
  void contabilizar(data::Transaction& tx) {
    contexto = "CONTABILIZAR-FACTURA";
    common::Comprobante c;
    c.empresa = f.empresa;
    c.origen = "ven";
    c.origenId = g.cabId;
    c.tipo = f.tipo;
    c.numero = g.numero;
    c.fecha = f.fecha;
    c.usuario = f.usuario;
    c.tercero = f.nit;
    c.concepto = f.concepto;
    c.elaboro = f.elaboro;
    c.reviso = f.reviso;
    c.aprobo = f.aprobo;
    c.lineas = f.asiento;
    for (auto& l : c.lineas)
      if (l.documento && l.documento->tipo == f.tipo) l.documento->numero = numeroDocumento(l);
    // A closed period becomes the same kind of refusal as the other checks, so the caller has one
    // exception type to handle for them.
    try {
      g.movId = common::grabarComprobante(tx, c).id;
    } catch (const common::PeriodoCerrado& e) {
      throw ComprobanteRechazado(std::string("PERIODO BLOQUEADO. ") + e.what());
    }
  }

  // With this delete committed, a later save of the same capture stops in capturaVigente.
  void borrarTemporal() {
    contexto = "ELIMINAR-TEMPORAL";
    conn.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {f.tmpId});
  }
};

}  // namespace

// The result is handed over only by the last statement of the unit of work. `progreso` may be
// empty; `contexto` keeps the last step reached, whether the save worked or not.
FacturaGrabada escribirFactura(data::Connection& conn, const Factura& f, std::string& contexto,
                               const std::function<void(const char*)>& progreso) {
  const auto paso = [&](const char* texto) {
    if (progreso) progreso(texto);
  };
  FacturaGrabada hecha;
  data::runUnitOfWork(conn, [&](data::Transaction& tx) {
    // Created inside the lambda, so a new run starts with no number or ids left from a previous
    // one.
    Escritura e{conn, f, contexto, f.fecha / 10000, {}, {}, {}};
    {
      // One statement reads both texts, and NOW() is constant within it, so the time of day always
      // agrees with the stamp. The block closes the recordset before the next statement.
      data::Recordset rs(conn,
                         "SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') AS s, "
                         "DATE_FORMAT(NOW(), '%H:%i:%s') AS h");
      e.sello = rs["s"].str();
      e.hora = rs["h"].str();
    }
    // The order matters: the capture is locked before a number is taken, and the header is stored
    // before anything that needs its id.
    e.capturaVigente();
    e.numerar(tx);
    e.cabeza();
    paso("Guardando Formas de Pago");
    e.pagos();
    e.relacion();
    // The same test as in entrega(), so the notice appears only when there is a delivery to store.
    if (!f.entrega.vacia()) paso("Guardando datos de Entrega");
    e.entrega();
    if (f.paciente) {
      contexto = "ALMACENAR-DATOS-PACI";
      pasos::paciente(conn, f, e.g.cabId, e.g.numero);
    }
    paso("Guardando productos");
    e.detalles();
    paso("Contabilizando Factura");
    e.contabilizar(tx);
    contexto = "ACTUALIZAR-DETALLES-";
    pasos::legalizar(conn, f, e.g.cabId, e.g.numero);
    // Uses the same connection inside the transaction and needs the header's id and year, so it
    // comes after the invoice is written.
    if (f.electronica.electronica)
      e.g.fe = fe::crearRegistro(conn, f.empresa, f.tipo, f.electronica.nitEmpresa, e.ano,
                                 e.g.cabId, contexto, paso);
    e.borrarTemporal();
    hecha = e.g;
  });
  return hecha;
}

}  // namespace teskal::sales::grabar
