// The stock-controlled products whose balance at the cut-off date has
// reached a limit of theirs: at or above the maximum ("Productos sobre saldo
// Máximo", REPORTE-INV-MAXIMOS, INVMAXIMOS) or at or below the minimum
// ("Productos bajo saldo Mínimo", REPORTE-INV-MINIMOS, INVMINIMOS), with the
// excess or the shortfall. The balance counts every warehouse's lines of the
// cut-off's year tables up to that day; records separated by "|".
#include <string>
#include <vector>

#include "platform/data/year.h"
#include "pos/reportes/inventario/inventario.h"
#include "pos/reportes/inventario/inventario_comun.h"

namespace teskal::pos::reportes::inventario {
namespace {

using common::RegistroInforme;

// Serves both limit reports from one routine, reporteLimite, driven by a LimiteSaldo that holds
// all they differ in: the report's names, the limit column, the having text and the direction of
// the subtraction. The statement and its values are built first, then the callback given to
// ejecutarInforme runs it, writes one record per row and returns the number of detail rows. The
// database decides which products qualify; the code here only works out the difference and lays
// out the record.
struct LimiteSaldo {
  const char* metodo;
  const char* plantilla;
  const char* columna;    // the limit
  const char* condicion;  // on the group's balance
  bool exceso;            // balance less limit, else limit less balance
};

// The having text opens with a space because it is glued to the end of the group by list. Its
// limit column must be the one named in columna, which the statement selects and groups by. A
// balance equal to the limit qualifies, so a maximum of 100 with a balance of 100 gives a row with
// an excess of 0.
const LimiteSaldo kMaximo{"REPORTE-INV-MAXIMOS", "INVMAXIMOS", "art_can_max",
                          " having sum(movinv_det_YYYY.det_cantidad) >= mae_productos.art_can_max",
                          true};
const LimiteSaldo kMinimo{"REPORTE-INV-MINIMOS", "INVMINIMOS", "art_can_min",
                          " having sum(movinv_det_YYYY.det_cantidad) <= mae_productos.art_can_min",
                          false};

// The two ? take the company and then the cut-off date. Voucher types come by a left join, yet the
// where needs one of their flags true, so a line whose type is not in mae_comprobantes drops out.
// A product with no counted line up to the cut-off forms no group and gets no row, even under a
// minimum.
std::string sentenciaLimite(const LimiteSaldo& l, bool porCodigo) {
  const std::string limite = std::string("mae_productos.") + l.columna;
  return "select mae_productos.art_codigo, mae_productos.art_nombre, " + limite +
         ", sum(movinv_det_YYYY.det_cantidad) as saldo"
         " from movinv_det_YYYY inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = "
         "movinv_cab_YYYY.cab_id"
         " inner join mae_productos on movinv_cab_YYYY.empresa = mae_productos.empresa"
         " and movinv_det_YYYY.det_cod = mae_productos.art_codigo"
         " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
         " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
         " where mae_productos.empresa = ? and mae_productos.art_controlex = true"
         " and movinv_cab_YYYY.cab_estado = 'Activo'"
         " and (mae_comprobantes.com_fac = true or mae_comprobantes.com_inv = true"
         " or mae_comprobantes.com_not = true or mae_comprobantes.com_rem = true)"
         " and movinv_cab_YYYY.cab_fec <= ?"
         " group by mae_productos.art_codigo, mae_productos.art_nombre, " +
         limite + l.condicion + (porCodigo ? " order by art_codigo" : " order by art_nombre");
}

constexpr const char* kCantidadLimite = "---,---,---,--9.999";  // 19
constexpr const char* kSepLimite = "|";

bool reporteLimite(reporting::PanelInformes& p, const LimiteSaldo& l) {
  const std::string corte = fechaPanel(p, "DTPicker1", true);
  const std::string sql = data::substituteYear(sentenciaLimite(l, p.option("OptCodigo").value()),
                                               reporting::camposInformes().ano.str());
  const std::vector<data::Value> valores = {linkageEmpresa().codigo.value(), corte};
  // The callback holds sql, valores and corte by reference, so it has to run before this function
  // returns.
  return reporting::ejecutarInforme(
      p, informeInventario(l.metodo, l.plantilla), [&](common::ArchivoInforme& a) {
        ConsultaVentas q;
        q.abrir(p.conexion(), sql, valores);
        // With no rows the callback returns 0 before the company record, so nothing has been
        // written.
        if (q.fin()) {
          q.cerrar();
          return std::size_t{0};
        }
        a.escribir(RegistroInforme()
                       .agregar("|EMPRESA|")
                       .agregar(empresaInventario())
                       .agregar(kSepLimite)
                       .agregar(corte)
                       .agregar(kSepLimite));
        std::size_t filas = 0;
        for (; !q.fin(); q.siguiente(), ++filas) {
          const std::string cod = q.texto("art_codigo", 20);
          const std::string nombre = q.texto("art_nombre", 100);
          // Both figures are cut to two decimals before the subtraction, so the printed difference
          // agrees with the two printed figures; the mask's third decimal is then 0.
          const Decimal limite = q.numero(l.columna).truncate(2);
          const Decimal saldo = q.numero("saldo").truncate(2);
          // The order of the operands keeps the result from going negative for a qualifying row:
          // maximum 100 and balance 130 give 30, minimum 20 and balance 5 give 15.
          const Decimal diferencia = l.exceso ? saldo - limite : limite - saldo;
          a.escribir(RegistroInforme()
                         .agregar("|detalle|")
                         .agregar(cod, 20)
                         .agregar(kSepLimite)
                         .agregar(nombre, 100)
                         .agregar(kSepLimite)
                         .agregar(cifraVentas(limite, kCantidadLimite))
                         .agregar(kSepLimite)
                         .agregar(cifraVentas(saldo, kCantidadLimite))
                         .agregar(kSepLimite)
                         .agregar(cifraVentas(diferencia, kCantidadLimite))
                         .agregar(kSepLimite));
        }
        q.cerrar();
        return filas;
      });
}

}  // namespace

bool reporteInvMaximos(reporting::PanelInformes& p) { return reporteLimite(p, kMaximo); }
bool reporteInvMinimos(reporting::PanelInformes& p) { return reporteLimite(p, kMinimo); }

}  // namespace teskal::pos::reportes::inventario
