// "Información Exógena" (REPORTE-EXOGENA): the year's active movements on the
// accounts the chart assigns to one format of ref_exoformato, summed per
// concept and third party with the master's identification, names and
// place, one "|detalle|" per row on the format's own template (CTB1001 ...
// CTB1009). Eight format codes in five layouts; the year's tables by TxtAno.
#include <cstring>
#include <string_view>
#include <vector>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/cartera/cartera.h"
#include "reporting/formato_informe.h"
#include "reporting/impuestos/impuestos.h"
#include "reporting/panel_informes.h"

namespace teskal::reporting {
namespace {

// The five layouts: which fields a record carries and what its amounts are.
enum class Variante { A, B, C, D, E };

struct FormatoExogena {
  const char* codigo;
  Variante variante;
};
constexpr FormatoExogena kFormatos[] = {
    {"1001", Variante::A}, {"1002", Variante::B}, {"1003", Variante::B}, {"1005", Variante::C},
    {"1006", Variante::C}, {"1007", Variante::D}, {"1008", Variante::E}, {"1009", Variante::E},
};

// The natural balance of a group's lines, by the account's nature.
constexpr const char* kSaldoNatural =
    "sum(if(mae_puc.puc_nat = 'Deb', movctb_det_YYYY.lmov_debito - movctb_det_YYYY.lmov_credito,"
    " movctb_det_YYYY.lmov_credito - movctb_det_YYYY.lmov_debito))";

std::string sentenciaExogena(Variante v) {
  std::string s =
      "select ifnull(mae_puc.puc_exoconcepto, '') as puc_exoconcepto,"
      " ifnull(mae_terceros.TER_CLASE_NIT, '') as ter_clase_nit, movctb_det_YYYY.lmov_ter,"
      " if(mae_terceros.TER_CLASE_NIT = '31', mae_terceros.TER_DV, 0) as ter_dv,"
      " ifnull(mae_terceros.TER_1APELLIDO, '') as ter_1apellido,"
      " ifnull(mae_terceros.TER_2APELLIDO, '') as ter_2apellido,"
      " ifnull(mae_terceros.TER_1NOMBRE, '') as ter_1nombre,"
      " ifnull(mae_terceros.TER_2NOMBRE, '') as ter_2nombre,"
      " ifnull(mae_terceros.TER_RSOCIAL, '') as ter_rsocial,"
      " ifnull(mae_terceros.TER_DIR, '') as ter_dir, ifnull(mae_terceros.TER_DEPTO, '') as "
      "ter_depto,"
      " ifnull(mae_terceros.TER_MUNI, '') as ter_muni, ifnull(mae_terceros.TER_PAIS, '') as "
      "ter_pais,";
  if (v == Variante::B) s += " ifnull(sum(movctb_bas_YYYY.lbas_base), 0) as base,";
  s += std::string(" ") + (v == Variante::C ? "-" : "") + kSaldoNatural + " as valor";
  s += " from movctb_det_YYYY right outer join movctb_cab_YYYY on movctb_det_YYYY.mov_id = "
       "movctb_cab_YYYY.id"
       " left outer join mae_comprobantes on mae_comprobantes.empresa = movctb_cab_YYYY.empresa"
       " and mae_comprobantes.com_cod = movctb_cab_YYYY.mov_tipo"
       " left outer join mae_puc on mae_puc.empresa = movctb_cab_YYYY.empresa"
       " and mae_puc.puc_ano = year(movctb_cab_YYYY.mov_fec)"
       " and mae_puc.puc_cod = rpad(movctb_det_YYYY.lmov_cta, 20, '0')"
       " left outer join mae_terceros on movctb_det_YYYY.lmov_ter = mae_terceros.TER_NIT";
  if (v == Variante::B)
    s += " left outer join movctb_bas_YYYY on movctb_bas_YYYY.mov_id = movctb_det_YYYY.mov_id"
         " and movctb_bas_YYYY.lmov_id = movctb_det_YYYY.lmov_id";
  s += " where movctb_cab_YYYY.empresa = ?";
  if (v != Variante::E) s += " and movctb_cab_YYYY.mov_fec between ? and ?";
  // The line's own third party groups too: third parties missing from the
  // master stay apart.
  s += " and movctb_cab_YYYY.mov_estado = 'Activo' and mae_puc.puc_exoformato = ?"
       " group by mae_puc.puc_exoconcepto, movctb_det_YYYY.lmov_ter, mae_terceros.TER_NIT,"
       " mae_terceros.TER_DV, mae_terceros.TER_CLASE_NIT, mae_terceros.TER_1NOMBRE,"
       " mae_terceros.TER_2NOMBRE, mae_terceros.TER_1APELLIDO, mae_terceros.TER_2APELLIDO,"
       " mae_terceros.TER_RSOCIAL, mae_terceros.TER_DIR, mae_terceros.TER_TEL,"
       " mae_terceros.TER_PAIS, mae_terceros.TER_DEPTO, mae_terceros.TER_MUNI"
       " order by movctb_det_YYYY.lmov_ter, mae_puc.puc_exoconcepto";
  return s;
}

// A whole number in its picture of `digitos` places; one that does not fit
// fills the column with "*" rather than losing digits.
std::string enteroExogena(const Decimal& v, const char* mascara, std::size_t digitos) {
  const Decimal entero = v.truncate(0);
  if (entero.abs().toString(0).size() > digitos) return std::string(std::strlen(mascara), '*');
  return records::formatMask(entero, mascara);
}
// 14 characters: the whole amount, a floating minus, 13 digits.
std::string montoExogena(const Decimal& v) { return enteroExogena(v, "-------------9", 13); }

std::size_t escribirExogena(common::ArchivoInforme& a, data::Recordset& rs, Variante v) {
  std::size_t filas = 0;
  const ColumnasInforme q{rs};
  for (; !rs.eof(); rs.moveNext(), ++filas) {
    common::RegistroInforme r;
    r.agregar("|detalle|");
    auto campo = [&r](const std::string& s) { r.agregar(s).agregar("|"); };
    const std::string concepto = q.texto("puc_exoconcepto", 4);
    if (v != Variante::C) campo(concepto);
    const std::string clase = q.texto("ter_clase_nit", 2);
    campo(clase);
    // Held in 16 digits: a longer number keeps its last 16.
    campo(records::formatMask(ultimosDigitos(q.monto("lmov_ter").abs().truncate(0), 16),
                              "ZZZZZZZZZZZZZZZ9"));
    const std::string dv = records::formatMask(q.monto("ter_dv").abs().truncate(0), "9");
    campo(clase == "31" ? dv.substr(dv.size() - 1) : " ");
    for (const char* c : {"ter_1apellido", "ter_2apellido", "ter_1nombre", "ter_2nombre"})
      campo(q.texto(c, 60));
    campo(q.texto("ter_rsocial", 120));
    if (v == Variante::A || v == Variante::B || v == Variante::E) {
      campo(q.texto("ter_dir", 60));
      campo(q.texto("ter_depto", 2));
      campo(q.texto("ter_muni", 3));
    }
    if (v != Variante::C) campo(q.texto("ter_pais", 3));
    if (v == Variante::B) campo(montoExogena(q.monto("base").abs()));
    campo(montoExogena(q.monto("valor")));
    // The second amount of 1001 and 1007 is always zero.
    if (v == Variante::A || v == Variante::D) campo(montoExogena(Decimal()));
    a.escribir(r);
  }
  return filas;
}

}  // namespace

bool reporteExogena(PanelInformes& p) {
  // The data file's name is taken first: a run stopped by a check has
  // taken it too.
  const std::filesystem::path nombre = common::nombreArchivoInforme('R');
  const std::string texto = common::sinBlancosFinales(p.text("TxtAno").text());
  const bool numero =
      !texto.empty() && texto.find_first_not_of("0123456789. +-") == std::string::npos;
  const std::int64_t anoLeido =
      numero ? Decimal::fromString(texto).abs().truncate(0).toInt64() % 10000 : 0;
  const std::string ano = records::formatMask(Decimal(anoLeido), "9999");
  const std::string codigo = enAncho(p.combo("CboTipoCom").text(), 4);
  if (common::sinBlancosFinales(codigo).empty()) {
    forms::msgBox(kSinFormato, kTituloParametros, forms::mb::kCritical);
    return false;
  }
  const FormatoExogena* formato = nullptr;
  for (const FormatoExogena& f : kFormatos)
    if (codigo == f.codigo) formato = &f;
  // A format without a layout here produces nothing, silently.
  if (!formato) return false;
  std::vector<data::Value> valores = {linkageEmpresa().codigo.value()};
  if (formato->variante != Variante::E) {
    valores.emplace_back(ano + "/01/01");
    valores.emplace_back(ano + "/12/31");
  }
  valores.emplace_back(std::string(formato->codigo));
  const std::string sql = data::substituteYear(sentenciaExogena(formato->variante), ano);
  const std::string plantilla = std::string("CTB") + formato->codigo;
  // No rows: no message, the report program all the same.
  common::Informe informe = informeTesoreria("REPORTE-EXOGENA", plantilla.c_str());
  informe.programaSinRegistros = true;
  informe.nombreTomado = nombre;
  return ejecutarInforme(p, informe, [&](common::ArchivoInforme& a) {
    data::Recordset rs;
    rs.open(p.conexion(), sql, valores);
    return escribirExogena(a, rs, formato->variante);
  });
}

}  // namespace teskal::reporting
