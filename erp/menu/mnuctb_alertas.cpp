// MNUCTB: the alerts and notifications panel, filled once per session from
// sp_consulta_alertas, each row coloured after its kind.
#include <string>

#include "common/session/session_records.h"
#include "erp/menu/db_failure.h"
#include "erp/menu/mnuctb.h"
#include "platform/data/recordset.h"

using namespace teskal;

namespace {

constexpr int kAltoFila = 1000;  // twips
constexpr double kPuntos = 12;

// The message broken into lines at blanks, as the cell wraps its words; the
// grid draws each line under the previous one, within the row's height.
std::string enLineas(const std::string& texto, std::size_t porLinea) {
  std::string out, linea;
  std::size_t largo = 0;  // characters in `linea`
  auto caracteres = [](const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
  };
  std::size_t i = 0;
  while (i < texto.size()) {
    std::size_t fin = texto.find(' ', i);
    if (fin == std::string::npos) fin = texto.size();
    const std::string palabra = texto.substr(i, fin - i);
    const std::size_t n = caracteres(palabra);
    if (largo > 0 && largo + 1 + n > porLinea) {
      out += linea + "\n";
      linea.clear();
      largo = 0;
    }
    if (largo > 0) {
      linea += ' ';
      ++largo;
    }
    linea += palabra;
    largo += n;
    i = fin + 1;
  }
  return out + linea;
}

}  // namespace

// Runs a step of a database procedure of the menu; false when the procedure
// must end (the menu closes when the report asks for it).
bool MNUCTB::paso(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const data::DbError& e) {
    switch (erp::reportDbError(metodo_.trimmed(), e)) {
      case erp::DbOutcome::GoOn:
        return true;
      case erp::DbOutcome::Silent:
      case erp::DbOutcome::KeepOpen:
        return false;
      case erp::DbOutcome::Close:
        cerrar();
        return false;
    }
  }
  return false;
}

void MNUCTB::CARGAR_ALERTAS() {
  auto& notas = grid("TABNOTAS");
  if (!paso([&] { conexion_.open(conexionAdo().texto.trimmed()); })) return;
  notas.setRows(0);
  notas.setFontSize(kPuntos);
  // Characters that fit a line of the message column, about half an em each.
  const double pixelesLetra = kPuntos * 96 / 72 * 0.58;
  const auto porLinea =
      static_cast<std::size_t>(notas.colWidth(1) / forms::kTwipsPerPixel / pixelesLetra);
  data::Recordset rs;
  metodo_ = "sp_consulta_alertas";
  // The user id goes in as a bound value: no character of it reaches the SQL.
  if (!paso([&] {
        rs.open(conexion_, "CALL sp_consulta_alertas(?, ?)",
                {linkageEmpresa().codigo.value(), linkageUsuario().usuario.trimmed()});
      }))
    return;
  while (!rs.eof()) {
    const int n = notas.rows();
    notas.setRows(n + 1);
    records::Text<10> tipo;
    records::Text<50> origen;
    records::Text<255> mensaje;
    metodo_ = "tmp_tipo";
    if (!paso([&] { tipo = rs["tmp_tipo"].str(); })) return;
    metodo_ = "tmp_origen";
    if (!paso([&] { origen = rs["tmp_origen"].str(); })) return;
    notas.setTextMatrix(n, 0, origen.trimmed());
    metodo_ = "tmp_mensaje";
    if (!paso([&] { mensaje = rs["tmp_mensaje"].str(); })) return;
    notas.setTextMatrix(n, 1, enLineas(mensaje.trimmed(), porLinea));
    notas.setRowHeight(n, kAltoFila);
    // Exact and case-sensitive: "Alerta" keeps the grid's own colours.
    const char* colores = tipo == "alerta"     ? "lblAlerta"
                          : tipo == "informa"  ? "lblInforma"
                          : tipo == "notifica" ? "lblNotifica"
                                               : nullptr;
    if (colores) {
      const auto& l = label(colores);
      for (int col = 0; col < 2; ++col) {
        notas.setCellBackColor(n, col, l.backColor());
        notas.setCellForeColor(n, col, l.foreColor());
      }
    }
    if (!paso([&] { rs.moveNext(); })) return;
  }
  rs.close();
  conexion_.close();
}
