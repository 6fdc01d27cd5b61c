#include "erp/importar/importar_comprobantes.h"

#include "common/forms/db_error_message.h"
#include "platform/data/db_error.h"

namespace teskal::erp::importar {

common::LineaComprobante leerLineaContable(const common::HojaCalculo& h, int f, int fecha,
                                           Maestros& m, const ColumnasContables& c) {
  const int ano = fecha / 10000;
  common::LineaComprobante l;
  l.cuenta = m.cuenta(texto(h, f, c.cuenta, 20), ano);
  l.tercero = static_cast<std::uint64_t>(magnitud(h, f, c.tercero, 14, 0).toInt64());
  m.tercero(l.tercero);
  l.centro = texto(h, f, c.centro, 5);
  m.centro(l.centro);
  l.sucursal = texto(h, f, c.sucursal, 5);
  m.sucursal(l.sucursal);
  if (c.proyecto) {
    l.proyecto = texto(h, f, c.proyecto, 5);
    m.proyecto(l.proyecto);
  }
  l.concepto = texto(h, f, c.concepto, 100);
  l.debito = magnitud(h, f, c.debito, 14, 2);
  l.credito = magnitud(h, f, c.credito, 14, 2);
  const auto a = m.atributos(l.cuenta, ano);
  if (a.documento && c.docTipo) {
    common::DocumentoControl d{texto(h, f, c.docTipo, 5), texto(h, f, c.docNumero, 20)};
    const auto leerFecha = c.fechasPorPosiciones ? importar::fechaPorPosiciones : importar::fecha;
    if (c.docVence && !texto(h, f, c.docVence, 10).empty()) d.vence = leerFecha(h, f, c.docVence);
    if (c.docEmision && !texto(h, f, c.docEmision, 10).empty())
      d.emision = leerFecha(h, f, c.docEmision);
    l.documento = d;
  }
  if (a.base && c.base)
    l.base =
        common::BaseRetencion{magnitud(h, f, c.base, 14, 2), magnitud(h, f, c.porcentaje, 3, 3)};
  if (a.banco && c.bancoTipo) {
    common::DatosBanco b;
    b.tipo = texto(h, f, c.bancoTipo, 5);
    const Decimal num = magnitud(h, f, c.bancoNumero, 14, 0);
    b.numero = num == Decimal{} ? std::string() : num.toString(0);
    b.fecha = fecha;
    b.beneficiario = l.concepto;
    l.banco = b;
  }
  return l;
}

namespace {

std::vector<ComprobanteLeido> leerComprobantes(Marco& marco, const ColumnasContables& c) {
  const common::HojaCalculo& h = marco.libro();
  Maestros m(marco.conexion(), marco.empresa());
  std::vector<ComprobanteLeido> vouchers;
  for (int f = 2;; ++f) {
    marco.mostrarFila(f);
    const std::string tipo = texto(h, f, c.tipo, 5);
    if (tipo.empty()) break;  // the end of the data
    const std::string numero = texto(h, f, c.numero, 18);
    const std::string fechaTexto = texto(h, f, c.fecha, 10);
    if (vouchers.empty() || vouchers.back().tipo != tipo || vouchers.back().numero != numero ||
        vouchers.back().fechaTexto != fechaTexto) {
      ComprobanteLeido v;
      v.fila = f;
      v.tipo = tipo;
      v.numero = numero;
      v.fechaTexto = fechaTexto;
      v.anulado = c.anulado && texto(h, f, c.anulado, 7) == "N";
      vouchers.push_back(std::move(v));
    }
    ComprobanteLeido& v = vouchers.back();
    try {
      if (c.empresa) {
        const Decimal empresa = importar::magnitud(h, f, c.empresa, 11, 0);
        if (empresa != Decimal{static_cast<long long>(marco.empresa())})
          throw RechazoFila("La fila es de otra empresa (" + empresa.toString(0) + ")");
      }
      v.fecha = fecha(h, f, c.fecha);
      m.anoConTablas(v.fecha / 10000, "movctb");
      m.tipoComprobante(tipo);
      v.lineas.push_back({f, leerLineaContable(h, f, v.fecha, m, c)});
    } catch (const RechazoFila& e) {
      v.rechazos.push_back({f, e.what()});
    }
  }
  return vouchers;
}

}  // namespace

bool grabarComprobantes(Marco& marco, const std::vector<ComprobanteLeido>& vouchers,
                        const char* pasoDetalle) {
  for (const ComprobanteLeido& v : vouchers) {
    if (!v.rechazos.empty()) {
      for (const auto& r : v.rechazos)
        marco.rechazar(r.fila, r.razon + " (comprobante " + v.tipo + " " + v.numero + ")");
      continue;
    }
    common::Comprobante c;
    c.empresa = marco.empresa();
    c.tipo = v.tipo;
    c.numero = v.numero;
    c.fecha = v.fecha;
    c.usuario = marco.usuario();
    // Nothing looks for an earlier voucher: a second run, or a key that comes
    // back, writes the number again.
    c.numeroRepetido = true;
    c.sinLineas = v.comoViene;
    c.numeroEnBlanco = v.comoViene;
    for (const LineaLeida& l : v.lineas) c.lineas.push_back(l.linea);
    const bool seguir =
        marco.grabar("ESCRIBIR-CABEZA", v.fila, [&](data::Transaction& tx, std::string& paso) {
          paso = pasoDetalle;
          const common::ComprobanteGrabado g = common::grabarComprobante(tx, c);
          if (v.anulado)
            common::anularComprobante(tx, {c.empresa, c.fecha / 10000, g.id}, c.usuario);
          // The type's counter goes past the number brought in, so the type's own
          // next voucher never falls on it (nor on one after it, which jammed
          // the type's numbering).
          tx.connection().execute("CALL SP_AVANZAR_COMPROBANTE(?, ?, ?)",
                                  {static_cast<long long>(c.empresa), c.tipo, c.numero});
        });
    if (!seguir) return false;
  }
  return true;
}

void importarComprobantes(Marco& marco, const ColumnasContables& c) {
  std::vector<ComprobanteLeido> vouchers;
  try {
    vouchers = leerComprobantes(marco, c);
  } catch (const data::DbError& e) {
    common::reportDbError("SACAR-PARAMETROS-PUC", e);
    return;
  }
  if (grabarComprobantes(marco, vouchers, c.pasoDetalle)) marco.terminar();
}

}  // namespace teskal::erp::importar
