// REPORTE-MOV-ERRORES: the lines of the period that break the chart's rules
// and the vouchers whose debits and credits differ.
#include <cstdint>

#include "common/session/session_records.h"
#include "platform/data/year.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/formato_informe.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// Right-aligned, zero as blanks.
std::string numero(std::int64_t v, std::size_t n) {
  // The sign is dropped and only the last n digits are kept: with n = 5, -42 gives three blanks
  // and 42, and 1234567 gives 34567. The result is n characters wide in each case.
  if (v == 0) return std::string(n, ' ');
  std::string s = std::to_string(v < 0 ? -v : v);
  if (s.size() > n) s.erase(0, s.size() - n);
  return std::string(n - s.size(), ' ') + s;
}

// Looks only at the start, because the names are read 30 wide and a longer message loses its
// closing asterisks: the cost centre's has 35 characters. Messages set in the routine with three
// asterisks pass too. Any new message must begin with two asterisks to be listed.
bool esFalla(std::string_view s) { return s.substr(0, 2) == "**"; }

// The company and the dates go in as bound values where the statement had
// them pasted; the rest stands as the report has always sent it.
constexpr const char* kPieza8 =
    "FROM movctb_det_XXXX INNER JOIN movctb_cab_XXXX ON movctb_det_XXXX.mov_id = "
    "movctb_cab_XXXX.id ";
// Carries three placeholders and is used in both halves of the union, so the caller binds company,
// first date and last date twice. A placeholder added here needs its value in both places.
constexpr const char* kPiezas15a21 =
    "WHERE movctb_cab_XXXX.mov_estado = 'Activo' AND movctb_cab_XXXX.empresa = ? AND "
    "movctb_cab_XXXX.mov_fec BETWEEN ? AND ?";

}  // namespace

// Builds two selects joined by UNION: lines that break a rule, then vouchers out of balance. Both
// must list the same 19 columns in the same order, since the second fills the ones it lacks with 0
// or an empty text and the result takes its names from the first.
std::string sentenciaErrores() {
  std::string s;
  s += "SELECT movctb_cab_XXXX.empresa, movctb_cab_XXXX.mov_tipo, movctb_cab_XXXX.mov_num, "
       "movctb_cab_XXXX.mov_fec, movctb_det_XXXX.lmov_id, ";
  s += "movctb_det_XXXX.lmov_cta, ifnull(puc_ma,'') as puc_ma, ifnull(puc_nom,'** No Existe la "
       "Cuenta **') as puc_nom, movctb_det_XXXX.lmov_ter, ";
  // The message appears only where the account asks for a third party. When the account is not in
  // the chart puc_ter is null, the else applies and only the account is reported; branch, centre
  // and project work alike.
  s += "case when puc_ter = true then ifnull(ter_nombre,'** No Existe el Tercero **') else '' end "
       "as ter_nombre, ";
  s += "movctb_det_XXXX.lmov_suc, case when puc_suc = true then ifnull(mae_sucursales.nombre,'** "
       "No Existe la Sucursal **') else '' end as suc_nombre, ";
  s += "movctb_det_XXXX.lmov_cen, case when puc_cen = true then ifnull(mae_centros.nombre,'** No "
       "Existe el Centro de Costos **') else '' end as cen_nombre, ";
  s += "movctb_det_XXXX.lmov_proy, case when puc_proy = true then ifnull(mae_proyectos.nombre,'** "
       "No Existe el Proyecto **') else '' end as proy_nombre, ";
  s += "movctb_det_XXXX.lmov_debito, movctb_det_XXXX.lmov_credito, 0  as diferencia ";
  s += kPieza8;
  // Outer joins keep the lines whose code has no master row, which are the ones sought. The
  // account is filled with zeros to 20 places to meet the chart's code, so 1105 is looked up as
  // 1105 and sixteen zeros, in the chart of the voucher's own year.
  s += "LEFT OUTER JOIN mae_puc ON movctb_cab_XXXX.empresa = mae_puc.empresa AND "
       "rpad(movctb_det_XXXX.lmov_cta,20,'0') = mae_puc.puc_cod ";
  s += "AND year(movctb_cab_XXXX.mov_fec) = mae_puc.puc_ano ";
  s += "LEFT OUTER JOIN vterceros on movctb_det_XXXX.lmov_ter = vterceros.TER_NIT ";
  s += "LEFT OUTER JOIN mae_sucursales on movctb_cab_XXXX.empresa = mae_sucursales.empresa and "
       "movctb_det_XXXX.lmov_suc = mae_sucursales.cod ";
  s += "LEFT OUTER JOIN mae_centros on movctb_cab_XXXX.empresa = mae_centros.empresa and "
       "movctb_det_XXXX.lmov_cen = mae_centros.cod ";
  s += "LEFT OUTER JOIN mae_proyectos on movctb_cab_XXXX.empresa = mae_proyectos.empresa and "
       "movctb_det_XXXX.lmov_proy = mae_proyectos.cod ";
  s += kPiezas15a21;
  // The outer parentheses hold all the alternatives together; without them an OR would let in
  // lines of other companies, dates or states.
  s += " and (( mae_puc.puc_ma = 'May' OR movctb_det_XXXX.lmov_cta = '' OR ";
  s += "movctb_det_XXXX.lmov_cta is null or mae_puc.puc_nom is null) OR (puc_ter = true and "
       "vterceros.TER_NOMBRE is null ) ";
  s += "OR (puc_suc = true and mae_sucursales.nombre is null ) OR (puc_cen = true and "
       "mae_centros.nombre is null ) ";
  s += "OR (puc_proy = true and mae_proyectos.nombre is null )) UNION ";
  s += "SELECT movctb_cab_XXXX.empresa, movctb_cab_XXXX.mov_tipo, movctb_cab_XXXX.mov_num, "
       "movctb_cab_XXXX.mov_fec, 0 as lmov_id, '' AS lmov_cta, ";
  s += "'' AS puc_ma, '' AS puc_nom, 0 AS lmov_ter, '' AS ter_nombre, '' as lmov_suc, '' as "
       "suc_nombre, '' as lmov_cen, '' as cen_nombre, '' as lmov_proy, ";
  s += "'' as proy_nombre, sum(movctb_det_XXXX.lmov_debito) as lmov_debito, "
       "sum(movctb_det_XXXX.lmov_credito) as lmov_credito, ";
  // Debits of 100 against credits of 90 leave 10, and the having clause keeps the voucher; equal
  // sums give 0 and drop it.
  s += "sum(lmov_debito - lmov_credito) as diferencia ";
  s += kPieza8;
  s += kPiezas15a21;
  s += " group by empresa, mov_tipo, mov_num, mov_fec having diferencia <> 0 ";
  // Orders the whole union, not just its second half, so a voucher's faulty lines and its
  // difference row come out together.
  s += "order by mov_fec, mov_tipo, mov_num";
  return s;
}

bool reporteMovErrores(PanelInformes& f) {
  const MarcoMovimiento& marco = marcoMovimiento("REPORTE-MOV-ERRORES");
  const PeriodoInforme periodo = leerPeriodo(f);
  auto& campos = camposInformes();

  return ejecutarInforme(f, informeMovimiento(marco), [&](ArchivoInforme& a) -> std::size_t {
    campos.metodoError = "OpenRS";
    // The year goes in before the lower-casing, which would otherwise turn the XXXX marker into
    // xxxx. The lower-casing also reaches the quoted messages, but their asterisks survive, and
    // esFalla looks at nothing else.
    std::string sql = data::substituteYear(sentenciaErrores(), periodo.ano);
    for (char& c : sql)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const std::uint64_t empresa = linkageEmpresa().codigo.value();
    data::Recordset rs;
    // Values follow the placeholders in textual order: three for the faulty lines, three for the
    // unbalanced vouchers.
    rs.openForwardOnly(
        f.conexion(), sql,
        {empresa, periodo.inicial, periodo.final_, empresa, periodo.inicial, periodo.final_});
    rs.setDateOrder(data::dateOrderFrom(linkageFormatoFec().orden.trimmed()));
    if (rs.eof()) return 0;
    escribirEncabezado(a, marco, periodo);
    std::size_t filas = 0;
    auto campo = [&](const char* nombre) {
      campos.metodoError = nombre;
      return rs[nombre];
    };
    for (; !rs.eof(); filaSiguiente(rs)) {
      ++filas;
      const std::string tipo = campo("mov_tipo").str(5);
      const std::string num = campo("mov_num").str(18);
      const std::string fecha = fechaInforme(campo("mov_fec"));
      const std::int64_t linea = campo("lmov_id").int64();
      const std::string cuenta = campo("lmov_cta").str(20);
      std::string nomCuenta = campo("puc_nom").str(30);
      const std::string ma = campo("puc_ma").str(3);
      const std::string tercero = numero(campo("lmov_ter").int64(), 18);
      const std::string nomTercero = campo("ter_nombre").str(30);
      const std::string suc = campo("lmov_suc").str(5);
      const std::string nomSuc = campo("suc_nombre").str(30);
      const std::string cen = campo("lmov_cen").str(5);
      const std::string nomCen = campo("cen_nombre").str(30);
      const std::string proy = campo("lmov_proy").str(5);
      const std::string nomProy = campo("proy_nombre").str(30);
      const bool diferencia = !campo("diferencia").decimal().isZero();
      // These two do not meet in one row: line rows carry a difference of 0, and voucher rows an
      // empty puc_ma. Both texts open with asterisks so that esFalla picks them up below.
      if (ma == "May") nomCuenta = enAncho("*** Cuenta Mayor ***", 30);
      if (diferencia) nomCuenta = enAncho("** Diferencia Deb-Cre **", 30);
      // One row can gather several faults, each as code, message and a slash, so the text ends in
      // a slash. A voucher row has no account, and its entry starts with blanks before the
      // difference message.
      std::string fallas;
      if (esFalla(nomCuenta)) fallas += cuenta + " - " + nomCuenta + " / ";
      if (esFalla(nomTercero)) fallas += tercero + nomTercero + " / ";
      if (esFalla(nomSuc)) fallas += suc + nomSuc + " / ";
      if (esFalla(nomCen)) fallas += cen + nomCen + " / ";
      if (esFalla(nomProy)) fallas += proy + nomProy + " / ";
      a.escribir(RegistroInforme()
                     .agregar("|registro|")
                     .agregar(tipo)
                     .agregar("|")
                     .agregar(num)
                     .agregar("|")
                     .agregar(fecha)
                     .agregar("|")
                     .agregar(numero(linea, 14))
                     .agregar("|")
                     .agregar(fallas)
                     .agregar("|")
                     .agregar(cuenta)
                     .agregar("|")
                     .agregar(tercero)
                     .agregar("|")
                     .agregar(suc)
                     .agregar("|")
                     .agregar(cen)
                     .agregar("|")
                     .agregar(proy)
                     .agregar("|"));
    }
    return filas;
  });
}

}  // namespace teskal::reporting
