// The drill-downs of the accounting query: a month's movement lines, the
// third party's name, the control documents' balances at a month's end and
// one document's movements.
#include <span>
#include <string>
#include <vector>

#include "common/session/session_records.h"
#include "common/text/formafec.h"
#include "common/validacion/cuenta_clsvalmae.h"
#include "common/validacion/validacion.h"
#include "ledgerview/frmledgerview.h"
#include "platform/data/recordset.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/forms/grid.h"

namespace teskal::ledgerview {

using namespace forms;

namespace {

bool diaPrimero() { return linkageFormatoFec().orden.trimmed() == "DMA"; }

// A date the connection gave day first, year first; one the procedure gave
// year first already stays as it is.
std::string anoPrimero(const std::string& fecha) {
  if (!diaPrimero() || fecha.size() < 10 || fecha[2] != '/') return fecha;
  records::Text<10> f(fecha);
  FORMAFEC(f);
  return f.str();
}

// How a column of a result goes into its cell.
enum class Celda {
  Texto,
  Fecha,  // a text, year first under the session's day-first order
  Numero,
  Nit14,  // a number, its low 14 digits
};
struct Columna {
  const char* nombre;
  Celda celda;
};

constexpr long long kCatorceDigitos = 100000000000000LL;

// One grid row per record: its columns read by name, each the step while it
// is read, then the row added and written cell by cell in regular type, the
// last cell written left current. `sigue` takes a failure: a passed-over one
// goes on with the next column (or, at the move, the next row), any other
// ends the listing with the rows already written. `escrita` runs after each
// row with its number.
template <class Sigue, class Escrita>
void listar(Grid& g, data::Recordset& rs, std::string& paso, std::span<const Columna> columnas,
            Sigue sigue, Escrita escrita) {
  while (!rs.eof()) {
    std::vector<std::string> textos(columnas.size());
    std::vector<Decimal> numeros(columnas.size());
    for (std::size_t c = 0; c < columnas.size(); ++c) {
      paso = columnas[c].nombre;
      try {
        const data::Field f = rs[columnas[c].nombre];
        switch (columnas[c].celda) {
          case Celda::Texto:
            textos[c] = f.str();
            break;
          case Celda::Fecha:
            textos[c] = anoPrimero(f.str());
            break;
          case Celda::Numero:
            numeros[c] = f.isNull() ? Decimal() : f.decimal();
            break;
          case Celda::Nit14:
            numeros[c] =
                Decimal(f.isNull() ? 0 : f.decimal().truncate(0).toInt64() % kCatorceDigitos);
            break;
        }
      } catch (const data::DbError& e) {
        if (!sigue(e)) return;
      }
    }
    const int r = g.rows();
    g.setRows(r + 1);
    g.setRow(r);
    for (std::size_t c = 0; c < columnas.size(); ++c) {
      const int col = static_cast<int>(c);
      const Celda k = columnas[c].celda;
      if (k == Celda::Numero || k == Celda::Nit14)
        g.setValue(r, col, numeros[c]);
      else
        g.setTextMatrix(r, col, textos[c]);
      g.setRowCol(r, col);
      g.setCellBold(r, col, false);
    }
    escrita(r);
    try {
      rs.moveNext();
    } catch (const data::DbError& e) {
      // Passed over or not, the listing ends: a cursor that did not move
      // would read the same row for ever.
      sigue(e);
      return;
    }
  }
}

}  // namespace

void FRMLEDGERVIEW::MOSTRAR_AUXILIAR() {
  auto& g = grid("VSFDET");
  g.setRows(1);
  ano_ = static_cast<int>(text("TxtAno").value().abs().truncate(0).toInt64() % 10000);
  const int mes = grid("VSFCTB").row();
  const std::string cuenta = cuentaConsulta();
  if (cuenta.empty() || mes < 1 || mes > 12) return;
  static constexpr Columna kColumnas[] = {
      {"mov_tipo", Celda::Texto},     {"mov_num", Celda::Texto},
      {"mov_fec", Celda::Fecha},      {"lmov_concepto", Celda::Texto},
      {"lmov_debito", Celda::Numero}, {"lmov_credito", Celda::Numero},
      {"lmov_ter", Celda::Numero},    {"lmov_suc", Celda::Texto},
      {"lmov_cen", Celda::Texto},     {"lmov_proy", Celda::Texto},
      {"lmov_ex1", Celda::Texto},     {"lmov_ex2", Celda::Texto},
      {"lmov_ex3", Celda::Texto},     {"lmov_id", Celda::Numero},
      {"mov_id", Celda::Numero}};
  std::string paso = "Open";
  const auto falla = [&paso](const data::DbError& e) { return sigue(paso, e); };
  data::Recordset rs;
  try {
    rs.open(
        conexion_, "CALL sp_consulta_auxctb(?, ?, ?, ?, ?, ?, ?, ?)",
        {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(ano_),
         static_cast<long long>(mes), cuenta, tercero(), argumento(text("TxtSuc").text(), 5, true),
         argumento(text("TxtCen").text(), 5, true), argumento(text("TxtProy").text(), 5, true)});
  } catch (const data::DbError& e) {
    if (!falla(e)) return;
  }
  if (rs.isOpen()) listar(g, rs, paso, kColumnas, falla, [](int) {});
}

void FRMLEDGERVIEW::VALIDA_TERCERO() {
  records::Digits<18> nit;
  nit = static_cast<unsigned long long>(tercero());
  TERCERO_CLSVALMAE_T datos;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  validar("VALTER", {nit, datos, valido, mensaje}, valido, mensaje);
  if (valido.str() == "N") {
    msgBox(mensaje.trimmed(), "Teskal - Valida Campo Registro", mb::kCritical);
    text("TxtTer").setFocus();
    return;
  }
  text("TxtTerNom").setText(datos.TER_NOMBRE.trimmed());
}

void FRMLEDGERVIEW::MOSTRAR_SALDOSDOC() {
  auto& g = grid("VSFDOC");
  g.setRows(1);
  Decimal total;
  text("TxtTotDoc").setValue(total);
  static constexpr Columna kColumnas[] = {
      {"ldoc_tipdoc", Celda::Texto}, {"ldoc_num", Celda::Texto}, {"ldoc_fecemi", Celda::Fecha},
      {"ldoc_vence", Celda::Fecha},  {"diasv", Celda::Numero},   {"saldo", Celda::Numero}};
  std::string paso = "Open";
  const auto falla = [&paso](const data::DbError& e) { return sigue(paso, e); };
  data::Recordset rs;
  try {
    rs.open(conexion_, "CALL sp_consulta_saldoc(?, ?, ?, ?, ?, ?)",
            {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(ano_),
             corte_, cuentaConsulta(), tercero(), 1LL});
  } catch (const data::DbError& e) {
    if (!falla(e)) return;
  }
  if (!rs.isOpen()) return;
  // The box shows the running total after every row.
  listar(g, rs, paso, kColumnas, falla, [&](int r) {
    total = total + g.value(r, 5);
    text("TxtTotDoc").setValue(total);
  });
}

// One document's movements, with no ids: printing such a row hands the print
// class header id 0. Dates as the database gives them, whatever the
// session's order.
void FRMLEDGERVIEW::MOSTRAR_AUXDOC() {
  auto& det = grid("VSFDET");
  det.setRows(1);
  std::string digitos;
  for (char ch : text("TxtPerDoc").text())
    if (ch >= '0' && ch <= '9') digitos += ch;
  digitos.resize(8, '0');
  ano_ = std::stoi(digitos.substr(0, 4));
  mes_ = std::stoi(digitos.substr(4, 2));
  dia_ = std::stoi(digitos.substr(6, 2));
  corte_ = digitos.substr(0, 4) + "/" + digitos.substr(4, 2) + "/" + digitos.substr(6, 2);
  const std::string cuenta = cuentaConsulta();
  if (cuenta.empty() || mes_ < 1 || mes_ > 12) return;
  const auto& doc = grid("VSFDOC");
  const int r = doc.row();
  if (r < 1 || r >= doc.rows()) return;
  static constexpr Columna kColumnas[] = {
      {"mov_tipo", Celda::Texto},     {"mov_num", Celda::Texto},
      {"mov_fec", Celda::Texto},      {"lmov_concepto", Celda::Texto},
      {"lmov_debito", Celda::Numero}, {"lmov_credito", Celda::Numero},
      {"lmov_ter", Celda::Nit14},     {"lmov_suc", Celda::Texto},
      {"lmov_cen", Celda::Texto},     {"lmov_proy", Celda::Texto},
      {"lmov_tdoc", Celda::Texto},    {"lmov_ndoc", Celda::Texto},
      {"lmov_vence", Celda::Texto}};
  std::string paso = "Open";
  const auto falla = [&paso](const data::DbError& e) { return sigue(paso, e); };
  data::Recordset rs;
  try {
    rs.open(conexion_, "CALL sp_consulta_auxdoc(?, ?, ?, ?, ?, ?, ?)",
            {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(ano_),
             corte_, cuenta, tercero(), argumento(doc.textMatrix(r, 0), 5, true),
             argumento(doc.textMatrix(r, 1), 20, true)});
  } catch (const data::DbError& e) {
    if (!falla(e)) return;
  }
  if (!rs.isOpen()) return;
  rs.setDateOrder(data::DateOrder::AMD);
  listar(det, rs, paso, kColumnas, falla, [](int) {});
}

}  // namespace teskal::ledgerview
