/*
 * Keeps the arithmetic of a stock count in one place, working on grid rows whose columns have
 * fixed meanings: 0 the line id, 3 the stock, 4 to 7 the counts, 8 the difference, 9 the number of
 * the count chosen and 10 the adjustment mark. Rows come in from a recordset, get their difference
 * from a count, and go back to the database by id. The adjustment path turns nonzero differences
 * into at most two inventory vouchers saved in one unit of work. Functions that take a connection
 * do the work, and thin wrappers around them show the messages.
 */
#include "stock/conteos/fisico_conteo.h"

#include <cstdio>

#include "common/documento/documento_inventario.h"
#include "common/documento/traesaldo.h"
#include "common/forms/db_error_message.h"
#include "common/forms/menu_archivo.h"
#include "common/session/session_records.h"
#include "platform/data/unit_of_work.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"

namespace teskal::stock {

using forms::Grid;

namespace {

// Cuts to four decimals and does not round, so 2.99999 is read as 2.9999. Reading and writing cut
// the same way, which keeps a difference equal to what the cells show.
Decimal numero(const Grid& g, int fila, int col) { return g.value(fila, col).truncate(4); }

void poner(Grid& g, int fila, int col, const Decimal& d) { g.setValue(fila, col, d.truncate(4)); }

}  // namespace

LineaConteo leerLinea(const Grid& g, int fila) {
  LineaConteo l;
  l.id = g.value(fila, 0).abs().truncate(0).toInt64();
  l.saldo = numero(g, fila, 3);
  for (int i = 0; i < 4; ++i) l.c[i] = numero(g, fila, 4 + i);
  l.diferencia = numero(g, fila, 8);
  // Keeps the last digit only, so the count's number is always 0 to 9; 0 stands for no count
  // chosen yet.
  l.coldif = static_cast<int>(g.value(fila, 9).abs().truncate(0).toInt64() % 10);
  records::Text<100> concepto(g.textMatrix(fila, 11));
  l.concepto = concepto.str();
  return l;
}

void llenarFila(Grid& g, data::Recordset& rs) {
  // The row count before growing is also the index of the new row, since row 0 holds the headings.
  // The recordset must carry every column read below under these names, or its query cannot fill a
  // row.
  const int n = g.rows();
  g.setRows(n + 1);
  g.setRow(n);
  g.setValue(n, 0, Decimal(rs["det_id"].int64()));
  g.setTextMatrix(n, 1, rs["fis_codigo"].str());
  g.setTextMatrix(n, 2, rs["art_nombre"].str());
  poner(g, n, 3, rs["fis_saldo"].decimal());
  poner(g, n, 4, rs["fis_c1"].decimal());
  poner(g, n, 5, rs["fis_c2"].decimal());
  poner(g, n, 6, rs["fis_c3"].decimal());
  poner(g, n, 7, rs["fis_c4"].decimal());
  const Decimal dif = rs["fis_diferencia"].decimal();
  poner(g, n, 8, dif);
  g.setValue(n, 9, Decimal(rs["fis_coldif"].int64()));
  g.setTextMatrix(n, 10, dif.isZero() ? "0" : "1");
  g.setTextMatrix(n, 11, rs["fis_concepto"].str());
}

// The sign does not matter: 99999999.9999 and its negative fit, 100000000 does not.
bool diferenciaCabe(const Decimal& d) { return d.abs() < Decimal(100000000); }

// With a stock of 10 and 12.5 in column 5, the difference becomes 2.5, the count number 5 - 3 = 2
// and the mark "1". Column 3 must already hold the stock when this runs.
void aplicarConteo(Grid& g, int fila, int col) {
  const Decimal dif = numero(g, fila, col) - numero(g, fila, 3);
  poner(g, fila, 8, dif);
  g.setValue(fila, 9, Decimal(col - 3));
  g.setTextMatrix(fila, 10, dif.isZero() ? "0" : "1");
}

void marcarAjuste(Grid& g, int fila) {
  const Decimal dif = numero(g, fila, 8);
  poner(g, fila, 8, dif);
  g.setValue(fila, 9, Decimal(g.value(fila, 9).abs().truncate(0).toInt64() % 10));
  g.setTextMatrix(fila, 10, dif.isZero() ? "0" : "1");
}

// With a stock of 10, counts 10, 8, 10, 0 give 3, because the third is the second match. Counts 9,
// 0, 8, 0 match nowhere, so the backward search gives 3, the last one that is not zero. A single
// match decides nothing by itself: 10, 8, 0, 0 gives 2.
int conteoDecisivo(const Decimal& saldo, const Decimal (&c)[4]) {
  int iguales = 0;
  for (int i = 0; i < 4; ++i)
    if (c[i] == saldo && ++iguales == 2) return i + 1;
  for (int i = 3; i >= 0; --i)
    if (!c[i].isZero()) return i + 1;
  // Reached with four zero counts against a nonzero stock; the caller then gets the whole stock as
  // a shortage.
  return 4;
}

std::vector<int> recalcularConteo(data::Connection& c, Grid& g, int col) {
  struct Cambio {
    long long id;
    Decimal dif;
    int coldif;
  };
  std::vector<Cambio> cambios;
  std::vector<int> fuera;
  // The first pass settles each row in the grid and collects the changes; the database is written
  // afterwards, so the transaction holds nothing but the updates.
  for (int f = 1; f < g.rows(); ++f) {
    Decimal dif = numero(g, f, 8);
    int coldif = static_cast<int>(g.value(f, 9).abs().truncate(0).toInt64() % 10);
    if (col >= 4 && col <= 6) {
      dif = numero(g, f, col) - numero(g, f, 3);
      coldif = col - 3;
    } else if (col == kDecisivo) {
      const LineaConteo l = leerLinea(g, f);
      coldif = conteoDecisivo(l.saldo, l.c);
      // The count number runs from 1 to 4 and the array from 0, hence the step back by one.
      dif = l.c[coldif - 1] - l.saldo;
    }
    // Checked before any cell is written, so a row left out keeps its earlier difference, count
    // number and mark, both on screen and in the database.
    if (!diferenciaCabe(dif)) {
      fuera.push_back(f);
      continue;
    }
    poner(g, f, 8, dif);
    g.setValue(f, 9, Decimal(coldif));
    g.setTextMatrix(f, 10, dif.isZero() ? "0" : "1");
    const long long id = g.value(f, 0).abs().truncate(0).toInt64();
    // Id 0 is a line typed but not stored yet: it is recalculated on screen and has no record to
    // update.
    if (id != 0) cambios.push_back({id, dif, coldif});
  }
  data::runUnitOfWork(c, [&](data::Transaction&) {
    for (const Cambio& x : cambios)
      c.execute("UPDATE movinv_det_fis SET fis_diferencia = ?, fis_coldif = ? WHERE det_id = ?",
                {x.dif, x.coldif, x.id});
  });
  return fuera;
}

std::string numeroAjuste(const Ajuste& a, bool entra) {
  const Ajuste::Conteo& k = entra ? a.entrada : a.salida;
  // Ten to the power of the digits wanted, so the remainder gives the last ones: with five digits,
  // warehouse 123456789 gives 56789.
  long long modulo = 1;
  for (int i = 0; i < a.digitosBodega; ++i) modulo *= 10;
  long long digitos = k.bodega % modulo;
  // For the first digits the code is taken as nine digits wide and the rest divided away: with
  // five digits, 123456789 / 10000 gives 12345, while warehouse 12 counts as 000000012 and gives
  // 00000.
  if (!entra && a.salidaPrimeros) {
    long long resto = 1;  // what follows the first digits of the nine
    for (int i = a.digitosBodega; i < 9; ++i) resto *= 10;
    digitos = k.bodega % 1000000000 / resto;
  }
  char t[32];
  std::snprintf(t, sizeof t, "FIS-%04d%02d%02d-%0*lld", k.anio, k.mes, k.dia, a.digitosBodega,
                digitos);
  return t;
}

ResultadoAjuste generarAjuste(data::Connection& c, const Ajuste& a) {
  ResultadoAjuste r;
  const long long empresa = linkageEmpresa().codigo.value();
  try {
    // The entry of the surpluses and the issue of the shortages, saved by
    // the inventory kernel in the order their first row comes: the period
    // checked, the number kept once per type, the rows stamped.
    const auto documento = [&](bool entra) {
      common::Documento d;
      d.empresa = static_cast<std::uint32_t>(empresa);
      d.usuario = linkageUsuario().usuario.trimmed();
      d.tipo = entra ? a.tipoEntrada : a.tipoSalida;
      const Ajuste::Conteo& k = entra ? a.entrada : a.salida;
      d.numero = numeroAjuste(a, entra);
      d.numeroLibre = false;  // a count run again, or another warehouse's, repeats it
      d.fecha = k.anio * 10000 + k.mes * 100 + k.dia;
      d.sinLineas = true;  // its rows may all be skipped
      d.comenta = entra ? "CONTROL FISICO DE INVENTARIOS - ENTRADA DE DIFERENCIAS"
                        : "CONTROL FISICO DE INVENTARIOS - SALIDA DE DIFERENCIAS";
      const char* cabeza = entra ? "ESCRIBIR-CABEZA ENTR" : "ESCRIBIR-CABEZA SALI";
      const char* lineas = entra ? "ALMACENAR-DETALLE-EN" : "ALMACENAR-DETALLE-SA";
      // Labels for the steps of the save, one for the header work and one for the rows, differing
      // between entry and issue so that a reported fault tells which voucher it came from.
      d.pasos = {.periodo = cabeza,
                 .numero = cabeza,
                 .cabeza = cabeza,
                 .lineas = lineas,
                 .idsLineas = lineas,
                 .series = lineas,
                 .lotes = lineas,
                 .asiento = lineas};
      return d;
    };
    data::runUnitOfWork(c, [&](data::Transaction& tx) {
      r.entrada = r.salida = 0;
      std::vector<common::Documento> documentos;
      int entrada = -1, salida = -1;  // their place in `documentos`
      for (const Ajuste::Fila& f : a.filas) {
        // The sign picks the voucher: a surplus goes to the entry, a shortage to the issue, and a
        // zero difference to neither.
        if (f.diferencia.isZero()) continue;
        const bool entra = !f.diferencia.isNegative();
        const Ajuste::Conteo& k = entra ? a.entrada : a.salida;
        const long long bodega = f.bodega ? f.bodega : k.bodega;
        records::Digits<8> fecha8;
        fecha8 = static_cast<long long>(k.anio) * 10000 + k.mes * 100 + k.dia;
        records::Digits<4> bodega4;
        // The stock lookup takes four digits of the warehouse, so 12345 is looked up as 2345,
        // while the voucher line below keeps the whole code.
        bodega4 = bodega % 10000;
        const std::string sufijo = entra ? "EN" : "SA";
        // A voucher's header comes with its first row, whether or not that
        // row gets a line (a product missing or without stock gets none).
        int& suyo = entra ? entrada : salida;
        if (suyo < 0) {
          suyo = static_cast<int>(documentos.size());
          documentos.push_back(documento(entra));
        }
        // Set ahead of each database step, so that the handlers at the end return the name of the
        // step that was running.
        r.fase = "TRAER-COSTO-COMPRA";
        bool hallado = false;
        long long controla = 1, lote = 0;
        Decimal costo;
        {
          data::Recordset p(c,
                            "SELECT art_controlex, art_lote, art_costo FROM mae_productos "
                            "WHERE empresa = ? AND art_codigo = ?",
                            {empresa, f.codigo});
          if (!p.eof()) {
            hallado = true;
            controla = p["art_controlex"].int64();
            lote = p["art_lote"].int64();
            costo = p["art_costo"].decimal().abs().truncate(2);
          }
        }
        r.fase = "ALMACENAR-DETALLE-" + sufijo;
        records::Num<16, 2> saldo, total;
        records::Digits<16> cosuni;
        records::Text<1> hay;
        if (auto e = TRAESALDO(c, linkageEmpresa().codigo, fecha8, records::Text<20>(f.codigo),
                               bodega4, saldo, total, cosuni, records::Digits<11>(), hay))
          throw *e;
        const bool conSaldo = hay.str() == "S";
        // A surplus needs only the product to exist, since stock may be entered where there was
        // none; a shortage needs stock to issue from.
        if (entra ? !hallado : !conSaldo) continue;
        // The unit cost of the stock wins, read with two implied decimals: 1250 is 12.50. The
        // product's own cost stays only for a surplus without stock.
        if (conSaldo || !entra) costo = Decimal::fromScaled(cosuni.value(), 2);
        // The amount keeps the sign of the difference and is cut to cents: -2.5 at 12.50 gives
        // -31.25, and 0.3333 at 12.50 gives 4.16.
        const Decimal linea = f.diferencia.mul(costo, 6).truncate(2);
        documentos[static_cast<std::size_t>(suyo)].lineas.push_back(
            {.cod = f.codigo,
             .bod = static_cast<int>(bodega),
             .cantidad = f.diferencia,
             .cosuni = costo,
             .total = linea.isZero() ? Decimal(0) : linea,
             .inv = static_cast<int>(controla),
             .lot = static_cast<int>(lote)});
      }
      // A type without rows has its index still at -1, matches no document, and its id stays 0.
      for (std::size_t i = 0; i < documentos.size(); ++i) {
        const long long cab = common::grabarDocumento(tx, documentos[i], r.fase).cabId;
        (static_cast<int>(i) == entrada ? r.entrada : r.salida) = cab;
      }
    });
    // An empty step name marks a run that reached its end.
    r.fase.clear();
  } catch (const common::ComprobanteRechazado& e) {
    // The ids may already be set when the second voucher is refused, so they are cleared along
    // with the work undone.
    r.rechazo = e.what();
    r.entrada = r.salida = 0;
  } catch (const data::DbError& e) {
    r.error = e;
    r.entrada = r.salida = 0;
  }
  return r;
}

void menuConteo(forms::Form& f, bool conTeclas) {
  using namespace forms;
  // On the form's menu bar, where a person finds the commands and their keys.
  common::menuArchivo(f, {{"mnu-caldif", "Recálculo Diferencias", conTeclas ? vk::kF5 : 0}},
                      conTeclas ? common::TeclaSalir::CtrlX : common::TeclaSalir::Ninguna);
  auto& ajustes = f.addMenu("MnuGenAj", "Generar Comprobante de Ajustes", "MNU-ARCHIVO");
  if (conTeclas) ajustes.setShortcut('S', shift::kCtrl);
}

void recalcularDiferencias(data::Connection& c, Grid& g, int col) {
  std::vector<int> fuera;
  {
    // The busy pointer lasts only for this block, so it is gone before the message about the rows
    // left out appears.
    forms::BusyPointer espera;
    try {
      fuera = recalcularConteo(c, g, col);
    } catch (const data::DbError& e) {
      common::reportDbError("RECALCULO-DIFERENCIAS", e);
      return;
    }
  }
  if (fuera.empty()) return;
  std::string filas;
  for (int f : fuera) filas += (filas.empty() ? "" : ", ") + std::to_string(f);
  forms::msgBox("La diferencia excede el tamaño permitido (8 enteros) en las filas: " + filas +
                    ". Esas filas no se recalcularon",
                "Teskal - Valida Información", forms::mb::kCritical);
}

namespace {
constexpr const char* kTituloAjuste = "Teskal - Valida Comprobantes de Inventario";
}  // namespace

bool tiposDeAjuste(forms::Form& f, Ajuste& a) {
  const std::string ent = f.combo("CboCOMPENT").text();
  if (ent.find_first_not_of(' ') == std::string::npos) {
    forms::msgBox("Debe seleccionar un comprobante para las entradas por Ajuste", kTituloAjuste,
                  forms::mb::kCritical);
    return false;
  }
  const std::string sal = f.combo("CboCOMPSAL").text();
  if (sal.find_first_not_of(' ') == std::string::npos) {
    forms::msgBox("Debe seleccionar un comprobante para las Salidas por Ajuste", kTituloAjuste,
                  forms::mb::kCritical);
    return false;
  }
  // The code sits in the first five characters of the item, padded with blanks that are dropped
  // here. Both lists are checked first, so `a` is left untouched when either type is missing.
  const auto codigo = [](const std::string& t) {
    std::string c = t.substr(0, 5);
    c.erase(c.find_last_not_of(' ') + 1);
    return c;
  };
  a.tipoEntrada = codigo(ent);
  a.tipoSalida = codigo(sal);
  return true;
}

bool ajustar(data::Connection& c, const Ajuste& a) {
  ResultadoAjuste r;
  {
    forms::BusyPointer espera;
    r = generarAjuste(c, a);
  }
  // At most one of the two outcomes is set: a refusal carries its own text, while a database fault
  // is shown with the step it happened in.
  if (!r.rechazo.empty()) {
    forms::msgBox(r.rechazo, kTituloAjuste, forms::mb::kCritical);
    return false;
  }
  if (r.error) {
    common::reportDbError(r.fase, *r.error);
    return false;
  }
  return true;
}

}  // namespace teskal::stock
