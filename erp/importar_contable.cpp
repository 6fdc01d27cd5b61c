// "Movimiento Contable": accounting vouchers from a workbook, one row a
// line; consecutive rows of one type, number and date are one voucher,
// written whole through the voucher writer or not at all.
#include <optional>

#include "common/comprobante_contable.h"
#include "common/db_error_message.h"
#include "erp/importaciones.h"
#include "erp/importar_marco.h"
#include "platform/data/db_error.h"

namespace teskal::erp {

using importar::RechazoFila;

namespace {

constexpr const char* kTituloContable = "Archivos para Importación Excel a TeskalERP Contabilidad";

struct LineaContable {
  int fila = 0;
  common::LineaComprobante linea{};
};

// A voucher as gathered from its rows, before anything is written. One entry in rechazos withholds
// the whole voucher, and lineas then lacks the refused rows.
struct ComprobanteLeido {
  int fila = 0;  // its first row
  std::string tipo{}, numero{}, fechaTexto{};
  // Held as yyyymmdd: 20240315 / 10000 gives the year 2024. It stays 0 while no row's date could
  // be read.
  int fecha = 0;
  bool anulado = false;
  std::vector<LineaContable> lineas{};
  std::vector<importar::Rechazo> rechazos{};
};

// The row's line, its masters checked.
common::LineaComprobante leerLineaContable(const common::HojaCalculo& h, int f, int ano,
                                           importar::Maestros& m, int fechaVoucher) {
  // The line is built in a local and appended by the caller after the return, so a refusal part
  // way leaves no half-filled line on the voucher.
  common::LineaComprobante l;
  l.cuenta = m.cuenta(importar::texto(h, f, 5, 20), ano);
  l.tercero = static_cast<std::uint64_t>(importar::numero(h, f, 6, 14, 0).toInt64());
  m.tercero(l.tercero);
  l.centro = importar::texto(h, f, 7, 5);
  m.centro(l.centro);
  l.sucursal = importar::texto(h, f, 8, 5);
  m.sucursal(l.sucursal);
  l.proyecto = importar::texto(h, f, 9, 5);
  m.proyecto(l.proyecto);
  l.concepto = importar::texto(h, f, 10, 100);
  l.debito = importar::numero(h, f, 11, 14, 2);
  l.credito = importar::numero(h, f, 12, 14, 2);
  // The account's attributes choose the optional blocks below; cells of a block the account does
  // not ask for are not even read.
  const auto a = m.atributos(l.cuenta, ano);
  if (a.documento) {
    common::DocumentoControl d{importar::texto(h, f, 13, 5), importar::texto(h, f, 14, 20)};
    // The due date is optional: a blank cell is tested first, so that fecha is not asked to read
    // it.
    if (!importar::texto(h, f, 15, 10).empty()) d.vence = importar::fecha(h, f, 15);
    l.documento = d;
  }
  if (a.base)
    l.base =
        common::BaseRetencion{importar::numero(h, f, 17, 14, 2), importar::numero(h, f, 18, 3, 3)};
  if (a.banco) {
    common::DatosBanco b;
    b.tipo = importar::texto(h, f, 19, 5);
    const Decimal num = importar::numero(h, f, 20, 14, 0);
    // A zero number is stored as empty text, not as "0".
    b.numero = num == Decimal{} ? std::string() : num.toString(0);
    b.fecha = fechaVoucher;
    b.beneficiario = l.concepto;
    l.banco = b;
  }
  return l;
}

// Every voucher of the workbook, read and checked; the rows refused kept on
// their voucher.
std::vector<ComprobanteLeido> leerComprobantes(importar::Marco& marco) {
  const common::HojaCalculo& h = marco.libro();
  importar::Maestros m(marco.conexion(), marco.empresa());
  std::vector<ComprobanteLeido> vouchers;
  // Data starts on row 2 and has no other end than a blank type, so rows below such a gap are
  // ignored.
  for (int f = 2;; ++f) {
    marco.mostrarFila(f);
    const std::string tipo = importar::texto(h, f, 2, 5);
    if (tipo.empty()) break;  // the end of the data
    const std::string numero = importar::texto(h, f, 3, 18);
    const std::string fechaTexto = importar::texto(h, f, 4, 10);
    // Only the last voucher is compared, so a key that returns after a different one starts a
    // second voucher. The date is compared as text: two spellings of one day also split.
    if (vouchers.empty() || vouchers.back().tipo != tipo || vouchers.back().numero != numero ||
        vouchers.back().fechaTexto != fechaTexto) {
      ComprobanteLeido v;
      v.fila = f;
      v.tipo = tipo;
      v.numero = numero;
      v.fechaTexto = fechaTexto;
      // Annulment is taken from the first row alone; the cell in later rows is not looked at.
      v.anulado = importar::texto(h, f, 21, 7) == "N";
      vouchers.push_back(std::move(v));
    }
    ComprobanteLeido& v = vouchers.back();
    try {
      // The first failure ends the row, so a row gives at most one reason. The year is checked
      // before the line, whose account is looked up by year.
      const Decimal empresa = importar::numero(h, f, 1, 11, 0);
      if (empresa != Decimal{static_cast<long long>(marco.empresa())})
        throw RechazoFila("La fila es de otra empresa (" + empresa.toString(0) + ")");
      v.fecha = importar::fecha(h, f, 4);
      m.anoConTablas(v.fecha / 10000, "movctb");
      m.tipoComprobante(tipo);
      v.lineas.push_back({f, leerLineaContable(h, f, v.fecha / 10000, m, v.fecha)});
    } catch (const RechazoFila& e) {
      // The loop goes on, so the remaining rows are checked too and one run reports every refused
      // row.
      v.rechazos.push_back({f, e.what()});
    }
  }
  return vouchers;
}

}  // namespace

// The workbook is read to its end before the first write, so a database error while reading leaves
// nothing written. An empty workbook goes straight to terminar.
void importarMovimientoContable(forms::Form& menu) {
  importar::Marco marco(menu, kTituloContable);
  if (!marco.elegirLibro()) return;
  std::vector<ComprobanteLeido> vouchers;
  try {
    vouchers = leerComprobantes(marco);
  } catch (const data::DbError& e) {
    common::reportDbError("SACAR-PARAMETROS-PUC", e);
    return;
  }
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
    for (const LineaContable& l : v.lineas) c.lineas.push_back(l.linea);
    const bool seguir =
        marco.grabar("ESCRIBIR-CABEZA", v.fila, [&](data::Transaction& tx, std::string& paso) {
          // The number is looked up within the year of the voucher's date, and before the save,
          // which would otherwise make the voucher find itself.
          if (const auto usado = common::fechaDeNumero(tx.connection(), c.empresa, c.tipo, c.numero,
                                                       c.fecha / 10000))
            throw RechazoFila("El comprobante " + c.tipo + " " + c.numero +
                              " ya existe con fecha " + *usado);
          paso = "ALMACENAR-DETALLE-CT";
          const common::ComprobanteGrabado g = common::grabarComprobante(tx, c);
          // Annulling needs the id given by the save, so a voucher marked as annulled is first
          // stored and then annulled in the same transaction.
          if (v.anulado)
            common::anularComprobante(tx, {c.empresa, c.fecha / 10000, g.id}, c.usuario);
        });
    if (!seguir) return;
  }
  marco.terminar();
}

}  // namespace teskal::erp
