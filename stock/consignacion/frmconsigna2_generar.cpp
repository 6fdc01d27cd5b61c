// CMD-SALVAR of the consignment purchase: every check first, so a refusal
// writes nothing; then, in one transaction, the issue out of the consignment
// warehouse and the purchase (header, lines, lots and the accounting voucher),
// each saved by the inventory kernel, the products' last cost, the stale cost
// snapshots dropped, and the marks of the bought movements. Only after the commit are the bought
// invoices re-costed, each in its own transaction; a refusal there is told and the purchase stays.
// Then the form closes.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "common/comprobante/comprobante_contable.h"
#include "common/comprobante/origenes.h"
#include "common/documento/documento_inventario.h"
#include "common/forms/celdas_fila.h"
#include "common/forms/db_error_message.h"
#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "common/validacion/valpuc.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"
#include "stock/captura_inventario.h"
#include "stock/consignacion/frmconsigna2.h"

namespace teskal::stock {

using namespace forms;
using common::ComprobanteRechazado;

namespace {

using common::primeros;
using common::recortar;
using common::sinBlancosFinales;
using common::textoFecha;

constexpr const char* kTituloInformacion = "Teskal - Valida Información";
constexpr const char* kTituloCaptura = "Teskal - Valida Captura de Registros en Inventario";
constexpr std::string_view kAnoSinTablas = "Año Sin Tablas de Movimiento";
constexpr const char* kComentaSalida = "RETIRO MERCANCIA CONSIGNACION PARA LEGALIZAR COMPRA";
constexpr const char* kConcepto = "COMPRA PRODUCTOS EN CONSIGNACION";

using common::relleno;

// yyyy/mm/dd of a lot date cell; a lot listed with no date keeps none (the
// strict server takes no blank date, and no other date is the lot's).
data::Value fechaLote(const std::string& celda) {
  const std::string t = recortar(celda);
  return t.size() == 10 ? data::Value(t) : data::Value();
}

struct Linea {
  std::string producto, lote, fecLote, fecVence, codiva, tipoMov, numMov;
  int bodCg = 0, inv = 0, lot = 0, ser = 0, inciva = 0;
  int fechaMov = 0;  // yyyymmdd of the movement bought; 0 a lot balance
  long long idDet = 0;
  Decimal cantidad, costo, total, poriva;
};

struct Compra {
  std::uint32_t empresa = 0;
  std::string usuario;
  int fecha = 0, vence = 0;
  std::string tipoSalida, numSalida, tipo, numero, ctrlTipo, ctrlNum, suc, cen, proy;
  bool numeraSalida = false, numera = false;
  std::uint64_t nit = 0;
  int bodega = 0;
  Decimal tasa;
  std::vector<Linea> lineas;
  std::vector<common::LineaComprobante> asiento;
};

class Escritura {
 public:
  Escritura(data::Transaction& tx, const Compra& c, std::string& paso)
      : tx_(tx), conn_(tx.connection()), c_(c), paso_(paso) {}

  // The purchase's number and header id, once written.
  std::string numero;
  std::uint32_t cabCompra = 0;
  // The invoices to re-cost once committed, in grid order: a bought sale's
  // own, a bought delivery note's those that took its goods.
  std::vector<std::tuple<std::string, std::string, int>> recosteos;

  // `salidaEscrita` runs between the issue and the purchase.
  void escribir(const std::function<void()>& salidaEscrita) {
    salida();
    salidaEscrita();
    compra();
    actualizaVentas();
  }

 private:
  std::string tabla(const char* prefijo) const {
    return data::yearTable(prefijo, c_.fecha / 10000);
  }

  // What the issue and the purchase share, as the inventory kernel saves them.
  common::Documento documento(const std::string& tipo, bool numerar, const std::string& num) const {
    common::Documento d;
    d.empresa = c_.empresa;
    d.usuario = c_.usuario;
    d.tipo = tipo;
    d.numero = num;
    d.numerar = numerar;
    // A counter of 0 gives a blank number (moved to 1), and a number left
    // blank on a type numbered by hand is written blank: the save's checks
    // are the form's own.
    d.numeroEnBlanco = true;
    d.fecha = c_.fecha;
    // Header and lines are stamped with the registration date alone.
    d.fechaSola = d.fechaSolaLineas = true;
    d.ctrlPropio = true;
    // The numbering names the rest of the header step.
    if (numerar) d.pasos.cabeza = "SACAR-PROXIMO-COMPRO";
    return d;
  }

  // A lot row for each line with a lot, its dates those of the grid's cells.
  void lotes(common::Documento& d) const {
    for (std::size_t i = 0; i < c_.lineas.size(); ++i) {
      const Linea& l = c_.lineas[i];
      if (l.lot == 1)
        d.lotes.push_back({.linea = i,
                           .lote = l.lote,
                           .fecprod = fechaLote(l.fecLote),
                           .fecven = fechaLote(l.fecVence),
                           .cantidad = l.cantidad});
    }
  }

  // GENERA-SALIDA-CONSIGNA: each purchase line out of its consignment
  // warehouse, its quantity negated, its cost and total without sign, the
  // movement it buys named in det_num_kit.
  void salida() {
    common::Documento d = documento(c_.tipoSalida, c_.numeraSalida, c_.numSalida);
    d.comenta = kComentaSalida;
    d.ctrlVence = c_.fecha;
    d.elaboro = "SYS";
    d.otros = {{"cab_bod1", 0}};
    for (const Linea& l : c_.lineas)
      d.lineas.push_back(
          {.cod = l.producto,
           .bod = l.bodCg,
           .cantidad = -l.cantidad,
           .cosuni = l.costo.abs(),
           .total = l.total.abs(),
           .codiva = l.codiva,
           .poriva = l.poriva,
           .inv = l.inv,
           .ser = l.ser,
           .lot = l.lot,
           .otros = {{"det_inciva", l.inciva}, {"det_num_kit", std::to_string(l.idDet)}}});
    lotes(d);
    common::grabarDocumento(tx_, d, paso_);
  }

  // GENERA-COMPRA: the purchase into the regular warehouse with its voucher,
  // each product's cost the unit cost of its last line, the stale snapshots
  // dropped.
  void compra() {
    common::Documento d = documento(c_.tipo, c_.numera, c_.numero);
    d.nit = c_.nit;
    d.ctrlTipo = c_.ctrlTipo;
    d.ctrlNumero = c_.ctrlNum;
    d.ctrlVence = c_.vence;
    d.suc = c_.suc;
    d.cen = c_.cen;
    d.proy = c_.proy;
    d.otros = {{"cab_bod1", 0}, {"cab_trm", c_.tasa}};
    for (const Linea& l : c_.lineas)
      d.lineas.push_back(
          {.cod = l.producto,
           .bod = c_.bodega,
           .cantidad = l.cantidad,
           .cosuni = l.costo,
           .total = l.total,
           .codiva = l.codiva,
           .poriva = l.poriva,
           .inv = l.inv,
           .ser = l.ser,
           .lot = l.lot,
           .otros = {{"det_total_us", l.costo}, {"det_desc_por", 0}, {"det_desc_val", 0}}});
    lotes(d);
    common::AsientoDocumento a{common::origen::kCompras, c_.nit, kConcepto, c_.asiento};
    // A line's control document without a type is the purchase's own; the
    // kernel gives the blank numbers the purchase's number.
    for (auto& l : a.lineas)
      if (l.documento && l.documento->tipo.empty()) l.documento->tipo = c_.tipo;
    d.asiento = std::move(a);
    d.pasos.lineas = "ESCRIBIR-DETALLES";
    d.pasos.lotes = "ALMACENAR-DETALLE-LO";
    d.pasos.asiento = "ACTUALIZAR-CABECERA-";
    const common::DocumentoGrabado hecho = common::grabarDocumento(tx_, d, paso_);
    numero = hecho.numero;
    cabCompra = hecho.cabId;

    paso_ = "ACTUALIZAR-ULTIMO-CO";
    std::map<std::string, Decimal> costos;
    for (const Linea& l : c_.lineas) costos[l.producto] = l.costo;
    for (const auto& [producto, costo] : costos)
      conn_.execute("UPDATE mae_productos SET art_costo = ? WHERE empresa = ? AND art_codigo = ?",
                    {costo, c_.empresa, producto});

    // The snapshots of the bought products in both warehouses, from the
    // earliest month the purchase or a bought movement touched.
    std::map<std::pair<std::string, int>, int> desde;
    for (const Linea& l : c_.lineas) {
      const int mes = std::min(c_.fecha, l.fechaMov ? l.fechaMov : c_.fecha) / 100;
      for (const int bod : {l.bodCg, c_.bodega}) {
        auto [i, nuevo] = desde.emplace(std::pair(l.producto, bod), mes);
        if (!nuevo) i->second = std::min(i->second, mes);
      }
    }
    std::string sql = "DELETE FROM inv_costo_saldo WHERE empresa = ? AND (";
    std::vector<data::Value> params{c_.empresa};
    bool primero = true;
    for (const auto& [clave, mes] : desde) {
      sql += primero ? "" : " OR ";
      sql += "(art_codigo = ? AND bod = ? AND periodo >= ?)";
      params.insert(params.end(), {clave.first, clave.second, mes});
      primero = false;
    }
    sql += ")";
    if (!desde.empty()) conn_.execute(sql, std::span<const data::Value>(params));
  }

  // ACTUALIZA-VENTAS: the bought movements, locked and still in their
  // consignment warehouse, take the purchase's voucher, warehouse and cost;
  // a movement on several rows takes the last row's cost and every row's
  // quantity, kept apart from det_cantidad_leg, which on a delivery note is
  // what was invoiced or came back and stays the sales documents' own.
  void actualizaVentas() {
    paso_ = "ACTUALIZA-VENTAS";
    struct Marca {
      Decimal cantidad, costo, total;
      int fecha = 0;
    };
    std::map<long long, Marca> marcas;
    std::string ids;
    std::vector<data::Value> params;
    for (const Linea& l : c_.lineas) {
      if (l.idDet <= 0) continue;
      if (!marcas.count(l.idDet)) {
        if (!ids.empty()) ids += ", ";
        ids += "?";
        params.push_back(l.idDet);
      }
      Marca& m = marcas[l.idDet];
      m.cantidad += l.cantidad;
      m.costo = l.costo;
      m.total = l.total.abs();
      m.fecha = l.fechaMov;
    }
    if (marcas.empty()) return;
    params.push_back(c_.empresa);
    struct Leida {
      long long bodega = 0;
      bool salida = false, nota = false;
    };
    std::map<long long, Leida> leidas;
    {
      data::Recordset rs;
      rs.open(conn_,
              "SELECT d.det_id, d.det_bod, d.det_cantidad, m.com_rem FROM " + tabla("movinv_det_") +
                  " d JOIN " + tabla("movinv_cab_") +
                  " c ON c.cab_id = d.cab_id JOIN mae_comprobantes m ON m.empresa = c.empresa "
                  "AND m.com_cod = c.cab_tip WHERE d.det_id IN (" +
                  ids +
                  ") AND c.empresa = ? AND c.cab_estado IN ('Activo', 'Factura') "
                  "AND d.det_de_remision = 0 FOR UPDATE",
              std::span<const data::Value>(params));
      for (; !rs.eof(); rs.moveNext())
        leidas[rs["det_id"].int64()] = {rs["det_bod"].int64(),
                                        rs["det_cantidad"].decimal().isNegative(),
                                        rs["com_rem"].int64() == 1};
    }
    for (const Linea& l : c_.lineas) {
      if (l.idDet <= 0) continue;
      const auto i = leidas.find(l.idDet);
      if (i == leidas.end() || i->second.bodega != l.bodCg)
        throw ComprobanteRechazado("El movimiento " + l.tipoMov + " " + l.numMov + " del " +
                                   textoFecha(l.fechaMov) +
                                   " ya no está en la bodega de consignación");
    }
    // The marks by the kernel's operation, one JSON array of the movements;
    // a sale keeps the sign of an issue in its total.
    std::string lineas = "[";
    for (const auto& [id, m] : marcas) {
      const Decimal total = leidas[id].salida ? -m.total : m.total;
      if (lineas.size() > 1) lineas += ",";
      lineas += "{\"id\":" + std::to_string(id) + ",\"q\":" + m.cantidad.toString(4) +
                ",\"cos\":" + m.costo.toString(4) + ",\"tot\":" + total.toString(2) +
                ",\"fec\":\"" + textoFecha(m.fecha) + "\"}";
    }
    lineas += "]";
    data::Recordset(conn_, "CALL sp_kernel_comprar_consignacion(?, ?, ?, ?, ?, ?)",
                    {c_.empresa, c_.fecha / 10000, c_.tipo, numero, c_.bodega, lineas});
    std::set<long long> vistas;
    for (const Linea& l : c_.lineas) {
      if (l.idDet <= 0) continue;
      if (!leidas[l.idDet].nota) {
        recosteos.emplace_back(l.tipoMov, l.numMov, l.fechaMov);
      } else if (vistas.insert(l.idDet).second) {
        facturasDeNota(l, marcas[l.idDet].costo);
      }
    }
  }

  // A bought delivery note's goods were invoiced on lines that move no stock
  // (det_de_remision): they follow the note to the purchase's warehouse at
  // its cost, and their invoices are the ones re-costed.
  void facturasDeNota(const Linea& l, const Decimal& costo) {
    std::vector<std::pair<int, long long>> facturas;
    {
      data::Recordset rs(conn_,
                         "SELECT DISTINCT cab_ano, cab_id FROM movinv_leg WHERE empresa = ? AND "
                         "leg_ano = ? AND leg_det_id = ? ORDER BY cab_ano, cab_id",
                         {c_.empresa, c_.fecha / 10000, l.idDet});
      for (; !rs.eof(); rs.moveNext())
        facturas.emplace_back(static_cast<int>(rs["cab_ano"].int64()), rs["cab_id"].int64());
    }
    for (const auto& [ano, cab] : facturas) {
      data::Recordset rs(conn_,
                         "SELECT cab_tip, cab_num, DATE_FORMAT(cab_fec, '%Y%m%d') AS fec FROM " +
                             data::yearTable("movinv_cab_", ano) +
                             " WHERE cab_id = ? AND empresa = ? AND cab_estado = 'Activo'",
                         {cab, c_.empresa});
      if (rs.eof()) continue;
      recosteos.emplace_back(rs["cab_tip"].str(), rs["cab_num"].str(),
                             static_cast<int>(rs["fec"].int64()));
      rs.close();
      data::Recordset(conn_, "CALL sp_kernel_seguir_nota(?, ?, ?, ?, ?, ?, ?)",
                      {c_.empresa, ano, cab, l.producto, l.bodCg, c_.bodega, costo});
    }
  }

  data::Transaction& tx_;
  data::Connection& conn_;
  const Compra& c_;
  std::string& paso_;
};

// The checks of the issue and of the purchase, ahead of anything written:
// the first that fails is told, with the focus on its box.
bool compraCompleta(const Form& f) {
  const Grid& g = f.grid("VSFCOMPRA");
  const auto informa = [&f](const char* texto, const char* foco) {
    msgBox(texto, kTituloInformacion, mb::kCritical);
    f.get<Control>(foco).setFocus();
    return false;
  };
  if (g.rows() - 1 <= 0)
    return informa("Debe seleccionar productos en bodegas consignación para comprar", "VSFSaldo");
  const std::string com = relleno(f.combo("CboCom").selectedCode(), 112);
  if (recortar(com).empty())
    return informa("Debe seleccionar un comprobante para salida de bodega consignación", "CboCom");
  if (f.text("TxtNum").enabled() && recortar(f.text("TxtNum").text()).empty())
    return informa("Debe dar un número al comprobante", "TxtNum");

  const std::string com2 = relleno(f.combo("CboCom2").selectedCode(), 115);
  const auto habilitada = [&f](const char* caja) { return f.text(caja).enabled(); };
  const auto cinco = [&f](const char* caja) { return relleno(f.text(caja).text(), 5); };
  const struct {
    bool falta;
    const char* foco;
  } checks[] = {
      {recortar(com2).empty(), "CboCom2"},
      {f.text("TxtNit").value().abs().truncate(0).isZero(), "TxtNit"},
      {habilitada("TxtSuc") && recortar(cinco("TxtSuc")).empty(), "TxtSuc"},
      {habilitada("TxtCen") && recortar(cinco("TxtCen")).empty(), "TxtCen"},
      {habilitada("TxtProy") && cinco("TxtProy") == "0    ", "TxtProy"},
      {recortar(primeros(f.combo("CboCxP").text(), 20)).empty(), "CboCxP"},
      {g.rows() <= 1, "AMCButton1"},
  };
  for (const auto& k : checks) {
    if (!k.falta) continue;
    msgBox("Faltan datos para completar la grabación", kTituloCaptura, mb::kCritical);
    f.get<Control>(k.foco).setFocus();
    return false;
  }
  return true;
}

// The issue and the purchase as the form holds them, with the rows bought.
Compra compraDeForma(const Form& f) {
  Compra c;
  c.empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  c.usuario = linkageUsuario().usuario.trimmed();
  const Date fec = f.datePicker("DtFec").date();
  c.fecha = fec.year * 10000 + fec.month * 100 + fec.day;
  const Date v = f.datePicker("DtFecv").date();
  c.vence = v.year * 10000 + v.month * 100 + v.day;
  const std::string com = relleno(f.combo("CboCom").selectedCode(), 112);
  const std::string com2 = relleno(f.combo("CboCom2").selectedCode(), 115);
  // The boxes' first characters as typed, leading blanks included; trailing
  // blanks are no part of a code or number.
  const auto cinco = [&f](const char* caja) {
    return sinBlancosFinales(relleno(f.text(caja).text(), 5));
  };
  const auto numero = [&f](const char* caja) {
    return sinBlancosFinales(primeros(f.text(caja).text(), 18));
  };
  c.tipoSalida = recortar(com.substr(0, 5));
  c.numeraSalida = com[111] == '1';
  c.numSalida = numero("TxtNum");
  c.tipo = recortar(com2.substr(0, 5));
  c.numera = com2[111] == '1';
  c.numero = numero("TxtNum2");
  c.nit = static_cast<std::uint64_t>(f.text("TxtNit").value().abs().truncate(0).toInt64());
  c.suc = cinco("TxtSuc");
  c.cen = cinco("TxtCen");
  c.proy = cinco("TxtProy");
  c.ctrlTipo = cinco("TxtTCtrl");
  c.ctrlNum = numero("TxtNCtrl");
  c.bodega = static_cast<int>(f.text("TxtBod").value().abs().toInt64() % 10000);
  c.tasa = f.text("TxtTasa").value().truncate(2);
  using enum FRMCONSIGNA2::Com;
  const Grid& g = f.grid("VSFCOMPRA");
  for (int r = 1; r < g.rows(); ++r) {
    Linea l;
    const common::CeldasFila celda{g, r};
    l.producto = celda.texto(cProducto, 20);
    l.bodCg = celda.entero(cBod, 10000);
    l.lote = celda.texto(cLote, 30);
    l.cantidad = g.value(r, cCantidad).truncate(3);
    l.costo = g.value(r, cCostoUnit).truncate(2);
    l.total = g.value(r, cCostoTotal).truncate(2);
    l.idDet = g.value(r, cIdDet).abs().toInt64();
    l.inv = celda.entero(cI, 10);
    l.lot = celda.entero(cL, 10);
    l.ser = celda.entero(cS, 10);
    l.fecLote = g.textMatrix(r, cFecLote);
    l.fecVence = g.textMatrix(r, cFecVence);
    l.codiva = celda.texto(cCodIva, 2);
    l.poriva = g.value(r, cPorIva).abs().truncate(2);
    l.inciva = celda.entero(cIncIva, 10);
    l.tipoMov = celda.texto(cTipoComp, 5);
    l.numMov = celda.texto(cNumero, 20);
    l.fechaMov = celda.entero(cFechaMov, 100000000);
    c.lineas.push_back(std::move(l));
  }
  return c;
}

// The accounting lines, each account checked for the year before anything
// is written: the payable credited with the total, then each row with a
// value on its kind's side.
std::vector<common::LineaComprobante> asientoConsignacion(const Form& f, const Compra& c) {
  using enum FRMCONSIGNA2::Ctb;
  const auto linea = [&](const std::string& cuenta, const std::string& tipo, bool detalles,
                         const Decimal& base, const Decimal& porc) {
    records::Text<1> grupo, valido("S");
    CUENTA_VAL_T a;
    common::Mensaje mensaje;
    VALPUC(records::Text<3>("MOV"), records::Text<200>(conexionAdo().texto.trimmed()),
           linkageEmpresa().codigo, records::Text<4>(std::to_string(c.fecha / 10000)),
           records::Text<20>(cuenta), grupo, a, valido, mensaje);
    if (!(valido == "S") || cuenta.empty())
      throw ComprobanteRechazado("Cuenta " + cuenta + ": " + mensaje.trimmed());
    common::LineaComprobante l = lineaDelDocumento(c, cuenta, tipo, kConcepto);
    if (a.puc_doc.value() != 0)
      l.documento = common::DocumentoControl{c.ctrlTipo, c.ctrlNum, c.vence};
    if (detalles && a.puc_bp.value() != 0) l.base = common::BaseRetencion{base, porc};
    if (detalles && a.puc_tipo_banco.value() != 0)
      l.banco = common::DatosBanco{c.tipo, "", c.fecha, ""};
    return l;
  };
  std::vector<common::LineaComprobante> asiento;
  asiento.push_back(linea(recortar(primeros(f.combo("CboCxP").text(), 20)), "CXP", false, {}, {}));
  asiento.back().credito = f.text("TxtTOTAL").value().abs().truncate(2);
  const Grid& ctb = f.grid("VsFlexContab");
  for (int k = 1; k < ctb.rows(); ++k) {
    const Decimal valor = ctb.value(k, kValor).abs().truncate(2);
    if (valor.isZero()) continue;
    const std::string tipo = ctb.textMatrix(k, kTipo);
    common::LineaComprobante l =
        linea(recortar(primeros(ctb.textMatrix(k, kCuenta), 20)), tipo, true,
              ctb.value(k, kBase).abs().truncate(2), ctb.value(k, kPorc).abs().truncate(3));
    if (tipo == "ST" || tipo == "IV")
      l.debito = valor;
    else if (tipo == "DS" || tipo == "RF" || tipo == "RR" || tipo == "RV" || tipo == "RC")
      l.credito = valor;
    asiento.push_back(std::move(l));
  }
  return asiento;
}

using FacturaRecosteada = std::tuple<std::string, std::string, int>;  // type, number, yyyymmdd

// The re-costing runs a transaction of its own: once per movement row
// bought, in grid order, after the purchase is committed. Gives what it
// refused, each with its reason; the purchase stays.
std::vector<std::string> recostearFacturas(data::Connection& conn, const Compra& c,
                                           const std::vector<FacturaRecosteada>& recosteos) {
  std::vector<std::string> rechazos;
  for (const auto& [tipo, num, fecha] : recosteos) {
    try {
      data::runUnitOfWork(conn, [&](data::Transaction&) {
        data::Recordset rs(conn, "CALL sp_kernel_recostear_venta(?, ?, ?, ?, ?)",
                           {c.empresa, tipo, num, textoFecha(fecha), c.usuario});
        if (!rs.eof() && rs["estado"].int64() == 0) rechazos.push_back(rs["mensaje"].str());
      });
    } catch (const data::DbError& e) {
      rechazos.push_back(e.description());
    }
  }
  return rechazos;
}

}  // namespace

void FRMCONSIGNA2::GENERAR() {
  if (!compraCompleta(*this)) return;
  Compra c = compraDeForma(*this);

  paso_ = "ACTUALIZAR-CABECERA-";
  try {
    c.asiento = asientoConsignacion(*this, c);
  } catch (const ComprobanteRechazado& e) {
    msgBox(e.what(), kTituloCaptura, mb::kCritical);
    return;
  }

  std::string numero;
  std::vector<FacturaRecosteada> recosteos;
  // The hourglass while the issue is written; a failure there leaves it.
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      setMousePointer(pointer::kHourglass);
      Escritura w(tx, c, paso_);
      w.escribir([] { setMousePointer(pointer::kDefault); });
      numero = w.numero;
      recosteos = w.recosteos;
    });
  } catch (const ComprobanteRechazado& e) {
    // A year without its tables ends the save without a word, as a missing
    // table does.
    if (std::string_view(e.what()) != kAnoSinTablas)
      msgBox(e.what(), kTituloCaptura, mb::kCritical);
    return;
  } catch (const data::DbError& e) {
    // A failure on this side names its kind, a missing table ends the save
    // without a word, any other is told by its description.
    common::reportDbError({.silentMissingTable = true, .kindAfterErrorNo = true}, paso_, e);
    return;
  }

  // A re-costing that fails is reported as the database's failure of its
  // step, one box each, and the next goes on.
  paso_ = "SP_PROCESO_RECOSTEOV";
  const std::vector<std::string> rechazos = recostearFacturas(conexion_, c, recosteos);
  for (const auto& r : rechazos)
    msgBox("Se generó error en el Método " + relleno(paso_, 20) + "-  Error Id. " + r,
           common::kTituloBaseDatos, mb::kCritical);
  close();
}

}  // namespace teskal::stock
