// The drill-downs of the accounting query: a month's movement lines, the
// third party's name, the control documents' balances at a month's end and
// one document's movements.
#include <string>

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

void fila(Grid& g, data::Recordset& rs, std::string& paso, const char* const* columnas, int n,
          const int* numericas) {
  const int r = g.rows();
  g.setRows(r + 1);
  g.setRow(r);
  for (int c = 0; c < n; ++c) {
    paso = columnas[c];
    const data::Field f = rs[columnas[c]];
    bool numero = false;
    for (const int* k = numericas; *k >= 0; ++k) numero = numero || *k == c;
    if (numero)
      g.setValue(r, c, f.isNull() ? Decimal() : f.decimal());
    else
      g.setTextMatrix(r, c, c == 2 ? anoPrimero(f.str()) : f.str());
    g.setCellBold(r, c, false);
  }
  g.setRowCol(r, n - 1);
}

}  // namespace

void FRMLEDGERVIEW::MOSTRAR_AUXILIAR() {
  auto& g = grid("VSFDET");
  g.setRows(1);
  ano_ = static_cast<int>(text("TxtAno").value().abs().truncate(0).toInt64() % 10000);
  const int mes = grid("VSFCTB").row();
  const std::string cuenta = cuentaConsulta();
  if (cuenta.empty() || mes < 1 || mes > 12) return;
  static constexpr const char* kColumnas[] = {
      "mov_tipo",     "mov_num",  "mov_fec",  "lmov_concepto", "lmov_debito",
      "lmov_credito", "lmov_ter", "lmov_suc", "lmov_cen",      "lmov_proy",
      "lmov_ex1",     "lmov_ex2", "lmov_ex3", "lmov_id",       "mov_id"};
  static constexpr int kNumericas[] = {4, 5, 6, 13, 14, -1};
  std::string paso = "Open";
  try {
    data::Recordset rs(
        conexion_, "CALL sp_consulta_auxctb(?, ?, ?, ?, ?, ?, ?, ?)",
        {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(ano_),
         static_cast<long long>(mes), cuenta, tercero(), argumento(text("TxtSuc").text(), 5, true),
         argumento(text("TxtCen").text(), 5, true), argumento(text("TxtProy").text(), 5, true)});
    for (; !rs.eof(); rs.moveNext()) fila(g, rs, paso, kColumnas, 15, kNumericas);
  } catch (const data::DbError& e) {
    falla(paso, e);
  }
}

void FRMLEDGERVIEW::VALIDA_TERCERO() {
  records::Digits<18> nit;
  nit = static_cast<unsigned long long>(tercero());
  TERCERO_CLSVALMAE_T datos;
  records::Text<1> valido("S");
  common::Mensaje mensaje;
  try {
    validador_->invoke("VALTER", {nit, datos, valido, mensaje});
  } catch (const std::exception&) {
    valido = "N";
    mensaje = "Este módulo no está instalado en este equipo.\nMASTERCHECK.CLSVALMAE";
  }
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
  static constexpr const char* kColumnas[] = {"ldoc_tipdoc", "ldoc_num", "ldoc_fecemi",
                                              "ldoc_vence",  "diasv",    "saldo"};
  std::string paso = "Open";
  try {
    data::Recordset rs(conexion_, "CALL sp_consulta_saldoc(?, ?, ?, ?, ?, ?)",
                       {static_cast<long long>(linkageEmpresa().codigo.value()),
                        static_cast<long long>(ano_), corte_, cuentaConsulta(), tercero(), 1LL});
    for (; !rs.eof(); rs.moveNext()) {
      const int r = g.rows();
      g.setRows(r + 1);
      g.setRow(r);
      for (int c = 0; c < 6; ++c) {
        paso = kColumnas[c];
        const data::Field f = rs[kColumnas[c]];
        if (c >= 4)
          g.setValue(r, c, f.decimal());
        else
          g.setTextMatrix(r, c, c >= 2 ? anoPrimero(f.str()) : f.str());
      }
      total = total + g.value(r, 5);
      text("TxtTotDoc").setValue(total);
    }
  } catch (const data::DbError& e) {
    falla(paso, e);
  }
}

// One document's movements; its rows carry the line's and the voucher's ids
// like a month's, so printing one prints its voucher. Dates as the database
// gives them.
void FRMLEDGERVIEW::MOSTRAR_AUXDOC() {
  auto& det = grid("VSFDET");
  det.setRows(1);
  const auto& doc = grid("VSFDOC");
  const int r = doc.row();
  if (r < 1 || r >= doc.rows()) return;
  std::string digitos;
  for (char ch : text("TxtPerDoc").text())
    if (ch >= '0' && ch <= '9') digitos += ch;
  digitos.resize(8, '0');
  const int ano = std::stoi(digitos.substr(0, 4));
  const int mes = std::stoi(digitos.substr(4, 2));
  const int dia = std::stoi(digitos.substr(6, 2));
  const std::string cuenta = cuentaConsulta();
  if (cuenta.empty() || mes < 1 || mes > 12) return;
  ano_ = ano;
  mes_ = mes;
  dia_ = dia;
  corte_ = digitos.substr(0, 4) + "/" + digitos.substr(4, 2) + "/" + digitos.substr(6, 2);
  static constexpr const char* kColumnas[] = {
      "mov_tipo",     "mov_num",   "mov_fec",    "lmov_concepto", "lmov_debito",
      "lmov_credito", "lmov_ter",  "lmov_suc",   "lmov_cen",      "lmov_proy",
      "lmov_tdoc",    "lmov_ndoc", "lmov_vence", "lmov_id",       "mov_id"};
  static constexpr int kNumericas[] = {4, 5, 6, 13, 14, -1};
  std::string paso = "Open";
  try {
    data::Recordset rs(
        conexion_, "CALL sp_consulta_auxdoc(?, ?, ?, ?, ?, ?, ?)",
        {static_cast<long long>(linkageEmpresa().codigo.value()), static_cast<long long>(ano_),
         corte_, cuenta, tercero(), argumento(doc.textMatrix(r, 0), 5, true),
         argumento(doc.textMatrix(r, 1), 20, true)});
    rs.setDateOrder(data::DateOrder::AMD);
    for (; !rs.eof(); rs.moveNext()) fila(det, rs, paso, kColumnas, 15, kNumericas);
  } catch (const data::DbError& e) {
    falla(paso, e);
  }
}

}  // namespace teskal::ledgerview
