/*
 * Checks an account code against mae_puc and reports through the caller's flag, message, group and
 * result. The text form of VALPUC opens a connection and hands it to the other form, which builds
 * a Plan, normalises the code and passes control to movimiento or maestro. Both read accounts
 * through Plan::leer, which also writes the caller's group, so that value can change even when the
 * check then refuses. A DbError ends the check through fallaBaseDatos, and an unknown mode returns
 * with the outputs untouched.
 */
#include "common/validacion/valpuc.h"

#include <array>
#include <optional>
#include <string>

#include "common/text/text_routines.h"

using teskal::common::Mensaje;
using teskal::common::detail::fallaBaseDatos;
using teskal::common::detail::rechazar;
using teskal::common::detail::setImplied;
using teskal::data::Connection;
using teskal::data::Recordset;
using teskal::records::Digits;
using teskal::records::Text;

namespace {

// Keeps the company and year by value but the connection and the caller's group by reference, so
// an instance must not outlive the call that built it.
class Plan {
 public:
  Plan(Connection& conn, const Digits<9>& empresa, const Text<4>& ano, Text<1>& grupo)
      : conn_(conn), empresa_(empresa.value()), ano_(ano.str()), grupo_(grupo) {}

  // The account of a normalised code (and distribution, when given).
  std::optional<CUENTA_VAL_T> leer(const std::string& codigo,
                                   const std::optional<std::string>& distribucion = {}) {
    std::string sql = "SELECT * FROM mae_puc WHERE empresa = ? AND puc_ano = ? AND puc_cod = ?";
    if (distribucion) sql += " AND puc_desc = ?";
    Recordset rs;
    if (distribucion)
      rs.open(conn_, sql, {empresa_, ano_, codigo, *distribucion});
    else
      rs.open(conn_, sql, {empresa_, ano_, codigo});
    if (rs.eof()) return std::nullopt;
    CUENTA_VAL_T c;
    c.puc_nom = rs["puc_nom"].str();
    c.puc_ma = rs["puc_ma"].str();
    c.puc_nat = rs["puc_nat"].str();
    // Written straight to the caller before the account is judged, so a refused major account
    // still reports its group; when no row is found the group keeps its earlier value.
    grupo_ = rs["puc_gru"].str();
    c.puc_ter = rs["puc_ter"].decimal();
    c.puc_suc = rs["puc_suc"].decimal();
    c.puc_cen = rs["puc_cen"].decimal();
    c.puc_proy = rs["puc_proy"].decimal();
    c.puc_doc = rs["puc_doc"].decimal();
    c.puc_bp = rs["puc_bp"].decimal();
    c.puc_tipo_banco = rs["puc_tipo_banco"].decimal();
    setImplied(c.puc_por, rs["puc_por"].decimal(), 3);
    c.puc_base = rs["puc_base"].decimal();
    c.puc_tipo_impuesto = rs["puc_tipo_impuesto"].decimal();
    c.puc_tipoimp = rs["puc_tipoimp"].str();
    return c;
  }

  // The lowest distribution among the accounts under a level, after its own.
  std::optional<std::string> distribucionDebajo(const std::string& digitos,
                                                const std::string& distribucion) {
    Recordset rs(conn_,
                 "SELECT puc_desc FROM mae_puc WHERE empresa = ? AND puc_ano = ? "
                 "AND puc_cod LIKE ? AND puc_desc > ? ORDER BY puc_desc LIMIT 1",
                 {empresa_, ano_, digitos + "%", distribucion});
    if (rs.eof()) return std::nullopt;
    return rs["puc_desc"].str();
  }

 private:
  Connection& conn_;
  std::uint64_t empresa_;
  std::string ano_;
  Text<1>& grupo_;
};

std::string normalizado(const Text<20>& cuenta) {
  Text<20> c = cuenta;
  QUITABLANCOS(c);
  std::string s = c.str();
  for (char& ch : s)
    if (ch == ' ') ch = '0';
  return s;
}

std::string conCeros(std::string s) {
  s.resize(20, '0');
  return s;
}

void movimiento(Plan& plan, const std::string& codigo, CUENTA_VAL_T& resultado, Text<1>& valido,
                Mensaje& mensaje) {
  auto cuenta = plan.leer(codigo);
  if (!cuenta) return rechazar(valido, mensaje, "** No Existe la Cuenta **");
  if (cuenta->puc_ma == "M")
    return rechazar(valido, mensaje, "** Cuenta Mayor NO Acepta Movimientos **");
  // Reached after both refusals, so a refused code leaves the caller's record as it was.
  resultado = *cuenta;
}

void maestro(Plan& plan, const Text<20>& tecleado, const std::string& codigo,
             CUENTA_VAL_T& resultado, Text<1>& valido, Mensaje& mensaje) {
  if (plan.leer(codigo)) return rechazar(valido, mensaje, "** Ya Existe el Registro **");

  // Digit count of each level; every blank closes a level, and so does the
  // end of the field.
  std::array<int, 20> niveles{};
  std::size_t nivel = 0;
  int digitos = 0;
  for (std::size_t i = 0; i < 20; ++i) {
    const char32_t ch = tecleado.c[i];
    if (ch == U' ') {
      if (nivel < 20) niveles[nivel] = digitos;
      ++nivel;
      digitos = 0;
    } else if (ch >= U'0' && ch <= U'9') {
      // Counted digit by digit, so the first offence from the left decides: in '1 1 0A0505' the
      // letter is met before a sixth digit.
      if (++digitos > 5) return rechazar(valido, mensaje, "** Máximo de Dígitos en Nivel **");
    } else {
      return rechazar(valido, mensaje, "** Código no es numérico **");
    }
  }
  if (digitos > 0 && nivel < 20) niveles[nivel] = digitos;

  // Blanks after the code add levels of zero digits, so the last non-zero count marks the level
  // being created: '1 1 05 10' gives 1, 1, 2, 2 and ultimo 3.
  std::size_t ultimo = 0;
  for (std::size_t i = 0; i < 20; ++i)
    if (niveles[i] != 0) ultimo = i;
  std::string distribucion;
  for (int n : niveles) distribucion += static_cast<char>('0' + n);
  std::string distAnterior;
  std::size_t largo = 0;
  // What comes before that level forms the previous one: for '1 1 05 10' the distribution 112 and
  // 4 digits, hence 1105.
  for (std::size_t i = 0; i < ultimo; ++i) {
    distAnterior += distribucion[i];
    largo += static_cast<std::size_t>(niveles[i]);
  }
  const std::string digitosAnterior = codigo.substr(0, largo);

  // The distribution must match as well, because the zero fill gives 11 and 110 the same code: '1
  // 10 6' looks for 110 as 1-2 and does not accept the account 11 stored as 1-1.
  auto anterior = plan.leer(conCeros(digitosAnterior), conCeros(distAnterior));
  if (!anterior) return rechazar(valido, mensaje, "** No Existe el Nivel Anterior **");
  if (!(anterior->puc_ma == "M"))
    return rechazar(valido, mensaje,
                    "** Nivel Anterior Debe ser Cuenta Mayor. No Admite SubCuentas **");
  // digitosAnterior holds nothing but digits by now, so the appended % is the one wildcard in the
  // LIKE.
  auto debajo = plan.distribucionDebajo(digitosAnterior, conCeros(distAnterior));
  // Copied before the last comparison, so a refusal for another distribution still returns the
  // previous level: '1 1 05 100' has 1123 against a stored 1122 and comes back with the record of
  // 1105.
  resultado = *anterior;
  if (debajo && conCeros(*debajo) != distribucion)
    rechazar(valido, mensaje, "** Nivel Existe con Otra Distribución **");
}

}  // namespace

void VALPUC(const Text<3>& modo, Connection& conn, const Digits<9>& empresa, const Text<4>& ano,
            const Text<20>& cuenta, Text<1>& grupo, CUENTA_VAL_T& resultado, Text<1>& valido,
            Mensaje& mensaje) {
  const bool esMaestro = modo == "MAE";
  if (!esMaestro && !(modo == "MOV")) return;
  try {
    Plan plan(conn, empresa, ano, grupo);
    const std::string codigo = normalizado(cuenta);
    if (esMaestro)
      maestro(plan, cuenta, codigo, resultado, valido, mensaje);
    else
      movimiento(plan, codigo, resultado, valido, mensaje);
  } catch (const teskal::data::DbError& e) {
    fallaBaseDatos(valido, mensaje, "VALPUC", e);
  }
}

void VALPUC(const Text<3>& modo, const Text<200>& conexion, const Digits<9>& empresa,
            const Text<4>& ano, const Text<20>& cuenta, Text<1>& grupo, CUENTA_VAL_T& resultado,
            Text<1>& valido, Mensaje& mensaje) {
  // Tested before connecting, so an unknown mode opens no connection.
  if (!(modo == "MAE") && !(modo == "MOV")) return;
  try {
    Connection conn(conexion.trimmed());
    VALPUC(modo, conn, empresa, ano, cuenta, grupo, resultado, valido, mensaje);
  } catch (const teskal::data::DbError& e) {
    // Query failures are already handled by the other form; this covers opening the connection.
    fallaBaseDatos(valido, mensaje, "VALPUC", e);
  }
}
