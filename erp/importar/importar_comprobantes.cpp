#include "erp/importar/importar_comprobantes.h"

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <iostream>

#include "common/comprobante/rechazo_nucleo.h"
#include "common/forms/db_error_message.h"
#include "common/text/text_routines.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/controls.h"

namespace teskal::erp::importar {

namespace {

// The two trace lines around the read of a line's column.
class Traza {
 public:
  Traza(bool activa, int fila) : activa_(activa), fila_(fila) {}
  template <class Leer>
  auto operator()(int columna, Leer leer) {
    escribir(columna, " - ?");
    auto v = leer();
    escribir(columna, " - Ok");
    return v;
  }

 private:
  void escribir(int columna, const char* fin) const {
    if (!activa_ || columna == 0) return;
    char fila[13];
    std::snprintf(fila, sizeof fila, "%012d", fila_);
    std::cout << "Fila " << fila << " Columna " << columna << fin << std::endl;
  }
  bool activa_;
  int fila_;
};

}  // namespace

common::LineaComprobante leerLineaContable(const common::HojaCalculo& h, int f, int fecha,
                                           Maestros& m, const ColumnasContables& c) {
  const int ano = fecha / 10000;
  Traza t(c.traza, f);
  const auto txt = [&](int columna, std::size_t ancho) {
    return t(columna, [&] { return texto(h, f, columna, ancho); });
  };
  const auto num = [&](int columna, int enteros, int decimales) {
    return t(columna, [&] { return magnitud(h, f, columna, enteros, decimales); });
  };
  common::LineaComprobante l;
  l.cuenta = m.cuenta(texto(h, f, c.cuenta, 20), ano);
  const auto a = m.atributos(l.cuenta, ano);
  l.tercero = static_cast<std::uint64_t>(num(c.tercero, 14, 0).toInt64());
  m.tercero(l.tercero);
  l.centro = txt(c.centro, 5);
  m.centro(l.centro);
  l.sucursal = txt(c.sucursal, 5);
  m.sucursal(l.sucursal);
  if (c.proyecto) {
    l.proyecto = txt(c.proyecto, 5);
    m.proyecto(l.proyecto);
  } else {
    l.proyecto = c.proyectoSinColumna;
  }
  // The concept, which is no code, at its whole width, blank-filled.
  l.concepto = t(c.concepto, [&] { return aSuAncho(h.texto(f, c.concepto), 100); });
  l.debito = num(c.debito, 14, 2);
  l.credito = num(c.credito, 14, 2);
  // The columns of a row the account keeps no row for are read and traced
  // all the same, their values left.
  const auto pasar = [&](std::initializer_list<int> columnas) {
    for (int columna : columnas)
      if (columna) txt(columna, 20);
  };
  if (c.docTipo && !a.documento) pasar({c.docTipo, c.docNumero, c.docVence, c.docEmision});
  if (c.docTipo && a.documento) {
    common::DocumentoControl d{txt(c.docTipo, 5), txt(c.docNumero, 20)};
    d.enBlanco = c.fechasEnBlanco;
    // The dates as the cells give them: one that makes no day is the
    // server's to refuse.
    const auto fechaDe = [&](int columna, const char* campo) {
      return t(columna, [&] {
        if (texto(h, f, columna, 10).empty()) return 0;
        if (!c.fechasDelTexto) return fechaComoValor(h, f, columna, campo);
        const int dia = fechaDelTexto(h, f, columna);
        if (!dia) throw fechaRechazada(texto(h, f, columna, 10), campo);
        return dia;
      });
    };
    if (c.docVence) d.vence = fechaDe(c.docVence, "ldoc_vence");
    // A layout without an issue date issues the document on the voucher's.
    d.emision = c.docEmision ? fechaDe(c.docEmision, "ldoc_fecemi") : fecha;
    l.documento = d;
  }
  if (c.base && !a.base) pasar({c.base, c.porcentaje});
  if (c.base && a.base) l.base = common::BaseRetencion{num(c.base, 14, 2), num(c.porcentaje, 3, 3)};
  if (c.bancoTipo && !a.banco) pasar({c.bancoTipo, c.bancoNumero});
  if (c.bancoTipo && a.banco) {
    common::DatosBanco b;
    b.tipo = txt(c.bancoTipo, 5);
    b.numero = num(c.bancoNumero, 14, 0).toString(0);
    b.fecha = fecha;
    b.beneficiario = l.concepto;
    l.banco = b;
  }
  return l;
}

namespace {

bool existe(int fecha) {
  return forms::Date{fecha / 10000, fecha / 100 % 100, fecha % 100}.valid();
}

// Whether the row continues the last voucher read: its type, its number as
// far as the key keeps it with nothing after, and its date as the key keeps
// it.
bool continua(const std::vector<ComprobanteLeido>& vouchers, const ColumnasContables& c,
              const std::string& tipo, const std::string& numero, const std::string& fechaTexto) {
  if (vouchers.empty()) return false;
  const ComprobanteLeido& v = vouchers.back();
  const std::string numeroClave = common::sinBlancosFinales(v.numero.substr(0, c.numeroClave));
  const std::string fechaClave = c.claveFechaEscrita ? common::textoFecha(v.fecha) : v.fechaTexto;
  return v.tipo == tipo && numero.size() <= c.numeroClave && numero == numeroClave &&
         fechaTexto == fechaClave;
}

// `leido`, when given, takes each voucher as soon as its last row is read
// (false: stop the run) and the vouchers it took are not returned.
std::vector<ComprobanteLeido> leerComprobantes(
    Marco& marco, const ColumnasContables& c,
    const std::function<bool(const ComprobanteLeido&)>& leido, bool& parado) {
  const common::HojaCalculo& h = marco.libro();
  Maestros m(marco.conexion(), marco.empresa());
  std::vector<ComprobanteLeido> vouchers;
  for (int f = 2;; ++f) {
    marco.mostrarFila(f);
    const std::string tipo = texto(h, f, c.tipo, 5);
    if (!c.finTrasFila && tipo.empty()) break;  // the end of the data
    const std::string numero = texto(h, f, c.numero, 18);
    const std::string fechaTexto = texto(h, f, c.fecha, 10);
    if (!continua(vouchers, c, tipo, numero, fechaTexto)) {
      if (leido && !vouchers.empty()) {
        if (!leido(vouchers.back())) {
          parado = true;
          return {};
        }
        vouchers.clear();
      }
      ComprobanteLeido v;
      v.fila = f;
      v.tipo = tipo;
      v.numero = numero;
      v.fechaTexto = fechaTexto;
      v.anulado = c.anulado && texto(h, f, c.anulado, 7) == "N";
      v.comoViene = c.comoViene;
      vouchers.push_back(std::move(v));
    }
    ComprobanteLeido& v = vouchers.back();
    try {
      if (c.empresa) {
        const Decimal empresa = importar::magnitud(h, f, c.empresa, 11, 0);
        if (empresa != Decimal{static_cast<long long>(marco.empresa())})
          throw RechazoFila("La fila es de otra empresa (" + empresa.toString(0) + ")");
      }
      // The dates as the cells give them: one that names no year or no day
      // is a failure of the database, which ends the run at this voucher.
      try {
        v.fecha = fechaDeDocumento(h, f, c.fecha);
      } catch (const data::DbError& e) {
        v.falla = e;
        return vouchers;
      }
      m.tipoComprobante(tipo);
      common::LineaComprobante linea;
      try {
        linea = leerLineaContable(h, f, v.fecha, m, c);
      } catch (const data::RefusedValue& e) {
        v.falla = e;
        v.fallaEnDocumento = true;
        return vouchers;
      }
      linea.orden = f;  // the line's row in the workbook
      v.lineas.push_back({f, std::move(linea)});
    } catch (const RechazoFila& e) {
      v.rechazos.push_back({f, e.what()});
    }
    if (c.finTrasFila && texto(h, f + 1, c.tipo, 20).empty()) break;
  }
  return vouchers;
}

}  // namespace

namespace {

// The step of a failure within the lines, as the writer left it: at the
// lines themselves or at one kind of their detail rows.
const char* pasoDeLasLineas(data::Connection& conn, const ColumnasContables& c) {
  const std::optional<std::string> detalle = common::detalleDejadoPorElNucleo(conn);
  const char* paso = nullptr;
  if (detalle == "documentos") paso = c.pasoDocumento;
  if (detalle == "bases") paso = c.pasoBase;
  if (detalle == "bancos") paso = c.pasoBanco;
  return paso ? paso : c.pasoDetalle;
}

}  // namespace

bool grabarComprobantes(Marco& marco, const std::vector<ComprobanteLeido>& vouchers,
                        const ColumnasContables& columnas) {
  const char* pasoCabeza = columnas.pasoCabeza ? columnas.pasoCabeza : columnas.pasoDetalle;
  const char* pasoDocumento =
      columnas.pasoDocumento ? columnas.pasoDocumento : columnas.pasoDetalle;
  for (const ComprobanteLeido& v : vouchers) {
    if (v.falla) {
      marco.informar(v.fallaEnDocumento ? pasoDocumento : pasoCabeza, *v.falla);
      return false;
    }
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
          paso = columnas.pasoDetalle;
          if (columnas.pasoCabeza) {
            paso = columnas.pasoCabeza;
            tx.connection().execute("SET @kernel_paso = NULL");
          }
          if (!existe(c.fecha)) throw fechaRechazada(v.fechaTexto, "mov_fec");
          common::ComprobanteGrabado g;
          try {
            g = common::grabarComprobante(tx, c);
          } catch (const data::DbError&) {
            // The writer leaves where it failed: at the header or at the lines.
            if (columnas.pasoCabeza && common::pasoDejadoPorElNucleo(tx.connection()) == "lineas")
              paso = pasoDeLasLineas(tx.connection(), columnas);
            throw;
          }
          paso = columnas.pasoDetalle;
          if (v.anulado)
            common::anularComprobante(tx, {c.empresa, c.fecha / 10000, g.id}, c.usuario);
        });
    if (!seguir) return false;
  }
  return true;
}

void importarComprobantes(Marco& marco, const ColumnasContables& c) {
  std::vector<ComprobanteLeido> vouchers;
  bool parado = false;
  try {
    std::function<bool(const ComprobanteLeido&)> leido;
    if (c.grabaAlLeer)
      leido = [&](const ComprobanteLeido& v) { return grabarComprobantes(marco, {v}, c); };
    vouchers = leerComprobantes(marco, c, leido, parado);
  } catch (const data::DbError& e) {
    marco.informar("SACAR-PARAMETROS-PUC", e);
    return;
  }
  if (!parado && grabarComprobantes(marco, vouchers, c)) marco.terminar();
}

}  // namespace teskal::erp::importar
