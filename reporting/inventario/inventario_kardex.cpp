// REPORTE-INV-KARDEX: the stock card of a warehouse or a range of them over a
// period, from the rows sp_reporte_kardex gives: the opening balance, each
// movement with the running balance, the closing balance, a grand total.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "common/session/session_records.h"
#include "common/text/text_routines.h"
#include "platform/data/year.h"
#include "platform/forms/backend.h"
#include "platform/forms/controls.h"
#include "platform/records/mask.h"
#include "reporting/inventario/inventario.h"

namespace teskal::reporting {
namespace {

constexpr const char* kTituloKardex = "Teskal - Valida Datos Completos";

std::string contrapartida(std::int64_t codigo) {
  return records::formatMask(Decimal(codigo), "Z(16)");
}

// The last value put through a picture, formatted again only on a change:
// the card's quantities and unit costs mostly repeat from line to line.
class UltimoFormatoKardex {
 public:
  explicit UltimoFormatoKardex(std::string (*formato)(const Decimal&)) : formato_(formato) {}
  const std::string& operator()(const Decimal& v) {
    if (!valor_ || *valor_ != v) {
      texto_ = formato_(v);
      valor_ = v;
    }
    return texto_;
  }

 private:
  std::string (*formato_)(const Decimal&);
  std::optional<Decimal> valor_;
  std::string texto_;
};

// The names under which the card's rows are read: the stock card
// procedure's, or the point of sale's statement's (no warehouse of the line).
struct NombresKardex {
  const char *tipo, *numero, *fecha, *bodega, *nombreBodega, *nit, *nombreTercero, *comentario,
      *codigo, *nombreProducto, *bodegaLinea, *cantidad, *costo, *total;
};
constexpr NombresKardex kNombresProcedimiento = {
    "tmp_tip",     "tmp_num", "tmp_fec",     "tmp_bod",     "tmp_bod_nom", "tmp_nit", "tmp_nit_nom",
    "tmp_comenta", "tmp_cod", "tmp_cod_nom", "tmp_cod_bod", "tmp_can",     "tmp_cu",  "tmp_ct"};
constexpr NombresKardex kNombresPuntoDeVenta = {
    "cab_tip",     "cab_num", "cab_fec",    "cab_bod", "bod_nombre",   "cab_nit",    "ter_nombre",
    "det_comenta", "det_cod", "art_nombre", nullptr,   "det_cantidad", "det_cosuni", "det_total"};

// The point of sale's reading of the card, one statement of three parts on
// the start date's year tables, under the names of the lines' and headers'
// columns (it has no warehouse column): the
// opening ('SALDO': the active lines before the start, and those of the types
// that count as opening, com_ctb_mov 'S', whatever their date), each active
// movement of the period (not of those types) and the closing ('FINAL': the
// active lines up to the end). Per part its date column (opening and
// closing), the company, the part's dates and the filter's values are bound.
constexpr const char* kTablasKardex =
    " from movinv_det_YYYY inner join movinv_cab_YYYY on movinv_det_YYYY.cab_id = "
    "movinv_cab_YYYY.cab_id"
    " left outer join mae_comprobantes on movinv_cab_YYYY.empresa = mae_comprobantes.empresa"
    " and movinv_cab_YYYY.cab_tip = mae_comprobantes.com_cod"
    " left outer join mae_bodegas on movinv_cab_YYYY.empresa = mae_bodegas.empresa"
    " and movinv_cab_YYYY.cab_bod1 = mae_bodegas.cod"
    " left outer join vterceros on movinv_cab_YYYY.cab_nit = vterceros.TER_NIT"
    " left outer join mae_productos on movinv_cab_YYYY.empresa = mae_productos.empresa"
    " and movinv_det_YYYY.det_cod = mae_productos.art_codigo"
    " where (mae_comprobantes.com_inv = true or mae_comprobantes.com_rem = true"
    " or mae_comprobantes.com_fac = true or mae_comprobantes.com_not = true)"
    " and movinv_cab_YYYY.empresa = ?";

constexpr const char* kAperturaKardex =
    "select 'SALDO' as cab_tip, '' as cab_num, ? as cab_fec, 0 as cab_bod,"
    " '' as bod_nombre, 0 as cab_nit, '' as ter_nombre, 'Saldo Anterior' as det_comenta,"
    " movinv_det_YYYY.det_cod as det_cod, ifnull(mae_productos.art_nombre, '') as art_nombre,"
    " sum(movinv_det_YYYY.det_cantidad) as det_cantidad, 0 as det_cosuni,"
    " sum(movinv_det_YYYY.det_total) as det_total, 0 as det_id";
constexpr const char* kCondAperturaKardex =
    " and (movinv_cab_YYYY.cab_fec < ? or mae_comprobantes.com_ctb_mov = 'S')"
    " and movinv_cab_YYYY.cab_estado = 'Activo'";

constexpr const char* kMovimientosKardex =
    " union all select movinv_cab_YYYY.cab_tip, movinv_cab_YYYY.cab_num,"
    " date_format(movinv_cab_YYYY.cab_fec, '%Y/%m/%d'), ifnull(movinv_cab_YYYY.cab_bod1, 0),"
    " ifnull(mae_bodegas.nombre, ''),"
    " cast(truncate(abs(ifnull(movinv_cab_YYYY.cab_nit, 0)), 0) as signed),"
    " ifnull(vterceros.TER_NOMBRE, ''), movinv_det_YYYY.det_comenta, movinv_det_YYYY.det_cod,"
    " ifnull(mae_productos.art_nombre, ''),"
    " movinv_det_YYYY.det_cantidad, movinv_det_YYYY.det_cosuni, movinv_det_YYYY.det_total,"
    " movinv_det_YYYY.det_id";
constexpr const char* kCondMovimientosKardex =
    " and movinv_cab_YYYY.cab_fec between ? and ? and movinv_cab_YYYY.cab_estado = 'Activo'"
    " and mae_comprobantes.com_ctb_mov <> 'S'";

constexpr const char* kCierreKardex =
    " union all select 'FINAL', '', ?, 0, '', 0, '', 'Saldo Final', movinv_det_YYYY.det_cod,"
    " ifnull(mae_productos.art_nombre, ''), sum(movinv_det_YYYY.det_cantidad), 0,"
    " sum(movinv_det_YYYY.det_total), 999999999999";
constexpr const char* kCondCierreKardex =
    " and movinv_cab_YYYY.cab_fec <= ? and movinv_cab_YYYY.cab_estado = 'Activo'";

constexpr const char* kGrupoKardex = " group by movinv_det_YYYY.det_cod, mae_productos.art_nombre";

struct PartesKardex {
  std::string sql;
  std::vector<data::Value> valores;
};

// The filter joins every part after its own conditions, with its values.
PartesKardex sentenciaKardexActivos(std::uint64_t empresa, const std::string& desde,
                                    const std::string& hasta, const std::string& filtro,
                                    const std::vector<data::Value>& deFiltro, bool porCodigo) {
  PartesKardex s;
  auto parte = [&](const char* cols, const char* cond, const char* grupo,
                   std::vector<data::Value> propios) {
    s.sql.append(cols).append(kTablasKardex).append(cond).append(filtro).append(grupo);
    s.valores.emplace_back(empresa);
    for (auto& v : propios) s.valores.push_back(std::move(v));
    s.valores.insert(s.valores.end(), deFiltro.begin(), deFiltro.end());
  };
  // The opening line is dated the first of the start year, the closing one
  // the period's end: both dates come before their part's other values.
  s.valores.emplace_back(desde.substr(0, 4) + "/01/01");
  parte(kAperturaKardex, kCondAperturaKardex, kGrupoKardex, {desde});
  parte(kMovimientosKardex, kCondMovimientosKardex, "", {desde, hasta});
  s.valores.emplace_back(hasta);
  parte(kCierreKardex, kCondCierreKardex, kGrupoKardex, {hasta});
  s.sql += porCodigo ? " order by det_cod, art_nombre, cab_fec, det_id"
                     : " order by art_nombre, det_cod, cab_fec, det_id";
  return s;
}

// The family, group, subgroup and product codes, read with the warehouse
// before it is checked: the point of sale's without trailing blanks, a
// condition each when chosen; the procedure's as the lists give them, in
// lower case as the whole call goes.
std::array<std::string, 4> codigosKardex(PanelInformes& f, const FormaKardex& forma) {
  std::array<std::string, 4> c;
  const char* listas[] = {"CboFam", "CboGru", "CboSub"};
  for (std::size_t i = 0; i < 3; ++i)
    c[i] = forma.soloActivos
               ? codigoLista(f, listas[i], 20)
               : enMinusculas(records::formatMask(f.combo(listas[i]).text(), "x(20)"));
  c[3] = forma.soloActivos ? codigoLista(f, "CboProd", 20)
                           : enMinusculas(records::formatMask(productoElegido(f), "x(20)"));
  return c;
}

// The stock card procedure's ordering text: the whole 200 characters, in
// lower case as the call goes. The procedure matches it against the two it
// knows and never runs it.
std::string ordenKardex(bool porCodigo) {
  return records::formatMask(porCodigo ? " order by det_cod, art_nombre, cab_fec, det_id "
                                       : " order by art_nombre, det_cod, cab_fec, det_id ",
                             "x(200)");
}

// The card's statement and its values: the point of sale's own over the
// active documents, or the stock card's procedure.
PartesKardex llamadaKardex(const std::array<std::string, 4>& codigos, const FormaKardex& forma,
                           std::string_view almacenado, int bodegaInicial, int bodegaFinal,
                           const std::string& desde, const std::string& hasta, bool porCodigo,
                           const std::string& terceros) {
  PartesKardex llamada;
  if (forma.soloActivos) {
    std::string filtro = " and movinv_det_YYYY.det_bod = ?";
    std::vector<data::Value> deFiltro = {bodegaInicial};
    const char* columnas[] = {"mae_productos.art_fam", "mae_productos.art_gru",
                              "mae_productos.art_sub", "movinv_det_YYYY.det_cod"};
    for (std::size_t i = 0; i < codigos.size(); ++i) {
      const std::string& cod = codigos[i];
      const char* col = columnas[i];
      if (cod.empty()) continue;
      filtro.append(" and ").append(col).append(" = ?");
      deFiltro.emplace_back(cod);
    }
    PartesKardex s = sentenciaKardexActivos(linkageEmpresa().codigo.value(), desde, hasta, filtro,
                                            deFiltro, porCodigo);
    llamada.sql = data::substituteYear(s.sql, desde.substr(0, 4));
    llamada.valores = std::move(s.valores);
  } else {
    llamada.sql =
        std::string("CALL ").append(almacenado).append(" (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    llamada.valores = {linkageEmpresa().codigo.value(),
                       desde,
                       hasta,
                       bodegaInicial,
                       bodegaFinal,
                       codigos[0],
                       codigos[1],
                       codigos[2],
                       codigos[3],
                       enMinusculas(terceros),
                       ordenKardex(porCodigo)};
  }
  return llamada;
}

// The warehouse's record: the one of the card, or the range consolidated.
RegistroInforme registroBodegaKardex(const std::string& m, int bodegaInicial, int bodegaFinal,
                                     const std::string& suc) {
  const std::string bodega4 = records::formatMask(Decimal(bodegaInicial), "9999");
  RegistroInforme b;
  if (bodegaFinal == bodegaInicial)
    b.agregar(m + "bodega" + m).agregar(bodega4).agregar(m).agregar(suc.substr(7), 100).agregar(m);
  else
    b.agregar("|bodega||CONSOLIDA BODEGAS DE LA ")
        .agregar(bodega4)
        .agregar(" A LA ")
        .agregar(records::formatMask(Decimal(bodegaFinal), "9999"))
        .agregar("|");
  return b;
}

// A product's closing balance.
RegistroInforme registroFinProductoKardex(const std::string& m, const std::string& numero,
                                          const std::string& codigo, const std::string& nombre,
                                          const Decimal& can, const Decimal& ct) {
  return RegistroInforme()
      .agregar(m + "finprod" + m)
      .agregar("", 5)
      .agregar(m)
      .agregar(numero)
      .agregar(m)
      .agregar("", 10)
      .agregar(m)
      .agregar("", 16)
      .agregar(m)
      .agregar("Saldo Final Producto", 50)
      .agregar(m)
      .agregar(codigo)
      .agregar(m)
      .agregar(nombre, 35)
      .agregar(m)
      .agregar(cantidadInventario(Decimal()))
      .agregar(m)
      .agregar(precioInventario(costoUnitario(ct, can)))
      .agregar(m)
      .agregar(importeInventario(Decimal()))
      .agregar(m)
      .agregar(cantidadInventario(can))
      .agregar(m)
      .agregar(importeInventario(ct))
      .agregar(m);
}

}  // namespace

std::string sentenciaKardexPuntoDeVenta() {
  return sentenciaKardexActivos(0, "0000", "", " and movinv_det_YYYY.det_bod = ?", {}, true).sql;
}

std::string filtroTercerosKardex(std::string_view txtTer) {
  const std::string texto = records::formatMask(txtTer, "x(500)");
  std::string filtro;
  std::size_t desde = 0;
  for (int pieza = 0; pieza < 10 && desde <= texto.size(); ++pieza) {
    std::size_t coma = texto.find(',', desde);
    if (coma == std::string::npos) coma = texto.size();
    const std::string id =
        common::recortar(texto.substr(desde, std::min<std::size_t>(coma - desde, 20)));
    desde = coma + 1;
    if (id.empty()) continue;
    if (id.find_first_not_of("0123456789") != std::string::npos) return {};
    filtro += filtro.empty() ? " AND ( cab_nit = " : " OR cab_nit =  ";
    filtro += id;
  }
  return filtro.empty() ? " " : filtro + ")";
}

bool reporteInvKardex(PanelInformes& f, const FormaKardex& forma, std::string_view almacenado) {
  const std::string suc = records::formatMask(f.combo("CboSuc").text(), "x(125)");
  // The point of sale's card is of one warehouse and reads no third parties.
  const std::string cen =
      forma.soloActivos ? std::string() : records::formatMask(f.combo("CboCen").text(), "x(125)");
  const std::array<std::string, 4> codigos = codigosKardex(f, forma);
  const std::string terceros =
      forma.soloActivos ? std::string(" ") : filtroTercerosKardex(f.text("TxtTer").text());
  if (terceros.empty()) {
    forms::msgBox("Los terceros se escriben con su número de identificación, separados por comas",
                  kTituloKardex, 16);
    return false;
  }
  if (common::enBlanco(suc)) {
    forms::msgBox("Debe seleccionar una bodega para el informe", kTituloKardex, 16);
    return false;
  }
  const int bodegaInicial = codigoBodega(suc);
  const int bodegaFinal = common::enBlanco(cen) ? bodegaInicial : codigoBodega(cen);
  const bool porCodigo = f.option("OptCodigo").value();
  const std::string desde = fechaInventario(f, "DTPicker1");
  const std::string hasta = fechaInventario(f, "DTPicker2");
  if (forma.guardaAno) camposInformes().ano = desde.substr(0, 4);
  const bool exporta = f.check("ChkExporta").value() != 0;
  const PartesKardex llamada = llamadaKardex(codigos, forma, almacenado, bodegaInicial, bodegaFinal,
                                             desde, hasta, porCodigo, terceros);
  const std::string m = forma.marca;
  const std::size_t anchoContra = forma.lineaCorta ? 50 : 30;
  const std::size_t anchoProducto = forma.lineaCorta ? 35 : 28;

  Informe informe = informeInventario(exporta ? "" : "INVKARDEX");
  if (!forma.nombraApertura) informe.metodo.clear();
  return ejecutarInforme(f, informe, [&](ArchivoInforme& a) -> std::size_t {
    if (forma.nombraApertura) camposInformes().metodoError = "OpenRS";
    data::Recordset rs;
    rs.openForwardOnly(f.conexion(), llamada.sql, llamada.valores);
    rs.setDateOrder(data::DateOrder::AMD);
    if (rs.eof()) return 0;
    a.escribir(registroEmpresa({desde, hasta}, m));
    a.escribir(registroBodegaKardex(m, bodegaInicial, bodegaFinal, suc));
    if (forma.conNit) a.escribir(registroNitEmpresa());

    // The columns are found once; each is read in its order under its own
    // name, so a failing value tells which.
    const NombresKardex& n = forma.soloActivos ? kNombresPuntoDeVenta : kNombresProcedimiento;
    const data::Field fTipo = columna(rs, n.tipo), fNumero = columna(rs, n.numero),
                      fFecha = columna(rs, n.fecha), fBod = columna(rs, n.bodega),
                      fBodNom = columna(rs, n.nombreBodega), fNit = columna(rs, n.nit),
                      fNitNom = columna(rs, n.nombreTercero), fComenta = columna(rs, n.comentario),
                      fCod = columna(rs, n.codigo), fCodNom = columna(rs, n.nombreProducto),
                      fCan = columna(rs, n.cantidad), fCu = columna(rs, n.costo),
                      fCt = columna(rs, n.total);
    const std::optional<data::Field> fCodBod =
        n.bodegaLinea ? std::optional(columna(rs, n.bodegaLinea)) : std::nullopt;
    const auto leyendo = [](const char* nombre) { camposInformes().metodoError = nombre; };

    std::string anterior(20, ' '), nombre;
    Decimal cantidad, valor, granCantidad, granValor;
    // The card's lines mostly repeat the warehouse and the counterpart of
    // the line before: their pictures are formatted again only on a change.
    std::optional<std::int64_t> bodegaVista, contraVista;
    std::string bodegaTexto, contraTexto;
    UltimoFormatoKardex cantidadLinea(cantidadInventario), precioLinea(precioInventario);
    std::size_t filas = 0;
    for (; !rs.eof(); ++filas) {
      leyendo(n.tipo);
      const std::string tipo = fTipo.str(5);
      leyendo(n.numero);
      const std::string numero = fNumero.str(18);
      leyendo(n.fecha);
      const std::string fecha = fechaTexto(fFecha);
      leyendo(n.bodega);
      const std::int64_t otraBodega = fBod.int64();
      leyendo(n.nombreBodega);
      const std::string nombreBodega = fBodNom.str();
      leyendo(n.nit);
      const std::int64_t nit = fNit.int64();
      leyendo(n.nombreTercero);
      const std::string nombreTercero = fNitNom.str();
      leyendo(n.comentario);
      fComenta.str();  // read, written nowhere
      leyendo(n.codigo);
      const std::string codigo = fCod.str(20);
      leyendo(n.nombreProducto);
      const std::string nombreProducto = fCodNom.str();
      std::int64_t bodega = 0;
      if (fCodBod) {
        leyendo(n.bodegaLinea);
        bodega = fCodBod->int64();
      }
      leyendo(n.cantidad);
      const Decimal can = fCan.decimal().truncate(3);
      leyendo(n.costo);
      const Decimal cu = fCu.decimal().truncate(2).abs();
      leyendo(n.total);
      const Decimal ct = fCt.decimal().truncate(2);
      if (codigo != anterior) {
        nombre = nombreProducto;
        a.escribir(RegistroInforme()
                       .agregar(m + "producto" + m)
                       .agregar(codigo)
                       .agregar(m)
                       .agregar(nombre, 100)
                       .agregar(m));
        anterior = codigo;
        cantidad = valor = Decimal();
      }
      // Both marks fill the five characters: no blank to trim. The point of
      // sale's closing is "FINAL", the procedure's "final"; a movement of a
      // voucher type spelt so is taken for a closing.
      if (!exporta && tipo == (forma.soloActivos ? "FINAL" : "final")) {
        granCantidad = sumarCantidad(granCantidad, can);
        granValor += ct;
        a.escribir(registroFinProductoKardex(
            m, forma.cierreConNumero ? numero : std::string(18, ' '), codigo, nombre, can, ct));
      } else if (!exporta) {
        const bool apertura = tipo == "SALDO";
        std::string_view codigoContra;
        std::string nombreContra;
        const std::int64_t contra = otraBodega != 0 ? otraBodega : nit;
        if (contra != 0) {
          if (contra != contraVista) {
            contraTexto = contrapartida(contra);
            contraVista = contra;
          }
          codigoContra = contraTexto;
          if (!apertura) nombreContra = otraBodega != 0 ? nombreBodega : nombreTercero;
        }
        if (bodega != bodegaVista) {
          bodegaTexto = records::formatMask(Decimal(bodega), "9999");
          bodegaVista = bodega;
        }
        if (apertura) nombreContra = "Saldo Anterior";
        cantidad += can;
        valor += ct;
        RegistroInforme r;
        r.agregar(m + "detalle" + m).agregar(apertura ? "" : tipo, 5).agregar(m);
        r.agregar(numero).agregar(m).agregar(apertura ? "" : fecha, 10).agregar(m);
        r.agregar(codigoContra, 16).agregar(m).agregar(nombreContra, anchoContra).agregar(m);
        r.agregar(codigo).agregar(m).agregar(nombre, anchoProducto).agregar(m);
        // The point of sale's card is of one warehouse: no warehouse column.
        if (!forma.lineaCorta) r.agregar(bodegaTexto).agregar(m);
        r.agregar(cantidadLinea(can)).agregar(m);
        r.agregar(precioLinea(apertura ? costoUnitario(ct, can) : cu)).agregar(m);
        r.agregar(importeInventario(ct)).agregar(m);
        r.agregar(cantidadInventario(cantidad)).agregar(m);
        r.agregar(importeInventario(valor)).agregar(m);
        a.escribir(r);
      }
      camposInformes().metodoError = "NoveNext";
      common::filaSiguiente(rs);  // a warning (code 1) goes on
    }
    if (forma.lineaCorta) return filas;
    a.escribir(RegistroInforme()
                   .agregar("|finrep|")
                   .agregar("Total General del Informe", 50)
                   .agregar("|")
                   .agregar(cantidadInventario(granCantidad))
                   .agregar("|")
                   .agregar(importeInventario(granValor))
                   .agregar("|"));
    return filas;
  });
}

}  // namespace teskal::reporting
