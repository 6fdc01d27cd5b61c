// MNUPOS: the recording of a sale. The checks and the change row first; then
// the voucher is built from the payment and accounting grids and checked, in
// memory; then one unit of work on the screen's connection writes the sale
// (sp_graba_pos, numbered from the type's locked counter), its payment rows,
// its redeemed vouchers and its accounting voucher, and deletes the capture's
// work rows. A failure anywhere leaves nothing of the sale and the screen as
// it was. Only after the commit: the change message, the drawer, the clearing
// and the ticket.
//
// The sale carries its capture's token under a unique key. When the
// connection is lost while recording, the outcome of the commit is unknown:
// the screen reconnects and looks the token up, and a sale found is treated
// as recorded instead of being recorded again.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/comprobante_contable.h"
#include "common/db_error_message.h"
#include "common/periodo_contable.h"
#include "common/pos_records.h"
#include "common/posvalbono.h"
#include "common/session_records.h"
#include "common/text_routines.h"
#include "common/vencimiento_cuota.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/grid.h"
#include "pos/frmbono.h"
#include "pos/mnupos.h"

namespace teskal::pos {

using common::ComprobanteRechazado;
using common::enBlanco;
using common::primeros;
using common::sinBlancosFinales;
using forms::mb::kCritical;

namespace {

constexpr const char* kTitulo = "Teskal - Valida Captura de Registros en Inventario";
constexpr const char* kFaltanDatos = "Faltan datos para completar la grabación";
constexpr const char* kCuentaCaja = "110505201";
constexpr unsigned kLlaveDuplicada = 1062;  // ER_DUP_ENTRY

// A voucher number the unique key met twice: in this sale or in another one.
class BonoRepetido : public std::runtime_error {
 public:
  explicit BonoRepetido(std::string numero)
      : std::runtime_error("bono repetido"), numero(std::move(numero)) {}
  std::string numero;
};

// A cell's first n characters, without trailing blanks.
std::string celda(const forms::Grid& g, int fila, int col, std::size_t n) {
  return common::sinBlancosFinales(primeros(g.textMatrix(fila, col), n));
}

// "2026/01/15" as 20260115.
int fechaEntera(const std::string& texto) {
  std::string d;
  for (char ch : texto)
    if (ch >= '0' && ch <= '9') d += ch;
  return d.size() == 8 ? std::stoi(d) : 0;
}

const char* nombreLinea(const std::string& tipo) {
  static const std::pair<const char*, const char*> kNombres[] = {{"ST", "ingreso por ventas"},
                                                                 {"DS", "descuento en ventas"},
                                                                 {"IN", "inventario"},
                                                                 {"CS", "costo de ventas"},
                                                                 {"IV", "IVA"},
                                                                 {"RF", "retención en la fuente"},
                                                                 {"RV", "retención de IVA"},
                                                                 {"RC", "retención de ICA"},
                                                                 {"CXC", "forma de pago"}};
  for (const auto& [codigo, nombre] : kNombres)
    if (tipo == codigo) return nombre;
  return "contable";
}

}  // namespace

struct MNUPOS::Venta {
  struct Pago {
    std::string forma, cuenta, tipo, descr, documento;
    int dias = 0;
    Decimal valor;
    int vence = 0;  // yyyymmdd of a payment that is not "Contado"
  };
  int fecha = 0;  // the working date, yyyymmdd
  std::string fechaTexto;
  std::uint64_t tmpId = 0;
  Decimal cambio;
  std::vector<Pago> pagos;                       // the grid's rows with a payment form
  std::vector<common::LineaComprobante> lineas;  // the voucher, in its order
  // The document recorded.
  std::uint32_t cabId = 0;
  std::string tipo, numero, fechaDoc;
};

void MNUPOS::paso(const std::string& nombre) {
  if (pasoGrabacion_) pasoGrabacion_(nombre);
}

void MNUPOS::totalizar() {
  // A second F8 while a recording waits on a message records nothing more.
  if (grabando_) return;
  grabando_ = true;
  button("CMD-TOTALFAC").setEnabled(false);
  ACTUALIZAR_TABLAS_CONSP();
  grabando_ = false;
  text("TxtProducto").setFocus();
}

void MNUPOS::ACTUALIZAR_TABLAS_CONSP() {
  auto& totalfac = button("CMD-TOTALFAC");
  totalfac.setEnabled(true);
  const auto rechazar = [this](const std::string& mensaje) {
    forms::msgBox(mensaje, kTitulo, kCritical);
    text("TxtProducto").setFocus();
  };

  Venta v;
  v.fecha = static_cast<int>(fechaTrabajo_.value());
  const std::string d = fechaTrabajo_.str();
  v.fechaTexto = d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2);

  // The last recording's outcome was unknown: the sale may be stored already.
  if (!tokenPendiente_.empty()) {
    try {
      if (ventaGrabada(v)) return terminarVenta(v);
    } catch (const data::DbError& e) {
      common::reportDbError("Busca Venta", e);
      return;
    }
  }

  if (tipoFactura_.trimmed().empty()) return rechazar(kFaltanDatos);
  if (text("txtidcliente").value().isZero()) return rechazar(kFaltanDatos);
  if (enBlanco(text("txtzon").text()) && text("txtzon").enabled()) return rechazar(kFaltanDatos);
  if (grid("TABMOV").rows() <= 1) return rechazar(kFaltanDatos);
  const Decimal total = text("TxtTOTAL").value().truncate(2).abs();
  const Decimal recibido = text("TxtTotalRec").value().truncate(2).abs();
  if (recibido < total)
    return rechazar("El valor a recibido debe ser igual o superior al total de la factura");

  records::Num<14, 2> cambio;
  cambio = total - recibido;
  v.cambio = cambio.value();
  if (!v.cambio.isZero()) {
    pago_.forma = "Contado";
    pago_.cuenta =
        caja_.cta_efectivo.trimmed().empty() ? records::Text<20>(kCuentaCaja) : caja_.cta_efectivo;
    pago_.tipo = "Cambio";
    pago_.documento = "";
    pago_.valor = v.cambio;
    ADICIONAR_PAGO();
    text("TxtNomProducto").setText("CAMBIO");
    text("TXTPOLEDIS").setText(v.cambio.toString(2));
    text("TxtPoleValorU").setText("");
    text("TxtPoleCanti").setText("");
  }
  totalfac.setEnabled(false);

  v.tmpId = static_cast<std::uint64_t>(text("TxtTmpId").value().abs().truncate(0).toInt64());
  if (!prepararVenta(v) || !grabarVenta(v)) {
    totalfac.setEnabled(true);
    text("TxtProducto").setFocus();
    return;
  }
  terminarVenta(v);
}

bool MNUPOS::prepararVenta(Venta& v) {
  // The payment rows, each non-"Contado" one with its due date.
  auto& pagos = grid("VSFPago");
  int vencePagos = 0;  // the due date of the last row that is not "Contado"
  for (int r = 1; r < pagos.rows(); ++r) {
    Venta::Pago p;
    p.forma = celda(pagos, r, 0, 10);
    p.descr = pagos.textMatrix(r, 1);
    p.cuenta = sinBlancosFinales(primeros(p.descr, 20));
    p.valor = pagos.value(r, 3).truncate(2);
    if (enBlanco(p.forma)) continue;
    if (p.forma == "Contado") {
      p.tipo = celda(pagos, r, 2, 10);
      p.documento = celda(pagos, r, 4, 50);
    } else {
      p.dias = static_cast<int>(pagos.value(r, 2).abs().truncate(0).toInt64() % 10000);
      records::Text<4> dias(std::to_string(p.dias));
      records::Digits<8> vence;
      if (auto falla = CALCVEN(conexionAdo().texto, fechaTrabajo_, dias, vence)) {
        common::reportDbError("CALCVEN", *falla);
        return false;
      }
      p.vence = static_cast<int>(vence.value());
      vencePagos = p.vence;
    }
    v.pagos.push_back(std::move(p));
  }

  // The voucher: one line per payment row, then one per accounting row with
  // a value.
  const auto linea = [](const std::string& cuenta, const std::string& tipo, Decimal debito,
                        Decimal credito) {
    common::LineaComprobante l;
    l.cuenta = cuenta;
    l.tipoLinea = tipo;
    l.debito = debito;
    l.credito = credito;
    return l;
  };
  int venceLinea = 0;  // 0: the document's date
  for (int r = 1; r < pagos.rows(); ++r) {
    const Decimal valor = pagos.value(r, 3).truncate(2);
    auto l = linea(celda(pagos, r, 1, 20), "CXC", valor.isNegative() ? Decimal() : valor,
                   valor.isNegative() ? -valor : Decimal());
    venceLinea = celda(pagos, r, 0, 10) == "Contado" ? 0 : vencePagos;
    if (pagos.value(r, 5).truncate(0).toInt64() % 10 != 0)
      l.documento = common::DocumentoControl{"", "", venceLinea};
    if (pagos.value(r, 6).truncate(0).toInt64() % 10 != 0)
      l.banco = common::DatosBanco{"", "", 0, std::string(100, ' ')};
    v.lineas.push_back(std::move(l));
  }
  auto& contab = grid("VsFlexContab");
  for (int r = 1; r < contab.rows(); ++r) {
    const Decimal valor = contab.value(r, 5).truncate(2);
    if (valor.isZero()) continue;
    const std::string tipo = sinBlancosFinales(contab.textMatrix(r, 1));
    const Decimal redondo = (valor + Decimal::fromString("0.50")).truncate(0).abs();
    Decimal debito, credito;
    if (tipo == "ST") credito = redondo;
    if (tipo == "DS") debito = redondo;
    if (tipo == "IV" || tipo == "IN") credito = valor.abs();
    if (tipo == "RF" || tipo == "RV" || tipo == "RC" || tipo == "CS") debito = valor.abs();
    auto l = linea(celda(contab, r, 0, 20), tipo, debito, credito);
    if (contab.value(r, 6).truncate(0).toInt64() % 10 != 0)
      l.documento = common::DocumentoControl{"", "", venceLinea};
    if (contab.value(r, 7).truncate(0).toInt64() % 10 != 0)
      l.base = common::BaseRetencion{contab.value(r, 2).truncate(2).abs(),
                                     contab.value(r, 4).truncate(2).abs()};
    if (contab.value(r, 8).truncate(0).toInt64() % 10 != 0)
      l.banco = common::DatosBanco{"", "", 0, std::string(100, ' ')};
    v.lineas.push_back(std::move(l));
  }

  // Checked before anything is written.
  Decimal debitos, creditos;
  for (const auto& l : v.lineas) {
    if (enBlanco(l.cuenta)) {
      forms::msgBox(std::string("La línea de ") + nombreLinea(l.tipoLinea) + " (" + l.tipoLinea +
                        ") de la venta no tiene cuenta contable. " + productosDeLinea(l.tipoLinea),
                    kTitulo, kCritical);
      return false;
    }
    debitos += l.debito;
    creditos += l.credito;
  }
  if (debitos != creditos) {
    forms::msgBox("El comprobante contable de la venta no cuadra: débitos " + debitos.toString(2) +
                      ", créditos " + creditos.toString(2) + ". " + descuentosExcedidos(),
                  kTitulo, kCritical);
    return false;
  }
  return true;
}

std::string MNUPOS::productosDeLinea(const std::string& tipo) const {
  // The account of each kind comes from the product record the line was
  // merged with (the VAT account is the line's own).
  const auto cuenta = [&](const LineaVenta& l) -> std::string {
    const ProductoPos& r = l.producto;
    if (tipo == "ST") return r.puc_ingreso.trimmed();
    if (tipo == "DS") return r.puc_vdes.trimmed();
    if (tipo == "IN") return r.puc_inv.trimmed();
    if (tipo == "CS") return r.puc_cos.trimmed();
    if (tipo == "IV") return l.ctaIva.trimmed();
    if (tipo == "RF") return r.puc_ant_renta.trimmed();
    if (tipo == "RV") return r.puc_ant_iva.trimmed();
    if (tipo == "RC") return r.puc_ant_ica.trimmed();
    return "-";
  };
  std::string lista;
  for (const auto& l : venta_.lineas)
    if (cuenta(l).empty() && lista.find(l.codigo.trimmed()) == std::string::npos)
      lista +=
          (lista.empty() ? "" : ", ") + l.codigo.trimmed() + " " + l.producto.art_nombre.trimmed();
  return lista.empty() ? "Revise las cuentas de la forma de pago y de los productos de la venta."
                       : "Revise las cuentas del producto " + lista + ".";
}

std::string MNUPOS::descuentosExcedidos() const {
  std::string lista;
  for (const auto& l : venta_.lineas)
    if (l.valDesc.abs() > l.total.abs())
      lista +=
          (lista.empty() ? "" : ", ") + l.codigo.trimmed() + " " + l.producto.art_nombre.trimmed();
  return lista.empty() ? "Revise los descuentos y los valores de la venta."
                       : "El descuento pasa del valor vendido en el producto " + lista + ".";
}

bool MNUPOS::grabarVenta(Venta& v) {
  const auto empresa = static_cast<std::uint32_t>(linkageEmpresa().codigo.value());
  const int ano = v.fecha / 10000;
  try {
    data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
      paso("periodo");
      paso_ = "Periodo Contable";
      if (const auto p = common::periodoContable(conexion_, empresa, v.fecha);
          p != common::Periodo::Abierto)
        throw ComprobanteRechazado(common::mensajePeriodo(p, v.fecha));

      paso("captura");
      paso_ = "tmp_cabeza";
      std::string tipo, token;
      std::uint64_t tercero = 0;
      std::string sucursal, centro;
      {
        data::Recordset rs(conexion_,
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
          data::Recordset rs(conexion_, "SELECT SHA2(CONCAT(UUID(), RAND()), 256) AS t");
          token = rs["t"].str();
        }
        conexion_.execute("UPDATE tmp_cabeza SET tmp_token = ? WHERE tmp_id = ?", {token, v.tmpId});
      }
      tokenPendiente_ = token;

      paso("numero");
      paso_ = "com_prox";
      const std::string numero = common::siguienteNumero(tx, empresa, tipo);
      if (const auto fecha = common::fechaDeNumero(conexion_, empresa, tipo, numero, ano,
                                                   common::kDocumentosInventario))
        throw ComprobanteRechazado(
            "El Tipo y Número de comprobante ya existe en el año de proceso con fecha " + *fecha);

      paso("sp_graba_pos");
      paso_ = "sp_graba_pos";
      {
        data::Recordset rs(
            conexion_, "CALL sp_graba_pos(?, ?, ?, ?, ?, ?)",
            {empresa, ano, v.fechaTexto, v.tmpId, linkageUsuario().usuario.trimmed(), numero});
        if (rs.eof()) throw ComprobanteRechazado("La venta no se grabó");
        paso_ = "cab_id";
        v.cabId = static_cast<std::uint32_t>(rs["cab_id"].int64());
        paso_ = "cab_tip";
        v.tipo = rs["cab_tip"].str();
        paso_ = "cab_num";
        v.numero = rs["cab_num"].str();
        paso_ = "cab_fec";
        v.fechaDoc = rs["cab_fec"].str();
      }
      const int fechaDoc = fechaEntera(v.fechaDoc);

      paso("movinv_fpg");
      paso_ = "ESCRIBIR-FORMA-DEPAG";
      std::vector<data::Value> filas;
      for (const auto& p : v.pagos) {
        const bool contado = p.forma == "Contado";
        for (data::Value x :
             {data::Value(v.cabId), data::Value(p.forma), data::Value(p.cuenta),
              data::Value(contado ? p.tipo : std::string()), data::Value(p.dias),
              data::Value(p.valor), data::Value(sinBlancosFinales(primeros(p.descr, 100))),
              data::Value(contado ? v.fechaDoc : common::textoFecha(p.vence))})
          filas.push_back(std::move(x));
      }
      if (!filas.empty())
        conexion_.insertRows(data::yearTable("movinv_fpg_", ano),
                             {"cab_id", "fpg_fpago", "fpg_puc", "fpg_tipo", "fpg_dias", "fpg_valor",
                              "fpg_descr", "fpg_fecchq"},
                             filas);

      paso("pos_bonos");
      paso_ = "Update-FPAGO";
      for (const auto& p : v.pagos) {
        if (p.forma != "Contado" || p.tipo != "Bono Reg") continue;
        const std::string bono = sinBlancosFinales(p.documento);
        try {
          conexion_.execute(
              "INSERT INTO pos_bonos (empresa, bono_caja, bono_num, bono_tfac, bono_nfac, "
              "bono_ffac) VALUES (?, ?, ?, ?, ?, ?)",
              {empresa, linkageCaja().caja.trimmed(), bono, sinBlancosFinales(v.tipo),
               sinBlancosFinales(v.numero), v.fechaDoc});
        } catch (const data::DbError& e) {
          if (e.number() == kLlaveDuplicada) throw BonoRepetido(bono);
          throw;
        }
      }

      paso("movctb");
      paso_ = "CONTABILIZAR-FORMA-D";
      common::Comprobante c;
      c.empresa = empresa;
      c.origen = "pos";
      c.origenId = v.cabId;
      c.tipo = v.tipo;
      c.numero = v.numero;
      c.fecha = fechaDoc;
      c.usuario = linkageUsuario().usuario.trimmed();
      c.tercero = tercero;
      c.concepto = linkageCaja().caja.trimmed();
      c.lineas = v.lineas;
      for (auto& l : c.lineas) {
        l.tercero = tercero;
        l.sucursal = sucursal;
        l.centro = centro;
        l.concepto = c.concepto;
        if (l.documento) {
          l.documento->tipo = v.tipo;
          l.documento->numero = v.numero;
        }
        if (l.banco) {
          l.banco->tipo = v.tipo;
          l.banco->numero = v.numero;
          l.banco->fecha = fechaDoc;
        }
      }
      common::grabarComprobante(tx, c);

      paso("borrar");
      paso_ = "Borra Temporales";
      conexion_.execute("DELETE FROM tmp_cabeza WHERE tmp_id = ?", {v.tmpId});
      paso("COMMIT");
    });
    paso("Confirmado");
    return true;
  } catch (const BonoRepetido& b) {
    // Where it was taken, when another sale took it; blank when this sale
    // carries it twice.
    LK_VALBONO_T bono;
    bono.numero = b.numero;
    bono.fecha = "0000/00/00";
    bono.hallado = 0;
    try {
      common::POSVALBONO(conexionAdo().texto, linkageEmpresa().codigo, bono);
    } catch (const data::DbError&) {
      // The message still names the voucher; where it went is not known.
    }
    forms::msgBox(mensajeBonoUsado(bono), "Teskal - Valida Forma de Pago", kCritical);
  } catch (const ComprobanteRechazado& e) {
    forms::msgBox(e.what(), kTitulo, kCritical);
  } catch (const data::DbError& e) {
    // The connection went with the transaction: the commit may have landed.
    if (!conexion_.isOpen()) {
      try {
        if (ventaGrabada(v)) return true;
      } catch (const data::DbError&) {
        // Not known yet: the next recording looks again.
      }
    }
    common::reportDbError(paso_, e);
  }
  return false;
}

bool MNUPOS::ventaGrabada(Venta& v) {
  if (!conexion_.isOpen()) {
    conexion_.open(conexionAdo().texto.trimmed());
    TOMAR_CAJA(false);
  }
  data::Recordset rs(conexion_,
                     data::substituteYear("SELECT cab_id, cab_tip, cab_num, DATE_FORMAT(cab_fec, "
                                          "'%Y/%m/%d') AS cab_fec FROM movinv_cab_YYYY "
                                          "WHERE empresa = ? AND cab_token = ?",
                                          v.fecha / 10000),
                     {static_cast<long long>(linkageEmpresa().codigo.value()), tokenPendiente_});
  if (rs.eof()) return false;
  v.cabId = static_cast<std::uint32_t>(rs["cab_id"].int64());
  v.tipo = rs["cab_tip"].str();
  v.numero = rs["cab_num"].str();
  v.fechaDoc = rs["cab_fec"].str();
  // The change row the first run added is still on the grid.
  const auto& pagos = grid("VSFPago");
  for (int r = 1; r < pagos.rows(); ++r)
    if (sinBlancosFinales(pagos.textMatrix(r, 2)) == "Cambio") v.cambio = pagos.value(r, 3);
  return true;
}

void MNUPOS::terminarVenta(const Venta& v) {
  tipoFactura_ = v.tipo;
  ultimaVenta_ = v.numero;
  if (!v.cambio.isZero())
    forms::msgBox("RETORNE CAMBIO", "Teskal - Valida Pago", forms::mb::kInformation);
  ABRIR_CAJA();
  INICIALIZAR_FORMULARIO();
  // Cleared, the screen no longer holds the sale: nothing is pending.
  if (text("TxtTmpId").text() == "0") tokenPendiente_.clear();
  IMPRIMIR_COMPROBANTE();
}

}  // namespace teskal::pos
