// The sales closing and its detailed form: what the sales documents, the
// cash receipts and the credit notes of sales returns brought in over a
// period, by voucher type and payment label (per document in the detailed
// form), a subtotal per voucher type and the totals per payment label.
#include "common/records/pos_records.h"
#include "common/session/session_records.h"
#include "platform/data/recordset.h"
#include "platform/data/year.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/contabilidad/movimientos.h"
#include "reporting/panel_informes.h"
#include "reporting/tesoreria/tesoreria.h"
#include "reporting/ventas/ventas.h"

namespace teskal::reporting {
namespace {

// The two conditions, fixed texts whose values are bound: the accounting
// one on the vouchers, the sales one on the documents.
struct CondicionesCierre {
  std::string contable, ventas;
  std::vector<data::Value> valoresContable, valoresVentas;
};

CondicionesCierre condicionesCierre(const std::string& textoSucursal) {
  const auto& usuario = linkageUsuario();
  const std::string propia = linkageDefaultInv().sucursal.str();
  const std::string id = usuario.usuario.str();
  const std::string idCorto = id.substr(0, id.find(' '));
  const std::string codigo = enMinusculas(textoSucursal.substr(0, 5));
  CondicionesCierre c;
  auto porSucursal = [&](const std::string& cod) {
    c.contable = " AND movctb_det_YYYY.lmov_suc = ?";
    c.valoresContable = {cod};
    c.ventas = " AND movinv_cab_YYYY.cab_suc = ?";
    c.valoresVentas = {cod};
  };
  if (usuario.tipo == "A") {
    // "USR" is a branch code like any other for an administrator.
    if (!enBlanco(textoSucursal)) porSucursal(codigo);
  } else if (enBlanco(propia)) {
    if (textoSucursal.compare(0, 3, "USR") == 0) {
      c.contable = " AND movctb_cab_YYYY.crea_usuario = ?";
      c.valoresContable = {enMinusculas(idCorto)};
      c.ventas = " AND movinv_cab_YYYY.crea_usuario = ?";
      c.valoresVentas = {enMinusculas(id)};
    } else if (!enBlanco(textoSucursal)) {
      porSucursal(codigo);
    }
  } else {
    c.contable = " AND movctb_det_YYYY.lmov_suc = ?";
    c.valoresContable = {enMinusculas(propia)};
    c.ventas = " AND movinv_cab_YYYY.crea_usuario = ? AND movinv_cab_YYYY.cab_suc = ?";
    c.valoresVentas = {enMinusculas(idCorto), enMinusculas(propia)};
  }
  return c;
}

// The three parts joined whole (UNION ALL): two rows alike, such as a credit
// note's two receivable accounts returning the same amount, are two sums the
// closing must count, not one. Per document in the detailed form, its
// ungrouped date by MAX().
std::string sentenciaCierre(bool detallado, const CondicionesCierre& c, bool deCaja = false) {
  const std::string inv = detallado ? "movinv_cab_YYYY.cab_num as numero, "
                                      "MAX(movinv_cab_YYYY.cab_fec) as fecha, "
                                    : "";
  const std::string ctb = detallado ? "movctb_cab_YYYY.mov_num as numero, "
                                      "MAX(movctb_cab_YYYY.mov_fec) as fecha, "
                                    : "";
  const std::string cabCtb =
      "FROM movctb_det_YYYY INNER JOIN movctb_cab_YYYY ON movctb_det_YYYY.mov_id = "
      "movctb_cab_YYYY.id "
      "LEFT OUTER JOIN mae_comprobantes ON movctb_cab_YYYY.empresa = mae_comprobantes.empresa "
      "AND movctb_cab_YYYY.mov_tipo = mae_comprobantes.com_cod ";
  // The register's day bases (company, register, dates) come first.
  const std::string bases =
      deCaja ? "SELECT 'Base Día' as tipo, 'Efectivo' as fpg_tipo, SUM(base_valor) as total "
               "FROM movpos_base WHERE empresa = ? AND caja = ? AND base_fecha BETWEEN ? AND ? "
               "GROUP BY tipo, fpg_tipo UNION ALL "
             : "";
  // The register's closing names credit sales only; TeskalERP's also the
  // advances ("Anticipos").
  const std::string etiquetaVenta =
      deCaja ? "if(movinv_fpg_YYYY.fpg_fpago='Crédito','CxC',movinv_fpg_YYYY.fpg_tipo)"
             : "if(movinv_fpg_YYYY.fpg_fpago='Crédito','CxC',if(movinv_fpg_YYYY.fpg_fpago="
               "'Anticipo','Anticipos',movinv_fpg_YYYY.fpg_tipo))";
  return bases + "SELECT movinv_cab_YYYY.cab_tip as tipo, " + inv + etiquetaVenta +
         " as fpg_tipo, SUM(movinv_fpg_YYYY.fpg_valor) AS total "
         "FROM movinv_fpg_YYYY INNER JOIN movinv_cab_YYYY ON movinv_fpg_YYYY.cab_id = "
         "movinv_cab_YYYY.cab_id "
         "WHERE movinv_cab_YYYY.empresa = ?" +
         c.ventas +
         " AND movinv_cab_YYYY.cab_fec BETWEEN ? AND ? AND movinv_cab_YYYY.cab_estado = 'Activo' "
         "GROUP BY movinv_cab_YYYY.cab_tip, " +
         (detallado ? "movinv_cab_YYYY.cab_num, " : "") +
         // The register's rows by their label: a credit payment whose type
         // is a cash one's stays apart as CxC, the rest by payment type.
         (deCaja ? etiquetaVenta : "movinv_fpg_YYYY.fpg_tipo, movinv_fpg_YYYY.fpg_fpago") +
         " UNION ALL "
         "SELECT movctb_cab_YYYY.mov_tipo as tipo, " +
         ctb +
         "ref_tipo_pago.tpago_nombre AS tipo_pago, SUM(movctb_det_YYYY.lmov_debito) AS total " +
         cabCtb +
         "LEFT OUTER JOIN ref_tipo_pago ON movctb_det_YYYY.lmov_fpago = ref_tipo_pago.tpago_id "
         "WHERE movctb_cab_YYYY.empresa = ?" +
         c.contable +
         " AND mae_comprobantes.com_rdc = TRUE AND movctb_cab_YYYY.mov_fec BETWEEN ? AND ? "
         "AND movctb_det_YYYY.lmov_tiplin = 'pag' AND movctb_cab_YYYY.mov_estado = 'Activo' "
         "GROUP BY tpago_nombre, mov_tipo" +
         (detallado ? ", mov_num" : "") +
         " UNION ALL "
         "SELECT movctb_cab_YYYY.mov_tipo as tipo, " +
         ctb +
         "CASE MAX(puc_tipo_cxc) when true then 'CxC' else 'Efectivo' end AS TIPO_PAGO, "
         "SUM(movctb_det_YYYY.lmov_credito * -1) AS total " +
         cabCtb +
         "LEFT OUTER JOIN mae_puc ON rpad(movctb_det_YYYY.lmov_cta,20,'0') = mae_puc.puc_cod AND "
         "movctb_cab_YYYY.empresa = mae_puc.empresa AND "
         "YEAR(movctb_cab_YYYY.mov_fec) = mae_puc.puc_ano "
         "WHERE movctb_cab_YYYY.empresa = ?" +
         c.contable +
         " AND mae_comprobantes.com_not = TRUE AND movctb_cab_YYYY.mov_origen = 'dvc' AND "
         "movctb_cab_YYYY.mov_fec BETWEEN ? AND ? "
         "AND movctb_det_YYYY.lmov_tiplin = 'CXC' AND movctb_cab_YYYY.mov_estado = 'Activo' "
         "GROUP BY mov_tipo, " +
         (detallado ? "mov_num, " : " ") + "lmov_cta ORDER BY tipo, fpg_tipo";
}

// The totals per payment label, in the order labels are first met. An entry
// is free while its label is blank and its amount zero: a row takes the
// first free entry or adds to its label's. Twenty entries, each amount at
// its 14 lowest integer digits: a label met when all are taken by others is
// counted in none.
struct TotalesPago {
  std::vector<std::pair<std::string, Decimal>> entradas;
  static bool libre(const std::pair<std::string, Decimal>& e) {
    return enBlanco(e.first) && e.second.isZero();
  }
  void sumar(const std::string& etiqueta, const Decimal& valor) {
    const Decimal primero = catorceDigitos(valor);
    for (auto& e : entradas) {
      if (libre(e)) {
        e = {etiqueta, primero};
        return;
      }
      if (e.first == etiqueta) {
        e.second = catorceDigitos(e.second + valor);
        return;
      }
    }
    if (entradas.size() < kEntradas) entradas.emplace_back(etiqueta, primero);
  }

 private:
  static constexpr std::size_t kEntradas = 20;
};

struct FilaCierre {
  std::string tipo, numero, fecha, etiqueta;
  Decimal total;
};

// The register's closing: its day bases and sales, the company's receipts
// and credit notes of sales returns.
CondicionesCierre condicionesCaja(const std::string& caja) {
  CondicionesCierre c;
  c.ventas = " AND movinv_cab_YYYY.cab_comenta = ?";
  c.valoresVentas = {caja};
  return c;
}

// The values in the statement's order.
std::vector<data::Value> valoresDeCierre(const data::Value& empresa, const CondicionesCierre& c,
                                         const PeriodoInforme& periodo, const std::string* caja) {
  std::vector<data::Value> valores;
  if (caja) valores = {empresa, *caja, periodo.inicial, periodo.final_};
  auto parte = [&](const std::vector<data::Value>& condicion) {
    valores.push_back(empresa);
    valores.insert(valores.end(), condicion.begin(), condicion.end());
    valores.emplace_back(periodo.inicial);
    valores.emplace_back(periodo.final_);
  };
  parte(c.valoresVentas);
  parte(c.valoresContable);
  parte(c.valoresContable);
  return valores;
}

}  // namespace

FormaCierre formaCierrePuntoDeVenta() { return FormaCierre{true}; }

std::string sentenciaCierreCaja() { return sentenciaCierre(false, condicionesCaja(""), true); }

std::vector<data::Value> valoresCierreCaja(std::uint64_t empresa, const std::string& caja,
                                           const std::string& desde, const std::string& hasta) {
  PeriodoInforme periodo;
  periodo.inicial = desde;
  periodo.final_ = hasta;
  return valoresDeCierre(empresa, condicionesCaja(caja), periodo, &caja);
}

bool reporteTesCierre(PanelInformes& f, bool detallado, const FormaCierre& forma) {
  const PeriodoInforme periodo = leerPeriodo(f);
  const bool pos = forma.deCaja;
  const std::string sep = pos ? "¬" : "|";
  const std::string sucursal = pos ? std::string() : enAncho(f.combo("CboSuc").text(), 125);
  // The register on its 20 characters, as the session holds it.
  const std::string caja = linkageCaja().caja.str();
  auto& metodo = camposInformes().metodoError;
  const char* plantilla = detallado ? "TESCIERREDET" : "TESCIERRE";
  Informe informe = pos ? informeTesoreria("", plantilla) : corridaTesoreria("OpenRS", plantilla);
  // TeskalERP's closing ends at a failure told with the hourglass still up.
  informe.relojQuedaSiFalla = !pos;
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    const CondicionesCierre c = pos ? condicionesCaja(caja) : condicionesCierre(sucursal);
    const std::vector<data::Value> valores =
        valoresDeCierre(linkageEmpresa().codigo.value(), c, periodo, pos ? &caja : nullptr);
    // TeskalERP's statement goes lower-cased, its payment labels with it
    // ("cxc"); the register's keeps them as written ("CxC", "Base Día").
    std::string sentencia = data::substituteYear(sentenciaCierre(detallado, c, pos), periodo.ano);
    if (!pos) sentencia = enMinusculas(sentencia);
    LecturaVentas rs(pos);
    rs.abrir(f.conexion(), sentencia, valores);
    if (rs.fin()) return 0;
    RegistroInforme cabeza;
    cabeza.agregar(sep).agregar("EMPRESA").agregar(sep).agregar(nombreEmpresaInforme());
    cabeza.agregar(sep).agregar(periodo.inicial).agregar(sep).agregar(periodo.final_);
    cabeza.agregar(sep);
    if (!pos)
      cabeza.agregar(linkageUsuario().nombre.str()).agregar(sep).agregar(sucursal).agregar(sep);
    a.escribir(cabeza);
    if (!pos) a.escribir(registroNit());
    TotalesPago totales;
    FilaCierre fila;
    auto leer = [&] {
      metodo = "tipo";
      fila.tipo = rs["tipo"].str(5);
      if (detallado) {
        metodo = "numero";
        fila.numero = rs["numero"].str(18);
        metodo = "fecha";
        fila.fecha = rs["fecha"].str(10);
      }
      metodo = "fpg_tipo";
      fila.etiqueta = rs["fpg_tipo"].str(10);
      metodo = "total";
      fila.total = rs["total"].decimal();
      totales.sumar(fila.etiqueta, fila.total);
    };
    leer();
    std::size_t detalles = 0;
    Decimal subtotal;
    std::string previo(5, ' ');
    while (!rs.fin()) {
      if (fila.tipo != previo) {
        a.escribir(
            RegistroInforme().agregar(sep + "tipodoc" + sep).agregar(fila.tipo).agregar(sep));
        previo = fila.tipo;
        subtotal = Decimal();
      }
      ++detalles;
      RegistroInforme detalle;
      detalle.agregar(sep + "detalle" + sep).agregar(fila.tipo).agregar(sep);
      if (detallado) detalle.agregar(fila.numero).agregar(sep).agregar(fila.fecha).agregar(sep);
      a.escribir(detalle.agregar(fila.etiqueta)
                     .agregar(sep)
                     .agregar(montoImpreso(fila.total))
                     .agregar(sep));
      subtotal = catorceDigitos(subtotal + fila.total);
      // Each frame names the move its own way.
      rs.siguiente(pos ? "NoveNext" : "MoveNext");
      const bool fin = rs.fin();
      if (!fin) leer();
      if (fin || previo != fila.tipo) {
        a.escribir(RegistroInforme()
                       .agregar(sep + "tottipodoc" + sep)
                       .agregar(previo)
                       .agregar(sep)
                       .agregar(montoImpreso(subtotal))
                       .agregar(sep));
        subtotal = Decimal();
      }
    }
    a.escribir(RegistroInforme().agregar(sep + "totalesfpago" + sep + sep));
    for (const auto& e : totales.entradas) {
      if (TotalesPago::libre(e)) break;
      a.escribir(RegistroInforme()
                     .agregar(sep + "totfpago" + sep)
                     .agregar(e.first)
                     .agregar(sep)
                     .agregar(montoImpreso(e.second))
                     .agregar(sep));
    }
    a.escribir(RegistroInforme().agregar(sep + "fininforme" + sep + sep));
    rs.cerrar();
    return detalles;
  });
}

}  // namespace teskal::reporting
