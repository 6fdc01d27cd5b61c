// FRMMAE: opening the record form of the current category for a new record,
// for the selected row's record or for a typed code, and applying its answer
// when the browser is active again.
#include <string>

#include "common/forms/open_form.h"
#include "common/records/lookup_records.h"
#include "common/text/text_routines.h"
#include "masters/frmmae.h"
#include "platform/forms/backend.h"
#include "platform/records/mask.h"

using namespace teskal;
using masters::CodigoFila;

namespace {

// A third party's NIT as the third parties form reads it: right-aligned in 20
// characters with thousands commas, zero as blanks.
std::string nitEditado(const Decimal& numero) {
  return records::formatMask(numero.abs().truncate(0), "ZZZZ,ZZZ,ZZZ,ZZZ,ZZZ");
}

std::string digitos(std::string_view s) {
  std::string d;
  for (char c : s)
    if (c >= '0' && c <= '9') d += c;
  return d;
}

}  // namespace

// Add and New: a new record, with the row field "0000".
void FRMMAE::adicionar() {
  datosEnvio_.modo = "N";
  datosEnvio_.codigo = "";
  datosEnvio_.ano = 0;
  llamarRegistro(false);
}

// Edit, Open and the grid's double click: the selected row's record.
void FRMMAE::editar() {
  if (!pictureButton("AMCButton7").enabled()) return;
  const int fila = grid("TAB-MAE").row();
  if (fila <= 0) return;
  const masters::Categoria* c = masters::categoria(categoria_.str());
  datosEnvio_.modo = "E";
  datosEnvio_.ano = fila;
  datosEnvio_.codigo = codigoDeFila(c ? c->editar : CodigoFila::Texto, fila);
  llamarRegistro(false);
}

std::string FRMMAE::codigoDeFila(CodigoFila forma, int fila) const {
  const auto& g = grid("TAB-MAE");
  switch (forma) {
    case CodigoFila::Nit:
      return nitEditado(g.value(fila, 1));
    case CodigoFila::Numero: {
      records::Digits<9> n;
      n = g.value(fila, 0);
      return n.str();
    }
    case CodigoFila::Texto:
      break;
  }
  return records::Text<20>(g.textMatrix(fila, 0)).str();
}

// The code typed in TXT-CODAB: third parties' and warehouses' right-aligned
// without blanks (a warehouse's zero-filled to 9 digits, as the grid sends it,
// for the warehouse form reads only digits; a blank one stays blank and is
// told, never sent as warehouse 0).
void FRMMAE::abrirCodigo() {
  if (!pictureButton("AMCButton7").enabled()) return;
  datosEnvio_.modo = "E";
  datosEnvio_.ano = 0;
  records::Text<20> codigo(text("TXT-CODAB").text());
  if (categoria_ == "T " || categoria_ == "B ") JUSTDER(codigo);
  if (categoria_ == "B " && !codigo.isBlank()) {
    records::Text<20> bodega(codigo.sub(12, 9));
    for (std::size_t i = 0; i < 9; ++i)
      if (bodega[i] == U' ') bodega[i] = U'0';
    codigo = bodega;
  }
  text("TXT-CODAB").setText("");
  datosEnvio_.codigo = codigo;
  variablesAEnviar() = datosEnvio_;
  if (codigo.isBlank()) {
    forms::msgBox("El valor a buscar debe ser diferente de 0 y diferente de espacios",
                  "Teskal - Valida código a buscar", forms::mb::kCritical);
    return;
  }
  llamarRegistro(true);
}

// The record form of the current category, with DATOS-ENVIO in
// VARIABLES-A-ENVIAR. The answer's flag is blanked first, so only this call's
// save is applied; a form or library that is missing leaves the answer as it was.
void FRMMAE::llamarRegistro(bool tecleado) {
  variablesAEnviar() = datosEnvio_;
  const masters::Categoria* c = masters::categoria(categoria_.str());
  if (!c || c->formulario.empty() || (tecleado && !c->tecleado)) return;
  auto& externas = variablesExternas();
  const VARIABLES_EXTERNAS_T antes = externas;
  externas.resultado = "";
  const forms::OpenResult r = call(c->formulario, c->libreria);
  if (!r) {
    externas = antes;
    common::reportOpenFailure(r);
  }
}

void FRMMAE::pucEstandar() {
  categoria_ = "L ";
  if (!common::callForm(*this, "FRMPUCLEG")) categoria_ = "P ";
}

// On activation: the row a record form added or changed. The flag is blanked
// once applied, so a later activation never applies it twice.
void FRMMAE::aplicarResultado() {
  auto& externas = variablesExternas();
  const bool terceros = categoria_ == "T ";
  ResultadoRegistro resultado(
      externas, terceros ? ResultadoRegistro::Forma::Tercero : ResultadoRegistro::Forma::Maestro);
  const std::string flag = resultado.resultado();
  if (flag != "S" && flag != "E") return;
  externas.resultado = "";
  auto& g = grid("TAB-MAE");
  records::Text<60> texto(resultado.texto());
  std::string codigo = records::Text<20>(resultado.codigo()).trimmed();
  if (terceros) codigo = digitos(codigo);
  if (flag == "S") {
    const int fila = g.rows();
    g.setRows(fila + 1);
    g.setTextMatrix(fila, terceros ? 1 : 0, codigo);
    g.setTextMatrix(fila, terceros ? 0 : 1, texto.trimmed());
    return;  // the count shown stays as listed
  }
  const std::string digitosFila = digitos(resultado.fila());
  // Row 0 (a record opened by its typed code) leaves the grid as it is. The
  // four digits are the row's low-order ones: the row they name is trusted
  // only when it shows the code returned.
  int fila = digitosFila.empty() ? 0 : std::stoi(digitosFila);
  if (fila <= 0) return;
  if (fila >= g.rows() || !filaMuestra(fila, codigo)) fila = filaDelCodigo(codigo);
  if (fila <= 0 || fila >= g.rows()) return;
  g.setRow(fila);
  g.setTextMatrix(fila, terceros ? 0 : 1, texto.trimmed());
}

// Whether a grid row shows a record's code: third parties by their NIT,
// warehouses and production states by number, the others by their code's text.
bool FRMMAE::filaMuestra(int fila, const std::string& codigo) const {
  const auto& g = grid("TAB-MAE");
  const bool terceros = categoria_ == "T ";
  if (terceros || categoria_ == "B " || categoria_ == "EP") {
    const std::string d = digitos(codigo);
    return !d.empty() && g.value(fila, terceros ? 1 : 0) == Decimal::fromString(d);
  }
  return records::Text<20>(g.textMatrix(fila, 0)) == records::Text<20>(codigo);
}

// The grid row that shows a record's code (0 when none).
int FRMMAE::filaDelCodigo(const std::string& codigo) const {
  for (int fila = 1; fila < grid("TAB-MAE").rows(); ++fila)
    if (filaMuestra(fila, codigo)) return fila;
  return 0;
}
